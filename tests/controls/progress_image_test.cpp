// The progress bar's fill and values, and the image: the program's sprite
// at the control's corner, cut to it, its black pixels showing the window.
#include <cfloat>
#include <cstdio>
#include <limits>
#include <string>

#include "controls_fixture.h"
#include "tests/color_text.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// ---- Progress bar -----------------------------------------------------------------

// A bar whose inside, within its 2-pixel bevel, is 100 x 10.
constexpr int32_t BarX = 20;
constexpr int32_t BarY = 30;
// 104 less the two 2-pixel bevels leaves 100, so in a range of 0 to 100 a filled pixel is worth
// exactly 1.
constexpr int32_t BarWidth = 104;
constexpr int32_t BarHeight = 14;

// Gives each test a fresh bar in the base fixture's window. Tests set range and value, run a
// frame, then read pixels back; a failed creation in SetUp keeps the test body from running.
class ProgressTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    bar = CreateProgressBar(window, BarX, BarY, BarWidth, BarHeight);
    ASSERT_NE(bar, 0u);
  }

  uint32_t Scheme(int32_t index) const { return GetWindowSchemeColor(window, index); }

  // The bar's middle row and its first inside column, with filled pixels of
  // the bar's color from the left: a sunken bevel around.
  ::testing::AssertionResult FilledTo(int32_t filled) const {
    // Here bar is the fill color and hides the member of the same name; the control's handle is
    // not needed, since pixels are read by position.
    const uint32_t bar = ControlColor(ControlColorBar);
    const uint32_t field = ControlColor(ControlColorField);
    for (int32_t x = 0; x < BarWidth; ++x) {
      // The bevel columns are matched first, so the fill test sees the inside alone: 29 filled
      // means columns 2 to 30 in the bar's color and 31 to 101 in the field's.
      const uint32_t want = x == 0              ? Scheme(11)
                            : x == 1            ? Scheme(10)
                            : x == BarWidth - 2 ? Scheme(1)
                            : x == BarWidth - 1 ? Scheme(9)
                            : x - 2 < filled    ? bar
                                                : field;
      if (const uint32_t got = ClientPixel(BarX + x, BarY + BarHeight / 2); got != want) {
        return ::testing::AssertionFailure()
               << "column " << x << " is " << Hex(got) << ", not " << Hex(want);
      }
    }
    // Walks down the first inside column, which is filled as soon as one pixel is: this shows that
    // the fill takes the whole inside height, rows 2 to 11.
    for (int32_t y = 0; y < BarHeight; ++y) {
      const uint32_t want = y == 0               ? Scheme(11)
                            : y == 1             ? Scheme(10)
                            : y == BarHeight - 2 ? Scheme(1)
                            : y == BarHeight - 1 ? Scheme(9)
                            : filled > 0         ? bar
                                                 : field;
      if (const uint32_t got = ClientPixel(BarX + 2, BarY + y); got != want) {
        return ::testing::AssertionFailure()
               << "row " << y << " is " << Hex(got) << ", not " << Hex(want);
      }
    }
    return ::testing::AssertionSuccess();
  }

  Control bar = 0;
};

TEST_F(ProgressTest, FillsFromTheLeftInWholePixelsRoundedDown) {
  struct Case {
    double minimum, maximum, value;
    int32_t filled;
  };
  // The share of the range is scaled to 100 pixels and cut: 1 of 0..3 gives 33.3, so 33, and 0 of
  // -50..50 gives 50. An empty range, 5..5, has no share to compute and stays empty.
  const Case cases[] = {
      {0, 100, 0, 0},
      {0, 100, 29, 29},
      {0, 100, 100, 100},
      {0, 100, 50.9, 50},
      {0, 100, 99.99, 99},
      {-50, 50, 0, 50},
      {0, 3, 1, 33},
      {0, 3, 2, 66},
      {5, 5, 5, 0},
      {0, 100, 250, 100},
      {0, 100, -1, 0},
      {0, DBL_MAX, DBL_MAX / 2, 50},
      {0, 1e-300, 1e-300, 100},
  };
  for (const Case& c : cases) {
    // The range goes first because a value is clamped to the range in force: DBL_MAX / 2 set while
    // 0..100 still held would end as 100.
    ASSERT_EQ(SetControlRange(bar, c.minimum, c.maximum, 0), 1);
    ASSERT_EQ(SetControlNumber(bar, c.value), 1);
    Frame();
    EXPECT_TRUE(FilledTo(c.filled)) << c.value << " of " << c.minimum << ".." << c.maximum;
  }
}

TEST_F(ProgressTest, ValuesAreClampedToTheRangeAndTheStepIsIgnored) {
  struct Case {
    double value;
    int32_t taken;
    double expected;
  };
  const Case cases[] = {
      {NaN, 0, 40},     {Inf, 1, 100},   {-Inf, 1, 0}, {DBL_MAX, 1, 100},
      {-DBL_MAX, 1, 0}, {33.3, 1, 33.3}, {-0.5, 1, 0}, {100.5, 1, 100},
  };
  for (const Case& c : cases) {
    // Starting from 40, which is neither end of the range, tells a refused value (NaN, 40 kept)
    // from a clamped one (0 or 100).
    ASSERT_EQ(SetControlNumber(bar, 40), 1);
    EXPECT_EQ(SetControlNumber(bar, c.value), c.taken) << c.value;
    EXPECT_EQ(GetControlNumber(bar), c.expected) << c.value;
  }
  // The value is 100 from the last case, so the new range pulls it down to 20. The step of 7 must
  // not move the 13.3 set next.
  ASSERT_EQ(SetControlRange(bar, 10, 20, 7), 1);
  EXPECT_EQ(GetControlNumber(bar), 20) << "a new range keeps the value inside it";
  ASSERT_EQ(SetControlNumber(bar, 13.3), 1);
  EXPECT_EQ(GetControlNumber(bar), 13.3) << "no steps";
  EXPECT_EQ(SetControlRange(bar, 20, 10, 0), 0);
  EXPECT_EQ(SetControlRange(bar, -DBL_MAX, DBL_MAX, 0), 0) << "wider than a double holds";
  EXPECT_EQ(SetControlRange(bar, 0, Inf, 0), 0);
  EXPECT_EQ(GetControlNumber(bar), 13.3);
  // The clamp reveals which range is in force: 20 is the maximum of 10..20, while a range up to
  // infinity would have let a larger number through.
  EXPECT_EQ(SetControlValue(bar, INT32_MAX), 1);
  EXPECT_EQ(GetControlValue(bar), 20) << "the refused ranges left the old one";
  EXPECT_EQ(ControlChanged(bar), 0);
}

TEST_F(ProgressTest, ABarFarWiderThanTheWindowFillsItsShare) {
  // The right edge, 20 + INT32_MAX, does not fit an int32_t. Half of such a bar reaches far past
  // client column 399, so both columns read are filled.
  ASSERT_EQ(MoveControl(bar, BarX, BarY, INT32_MAX, BarHeight), 1);
  ASSERT_EQ(SetControlNumber(bar, 50), 1);
  Frame();
  EXPECT_EQ(ClientPixel(BarX + 2, BarY + 5), ControlColor(ControlColorBar));
  EXPECT_EQ(ClientPixel(399, BarY + 5), ControlColor(ControlColorBar));
  // The right edge now falls at client column 300, so 298 is the inner bevel column, as in
  // FilledTo. Everything visible lies in the last 300 columns, well inside the empty half.
  ASSERT_EQ(MoveControl(bar, -INT32_MAX + 300, BarY, INT32_MAX, INT32_MAX), 1);
  Frame();
  EXPECT_EQ(ClientPixel(0, BarY + 5), ControlColor(ControlColorField)) << "the empty half";
  EXPECT_EQ(ClientPixel(298, BarY + 5), Scheme(1)) << "the bevel at its right end";
}

TEST_F(ProgressTest, TakesNoFocusAndNoInput) {
  EXPECT_EQ(FocusControl(bar), 0);
  ClickAt(BarX + 50, BarY + 5);
  Tap(KeyTab);
  EXPECT_EQ(GetFocusedControl(window), 0u);
  TestMouseWheel(3);
  Frame();
  Tap(KeyRight);
  EXPECT_EQ(GetControlNumber(bar), 0);
  EXPECT_EQ(ControlChanged(bar), 0);
}

// ---- Image --------------------------------------------------------------------------

constexpr int32_t SpriteWidth = 4;
constexpr int32_t SpriteHeight = 3;

// Pixels that all differ: black at (1, 1), left out, and near black at (2, 1), shown.
uint32_t PatternPixel(int32_t x, int32_t y, uint32_t tint) {
  if (x == 1 && y == 1) return 0x000000;
  if (x == 2 && y == 1) return 0x000001;
  // Row and column go to separate channels: (0, 0) is 0x100010 and (3, 2) is 0x300040. A tint of
  // 0x000100 touches neither, so the pixels still differ from one another.
  return tint + 0x100000u * static_cast<uint32_t>(y + 1) + 0x10u * static_cast<uint32_t>(x + 1);
}

class ImageTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    sprite = GfxCreateSprite(SpriteWidth, SpriteHeight);
    ASSERT_NE(sprite, nullptr);
    Paint(0);
  }
  void TearDown() override {
    // Freed before the base class's TearDown, so that the sprite is gone when the fixture counts
    // the live ones.
    GfxFreeSprite(sprite);
    ControlsTest::TearDown();
  }

  void Paint(uint32_t tint) {
    // GfxPlot names no target and draws on the one chosen here, so the plots must stay between
    // this call and GfxEndDraw.
    ASSERT_EQ(GfxBeginDraw(GfxSpriteTarget(sprite)), 1);
    for (int32_t y = 0; y < SpriteHeight; ++y) {
      for (int32_t x = 0; x < SpriteWidth; ++x) GfxPlot(x, y, PatternPixel(x, y, tint));
    }
    GfxEndDraw();
  }

  // The client area around (left, top) shows the pattern over the window's
  // background, cut to a width x height rectangle there; nothing at all
  // when shown is false.
  ::testing::AssertionResult Shows(int32_t left, int32_t top, int32_t width, int32_t height,
                                   bool shown, uint32_t tint = 0) const {
    const uint32_t background = GetWindowSchemeColor(window, 0);
    // Goes one pixel beyond the sprite on every side, so drawing that spills over its edge or
    // starts a pixel off is caught.
    for (int32_t y = top - 1; y <= top + SpriteHeight; ++y) {
      for (int32_t x = left - 1; x <= left + SpriteWidth; ++x) {
        const int32_t sx = x - left;
        const int32_t sy = y - top;
        const bool inside = sx >= 0 && sy >= 0 && sx < width && sy < height && sx < SpriteWidth &&
                            sy < SpriteHeight;
        // Zero stands for see-through, which joins two cases: pixels outside the cut and the
        // pattern's black one. Both then expect the background, while 0x000001 stays itself. A 2 x
        // 2 cut therefore shows three pixels, as (1, 1) is black.
        const uint32_t pixel = inside && shown ? PatternPixel(sx, sy, tint) : 0;
        const uint32_t want = pixel != 0 ? pixel : background;
        if (const uint32_t got = ClientPixel(x, y); got != want) {
          return ::testing::AssertionFailure()
                 << "pixel " << sx << "," << sy << " is " << Hex(got) << ", not " << Hex(want);
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  GfxSprite sprite = nullptr;
};

TEST_F(ImageTest, ShowsTheSpriteCutToTheRectangleWithBlackSeeThrough) {
  struct Case {
    int32_t width, height;
  };
  const Case sizes[] = {{6, 5}, {4, 3}, {2, 2}, {3, 1}, {1, 3}};
  int32_t left = 10;
  for (const Case& c : sizes) {
    ASSERT_NE(CreateImage(window, left, 10, c.width, c.height, sprite), 0u);
    Frame();
    EXPECT_TRUE(Shows(left, 10, c.width, c.height, true)) << c.width << " x " << c.height;
    // Earlier images stay in the window; 20 columns keep the widest, 6, clear of the next one's
    // checked margin.
    left += 20;
  }
}

TEST_F(ImageTest, ANullSpriteShowsNothingAndTheSpriteCanBeChanged) {
  const Control image = CreateImage(window, 10, 10, 6, 5, nullptr);
  ASSERT_NE(image, 0u);
  Frame();
  EXPECT_TRUE(Shows(10, 10, 6, 5, false));
  ASSERT_EQ(SetControlImage(image, sprite), 1);
  Frame();
  EXPECT_TRUE(Shows(10, 10, 6, 5, true));
  ASSERT_EQ(SetControlImage(image, nullptr), 1);
  Frame();
  EXPECT_TRUE(Shows(10, 10, 6, 5, false));
  // A sprite the program painted again shows once it is set again.
  Paint(0x000100);
  ASSERT_EQ(SetControlImage(image, sprite), 1);
  Frame();
  // The tint tells the new picture from the first one, which would fail here if it were still
  // shown.
  EXPECT_TRUE(Shows(10, 10, 6, 5, true, 0x000100));
}

TEST_F(ImageTest, OnlyImagesTakeASpriteAndNoneTakesTheFocus) {
  const Control image = CreateImage(window, 10, 10, 6, 5, sprite);
  const Control label = CreateLabel(window, 10, 40, 50, 20, "Label", AlignLeft);
  ASSERT_NE(image, 0u);
  EXPECT_EQ(SetControlImage(label, sprite), 0);
  EXPECT_EQ(SetControlImage(0, sprite), 0);
  EXPECT_EQ(SetControlImage(image + 12345, sprite), 0);
  EXPECT_EQ(FocusControl(image), 0);
  ClickAt(12, 12);
  EXPECT_EQ(GetFocusedControl(window), 0u);
  EXPECT_EQ(CreateImage(nullptr, 0, 0, 5, 5, sprite), 0u);
  EXPECT_EQ(CreateImage(window, 0, 0, 0, 5, sprite), 0u);
}

TEST_F(ImageTest, TheWindowsOwnPictureIsNotDrawnOntoItself) {
  // Creation succeeds, yet nothing is drawn: the window's sprite would be both source and target
  // of the copy.
  ASSERT_NE(CreateImage(window, 10, 10, 6, 5, GetWindowSprite(window)), 0u);
  Frame();
  EXPECT_TRUE(Shows(10, 10, 6, 5, false));
}

TEST_F(ImageTest, RemovingTheImageLeavesTheSpriteToTheProgram) {
  const Control image = CreateImage(window, 10, 10, 6, 5, sprite);
  Frame();
  // Counted while the image exists, so a removal that freed the sprite would show as one less.
  const int64_t sprites = TestLiveSprites();
  ASSERT_EQ(RemoveControl(image), 1);
  Frame();
  EXPECT_EQ(TestLiveSprites(), sprites);
  EXPECT_EQ(GfxReadPixel(GfxSpriteTarget(sprite), 0, 0), PatternPixel(0, 0, 0));
  EXPECT_TRUE(Shows(10, 10, 6, 5, false));
  // This image is still in place when the window closes, which tests the window's own clean-up of
  // its controls rather than RemoveControl.
  ASSERT_NE(CreateImage(window, 10, 10, 6, 5, sprite), 0u);
  // Nor does closing its window: the fixture frees the sprite and counts them.
  ASSERT_EQ(CloseScreenWindow(window), 1);
  EXPECT_EQ(GfxReadPixel(GfxSpriteTarget(sprite), 3, 2), PatternPixel(3, 2, 0));
}

}  // namespace
