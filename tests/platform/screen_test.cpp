// Opening, closing, clearing and flipping the full screen.
#include <climits>
#include <cstring>

#include "platform_fixture.h"

TEST_F(PlatformTest, DepthPicksTheFormatAndOddDepthsFail) {
  for (int32_t depth : {32, 24, 16}) {
    ASSERT_EQ(GfxOpenScreen(40, 30, depth, "depth"), 1) << depth;
    GfxClear(255, 128, 8);
    EXPECT_EQ(ScreenPixel(39, 29), 0x0880FFu) << depth;  // the back buffer is exact at any depth
    EXPECT_EQ(GfxFlip(0), 1);
    EXPECT_EQ(GfxFlip(1), 1);
  }
  for (int32_t depth : {8, 0, 15, -32, 64}) {
    EXPECT_EQ(GfxOpenScreen(40, 30, depth, "depth"), 0) << depth;
  }
}

TEST_F(PlatformTest, BadScreenSizesFail) {
  const int32_t sizes[][2] = {{0, 10}, {10, 0}, {-1, 10}, {INT32_MAX, INT32_MAX}, {65536, 65536}};
  for (const auto& size : sizes) {
    EXPECT_EQ(GfxOpenScreen(size[0], size[1], 32, nullptr), 0) << size[0] << "x" << size[1];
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
  GfxClear(1, 2, 3);
  GfxCloseScreen();
}

TEST_F(ScreenTest, ClearFillsTheBackBufferWithClampedChannels) {
  GfxClear(300, -5, 128);
  for (int32_t y = 0; y < kHeight; y++)
    for (int32_t x = 0; x < kWidth; x++) ASSERT_EQ(ScreenPixel(x, y), 0x8000FFu);
  EXPECT_EQ(ScreenPixel(kWidth, 0), 0u);
}

TEST_F(ScreenTest, OpeningAgainReplacesTheScreen) {
  ASSERT_EQ(GfxOpenScreen(16, 8, 32, "second"), 1);
  EXPECT_EQ(GfxScreenWidth(), 16);
  EXPECT_EQ(GfxScreenHeight(), 8);
  EXPECT_EQ(GfxSpriteWidth(GfxScreenTarget()), 16);
  EXPECT_EQ(GfxScreenActive(), 1);
  EXPECT_EQ(GfxFlip(0), 1);
}

TEST_F(ScreenTest, ClosingEndsDrawingOnTheScreen) {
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
