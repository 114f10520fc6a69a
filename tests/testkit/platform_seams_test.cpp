// The platform's entry points the test kit stands on: PNG files read with
// their colors exact where GfxLoadImage changes them, pixels read back from
// a target, and the mouse put at a point whatever moved it before.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform_testing.h"

namespace {

// Tests the platform functions beneath the kit directly, without starting the kit. SetUp chooses
// the headless mode before it initializes sprites and mouse, and TearDown shuts the platform down,
// so each case starts afresh. The cases pass pixels through PNG files and sprites, and mouse
// positions through InputReadMouse, and expect them back unchanged. Each case has a file path of
// its own, made from its name.
class SeamsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestUseHeadless();
    ASSERT_EQ(GfxInitSprites(), 1);
    ASSERT_EQ(InputInitMouse(), 1);
    path_ =
        (std::filesystem::temp_directory_path() /
         ("vantrel-seams-" +
          std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png"))
            .string();
  }
  void TearDown() override {
    // Some cases write no file; removing a path that does not exist is no error.
    std::filesystem::remove(path_);
    SysShutdown();
  }
  std::string path_;
};

// Black, a transparent red and a half-transparent green, which GfxLoadImage
// turns into its near-black, its key and its own green.
TEST_F(SeamsTest, APngIsReadWithTheColorsItHoldsAlphaLeftOut) {
  SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, 3, 1, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(rgba, nullptr);
  // Four bytes a pixel in the order red, green, blue, alpha. Red ends up in the low byte of the
  // result, so 200 reads as 0x0000C8 and a green of 90 as 0x005A00, whatever their alpha.
  const uint8_t bytes[] = {0, 0, 0, 255, 200, 0, 0, 0, 0, 90, 0, 100};
  std::memcpy(rgba->pixels, bytes, sizeof bytes);
  ASSERT_EQ(IMG_SavePNG(rgba, path_.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(rgba);

  uint32_t* pixels = nullptr;
  int32_t width = 0, height = 0;
  ASSERT_EQ(TestReadPng(path_.c_str(), &pixels, &width, &height), 1) << TestPictureError();
  ASSERT_EQ(width, 3);
  ASSERT_EQ(height, 1);
  EXPECT_EQ(pixels[0], 0x000000u);
  EXPECT_EQ(pixels[1], 0x0000C8u);
  EXPECT_EQ(pixels[2], 0x005A00u);
  SysFree(pixels);
  GfxSprite loaded = GfxLoadImage(path_.c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_NE(GfxReadPixel(GfxSpriteTarget(loaded), 0, 0), 0x000000u) << "what the seam is for";
  GfxFreeSprite(loaded);
}

TEST_F(SeamsTest, WrittenPixelsComeBackAndBadFilesSayWhy) {
  const uint32_t written[] = {0x000000, 0xFFFFFF, 0x123456, 0x00FF00, 0x0000FF, 0xFF0000};
  ASSERT_EQ(TestWritePng(path_.c_str(), written, 3, 2), 1) << TestPictureError();
  uint32_t* pixels = nullptr;
  int32_t width = 0, height = 0;
  ASSERT_EQ(TestReadPng(path_.c_str(), &pixels, &width, &height), 1);
  EXPECT_EQ(std::vector<uint32_t>(pixels, pixels + 6), std::vector<uint32_t>(written, written + 6));
  SysFree(pixels);

  EXPECT_EQ(TestReadPng("/no/such/file.png", &pixels, &width, &height), 0);
  // pixels still held the address of the block freed above, so this shows that a failed read sets
  // it to null and leaves no stale pointer to free again.
  EXPECT_EQ(pixels, nullptr);
  EXPECT_NE(std::string(TestPictureError()).find("/no/such/file.png"), std::string::npos);
  std::FILE* junk = std::fopen(path_.c_str(), "wb");
  std::fputs("not a picture", junk);
  std::fclose(junk);
  EXPECT_EQ(TestReadPng(path_.c_str(), &pixels, &width, &height), 0);
  EXPECT_EQ(TestWritePng("/no/such/folder/x.png", written, 3, 2), 0);
  EXPECT_EQ(TestWritePng(path_.c_str(), written, 0, 2), 0);
  EXPECT_EQ(TestWritePng(nullptr, written, 3, 2), 0);
}

TEST_F(SeamsTest, PixelsAreReadFromInsideTheTargetOnly) {
  GfxSprite sprite = GfxCreateSprite(4, 3);
  ASSERT_EQ(GfxBeginDraw(GfxSpriteTarget(sprite)), 1);
  GfxPlot(2, 1, 0x102030);
  GfxEndDraw();
  uint32_t pixels[4] = {1, 1, 1, 1};
  // The 2 x 2 block starts at (1, 1) and comes row by row, so the point at (2, 1) is entry 1. The
  // array was filled with ones, so a zero shows that the entry was written.
  ASSERT_EQ(TestReadPixels(GfxSpriteTarget(sprite), 1, 1, 2, 2, pixels), 1);
  EXPECT_EQ(pixels[0], 0u);
  EXPECT_EQ(pixels[1], 0x102030u);
  EXPECT_EQ(pixels[3], 0u);
  // The sprite is 4 x 3, and a block partly outside is refused, not clipped: {3, 0, 2, 1} needs
  // column 4 and {0, 2, 1, 2} needs row 3. An empty block is refused too, and INT32_MAX + 1 would
  // overflow a 32-bit sum of position and width.
  const struct {
    int32_t x, y, width, height;
  } outside[] = {{-1, 0, 2, 2}, {3, 0, 2, 1}, {0, 2, 1, 2}, {0, 0, 0, 1}, {INT32_MAX, 0, 1, 1}};
  for (const auto& r : outside)
    EXPECT_EQ(TestReadPixels(GfxSpriteTarget(sprite), r.x, r.y, r.width, r.height, pixels), 0);
  EXPECT_EQ(TestReadPixels(nullptr, 0, 0, 1, 1, pixels), 0);
  GfxFreeSprite(sprite);
}

// A motion past the edge stops there; the next place is still exact.
TEST_F(SeamsTest, TheMouseGoesWhereItIsPutWhateverMovedItBefore) {
  ASSERT_EQ(GfxOpenScreen(64, 48, 32, "test"), 1);
  TestMouseMotion(500, -300);
  TestMouseAt(10, 20);
  ASSERT_EQ(InputReadMouse(), 1);
  EXPECT_EQ(InputMouseX(), 10);
  EXPECT_EQ(InputMouseY(), 20);
  GfxCloseScreen();

  // A windowed screen of 150 x 100 stretched over 290 x 180 pixels of its host.
  ASSERT_EQ(SysOpenHostWindow(0, 0, 0, 320, 240, 0xC80000, "host"), 1);
  // Stretched, the screen starts at (10, 20) and leaves 20 and 40 free at the far edges: 320 - 10
  // - 20 = 290 and 240 - 20 - 40 = 180. That is no whole multiple of 150 x 100, yet both corners
  // and the middle must come back exactly.
  for (int32_t stretch : {0, 1}) {
    ASSERT_EQ(GfxOpenWindowedScreen(SysHostWindowHandle(), 10, 20, 150, 100, stretch, 20, 40), 1);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{149, 99}, std::pair{75, 50}}) {
      TestMouseAt(x, y);
      ASSERT_EQ(InputReadMouse(), 1);
      EXPECT_EQ(InputMouseX(), x) << stretch;
      EXPECT_EQ(InputMouseY(), y) << stretch;
    }
    GfxCloseScreen();
  }
}

TEST_F(SeamsTest, OnlyKeysThePlatformMapsAreKnown) {
  for (int32_t key : {KeyEscape, KeyA, KeyPadEnter, KeyMenu}) EXPECT_EQ(TestKeyKnown(key), 1);
  // 0x100 and -1 lie outside the range of a byte, and 0x7F is the code that the kit's key tap
  // refuses.
  for (int32_t key : {0, 0x54, 0x7F, 0x100, -1}) EXPECT_EQ(TestKeyKnown(key), 0);
}

}  // namespace
