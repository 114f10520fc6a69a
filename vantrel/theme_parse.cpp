// The theme's text: a version line, then sections of "key = value" lines.
//
//   version = 1
//   [image ui]
//   file = parchment.png
//   [part button hot]
//   image = ui
//   rect = 0 24 48 24
//
// Blank lines and comments (# or ;) are skipped. Keys and sections this
// library does not know are kept for GetThemeValue, so that a file of a later
// version still loads.
#include "vantrel/theme_parse.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "vantrel/layout_internal.h"

namespace {

constexpr const char* PartNames[ThemePartCount] = {
    "frame",        "title_bar",    "close_box",      "client",       "button",
    "check_box",    "radio_button", "label",          "text_field",   "list_box",
    "list_item",    "text_view",    "slider_track",   "slider_thumb", "scroll_track",
    "scroll_thumb", "scroll_arrow", "progress_track", "progress_bar", "combo_box",
    "menu_bar",     "menu",         "menu_item",      "tooltip",      "focus_ring",
    "caret",        "selection",    "drop_target"};
constexpr const char* StateNames[ThemeStateCount] = {"normal",  "hot",     "pressed", "disabled",
                                                     "focused", "checked", "inactive"};
constexpr const char* FontNames[ThemeFontCount] = {"caption", "controls", "fields"};
constexpr const char* AlignNames[] = {"left", "center", "right"};
constexpr const char* FillNames[] = {"stretch", "tile", "hollow"};
constexpr const char* SamplingNames[] = {"nearest", "smooth"};

// A metric's key, where it is read and its bounds.
struct MetricKey {
  const char* name;
  int32_t metric;
  int32_t low, high;
};

constexpr MetricKey WindowMetrics[] = {
    {"title_bar_height", ThemeTitleBarHeight, 1, 255},
    {"frame_width", ThemeFrameWidth, 0, 64},
    {"caption_x", ThemeCaptionX, 0, 4096},
    {"caption_y", ThemeCaptionY, 0, 4096},
    {"close_box_size", ThemeCloseBoxSize, 1, 255},
};
constexpr MetricKey ControlMetrics[] = {
    {"scroll_bar_width", ThemeScrollBarWidth, 1, 255},
    {"slider_thumb_width", ThemeSliderThumbWidth, 1, 255},
    {"check_size", ThemeCheckSize, 1, 255},
};

enum class Section { Top, Image, Font, Window, Controls, Part, Other };

// The keys of a part section, as bits of the mask that tells one given twice.
enum : uint32_t {
  PartImage = 1,
  PartRect = 2,
  PartBorders = 4,
  PartEdges = 8,
  PartMiddle = 16,
  PartSampling = 32,
  PartFill = 64,
  PartText = 128,
  PartPadding = 256,
  ImageFile = 1,
  FontFile = 1,
  FontSize = 2,
  FontFamily = 4,
  WindowAlign = 1,
};

struct Parser {
  TextLines lines;  // at most MaxThemeBytes, so a line's length fits
  bool versionSeen;
  Section section;
  int32_t sectionLine;
  int32_t index;  // the image, font or part of the section
  int32_t state;  // the part's state
  uint32_t keys;  // the known keys the section gave
  bool windowSeen, controlsSeen;
  char sectionName[MaxThemeLineBytes + 1];  // as GetThemeValue names it
  int64_t keptCapacity;
  ThemeParse& parse;
  ThemeError& error;
};

bool Fail(Parser& p, const char* format, ...) __attribute__((format(printf, 2, 3)));

bool Fail(Parser& p, const char* format, ...) {
  va_list args;
  va_start(args, format);
  SetTextError(p.error, p.lines.line, format, args);
  va_end(args);
  return false;
}

bool OutOfMemory(Parser& p) {
  p.lines.line = 0;
  return Fail(p, "out of memory");
}

bool Append(Parser& p, TextSpan span) {
  ThemeRecord& record = p.parse.record;
  const int64_t needed = int64_t{record.keptBytes} + span.size + 1;
  if (needed > p.keptCapacity) {
    int64_t capacity = p.keptCapacity == 0 ? 1024 : p.keptCapacity;
    while (capacity < needed) capacity *= 2;
    auto* grown = static_cast<char*>(SysRealloc(record.kept, static_cast<size_t>(capacity)));
    if (grown == nullptr) return false;
    record.kept = grown;
    p.keptCapacity = capacity;
  }
  std::memcpy(record.kept + record.keptBytes, span.bytes, static_cast<size_t>(span.size));
  record.kept[record.keptBytes + span.size] = '\0';
  record.keptBytes += span.size + 1;
  return true;
}

bool KeepKey(Parser& p, TextSpan key, TextSpan value) {
  const TextSpan section = {p.sectionName, static_cast<int32_t>(std::strlen(p.sectionName))};
  return (Append(p, section) && Append(p, key) && Append(p, value)) || OutOfMemory(p);
}

// ---- Sections ------------------------------------------------------------------

// What a section left out that it needs, once its last line is read.
bool EndSection(Parser& p) {
  const int32_t line = p.lines.line;
  p.lines.line = p.sectionLine;
  bool ended = true;
  if (p.section == Section::Image && (p.keys & ImageFile) == 0)
    ended = Fail(p, "image \"%s\" names no \"file\"", p.parse.images[p.index].name);
  if (p.section == Section::Font &&
      ((p.keys & (FontFile | FontFamily)) == 0 || (p.keys & FontSize) == 0))
    ended =
        Fail(p, "font \"%s\" needs a \"file\" or \"family\" and a \"size\"", FontNames[p.index]);
  if (p.section == Section::Part && (p.keys & (PartImage | PartFill | PartText)) == 0)
    ended = Fail(p, "part \"%s\" has nothing to draw: no image, fill or text", PartNames[p.index]);
  if (p.section == Section::Part && (p.keys & PartImage) == 0 &&
      (p.keys & (PartRect | PartBorders)) != 0)
    ended = Fail(p, "part \"%s\" cuts a rectangle but names no image", PartNames[p.index]);
  if (ended) p.lines.line = line;
  return ended;
}

bool StartImage(Parser& p, TextSpan name) {
  if (!IsThemeName(name))
    return Fail(p, "an image is [image NAME], NAME 1 to %d of A-Z a-z 0-9 _ -", MaxThemeNameBytes);
  for (int32_t i = 0; i < p.parse.imageCount; ++i) {
    if (Is(name, p.parse.images[i].name))
      return Fail(p, "image \"%.*s\" is given twice", name.size, name.bytes);
  }
  if (p.parse.imageCount == ThemeMaxImages) return Fail(p, "more than %d images", ThemeMaxImages);
  p.index = p.parse.imageCount++;
  std::memcpy(p.parse.images[p.index].name, name.bytes, static_cast<size_t>(name.size));
  p.section = Section::Image;
  return true;
}

bool StartFont(Parser& p, int32_t which) {
  if (p.parse.fonts[which].given != 0)
    return Fail(p, "font \"%s\" is given twice", FontNames[which]);
  p.parse.fonts[which].given = 1;
  p.index = which;
  p.section = Section::Font;
  return true;
}

bool StartPart(Parser& p, int32_t part, int32_t state) {
  ThemeEntry& entry = p.parse.record.parts[part][state];
  if (entry.given != 0)
    return Fail(p, "part \"%s %s\" is given twice", PartNames[part], StateNames[state]);
  entry.given = 1;
  p.index = part;
  p.state = state;
  p.section = Section::Part;
  return true;
}

bool StartOnce(Parser& p, bool& seen, Section section, const char* name) {
  if (seen) return Fail(p, "[%s] is given twice", name);
  seen = true;
  p.section = section;
  return true;
}

// The section's words one space apart, as GetThemeValue names it.
void NameSection(Parser& p, TextSpan inner) {
  int32_t length = 0;
  TextSpan rest = inner;
  while (rest.size > 0) {
    const TextSpan word = FirstWord(rest, rest);
    if (length > 0) p.sectionName[length++] = ' ';
    std::memcpy(p.sectionName + length, word.bytes, static_cast<size_t>(word.size));
    length += word.size;
  }
  p.sectionName[length] = '\0';
}

// A section this library does not know: its keys are all kept.
bool StartOther(Parser& p) {
  p.section = Section::Other;
  return true;
}

// [part NAME] or [part NAME STATE]; an unknown name or state is a later
// version's, kept.
bool StartPartSection(Parser& p, TextSpan words) {
  TextSpan rest{};
  const TextSpan name = FirstWord(words, rest);
  if (name.size == 0) return Fail(p, "a part is [part NAME] or [part NAME STATE]");
  const TextSpan state = FirstWord(rest, rest);
  const int32_t part = FindThemeWord(name, PartNames, ThemePartCount);
  const int32_t which =
      state.size == 0 ? ThemeNormal : FindThemeWord(state, StateNames, ThemeStateCount);
  if (part < 0 || which < 0 || rest.size > 0) return StartOther(p);
  return StartPart(p, part, which);
}

bool StartSection(Parser& p, TextSpan line) {
  if (!EndSection(p)) return false;
  const TextSpan inner = Trim({line.bytes + 1, line.size - 2});
  if (line.bytes[line.size - 1] != ']' || inner.size == 0)
    return Fail(p, "a section line is [name]");
  p.sectionLine = p.lines.line;
  p.keys = 0;
  NameSection(p, inner);
  TextSpan rest{};
  const TextSpan kind = FirstWord(inner, rest);
  if (Is(kind, "part")) return StartPartSection(p, rest);
  if (Is(kind, "image")) return StartImage(p, rest);
  if (Is(kind, "font")) {
    if (rest.size == 0)
      return Fail(p, "a font is [font caption], [font controls] or [font fields]");
    const int32_t which = FindThemeWord(rest, FontNames, ThemeFontCount);
    return which >= 0 ? StartFont(p, which) : StartOther(p);
  }
  if (Is(inner, "window")) return StartOnce(p, p.windowSeen, Section::Window, "window");
  if (Is(inner, "controls")) return StartOnce(p, p.controlsSeen, Section::Controls, "controls");
  return StartOther(p);
}

// ---- Keys ------------------------------------------------------------------------

// Marks a known key of the section as given; false when it was already.
bool Once(Parser& p, uint32_t bit, TextSpan key) {
  if ((p.keys & bit) != 0) return Fail(p, "\"%.*s\" is given twice", key.size, key.bytes);
  p.keys |= bit;
  return true;
}

bool TakeFile(Parser& p, TextSpan value, char* file, int32_t& fileLine) {
  if (value.size == 0) return Fail(p, "\"file\" names no file");
  std::memcpy(file, value.bytes, static_cast<size_t>(value.size));
  file[value.size] = '\0';
  fileLine = p.lines.line;
  return true;
}

bool TakeImageKey(Parser& p, TextSpan key, TextSpan value) {
  if (!Is(key, "file")) return KeepKey(p, key, value);
  ThemeImageName& image = p.parse.images[p.index];
  return Once(p, ImageFile, key) && TakeFile(p, value, image.file, image.fileLine);
}

// A font is a file or a name fontconfig matches ("DejaVu Serif:bold"), one
// of the two.
bool TakeFontKey(Parser& p, TextSpan key, TextSpan value) {
  ThemeFontName& font = p.parse.fonts[p.index];
  const bool family = Is(key, "family");
  if (family || Is(key, "file")) {
    if (!Once(p, family ? FontFamily : FontFile, key)) return false;
    if ((p.keys & (FontFile | FontFamily)) == (FontFile | FontFamily))
      return Fail(p, "a font is named by \"file\" or by \"family\", not both");
    font.named = family ? 1 : 0;
    if (family && value.size == 0) return Fail(p, "\"family\" names no font");
    return TakeFile(p, value, font.file, font.fileLine);
  }
  if (!Is(key, "size")) return KeepKey(p, key, value);
  if (!Once(p, FontSize, key)) return false;
  return ReadInteger(value, 1, 512, font.size) ||
         Fail(p, "\"size\" must be a whole number from 1 to 512");
}

bool TakeMetric(Parser& p, const MetricKey& known, TextSpan value) {
  ThemeRecord& record = p.parse.record;
  if (record.metricGiven[known.metric] != 0) return Fail(p, "\"%s\" is given twice", known.name);
  if (!ReadInteger(value, known.low, known.high, record.metrics[known.metric]))
    return Fail(p, "\"%s\" must be a whole number from %d to %d", known.name, known.low,
                known.high);
  record.metricGiven[known.metric] = 1;
  return true;
}

bool TakeMetricKey(Parser& p, const MetricKey* keys, int32_t count, TextSpan key, TextSpan value) {
  for (int32_t i = 0; i < count; ++i) {
    if (Is(key, keys[i].name)) return TakeMetric(p, keys[i], value);
  }
  return KeepKey(p, key, value);
}

// color.N = #RRGGBB: slot N of the window scheme.
bool TakeWindowColor(Parser& p, TextSpan key, TextSpan value) {
  ThemeRecord& record = p.parse.record;
  int32_t index = 0;
  if (!ReadInteger({key.bytes + 6, key.size - 6}, 0, ColorCount - 1, index) ||
      key.bytes[6] == '-' || key.bytes[6] == '+')
    return Fail(p, "\"%.*s\": a window color is color.0 to color.%d", key.size, key.bytes,
                ColorCount - 1);
  if (record.colorGiven[index] != 0) return Fail(p, "\"color.%d\" is given twice", index);
  if (!ReadThemeColor(value, record.colors[index]))
    return Fail(p, "\"%.*s\" must be a color #RRGGBB", key.size, key.bytes);
  record.colorGiven[index] = 1;
  return true;
}

bool TakeWindowKey(Parser& p, TextSpan key, TextSpan value) {
  if (key.size > 6 && std::memcmp(key.bytes, "color.", 6) == 0)
    return TakeWindowColor(p, key, value);
  if (!Is(key, "caption_align"))
    return TakeMetricKey(p, WindowMetrics, static_cast<int32_t>(std::size(WindowMetrics)), key,
                         value);
  if (!Once(p, WindowAlign, key)) return false;
  const int32_t align = FindThemeWord(value, AlignNames, 3);
  if (align < 0) return Fail(p, "\"caption_align\" must be left, center or right");
  p.parse.record.metricGiven[ThemeCaptionAlign] = 1;
  p.parse.record.metrics[ThemeCaptionAlign] = align;
  return true;
}

bool TakeImageName(Parser& p, TextSpan value) {
  ThemeSliceRef& ref = p.parse.refs[p.index][p.state];
  if (!IsThemeName(value)) return Fail(p, "\"image\" must name an [image] section");
  std::memcpy(ref.image, value.bytes, static_cast<size_t>(value.size));
  ref.image[value.size] = '\0';
  ref.imageLine = p.lines.line;
  return true;
}

bool TakeRect(Parser& p, ThemeSlice& slice, TextSpan value) {
  int32_t rect[4];
  if (!ReadThemeRect(value, rect))
    return Fail(p, "\"rect\" must be x y width height, whole numbers, width and height from 1");
  slice.x = rect[0], slice.y = rect[1], slice.width = rect[2], slice.height = rect[3];
  p.parse.refs[p.index][p.state].rectLine = p.lines.line;
  return true;
}

bool TakeChoice(Parser& p, TextSpan key, TextSpan value, const char* const* words, int32_t count,
                int32_t& out) {
  const int32_t choice = FindThemeWord(value, words, count);
  if (choice < 0) {
    if (count == 2)
      return Fail(p, "\"%.*s\" must be %s or %s", key.size, key.bytes, words[0], words[1]);
    return Fail(p, "\"%.*s\" must be %s, %s or %s", key.size, key.bytes, words[0], words[1],
                words[2]);
  }
  out = choice;
  return true;
}

bool TakeSliceColor(Parser& p, TextSpan key, TextSpan value, int32_t& has, uint32_t& color) {
  if (!ReadThemeColor(value, color))
    return Fail(p, "\"%.*s\" must be a color #RRGGBB", key.size, key.bytes);
  has = 1;
  return true;
}

bool TakePartValue(Parser& p, uint32_t bit, TextSpan key, TextSpan value) {
  ThemeSlice& s = p.parse.record.parts[p.index][p.state].slice;
  switch (bit) {
    case PartImage:
      return TakeImageName(p, value);
    case PartRect:
      return TakeRect(p, s, value);
    case PartBorders:
      p.parse.refs[p.index][p.state].bordersLine = p.lines.line;
      return ReadThemeSides(value, &s.left, &s.top, &s.right, &s.bottom) ||
             Fail(p, "\"borders\" must be 1 or 4 whole numbers from 0 to %d", MaxThemeSide);
    case PartEdges:
      return TakeChoice(p, key, value, FillNames, 2, s.edges);
    case PartMiddle:
      return TakeChoice(p, key, value, FillNames, 3, s.middle);
    case PartSampling:
      return TakeChoice(p, key, value, SamplingNames, 2, s.smooth);
    case PartFill:
      return TakeSliceColor(p, key, value, s.hasFill, s.fill);
    case PartText:
      return TakeSliceColor(p, key, value, s.hasText, s.text);
    default:
      return ReadThemeSides(value, &s.padLeft, &s.padTop, &s.padRight, &s.padBottom) ||
             Fail(p, "\"padding\" must be 1 or 4 whole numbers from 0 to %d", MaxThemeSide);
  }
}

bool TakePartKey(Parser& p, TextSpan key, TextSpan value) {
  constexpr const char* Keys[] = {"image",    "rect", "borders", "edges",  "middle",
                                  "sampling", "fill", "text",    "padding"};
  const int32_t found = FindThemeWord(key, Keys, static_cast<int32_t>(std::size(Keys)));
  if (found < 0) return KeepKey(p, key, value);
  const uint32_t bit = uint32_t{1} << found;
  return Once(p, bit, key) && TakePartValue(p, bit, key, value);
}

bool TakeKey(Parser& p, TextSpan key, TextSpan value) {
  switch (p.section) {
    case Section::Image:
      return TakeImageKey(p, key, value);
    case Section::Font:
      return TakeFontKey(p, key, value);
    case Section::Window:
      return TakeWindowKey(p, key, value);
    case Section::Controls:
      return TakeMetricKey(p, ControlMetrics, static_cast<int32_t>(std::size(ControlMetrics)), key,
                           value);
    case Section::Part:
      return TakePartKey(p, key, value);
    default:
      return KeepKey(p, key, value);
  }
}

// "key = value" into its trimmed halves; false for a line without '='.
bool SplitKeyLine(TextSpan line, TextSpan& key, TextSpan& value) {
  const auto* equals = static_cast<const char*>(std::memchr(line.bytes, '=', line.size));
  if (equals == nullptr) return false;
  key = Trim({line.bytes, static_cast<int32_t>(equals - line.bytes)});
  value = Trim({equals + 1, static_cast<int32_t>(line.bytes + line.size - equals - 1)});
  return true;
}

// Whatever comes first, a file that does not begin so is no theme.
bool TakeVersion(Parser& p, TextSpan line) {
  TextSpan key{}, value{};
  int32_t version = 0;
  if (!SplitKeyLine(line, key, value) || !Is(key, "version") ||
      !ReadInteger(value, 1, INT32_MAX, version))
    return Fail(p, "not a theme: its first line must be \"version = N\" (N of 1 or more)");
  p.versionSeen = true;
  return true;
}

bool TakeKeyLine(Parser& p, TextSpan line) {
  TextSpan key{}, value{};
  if (!SplitKeyLine(line, key, value))
    return Fail(p, "not a key = value line, a [section] or a comment");
  if (!IsKey(key)) return Fail(p, "a key is made of letters, digits, '_', '-' and '.'");
  return TakeKey(p, key, value);
}

bool TakeLine(Parser& p, TextSpan raw) {
  if (raw.size > MaxThemeLineBytes) return Fail(p, "longer than %d bytes", MaxThemeLineBytes);
  if (std::memchr(raw.bytes, '\0', static_cast<size_t>(raw.size)) != nullptr)
    return Fail(p, "not a theme but a binary file: it holds a NUL byte");
  if (!IsLayoutText(raw.bytes, raw.size)) return Fail(p, "not UTF-8 text");
  const TextSpan line = Trim(raw);
  if (line.size == 0 || line.bytes[0] == '#' || line.bytes[0] == ';') return true;
  if (!p.versionSeen) return TakeVersion(p, line);
  if (line.bytes[0] == '[') return StartSection(p, line);
  return TakeKeyLine(p, line);
}

bool ParseLines(Parser& p) {
  if (p.lines.size > MaxThemeBytes)
    return Fail(p, "larger than %lld bytes", static_cast<long long>(MaxThemeBytes));
  TextSpan line{};
  while (NextLine(p.lines, line)) {
    if (!TakeLine(p, line)) return false;
  }
  if (!EndSection(p)) return false;
  ++p.lines.line;  // about the line after the last
  if (!p.versionSeen) return Fail(p, "not a theme: it has no \"version\" line");
  return true;
}

}  // namespace

// Editors that write a UTF-8 byte order mark put it before the first line.
constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";
constexpr int64_t ByteOrderMarkBytes = sizeof ByteOrderMark - 1;

bool ParseTheme(const char* text, int64_t size, ThemeParse& parse, ThemeError& error) {
  const int64_t mark =
      size >= ByteOrderMarkBytes && std::memcmp(text, ByteOrderMark, ByteOrderMarkBytes) == 0
          ? ByteOrderMarkBytes
          : 0;
  Parser p{{text + mark, size - mark, 0, 0},
           false,
           Section::Top,
           0,
           0,
           0,
           0,
           false,
           false,
           {},
           0,
           parse,
           error};
  error = {};
  return ParseLines(p);
}
