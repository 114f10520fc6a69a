// A virtual game controller for the tests, plugged in through SDL's virtual
// joysticks, which SDL 2.26 maps as a standard controller.
#pragma once

#include <SDL.h>

// Plugs in a pad with every standard button and axis and opens it as a
// joystick, so the test can set them; null when SDL refuses.
inline SDL_Joystick* AttachVirtualPad() {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  return index >= 0 ? SDL_JoystickOpen(index) : nullptr;
}
