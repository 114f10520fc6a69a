// Random numbers, message boxes answered by the test, and restarting.
#include <climits>
#include <cstring>
#include <string>

#include "platform_fixture.h"

// The bound is inclusive: SysRandom(3) must give 0, 1, 2 and 3, and 4000 draws make missing one of
// them by chance practically impossible.
TEST(Random, CoversBothEndsOfItsRange) {
  bool seen[5] = {};
  for (int i = 0; i < 4000; i++) {
    int32_t value = SysRandom(3);
    // Both bounds are asserted before the value is used as an index, since a failed ASSERT leaves
    // the test and so keeps the write inside seen.
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 3);
    seen[value] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
}

TEST(Random, EmptyRangesGiveZeroAndTheWidestStaysInRange) {
  for (int32_t max : {0, -1, INT32_MIN}) EXPECT_EQ(SysRandom(max), 0);
  bool high = false;  // a value in the upper half shows the whole width is used
  for (int i = 0; i < 1000; i++) {
    int32_t value = SysRandom(INT32_MAX);
    ASSERT_GE(value, 0);
    high = high || value > INT32_MAX / 2;
  }
  EXPECT_TRUE(high);
}

TEST_F(PlatformTest, AnsweredMessageBoxesShowNothingAndRememberTheText) {
  TestAnswerMessageBoxes(6);
  EXPECT_EQ(SysMessageBox("Quit?", "Really quit?", 36), 6);
  EXPECT_STREQ(TestLastMessageTitle(), "Quit?");
  EXPECT_STREQ(TestLastMessageText(), "Really quit?");
  TestAnswerMessageBoxes(1);
  // Null title and text are recorded as empty strings, and they must replace "Quit?" and "Really
  // quit?" from the call before.
  EXPECT_EQ(SysMessageBox(nullptr, nullptr, 0), 1);
  EXPECT_STREQ(TestLastMessageTitle(), "");
  EXPECT_STREQ(TestLastMessageText(), "");
}

TEST_F(PlatformTest, LongMessageTextIsCutNotOverrun) {
  TestAnswerMessageBoxes(1);
  std::string text(5000, 'x');
  EXPECT_EQ(SysMessageBox("t", text.c_str(), 0), 1);
  // The exact capacity is left open: any kept length from 101 to 4999 passes.
  size_t kept = std::strlen(TestLastMessageText());
  EXPECT_GT(kept, 100u);
  EXPECT_LT(kept, text.size());
}

TEST_F(PlatformTest, RestartsAfterShutdown) {
  ASSERT_EQ(GfxOpenScreen(32, 24, 32, "first"), 1);
  SysShutdown();
  EXPECT_EQ(GfxScreenWidth(), 0);
  EXPECT_EQ(GfxScreenTarget(), nullptr);
  TestUseHeadless();
  ASSERT_EQ(GfxInitSprites(), 1);
  ASSERT_EQ(GfxOpenScreen(16, 8, 32, "second"), 1);
  // The width must be the second screen's 16, not 32 left over from the first.
  EXPECT_EQ(GfxScreenWidth(), 16);
  EXPECT_EQ(GfxFlip(0), 1);
}
