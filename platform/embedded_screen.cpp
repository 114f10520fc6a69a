// A screen on a program's own SDL window and renderer. There is no back
// buffer to copy: each sprite gets a texture of the program's renderer,
// uploaded again only after something was drawn on the sprite, and a copy of
// a sprite to the screen is a copy of its texture with the renderer. Keyed
// sprites (the cursor) get an alpha channel instead of the key color.
#include <algorithm>
#include <cstdlib>

#include "platform_internal.h"

namespace {

bool Track(GfxSurface* sprite) {
  plat::EmbedState& e = plat::state.embed;
  if (e.count == e.capacity) {
    int32_t capacity = std::max(2 * e.capacity, 64);
    void* grown = SDL_realloc(e.textured, sizeof(GfxSurface*) * static_cast<size_t>(capacity));
    if (!grown) return false;
    e.textured = static_cast<GfxSurface**>(grown);
    e.capacity = capacity;
  }
  e.textured[e.count++] = sprite;
  return true;
}

void Untrack(GfxSurface* sprite) {
  plat::EmbedState& e = plat::state.embed;
  GfxSurface** end = e.textured + e.count;
  GfxSurface** found = std::find(e.textured, end, sprite);
  if (found == end) return;
  *found = end[-1];
  e.count--;
}

// A keyed sprite's texture holds alpha 0 where the sprite has the key color.
bool UploadKeyed(GfxSurface* sprite) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(sprite->texture, nullptr, &pixels, &pitch) != 0) return false;
  for (int32_t row = 0; row < sprite->height; row++) {
    const uint32_t* from = sprite->pixels + int64_t{row} * sprite->width;
    auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + int64_t{row} * pitch);
    for (int32_t i = 0; i < sprite->width; i++) to[i] = from[i] ? (from[i] | 0xFF000000u) : 0;
  }
  SDL_UnlockTexture(sprite->texture);
  return true;
}

bool MakeTexture(GfxSurface* sprite, bool keyed) {
  SDL_Renderer* renderer = plat::state.screen.renderer;
  Uint32 format = keyed ? plat::kSurfaceAlphaFormat : plat::kSurfaceFormat;
  int access = keyed ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
  sprite->texture = SDL_CreateTexture(renderer, format, access, sprite->width, sprite->height);
  if (!sprite->texture) return false;
  if (!Track(sprite)) {
    plat::EmbedForgetTexture(sprite);
    return false;
  }
  sprite->textureKeyed = keyed;
  SDL_SetTextureBlendMode(sprite->texture, keyed ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  sprite->textureSerial = 0;  // holds nothing yet; a sprite's serial is never 0
  return true;
}

// The sprite's texture as the sprite is now, made or uploaded when needed.
SDL_Texture* CurrentTexture(GfxSurface* sprite, bool keyed) {
  if (sprite->texture && sprite->textureKeyed != keyed) plat::EmbedForgetTexture(sprite);
  if (!sprite->texture && !MakeTexture(sprite, keyed)) return nullptr;
  if (sprite->textureSerial != sprite->serial) {
    bool uploaded =
        keyed ? UploadKeyed(sprite)
              : SDL_UpdateTexture(sprite->texture, nullptr, sprite->pixels, sprite->width * 4) == 0;
    if (!uploaded) return nullptr;
    sprite->textureSerial = sprite->serial;
  }
  return sprite->texture;
}

}  // namespace

namespace plat {

bool EmbedScreenOpen(SDL_Window* window, SDL_Renderer* renderer) {
  ScreenState& s = state.screen;
  GfxCloseScreen();
  s.window = window;
  s.renderer = renderer;
  s.embedded = true;
  s.windowed = true;  // the mouse is where the pointer is, over the whole window
  s.stretch = true;
  s.focused = true;
  s.back = static_cast<GfxSurface*>(std::calloc(1, sizeof(GfxSurface)));  // no pixels
  if (!s.back || !EmbedFollowOutput()) {
    GfxCloseScreen();
    return false;
  }
  s.back->isScreen = true;
  PointerOnScreenOpened();
  return true;
}

// The screen is as large as the renderer's output, whatever the window did.
bool EmbedFollowOutput() {
  ScreenState& s = state.screen;
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(s.renderer, &width, &height) != 0 || width <= 0 || height <= 0)
    return false;
  s.back->width = width;
  s.back->height = height;
  return true;
}

void EmbedForgetTexture(GfxSurface* sprite) {
  if (!sprite->texture) return;
  SDL_DestroyTexture(sprite->texture);
  sprite->texture = nullptr;
  Untrack(sprite);
}

void EmbedForgetAllTextures() {
  EmbedState& e = state.embed;
  while (e.count > 0) EmbedForgetTexture(e.textured[e.count - 1]);
  SDL_free(e.textured);
  e = {};
}

bool EmbedDrawSprite(GfxSurface* sprite, int64_t x, int64_t y, Area area, bool keyed) {
  SDL_Texture* texture = CurrentTexture(sprite, keyed);
  if (!texture) return false;
  SDL_Rect from{static_cast<int>(area.x0 - x), static_cast<int>(area.y0 - y),
                static_cast<int>(area.x1 - area.x0), static_cast<int>(area.y1 - area.y0)};
  SDL_Rect to{static_cast<int>(area.x0), static_cast<int>(area.y0), from.w, from.h};
  return SDL_RenderCopy(state.screen.renderer, texture, &from, &to) == 0;
}

}  // namespace plat
