// The glyph cache: each glyph of a font is rendered once, on first use, by
// SDL_ttf, and kept as an alpha mask of its inked box, found again by the
// font and the code point through a hash table. Its memory is bounded: at
// most kGlyphSlots glyphs whose masks hold at most kGlyphMaskBytes, plus the
// fixed tables, GFX_GLYPH_CACHE_BYTES in all; past that the glyph least
// recently used makes room.
//
// The frame record draws glyphs at the flip from their slots, and compares
// frames op for op: a recorded op names the slot and the serial of the
// picture the slot held. A slot gets a new serial whenever it is filled, so
// two ops that compare equal show the same picture; and a slot the record of
// the frame being drawn still uses has its ops drawn before it is emptied,
// so none draws another glyph's picture. The shown frame's record is only
// compared, never drawn again.
#include <cstdlib>
#include <cstring>

#include "platform_internal.h"

namespace {

using plat::Face;
using plat::Glyph;
using plat::GlyphCache;
using plat::KernPair;

constexpr int kBucketBits = 13;
static_assert(plat::kGlyphBuckets == 1 << kBucketBits);
static_assert((plat::kKernPairs & (plat::kKernPairs - 1)) == 0);
constexpr size_t kTableBytes = sizeof(Glyph) * plat::kGlyphSlots +
                               sizeof(int32_t) * plat::kGlyphBuckets +
                               sizeof(KernPair) * plat::kKernPairs;
static_assert(kTableBytes + plat::kGlyphMaskBytes <= GFX_GLYPH_CACHE_BYTES);
constexpr int64_t kLargestMask = plat::kGlyphMaskBytes / 4;  // a larger glyph shows as the box

GlyphCache& Cache() { return plat::state.text.cache; }

// The tables are made on first use, in one block.
bool Ready() {
  GlyphCache& c = Cache();
  if (c.slots) return true;
  void* block = std::calloc(1, kTableBytes);
  if (!block) return false;
  c.slots = static_cast<Glyph*>(block);
  c.buckets = reinterpret_cast<int32_t*>(c.slots + plat::kGlyphSlots);
  c.pairs = reinterpret_cast<KernPair*>(c.buckets + plat::kGlyphBuckets);
  for (int32_t i = 0; i < plat::kGlyphBuckets; i++) c.buckets[i] = -1;
  for (int32_t i = 0; i < plat::kGlyphSlots; i++)
    c.slots[i].next = i + 1 < plat::kGlyphSlots ? i + 1 : -1;
  c.free = 0;
  return true;
}

// Code points stay below 2^21, serials below 2^43.
uint64_t KeyOf(const Face& font, uint32_t code) { return font.serial << 21 | code; }
int32_t BucketOf(uint64_t key) {
  return static_cast<int32_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kBucketBits));
}

Glyph* Lookup(uint64_t key) {
  GlyphCache& c = Cache();
  for (int32_t i = c.buckets[BucketOf(key)]; i >= 0; i = c.slots[i].next)
    if (c.slots[i].key == key) return &c.slots[i];
  return nullptr;
}

void Unlink(int32_t slot) {
  GlyphCache& c = Cache();
  int32_t* link = &c.buckets[BucketOf(c.slots[slot].key)];
  while (*link != slot) link = &c.slots[*link].next;
  *link = c.slots[slot].next;
}

void Release(int32_t slot) {
  GlyphCache& c = Cache();
  Glyph& g = c.slots[slot];
  if (g.recordedIn == plat::RecordFrame()) plat::SettleScreen();
  Unlink(slot);
  std::free(g.mask);
  c.maskBytes -= int64_t{g.width} * g.height;
  g = {};
  g.next = c.free;
  c.free = slot;
  c.used--;
}

void EvictOldest() {
  GlyphCache& c = Cache();
  int32_t oldest = -1;
  for (int32_t i = 0; i < plat::kGlyphSlots; i++)
    if (c.slots[i].key && (oldest < 0 || c.slots[i].lastUsed < c.slots[oldest].lastUsed))
      oldest = i;
  if (oldest >= 0) Release(oldest);
}

bool IsControl(uint32_t code) { return code < 32 || (code >= 127 && code < 160); }

// A glyph's picture before it has a slot.
struct Picture {
  uint8_t* mask = nullptr;
  const Face* face = nullptr;
  int32_t left = 0, top = 0, width = 0, height = 0, advance = 0;
};

// The hollow box of a character no font has: a cell half the line high wide.
bool BoxPicture(const Face& font, Picture& p) {
  p = {};
  p.width = std::max(font.height / 2, 3);
  p.height = std::max(font.ascent - 1, 3);
  p.left = 1;
  p.top = std::max(font.ascent - p.height, 0);
  p.advance = p.width + 2;
  p.mask = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(p.width * p.height), 1));
  if (!p.mask) return false;
  for (int32_t y = 0; y < p.height; y++)
    for (int32_t x = 0; x < p.width; x++)
      if (y == 0 || x == 0 || y == p.height - 1 || x == p.width - 1) p.mask[y * p.width + x] = 255;
  return true;
}

uint8_t AlphaAt(const SDL_Surface* s, int32_t x, int32_t y) {
  const auto* row =
      reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
  return static_cast<uint8_t>(row[x] >> 24);
}

// The inked box of the rows [first, end) of a rendered glyph; empty for a
// blank one.
plat::Area InkOf(const SDL_Surface* s, int32_t first, int32_t end) {
  plat::Area ink{s->w, end, 0, first};
  for (int32_t y = first; y < end; y++)
    for (int32_t x = 0; x < s->w; x++)
      if (AlphaAt(s, x, y))
        ink = {std::min<int64_t>(ink.x0, x), std::min<int64_t>(ink.y0, y),
               std::max<int64_t>(ink.x1, x + 1), std::max<int64_t>(ink.y1, y + 1)};
  return plat::Empty(ink) ? plat::Area{0, 0, 0, 0} : ink;
}

// Keeps the inked part of the rendered glyph that falls on the chosen font's
// line, the face's baseline on the font's.
bool MaskPicture(const SDL_Surface* s, const Face& font, int32_t left, Picture& p) {
  const int32_t shift = font.ascent - p.face->ascent;  // the surface's top on the line
  const int32_t first = std::max(0, -shift), end = std::min(s->h, font.height - shift);
  const plat::Area ink = InkOf(s, first, std::max(first, end));
  p.width = static_cast<int32_t>(ink.x1 - ink.x0);
  p.height = static_cast<int32_t>(ink.y1 - ink.y0);
  p.left = left + static_cast<int32_t>(ink.x0);
  p.top = shift + static_cast<int32_t>(ink.y0);
  if (p.width == 0) return true;
  if (int64_t{p.width} * p.height > kLargestMask) return false;
  p.mask = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(p.width * p.height)));
  if (!p.mask) return false;
  for (int32_t y = 0; y < p.height; y++)
    for (int32_t x = 0; x < p.width; x++)
      p.mask[y * p.width + x] =
          AlphaAt(s, static_cast<int32_t>(ink.x0) + x, static_cast<int32_t>(ink.y0) + y);
  return true;
}

// SDL_ttf's picture of the glyph starts at its left bearing when that is
// negative, at the pen otherwise.
bool RenderPicture(const Face& font, uint32_t code, Picture& p) {
  int minX = 0, advance = 0;
  if (TTF_GlyphMetrics32(p.face->ttf, code, &minX, nullptr, nullptr, nullptr, &advance) != 0)
    return false;
  SDL_Surface* rendered =
      TTF_RenderGlyph32_Blended(p.face->ttf, code, SDL_Color{255, 255, 255, 255});
  SDL_Surface* argb =
      rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  SDL_FreeSurface(rendered);
  if (!argb) return false;
  p.advance = std::clamp(advance, 0, 4 * plat::kLargestFontPixels);
  const bool made = MaskPicture(argb, font, std::min(minX, 0), p);
  SDL_FreeSurface(argb);
  return made;
}

// From the font when it has the code point, else from a fallback face, else
// the box.
bool MakePicture(const Face& font, uint32_t code, Picture& p) {
  p = {};
  if (!IsControl(code))
    p.face = TTF_GlyphIsProvided32(font.ttf, code) ? &font : plat::FallbackFace(font, code);
  if (p.face && RenderPicture(font, code, p)) return true;
  std::free(p.mask);
  return BoxPicture(font, p);
}

Glyph* Store(uint64_t key, uint32_t code, const Picture& p) {
  GlyphCache& c = Cache();
  const int64_t bytes = int64_t{p.width} * p.height;
  while (c.free < 0 || c.maskBytes + bytes > plat::kGlyphMaskBytes) EvictOldest();
  const int32_t slot = c.free;
  Glyph& g = c.slots[slot];
  c.free = g.next;
  g = {key,      ++plat::state.text.serials,
       0,        ++c.tick,
       p.mask,   p.face,
       code,     -1,
       p.left,   p.top,
       p.width,  p.height,
       p.advance};
  g.next = c.buckets[BucketOf(key)];
  c.buckets[BucketOf(key)] = slot;
  c.used++;
  c.maskBytes += bytes;
  return &g;
}

}  // namespace

namespace plat {

const Glyph* FindGlyph(const Face& font, uint32_t code) {
  if (!Ready()) return nullptr;
  const uint64_t key = KeyOf(font, code);
  if (Glyph* g = Lookup(key)) {
    g->lastUsed = ++Cache().tick;
    return g;
  }
  Picture picture;
  if (!MakePicture(font, code, picture)) return nullptr;
  return Store(key, code, picture);
}

const Glyph& GlyphAt(uint32_t slot) { return Cache().slots[slot]; }
uint32_t SlotOf(const Glyph& glyph) { return static_cast<uint32_t>(&glyph - Cache().slots); }

int32_t Kerning(const Face& face, uint32_t left, uint32_t right) {
  GlyphCache& c = Cache();
  const uint64_t mix = (face.serial * 0x9E3779B97F4A7C15ull) ^ (uint64_t{left} << 21 | right);
  KernPair& pair = c.pairs[(mix * 0xBF58476D1CE4E5B9ull) >> 51 & (kKernPairs - 1)];
  if (pair.face == face.serial && pair.left == left && pair.right == right) return pair.kerning;
  const int kerning = TTF_GetFontKerningSizeGlyphs32(face.ttf, left, right);
  pair = {face.serial, left, right, std::clamp(kerning, -face.height, face.height)};
  return pair.kerning;
}

void ForgetGlyphs(const Face& face) {
  GlyphCache& c = Cache();
  if (!c.slots) return;
  for (int32_t i = 0; i < kGlyphSlots; i++)
    if (c.slots[i].key && (c.slots[i].face == &face || c.slots[i].key >> 21 == face.serial))
      Release(i);
}

void GlyphCacheShutdown() {
  GlyphCache& c = Cache();
  if (c.slots)
    for (int32_t i = 0; i < kGlyphSlots; i++) std::free(c.slots[i].mask);
  std::free(c.slots);
  c = {};
}

}  // namespace plat
