/*
 * Draws the same window list in two ways and compares the screens pixel by pixel: once with
 * DrawWindows, once by copying the sprite of each shown window in slot order, so that a higher
 * slot covers a lower one. Both ways clear to the same background first and are read back through
 * Screen. The random test changes positions, stacking and hidden states between comparisons; the
 * other test also pins the background color.
 */
#include <random>
#include <vector>

#include "manager_fixture.h"

namespace {

constexpr int32_t Width = 320;
constexpr int32_t Height = 240;

class WindowDrawingTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    OpenScreen(Width, Height);
  }

  static std::vector<uint32_t> Screen() {
    std::vector<uint32_t> pixels;
    pixels.reserve(Width * Height);
    for (int32_t y = 0; y < Height; ++y) {
      // Row by row, so pixel (x, y) is entry y * Width + x; (5, 5) is entry 1605.
      for (int32_t x = 0; x < Width; ++x) pixels.push_back(ScreenPixel(x, y));
    }
    return pixels;
  }

  // The plain picture: every shown window copied whole, bottom to top.
  static std::vector<uint32_t> DrawnWhole() {
    GfxClear(79, 101, 125);
    for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
      const ScreenWindow* w = Manager.windows.slots[i];
      if (w != nullptr && (w->state & StateHidden) == 0) GfxDrawSprite(w->sprite, w->x, w->y);
    }
    return Screen();
  }

  static std::vector<uint32_t> DrawnVisible() {
    GfxClear(79, 101, 125);
    DrawWindows();
    return Screen();
  }
};

// Gives every window a color of its own so that a wrong stacking shows.
void MarkClient(ScreenWindow* window, uint32_t color) {
  GfxBeginDraw(GfxSpriteTarget(window->sprite));
  GfxFillRect(4, 24, 6, 6, color);
  GfxEndDraw();
}

TEST_F(WindowDrawingTest, SameAsDrawingEveryWindowWholeFromTheBottomUp) {
  std::mt19937 random(12345);
  auto between = [&](int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
  };
  const int32_t flagChoices[] = {0, 20, 4, 32, 48, 8};
  std::vector<ScreenWindow*> windows;
  for (int32_t i = 0; i < 40; ++i) {
    ScreenWindow* w = OpenScreenWindow(between(-150, Width + 20), between(-150, Height + 20),
                                       between(1, 200), between(1, 150), flagChoices[i % 6], "W");
    ASSERT_NE(w, nullptr);
    MarkClient(w, static_cast<uint32_t>(between(1, 0xFFFFFF)));
    windows.push_back(w);
  }
  // INT32_MIN puts a window at the low end of the range, and INT32_MAX - 104 leaves 104 pixels up
  // to the high end for a client 100 wide and its frame.
  windows.push_back(OpenScreenWindow(INT32_MIN, INT32_MIN, 100, 100, 32, nullptr));
  windows.push_back(OpenScreenWindow(INT32_MAX - 104, 10, 100, 100, 0, nullptr));

  for (int32_t round = 0; round < 30; ++round) {
    ASSERT_EQ(DrawnVisible(), DrawnWhole()) << "round " << round;
    // Between frames: drags, raises and hide toggles, as the mouse and a
    // program would make them.
    for (int32_t change = 0; change < 5; ++change) {
      // With 42 windows the highest index drawn is 39, which leaves out the two at the ends of the
      // range: a drag to the left from INT32_MIN would overflow.
      ScreenWindow* w = windows[between(0, static_cast<int32_t>(windows.size()) - 3)];
      switch (between(0, 2)) {
        case 0:
          w->x += between(-60, 60), w->y += between(-60, 60);
          break;
        case 1:
          ActivateScreenWindow(w);
          break;
        default:
          HideScreenWindow(w, (w->state & StateHidden) == 0);
          break;
      }
    }
  }
}

TEST_F(WindowDrawingTest, BackgroundStaysWhereNoWindowIs) {
  OpenScreenWindow(10, 10, 50, 50, 0, nullptr);
  OpenScreenWindow(30, 30, 50, 50, 0, nullptr);
  const std::vector<uint32_t> pixels = DrawnVisible();
  // (5, 5) is above and left of both windows, the last pixel far below and right of them.
  EXPECT_EQ(pixels[5 * Width + 5], Rgb(79, 101, 125));
  EXPECT_EQ(pixels[(Height - 1) * Width + Width - 1], Rgb(79, 101, 125));
  EXPECT_EQ(pixels, DrawnWhole());
}

}  // namespace
