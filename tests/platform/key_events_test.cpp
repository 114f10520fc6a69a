// The ordered key list: downs, ups, auto-repeats and pieces of typed text in
// the order they came, as a program that reads keys itself sees them, and
// its bounds under a burst.
#include <string>
#include <vector>

#include "platform/platform_internal.h"
#include "platform_fixture.h"

namespace {

// A list entry as text, so that a whole list compares and prints at once:
// "d30" a key down, "u30" up, "r30" a repeat, "'ab'" a piece of text.
std::string Entry(const InputKeyEvent& e) {
  switch (e.kind) {
    case KeyEventDown:
      return "d" + std::to_string(e.scanCode);
    case KeyEventUp:
      return "u" + std::to_string(e.scanCode);
    case KeyEventRepeat:
      return "r" + std::to_string(e.scanCode);
    case KeyEventText:
      return "'" + std::string(e.text) + "'";
    default:
      return "?" + std::to_string(e.kind);
  }
}

std::vector<std::string> Listed() {
  std::vector<std::string> listed;
  InputKeyEvent e{};
  for (int32_t i = 0; i < InputKeyEventCount(); i++) {
    EXPECT_EQ(InputGetKeyEvent(i, &e), 1) << i;
    listed.push_back(Entry(e));
  }
  return listed;
}

std::string D(int32_t key) { return "d" + std::to_string(key); }
std::string U(int32_t key) { return "u" + std::to_string(key); }
std::string R(int32_t key) { return "r" + std::to_string(key); }

class KeyEventsTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_EQ(InputInitKeyboard(), 1);
  }
  static void Read() { ASSERT_EQ(InputReadKeyboard(), 1); }
  // A key typed as the desktop sends it: down, its text, up.
  static void Type(int32_t key, const char* text) {
    TestKey(key, 1);
    TestText(text);
    TestKey(key, 0);
  }
};

}  // namespace

TEST_F(KeyEventsTest, TextComesBetweenTheKeysItCameBetween) {
  Type(KeyA, "a");
  Type(KeyB, "b");
  TestKey(KeyEnter, 1);
  TestKey(KeyEnter, 0);
  Read();
  const std::vector<std::string> expected = {D(KeyA), "'a'",   U(KeyA),     D(KeyB),
                                             "'b'",   U(KeyB), D(KeyEnter), U(KeyEnter)};
  EXPECT_EQ(Listed(), expected);
  // The older views of the same read are as they were.
  EXPECT_STREQ(InputTypedText(), "ab");
  ASSERT_EQ(InputKeyChangeCount(), 6);
  InputKeyChange change{};
  ASSERT_EQ(InputGetKeyChange(4, &change), 1);
  EXPECT_EQ(change.scanCode, KeyEnter);
  EXPECT_EQ(change.down, 1);

  InputKeyEvent e{};
  EXPECT_EQ(InputGetKeyEvent(8, &e), 0);
  EXPECT_EQ(InputGetKeyEvent(-1, &e), 0);
  EXPECT_EQ(InputGetKeyEvent(0, nullptr), 0);
  ASSERT_EQ(InputGetKeyEvent(0, &e), 1);
  EXPECT_STREQ(e.text, "") << "a key's entry has no text";
  Read();
  EXPECT_EQ(InputKeyEventCount(), 0) << "each read lists its own";
}

TEST_F(KeyEventsTest, EachPieceOfTextIsItsOwnEntry) {
  TestText("N\xC3\xA4");
  TestText("");
  TestText("me");
  Read();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"'N\xC3\xA4'", "'me'"})) << "nothing for \"\"";
  EXPECT_STREQ(InputTypedText(), "N\xC3\xA4me");
}

TEST_F(KeyEventsTest, RepeatsAreListedOnlyWhileTheirKeyIsDown) {
  // d: down, u: up, r: a desktop auto-repeat.
  const struct {
    const char* events;
    std::vector<std::string> listed;
  } cases[] = {
      {"drrr", {D(KeyBackspace), R(KeyBackspace), R(KeyBackspace), R(KeyBackspace)}},
      {"drur", {D(KeyBackspace), R(KeyBackspace), U(KeyBackspace)}},
      {"r", {}},  // a repeat of a key never seen down
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.events);
    InputInitKeyboard();
    for (const char* e = c.events; *e; e++) {
      if (*e == 'r') TestKeyRepeat(KeyBackspace);
      if (*e != 'r') TestKey(KeyBackspace, *e == 'd');
    }
    Read();
    EXPECT_EQ(Listed(), c.listed);
    EXPECT_EQ(InputKeyChangeCount(), static_cast<int32_t>(c.listed.size()) -
                                         static_cast<int32_t>(std::count(
                                             c.listed.begin(), c.listed.end(), R(KeyBackspace))))
        << "repeats are no changes";
  }
  // Held over reads: the repeats come in the reads they fell in.
  InputInitKeyboard();
  TestKey(KeyUp, 1);
  Read();
  EXPECT_EQ(InputKeyPressed(KeyUp), 1);
  TestKeyRepeat(KeyUp);
  TestKeyRepeat(KeyUp);
  Read();
  EXPECT_EQ(Listed(), (std::vector<std::string>{R(KeyUp), R(KeyUp)}));
  EXPECT_EQ(InputKeyPressed(KeyUp), 0) << "auto-repeat is no press";
  EXPECT_NE(InputKeyDown(KeyUp), 0);
}

TEST_F(KeyEventsTest, RepeatsBeyondTheStoreAreLeftOut) {
  TestKey(KeyBackspace, 1);
  for (int i = 0; i < 100; i++) TestKeyRepeat(KeyBackspace);
  TestText("x");
  TestKey(KeyBackspace, 0);
  Read();
  const std::vector<std::string> listed = Listed();
  ASSERT_EQ(listed.size(), 1u + plat::kKeyRepeats + 2u);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), R(KeyBackspace)), plat::kKeyRepeats);
  EXPECT_EQ(listed.back(), U(KeyBackspace)) << "what comes after is still listed";
  EXPECT_EQ(listed[listed.size() - 2], "'x'");
}

TEST_F(ScreenTest, ARepeatOfAKeyHeldWhenTheFocusCameIsDropped) {
  ASSERT_EQ(InputInitKeyboard(), 1);
  TestFocus(0);
  TestKey(KeyBackspace, 1);  // goes down while the focus is away
  TestFocus(1);
  TestKeyRepeat(KeyBackspace);
  TestKeyRepeat(KeyBackspace);
  TestText("z");
  ASSERT_EQ(InputReadKeyboard(), 1);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"'z'"}));
  EXPECT_EQ(InputKeyDown(KeyBackspace), 0);
}

TEST_F(ScreenTest, AFocusLossListsTheReleasesAndForgetsTheRest) {
  ASSERT_EQ(InputInitKeyboard(), 1);
  TestKey(KeyLeft, 1);
  ASSERT_EQ(InputReadKeyboard(), 1);
  TestKeyRepeat(KeyLeft);
  TestText("q");
  TestFocus(0);
  TestKeyRepeat(KeyLeft);
  TestFocus(1);
  ASSERT_EQ(InputReadKeyboard(), 1);
  EXPECT_EQ(Listed(), (std::vector<std::string>{U(KeyLeft)}));
  EXPECT_STREQ(InputTypedText(), "");
}

namespace {

struct Truth {
  std::vector<bool> down;     // each key's true state, by index into keys
  std::vector<int32_t> keys;  // the scan codes of the burst
  std::string typed;          // the text that fit, in order
  int32_t dropped = 0;        // bytes of text that did not
  bool Down(int32_t scanCode) const {
    for (size_t k = 0; k < keys.size(); k++)
      if (keys[k] == scanCode) return down[k];
    return false;
  }
};

// Checks a list after a burst: downs and ups flip their keys and end on
// their true states, repeats fall where their key is down, the texts are
// the pieces InputTypedText holds, and the downs and ups are the change list.
void CheckBurst(const Truth& truth) {
  std::vector<bool> state(truth.keys.size(), false);
  std::vector<InputKeyChange> changes;
  std::string texts;
  int32_t repeats = 0;
  InputKeyEvent e{};
  for (int32_t i = 0; InputGetKeyEvent(i, &e) != 0; i++) {
    size_t k = 0;
    while (k < truth.keys.size() && truth.keys[k] != e.scanCode) k++;
    if (e.kind == KeyEventText) {
      texts += e.text;
    } else if (k == truth.keys.size()) {
      ADD_FAILURE() << "entry " << i << " is of a key the burst never used";
    } else if (e.kind == KeyEventRepeat) {
      repeats++;
      EXPECT_TRUE(state[k]) << "entry " << i << " repeats a key that is up";
    } else {
      EXPECT_NE(state[k], e.kind == KeyEventDown) << "entry " << i << " flips nothing";
      state[k] = e.kind == KeyEventDown;
      changes.push_back({e.scanCode, e.kind == KeyEventDown});
    }
  }
  for (size_t k = 0; k < truth.keys.size(); k++)
    EXPECT_EQ(state[k], truth.down[k]) << "key " << truth.keys[k];
  EXPECT_LE(repeats, plat::kKeyRepeats);
  EXPECT_EQ(texts, truth.typed);
  EXPECT_EQ(InputTypedText(), truth.typed);
  EXPECT_EQ(InputTypedTextDropped(), truth.dropped);
  ASSERT_EQ(InputKeyChangeCount(), static_cast<int32_t>(changes.size()));
  for (size_t i = 0; i < changes.size(); i++) {
    InputKeyChange change{};
    ASSERT_EQ(InputGetKeyChange(static_cast<int32_t>(i), &change), 1);
    EXPECT_EQ(change.scanCode, changes[i].scanCode) << i;
    EXPECT_EQ(change.down, changes[i].down) << i;
  }
}

}  // namespace

TEST_F(KeyEventsTest, ABurstOfKeysRepeatsAndTextKeepsEveryBound) {
  Truth truth;
  for (int32_t code = 1; code < plat::kKeyCount; code++)
    if (plat::SdlScancodeOf(code) != SDL_SCANCODE_UNKNOWN) truth.keys.push_back(code);
  const size_t n = truth.keys.size();
  truth.down.assign(n, false);
  int32_t changes = 0;
  auto change = [&truth, &changes](size_t k, bool down) {
    TestKey(truth.keys[k], down);
    truth.down[k] = down;
    changes++;
  };
  auto type = [&truth](const std::string& piece) {
    TestText(piece.c_str());
    if (piece.size() < static_cast<size_t>(plat::kTypedBytes) - truth.typed.size()) {
      truth.typed += piece;
    } else {
      truth.dropped += static_cast<int32_t>(piece.size());
    }
  };
  // Key 1 is tapped first with a repeat inside; keys 2 to 40 go down and
  // repeat; the rest are tapped with text until the store overflows and
  // pairs go; the held keys come up on the full store; key 0, new to the
  // store, then takes the earliest pair's place, which is key 1's.
  change(1, true);
  TestKeyRepeat(truth.keys[1]);
  change(1, false);
  for (size_t k = 2; k <= 40; k++) {
    change(k, true);
    TestKeyRepeat(truth.keys[k]);
  }
  for (int round = 0; round < 5; round++)
    for (size_t k = 41; k < n; k++) {
      change(k, true);
      type(k % 3 == 0 ? "\xC3\xA9" : "x");
      if (round < 4 || k % 2 == 0) change(k, false);
    }
  for (size_t k = 2; k <= 40; k++) change(k, false);
  change(0, true);
  TestKeyRepeat(truth.keys[0]);
  Read();
  ASSERT_GT(truth.dropped, 0) << "the burst must overflow the text store";
  ASSERT_GT(changes, plat::kKeyChanges) << "and the change store";
  EXPECT_LE(InputKeyChangeCount(), plat::kKeyChanges);
  CheckBurst(truth);
  for (size_t k = 0; k < n; k++)
    EXPECT_EQ(InputKeyDown(truth.keys[k]) != 0, truth.down[k]) << "key " << truth.keys[k];
}
