/*
 * Checks where a window color comes from: the window's own table if it has one, otherwise the
 * shared scheme, which can be replaced or set back to the defaults. The tests install tables, read
 * colors back by slot and, for painting, look at pixels of a window's picture. Setting a scheme
 * repaints nothing by itself.
 */
#include <array>

#include "manager_fixture.h"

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

}  // namespace
