// A sprite copied onto the begun target: a sprite or the screen, keeping to
// the target's edges, its limit and the clip, opaque or keyed.
#include <climits>
#include <cstdio>
#include <string>

#include "platform_fixture.h"
#include "tests/color_text.h"

namespace {

// Differs from black and from the pattern's colors, so an untouched pixel cannot pass for a copied
// one.
constexpr uint32_t kUnder = 0x203040;
constexpr int32_t kWidth = 8;
constexpr int32_t kHeight = 6;

// Holds 64-bit values so that x + width cannot overflow for 32-bit input. The right and bottom
// edges are exclusive, and a zero or negative size holds no pixel.
struct Rect {
  int64_t x, y, width, height;
  bool Holds(int32_t px, int32_t py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
};
// Starts at INT32_MIN and reaches past INT32_MAX, so it limits no 32-bit position.
constexpr Rect kEverywhere{INT32_MIN, INT32_MIN, int64_t{1} << 33, int64_t{1} << 33};

// A 3 x 2 sprite whose pixels all differ, one of them black for the keyed copy.
uint32_t PatternPixel(int64_t x, int64_t y) {
  // Pixel (0, 0) is 0x010010 and (2, 1) is 0x020030. The black one is (1, 1).
  return x == 1 && y == 1 ? 0 : 0x010000u * static_cast<uint32_t>(y + 1) + 0x10u * (x + 1);
}

// The caller owns the sprite and must free it. Drawing is ended before returning, so another
// target can be begun.
GfxSprite PatternSprite() {
  GfxSprite sprite = GfxCreateSprite(3, 2);
  GfxBeginDraw(GfxSpriteTarget(sprite));
  for (int32_t y = 0; y < 2; y++)
    for (int32_t x = 0; x < 3; x++) GfxPlot(x, y, PatternPixel(x, y));
  GfxEndDraw();
  return sprite;
}

// What (px, py) shows once the pattern is copied to (x, y) over kUnder, where
// drawing may go.
uint32_t Expected(int64_t x, int64_t y, int32_t px, int32_t py, bool keyed, const Rect& drawable) {
  // Worked out in 64 bits: for a copy at INT32_MIN, pixel 7 is 2147483655 columns in, too many for
  // 32 bits.
  const int64_t sx = px - x, sy = py - y;
  if (!drawable.Holds(px, py) || sx < 0 || sy < 0 || sx >= 3 || sy >= 2) return kUnder;
  const uint32_t pixel = PatternPixel(sx, sy);
  return keyed && pixel == 0 ? kUnder : pixel;
}

::testing::AssertionResult Shows(GfxTarget target, int64_t x, int64_t y, bool keyed,
                                 const Rect& drawable) {
  // Checks the whole target, not only the copied area, so stray writes are found too. It stops at
  // the first wrong pixel and names it.
  for (int32_t py = 0; py < kHeight; py++) {
    for (int32_t px = 0; px < kWidth; px++) {
      const uint32_t want = Expected(x, y, px, py, keyed, drawable);
      const uint32_t got = GfxReadPixel(target, px, py);
      if (got != want) {
        return ::testing::AssertionFailure()
               << "pixel " << px << "," << py << " is " << Hex(got) << ", not " << Hex(want);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

struct Position {
  int32_t x, y;
};
// Covers copies inside, cut at an edge and wholly outside the 8 x 6 target. At (6, 5) only two
// pixels of the top row land, while (8, 6) and (-3, 0) just miss. At INT32_MAX, adding the
// sprite's width of 3 would overflow 32 bits.
const Position kPositions[] = {
    {2, 2},
    {0, 0},
    {-1, -1},
    {-2, 0},
    {6, 5},
    {7, 0},
    {8, 6},
    {-3, 0},
    {INT32_MIN, 0},
    {0, INT32_MAX},
    {INT32_MIN, INT32_MIN},
    {INT32_MAX, INT32_MAX},
};

class SpriteOnTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // The screen has the same size as target_, so BeginOn and Shows work for either.
    ASSERT_EQ(GfxOpenScreen(kWidth, kHeight, 32, "sprites"), 1);
    pattern_ = PatternSprite();
    target_ = GfxCreateSprite(kWidth, kHeight);
    ASSERT_NE(pattern_, nullptr);
    ASSERT_NE(target_, nullptr);
  }
  void TearDown() override {
    // The sprites are freed before the base TearDown shuts the platform down.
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

TEST_F(SpriteOnTest, CopiesOntoASpriteClippedAtEveryEdge) {
  for (const bool keyed : {false, true}) {
    for (const Position& at : kPositions) {
      BeginOn(GfxSpriteTarget(target_));
      // The copy reports success even when no pixel lands on the target, as at (8, 6).
      EXPECT_EQ(GfxDrawSpriteOn(pattern_, at.x, at.y, keyed ? 1 : 0), 1);
      GfxEndDraw();
      EXPECT_TRUE(Shows(target_, at.x, at.y, keyed, kEverywhere))
          << (keyed ? "keyed" : "opaque") << " at " << at.x << "," << at.y;
    }
  }
}

TEST_F(SpriteOnTest, KeepsToTheClipAndTheSpritesLimit) {
  struct Case {
    Rect clip, limit;
    Rect drawable;  // where the two overlap
  };
  // The third case overlaps columns 1 to 3 with 3 to 6 and rows 1 to 3 with 2 to 5, leaving column
  // 3, rows 2 and 3. In the last, INT32_MIN + INT32_MAX is -1, so the clip ends left of pixel 0
  // and nothing may be drawn.
  const Case cases[] = {
      {{2, 2, 2, 1}, {0, 0, 8, 6}, {2, 2, 2, 1}},
      {{0, 0, 8, 6}, {3, 2, 1, 2}, {3, 2, 1, 2}},
      {{1, 1, 3, 3}, {3, 2, 4, 4}, {3, 2, 1, 2}},
      {{2, 2, 0, 5}, {0, 0, 8, 6}, {0, 0, 0, 0}},
      {{0, 0, 8, 6}, {2, 2, -1, 3}, {0, 0, 0, 0}},
      {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {0, 0, 8, 6}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // The background goes in before the limit and clip are set, because they would hold back the
    // fill as well.
    BeginOn(GfxSpriteTarget(target_));
    GfxLimitSprite(target_, static_cast<int32_t>(c.limit.x), static_cast<int32_t>(c.limit.y),
                   static_cast<int32_t>(c.limit.width), static_cast<int32_t>(c.limit.height));
    GfxSetClip(static_cast<int32_t>(c.clip.x), static_cast<int32_t>(c.clip.y),
               static_cast<int32_t>(c.clip.width), static_cast<int32_t>(c.clip.height));
    EXPECT_EQ(GfxDrawSpriteOn(pattern_, 2, 2, 0), 1);
    GfxEndDraw();
    // The limit belongs to the sprite and target_ is used again, so it is lifted before the next
    // case fills the whole sprite.
    GfxUnlimitSprite(target_);
    EXPECT_TRUE(Shows(target_, 2, 2, false, c.drawable))
        << "clip " << c.clip.x << "," << c.clip.y << " limit " << c.limit.x << "," << c.limit.y;
  }
}

TEST_F(SpriteOnTest, OnTheScreenKeepsToTheProgramsClip) {
  for (const bool keyed : {false, true}) {
    BeginOn(GfxScreenTarget());
    // Of the pattern at (2, 1), only (3, 2) and (4, 2) are inside this clip. The first is the
    // pattern's black pixel, so it shows black when opaque and kUnder when keyed.
    GfxSetClip(3, 2, 5, 1);
    EXPECT_EQ(GfxDrawSpriteOn(pattern_, 2, 1, keyed ? 1 : 0), 1);
    GfxEndDraw();
    EXPECT_TRUE(Shows(GfxScreenTarget(), 2, 1, keyed, {3, 2, 5, 1})) << keyed;
    ASSERT_EQ(GfxFlip(0), 1);
    EXPECT_TRUE(Shows(GfxScreenTarget(), 2, 1, keyed, {3, 2, 5, 1})) << "after the flip";
  }
}

TEST_F(SpriteOnTest, RefusesWhatItCannotCopyAndDrawsNothing) {
  BeginOn(GfxSpriteTarget(target_));
  // Marks one pixel, so a copy of the sprite onto itself would carry the mark to (1, 0), which is
  // checked below.
  GfxPlot(0, 0, 0x112233);
  EXPECT_EQ(GfxDrawSpriteOn(nullptr, 0, 0, 0), 0);
  EXPECT_EQ(GfxDrawSpriteOn(target_, 1, 0, 0), 0) << "onto itself";
  EXPECT_EQ(GfxDrawSpriteOn(target_, 0, 1, 1), 0) << "onto itself, keyed";
  EXPECT_EQ(GfxDrawSpriteOn(GfxScreenTarget(), 0, 0, 0), 0) << "the back buffer is no sprite";
  GfxEndDraw();
  EXPECT_EQ(GfxDrawSpriteOn(pattern_, 0, 0, 0), 0) << "no begun target";
  EXPECT_EQ(GfxReadPixel(target_, 0, 0), 0x112233u);
  EXPECT_EQ(GfxReadPixel(target_, 1, 0), kUnder);
  BeginOn(GfxScreenTarget());
  EXPECT_EQ(GfxDrawSpriteOn(GfxScreenTarget(), 1, 1, 0), 0) << "the screen onto itself";
  GfxEndDraw();
  // With an empty drawable area, Expected gives kUnder for every pixel, so this asks for an
  // untouched background.
  EXPECT_TRUE(Shows(GfxScreenTarget(), 0, 0, false, {0, 0, 0, 0}));
}
