// 2D drawing on the begun target (a sprite or the back buffer). Every shape
// is clipped to the target in 64-bit coordinates before any pixel is touched,
// so no loop runs longer than the target is wide or high. Colors come in as
// 0x00BBGGRR and are turned into pixels once, on the way in.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform_internal.h"

namespace {

uint64_t Magnitude(int64_t v) { return static_cast<uint64_t>(v < 0 ? -v : v); }

// The range of steps i in [0, steps) whose major coordinate start + i * dir
// falls inside [0, size).
bool StepRange(int64_t start, int dir, uint64_t steps, int32_t size, uint64_t& first,
               uint64_t& last) {
  int64_t lo = dir > 0 ? -start : start - (size - 1);
  int64_t hi = dir > 0 ? (size - 1) - start : start;
  if (hi < 0 || lo >= static_cast<int64_t>(steps)) return false;
  first = static_cast<uint64_t>(std::max<int64_t>(lo, 0));
  last = std::min<uint64_t>(static_cast<uint64_t>(hi), steps - 1);
  return true;
}

struct Axis {
  int64_t start;
  int dir;
  uint64_t length;
};

Axis AxisOf(int32_t start, int32_t delta) { return {start, delta < 0 ? -1 : 1, Magnitude(delta)}; }

// The minor coordinate after i steps along the major axis, rounded to the
// nearest pixel as Bresenham's error term does. 2 * i * minor fits in 64 bits
// because both are at most 2^31.
int64_t MinorAt(const Axis& major, const Axis& minor, uint64_t i) {
  uint64_t offset = (2 * i * minor.length + major.length) / (2 * major.length);
  return minor.start + minor.dir * static_cast<int64_t>(offset);
}

// A unit of the target: a pixel, or on a scaled sprite all of its pixels.
void PutUnit(GfxSurface* s, int64_t x, int64_t y, plat::Area clip, uint32_t color) {
  if (s->quarters == plat::kPlainQuarters) return plat::PutPixel(s, x, y, clip, color);
  plat::FillClipped(s, plat::SurfaceArea(s, {x, y, x + 1, y + 1}), clip, color);
}

void DrawSlope(GfxSurface* s, Axis major, Axis minor, bool xMajor, plat::Area clip,
               uint32_t color) {
  uint64_t first = 0, last = 0;
  if (!StepRange(major.start, major.dir, major.length, xMajor ? s->unitWidth : s->unitHeight, first,
                 last))
    return;
  for (uint64_t i = first; i <= last; i++) {
    int64_t a = major.start + major.dir * static_cast<int64_t>(i);
    int64_t b = MinorAt(major, minor, i);
    PutUnit(s, xMajor ? a : b, xMajor ? b : a, clip, color);
  }
}

// The pixels a straight run from start over delta covers, end left out.
void RunBounds(int32_t start, int32_t delta, int64_t& lo, int64_t& hi) {
  lo = delta > 0 ? int64_t{start} : int64_t{start} + delta + 1;
  hi = delta > 0 ? int64_t{start} + delta : int64_t{start} + 1;
}

// The target, its limit and the clip.
plat::Area Drawable(const GfxSurface* s, plat::Area clip) {
  plat::Area area = plat::Intersect(plat::Bounds(s), clip);
  if (s->limited) area = plat::Intersect(area, {s->limitX0, s->limitY0, s->limitX1, s->limitY1});
  return area;
}

uint8_t Channel(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace

namespace plat {

Area Bounds(const GfxSurface* s) { return {0, 0, s->width, s->height}; }

int64_t SurfaceX(const GfxSurface* s, int64_t unit) {
  return EdgeOf(unit, s->unitWidth, s->width, s->quarters);
}
int64_t SurfaceY(const GfxSurface* s, int64_t unit) {
  return EdgeOf(unit, s->unitHeight, s->height, s->quarters);
}
Area SurfaceArea(const GfxSurface* s, Area units) {
  return {SurfaceX(s, units.x0), SurfaceY(s, units.y0), SurfaceX(s, units.x1),
          SurfaceY(s, units.y1)};
}

// Every drawing op asks for its area here, so a sprite notes where its
// pixels may change: the frame record then shows only that part of it anew.
Area DrawArea() {
  GfxSurface* s = state.draw.target;
  const Area area = Drawable(s, state.draw.clip);
  if (s != state.screen.back && !Empty(area)) NoteChanged(s, area);
  return area;
}

void FillClipped(GfxSurface* s, Area shape, Area clip, uint32_t color) {
  const Area area = Intersect(shape, clip);
  if (Empty(area)) return;
  if (Recording(s)) return RecordFill(area, color);
  FillArea(s, area, color);
}

// One row is filled, the others copied from it: the copy runs at memcpy's
// speed, which a plain fill loop does not reach.
void FillArea(GfxSurface* s, Area area, uint32_t color) {
  uint32_t* first = s->pixels + area.y0 * s->width + area.x0;
  std::fill(first, first + (area.x1 - area.x0), color);
  const size_t bytes = static_cast<size_t>(area.x1 - area.x0) * sizeof(uint32_t);
  for (int64_t y = area.y0 + 1; y < area.y1; y++)
    std::memcpy(s->pixels + y * s->width + area.x0, first, bytes);
}

void PutPixel(GfxSurface* s, int64_t x, int64_t y, Area clip, uint32_t color) {
  if (x < clip.x0 || y < clip.y0 || x >= clip.x1 || y >= clip.y1) return;
  if (Recording(s)) return RecordFill({x, y, x + 1, y + 1}, color);
  s->pixels[y * s->width + x] = color;
}

uint32_t PackColor(int32_t red, int32_t green, int32_t blue) {
  return uint32_t{Channel(red)} << 16 | uint32_t{Channel(green)} << 8 | Channel(blue);
}

}  // namespace plat

GfxTarget GfxSpriteTarget(GfxSprite sprite) { return sprite; }
// An embedded screen has no pixels of its own: the program draws with its
// renderer.
GfxTarget GfxScreenTarget() {
  return plat::state.screen.embedded ? nullptr : plat::state.screen.back;
}

int32_t GfxBeginDraw(GfxTarget target) {
  plat::DrawState& d = plat::state.draw;
  d = {};
  if (plat::FaultStrikes(FaultBeginDraw) || !target) return 0;
  d.target = target;
  d.textQuarters = target->quarters;
  if (target != plat::state.screen.back) plat::SpriteChanging(target);
  return 1;
}

void GfxEndDraw() { plat::state.draw.target = nullptr; }

void GfxSetClip(int32_t x, int32_t y, int32_t width, int32_t height) {
  plat::DrawState& d = plat::state.draw;
  if (!d.target) return;
  d.clip = width <= 0 || height <= 0
               ? plat::Area{0, 0, 0, 0}
               : plat::SurfaceArea(d.target, {x, y, int64_t{x} + width, int64_t{y} + height});
}

// Unlike DrawArea, asking notes no change of the target.
int32_t GfxGetDrawArea(int32_t* x, int32_t* y, int32_t* width, int32_t* height) {
  if (!x || !y || !width || !height) return 0;
  *x = *y = *width = *height = 0;
  const GfxSurface* s = plat::state.draw.target;
  if (!s) return 0;
  const plat::Area pixels = Drawable(s, plat::state.draw.clip);
  const plat::Area area = {plat::UnitEdgeOf(pixels.x0, s->unitWidth, s->width, s->quarters),
                           plat::UnitEdgeOf(pixels.y0, s->unitHeight, s->height, s->quarters),
                           plat::UnitEdgeOf(pixels.x1, s->unitWidth, s->width, s->quarters),
                           plat::UnitEdgeOf(pixels.y1, s->unitHeight, s->height, s->quarters)};
  if (plat::Empty(area)) return 1;
  *x = static_cast<int32_t>(area.x0);
  *y = static_cast<int32_t>(area.y0);
  *width = static_cast<int32_t>(area.x1 - area.x0);
  *height = static_cast<int32_t>(area.y1 - area.y0);
  return 1;
}

int32_t GfxDrawScale() { return plat::state.draw.target ? plat::state.draw.target->quarters : 0; }

void GfxFillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color) {
  GfxSurface* s = plat::state.draw.target;
  if (!s || width <= 0 || height <= 0) return;
  plat::FillClipped(s, plat::SurfaceArea(s, {x, y, int64_t{x} + width, int64_t{y} + height}),
                    plat::DrawArea(), plat::SwapRedBlue(color));
}

void GfxLine(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color) {
  GfxSurface* s = plat::state.draw.target;
  if (!s || (width == 0 && height == 0)) return;
  const uint32_t pixel = plat::SwapRedBlue(color);
  int64_t x0 = x, x1 = int64_t{x} + 1, y0 = y, y1 = int64_t{y} + 1;
  if (height == 0) RunBounds(x, width, x0, x1);
  if (width == 0) RunBounds(y, height, y0, y1);
  const plat::Area clip = plat::DrawArea();
  if (width == 0 || height == 0)
    return plat::FillClipped(s, plat::SurfaceArea(s, {x0, y0, x1, y1}), clip, pixel);
  Axis ax = AxisOf(x, width), ay = AxisOf(y, height);
  bool xMajor = ax.length >= ay.length;
  DrawSlope(s, xMajor ? ax : ay, xMajor ? ay : ax, xMajor, clip, pixel);
}

void GfxPlot(int32_t x, int32_t y, uint32_t color) {
  if (plat::state.draw.target)
    PutUnit(plat::state.draw.target, x, y, plat::DrawArea(), plat::SwapRedBlue(color));
}

void GfxSetTextTransparent(int32_t transparent) {
  if (plat::state.draw.target) plat::state.draw.textTransparent = transparent != 0;
}

void GfxSetTextColor(int32_t red, int32_t green, int32_t blue) {
  if (plat::state.draw.target) plat::state.draw.textColor = plat::PackColor(red, green, blue);
}

void GfxSetTextBackground(int32_t red, int32_t green, int32_t blue) {
  if (plat::state.draw.target) plat::state.draw.textBackground = plat::PackColor(red, green, blue);
}

void GfxSetTextPos(int32_t x, int32_t y) {
  if (!plat::state.draw.target) return;
  plat::state.draw.textX = x;
  plat::state.draw.textY = y;
}

uint32_t GfxReadPixel(GfxTarget target, int32_t x, int32_t y) {
  if (!target || x < 0 || y < 0 || x >= target->width || y >= target->height) return 0;
  if (target == plat::state.screen.back) plat::SettleScreen();
  return plat::SwapRedBlue(target->pixels[int64_t{y} * target->width + x]);
}
