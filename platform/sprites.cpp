// Sprites are CPU pixel blocks in the back buffer's format, so drawing one is
// a clipped copy of rows. Positions and sizes are clipped in 64-bit so that
// any int32 position is safe.
#include <algorithm>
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
int32_t Blit(GfxSprite sprite, int32_t x, int32_t y, Area clip, RowCopy copy) {
  GfxSurface* back = plat::state.screen.back;
  if (!sprite || !back || sprite == back) return 0;
  Area placed{x, y, int64_t{x} + sprite->width, int64_t{y} + sprite->height};
  Area area = Intersect(Intersect(placed, plat::Bounds(back)), clip);
  // The program's clip holds while the screen is its begun target.
  if (plat::state.draw.target == back) area = Intersect(area, plat::DrawArea());
  if (Empty(area)) return 1;
  if (plat::state.screen.embedded)
    return plat::EmbedDrawSprite(sprite, x, y, area, copy == CopyKeyed);
  if (plat::Recording(back)) {
    plat::RecordCopy(sprite, x, y, area, copy == CopyKeyed);
    return 1;
  }
  copy(sprite, back, x, y, area);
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

int32_t GfxSpriteWidth(GfxSprite sprite) { return sprite ? sprite->width : 0; }
int32_t GfxSpriteHeight(GfxSprite sprite) { return sprite ? sprite->height : 0; }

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
// on a sprite, a clipped copy of rows. A sprite is never copied onto itself,
// where rows would overlap.
int32_t GfxDrawSpriteOn(GfxSprite sprite, int32_t x, int32_t y, int32_t keyed) {
  GfxSurface* target = plat::state.draw.target;
  if (!sprite || !target || sprite->isScreen || sprite == target) return 0;
  const RowCopy copy = keyed != 0 ? CopyKeyed : CopyRows;
  if (target == plat::state.screen.back) return Blit(sprite, x, y, kNoClip, copy);
  Area placed{x, y, int64_t{x} + sprite->width, int64_t{y} + sprite->height};
  Area area = Intersect(placed, plat::DrawArea());
  if (!Empty(area)) copy(sprite, target, x, y, area);
  return 1;
}

int32_t GfxLimitSprite(GfxSprite sprite, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (!sprite || sprite->isScreen) return 0;
  const bool none = width <= 0 || height <= 0;
  sprite->limited = true;
  sprite->limitX0 = none ? 0 : x;
  sprite->limitY0 = none ? 0 : y;
  sprite->limitX1 = none ? 0 : int64_t{x} + width;
  sprite->limitY1 = none ? 0 : int64_t{y} + height;
  return 1;
}

int32_t GfxUnlimitSprite(GfxSprite sprite) {
  if (!sprite || sprite->isScreen) return 0;
  sprite->limited = false;
  return 1;
}
