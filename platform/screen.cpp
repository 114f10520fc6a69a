// The screen: a CPU back buffer uploaded once per flip to a streaming
// texture. A full screen has its own window and is scaled with its aspect
// kept; a windowed screen draws into part of the host window.
#include <algorithm>
#include <cstdlib>

#include "platform_internal.h"

namespace {

constexpr uint32_t kFlipsPerSecond = 60;

Uint32 TextureFormat(int32_t depth) {
  if (depth == 32 || depth == 24) return SDL_PIXELFORMAT_XBGR8888;  // the back buffer's own layout
  if (depth == 16) return SDL_PIXELFORMAT_RGB565;
  return SDL_PIXELFORMAT_UNKNOWN;
}

bool AllocateBuffers(plat::ScreenState& s, int32_t width, int32_t height, Uint32 format) {
  s.back = plat::NewSurface(width, height);
  if (!s.back) return false;
  s.back->isScreen = true;
  if (format == SDL_PIXELFORMAT_RGB565)
    s.converted =
        static_cast<uint16_t*>(std::calloc(static_cast<size_t>(width) * height, sizeof(uint16_t)));
  return format != SDL_PIXELFORMAT_RGB565 || s.converted;
}

// Sets up renderer, texture and back buffer on the screen's window; on
// failure everything made so far is released again.
bool CreateScreen(int32_t width, int32_t height, Uint32 format) {
  plat::ScreenState& s = plat::state.screen;
  s.renderer = SDL_CreateRenderer(s.window, -1, 0);
  bool made = s.renderer && AllocateBuffers(s, width, height, format);
  if (made)
    s.texture = SDL_CreateTexture(s.renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!made || !s.texture) {
    GfxCloseScreen();
    return false;
  }
  s.focused = true;  // until the window reports otherwise
  plat::PointerOnScreenOpened();
  return true;
}

void Upload(const plat::ScreenState& s) {
  const GfxSurface* back = s.back;
  if (!s.converted) {
    SDL_UpdateTexture(s.texture, nullptr, back->pixels, back->width * 4);
    return;
  }
  int64_t count = int64_t{back->width} * back->height;
  for (int64_t i = 0; i < count; i++) {
    uint32_t p = back->pixels[i];
    s.converted[i] = static_cast<uint16_t>((p & 0xF8) << 8 | (p >> 5 & 0x7E0) | (p >> 19 & 0x1F));
  }
  SDL_UpdateTexture(s.texture, nullptr, s.converted, back->width * 2);
}

int Extent(int64_t from, int64_t to) {
  return static_cast<int>(std::clamp<int64_t>(to - from, 1, INT32_MAX));
}

void SetVsync(plat::ScreenState& s, bool on) {
  if (s.vsync == static_cast<int>(on)) return;
  SDL_RenderSetVSync(s.renderer, on);
  s.vsync = on;
}

// Holds a windowed screen's flips to 60 a second: sleeps most of the rest of
// the interval and spins the last millisecond for precision.
void Pace(plat::ScreenState& s) {
  uint64_t frequency = SDL_GetPerformanceFrequency();
  uint64_t interval = frequency / kFlipsPerSecond;
  uint64_t elapsed = SDL_GetPerformanceCounter() - s.lastFlip;
  if (s.lastFlip != 0 && elapsed < interval) {
    uint64_t sleepMs = (interval - elapsed) * 1000 / frequency;
    if (sleepMs > 1) SDL_Delay(static_cast<Uint32>(sleepMs - 1));
    while (SDL_GetPerformanceCounter() - s.lastFlip < interval) {
    }
  }
  s.lastFlip = SDL_GetPerformanceCounter();
}

// A full screen's window takes the whole desktop from the start: without a
// window manager to enlarge it, a window made at the screen's own size would
// stay that size while SDL renders for the whole display.
SDL_Window* CreateFullScreenWindow(const char* title, int32_t width, int32_t height) {
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
    width = desktop.w;
    height = desktop.h;
  }
  return SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                          height, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool ValidSize(int32_t width, int32_t height) {
  return width > 0 && height > 0 && int64_t{width} * height <= plat::kMaxPixels;
}

}  // namespace

namespace plat {

SDL_Rect ScreenPlacement() {
  const ScreenState& s = state.screen;
  SDL_Rect place = s.place;
  if (!s.stretch) return place;
  int clientWidth = 0, clientHeight = 0;
  SDL_GetWindowSize(s.window, &clientWidth, &clientHeight);
  place.w = Extent(place.x, int64_t{clientWidth} - s.rightMargin);
  place.h = Extent(place.y, int64_t{clientHeight} - s.bottomMargin);
  return place;
}

uint32_t ScreenWindowId() { return state.screen.window ? SDL_GetWindowID(state.screen.window) : 0; }

void ScreenOnWindowEvent(const SDL_WindowEvent& e) {
  ScreenState& s = state.screen;
  if (!s.back || e.windowID != ScreenWindowId()) return;
  if (e.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    s.focused = false;
    PointerOnFocus(false);
  }
  if (e.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
    s.focused = true;
    PointerOnFocus(true);
  }
  if (e.event == SDL_WINDOWEVENT_MINIMIZED) s.minimised = true;
  if (e.event == SDL_WINDOWEVENT_RESTORED || e.event == SDL_WINDOWEVENT_MAXIMIZED)
    s.minimised = false;
}

}  // namespace plat

int32_t GfxInitSprites() { return plat::StartVideo(); }

int32_t GfxOpenScreen(int32_t width, int32_t height, int32_t depth, const char* title) {
  Uint32 format = TextureFormat(depth);
  if (!ValidSize(width, height) || format == SDL_PIXELFORMAT_UNKNOWN || !plat::StartVideo())
    return 0;
  GfxCloseScreen();
  plat::ScreenState& s = plat::state.screen;
  s.window = CreateFullScreenWindow(title, width, height);
  if (!s.window || !CreateScreen(width, height, format)) {
    GfxCloseScreen();
    return 0;
  }
  SDL_RenderSetLogicalSize(s.renderer, width, height);  // letterboxed, never cropped
  return 1;
}

int32_t GfxOpenWindowedScreen(void* hostWindow, int32_t x, int32_t y, int32_t width, int32_t height,
                              int32_t stretch, int32_t rightMargin, int32_t bottomMargin) {
  if (!hostWindow || hostWindow != SysHostWindowHandle() || !ValidSize(width, height)) return 0;
  GfxCloseScreen();
  plat::ScreenState& s = plat::state.screen;
  s.window = static_cast<SDL_Window*>(hostWindow);
  s.windowed = true;
  s.stretch = stretch != 0;
  s.place = {x, y, width, height};
  s.rightMargin = rightMargin;
  s.bottomMargin = bottomMargin;
  return CreateScreen(width, height, SDL_PIXELFORMAT_XBGR8888);
}

// An embedded screen's window and renderer stay the program's; only the
// textures made for it go.
void GfxCloseScreen() {
  plat::ScreenState& s = plat::state.screen;
  if (s.back && plat::state.draw.target == s.back) GfxEndDraw();
  if (s.embedded) {
    plat::EmbedForgetAllTextures();
    plat::PointerOnScreenClosed();
    s.renderer = nullptr;
    s.window = nullptr;
  }
  if (s.renderer) plat::PointerOnScreenClosed();
  if (s.texture) SDL_DestroyTexture(s.texture);
  if (s.renderer) SDL_DestroyRenderer(s.renderer);
  if (s.window && !s.windowed) SDL_DestroyWindow(s.window);
  std::free(s.back);
  std::free(s.converted);
  s = {};
}

int32_t GfxFlip(int32_t waitForRetrace) {
  plat::PumpEvents();
  plat::ScreenState& s = plat::state.screen;
  if (!s.back) return 0;
  if (s.embedded) return 1;  // the program presents
  SetVsync(s, waitForRetrace != 0);
  Upload(s);
  SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
  SDL_RenderClear(s.renderer);
  SDL_Rect place = plat::ScreenPlacement();
  SDL_RenderCopy(s.renderer, s.texture, nullptr, s.windowed ? &place : nullptr);
  if (s.windowed) Pace(s);
  SDL_RenderPresent(s.renderer);
  return 1;
}

int32_t GfxScreenActive() {
  const plat::ScreenState& s = plat::state.screen;
  if (!s.back) return 0;
  return s.windowed || (s.focused && !s.minimised);
}

int32_t GfxScreenWidth() { return plat::state.screen.back ? plat::state.screen.back->width : 0; }
int32_t GfxScreenHeight() { return plat::state.screen.back ? plat::state.screen.back->height : 0; }

void GfxClear(int32_t red, int32_t green, int32_t blue) {
  GfxSurface* back = GfxScreenTarget();
  if (back)
    plat::FillClipped(back, 0, 0, back->width, back->height, plat::PackColor(red, green, blue));
}

const char* GfxRendererName() {
  SDL_RendererInfo info;
  if (!plat::state.screen.renderer || SDL_GetRendererInfo(plat::state.screen.renderer, &info) != 0)
    return "none";
  return info.name;
}
