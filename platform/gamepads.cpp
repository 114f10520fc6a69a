// Game controllers: the platform opens each one SDL reports plugged in and
// keeps what its events leave it holding; InputReadKeyboard takes one
// snapshot of all of them. A press owes a report until a test takes it, as a
// key's does, so a tap between two reads is not lost.
#include <cstdlib>

#include "platform_internal.h"

namespace {

// Set beside the reference taken on SDL's game controllers; SDL_Quit clears
// it, and then the controllers are SDL's to have closed.
constexpr const char* kPadsHeldHint = "VANTREL_PLATFORM_PADS_HELD";

// SDL's buttons in its order; the ones past the directional pad (share,
// paddles, touchpad) have no name here and are left out.
constexpr int32_t kPadButtonOf[] = {
    PadA,
    PadB,
    PadX,
    PadY,
    PadBack,
    PadGuide,
    PadStart,
    PadLeftStick,
    PadRightStick,
    PadLeftShoulder,
    PadRightShoulder,
    PadUp,
    PadDown,
    PadLeft,
    PadRight,
};
static_assert(sizeof kPadButtonOf / sizeof kPadButtonOf[0] == PadButtonCount);
static_assert(SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1 == PadButtonCount);

bool PadsHeld() { return SDL_GetHintBoolean(kPadsHeldHint, SDL_FALSE) == SDL_TRUE; }

// A program that quit SDL under the platform had SDL close the controllers;
// the slots then name only what SDL freed, and are forgotten unclosed.
bool PadsLive() {
  if (PadsHeld() && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
  for (plat::PadSlot& slot : plat::state.pad.slots) slot = {};
  return false;
}

bool IsButton(int32_t button) { return button >= 0 && button < PadButtonCount; }

plat::PadSlot* PadOf(int32_t instance) {
  if (instance < 0 || !PadsLive()) return nullptr;
  for (plat::PadSlot& slot : plat::state.pad.slots)
    if (slot.controller && slot.instance == instance) return &slot;
  return nullptr;
}

plat::PadSlot* FreeSlot() {
  for (plat::PadSlot& slot : plat::state.pad.slots)
    if (!slot.controller) return &slot;
  return nullptr;
}

bool HeldByAny(int32_t button) {
  for (const plat::PadSlot& slot : plat::state.pad.slots)
    if (slot.controller && (slot.buttons >> button & 1)) return true;
  return false;
}

// One axis past the dead zone, or 0.
int32_t Beyond(int16_t value) { return std::abs(int32_t{value}) < INPUT_PAD_DEAD_ZONE ? 0 : value; }

const plat::PadSlot* FirstPad() {
  for (const plat::PadSlot& slot : plat::state.pad.slots)
    if (slot.controller) return &slot;
  return nullptr;
}

}  // namespace

namespace plat {

// SDL reports pads already plugged in when its controllers start, and
// InputInitPad opens them too: a pad open already is not opened twice.
void PadOnAdded(int32_t deviceIndex) {
  if (!PadsLive() || deviceIndex < 0 || deviceIndex >= SDL_NumJoysticks()) return;
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  PadSlot* slot = FreeSlot();
  if (instance < 0 || PadOf(instance) || !slot) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller) *slot = {controller, instance, 0, 0, 0};
}

void PadOnRemoved(int32_t instance) {
  PadSlot* slot = PadOf(instance);
  if (!slot) return;
  SDL_GameControllerClose(slot->controller);
  *slot = {};
}

// A press counts when the first pad takes the button down.
void PadOnButton(int32_t instance, uint8_t button, bool down) {
  PadSlot* slot = PadOf(instance);
  if (!slot || button >= SDL_arraysize(kPadButtonOf) || InputBlocked()) return;
  int32_t pad = kPadButtonOf[button];
  bool before = HeldByAny(pad);
  uint32_t bit = uint32_t{1} << pad;
  slot->buttons = down ? slot->buttons | bit : slot->buttons & ~bit;
  if (!before && HeldByAny(pad)) state.pad.presses[pad] = AddCount(state.pad.presses[pad], 1);
}

void PadOnAxis(int32_t instance, uint8_t axis, int16_t value) {
  PadSlot* slot = PadOf(instance);
  if (!slot || InputBlocked()) return;
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) slot->stickX = value;
  if (axis == SDL_CONTROLLER_AXIS_LEFTY) slot->stickY = value;
}

// As with keys, what came and went since the previous read is forgotten.
void PadReleaseAll() {
  for (PadSlot& slot : state.pad.slots) {
    slot.buttons = 0;
    slot.stickX = slot.stickY = 0;
  }
  for (uint8_t& presses : state.pad.presses) presses = 0;
  for (uint8_t& presses : state.pad.snapshotPresses) presses = 0;
}

void PadTakeSnapshot() {
  PadsLive();
  PadState& p = state.pad;
  for (int32_t button = 0; button < PadButtonCount; button++) {
    p.pressesOwed[button] = AddCount(p.pressesOwed[button], p.presses[button]);
    p.snapshotPresses[button] = p.presses[button];
    p.presses[button] = 0;
    p.snapshot[button] = HeldByAny(button);
  }
  const PadSlot* first = FirstPad();
  p.stickX = first ? Beyond(first->stickX) : 0;
  p.stickY = first ? Beyond(first->stickY) : 0;
}

bool PadFollowed(int32_t instance) { return PadOf(instance) != nullptr; }

bool PadStickReported(int32_t instance) {
  const PadSlot* first = PadsLive() ? FirstPad() : nullptr;
  return first && first->instance == instance;
}

void PadShutdown() {
  if (PadsLive()) {
    for (PadSlot& slot : state.pad.slots)
      if (slot.controller) SDL_GameControllerClose(slot.controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  SDL_SetHint(kPadsHeldHint, nullptr);
  state.pad = {};
}

}  // namespace plat

int32_t InputInitPad() {
  if (!PadsLive()) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return 0;
    SDL_SetHint(kPadsHeldHint, "1");
  }
  for (int32_t index = 0; index < SDL_NumJoysticks(); index++) plat::PadOnAdded(index);
  return 1;
}

int32_t InputPadCount() {
  PadsLive();
  int32_t count = 0;
  for (const plat::PadSlot& slot : plat::state.pad.slots) count += slot.controller != nullptr;
  return count;
}

int32_t InputPadButtonDown(int32_t button) {
  return IsButton(button) ? plat::state.pad.snapshot[button] : 0;
}

int32_t InputPadButtonPressed(int32_t button) {
  return IsButton(button) ? plat::TakeOwed(plat::state.pad.pressesOwed[button]) : 0;
}

int32_t InputPadButtonPressesNow(int32_t button) {
  return IsButton(button) ? plat::state.pad.snapshotPresses[button] : 0;
}

int32_t InputPadStickX() { return plat::state.pad.stickX; }
int32_t InputPadStickY() { return plat::state.pad.stickY; }
