#include "controls/item_list.h"

#include <cmath>
#include <cstring>

static constexpr int32_t MostItems = 1 << 28;  // keeps the array's size in range

// Doubles the array; 0, keeping the old one, when memory runs out.
static int32_t GrowItems(ItemList& list) {
  if (list.capacity >= MostItems) return 0;
  const int32_t grown = list.capacity == 0 ? 16 : list.capacity * 2;
  auto* items = static_cast<char**>(SysAlloc(sizeof(char*) * static_cast<size_t>(grown)));
  if (items == nullptr) return 0;
  if (list.count > 0)
    std::memcpy(items, list.items, sizeof(char*) * static_cast<size_t>(list.count));
  SysFree(list.items);
  list.items = items;
  list.capacity = grown;
  return 1;
}

int32_t AppendItem(ItemList& list, const char* text) {
  if (list.count == list.capacity && GrowItems(list) == 0) return 0;
  char* copy = CopyControlText(text);
  if (copy == nullptr) return 0;
  list.items[list.count++] = copy;
  return 1;
}

void FreeItems(ItemList& list) {
  for (int32_t i = 0; i < list.count; ++i) SysFree(list.items[i]);
  SysFree(list.items);
  list = {};
}

const char* ItemText(const ItemList& list, int32_t index) {
  return index >= 0 && index < list.count ? list.items[index] : nullptr;
}

bool ListKeyTarget(int64_t from, int32_t count, int32_t page, int32_t scanCode, int64_t* target) {
  switch (scanCode) {
    case KeyUp:
      *target = from - 1;
      return true;
    case KeyDown:
      *target = from + 1;
      return true;
    case KeyPageUp:
      *target = from - page;
      return true;
    case KeyPageDown:
      *target = from + page;
      return true;
    case KeyHome:
      *target = 0;
      return true;
    case KeyEnd:
      *target = int64_t{count} - 1;
      return true;
    default:
      return false;
  }
}

bool IsChoosingKey(const WindowInput& input) {
  return input.repeat == 0 && (input.scanCode == KeyEnter || input.scanCode == KeyPadEnter ||
                               input.scanCode == KeySpace);
}

int32_t KeptSelection(double value, int32_t count) {
  const double last = count - 1;
  const double kept = value < -1 ? -1 : (value > last ? last : value);
  return static_cast<int32_t>(std::lround(kept));
}

void KeepRowInView(ScrollModel& bar, int64_t row) {
  if (row < 0) return;
  if (row < bar.position) ScrollTo(bar, row);
  if (row >= int64_t{bar.position} + bar.page) ScrollTo(bar, row - bar.page + 1);
}

int32_t SelectionResult(bool changed, bool scrolled) {
  return ControlUsed | (changed || scrolled ? ControlRedraw : 0) |
         (changed ? ControlNotifyChanged : 0);
}

bool ToEmbeddedBar(ScrollModel& bar, const ControlRecord& control, const ControlMouse& mouse,
                   int32_t* result) {
  if (mouse.type == WindowEventPress) bar.held = ScrollNowhere;  // a lost press's hold
  const ControlRect rect = EmbeddedBarRect(0, 0, control.width, control.height);
  const bool onBar = mouse.x >= rect.x && bar.maximum > 0;
  const bool toBar = mouse.type == WindowEventWheel ||
                     (mouse.type == WindowEventPress ? onBar : bar.held != ScrollNowhere);
  if (!toBar) return false;
  *result = ScrollMouse(bar, rect, mouse, WheelRows) & ~ControlNotifyChanged;
  return true;
}

int64_t RowUnderMouse(const ControlRecord& control, const ScrollModel& bar, int32_t lineHeight,
                      const ControlMouse& mouse) {
  const bool inside = mouse.x >= FieldBevel && mouse.x < control.width - FieldBevel &&
                      mouse.y >= FieldBevel && mouse.y < control.height - FieldBevel;
  if (!inside) return -1;
  return bar.position + int64_t{(mouse.y - FieldBevel) / lineHeight};
}

// A lit row takes the theme's list item in its state, else its selection.
static const ThemeSlice* RowSlice(const ControlRecord& control, int32_t state) {
  if (!IsEnabled(control)) return GetThemeSlice(ThemeListItem, ThemeDisabled);
  if (state == ThemeNormal) return GetThemeSlice(ThemeListItem, ThemeNormal);
  const ThemeSlice* slice = GivenThemeSlice(ThemeListItem, state);
  return slice != nullptr ? slice : GetThemeSlice(ThemeSelection, ThemeNormal);
}

// A row the theme gives no text color takes its box's, when neither lit nor
// disabled.
static uint32_t RowText(const ControlRecord& control, bool lit, const ThemeSlice* box) {
  if (!IsEnabled(control)) return ControlColor(ControlColorDisabledText);
  return lit ? ControlColor(ControlColorSelectionText)
             : ThemedText(box, ControlColor(ControlColorFieldText));
}

void DrawListRow(const ControlRecord& control, const char* text, const ControlRect& row,
                 int32_t state, const ThemeSlice* box) {
  const bool lit = state != ThemeNormal;
  const ThemeSlice* slice = RowSlice(control, state);
  if (slice != nullptr) {
    DrawThemeSlice(slice, row.x, row.y, row.width, row.height);
  } else if (lit) {
    GfxFillRect(row.x, row.y, row.width, row.height, ControlColor(ControlColorSelection));
  }
  const int32_t indent = slice != nullptr ? slice->padLeft : RowIndent;
  DrawTextAt(text, ClampInt32(int64_t{row.x} + indent), row.y,
             ThemedText(slice, RowText(control, lit, box)));
}

const ThemeSlice* DrawListField(const ControlRecord& control, const ControlCanvas& canvas,
                                const ControlRect& field) {
  const ThemeSlice* slice =
      DrawThemedPart(ThemeListBox, ThemeStateOf(LookOf(control, canvas)), field);
  if (slice == nullptr)
    GfxFillRect(field.x, field.y, field.width, field.height,
                ControlColor(IsEnabled(control) ? ControlColorField : ControlColorDisabledFace));
  return slice;
}

void DrawListBody(ControlRecord& control, const ControlCanvas& canvas, const ScrollModel& bar,
                  int32_t lineHeight, int32_t count, ListRowDrawing drawRow) {
  const ControlRect field = DrawnRect(canvas.x, canvas.y, canvas.width, canvas.height);
  const ThemeSlice* slice = DrawListField(control, canvas, field);
  const bool barShown = bar.maximum > 0;
  const int32_t rowsWidth = canvas.width - 2 * FieldBevel - (barShown ? EmbeddedBarThickness() : 0);
  int32_t first = 0;
  int32_t end = 0;
  RowsOnClient(control, canvas, lineHeight, &first, &end);
  for (int32_t row = first; row < end && int64_t{bar.position} + row < count; ++row) {
    const int64_t y = int64_t{canvas.y} + FieldBevel + int64_t{row} * lineHeight;
    const ControlRect rect = DrawnRect(canvas.x + FieldBevel, y, rowsWidth, lineHeight);
    drawRow(control, bar.position + row, rect, slice);
  }
  if (slice == nullptr) DrawSunkenBevel(control, field.x, field.y, field.width, field.height);
  if (barShown) {
    DrawScrollBar(control, bar, EmbeddedBarRect(canvas.x, canvas.y, canvas.width, canvas.height),
                  canvas.pressed);
  }
}
