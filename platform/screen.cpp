// The screen: a CPU back buffer shown through the window's own surface, which
// SDL hands to the display as it is (shared memory on X11, a bitmap on GDI).
// The back buffer keeps that surface's pixel layout, so a full screen as
// large as its window is drawn straight into the surface and showing it
// copies nothing. A screen shown scaled, letterboxed or inside a host window
// is copied into place at the flip, as far as the frame's record says it
// changed (screen_record.cpp).
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform_internal.h"

namespace {

constexpr uint32_t kFlipsPerSecond = 60;  // windowed screens, and displays of unknown rate
constexpr int kQueuedEvents = 256;        // a burst of input the frames take without allocating

bool ValidDepth(int32_t depth) { return depth == 32 || depth == 24 || depth == 16; }

bool ValidSize(int32_t width, int32_t height) {
  return width > 0 && height > 0 && int64_t{width} * height <= plat::kMaxPixels;
}

size_t BackBytes(const GfxSurface* back) {
  return static_cast<size_t>(back->width) * static_cast<size_t>(back->height) * sizeof(uint32_t);
}

uint32_t* SurfaceRow(SDL_Surface* surface, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                     static_cast<ptrdiff_t>(y) * surface->pitch);
}

int Extent(int64_t from, int64_t to) {
  return static_cast<int>(std::clamp<int64_t>(to - from, 1, INT32_MAX));
}

// The largest rectangle of the screen's aspect that fits a window of that
// size, centred, as a display that cannot switch to the screen's size shows it.
SDL_Rect Letterbox(const GfxSurface* back, int shownWidth, int shownHeight) {
  int64_t width = shownWidth, height = shownHeight;
  if (int64_t{back->width} * shownHeight > int64_t{back->height} * shownWidth)
    height = std::max<int64_t>(1, int64_t{back->height} * shownWidth / back->width);
  else
    width = std::max<int64_t>(1, int64_t{back->width} * shownHeight / back->height);
  return {static_cast<int>((shownWidth - width) / 2), static_cast<int>((shownHeight - height) / 2),
          static_cast<int>(width), static_cast<int>(height)};
}

bool Inside(const SDL_Rect& r, const SDL_Surface* surface) {
  return r.x >= 0 && r.y >= 0 && r.w <= surface->w - r.x && r.h <= surface->h - r.y;
}

// Nearest-pixel copy of the back buffer into rect of the surface, sampling
// each target pixel's centre; a row that repeats the one above is copied from
// it, and an unscaled row is one memcpy. Only the part of rect given is copied.
void CopyScaled(const GfxSurface* from, SDL_Surface* to, const SDL_Rect& rect,
                const SDL_Rect& part) {
  const uint64_t step = (uint64_t{static_cast<uint32_t>(from->width)} << 32) / rect.w;
  const int left = part.x - rect.x;
  const size_t rowBytes = static_cast<size_t>(part.w) * sizeof(uint32_t);
  int64_t previous = -1;
  for (int y = part.y - rect.y; y < part.y - rect.y + part.h; y++) {
    const int64_t row = (2 * int64_t{y} + 1) * from->height / (2 * int64_t{rect.h});
    uint32_t* out = SurfaceRow(to, rect.y + y) + part.x;
    const uint32_t* in = from->pixels + row * from->width;
    if (row == previous) {
      std::memcpy(out, SurfaceRow(to, rect.y + y - 1) + part.x, rowBytes);
    } else if (rect.w == from->width) {
      std::memcpy(out, in + left, rowBytes);
    } else {
      uint64_t x = step / 2 + step * static_cast<uint64_t>(left);
      for (int i = 0; i < part.w; i++, x += step) out[i] = in[x >> 32];
    }
    previous = row;
  }
}

// The part of rect that shows the back buffer's area, with a pixel to spare
// on each side so that every target pixel sampling the area is in it.
SDL_Rect ShownPart(const GfxSurface* from, const SDL_Rect& rect, const plat::Area& area) {
  const int64_t x0 = std::max<int64_t>(area.x0 * rect.w / from->width - 1, 0);
  const int64_t y0 = std::max<int64_t>(area.y0 * rect.h / from->height - 1, 0);
  const int64_t x1 = std::min<int64_t>(area.x1 * rect.w / from->width + 2, rect.w);
  const int64_t y1 = std::min<int64_t>(area.y1 * rect.h / from->height + 2, rect.h);
  return {rect.x + static_cast<int>(x0), rect.y + static_cast<int>(y0), static_cast<int>(x1 - x0),
          static_cast<int>(y1 - y0)};
}

// The back buffer moves out of the window's surface into its own block. The
// surface stays readable until it is fetched anew, so nothing drawn is lost.
void Detach(plat::ScreenState& s) {
  if (!s.direct) return;
  std::memcpy(s.own, s.back->pixels, BackBytes(s.back));
  s.back->pixels = s.own;
  s.direct = false;
}

// A full screen that fills its window's surface pixel for pixel is drawn
// straight into it, which makes showing it free.
void Attach(plat::ScreenState& s) {
  const SDL_Rect whole{0, 0, s.shown->w, s.shown->h};
  bool direct = !s.windowed && s.fast && SDL_RectEquals(&s.rect, &whole) &&
                s.rect.w == s.back->width && s.rect.h == s.back->height &&
                s.shown->pitch == s.back->width * static_cast<int>(sizeof(uint32_t));
  if (!direct) return;
  std::memcpy(s.shown->pixels, s.own, BackBytes(s.back));
  s.back->pixels = static_cast<uint32_t*>(s.shown->pixels);
  s.direct = true;
}

// Takes the window's surface anew (SDL remakes it when the window changes
// size) and works out where the picture goes; what it leaves free is black.
bool Fetch(plat::ScreenState& s) {
  Detach(s);
  s.shown = SDL_GetWindowSurface(s.window);
  if (!s.shown) return false;
  s.rect = s.windowed ? plat::ScreenPlacement() : Letterbox(s.back, s.shown->w, s.shown->h);
  s.fast =
      s.depth != 16 && s.shown->format->format == plat::kSurfaceFormat && Inside(s.rect, s.shown);
  SDL_FillRect(s.shown, nullptr, 0);
  Attach(s);
  plat::RecordForget();  // the new surface shows nothing of the frames before
  return true;
}

// Puts the changed parts of the picture on the window's surface: nothing to
// do when it is drawn there, the own copy in the common layout, else SDL's
// blits of the whole, which convert, clip and scale (a depth-16 screen goes
// through its 16-bit picture).
void Compose(plat::ScreenState& s, const plat::Damage& damage) {
  if (s.direct) return;
  if (s.fast) {
    if (damage.all) return CopyScaled(s.back, s.shown, s.rect, s.rect);
    for (int i = 0; i < damage.count; i++)
      CopyScaled(s.back, s.shown, s.rect, ShownPart(s.back, s.rect, damage.rects[i]));
    return;
  }
  SDL_Surface* source = s.view;
  if (s.reduced) {
    SDL_BlitSurface(s.view, nullptr, s.reduced, nullptr);
    source = s.reduced;
  }
  SDL_Rect rect = s.rect;  // SDL clips it in place
  SDL_BlitScaled(source, nullptr, s.shown, &rect);
}

// False when the surface has gone stale, which SDL reports when asked to
// show it. The whole surface is shown every time, in one request, so that
// whatever the desktop lost of it comes back with the next frame.
bool Show(plat::ScreenState& s, const plat::Damage& damage) {
  if (!s.shown) return false;
  Compose(s, damage);
  return SDL_UpdateWindowSurface(s.window) == 0;
}

uint32_t RefreshRate(SDL_Window* window) {
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(window, &mode) != 0 || mode.refresh_rate <= 0)
    return kFlipsPerSecond;
  return static_cast<uint32_t>(mode.refresh_rate);
}

// Holds the flips to a rate: sleeps most of the rest of the interval and
// spins the last millisecond for precision.
void Pace(plat::ScreenState& s, uint32_t perSecond) {
  uint64_t frequency = SDL_GetPerformanceFrequency();
  uint64_t interval = frequency / perSecond;
  uint64_t elapsed = SDL_GetPerformanceCounter() - s.lastFlip;
  if (s.lastFlip != 0 && elapsed < interval) {
    uint64_t sleepMs = (interval - elapsed) * 1000 / frequency;
    if (sleepMs > 1) SDL_Delay(static_cast<Uint32>(sleepMs - 1));
    while (SDL_GetPerformanceCounter() - s.lastFlip < interval) {
    }
  }
  s.lastFlip = SDL_GetPerformanceCounter();
}

bool AllocateBuffers(plat::ScreenState& s, int32_t width, int32_t height) {
  s.back = plat::NewSurface(width, height);
  if (!s.back) return false;
  s.back->isScreen = true;
  s.own = s.back->pixels;
  s.view =
      SDL_CreateRGBSurfaceWithFormatFrom(s.own, width, height, 32, width * 4, plat::kSurfaceFormat);
  if (s.depth == 16)
    s.reduced = SDL_CreateRGBSurfaceWithFormat(0, width, height, 16, SDL_PIXELFORMAT_RGB565);
  return s.view && (s.depth != 16 || s.reduced);
}

// SDL's event queue makes an entry whenever more events wait than ever
// before and keeps it for reuse. Making a burst's worth now, by queueing and
// dropping that many, keeps such bursts from allocating during the frames.
void ReserveEventQueue() {
  SDL_Event events[kQueuedEvents]{};
  for (SDL_Event& e : events) e.type = SDL_USEREVENT;
  SDL_PeepEvents(events, kQueuedEvents, SDL_ADDEVENT, 0, 0);
  SDL_FlushEvent(SDL_USEREVENT);
}

// Sets up the back buffer on the screen's window and shows it there; on
// failure everything made so far is released again.
bool CreateScreen(int32_t width, int32_t height, int32_t depth) {
  plat::ScreenState& s = plat::state.screen;
  s.depth = depth;
  // A window's surface goes to the display as it is rather than through a
  // texture of another renderer, which would only add an upload per frame.
  // An environment setting still overrides this.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  // A long composition then comes whole, in one event, rather than cut into
  // pieces whose offsets are no caret. Only while the layer takes the events
  // itself and frees their text: a program that embeds the screen decides.
  SDL_SetHintWithPriority(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1", SDL_HINT_DEFAULT);
  if (!AllocateBuffers(s, width, height) || !Fetch(s)) {
    GfxCloseScreen();
    return false;
  }
  // Without room for a record the screen draws at once, as sprites do.
  if (!plat::RecordOpen()) plat::RecordClose();
  SDL_snprintf(s.name, sizeof s.name, "window surface (%s)", SDL_GetCurrentVideoDriver());
  ReserveEventQueue();
  s.focused = true;  // until the window reports otherwise
  s.opened = true;
  plat::PointerOnScreenOpened();
  return true;
}

// A full screen's window takes the whole desktop from the start: without a
// window manager to enlarge it, a window made at the screen's own size would
// stay that size while the display shows the whole desktop.
SDL_Window* CreateFullScreenWindow(const char* title, int32_t width, int32_t height) {
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
    width = desktop.w;
    height = desktop.h;
  }
  return SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                          height, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace

namespace plat {

// SDL maps the mouse into a renderer's logical pixels, which an embedded
// screen covers when the window has a logical size.
SDL_Rect ScreenPlacement() {
  const ScreenState& s = state.screen;
  if (s.embedded && state.embed.logical) return state.embed.area;
  int clientWidth = 0, clientHeight = 0;
  if (s.fullScreen) {
    if (s.resizable) return {0, 0, s.back->width, s.back->height};
    SDL_GetWindowSize(s.window, &clientWidth, &clientHeight);
    return Letterbox(s.back, std::max(clientWidth, 1), std::max(clientHeight, 1));
  }
  SDL_Rect place = s.place;
  if (!s.stretch || s.resizable) return place;
  SDL_GetWindowSize(s.window, &clientWidth, &clientHeight);
  place.w = Extent(place.x, int64_t{clientWidth} - s.rightMargin);
  place.h = Extent(place.y, int64_t{clientHeight} - s.bottomMargin);
  return place;
}

// NOTE: a full screen's window has no high-DPI backing, so the pixels of its
// surface are its coordinates.
SDL_Rect ScreenPicture() {
  const ScreenState& s = state.screen;
  if (s.embedded && state.embed.logical) return state.embed.picture;
  return s.windowed ? ScreenPlacement() : s.rect;
}

bool FetchScreen() { return Fetch(state.screen); }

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
  if (!ValidSize(width, height) || !ValidDepth(depth) || !plat::StartVideo()) return 0;
  GfxCloseScreen();
  plat::ScreenState& s = plat::state.screen;
  s.window = CreateFullScreenWindow(title, width, height);
  if (!s.window || !CreateScreen(width, height, depth)) {
    GfxCloseScreen();
    return 0;
  }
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
  s.hostResizable = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_RESIZABLE) != 0;
  return CreateScreen(width, height, 32);
}

// An embedded screen's window and renderer stay the program's; only the
// textures made for it go.
void GfxCloseScreen() {
  plat::ScreenState& s = plat::state.screen;
  if (s.back && plat::state.draw.target == s.back) GfxEndDraw();
  if (s.embedded) {
    plat::EmbedForgetAllTextures();
    plat::PointerOnScreenClosed();
    s.window = nullptr;
  }
  if (s.opened) plat::PointerOnScreenClosed();
  // The host window stays as the program opened it.
  if (s.windowed && !s.embedded && s.window) {
    plat::LeaveFullScreen();
    SDL_SetWindowResizable(s.window, s.hostResizable ? SDL_TRUE : SDL_FALSE);
  }
  plat::RecordClose();
  SDL_FreeSurface(s.view);
  SDL_FreeSurface(s.reduced);
  if (s.window && !s.windowed) SDL_DestroyWindow(s.window);
  std::free(s.back);
  std::free(s.grown);
  s = {};
  // Gives back the hint CreateScreen set, and leaves one set by anyone else.
  SDL_SetHintWithPriority(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, nullptr, SDL_HINT_DEFAULT);
}

int32_t GfxFlip(int32_t waitForRetrace) {
  plat::PumpEvents();
  plat::ScreenState& s = plat::state.screen;
  if (!s.back) return 0;
  if (s.embedded) return 1;  // the program presents
  if (s.windowed || waitForRetrace) Pace(s, s.windowed ? kFlipsPerSecond : RefreshRate(s.window));
  const plat::Damage damage = plat::EndFrame();
  if (!Show(s, damage) && Fetch(s)) Show(s, {{}, 0, true});
  // The next frame is drawn at the host window's new size.
  if (plat::FollowHostSize()) Fetch(s);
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
    plat::FillClipped(back, plat::Bounds(back), plat::Bounds(back),
                      plat::PackColor(red, green, blue));
}

const char* GfxRendererName() {
  return plat::state.screen.opened ? plat::state.screen.name : "none";
}
