#include "frame_driver.h"

namespace {

class CursorTest : public FrameTest {};

::testing::AssertionResult SpriteShows(const CursorSprite* cursor, const CursorArt& art) {
  if (cursor == nullptr) return ::testing::AssertionFailure() << "no cursor";
  // The sizes are compared before any pixel is read, so the loops below stay inside both the
  // sprite and the picture's rows.
  if (cursor->width != art.width || cursor->height != art.height ||
      cursor->hotspotX != art.hotspotX || cursor->hotspotY != art.hotspotY ||
      GfxSpriteWidth(cursor->sprite) != art.width ||
      GfxSpriteHeight(cursor->sprite) != art.height) {
    return ::testing::AssertionFailure() << "size or hotspot differ";
  }
  for (int32_t row = 0; row < art.height; ++row) {
    for (int32_t column = 0; column < art.width; ++column) {
      const uint32_t actual = GfxReadPixel(GfxSpriteTarget(cursor->sprite), column, row);
      if (actual != ArtColor(art.rows[row][column])) {
        return ::testing::AssertionFailure()
               << "pixel (" << column << ", " << row << ") is 0x" << std::hex << actual;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_F(CursorTest, SpritesHoldThePicturesPixelForPixel) {
  Frame();
  EXPECT_TRUE(SpriteShows(Manager.cursors.arrow, ArrowArt));
  EXPECT_TRUE(SpriteShows(Manager.cursors.sizeWE, SizeWEArt));
  EXPECT_TRUE(SpriteShows(Manager.cursors.sizeNS, SizeNSArt));
  EXPECT_TRUE(SpriteShows(Manager.cursors.sizeNWSE, SizeNWSEArt));
  EXPECT_TRUE(SpriteShows(Manager.cursors.sizeNESW, SizeNESWArt));
  EXPECT_TRUE(SpriteShows(Manager.cursors.iBeam, IBeamArt));
  EXPECT_TRUE(SpriteShows(Manager.cursors.no, NoArt));

  // The image tables themselves, against the pictures.
  const struct {
    const CursorImage& image;
    const CursorArt& art;
  } images[] = {{ArrowCursorImage, ArrowArt},
                {SizeWECursorImage, SizeWEArt},
                {SizeNSCursorImage, SizeNSArt},
                {SizeNWSECursorImage, SizeNWSEArt},
                {SizeNESWCursorImage, SizeNESWArt},
                {IBeamCursorImage, IBeamArt},
                {NoCursorImage, NoArt}};
  for (const auto& [image, art] : images) {
    ASSERT_EQ(image.width, art.width);
    ASSERT_EQ(image.height, art.height);
    EXPECT_EQ(image.hotspotX, art.hotspotX);
    EXPECT_EQ(image.hotspotY, art.hotspotY);
    for (int32_t i = 0; i < art.width * art.height; ++i) {
      ASSERT_EQ(image.pixels[i], ArtColor(art.rows[i / art.width][i % art.width])) << i;
    }
  }
  // The hotspots: the arrow's tip, and the white pixel one right of and below
  // the centre of each double arrow.
  EXPECT_EQ(ArrowCursorImage.pixels[0], NearBlack);
  EXPECT_EQ(SizeWECursorImage.pixels[5 * 21 + 11], White);
  EXPECT_EQ(SizeWECursorImage.pixels[4 * 21 + 10], NearBlack);
  EXPECT_EQ(SizeNSCursorImage.pixels[11 * 9 + 5], White);
  EXPECT_EQ(SizeNSCursorImage.pixels[10 * 9 + 4], NearBlack);
  // The diagonals mirror each other, and their hotspots lie on the shaft at
  // the middle row; the I-beam's on the middle of its stem.
  for (int32_t row = 0; row < 15; ++row) {
    for (int32_t column = 0; column < 16; ++column) {
      ASSERT_EQ(SizeNWSECursorImage.pixels[row * 16 + column],
                SizeNESWCursorImage.pixels[row * 16 + 15 - column]);
    }
  }
  EXPECT_EQ(SizeNWSECursorImage.hotspotX + SizeNESWCursorImage.hotspotX, 15);
  EXPECT_EQ(SizeNWSECursorImage.pixels[7 * 16 + 8], NearBlack);
  EXPECT_EQ(SizeNWSECursorImage.pixels[7 * 16 + 7], NearBlack);
  EXPECT_EQ(IBeamCursorImage.pixels[9 * 9 + 4], NearBlack);
  EXPECT_EQ(IBeamCursorImage.pixels[9 * 9 + 3], White);
  EXPECT_EQ(IBeamCursorImage.pixels[9 * 9 + 5], White);
}

TEST_F(CursorTest, KeyedCopyKeepsNearBlackAndLeavesOutTransparentPixels) {
  // A back buffer that is not the usual background shows what shines through.
  const struct {
    int32_t x, y;
  } spots[] = {{100, 120}, {0, 0}, {ScreenWidth - 1, ScreenHeight - 1}, {ScreenWidth - 3, 7}};
  // The spots on the right and bottom edges leave only part of the arrow on the screen: one pixel
  // at the last corner, three columns at ScreenWidth - 3. Drawing has to clip there and still
  // place the rest correctly.
  for (const auto& spot : spots) {
    SCOPED_TRACE(::testing::Message() << "mouse at " << spot.x << ", " << spot.y);
    MoveMouseTo(spot.x, spot.y);
    GfxClear(200, 40, 10);
    // Updates directly, so that the color just cleared to is what lies under the cursor.
    ASSERT_EQ(UpdateScreenWindows(), 1);
    ASSERT_EQ(Manager.mouse.x, spot.x);
    ASSERT_EQ(Manager.mouse.y, spot.y);
    EXPECT_EQ(ScreenPixel(spot.x, spot.y), NearBlack);
    EXPECT_TRUE(CursorAt(ArrowArt, spot.x, spot.y, Rgb(200, 40, 10)));
  }
  // Nothing of the arrow lands outside its 12 x 21 box.
  MoveMouseTo(100, 120);
  Frame();
  // With its tip at (100, 120) the arrow fills columns 100 to 111 and rows 120 to 140. The four
  // points each lie one pixel beyond one side.
  EXPECT_EQ(ScreenPixel(99, 120), Background);
  EXPECT_EQ(ScreenPixel(100, 119), Background);
  EXPECT_EQ(ScreenPixel(100, 141), Background);
  EXPECT_EQ(ScreenPixel(112, 131), Background);
}

// What the first frame makes of each cursor when one step of its creation fails.
enum class Made { Drawn, Missing, Blank };

TEST_F(CursorTest, FailedCreationLeavesThatCursorOutForGood) {
  const struct {
    const char* what;
    uint32_t mask;
    int64_t n;
    Made arrow, sizeWE, sizeNS, sizeNWSE = Made::Drawn;
  } cases[] = {
      {"arrow record", FaultAlloc, 1, Made::Missing, Made::Drawn, Made::Drawn},
      {"arrow sprite", FaultCreateSprite, 1, Made::Missing, Made::Drawn, Made::Drawn},
      {"west-east sprite", FaultCreateSprite, 2, Made::Drawn, Made::Missing, Made::Drawn},
      {"west-east record", FaultAlloc, 2, Made::Drawn, Made::Missing, Made::Drawn},
      {"north-south record", FaultAlloc, 3, Made::Drawn, Made::Drawn, Made::Missing},
      {"north-south sprite", FaultCreateSprite, 3, Made::Drawn, Made::Drawn, Made::Missing},
      {"arrow drawing", FaultBeginDraw, 1, Made::Blank, Made::Drawn, Made::Drawn},
      {"north-south drawing", FaultBeginDraw, 3, Made::Drawn, Made::Drawn, Made::Blank},
      {"diagonal record", FaultAlloc, 4, Made::Drawn, Made::Drawn, Made::Drawn, Made::Missing},
      {"diagonal sprite", FaultCreateSprite, 4, Made::Drawn, Made::Drawn, Made::Drawn,
       Made::Missing},
      {"diagonal drawing", FaultBeginDraw, 4, Made::Drawn, Made::Drawn, Made::Drawn, Made::Blank},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetManager();
    // A sizeable window: its left band chooses the west-east cursor, its top
    // band the north-south one, its top-left corner a diagonal, its client
    // area the arrow.
    ScreenWindow* window =
        OpenColored(100, 100, 300, 200, FlagSizeable | FlagTitleBar | FlagSizeCorners, 0x203040);
    ASSERT_NE(window, nullptr);
    MoveMouseTo(20, 20);
    TestFailNth(c.mask, c.n);
    ASSERT_EQ(Frame(), 1);
    TestFailNth(0, 0);
    EXPECT_EQ(Manager.frameUpdateStarted, 1);
    EXPECT_EQ(Manager.cursors.arrow == nullptr, c.arrow == Made::Missing);
    EXPECT_EQ(Manager.cursors.sizeWE == nullptr, c.sizeWE == Made::Missing);
    EXPECT_EQ(Manager.cursors.sizeNS == nullptr, c.sizeNS == Made::Missing);
    EXPECT_EQ(Manager.cursors.current, Manager.cursors.arrow);
    EXPECT_EQ(Manager.cursors.background, Manager.cursors.arrow);

    TestResetCounters();
    const struct {
      int32_t x, y;
      Made made;
      const CursorArt& art;
      uint32_t under;
    } hovers[] = {
        {20, 20, c.arrow, ArrowArt, Background},
        {250, 250, c.arrow, ArrowArt, 0x203040},
        {101, 200, c.sizeWE, SizeWEArt, SpritePixel(window, 1, 100)},
        {250, 100, c.sizeNS, SizeNSArt, SpritePixel(window, 150, 0)},
        {101, 101, c.sizeNWSE, SizeNWSEArt, SpritePixel(window, 1, 1)},
        {20, 20, c.arrow, ArrowArt, Background},
    };
    for (const auto& h : hovers) {
      SCOPED_TRACE(::testing::Message() << "hover at " << h.x << ", " << h.y);
      HoverAt(h.x, h.y);
      const uint32_t hotspotColor = ArtColor(h.art.rows[h.art.hotspotY][h.art.hotspotX]);
      if (h.made == Made::Drawn) {
        EXPECT_TRUE(CursorAt(h.art, h.x, h.y));
      } else {
        EXPECT_EQ(ScreenPixel(h.x, h.y), h.under)
            << "no cursor expected, found 0x" << std::hex << ScreenPixel(h.x, h.y);
        EXPECT_NE(ScreenPixel(h.x, h.y), hotspotColor);
      }
      if (h.made == Made::Missing) {
        EXPECT_EQ(Manager.cursors.current, nullptr);
      }
    }
    // Later frames never try again.
    EXPECT_EQ(TestCallCount(FaultAlloc | FaultCreateSprite | FaultBeginDraw), 0);
    EXPECT_EQ(Manager.cursors.arrow == nullptr, c.arrow == Made::Missing);
    EXPECT_EQ(Manager.cursors.sizeWE == nullptr, c.sizeWE == Made::Missing);
    EXPECT_EQ(Manager.cursors.sizeNS == nullptr, c.sizeNS == Made::Missing);
    EXPECT_EQ(Manager.cursors.sizeNWSE == nullptr, c.sizeNWSE == Made::Missing);
  }
}

TEST_F(CursorTest, NullOrEmptyImageMakesNoSprite) {
  const uint32_t pixel = White;
  // The pixel pointer is valid in each of these, so the zero or negative size alone must cause the
  // refusal.
  const CursorImage empty[] = {{0, 5, 0, 0, &pixel}, {5, 0, 0, 0, &pixel}, {-1, 1, 0, 0, &pixel}};
  const int64_t allocations = TestTotalAllocations();
  EXPECT_EQ(CreateCursorSprite(nullptr), nullptr);
  for (const CursorImage& image : empty) EXPECT_EQ(CreateCursorSprite(&image), nullptr);
  // The refusal has to come before anything is allocated.
  EXPECT_EQ(TestTotalAllocations(), allocations);
}

}  // namespace

// A program that shows the system's cursor asks which one to show and has
// Vantrel draw none of its own.
TEST_F(CursorTest, TheChosenCursorIsToldAndNeedNotBeDrawn) {
  ScreenWindow* window =
      OpenScreenWindow(100, 100, 200, 100, FlagSizeable | FlagTitleBar | FlagSizeCorners, "W");
  ASSERT_NE(window, nullptr);
  const int32_t right = 100 + window->outerWidth - 1;
  const int32_t bottom = 100 + window->outerHeight - 1;
  const struct {
    int32_t x, y, cursor;
  } spots[] = {
      {50, 50, CursorArrow},        {150, 150, CursorArrow},         {right, 150, CursorSizeWE},
      {150, 100, CursorSizeNS},     {100, 150, CursorSizeWE},        {100, 100, CursorSizeNWSE},
      {right, 100, CursorSizeNESW}, {right, bottom, CursorSizeNWSE}, {101, bottom, CursorSizeNESW}};
  for (const auto& spot : spots) {
    SCOPED_TRACE(::testing::Message() << spot.x << ", " << spot.y);
    ASSERT_EQ(SetSoftwareCursor(1), 1);
    HoverAt(spot.x, spot.y);
    EXPECT_EQ(GetMouseCursor(), spot.cursor);
    const CursorArt& art = spot.cursor == CursorSizeWE     ? SizeWEArt
                           : spot.cursor == CursorSizeNS   ? SizeNSArt
                           : spot.cursor == CursorSizeNWSE ? SizeNWSEArt
                           : spot.cursor == CursorSizeNESW ? SizeNESWArt
                                                           : ArrowArt;
    EXPECT_TRUE(CursorAt(art, spot.x, spot.y));
    ASSERT_EQ(SetSoftwareCursor(0), 1);
    Frame();
    EXPECT_EQ(GetMouseCursor(), spot.cursor) << "still chosen";
    EXPECT_FALSE(CursorAt(art, spot.x, spot.y)) << "but not drawn";
  }
  SetSoftwareCursor(1);
  TestFailAlways(FaultReadMouse, 1);
  Frame();
  EXPECT_EQ(GetMouseCursor(), CursorNone) << "no mouse, no cursor";
}
