#include "manager_fixture.h"

#include <cstring>

static void FreeWindow(ScreenWindow* window) {
  GfxFreeSprite(window->sprite);
  SysFree(window->title);
  SysFree(window->ownColors);
  SysFree(window);
}

static void FreeCursor(CursorSprite* cursor) {
  if (cursor == nullptr) return;
  GfxFreeSprite(cursor->sprite);
  SysFree(cursor);
}

void ResetManager() {
  for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
    if (Manager.windows.slots[i] != nullptr) FreeWindow(Manager.windows.slots[i]);
  }
  // Windows closed from inside a handler that no frame has freed yet.
  while (Manager.events.closed != nullptr) {
    ScreenWindow* closed = Manager.events.closed;
    Manager.events.closed = closed->nextClosed;
    FreeWindow(closed);
  }
  SysFree(Manager.windows.slots);
  FreeCursor(Manager.cursors.arrow);
  FreeCursor(Manager.cursors.sizeWE);
  FreeCursor(Manager.cursors.sizeNS);
  SysFree(Manager.visible.uncovered);
  std::memset(&Manager, 0, sizeof Manager);
  WindowManagerStartup();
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
