// The keyboard snapshot and the release latch of InputKeyReleased.
#include <climits>
#include <cstring>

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

// Reports a test gives after one read: it is called until it answers 0.
static int32_t Reports(int32_t (*test)(int32_t), int32_t scanCode) {
  int32_t count = 0;
  while (test(scanCode) != 0 && count < 1000) count++;
  return count;
}

TEST_F(KeyboardTest, EveryPressAndReleaseBetweenTwoReadsIsReportedOnce) {
  // d: down, u: up, r: a desktop auto-repeat of the held key.
  const struct {
    const char* events;
    int32_t down, presses, releases;
  } cases[] = {
      {"du", 0, 1, 1},    // a tap between two reads
      {"dudu", 0, 2, 2},  // two taps are two reports each
      {"d", 1, 1, 0},     // held
      {"drrr", 1, 1, 0},  // auto-repeat is no press
      {"dud", 1, 2, 1},   // a tap and a press still held
      {"u", 0, 0, 0},     // a release of a key never down
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.events);
    InputInitKeyboard();
    Read();
    for (const char* e = c.events; *e; e++) {
      if (*e == 'r') TestKeyRepeat(kA);
      if (*e != 'r') TestKey(kA, *e == 'd');
    }
    Read();
    EXPECT_EQ(InputKeyDown(kA), c.down);
    EXPECT_EQ(Reports(InputKeyPressed, kA), c.presses);
    EXPECT_EQ(Reports(InputKeyReleased, kA), c.releases);
    Read();
    EXPECT_EQ(Reports(InputKeyPressed, kA), 0) << "nothing is reported twice";
    EXPECT_EQ(Reports(InputKeyReleased, kA), 0);
  }
}

TEST_F(KeyboardTest, ReportsNotTakenWaitForTheNextCalls) {
  TestKey(kA, 1);
  TestKey(kA, 0);
  TestKey(kA, 1);
  TestKey(kA, 0);
  Read();
  EXPECT_EQ(InputKeyReleased(kA), 1);  // one report a frame, as a program asks
  Read();
  EXPECT_EQ(InputKeyReleased(kA), 1);
  Read();
  EXPECT_EQ(InputKeyReleased(kA), 0);
}

TEST_F(KeyboardTest, AHeldKeyReleasedAndTappedBetweenReadsGivesBothReleases) {
  TestKey(kA, 1);
  Read();
  EXPECT_EQ(InputKeyReleased(kA), 0);  // seen down: the latch is set
  EXPECT_EQ(InputKeyPressed(kA), 1);
  TestKey(kA, 0);
  TestKey(kA, 1);
  TestKey(kA, 0);
  Read();
  EXPECT_EQ(Reports(InputKeyReleased, kA), 2);
  EXPECT_EQ(Reports(InputKeyPressed, kA), 1);
}

TEST_F(KeyboardTest, ChangesAreListedInTheOrderTheyCame) {
  TestKey(kA, 1);
  TestKey(kEscape, 1);
  TestKeyRepeat(kEscape);
  TestKey(kA, 0);
  Read();
  const InputKeyChange expected[] = {{kA, 1}, {kEscape, 1}, {kA, 0}};
  ASSERT_EQ(InputKeyChangeCount(), 3);
  for (int32_t i = 0; i < 3; i++) {
    InputKeyChange change{};
    ASSERT_EQ(InputGetKeyChange(i, &change), 1);
    EXPECT_EQ(change.scanCode, expected[i].scanCode) << i;
    EXPECT_EQ(change.down, expected[i].down) << i;
  }
  InputKeyChange change{};
  EXPECT_EQ(InputGetKeyChange(3, &change), 0);
  EXPECT_EQ(InputGetKeyChange(-1, &change), 0);
  EXPECT_EQ(InputGetKeyChange(0, nullptr), 0);
  Read();
  EXPECT_EQ(InputKeyChangeCount(), 0);
}

TEST_F(KeyboardTest, AFloodOfChangesKeepsItsFirstOnesAndEveryCount) {
  for (int i = 0; i < 100; i++) {
    TestKey(kA, 1);
    TestKey(kA, 0);
  }
  Read();
  EXPECT_EQ(InputKeyChangeCount(), 64);
  EXPECT_EQ(Reports(InputKeyPressed, kA), 100);
  EXPECT_EQ(Reports(InputKeyReleased, kA), 100);
}

TEST_F(KeyboardTest, TypedTextIsKeptUntilTheNextRead) {
  EXPECT_STREQ(InputTypedText(), "");
  TestText("N\xC3\xA4");
  TestText("me");
  Read();
  EXPECT_STREQ(InputTypedText(), "N\xC3\xA4me");
  Read();
  EXPECT_STREQ(InputTypedText(), "");
  // More than the store holds: whole pieces are kept, the rest dropped.
  for (int i = 0; i < 100; i++) TestText("abcdefghij");
  Read();
  EXPECT_EQ(std::strlen(InputTypedText()), 250u);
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

TEST_F(ScreenTest, AKeyDownBeforeAFocusLossIsNoPressAfterIt) {
  ASSERT_EQ(InputInitKeyboard(), 1);
  TestKey(kEscape, 1);
  ASSERT_EQ(InputReadKeyboard(), 1);
  EXPECT_EQ(InputKeyReleased(kEscape), 0);  // held and seen
  TestKey(kA, 1);
  TestFocus(0);
  TestKey(kA, 0);  // comes while the focus is away
  TestFocus(1);
  ASSERT_EQ(InputReadKeyboard(), 1);
  EXPECT_EQ(InputKeyDown(kEscape), 0) << "the loss releases everything";
  EXPECT_EQ(InputKeyReleased(kEscape), 1);
  EXPECT_EQ(InputKeyDown(kA), 0);
  EXPECT_EQ(InputKeyPressed(kA), 0);
  EXPECT_EQ(InputKeyReleased(kA), 0);
  EXPECT_EQ(InputKeyChangeCount(), 0);
}

TEST(KeyboardWithoutPlatform, CannotBeRead) { EXPECT_EQ(InputReadKeyboard(), 0); }
