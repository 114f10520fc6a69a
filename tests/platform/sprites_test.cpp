// Sprites: creation, the three copies to the back buffer and their clipping.
#include <climits>

#include "platform_fixture.h"

namespace {

// GfxReadPixel keeps red in the low byte, so this is red 0x40, green 0x30, blue 0x20. It must stay
// equal to what Clear() paints and differ from every pattern pixel, or a missing copy could pass
// unseen.
constexpr uint32_t kBackground = 0x203040;

// A 3 x 2 sprite whose pixels all differ, with one black pixel for the keyed copy.
GfxSprite PatternSprite() {
  // Each pixel codes its own place: row y + 1 in bits 16 and up, column x + 1 in bits 4 and up. So
  // (0, 0) is 0x010010 and (2, 1) is 0x020030, and a shifted or mirrored copy can't match.
  GfxSprite sprite = GfxCreateSprite(3, 2);
  GfxBeginDraw(GfxSpriteTarget(sprite));
  for (int32_t y = 0; y < 2; y++)
    for (int32_t x = 0; x < 3; x++) GfxPlot(x, y, 0x010000u * (y + 1) + 0x10u * (x + 1));
  // Overwrites 0x020020 with the one value that a keyed copy skips.
  GfxPlot(1, 1, 0x000000);
  GfxEndDraw();
  return sprite;
}

// The pixel expected at (px, py) after copying the pattern to (x, y) over the
// background, only within the clip rectangle.
uint32_t Expected(GfxSprite sprite, int64_t x, int64_t y, int32_t px, int32_t py, bool keyed) {
  // The 64-bit difference can't wrap: for px 7 and x INT32_MIN, sx is 2147483655, which the range
  // test below turns into background.
  int64_t sx = px - x, sy = py - y;
  if (sx < 0 || sy < 0 || sx >= 3 || sy >= 2) return kBackground;
  uint32_t pixel = GfxReadPixel(sprite, static_cast<int32_t>(sx), static_cast<int32_t>(sy));
  return keyed && pixel == 0 ? kBackground : pixel;
}

// A failed ASSERT leaves only this helper, so the caller's loop goes on with the next position and
// can report that one too.
void ExpectScreen(GfxSprite sprite, int64_t x, int64_t y, bool keyed, const char* what) {
  for (int32_t py = 0; py < GfxScreenHeight(); py++)
    for (int32_t px = 0; px < GfxScreenWidth(); px++)
      ASSERT_EQ(ScreenPixel(px, py), Expected(sprite, x, y, px, py, keyed))
          << what << " at (" << x << ", " << y << "), pixel " << px << "," << py;
}

struct Position {
  int32_t x, y;
};

// Chosen for a 3 x 2 sprite on the 8 x 6 screen. At (6, 5) only two pixels show, at (-1, -1) only
// sprite pixels (1, 1) and (2, 1), while (-3, 0) and (8, 6) lie just outside. The extreme values
// would overflow if the copy added the sprite's size, or negated them, in 32 bits.
const Position kPositions[] = {
    {2, 2},
    {0, 0},
    {-1, -1},
    {-2, 0},
    {0, -1},
    {6, 5},
    {7, 0},
    {0, 5},
    {-3, 0},
    {8, 6},
    {INT32_MIN, 0},
    {0, INT32_MIN},
    {INT32_MAX, 0},
    {0, INT32_MAX},
    {INT32_MIN, INT32_MIN},
    {INT32_MAX, INT32_MAX},
    {INT32_MAX - 1, INT32_MIN + 1},
};

class SpriteDrawTest : public PlatformTest {
 protected:
  // When an ASSERT fails here the test body is skipped but TearDown still runs, with sprite_ null
  // if the screen did not open.
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_EQ(GfxOpenScreen(8, 6, 32, "sprites"), 1);
    sprite_ = PatternSprite();
    ASSERT_NE(sprite_, nullptr);
  }
  void TearDown() override {
    GfxFreeSprite(sprite_);
    PlatformTest::TearDown();
  }
  void Clear() { GfxClear(0x40, 0x30, 0x20); }
  GfxSprite sprite_ = nullptr;
};

}  // namespace

TEST_F(PlatformTest, NewSpriteIsBlackAndHasItsSize) {
  GfxSprite sprite = GfxCreateSprite(5, 3);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(GfxSpriteWidth(sprite), 5);
  EXPECT_EQ(GfxSpriteHeight(sprite), 3);
  for (int32_t y = 0; y < 3; y++)
    for (int32_t x = 0; x < 5; x++) EXPECT_EQ(GfxReadPixel(sprite, x, y), 0u);
  EXPECT_EQ(TestLiveSprites(), 1);
  GfxFreeSprite(sprite);
  EXPECT_EQ(TestLiveSprites(), 0);
}

TEST_F(PlatformTest, CreateSpriteRefusesBadSizes) {
  // 65536 x 65536 is 2^32, which wraps to 0 in 32 bits. 16385 x 16385 is 268468225 pixels, which
  // fits, so a check for overflow alone would let it through.
  const Position sizes[] = {{0, 5},         {5, 0},         {-1, 5},
                            {5, -1},        {INT32_MIN, 1}, {1, INT32_MIN},
                            {65536, 65536}, {16385, 16385}, {INT32_MAX, INT32_MAX},
                            {INT32_MAX, 1}, {1, INT32_MAX}};
  for (const Position& size : sizes)
    EXPECT_EQ(GfxCreateSprite(size.x, size.y), nullptr) << size.x << " x " << size.y;
  EXPECT_EQ(TestLiveSprites(), 0);
}

TEST_F(PlatformTest, NullSpriteHasNoSizeAndFreeIgnoresIt) {
  EXPECT_EQ(GfxSpriteWidth(nullptr), 0);
  EXPECT_EQ(GfxSpriteHeight(nullptr), 0);
  EXPECT_EQ(GfxSpriteTarget(nullptr), nullptr);
  GfxFreeSprite(nullptr);
}

// Uses TEST without the fixture, so nothing has been started here. It also relies on no earlier
// test leaving a screen open, since it expects a null screen target.
TEST(SpriteWithoutPlatform, WorksBeforeStartAndWithoutScreen) {
  GfxSprite sprite = GfxCreateSprite(4, 4);
  ASSERT_NE(sprite, nullptr);
  ASSERT_EQ(GfxBeginDraw(GfxSpriteTarget(sprite)), 1);
  // Covers columns and rows 1 and 2, so (1, 2) turns green while (0, 0) keeps the black of a new
  // sprite.
  GfxFillRect(1, 1, 2, 2, 0x00FF00);
  GfxEndDraw();
  EXPECT_EQ(GfxReadPixel(sprite, 1, 2), 0x00FF00u);
  EXPECT_EQ(GfxReadPixel(sprite, 0, 0), 0u);
  EXPECT_EQ(GfxScreenTarget(), nullptr);
  EXPECT_EQ(GfxDrawSprite(sprite, 0, 0), 0);  // no screen to draw on
  GfxFreeSprite(sprite);
}

TEST_F(SpriteDrawTest, OpaqueCopyIsClippedAtEveryEdge) {
  for (const Position& at : kPositions) {
    Clear();
    // The copy must return 1 even where nothing of the sprite shows, as at (8, 6): being clipped
    // away is not a failure.
    ASSERT_EQ(GfxDrawSprite(sprite_, at.x, at.y), 1);
    ExpectScreen(sprite_, at.x, at.y, false, "opaque");
  }
}

TEST_F(SpriteDrawTest, KeyedCopyLeavesBlackOut) {
  for (const Position& at : kPositions) {
    // Without a fresh background, pixels of the previous position would remain and break the
    // comparison.
    Clear();
    ASSERT_EQ(GfxDrawSpriteKeyed(sprite_, at.x, at.y), 1);
    // At (2, 2) the sprite's black pixel (1, 1) falls on screen pixel (3, 3), which must still
    // show the background.
    ExpectScreen(sprite_, at.x, at.y, true, "keyed");
  }
}

TEST_F(SpriteDrawTest, RectCopyStaysInsideTheClipRectangle) {
  struct Case {
    int32_t x, y, clipX, clipY, clipWidth, clipHeight;
  };
  // The first case lets only screen pixel (3, 2) through, which is sprite pixel (1, 0). In the
  // third only the sprite's black pixel shows, and it must be copied as black. Zero and negative
  // sizes clip everything away, and so does a rectangle from INT32_MIN with size INT32_MAX, as it
  // ends at -1. From (4, 3) with size INT32_MAX the far edge passes the 32-bit range, yet pixel
  // (4, 3) must still show.
  const Case cases[] = {
      {2, 2, 3, 2, 1, 1},
      {2, 2, 0, 0, 8, 6},
      {-1, -1, 0, 0, 1, 1},
      {2, 2, 3, 3, 0, 5},
      {2, 2, 3, 3, 5, -4},
      {2, 2, -100, -100, 50, 50},
      {2, 2, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
      {2, 2, 4, 3, INT32_MAX, INT32_MAX},
      {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
  };
  for (const Case& c : cases) {
    Clear();
    ASSERT_EQ(GfxDrawSpriteRect(sprite_, c.x, c.y, c.clipX, c.clipY, c.clipWidth, c.clipHeight), 1);
    for (int32_t py = 0; py < 6; py++)
      for (int32_t px = 0; px < 8; px++) {
        // The far edges are exclusive and summed in 64 bits, since 4 + INT32_MAX overflows 32.
        bool inClip = px >= c.clipX && py >= c.clipY &&
                      int64_t{px} < int64_t{c.clipX} + c.clipWidth &&
                      int64_t{py} < int64_t{c.clipY} + c.clipHeight;
        // Expected() takes no clip rectangle, so the clip is applied here first.
        uint32_t want = inClip ? Expected(sprite_, c.x, c.y, px, py, false) : kBackground;
        ASSERT_EQ(ScreenPixel(px, py), want)
            << "clip " << c.clipX << "," << c.clipY << " " << c.clipWidth << "x" << c.clipHeight
            << " pixel " << px << "," << py;
      }
  }
}

TEST_F(SpriteDrawTest, RefusesNullSpriteAndTheScreenItself) {
  EXPECT_EQ(GfxDrawSprite(nullptr, 0, 0), 0);
  EXPECT_EQ(GfxDrawSpriteKeyed(nullptr, 0, 0), 0);
  EXPECT_EQ(GfxDrawSpriteRect(nullptr, 0, 0, 0, 0, 8, 6), 0);
  EXPECT_EQ(GfxDrawSprite(GfxScreenTarget(), 1, 1), 0);
  GfxFreeSprite(GfxScreenTarget());  // the back buffer is not a sprite
  // The width still being 8 shows that the screen outlived the attempt to free its target.
  EXPECT_EQ(GfxScreenWidth(), 8);
}

TEST_F(SpriteDrawTest, NoScreenMeansNothingToDrawOn) {
  // Closing the screen leaves sprite_ to the test, so TearDown still frees it.
  GfxCloseScreen();
  EXPECT_EQ(GfxDrawSprite(sprite_, 0, 0), 0);
  EXPECT_EQ(GfxDrawSpriteKeyed(sprite_, 0, 0), 0);
  EXPECT_EQ(GfxDrawSpriteRect(sprite_, 0, 0, 0, 0, 8, 6), 0);
}
