#include "controls/auto_layout.h"
#include "controls/scroll_model.h"

// What each kind's contents ask for: the text measured in the kind's font
// at the UI scale, and the kind's own room around it as it draws itself.
// Kinds without contents to measure keep the size they had when placed.

static constexpr int32_t ButtonRoomX = 8;  // from the bevel to the caption
static constexpr int32_t ButtonRoomY = 3;
static constexpr int32_t Bevel = 2;
static constexpr int32_t BoxGap = 5;      // a check box's box to its caption, as drawn
static constexpr int32_t FieldInset = 4;  // a field's side to its text, as drawn
static constexpr int32_t MostFieldCharacters = 40;
static constexpr int32_t ListRows = 5;
static constexpr int32_t ViewRows = 6;
static constexpr int32_t ListCharacters = 10;  // at the least
static constexpr int32_t ViewCharacters = 30;
static constexpr int32_t ItemsMeasured = 64;  // a long list is as wide as its first items
static constexpr int32_t BarLength = 120;     // a slider's or progress bar's
static constexpr int32_t SliderHeight = 20;
static constexpr int32_t ProgressHeight = 16;

struct Size {
  int64_t width, height;
};

// The widest line of a text and the lines' height, in the chosen font.
static Size TextSize(const char* text) {
  const int32_t lineHeight = GfxTextLineHeight();
  Size size = {0, lineHeight};
  for (const char* line = text;; ++line) {
    const char* end = line;
    while (*end != '\0' && *end != '\n') ++end;
    const int32_t width = GfxTextWidthBytes(line, static_cast<int32_t>(end - line));
    if (width > size.width) size.width = width;
    if (*end == '\0') break;
    size.height += lineHeight;
    line = end;
  }
  return size;
}

static int64_t DigitsWidth(int32_t count) { return int64_t{GfxTextWidth("0")} * count; }

static Size ButtonSize(const ControlRecord& control) {
  UseControlsFont();
  const Size text = TextSize(control.text);
  const ControlInsets in = ThemedInsets(GetThemeSlice(ThemeButton, ThemeNormal), Bevel);
  return {text.width + in.left + in.right + 2 * ButtonRoomX,
          text.height + in.top + in.bottom + 2 * ButtonRoomY};
}

// A box or circle beside the caption, with room for the focus ring around both.
static Size CaptionedBoxSize(const ControlRecord& control) {
  UseControlsFont();
  const Size text = TextSize(control.text);
  const int32_t box = GetThemeMetric(ThemeCheckSize);
  return {box + BoxGap + text.width + Bevel, (text.height > box ? text.height : box) + 2 * Bevel};
}

static Size LabelSize(const ControlRecord& control) {
  UseControlsFont();
  return TextSize(control.text);
}

static Size FieldSize(const ControlRecord& control) {
  UseFieldsFont();
  const int32_t characters =
      control.option < MostFieldCharacters ? control.option : MostFieldCharacters;
  const ThemeSlice* slice = GetThemeSlice(ThemeTextField, ThemeNormal);
  const ControlInsets in = slice != nullptr ? ThemedInsets(slice, 0)
                                            : ControlInsets{FieldInset, Bevel, FieldInset, Bevel};
  return {DigitsWidth(characters) + in.left + in.right,
          int64_t{GfxTextLineHeight()} + in.top + in.bottom + 2};
}

// The widest of the first items, and at least some digits.
static int64_t WidestItem(const ControlRecord& control, int32_t atLeast) {
  const ControlKind* kind = KindOf(control.type);
  int64_t widest = DigitsWidth(atLeast);
  const int32_t count = kind->lineCount != nullptr ? kind->lineCount(control) : 0;
  for (int32_t i = 0; i < count && i < ItemsMeasured; ++i) {
    const char* item = kind->line(control, i);
    const int32_t width = item != nullptr ? GfxTextWidth(item) : 0;
    if (width > widest) widest = width;
  }
  return widest;
}

// A sunken field of rows with its bar at the right.
static Size RowsSize(int64_t textWidth, int32_t rows) {
  const int64_t chrome = 2 * FieldBevel + 2 * RowIndent + EmbeddedBarThickness();
  return {textWidth + chrome, int64_t{RowHeight(GfxTextLineHeight())} * rows + 2 * FieldBevel};
}

static Size ListSize(const ControlRecord& control) {
  UseFieldsFont();
  return RowsSize(WidestItem(control, ListCharacters), ListRows);
}

static Size ViewSize() {
  UseFieldsFont();
  return RowsSize(DigitsWidth(ViewCharacters), ViewRows);
}

static Size ComboSize(const ControlRecord& control) {
  UseFieldsFont();
  const Size rows = RowsSize(WidestItem(control, ListCharacters), 1);
  return {rows.width, rows.height + 2};
}

// The size it had when placed, or has when it never was.
static Size BaseSize(const ControlRecord& control) {
  if (control.place == nullptr) return {control.width, control.height};
  return {control.place->baseWidth, control.place->baseHeight};
}

static Size ImageSize(const ControlRecord& control) {
  auto sprite = static_cast<GfxSprite>(control.state);
  if (sprite == nullptr) return BaseSize(control);
  return {GfxSpriteWidth(sprite), GfxSpriteHeight(sprite)};
}

static Size KindSize(const ControlRecord& control) {
  switch (control.type) {
    case ControlLabel:
      return LabelSize(control);
    case ControlButton:
      return ButtonSize(control);
    case ControlCheckBox:
    case ControlRadio:
      return CaptionedBoxSize(control);
    case ControlSlider:
      return {BarLength, SliderHeight};
    case ControlTextField:
      return FieldSize(control);
    case ControlTextView:
    case ControlTextArea:
      return ViewSize();
    case ControlListBox:
      return ListSize(control);
    case ControlProgress:
      return {BarLength, ProgressHeight};
    case ControlImage:
      return ImageSize(control);
    case ControlComboBox:
      return ComboSize(control);
    default:
      return BaseSize(control);
  }
}

void PreferredSize(const ControlRecord& control, int32_t* width, int32_t* height) {
  const Size size = KindSize(control);
  *width = size.width > 1 ? ClampInt32(size.width) : 1;
  *height = size.height > 1 ? ClampInt32(size.height) : 1;
}
