// The keyboard as the layer sees it: a live table kept from key events, and
// the snapshot the program reads, taken by InputReadKeyboard.
#include <cstring>

#include "platform_internal.h"

namespace {

bool InRange(int32_t scanCode) { return scanCode > 0 && scanCode < plat::kKeyCount; }

}  // namespace

namespace plat {

void KeyboardOnKey(SDL_Scancode code, bool down) {
  uint8_t scanCode = ScanCodeOf(code);
  if (scanCode) state.keyboard.live[scanCode] = down;
}

}  // namespace plat

int32_t InputInitKeyboard() {
  plat::state.keyboard = {};
  return 1;
}

int32_t InputReadKeyboard() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return 0;
  plat::PumpEvents();
  std::memcpy(plat::state.keyboard.snapshot, plat::state.keyboard.live, plat::kKeyCount);
  return 1;
}

int32_t InputKeyDown(int32_t scanCode) {
  return InRange(scanCode) ? plat::state.keyboard.snapshot[scanCode] : 0;
}

int32_t InputKeyReleased(int32_t scanCode) {
  if (!InRange(scanCode)) return 0;
  plat::KeyboardState& k = plat::state.keyboard;
  if (k.snapshot[scanCode]) {
    k.latch[scanCode] = 1;
    return 0;
  }
  if (!k.latch[scanCode]) return 0;
  k.latch[scanCode] = 0;
  return 1;
}
