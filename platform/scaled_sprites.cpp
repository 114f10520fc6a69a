// A rectangle of a sprite scaled onto a rectangle of the begun target, by
// the nearest pixel or bilinear. Where each target pixel samples is an exact
// fraction, stepped along a row in integers rather than divided anew, so the
// picture is the same on every machine and no call allocates.
#include <cstdint>

#include "platform_internal.h"

namespace {

using plat::Area;
using plat::Empty;
using plat::Intersect;
using plat::ScreenOp;

// Opaque black as a pixel, as GfxLoadImage makes it: no key, and shown black.
constexpr uint32_t kNearBlack = 0x000001;

// Where pixel i of a target run samples its source run: the pixel's centre
// (i + 1/2) * source / target, less half a source pixel when smooth so that
// the samples fall between pixel centres. Kept as a floor and a remainder
// over the denominator, and advanced one pixel at a time by adding.
struct AxisStep {
  int64_t floor;
  int64_t rest;  // 0 <= rest < denominator
  int64_t denominator;
  int64_t stepFloor, stepRest;
};

// A source run is at most 2^28 pixels, as a sprite is, and a target run
// and i below 2^34, so (2i + 1) * source stays below 2^63.
AxisStep StartAxis(int64_t source, int64_t target, int64_t i, bool smooth) {
  const int64_t denominator = 2 * target;
  const int64_t numerator = (2 * i + 1) * source - (smooth ? target : 0);
  int64_t floor = numerator / denominator, rest = numerator % denominator;
  if (rest < 0) {
    floor--;
    rest += denominator;
  }
  return {floor, rest, denominator, 2 * source / denominator, 2 * source % denominator};
}

void Advance(AxisStep& a) {
  a.floor += a.stepFloor;
  a.rest += a.stepRest;
  if (a.rest >= a.denominator) {
    a.floor++;
    a.rest -= a.denominator;
  }
}

// A smooth sample along one axis: a pixel and the weight, in 256ths, of the
// one after it. Past either end the end pixel alone, so nothing outside the
// source rectangle is read.
struct Tap {
  int64_t at;
  uint32_t next;
};

Tap TapOf(const AxisStep& a, int64_t size) {
  if (a.floor < 0) return {0, 0};
  if (a.floor >= size - 1) return {size - 1, 0};
  return {a.floor, static_cast<uint32_t>(a.rest * 256 / a.denominator)};
}

// Four pixels and their weights, summing to 65536.
struct Blend {
  uint32_t pixel[4];
  uint32_t weight[4];
};

uint32_t Channel(const Blend& b, int shift, uint64_t total) {
  uint64_t sum = 0;
  for (int k = 0; k < 4; k++) sum += uint64_t{b.weight[k]} * (b.pixel[k] >> shift & 0xFF);
  return static_cast<uint32_t>((sum + total / 2) / total) << shift;
}

// Keyed pixels carry no weight; a blend less than half opaque is a key
// itself (0), and an opaque one that comes out black is shown black.
uint32_t Mix(Blend b, bool keyed) {
  uint64_t total = 0;
  for (int k = 0; k < 4; k++) {
    if (keyed && b.pixel[k] == 0) b.weight[k] = 0;
    total += b.weight[k];
  }
  if (2 * total < 65536) return 0;
  const uint32_t pixel = Channel(b, 16, total) | Channel(b, 8, total) | Channel(b, 0, total);
  return keyed && pixel == 0 ? kNearBlack : pixel;
}

// The sprite's rows of the source rectangle, relative to its corner.
const uint32_t* SourceRow(const ScreenOp& c, int64_t row) {
  return c.sprite->pixels + (c.sourceY + row) * c.sprite->width + c.sourceX;
}

void ScaleRowNearest(const ScreenOp& c, const uint32_t* from, uint32_t* to, Area area) {
  AxisStep column = StartAxis(c.sourceWidth, c.width, area.x0 - c.x, false);
  for (int64_t x = area.x0; x < area.x1; x++, Advance(column)) {
    const uint32_t pixel = from[column.floor];
    if (!c.keyed || pixel != 0) to[x] = pixel;
  }
}

void ScaleRowSmooth(const ScreenOp& c, const uint32_t* upper, const uint32_t* lower, uint32_t down,
                    uint32_t* to, Area area) {
  AxisStep column = StartAxis(c.sourceWidth, c.width, area.x0 - c.x, true);
  for (int64_t x = area.x0; x < area.x1; x++, Advance(column)) {
    const Tap t = TapOf(column, c.sourceWidth);
    const int64_t right = t.next != 0 ? t.at + 1 : t.at;
    const Blend b{{upper[t.at], upper[right], lower[t.at], lower[right]},
                  {(256 - t.next) * (256 - down), t.next * (256 - down), (256 - t.next) * down,
                   t.next * down}};
    const uint32_t pixel = Mix(b, c.keyed != 0);
    if (!c.keyed || pixel != 0) to[x] = pixel;
  }
}

void ScaleRow(const ScreenOp& c, GfxSurface* to, int64_t y, Area area) {
  const bool smooth = c.kind == ScreenOp::Smooth;
  const AxisStep row = StartAxis(c.sourceHeight, c.height, y - c.y, smooth);
  uint32_t* out = to->pixels + y * to->width;
  if (!smooth) return ScaleRowNearest(c, SourceRow(c, row.floor), out, area);
  const Tap t = TapOf(row, c.sourceHeight);
  const int64_t below = t.next != 0 ? t.at + 1 : t.at;
  ScaleRowSmooth(c, SourceRow(c, t.at), SourceRow(c, below), t.next, out, area);
}

// The source rectangle, in the sprite's units, as its pixels cut to the
// sprite; empty when nothing of it lies inside.
Area SourceArea(const GfxSurface* sprite, int32_t sx, int32_t sy, int32_t sw, int32_t sh) {
  if (sw <= 0 || sh <= 0) return {0, 0, 0, 0};
  const Area units{sx, sy, int64_t{sx} + sw, int64_t{sy} + sh};
  return Intersect(plat::SurfaceArea(sprite, units), plat::Bounds(sprite));
}

// A copy at the same size is a plain copy, which the frame record can also
// compare in part.
void CopyUnscaled(const ScreenOp& c, GfxSurface* target, Area area) {
  const int64_t x = c.x - c.sourceX, y = c.y - c.sourceY;
  if (plat::Recording(target)) return plat::RecordCopy(c.sprite, x, y, area, c.keyed != 0);
  plat::CopySpriteArea(c.sprite, target, x, y, area, c.keyed != 0);
}

}  // namespace

namespace plat {

void ScaleSpriteArea(const ScreenOp& copy, GfxSurface* to, Area area) {
  for (int64_t y = area.y0; y < area.y1; y++) ScaleRow(copy, to, y, area);
}

}  // namespace plat

int32_t GfxDrawSpriteScaled(GfxSprite sprite, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                            int32_t dx, int32_t dy, int32_t dw, int32_t dh, int32_t flags) {
  GfxSurface* target = plat::state.draw.target;
  if (!sprite || !target || sprite->isScreen || sprite == target || dw <= 0 || dh <= 0) return 0;
  const Area source = SourceArea(sprite, sx, sy, sw, sh);
  if (Empty(source)) return 0;
  // The destination in the target's pixels, which on a scaled target may
  // reach past int32.
  const Area dest = plat::SurfaceArea(target, {dx, dy, int64_t{dx} + dw, int64_t{dy} + dh});
  if (Empty(dest)) return 1;
  ScreenOp c{};
  c.kind = (flags & GfxScaleSmooth) != 0 ? ScreenOp::Smooth : ScreenOp::Scaled;
  c.sprite = sprite;
  c.x = dest.x0;
  c.y = dest.y0;
  c.keyed = (flags & GfxScaleKeyed) != 0 ? 1 : 0;
  c.sourceX = static_cast<int32_t>(source.x0);
  c.sourceY = static_cast<int32_t>(source.y0);
  c.sourceWidth = static_cast<int32_t>(source.x1 - source.x0);
  c.sourceHeight = static_cast<int32_t>(source.y1 - source.y0);
  c.width = dest.x1 - dest.x0;
  c.height = dest.y1 - dest.y0;
  c.area = Intersect(dest, plat::DrawArea());
  if (Empty(c.area)) return 1;
  if (c.sourceWidth == c.width && c.sourceHeight == c.height) {
    CopyUnscaled(c, target, c.area);
  } else if (plat::Recording(target)) {
    plat::RecordScaled(c);
  } else {
    plat::ScaleSpriteArea(c, target, c.area);
  }
  return 1;
}
