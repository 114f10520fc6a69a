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

// Every call is safe in any order. The backend checks at each call that its
// screen is still the one it embedded and that the window still lives and
// still has the renderer; when the program destroyed either, or the platform
// closed or replaced the screen (GfxCloseScreen, GfxOpenScreen,
// GfxOpenWindowedScreen, SysShutdown), it forgets its textures without
// destroying them (SDL destroyed them with the renderer) and counts as closed
// until the next VantrelSdlInit. Limit: a renderer destroyed and made again at
// the same address is taken for the old one until the next VantrelSdlInit.

// A renderer's logical size (SDL_RenderSetLogicalSize) is Vantrel's screen
// size: its windows live in the logical pixels the program's scene is drawn
// in, scaled and letterboxed with it, and the mouse comes in those pixels, as
// SDL hands them to the program. A pixel-art game's windows are then as crisp
// and as large as its sprites, and a window opened at (10, 10) sits over the
// scene's (10, 10). Without a logical size the screen is the renderer's output
// in output pixels, whatever render scale the program uses.
//
// A program that draws into a texture of its own (SDL_SetRenderTarget) and
// copies it to the window afterwards gets the windows drawn into the texture
// when it is the target at VantrelSdlRender: the screen is then the
// texture's size, in its pixels at scale 1. The backend maps the mouse as if
// the texture were shown over the window's whole logical area (or the whole
// window, without a logical size), which is where SDL_RenderCopy(renderer,
// texture, NULL, NULL) puts it; a program that shows it elsewhere maps its
// mouse events' positions onto the texture before it hands them in.

// Keys, buttons and the pad are shared with the program: each press goes to
// the windows or stays the program's as it comes, and its repeats, its
// release and (for the left or right button) the motion while it is held go
// with it, wherever the focus or the mouse went in between. A release whose
// press was never handed in is the program's. A key is the windows' while
// the active window takes keys (IsKeyboardOwnedByWindows), an arrow also
// while its focused control takes the arrows (ControlsOwnArrows, of
// vantrel/controls.h), and a key the drag acts on (ControlsOwnKey: the pick
// key on a focused drag source, Escape while the mouse carries an item); a
// mouse press while it lands on a window or the
// windows hold the left or right button; a pad's button while the controls
// take it (ControlsOwnPadButton: A, B, the D-pad and the shoulders while
// ControlsOwnPad, Y too on a focused drag source and while the keys or pad
// carry an item), and the first pad's left stick out of its dead zone while
// ControlsOwnPad. The rest of the pad, its joystick events and the devices
// coming and going stay the program's, as every other event does.

// Takes the program's window and renderer (the window's own, SDL_GetRenderer)
// as Vantrel's screen, as large as the renderer's target texture, logical
// size or else output, and starts Vantrel's services. The program still owns both. A second
// call takes the new pair; textures of a previous renderer at the same address
// are forgotten, not destroyed. 0 for a null argument, a renderer that is not
// the window's, when the services cannot start, or from inside
// VantrelSdlRender.
int32_t VantrelSdlInit(SDL_Window* window, SDL_Renderer* renderer);
// Feeds one of the program's events. Nonzero when Vantrel used it, as told
// above: presses and releases of keys, mouse buttons and the pad, motion
// while a button the windows took is held or over a window, wheel notches
// over one, text and the input method's composition while the active window
// takes keys. The program then leaves the event alone. Events of another of
// the program's windows (a nonzero windowID not the embedded window's) are
// not fed in at all. 0 for those, every other event, null, and while closed.
// The program still frees an SDL_TEXTEDITING_EXT's text; a composition
// longer than 31 bytes comes whole only in those, which SDL sends once the
// program sets SDL_HINT_IME_SUPPORT_EXTENDED_TEXT.
int32_t VantrelSdlProcessEvent(const SDL_Event* event);
// One frame: the screen takes the target texture's size, or the window's
// logical or output size, anew, then UpdateScreenWindows draws the windows
// and the cursor with the renderer on its target, over what the program drew;
// on the window under a logical size in the area and at the scale SDL lays
// out for it. The renderer's target, viewport, clip, scale, draw color and
// blend mode are put back exactly, also under a scale or logical size, except
// what changed during the frame: a handler that made the window full screen
// or set a logical size leaves the viewport and scale as SDL laid them out,
// and the screen follows from the next frame on; one that set another target
// keeps it. Nothing is presented. 0 while closed, and, touching nothing, when
// called again from inside a frame (a window's handler) or from inside
// another call of the manager's handlers.
int32_t VantrelSdlRender(void);
// Nonzero: the system's cursor is shown, in the shape Vantrel chooses, and
// Vantrel draws none of its own; zero, the default, draws Vantrel's. Always 1.
int32_t VantrelSdlUseSystemCursor(int32_t on);
// Lets go of the program's window and renderer and frees Vantrel's textures.
// Windows stay open; SDL is left running for the program. Does nothing from
// inside VantrelSdlRender.
void VantrelSdlShutdown(void);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif
