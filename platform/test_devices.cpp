// Input devices for the test kit: a virtual gamepad plugged in through SDL's
// virtual joysticks, which SDL maps as a standard controller, which keys the
// platform knows, and the mouse put at a point of the screen.
#include "platform_internal.h"

namespace {

// Set beside the joystick reference the pad holds; SDL_Quit clears it, and
// the pad is then SDL's to have closed.
constexpr const char* kPadHeldHint = "VANTREL_TEST_PAD_HELD";

SDL_Joystick* pad = nullptr;

SDL_Joystick* LivePad() {
  if (pad && SDL_GetHintBoolean(kPadHeldHint, SDL_FALSE) != SDL_TRUE) pad = nullptr;
  return pad;
}

int DeviceIndexOf(SDL_JoystickID instance) {
  for (int i = 0; i < SDL_NumJoysticks(); i++)
    if (SDL_JoystickGetDeviceInstanceID(i) == instance) return i;
  return -1;
}

SDL_Joystick* PlugIn() {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) return nullptr;
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  if (!joystick) SDL_JoystickDetachVirtual(index);
  return joystick;
}

// Pad buttons are SDL's controller buttons in SDL's order (gamepads.cpp).
bool IsPadButton(int32_t button) { return button >= 0 && button < PadButtonCount; }

int16_t Axis(int32_t value) { return static_cast<int16_t>(std::clamp(value, -32768, 32767)); }

// The first pixel of the window along one axis that a windowed screen's
// placement maps to the screen coordinate at (mouse.cpp maps back).
int32_t WindowAxis(int32_t at, int32_t origin, int32_t extent, int32_t size) {
  return static_cast<int32_t>(origin + (int64_t{at} * extent + size - 1) / size);
}

}  // namespace

// The dummy video driver never gives its window the keyboard focus, and
// SDL drops pad events of a program without it unless told otherwise. The
// pad holds SDL's joysticks itself, so that it outlives the platform's hold
// on the game controllers.
int32_t TestPadAttach() {
  if (LivePad()) return 0;
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return 0;
  pad = PlugIn();
  if (!pad) {
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    return 0;
  }
  SDL_SetHint(kPadHeldHint, "1");
  SDL_PumpEvents();
  return 1;
}

int32_t TestPadDetach() {
  if (!LivePad()) return 0;
  const int index = DeviceIndexOf(SDL_JoystickInstanceID(pad));
  SDL_JoystickClose(pad);
  if (index >= 0) SDL_JoystickDetachVirtual(index);
  pad = nullptr;
  SDL_SetHint(kPadHeldHint, nullptr);
  SDL_PumpEvents();
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  return 1;
}

int32_t TestPadButton(int32_t button, int32_t down) {
  if (!LivePad() || !IsPadButton(button)) return 0;
  if (SDL_JoystickSetVirtualButton(pad, button, down ? 1 : 0) != 0) return 0;
  SDL_PumpEvents();
  return 1;
}

int32_t TestPadStick(int32_t x, int32_t y) {
  if (!LivePad()) return 0;
  if (SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, Axis(x)) != 0 ||
      SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, Axis(y)) != 0)
    return 0;
  SDL_PumpEvents();
  return 1;
}

int32_t TestKeyKnown(int32_t scanCode) {
  return plat::SdlScancodeOf(scanCode) != SDL_SCANCODE_UNKNOWN ? 1 : 0;
}

// A full screen sums relative motion, so the motion is the way from where
// the mouse is; a windowed screen follows the pointer's place in the window.
void TestMouseAt(int32_t x, int32_t y) {
  const GfxSurface* back = plat::state.screen.back;
  if (!back) return;
  plat::PumpEvents();
  if (!plat::state.screen.windowed) {
    return TestMouseMotion(static_cast<int32_t>(int64_t{x} - plat::state.mouse.x),
                           static_cast<int32_t>(int64_t{y} - plat::state.mouse.y));
  }
  const SDL_Rect place = plat::ScreenPlacement();
  TestMousePointer(WindowAxis(x, place.x, place.w, back->width),
                   WindowAxis(y, place.y, place.h, back->height));
}
