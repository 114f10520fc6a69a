// Vantrel inside a program's own SDL2 window and renderer. The program keeps
// its event loop, its drawing and its present; Vantrel's windows are drawn on
// the same renderer over the program's scene, and every other call of
// vantrel.h works as on a screen of Vantrel's own.
//
//   VantrelSdlInit(window, renderer);
//   for (;;) {
//     while (SDL_PollEvent(&e)) if (!VantrelSdlProcessEvent(&e)) HandleGameEvent(&e);
//     DrawScene(renderer);
//     VantrelSdlRender();
//     SDL_RenderPresent(renderer);
//   }
#pragma once

#include <SDL.h>

#include "vantrel/vantrel.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

// Takes the program's window and renderer as Vantrel's screen, as large as the
// renderer's output, and starts Vantrel's services. The program still owns
// both. 0 for a null argument or when the services cannot start.
int32_t VantrelSdlInit(SDL_Window* window, SDL_Renderer* renderer);
// Feeds one of the program's events. Nonzero when Vantrel used it: a press,
// its release and the motion between them that went to a window, wheel
// notches over one, keys and text while the active window takes keys. The
// program then leaves the event alone. 0 for every other event and for null.
int32_t VantrelSdlProcessEvent(const SDL_Event* event);
// One frame: UpdateScreenWindows, drawing the windows and the cursor with the
// renderer over what the program drew. The renderer's target, viewport, clip,
// scale, draw color and blend mode are put back; nothing is presented. 0
// before VantrelSdlInit.
int32_t VantrelSdlRender(void);
// Nonzero: the system's cursor is shown, in the shape Vantrel chooses, and
// Vantrel draws none of its own; zero, the default, draws Vantrel's. Always 1.
int32_t VantrelSdlUseSystemCursor(int32_t on);
// Lets go of the program's window and renderer and frees Vantrel's textures.
// Windows stay open; SDL is left running for the program.
void VantrelSdlShutdown(void);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif
