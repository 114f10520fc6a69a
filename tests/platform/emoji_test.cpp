// Emoji and the characters around them: color glyphs of a bitmap font drawn
// in their colors at the line's size, joiners and variation selectors drawn
// as nothing, and characters no font has remembered until the fonts change.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "text_support.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kEmojiFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
const std::string kPleading = Utf8(0x1F97A);  // only the color font has it
const std::string kThumbsUp = Utf8(0x1F44D);

bool Gray(uint32_t pixel) {
  const uint32_t r = pixel & 0xFF, g = pixel >> 8 & 0xFF, b = pixel >> 16 & 0xFF;
  return r == g && g == b;
}

class EmojiTest : public TextSpriteTest {
 protected:
  void SetUp() override {
    TextSpriteTest::SetUp();
    ASSERT_TRUE(fs::exists(kEmojiFile)) << "scripts/install-deps.sh --test installs it";
  }
  int32_t CountColored() const {
    int32_t colored = 0;
    for (int32_t y = 0; y < kH; y++)
      for (int32_t x = 0; x < kW; x++) colored += !Gray(At(x, y));
    return colored;
  }
};

}  // namespace

// On gray paper, white text: anything not gray is the emoji's own color.
TEST_F(EmojiTest, ColorEmojiAreDrawnInColorInsideTheLineBox) {
  GfxFont* big = GfxLoadFont(kSansFile, 36);
  ASSERT_NE(big, nullptr);
  const std::string text = "a" + kPleading + kThumbsUp + "b";
  for (GfxFont* font : {static_cast<GfxFont*>(nullptr), big}) {
    SCOPED_TRACE(font ? "36 pixels" : "the default font");
    Restart(0x808080);
    GfxSetFont(font);
    const int32_t line = GfxTextLineHeight(), width = GfxTextWidth(text.c_str());
    GfxSetTextPos(6, 5);
    GfxDrawText(text.c_str());
    const Ink ink = Lit();
    ASSERT_FALSE(ink.Empty());
    EXPECT_GE(ink.top, 5);
    EXPECT_LT(ink.bottom, 5 + line);
    EXPECT_GE(ink.left, 6 - 1);
    EXPECT_LT(ink.right, 6 + width);
    EXPECT_GT(CountColored(), line * line / 4);
    // Scaled with its advance: about a square of the line, and what follows
    // it stands where the measured widths say.
    const int32_t emoji = GfxTextWidth(kPleading.c_str());
    EXPECT_GE(emoji, line / 2);
    EXPECT_LE(emoji, line * 3 / 2);
    EXPECT_EQ(width,
              GfxTextWidth("a") + emoji + GfxTextWidth(kThumbsUp.c_str()) + GfxTextWidth("b"));
    EXPECT_EQ(GfxTextOffsetAt(text.c_str(), GfxTextWidth("a") + emoji - 1),
              static_cast<int32_t>(1 + kPleading.size()));
  }
  GfxFreeFont(big);
}

// The same emoji on paper of two colors: its own pixels do not follow the
// text's color.
TEST_F(EmojiTest, AColorGlyphKeepsItsColorsWhateverTheTextColor) {
  const std::vector<uint32_t> white = Picture(kPleading.c_str());
  Restart(0);
  GfxSetTextColor(255, 0, 0);
  GfxSetTextPos(4, 4);
  GfxDrawText(kPleading.c_str());
  EXPECT_EQ(Snapshot(), white);
}

// Joiners, variation selectors and the other default-ignorable characters
// take no room and draw nothing, alone or inside a sequence.
TEST_F(EmojiTest, IgnorableCharactersDrawNothingAndTakeNoWidth) {
  const uint32_t ignorable[] = {0x00AD, 0x034F,  0x180E,  0x200B,  0x200C, 0x200D,
                                0x200E, 0x2060,  0x2064,  0xFE00,  0xFE0E, 0xFE0F,
                                0xFEFF, 0xE0001, 0xE0020, 0xE0100, 0xE0FFF};
  const std::vector<uint32_t> blank = Picture("");
  for (uint32_t code : ignorable) {
    SCOPED_TRACE(code);
    const std::string alone = Utf8(code);
    EXPECT_EQ(Picture(alone.c_str()), blank);
    EXPECT_EQ(GfxTextWidth(alone.c_str()), 0);
    const std::string between = "ab" + alone + "c";
    EXPECT_EQ(Picture(between.c_str()), Picture("abc"));
    EXPECT_EQ(GfxTextOffsetAt(between.c_str(), INT32_MAX), static_cast<int32_t>(between.size()));
  }
  const struct {
    const char* name;
    std::string sequence, shown;
  } sequences[] = {
      {"heart, VS16", Utf8(0x2764) + Utf8(0xFE0F), Utf8(0x2764)},
      {"digit, VS15", "1" + Utf8(0xFE0E), "1"},
      {"family, ZWJ", Utf8(0x1F468) + Utf8(0x200D) + Utf8(0x1F469) + Utf8(0x200D) + Utf8(0x1F467),
       Utf8(0x1F468) + Utf8(0x1F469) + Utf8(0x1F467)},
      {"flag of England, tags",
       Utf8(0x1F3F4) + Utf8(0xE0067) + Utf8(0xE0062) + Utf8(0xE0065) + Utf8(0xE006E) +
           Utf8(0xE0067) + Utf8(0xE007F),
       Utf8(0x1F3F4)},
  };
  for (const auto& s : sequences) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(Picture(s.sequence.c_str()), Picture(s.shown.c_str()));
    EXPECT_EQ(GfxTextWidth(s.sequence.c_str()), GfxTextWidth(s.shown.c_str()));
  }
}

namespace {

// A fontconfig of its own that lists the fonts of one folder only, so that a
// test can install a font while the program runs.
class OwnFontsTest : public TextSpriteTest {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("vantrel-fonts-" + std::to_string(getpid()));
    fs::create_directories(folder_ / "fonts");
    fs::copy_file(kSansFile, folder_ / "fonts" / "sans.ttf");
    const std::string conf = (folder_ / "fonts.conf").string();
    std::FILE* out = std::fopen(conf.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fprintf(out, "<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n",
                 (folder_ / "fonts").c_str(), (folder_ / "cache").c_str());
    std::fclose(out);
    ASSERT_EQ(setenv("FONTCONFIG_FILE", conf.c_str(), 1), 0);
    TextSpriteTest::SetUp();
  }
  void TearDown() override {
    TextSpriteTest::TearDown();
    unsetenv("FONTCONFIG_FILE");
    fs::remove_all(folder_);
  }
  // fontconfig tells a changed folder by its time, to the second.
  void Install(const char* file, const char* name) {
    const fs::path fonts = folder_ / "fonts";
    fs::copy_file(file, fonts / name);
    fs::last_write_time(fonts, fs::last_write_time(fonts) + std::chrono::seconds(5));
  }
  fs::path folder_;
};

}  // namespace

// A character no font had is remembered as missing: measured again, it is
// the box at once. Once a font that has it is installed, the next search
// for another character sees the new list of fonts, and it is drawn from
// the new font.
TEST_F(OwnFontsTest, ACharacterMissingUntilAFontIsInstalledIsThenDrawn) {
  const std::string zhong = Utf8(0x4E2D), zi = Utf8(0x5B57);
  const int32_t box = GfxTextWidth(Utf8(0x10FFFD).c_str());
  ASSERT_GT(box, 0);
  const std::vector<uint32_t> boxed = Picture(Utf8(0x10FFFD).c_str());
  EXPECT_EQ(Picture(zhong.c_str()), boxed);
  std::string many;  // more than the cache holds
  for (uint32_t code = 0xF0000; code < 0xF0000 + 5000; code++) many += Utf8(code);
  EXPECT_EQ(GfxTextWidth(many.c_str()), 5000 * box);
  EXPECT_EQ(GfxTextWidth(many.c_str()), 5000 * box);
  EXPECT_EQ(Picture(zhong.c_str()), boxed);
  Install(kCjkFile, "cjk.ttf");
  const int32_t ziWidth = GfxTextWidth(zi.c_str());
  EXPECT_NE(ziWidth, box);
  EXPECT_NE(Picture(zhong.c_str()), boxed);
  EXPECT_EQ(GfxTextWidth(zhong.c_str()), ziWidth);  // a CJK font's fixed cells
}

// A bitmap font of 20-pixel cells as the fallback of a smaller line: its
// glyph is scaled to the line, advance too, and is a mask like any other,
// drawn in the text's color.
TEST_F(OwnFontsTest, ABitmapFallbackIsScaledToTheLineInTheTextColor) {
  Install("/usr/share/fonts/X11/misc/10x20.pcf.gz", "fixed.pcf.gz");
  GfxFont* sans = GfxLoadFont(kSansFile, 12);
  ASSERT_NE(sans, nullptr);
  const std::string tone = Utf8(0x02EA);  // the sans font lacks it
  Restart(0);
  GfxSetFont(sans);
  const int32_t line = GfxTextLineHeight(), width = GfxTextWidth(tone.c_str());
  ASSERT_LT(line, 20);
  EXPECT_EQ(width, (10 * line + 10) / 20);
  GfxSetTextColor(255, 0, 0);
  GfxSetTextPos(4, 4);
  GfxDrawText(tone.c_str());
  const Ink ink = Lit();
  ASSERT_FALSE(ink.Empty());
  EXPECT_GE(ink.top, 4);
  EXPECT_LT(ink.bottom, 4 + line);
  EXPECT_LT(ink.right, 4 + width + 1);
  for (int32_t y = 0; y < kH; y++)
    for (int32_t x = 0; x < kW; x++) EXPECT_EQ(At(x, y) & 0xFFFF00, 0u) << x << ", " << y;
  GfxFreeFont(sans);
}
