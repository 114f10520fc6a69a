// Drawing on a begun target: rectangles, lines with their end point left
// out, plots, and what happens without a target.
#include <climits>
#include <set>
#include <utility>
#include <vector>

#include "platform_fixture.h"

namespace {

// The sides differ so that swapped axes show up: a full row has 10 pixels, a full column 8, and a
// clipped diagonal stops at (7, 7).
constexpr int32_t kW = 10;
constexpr int32_t kH = 8;
// Must be nonzero, because Inked takes zero for untouched, and must leave the top byte clear,
// because that byte is not stored and the colour is compared on reading back.
constexpr uint32_t kInk = 0xC0FFEE;

using Pixels = std::set<std::pair<int32_t, int32_t>>;

class DrawingTest : public PlatformTest {
 protected:
  // The base is set up first and torn down last, so the sprite lives entirely within it. Each test
  // starts with sprite_ as the begun target.
  void SetUp() override {
    PlatformTest::SetUp();
    sprite_ = GfxCreateSprite(kW, kH);
    ASSERT_NE(sprite_, nullptr);
    ASSERT_EQ(GfxBeginDraw(GfxSpriteTarget(sprite_)), 1);
  }
  void TearDown() override {
    GfxFreeSprite(sprite_);
    PlatformTest::TearDown();
  }
  // Draws through the begun target, so it clears sprite_ only while that is still the target.
  void Wipe() { GfxFillRect(0, 0, kW, kH, 0); }
  // Reads the sprite itself rather than the target, so it also works after GfxEndDraw or a switch
  // to another target. The result tells where something was drawn, not in which colour or order.
  Pixels Inked() const {
    Pixels inked;
    for (int32_t y = 0; y < kH; y++)
      for (int32_t x = 0; x < kW; x++)
        if (GfxReadPixel(sprite_, x, y) != 0) inked.insert({x, y});
    return inked;
  }
  GfxSprite sprite_ = nullptr;
};

// Both ends are included here, unlike in GfxLine: a line from (0, 0) by 4, 4 is expected as
// Diagonal(0, 3).
Pixels Diagonal(int32_t from, int32_t to) {
  Pixels pixels;
  for (int32_t i = from; i <= to; i++) pixels.insert({i, i});
  return pixels;
}

// Needs x0 <= x1, otherwise the set is empty. A leftward line is therefore given by its lowest
// pixel: from 5 by -3 stops before 2, which is Row(3, 3, 5).
Pixels Row(int32_t y, int32_t x0, int32_t x1) {
  Pixels pixels;
  for (int32_t x = x0; x <= x1; x++) pixels.insert({x, y});
  return pixels;
}

Pixels Column(int32_t x, int32_t y0, int32_t y1) {
  Pixels pixels;
  for (int32_t y = y0; y <= y1; y++) pixels.insert({x, y});
  return pixels;
}

}  // namespace

TEST_F(DrawingTest, LineLeavesItsEndPointOut) {
  struct Case {
    const char* name;
    int32_t x, y, width, height;
    Pixels want;
  };
  // Sloping lines step along the longer side and round the other: for 6 by 2, y is x / 3 rounded,
  // so x = 2 gives 1 and x = 5 gives 2. The huge cases must be clipped without walking or
  // overflowing: INT32_MAX plus INT32_MIN ends at -1, which is left out, so pixel 0 is still
  // drawn.
  const std::vector<Case> cases = {
      {"right", 2, 3, 4, 0, Row(3, 2, 5)},
      {"left", 5, 3, -3, 0, Row(3, 3, 5)},
      {"down", 1, 1, 0, 3, Column(1, 1, 3)},
      {"up", 1, 6, 0, -2, Column(1, 5, 6)},
      {"single pixel", 4, 4, 1, 0, {{4, 4}}},
      {"zero length", 4, 4, 0, 0, {}},
      {"diagonal", 0, 0, 4, 4, Diagonal(0, 3)},
      {"diagonal back", 5, 5, -3, -3, Diagonal(3, 5)},
      {"shallow", 0, 0, 6, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
      {"steep up-left", 7, 7, -2, -6, {{7, 7}, {7, 6}, {6, 5}, {6, 4}, {6, 3}, {5, 2}}},
      {"huge row", -1000000000, 2, 2000000000, 0, Row(2, 0, kW - 1)},
      {"huge column", 3, INT32_MAX, 0, INT32_MIN, Column(3, 0, kH - 1)},
      {"huge diagonal", -1000000000, -1000000000, 2000000000, 2000000000, Diagonal(0, kH - 1)},
      {"extreme diagonal", INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN, Diagonal(0, kH - 1)},
      {"wholly outside", -5, -5, -100, 3, {}},
  };
  for (const Case& c : cases) {
    Wipe();
    GfxLine(c.x, c.y, c.width, c.height, kInk);
    EXPECT_EQ(Inked(), c.want) << c.name;
  }
}

TEST_F(DrawingTest, FillRectIsClippedAndIgnoresEmptySizes) {
  struct Case {
    int32_t x, y, width, height;
    int32_t count;  // pixels inked
  };
  // Counts follow from clipping: 3x3 at (-2, -2) reaches only (0, 0), and 5x5 at (8, 6) keeps
  // columns 8 and 9 of rows 6 and 7. From INT32_MIN, a size of INT32_MAX ends at -1, short of the
  // sprite; from INT32_MAX the far edge does not fit 32 bits and must not wrap round into view.
  const Case cases[] = {
      {1, 1, 3, 2, 6},
      {-2, -2, 3, 3, 1},
      {8, 6, 5, 5, 4},
      {0, 0, 0, 5, 0},
      {0, 0, 5, -1, 0},
      {-5, -5, INT32_MAX, INT32_MAX, kW * kH},
      {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 0},
      {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, 0},
  };
  for (const Case& c : cases) {
    Wipe();
    GfxFillRect(c.x, c.y, c.width, c.height, kInk);
    EXPECT_EQ(static_cast<int32_t>(Inked().size()), c.count)
        << c.x << "," << c.y << " " << c.width << "x" << c.height;
  }
  Wipe();
  GfxFillRect(1, 1, 3, 2, 0xFF123456);  // the unused top byte is not stored
  // The rectangle covers x 1 to 3 and y 1 to 2, so (3, 2) is its last corner and (4, 2) the first
  // pixel beyond it.
  EXPECT_EQ(GfxReadPixel(sprite_, 3, 2), 0x123456u);
  EXPECT_EQ(GfxReadPixel(sprite_, 4, 2), 0u);
}

TEST_F(DrawingTest, PlotDropsPixelsOutsideTheTarget) {
  GfxPlot(9, 7, kInk);
  // A pixel at (kW, 0) written without a bounds check could land at the start of the next row,
  // which is why the whole sprite is compared afterwards.
  for (auto [x, y] : std::vector<std::pair<int32_t, int32_t>>{
           {-1, 0}, {0, -1}, {kW, 0}, {0, kH}, {INT32_MIN, INT32_MAX}})
    GfxPlot(x, y, kInk);
  EXPECT_EQ(Inked(), (Pixels{{9, 7}}));
  EXPECT_EQ(GfxReadPixel(sprite_, kW, 0), 0u);
  EXPECT_EQ(GfxReadPixel(sprite_, -1, 0), 0u);
  EXPECT_EQ(GfxReadPixel(nullptr, 0, 0), 0u);
}

TEST_F(DrawingTest, NothingIsDrawnWithoutABegunTarget) {
  GfxEndDraw();
  GfxFillRect(0, 0, kW, kH, kInk);
  GfxLine(0, 0, 5, 5, kInk);
  GfxPlot(1, 1, kInk);
  GfxDrawText("text");
  EXPECT_TRUE(Inked().empty());
}

TEST_F(DrawingTest, FailedBeginEndsTheEarlierDrawing) {
  // A failed begin must not leave sprite_ as the target, or the plot that follows would still mark
  // it.
  EXPECT_EQ(GfxBeginDraw(nullptr), 0);
  GfxPlot(1, 1, kInk);
  EXPECT_TRUE(Inked().empty());
  EXPECT_EQ(GfxBeginDraw(GfxScreenTarget()), 0);  // no screen is open
  GfxPlot(1, 1, kInk);
  EXPECT_TRUE(Inked().empty());
}

TEST_F(DrawingTest, NestedBeginSwitchesTheTarget) {
  GfxSprite other = GfxCreateSprite(2, 2);
  // There is no GfxEndDraw in between: the second begin alone has to redirect drawing away from
  // sprite_.
  ASSERT_EQ(GfxBeginDraw(GfxSpriteTarget(other)), 1);
  GfxPlot(0, 0, kInk);
  EXPECT_TRUE(Inked().empty());
  EXPECT_EQ(GfxReadPixel(other, 0, 0), kInk);
  GfxFreeSprite(other);
}

TEST_F(DrawingTest, FreeingTheBegunTargetEndsDrawing) {
  GfxSprite doomed = GfxCreateSprite(kW, kH);
  ASSERT_EQ(GfxBeginDraw(GfxSpriteTarget(doomed)), 1);
  GfxFreeSprite(doomed);
  // The same size makes reuse of the memory likely, so drawing through a stale target would show
  // up in this sprite. Pixel (0, 0) is enough to check, as both the rectangle and the line would
  // cover it.
  GfxSprite reused = GfxCreateSprite(kW, kH);  // likely at the freed address
  GfxFillRect(0, 0, kW, kH, kInk);
  GfxLine(0, 0, 3, 3, kInk);
  EXPECT_EQ(GfxReadPixel(reused, 0, 0), 0u);
  GfxFreeSprite(reused);
}
