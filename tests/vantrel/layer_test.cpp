// The seam for a layer above the manager: events reach the layer before the
// program's handler, keys of the active window reach it unasked, it draws
// after each paint, chooses the cursor over the client area and lets go when
// the window closes; and lowering windows.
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

int32_t LayerInput(ScreenWindow*, const WindowInput* input, void* data) {
  auto* log = static_cast<LayerLog*>(data);
  log->events.push_back(input->type);
  return log->takeKeys != 0 && input->type == WindowEventKeyDown ? 1 : 0;
}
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

TEST_F(LayerTest, LoweringSendsAWindowToTheBottomOfItsBandAndHandsOnTheActivation) {
  ScreenWindow* b = OpenScreenWindow(100, 100, 100, 100, FlagTitleBar, "B");
  ScreenWindow* top = OpenScreenWindow(150, 150, 100, 100, FlagTitleBar, "T");
  SetWindowTopmost(top, 1);
  RaiseScreenWindow(b);
  ASSERT_EQ(GetActiveScreenWindow(), b);
  EXPECT_EQ(LowerScreenWindow(b), 1);
  EXPECT_EQ(GetStackedWindow(0), b);
  EXPECT_EQ(GetActiveScreenWindow(), top) << "the highest shown window";
  EXPECT_EQ(LowerScreenWindow(top), 1);
  EXPECT_EQ(GetStackedWindow(2), top) << "a topmost window stays above the others";
  EXPECT_EQ(LowerScreenWindow(nullptr), 0);
}

}  // namespace
