// Calls a program makes from inside its windows' handlers: frames asked for
// in the middle of one, calls on windows the handler has just closed,
// activation moved from inside activation events, handlers that answer every
// event with another, and start-up again while windows are open.
#include <functional>
#include <map>

#include "event_log.h"

namespace {

// What a window's handler does, besides logging, when an event of one type
// comes: the test sets one action per window and type.
std::map<std::pair<const ScreenWindow*, int32_t>, std::function<void(ScreenWindow*)>> reactions;

int32_t LogAndReact(ScreenWindow* window, const WindowInput* input, void* userData) {
  const int32_t used = LogEvent(window, input, userData);
  const auto found = reactions.find({window, input->type});
  if (found != reactions.end()) found->second(window);
  return used;
}

class HandlerCallTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    reactions.clear();
  }
  void TearDown() override {
    reactions.clear();
    EventTest::TearDown();
  }
  static void React(ScreenWindow* window, int32_t type, std::function<void(ScreenWindow*)> act) {
    SetWindowInputHandler(window, LogAndReact, window);
    reactions[{window, type}] = std::move(act);
  }
};

// ---- Frames from inside a handler ---------------------------------------------------------

TEST_F(HandlerCallTest, AFrameAskedForInsideAnInputHandlerIsRefusedAndThePressComesOnce) {
  ScreenWindow* w = OpenScreenWindow(100, 100, 200, 100, 0, "Nested");
  int32_t nested = -1;
  React(w, WindowEventPress, [&](ScreenWindow*) { nested = UpdateScreenWindows(); });
  Click(200, 160);
  EXPECT_EQ(nested, 0);
  EXPECT_EQ(Only({WindowEventPress}).size(), 1u);
  EXPECT_EQ(Frame(), 1) << "the next frame runs as usual";
}

// A live border resize repaints through the paint handler inside the mouse
// step; the frame asked for there must not end the step's collecting, or the
// window closed on its Resized event would be freed while the step holds it.
int32_t nestedFromPaint = -1;
int32_t PaintThenAskForAFrame(ScreenWindow* window, int32_t event, int32_t clientX,
                              int32_t clientY) {
  nestedFromPaint = UpdateScreenWindows();
  return DefaultClientPainter(window, event, clientX, clientY);
}

TEST_F(HandlerCallTest, AFrameAskedForInsideARepaintDuringAResizeLeavesTheWindowHeldUntilTheEnd) {
  ScreenWindow* w = OpenScreenWindow(100, 100, 200, 100, FlagSizeable | FlagTitleBar, "Sized");
  React(w, WindowEventResized, [](ScreenWindow* window) { CloseScreenWindow(window); });
  SetWindowEventHandler(w, PaintThenAskForAFrame);
  PressAt(303, 160);  // the right border
  const int64_t sprites = TestLiveSprites();
  TestMouseWheel(1);
  MoveMouseTo(340, 160);
  TestMouseButton(1, 0);
  Frame();
  EXPECT_EQ(nestedFromPaint, 0);
  EXPECT_EQ(SlotOf(w), -1);
  EXPECT_EQ(TestLiveSprites(), sprites - 1) << "freed once the frame was over";
  EXPECT_EQ(Frame(), 1);
}

TEST_F(HandlerCallTest, StartUpInsideAHandlerIsRefusedAndOutsideClosesEveryWindow) {
  const int64_t allocations = TestLiveAllocations();
  const int64_t sprites = TestLiveSprites();
  ScreenWindow* w = OpenScreenWindow(100, 100, 200, 100, 0, "One");
  OpenScreenWindow(150, 150, 200, 100, FlagHidden, "Two");
  int32_t inside = -1;
  React(w, WindowEventPress, [&](ScreenWindow*) { inside = WindowManagerStartup(); });
  Click(200, 160);
  Frame();
  EXPECT_EQ(inside, 0);
  EXPECT_NE(SlotOf(w), -1) << "nothing changed";
  EXPECT_EQ(WindowManagerStartup(), 1);
  EXPECT_EQ(Manager.windows.slots, nullptr);
  EXPECT_EQ(TestLiveAllocations(), allocations) << "windows, list, cursors and pieces freed";
  EXPECT_EQ(TestLiveSprites(), sprites);
  EXPECT_NE(OpenScreenWindow(10, 10, 100, 50, 0, "After"), nullptr);
  EXPECT_EQ(Frame(), 1);
}

// ---- Calls on a window closed inside its handler -----------------------------------------

TEST_F(HandlerCallTest, AWindowClosedInItsHandlerAnswersZeroToEveryChangeAndMovesNoActivation) {
  ScreenWindow* below = OpenScreenWindow(300, 300, 200, 100, 0, "Below");
  ScreenWindow* w = OpenScreenWindow(100, 100, 200, 100, FlagTitleBar | FlagSizeable, "Closing");
  const uint32_t colors[ColorCount] = {};
  std::vector<std::pair<const char*, int32_t>> answers;
  ScreenWindow* activeAfterClose = nullptr;
  React(w, WindowEventPress, [&](ScreenWindow* window) {
    CloseScreenWindow(window);
    activeAfterClose = GetActiveScreenWindow();
    answers = {
        {"Hide", HideScreenWindow(window, 1)},
        {"Move", MoveScreenWindow(window, 5, 5)},
        {"Resize", ResizeScreenWindow(window, 50, 50)},
        {"Raise", RaiseScreenWindow(window)},
        {"Collapse", CollapseScreenWindow(window, 1)},
        {"Topmost", SetWindowTopmost(window, 1)},
        {"OwnColors", SetWindowOwnColors(window, colors)},
        {"AltSize", SetWindowAltSize(window, 10, 10)},
        {"SizeLimits", SetWindowSizeLimits(window, 1, 1, 2, 2)},
        {"InputHandler", SetWindowInputHandler(window, LogEvent, nullptr)},
        {"KeyInput", SetWindowKeyInput(window, 1)},
        {"PaintHandler", SetWindowEventHandler(window, DefaultClientPainter)},
        {"Repaint", RepaintWindowClient(window)},
        {"Close", CloseScreenWindow(window)},
        {"Sprite", GetWindowSprite(window) != nullptr ? 1 : 0},
    };
  });
  Click(200, 160);
  ASSERT_FALSE(answers.empty());
  for (const auto& [call, answer] : answers) EXPECT_EQ(answer, 0) << call;
  EXPECT_EQ(activeAfterClose, below);
  EXPECT_EQ(GetActiveScreenWindow(), below) << "no call on the closed window moved the activation";
  EXPECT_EQ(SlotOf(w), -1);
}

// ---- Activation moved from inside handlers ------------------------------------------------

// Each window hears Activated and Deactivated in turn, starting from what it
// had heard when its handler was set, and the last it heard agrees with the
// active window; closed windows are left out.
::testing::AssertionResult ActivationToldInTurn(const std::vector<ScreenWindow*>& windows,
                                                const std::vector<ScreenWindow*>& closed,
                                                const std::map<ScreenWindow*, bool>& before) {
  for (ScreenWindow* w : windows) {
    bool told = before.at(w);
    for (const LoggedEvent& e : eventLog) {
      if (e.window != w) continue;
      if (e.type != WindowEventActivated && e.type != WindowEventDeactivated) continue;
      const bool activated = e.type == WindowEventActivated;
      if (activated == told)
        return ::testing::AssertionFailure() << "window " << w << " heard the same change twice";
      told = activated;
    }
    const bool gone = std::find(closed.begin(), closed.end(), w) != closed.end();
    if (!gone && told != (GetActiveScreenWindow() == w))
      return ::testing::AssertionFailure() << "window " << w << " last heard " << told
                                           << " but active is " << GetActiveScreenWindow();
  }
  return ::testing::AssertionSuccess();
}

TEST_F(HandlerCallTest, ActivationMovedByHandlersEndsToldAsItStands) {
  struct Case {
    const char* name;
    // The reactions, given the three windows a, b, c (c opened last, active).
    std::function<void(ScreenWindow*, ScreenWindow*, ScreenWindow*)> react;
    // What the program does to start it.
    std::function<void(ScreenWindow*, ScreenWindow*, ScreenWindow*)> drive;
  };
  const auto raise = [](ScreenWindow* target) {
    return [target](ScreenWindow*) { RaiseScreenWindow(target); };
  };
  const auto closeSelf = [](ScreenWindow* self) { CloseScreenWindow(self); };
  const Case cases[] = {
      {"losing c raises it back, during a click on a",
       [&](auto*, auto*, auto* c) { React(c, WindowEventDeactivated, raise(c)); },
       [](auto*, auto*, auto*) { Click(120, 110); }},
      {"a raises b when activated, by a program's raise",
       [&](auto* a, auto* b, auto*) { React(a, WindowEventActivated, raise(b)); },
       [](auto* a, auto*, auto*) { RaiseScreenWindow(a); }},
      {"a and b raise each other without end",
       [&](auto* a, auto* b, auto*) {
         React(a, WindowEventActivated, raise(b));
         React(b, WindowEventActivated, raise(a));
       },
       [](auto* a, auto*, auto*) { RaiseScreenWindow(a); }},
      {"b closes itself when activated, two clicks in one frame",
       [&](auto*, auto* b, auto*) { React(b, WindowEventActivated, closeSelf); },
       [](auto*, auto*, auto*) {
         ClicksInOneFrame({{260, 110}, {120, 110}});
       }},
      {"a opens a window whenever it is activated",
       [&](auto* a, auto*, auto*) {
         React(a, WindowEventActivated,
               [](ScreenWindow*) { OpenScreenWindow(500, 10, 50, 50, 0, "Opened"); });
       },
       [](auto* a, auto*, auto*) { RaiseScreenWindow(a); }},
      {"closing c activates b, which raises a, which closes itself",
       [&](auto* a, auto* b, auto*) {
         React(b, WindowEventActivated, raise(a));
         React(a, WindowEventActivated, closeSelf);
       },
       [](auto*, auto*, auto* c) { CloseScreenWindow(c); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    ResetManager();
    eventLog.clear();
    reactions.clear();
    ScreenWindow* a = OpenScreenWindow(100, 100, 120, 80, 0, "a");
    ScreenWindow* b = OpenScreenWindow(240, 100, 120, 80, 0, "b");
    ScreenWindow* c = OpenScreenWindow(380, 100, 120, 80, 0, "c");
    for (ScreenWindow* w : {a, b, c}) Listen(w);
    const std::map<ScreenWindow*, bool> before = {{a, false}, {b, false}, {c, true}};
    std::vector<ScreenWindow*> closed;
    test.react(a, b, c);
    test.drive(a, b, c);
    Frame();
    for (ScreenWindow* w : {a, b, c}) {
      if (SlotOf(w) < 0) closed.push_back(w);
    }
    EXPECT_TRUE(ActivationToldInTurn({a, b, c}, closed, before));
    EXPECT_EQ(Manager.events.toldActive, GetActiveScreenWindow());
  }
}

// ---- Handlers that answer every event with another ------------------------------------------

int32_t RepaintAgain(ScreenWindow* window, int32_t event, int32_t clientX, int32_t clientY) {
  RepaintWindowClient(window);
  return DefaultClientPainter(window, event, clientX, clientY);
}

TEST_F(HandlerCallTest, HandlersThatAnswerEachEventWithAnotherComeToAnEnd) {
  ScreenWindow* w = OpenScreenWindow(100, 100, 200, 100, 0, "Echo");
  React(w, WindowEventResized, [](ScreenWindow* window) {
    ResizeScreenWindow(window, GetWindowClientWidth(window) == 200 ? 201 : 200, 100);
  });
  EXPECT_EQ(ResizeScreenWindow(w, 201, 100), 1);
  EXPECT_EQ(Only({WindowEventResized}).size(), static_cast<size_t>(MaxHandlerDepth));
  SetWindowEventHandler(w, RepaintAgain);
  EXPECT_EQ(RepaintWindowClient(w), 1);
  EXPECT_EQ(Manager.events.handlerDepth, 0);
  EXPECT_EQ(Frame(), 1);
}

}  // namespace
