// The glyph cache: each glyph of a font is rendered once, on first use, by
// SDL_ttf, and kept as an alpha mask of its inked box (with its colors, for
// a color glyph), found again by the font and the code point through a hash
// table. Its memory is bounded: at most kGlyphSlots glyphs whose pictures
// hold at most kGlyphMaskBytes, plus the fixed tables, GFX_GLYPH_CACHE_BYTES
// in all; past that the glyph least recently used makes room. Characters no
// font has share one box per font, and a bit each remembers that they are
// missing, so that neither they nor the fallback search take room or time
// again however many there are.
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
constexpr uint32_t kCodeLimit = 0x110000;
// The glyphs every code point of a kind shares, one of each per font, kept
// under codes past Unicode's: the box of what no font has, and the nothing
// of a default-ignorable character.
constexpr uint32_t kBoxCode = kCodeLimit;
constexpr uint32_t kNothingCode = kCodeLimit + 1;
constexpr size_t kMissingBytes = kCodeLimit / 8;
constexpr size_t kTableBytes = sizeof(Glyph) * plat::kGlyphSlots +
                               sizeof(int32_t) * plat::kGlyphBuckets +
                               sizeof(KernPair) * plat::kKernPairs + kMissingBytes;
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
  c.missing = reinterpret_cast<uint8_t*>(c.pairs + plat::kKernPairs);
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

// A mask byte a pixel, and four bytes of color more for a color glyph.
int64_t PictureBytes(int32_t width, int32_t height, bool colored) {
  return int64_t{width} * height * (colored ? 5 : 1);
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
  std::free(g.colors);
  c.maskBytes -= PictureBytes(g.width, g.height, g.colors != nullptr);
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

// Unicode's default-ignorable code points: joiners, variation selectors,
// invisible operators and the like, which show nothing unless a shaper acts
// on them. Emoji skin tones stay visible: without shaping they show as the
// color swatches they are.
bool IsIgnorable(uint32_t code) {
  struct Range {
    uint32_t first, last;
  };
  static constexpr Range kRanges[] = {
      {0x00AD, 0x00AD},   {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},
      {0x17B4, 0x17B5},   {0x180B, 0x180F}, {0x200B, 0x200F},   {0x202A, 0x202E},
      {0x2060, 0x206F},   {0x3164, 0x3164}, {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
      {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
      {0xE0000, 0xE0FFF},
  };
  for (const Range& r : kRanges)
    if (code >= r.first && code <= r.last) return true;
  return false;
}

bool KnownMissing(uint32_t code) {
  return code < kCodeLimit && (Cache().missing[code >> 3] >> (code & 7) & 1);
}
void NoteMissing(uint32_t code) {
  if (code < kCodeLimit) Cache().missing[code >> 3] |= static_cast<uint8_t>(1 << (code & 7));
}

// A glyph's picture before it has a slot.
struct Picture {
  uint8_t* mask = nullptr;
  uint32_t* colors = nullptr;
  const Face* face = nullptr;
  int32_t left = 0, top = 0, width = 0, height = 0, advance = 0;
};

void FreePicture(Picture& p) {
  std::free(p.mask);
  std::free(p.colors);
  p.mask = nullptr;
  p.colors = nullptr;
}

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

uint32_t PixelAt(const SDL_Surface* s, int32_t x, int32_t y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                           int64_t{y} * s->pitch)[x];
}
uint8_t AlphaAt(const SDL_Surface* s, int32_t x, int32_t y) {
  return static_cast<uint8_t>(PixelAt(s, x, y) >> 24);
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

// SDL_ttf renders a glyph of one color in the color asked for, white here,
// and a color glyph in its own colors, premultiplied: any inked pixel that
// is not white tells a color glyph.
bool Colored(const SDL_Surface* s) {
  for (int32_t y = 0; y < s->h; y++)
    for (int32_t x = 0; x < s->w; x++) {
      const uint32_t pixel = PixelAt(s, x, y);
      if (pixel >> 24 && (pixel & plat::kColorMask) != plat::kColorMask) return true;
    }
  return false;
}

// The mask, and the colors of a color glyph, of the ink box.
bool CopyInk(const SDL_Surface* s, plat::Area ink, bool colored, Picture& p) {
  const auto count = static_cast<size_t>(p.width) * static_cast<size_t>(p.height);
  p.mask = static_cast<uint8_t*>(std::malloc(count));
  p.colors = colored ? static_cast<uint32_t*>(std::malloc(count * sizeof(uint32_t))) : nullptr;
  if (!p.mask || (colored && !p.colors)) return false;
  for (int32_t y = 0; y < p.height; y++)
    for (int32_t x = 0; x < p.width; x++) {
      const uint32_t pixel =
          PixelAt(s, static_cast<int32_t>(ink.x0) + x, static_cast<int32_t>(ink.y0) + y);
      const uint32_t alpha = pixel >> 24;
      p.mask[y * p.width + x] = static_cast<uint8_t>(alpha);
      if (!colored) continue;
      uint32_t color = 0;  // no channel above the alpha, so that blending stays in range
      for (int shift = 0; shift < 24; shift += 8)
        color |= std::min(pixel >> shift & 0xFF, alpha) << shift;
      p.colors[y * p.width + x] = color;
    }
  return true;
}

// Keeps the inked part of the rendered glyph that falls on the chosen font's
// line, the surface's top shift rows below the line's.
bool KeepPicture(const SDL_Surface* s, const Face& font, int32_t left, int32_t shift, bool colored,
                 Picture& p) {
  const int32_t first = std::max(0, -shift), end = std::min(s->h, font.height - shift);
  const plat::Area ink = InkOf(s, first, std::max(first, end));
  p.width = static_cast<int32_t>(ink.x1 - ink.x0);
  p.height = static_cast<int32_t>(ink.y1 - ink.y0);
  p.left = left + static_cast<int32_t>(ink.x0);
  p.top = shift + static_cast<int32_t>(ink.y0);
  if (p.width == 0) return true;
  if (PictureBytes(p.width, p.height, colored) > kLargestMask) return false;
  return CopyInk(s, ink, colored, p);
}

// A length of the face's line scaled to the font's: from lines of from
// pixels to lines of to.
int32_t ScaleLength(int64_t length, int32_t to, int32_t from) {
  return static_cast<int32_t>((2 * length * to + (length < 0 ? -from : from)) / (2 * from));
}

// The rendered glyph scaled by to / from: each pixel the mean of the pixels
// under it (their premultiplied channels), or the nearest one when growing.
SDL_Surface* Scaled(const SDL_Surface* s, int32_t to, int32_t from) {
  const int32_t w = std::max(1, ScaleLength(s->w, to, from));
  const int32_t h = std::max(1, ScaleLength(s->h, to, from));
  if (int64_t{w} * h > kLargestMask) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, plat::kSurfaceAlphaFormat);
  if (!out) return nullptr;
  for (int32_t y = 0; y < h; y++) {
    const int32_t y0 = static_cast<int32_t>(int64_t{y} * s->h / h);
    const int32_t y1 = std::max(y0 + 1, static_cast<int32_t>(int64_t{y + 1} * s->h / h));
    auto* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + int64_t{y} * out->pitch);
    for (int32_t x = 0; x < w; x++) {
      const int32_t x0 = static_cast<int32_t>(int64_t{x} * s->w / w);
      const int32_t x1 = std::max(x0 + 1, static_cast<int32_t>(int64_t{x + 1} * s->w / w));
      uint64_t sums[4] = {0, 0, 0, 0};
      for (int32_t sy = y0; sy < y1; sy++)
        for (int32_t sx = x0; sx < x1; sx++)
          for (int channel = 0; channel < 4; channel++)
            sums[channel] += PixelAt(s, sx, sy) >> (8 * channel) & 0xFF;
      const auto count = static_cast<uint64_t>(y1 - y0) * static_cast<uint64_t>(x1 - x0);
      uint32_t pixel = 0;
      for (int channel = 0; channel < 4; channel++)
        pixel |= static_cast<uint32_t>((sums[channel] + count / 2) / count) << (8 * channel);
      row[x] = pixel;
    }
  }
  return out;
}

SDL_Surface* RenderedGlyph(const Face& face, uint32_t code) {
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face.ttf, code, SDL_Color{255, 255, 255, 255});
  SDL_Surface* argb =
      rendered ? SDL_ConvertSurfaceFormat(rendered, plat::kSurfaceAlphaFormat, 0) : nullptr;
  SDL_FreeSurface(rendered);
  return argb;
}

// SDL_ttf's picture of the glyph starts at its left bearing when that is
// negative, at the pen otherwise. The face's baseline goes on the font's;
// a bitmap face's line, whatever its strike's size, is scaled to the font's
// line, and its glyph with it.
bool RenderPicture(const Face& font, uint32_t code, Picture& p) {
  int minX = 0, advance = 0;
  if (TTF_GlyphMetrics32(p.face->ttf, code, &minX, nullptr, nullptr, nullptr, &advance) != 0)
    return false;
  SDL_Surface* argb = RenderedGlyph(*p.face, code);
  if (!argb) return false;
  int32_t left = std::min(minX, 0), shift = font.ascent - p.face->ascent;
  // Told before scaling, which mixes a one-color glyph's white with the
  // blank around it.
  const bool colored = Colored(argb);
  if (p.face->fixedSize && p.face->height != font.height) {
    SDL_Surface* scaled = Scaled(argb, font.height, p.face->height);
    SDL_FreeSurface(argb);
    if (!(argb = scaled)) return false;
    left = ScaleLength(left, font.height, p.face->height);
    advance = ScaleLength(advance, font.height, p.face->height);
    shift = 0;
  }
  p.advance = std::clamp(advance, 0, 4 * plat::kLargestFontPixels);
  const bool made = KeepPicture(argb, font, left, shift, colored, p);
  SDL_FreeSurface(argb);
  return made;
}

// The face that draws the code point: the font, else a fallback face. Null
// when none has it, which is remembered, so that the fallback fonts are not
// searched again for it until they change.
const Face* FaceFor(const Face& font, uint32_t code) {
  if (TTF_GlyphIsProvided32(font.ttf, code)) return &font;
  if (KnownMissing(code)) return nullptr;
  const Face* face = plat::FallbackFace(font, code);
  if (!face) NoteMissing(code);
  return face;
}

Glyph* Store(uint64_t key, uint32_t code, const Picture& p) {
  GlyphCache& c = Cache();
  const int64_t bytes = PictureBytes(p.width, p.height, p.colors != nullptr);
  while (c.free < 0 || c.maskBytes + bytes > plat::kGlyphMaskBytes) EvictOldest();
  const int32_t slot = c.free;
  Glyph& g = c.slots[slot];
  c.free = g.next;
  g = {key,      ++plat::state.text.serials,
       0,        ++c.tick,
       p.mask,   p.colors,
       p.face,   code,
       -1,       p.left,
       p.top,    p.width,
       p.height, p.advance};
  g.next = c.buckets[BucketOf(key)];
  c.buckets[BucketOf(key)] = slot;
  c.used++;
  c.maskBytes += bytes;
  return &g;
}

// The glyph a kind of code point shares in the font: the box or nothing.
const Glyph* SharedGlyph(const Face& font, uint32_t shared) {
  if (Glyph* g = Lookup(KeyOf(font, shared))) {
    g->lastUsed = ++Cache().tick;
    return g;
  }
  Picture picture;
  if (shared == kBoxCode && !BoxPicture(font, picture)) return nullptr;
  return Store(KeyOf(font, shared), shared, picture);
}

}  // namespace

namespace plat {

// The one place where default-ignorable code points become nothing: no
// width, no picture, no box.
const Glyph* FindGlyph(const Face& font, uint32_t code) {
  if (!Ready()) return nullptr;
  if (Glyph* g = Lookup(KeyOf(font, code))) {
    g->lastUsed = ++Cache().tick;
    return g;
  }
  if (IsIgnorable(code)) return SharedGlyph(font, kNothingCode);
  Picture picture;
  picture.face = IsControl(code) ? nullptr : FaceFor(font, code);
  if (!picture.face) return SharedGlyph(font, kBoxCode);
  // A glyph a face has but that cannot be drawn shows as its own box.
  if (!RenderPicture(font, code, picture)) {
    FreePicture(picture);
    if (!BoxPicture(font, picture)) return nullptr;
  }
  return Store(KeyOf(font, code), code, picture);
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

void ForgetMissing() {
  GlyphCache& c = Cache();
  if (c.missing) std::memset(c.missing, 0, kMissingBytes);
}

void GlyphCacheShutdown() {
  GlyphCache& c = Cache();
  if (c.slots)
    for (int32_t i = 0; i < kGlyphSlots; i++) {
      std::free(c.slots[i].mask);
      std::free(c.slots[i].colors);
    }
  std::free(c.slots);
  c = {};
}

}  // namespace plat
