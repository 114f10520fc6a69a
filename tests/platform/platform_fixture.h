// Fixtures shared by the platform tests: the platform started headless, with
// or without an open screen, and every test seam put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include "platform/platform_testing.h"
#include "vantrel/platform.h"

constexpr uint32_t kAllFaults =
    FaultAlloc | FaultRealloc | FaultCreateSprite | FaultBeginDraw | FaultReadMouse | FaultFile;

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestUseHeadless();
    ASSERT_EQ(GfxInitSprites(), 1);
  }
  void TearDown() override {
    SysShutdown();
    TestFailNth(0, 0);
    TestFailAlways(kAllFaults, 0);
    TestAnswerMessageBoxes(-1);
    TestCountBeeps(0);
  }
};

// A small full screen, so that whole-screen checks stay cheap.
class ScreenTest : public PlatformTest {
 protected:
  static constexpr int32_t kWidth = 64;
  static constexpr int32_t kHeight = 48;
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_EQ(GfxOpenScreen(kWidth, kHeight, 32, "test"), 1);
  }
};

// Plots each pixel of a sprite of width by height in the color that
// pixel(x, y) gives it.
template <typename Pixel>
void PlotEach(GfxSprite sprite, int32_t width, int32_t height, Pixel pixel) {
  GfxBeginDraw(GfxSpriteTarget(sprite));
  for (int32_t y = 0; y < height; y++)
    for (int32_t x = 0; x < width; x++) GfxPlot(x, y, pixel(x, y));
  GfxEndDraw();
}

// Reads a pixel of the back buffer.
inline uint32_t ScreenPixel(int32_t x, int32_t y) { return GfxReadPixel(GfxScreenTarget(), x, y); }
