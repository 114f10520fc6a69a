// The keyboard snapshot and the release latch of InputKeyReleased, the change
// list and the typed text, and raw SDL events with any field values.
#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform_internal.h"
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

// The desktop repeats only the key pressed last, so a repeat of another key
// is a press whose release went missing (SDL takes a release and a press with
// one time stamp, as a typing tool sends them, for a repeat).
TEST_F(KeyboardTest, ARepeatOfAKeyNotPressedLastIsASecondPress) {
  // a/A: A down/up, b/B: Enter down/up, s: Shift down, r: a repeat of A.
  const struct {
    const char* events;
    int32_t presses, releases, repeats;
  } cases[] = {
      {"arrr", 1, 0, 3},    // a held key repeats
      {"abBr", 2, 1, 0},    // Enter came between: the second A is a press
      {"abr", 2, 1, 0},     // Enter still held
      {"asr", 1, 0, 1},     // Shift pressed meanwhile: A goes on repeating
      {"abBArr", 1, 1, 0},  // repeats of a key that is up are dropped
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.events);
    InputInitKeyboard();
    Read();
    for (const char* e = c.events; *e; e++) {
      if (*e == 'a' || *e == 'A') TestKey(kA, *e == 'a');
      if (*e == 'b' || *e == 'B') TestKey(KeyEnter, *e == 'b');
      if (*e == 's') TestKey(KeyLeftShift, 1);
      if (*e == 'r') TestKeyRepeat(kA);
    }
    Read();
    int32_t repeats = 0;
    InputKeyEvent event{};
    for (int32_t i = 0; InputGetKeyEvent(i, &event) != 0; i++)
      if (event.kind == KeyEventRepeat && event.scanCode == kA) repeats++;
    EXPECT_EQ(Reports(InputKeyPressed, kA), c.presses);
    EXPECT_EQ(Reports(InputKeyReleased, kA), c.releases);
    EXPECT_EQ(repeats, c.repeats);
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
  for (int32_t key : {kA, kEscape, kEscape})
    for (int i = 0; i < 100; i++) {
      TestKey(key, 1);
      TestKey(key, 0);
    }
  Read();
  // 600 changes: the list is full, and ends on the last release.
  ASSERT_EQ(InputKeyChangeCount(), plat::kKeyChanges);
  for (int32_t i = 0; i < plat::kKeyChanges; i++) {
    InputKeyChange change{};
    ASSERT_EQ(InputGetKeyChange(i, &change), 1);
    EXPECT_EQ(change.scanCode, i < 200 ? kA : kEscape) << i;
    EXPECT_EQ(change.down, i % 2 == 0 ? 1 : 0) << i;
  }
  EXPECT_EQ(Reports(InputKeyPressed, kA), 100);
  EXPECT_EQ(Reports(InputKeyReleased, kA), 100);
  EXPECT_EQ(Reports(InputKeyPressed, kEscape), 200);
  EXPECT_EQ(Reports(InputKeyReleased, kEscape), 200);
}

TEST_F(KeyboardTest, TypedTextIsKeptUntilTheNextRead) {
  EXPECT_STREQ(InputTypedText(), "");
  TestText("N\xC3\xA4");
  TestText("me");
  Read();
  EXPECT_STREQ(InputTypedText(), "N\xC3\xA4me");
  Read();
  EXPECT_STREQ(InputTypedText(), "");
  EXPECT_EQ(InputTypedTextDropped(), 0);
  // More than the store holds: whole pieces are kept, the rest dropped.
  for (int i = 0; i < 100; i++) TestText("abcdefghij");
  TestText("abcde");  // still fits beside the 250 kept
  Read();
  EXPECT_EQ(std::strlen(InputTypedText()), 255u);
  EXPECT_EQ(InputTypedTextDropped(), 750);
  Read();
  EXPECT_EQ(InputTypedTextDropped(), 0) << "counted for one read only";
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
  ASSERT_EQ(InputKeyChangeCount(), 1) << "only the release of the key seen down";
  InputKeyChange change{};
  ASSERT_EQ(InputGetKeyChange(0, &change), 1);
  EXPECT_EQ(change.scanCode, kEscape);
  EXPECT_EQ(change.down, 0);
}

TEST(KeyboardWithoutPlatform, CannotBeRead) { EXPECT_EQ(InputReadKeyboard(), 0); }

namespace {

// Every scan code that has a key of SDL's.
std::vector<int32_t> MappedKeys() {
  std::vector<int32_t> keys;
  for (int32_t code = 1; code < plat::kKeyCount; code++)
    if (plat::SdlScancodeOf(code) != SDL_SCANCODE_UNKNOWN) keys.push_back(code);
  return keys;
}

struct Change {
  size_t key;  // an index into the mapped keys
  bool down;
};

// Each key's state as the change list leaves it, starting from the states
// before the read; every change must flip its key.
std::vector<bool> Replay(const std::vector<int32_t>& keys, std::vector<bool> states) {
  for (int32_t i = 0; i < InputKeyChangeCount(); i++) {
    InputKeyChange change{};
    EXPECT_EQ(InputGetKeyChange(i, &change), 1);
    size_t k = 0;
    while (k < keys.size() && keys[k] != change.scanCode) k++;
    if (k == keys.size() || (change.down != 0) == states[k]) {
      ADD_FAILURE() << "change " << i << " of " << change.scanCode << " flips nothing";
      continue;
    }
    states[k] = change.down != 0;
  }
  return states;
}

}  // namespace

TEST_F(KeyboardTest, ABurstBeyondTheListEndsEveryKeyOnItsTrueState) {
  const std::vector<int32_t> keys = MappedKeys();
  ASSERT_GT(keys.size(), 100u);
  const size_t n = keys.size();
  auto all = [n](bool down, int rounds) {
    std::vector<Change> burst;
    for (int r = 0; r < rounds; r++)
      for (size_t k = 0; k < n; k++) burst.push_back({k, down}), burst.push_back({k, !down});
    return burst;
  };
  std::vector<Change> rolling;  // each key goes down before the previous one comes up
  for (int r = 0; r < 4; r++)
    for (size_t k = 0; k <= n; k++) {
      if (k < n) rolling.push_back({k, true});
      if (k > 0) rolling.push_back({k - 1, false});
    }
  std::vector<Change> heldAndTapped;  // all held while one key is tapped on and on
  for (size_t k = 1; k < n; k++) heldAndTapped.push_back({k, true});
  for (int i = 0; i < 600; i++) heldAndTapped.push_back({0, i % 2 == 0});
  for (size_t k = 1; k < n; k += 2) heldAndTapped.push_back({k, false});
  std::vector<Change> newKeyLast;  // the key that comes on a full list has no change in it
  for (int r = 0; r < 5; r++)
    for (size_t k = 1; k < n; k++)
      newKeyLast.push_back({k, true}), newKeyLast.push_back({k, false});
  newKeyLast.push_back({0, true});
  const struct {
    const char* name;
    bool heldBefore;  // every key down in the snapshot before the burst
    std::vector<Change> burst;
  } cases[] = {
      {"taps of every key", false, all(true, 5)},
      {"releases and presses of held keys", true, all(false, 5)},
      {"rolling presses", false, rolling},
      {"held keys and one tapped", false, heldAndTapped},
      {"a new key on a full list", false, newKeyLast},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InputInitKeyboard();
    for (int32_t key : keys) TestKey(key, c.heldBefore);
    Read();
    std::vector<bool> truth(n, c.heldBefore);
    for (const Change& change : c.burst) {
      TestKey(keys[change.key], change.down);
      truth[change.key] = change.down;
    }
    Read();
    EXPECT_LE(InputKeyChangeCount(), plat::kKeyChanges);
    std::vector<bool> listed = Replay(keys, std::vector<bool>(n, c.heldBefore));
    for (size_t k = 0; k < n; k++) {
      EXPECT_EQ(listed[k], truth[k]) << "key " << keys[k] << " in the change list";
      EXPECT_EQ(InputKeyDown(keys[k]) != 0, truth[k]) << "key " << keys[k] << " in the snapshot";
    }
  }
}

// A key event as a program may hand it in, the scancode given as raw bits.
static SDL_Event KeyEvent(int32_t rawScancode, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = 0xFFFFFFFF;
  e.key.repeat = 0;
  std::memcpy(&e.key.keysym.scancode, &rawScancode, sizeof rawScancode);
  return e;
}

TEST_F(KeyboardTest, AnyScancodeInAnEventIsTakenOrIgnored) {
  const struct {
    int32_t raw, scanCode;  // scanCode 0: no key goes down
  } cases[] = {
      {SDL_SCANCODE_A, kA},
      {SDL_SCANCODE_ESCAPE, kEscape},
      {0, 0},
      {-1, 0},
      {INT32_MIN, 0},
      {INT32_MAX, 0},
      {100000, 0},
      {SDL_NUM_SCANCODES, 0},
      {SDL_NUM_SCANCODES - 1, 0},
      {1023, 0},
      {1024, 0},
      {SDL_SCANCODE_A + 0x10000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.raw);
    InputInitKeyboard();
    plat::DispatchEvent(KeyEvent(c.raw, true));
    Read();
    EXPECT_EQ(InputKeyChangeCount(), c.scanCode ? 1 : 0);
    for (int32_t code = 0; code < plat::kKeyCount; code++)
      EXPECT_EQ(InputKeyDown(code), code == c.scanCode && c.scanCode ? 1 : 0) << code;
    plat::DispatchEvent(KeyEvent(c.raw, false));
    Read();
    EXPECT_EQ(InputKeyDown(c.scanCode), 0);
  }
}

TEST_F(KeyboardTest, NamedKeysAreTheSet1CodesOfTheirSdlKeys) {
  const struct {
    int32_t raw, name, code;
  } cases[] = {
      {SDL_SCANCODE_ESCAPE, KeyEscape, 1},
      {SDL_SCANCODE_1, Key1, 2},
      {SDL_SCANCODE_BACKSPACE, KeyBackspace, 14},
      {SDL_SCANCODE_RETURN, KeyEnter, 28},
      {SDL_SCANCODE_A, KeyA, 30},
      {SDL_SCANCODE_SPACE, KeySpace, 57},
      {SDL_SCANCODE_F1, KeyF1, 59},
      {SDL_SCANCODE_F12, KeyF12, 88},
      {SDL_SCANCODE_KP_7, KeyPad7, 71},
      {SDL_SCANCODE_KP_ENTER, KeyPadEnter, 0x9C},
      {SDL_SCANCODE_UP, KeyUp, 0xC8},
      {SDL_SCANCODE_DOWN, KeyDown, 0xD0},
      {SDL_SCANCODE_DELETE, KeyDelete, 0xD3},
      {SDL_SCANCODE_APPLICATION, KeyMenu, 0xDD},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(c.name, c.code);
    plat::DispatchEvent(KeyEvent(c.raw, true));
    Read();
    EXPECT_EQ(InputKeyDown(c.name), 1);
    plat::DispatchEvent(KeyEvent(c.raw, false));
    Read();
  }
}

// A text event in a block of its own size, every byte of it set: reading the
// text past the event's array runs off the block.
static std::unique_ptr<SDL_Event> TextEvent(const std::string& bytes) {
  auto e = std::make_unique<SDL_Event>();
  std::memset(e.get(), 'x', sizeof *e);
  e->type = SDL_TEXTINPUT;
  std::memcpy(e->text.text, bytes.data(), std::min(bytes.size(), sizeof e->text.text));
  return e;
}

TEST_F(KeyboardTest, TypedTextIsReadNoFurtherThanItsEvent) {
  const std::string full(sizeof(SDL_TextInputEvent::text), 'x');  // no NUL in the array
  const struct {
    const char* name;
    std::string bytes;  // the start of the event's array
    std::string typed;
  } cases[] = {
      {"every byte set", full, full},
      {"a NUL inside", std::string("ab\0cd", 5), "ab"},
      {"empty", std::string(1, '\0'), ""},
      {"bytes that are no UTF-8", std::string("\xFF\xC3\0", 3), "\xFF\xC3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = TextEvent(c.bytes);
    plat::DispatchEvent(*e);
    plat::DispatchEvent(*e);
    Read();
    EXPECT_EQ(InputTypedText(), c.typed + c.typed);
    EXPECT_EQ(InputTypedTextDropped(), 0);
  }
  // Whole 32-byte pieces: seven fit beside the NUL, the eighth is dropped.
  auto e = TextEvent(full);
  for (int i = 0; i < 8; i++) plat::DispatchEvent(*e);
  Read();
  EXPECT_EQ(std::strlen(InputTypedText()), 7 * full.size());
  EXPECT_EQ(InputTypedTextDropped(), static_cast<int32_t>(full.size()));
}

TEST_F(KeyboardTest, StringsOfEventsTheLayerTakesFromTheQueueAreFreed) {
  SDL_Event warm{};
  warm.type = SDL_USEREVENT;
  ASSERT_EQ(SDL_PushEvent(&warm), 1);  // SDL's queue keeps an entry for reuse
  Read();
  for (Uint32 type : {SDL_DROPFILE, SDL_DROPTEXT, SDL_TEXTEDITING_EXT}) {
    SCOPED_TRACE(type);
    const int64_t before = TestSdlAllocations();
    SDL_Event e{};
    e.type = type;
    char* text = SDL_strdup("/tmp/dropped");
    if (type == SDL_TEXTEDITING_EXT) e.editExt.text = text;
    if (type != SDL_TEXTEDITING_EXT) e.drop.file = text;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    Read();
    EXPECT_EQ(TestSdlAllocations(), before);
  }
}
