// What the embedding backend takes from the platform, and all of it: the
// backend sits above the platform and the window manager and reaches the
// platform's state only through these calls. Nothing else outside platform/
// includes this header.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace plat {

void DispatchEvent(const SDL_Event& event);  // one event a program handed in
// The platform's scan code (a Key of vantrel/platform.h) of an SDL scancode;
// 0 for a key it does not report.
uint8_t ScanCodeOf(int32_t code);
// Where a point of the screen's window lies on a windowed screen, kept on the
// screen; false when it lies beside it.
bool ScreenPointOf(int32_t windowX, int32_t windowY, int32_t& x, int32_t& y);
// Shows the desktop pointer over a windowed screen's host window only where
// it is not over the screen area.
void PointerFollowMouse();

// Whether the platform follows the pad of that instance (it opened it), and
// whether that pad's left stick is the one InputPadStickX and Y report.
bool PadFollowed(int32_t instance);
bool PadStickReported(int32_t instance);

// False, changing nothing, when the renderer is not the window's. Textures of
// a previous screen on the same renderer pointer are forgotten, not destroyed:
// that renderer may have been destroyed and a new one made at its address.
// Called as EmbedFollowOutput is.
bool EmbedScreenOpen(SDL_Window* window, SDL_Renderer* renderer);
// The screen takes the size of the renderer's target texture, or else the
// window's logical size or output size; the mouse maps from the window's
// logical size or coordinates onto it. Called with the renderer laid out as
// the backend draws on its target; a texture target's viewport, clip and
// scale are reset to SDL's first ones on the way.
bool EmbedFollowOutput();
// Whether the window of that id is still window and still has renderer. Safe
// on destroyed ones: a window is looked up by its id, which SDL never reuses.
bool RendererLives(uint32_t windowId, SDL_Window* window, SDL_Renderer* renderer);
bool EmbedRendererLive();  // the embedded screen's window and renderer still live
// Whether the open screen is the one embedded on this window and renderer.
bool EmbedScreenIs(SDL_Window* window, SDL_Renderer* renderer);
// The program shows the system's cursor over the screen instead of Vantrel's.
void EmbedUseSystemCursor(bool on);

}  // namespace plat
