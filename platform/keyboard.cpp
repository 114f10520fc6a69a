// The keyboard as the layer sees it: a live table kept from key events, what
// happened since the previous read, and the snapshot the program reads, taken
// by InputReadKeyboard. Reports of presses and releases are owed until a test
// takes them, so a tap that comes and goes between two reads is not lost.
#include <algorithm>
#include <cstring>

#include "platform_internal.h"

namespace {

// While a screen is open, keys count only when it has the focus.
bool Blocked() { return plat::state.screen.back && !plat::state.screen.focused; }

bool InRange(int32_t scanCode) { return scanCode > 0 && scanCode < plat::kKeyCount; }

uint8_t Add(uint8_t count, int extra) { return static_cast<uint8_t>(std::min(count + extra, 255)); }

void RecordChange(plat::KeyboardState& k, uint8_t scanCode, bool down) {
  if (k.changeCount < plat::kInputChanges) k.changes[k.changeCount++] = {scanCode, down};
}

// Turns the presses and releases since the previous read into owed reports.
// A key down in the previous snapshot spends its first release on that press:
// reported when the latch was set, as before; every further release ends a
// tap that the snapshots never saw.
void SettleKey(plat::KeyboardState& k, int key) {
  int releases = k.releases[key];
  if (k.snapshot[key] && releases > 0) {
    if (k.latch[key]) k.releasesOwed[key] = Add(k.releasesOwed[key], 1);
    k.latch[key] = 0;
    releases--;
  }
  k.releasesOwed[key] = Add(k.releasesOwed[key], releases);
  k.pressesOwed[key] = Add(k.pressesOwed[key], k.presses[key]);
  k.presses[key] = k.releases[key] = 0;
}

void TakeChanges(plat::KeyboardState& k) {
  std::copy(k.changes, k.changes + k.changeCount, k.taken);
  k.takenCount = k.changeCount;
  k.changeCount = 0;
  std::memcpy(k.typedTaken, k.typed, plat::kTypedBytes);
  k.typed[0] = 0;
  k.typedLength = 0;
}

bool TakeOwed(uint8_t& owed) {
  if (owed == 0) return false;
  owed--;
  return true;
}

}  // namespace

namespace plat {

void KeyboardOnKey(SDL_Scancode code, bool down, bool repeat) {
  KeyboardState& k = state.keyboard;
  uint8_t scanCode = ScanCodeOf(code);
  if (!scanCode || repeat || Blocked() || k.live[scanCode] == down) return;
  k.live[scanCode] = down;
  uint8_t& count = down ? k.presses[scanCode] : k.releases[scanCode];
  count = Add(count, 1);
  RecordChange(k, scanCode, down);
}

// Whole pieces of text only: a piece that does not fit is dropped.
void KeyboardOnText(const char* text) {
  KeyboardState& k = state.keyboard;
  size_t length = std::strlen(text);
  if (Blocked() || k.typedLength + length >= static_cast<size_t>(kTypedBytes)) return;
  std::memcpy(k.typed + k.typedLength, text, length + 1);
  k.typedLength += static_cast<int32_t>(length);
}

// Focus went: every key is up. A key that was down in the snapshot is
// released; what came and went since the previous read is forgotten, so a
// tap begun before the loss is not reported after it.
void KeyboardReleaseAll() {
  KeyboardState& k = state.keyboard;
  for (int key = 0; key < kKeyCount; key++) {
    k.releases[key] = k.snapshot[key] ? 1 : 0;
    k.presses[key] = 0;
    k.live[key] = 0;
  }
  k.changeCount = 0;
  k.typed[0] = 0;
  k.typedLength = 0;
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
  TakeChanges(k);
  return 1;
}

int32_t InputKeyDown(int32_t scanCode) {
  return InRange(scanCode) ? plat::state.keyboard.snapshot[scanCode] : 0;
}

int32_t InputKeyReleased(int32_t scanCode) {
  if (!InRange(scanCode)) return 0;
  plat::KeyboardState& k = plat::state.keyboard;
  if (k.snapshot[scanCode]) k.latch[scanCode] = 1;
  return TakeOwed(k.releasesOwed[scanCode]);
}

int32_t InputKeyPressed(int32_t scanCode) {
  return InRange(scanCode) ? TakeOwed(plat::state.keyboard.pressesOwed[scanCode]) : 0;
}

int32_t InputKeyChangeCount() { return plat::state.keyboard.takenCount; }

int32_t InputGetKeyChange(int32_t index, InputKeyChange* change) {
  const plat::KeyboardState& k = plat::state.keyboard;
  if (!change || index < 0 || index >= k.takenCount) return 0;
  *change = k.taken[index];
  return 1;
}

const char* InputTypedText() { return plat::state.keyboard.typedTaken; }
