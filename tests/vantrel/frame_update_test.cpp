/*
 * Runs frames of the window manager over injected mouse and key input and reads the back buffer to
 * check what was drawn. Expected pixels come from sample points worked out by hand, from counts of
 * a color the scene uses once, or from a small model that finds the topmost window in the slot
 * list. A test sets up windows and input first and then draws a frame, because the pixels and the
 * input snapshot change only there. Checks of the whole screen first make the mouse read fail,
 * since the cursor would cover pixels the model and the counts know nothing of.
 */
#include <climits>
#include <cstring>
#include <vector>

#include "frame_driver.h"

namespace {

class FrameUpdateTest : public FrameTest {
 protected:
  // What the screen should show at (x, y): the topmost shown window there, or
  // the color the back buffer was cleared to.
  static uint32_t ExpectedPixel(int32_t x, int32_t y, uint32_t cleared) {
    // Higher slots are drawn later, so the scan runs from the last slot down and the first shown
    // window that contains the point decides. With no windows the capacity is 0 and the null slot
    // array is not touched.
    for (int32_t i = Manager.windows.capacity - 1; i >= 0; --i) {
      const ScreenWindow* w = Manager.windows.slots[i];
      if (w == nullptr || (w->state & StateHidden) != 0) continue;
      // The differences are taken in 64 bits, since a window far to the left would overflow 32: 0
      // - INT32_MIN has no int32_t value.
      const int64_t dx = int64_t{x} - w->x;
      const int64_t dy = int64_t{y} - w->y;
      if (dx >= 0 && dy >= 0 && dx < w->outerWidth && dy < w->outerHeight) {
        return SpritePixel(w, static_cast<int32_t>(dx), static_cast<int32_t>(dy));
      }
    }
    return cleared;
  }
  // Every screen pixel as the windows in their stacking order should leave it.
  static ::testing::AssertionResult ScreenShowsTheStack(uint32_t cleared) {
    // Stops at the first pixel that differs. The model knows only windows and the cleared color,
    // so a drawn cursor would count as a mismatch.
    for (int32_t y = 0; y < ScreenHeight; ++y) {
      for (int32_t x = 0; x < ScreenWidth; ++x) {
        const uint32_t expected = ExpectedPixel(x, y, cleared);
        if (ScreenPixel(x, y) != expected) {
          return ::testing::AssertionFailure()
                 << "pixel (" << x << ", " << y << ") is 0x" << std::hex << ScreenPixel(x, y)
                 << ", not 0x" << expected;
        }
      }
    }
    return ::testing::AssertionSuccess();
  }
  // The count says something about one window only if nothing else on the screen has its color, so
  // tests give each window a color of its own.
  static int64_t CountPixels(uint32_t color) {
    int64_t count = 0;
    for (int32_t y = 0; y < ScreenHeight; ++y) {
      for (int32_t x = 0; x < ScreenWidth; ++x) count += ScreenPixel(x, y) == color ? 1 : 0;
    }
    return count;
  }
};

TEST_F(FrameUpdateTest, StartUpResetsTheManager) {
  EXPECT_EQ(Manager.titleBarHeight, 18);
  EXPECT_EQ(Manager.frameUpdateStarted, 0);
  EXPECT_EQ(Manager.windows.slots, nullptr);
  EXPECT_EQ(Manager.windows.capacity, 0);
  EXPECT_EQ(Manager.windows.active, nullptr);
  EXPECT_EQ(Manager.cursors.current, nullptr);
  EXPECT_EQ(Manager.cursors.arrow, nullptr);
  EXPECT_EQ(std::memcmp(Manager.colorScheme, DefaultColors(), sizeof Manager.colorScheme), 0);

  // Start-up again over a state that frames and presses have changed.
  Manager.titleBarHeight = 30;
  // Each field gets a value other than its start-up value, so that a field the second start-up
  // passed over would show in the checks below.
  Manager.frameUpdateStarted = 1;
  Manager.colorScheme[3] = 0x123456;
  Manager.mouse.valid = 1;
  Manager.mouse.x = 10;
  Manager.mouse.y = 20;
  Manager.mouse.leftHeld = 1;
  Manager.mouse.rightHeld = 1;
  Manager.mouse.dragMode = DragMove;
  EXPECT_EQ(WindowManagerStartup(), 1);
  EXPECT_EQ(Manager.titleBarHeight, 18);
  EXPECT_EQ(Manager.frameUpdateStarted, 0);
  EXPECT_EQ(std::memcmp(Manager.colorScheme, DefaultColors(), sizeof Manager.colorScheme), 0);
  EXPECT_EQ(Manager.mouse.valid, 0);
  EXPECT_EQ(Manager.mouse.x, 0);
  EXPECT_EQ(Manager.mouse.y, 0);
  EXPECT_EQ(Manager.mouse.leftHeld, 0);
  EXPECT_EQ(Manager.mouse.rightHeld, 0);
  EXPECT_EQ(Manager.mouse.dragMode, DragNone);

  EXPECT_EQ(InitScreenSystems(), 1);
}

TEST_F(FrameUpdateTest, FirstFrameBeforeAnyWindowDrawsOnlyTheCursor) {
  TestKey(1, 1);
  EXPECT_EQ(InputKeyDown(1), 0) << "the snapshot is taken by the frame";
  MoveMouseTo(300, 200);
  ASSERT_EQ(Frame(), 1);

  EXPECT_EQ(Manager.frameUpdateStarted, 1);
  ASSERT_NE(Manager.cursors.arrow, nullptr);
  EXPECT_NE(Manager.cursors.sizeWE, nullptr);
  EXPECT_NE(Manager.cursors.sizeNS, nullptr);
  EXPECT_EQ(Manager.cursors.current, Manager.cursors.arrow);
  EXPECT_EQ(Manager.cursors.background, Manager.cursors.arrow);
  EXPECT_EQ(Manager.windows.slots, nullptr);
  EXPECT_NE(InputKeyDown(1), 0);
  EXPECT_EQ(Manager.mouse.valid, 1);
  EXPECT_EQ(Manager.mouse.x, 300);
  EXPECT_EQ(Manager.mouse.y, 200);

  EXPECT_TRUE(CursorAt(ArrowArt, 300, 200, Background));
  // The arrow's hotspot is its top left corner, so at (300, 200) it covers columns 300 to 311 and
  // rows 200 to 220, wholly on the screen. Each of its drawn pixels therefore takes exactly one
  // from the 307200 background pixels; nearer an edge the sum would not hold.
  int64_t cursorPixels = 0;
  for (int32_t row = 0; row < ArrowArt.height; ++row) {
    for (int32_t column = 0; column < ArrowArt.width; ++column) {
      cursorPixels += ArrowArt.rows[row][column] != '.' ? 1 : 0;
    }
  }
  EXPECT_EQ(CountPixels(Background), int64_t{ScreenWidth} * ScreenHeight - cursorPixels);

  // Made once: later frames keep the same cursors.
  CursorSprite* arrow = Manager.cursors.arrow;
  Frame();
  EXPECT_EQ(Manager.cursors.arrow, arrow);
  TestKey(1, 0);
  Frame();
  EXPECT_EQ(InputKeyDown(1), 0);
}

TEST_F(FrameUpdateTest, HigherSlotsAreDrawnOverLowerOnesAndTheRestIsLeftAlone) {
  constexpr uint32_t ColorA = Rgb(200, 30, 30);
  constexpr uint32_t ColorB = Rgb(30, 200, 30);
  constexpr uint32_t Cleared = Rgb(9, 9, 9);
  ScreenWindow* a = OpenColored(100, 100, 200, 150, FlagBorderless, ColorA);
  ScreenWindow* b = OpenColored(200, 150, 200, 150, FlagBorderless, ColorB);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Keeps the arrow clear of both windows, so that no sample point below can fall on it.
  MoveMouseTo(600, 20);
  GfxClear(9, 9, 9);  // the manager draws over this and never clears it
  ASSERT_EQ(UpdateScreenWindows(), 1);
  // Window a covers x 100 to 299 and y 100 to 249, b covers x 200 to 399 and y 150 to 299. The
  // points sit on both sides of the edges: 199 still shows a and 200 shows b, 399 is the last
  // column of b and 400 is cleared.
  const struct {
    int32_t x, y;
    uint32_t color;
  } before[] = {{50, 50, Cleared},  {150, 120, ColorA}, {250, 200, ColorB},  {199, 200, ColorA},
                {200, 200, ColorB}, {399, 299, ColorB}, {400, 200, Cleared}, {200, 300, Cleared},
                {299, 249, ColorB}, {299, 149, ColorA}, {100, 100, ColorA},  {99, 100, Cleared}};
  for (const auto& p : before) EXPECT_EQ(ScreenPixel(p.x, p.y), p.color) << p.x << ", " << p.y;
  EXPECT_TRUE(CursorAt(ArrowArt, 600, 20, Cleared));

  ASSERT_EQ(ActivateScreenWindow(a), a);
  GfxClear(9, 9, 9);
  UpdateScreenWindows();
  // The overlap now belongs to a. (300, 249) is one column past its right edge and (250, 250) one
  // row below its bottom edge, so b must still show at both.
  EXPECT_EQ(ScreenPixel(250, 200), ColorA);
  EXPECT_EQ(ScreenPixel(299, 249), ColorA);
  EXPECT_EQ(ScreenPixel(300, 249), ColorB);
  EXPECT_EQ(ScreenPixel(250, 250), ColorB);
}

TEST_F(FrameUpdateTest, ManyOverlappingWindowsShowTheTopmostAtEveryPixel) {
  // A fixed scatter of windows of every style, some hidden, some reaching
  // past the screen's edges.
  const int32_t styles[] = {0,
                            FlagSizeable,
                            FlagBorderless,
                            FlagBorderless | FlagTitleBar,
                            FlagSizeable | FlagTitleBar,
                            FlagHidden};
  uint32_t seed = 12345;
  auto next = [&seed](int32_t range) {
    // Unsigned arithmetic wraps without undefined behavior. The low eight bits, which repeat
    // soonest in a generator of this kind, are shifted out before the remainder is taken;
    // next(760) gives 0 to 759, so x below runs from -120 to 639.
    seed = seed * 1103515245u + 12345u;
    return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(range));
  };
  std::vector<ScreenWindow*> windows;
  for (int32_t i = 0; i < 16; ++i) {
    // For i from 0 to 15 red runs from 20 to 215, green from 200 down to 35 and blue from 60 to
    // 165, so the channels stay within a byte and no two windows share a color.
    const uint32_t color =
        Rgb(static_cast<uint32_t>(20 + i * 13), static_cast<uint32_t>(200 - i * 11),
            static_cast<uint32_t>(60 + i * 7));
    ScreenWindow* w = OpenColored(next(760) - 120, next(580) - 100, 40 + next(260), 30 + next(200),
                                  styles[i % 6], color);
    ASSERT_NE(w, nullptr);
    windows.push_back(w);
  }
  // Windows 5 and 11 are hidden by their style from the start; this one is hidden by a call after
  // it was opened, so both ways are in the picture.
  HideScreenWindow(windows[3], 1);
  TestFailAlways(FaultReadMouse, 1);  // no cursor over the picture

  ASSERT_EQ(Frame(), 1);
  EXPECT_TRUE(ScreenShowsTheStack(Background));

  // Raised, moved, shown and hidden windows: every frame shows the new stack.
  for (int32_t round = 0; round < 6; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    ScreenWindow* w = windows[static_cast<size_t>(next(16))];
    ActivateScreenWindow(w);
    // The position is written straight into the window, without a move call, so the next frame has
    // to draw from these fields as they stand.
    w->x = next(700) - 60;
    w->y = next(520) - 40;
    // Odd rounds hide a window and even rounds show one. The pick may be the window just raised,
    // or one already in that state.
    HideScreenWindow(windows[static_cast<size_t>(next(16))], round % 2);
    ASSERT_EQ(Frame(), 1);
    EXPECT_TRUE(ScreenShowsTheStack(Background));
  }
}

TEST_F(FrameUpdateTest, HiddenWindowIsNotDrawnAndComesBackWhereItWas) {
  constexpr uint32_t ColorA = Rgb(200, 30, 30);
  constexpr uint32_t ColorB = Rgb(30, 200, 30);
  ScreenWindow* a = OpenColored(100, 100, 200, 150, FlagBorderless, ColorA);
  ScreenWindow* b = OpenColored(200, 150, 200, 150, FlagBorderless, ColorB);
  const int32_t slotA = SlotOf(a);
  const int32_t slotB = SlotOf(b);
  MoveMouseTo(600, 20);

  HideScreenWindow(b, 1);
  Frame();
  // (250, 200) lies in the overlap, so a shows through there; (350, 280) lies in b alone, so the
  // cleared color does.
  EXPECT_EQ(ScreenPixel(250, 200), ColorA);
  EXPECT_EQ(ScreenPixel(350, 280), Background);
  EXPECT_EQ(CountPixels(ColorB), 0);
  EXPECT_EQ(SlotOf(a), slotA);
  EXPECT_EQ(SlotOf(b), slotB);
  EXPECT_EQ(Manager.windows.active, b) << "a hidden window stays active";

  HideScreenWindow(b, 0);
  Frame();
  EXPECT_EQ(ScreenPixel(250, 200), ColorB);
  EXPECT_EQ(ScreenPixel(200, 150), ColorB);
  EXPECT_EQ(ScreenPixel(199, 150), ColorA);
  // All 30000 pixels are expected because b is again above a and lies wholly on the screen.
  EXPECT_EQ(CountPixels(ColorB), 200 * 150);
  EXPECT_EQ(b->x, 200);
  EXPECT_EQ(b->y, 150);
}

TEST_F(FrameUpdateTest, WindowsOffTheScreenAreClippedOrSkipped) {
  constexpr uint32_t Color = Rgb(240, 20, 140);
  // The last number is the visible area: at (-50, -30) a 100 by 60 window keeps 50 columns and 30
  // rows, at (-99, -59) only the pixel (0, 0), and at x = -100 its right edge just touches the
  // screen and nothing shows. The positions near the ends of int32_t make edge arithmetic that
  // wraps show up as stray pixels.
  const struct {
    int32_t x, y, width, height;
    int64_t visible;
  } cases[] = {
      {-50, -30, 100, 60, 50 * 30},
      {600, 450, 100, 60, 40 * 30},
      {-99, -59, 100, 60, 1},
      {-100, 10, 100, 60, 0},
      {ScreenWidth, 10, 100, 60, 0},
      {10, ScreenHeight, 100, 60, 0},
      {10, -60, 100, 60, 0},
      {-10, -10, 700, 500, int64_t{ScreenWidth} * ScreenHeight},
      {INT32_MIN + 5, INT32_MIN + 5, 100, 60, 0},
      {INT32_MIN + 5, 10, 100, 60, 0},
      {INT32_MAX - 100, INT32_MAX - 60, 100, 60, 0},  // right edge at INT32_MAX
      {INT32_MAX - 100, 10, 100, 60, 0},
  };
  TestFailAlways(FaultReadMouse, 1);  // no cursor in the count
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "window at " << c.x << ", " << c.y);
    // Starts each case without the window of the case before, whose pixels have the same color and
    // would be counted too.
    ResetManager();
    ScreenWindow* w = OpenColored(c.x, c.y, c.width, c.height, FlagBorderless, Color);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(Frame(), 1);
    EXPECT_EQ(CountPixels(Color), c.visible);
    // Together with the count above this accounts for every pixel, so anything drawn in a third
    // color fails.
    EXPECT_EQ(CountPixels(Background), int64_t{ScreenWidth} * ScreenHeight - c.visible);
  }
}

TEST_F(FrameUpdateTest, NoAllocationAfterTheFirstFrame) {
  // Windows opened on top of each other, as a program might cascade them, and
  // then spread over the screen by the mouse: later frames show a layout of
  // more pieces than the first one did.
  constexpr int32_t Count = 6;
  ScreenWindow* windows[Count];
  for (int32_t i = 0; i < Count; ++i) {
    windows[i] = OpenScreenWindow(240, 180, 150, 100, i % 2 == 0 ? FlagSizeable | FlagTitleBar : 0,
                                  "Window");
    ASSERT_NE(windows[i], nullptr);
  }
  // The first frame makes the cursors, so the counters are read only after it.
  Frame();
  const int64_t allocations = TestTotalAllocations();
  const int64_t sdlAllocations = TestSdlAllocations();
  int32_t frames = 0;
  auto frame = [&frames](int32_t x, int32_t y) {
    HoverAt(x, y);
    ++frames;
  };

  // Each drag takes the topmost window of the pile by its title bar.
  const struct {
    int32_t x, y;
  } spots[Count] = {{10, 10}, {220, 10}, {440, 10}, {10, 300}, {220, 330}, {440, 300}};
  for (const auto& spot : spots) {
    // The grab point is (40, 8) inside windows opened at (240, 180), in the title bar. No spot
    // covers this point, so once a window is dragged away the next press reaches the one below it.
    MoveMouseTo(280, 188);
    TestMouseButton(1, 1);
    frame(280, 188);
    for (int32_t step = 1; step <= 4; ++step) {
      // Multiplying before dividing lets step 4 land exactly on the target. For the first spot x
      // goes from 280 towards 50: step 1 gives 280 - 230 / 4 = 223 and step 4 gives 50, which
      // leaves the window at x = 10.
      frame(280 + (spot.x + 40 - 280) * step / 4, 188 + (spot.y + 8 - 188) * step / 4);
    }
    TestMouseButton(1, 0);
    frame(spot.x + 40, spot.y + 8);
  }
  // The window opened last lies on top of the pile, so the first drag takes it to the first spot.
  EXPECT_EQ(windows[Count - 1]->x, spots[0].x) << "the drags spread the windows";
  // Hovers over the bands, wheel notches and presses on the background and
  // on client areas fill the rest of the hundred frames.
  while (frames < 100) {
    // The drags used 6 frames each, 36 in all, and each pass here draws one more, so 64 follow. As
    // 5 and 6 share no factor, each window meets each kind of input within 30 frames.
    const ScreenWindow* w = windows[frames % Count];
    const int32_t kind = frames % 5;
    if (kind == 0) frame(w->x + 1, w->y + 40);
    if (kind == 1) frame(w->x + 60, w->y);
    if (kind == 2) {
      TestMouseWheel(frames % 2 == 0 ? 1 : -1);
      TestMouseButton(1, 1);
      frame(w->x + 60, w->y + 60);
    }
    // Lets go of the button pressed in the frame before, so that the hovers that follow are made
    // with it up.
    if (kind == 3) {
      TestMouseButton(1, 0);
      frame(ScreenWidth - 5, ScreenHeight / 2);
    }
    // One pixel past the bottom right corner, the nearest diagonal point outside the window.
    if (kind == 4) frame(w->x + w->outerWidth, w->y + w->outerHeight);
  }
  // The counters must not have moved at all: a single allocation in any of the hundred frames
  // fails the test.
  EXPECT_EQ(TestTotalAllocations(), allocations);
  EXPECT_EQ(TestSdlAllocations(), sdlAllocations);
}

}  // namespace
