#include <array>

#include "frame_driver.h"

namespace {

using ColorTable = std::array<uint32_t, ColorCount>;

ColorTable TableOf(uint32_t base) {
  ColorTable table{};
  // Gives every slot a different value, so a color read back tells its slot: with base 0x100, slot
  // 5 holds 0x105.
  for (uint32_t i = 0; i < ColorCount; ++i) table[i] = base + i;
  return table;
}

using ColorsTest = ManagerTest;

TEST_F(ColorsTest, IndexesOutsideTheTableGiveBlack) {
  ScreenWindow* window = OpenScreenWindow(0, 0, 10, 10, 0, nullptr);
  EXPECT_EQ(GetWindowColor(window, 30), 0u);
  EXPECT_EQ(GetWindowColor(window, static_cast<uint32_t>(-1)), 0u);
  EXPECT_EQ(GetWindowColor(window, 29), 0u);
  EXPECT_EQ(GetWindowColor(nullptr, 0), 0x00B19983u);
  EXPECT_EQ(GetWindowColor(nullptr, 3), 0x00D0B480u);
}

TEST_F(ColorsTest, SetCopiesTheTableAndNullRestoresTheDefaults) {
  ColorTable table = TableOf(0x100);
  EXPECT_EQ(SetWindowColors(table.data()), 1);
  table[5] = 0xABCDEF;  // the scheme holds a copy
  EXPECT_EQ(GetWindowColor(nullptr, 5), 0x105u);
  EXPECT_EQ(SetWindowColors(nullptr), 1);
  for (uint32_t i = 0; i < ColorCount; ++i)
    EXPECT_EQ(GetWindowColor(nullptr, i), DefaultColors()[i]);
}

TEST_F(ColorsTest, OwnColorsOfAWindowWinOverTheScheme) {
  ScreenWindow* window = OpenScreenWindow(0, 0, 10, 10, 0, nullptr);
  auto* own = static_cast<uint32_t*>(SysAlloc(ColorCount * sizeof(uint32_t)));
  ASSERT_NE(own, nullptr);
  // Only slot 7 is filled, so the test reads no other slot inside this table.
  own[7] = 0x123456;
  window->ownColors = own;
  EXPECT_EQ(GetWindowColor(window, 7), 0x123456u);
  EXPECT_EQ(GetWindowColor(nullptr, 7), 0x00D9CCC1u);
  EXPECT_EQ(GetWindowColor(window, 30), 0u);
}

// A new scheme reaches a window's frame and title bar at its next activation
// change, and never its client area.
TEST_F(ColorsTest, NewSchemeTakesEffectAtTheNextActivationChange) {
  ScreenWindow* first = OpenScreenWindow(0, 0, 100, 50, 0, nullptr);
  const uint32_t client = SpritePixel(first, 50, 40);
  const uint32_t outerEdge = SpritePixel(first, 0, 10);
  ColorTable table = TableOf(0x010101);
  SetWindowColors(table.data());
  EXPECT_EQ(SpritePixel(first, 0, 10), outerEdge) << "repainted without an activation change";

  OpenScreenWindow(200, 0, 100, 50, 0, nullptr);  // turns the first one inactive
  // Row 10 crosses the frame on both sides: column 0 must show slot 8, 0x010109, and column 103
  // slot 11, 0x01010C.
  EXPECT_EQ(SpritePixel(first, 0, 10), table[8]);
  EXPECT_EQ(SpritePixel(first, first->outerWidth - 1, 10), table[11]);
  EXPECT_EQ(SpritePixel(first, 50, 40), client);
}

// A table unlike the defaults in every painting slot.
ColorTable Recolored() {
  ColorTable table{};
  for (uint32_t i = 0; i < ColorCount; ++i) table[i] = DefaultColors()[i];
  table[0] = Rgb(10, 200, 30);
  table[2] = Rgb(200, 0, 0);
  table[3] = Rgb(200, 0, 0);  // one color from end to end: each column is exact
  table[4] = Rgb(0, 0, 200);
  table[5] = Rgb(0, 0, 200);
  table[8] = Rgb(1, 2, 3);
  table[9] = Rgb(4, 5, 6);
  table[10] = Rgb(7, 8, 9);
  table[11] = Rgb(250, 250, 10);
  return table;
}

using RepaintTest = FrameTest;

// Two windows beside each other, one active and one not, a hidden one and
// one with colors of its own: after one call every frame and title bar shows
// the new scheme on the screen in the next frame, each in its active state,
// and the client areas their new slot 0.
TEST_F(RepaintTest, OneCallShowsANewSchemeOnEveryWindow) {
  ScreenWindow* inactive = OpenScreenWindow(10, 10, 200, 100, 0, "Inactive");
  ScreenWindow* hidden = OpenScreenWindow(10, 300, 100, 50, FlagHidden | FlagTitleBar, nullptr);
  ScreenWindow* own = OpenScreenWindow(10, 150, 100, 50, 0, nullptr);
  ColorTable ownColors = TableOf(0x203040);
  ASSERT_EQ(SetWindowOwnColors(own, ownColors.data()), 1);
  ScreenWindow* active = OpenScreenWindow(300, 10, 200, 100, 0, "Active");
  Frame();
  const ColorTable table = Recolored();
  ASSERT_EQ(SetWindowColors(table.data()), 1);
  EXPECT_EQ(RepaintScreenWindows(), 1);
  Frame();
  struct Case {
    const char* what;
    ScreenWindow* window;
    const uint32_t* colors;
    uint32_t barLeft;
  } cases[] = {
      {"inactive", inactive, table.data(), table[4]},
      {"active", active, table.data(), table[2]},
      {"own colors", own, ownColors.data(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t x = c.window->x, y = c.window->y;
    const int32_t w = c.window->outerWidth, h = c.window->outerHeight;
    EXPECT_EQ(ScreenPixel(x, y + 30), c.colors[8]);
    EXPECT_EQ(ScreenPixel(x + 1, y + 30), c.colors[9]);
    EXPECT_EQ(ScreenPixel(x + w - 2, y + 30), c.colors[10]);
    EXPECT_EQ(ScreenPixel(x + w - 1, y + 30), c.colors[11]);
    EXPECT_EQ(ScreenPixel(x + 20, y + h - 1), c.colors[11]);
    EXPECT_EQ(ScreenPixel(x + 40, y + h / 2 + 10), c.colors[0]) << "client area";
    if (c.barLeft != 0) {
      EXPECT_EQ(ScreenPixel(x + 2, y + 10), c.barLeft);
      EXPECT_EQ(ScreenPixel(x + w - 3, y + 10), c.barLeft);
    }
  }
  EXPECT_EQ(SpritePixel(hidden, 0, 10), table[8]) << "a hidden window shows it when shown";
  EXPECT_EQ(SpritePixel(hidden, 40, 40), table[0]);
  EXPECT_EQ(GetActiveScreenWindow(), active);
}

// Paint handlers that close, open, raise and repaint windows while the call
// walks the list: the call ends, every window that stays is painted once
// with the new scheme, and the closed one is gone.
TEST_F(RepaintTest, PaintHandlersThatChangeTheListDuringTheWalkEndIt) {
  static ScreenWindow* victim;
  static int32_t paints;
  static int32_t opened;
  paints = opened = 0;
  ScreenWindow* first = OpenScreenWindow(10, 10, 100, 50, 0, nullptr);
  victim = OpenScreenWindow(150, 10, 100, 50, 0, nullptr);
  ScreenWindow* last = OpenScreenWindow(300, 10, 100, 50, 0, nullptr);
  WindowEventHandler hostile = [](ScreenWindow* window, int32_t event, int32_t x, int32_t y) {
    ++paints;
    DefaultClientPainter(window, event, x, y);
    if (victim != nullptr) {
      CloseScreenWindow(victim);
      victim = nullptr;
    }
    if (opened++ < 3) OpenScreenWindow(0, 200, 50, 20, 0, nullptr);
    RaiseScreenWindow(GetOpenScreenWindow(0));
    RepaintScreenWindows();
    return 1;
  };
  SetWindowEventHandler(first, hostile);
  SetWindowEventHandler(last, hostile);
  const ColorTable table = Recolored();
  SetWindowColors(table.data());
  EXPECT_EQ(RepaintScreenWindows(), 1);
  EXPECT_EQ(victim, nullptr);
  EXPECT_LE(paints, 2 * MaxHandlerDepth) << "each nested call paints each window once";
  for (int32_t i = 0; GetOpenScreenWindow(i) != nullptr; ++i) {
    const ScreenWindow* window = GetOpenScreenWindow(i);
    EXPECT_EQ(SpritePixel(window, 0, 10), table[8]) << i;
    EXPECT_EQ(SpritePixel(window, 20, 35), table[0]) << i;
  }
}

}  // namespace
