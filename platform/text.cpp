// Text in the desktop's default font. The font is found through fontconfig
// and opened once; the glyphs of ASCII and Latin-1 are rendered once into
// alpha masks, so drawing text every frame allocates nothing.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform_internal.h"

namespace {

constexpr int kLargestPoints = 12;
constexpr int kSmallestPoints = 6;
constexpr int kMaxLineSkip = 16;  // a line must fit an 18-pixel title bar
constexpr uint32_t kFallback = '?';

// The file of fontconfig's match for "sans-serif", copied to path.
bool DefaultFontFile(char* path, size_t size) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
  bool found = false;
  if (config && pattern && FcConfigSubstitute(config, pattern, FcMatchPattern)) {
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcChar8* file = nullptr;
    found = match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            std::strlen(reinterpret_cast<char*>(file)) < size;
    if (found) std::strcpy(path, reinterpret_cast<char*>(file));
    if (match) FcPatternDestroy(match);
  }
  if (pattern) FcPatternDestroy(pattern);
  if (config) FcConfigDestroy(config);
  return found;
}

// The largest size whose line fits the title bar; TTF accepts sizes whose
// metrics are nonsense, so the line skip itself is checked.
bool FitSize(TTF_Font* font) {
  for (int points = kLargestPoints; points >= kSmallestPoints; points--) {
    if (TTF_SetFontSize(font, points) != 0) continue;
    int skip = TTF_FontLineSkip(font);
    if (skip > 0 && skip <= kMaxLineSkip && TTF_FontHeight(font) > 0) return true;
  }
  return false;
}

TTF_Font* OpenDefaultFont() {
  char path[4096];
  if (!DefaultFontFile(path, sizeof path)) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  TTF_Font* font = TTF_OpenFont(path, kLargestPoints);
  if (font && !FitSize(font)) {
    TTF_CloseFont(font);
    font = nullptr;
  }
  return font;
}

bool Cached(uint32_t code) { return code >= plat::kGlyphFirst && code <= plat::kGlyphLast; }

SDL_Surface* RenderGlyph(TTF_Font* font, uint32_t code) {
  bool control = code >= 127 && code < 160;
  if (control || !TTF_GlyphIsProvided32(font, code)) return nullptr;
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, code, SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  return argb;
}

void CopyMask(const SDL_Surface* surface, plat::Glyph& glyph, uint8_t* masks) {
  for (int y = 0; y < glyph.height; y++) {
    const auto* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < glyph.width; x++)
      masks[glyph.offset + y * glyph.width + x] = static_cast<uint8_t>(row[x] >> 24);
  }
}

// Renders every cached glyph, then packs their masks into one block.
bool BuildGlyphs(plat::TextState& t) {
  SDL_Surface* surfaces[plat::kGlyphCount]{};
  uint32_t total = 0;
  for (uint32_t i = 0; i < plat::kGlyphCount; i++) {
    uint32_t code = plat::kGlyphFirst + i;
    int advance = 0;
    surfaces[i] = RenderGlyph(t.font, code);
    if (!surfaces[i] ||
        TTF_GlyphMetrics32(t.font, code, nullptr, nullptr, nullptr, nullptr, &advance) != 0)
      continue;
    plat::Glyph& g = t.glyphs[i];
    g = {total, static_cast<int16_t>(surfaces[i]->w),
         static_cast<int16_t>(std::min(surfaces[i]->h, t.height)), static_cast<int16_t>(advance)};
    total += static_cast<uint32_t>(g.width * g.height);
  }
  t.masks = static_cast<uint8_t*>(std::calloc(std::max<uint32_t>(total, 1), 1));
  for (uint32_t i = 0; i < plat::kGlyphCount; i++) {
    if (surfaces[i] && t.masks) CopyMask(surfaces[i], t.glyphs[i], t.masks);
    SDL_FreeSurface(surfaces[i]);
  }
  return t.masks != nullptr;
}

bool EnsureFont() {
  plat::TextState& t = plat::state.text;
  if (t.tried) return t.masks != nullptr;
  t.tried = true;
  t.font = OpenDefaultFont();
  if (!t.font) return false;
  t.height = TTF_FontHeight(t.font);
  return BuildGlyphs(t);
}

bool Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Bytes that follow a lead byte; -1 when it cannot start a character.
int FollowingBytes(unsigned char lead) {
  if (lead < 0x80) return 0;
  if (lead < 0xC2) return -1;
  if (lead < 0xE0) return 1;
  if (lead < 0xF0) return 2;
  return lead < 0xF5 ? 3 : -1;
}

// Decodes one UTF-8 character and steps past it; a malformed one reads as
// the fallback and consumes one byte. Never steps over the terminating NUL.
uint32_t NextCode(const char*& text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  int extra = FollowingBytes(p[0]);
  text++;
  if (extra < 0) return kFallback;
  constexpr uint8_t kLeadBits[] = {0x7F, 0x1F, 0x0F, 0x07};  // by following bytes
  uint32_t code = p[0] & kLeadBits[extra];
  for (int i = 1; i <= extra; i++) {
    if (!Continuation(p[i])) return kFallback;
    code = code << 6 | (p[i] & 0x3F);
  }
  text += extra;
  return code;
}

const plat::Glyph& GlyphOf(uint32_t code) {
  const plat::Glyph& glyph =
      plat::state.text.glyphs[(Cached(code) ? code : kFallback) - plat::kGlyphFirst];
  return glyph.advance > 0 ? glyph : plat::state.text.glyphs[kFallback - plat::kGlyphFirst];
}

int64_t TextWidth(const char* text) {
  int64_t width = 0;
  while (*text) width += GlyphOf(NextCode(text)).advance;
  return width;
}

uint32_t Blend(uint32_t under, uint32_t color, uint32_t alpha) {
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    uint32_t a = (under >> shift) & 0xFF, b = (color >> shift) & 0xFF;
    out |= ((a * (255 - alpha) + b * alpha + 127) / 255) << shift;
  }
  return out;
}

void DrawGlyph(GfxSurface* s, const plat::Glyph& g, int64_t left, int64_t top, uint32_t color) {
  const plat::Area area{std::max<int64_t>(left, 0), std::max<int64_t>(top, 0),
                        std::min<int64_t>(left + g.width, s->width),
                        std::min<int64_t>(top + g.height, s->height)};
  if (area.x0 >= area.x1 || area.y0 >= area.y1) return;
  const auto index = static_cast<uint32_t>(&g - plat::state.text.glyphs);
  if (plat::Recording(s)) return plat::RecordGlyph(index, left, top, area, color);
  plat::DrawGlyphClipped(s, index, left, top, color, area);
}

}  // namespace

void GfxDrawText(const char* text) {
  plat::DrawState& d = plat::state.draw;
  if (!d.target || !text || !*text || !EnsureFont()) return;
  // Only an opaque text needs its width, for the box behind it.
  if (!d.textTransparent)
    plat::FillClipped(d.target, d.textX, d.textY, d.textX + TextWidth(text),
                      int64_t{d.textY} + plat::state.text.height, 0);
  int64_t pen = d.textX;
  while (*text) {
    const plat::Glyph& glyph = GlyphOf(NextCode(text));
    DrawGlyph(d.target, glyph, pen, d.textY, d.textColor);
    pen += glyph.advance;
  }
  d.textX = static_cast<int32_t>(std::clamp<int64_t>(pen, INT32_MIN, INT32_MAX));
}

namespace plat {

// The glyph's mask blended onto the surface inside clip, which lies within
// both the surface and the glyph.
void DrawGlyphClipped(GfxSurface* s, uint32_t glyph, int64_t left, int64_t top, uint32_t color,
                      Area clip) {
  const Glyph& g = state.text.glyphs[glyph];
  const uint8_t* mask = state.text.masks + g.offset;
  for (int64_t py = clip.y0; py < clip.y1; py++) {
    for (int64_t px = clip.x0; px < clip.x1; px++) {
      uint8_t alpha = mask[(py - top) * g.width + (px - left)];
      if (alpha == 0) continue;
      uint32_t& pixel = s->pixels[py * s->width + px];
      pixel = alpha == 255 ? color : Blend(pixel, color, alpha);
    }
  }
}

void TextShutdown() {
  TextState& t = state.text;
  if (t.font) TTF_CloseFont(t.font);
  std::free(t.masks);
  t = {};
  if (TTF_WasInit()) TTF_Quit();
}

}  // namespace plat
