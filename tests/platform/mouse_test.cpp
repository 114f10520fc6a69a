// The relative mouse: motion summed and kept on the screen, buttons and
// wheel from the layer's own state, focus loss, and raw SDL events with any
// field values.
#include <cstring>
#include <vector>

#include "platform/platform_internal.h"
#include "platform_fixture.h"

namespace {

// Runs the mouse on a full 64 x 48 screen. The screen is opened first by the base SetUp, then the
// mouse is started on it.
class MouseTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ASSERT_EQ(InputInitMouse(), 1);
  }
  // A failed assertion here returns from Read alone, so the calling test carries on with its own
  // checks.
  static void Read() { ASSERT_EQ(InputReadMouse(), 1); }
};

}  // namespace

TEST_F(MouseTest, MotionIsSummedAndClampedToTheScreen) {
  struct Step {
    int32_t dx, dy, x, y;
  };
  // Each row starts where the row before ended. From (7, 7) a move of (-100, 100) stops at (0,
  // 47), and (1000, -1000) then stops at (63, 0). The following (-1, 1) gives (62, 1) at once,
  // which shows that the overshoot is discarded and not owed back.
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
  // One read takes all three motions: 3 + 5 - 2 = 6 across and 4 - 1 + 2 = 5 down.
  Read();
  EXPECT_EQ(InputMouseX(), 6);
  EXPECT_EQ(InputMouseY(), 5);
  // A read with no new events still succeeds and keeps the position, unlike the wheel, which
  // starts from zero again.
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
  // Numbers other than 1 and 2 read as not pressed, even while button 2 is held.
  for (int32_t other : {0, 3, -1}) EXPECT_EQ(InputMouseButton(other), 0);
}

TEST_F(MouseTest, WheelCountsNotchesSinceTheLastRead) {
  TestMouseWheel(2);
  TestMouseWheel(1);
  Read();
  EXPECT_EQ(InputMouseWheel(), 3);
  // The result is -4 and not -1, because the 3 notches before it were used up by the previous
  // read.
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
  // Both events arrive while the focus is away. The checks after focus returns show that neither
  // is kept for later: the position is still (5, 5).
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
  // The mouse itself is still initialized here, so the missing screen alone makes the read fail.
  GfxCloseScreen();
  TestMouseMotion(5, 5);
  EXPECT_EQ(InputReadMouse(), 0);
}

TEST_F(MouseTest, ANewScreenCountsAsFocused) {
  // The focus loss belongs to the first screen. Opening another one must not inherit it, or the
  // program would wait for a focus event that never comes.
  TestFocus(0);
  EXPECT_EQ(InputReadMouse(), 0);
  ASSERT_EQ(GfxOpenScreen(32, 32, 32, "again"), 1);
  Read();
  EXPECT_EQ(GfxScreenActive(), 1);
}

// The button changes one read took, in order.
static std::vector<InputMouseChange> Changes() {
  // Sized from the count of the latest read, so call this after Read and before the next one,
  // which replaces the list.
  std::vector<InputMouseChange> changes(static_cast<size_t>(InputMouseChangeCount()));
  for (size_t i = 0; i < changes.size(); i++)
    EXPECT_EQ(InputGetMouseChange(static_cast<int32_t>(i), &changes[i]), 1);
  return changes;
}

TEST_F(MouseTest, EveryButtonChangeBetweenReadsKeepsItsPlace) {
  TestMouseMotion(10, 10);
  TestMouseButton(1, 1);
  TestMouseMotion(5, 0);
  TestMouseButton(2, 1);
  TestMouseButton(2, 0);
  TestMouseMotion(1, 2);
  TestMouseButton(1, 0);
  TestMouseMotion(3, 3);
  Read();
  // The buttons field is a mask, 1 for left and 2 for right, and the position is the one reached
  // when the button changed. The second row is 10 + 5 = 15 across with both held, mask 3. The last
  // motion of (3, 3) follows the final change, so it shows only in the position, (19, 15).
  const InputMouseChange expected[] = {{10, 10, 1}, {15, 10, 3}, {15, 10, 1}, {16, 12, 0}};
  std::vector<InputMouseChange> changes = Changes();
  ASSERT_EQ(changes.size(), 4u);
  for (size_t i = 0; i < 4; i++) {
    EXPECT_EQ(changes[i].x, expected[i].x) << i;
    EXPECT_EQ(changes[i].y, expected[i].y) << i;
    EXPECT_EQ(changes[i].buttons, expected[i].buttons) << i;
  }
  EXPECT_EQ(InputMouseX(), 19);
  EXPECT_EQ(InputMouseY(), 15);
  EXPECT_EQ(InputMouseButton(1), 0);
  // A read without button events empties the list, so even index 0 is then refused.
  Read();
  EXPECT_TRUE(Changes().empty());
  InputMouseChange change{};
  EXPECT_EQ(InputGetMouseChange(0, &change), 0);
  EXPECT_EQ(InputGetMouseChange(-1, &change), 0);
}

TEST_F(MouseTest, AFullStoreStillEndsOnTheButtonsAsTheyAre) {
  // A hundred clicks make 200 changes, far more than the 64 the store holds. Each click is one row
  // lower, so a kept change can be told by its y.
  for (int i = 0; i < 100; i++) {
    TestMouseMotion(0, 1);
    TestMouseButton(1, 1);
    TestMouseButton(1, 0);
  }
  TestMouseButton(2, 1);
  Read();
  std::vector<InputMouseChange> changes = Changes();
  ASSERT_EQ(changes.size(), 64u);
  // Entries 0 to 62 are the earliest changes: 0 and 1 are the press and release at y 1, and 62 is
  // the press at y 32. That is above the bottom row, 47, so clamping plays no part.
  for (size_t i = 0; i + 1 < changes.size(); i++) {
    EXPECT_EQ(changes[i].y, static_cast<int32_t>(i / 2 + 1)) << i;  // the first ones, in order
    EXPECT_EQ(changes[i].buttons, i % 2 == 0 ? 1 : 0) << i;
  }
  // The last slot gives the final state, right button held, instead of the 64th change, which was
  // a release. A program that replays the list therefore ends in agreement with InputMouseButton.
  EXPECT_EQ(changes.back().buttons, 2);
  EXPECT_NE(InputMouseButton(2), 0);
}

TEST_F(MouseTest, AClickBegunBeforeAFocusLossIsDropped) {
  TestMouseButton(1, 1);
  TestFocus(0);
  TestFocus(1);
  // The focus loss has already released the button, so this release changes nothing and must not
  // be listed as half a click.
  TestMouseButton(1, 0);
  Read();
  EXPECT_TRUE(Changes().empty());
  EXPECT_EQ(InputMouseButton(1), 0);
}

namespace {

// A windowed screen at (10, 20) in a 320 x 240 host window.
class WindowedMouseTest : public PlatformTest {
 protected:
  // Opens only the host window. Each test opens its own screen in it, because the area and
  // stretching differ from case to case.
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_EQ(SysOpenHostWindow(0, 0, 0, 320, 240, 0xC80000, "host"), 1);
    ASSERT_EQ(InputInitMouse(), 1);
  }
};

}  // namespace

TEST_F(WindowedMouseTest, ThePointerIsMappedIntoTheScreenArea) {
  // The screen at its own size, and stretched from (10, 20) over the client
  // area less margins of 20 and 40: 290 x 180 pixels showing 150 x 100.
  const struct {
    int32_t stretch, pointerX, pointerY, readable, x, y;
  } cases[] = {
      {0, 10, 20, 1, 0, 0},      {0, 159, 119, 1, 149, 99}, {0, 9, 20, 0, 0, 0},
      {0, 160, 50, 0, 0, 0},     {0, 300, 200, 0, 0, 0},    {1, 10, 20, 1, 0, 0},
      {1, 299, 199, 1, 149, 99}, {1, 155, 110, 1, 75, 50},  {1, 300, 100, 0, 0, 0},
      {1, 100, 200, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stretch << ": " << c.pointerX << ", " << c.pointerY);
    ASSERT_EQ(GfxOpenWindowedScreen(SysHostWindowHandle(), 10, 20, 150, 100, c.stretch, 20, 40), 1);
    TestMousePointer(c.pointerX, c.pointerY);
    EXPECT_EQ(InputReadMouse(), c.readable);
    EXPECT_EQ(InputMouseOnScreen(), c.readable);
    if (c.readable) {
      EXPECT_EQ(InputMouseX(), c.x);
      EXPECT_EQ(InputMouseY(), c.y);
    }
    GfxCloseScreen();
  }
}

TEST_F(WindowedMouseTest, APressOnTheScreenHoldsTheMouseUntilItsRelease) {
  ASSERT_EQ(GfxOpenWindowedScreen(SysHostWindowHandle(), 10, 20, 150, 100, 0, 0, 0), 1);
  TestMousePointer(5, 5);  // in the host window, off the screen area
  // A press that starts outside the area must not take hold of the mouse, otherwise this read
  // would succeed.
  TestMouseButton(1, 1);
  TestMouseButton(1, 0);
  EXPECT_EQ(InputReadMouse(), 0) << "a click beside the screen is not the screen's";
  TestMousePointer(50, 50);
  // This press lands inside the area and starts the hold, which keeps the mouse readable after the
  // pointer leaves.
  TestMouseButton(1, 1);
  TestMousePointer(400, 60);  // dragged out of the host window
  TestMouseLeave();
  ASSERT_EQ(InputReadMouse(), 1);
  EXPECT_EQ(InputMouseOnScreen(), 0);
  EXPECT_NE(InputMouseButton(1), 0);
  // The pointer at (400, 60) is 390 across and 40 down from the screen's corner, so only x needs
  // clamping.
  EXPECT_EQ(InputMouseX(), 149);  // held at the screen's edge
  EXPECT_EQ(InputMouseY(), 40);
  TestMouseButton(1, 0);
  // The hold lasts through the read that delivers the release. If it ended with the event itself,
  // the program would never see the button come up.
  ASSERT_EQ(InputReadMouse(), 1) << "the release outside is seen";
  std::vector<InputMouseChange> changes = Changes();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].buttons, 0);
  EXPECT_EQ(InputMouseButton(1), 0);
  EXPECT_EQ(InputReadMouse(), 0) << "free again, and away";
}

namespace {

SDL_Event Wheel(int32_t y, Uint32 direction) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = y;
  // The horizontal amount is set to the same value, so a sum that wrongly took both axes would
  // come out doubled.
  e.wheel.x = y;
  e.wheel.direction = direction;
  return e;
}

SDL_Event Button(Uint8 button, bool down, int32_t x = 0, int32_t y = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Carries an absolute point and a relative step separately, so a test can make them disagree and
// show which one a screen follows.
SDL_Event Motion(int32_t x, int32_t y, int32_t dx, int32_t dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}

}  // namespace

TEST_F(MouseTest, WheelEventsOfAnySizeSumExactlyAndSaturate) {
  constexpr Uint32 kNormal = SDL_MOUSEWHEEL_NORMAL;
  constexpr Uint32 kFlipped = SDL_MOUSEWHEEL_FLIPPED;
  // Clamping belongs to the read, not to each event. In the out and back case the exact sum passes
  // twice INT32_MAX, falls to -1 and ends at 5; clamping at every step would give INT32_MIN + 6.
  // Flipping INT32_MIN gives 2147483648, one more than fits, so it reads as INT32_MAX.
  const struct {
    const char* name;
    std::vector<SDL_Event> events;
    int32_t wheel;
  } cases[] = {
      {"a million notches", {Wheel(1000000, kNormal)}, 1000000},
      {"flipped", {Wheel(3, kFlipped)}, -3},
      {"an unknown direction reads as normal", {Wheel(3, 0xFFFFFFFF)}, 3},
      {"the least, flipped", {Wheel(INT32_MIN, kFlipped)}, INT32_MAX},
      {"the greatest, flipped", {Wheel(INT32_MAX, kFlipped)}, -INT32_MAX},
      {"the least", {Wheel(INT32_MIN, kNormal), Wheel(INT32_MIN, kNormal)}, INT32_MIN},
      {"out and back",
       {Wheel(INT32_MAX, kNormal), Wheel(INT32_MAX, kNormal), Wheel(INT32_MIN, kNormal),
        Wheel(INT32_MAX, kFlipped), Wheel(6, kNormal)},
       5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const SDL_Event& e : c.events) plat::DispatchEvent(e);
    Read();
    EXPECT_EQ(InputMouseWheel(), c.wheel);
  }
  // Ten thousand times 2147483648 is about 2.1e13, far past 32 bits, so a narrow running total
  // would wrap long before the read.
  std::vector<SDL_Event> many(10000, Wheel(INT32_MIN, kFlipped));
  for (const SDL_Event& e : many) plat::DispatchEvent(e);
  Read();
  EXPECT_EQ(InputMouseWheel(), INT32_MAX);
}

TEST_F(MouseTest, OnlyTheLeftAndRightButtonsOfAnyButtonNumberCount) {
  // The counter is an int because a Uint8 could never exceed 255 and the loop would not end.
  for (int b = 0; b <= 255; b++) {
    SCOPED_TRACE(b);
    const auto button = static_cast<Uint8>(b);
    // SDL numbers the right button 3 and the middle one 2, so SDL's 2 must not be mistaken for
    // this layer's button 2.
    const int32_t bit = b == SDL_BUTTON_LEFT ? 1 : b == SDL_BUTTON_RIGHT ? 2 : 0;
    plat::DispatchEvent(Button(button, true, INT32_MIN, INT32_MAX));
    Read();
    EXPECT_EQ(InputMouseChangeCount(), bit ? 1 : 0);
    EXPECT_EQ(InputMouseButton(1) | InputMouseButton(2) << 1, bit);
    plat::DispatchEvent(Button(button, false, INT32_MAX, INT32_MIN));
    Read();
    EXPECT_EQ(InputMouseButton(1) | InputMouseButton(2), 0);
  }
}

TEST_F(MouseTest, MotionAtTheIntegerExtremesStaysOnTheScreen) {
  const struct {
    int32_t x, y, dx, dy, readX, readY;
  } cases[] = {
      {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, kWidth - 1, kHeight - 1},
      {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, kWidth - 1, kHeight - 1},
      {INT32_MAX, INT32_MIN, INT32_MIN, INT32_MIN, 0, 0},
      {0, 0, INT32_MIN, INT32_MAX, 0, kHeight - 1},
      {INT32_MIN, INT32_MAX, 5, -3, 5, kHeight - 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
    plat::DispatchEvent(Motion(c.x, c.y, c.dx, c.dy));
    Read();
    EXPECT_EQ(InputMouseX(), c.readX);
    EXPECT_EQ(InputMouseY(), c.readY);
  }
}

TEST_F(MouseTest, AFullStoreEndsOnTheButtonsWhateverComesLast) {
  const struct {
    const char* tail;  // L/R: left or right down, l/r: up
    int32_t buttons;
  } cases[] = {{"", 0}, {"L", 1}, {"LR", 3}, {"LRl", 2}, {"LRlr", 0}, {"Rr", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail);
    // These 200 changes overfill the store before the tail starts, so the tail can appear only
    // through the last entry.
    for (int i = 0; i < 100; i++) {
      plat::DispatchEvent(Button(SDL_BUTTON_LEFT, true));
      plat::DispatchEvent(Button(SDL_BUTTON_LEFT, false));
    }
    for (const char* t = c.tail; *t; t++) {
      // The letter gives the button and its case gives the direction. For LRl the presses make
      // mask 3 and the left release leaves 2.
      Uint8 button = *t == 'L' || *t == 'l' ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
      plat::DispatchEvent(Button(button, *t == 'L' || *t == 'R'));
    }
    Read();
    std::vector<InputMouseChange> changes = Changes();
    ASSERT_EQ(changes.size(), 64u);
    EXPECT_EQ(changes.back().buttons, c.buttons);
    EXPECT_EQ(InputMouseButton(1) | InputMouseButton(2) << 1, c.buttons);
    // Releases both buttons and reads once more, so the next case starts with nothing held and an
    // empty list.
    for (int32_t b = 1; b <= 2; b++)
      plat::DispatchEvent(Button(b == 1 ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT, false));
    Read();
  }
}

TEST_F(WindowedMouseTest, PointsAndMotionAtTheIntegerExtremesStayOnTheScreen) {
  for (int32_t stretch : {0, 1}) {
    SCOPED_TRACE(stretch);
    ASSERT_EQ(GfxOpenWindowedScreen(SysHostWindowHandle(), 10, 20, 150, 100, stretch, 20, 40), 1);
    // Both stretch settings share one table, because points this far out clamp to the same edges
    // at either scale. For (INT32_MAX, 0), y 0 lies above the area's top at 20 and so reads as 0.
    const struct {
      int32_t x, y, readX, readY;  // where a held press leaves the position
    } cases[] = {
        {INT32_MIN, INT32_MIN, 0, 0},
        {INT32_MAX, INT32_MAX, 149, 99},
        {INT32_MIN, INT32_MAX, 0, 99},
        {INT32_MAX, 0, 149, 0},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
      plat::DispatchEvent(Motion(c.x, c.y, INT32_MIN, INT32_MAX));
      plat::DispatchEvent(Button(SDL_BUTTON_LEFT, true, c.x, c.y));
      EXPECT_EQ(InputReadMouse(), 0) << "a press beside the screen is not the screen's";
      // Point (12, 22) is just inside the corner at (10, 20), so this press takes hold where the
      // one before did not.
      plat::DispatchEvent(Button(SDL_BUTTON_LEFT, true, 12, 22));
      // The step runs opposite to the point in several rows. The expected positions follow the
      // point, so a windowed screen must ignore the relative fields.
      plat::DispatchEvent(Motion(c.x, c.y, INT32_MAX, INT32_MIN));
      ASSERT_EQ(InputReadMouse(), 1) << "held";
      EXPECT_EQ(InputMouseOnScreen(), 0);
      EXPECT_EQ(InputMouseX(), c.readX);
      EXPECT_EQ(InputMouseY(), c.readY);
      // The release uses swapped coordinates, still outside the area, because it must end the hold
      // wherever it happens.
      plat::DispatchEvent(Button(SDL_BUTTON_LEFT, false, c.y, c.x));
      ASSERT_EQ(InputReadMouse(), 1) << "the release is seen";
      EXPECT_EQ(InputMouseButton(1), 0);
    }
    GfxCloseScreen();
  }
}

TEST_F(WindowedMouseTest, APointIsOnNoScreenWithoutAnAreaToMapFrom) {
  const struct {
    const char* name;
    int32_t screen;  // 0 none, 1 full, 2 windowed at (10, 20)
    bool on;
    int32_t x, y;
  } cases[] = {
      {"no screen", 0, false, 0, 0},
      {"a full screen", 1, false, 0, 0},
      {"a windowed screen", 2, true, 5, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first true operand ends the chain, so each case opens at most one screen, and a failed
    // open leaves 0 for the assertion.
    const int32_t opened =
        c.screen == 0 || (c.screen == 1 && GfxOpenScreen(64, 48, 32, "full")) ||
        (c.screen == 2 && GfxOpenWindowedScreen(SysHostWindowHandle(), 10, 20, 150, 100, 0, 0, 0));
    ASSERT_EQ(opened, 1);
    // Starting at 7 shows that a refused mapping writes zeros and does not leave the caller's old
    // values. The windowed case gives 15 - 10 = 5 and 26 - 20 = 6.
    int32_t x = 7, y = 7;
    EXPECT_EQ(plat::ScreenPointOf(15, 26, x, y), c.on);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    // Extreme points are passed only to exercise the arithmetic, and their results are not
    // checked.
    plat::ScreenPointOf(INT32_MIN, INT32_MAX, x, y);
    plat::ScreenPointOf(INT32_MAX, INT32_MIN, x, y);
    GfxCloseScreen();
  }
}
