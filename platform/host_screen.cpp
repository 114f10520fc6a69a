// A windowed screen as its host window changes: a resizable one takes the
// size the desktop gives the window, and the window can cover the display
// and come back. Where a window manager decorates the host window, the
// desktop's own full-screen state covers the display; without one nothing
// would act on that state, so the window is put over the display by hand.
// Either way the window stays the same desktop window, which keeps its
// place in the program, its events and the input focus.
#include <cstdlib>
#include <cstring>

#include "platform_internal.h"

namespace {

bool HostScreenOpen() {
  const plat::ScreenState& s = plat::state.screen;
  return s.back && s.windowed && !s.embedded && s.window && s.window == plat::state.host.window;
}

// What the program drew so far stays where both sizes hold it; the rest is
// black until the next frame draws it.
void CopyOverlap(const GfxSurface* back, uint32_t* pixels, int32_t width, int32_t height) {
  const int32_t columns = std::min(width, back->width);
  for (int32_t y = 0; y < std::min(height, back->height); y++)
    std::memcpy(pixels + static_cast<ptrdiff_t>(y) * width,
                back->pixels + static_cast<ptrdiff_t>(y) * back->width,
                static_cast<size_t>(columns) * sizeof(uint32_t));
}

// The back buffer keeps its record, which programs may hold as the screen
// target, and takes a new block of pixels; on failure nothing changes.
bool ResizeBack(plat::ScreenState& s, int32_t width, int32_t height) {
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  auto* pixels = static_cast<uint32_t*>(std::calloc(count, sizeof(uint32_t)));
  if (!pixels) return false;
  SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4,
                                                         plat::kSurfaceFormat);
  if (!view) {
    std::free(pixels);
    return false;
  }
  CopyOverlap(s.back, pixels, width, height);
  SDL_FreeSurface(s.view);
  std::free(s.grown);
  s.view = view;
  s.grown = s.own = s.back->pixels = pixels;
  s.back->width = s.back->unitWidth = s.place.w = width;
  s.back->height = s.back->unitHeight = s.place.h = height;
  s.back->serial = ++plat::state.record.serials;
  plat::MouseOnScreenResized();
  return true;
}

// The client area less the screen's place and margins, or all of it over
// the display; never less than a pixel a side.
void WantedSize(const plat::ScreenState& s, int64_t& width, int64_t& height) {
  int clientWidth = 0, clientHeight = 0;
  SDL_GetWindowSize(s.window, &clientWidth, &clientHeight);
  width = clientWidth;
  height = clientHeight;
  if (!s.fullScreen) {
    width -= int64_t{s.place.x} + s.rightMargin;
    height -= int64_t{s.place.y} + s.bottomMargin;
  }
  width = std::max<int64_t>(width, 1);
  height = std::max<int64_t>(height, 1);
}

// The window comes on top of the others it may now cover and keeps the
// keyboard, also where no window manager hands the focus out.
void TakeFocus(SDL_Window* window) {
  SDL_RaiseWindow(window);
  SDL_SetWindowInputFocus(window);
}

bool DecoratedByDesktop(SDL_Window* window) {
  int top = 0, left = 0;
  return SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) == 0 && (top || left);
}

bool CoverByHand(SDL_Window* window) {
  const int display = SDL_GetWindowDisplayIndex(window);
  SDL_Rect bounds{};
  if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return false;
  SDL_SetWindowPosition(window, bounds.x, bounds.y);
  SDL_SetWindowSize(window, bounds.w, bounds.h);
  return true;
}

bool EnterFullScreen(plat::ScreenState& s) {
  SDL_Rect before{};
  SDL_GetWindowPosition(s.window, &before.x, &before.y);
  SDL_GetWindowSize(s.window, &before.w, &before.h);
  const bool byHand = !DecoratedByDesktop(s.window);
  if (byHand ? !CoverByHand(s.window)
             : SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    return false;
  s.beforeFull = before;
  s.fullByHand = byHand;
  s.fullScreen = true;
  TakeFocus(s.window);
  return true;
}

}  // namespace

namespace plat {

bool FollowHostSize() {
  ScreenState& s = state.screen;
  if (!s.back || !s.resizable) return false;
  int64_t width = 0, height = 0;
  WantedSize(s, width, height);
  if (width == s.back->width && height == s.back->height) return false;
  if (width > INT32_MAX || height > INT32_MAX || width * height > kMaxPixels) return false;
  return ResizeBack(s, static_cast<int32_t>(width), static_cast<int32_t>(height));
}

void LeaveFullScreen() {
  ScreenState& s = state.screen;
  if (!s.fullScreen) return;
  if (s.fullByHand) {
    SDL_SetWindowSize(s.window, s.beforeFull.w, s.beforeFull.h);
    SDL_SetWindowPosition(s.window, s.beforeFull.x, s.beforeFull.y);
  } else {
    SDL_SetWindowFullscreen(s.window, 0);
  }
  s.fullScreen = false;
  s.fullByHand = false;
  TakeFocus(s.window);
}

}  // namespace plat

int32_t GfxSetScreenResizable(int32_t resizable) {
  if (!HostScreenOpen()) return 0;
  plat::ScreenState& s = plat::state.screen;
  s.resizable = resizable != 0;
  SDL_SetWindowResizable(s.window, s.resizable || s.hostResizable ? SDL_TRUE : SDL_FALSE);
  plat::FetchScreen();  // a stretched screen is shown unstretched now, or again stretched
  return 1;
}

int32_t GfxSetFullScreen(int32_t fullScreen) {
  if (!HostScreenOpen()) return 0;
  plat::ScreenState& s = plat::state.screen;
  if ((fullScreen != 0) == s.fullScreen) return 1;
  if (fullScreen != 0 && !EnterFullScreen(s)) return 0;
  if (fullScreen == 0) plat::LeaveFullScreen();
  plat::FetchScreen();
  return 1;
}

int32_t GfxIsFullScreen() {
  const plat::ScreenState& s = plat::state.screen;
  if (!s.back || s.embedded) return 0;
  return !s.windowed || s.fullScreen;
}
