#include <algorithm>

#include "manager_fixture.h"

namespace {

class PaintingTest : public ManagerTest {
 protected:
  // Paints a gradient into a fresh sprite and reads its columns back.
  std::vector<uint32_t> Gradient(int32_t width, uint32_t from, uint32_t to) {
    // A sprite needs at least one column, so widths of 0 and below get one, while the bar is asked
    // for with the raw width.
    GfxSprite sprite = GfxCreateSprite(std::max(width, 1), 1);
    EXPECT_NE(GfxBeginDraw(GfxSpriteTarget(sprite)), 0);
    EXPECT_EQ(DrawGradientBar(0, 0, width, 1, from, to), 1);
    GfxEndDraw();
    std::vector<uint32_t> columns;
    for (int32_t x = 0; x < std::max(width, 1); ++x)
      columns.push_back(GfxReadPixel(GfxSpriteTarget(sprite), x, 0));
    GfxFreeSprite(sprite);
    return columns;
  }
};

TEST_F(PaintingTest, GradientEndsOfTheDefaultBars) {
  // Colors hold red in the low byte: 0x007D654F is Rgb(79, 101, 125). The first column already
  // stands one step past the start: with two columns red goes from 79 to 128, and the halfway
  // value 103.5 is cut to 103. A single column therefore shows the end color. Over 300 columns a
  // channel may end one short, as red does at 127.
  struct Case {
    const char* name;
    int32_t width;
    uint32_t from, to, first, last;
  } cases[] = {
      {"active 300", 300, 0x007D654F, 0x00D0B480, Rgb(79, 101, 125), Rgb(127, 180, 208)},
      {"inactive 300", 300, 0x00808080, 0x00D0BCB0, Rgb(128, 128, 128), Rgb(176, 187, 207)},
      {"one column", 1, 0x007D654F, 0x00D0B480, 0x00D0B480, 0x00D0B480},
      {"two columns", 2, 0x007D654F, 0x00D0B480, Rgb(103, 140, 166), 0x00D0B480},
      {"equal colors", 7, 0x00123456, 0x00123456, 0x00123456, 0x00123456},
  };
  for (const Case& c : cases) {
    const std::vector<uint32_t> columns = Gradient(c.width, c.from, c.to);
    EXPECT_EQ(columns.front(), c.first) << c.name;
    EXPECT_EQ(columns.back(), c.last) << c.name;
  }
  // The table looks at the two ends; here the columns between them are checked as well.
  const std::vector<uint32_t> equal = Gradient(7, 0x00123456, 0x00123456);
  EXPECT_TRUE(std::all_of(equal.begin(), equal.end(), [](uint32_t c) { return c == 0x00123456; }));
}

TEST_F(PaintingTest, GradientOfNoWidthPaintsNothing) {
  EXPECT_EQ(Gradient(0, 0x00FFFFFF, 0x00FFFFFF).front(), 0u);
  EXPECT_EQ(Gradient(-5, 0x00FFFFFF, 0x00FFFFFF).front(), 0u);
}

// The expected bevel pixel at (x, y) of a W x H frame, from its two rings.
uint32_t BevelSlot(int32_t x, int32_t y, int32_t w, int32_t h) {
  // The order of the tests decides the corners. On a 304 x 204 frame, (303, 0) lies on the top row
  // and the right column and gets 11, (302, 0) gets 8 because the outer ring is tested before the
  // inner one, and (1, 202) gets 10. Points inside the rings also come out as 9, so callers must
  // keep to the rings.
  if (x == w - 1 || y == h - 1) return 11;
  if (x == 0 || y == 0) return 8;
  if (x == w - 2 || y == h - 2) return 10;
  return 9;
}

TEST_F(PaintingTest, BevelRingsAndCornersInBothLooks) {
  ScreenWindow* window = OpenScreenWindow(0, 0, 300, 200, FlagSizeable, nullptr);
  const int32_t w = window->outerWidth;
  const int32_t h = window->outerHeight;
  for (int32_t active = 0; active <= 1; ++active) {
    DrawWindowFrame(window, active);
    for (int32_t x = 0; x < w; ++x) {
      // These rows and the columns below cover both rings completely, and the bevel must be the
      // same in either look.
      for (int32_t y : {0, 1, h - 2, h - 1}) {
        ASSERT_EQ(SpritePixel(window, x, y), GetWindowColor(nullptr, BevelSlot(x, y, w, h)))
            << x << "," << y << " active " << active;
      }
    }
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x : {0, 1, w - 2, w - 1}) {
        ASSERT_EQ(SpritePixel(window, x, y), GetWindowColor(nullptr, BevelSlot(x, y, w, h)))
            << x << "," << y << " active " << active;
      }
    }
  }
  EXPECT_EQ(SpritePixel(window, w - 1, 0), 0u);
  EXPECT_EQ(SpritePixel(window, 0, h - 1), 0u);
  EXPECT_EQ(SpritePixel(window, 1, h - 2), GetWindowColor(nullptr, 10));
}

TEST_F(PaintingTest, TitleBarCoversTheRowsInsideTheBevel) {
  ScreenWindow* window = OpenScreenWindow(0, 0, 300, 200, 0, nullptr);
  EXPECT_EQ(SpritePixel(window, 2, 2), Rgb(79, 101, 125));
  // The bar fills 18 rows, 2 to 19, and 300 columns, 2 to 301; row 20 is already client area.
  EXPECT_EQ(SpritePixel(window, 2, 19), Rgb(79, 101, 125));
  EXPECT_EQ(SpritePixel(window, 301, 19), Rgb(127, 180, 208));
  EXPECT_EQ(SpritePixel(window, 2, 20), GetWindowColor(nullptr, 0));
  DrawWindowFrame(window, 0);
  EXPECT_EQ(SpritePixel(window, 2, 2), Rgb(128, 128, 128));
  EXPECT_EQ(SpritePixel(window, 301, 2), Rgb(176, 187, 207));
}

struct TextBox {
  // The first differing pixel replaces left and top; while pixels is 0 they mean nothing.
  int32_t left = INT32_MAX, top = INT32_MAX, pixels = 0, exact = 0;
};

// Where a captioned window's sprite differs from the same window without one.
TextBox CaptionPixels(const ScreenWindow* with, const ScreenWindow* without, uint32_t color) {
  TextBox box;
  GfxTarget a = GfxSpriteTarget(with->sprite);
  GfxTarget b = GfxSpriteTarget(without->sprite);
  for (int32_t y = 0; y < with->outerHeight; ++y) {
    for (int32_t x = 0; x < with->outerWidth; ++x) {
      // Both windows must be painted in the same look, or bar pixels would count as caption. A
      // glyph pixel that matches the bar beneath it is not counted.
      if (GfxReadPixel(a, x, y) == GfxReadPixel(b, x, y)) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      ++box.pixels;
      if (GfxReadPixel(a, x, y) == color) ++box.exact;
    }
  }
  return box;
}

TEST_F(PaintingTest, CaptionStartsAtItsCellCornerInItsColor) {
  // The text cell begins 4 columns and 1 row into the bar, which starts at (2, 2) with a frame and
  // at (0, 0) without. The checks below let the glyph's first pixel lie up to 3 columns and 6 rows
  // further in.
  struct Case {
    int32_t flags, left, top;
    bool active;
  } cases[] = {
      {0, 6, 3, true},
      {FlagTitleBar | FlagBorderless, 4, 1, true},
      {0, 6, 3, false},
  };
  for (const Case& c : cases) {
    ScreenWindow* without = OpenScreenWindow(0, 0, 200, 50, c.flags, nullptr);
    ScreenWindow* with = OpenScreenWindow(0, 0, 200, 50, c.flags, "HIH");
    DrawWindowFrame(with, c.active);
    DrawWindowFrame(without, c.active);
    const TextBox box = CaptionPixels(with, without, GetWindowColor(nullptr, c.active ? 6 : 7));
    ASSERT_GT(box.pixels, 0) << "flags " << c.flags;
    EXPECT_GE(box.left, c.left) << "flags " << c.flags;
    EXPECT_LE(box.left, c.left + 3) << "flags " << c.flags;
    EXPECT_GE(box.top, c.top) << "flags " << c.flags;
    EXPECT_LE(box.top, c.top + 6) << "flags " << c.flags;
    EXPECT_GT(box.exact, 0) << "no glyph pixel in the caption color, flags " << c.flags;
  }
}

TEST_F(PaintingTest, ALongCaptionRunsOverTheFrameToTheSpriteEdge) {
  ScreenWindow* without = OpenScreenWindow(0, 0, 20, 30, 0, nullptr);
  ScreenWindow* with = OpenScreenWindow(0, 0, 20, 30, 0, "HHHHHHHHHHHHHHHH");
  DrawWindowFrame(without, 1);
  bool onFrame = false;
  for (int32_t y = 2; y < 20; ++y) {
    // A client width of 20 makes the sprite 24 wide with the bar in columns 2 to 21, so 22 and 23
    // are the right bevel. A difference there comes from the caption.
    for (int32_t x : {22, 23}) onFrame |= SpritePixel(with, x, y) != SpritePixel(without, x, y);
  }
  EXPECT_TRUE(onFrame) << "the caption must not be clipped to the bar";
}

// Beside a close box the caption ends 2 pixels before the box, so no letter
// shows between the box and the frame; to the left of that it is drawn.
TEST_F(PaintingTest, ALongCaptionStopsBeforeTheCloseBox) {
  for (const int32_t flags :
       {FlagTitleBar | FlagCloseBox, FlagTitleBar | FlagBorderless | FlagCloseBox}) {
    ScreenWindow* without = OpenScreenWindow(0, 0, 100, 30, flags, nullptr);
    ScreenWindow* with = OpenScreenWindow(0, 0, 100, 30, flags, "HHHHHHHHHHHHHHHHHHHHHHHHHHHH");
    DrawWindowFrame(without, 1);
    DrawWindowFrame(with, 1);
    const int32_t m = (flags & FlagBorderless) != 0 ? 0 : 2;
    const int32_t end = GetWindowOuterWidth(with) - m - 2 - (18 - 4) - 2;
    int32_t before = 0;
    int32_t past = 0;
    for (int32_t y = 0; y < m + 18; ++y) {
      for (int32_t x = 0; x < GetWindowOuterWidth(with); ++x) {
        const bool differs = SpritePixel(with, x, y) != SpritePixel(without, x, y);
        (x < end ? before : past) += differs ? 1 : 0;
      }
    }
    EXPECT_GT(before, 0) << "flags " << flags;
    EXPECT_EQ(past, 0) << "flags " << flags;
  }
}

TEST_F(PaintingTest, WindowsWithoutFrameOrBarGetNoFramePaint) {
  ScreenWindow* plain = OpenScreenWindow(0, 0, 50, 50, FlagBorderless, nullptr);
  EXPECT_EQ(DrawWindowFrame(plain, 1), 0);
  EXPECT_EQ(DrawWindowFrame(nullptr, 1), 0);
  EXPECT_EQ(SpritePixel(plain, 0, 0), GetWindowColor(nullptr, 0));
  // The sizeable bit brings the bevel back even for a borderless window: 50 + 4 = 54, so the last
  // pixel is 53.
  ScreenWindow* sizeable = OpenScreenWindow(0, 0, 50, 50, FlagBorderless | FlagSizeable, nullptr);
  EXPECT_EQ(SpritePixel(sizeable, 0, 0), GetWindowColor(nullptr, 8));
  EXPECT_EQ(SpritePixel(sizeable, 53, 53), GetWindowColor(nullptr, 11));
}

TEST_F(PaintingTest, ClientPainterAnswersOnlyThePaintEvent) {
  ScreenWindow* window = OpenScreenWindow(0, 0, 50, 50, FlagBorderless, nullptr);
  EXPECT_EQ(DefaultClientPainter(window, 2, 0, 0), 0);
  EXPECT_EQ(DefaultClientPainter(nullptr, WindowEventPaint, 0, 0), 0);
  EXPECT_EQ(DefaultClientPainter(window, WindowEventPaint, 0, 0), 1);
}

}  // namespace

// ---- A paint handler draws only its client area ---------------------------------------------

// What each handler draws past its client area, with the window's picture as
// the frame and bar the manager painted.
enum class Overreach { Fill, Text, WiderClip, RepaintInside, ResizeInside };
Overreach overreach = Overreach::Fill;

int32_t OverreachingPainter(ScreenWindow* window, int32_t event, int32_t clientX, int32_t clientY) {
  if (event != WindowEventPaint) return 0;
  // Counts how deep the two nested cases are. The repaint or resize runs this handler again, and
  // the inner call sees 1 instead of 0, skips that step and just fills, which ends the recursion.
  static int32_t nested = 0;
  if (GfxBeginDraw(GfxSpriteTarget(GetWindowSprite(window))) == 0) return 0;
  switch (overreach) {
    case Overreach::Fill:
      GfxFillRect(INT32_MIN / 2, INT32_MIN / 2, INT32_MAX, INT32_MAX, Rgb(255, 0, 255));
      break;
    case Overreach::Text:
      GfxSetTextColor(255, 0, 255);
      GfxSetTextPos(clientX - 3, clientY - 6);
      GfxDrawText("A long line that runs past the right edge of the client area");
      break;
    case Overreach::WiderClip:
      GfxSetClip(-100, -100, 100000, 100000);
      GfxFillRect(0, 0, 10000, 10000, Rgb(255, 0, 255));
      break;
    case Overreach::RepaintInside:
    case Overreach::ResizeInside:
      if (nested++ == 0) {
        if (overreach == Overreach::RepaintInside) RepaintWindowClient(window);
        if (overreach == Overreach::ResizeInside) ResizeScreenWindow(window, 220, 100);
        // The inner paint has ended its own drawing, so drawing must begin again before the fill.
        // The sprite is asked for afresh, since the resize may have given the window another one.
        GfxBeginDraw(GfxSpriteTarget(GetWindowSprite(window)));
      }
      GfxFillRect(0, 0, 10000, 10000, Rgb(255, 0, 255));
      --nested;
      break;
  }
  GfxEndDraw();
  (void)clientX;
  (void)clientY;
  return 1;
}

TEST_F(PaintingTest, APaintHandlerThatDrawsPastItsClientAreaLeavesFrameAndBarExact) {
  const struct {
    const char* what;
    Overreach how;
  } cases[] = {
      {"a fill of the whole range", Overreach::Fill},
      {"text from above and left of the client area", Overreach::Text},
      {"a clip of its own wider than the picture", Overreach::WiderClip},
      {"a repaint inside the paint", Overreach::RepaintInside},
      {"a resize of its own window inside the paint", Overreach::ResizeInside},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetManager();
    // The reference opens at 220, the width the tested window is resized to, and keeps the default
    // painting.
    ScreenWindow* plain =
        OpenScreenWindow(0, 0, 220, 100, FlagTitleBar | FlagSizeable | FlagCloseBox, "Caption");
    ScreenWindow* w =
        OpenScreenWindow(0, 0, 200, 100, FlagTitleBar | FlagSizeable | FlagCloseBox, "Caption");
    overreach = c.how;
    SetWindowEventHandler(w, OverreachingPainter);
    // The window opened last is active; with both inactive their bars can be compared.
    DeactivateScreenWindows();
    const auto outside = [&](int32_t* painted) {
      const int32_t left = 2, top = 2 + 18;
      int32_t differ = 0;
      for (int32_t y = 0; y < GetWindowOuterHeight(w); ++y) {
        for (int32_t x = 0; x < GetWindowOuterWidth(w); ++x) {
          // Inside the client rectangle, (2, 20) to (221, 119), the handler's color is counted;
          // outside it, differences from the reference.
          const bool client = x >= left && x < left + 220 && y >= top && y < top + 100;
          if (client) *painted += SpritePixel(w, x, y) == Rgb(255, 0, 255) ? 1 : 0;
          if (!client) differ += SpritePixel(w, x, y) != SpritePixel(plain, x, y) ? 1 : 0;
        }
      }
      return differ;
    };
    ResizeScreenWindow(w, 220, 100);
    RepaintWindowClient(w);
    ASSERT_EQ(GetWindowOuterWidth(w), GetWindowOuterWidth(plain));
    int32_t painted = 0;
    EXPECT_EQ(outside(&painted), 0) << "frame and title bar as the manager painted them";
    // The manager's own painting afterwards is not kept to the client area.
    SetWindowTitle(w, "Other");
    SetWindowTitle(plain, "Other");
    int32_t unused = 0;
    EXPECT_EQ(outside(&unused), 0) << "the new caption painted";
    // Rules out a pass in which the handler's drawing was cut off completely.
    EXPECT_GT(painted, 0) << "the client area still takes the handler's drawing";
  }
}
