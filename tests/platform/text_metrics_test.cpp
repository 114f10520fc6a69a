// Metrics say what drawing covers: the width is where the position goes and
// where the ink ends, the caret offsets sit on the glyph boundaries, and an
// opaque text's box is the measured width by the line height.
#include <string>

#include "text_support.h"

namespace {

class TextMetricsTest : public TextSpriteTest {};

const char* const kTexts[] = {
    "Hello",
    "AVATAR To",                                 // kerning pairs
    "\xD0\x96\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C",  // Cyrillic
    "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1",  // Greek
    "\xE2\x82\xAC"
    "100",                                      // euro
    "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97 ok",  // CJK from the fallback font
    "a\xFF"
    "b",  // a malformed byte
};

// Every byte offset that starts a character, and the length.
std::vector<int32_t> Boundaries(const std::string& text) {
  std::vector<int32_t> offsets;
  for (size_t i = 0; i < text.size(); i++)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 ||
        static_cast<unsigned char>(text[i]) == 0xFF)
      offsets.push_back(static_cast<int32_t>(i));
  offsets.push_back(static_cast<int32_t>(text.size()));
  return offsets;
}

}  // namespace

TEST_F(TextMetricsTest, InkLiesWithinTheMeasuredWidthAndTheLine) {
  for (const char* text : kTexts) {
    SCOPED_TRACE(text);
    Picture(text, 10, 6);
    const Ink ink = Lit();
    ASSERT_FALSE(ink.Empty());
    const int32_t width = GfxTextWidth(text);
    EXPECT_GE(ink.left, 10 - 1);  // a left bearing may reach one pixel back
    EXPECT_LT(ink.right, 10 + width);
    EXPECT_GT(ink.right, 10 + width - 8);  // and the last glyph's ink is near its end
    EXPECT_GE(ink.top, 6);
    EXPECT_LT(ink.bottom, 6 + GfxTextLineHeight());
    EXPECT_EQ(GfxTextWidthBytes(text, INT32_MAX), width);
  }
  EXPECT_LE(GfxTextLineHeight(), 16);  // the default font fits the title bar
  EXPECT_GT(GfxTextAscent(), GfxTextLineHeight() / 2);
}

TEST_F(TextMetricsTest, DrawingMovesThePositionByTheWidth) {
  for (const char* text : kTexts) {
    SCOPED_TRACE(text);
    const std::vector<uint32_t> marked = Picture("|", 10 + GfxTextWidth(text), 6);
    Picture(text, 10, 6);
    GfxFillRect(0, 0, kW, kH, 0);
    GfxDrawText("|");  // from where the text left the position
    EXPECT_EQ(Snapshot(), marked);
  }
}

TEST_F(TextMetricsTest, CaretOffsetsSitOnTheBoundariesBetweenCharacters) {
  for (const char* text : kTexts) {
    SCOPED_TRACE(text);
    const std::vector<int32_t> offsets = Boundaries(text);
    int32_t previous = -1;
    for (int32_t offset : offsets) {
      const int32_t x = GfxTextWidthBytes(text, offset);
      EXPECT_GT(x, previous) << "offset " << offset;
      EXPECT_EQ(GfxTextOffsetAt(text, x), offset);
      previous = x;
    }
    // Inside a glyph, the nearer of its two boundaries.
    for (size_t i = 0; i + 1 < offsets.size(); i++) {
      const int32_t a = GfxTextWidthBytes(text, offsets[i]);
      const int32_t b = GfxTextWidthBytes(text, offsets[i + 1]);
      if (b - a < 4) continue;
      EXPECT_EQ(GfxTextOffsetAt(text, a + 1), offsets[i]);
      EXPECT_EQ(GfxTextOffsetAt(text, b - 1), offsets[i + 1]);
    }
    EXPECT_EQ(GfxTextOffsetAt(text, INT32_MIN), 0);
    EXPECT_EQ(GfxTextOffsetAt(text, INT32_MAX), offsets.back());
    // A byte count inside a character counts only what lies wholly in it.
    for (size_t i = 0; i + 1 < offsets.size(); i++)
      for (int32_t n = offsets[i]; n < offsets[i + 1]; n++)
        EXPECT_EQ(GfxTextWidthBytes(text, n), GfxTextWidthBytes(text, offsets[i]));
  }
}

TEST_F(TextMetricsTest, NullEmptyAndNegativeMeasureNothing) {
  EXPECT_EQ(GfxTextWidth(nullptr), 0);
  EXPECT_EQ(GfxTextWidth(""), 0);
  EXPECT_EQ(GfxTextWidthBytes(nullptr, 4), 0);
  EXPECT_EQ(GfxTextWidthBytes("abc", 0), 0);
  EXPECT_EQ(GfxTextWidthBytes("abc", -1), 0);
  EXPECT_EQ(GfxTextWidthBytes("abc", INT32_MIN), 0);
  EXPECT_EQ(GfxTextOffsetAt(nullptr, 5), 0);
  EXPECT_EQ(GfxTextOffsetAt("", 5), 0);
  GfxEndDraw();  // measuring needs no begun target
  EXPECT_GT(GfxTextWidth("abc"), 0);
  EXPECT_GT(GfxTextLineHeight(), 0);
}

TEST_F(TextMetricsTest, OpaqueTextFillsTheMeasuredBoxWithItsBackground) {
  const struct {
    const char* name;
    bool setBackground;
    uint32_t box;  // as GfxReadPixel gives it
  } cases[] = {{"default black", false, 0x000000}, {"blue", true, 0xFF0000}};
  const char* text = "Box \xD0\x96 \xE4\xB8\xAD";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(0x404040);
    GfxSetTextTransparent(0);
    if (c.setBackground) GfxSetTextBackground(0, 0, 255);
    GfxSetTextPos(7, 9);
    GfxDrawText(text);
    const int32_t width = GfxTextWidth(text), line = GfxTextLineHeight();
    for (int32_t y = 0; y < kH; y++)
      for (int32_t x = 0; x < kW; x++) {
        const bool inBox = x >= 7 && x < 7 + width && y >= 9 && y < 9 + line;
        if (!inBox) {
          EXPECT_EQ(At(x, y), 0x404040u) << x << "," << y;
        }
      }
    EXPECT_EQ(At(7, 9), c.box);
    EXPECT_EQ(At(7 + width - 1, 9 + line - 1), c.box);
  }
  Restart(0x404040);  // GfxBeginDraw puts black back
  GfxSetTextTransparent(0);
  GfxDrawText("H");
  EXPECT_EQ(At(0, 0), 0u);
}
