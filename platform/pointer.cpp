// The desktop pointer while a screen is open. A full screen takes relative
// motion, which hides the pointer and keeps it inside. A windowed screen
// leaves the pointer free to reach the host window's frame and the rest of
// the desktop, and hides it only over the screen area, where the program
// draws its own cursor.
#include "platform_internal.h"

namespace {

void TakeRelativeMotion(bool on) { SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE); }

}  // namespace

namespace plat {

void PointerOnScreenOpened() {
  if (!state.screen.windowed) return TakeRelativeMotion(true);
  state.mouse.onScreen = false;  // until the pointer moves over the screen
  PointerFollowMouse();
}

void PointerOnScreenClosed() {
  TakeRelativeMotion(false);
  SDL_ShowCursor(SDL_ENABLE);
}

// Focus loss releases every key and button, the pads' included.
void PointerOnFocus(bool gained) {
  if (!gained) {
    MouseReleaseAll();
    KeyboardReleaseAll();
    PadReleaseAll();
  }
  if (!state.screen.windowed) TakeRelativeMotion(gained);
}

void PointerFollowMouse() {
  if (!state.screen.back || !state.screen.windowed) return;
  bool hidden = state.mouse.onScreen && !state.screen.systemCursor;
  SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE);
}

}  // namespace plat
