// The seam for a layer above the manager: events reach the layer before the
// program's handler, keys of the active window reach it unasked, it draws
// after each paint, chooses the cursor over the client area and lets go when
// the window closes; a layer over every window; and lowering windows.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "event_log.h"

namespace {

struct LayerLog {
  std::vector<int32_t> events;
  int32_t painted = 0;
  int32_t closed = 0;
  int32_t takeKeys = 0;
  int32_t cursor = 0;  // what the layer's cursor call answers
  int32_t closeOnCursor = 0;
  std::vector<std::pair<int32_t, int32_t>> cursorAsks;  // the points it was asked about
};

// Records the type before choosing, so an event the layer takes still shows in the log. Returning
// 1 keeps it from the program's handler; that happens for a key down while takeKeys is set.
int32_t LayerInput(ScreenWindow*, const WindowInput* input, void* data) {
  auto* log = static_cast<LayerLog*>(data);
  log->events.push_back(input->type);
  return log->takeKeys != 0 && input->type == WindowEventKeyDown ? 1 : 0;
}
// Works in the window sprite's own coordinates: drawing is turned to that sprite, and the one
// pixel lands on the client origin, where the paint test reads it back.
void LayerPainted(ScreenWindow* window, int32_t clientX, int32_t clientY, void* data) {
  ++static_cast<LayerLog*>(data)->painted;
  GfxBeginDraw(GfxSpriteTarget(GetWindowSprite(window)));
  GfxPlot(clientX, clientY, 0x123456);
  GfxEndDraw();
}
void LayerClosed(ScreenWindow*, void* data) { ++static_cast<LayerLog*>(data)->closed; }

int32_t LayerCursor(const ScreenWindow* window, int32_t x, int32_t y, void* data) {
  auto* log = static_cast<LayerLog*>(data);
  log->cursorAsks.emplace_back(x, y);
  if (log->closeOnCursor != 0) CloseScreenWindow(const_cast<ScreenWindow*>(window));
  return log->cursor;
}

const WindowLayer TestLayer = {LayerInput, LayerPainted, LayerClosed, nullptr, LayerCursor};

class LayerTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    window = OpenScreenWindow(40, 60, 300, 200, FlagTitleBar, "A");
    ASSERT_EQ(SetWindowLayer(window, &TestLayer, &log), 1);
    Listen(window);
    // The window ends at about (340, 280), so this parks the pointer outside it. Both event lists
    // are cleared afterwards, but log.painted keeps what set-up painted, hence the count taken
    // first in the paint test.
    HoverAt(620, 420);
    eventLog.clear();
    log.events.clear();
  }
  ScreenWindow* window = nullptr;
  LayerLog log;
};

TEST_F(LayerTest, TheLayerHearsFirstAndKeepsWhatItUses) {
  TestKey(KeyF5, 1);
  Frame();
  EXPECT_EQ(log.events, std::vector<int32_t>{WindowEventKeyDown}) << "keys unasked";
  EXPECT_TRUE(eventLog.empty()) << "the program did not ask for keys";
  SetWindowKeyInput(window, 1);
  log.takeKeys = 1;
  // The layer takes F6 going down and leaves F5 coming up, so of two key events in one frame the
  // program gets one.
  TestKey(KeyF5, 0);
  TestKey(KeyF6, 1);
  Frame();
  ASSERT_EQ(eventLog.size(), 1u) << "the key up, which the layer left";
  EXPECT_EQ(eventLog[0].type, WindowEventKeyUp);
  HoverAt(100, 150);
  EXPECT_EQ(log.events.back(), WindowEventMotion);
  EXPECT_EQ(eventLog.back().type, WindowEventMotion);
}

TEST_F(LayerTest, TheLayerDrawsAfterEachPaintAndLetsGoOnceWhenTheWindowCloses) {
  const int32_t before = log.painted;
  RepaintWindowClient(window);
  EXPECT_EQ(log.painted, before + 1);
  int32_t x = 0, y = 0;
  ASSERT_EQ(GetWindowClientOrigin(window, &x, &y), 1);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 20);
  EXPECT_EQ(SpritePixel(window, x, y), 0x123456u) << "over the client area the handler painted";
  EXPECT_EQ(GetWindowLayerData(window), &log);
  CloseScreenWindow(window);
  EXPECT_EQ(log.closed, 1);
  ScreenWindow* other = OpenScreenWindow(0, 0, 100, 100, 0, "B");
  LayerLog second;
  SetWindowLayer(other, &TestLayer, &second);
  ResetManager();
  EXPECT_EQ(second.closed, 1) << "start-up closes windows with their layers";
}

TEST_F(LayerTest, ALayerReplacedOrRemovedLetsGoAsIfTheWindowClosed) {
  LayerLog second;
  EXPECT_EQ(SetWindowLayer(window, &TestLayer, &log), 1);
  EXPECT_EQ(log.closed, 0) << "the same layer set again stays";
  // Same functions, other data: the pointer alone makes it a different layer, so the old one is
  // let go.
  EXPECT_EQ(SetWindowLayer(window, &TestLayer, &second), 1);
  EXPECT_EQ(log.closed, 1);
  EXPECT_EQ(SetWindowLayer(window, nullptr, nullptr), 1);
  EXPECT_EQ(second.closed, 1);
  EXPECT_EQ(GetWindowLayer(window), nullptr);
  CloseScreenWindow(window);
  EXPECT_EQ(second.closed, 1) << "told once";
}

// The window is at (40, 60) with a frame and a title bar: its client area
// starts at (42, 80), whose top row still counts as title bar.
TEST_F(LayerTest, TheLayerChoosesTheCursorOverTheClientAreaWhileNoButtonIsHeld) {
  const struct {
    const char* what;
    int32_t answer;
    int32_t x, y;
    int32_t shown;
    bool asked;
  } cases[] = {
      {"an I-beam", CursorIBeam, 100, 150, CursorIBeam, true},
      {"any cursor of the manager's", CursorSizeNS, 100, 150, CursorSizeNS, true},
      {"no wish", 0, 100, 150, CursorArrow, true},
      {"a code the manager does not know", 99, 100, 150, CursorArrow, true},
      {"a negative code", -4, 100, 150, CursorArrow, true},
      {"the client area's first row", CursorIBeam, 42, 81, CursorIBeam, true},
      {"its last pixel", CursorIBeam, 341, 279, CursorIBeam, true},
      {"the title bar", CursorIBeam, 100, 70, CursorArrow, false},
      {"the client's top row, which counts as bar", CursorIBeam, 100, 80, CursorArrow, false},
      {"the frame", CursorIBeam, 40, 150, CursorArrow, false},
      {"the background", CursorIBeam, 500, 400, CursorArrow, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log.cursor = c.answer;
    log.cursorAsks.clear();
    HoverAt(c.x, c.y);
    EXPECT_EQ(GetMouseCursor(), c.shown);
    ASSERT_EQ(log.cursorAsks.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(log.cursorAsks[0], std::make_pair(c.x - 42, c.y - 80));
    }
  }
  // While a button is held the cursor stays as the press left it.
  log.cursor = CursorIBeam;
  HoverAt(100, 150);
  PressAt(100, 150);
  EXPECT_EQ(GetMouseCursor(), CursorIBeam);
  log.cursorAsks.clear();
  log.cursor = CursorSizeWE;
  HoverAt(120, 160);
  EXPECT_EQ(GetMouseCursor(), CursorIBeam);
  EXPECT_TRUE(log.cursorAsks.empty()) << "not asked while held";
  ReleaseLeft();
  EXPECT_EQ(GetMouseCursor(), CursorSizeWE) << "asked again at the release";
}

// A layer that closes the window when asked leaves the manager sound: the
// window goes, and the cursor shows what was asked for this one frame.
TEST_F(LayerTest, ALayerThatClosesItsWindowWhenAskedForTheCursor) {
  log.cursor = CursorIBeam;
  log.closeOnCursor = 1;
  HoverAt(100, 150);
  EXPECT_EQ(log.closed, 1);
  EXPECT_EQ(GetOpenScreenWindow(0), nullptr);
  EXPECT_EQ(GetMouseCursor(), CursorIBeam);
  HoverAt(110, 150);
  EXPECT_EQ(GetMouseCursor(), CursorArrow);
  EXPECT_EQ(log.cursorAsks.size(), 1u);
}

// A layer whose closed call tries to set a layer on the window it lets go of:
// refused, whether the window closes or the layer is replaced.
struct GreedyLayer {
  int32_t closed = 0;
  int32_t setAnswer = -1;  // what SetWindowLayer gave inside the closed call
  LayerLog replacement;
};

void GreedyClosed(ScreenWindow* window, void* data) {
  auto* greedy = static_cast<GreedyLayer*>(data);
  ++greedy->closed;
  greedy->setAnswer = SetWindowLayer(window, &TestLayer, &greedy->replacement);
}

const WindowLayer Greedy = {nullptr, nullptr, GreedyClosed, nullptr, nullptr};

TEST_F(LayerTest, AClosedCallTakesNoNewLayerOnTheWindowItLetsGo) {
  GreedyLayer replaced;
  ASSERT_EQ(SetWindowLayer(window, &Greedy, &replaced), 1);
  EXPECT_EQ(SetWindowLayer(window, &TestLayer, &log), 1);
  EXPECT_EQ(replaced.closed, 1);
  EXPECT_EQ(replaced.setAnswer, 0);
  EXPECT_EQ(GetWindowLayerData(window), &log) << "the layer asked for, not the closed call's";
  GreedyLayer closing;
  ASSERT_EQ(SetWindowLayer(window, &Greedy, &closing), 1);
  CloseScreenWindow(window);
  EXPECT_EQ(closing.closed, 1);
  EXPECT_EQ(closing.setAnswer, 0);
  EXPECT_EQ(closing.replacement.closed, 0) << "never set, so never told";
  // Once told, the window takes a layer again.
  ScreenWindow* other = OpenScreenWindow(0, 0, 100, 100, 0, "B");
  GreedyLayer after;
  ASSERT_EQ(SetWindowLayer(other, &Greedy, &after), 1);
  ASSERT_EQ(SetWindowLayer(other, nullptr, nullptr), 1);
  EXPECT_EQ(SetWindowLayer(other, &TestLayer, &log), 1);
}

// A layer whose closed call closes windows or opens one, at each place a
// layer is told: its window closing, the layer replaced, and start-up
// closing every window. Every call returns, and no window is left over or
// freed twice (the sanitizers and the allocation count tell).
enum ClosedDoes { ClosesItsWindow, ClosesAnother, OpensAnother };

struct Meddler {
  ClosedDoes does;
  ScreenWindow* other = nullptr;
  ScreenWindow* opened = nullptr;
};

void MeddlingClosed(ScreenWindow* window, void* data) {
  auto* m = static_cast<Meddler*>(data);
  if (m->does == ClosesItsWindow) CloseScreenWindow(window);
  if (m->does == ClosesAnother) CloseScreenWindow(m->other);
  if (m->does == OpensAnother) m->opened = OpenScreenWindow(10, 10, 50, 50, 0, "late");
}

const WindowLayer Meddling = {nullptr, nullptr, MeddlingClosed, nullptr, nullptr};

TEST_F(LayerTest, AClosedCallThatClosesOrOpensWindowsLeavesNoneBehind) {
  enum Place { Closing, Replaced, StartingOver };
  for (const Place place : {Closing, Replaced, StartingOver}) {
    for (const ClosedDoes does : {ClosesItsWindow, ClosesAnother, OpensAnother}) {
      SCOPED_TRACE(testing::Message() << "place " << place << ", does " << does);
      ResetManager();
      const int64_t before = TestLiveAllocations();
      ScreenWindow* target = OpenScreenWindow(40, 60, 100, 100, FlagTitleBar, "T");
      Meddler m{does};
      m.other = OpenScreenWindow(200, 60, 100, 100, FlagTitleBar, "O");
      ASSERT_EQ(SetWindowLayer(target, &Meddling, &m), 1);
      if (place == Closing) {
        EXPECT_EQ(CloseScreenWindow(target), 1);
      } else if (place == Replaced) {
        EXPECT_EQ(SetWindowLayer(target, nullptr, nullptr), does == ClosesItsWindow ? 0 : 1);
        EXPECT_EQ(Manager.events.closed, nullptr) << "a window it closed freed on the way out";
      } else {
        EXPECT_EQ(WindowManagerStartup(), 1);
      }
      Frame();
      ResetManager();
      EXPECT_EQ(GetOpenScreenWindow(0), nullptr);
      EXPECT_EQ(TestLiveAllocations(), before) << "a window left over";
    }
  }
}

// The old layer's closed call moves the activation, and the window's
// handler, told it lost it, closes the window or sets a layer of its own:
// either way the handler cannot leave a layer that the call then overwrites
// untold, nor one on a window that is gone. A new layer never set is never
// told, and its data stays the caller's.
void ActivatingClosed(ScreenWindow*, void* data) {
  ActivateScreenWindow(static_cast<Meddler*>(data)->other);
}
const WindowLayer Activating = {nullptr, nullptr, ActivatingClosed, nullptr, nullptr};

struct Deactivated {
  bool closes = false;
  LayerLog layer;
  int32_t setAnswer = -1;
};

int32_t ActOnDeactivated(ScreenWindow* window, const WindowInput* input, void* data) {
  auto* d = static_cast<Deactivated*>(data);
  if (input->type != WindowEventDeactivated) return 0;
  if (d->closes) {
    CloseScreenWindow(window);
  } else {
    d->setAnswer = SetWindowLayer(window, &TestLayer, &d->layer);
  }
  return 0;
}

TEST_F(LayerTest, HandlersToldOfTheActivationTheOldLayerMovedTakeNoPartInTheNewLayer) {
  for (const bool closes : {true, false}) {
    SCOPED_TRACE(closes ? "the handler closes the window" : "the handler sets a layer");
    ResetManager();
    const int64_t before = TestLiveAllocations();
    Meddler m{ClosesAnother};
    m.other = OpenScreenWindow(200, 60, 100, 100, FlagTitleBar, "O");
    ScreenWindow* target = OpenScreenWindow(40, 60, 100, 100, FlagTitleBar, "T");
    Deactivated d;
    d.closes = closes;
    SetWindowInputHandler(target, ActOnDeactivated, &d);
    ASSERT_EQ(GetActiveScreenWindow(), target);
    ASSERT_EQ(SetWindowLayer(target, &Activating, &m), 1);
    LayerLog next;
    EXPECT_EQ(SetWindowLayer(target, &TestLayer, &next), closes ? 0 : 1);
    EXPECT_EQ(GetActiveScreenWindow(), m.other);
    EXPECT_EQ(Manager.events.closed, nullptr) << "freed on the way out";
    if (!closes) {
      EXPECT_EQ(d.setAnswer, 0) << "refused while the old layer lets go";
      EXPECT_EQ(GetWindowLayerData(target), &next);
      CloseScreenWindow(target);
    }
    EXPECT_EQ(next.closed, closes ? 0 : 1);
    EXPECT_EQ(d.layer.closed, 0);
    ResetManager();
    EXPECT_EQ(TestLiveAllocations(), before);
  }
}

// A layer that puts the frame's keys off at the first key it sees, each
// time it is asked to.
struct PuttingOff {
  int32_t asks = 0;  // how many more keys put the rest off
  std::vector<int32_t> answers;
};

int32_t PutOffInput(ScreenWindow*, const WindowInput* input, void* data) {
  auto* p = static_cast<PuttingOff*>(data);
  const bool key = input->type == WindowEventKeyDown || input->type == WindowEventKeyUp ||
                   input->type == WindowEventText;
  if (!key && input->type != WindowEventMotion) return 0;
  if (p->asks == 0 && key) return 0;
  if (key) --p->asks;
  p->answers.push_back(PutOffWindowKeys());
  return 0;
}

const WindowLayer PutOffLayer = {PutOffInput, nullptr, nullptr, nullptr, nullptr};

std::vector<std::string> KeysLogged() {
  std::vector<std::string> keys;
  for (const LoggedEvent& e : eventLog) {
    if (e.type == WindowEventText) keys.push_back(e.text);
    if (e.type == WindowEventKeyDown) keys.push_back("+" + std::to_string(e.scanCode));
    if (e.type == WindowEventKeyUp) keys.push_back("-" + std::to_string(e.scanCode));
  }
  return keys;
}

TEST_F(LayerTest, KeysPutOffComeFirstInTheNextFrameInTheirOrder) {
  PuttingOff p;
  ASSERT_EQ(SetWindowLayer(window, &PutOffLayer, &p), 1);
  SetWindowKeyInput(window, 1);
  EXPECT_EQ(PutOffWindowKeys(), 0) << "outside a frame";
  p.asks = 1;
  TestKey(KeyF5, 1);
  TestKey(KeyF6, 1);
  TestText("xy");
  TestKey(KeyF6, 0);
  Frame();
  EXPECT_EQ(p.answers, std::vector<int32_t>{1});
  const std::string f5 = std::to_string(KeyF5), f6 = std::to_string(KeyF6);
  const std::string f7 = std::to_string(KeyF7);
  EXPECT_EQ(KeysLogged(), std::vector<std::string>{"+" + f5});
  TestKey(KeyF7, 1);
  Frame();
  EXPECT_EQ(KeysLogged(), (std::vector<std::string>{"+" + f5, "+" + f6, "xy", "-" + f6, "+" + f7}));
  // After the keys are routed nothing is left to put off.
  HoverAt(100, 150);
  EXPECT_EQ(p.answers.back(), 0) << "from a mouse event, routed after the keys";
}

// A layer that puts keys off at every frame while more come than go: they
// wait until no room is left, then go on; none is lost or reordered.
TEST_F(LayerTest, PuttingKeysOffIsRefusedOnceTheyFillTheRoomAndNoneIsLost) {
  PuttingOff p;
  ASSERT_EQ(SetWindowLayer(window, &PutOffLayer, &p), 1);
  SetWindowKeyInput(window, 1);
  std::vector<std::string> sent;
  for (int32_t frame = 0; frame < 300; ++frame) {
    p.asks = 1;
    for (int32_t key = KeyA; key < KeyA + 5; ++key) {
      TestKey(key, 1);
      TestKey(key, 0);
      sent.push_back("+" + std::to_string(key));
      sent.push_back("-" + std::to_string(key));
    }
    Frame();
  }
  for (int32_t frame = 0; frame < 300 && KeysLogged().size() < sent.size(); ++frame) Frame();
  EXPECT_EQ(KeysLogged(), sent);
  EXPECT_NE(std::find(p.answers.begin(), p.answers.end(), 0), p.answers.end()) << "refused";
}

TEST_F(LayerTest, LoweringSendsAWindowToTheBottomOfItsBandAndHandsOnTheActivation) {
  ScreenWindow* b = OpenScreenWindow(100, 100, 100, 100, FlagTitleBar, "B");
  ScreenWindow* top = OpenScreenWindow(150, 150, 100, 100, FlagTitleBar, "T");
  SetWindowTopmost(top, 1);
  RaiseScreenWindow(b);
  ASSERT_EQ(GetActiveScreenWindow(), b);
  EXPECT_EQ(LowerScreenWindow(b), 1);
  EXPECT_EQ(GetStackedWindow(0), b);
  EXPECT_EQ(GetActiveScreenWindow(), top) << "the highest shown window";
  // Slots count from the bottom: with three windows, 2 is the highest, and top is alone in its
  // band, so lowering it moves nothing.
  EXPECT_EQ(LowerScreenWindow(top), 1);
  EXPECT_EQ(GetStackedWindow(2), top) << "a topmost window stays above the others";
  EXPECT_EQ(LowerScreenWindow(nullptr), 0);
}

// A layer over every window that takes the steps inside a square and paints
// it white over the windows.
struct OverLayer {
  std::vector<std::array<int32_t, 4>> steps;  // x, y, buttons, notches
  int32_t draws = 0;
};
OverLayer over;
constexpr int32_t SquareX = 100, SquareY = 100, SquareSide = 40;

int32_t OverMouse(int32_t x, int32_t y, int32_t buttons, int32_t notches, void*) {
  over.steps.push_back({x, y, buttons, notches});
  return x >= SquareX && x < SquareX + SquareSide && y >= SquareY && y < SquareY + SquareSide;
}
void OverDraw(void*) {
  ++over.draws;
  if (GfxBeginDraw(GfxScreenTarget()) == 0) return;
  GfxFillRect(SquareX, SquareY, SquareSide, SquareSide, 0xFFFFFF);
  GfxEndDraw();
}
const ScreenLayer TestOverLayer = {OverMouse, OverDraw, nullptr, nullptr};

TEST_F(LayerTest, ALayerOverTheWindowsDrawsBelowTheCursorAndTakesTheStepsItWants) {
  ScreenWindow* top = OpenScreenWindow(80, 80, 200, 200, FlagTitleBar, "Top");
  SetWindowTopmost(top, 1);
  Listen(top);
  ASSERT_EQ(SetScreenLayer(&TestOverLayer, nullptr), 1);
  over = {};
  eventLog.clear();
  ClicksInOneFrame({{SquareX + 10, SquareY + 10}});
  EXPECT_EQ(over.draws, 1);
  ASSERT_EQ(over.steps.size(), 3u) << "the press, the release and the frame's own step";
  EXPECT_EQ(over.steps[0][2], 1);
  EXPECT_EQ(over.steps[1][2], 0);
  EXPECT_TRUE(std::none_of(eventLog.begin(), eventLog.end(), [](const LoggedEvent& e) {
    return e.type == WindowEventPress || e.type == WindowEventRelease;
  })) << "no window heard the steps the layer took";
  EXPECT_EQ(IsMouseOwnedByWindows(), 1);
  EXPECT_EQ(ScreenPixel(SquareX + 30, SquareY + 30), 0xFFFFFFu) << "over the topmost window";
  EXPECT_EQ(ScreenPixel(SquareX + 10, SquareY + 10), NearBlack) << "the cursor over the layer";
  // Outside the square the windows have the mouse as before.
  eventLog.clear();
  ClicksInOneFrame({{200, 200}});
  EXPECT_TRUE(std::any_of(eventLog.begin(), eventLog.end(),
                          [](const LoggedEvent& e) { return e.type == WindowEventPress; }));
  // The wheel's notches come with the frame's own step.
  over.steps.clear();
  TestMouseMotion(SquareX + 5 - InputMouseX(), SquareY + 5 - InputMouseY());
  TestMouseWheel(2);
  Frame();
  ASSERT_FALSE(over.steps.empty());
  EXPECT_EQ(over.steps.back()[3], 2);
  ASSERT_EQ(SetScreenLayer(nullptr, nullptr), 1);
  over.draws = 0;
  Frame();
  EXPECT_EQ(over.draws, 0);
  EXPECT_EQ(IsMouseOwnedByWindows(), 1) << "the topmost window is under the mouse";
}

// A layer that holds the mouse (a popup a key opened after the frame's mouse
// step) keeps it the windows' with nothing under it, until it lets go.
int32_t overHolds = 0;
int32_t OverHolds(void*) { return overHolds; }
const ScreenLayer TestHoldingLayer = {OverMouse, nullptr, nullptr, OverHolds};

TEST_F(LayerTest, ALayerThatHoldsTheMouseOwnsItWhateverIsUnderIt) {
  ASSERT_EQ(SetScreenLayer(&TestHoldingLayer, nullptr), 1);
  HoverAt(620, 20);  // on no window and outside the layer's square
  ASSERT_EQ(GetScreenWindowAtPoint(620, 20), nullptr);
  EXPECT_EQ(IsMouseOwnedByWindows(), 0);
  overHolds = 1;
  EXPECT_EQ(IsMouseOwnedByWindows(), 1) << "asked at once, not at the next step";
  overHolds = 0;
  EXPECT_EQ(IsMouseOwnedByWindows(), 0);
  ASSERT_EQ(SetScreenLayer(nullptr, nullptr), 1);
}

// The cursor over the steps the layer takes is the one it names: an
// unknown code or none is the arrow, and the windows' own choice comes back
// outside them.
int32_t overCursor = 0;
int32_t OverCursor(int32_t, int32_t, void*) { return overCursor; }
const ScreenLayer TestCursorLayer = {OverMouse, nullptr, OverCursor, nullptr};

TEST_F(LayerTest, TheLayerOverTheWindowsNamesTheCursorOverTheStepsItTakes) {
  ScreenWindow* sizeable =
      OpenScreenWindow(SquareX - 2, 300, 200, 100, FlagTitleBar | FlagSizeable, "Sizeable");
  ASSERT_NE(sizeable, nullptr);
  ASSERT_EQ(SetScreenLayer(&TestCursorLayer, nullptr), 1);
  const struct {
    int32_t code, shown;
  } cases[] = {{CursorNo, CursorNo},      {CursorIBeam, CursorIBeam}, {0, CursorArrow},
               {CursorNone, CursorArrow}, {99, CursorArrow},          {-1, CursorArrow}};
  for (const auto& c : cases) {
    overCursor = c.code;
    MoveMouseTo(SquareX + 5 + c.code % 3, SquareY + 5);
    Frame();
    EXPECT_EQ(GetMouseCursor(), c.shown) << c.code;
  }
  overCursor = CursorNo;
  MoveMouseTo(SquareX - 2, 350);  // the sizeable window's left edge: no step taken
  Frame();
  EXPECT_EQ(GetMouseCursor(), CursorSizeWE);
  ASSERT_EQ(SetScreenLayer(nullptr, nullptr), 1);
}

}  // namespace
