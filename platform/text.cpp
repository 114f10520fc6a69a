// Text: one walk along a string places every glyph, kerning included, and
// both measuring and drawing take it, so what is measured is what is drawn.
#include <algorithm>
#include <climits>
#include <cstring>

#include "platform_internal.h"

namespace {

using plat::Face;
using plat::Glyph;

int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// A measure of the text, in pixels of its scale, in whole units of it.
int32_t InUnits(int64_t pixels) {
  return Saturate(plat::UnitOf(pixels, plat::state.draw.textQuarters));
}

// The pen along a line: each glyph's place, after the kerning between it and
// the glyph before when both come from the same face; a bitmap face's
// glyphs, scaled to the line, are not kerned.
struct Pen {
  int64_t x = 0;
  uint64_t lastFace = 0;
  uint32_t lastCode = 0;

  int64_t Place(const Glyph& g) {
    const uint64_t face = g.face && !g.face->fixedSize ? g.face->serial : 0;
    if (face && face == lastFace) x += plat::Kerning(*g.face, lastCode, g.code);
    lastFace = face;
    lastCode = g.code;
    const int64_t at = x;
    x += g.advance;
    return at;
  }
};

// Walks the characters of text from its start at the pen while the pen is
// short of stop, the character ends within limit bytes and visit, handed
// each glyph, the pen before it, where it goes and the offsets before and
// after it, asks for more. The pen stays past the last glyph; nothing
// beyond the stop is read.
template <typename Visit>
void Walk(const Face& font, const char* text, size_t limit, int64_t stop, Pen& pen, Visit visit) {
  size_t offset = 0;
  while (text[offset] && pen.x < stop) {
    size_t length = 0;
    const uint32_t code = plat::NextCodePoint(text + offset, SIZE_MAX, length);
    if (length > limit - offset) return;
    const Glyph* glyph = plat::FindGlyph(font, code);
    if (!glyph) return;
    const int64_t before = pen.x;
    const int64_t at = pen.Place(*glyph);
    if (!visit(*glyph, before, at, offset, offset + length)) return;
    offset += length;
  }
}

bool Ignore(const Glyph&, int64_t, int64_t, size_t, size_t) { return true; }

int64_t Width(const Face& font, const char* text, size_t limit, int64_t stop) {
  Pen pen;
  Walk(font, text, limit, stop, pen, Ignore);
  return pen.x;
}

uint32_t Blend(uint32_t under, uint32_t color, uint32_t alpha) {
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    uint32_t a = (under >> shift) & 0xFF, b = (color >> shift) & 0xFF;
    out |= ((a * (255 - alpha) + b * alpha + 127) / 255) << shift;
  }
  return out;
}

// A premultiplied color over the pixel.
uint32_t Over(uint32_t under, uint32_t color, uint32_t alpha) {
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t a = (under >> shift) & 0xFF, b = (color >> shift) & 0xFF;
    out |= ((a * (255 - alpha) + 127) / 255 + b) << shift;
  }
  return out;
}

void DrawGlyph(GfxSurface* s, const Glyph& g, int64_t x, int64_t lineTop, uint32_t color,
               plat::Area clip) {
  const int64_t left = x + g.left, top = lineTop + g.top;
  const plat::Area area = plat::Intersect({left, top, left + g.width, top + g.height}, clip);
  if (plat::Empty(area)) return;
  if (plat::Recording(s))
    return plat::RecordGlyph(plat::SlotOf(g), g.serial, left, top, area, color);
  plat::DrawGlyphClipped(s, plat::SlotOf(g), left, top, color, area);
}

}  // namespace

// The text is read only as far as it can show: once the pen is past the
// drawing area's right edge nothing further does. The position stays where
// the pen stopped, past the edge, where more text draws nothing, as it
// would after the whole text.
void GfxDrawText(const char* text) {
  const plat::ConfigUse use;
  plat::DrawState& d = plat::state.draw;
  if (!d.target || !text || !*text) return;
  const Face* font = plat::CurrentFace();
  if (!font) return;
  const plat::Area clip = plat::DrawArea();
  const int64_t x = plat::SurfaceX(d.target, d.textX);
  const int64_t y = plat::SurfaceY(d.target, d.textY);
  const int64_t stop = std::max<int64_t>(clip.x1 - x, 0);
  if (!d.textTransparent) {
    const int64_t width = Width(*font, text, SIZE_MAX, stop);
    plat::FillClipped(d.target, {x, y, x + width, y + font->height}, clip, d.textBackground);
  }
  Pen pen;
  Walk(*font, text, SIZE_MAX, stop, pen, [&](const Glyph& g, int64_t, int64_t at, size_t, size_t) {
    DrawGlyph(d.target, g, x + at, y, d.textColor, clip);
    return true;
  });
  d.textX = Saturate(d.textX + plat::UnitOf(pen.x, d.target->quarters));
}

int32_t GfxTextWidth(const char* text) {
  const plat::ConfigUse use;
  const Face* font = plat::CurrentFace();
  return text && font ? InUnits(Width(*font, text, SIZE_MAX, INT64_MAX)) : 0;
}

int32_t GfxTextWidthBytes(const char* text, int32_t bytes) {
  const plat::ConfigUse use;
  const Face* font = plat::CurrentFace();
  if (!text || !font || bytes <= 0) return 0;
  return InUnits(Width(*font, text, static_cast<size_t>(bytes), INT64_MAX));
}

// The pen after each character is what GfxTextWidthBytes gives for the
// bytes up to its end, so the break falls where measuring every prefix
// would put it, in one walk.
int32_t GfxTextFit(const char* text, int32_t width) {
  const plat::ConfigUse use;
  if (!text) return 0;
  const Face* font = plat::CurrentFace();
  // A text fits in width units while its pixels, in whole units, do.
  const int64_t room = plat::PixelOf(width, plat::state.draw.textQuarters);
  size_t fit = 0;
  bool past = false;
  if (font) {
    Pen pen;
    Walk(*font, text, SIZE_MAX, INT64_MAX, pen,
         [&](const Glyph&, int64_t, int64_t, size_t offset, size_t end) {
           past = text[offset] != '\n' && offset > 0 && pen.x > room;
           if (text[offset] == '\n' || past) return false;
           fit = end;
           return true;
         });
  }
  // Without a font, or a glyph, nothing further has a width: all of it fits.
  if (!past) fit += std::strcspn(text + fit, "\n");
  return Saturate(static_cast<int64_t>(std::min<size_t>(fit, INT32_MAX)));
}

int32_t GfxTextLineHeight() {
  const plat::ConfigUse use;
  const Face* font = plat::CurrentFace();
  return font ? InUnits(font->height) : 0;
}

int32_t GfxTextAscent() {
  const plat::ConfigUse use;
  const Face* font = plat::CurrentFace();
  return font ? InUnits(font->ascent) : 0;
}

// The boundary before a glyph is nearer than the one after it while x lies
// short of their middle.
int32_t GfxTextOffsetAt(const char* text, int32_t x) {
  const plat::ConfigUse use;
  const Face* font = plat::CurrentFace();
  if (!text || !font) return 0;
  // The boundaries are where GfxTextWidthBytes puts them, in whole units,
  // so that the nearest is nearest as the caret stands.
  const int32_t quarters = plat::state.draw.textQuarters;
  Pen pen;
  size_t nearest = 0;
  Walk(*font, text, SIZE_MAX, INT64_MAX, pen,
       [&](const Glyph&, int64_t before, int64_t, size_t offset, size_t end) {
         const bool past =
             2 * int64_t{x} >= plat::UnitOf(before, quarters) + plat::UnitOf(pen.x, quarters);
         nearest = past ? end : offset;
         return past;
       });
  return Saturate(static_cast<int64_t>(std::min<size_t>(nearest, INT32_MAX)));
}

namespace plat {

// The glyph's mask blended onto the surface inside clip, which lies within
// both the surface and the mask placed at (left, top), in the text's color
// or, for a color glyph, in its own.
void DrawGlyphClipped(GfxSurface* s, uint32_t slot, int64_t left, int64_t top, uint32_t color,
                      Area clip) {
  const Glyph& g = GlyphAt(slot);
  for (int64_t py = clip.y0; py < clip.y1; py++) {
    const int64_t row = (py - top) * g.width - left;  // the picture's row, at px = 0
    uint32_t* pixels = s->pixels + py * s->width;
    for (int64_t px = clip.x0; px < clip.x1; px++) {
      const uint8_t alpha = g.mask[row + px];
      if (alpha == 0) continue;
      if (g.colors)
        pixels[px] =
            alpha == 255 ? g.colors[row + px] : Over(pixels[px], g.colors[row + px], alpha);
      else
        pixels[px] = alpha == 255 ? color : Blend(pixels[px], color, alpha);
    }
  }
}

void TextShutdown() { FontsShutdown(); }

}  // namespace plat
