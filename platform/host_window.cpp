// The host window: one desktop window at a time, placed by its outer corner.
// Its number only names it for the program; opening another replaces it.
#include <algorithm>

#include "platform_internal.h"

namespace {

constexpr uint32_t kStyleCaption = 0xC00000;
constexpr uint32_t kStyleSizingFrame = 0x40000;

Uint32 WindowFlags(uint32_t style) {
  Uint32 flags = SDL_WINDOW_SHOWN;
  if ((style & kStyleCaption) == 0) flags |= SDL_WINDOW_BORDERLESS;
  if (style & kStyleSizingFrame) flags |= SDL_WINDOW_RESIZABLE;
  return flags;
}

int Shifted(int32_t position, int border) {
  return static_cast<int>(std::clamp<int64_t>(int64_t{position} + border, INT32_MIN, INT32_MAX));
}

}  // namespace

namespace plat {

uint32_t HostWindowId() { return state.host.window ? SDL_GetWindowID(state.host.window) : 0; }

void HostWindowClose() {
  HostState& h = state.host;
  if (!h.window) return;
  if (state.screen.windowed && state.screen.window == h.window) GfxCloseScreen();
  SDL_DestroyWindow(h.window);
  h.window = nullptr;
  HostQueueClear();
}

}  // namespace plat

int32_t SysOpenHostWindow(int32_t /*number*/, int32_t x, int32_t y, int32_t width, int32_t height,
                          uint32_t style, const char* title) {
  if (width <= 0 || height <= 0 || !plat::StartVideo()) return 0;
  plat::HostWindowClose();
  SDL_Window* window =
      SDL_CreateWindow(title ? title : "", x, y, width, height, WindowFlags(style));
  if (!window) return 0;
  // The frame is known only once the window is shown; SDL places the client
  // area, so the corner moves in by the left and top border.
  int top = 0, left = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) == 0 && (top || left))
    SDL_SetWindowPosition(window, Shifted(x, left), Shifted(y, top));
  plat::state.host.window = window;
  return 1;
}

void* SysHostWindowHandle() { return plat::state.host.window; }

// SDL makes no window larger than 16384 a side, and the X protocol carries
// only 16 bits of one: a larger size would be cut to garbage.
int32_t SysSetHostWindowSize(int32_t width, int32_t height) {
  constexpr int32_t kLargest = 16384;
  SDL_Window* window = plat::state.host.window;
  if (!window || width < 1 || height < 1 || width > kLargest || height > kLargest) return 0;
  SDL_SetWindowSize(window, width, height);
  return 1;
}
