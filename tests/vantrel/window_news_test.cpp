// What a window hears of its own life beyond input (moved, rolled up and
// down, the mouse coming and going over its client area), what a program can
// change on it later (its caption, its user data, the activation), and the
// screen changing size under the windows.
#include <functional>

#include "event_log.h"

namespace {

// a at (40, 60), client 300 x 200 from (42, 80), collapsible; b at (400, 60),
// client 200 x 150 from (402, 80), active.
class WindowNewsTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    a = OpenScreenWindow(40, 60, 300, 200, FlagTitleBar | FlagCollapsible, "A");
    b = OpenScreenWindow(400, 60, 200, 150, FlagTitleBar | FlagSizeable, "B");
    ASSERT_NE(b, nullptr);
    Listen(a);
    Listen(b);
    // Parked on the background, so that no client area is hovered when a test starts.
    HoverAt(620, 470);
    eventLog.clear();
  }

  ScreenWindow* a = nullptr;
  ScreenWindow* b = nullptr;
};

TEST_F(WindowNewsTest, AWindowHearsItMovedByTheProgramByItsTitleBarAndByItsLeftEdge) {
  MoveScreenWindow(a, 50, 70);
  MoveScreenWindow(a, 50, 70);  // no move, no news
  // The mouse moves by 10 both ways, and so does the window, from (50, 70) to (60, 80).
  PressAt(100, 75);             // a's title bar
  HoverAt(110, 85);
  ReleaseLeft();
  // Dragging the left edge resizes the window but also shifts its corner, from x = 400 to 390, so
  // it counts as a move. The top stays at 60.
  PressAt(400, 150);  // b's left edge
  HoverAt(390, 150);
  ReleaseLeft();
  const std::vector<LoggedEvent> expected = {
      Ev(a, WindowEventMoved, 50, 70),
      Ev(a, WindowEventMoved, 60, 80),
      Ev(b, WindowEventMoved, 390, 60),
  };
  EXPECT_EQ(Only({WindowEventMoved}), expected);
}

TEST_F(WindowNewsTest, RollingUpAndDownIsTold) {
  CollapseScreenWindow(a, 1);
  CollapseScreenWindow(a, 1);  // already rolled up
  // A double click on the title bar rolls it down again.
  Click(100, 70);
  // The second click at the same place completes the double click.
  Click(100, 70);
  const std::vector<LoggedEvent> expected = {Ev(a, WindowEventCollapsed),
                                             Ev(a, WindowEventExpanded)};
  EXPECT_EQ(Only({WindowEventCollapsed, WindowEventExpanded}), expected);
  EXPECT_EQ(IsWindowCollapsed(a), 0);
}

// Hover for controls: the client area under the mouse hears it come and go,
// also when the window goes away under a still mouse, and a title-bar drag
// takes the mouse away from every client area.
TEST_F(WindowNewsTest, TheMouseComingAndGoingOverClientAreas) {
  // Each case acts on the two windows and lists the enter and leave events it should cause. The
  // loop puts the mouse back on the background afterwards, so a case may end with the mouse over a
  // client area.
  const struct {
    const char* what;
    std::function<void()> act;
    std::vector<LoggedEvent> expected;
  } cases[] = {
      {"in and out over the background",
       [] {
         HoverAt(100, 150);
         // This point lies in the gap between the windows. The leave carries the new position, 370
         // - 42 = 328, which is outside a's 300 pixels.
         HoverAt(370, 150);
       },
       {Ev(a, WindowEventMouseEnter, 58, 70), Ev(a, WindowEventMouseLeave, 328, 70)}},
      {"from one client area to the other in one move",
       [] {
         HoverAt(100, 150);
         HoverAt(450, 150);
       },
       {Ev(a, WindowEventMouseEnter, 58, 70), Ev(a, WindowEventMouseLeave, 408, 70),
        Ev(b, WindowEventMouseEnter, 48, 70)}},
      {"the window hidden under the mouse",
       [this] {
         HoverAt(100, 150);
         HideScreenWindow(a, 1);
         // The mouse does not move, so it is this frame that must notice the window is gone. The
         // leave repeats the old position.
         Frame();
         // Shown again for the cases that follow. No frame runs before the loop moves the mouse
         // away, so a is not entered a second time.
         HideScreenWindow(a, 0);
       },
       {Ev(a, WindowEventMouseEnter, 58, 70), Ev(a, WindowEventMouseLeave, 58, 70)}},
      {"the window rolled up under the mouse",
       [this] {
         HoverAt(100, 150);
         CollapseScreenWindow(a, 1);
         Frame();
         CollapseScreenWindow(a, 0);
       },
       {Ev(a, WindowEventMouseEnter, 58, 70), Ev(a, WindowEventMouseLeave, 58, 70)}},
      {"a title bar drag over the client area of the other",
       [] {
         PressAt(420, 70);
         // b moves along by -320 and 80 to (80, 140), so its title bar is still under the mouse at
         // the release and covers a's client area there.
         HoverAt(100, 150);
         ReleaseLeft();
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The drag case leaves b elsewhere, so both windows go back to their places before the log is
    // cleared.
    MoveScreenWindow(a, 40, 60);
    MoveScreenWindow(b, 400, 60);
    HoverAt(620, 470);
    eventLog.clear();
    c.act();
    HoverAt(620, 470);
    std::vector<LoggedEvent> expected = c.expected;
    // A case that ends inside a client area gets one more leave from the move back to the
    // background. That happens with b alone here, at 620 - 402 = 218 and 470 - 80 = 390.
    if (!expected.empty() && expected.back().type == WindowEventMouseEnter)
      expected.push_back(Ev(b, WindowEventMouseLeave, 218, 390));
    EXPECT_EQ(Only({WindowEventMouseEnter, WindowEventMouseLeave}), expected);
  }
}

TEST_F(WindowNewsTest, AClosedWindowIsNoLongerHovered) {
  HoverAt(100, 150);
  // Closing must also drop the hover, or the next mouse move would send a leave to a window that
  // no longer exists.
  CloseScreenWindow(a);
  HoverAt(101, 151);
  EXPECT_EQ(Manager.events.hover, nullptr);
  EXPECT_EQ(Only({WindowEventMouseLeave}).size(), 0u) << "a closed window hears nothing";
}

// ---- Changed by the program later -----------------------------------------------------------

TEST_F(WindowNewsTest, ANewCaptionShowsAtOnceAsAFullRepaintWouldPaintIt) {
  ScreenWindow* titled = OpenScreenWindow(40, 300, 300, 100, FlagTitleBar, "WWWWWWWWWW");
  ScreenWindow* other = OpenScreenWindow(400, 300, 100, 50, 0, "x");
  // Made active first, so that both pictures of the bar are taken in the same state.
  RaiseScreenWindow(titled);
  // Reads the window's own sprite, not the screen, so no frame has to be drawn and overlapping
  // windows do not matter.
  const auto bar = [titled](int32_t firstRow) {
    std::vector<uint32_t> pixels;
    for (int32_t y = firstRow; y < 20; ++y) {
      for (int32_t x = 6; x < 150; ++x) pixels.push_back(SpritePixel(titled, x, y));
    }
    return pixels;
  };
  const std::vector<uint32_t> before = bar(2);
  ASSERT_EQ(SetWindowTitle(titled, "Other"), 1);
  const std::vector<uint32_t> after = bar(2);
  EXPECT_NE(after, before);
  // Losing and regaining the activation makes the title bar repaint, which gives the picture to
  // compare with.
  RaiseScreenWindow(other);
  RaiseScreenWindow(titled);
  EXPECT_EQ(bar(2), after) << "what the next repaint paints";

  ASSERT_EQ(SetWindowTitle(titled, nullptr), 1);
  for (int32_t y = 3; y < 20; ++y) {
    // The gradient runs sideways, so a column has one color from top to bottom. Any pixel that
    // differs from row 2 would be left over from the old caption.
    for (int32_t x = 6; x < 150; ++x)
      ASSERT_EQ(SpritePixel(titled, x, y), SpritePixel(titled, x, 2)) << "only the gradient";
  }
  ASSERT_EQ(SetWindowTitle(titled, "Kept"), 1);
  // The next allocation fails. The old caption can survive that only if the copy is made before
  // the old one is let go.
  TestFailNth(FaultAlloc, 1);
  EXPECT_EQ(SetWindowTitle(titled, "Lost"), 0);
  EXPECT_STREQ(titled->title, "Kept") << "the old caption stays";
}

// The handler below is a plain function and can capture nothing, so it leaves what it saw in these
// two.
ScreenWindow* paintedWith = nullptr;
void* paintData = nullptr;
int32_t NotePaintData(ScreenWindow* window, int32_t event, int32_t clientX, int32_t clientY) {
  paintedWith = window;
  // A paint handler gets no user data argument and has to ask the window for it.
  paintData = GetWindowUserData(window);
  return DefaultClientPainter(window, event, clientX, clientY);
}

TEST_F(WindowNewsTest, BothHandlersReachTheProgramsPointer) {
  int state = 0;
  SetWindowInputHandler(a, LogEvent, &state);
  SetWindowEventHandler(a, NotePaintData);
  RepaintWindowClient(a);
  EXPECT_EQ(paintedWith, a);
  EXPECT_EQ(paintData, &state);
  int other = 0;
  // Replaces the pointer given along with the input handler, without setting either handler again.
  EXPECT_EQ(SetWindowUserData(a, &other), 1);
  Click(100, 150);
  ASSERT_FALSE(eventLog.empty());
  EXPECT_EQ(eventLog.back().userData, &other) << "one pointer for both handlers";
  EXPECT_EQ(GetWindowUserData(nullptr), nullptr);
  EXPECT_EQ(SetWindowUserData(nullptr, &other), 0);
}

TEST_F(WindowNewsTest, TheProgramCanDeactivateEveryWindowAndTakeTheKeysBack) {
  SetWindowKeyInput(b, 1);
  EXPECT_EQ(IsKeyboardOwnedByWindows(), 1);
  EXPECT_EQ(DeactivateScreenWindows(), 1);
  EXPECT_EQ(GetActiveScreenWindow(), nullptr);
  EXPECT_EQ(IsKeyboardOwnedByWindows(), 0);
  EXPECT_EQ(Only({WindowEventDeactivated}),
            std::vector<LoggedEvent>{Ev(b, WindowEventDeactivated)});
  EXPECT_EQ(DeactivateScreenWindows(), 1) << "none active is no failure";
  // The second call finds no active window and sends no event.
  EXPECT_EQ(Only({WindowEventDeactivated}).size(), 1u);
}

// ---- The screen changing size ---------------------------------------------------------------

class ScreenSizeTest : public EventTest {};

// A full screen opened anew at another size stands for any screen that
// changes size between two frames.
TEST_F(ScreenSizeTest, WindowsOutOfReachComeBackUntilAGripShows) {
  struct Case {
    const char* what;
    int32_t x, y, width, height, flags;
    int32_t expectX, expectY;  // after the screen shrinks to 320 x 240
  };
  // A window out of reach comes back just far enough to show 32 pixels, or all of it if it is
  // smaller: 320 - 32 = 288, 240 - 32 = 208, and 320 - 10 = 310. On the left, an outer width of
  // 104 gives 32 - 104 = -72. With a title bar the limit below is its height of 20, so y = 240 -
  // 20 = 220.
  const Case cases[] = {
      {"right of the new edge", 500, 100, 100, 50, FlagTitleBar, 288, 100},
      {"below it, title bar kept whole", 100, 400, 100, 50, FlagTitleBar, 100, 220},
      {"inside, untouched", 10, 10, 100, 50, FlagTitleBar, 10, 10},
      {"left of the screen already", -200, 10, 100, 50, FlagTitleBar, -72, 10},
      {"no title bar: the window itself", 400, 300, 100, 50, FlagBorderless, 288, 208},
      {"small: all of it", 600, 400, 10, 10, FlagBorderless, 310, 230},
      {"partly out but grabbable", 280, 100, 100, 50, FlagTitleBar, 280, 100},
  };
  std::vector<ScreenWindow*> windows;
  for (const Case& c : cases) {
    windows.push_back(OpenScreenWindow(c.x, c.y, c.width, c.height, c.flags, "W"));
    Listen(windows.back());
  }
  // The first frame learns the screen's size. It must not count as a change, or the window at -200
  // would be moved already.
  Frame();
  EXPECT_EQ(IsScreenResized(), 0);
  eventLog.clear();
  GfxCloseScreen();
  OpenScreen(320, 240);
  Frame();
  EXPECT_EQ(IsScreenResized(), 1);
  for (size_t i = 0; i < windows.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(GetWindowX(windows[i]), cases[i].expectX);
    EXPECT_EQ(GetWindowY(windows[i]), cases[i].expectY);
    const bool moved = cases[i].expectX != cases[i].x || cases[i].expectY != cases[i].y;
    size_t told = 0;
    // One event per moved window, also where both coordinates change, as for the borderless one
    // that goes from (400, 300) to (288, 208).
    for (const LoggedEvent& e : eventLog)
      told += e.window == windows[i] && e.type == WindowEventMoved ? 1 : 0;
    EXPECT_EQ(told, moved ? 1u : 0u);
  }
  Frame();
  EXPECT_EQ(IsScreenResized(), 0) << "only the frame that found the new size says so";
}

TEST_F(ScreenSizeTest, TheFirstScreenAndAScreenClosedBetweenMoveNothing) {
  ScreenWindow* far = OpenScreenWindow(5000, 5000, 100, 50, 0, "Far");
  Frame();
  EXPECT_EQ(GetWindowX(far), 5000) << "windows may lie anywhere on the screen they were placed";
  GfxCloseScreen();
  // A frame without a screen is no change of size, and the last known size must outlive it for the
  // comparison after the reopening.
  Frame();
  EXPECT_EQ(IsScreenResized(), 0);
  OpenScreen(640, 480);
  Frame();
  EXPECT_EQ(GetWindowX(far), 5000) << "the same size again";
}

}  // namespace
