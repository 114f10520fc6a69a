// The keyboard snapshot and the release latch of InputKeyReleased.
#include <climits>

#include "platform_fixture.h"

namespace {

constexpr int32_t kA = 30;
constexpr int32_t kEscape = 1;

class KeyboardTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_EQ(InputInitKeyboard(), 1);
  }
  static void Read() { ASSERT_EQ(InputReadKeyboard(), 1); }
};

}  // namespace

TEST_F(KeyboardTest, KeyShowsOnlyInTheNextSnapshot) {
  TestKey(kA, 1);
  EXPECT_EQ(InputKeyDown(kA), 0);
  Read();
  EXPECT_NE(InputKeyDown(kA), 0);
  EXPECT_EQ(InputKeyDown(kEscape), 0);
  TestKey(kA, 0);
  EXPECT_NE(InputKeyDown(kA), 0);
  Read();
  EXPECT_EQ(InputKeyDown(kA), 0);
}

TEST_F(KeyboardTest, ReleaseIsReportedOnceAfterTheKeyWasSeenDown) {
  TestKey(kA, 1);
  Read();
  EXPECT_EQ(InputKeyReleased(kA), 0);  // held: sets the latch
  Read();
  EXPECT_EQ(InputKeyReleased(kA), 0);  // still held
  TestKey(kA, 0);
  Read();
  EXPECT_EQ(InputKeyReleased(kA), 1);
  EXPECT_EQ(InputKeyReleased(kA), 0);
  Read();
  EXPECT_EQ(InputKeyReleased(kA), 0);
}

TEST_F(KeyboardTest, PressAndReleaseBetweenSnapshotsIsNeverSeen) {
  Read();
  EXPECT_EQ(InputKeyReleased(kA), 0);
  TestKey(kA, 1);
  TestKey(kA, 0);
  Read();
  EXPECT_EQ(InputKeyDown(kA), 0);
  EXPECT_EQ(InputKeyReleased(kA), 0);
}

TEST_F(KeyboardTest, ReleaseNeedsTheLatchSetWhileDown) {
  TestKey(kA, 1);
  Read();  // down, but nobody asked
  TestKey(kA, 0);
  Read();
  EXPECT_EQ(InputKeyReleased(kA), 0);
}

TEST_F(KeyboardTest, LatchesAreKeptPerKey) {
  TestKey(kA, 1);
  TestKey(kEscape, 1);
  Read();
  EXPECT_EQ(InputKeyReleased(kA), 0);
  EXPECT_EQ(InputKeyReleased(kEscape), 0);
  TestKey(kEscape, 0);
  Read();
  EXPECT_EQ(InputKeyReleased(kEscape), 1);
  EXPECT_EQ(InputKeyReleased(kA), 0);
}

TEST_F(KeyboardTest, EveryDocumentedScanCodeGoesThrough) {
  const int32_t codes[] = {1,    2,    11,   14,   15,   16,   25,   28,   29,   30,   38,
                           42,   44,   50,   57,   59,   68,   87,   88,   0x9D, 0xB8, 0xC7,
                           0xC8, 0xC9, 0xCB, 0xCD, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3};
  for (int32_t code : codes) {
    TestKey(code, 1);
    Read();
    EXPECT_NE(InputKeyDown(code), 0) << code;
    TestKey(code, 0);
    Read();
    EXPECT_EQ(InputKeyDown(code), 0) << code;
  }
}

TEST_F(KeyboardTest, OutOfRangeScanCodesReadAsUp) {
  TestKey(kA, 1);
  Read();
  for (int32_t code : {0, -1, 256, 0x1000, INT32_MAX, INT32_MIN}) {
    TestKey(code, 1);
    EXPECT_EQ(InputKeyDown(code), 0) << code;
    EXPECT_EQ(InputKeyReleased(code), 0) << code;
  }
  Read();
  EXPECT_NE(InputKeyDown(kA), 0);
}

TEST(KeyboardWithoutPlatform, CannotBeRead) { EXPECT_EQ(InputReadKeyboard(), 0); }
