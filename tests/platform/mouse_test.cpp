// The relative mouse: motion summed and kept on the screen, buttons and
// wheel from the layer's own state, and focus loss.
#include "platform_fixture.h"

namespace {

class MouseTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ASSERT_EQ(InputInitMouse(), 1);
  }
  static void Read() { ASSERT_EQ(InputReadMouse(), 1); }
};

}  // namespace

TEST_F(MouseTest, MotionIsSummedAndClampedToTheScreen) {
  struct Step {
    int32_t dx, dy, x, y;
  };
  const Step steps[] = {{0, 0, 0, 0},
                        {10, 5, 10, 5},
                        {-3, 2, 7, 7},
                        {-100, 100, 0, kHeight - 1},
                        {1000, -1000, kWidth - 1, 0},
                        {-1, 1, kWidth - 2, 1},
                        {INT32_MIN, INT32_MAX, 0, kHeight - 1}};
  for (const Step& s : steps) {
    TestMouseMotion(s.dx, s.dy);
    Read();
    EXPECT_EQ(InputMouseX(), s.x) << s.dx << "," << s.dy;
    EXPECT_EQ(InputMouseY(), s.y) << s.dx << "," << s.dy;
  }
}

TEST_F(MouseTest, MotionsBetweenReadsAddUp) {
  TestMouseMotion(3, 4);
  TestMouseMotion(5, -1);
  TestMouseMotion(-2, 2);
  Read();
  EXPECT_EQ(InputMouseX(), 6);
  EXPECT_EQ(InputMouseY(), 5);
  Read();
  EXPECT_EQ(InputMouseX(), 6);
}

TEST_F(MouseTest, ButtonsFollowTheirEvents) {
  TestMouseButton(1, 1);
  Read();
  EXPECT_NE(InputMouseButton(1), 0);
  EXPECT_EQ(InputMouseButton(2), 0);
  TestMouseButton(2, 1);
  TestMouseButton(1, 0);
  Read();
  EXPECT_EQ(InputMouseButton(1), 0);
  EXPECT_NE(InputMouseButton(2), 0);
  for (int32_t other : {0, 3, -1}) EXPECT_EQ(InputMouseButton(other), 0);
}

TEST_F(MouseTest, WheelCountsNotchesSinceTheLastRead) {
  TestMouseWheel(2);
  TestMouseWheel(1);
  Read();
  EXPECT_EQ(InputMouseWheel(), 3);
  TestMouseWheel(-4);
  Read();
  EXPECT_EQ(InputMouseWheel(), -4);
  Read();
  EXPECT_EQ(InputMouseWheel(), 0);
}

TEST_F(MouseTest, LosingFocusReleasesButtonsAndStopsReading) {
  TestMouseButton(1, 1);
  TestMouseMotion(5, 5);
  Read();
  ASSERT_NE(InputMouseButton(1), 0);
  TestFocus(0);
  TestMouseMotion(20, 20);
  TestMouseButton(2, 1);
  EXPECT_EQ(InputReadMouse(), 0);
  EXPECT_EQ(InputMouseButton(1), 0);
  EXPECT_EQ(InputMouseButton(2), 0);
  EXPECT_EQ(GfxScreenActive(), 0);
  TestFocus(1);
  Read();
  EXPECT_EQ(InputMouseButton(1), 0);  // no drag survives the focus change
  EXPECT_EQ(InputMouseX(), 5);        // motion without focus is not taken
  EXPECT_EQ(GfxScreenActive(), 1);
}

TEST_F(MouseTest, NoScreenNoMouse) {
  GfxCloseScreen();
  TestMouseMotion(5, 5);
  EXPECT_EQ(InputReadMouse(), 0);
}

TEST_F(MouseTest, ANewScreenCountsAsFocused) {
  TestFocus(0);
  EXPECT_EQ(InputReadMouse(), 0);
  ASSERT_EQ(GfxOpenScreen(32, 32, 32, "again"), 1);
  Read();
  EXPECT_EQ(GfxScreenActive(), 1);
}
