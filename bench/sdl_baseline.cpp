#include "sdl_baseline.h"

#include <SDL.h>

namespace {

struct Baseline {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* screenTexture = nullptr;
  std::vector<SDL_Texture*> textures;
  std::vector<SDL_Rect> rects;
} baseline;

SDL_Texture* FilledTexture(int32_t width, int32_t height, uint32_t color) {
  SDL_Texture* texture = SDL_CreateTexture(baseline.renderer, SDL_PIXELFORMAT_XBGR8888,
                                           SDL_TEXTUREACCESS_STATIC, width, height);
  if (texture == nullptr) return nullptr;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, color);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
  return texture;
}

void FreeTextures() {
  for (SDL_Texture* texture : baseline.textures) SDL_DestroyTexture(texture);
  baseline.textures.clear();
  baseline.rects.clear();
}

}  // namespace

bool OpenBaseline(int32_t width, int32_t height) {
  baseline.window = SDL_CreateWindow("baseline", 0, 0, width, height, SDL_WINDOW_HIDDEN);
  if (baseline.window == nullptr) return false;
  baseline.renderer = SDL_CreateRenderer(baseline.window, -1, SDL_RENDERER_SOFTWARE);
  if (baseline.renderer == nullptr) return false;
  baseline.screenTexture = FilledTexture(width, height, 0x00B19983);
  return baseline.screenTexture != nullptr;
}

void CloseBaseline() {
  FreeTextures();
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

bool LoadBaselineWindows(const std::vector<BaselineRect>& windows) {
  FreeTextures();
  for (const BaselineRect& w : windows) {
    SDL_Texture* texture = FilledTexture(w.width, w.height, 0x00B19983);
    if (texture == nullptr) return false;
    baseline.textures.push_back(texture);
    baseline.rects.push_back({w.x, w.y, w.width, w.height});
  }
  return true;
}

void DrawNaiveFrame() {
  SDL_SetRenderDrawColor(baseline.renderer, 79, 101, 125, 255);
  SDL_RenderClear(baseline.renderer);
  for (size_t i = 0; i < baseline.textures.size(); ++i) {
    SDL_RenderCopy(baseline.renderer, baseline.textures[i], nullptr, &baseline.rects[i]);
  }
  SDL_RenderFlush(baseline.renderer);
}

void DrawFloorFrame() {
  SDL_SetRenderDrawColor(baseline.renderer, 79, 101, 125, 255);
  SDL_RenderClear(baseline.renderer);
  SDL_RenderCopy(baseline.renderer, baseline.screenTexture, nullptr, nullptr);
  SDL_RenderFlush(baseline.renderer);
}

int64_t SdlAllocations() { return SDL_GetNumAllocations(); }
