// The clip of the begun target and the limit of a sprite: every kind of
// drawing keeps inside both, whatever the rectangle's numbers.
#include <climits>

#include "platform_fixture.h"

namespace {

constexpr int32_t kW = 64;
constexpr int32_t kH = 48;
constexpr uint32_t kPaper = 0x102030;
constexpr uint32_t kInk = 0x00FF00;

struct Rect {
  int32_t x, y, width, height;
};

// The part of the rectangle on the sprite, end exclusive; empty when it
// clips everything away.
struct Expected {
  int64_t x0, y0, x1, y1;
  bool Inside(int32_t x, int32_t y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// The expected areas are written out by hand, so the edge arithmetic is tested and not repeated.
// "The whole range" is empty because INT32_MIN + INT32_MAX is -1, an end left of the sprite, while
// -100 + INT32_MAX still lies far past 64. "At the far right" adds INT32_MAX to itself, which 32
// bits can't hold: a wrapped sum would be -2.
const struct {
  const char* name;
  Rect clip;
  Expected on;
} kClips[] = {
    {"inside", {10, 8, 20, 12}, {10, 8, 30, 20}},
    {"over the top-left corner", {-5, -5, 10, 10}, {0, 0, 5, 5}},
    {"over the bottom-right corner", {60, 40, 100, 100}, {60, 40, 64, 48}},
    {"the whole range", {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {0, 0, 0, 0}},
    {"from the far left", {-100, -100, INT32_MAX, INT32_MAX}, {0, 0, 64, 48}},
    {"at the far right", {INT32_MAX, 0, INT32_MAX, 10}, {0, 0, 0, 0}},
    {"at the far left", {INT32_MIN, 0, 100, 10}, {0, 0, 0, 0}},
    {"zero width", {5, 5, 0, 10}, {0, 0, 0, 0}},
    {"zero height", {5, 5, 10, 0}, {0, 0, 0, 0}},
    {"negative size", {30, 30, -10, -10}, {0, 0, 0, 0}},
    {"most negative size", {30, 30, INT32_MIN, INT32_MIN}, {0, 0, 0, 0}},
    {"huge from the origin", {0, 0, INT32_MAX, INT32_MAX}, {0, 0, 64, 48}},
};

class ClipTest : public PlatformTest {
 protected:
  // GoogleTest builds a new fixture for each test, so a limit left on one test's sprite never
  // reaches the next.
  void SetUp() override {
    PlatformTest::SetUp();
    sprite_ = GfxCreateSprite(kW, kH);
    ASSERT_NE(sprite_, nullptr);
  }
  void TearDown() override {
    GfxFreeSprite(sprite_);
    PlatformTest::TearDown();
  }
  // Leaves the sprite begun and all paper. That needs a sprite without a limit, since a limit
  // would keep the paper off the old ink around it.
  void Begin() {
    ASSERT_EQ(GfxBeginDraw(GfxSpriteTarget(sprite_)), 1);
    GfxFillRect(0, 0, kW, kH, kPaper);
  }
  // Fills, lines, plots and text over the whole sprite.
  static void DrawEverything() {
    // Ends at column and row -1, so it must touch nothing; the next fill is the one that covers
    // the whole sprite.
    GfxFillRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, kInk);
    GfxFillRect(-1, -1, kW + 2, kH + 2, kInk);
    for (int32_t y = -2; y < kH + 2; y += 3) GfxLine(-5, y, kW + 10, 7, kInk);
    // Both ends miss the sprite: x = -1 gives y = -1, and x = 64 is one past the last column.
    for (int32_t x = -1; x <= kW; x++) GfxPlot(x, x % kH, kInk);
    GfxSetTextColor(0, 255, 0);
    for (int32_t y = -4; y < kH; y += 8) {
      GfxSetTextPos(-3, y);
      GfxDrawText("WWWWWWWWWW\xE4\xB8\xAD\xE4\xB8\xAD");
    }
  }
  // Pixels changed outside the expected area, and pixels left inside it
  // where the whole-sprite fill must have reached.
  void Check(const Expected& on) const {
    int32_t outside = 0, missed = 0;
    for (int32_t y = 0; y < kH; y++)
      for (int32_t x = 0; x < kW; x++) {
        const uint32_t p = GfxReadPixel(sprite_, x, y);
        if (on.Inside(x, y))
          missed += p == kPaper;
        else
          outside += p != kPaper;
      }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(missed, 0);
  }
  GfxSprite sprite_ = nullptr;
};

}  // namespace

TEST_F(ClipTest, DrawingKeepsInsideTheClip) {
  for (const auto& c : kClips) {
    SCOPED_TRACE(c.name);
    Begin();
    GfxSetClip(c.clip.x, c.clip.y, c.clip.width, c.clip.height);
    // Varies the text mode with the table: 10 gives 0, 5 gives 1 and -5 gives -1.
    GfxSetTextTransparent(c.clip.x % 2);
    DrawEverything();
    Check(c.on);
  }
}

TEST_F(ClipTest, BeginDrawLiftsTheClip) {
  Begin();
  GfxSetClip(0, 0, 0, 0);
  // Begun again without an end. Had the empty clip survived, all 64 x 48 = 3072 pixels would stay
  // paper and count as missed.
  Begin();
  DrawEverything();
  Check({0, 0, kW, kH});
}

TEST_F(ClipTest, ALimitHoldsForEveryBegunDrawingUntilLifted) {
  for (const auto& c : kClips) {
    SCOPED_TRACE(c.name);
    Begin();
    GfxEndDraw();
    EXPECT_EQ(GfxLimitSprite(sprite_, c.clip.x, c.clip.y, c.clip.width, c.clip.height), 1);
    ASSERT_EQ(GfxBeginDraw(GfxSpriteTarget(sprite_)), 1);  // a handler's own begin
    DrawEverything();
    Check(c.on);
    // Lifted before the next round, whose Begin must paint the whole sprite.
    GfxUnlimitSprite(sprite_);
  }
  Begin();
  DrawEverything();
  Check({0, 0, kW, kH});
}

TEST_F(ClipTest, TheClipNarrowsTheLimit) {
  Begin();
  ASSERT_EQ(GfxLimitSprite(sprite_, 10, 10, 30, 30), 1);
  GfxSetClip(0, 0, 20, 20);
  DrawEverything();
  // The limit spans 10 to 40 and the clip 0 to 20, so only 10 to 20 is left both ways.
  Check({10, 10, 20, 20});
  // Replaces the first limit: the white fill now reaches 5 to 15, so (15, 15) keeps its earlier
  // drawing and (4, 4), outside both limits, is still paper.
  GfxLimitSprite(sprite_, 5, 5, 10, 10);  // limited again while begun
  GfxFillRect(0, 0, kW, kH, 0xFFFFFF);
  EXPECT_EQ(GfxReadPixel(sprite_, 5, 5), 0xFFFFFFu);
  EXPECT_NE(GfxReadPixel(sprite_, 15, 15), 0xFFFFFFu);  // drawn before, not now
  EXPECT_NE(GfxReadPixel(sprite_, 15, 15), kPaper);
  EXPECT_EQ(GfxReadPixel(sprite_, 4, 4), kPaper);
}

TEST_F(ClipTest, LimitsRefuseNullAndTheScreen) {
  EXPECT_EQ(GfxLimitSprite(nullptr, 0, 0, 5, 5), 0);
  EXPECT_EQ(GfxUnlimitSprite(nullptr), 0);
  ASSERT_EQ(GfxOpenScreen(kW, kH, 32, "clip"), 1);
  EXPECT_EQ(GfxLimitSprite(GfxScreenTarget(), 0, 0, 5, 5), 0);
  EXPECT_EQ(GfxUnlimitSprite(GfxScreenTarget()), 0);
  GfxSetClip(0, 0, 1, 1);  // nothing begun: nothing to clip
  GfxClear(1, 2, 3);
  // The far corner lies outside the 1 x 1 clip, so its new color shows that the clear ignored it.
  // Red is the low byte.
  EXPECT_EQ(ScreenPixel(kW - 1, kH - 1), 0x030201u);
}

TEST_F(ClipTest, SpritesDrawnOnTheBegunScreenKeepInsideTheClip) {
  ASSERT_EQ(GfxOpenScreen(kW, kH, 32, "clip"), 1);
  ASSERT_EQ(GfxBeginDraw(GfxSpriteTarget(sprite_)), 1);
  GfxFillRect(0, 0, kW, kH, kInk);
  GfxEndDraw();
  for (const auto& c : kClips) {
    SCOPED_TRACE(c.name);
    // Equals kPaper, and wipes the ink of the round before.
    GfxClear(0x30, 0x20, 0x10);
    ASSERT_EQ(GfxBeginDraw(GfxScreenTarget()), 1);
    GfxSetClip(c.clip.x, c.clip.y, c.clip.width, c.clip.height);
    EXPECT_EQ(GfxDrawSprite(sprite_, 0, 0), 1);
    EXPECT_EQ(GfxDrawSpriteKeyed(sprite_, 0, 0), 1);
    EXPECT_EQ(GfxDrawSpriteRect(sprite_, 0, 0, 0, 0, kW, kH), 1);
    GfxEndDraw();
    // Counts both errors at once: ink outside the clip and no ink inside it.
    int32_t wrong = 0;
    for (int32_t y = 0; y < kH; y++)
      for (int32_t x = 0; x < kW; x++) wrong += (ScreenPixel(x, y) == kInk) != c.on.Inside(x, y);
    EXPECT_EQ(wrong, 0);
    GfxDrawSprite(sprite_, 0, 0);  // no longer begun: the clip is gone
    EXPECT_EQ(ScreenPixel(0, 0), kInk);
  }
}
