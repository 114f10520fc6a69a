// The screen's frame record. What a frame draws on the back buffer (fills,
// pixels, sprite copies, glyphs) is written down rather than drawn, and drawn
// at the flip, or sooner when something needs the pixels. A frame that starts
// by filling the whole screen depends on nothing drawn before it, so where
// its record matches the last shown frame's, op for op, the pixels are
// already right: only the places where the two records differ are drawn, and
// only those are shown anew. Everything else draws every op, everywhere.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform_internal.h"

namespace {

using plat::Area;
using plat::Empty;
using plat::FrameRecord;
using plat::Intersect;
using plat::ScreenOp;

// What two ops draw, the serial of a copy's pixels included; where a copy's
// sprite changed is not part of it.
bool SameOp(const ScreenOp& a, const ScreenOp& b) {
  return std::memcmp(&a, &b, offsetof(ScreenOp, changedSince)) == 0;
}

// The same copy of a sprite whose pixels changed since the last frame only
// where it says: then only there differs. Any other change of it (a serial
// it did not change from) differs everywhere.
bool ChangedInPart(const ScreenOp& now, const ScreenOp& before) {
  if (now.kind != ScreenOp::Copy || before.kind != ScreenOp::Copy) return false;
  if (now.changedSince != before.serial) return false;
  ScreenOp same = now;
  same.serial = before.serial;
  return SameOp(same, before);
}

bool CoversScreen(const ScreenOp& op, const GfxSurface* back) {
  return op.kind == ScreenOp::Fill && op.area.x0 <= 0 && op.area.y0 <= 0 &&
         op.area.x1 >= back->width && op.area.y1 >= back->height;
}

Area Union(Area a, Area b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

void Run(const ScreenOp& op, GfxSurface* back, Area clip) {
  const Area area = Intersect(op.area, clip);
  if (Empty(area)) return;
  switch (op.kind) {
    case ScreenOp::Fill:
      return plat::FillArea(back, area, op.color);
    case ScreenOp::Copy:
      return plat::CopySpriteArea(op.sprite, back, op.x, op.y, area, op.keyed);
    case ScreenOp::Glyph:
      return plat::DrawGlyphClipped(back, op.glyph, op.x, op.y, op.color, area);
    case ScreenOp::Scaled:
    case ScreenOp::Smooth:
      return plat::ScaleSpriteArea(op, back, area);
  }
}

// Draws the ops from the first not yet drawn, inside clip.
void RunOps(FrameRecord& r, int32_t from, Area clip) {
  GfxSurface* back = plat::state.screen.back;
  r.running = true;
  for (int32_t i = from; i < r.count[r.current]; i++) Run(r.ops[r.current][i], back, clip);
  r.running = false;
}

Area WholeScreen() {
  const GfxSurface* back = plat::state.screen.back;
  return {0, 0, back->width, back->height};
}

bool Overlap(Area a, Area b) { return !Empty(Intersect(a, b)); }

int64_t Size(Area a) { return (a.x1 - a.x0) * (a.y1 - a.y0); }

// Keeps a few rectangles that do not overlap, so that no pixel is drawn
// twice: one that overlaps another takes its place as their bounds, and past
// the last slot all merge into one. When they come to cover most of the
// screen, the whole screen is drawn in one pass instead.
void AddDamage(plat::Damage& d, Area a) {
  a = Intersect(a, WholeScreen());
  if (Empty(a) || d.all) return;
  for (int i = 0; i < d.count;) {
    if (!Overlap(d.rects[i], a)) {
      i++;
      continue;
    }
    a = Union(a, d.rects[i]);
    d.rects[i] = d.rects[--d.count];
    i = 0;
  }
  if (d.count == plat::kDamageRects) {
    for (int i = 0; i < d.count; i++) a = Union(a, d.rects[i]);
    d.count = 0;
  }
  d.rects[d.count++] = a;
  int64_t total = 0;
  for (int i = 0; i < d.count; i++) total += Size(d.rects[i]);
  if (2 * total > Size(WholeScreen())) d = {{}, 0, true};
}

plat::Damage Differences(const FrameRecord& r) {
  plat::Damage d{};
  const ScreenOp* now = r.ops[r.current];
  const ScreenOp* before = r.ops[1 - r.current];
  const int32_t nowCount = r.count[r.current], beforeCount = r.count[1 - r.current];
  for (int32_t i = 0; i < std::max(nowCount, beforeCount); i++) {
    const bool both = i < nowCount && i < beforeCount;
    if (both && SameOp(now[i], before[i])) continue;
    if (both && ChangedInPart(now[i], before[i])) {
      AddDamage(d, Intersect(now[i].changed, now[i].area));
      continue;
    }
    if (i < nowCount) AddDamage(d, now[i].area);
    if (i < beforeCount) AddDamage(d, before[i].area);
  }
  return d;
}

bool CanCompare(const FrameRecord& r) {
  const GfxSurface* back = plat::state.screen.back;
  return r.previousComplete && !r.drawnSinceShown && !r.wholeFrames && r.count[r.current] > 0 &&
         CoversScreen(r.ops[r.current][0], back);
}

// A full record has its ops drawn and starts again; the frame is then drawn
// and shown whole.
void Append(const ScreenOp& op) {
  FrameRecord& r = plat::state.record;
  if (r.count[r.current] == plat::kRecordOps) {
    plat::SettleScreen();
    r.count[r.current] = 0;
    r.drawn = 0;
  }
  // Whatever came before a fill of the whole screen is gone under it.
  if (CoversScreen(op, plat::state.screen.back) && r.drawn == r.count[r.current]) {
    r.count[r.current] = 0;
    r.drawn = 0;
  }
  r.ops[r.current][r.count[r.current]++] = op;
}

}  // namespace

namespace plat {

bool RecordOpen() {
  FrameRecord& r = state.record;
  for (ScreenOp*& list : r.ops) {
    list = static_cast<ScreenOp*>(std::calloc(kRecordOps, sizeof(ScreenOp)));
    if (!list) return false;
  }
  return true;
}

void RecordClose() {
  FrameRecord& r = state.record;
  for (ScreenOp* list : r.ops) std::free(list);
  r = {};
}

bool Recording(const GfxSurface* target) {
  const FrameRecord& r = state.record;
  return target == state.screen.back && r.ops[0] && !r.running;
}

// Ops are kept with their area already clipped to the screen, and zeroed
// first so that the padding compares equal too.
void RecordFill(Area area, uint32_t color) {
  ScreenOp op{};
  op.kind = ScreenOp::Fill;
  op.area = area;
  op.color = color;
  Append(op);
}

// The first copy of a sprite in a frame takes what changed of it since the
// last frame; the changes begin anew from the pixels it copies.
void TakeChanges(GfxSurface* sprite) {
  const uint64_t frame = state.record.frame + 1;
  if (sprite->takenIn == frame) return;
  sprite->takenIn = frame;
  sprite->takenSerial = sprite->serial;
  sprite->takenSince = sprite->changedSince;
  sprite->takenX0 = sprite->changedX0;
  sprite->takenY0 = sprite->changedY0;
  sprite->takenX1 = sprite->changedX1;
  sprite->takenY1 = sprite->changedY1;
  sprite->changedSince = sprite->serial;
  sprite->changedX0 = sprite->changedY0 = sprite->changedX1 = sprite->changedY1 = 0;
}

void RecordCopy(GfxSurface* sprite, int64_t x, int64_t y, Area area, bool keyed) {
  TakeChanges(sprite);
  ScreenOp op{};
  op.kind = ScreenOp::Copy;
  op.area = area;
  op.sprite = sprite;
  op.serial = sprite->serial;
  op.x = x;
  op.y = y;
  op.keyed = keyed;
  // A copy of pixels drawn on since the frame's first copy tells no part:
  // serials are never 0, so it differs from the last frame everywhere.
  op.changedSince = sprite->serial == sprite->takenSerial ? sprite->takenSince : 0;
  op.changed = {x + sprite->takenX0, y + sprite->takenY0, x + sprite->takenX1, y + sprite->takenY1};
  sprite->recordedIn = state.record.frame;
  Append(op);
}

// A scaled copy tells no part of its sprite that changed: it differs from
// the last frame's everywhere once the sprite's pixels do.
void RecordScaled(const ScreenOp& copy) {
  ScreenOp op = copy;
  op.serial = op.sprite->serial;
  op.sprite->recordedIn = state.record.frame;
  Append(op);
}

// The op names the slot and the picture it holds now; the cache draws this
// frame's ops before it empties a slot they use (glyph_cache.cpp).
void RecordGlyph(uint32_t slot, uint64_t serial, int64_t left, int64_t top, Area area,
                 uint32_t color) {
  ScreenOp op{};
  op.kind = ScreenOp::Glyph;
  op.area = area;
  op.glyph = slot;
  op.serial = serial;
  state.text.cache.slots[slot].recordedIn = state.record.frame;
  op.x = left;
  op.y = top;
  op.color = color;
  Append(op);
}

uint64_t RecordFrame() { return state.record.frame; }

void NoteChanged(GfxSurface* sprite, Area area) {
  if (sprite->changedX0 >= sprite->changedX1 || sprite->changedY0 >= sprite->changedY1) {
    sprite->changedX0 = area.x0;
    sprite->changedY0 = area.y0;
    sprite->changedX1 = area.x1;
    sprite->changedY1 = area.y1;
    return;
  }
  sprite->changedX0 = std::min(sprite->changedX0, area.x0);
  sprite->changedY0 = std::min(sprite->changedY0, area.y0);
  sprite->changedX1 = std::max(sprite->changedX1, area.x1);
  sprite->changedY1 = std::max(sprite->changedY1, area.y1);
}

void SettleScreen() {
  FrameRecord& r = state.record;
  if (!r.ops[0] || r.drawn == r.count[r.current]) return;
  RunOps(r, r.drawn, WholeScreen());
  r.drawn = r.count[r.current];
  r.drawnSinceShown = true;
}

// A sprite about to change or go is copied first wherever this frame's
// record still waits to copy it.
void SpriteChanging(GfxSurface* sprite) {
  const FrameRecord& r = state.record;
  if (r.ops[0] && sprite->recordedIn == r.frame && r.drawn < r.count[r.current]) SettleScreen();
  sprite->serial = ++state.record.serials;
}

void RecordForget() {
  FrameRecord& r = state.record;
  r.previousComplete = false;
}

// One box around the damage, for a test to see what a flip showed anew.
static Damage NoteShown(const Damage& d) {
  Area box = d.all ? WholeScreen() : Area{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
  for (int i = 0; i < d.count && !d.all; i++) {
    box = {std::min(box.x0, d.rects[i].x0), std::min(box.y0, d.rects[i].y0),
           std::max(box.x1, d.rects[i].x1), std::max(box.y1, d.rects[i].y1)};
  }
  state.record.lastShown = box;
  return d;
}

Damage EndFrame() {
  FrameRecord& r = state.record;
  Damage d{};
  if (!r.ops[0]) {
    d.all = true;
    return NoteShown(d);
  }
  if (CanCompare(r)) {
    d = Differences(r);
    if (d.all) RunOps(r, 0, WholeScreen());
    for (int i = 0; i < d.count; i++) RunOps(r, 0, d.rects[i]);
  } else {
    SettleScreen();
    d.all = true;
  }
  r.previousComplete =
      r.count[r.current] > 0 && CoversScreen(r.ops[r.current][0], state.screen.back);
  r.current = 1 - r.current;
  r.count[r.current] = 0;
  r.drawn = 0;
  r.drawnSinceShown = false;
  r.frame++;
  return NoteShown(d);
}

}  // namespace plat

void TestWholeFrames(int32_t on) { plat::state.record.wholeFrames = on != 0; }

int32_t TestLastShownBox(int32_t* x, int32_t* y, int32_t* width, int32_t* height) {
  if (!x || !y || !width || !height) return 0;
  const Area box = plat::state.record.lastShown;
  const bool none = Empty(box);
  *x = none ? 0 : static_cast<int32_t>(box.x0);
  *y = none ? 0 : static_cast<int32_t>(box.y0);
  *width = none ? 0 : static_cast<int32_t>(box.x1 - box.x0);
  *height = none ? 0 : static_cast<int32_t>(box.y1 - box.y0);
  return none ? 0 : 1;
}
