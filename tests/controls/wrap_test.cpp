// Word wrapping breaks each line where measuring it from its start, one
// character more at a time, breaks it: the same rows, found in one walk.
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

class WrapTest : public ControlsTest {};

}  // namespace

TEST_F(WrapTest, RowsAreThoseThatMeasuringEveryPrefixGives) {
  const std::string texts[] = {
      "",
      "one",
      "The quick brown fox jumps over the lazy dog",
      "AVAVAVA WAVE To Ty Yo LT",                  // kerning pairs
      "  leading spaces and  double  spaces  ",   // a space at the start is no break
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
