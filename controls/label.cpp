#include <cstring>

#include "controls/control_record.h"

// A label: its caption wrapped at spaces to its width by measured text, one
// line after another from the top, cut at the bottom; aligned in each line.

// The platform finds how much fits in one walk; the break then goes back to
// the last space before it, one not at the line's start.
int32_t WrapLine(const char* text, int32_t width) {
  const int32_t fit = GfxTextFit(text, width);
  if (text[fit] == '\0' || text[fit] == '\n') return fit;
  for (int32_t space = fit - 1; space > 0; --space)
    if (text[space] == ' ') return space;
  return fit;
}

// A theme's label gives its text color alone; the background stays the window's.
static void DrawLabel(ControlRecord& control, const ControlCanvas& canvas) {
  FillClientBackground(control.window, {canvas.x, canvas.y, canvas.width, canvas.height});
  const uint32_t color = ThemedCaptionColor(control, LabelTextSlice(control));
  const int32_t align = control.option;
  const int32_t lineHeight = GfxTextLineHeight();
  const char* text = control.text;
  char line[1024];
  for (int32_t y = 0; *text != '\0' && y < canvas.height; y += lineHeight) {
    int32_t bytes = WrapLine(text, canvas.width);
    if (bytes > static_cast<int32_t>(sizeof line) - 1) bytes = sizeof line - 1;
    std::memcpy(line, text, static_cast<size_t>(bytes));
    line[bytes] = '\0';
    const int32_t width = GfxTextWidth(line);
    const int32_t x = align == AlignRight    ? canvas.width - width
                      : align == AlignCenter ? (canvas.width - width) / 2
                                             : 0;
    DrawTextAt(line, canvas.x + x, canvas.y + y, color);
    text += bytes;
    while (*text == ' ') ++text;
    if (*text == '\n') ++text;
  }
}

const ControlKind LabelKind = {
    .focusable = 0,
    .draw = DrawLabel,
};

Control CreateLabel(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                    const char* text, int32_t align) {
  if (align != AlignCenter && align != AlignRight) align = AlignLeft;
  const Control label = AddControl(window, ControlLabel, x, y, width, height, text, nullptr);
  if (label != 0) FindControl(label)->option = align;
  return label;
}
