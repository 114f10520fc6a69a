/*
 * Pins how the window list places, finds and hides windows, reading Manager.windows directly
 * beside the calls under test. A new window takes the lowest empty slot and then rises to the last
 * one, which moves the slots above its old place down by one; a window opened hidden stays where
 * it was put. Point tests and activation build on that order, the last slot being the top.
 */
#include "manager_fixture.h"

namespace {

using WindowListTest = ManagerTest;

ScreenWindow* OpenSmall(int32_t x = 0, int32_t y = 0, int32_t flags = FlagBorderless) {
  return OpenScreenWindow(x, y, 4, 4, flags, nullptr);
}

TEST_F(WindowListTest, FirstWindowsCreateTheListAndRiseToTheLastSlot) {
  EXPECT_EQ(Manager.windows.slots, nullptr);
  ScreenWindow* first = OpenSmall();
  ASSERT_EQ(Manager.windows.capacity, 256);
  EXPECT_EQ(SlotOf(first), 255);
  for (int32_t i = 0; i < 255; ++i) EXPECT_EQ(Manager.windows.slots[i], nullptr) << i;

  // The first window rose out of slot 0, so that slot is the lowest empty one again.
  EXPECT_EQ(TakeWindowSlot(), 0);
  ScreenWindow* second = OpenSmall();
  EXPECT_EQ(SlotOf(second), 255);
  EXPECT_EQ(SlotOf(first), 254);
  EXPECT_EQ(Manager.windows.active, second);
}

TEST_F(WindowListTest, TheListGrowsBy256AndKeepsTheOrderOfOpening) {
  ScreenWindow* opened[257];
  for (int32_t i = 0; i < 256; ++i) opened[i] = OpenSmall();
  ASSERT_EQ(Manager.windows.capacity, 256);
  // With 256 openings the list is exactly full: each rise moved the earlier windows down by one,
  // so the first went from slot 255 to slot 0.
  for (int32_t i = 0; i < 256; ++i) ASSERT_EQ(Manager.windows.slots[i], opened[i]) << i;

  EXPECT_EQ(TakeWindowSlot(), 256);
  opened[256] = OpenSmall();
  ASSERT_EQ(Manager.windows.capacity, 512);
  EXPECT_EQ(SlotOf(opened[256]), 511);
  for (int32_t i = 256; i < 511; ++i) EXPECT_EQ(Manager.windows.slots[i], nullptr) << i;
  // The new window rose from slot 256, and only the slots above that moved, so the first 256
  // windows keep their places.
  for (int32_t i = 0; i < 256; ++i) EXPECT_EQ(Manager.windows.slots[i], opened[i]) << i;
}

TEST_F(WindowListTest, AHiddenWindowStaysInTheLowestEmptySlot) {
  ScreenWindow* shown = OpenSmall();
  ScreenWindow* hidden = OpenSmall(0, 0, FlagHidden);
  EXPECT_EQ(SlotOf(hidden), 0);
  EXPECT_EQ(Manager.windows.active, shown);
  EXPECT_EQ(HideScreenWindow(hidden, 0), 1);
  EXPECT_EQ(SlotOf(hidden), 0) << "showing a window must not raise it";
  EXPECT_EQ(Manager.windows.active, shown);
}

// The rectangle tested is one pixel wider and taller than the sprite.
TEST_F(WindowListTest, PointTestIncludesTheRightAndBottomEdgeLines) {
  // The sprite covers x 10 to 39 and y 20 to 59; the test also accepts x = 40 and y = 60.
  ScreenWindow* window = OpenScreenWindow(10, 20, 30, 40, FlagBorderless, nullptr);
  struct Case {
    int32_t x, y;
    bool inside;
  } cases[] = {
      {10, 20, true}, {40, 60, true},  {40, 20, true},  {10, 60, true},
      {9, 30, false}, {41, 30, false}, {20, 19, false}, {20, 61, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowAtPoint(c.x, c.y), c.inside ? window : nullptr) << c.x << "," << c.y;
  }
}

TEST_F(WindowListTest, PointTestFindsTheHigherSlotAndPassesOverHiddenWindows) {
  EXPECT_EQ(WindowAtPoint(0, 0), nullptr);
  ScreenWindow* lower = OpenSmall(0, 0);
  ScreenWindow* upper = OpenSmall(2, 2);
  // The two windows overlap at (3, 3), while (1, 1) belongs to the lower one alone.
  EXPECT_EQ(WindowAtPoint(3, 3), upper);
  EXPECT_EQ(WindowAtPoint(1, 1), lower);
  HideScreenWindow(upper, 1);
  EXPECT_EQ(WindowAtPoint(3, 3), lower);
  HideScreenWindow(lower, 1);
  EXPECT_EQ(WindowAtPoint(3, 3), nullptr);
  EXPECT_EQ(SlotOf(upper), 255) << "hiding must not move a window";
}

TEST_F(WindowListTest, PointTestAtTheEndsOfTheIntRange) {
  ScreenWindow* low = OpenScreenWindow(INT32_MIN, INT32_MIN, 100, 100, FlagBorderless, nullptr);
  // The right edge line is exactly INT32_MAX. A test that added one to it, or took INT32_MIN from
  // a point at 0, would overflow in 32 bits.
  ScreenWindow* high =
      OpenScreenWindow(INT32_MAX - 100, INT32_MAX - 100, 100, 100, FlagBorderless, nullptr);
  ASSERT_NE(low, nullptr);
  ASSERT_NE(high, nullptr);
  EXPECT_EQ(WindowAtPoint(INT32_MIN, INT32_MIN), low);
  EXPECT_EQ(WindowAtPoint(INT32_MAX, INT32_MAX), high);
  EXPECT_EQ(WindowAtPoint(INT32_MAX - 101, INT32_MAX), nullptr);
  EXPECT_EQ(WindowAtPoint(0, 0), nullptr);
}

TEST_F(WindowListTest, HideAndShow) {
  EXPECT_EQ(HideScreenWindow(nullptr, 1), 0);
  ScreenWindow* window = OpenSmall();
  // Any nonzero value hides, and the answer is 1 even when the window was hidden already.
  EXPECT_EQ(HideScreenWindow(window, 5), 1);
  EXPECT_EQ(window->state & StateHidden, StateHidden);
  EXPECT_EQ(HideScreenWindow(window, 1), 1);
  EXPECT_EQ(window->state & StateHidden, StateHidden);
  EXPECT_EQ(Manager.windows.active, window) << "a hidden active window stays active";
  EXPECT_EQ(HideScreenWindow(window, 0), 1);
  EXPECT_EQ(HideScreenWindow(window, 0), 1);
  EXPECT_EQ(window->state & StateHidden, 0u);
}

TEST_F(WindowListTest, TheCaptionIsACopy) {
  char caption[] = "abc";
  ScreenWindow* window = OpenScreenWindow(0, 0, 10, 10, 0, caption);
  // Changing the caller's buffer afterwards shows whether the window kept the pointer or the text.
  caption[0] = 'x';
  ASSERT_NE(window->title, nullptr);
  EXPECT_STREQ(window->title, "abc");
  ScreenWindow* empty = OpenScreenWindow(0, 0, 10, 10, 0, "");
  ASSERT_NE(empty->title, nullptr);
  EXPECT_STREQ(empty->title, "");
  // No caption stays null, distinct from an empty one.
  EXPECT_EQ(OpenScreenWindow(0, 0, 10, 10, 0, nullptr)->title, nullptr);
}

}  // namespace
