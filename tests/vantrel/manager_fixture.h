// A headless fixture for the window manager's tests: the platform on SDL's
// dummy drivers, the manager put back to its start-up state for every case,
// and everything the manager allocated freed and counted at the end.
#pragma once

#include <gtest/gtest.h>

#include "platform/platform_testing.h"
#include "vantrel/vantrel_internal.h"

constexpr uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue) {
  return red | green << 8 | blue << 16;
}

// Frees every window, the list and the cursors, then runs start-up again.
void ResetManager();

class ManagerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens a screen of that size for the cases that draw frames.
  void OpenScreen(int32_t width = 640, int32_t height = 480);

  static uint32_t SpritePixel(const ScreenWindow* window, int32_t x, int32_t y) {
    return GfxReadPixel(GfxSpriteTarget(window->sprite), x, y);
  }
  static uint32_t ScreenPixel(int32_t x, int32_t y) {
    return GfxReadPixel(GfxScreenTarget(), x, y);
  }
  // The slot that holds the window, or -1.
  static int32_t SlotOf(const ScreenWindow* window);

 private:
  int64_t liveAllocations_ = 0;
  int64_t liveSprites_ = 0;
};
