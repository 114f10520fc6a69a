// Starting SDL once and releasing everything again. The platform holds a
// reference of its own on SDL's video and events, beside whatever the program
// holds, and gives back only that one: a program that owns SDL keeps it.
#include "platform_internal.h"

namespace {

// Set beside the reference taken; SDL_Quit clears every hint, so a program
// that quits SDL under the layer also ends the layer's hold.
constexpr const char* kHeldHint = "VANTREL_PLATFORM_VIDEO_HELD";

bool VideoHeld() { return SDL_GetHintBoolean(kHeldHint, SDL_FALSE) == SDL_TRUE; }

void ReleaseVideo() {
  if (VideoHeld()) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  SDL_SetHint(kHeldHint, nullptr);
  // The last user of SDL also lets go of what SDL keeps beside its subsystems.
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

}  // namespace

namespace plat {

bool StartVideo() {
  if (VideoHeld() && SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // A close request is the program's to answer, not SDL's to turn into a quit.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // Relative motion stays one pixel per unit however the screen is scaled.
  SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  SDL_SetHint(kHeldHint, "1");
  return true;
}

}  // namespace plat

void SysShutdown() {
  GfxCloseScreen();
  plat::HostWindowClose();
  plat::ToneShutdown();
  plat::TextShutdown();
  plat::HostQueueClear();
  plat::PadShutdown();
  plat::state.draw = {};
  plat::state.keyboard = {};
  plat::state.mouse = {};
  ReleaseVideo();
}
