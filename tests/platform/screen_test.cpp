// Opening, closing, clearing and flipping the screen, what the window shows,
// and the pictures saved from it.
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform_fixture.h"

TEST_F(PlatformTest, DepthPicksTheFormatAndOddDepthsFail) {
  for (int32_t depth : {32, 24, 16}) {
    ASSERT_EQ(GfxOpenScreen(40, 30, depth, "depth"), 1) << depth;
    GfxClear(255, 128, 8);
    // Red is the lowest byte, so (255, 128, 8) reads back as 0x0880FF.
    EXPECT_EQ(ScreenPixel(39, 29), 0x0880FFu) << depth;  // the back buffer is exact at any depth
    EXPECT_EQ(GfxFlip(0), 1);
    EXPECT_EQ(GfxFlip(1), 1);
  }
  for (int32_t depth : {8, 0, 15, -32, 64}) {
    EXPECT_EQ(GfxOpenScreen(40, 30, depth, "depth"), 0) << depth;
  }
}

TEST_F(PlatformTest, BadScreenSizesFail) {
  // 65536 x 65536 has two plausible sides, but their product is 2 to the 32nd, which wraps to 0 in
  // 32 bits. A check on the pixel count needs wider arithmetic.
  const int32_t sizes[][2] = {{0, 10}, {10, 0}, {-1, 10}, {INT32_MAX, INT32_MAX}, {65536, 65536}};
  for (const auto& size : sizes) {
    EXPECT_EQ(GfxOpenScreen(size[0], size[1], 32, nullptr), 0) << size[0] << "x" << size[1];
    // A refused open must leave no half-made screen behind, neither a size nor a target.
    EXPECT_EQ(GfxScreenWidth(), 0);
    EXPECT_EQ(GfxScreenTarget(), nullptr);
  }
}

TEST_F(PlatformTest, NoScreenMeansNothingToShow) {
  EXPECT_EQ(GfxFlip(0), 0);
  EXPECT_EQ(GfxScreenActive(), 0);
  EXPECT_EQ(GfxScreenWidth(), 0);
  EXPECT_EQ(GfxScreenHeight(), 0);
  EXPECT_STREQ(GfxRendererName(), "none");
  // These two have no result to check. They only have to return when there is no screen.
  GfxClear(1, 2, 3);
  GfxCloseScreen();
}

TEST_F(ScreenTest, ClearFillsTheBackBufferWithClampedChannels) {
  // Channels are clamped, not wrapped: 300 becomes 255, -5 becomes 0 and 128 stays 0x80, which
  // makes 0x8000FF.
  GfxClear(300, -5, 128);
  for (int32_t y = 0; y < kHeight; y++)
    for (int32_t x = 0; x < kWidth; x++) ASSERT_EQ(ScreenPixel(x, y), 0x8000FFu);
  // Column 64 is the first one outside. It reads as 0 and not as the clear color.
  EXPECT_EQ(ScreenPixel(kWidth, 0), 0u);
}

TEST_F(ScreenTest, OpeningAgainReplacesTheScreen) {
  ASSERT_EQ(GfxOpenScreen(16, 8, 32, "second"), 1);
  EXPECT_EQ(GfxScreenWidth(), 16);
  EXPECT_EQ(GfxScreenHeight(), 8);
  // Asks the target itself, since a target left over from the first screen would still be 64 wide.
  EXPECT_EQ(GfxSpriteWidth(GfxScreenTarget()), 16);
  EXPECT_EQ(GfxScreenActive(), 1);
  EXPECT_EQ(GfxFlip(0), 1);
}

TEST_F(ScreenTest, ClosingEndsDrawingOnTheScreen) {
  // Drawing is left begun on purpose, so that closing the screen has to end it.
  ASSERT_EQ(GfxBeginDraw(GfxScreenTarget()), 1);
  GfxCloseScreen();
  GfxFillRect(0, 0, 10, 10, 0xFFFFFF);  // would write to the freed back buffer
  GfxDrawText("gone");
  EXPECT_EQ(GfxScreenTarget(), nullptr);
  EXPECT_EQ(GfxFlip(0), 0);
  EXPECT_STREQ(GfxRendererName(), "none");
}

TEST_F(ScreenTest, FullScreenIsInactiveWhileUnfocused) {
  EXPECT_EQ(GfxScreenActive(), 1);
  TestFocus(0);
  GfxFlip(0);
  EXPECT_EQ(GfxScreenActive(), 0);
  TestFocus(1);
  GfxFlip(0);
  EXPECT_EQ(GfxScreenActive(), 1);
}

TEST_F(ScreenTest, RendererIsNamed) {
  EXPECT_STRNE(GfxRendererName(), "none");
  EXPECT_GT(std::strlen(GfxRendererName()), 0u);
}

// ---- What the window shows -------------------------------------------------------
// The dummy display is 1024 x 768, so screens of other sizes are shown scaled.

struct ShownCase {
  const char* what;
  int32_t width, height, depth;
  // Window coordinates, counted over the whole display with its margins.
  int32_t shownX, shownY;  // a pixel of the window
  int32_t backX, backY;    // the back buffer pixel it shows; -1 for the black margin
};

// The back buffer holds a different color at every pixel, so that a pixel
// shown from the wrong place or with its channels mixed up cannot match.
uint32_t PatternAt(int32_t x, int32_t y) {
  // Red comes from x, green from y and blue from their sum, so (1, 2) gives 0x030A07.
  return static_cast<uint32_t>(x * 7 % 256) | static_cast<uint32_t>(y * 5 % 256) << 8 |
         static_cast<uint32_t>((x + y) % 256) << 16;
}

void DrawPattern(int32_t width, int32_t height) {
  // Asks for the target on each call, because opening a screen replaces the one before. A failure
  // here returns from this helper only.
  ASSERT_EQ(GfxBeginDraw(GfxScreenTarget()), 1);
  for (int32_t y = 0; y < height; y++)
    for (int32_t x = 0; x < width; x++) GfxPlot(x, y, PatternAt(x, y));
  GfxEndDraw();
}

TEST_F(PlatformTest, FlipShowsTheBackBufferScaledAndLetterboxed) {
  // The scale is the largest that fits both ways. 1280 x 1024 shrinks by 0.75 to 960 x 768,
  // leaving (1024 - 960) / 2 = 32 black columns on each side, so the picture spans columns 32 to
  // 991. 1024 x 384 keeps its size with 192 black rows above. For 640 x 480 the scale is 1.6, and
  // window pixel 513 shows 513 / 1.6 = 320, rounded down.
  const ShownCase cases[] = {
      {"as large as the display", 1024, 768, 32, 1023, 767, 1023, 767},
      {"as large, drawn again after a flip", 1024, 768, 32, 5, 9, 5, 9},
      {"smaller, same aspect", 640, 480, 32, 1023, 767, 639, 479},
      {"smaller, a middle pixel", 640, 480, 32, 513, 385, 320, 240},
      {"taller aspect, left margin", 1280, 1024, 32, 31, 300, -1, -1},
      {"taller aspect, first column", 1280, 1024, 32, 32, 0, 0, 0},
      {"taller aspect, last column", 1280, 1024, 32, 991, 767, 1279, 1023},
      {"taller aspect, right margin", 1280, 1024, 32, 992, 767, -1, -1},
      {"wider aspect, top margin", 1024, 384, 24, 700, 191, -1, -1},
      {"wider aspect, first row", 1024, 384, 24, 700, 192, 700, 0},
  };
  for (const ShownCase& c : cases) {
    ASSERT_EQ(GfxOpenScreen(c.width, c.height, c.depth, "shown"), 1) << c.what;
    DrawPattern(c.width, c.height);
    ASSERT_EQ(GfxFlip(0), 1);
    DrawPattern(c.width, c.height);  // the frame after: drawn where it is shown
    ASSERT_EQ(GfxFlip(0), 1);
    const uint32_t expected = c.backX < 0 ? 0 : PatternAt(c.backX, c.backY);
    EXPECT_EQ(TestShownPixel(c.shownX, c.shownY), expected) << c.what;
    if (c.backX >= 0) {
      // Showing the picture must not alter the back buffer, so the same pixel is read there after
      // the flip.
      EXPECT_EQ(ScreenPixel(c.backX, c.backY), expected) << c.what;
    }
  }
}

TEST_F(PlatformTest, DepthSixteenShowsSixteenBitColorsAndKeepsTheBackBufferExact) {
  ASSERT_EQ(GfxOpenScreen(1024, 768, 16, "sixteen"), 1);
  GfxClear(255, 129, 7);
  ASSERT_EQ(GfxFlip(0), 1);
  // The program's own view keeps all eight bits of each channel; only the shown picture loses
  // precision.
  EXPECT_EQ(ScreenPixel(10, 10), 0x0781FFu);
  const uint32_t shown = TestShownPixel(10, 10);
  EXPECT_EQ(shown & 0xFF, 0xFFu);
  EXPECT_EQ(shown >> 16, 0u) << "blue 7 is below the five bits' first step";
  // The lost low bits can be filled in more than one way, hence the tolerance. With six bits, 129
  // becomes level 32, which widens to 128 or 130.
  EXPECT_NEAR(static_cast<int>(shown >> 8 & 0xFF), 129, 4);
}

TEST_F(PlatformTest, WindowedScreenIsShownInPlaceWithBlackAround) {
  // At its own size the screen covers columns 100 to 419 and rows 50 to 249. Stretched, it gets
  // 800 - 100 - 100 = 600 columns and 600 - 50 - 50 = 500 rows, so its last pixel is (699, 549).
  const struct {
    const char* what;
    int32_t stretch, rightMargin, bottomMargin;
    int32_t shownX, shownY, backX, backY;
  } cases[] = {
      {"own size, first pixel", 0, 0, 0, 100, 50, 0, 0},
      {"own size, last pixel", 0, 0, 0, 419, 249, 319, 199},
      {"own size, left of it", 0, 0, 0, 99, 50, -1, -1},
      {"own size, below it", 0, 0, 0, 419, 250, -1, -1},
      {"stretched, last pixel", 1, 100, 50, 699, 549, 319, 199},
      {"stretched, right margin", 1, 100, 50, 700, 549, -1, -1},
      {"stretched, bottom margin", 1, 100, 50, 699, 550, -1, -1},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(SysOpenHostWindow(1, 0, 0, 800, 600, 0xC80000, "host"), 1) << c.what;
    ASSERT_EQ(GfxOpenWindowedScreen(SysHostWindowHandle(), 100, 50, 320, 200, c.stretch,
                                    c.rightMargin, c.bottomMargin),
              1)
        << c.what;
    DrawPattern(320, 200);
    ASSERT_EQ(GfxFlip(0), 1);
    const uint32_t expected = c.backX < 0 ? 0 : PatternAt(c.backX, c.backY);
    EXPECT_EQ(TestShownPixel(c.shownX, c.shownY), expected) << c.what;
  }
}

TEST_F(PlatformTest, NothingIsShownWithoutAScreen) {
  EXPECT_EQ(TestShownPixel(0, 0), 0u);
  ASSERT_EQ(GfxOpenScreen(64, 48, 32, "shown"), 1);
  // White makes the zeros below meaningful. A 64 x 48 screen has the display's 4:3 shape and fills
  // it without margins, so after closing, (500, 300) would still be white if the old picture
  // remained.
  GfxClear(255, 255, 255);
  GfxFlip(0);
  EXPECT_EQ(TestShownPixel(-1, 0), 0u);
  EXPECT_EQ(TestShownPixel(1024, 0), 0u);
  GfxCloseScreen();
  EXPECT_EQ(TestShownPixel(500, 300), 0u);
}

// ---- Pictures written to files ------------------------------------------------------

// The color of one pixel of a BMP file of 24 or 32 bits, as 0x00BBGGRR.
uint32_t BmpPixel(const std::vector<uint8_t>& file, int32_t x, int32_t y) {
  // BMP numbers are little-endian: the byte at the lowest address is the least significant. The
  // caller must make sure that the header and the pixel are in the file.
  auto field = [&file](size_t at, size_t bytes) {
    uint32_t value = 0;
    for (size_t i = 0; i < bytes; i++) value |= uint32_t{file[at + i]} << (8 * i);
    return value;
  };
  const uint32_t offset = field(10, 4), width = field(18, 4), bits = field(28, 2);
  const int32_t height = static_cast<int32_t>(field(22, 4));
  // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes and are stored
  // in 16.
  const size_t stride = (width * (bits / 8) + 3) / 4 * 4;
  // A positive height means the bottom row is stored first, so y 0 is the last row in the file. A
  // negative height means top first.
  const size_t row = height > 0 ? static_cast<size_t>(height - 1 - y) : static_cast<size_t>(y);
  const size_t at = offset + row * stride + static_cast<size_t>(x) * (bits / 8);
  return field(at + 2, 1) | field(at + 1, 1) << 8 | field(at, 1) << 16;  // stored blue first
}

TEST_F(ScreenTest, SavedPictureHoldsTheBackBuffersColors) {
  GfxClear(10, 20, 30);
  ASSERT_EQ(GfxBeginDraw(GfxScreenTarget()), 1);
  GfxFillRect(5, 6, 3, 2, 0x00C08040);
  GfxEndDraw();
  const std::string path = ::testing::TempDir() + "screen_test.bmp";
  ASSERT_EQ(TestSaveScreenBmp(path.c_str()), 1);
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
  // 54 bytes is the 14-byte file header plus the 40-byte info header, so a larger file also has
  // pixel data for BmpPixel to read.
  ASSERT_GT(file.size(), 54u);
  EXPECT_EQ(BmpPixel(file, 0, 0), 0x1E140Au);
  // The rectangle covers columns 5 to 7 and rows 6 to 7, so this is its last pixel. A file read
  // upside down would show the background here.
  EXPECT_EQ(BmpPixel(file, 7, 7), 0xC08040u);
  EXPECT_EQ(BmpPixel(file, kWidth - 1, kHeight - 1), 0x1E140Au);
  std::remove(path.c_str());
}

TEST_F(PlatformTest, SavingNeedsAScreenAndAPath) {
  EXPECT_EQ(TestSaveScreenBmp("unused.bmp"), 0);
  ASSERT_EQ(GfxOpenScreen(8, 8, 32, "save"), 1);
  // A screen is open now, so the path alone is the reason for these failures.
  EXPECT_EQ(TestSaveScreenBmp(nullptr), 0);
  EXPECT_EQ(TestSaveScreenBmp("/nonexistent-dir/x.bmp"), 0);
}
