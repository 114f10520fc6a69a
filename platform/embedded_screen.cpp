// A screen on a program's own SDL window and renderer. There is no back
// buffer to copy: each sprite gets textures of the program's renderer,
// uploaded again only after something was drawn on the sprite, and a copy of
// a sprite to the screen is a copy of its textures with the renderer. A
// sprite larger than the renderer's largest texture is cut into tiles of at
// most that size. Keyed sprites (the cursor) get an alpha channel instead of
// the key color.
#include <algorithm>
#include <cstdlib>

#include "platform_internal.h"

namespace {

using plat::Area;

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

int32_t TileCount(const GfxSurface* sprite) { return sprite->tileColumns * sprite->tileRows; }

// Lets go of the sprite's list of textures; destroy says whether the
// textures themselves are still to be destroyed.
void ReleaseTextures(GfxSurface* sprite, bool destroy) {
  if (destroy)
    for (int32_t i = 0; i < TileCount(sprite); i++)
      if (sprite->textures[i]) SDL_DestroyTexture(sprite->textures[i]);
  if (sprite->textures != &sprite->single) std::free(sprite->textures);
  sprite->textures = nullptr;
  sprite->single = nullptr;
}

void ForgetAll(bool destroy) {
  plat::EmbedState& e = plat::state.embed;
  for (int32_t i = 0; i < e.count; i++) ReleaseTextures(e.textured[i], destroy);
  SDL_free(e.textured);
  e.textured = nullptr;
  e.count = e.capacity = 0;
}

// The tighter of two limits on a side, where 0 is none.
int32_t Tighter(int32_t a, int32_t b) {
  if (a <= 0) return b;
  return b <= 0 ? a : std::min(a, b);
}

// Tiles as large as the renderer takes, and as few as cover the sprite.
void LayOutTiles(GfxSurface* sprite) {
  const plat::EmbedState& e = plat::state.embed;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(plat::state.screen.renderer, &info);
  int32_t maxWidth = Tighter(info.max_texture_width, e.testMaxWidth);
  int32_t maxHeight = Tighter(info.max_texture_height, e.testMaxHeight);
  sprite->tileWidth = maxWidth > 0 ? std::min(maxWidth, sprite->width) : sprite->width;
  sprite->tileHeight = maxHeight > 0 ? std::min(maxHeight, sprite->height) : sprite->height;
  sprite->tileColumns = (sprite->width + sprite->tileWidth - 1) / sprite->tileWidth;
  sprite->tileRows = (sprite->height + sprite->tileHeight - 1) / sprite->tileHeight;
}

// The part of the sprite that tile i shows, in the sprite's coordinates.
SDL_Rect TileRect(const GfxSurface* sprite, int32_t i) {
  int32_t x = i % sprite->tileColumns * sprite->tileWidth;
  int32_t y = i / sprite->tileColumns * sprite->tileHeight;
  return {x, y, std::min(sprite->tileWidth, sprite->width - x),
          std::min(sprite->tileHeight, sprite->height - y)};
}

bool MakeTile(GfxSurface* sprite, int32_t i, bool keyed) {
  Uint32 format = keyed ? plat::kSurfaceAlphaFormat : plat::kSurfaceFormat;
  int access = keyed ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
  SDL_Rect rect = TileRect(sprite, i);
  plat::state.embed.testAttempts++;
  SDL_Texture* tile =
      plat::state.embed.testFail
          ? nullptr
          : SDL_CreateTexture(plat::state.screen.renderer, format, access, rect.w, rect.h);
  sprite->textures[i] = tile;
  if (!tile) return false;
  SDL_SetTextureBlendMode(tile, keyed ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  return true;
}

// Tracked first, so that a tile that cannot be made takes the others with it.
bool MakeTextures(GfxSurface* sprite, bool keyed) {
  LayOutTiles(sprite);
  const int32_t count = TileCount(sprite);
  sprite->textures = count == 1 ? &sprite->single
                                : static_cast<SDL_Texture**>(std::calloc(static_cast<size_t>(count),
                                                                         sizeof(SDL_Texture*)));
  if (!sprite->textures) return false;
  if (!Track(sprite)) {
    ReleaseTextures(sprite, true);
    return false;
  }
  sprite->textureKeyed = keyed;
  sprite->textureSerial = 0;  // holds nothing yet; a sprite's serial is never 0
  for (int32_t i = 0; i < count; i++) {
    if (MakeTile(sprite, i, keyed)) continue;
    plat::EmbedForgetTexture(sprite);
    return false;
  }
  return true;
}

// A keyed tile holds alpha 0 where the sprite has the key color.
bool UploadKeyed(const GfxSurface* sprite, SDL_Texture* tile, const SDL_Rect& rect) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(tile, nullptr, &pixels, &pitch) != 0) return false;
  for (int32_t row = 0; row < rect.h; row++) {
    const uint32_t* from = sprite->pixels + int64_t{rect.y + row} * sprite->width + rect.x;
    auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + int64_t{row} * pitch);
    for (int32_t i = 0; i < rect.w; i++) to[i] = from[i] ? (from[i] | 0xFF000000u) : 0;
  }
  SDL_UnlockTexture(tile);
  return true;
}

bool Upload(const GfxSurface* sprite) {
  for (int32_t i = 0; i < TileCount(sprite); i++) {
    SDL_Rect rect = TileRect(sprite, i);
    const uint32_t* from = sprite->pixels + int64_t{rect.y} * sprite->width + rect.x;
    bool done = sprite->textureKeyed
                    ? UploadKeyed(sprite, sprite->textures[i], rect)
                    : SDL_UpdateTexture(sprite->textures[i], nullptr, from, sprite->width * 4) == 0;
    if (!done) return false;
  }
  return true;
}

bool FailedBefore(const GfxSurface* sprite) {
  return sprite->failedSerial == sprite->serial &&
         sprite->failedRenderer == plat::state.embed.renderer;
}

bool Fail(GfxSurface* sprite) {
  if (sprite->textures) plat::EmbedForgetTexture(sprite);
  sprite->failedSerial = sprite->serial;
  sprite->failedRenderer = plat::state.embed.renderer;
  return false;
}

// The sprite's textures as the sprite is now, made or uploaded when needed.
bool CurrentTextures(GfxSurface* sprite, bool keyed) {
  if (sprite->textures && sprite->textureKeyed != keyed) plat::EmbedForgetTexture(sprite);
  if (!sprite->textures && (FailedBefore(sprite) || !MakeTextures(sprite, keyed)))
    return Fail(sprite);
  if (sprite->textureSerial == sprite->serial) return true;
  if (!Upload(sprite)) return Fail(sprite);
  sprite->textureSerial = sprite->serial;
  return true;
}

// Copies the part of area that tile i covers, the sprite placed at (x, y).
bool DrawTile(const GfxSurface* sprite, int32_t i, int64_t x, int64_t y, Area area) {
  SDL_Rect rect = TileRect(sprite, i);
  Area placed{x + rect.x, y + rect.y, x + rect.x + rect.w, y + rect.y + rect.h};
  Area part = plat::Intersect(placed, area);
  if (plat::Empty(part)) return true;
  SDL_Rect from{static_cast<int>(part.x0 - placed.x0), static_cast<int>(part.y0 - placed.y0),
                static_cast<int>(part.x1 - part.x0), static_cast<int>(part.y1 - part.y0)};
  SDL_Rect to{static_cast<int>(part.x0), static_cast<int>(part.y0), from.w, from.h};
  return SDL_RenderCopy(plat::state.screen.renderer, sprite->textures[i], &from, &to) == 0;
}

}  // namespace

namespace plat {

bool RendererLives(uint32_t windowId, SDL_Window* window, SDL_Renderer* renderer) {
  return window && windowId != 0 && SDL_GetWindowFromID(windowId) == window &&
         SDL_GetRenderer(window) == renderer;
}

bool EmbedScreenIs(SDL_Window* window, SDL_Renderer* renderer) {
  const ScreenState& s = state.screen;
  return s.embedded && s.window == window && s.renderer == renderer;
}

void EmbedUseSystemCursor(bool on) { state.screen.systemCursor = on; }

bool EmbedRendererLive() {
  const ScreenState& s = state.screen;
  return s.embedded && RendererLives(state.embed.windowId, s.window, s.renderer);
}

bool EmbedScreenOpen(SDL_Window* window, SDL_Renderer* renderer) {
  ScreenState& s = state.screen;
  if (SDL_GetRenderer(window) != renderer) return false;
  if (s.embedded && s.renderer == renderer) EmbedDropAllTextures();
  GfxCloseScreen();
  s.window = window;
  s.renderer = renderer;
  s.embedded = true;
  s.windowed = true;  // the mouse is where the pointer is, over the whole window
  s.stretch = true;
  s.focused = true;
  state.embed.windowId = SDL_GetWindowID(window);
  state.embed.renderer++;
  s.back = static_cast<GfxSurface*>(std::calloc(1, sizeof(GfxSurface)));  // no pixels
  if (!s.back || !EmbedFollowOutput()) {
    GfxCloseScreen();
    return false;
  }
  s.back->isScreen = true;
  PointerOnScreenOpened();
  return true;
}

// With a logical size SDL hands the program mouse positions in logical
// pixels, and the logical area stands where the renderer lays it out in the
// window. Read with the window as the renderer's target, as those are the
// window's.
void FollowWindowLayout(SDL_Renderer* renderer, EmbedState& e) {
  int width = 0, height = 0;
  SDL_RenderGetLogicalSize(renderer, &width, &height);
  e.logical = width > 0 && height > 0;
  if (!e.logical) return;
  e.area = {0, 0, width, height};
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  SDL_RenderLogicalToWindow(renderer, 0, 0, &x0, &y0);
  SDL_RenderLogicalToWindow(renderer, static_cast<float>(width), static_cast<float>(height), &x1,
                            &y1);
  e.picture = {x0, y0, x1 - x0, y1 - y0};
}

// The screen is as large as the program's target texture when it set one,
// else as the window's logical size or, without one, its output. The mouse
// comes in the window's logical pixels or coordinates either way, and maps
// onto a target as if the target were shown over all of them.
// NOTE: switching to the window and back resets the target's viewport, clip
// and scale, which is the layout the backend draws on a target with.
bool EmbedFollowOutput() {
  ScreenState& s = state.screen;
  SDL_Texture* target = SDL_GetRenderTarget(s.renderer);
  int width = 0, height = 0;
  if (target) {
    if (SDL_QueryTexture(target, nullptr, nullptr, &width, &height) != 0) return false;
    SDL_SetRenderTarget(s.renderer, nullptr);
    FollowWindowLayout(s.renderer, state.embed);
    if (SDL_SetRenderTarget(s.renderer, target) != 0) return false;
  } else {
    FollowWindowLayout(s.renderer, state.embed);
    if (state.embed.logical) {
      width = state.embed.area.w;
      height = state.embed.area.h;
    } else if (SDL_GetRendererOutputSize(s.renderer, &width, &height) != 0) {
      return false;
    }
  }
  if (width <= 0 || height <= 0) return false;
  s.back->width = s.back->unitWidth = width;
  s.back->height = s.back->unitHeight = height;
  s.back->quarters = kPlainQuarters;
  return true;
}

void EmbedForgetTexture(GfxSurface* sprite) {
  if (!sprite->textures) return;
  if (!EmbedRendererLive()) return EmbedDropAllTextures();
  ReleaseTextures(sprite, true);
  Untrack(sprite);
}

void EmbedForgetAllTextures() { ForgetAll(EmbedRendererLive()); }
void EmbedDropAllTextures() { ForgetAll(false); }

// A renderer the program destroyed in the middle of a frame takes no copies.
bool EmbedDrawSprite(GfxSurface* sprite, int64_t x, int64_t y, Area area, bool keyed) {
  if (!EmbedRendererLive()) {
    EmbedDropAllTextures();
    return false;
  }
  if (!CurrentTextures(sprite, keyed)) return false;
  const int64_t left = (area.x0 - x) / sprite->tileWidth,
                right = (area.x1 - 1 - x) / sprite->tileWidth;
  const int64_t top = (area.y0 - y) / sprite->tileHeight,
                bottom = (area.y1 - 1 - y) / sprite->tileHeight;
  bool drawn = true;
  for (int64_t row = top; row <= bottom; row++)
    for (int64_t column = left; column <= right; column++)
      drawn &=
          DrawTile(sprite, static_cast<int32_t>(row * sprite->tileColumns + column), x, y, area);
  return drawn;
}

}  // namespace plat
