// Sprites are CPU pixel blocks in the back buffer's format, so drawing one is
// a clipped copy of rows. Positions and sizes are clipped in 64-bit so that
// any int32 position is safe.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform_internal.h"

namespace {

using plat::Area;
using plat::Empty;
using plat::Intersect;
using plat::kNoClip;

void CopyRows(const GfxSurface* src, GfxSurface* dst, int64_t x, int64_t y, Area area) {
  size_t bytes = static_cast<size_t>(area.x1 - area.x0) * sizeof(uint32_t);
  for (int64_t row = area.y0; row < area.y1; row++) {
    const uint32_t* from = src->pixels + (row - y) * src->width + (area.x0 - x);
    std::memcpy(dst->pixels + row * dst->width + area.x0, from, bytes);
  }
}

void CopyKeyed(const GfxSurface* src, GfxSurface* dst, int64_t x, int64_t y, Area area) {
  for (int64_t row = area.y0; row < area.y1; row++) {
    const uint32_t* from = src->pixels + (row - y) * src->width + (area.x0 - x);
    uint32_t* to = dst->pixels + row * dst->width + area.x0;
    for (int64_t i = 0; i < area.x1 - area.x0; i++)
      if (from[i] != 0) to[i] = from[i];
  }
}

using RowCopy = void (*)(const GfxSurface*, GfxSurface*, int64_t, int64_t, Area);

// Copies onto the back buffer; the back buffer itself is no sprite to copy.
// A scaled sprite's place and clip are in its units.
int32_t Blit(GfxSprite sprite, int32_t x, int32_t y, Area clip, RowCopy copy) {
  GfxSurface* back = plat::state.screen.back;
  if (!sprite || !back || sprite == back) return 0;
  const int64_t px = plat::PixelOf(x, sprite->quarters), py = plat::PixelOf(y, sprite->quarters);
  if (sprite->quarters != plat::kPlainQuarters) {
    // No further than its units reach on the screen's grid.
    const Area units{x, y, int64_t{x} + sprite->unitWidth, int64_t{y} + sprite->unitHeight};
    clip = plat::PixelArea(Intersect(clip, units), sprite->quarters);
  }
  Area placed{px, py, px + sprite->width, py + sprite->height};
  Area area = Intersect(Intersect(placed, plat::Bounds(back)), clip);
  // The program's clip holds while the screen is its begun target.
  if (plat::state.draw.target == back) area = Intersect(area, plat::DrawArea());
  if (Empty(area)) return 1;
  if (plat::state.screen.embedded)
    return plat::EmbedDrawSprite(sprite, px, py, area, copy == CopyKeyed);
  if (plat::Recording(back)) {
    plat::RecordCopy(sprite, px, py, area, copy == CopyKeyed);
    return 1;
  }
  copy(sprite, back, px, py, area);
  return 1;
}

}  // namespace

namespace plat {

void CopySpriteArea(const GfxSurface* sprite, GfxSurface* to, int64_t x, int64_t y, Area area,
                    bool keyed) {
  (keyed ? CopyKeyed : CopyRows)(sprite, to, x, y, area);
}

GfxSurface* NewSurface(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0 || int64_t{width} * height > kMaxPixels) return nullptr;
  size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  void* block = std::calloc(1, sizeof(GfxSurface) + pixels * sizeof(uint32_t));
  if (!block) return nullptr;
  auto* surface = static_cast<GfxSurface*>(block);
  surface->width = width;
  surface->height = height;
  surface->quarters = kPlainQuarters;
  surface->unitWidth = width;
  surface->unitHeight = height;
  surface->pixels = reinterpret_cast<uint32_t*>(surface + 1);
  surface->serial = ++state.record.serials;
  return surface;
}

}  // namespace plat

GfxSprite GfxCreateSprite(int32_t width, int32_t height) {
  if (plat::FaultStrikes(FaultCreateSprite)) return nullptr;
  GfxSurface* sprite = plat::NewSurface(width, height);
  if (sprite) plat::state.memory.liveSprites++;
  return sprite;
}

void GfxFreeSprite(GfxSprite sprite) {
  if (!sprite || sprite->isScreen) return;
  if (plat::state.draw.target == sprite) GfxEndDraw();
  plat::SpriteChanging(sprite);
  plat::EmbedForgetTexture(sprite);
  std::free(sprite);
  plat::state.memory.liveSprites--;
}

// Its pixels: its units' far edge, rounded up.
GfxSprite GfxCreateScaledSprite(int32_t width, int32_t height, int32_t quarters) {
  if (!plat::ValidQuarters(quarters) || width <= 0 || height <= 0) return nullptr;
  const int64_t pixelWidth = -plat::PixelOf(-int64_t{width}, quarters);
  const int64_t pixelHeight = -plat::PixelOf(-int64_t{height}, quarters);
  if (pixelWidth > INT32_MAX || pixelHeight > INT32_MAX) return nullptr;
  GfxSprite sprite =
      GfxCreateSprite(static_cast<int32_t>(pixelWidth), static_cast<int32_t>(pixelHeight));
  if (!sprite) return nullptr;
  sprite->quarters = quarters;
  sprite->unitWidth = width;
  sprite->unitHeight = height;
  return sprite;
}

int32_t GfxSpriteWidth(GfxSprite sprite) { return sprite ? sprite->unitWidth : 0; }
int32_t GfxSpriteHeight(GfxSprite sprite) { return sprite ? sprite->unitHeight : 0; }
int32_t GfxSpriteScale(GfxSprite sprite) { return sprite ? sprite->quarters : 0; }
int32_t GfxSpritePixelWidth(GfxSprite sprite) { return sprite ? sprite->width : 0; }
int32_t GfxSpritePixelHeight(GfxSprite sprite) { return sprite ? sprite->height : 0; }

int32_t GfxDrawSprite(GfxSprite sprite, int32_t x, int32_t y) {
  return Blit(sprite, x, y, kNoClip, CopyRows);
}

int32_t GfxDrawSpriteKeyed(GfxSprite sprite, int32_t x, int32_t y) {
  return Blit(sprite, x, y, kNoClip, CopyKeyed);
}

int32_t GfxDrawSpriteRect(GfxSprite sprite, int32_t x, int32_t y, int32_t clipX, int32_t clipY,
                          int32_t clipWidth, int32_t clipHeight) {
  Area clip{clipX, clipY, int64_t{clipX} + std::max(clipWidth, 0),
            int64_t{clipY} + std::max(clipHeight, 0)};
  return Blit(sprite, x, y, clip, CopyRows);
}

// On the screen this is a copy to the back buffer under the program's clip;
// on a sprite of the same scale, a clipped copy of rows; on one of another
// scale, the sprite scaled over the target's units it covers, by the nearest
// pixel where the scales are whole multiples of each other. A sprite is never
// copied onto itself, where rows would overlap.
int32_t GfxDrawSpriteOn(GfxSprite sprite, int32_t x, int32_t y, int32_t keyed) {
  GfxSurface* target = plat::state.draw.target;
  if (!sprite || !target || sprite->isScreen || sprite == target) return 0;
  const RowCopy copy = keyed != 0 ? CopyKeyed : CopyRows;
  if (target == plat::state.screen.back) return Blit(sprite, x, y, kNoClip, copy);
  if (sprite->quarters != target->quarters) {
    const bool whole =
        sprite->quarters % target->quarters == 0 || target->quarters % sprite->quarters == 0;
    const int32_t flags = (keyed != 0 ? GfxScaleKeyed : 0) | (whole ? 0 : GfxScaleSmooth);
    return GfxDrawSpriteScaled(sprite, 0, 0, sprite->unitWidth, sprite->unitHeight, x, y,
                               sprite->unitWidth, sprite->unitHeight, flags);
  }
  const int64_t px = plat::SurfaceX(target, x), py = plat::SurfaceY(target, y);
  Area placed{px, py, px + sprite->width, py + sprite->height};
  Area area = Intersect(placed, plat::DrawArea());
  if (!Empty(area)) copy(sprite, target, px, py, area);
  return 1;
}

int32_t GfxLimitSprite(GfxSprite sprite, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (!sprite || sprite->isScreen) return 0;
  const bool none = width <= 0 || height <= 0;
  const Area limit =
      none ? Area{0, 0, 0, 0}
           : plat::SurfaceArea(sprite, {x, y, int64_t{x} + width, int64_t{y} + height});
  sprite->limited = true;
  sprite->limitX0 = limit.x0;
  sprite->limitY0 = limit.y0;
  sprite->limitX1 = limit.x1;
  sprite->limitY1 = limit.y1;
  return 1;
}

int32_t GfxUnlimitSprite(GfxSprite sprite) {
  if (!sprite || sprite->isScreen) return 0;
  sprite->limited = false;
  return 1;
}
