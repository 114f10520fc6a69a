// The keyboard as the layer sees it: a live table kept from key events, what
// happened since the previous read, and the snapshot the program reads, taken
// by InputReadKeyboard. Reports of presses and releases are owed until a test
// takes them, so a tap that comes and goes between two reads is not lost.
#include <algorithm>
#include <cstring>

#include "platform_internal.h"

namespace {

bool InRange(int32_t scanCode) { return scanCode > 0 && scanCode < plat::kKeyCount; }

int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX));
}

// Keys the desktop does not repeat, and whose press leaves the repeat of the
// key held before them going.
bool IsModifierKey(int32_t scanCode) {
  switch (scanCode) {
    case KeyLeftCtrl:
    case KeyRightCtrl:
    case KeyLeftShift:
    case KeyRightShift:
    case KeyLeftAlt:
    case KeyRightAlt:
    case KeyCapsLock:
    case KeyNumLock:
    case KeyScrollLock:
      return true;
    default:
      return false;
  }
}

bool IsChange(const plat::KeyEntry& e) { return e.kind == KeyEventDown || e.kind == KeyEventUp; }

// Every entry goes in here; the counts per kind keep the list inside its store.
void Append(plat::KeyboardState& k, const plat::KeyEntry& entry) {
  if (k.eventCount == plat::kKeyEvents) return;
  k.events[k.eventCount++] = entry;
  if (IsChange(entry)) k.changeCount++;
  if (entry.kind == KeyEventRepeat) k.repeatCount++;
}

void RemoveEntry(plat::KeyboardState& k, int32_t index) {
  if (IsChange(k.events[index])) k.changeCount--;
  if (k.events[index].kind == KeyEventRepeat) k.repeatCount--;
  std::copy(k.events + index + 1, k.events + k.eventCount, k.events + index);
  k.eventCount--;
}

// Where the last change of a key sits in the store; -1 when it has none.
int32_t LastChangeOf(const plat::KeyboardState& k, int32_t scanCode) {
  for (int32_t i = k.eventCount - 1; i >= 0; i--)
    if (IsChange(k.events[i]) && k.events[i].scanCode == scanCode) return i;
  return -1;
}

// The pair of changes of one key, one after the other in that key's own
// sequence, that ends first in the store; false when no key has two.
bool EarliestPair(const plat::KeyboardState& k, int32_t& first, int32_t& second) {
  int32_t seen[plat::kKeyCount];
  std::fill(seen, seen + plat::kKeyCount, -1);
  for (int32_t i = 0; i < k.eventCount; i++) {
    if (!IsChange(k.events[i])) continue;
    int32_t& previous = seen[k.events[i].scanCode];
    if (previous >= 0) {
      first = previous;
      second = i;
      return true;
    }
    previous = i;
  }
  return false;
}

// A repeat stays only where its key is down: a press dropped with its
// release takes its repeats along.
void DropStrayRepeats(plat::KeyboardState& k, int32_t scanCode) {
  bool down = k.snapshot[scanCode] != 0;
  for (int32_t i = 0; i < k.eventCount;) {
    const plat::KeyEntry& e = k.events[i];
    if (e.scanCode == scanCode && IsChange(e)) down = e.kind == KeyEventDown;
    if (e.scanCode == scanCode && e.kind == KeyEventRepeat && !down) {
      RemoveEntry(k, i);
    } else {
      i++;
    }
  }
}

// A key's changes alternate, so a full store drops a pair that cancels out:
// the new change with the key's last one, or when the key has none in the
// store, the earliest pair of another key. Either way every key's changes
// still end on its true state.
void RecordChange(plat::KeyboardState& k, uint8_t scanCode, bool down) {
  static_assert(plat::kKeyChanges > plat::kKeyCount, "a full store must hold a pair");
  if (k.changeCount == plat::kKeyChanges) {
    int32_t last = LastChangeOf(k, scanCode);
    if (last >= 0) {
      RemoveEntry(k, last);
      return DropStrayRepeats(k, scanCode);
    }
    int32_t first = 0, second = 0;
    if (!EarliestPair(k, first, second)) return;
    int32_t key = k.events[first].scanCode;
    RemoveEntry(k, second);
    RemoveEntry(k, first);
    DropStrayRepeats(k, key);
  }
  Append(k, {down ? KeyEventDown : KeyEventUp, scanCode, 0, 0});
}

// Repeats of a key the layer never saw go down (it went down before the
// focus came) are dropped, and so are those beyond the store.
void RecordRepeat(plat::KeyboardState& k, uint8_t scanCode) {
  if (!k.live[scanCode] || k.repeatCount == plat::kKeyRepeats) return;
  Append(k, {KeyEventRepeat, scanCode, 0, 0});
}

// Turns the presses and releases since the previous read into owed reports.
// A key down in the previous snapshot spends its first release on that press:
// reported when the latch was set, as before; every further release ends a
// tap that the snapshots never saw.
void SettleKey(plat::KeyboardState& k, int key) {
  int releases = k.releases[key];
  if (k.snapshot[key] && releases > 0) {
    if (k.latch[key]) k.releasesOwed[key] = plat::AddCount(k.releasesOwed[key], 1);
    k.latch[key] = 0;
    releases--;
  }
  k.releasesOwed[key] = plat::AddCount(k.releasesOwed[key], releases);
  k.pressesOwed[key] = plat::AddCount(k.pressesOwed[key], k.presses[key]);
  k.presses[key] = k.releases[key] = 0;
}

// The list as the program reads it: the texts copied out whole, each with
// its NUL, and the downs and ups also as the change list.
void TakeEvents(plat::KeyboardState& k) {
  int32_t pieces = 0;
  k.takenCount = 0;
  for (int32_t i = 0; i < k.eventCount; i++) {
    plat::KeyEntry e = k.events[i];
    if (IsChange(e)) k.taken[k.takenCount++] = {e.scanCode, e.kind == KeyEventDown};
    if (e.kind == KeyEventText) {
      std::memcpy(k.piecesTaken + pieces, k.typed + e.textStart, e.textLength);
      k.piecesTaken[pieces + e.textLength] = 0;
      e.textStart = pieces;
      pieces += e.textLength + 1;
    }
    k.eventsTaken[i] = e;
  }
  k.eventsTakenCount = k.eventCount;
  k.eventCount = k.changeCount = k.repeatCount = 0;
}

void TakeText(plat::KeyboardState& k) {
  std::memcpy(k.typedTaken, k.typed, plat::kTypedBytes);
  k.typedDroppedTaken = k.typedDropped;
  k.typed[0] = 0;
  k.typedLength = 0;
  k.typedDropped = 0;
}

}  // namespace

namespace plat {

// While a screen is open, keys and pad buttons count only when it has the focus.
bool InputBlocked() { return state.screen.back && !state.screen.focused; }

uint8_t AddCount(uint8_t count, int extra) {
  return static_cast<uint8_t>(std::min(count + extra, 255));
}

bool TakeOwed(uint8_t& owed) {
  if (owed == 0) return false;
  owed--;
  return true;
}

void KeyboardOnKey(int32_t code, bool down, bool repeat) {
  KeyboardState& k = state.keyboard;
  uint8_t scanCode = ScanCodeOf(code);
  if (!scanCode || InputBlocked()) return;
  if (repeat && down && k.live[scanCode] && scanCode != k.lastRepeating) {
    // The desktop repeats only the key pressed last. SDL takes a release and
    // a press that share a time stamp (a tool typing faster than any hand)
    // for a repeat and drops the release: this is a second press.
    KeyboardOnKey(code, false, false);
    return KeyboardOnKey(code, true, false);
  }
  if (repeat) {
    if (down) RecordRepeat(k, scanCode);
    return;
  }
  if (k.live[scanCode] == down) return;
  k.live[scanCode] = down;
  if (down && !IsModifierKey(scanCode)) k.lastRepeating = scanCode;
  uint8_t& count = down ? k.presses[scanCode] : k.releases[scanCode];
  count = AddCount(count, 1);
  RecordChange(k, scanCode, down);
}

// Whole pieces of text only: a piece that does not fit, with its NUL, is
// dropped and counted. A piece that is kept takes its place in the list.
// Text the input method commits ends its composition.
void KeyboardOnText(const char* text, size_t length) {
  KeyboardState& k = state.keyboard;
  CompositionClear();
  if (InputBlocked() || length == 0) return;
  if (length >= static_cast<size_t>(kTypedBytes - k.typedLength)) {
    k.typedDropped =
        Saturate(k.typedDropped + static_cast<int64_t>(std::min<size_t>(length, INT32_MAX)));
    return;
  }
  Append(k, {KeyEventText, 0, k.typedLength, static_cast<int32_t>(length)});
  std::memcpy(k.typed + k.typedLength, text, length);
  k.typedLength += static_cast<int32_t>(length);
  k.typed[k.typedLength] = 0;
}

// Focus went: every key is up. A key that was down in the snapshot is
// released, in the counts and in the change list; what came and went since
// the previous read is forgotten, so a tap begun before the loss is not
// reported after it. The input method lets go of its composition too.
void KeyboardReleaseAll() {
  KeyboardState& k = state.keyboard;
  k.eventCount = k.changeCount = k.repeatCount = 0;
  for (int key = 0; key < kKeyCount; key++) {
    k.releases[key] = k.snapshot[key] ? 1 : 0;
    k.presses[key] = 0;
    k.live[key] = 0;
    if (k.snapshot[key]) Append(k, {KeyEventUp, key, 0, 0});
  }
  k.typed[0] = 0;
  k.typedLength = 0;
  k.typedDropped = 0;
  CompositionClear();
}

}  // namespace plat

int32_t InputInitKeyboard() {
  plat::state.keyboard = {};
  return 1;
}

int32_t InputReadKeyboard() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return 0;
  if (plat::state.faults.busyMs) SDL_Delay(plat::state.faults.busyMs);
  plat::PumpEvents();
  plat::KeyboardState& k = plat::state.keyboard;
  for (int key = 0; key < plat::kKeyCount; key++) SettleKey(k, key);
  std::memcpy(k.snapshot, k.live, plat::kKeyCount);
  TakeEvents(k);
  TakeText(k);
  plat::CompositionTakeSnapshot();
  plat::PadTakeSnapshot();
  return 1;
}

int32_t InputKeyDown(int32_t scanCode) {
  return InRange(scanCode) ? plat::state.keyboard.snapshot[scanCode] : 0;
}

int32_t InputHasFocus() { return plat::state.screen.back && plat::state.screen.focused ? 1 : 0; }

int32_t InputKeyReleased(int32_t scanCode) {
  if (!InRange(scanCode)) return 0;
  plat::KeyboardState& k = plat::state.keyboard;
  if (k.snapshot[scanCode]) k.latch[scanCode] = 1;
  return plat::TakeOwed(k.releasesOwed[scanCode]);
}

int32_t InputKeyPressed(int32_t scanCode) {
  return InRange(scanCode) ? plat::TakeOwed(plat::state.keyboard.pressesOwed[scanCode]) : 0;
}

int32_t InputKeyChangeCount() { return plat::state.keyboard.takenCount; }

int32_t InputGetKeyChange(int32_t index, InputKeyChange* change) {
  const plat::KeyboardState& k = plat::state.keyboard;
  if (!change || index < 0 || index >= k.takenCount) return 0;
  *change = k.taken[index];
  return 1;
}

const char* InputTypedText() { return plat::state.keyboard.typedTaken; }

int32_t InputTypedTextDropped() { return plat::state.keyboard.typedDroppedTaken; }

int32_t InputKeyEventCount() { return plat::state.keyboard.eventsTakenCount; }

int32_t InputGetKeyEvent(int32_t index, InputKeyEvent* event) {
  const plat::KeyboardState& k = plat::state.keyboard;
  if (!event || index < 0 || index >= k.eventsTakenCount) return 0;
  const plat::KeyEntry& e = k.eventsTaken[index];
  *event = {e.kind, e.scanCode, e.kind == KeyEventText ? k.piecesTaken + e.textStart : ""};
  return 1;
}
