// Lines of text in the controls: word wrapping breaks each line where
// measuring it from its start, one character more at a time, breaks it (the
// same rows, found in one walk), and an emoji in a caption or a field stays
// on its line, in color.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "controls_fixture.h"

namespace {

// Wrapping as it was first written: every prefix measured anew, which is
// right by definition and quadratic in the line.
int32_t WrapByPrefixes(const char* text, int32_t width) {
  int32_t end = 0, lastSpace = -1, length = 0;
  while (text[end] != '\0' && text[end] != '\n') {
    GfxNextCodePoint(text + end, 4, &length);
    if (length <= 0) length = 1;
    if (GfxTextWidthBytes(text, end + length) > width && end > 0)
      return lastSpace > 0 ? lastSpace : end;
    if (text[end] == ' ') lastSpace = end;
    end += length;
  }
  return end;
}

// The rows' starts as the text view finds them: after a row, its spaces and
// one newline belong to no row.
std::vector<int32_t> Rows(const std::string& text, int32_t width,
                          int32_t (*wrap)(const char*, int32_t)) {
  std::vector<int32_t> starts;
  for (size_t start = 0;;) {
    starts.push_back(static_cast<int32_t>(start));
    size_t next = start + static_cast<size_t>(wrap(text.c_str() + start, width));
    while (text[next] == ' ') ++next;
    if (text[next] == '\0') return starts;
    if (text[next] == '\n') ++next;
    start = next;
  }
}

class TextLinesTest : public ControlsTest {
 protected:
  static std::vector<uint32_t> Screen() {
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < 480; y++)
      for (int32_t x = 0; x < 640; x++) pixels.push_back(ScreenPixel(x, y));
    return pixels;
  }
};

}  // namespace

TEST_F(TextLinesTest, RowsAreThoseThatMeasuringEveryPrefixGives) {
  const std::string texts[] = {
      "",
      "one",
      "The quick brown fox jumps over the lazy dog",
      "AVAVAVA WAVE To Ty Yo LT",                // kerning pairs
      "  leading spaces and  double  spaces  ",  // a space at the start is no break
      "first line\nsecond line\n\nafter an empty one\n",
      "\n",
      "Averylongwordwithoutanyspaceatallthatmustbecutsomewhere",
      "caf\xC3\xA9 cr\xC3\xA8me \xD0\x96\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C \xCE\xA9\xCE\xBC\xCE\xAD",
      "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE4\xBD\x93 mixed \xE4\xB8\xAD text",
      "emoji \xF0\x9F\xA5\xBA\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD and \xE2\x9D\xA4\xEF\xB8\x8F ZWJ "
      "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9",
      "boxes \xF4\x8F\xBF\xBD\x01\x7F and bad \xFF\xFE\xC3 bytes",
      "soft\xC2\xADhyphen zero\xE2\x80\x8Bwidth",
  };
  const int32_t widths[] = {INT32_MIN, -5, 0, 1, 3, 7, 12, 20, 33, 50, 75, 120, 400, INT32_MAX};
  GfxFont* mono = GfxLoadFont("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", 17);
  GfxFont* serif = GfxLoadFont("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", 31);
  ASSERT_NE(mono, nullptr);
  ASSERT_NE(serif, nullptr);
  for (GfxFont* font : {static_cast<GfxFont*>(nullptr), mono, serif}) {
    ASSERT_EQ(GfxSetFont(font), 1);
    for (const std::string& text : texts)
      for (int32_t width : widths) {
        SCOPED_TRACE(testing::Message() << "\"" << text << "\" at " << width);
        EXPECT_EQ(Rows(text, width, WrapLine), Rows(text, width, WrapByPrefixes));
      }
  }
  GfxSetFont(nullptr);
  GfxFreeFont(serif);
  GfxFreeFont(mono);
}

namespace {

bool Gray(uint32_t pixel) {
  const uint32_t r = pixel & 0xFF, g = pixel >> 8 & 0xFF, b = pixel >> 16 & 0xFF;
  return r == g && g == b;
}

// Where two pictures of the screen differ, and whether any of the pixels
// that differ is a color no gray text or frame has.
struct Change {
  int32_t left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;  // inclusive
  bool colored = false;
};

Change Compare(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after) {
  Change c;
  for (int32_t y = 0; y < 480; y++)
    for (int32_t x = 0; x < 640; x++) {
      const uint32_t p = after[static_cast<size_t>(y * 640 + x)];
      if (p == before[static_cast<size_t>(y * 640 + x)]) continue;
      c = {std::min(c.left, x), std::min(c.top, y), std::max(c.right, x), std::max(c.bottom, y),
           c.colored || !Gray(p)};
    }
  return c;
}

}  // namespace

// An emoji only the color font has, in a window's caption and in a text
// field, as the screen shows them: in color, inside the title bar and the
// field's line, and the text around it where it was.
TEST_F(TextLinesTest, AnEmojiShowsInColorInsideTheTitleBarAndTheField) {
  const std::string emoji = "\xF0\x9F\xA5\xBA";  // U+1F97A
  const Control field = CreateTextField(window, 10, 10, 200, 24, 64);
  ASSERT_NE(field, 0);
  ASSERT_EQ(SetControlText(field, "ok "), 1);
  SetWindowTitle(window, "Score ");
  Frame();
  const std::vector<uint32_t> plain = Screen();
  SetWindowTitle(window, ("Score " + emoji).c_str());
  Frame();
  const Change title = Compare(plain, Screen());
  ASSERT_GE(title.right, 0);
  EXPECT_TRUE(title.colored);
  EXPECT_GE(title.top, 60);
  EXPECT_LT(title.bottom, ClientTop);  // in the title bar, above the client area
  EXPECT_GT(title.left, 40 + GfxTextWidth("Score"));
  EXPECT_LT(title.right, 40 + 404);
  const std::vector<uint32_t> captioned = Screen();
  ASSERT_EQ(SetControlText(field, ("ok " + emoji).c_str()), 1);
  Frame();
  const Change line = Compare(captioned, Screen());
  ASSERT_GE(line.right, 0);
  EXPECT_TRUE(line.colored);
  const int32_t lineTop = ClientTop + 10 + (24 - GfxTextLineHeight()) / 2;
  EXPECT_GE(line.top, lineTop);
  EXPECT_LT(line.bottom, lineTop + GfxTextLineHeight());
  EXPECT_GT(line.left, ClientLeft + 10 + GfxTextWidth("ok"));
  EXPECT_LT(line.right, ClientLeft + 10 + 200 - 2);
}
