/*
 * Checks rolling windows up to their title bar and back, by the user's double click and by the
 * program's call. The tests act on the window that SetUp opens and draws, then compare three views
 * of the result: the collapsed flag and sizes, the point test, and the pixels on the screen. The
 * stored picture and the client height outlive a roll-up.
 */
#include "event_log.h"

namespace {

constexpr uint32_t ClientColor = Rgb(200, 60, 40);
constexpr uint32_t InnerDark = Rgb(79, 101, 125);    // slot 10
constexpr uint32_t OuterLight = Rgb(131, 153, 177);  // slot 8

// A sizeable, collapsible window at (100, 100) with client 200 x 100: outer
// 204 x 122, rolled up 204 x 22 (frame, title bar, frame).
class CollapseTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    w = OpenColored(100, 100, 200, 100, FlagTitleBar | FlagSizeable | FlagCollapsible, ClientColor);
    ASSERT_NE(w, nullptr);
    Frame();
  }
  static void DoubleClick(int32_t x, int32_t y) {
    Click(x, y);
    Click(x, y);
  }

  ScreenWindow* w = nullptr;
};

TEST_F(CollapseTest, ADoubleClickOnTheTitleBarRollsUpAndBack) {
  DoubleClick(150, 110);
  ASSERT_EQ(IsWindowCollapsed(w), 1);
  EXPECT_EQ(GetWindowOuterHeight(w), 122) << "the picture keeps its height";
  // The point test and the screen follow the rolled-up height.
  EXPECT_EQ(GetScreenWindowAtPoint(150, 121), w) << "its bottom edge line";
  EXPECT_EQ(GetScreenWindowAtPoint(150, 123), nullptr);
  // Left of the cursor, whose tip is at (150, 110).
  EXPECT_EQ(ScreenPixel(140, 150), Background);
  // Rolled up, the window covers rows 100 to 121: 2 of frame, 18 of title bar, 2 of frame. Rows
  // 120 and 121 show the lower frame where the client area began.
  EXPECT_EQ(ScreenPixel(140, 120), InnerDark) << "the frame's bottom edge under the bar";
  EXPECT_EQ(ScreenPixel(140, 121), 0u);
  EXPECT_EQ(ScreenPixel(100, 120), OuterLight) << "the left edge runs down to it";
  EXPECT_EQ(ScreenPixel(140, 122), Background);
  EXPECT_EQ(SpritePixel(w, 150, 60), ClientColor) << "the client picture is kept";

  DoubleClick(150, 110);
  EXPECT_EQ(IsWindowCollapsed(w), 0);
  EXPECT_EQ(ScreenPixel(140, 150), ClientColor);
  EXPECT_EQ(GetScreenWindowAtPoint(150, 200), w);
}

TEST_F(CollapseTest, OnlyAQuickDoubleClickOnTheBarOfACollapsibleWindowRollsItUp) {
  // The first click lands on the title bar at (150, 110) in each case; the rows vary the flags,
  // the second place or the pause. In "clicks apart" the second click is 40 pixels to the right
  // but still on the bar, so distance alone must rule it out.
  const struct {
    const char* what;
    int32_t flags;
    int32_t secondX, secondY;
    uint32_t pauseMs;
  } cases[] = {
      {"not collapsible", FlagTitleBar | FlagSizeable, 150, 110, 0},
      {"clicks apart", FlagTitleBar | FlagCollapsible, 190, 110, 0},
      {"on the client area", FlagTitleBar | FlagCollapsible, 150, 170, 0},
      {"too slow", FlagTitleBar | FlagCollapsible, 150, 110, 650},
  };
  for (const auto& c : cases) {
    ResetManager();
    ScreenWindow* v = OpenScreenWindow(100, 100, 200, 100, c.flags, "V");
    Frame();
    Click(150, 110);
    SysDelay(c.pauseMs);
    Click(c.secondX, c.secondY);
    EXPECT_EQ(IsWindowCollapsed(v), 0) << c.what;
  }
}

TEST_F(CollapseTest, TwoClicksWithinOneFrameCount) {
  // Both clicks are queued before the one frame runs, so each press must be handled in turn; the
  // button's state at the end of the frame is simply up.
  ClicksInOneFrame({{150, 110}, {150, 110}});
  EXPECT_EQ(IsWindowCollapsed(w), 1);
}

TEST_F(CollapseTest, RolledUpTheFrameResizesOnlyAcross) {
  CollapseScreenWindow(w, 1);
  HoverAt(150, 121);
  EXPECT_EQ(Manager.cursors.current, Manager.cursors.arrow) << "the bottom edge is plain frame";
  HoverAt(150, 100);
  EXPECT_EQ(Manager.cursors.current, Manager.cursors.arrow) << "so is the top";
  PressAt(150, 121);
  HoverAt(150, 160);
  ReleaseLeft();
  EXPECT_EQ(GetWindowClientHeight(w), 100) << "no resize by the bottom edge";

  // Column 303 is the last one, 100 + 204 - 1. Going on to 343 adds 40 to the client width of 200.
  HoverAt(303, 110);
  EXPECT_EQ(Manager.cursors.current, Manager.cursors.sizeWE);
  PressAt(303, 110);
  HoverAt(343, 110);
  ReleaseLeft();
  EXPECT_EQ(GetWindowClientWidth(w), 240);
  EXPECT_EQ(GetWindowClientHeight(w), 100);
  EXPECT_EQ(IsWindowCollapsed(w), 1) << "still rolled up";
  EXPECT_EQ(ScreenPixel(200, 150), Background);

  CollapseScreenWindow(w, 0);
  Frame();
  EXPECT_EQ(GetScreenWindowAtPoint(330, 200), w) << "unrolled at the new width";
  // The resize repainted the client area, so it shows color slot 0 here and no longer ClientColor.
  EXPECT_EQ(ScreenPixel(200, 200), GetWindowColor(w, 0)) << "the client painted for it";
}

TEST_F(CollapseTest, ARolledUpWindowHasNoClientArea) {
  Listen(w);
  PressAt(150, 170);  // a press held on the client area
  // Drops what the press logged, so only events after the roll-up are counted.
  eventLog.clear();
  CollapseScreenWindow(w, 1);
  HoverAt(160, 170);
  ReleaseLeft();
  Click(150, 115);
  EXPECT_EQ(Only({WindowEventMotion, WindowEventRelease}).size(), 0u)
      << "rolling up ended the capture";
  EXPECT_EQ(IsMouseOwnedByWindows(), 1) << "over its title bar";
  HoverAt(150, 170);
  EXPECT_EQ(IsMouseOwnedByWindows(), 0) << "where its client area was";
}

TEST_F(CollapseTest, OnlyWindowsWithATitleBarRollUp) {
  ScreenWindow* bare = OpenScreenWindow(10, 10, 50, 50, FlagSizeable, nullptr);
  EXPECT_EQ(CollapseScreenWindow(bare, 1), 0);
  EXPECT_EQ(IsWindowCollapsed(bare), 0);
  EXPECT_EQ(CollapseScreenWindow(nullptr, 1), 0);
  EXPECT_EQ(IsWindowCollapsed(nullptr), 0);
  // A program may roll up any window with a title bar, collapsible or not.
  ScreenWindow* plain = OpenScreenWindow(300, 300, 50, 50, 0, nullptr);
  EXPECT_EQ(CollapseScreenWindow(plain, 1), 1);
  Frame();
  // Unrolled, this window would reach row 371; rolled up it ends at row 321.
  EXPECT_EQ(GetScreenWindowAtPoint(320, 340), nullptr);
}

}  // namespace
