// Starting SDL once and releasing everything again.
#include "platform_internal.h"

namespace plat {

bool StartVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // A close request is the program's to answer, not SDL's to turn into a quit.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // Relative motion stays one pixel per unit however the screen is scaled.
  SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");
  return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

}  // namespace plat

void SysShutdown() {
  GfxCloseScreen();
  plat::HostWindowClose();
  plat::ToneShutdown();
  plat::TextShutdown();
  plat::HostQueueClear();
  plat::state.draw = {};
  plat::state.keyboard = {};
  plat::state.mouse = {};
  SDL_Quit();
}
