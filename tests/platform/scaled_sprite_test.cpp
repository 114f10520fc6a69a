// A rectangle of a sprite scaled onto a rectangle of the begun target: by the
// nearest pixel or bilinear, keyed or opaque, keeping to the target's edges,
// its limit and the clip, and through the screen's frame record.
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform_fixture.h"
#include "tests/color_text.h"

namespace {

constexpr uint32_t kUnder = 0x203040;
constexpr int32_t kWidth = 12;
constexpr int32_t kHeight = 10;
constexpr int32_t kPatternWidth = 5;
constexpr int32_t kPatternHeight = 4;

struct Rect {
  int64_t x, y, width, height;
  bool Holds(int64_t px, int64_t py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
};
constexpr Rect kEverywhere{INT32_MIN, INT32_MIN, int64_t{1} << 33, int64_t{1} << 33};

// A 5 x 4 pattern whose pixels all differ, one of them black for the keyed copies.
uint32_t PatternPixel(int64_t x, int64_t y) {
  return x == 2 && y == 1 ? 0 : 0x010000u * static_cast<uint32_t>(y + 1) + 0x11u * (x + 1);
}

GfxSprite SpriteOf(int32_t width, int32_t height, uint32_t (*pixel)(int64_t, int64_t)) {
  GfxSprite sprite = GfxCreateSprite(width, height);
  PlotEach(sprite, width, height, pixel);
  return sprite;
}

// A scaled copy as the call takes it.
struct Copy {
  int32_t sx, sy, sw, sh;
  int32_t dx, dy, dw, dh;
};

// The nearest pixel, reckoned from the pixel centres in floating point, of
// the source rectangle as far as it lies inside the pattern.
uint32_t NearestExpected(const Copy& c, int32_t px, int32_t py, bool keyed, const Rect& drawable) {
  const Rect dest{c.dx, c.dy, c.dw, c.dh};
  if (!drawable.Holds(px, py) || !dest.Holds(px, py)) return kUnder;
  const int64_t x0 = std::max(c.sx, 0), y0 = std::max(c.sy, 0);
  const int64_t x1 = std::min<int64_t>(int64_t{c.sx} + c.sw, kPatternWidth);
  const int64_t y1 = std::min<int64_t>(int64_t{c.sy} + c.sh, kPatternHeight);
  const double u = (static_cast<double>(px - c.dx) + 0.5) * static_cast<double>(x1 - x0) / c.dw;
  const double v = (static_cast<double>(py - c.dy) + 0.5) * static_cast<double>(y1 - y0) / c.dh;
  const uint32_t pixel = PatternPixel(x0 + static_cast<int64_t>(std::floor(u)),
                                      y0 + static_cast<int64_t>(std::floor(v)));
  return keyed && pixel == 0 ? kUnder : pixel;
}

::testing::AssertionResult ShowsNearest(GfxTarget target, const Copy& c, bool keyed,
                                        const Rect& drawable) {
  for (int32_t py = 0; py < kHeight; py++) {
    for (int32_t px = 0; px < kWidth; px++) {
      const uint32_t want = NearestExpected(c, px, py, keyed, drawable);
      const uint32_t got = GfxReadPixel(target, px, py);
      if (got != want) {
        return ::testing::AssertionFailure()
               << "pixel " << px << "," << py << " is " << Hex(got) << ", not " << Hex(want);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

int32_t Draw(GfxSprite sprite, const Copy& c, int32_t flags) {
  return GfxDrawSpriteScaled(sprite, c.sx, c.sy, c.sw, c.sh, c.dx, c.dy, c.dw, c.dh, flags);
}

const Copy kNearestCases[] = {
    {1, 1, 2, 2, 2, 3, 4, 4},      // up twice
    {0, 0, 5, 4, 1, 1, 3, 2},      // down, by uneven steps
    {1, 0, 3, 2, 1, 2, 7, 5},      // up, by no whole number
    {0, 0, 5, 4, 3, 2, 5, 4},      // the same size
    {0, 0, 5, 4, -4, -3, 9, 8},    // cut at the left and top edges
    {0, 0, 5, 4, 8, 7, 10, 6},     // cut at the right and bottom edges
    {-2, -1, 4, 3, 0, 0, 6, 6},    // the source partly outside the pattern
    {3, 2, 100, 100, 1, 1, 4, 4},  // likewise past its far corner
    {0, 0, 5, 4, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},  // ends just before 0
    {0, 0, 5, 4, -100, -50, INT32_MAX, INT32_MAX},             // huge, across the whole target
    {0, 0, INT32_MAX, INT32_MAX, 2, 2, 1, 1},                  // a huge source onto one pixel
    {0, 0, 5, 4, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},  // wholly off
};

class ScaledSpriteTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_EQ(GfxOpenScreen(kWidth, kHeight, 32, "scaled"), 1);
    pattern_ = SpriteOf(kPatternWidth, kPatternHeight, PatternPixel);
    target_ = GfxCreateSprite(kWidth, kHeight);
    ASSERT_NE(pattern_, nullptr);
    ASSERT_NE(target_, nullptr);
  }
  void TearDown() override {
    GfxFreeSprite(pattern_);
    GfxFreeSprite(target_);
    PlatformTest::TearDown();
  }
  // Begins drawing on the target, filled with kUnder.
  void BeginOn(GfxTarget target) {
    ASSERT_EQ(GfxBeginDraw(target), 1);
    GfxFillRect(0, 0, kWidth, kHeight, kUnder);
  }
  GfxSprite pattern_ = nullptr;
  GfxSprite target_ = nullptr;
};

}  // namespace

TEST_F(ScaledSpriteTest, NearestPixelsOntoASpriteAtEverySizeAndEdge) {
  for (const int32_t flags : {int32_t{0}, int32_t{GfxScaleKeyed}}) {
    for (const Copy& c : kNearestCases) {
      BeginOn(GfxSpriteTarget(target_));
      EXPECT_EQ(Draw(pattern_, c, flags), 1);
      GfxEndDraw();
      EXPECT_TRUE(ShowsNearest(target_, c, flags != 0, kEverywhere))
          << "flags " << flags << ": " << c.sx << "," << c.sy << " " << c.sw << "x" << c.sh
          << " onto " << c.dx << "," << c.dy << " " << c.dw << "x" << c.dh;
    }
  }
}

TEST_F(ScaledSpriteTest, TheSameSizeDrawsWhatACopyDrawsSmoothOrNot) {
  GfxSprite copied = GfxCreateSprite(kWidth, kHeight);
  // Opaque, keyed, smooth, smooth and keyed.
  for (const int32_t flags : {0, 2, 1, 3}) {
    const bool keyed = (flags & GfxScaleKeyed) != 0;
    BeginOn(GfxSpriteTarget(copied));
    GfxDrawSpriteOn(pattern_, -1, 3, keyed ? 1 : 0);
    GfxEndDraw();
    BeginOn(GfxSpriteTarget(target_));
    EXPECT_EQ(GfxDrawSpriteScaled(pattern_, 0, 0, kPatternWidth, kPatternHeight, -1, 3,
                                  kPatternWidth, kPatternHeight, flags),
              1);
    GfxEndDraw();
    for (int32_t y = 0; y < kHeight; y++)
      for (int32_t x = 0; x < kWidth; x++)
        ASSERT_EQ(GfxReadPixel(target_, x, y), GfxReadPixel(copied, x, y))
            << "flags " << flags << " at " << x << "," << y;
  }
  GfxFreeSprite(copied);
}

// Four pixels A B / C D, each channel a different ramp, scaled up twice: the
// samples fall a quarter and three quarters between the centres, and at the
// outer half pixel they keep to the edge.
uint32_t Corner(int64_t x, int64_t y) {
  static const uint32_t kCorners[2][2] = {{0x100000, 0x3050A0}, {0x70A050, 0x9000F0}};
  return kCorners[y][x];
}

uint32_t Bilinear(double wx, double wy) {
  uint32_t result = 0;
  for (const int shift : {0, 8, 16}) {
    const double a = Corner(0, 0) >> shift & 0xFF, b = Corner(1, 0) >> shift & 0xFF;
    const double c = Corner(0, 1) >> shift & 0xFF, d = Corner(1, 1) >> shift & 0xFF;
    const double value = (a * (1 - wx) + b * wx) * (1 - wy) + (c * (1 - wx) + d * wx) * wy;
    result |= static_cast<uint32_t>(std::lround(value)) << shift;
  }
  return result;
}

TEST_F(ScaledSpriteTest, SmoothBlendsThePixelCentresAndKeepsToTheEdges) {
  GfxSprite corners = SpriteOf(2, 2, Corner);
  BeginOn(GfxSpriteTarget(target_));
  EXPECT_EQ(GfxDrawSpriteScaled(corners, 0, 0, 2, 2, 1, 1, 4, 4, GfxScaleSmooth), 1);
  GfxEndDraw();
  const double weights[4] = {0, 0.25, 0.75, 1};  // of the right (lower) pixel, column by column
  for (int32_t j = 0; j < 4; j++)
    for (int32_t i = 0; i < 4; i++)
      EXPECT_EQ(GfxReadPixel(target_, 1 + i, 1 + j), Bilinear(weights[i], weights[j]))
          << i << "," << j;
  EXPECT_EQ(GfxReadPixel(target_, 1, 1), Corner(0, 0));
  EXPECT_EQ(GfxReadPixel(target_, 2, 2), 0x302D3Cu) << "worked out by hand";
  EXPECT_EQ(GfxReadPixel(target_, 0, 0), kUnder);
  EXPECT_EQ(GfxReadPixel(target_, 5, 5), kUnder);
  GfxFreeSprite(corners);
}

uint32_t Ramp(int64_t x, int64_t) { return 0x000010u * static_cast<uint32_t>(x * 2 + 1); }

TEST_F(ScaledSpriteTest, SmoothDownAveragesNeighboursWithinTheRectangle) {
  GfxSprite ramp = SpriteOf(8, 1, Ramp);
  BeginOn(GfxSpriteTarget(target_));
  // Pixels 2..5 onto two: each is the mean of a pair; nothing of 1 or 6 bleeds in.
  EXPECT_EQ(GfxDrawSpriteScaled(ramp, 2, 0, 4, 1, 0, 0, 2, 1, GfxScaleSmooth), 1);
  GfxEndDraw();
  EXPECT_EQ(GfxReadPixel(target_, 0, 0), 0x000060u);
  EXPECT_EQ(GfxReadPixel(target_, 1, 0), 0x0000A0u);
  EXPECT_EQ(GfxReadPixel(target_, 2, 0), kUnder);
  GfxFreeSprite(ramp);
}

// A B / C D with B the key: the key carries no weight, and where less than
// half the weight is opaque the pixel is left out.
uint32_t KeyedCorner(int64_t x, int64_t y) {
  static const uint32_t kCorners[2][2] = {{0x400000, 0}, {0x000080, 0x008000}};
  return kCorners[y][x];
}

TEST_F(ScaledSpriteTest, SmoothKeyedWeighsOnlyOpaquePixels) {
  GfxSprite corners = SpriteOf(2, 2, KeyedCorner);
  BeginOn(GfxSpriteTarget(target_));
  EXPECT_EQ(GfxDrawSpriteScaled(corners, 0, 0, 2, 2, 0, 0, 4, 4, GfxScaleSmooth | GfxScaleKeyed),
            1);
  GfxEndDraw();
  struct Case {
    int32_t x, y;
    uint32_t want;
  };
  const Case cases[] = {
      {0, 0, 0x400000},  // A alone
      {1, 0, 0x400000},  // A 3/4, the key 1/4
      {2, 0, kUnder},    // the key 3/4
      {3, 0, kUnder},    // the key alone
      // A 9/16, C 3/16, D 1/16 over the 13/16 that is opaque, worked out by hand.
      {1, 1, 0x2C0A1E},
      {3, 3, 0x008000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GfxReadPixel(target_, c.x, c.y), c.want) << c.x << "," << c.y;
  GfxFreeSprite(corners);
}

// Three opaque pixels a step from black and the key: their blend rounds to
// black, which is shown as black that is not the key.
uint32_t NearBlack(int64_t x, int64_t y) {
  static const uint32_t kCorners[2][2] = {{0x010000, 0x000100}, {0x000001, 0}};
  return kCorners[y][x];
}

TEST_F(ScaledSpriteTest, AnOpaqueBlendThatRoundsToBlackIsNoKey) {
  GfxSprite corners = SpriteOf(2, 2, NearBlack);
  GfxSprite middle = GfxCreateSprite(1, 1);
  ASSERT_EQ(GfxBeginDraw(GfxSpriteTarget(middle)), 1);
  EXPECT_EQ(GfxDrawSpriteScaled(corners, 0, 0, 2, 2, 0, 0, 1, 1, GfxScaleSmooth | GfxScaleKeyed),
            1);
  GfxEndDraw();
  EXPECT_EQ(GfxReadPixel(middle, 0, 0), 0x010000u);
  BeginOn(GfxSpriteTarget(target_));
  EXPECT_EQ(GfxDrawSpriteOn(middle, 4, 4, 1), 1);
  GfxEndDraw();
  EXPECT_EQ(GfxReadPixel(target_, 4, 4), 0x010000u) << "a keyed copy keeps it";
  GfxFreeSprite(middle);
  GfxFreeSprite(corners);
}

TEST_F(ScaledSpriteTest, KeepsToTheClipAndTheSpritesLimit) {
  struct Case {
    Rect clip, limit;
    Rect drawable;  // where the two overlap
  };
  const Case cases[] = {
      {{3, 2, 4, 3}, {0, 0, kWidth, kHeight}, {3, 2, 4, 3}},
      {{0, 0, kWidth, kHeight}, {5, 4, 2, 5}, {5, 4, 2, 5}},
      {{2, 1, 5, 5}, {4, 3, 6, 6}, {4, 3, 3, 3}},
      {{2, 2, 0, 5}, {0, 0, kWidth, kHeight}, {0, 0, 0, 0}},
  };
  const Copy c{0, 0, 3, 2, 1, 1, 9, 7};
  for (const int32_t flags : {int32_t{0}, int32_t{GfxScaleKeyed}}) {
    for (const Case& k : cases) {
      BeginOn(GfxSpriteTarget(target_));
      GfxLimitSprite(target_, static_cast<int32_t>(k.limit.x), static_cast<int32_t>(k.limit.y),
                     static_cast<int32_t>(k.limit.width), static_cast<int32_t>(k.limit.height));
      GfxSetClip(static_cast<int32_t>(k.clip.x), static_cast<int32_t>(k.clip.y),
                 static_cast<int32_t>(k.clip.width), static_cast<int32_t>(k.clip.height));
      EXPECT_EQ(Draw(pattern_, c, flags), 1);
      GfxEndDraw();
      GfxUnlimitSprite(target_);
      EXPECT_TRUE(ShowsNearest(target_, c, flags != 0, k.drawable))
          << "clip " << k.clip.x << "," << k.clip.y << " limit " << k.limit.x << "," << k.limit.y;
    }
  }
}

TEST_F(ScaledSpriteTest, OnTheScreenKeepsToTheClipThroughTheFlip) {
  const Copy c{0, 0, 5, 4, -2, 1, 13, 7};
  for (const int32_t flags : {int32_t{0}, int32_t{GfxScaleKeyed}}) {
    BeginOn(GfxScreenTarget());
    GfxSetClip(1, 2, 9, 4);
    EXPECT_EQ(Draw(pattern_, c, flags), 1);
    GfxEndDraw();
    EXPECT_TRUE(ShowsNearest(GfxScreenTarget(), c, flags != 0, {1, 2, 9, 4})) << flags;
    ASSERT_EQ(GfxFlip(0), 1);
    EXPECT_TRUE(ShowsNearest(GfxScreenTarget(), c, flags != 0, {1, 2, 9, 4}))
        << flags << " after the flip";
  }
}

// A frame drawn as the last one shows nothing anew; once the sprite's pixels
// change, the same call shows its rectangle anew with the new pixels.
TEST_F(ScaledSpriteTest, TheScreensFrameRecordSeesTheSpriteChange) {
  const Copy c{0, 0, 5, 4, 2, 1, 8, 6};
  auto frame = [&] {
    BeginOn(GfxScreenTarget());
    EXPECT_EQ(Draw(pattern_, c, GfxScaleSmooth), 1);
    GfxEndDraw();
    EXPECT_EQ(GfxFlip(0), 1);
  };
  frame();
  frame();
  int32_t x = 0, y = 0, w = 0, h = 0;
  EXPECT_EQ(TestLastShownBox(&x, &y, &w, &h), 0) << "the same frame again shows nothing anew";
  ASSERT_EQ(GfxBeginDraw(GfxSpriteTarget(pattern_)), 1);
  GfxFillRect(0, 0, kPatternWidth, kPatternHeight, 0x0000FF);
  GfxEndDraw();
  frame();
  ASSERT_EQ(TestLastShownBox(&x, &y, &w, &h), 1);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 1);
  EXPECT_EQ(w, 8);
  EXPECT_EQ(h, 6);
  EXPECT_EQ(ScreenPixel(5, 4), 0x0000FFu);
  EXPECT_EQ(ScreenPixel(1, 4), kUnder);
}

// The copy takes the pixels the sprite has when it is called, though the
// screen draws it at the flip: drawing on the sprite or freeing it after, in
// the same frame, changes nothing on the screen.
TEST_F(ScaledSpriteTest, OnTheScreenTheCopyTakesThePixelsOfTheCall) {
  const Copy c{0, 0, 5, 4, 0, 0, 10, 8};
  for (const bool freed : {false, true}) {
    GfxSprite pattern = SpriteOf(kPatternWidth, kPatternHeight, PatternPixel);
    BeginOn(GfxScreenTarget());
    EXPECT_EQ(Draw(pattern, c, 0), 1);
    GfxEndDraw();
    ASSERT_EQ(GfxBeginDraw(GfxSpriteTarget(pattern)), 1);
    GfxFillRect(0, 0, kPatternWidth, kPatternHeight, 0x0000FF);
    GfxEndDraw();
    if (freed) GfxFreeSprite(pattern);
    ASSERT_EQ(GfxFlip(0), 1);
    EXPECT_TRUE(ShowsNearest(GfxScreenTarget(), c, false, kEverywhere)) << freed;
    if (!freed) GfxFreeSprite(pattern);
  }
}

TEST_F(ScaledSpriteTest, RefusesWhatItCannotCopyAndDrawsNothing) {
  BeginOn(GfxSpriteTarget(target_));
  const Copy cases[] = {
      {0, 0, 5, 4, 0, 0, 0, 4},
      {0, 0, 5, 4, 0, 0, 4, 0},
      {0, 0, 5, 4, 0, 0, -3, 4},
      {0, 0, 0, 4, 0, 0, 4, 4},
      {0, 0, 5, -1, 0, 0, 4, 4},
      {5, 0, 3, 3, 0, 0, 4, 4},
      {-3, 0, 3, 3, 0, 0, 4, 4},
      {0, INT32_MIN, 5, INT32_MAX, 0, 0, 4, 4},
      {INT32_MAX, 0, INT32_MAX, 1, 0, 0, 4, 4},
  };
  for (const Copy& c : cases)
    EXPECT_EQ(Draw(pattern_, c, 0), 0)
        << c.sx << "," << c.sy << " " << c.sw << "x" << c.sh << " onto " << c.dw << "x" << c.dh;
  const Copy whole{0, 0, 5, 4, 0, 0, 8, 8};
  EXPECT_EQ(Draw(nullptr, whole, 0), 0);
  EXPECT_EQ(Draw(target_, whole, 0), 0) << "onto itself";
  EXPECT_EQ(Draw(GfxScreenTarget(), whole, 0), 0) << "the back buffer is no sprite";
  GfxEndDraw();
  EXPECT_EQ(Draw(pattern_, whole, 0), 0) << "no begun target";
  EXPECT_TRUE(ShowsNearest(target_, whole, false, {0, 0, 0, 0}));
}

TEST_F(ScaledSpriteTest, TheDrawAreaIsTheTargetItsLimitAndTheClip) {
  int32_t x = 1, y = 1, w = 1, h = 1;
  EXPECT_EQ(GfxGetDrawArea(&x, &y, &w, &h), 0) << "none begun";
  EXPECT_EQ(x + y + w + h, 0);
  ASSERT_EQ(GfxBeginDraw(GfxSpriteTarget(target_)), 1);
  EXPECT_EQ(GfxGetDrawArea(&x, &y, &w, &h), 1);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  GfxLimitSprite(target_, 2, 3, 100, 100);
  GfxSetClip(-5, 4, 9, 2);
  EXPECT_EQ(GfxGetDrawArea(&x, &y, &w, &h), 1);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 4);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  GfxSetClip(0, 0, 0, 0);
  EXPECT_EQ(GfxGetDrawArea(&x, &y, &w, &h), 1);
  EXPECT_EQ(w * h, 0);
  EXPECT_EQ(GfxGetDrawArea(nullptr, &y, &w, &h), 0);
  GfxEndDraw();
  GfxUnlimitSprite(target_);
}
