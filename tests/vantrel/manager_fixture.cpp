/*
 * Gives each test case a freshly started window manager and checks that the case left nothing
 * allocated. Set-up notes the live allocation and sprite counts. Tear-down closes the screen, runs
 * start-up again to free the manager's objects, and compares the counts with those notes.
 */
#include "manager_fixture.h"

void ResetManager() {
  // Start-up frees the windows, the list, the cursors and the frame's pieces.
  EXPECT_EQ(WindowManagerStartup(), 1);
}

void ManagerTest::SetUp() {
  TestUseHeadless();
  ASSERT_NE(GfxInitSprites(), 0);
  ASSERT_NE(InputInitKeyboard(), 0);
  ASSERT_NE(InputInitMouse(), 0);
  TestFailNth(0, 0);
  TestCountBeeps(1);
  TestResetBeeps();
  TestResetCounters();
  liveAllocations_ = TestLiveAllocations();
  liveSprites_ = TestLiveSprites();
}

void ManagerTest::TearDown() {
  // Disarmed first, so that a fault left by the case cannot hit the restart below.
  TestFailNth(0, 0);
  GfxCloseScreen();
  ResetManager();
  EXPECT_EQ(TestLiveAllocations(), liveAllocations_) << "the manager leaked memory";
  EXPECT_EQ(TestLiveSprites(), liveSprites_) << "the manager leaked sprites";
}

void ManagerTest::OpenScreen(int32_t width, int32_t height) {
  ASSERT_NE(GfxOpenScreen(width, height, 32, "test"), 0);
}

int32_t ManagerTest::SlotOf(const ScreenWindow* window) {
  for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
    if (Manager.windows.slots[i] == window) return i;
  }
  return -1;
}
