#include <functional>

#include "event_log.h"

namespace {

constexpr uint32_t FaceColor = Rgb(131, 153, 177);   // slot 8
constexpr uint32_t LightColor = Rgb(193, 204, 217);  // slot 9
constexpr uint32_t DarkColor = 0;                    // slot 11
constexpr uint32_t ActiveBarStart = Rgb(79, 101, 125);

// A window at (100, 100) with client 200 x 100 and a close box: outer
// 204 x 122, the box 14 pixels square at (186, 4) in its picture, so on the
// screen from (286, 104) to (299, 117).
constexpr int32_t BoxX = 286, BoxY = 104, BoxCenterX = 292, BoxCenterY = 110;

class CloseTest : public EventTest {
 protected:
  // The box constants above hold for the default position.
  static ScreenWindow* OpenWithBox(int32_t x = 100, int32_t y = 100) {
    return OpenScreenWindow(x, y, 200, 100, FlagTitleBar | FlagCloseBox, "Close me");
  }
  static bool LooksPressed(const ScreenWindow* w) {
    // Pressed swaps the light and dark corners and moves the dark mark one pixel right and down,
    // from (190, 8) to (191, 9), so (190, 8) shows the face color.
    return SpritePixel(w, 186, 4) == DarkColor && SpritePixel(w, 199, 17) == LightColor &&
           SpritePixel(w, 191, 9) == DarkColor && SpritePixel(w, 190, 8) == FaceColor;
  }
  static bool LooksRaised(const ScreenWindow* w) {
    return SpritePixel(w, 186, 4) == LightColor && SpritePixel(w, 199, 17) == DarkColor &&
           SpritePixel(w, 190, 8) == DarkColor && SpritePixel(w, 187, 5) == FaceColor;
  }
  // Column 2 is where the gradient starts inside a frame, so this works for windows with both
  // frame and title bar.
  static bool LooksActive(const ScreenWindow* w) { return SpritePixel(w, 2, 10) == ActiveBarStart; }
};

TEST_F(CloseTest, TheBoxSinksWhileHeldOverItAndLettingGoElsewhereCancels) {
  ScreenWindow* w = OpenWithBox();
  Listen(w);
  Frame();
  EXPECT_TRUE(LooksRaised(w));
  EXPECT_EQ(ScreenPixel(BoxX, BoxY), LightColor) << "drawn on the screen too";

  PressAt(BoxCenterX, BoxCenterY);
  EXPECT_EQ(Manager.mouse.dragMode, DragCloseBox);
  EXPECT_TRUE(LooksPressed(w));
  HoverAt(400, 300);
  EXPECT_TRUE(LooksRaised(w)) << "the mouse left the box";
  EXPECT_EQ(GetWindowX(w), 100) << "holding the box moves nothing";
  // The box includes its corner at 286; one column to the left, 285, is already outside.
  HoverAt(BoxX, BoxY);
  EXPECT_TRUE(LooksPressed(w)) << "back over it";
  HoverAt(BoxX - 1, BoxY);
  ReleaseLeft();
  EXPECT_TRUE(LooksRaised(w));
  EXPECT_EQ(Manager.mouse.dragMode, DragNone);
  EXPECT_EQ(IsWindowHidden(w), 0);
  EXPECT_EQ(Only({WindowEventClose}).size(), 0u) << "let go beside the box";

  // A right press while the box is held cancels too.
  PressAt(BoxCenterX, BoxCenterY);
  TestMouseButton(2, 1);
  Frame();
  // The mouse is still over the box at this release, so it is the second button that cancels the
  // close.
  TestMouseButton(1, 0);
  TestMouseButton(2, 0);
  Frame();
  EXPECT_TRUE(LooksRaised(w));
  EXPECT_EQ(Only({WindowEventClose}).size(), 0u);
}

// The program takes the held box away from the player: the hold ends, the
// box shows raised in the picture that stays, and the release closes nothing.
TEST_F(CloseTest, TheBoxRisesWhenTheProgramRollsUpOrHidesItsWindowWhileHeld) {
  const struct {
    const char* what;
    void (*act)(ScreenWindow* w);
  } cases[] = {
      {"rolled up and down again",
       [](ScreenWindow* w) {
         CollapseScreenWindow(w, 1);
         CollapseScreenWindow(w, 0);
       }},
      {"hidden and shown again",
       [](ScreenWindow* w) {
         HideScreenWindow(w, 1);
         HideScreenWindow(w, 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetManager();
    eventLog.clear();
    ScreenWindow* w = OpenWithBox();
    Listen(w);
    Frame();
    PressAt(BoxCenterX, BoxCenterY);
    ASSERT_TRUE(LooksPressed(w));
    c.act(w);
    EXPECT_EQ(Manager.mouse.dragMode, DragNone);
    EXPECT_TRUE(LooksRaised(w));
    ReleaseLeft();
    EXPECT_EQ(Only({WindowEventClose}).size(), 0u);
  }
}

TEST_F(CloseTest, AClickOnTheBoxAsksTheHandlerAndUnansweredItHides) {
  const struct {
    const char* what;
    bool handler;
    int32_t answer;
    bool hidden;
  } cases[] = {
      {"the handler takes it", true, 1, false},
      {"the handler leaves it", true, 0, true},
      {"no handler", false, 0, true},
  };
  for (const auto& c : cases) {
    ResetManager();
    eventLog.clear();
    // The activation must land here and pass over the hidden window opened next.
    ScreenWindow* below = OpenScreenWindow(10, 300, 100, 50, 0, "Below");
    ScreenWindow* hidden = OpenScreenWindow(10, 10, 100, 50, FlagHidden, "Hidden");
    ScreenWindow* w = OpenWithBox();
    if (c.handler) Listen(w);
    handlerAnswer = c.answer;
    Frame();
    Click(BoxCenterX, BoxCenterY);
    EXPECT_EQ(Only({WindowEventClose}).size(), c.handler ? 1u : 0u) << c.what;
    EXPECT_EQ(IsWindowHidden(w), c.hidden ? 1 : 0) << c.what;
    EXPECT_EQ(GetActiveScreenWindow(), c.hidden ? below : w) << c.what;
    EXPECT_TRUE(LooksActive(c.hidden ? below : w)) << c.what;
    EXPECT_EQ(IsWindowHidden(hidden), 1) << c.what;
    EXPECT_TRUE(LooksRaised(w)) << c.what;
    EXPECT_NE(SlotOf(w), -1) << c.what << ": hiding keeps the window";
  }
}

// A click that hides its window leaves nothing under the mouse, yet it was
// the window's: for the rest of that frame the game is told so, whether the
// press and the release fell in one frame or in two.
TEST_F(CloseTest, AClickThatHidesItsWindowIsStillTheWindowsForItsFrame) {
  for (const bool oneFrame : {true, false}) {
    SCOPED_TRACE(oneFrame ? "down and up in one frame" : "down and up in two");
    ResetManager();
    ScreenWindow* w = OpenWithBox();
    Frame();
    HoverAt(BoxCenterX, BoxCenterY);
    TestMouseButton(1, 1);
    if (!oneFrame) Frame();
    TestMouseButton(1, 0);
    Frame();
    ASSERT_EQ(IsWindowHidden(w), 1);
    EXPECT_EQ(GetScreenWindowAtPoint(BoxCenterX, BoxCenterY), nullptr);
    EXPECT_EQ(IsMouseOwnedByWindows(), 1);
    Frame();
    EXPECT_EQ(IsMouseOwnedByWindows(), 0) << "the next frame's mouse is the game's";
  }
}

TEST_F(CloseTest, WithoutTheFlagTheBoxsPlaceIsTitleBar) {
  ScreenWindow* w = OpenScreenWindow(100, 100, 200, 100, FlagTitleBar, "No box");
  Frame();
  EXPECT_NE(SpritePixel(w, 190, 8), DarkColor);
  PressAt(BoxCenterX, BoxCenterY);
  HoverAt(BoxCenterX + 10, BoxCenterY + 20);
  ReleaseLeft();
  EXPECT_EQ(GetWindowX(w), 110) << "a move";
}

TEST_F(CloseTest, ClosingFreesTheWindowWhateverItsState) {
  // The slots not given are 0. The colors are there so that the window owns a third allocation
  // beside record and caption.
  const uint32_t warm[ColorCount] = {Rgb(200, 100, 50)};
  // Of three windows opened in order, 2 is on top and active. Closing the active one hands over to
  // the next shown window below: 2 gives 1, or 0 when 1 is hidden, or none when both are. Closing
  // an inactive one leaves 2 active, even if the closed one was topmost.
  const struct {
    const char* what;
    int32_t closed;  // which of the three: 0 bottom, 2 top and active
    std::function<void(ScreenWindow* const*)> arrange;
    int32_t activeAfter;  // -1 for none
  } cases[] = {
      {"the active one", 2, [](ScreenWindow* const*) {}, 1},
      {"an inactive one", 0, [](ScreenWindow* const*) {}, 2},
      {"a hidden one", 1, [](ScreenWindow* const* w) { HideScreenWindow(w[1], 1); }, 2},
      {"the active one over a hidden one", 2,
       [](ScreenWindow* const* w) { HideScreenWindow(w[1], 1); }, 0},
      {"the last shown one", 2,
       [](ScreenWindow* const* w) {
         HideScreenWindow(w[0], 1);
         HideScreenWindow(w[1], 1);
       },
       -1},
      {"a topmost one", 0, [](ScreenWindow* const* w) { SetWindowTopmost(w[0], 1); }, 2},
      {"the active topmost one", 2, [](ScreenWindow* const* w) { SetWindowTopmost(w[2], 1); }, 1},
  };
  for (const auto& c : cases) {
    ResetManager();
    ScreenWindow* w[3];
    for (int32_t i = 0; i < 3; ++i)
      w[i] = OpenScreenWindow(20 + 50 * i, 20 + 40 * i, 200, 100, 0, "W");
    SetWindowOwnColors(w[c.closed], warm);
    c.arrange(w);
    Frame();
    const int64_t allocations = TestLiveAllocations();
    const int64_t sprites = TestLiveSprites();

    EXPECT_EQ(CloseScreenWindow(w[c.closed]), 1) << c.what;
    EXPECT_EQ(TestLiveAllocations(), allocations - 3) << c.what << ": record, caption, colors";
    EXPECT_EQ(TestLiveSprites(), sprites - 1) << c.what;
    // The pointer is stale from here on; it serves as a key that is expected not to be found.
    EXPECT_EQ(SlotOf(w[c.closed]), -1) << c.what;
    EXPECT_EQ(GetActiveScreenWindow(), c.activeAfter < 0 ? nullptr : w[c.activeAfter]) << c.what;
    if (c.activeAfter >= 0) {
      EXPECT_TRUE(LooksActive(w[c.activeAfter])) << c.what;
    }
    EXPECT_EQ(CloseScreenWindow(w[c.closed]), 0) << c.what << ": a second close";
    Frame();
    for (int32_t i = 0; i < 3; ++i) {
      if (i != c.closed) {
        EXPECT_NE(SlotOf(w[i]), -1) << c.what;
      }
    }
  }
  EXPECT_EQ(CloseScreenWindow(nullptr), 0);
}

TEST_F(CloseTest, OpenAndCloseChurnKeepsMemoryFlatAndTheListItsSize) {
  ScreenWindow* stays = OpenScreenWindow(0, 0, 50, 30, 0, "Stays");
  Frame();
  const int64_t allocations = TestLiveAllocations();
  const int64_t sprites = TestLiveSprites();
  // Runs far past the 256 slots, so a slot that was not given back would force the list to grow. A
  // frame runs in one round out of 5000, while the window is open.
  for (int32_t i = 0; i < 100000; ++i) {
    ScreenWindow* w =
        OpenScreenWindow(i % 500, i % 400, 40, 20, FlagCloseBox | FlagTitleBar, "Churn");
    ASSERT_NE(w, nullptr) << i;
    if (i % 5000 == 0) Frame();
    ASSERT_EQ(CloseScreenWindow(w), 1) << i;
  }
  Frame();
  EXPECT_EQ(TestLiveAllocations(), allocations);
  EXPECT_EQ(TestLiveSprites(), sprites);
  EXPECT_EQ(Manager.windows.capacity, 256);
  EXPECT_EQ(GetActiveScreenWindow(), stays);
}

TEST_F(CloseTest, ClosingTheDraggedWindowEndsTheDrag) {
  ScreenWindow* under = OpenScreenWindow(100, 100, 200, 100, 0, "Under");
  ScreenWindow* w = OpenScreenWindow(100, 100, 200, 100, 0, "Dragged");
  // Row 110 - 100 = 10 of the picture is title bar, so this starts a move, and the next point
  // carries the window by 10.
  PressAt(150, 110);
  HoverAt(160, 120);
  ASSERT_EQ(GetWindowX(w), 110);
  CloseScreenWindow(w);
  EXPECT_EQ(Manager.mouse.dragMode, DragNone);
  // The button is still held, so a drag left over would now pull on the window beneath.
  HoverAt(200, 200);
  ReleaseLeft();
  EXPECT_EQ(GetWindowX(under), 100) << "the window that took over does not follow the mouse";
  EXPECT_EQ(GetActiveScreenWindow(), under);
}

int32_t CloseOnRequest(ScreenWindow* window, const WindowInput* input, void* userData) {
  // Logged first, so the close event stands in the log ahead of whatever closing the window sets
  // off.
  LogEvent(window, input, userData);
  if (input->type == WindowEventClose) CloseScreenWindow(window);
  return 1;
}

// The second click lands on the client area in the same frame, after the
// click on the box: its events were queued before the close and go nowhere.
TEST_F(CloseTest, AHandlerClosesItsWindowInTheFrame) {
  ScreenWindow* other = OpenScreenWindow(400, 300, 100, 50, 0, "Other");
  ScreenWindow* w = OpenWithBox();
  SetWindowInputHandler(w, CloseOnRequest, nullptr);
  Listen(other);
  // Parks the mouse outside both windows before the log is emptied, so that the expected list
  // holds just what the two clicks cause.
  HoverAt(10, 10);
  const int64_t sprites = TestLiveSprites();
  eventLog.clear();
  ClicksInOneFrame({{BoxCenterX, BoxCenterY}, {150, 150}});
  EXPECT_EQ(SlotOf(w), -1);
  EXPECT_EQ(TestLiveSprites(), sprites - 1) << "freed by the end of the frame";
  EXPECT_EQ(GetActiveScreenWindow(), other);
  const std::vector<LoggedEvent> expected = {Ev(w, WindowEventClose),
                                             Ev(other, WindowEventActivated)};
  EXPECT_EQ(eventLog, expected);
  EXPECT_EQ(ScreenPixel(140, 150), Background) << "gone from the screen in the same frame";
}

ScreenWindow* closeInPaint = nullptr;
int32_t ClosingPainter(ScreenWindow* window, int32_t event, int32_t clientX, int32_t clientY) {
  // Closes just the window picked by closeInPaint. The next line still hands the same window to
  // the default painter, so it has to outlast the close until this handler is done.
  if (window == closeInPaint) CloseScreenWindow(window);
  return DefaultClientPainter(window, event, clientX, clientY);
}

TEST_F(CloseTest, APaintHandlerMayCloseItsWindow) {
  ScreenWindow* w = OpenScreenWindow(100, 100, 200, 100, 0, "Painted");
  SetWindowEventHandler(w, ClosingPainter);
  Frame();
  closeInPaint = w;
  const int64_t sprites = TestLiveSprites();
  // The call still answers 1 although its window is closed on the way.
  EXPECT_EQ(ResizeScreenWindow(w, 250, 120), 1);
  // Cleared so that a later window at the same address is not taken for this one.
  closeInPaint = nullptr;
  EXPECT_EQ(SlotOf(w), -1);
  EXPECT_EQ(GetActiveScreenWindow(), nullptr);
  Frame();
  EXPECT_EQ(TestLiveSprites(), sprites - 1) << "freed once no handler runs";
}

// Outside a frame, a window a handler closes is freed when the program's call
// that ran the handler returns, not at some later frame.
int32_t CloseWhenActivated(ScreenWindow* window, const WindowInput* input, void*) {
  if (input->type == WindowEventActivated) CloseScreenWindow(window);
  return 1;
}

TEST_F(CloseTest, AWindowClosedByAHandlerOutsideAFrameIsFreedWhenTheCallReturns) {
  // Raising the closer activates it; closing the other, active, one hands
  // the activation on to the closer. Either way the closer closes itself.
  const struct {
    // Raising frees one sprite, and the activation returns to the other window. Closing the other
    // frees two, its own and the closer's, and leaves none to be active.
    const char* call;
    bool raiseCloser;
    int64_t freed;
    bool otherActiveAfter;
  } calls[] = {{"RaiseScreenWindow", true, 1, true}, {"CloseScreenWindow", false, 2, false}};
  for (const auto& c : calls) {
    SCOPED_TRACE(c.call);
    ScreenWindow* closer = OpenScreenWindow(100, 100, 200, 100, 0, "Closer");
    ScreenWindow* other = OpenScreenWindow(150, 150, 200, 100, 0, "Other");
    // Set while the other window is active, so the closer's next activation is the one the call
    // under test causes.
    SetWindowInputHandler(closer, CloseWhenActivated, nullptr);
    const int64_t sprites = TestLiveSprites();
    if (c.raiseCloser) RaiseScreenWindow(closer);
    if (!c.raiseCloser) CloseScreenWindow(other);
    EXPECT_EQ(TestLiveSprites(), sprites - c.freed) << "freed before any frame";
    EXPECT_EQ(SlotOf(closer), -1);
    EXPECT_EQ(GetActiveScreenWindow(), c.otherActiveAfter ? other : nullptr);
    // The manager is not reset between the cases, so the surviving window is closed before the
    // next one.
    if (c.otherActiveAfter) CloseScreenWindow(other);
  }
}

}  // namespace
