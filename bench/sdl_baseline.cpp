/*
 * Draws two reference frames with SDL's renderer in a full-screen window of its own: one that
 * copies a texture per window, and one that copies a single screen-sized texture. The state sits
 * in one file-wide record, so there is one baseline at a time. OpenBaseline has to succeed first,
 * because it makes the renderer and picks the format that later textures are built in.
 * LoadBaselineWindows then fills the lists that DrawHandWrittenFrame walks, so no texture is made
 * while a frame is drawn.
 */
#include "sdl_baseline.h"

#include <SDL.h>

namespace {

struct Baseline {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
  SDL_Texture* screenTexture = nullptr;
  std::vector<SDL_Texture*> textures;
  std::vector<SDL_Rect> rects;
} baseline;

// A texture of one opaque color, filled through a surface of its own format
// so that SDL converts nothing when it is drawn.
SDL_Texture* FilledTexture(int32_t width, int32_t height, Uint8 red, Uint8 green, Uint8 blue) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, baseline.format);
  if (surface == nullptr) return nullptr;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, red, green, blue));
  SDL_Texture* texture = SDL_CreateTexture(baseline.renderer, baseline.format,
                                           SDL_TEXTUREACCESS_STATIC, width, height);
  // A failed texture skips the upload but still reaches the surface's release, and the caller gets
  // null.
  if (texture != nullptr) SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch);
  SDL_FreeSurface(surface);
  return texture;
}

// The renderer's format that matches its window, which copies without any
// conversion, else the first one the renderer lists.
Uint32 PreferredFormat(const SDL_RendererInfo& info) {
  const Uint32 window = SDL_GetWindowPixelFormat(baseline.window);
  for (Uint32 i = 0; i < info.num_texture_formats; ++i)
    if (info.texture_formats[i] == window) return window;
  // Reads the first entry unchecked, so the caller must have ruled out an empty format list, as
  // OpenBaseline does.
  return info.texture_formats[0];
}

void FreeTextures() {
  for (SDL_Texture* texture : baseline.textures) SDL_DestroyTexture(texture);
  baseline.textures.clear();
  baseline.rects.clear();
}

void Clear() {
  SDL_SetRenderDrawColor(baseline.renderer, 79, 101, 125, 255);
  SDL_RenderClear(baseline.renderer);
}

}  // namespace

bool OpenBaseline(int32_t width, int32_t height) {
  baseline.window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     width, height, SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (baseline.window == nullptr) return false;
  baseline.renderer = SDL_CreateRenderer(baseline.window, -1, 0);
  SDL_RendererInfo info;
  if (baseline.renderer == nullptr || SDL_GetRendererInfo(baseline.renderer, &info) != 0 ||
      info.num_texture_formats == 0)
    return false;
  // Has to be set before the first FilledTexture call, which reads it for both surface and
  // texture.
  baseline.format = PreferredFormat(info);
  // The window takes the desktop's size, so SDL scales: 1280 x 1024 coordinates still span the
  // picture on a larger desktop.
  SDL_RenderSetLogicalSize(baseline.renderer, width, height);
  baseline.screenTexture = FilledTexture(width, height, 0x83, 0x99, 0xB1);
  ShowBaseline(false);
  return baseline.screenTexture != nullptr;
}

void CloseBaseline() {
  FreeTextures();
  // Textures go before the renderer that owns them. The null checks let this run after an open
  // that failed halfway.
  if (baseline.screenTexture != nullptr) SDL_DestroyTexture(baseline.screenTexture);
  if (baseline.renderer != nullptr) SDL_DestroyRenderer(baseline.renderer);
  if (baseline.window != nullptr) SDL_DestroyWindow(baseline.window);
  baseline = Baseline{};
}

const char* BaselineRendererName() {
  SDL_RendererInfo info;
  if (baseline.renderer == nullptr || SDL_GetRendererInfo(baseline.renderer, &info) != 0)
    return "none";
  return info.name;
}

std::string BaselineConditions() {
  SDL_DisplayMode desktop{};
  SDL_GetDesktopDisplayMode(0, &desktop);
  return std::string("video driver ") + SDL_GetCurrentVideoDriver() + ", desktop " +
         std::to_string(desktop.w) + "x" + std::to_string(desktop.h);
}

const char* BaselineTextureFormat() { return SDL_GetPixelFormatName(baseline.format); }

bool LoadBaselineWindows(const std::vector<BaselineRect>& windows) {
  FreeTextures();
  for (const BaselineRect& w : windows) {
    SDL_Texture* texture = FilledTexture(w.width, w.height, 0x83, 0x99, 0xB1);
    // The textures loaded so far stay in the record until the next load or CloseBaseline frees
    // them.
    if (texture == nullptr) return false;
    baseline.textures.push_back(texture);
    // Pushed together with its texture, since drawing pairs the two lists by index.
    baseline.rects.push_back({w.x, w.y, w.width, w.height});
  }
  return true;
}

void ShowBaseline(bool shown) {
  if (shown)
    SDL_ShowWindow(baseline.window);
  else
    SDL_HideWindow(baseline.window);
}

void DrawHandWrittenFrame() {
  Clear();
  // List order is stacking order: later windows cover earlier ones.
  for (size_t i = 0; i < baseline.textures.size(); ++i) {
    SDL_RenderCopy(baseline.renderer, baseline.textures[i], nullptr, &baseline.rects[i]);
  }
  SDL_RenderPresent(baseline.renderer);
}

void DrawFloorFrame() {
  Clear();
  SDL_RenderCopy(baseline.renderer, baseline.screenTexture, nullptr, nullptr);
  SDL_RenderPresent(baseline.renderer);
}
