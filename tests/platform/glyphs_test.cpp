// Glyphs: each script's pictures as SDL_ttf itself renders them from the
// same font file, characters the font lacks from a fallback font or as a
// box, and malformed UTF-8 drawn as U+FFFD without a byte read past the end.
#include <SDL_ttf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "text_support.h"

namespace {

// Used both for GfxLoadFont and for TTF_OpenFont in Render. The two sides must load at one size,
// or their pictures cannot be compared pixel by pixel.
constexpr int32_t kPoints = 12;

// SDL_ttf's rendering of one glyph, as alpha, and where it stands: from the
// pen by the left bearing when that is negative, and from the line's top by
// the difference of the ascents when another font draws it.
struct Reference {
  // Holds w * h bytes, row after row without padding, so pixel (x, y) is at y * w + x.
  std::vector<uint8_t> alpha;
  int32_t w = 0, h = 0, left = 0, ascent = 0;
  // Stays false when rendering failed or every pixel is transparent. The test asserts it first, as
  // a blank reference would otherwise match a blank drawing.
  bool inked = false;
  // Anything outside the glyph reads as 0, so a caller can ask about every pixel of the target
  // without checking bounds, negative coordinates included.
  uint8_t At(int32_t x, int32_t y) const {
    return x < 0 || y < 0 || x >= w || y >= h ? 0 : alpha[static_cast<size_t>(y * w + x)];
  }
};

// Draws the glyph with SDL_ttf directly, apart from the platform's own text code. On failure the
// result has inked false. SDL_ttf counts its inits, so the TTF_Quit at the end gives back only the
// TTF_Init made here, and every path past a successful init must reach it.
Reference Render(const char* file, uint32_t code) {
  Reference r;
  if (TTF_Init() != 0) return r;
  if (TTF_Font* font = TTF_OpenFont(file, kPoints)) {
    int minX = 0;
    TTF_GlyphMetrics32(font, code, &minX, nullptr, nullptr, nullptr, nullptr);
    // A bearing of -1 gives left = -1, so the picture starts one pixel before the pen; a bearing
    // of 2 gives 0, so the picture starts at the pen.
    r.left = std::min(minX, 0);
    r.ascent = TTF_FontAscent(font);
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, code, SDL_Color{255, 255, 255, 255});
    // The conversion fixes the pixel layout: in ARGB8888 the alpha is the top byte of each 32-bit
    // value, which the shift by 24 below relies on.
    SDL_Surface* argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (argb) {
      r.w = argb->w;
      r.h = argb->h;
      for (int32_t y = 0; y < r.h; y++)
        for (int32_t x = 0; x < r.w; x++) {
          // The pitch counts bytes and may exceed w * 4, so the row is found with a byte pointer
          // before it is read as 32-bit pixels.
          const auto* row = reinterpret_cast<const uint32_t*>(
              static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
          r.alpha.push_back(static_cast<uint8_t>(row[x] >> 24));
          r.inked = r.inked || r.alpha.back() != 0;
        }
    }
    // SDL_FreeSurface ignores null, so a failed rendering or conversion needs no branch of its
    // own.
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    TTF_CloseFont(font);
  }
  TTF_Quit();
  return r;
}

class GlyphsTest : public TextSpriteTest {
 protected:
  void SetUp() override {
    TextSpriteTest::SetUp();
    sans_ = GfxLoadFont(kSansFile, kPoints);
    ASSERT_NE(sans_, nullptr);
  }
  void TearDown() override {
    GfxFreeFont(sans_);
    TextSpriteTest::TearDown();
  }
  GfxFont* sans_ = nullptr;
};

}  // namespace

// Draws each character alone and compares the whole target with Render's picture of it, so that a
// wrong shape, a wrong place and stray pixels outside the glyph all count.
TEST_F(GlyphsTest, GlyphsOfEachScriptAreSdlTtfsOwnPictures) {
  const struct {
    const char* name;
    uint32_t code;
    const char* file;  // the font SDL_ttf draws it from: the chosen one or the fallback
  } cases[] = {
      {"Latin A", 'A', kSansFile},
      {"Latin g", 'g', kSansFile},
      {"Latin j, left bearing", 'j', kSansFile},
      {"Latin e acute", 0xE9, kSansFile},
      {"Cyrillic zhe", 0x416, kSansFile},
      {"Cyrillic ya", 0x44F, kSansFile},
      {"Greek omega", 0x3A9, kSansFile},
      {"Greek lambda", 0x3BB, kSansFile},
      {"euro", 0x20AC, kSansFile},
      {"CJK zhong", 0x4E2D, kCjkFile},
      {"CJK zi", 0x5B57, kCjkFile},
      {"hiragana a", 0x3042, kCjkFile},
  };
  constexpr int32_t kX = 20, kY = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Reference ref = Render(c.file, c.code);
    ASSERT_TRUE(ref.inked);
    Picture(Utf8(c.code).c_str(), kX, kY, sans_);
    // Aligns the baselines when a fallback font draws the glyph. With a line ascent of 13 and a
    // reference ascent of 11, shift is 2 and the reference's top row is expected at kY + 2.
    const int32_t line = GfxTextLineHeight(), shift = GfxTextAscent() - ref.ascent;
    int32_t wrong = 0, lit = 0;
    for (int32_t y = 0; y < kH; y++)
      for (int32_t x = 0; x < kW; x++) {
        const bool onLine = y >= kY && y < kY + line;
        // Maps a target pixel back into the reference. With left = -1, column 19 gives 19 - 20 + 1
        // = 0, the picture's first column. Rows outside the text line must stay black.
        const int32_t expected = onLine ? ref.At(x - kX - ref.left, y - kY - shift) : 0;
        const uint32_t p = At(x, y);
        const int32_t red = static_cast<int32_t>(p & 0xFF);
        // One step of difference in brightness is let through. The second test wants a pure grey:
        // a red of 0x80 is right only in a pixel of exactly 0x808080.
        wrong += std::abs(red - expected) > 1 || p != (0x010101u * static_cast<uint32_t>(red));
        lit += red != 0;
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(lit, 4);
  }
}

TEST_F(GlyphsTest, CharactersNoFontHasDrawAHollowBox) {
  const uint32_t codes[] = {0x01, 0x7F, 0x9F, 0x10FFFD};  // controls, private use
  for (uint32_t code : codes) {
    SCOPED_TRACE(code);
    Picture(Utf8(code).c_str(), 10, 10);
    const Ink ink = Lit();
    // The loops below walk the edges of the lit area, so there must be one.
    ASSERT_FALSE(ink.Empty());
    EXPECT_LE(ink.bottom, 10 + GfxTextLineHeight());
    EXPECT_LT(ink.right, 10 + GfxTextWidth(Utf8(code).c_str()));
    for (int32_t x = ink.left; x <= ink.right; x++) {  // lit all round, empty inside
      EXPECT_EQ(At(x, ink.top), 0xFFFFFFu);
      EXPECT_EQ(At(x, ink.bottom), 0xFFFFFFu);
    }
    for (int32_t y = ink.top; y <= ink.bottom; y++) {
      EXPECT_EQ(At(ink.left, y), 0xFFFFFFu);
      EXPECT_EQ(At(ink.right, y), 0xFFFFFFu);
    }
    // The middle of the box must be black; a solid block would pass the four edge checks just as
    // well.
    EXPECT_EQ(At((ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2), 0u);
  }
}

TEST_F(GlyphsTest, MixedScriptsDrawAsTheirGlyphsOneAfterAnother) {
  const std::string pieces[] = {"Hi ",
                                "\xD0\x96",
                                "\xCE\xA9",
                                "\xE2\x82\xAC",
                                "\xE4\xB8\xAD",
                                "\xD8\xB9\xD8\xB1\xD8\xA8",
                                "\xE0\xA4\xB9\xE0\xA4\xBF"};
  std::string all;
  for (const std::string& piece : pieces) all += piece;
  Picture(all.c_str(), 2, 4);
  const Ink ink = Lit();
  // The pen starts at 2, so the first glyph may reach one pixel to its left.
  EXPECT_GE(ink.left, 1);
  EXPECT_LT(ink.right, 2 + GfxTextWidth(all.c_str()));
  int32_t sum = 0;  // no kerning across scripts: the widths add up
  for (const std::string& piece : pieces) sum += GfxTextWidth(piece.c_str());
  EXPECT_EQ(GfxTextWidth(all.c_str()), sum);
}

namespace {

// A string in a heap block of exactly its size, NUL included, so that the
// address sanitizer reports any byte read past the end.
class ExactString {
 public:
  // c_str() guarantees the closing NUL, so copying size() + 1 bytes is within the string and fills
  // the block exactly.
  explicit ExactString(const std::string& s) : bytes_(new char[s.size() + 1]) {
    std::memcpy(bytes_.get(), s.c_str(), s.size() + 1);
  }
  const char* get() const { return bytes_.get(); }

 private:
  std::unique_ptr<char[]> bytes_;
};

}  // namespace

TEST_F(GlyphsTest, MalformedUtf8DrawsAndMeasuresAsReplacementCharacters) {
  const std::string fffd = "\xEF\xBF\xBD";
  const struct {
    const char* name;
    // A sequence that starts correctly and is cut short reads as one U+FFFD, so E2 82 gives one. A
    // byte that cannot follow its lead ends the sequence at once, and each byte left over counts
    // by itself: E0 80 AF gives three.
    std::string bytes, reads;  // reads: the same text as well-formed UTF-8
  } cases[] = {
      {"stray continuation", "a\x80z", "a" + fffd + "z"},
      {"truncated at the end", "a\xC3", "a" + fffd},
      {"three bytes cut short", "\xE2\x82", fffd},
      {"four bytes cut short", "\xF0\x9F\x98", fffd},
      {"cut short before a letter", "\xE2\x82z", fffd + "z"},
      {"overlong slash", "\xC0\xAF", fffd + fffd},
      {"overlong three bytes", "\xE0\x80\xAF", fffd + fffd + fffd},
      {"surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
      {"past U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
      {"five-byte form", "\xF8\x88\x80\x80\x80", fffd + fffd + fffd + fffd + fffd},
      {"FF and FE", "\xFF\xFE", fffd + fffd},
      {"lead bytes only", "\xC3\xE2\xF0", fffd + fffd + fffd},
      {"well formed around", "\xC3\xA9\xFF\xE2\x82\xAC", "\xC3\xA9" + fffd + "\xE2\x82\xAC"},
      {"largest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ExactString bad(c.bytes);
    EXPECT_EQ(Picture(bad.get()), Picture(c.reads.c_str()));
    EXPECT_EQ(GfxTextWidth(bad.get()), GfxTextWidth(c.reads.c_str()));
    // Offsets count the bytes of the malformed string, not of its replacement: "a\xC3" must give
    // 2, although the well-formed text it reads as has 4 bytes.
    EXPECT_EQ(GfxTextOffsetAt(bad.get(), INT32_MAX), static_cast<int32_t>(c.bytes.size()));
    // Tries every prefix, including those that end inside a sequence; none may measure wider than
    // the whole text.
    for (int32_t n = 0; n <= static_cast<int32_t>(c.bytes.size()); n++)
      EXPECT_LE(GfxTextWidthBytes(bad.get(), n), GfxTextWidth(bad.get()));
  }
}

TEST_F(GlyphsTest, LoadingAFontRefusesWhatCannotBeAFont) {
  const std::string corrupt = ::testing::TempDir() + "vantrel_corrupt_font.ttf";
  // A pipe nobody writes to would hold an open for ever.
  const std::string pipe = ::testing::TempDir() + "vantrel_font_pipe_" + std::to_string(getpid());
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  {
    std::FILE* out = std::fopen(corrupt.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    uint32_t x = 12345;
    for (int i = 0; i < 4096; i++) {
      x = x * 1103515245u + 12345u;
      std::fputc(static_cast<int>(x >> 24), out);
    }
    std::fclose(out);
  }
  const struct {
    const char* name;
    const char* path;
    int32_t size;
    bool opens;
  } cases[] = {
      {"null path", nullptr, 12, false},
      {"missing file", "/nonexistent/font.ttf", 12, false},
      {"random bytes", corrupt.c_str(), 12, false},
      {"a folder", "/usr/share/fonts", 12, false},
      {"a named pipe", pipe.c_str(), 12, false},
      {"a device", "/dev/zero", 12, false},
      {"size 0", kMonoFile, 0, false},
      {"negative size", kMonoFile, -12, false},
      {"size 513", kMonoFile, 513, false},
      {"huge size", kMonoFile, INT32_MAX, false},
      {"size 1", kMonoFile, 1, true},
      {"size 512", kMonoFile, 512, true},
      {"OTF", "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf", 20, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GfxFont* font = GfxLoadFont(c.path, c.size);
    EXPECT_EQ(font != nullptr, c.opens);
    if (font) {
      EXPECT_EQ(GfxSetFont(font), 1);
      EXPECT_GT(GfxTextLineHeight(), 0);
      GfxDrawText("Wg\xE4\xB8\xAD");
    }
    GfxFreeFont(font);
  }
  std::remove(corrupt.c_str());
  std::remove(pipe.c_str());
  GfxFreeFont(nullptr);
}

// A name is the desktop's match for it: the monospace family measures as the
// mono file does; a malformed name or a bad size opens nothing.
TEST_F(GlyphsTest, AFontNamedIsTheDesktopsMatchForTheName) {
  GfxFont* file = GfxLoadFont(kMonoFile, 18);
  GfxFont* named = GfxLoadFontNamed("DejaVu Sans Mono", 18);
  ASSERT_NE(file, nullptr);
  ASSERT_NE(named, nullptr);
  GfxSetFont(file);
  const int32_t fileWidth = GfxTextWidth("Wg iiii");
  GfxSetFont(named);
  EXPECT_EQ(GfxTextWidth("Wg iiii"), fileWidth);
  GfxFont* bold = GfxLoadFontNamed("DejaVu Sans Mono:bold", 18);
  ASSERT_NE(bold, nullptr);
  GfxSetFont(bold);
  EXPECT_EQ(GfxTextWidth("Wg iiii"), fileWidth) << "the bold face keeps the pitch";
  EXPECT_NE(Picture("Wg", 4, 4, bold), Picture("Wg", 4, 4, named));
  for (GfxFont* font : {file, named, bold}) GfxFreeFont(font);
  EXPECT_EQ(GfxLoadFontNamed(nullptr, 18), nullptr);
  EXPECT_EQ(GfxLoadFontNamed("DejaVu Sans", 0), nullptr);
  EXPECT_EQ(GfxLoadFontNamed("DejaVu Sans", 513), nullptr);
  EXPECT_EQ(GfxLoadFontNamed("DejaVu Sans:weight=heavyish", 12), nullptr);
}

TEST_F(GlyphsTest, ALoadedFontIsChosenUntilTheNextBeginDraw) {
  // Measured while the default font is still chosen, as the reference for both ways back to it
  // below: a restarted drawing and GfxSetFont(nullptr).
  const int32_t standardWidth = GfxTextWidth("iiii"), standardLine = GfxTextLineHeight();
  GfxFont* mono = GfxLoadFont(kMonoFile, 24);
  ASSERT_NE(mono, nullptr);
  EXPECT_EQ(GfxSetFont(mono), 1);
  // Four narrow letters as wide as four broad ones also prove that the loaded font is the one
  // measuring.
  EXPECT_EQ(GfxTextWidth("iiii"), GfxTextWidth("WWWW"));  // a fixed pitch
  EXPECT_GT(GfxTextLineHeight(), standardLine);
  EXPECT_GT(GfxTextAscent(), 0);
  EXPECT_LT(GfxTextAscent(), GfxTextLineHeight());
  Restart(0);
  EXPECT_EQ(GfxTextWidth("iiii"), standardWidth);
  EXPECT_EQ(GfxTextLineHeight(), standardLine);
  GfxSetFont(mono);
  EXPECT_EQ(GfxSetFont(nullptr), 1);
  EXPECT_EQ(GfxTextWidth("iiii"), standardWidth);
  GfxFreeFont(mono);
}

TEST_F(GlyphsTest, FreeingTheChosenFontChoosesTheDefault) {
  const std::vector<uint32_t> standard = Picture("Free \xE4\xB8\xAD");
  const int32_t standardWidth = GfxTextWidth("Free \xE4\xB8\xAD");
  GfxFont* mono = GfxLoadFont(kMonoFile, 20);
  ASSERT_NE(mono, nullptr);
  Picture("Free \xE4\xB8\xAD", 4, 4, mono);
  GfxFreeFont(mono);  // while chosen, on the begun sprite
  EXPECT_EQ(GfxTextWidth("Free \xE4\xB8\xAD"), standardWidth);
  // Wipes the old picture by hand. Restart would choose the default font by itself and so hide
  // whether GfxFreeFont had done it.
  GfxFillRect(0, 0, kW, kH, 0);
  GfxSetTextPos(4, 4);
  GfxDrawText("Free \xE4\xB8\xAD");
  EXPECT_EQ(Snapshot(), standard);
}

// The decoder a program's text fields share with the drawing: it stops at
// the bytes it is given, whatever follows them.
TEST(NextCodePointTest, ReadsNoFurtherThanTheBytesGiven) {
  const struct {
    const char* text;
    int32_t bytes;
    uint32_t code;
    // The bytes used up, which may be fewer than offered: E2 82 with a count of 5 stops at the NUL
    // and gives 2. An empty string with a count of 1 yields the NUL itself, code 0 and length 1.
    int32_t length;
  } cases[] = {
      {"A", 1, 'A', 1},
      {"\xC3\xA9", 2, 0xE9, 2},
      {"\xE2\x82\xAC", 3, 0x20AC, 3},
      {"\xE2\x82\xAC", 2, 0xFFFD, 2},  // cut off by the count
      {"\xF0\x9F\x98\x80", 4, 0x1F600, 4},
      {"\xF0\x9F\x98\x80", 1, 0xFFFD, 1},
      {"\xED\xA0\x80", 3, 0xFFFD, 1},  // a surrogate
      {"\xC0\xAF", 2, 0xFFFD, 1},      // overlong
      {"\xFF", 1, 0xFFFD, 1},
      {"\xE2\x82", 5, 0xFFFD, 2},  // the NUL ends it
      {"", 1, 0, 1},
  };
  for (const auto& c : cases) {
    // Starts at a value no case expects, so a call that leaves the length unwritten fails.
    int32_t length = -1;
    EXPECT_EQ(GfxNextCodePoint(c.text, c.bytes, &length), c.code) << c.text;
    EXPECT_EQ(length, c.length) << c.text;
  }
  int32_t length = -1;
  EXPECT_EQ(GfxNextCodePoint(nullptr, 4, &length), 0u);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(GfxNextCodePoint("A", 0, &length), 0u);
  // Without a place for the length even a valid letter gives 0.
  EXPECT_EQ(GfxNextCodePoint("A", 1, nullptr), 0u);
}
