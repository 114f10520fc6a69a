// The fonts text is drawn in: the desktop's default font, found through
// fontconfig and opened once; fonts a program loads; and fallback fonts,
// which fontconfig finds for characters the chosen font lacks and which stay
// open, a few at a time, at the size they were asked for.
#include <algorithm>
#include <cstring>
#include <new>

#include "platform_internal.h"

namespace {

constexpr int kLargestPoints = 12;
constexpr int kSmallestPoints = 6;
constexpr int kMaxLineSkip = 16;        // a line must fit an 18-pixel title bar
constexpr int kFallbackCandidates = 8;  // fonts of fontconfig's list looked at for one character

// A fingerprint of the font files fontconfig lists: their count and names.
uint64_t FontListPrint(FcConfig* config) {
  FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
  uint64_t print = 0xCBF29CE484222325ull;
  auto mix = [&print](uint64_t value) { print = (print ^ value) * 0x100000001B3ull; };
  mix(fonts ? static_cast<uint64_t>(fonts->nfont) : 0);
  for (int i = 0; fonts && i < fonts->nfont; i++) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    for (const FcChar8* c = file; *c; c++) mix(*c);
  }
  return print;
}

// The code points found missing were missing from the fonts then listed: a
// font installed since may have them.
void NoteFontList(FcConfig* config) {
  plat::TextState& t = plat::state.text;
  const uint64_t print = FontListPrint(config);
  if (print != t.fontList) plat::ForgetMissing();
  t.fontList = print;
}

// The configuration is loaded when a call first needs it and let go when
// that call ends (ConfigUse): fontconfig keeps its pointers as offsets,
// which leak checkers cannot follow, so one left alive at exit reads as a
// leak. Loading takes a few milliseconds, once per call that meets new
// characters the font lacks.
FcConfig* Config() {
  plat::TextState& t = plat::state.text;
  if (!t.configTried) {
    t.config = FcInitLoadConfigAndFonts();
    if (t.config) NoteFontList(t.config);
  }
  t.configTried = true;
  return t.config;
}

// A pattern for a fontconfig name ("sans-serif", "DejaVu Serif:bold"), with
// the code point's charset when one is given, set up for matching.
FcPattern* NamedPattern(FcConfig* config, const char* name, const uint32_t* code) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
  if (!pattern) return nullptr;
  FcCharSet* charset = code ? FcCharSetCreate() : nullptr;
  bool ready = !code || (charset && FcCharSetAddChar(charset, *code) &&
                         FcPatternAddCharSet(pattern, FC_CHARSET, charset));
  if (charset) FcCharSetDestroy(charset);
  ready = ready && FcConfigSubstitute(config, pattern, FcMatchPattern);
  if (!ready) {
    FcPatternDestroy(pattern);
    return nullptr;
  }
  FcDefaultSubstitute(pattern);
  return pattern;
}

// A font's file, copied to path when it fits, and its face index.
bool FileOf(FcPattern* font, char* path, size_t size, int32_t& index) {
  FcChar8* file = nullptr;
  int faceIndex = 0;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return false;
  if (FcPatternGetInteger(font, FC_INDEX, 0, &faceIndex) != FcResultMatch) faceIndex = 0;
  if (std::strlen(reinterpret_cast<char*>(file)) >= size) return false;
  std::strcpy(path, reinterpret_cast<char*>(file));
  index = faceIndex;
  return true;
}

FcPattern* SansPattern(FcConfig* config, const uint32_t* code) {
  return NamedPattern(config, "sans-serif", code);
}

// The file of fontconfig's match for a name.
bool MatchedFontFile(const char* name, char* path, size_t size, int32_t& index) {
  FcConfig* config = Config();
  FcPattern* pattern = config ? NamedPattern(config, name, nullptr) : nullptr;
  if (!pattern) return false;
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  const bool found = match && FileOf(match, path, size, index);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return found;
}

bool Sensible(const TTF_Font* font) {
  return TTF_FontLineSkip(font) > 0 && TTF_FontHeight(font) > 0 && TTF_FontAscent(font) > 0;
}

// The largest size whose line fits the title bar; TTF accepts sizes whose
// metrics are nonsense, so the line skip itself is checked.
bool FitSize(plat::Face& face) {
  for (int points = kLargestPoints; points >= kSmallestPoints; points--) {
    if (TTF_SetFontSize(face.ttf, points) != 0) continue;
    if (Sensible(face.ttf) && TTF_FontLineSkip(face.ttf) <= kMaxLineSkip) {
      face.points = points;
      return true;
    }
  }
  return false;
}

// A bitmap font has its glyphs at the sizes of its strikes, whatever size is
// asked for: its line keeps its height at another size.
bool FollowsSize(TTF_Font* font, int32_t points) {
  const int height = TTF_FontHeight(font);
  const bool follows = TTF_SetFontSize(font, 2 * points) == 0 && TTF_FontHeight(font) != height;
  TTF_SetFontSize(font, points);
  return follows;
}

void TakeMetrics(plat::Face& face) {
  face.height = TTF_FontHeight(face.ttf);
  face.ascent = TTF_FontAscent(face.ttf);
}

bool OpenDefault(plat::Face& face) {
  char path[plat::kFontPathBytes];
  int32_t index = 0;
  if (!MatchedFontFile("sans-serif", path, sizeof path, index) ||
      !plat::OpenFace(face, path, index, kLargestPoints))
    return false;
  if (FitSize(face)) {
    TakeMetrics(face);
    plat::KeepSource(plat::state.text.standardScaled, path, index);
    return true;
  }
  plat::CloseFace(face);
  return false;
}

// The fallback face of that file at that size, opened now when it is not
// open yet, in place of the one least recently asked for.
const plat::Face* FallbackOf(const char* path, int32_t index, int32_t points) {
  plat::TextState& t = plat::state.text;
  plat::FallbackSlot* oldest = &t.fallbacks[0];
  for (plat::FallbackSlot& f : t.fallbacks) {
    if (f.face.ttf && f.index == index && f.face.points == points &&
        std::strcmp(f.path, path) == 0) {
      f.lastUsed = ++t.tick;
      return &f.face;
    }
    if (!f.face.ttf || (oldest->face.ttf && f.lastUsed < oldest->lastUsed)) oldest = &f;
  }
  if (oldest->face.ttf) {
    plat::ForgetGlyphs(oldest->face);
    plat::CloseFace(oldest->face);
  }
  if (!plat::OpenFace(oldest->face, path, index, points)) return nullptr;
  std::strcpy(oldest->path, path);
  oldest->index = index;
  oldest->lastUsed = ++t.tick;
  return &oldest->face;
}

bool Covers(FcPattern* font, uint32_t code) {
  FcCharSet* charset = nullptr;
  return FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch &&
         FcCharSetHasChar(charset, code);
}

// The first of fontconfig's sorted fonts that covers the code point and
// whose face, opened by SDL_ttf, has it too.
const plat::Face* FirstCovering(FcFontSet* fonts, const plat::Face& primary, uint32_t code) {
  char path[plat::kFontPathBytes];
  for (int i = 0; i < fonts->nfont && i < kFallbackCandidates; i++) {
    int32_t index = 0;
    if (!Covers(fonts->fonts[i], code) || !FileOf(fonts->fonts[i], path, sizeof path, index))
      continue;
    const plat::Face* face = FallbackOf(path, index, primary.points);
    if (face && face != &primary && TTF_GlyphIsProvided32(face->ttf, code)) return face;
  }
  return nullptr;
}

}  // namespace

namespace plat {

// SDL_ttf counts its users: every open face holds one reference, and a
// program's own use of SDL_ttf is left alone.
bool OpenFace(Face& face, const char* path, int32_t index, int32_t points) {
  face = {};
  if (TTF_Init() != 0) return false;
  // The stream is closed with the font, or at once when the font fails.
  face.ttf = TTF_OpenFontIndexRW(OpenPlainFile(path), 1, points, index);
  if (!face.ttf || !Sensible(face.ttf)) {
    if (face.ttf) TTF_CloseFont(face.ttf);
    face.ttf = nullptr;
    TTF_Quit();
    return false;
  }
  face.serial = ++state.text.serials;
  face.points = points;
  face.fixedSize = !FollowsSize(face.ttf, points);
  TakeMetrics(face);
  return true;
}

void CloseFace(Face& face) {
  if (!face.ttf) return;
  TTF_CloseFont(face.ttf);
  TTF_Quit();
  face = {};
}

void KeepSource(ScaledFace& scaled, const char* path, int32_t index) {
  scaled = {};
  if (std::strlen(path) >= sizeof scaled.path) return;
  std::strcpy(scaled.path, path);
  scaled.index = index;
}

void CloseScaledFace(ScaledFace& scaled) {
  if (scaled.face.ttf) ForgetGlyphs(scaled.face);
  CloseFace(scaled.face);
  scaled.quarters = 0;
}

// The face at the text scale: opened when the scale is first asked for
// after another, the glyphs of the one before dropped.
static const Face* AtTextScale(const Face& face, ScaledFace& scaled) {
  const int32_t quarters = state.draw.textQuarters;
  if (quarters == kPlainQuarters || !scaled.path[0]) return &face;
  if (scaled.quarters != quarters) {
    CloseScaledFace(scaled);
    scaled.quarters = quarters;
    const int64_t points = std::min<int64_t>((int64_t{face.points} * quarters + 2) / kPlainQuarters,
                                             kLargestFontPixels);
    OpenFace(scaled.face, scaled.path, scaled.index, static_cast<int32_t>(points));
  }
  return scaled.face.ttf ? &scaled.face : &face;
}

const Face* CurrentFace() {
  if (state.draw.font) return AtTextScale(state.draw.font->face, state.draw.font->scaled);
  TextState& t = state.text;
  if (!t.tried) {
    t.tried = true;
    OpenDefault(t.standard);
  }
  return t.standard.ttf ? AtTextScale(t.standard, t.standardScaled) : nullptr;
}

ConfigUse::~ConfigUse() {
  TextState& t = state.text;
  if (t.config) FcConfigDestroy(t.config);
  t.config = nullptr;
  t.configTried = false;
}

const Face* FallbackFace(const Face& primary, uint32_t code) {
  FcConfig* config = Config();
  FcPattern* pattern = config ? SansPattern(config, &code) : nullptr;
  if (!pattern) return nullptr;
  FcResult result = FcResultNoMatch;
  FcFontSet* fonts = FcFontSort(config, pattern, FcTrue, nullptr, &result);
  const Face* face = fonts ? FirstCovering(fonts, primary, code) : nullptr;
  if (fonts) FcFontSetDestroy(fonts);
  FcPatternDestroy(pattern);
  return face;
}

// The glyph cache goes first: its glyphs point at the faces.
void FontsShutdown() {
  TextState& t = state.text;
  GlyphCacheShutdown();
  for (FallbackSlot& f : t.fallbacks) CloseFace(f.face);
  CloseFace(t.standardScaled.face);
  CloseFace(t.standard);
  const uint64_t serials = t.serials;
  t = {};
  t.serials = serials;
}

}  // namespace plat

GfxFont* GfxLoadFont(const char* path, int32_t pixelSize) {
  if (!path || pixelSize < 1 || pixelSize > plat::kLargestFontPixels) return nullptr;
  void* block = SysAlloc(sizeof(GfxFont));
  if (!block) return nullptr;
  auto* font = new (block) GfxFont{};
  if (plat::OpenFace(font->face, path, 0, pixelSize)) {
    plat::KeepSource(font->scaled, path, 0);
    return font;
  }
  SysFree(block);
  return nullptr;
}

GfxFont* GfxLoadFontNamed(const char* name, int32_t pixelSize) {
  if (!name || pixelSize < 1 || pixelSize > plat::kLargestFontPixels) return nullptr;
  const plat::ConfigUse use;
  char path[plat::kFontPathBytes];
  int32_t index = 0;
  if (!MatchedFontFile(name, path, sizeof path, index)) return nullptr;
  void* block = SysAlloc(sizeof(GfxFont));
  if (!block) return nullptr;
  auto* font = new (block) GfxFont{};
  if (plat::OpenFace(font->face, path, index, pixelSize)) {
    plat::KeepSource(font->scaled, path, index);
    return font;
  }
  SysFree(block);
  return nullptr;
}

void GfxFreeFont(GfxFont* font) {
  if (!font) return;
  if (plat::state.draw.font == font) plat::state.draw.font = nullptr;
  plat::CloseScaledFace(font->scaled);
  plat::ForgetGlyphs(font->face);
  plat::CloseFace(font->face);
  SysFree(font);
}

int32_t GfxSetFont(GfxFont* font) {
  const plat::ConfigUse use;
  plat::state.draw.font = font;
  return plat::CurrentFace() != nullptr;
}

int32_t GfxSetTextScale(int32_t quarters) {
  if (!plat::ValidQuarters(quarters)) return 0;
  plat::state.draw.textQuarters = quarters;
  return 1;
}
