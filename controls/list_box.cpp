#include <cmath>
#include <cstring>

#include "controls/scroll_model.h"

// A list box: items one to a row in a sunken field, one of them selected (or
// none), with a vertical bar at the right once they overflow. A click
// selects, a double click on the selected item, Enter or Space submits it,
// the arrows, Home, End and the page keys move the selection and keep it in
// view, the wheel scrolls.

struct ListState {
  char** items;  // copies, count of them in an array of capacity
  int32_t count, capacity;
  int32_t selected;    // -1 for none
  int32_t lineHeight;  // as last drawn
  ScrollModel bar;     // its position is the item at the top
};

static constexpr int32_t MostItems = 1 << 28;  // keeps the array's size in range

static ListState& StateOf(const ControlRecord& control) {
  return *static_cast<ListState*>(control.state);
}

// The bar's range from the items and the height; the view stays in range.
static void FitList(const ControlRecord& control) {
  ListState& s = StateOf(control);
  const int32_t shown = RowsShown(control.height, RowHeight(s.lineHeight));
  SetScrollRange(s.bar, s.count - shown, shown);
}

static bool BarShown(const ListState& s) { return s.bar.maximum > 0; }

// Scrolls as little as brings the selected item wholly into view.
static void KeepInView(ListState& s) {
  if (s.selected < 0) return;
  if (s.selected < s.bar.position) ScrollTo(s.bar, s.selected);
  if (s.selected >= int64_t{s.bar.position} + s.bar.page) {
    ScrollTo(s.bar, int64_t{s.selected} - s.bar.page + 1);
  }
}

// ---- Drawing ------------------------------------------------------------------------

static void DrawItem(const ControlRecord& control, const char* text, int32_t x, int64_t y,
                     int32_t width, bool selected) {
  const ControlRect row = DrawnRect(x, y, width, RowHeight(StateOf(control).lineHeight));
  if (selected) {
    GfxFillRect(row.x, row.y, row.width, row.height, ControlColor(ControlColorSelection));
  }
  const uint32_t color = !IsEnabled(control) ? ControlColor(ControlColorDisabledText)
                         : selected          ? ControlColor(ControlColorSelectionText)
                                             : ControlColor(ControlColorFieldText);
  DrawTextAt(text, row.x + RowIndent, row.y, color);
}

// The items, then the bevel over whatever of the last row hangs over it.
static void DrawList(ControlRecord& control, const ControlCanvas& canvas) {
  ListState& s = StateOf(control);
  s.lineHeight = RowHeight(GfxTextLineHeight());
  FitList(control);
  const ControlRect field = DrawnRect(canvas.x, canvas.y, canvas.width, canvas.height);
  GfxFillRect(field.x, field.y, field.width, field.height,
              ControlColor(IsEnabled(control) ? ControlColorField : ControlColorDisabledFace));
  const int32_t rowsWidth =
      canvas.width - 2 * FieldBevel - (BarShown(s) ? EmbeddedBarThickness : 0);
  int32_t first = 0;
  int32_t end = 0;
  RowsOnClient(control, canvas, s.lineHeight, &first, &end);
  for (int32_t row = first; row < end && int64_t{s.bar.position} + row < s.count; ++row) {
    const int32_t index = s.bar.position + row;
    const int64_t y = int64_t{canvas.y} + FieldBevel + int64_t{row} * s.lineHeight;
    DrawItem(control, s.items[index], canvas.x + FieldBevel, y, rowsWidth, index == s.selected);
  }
  DrawSunkenBevel(control, field.x, field.y, field.width, field.height);
  if (BarShown(s)) {
    DrawScrollBar(control, s.bar, EmbeddedBarRect(canvas.x, canvas.y, canvas.width, canvas.height),
                  canvas.pressed);
  }
}

// ---- Input ---------------------------------------------------------------------------

static int32_t Select(ListState& s, int64_t index) {
  const int32_t kept =
      static_cast<int32_t>(index < 0 ? 0 : (index >= s.count ? s.count - 1 : index));
  const int32_t top = s.bar.position;
  const bool changed = kept != s.selected;
  s.selected = kept;
  KeepInView(s);
  return ControlUsed | (changed || top != s.bar.position ? ControlRedraw : 0) |
         (changed ? ControlNotifyChanged : 0);
}

// A press on a row selects its item; the second press of a double click on
// the item the first one selected submits it.
static int32_t PressItem(const ControlRecord& control, const ControlMouse& mouse) {
  ListState& s = StateOf(control);
  const int32_t lineHeight = RowHeight(s.lineHeight);
  const bool inside = mouse.x >= FieldBevel && mouse.x < control.width - FieldBevel &&
                      mouse.y >= FieldBevel && mouse.y < control.height - FieldBevel;
  if (!inside) return ControlUsed;
  const int64_t index = s.bar.position + int64_t{(mouse.y - FieldBevel) / lineHeight};
  if (index >= s.count) return ControlUsed;
  const bool again = mouse.clicks == 2 && index == s.selected;
  return Select(s, index) | (again ? ControlNotifySubmitted : 0);
}

static int32_t ListMouse(ControlRecord& control, const ControlMouse& mouse) {
  ListState& s = StateOf(control);
  FitList(control);
  if (mouse.type == WindowEventPress) s.bar.held = ScrollNowhere;  // a lost press's hold
  const ControlRect bar = EmbeddedBarRect(0, 0, control.width, control.height);
  const bool onBar = mouse.x >= bar.x && BarShown(s);
  const bool toBar = mouse.type == WindowEventWheel ||
                     (mouse.type == WindowEventPress ? onBar : s.bar.held != ScrollNowhere);
  if (toBar) return ScrollMouse(s.bar, bar, mouse, WheelRows) & ~ControlNotifyChanged;
  return mouse.type == WindowEventPress ? PressItem(control, mouse) : ControlUsed;
}

// A held key chooses once.
static bool IsChoosingKey(const WindowInput& input) {
  return input.repeat == 0 && (input.scanCode == KeyEnter || input.scanCode == KeyPadEnter ||
                               input.scanCode == KeySpace);
}

// Where a moving key takes the selection; false for other keys.
static bool MoveTarget(const ListState& s, int32_t scanCode, int64_t* target) {
  const int64_t from = s.selected;
  switch (scanCode) {
    case KeyUp:
      *target = from - 1;
      return true;
    case KeyDown:
      *target = from + 1;
      return true;
    case KeyPageUp:
      *target = from - s.bar.page;
      return true;
    case KeyPageDown:
      *target = from + s.bar.page;
      return true;
    case KeyHome:
      *target = 0;
      return true;
    case KeyEnd:
      *target = s.count - 1;
      return true;
    default:
      return false;
  }
}

static int32_t ListKey(ControlRecord& control, const WindowInput& input, int32_t modifiers) {
  (void)modifiers;
  ListState& s = StateOf(control);
  if (input.type != WindowEventKeyDown) return 0;
  if (IsChoosingKey(input)) return s.selected >= 0 ? ControlUsed | ControlNotifySubmitted : 0;
  int64_t target = 0;
  if (!MoveTarget(s, input.scanCode, &target)) return 0;
  FitList(control);
  return s.count > 0 ? Select(s, target) : ControlUsed;
}

// ---- Values ---------------------------------------------------------------------------

static int32_t SetSelected(ControlRecord& control, double value) {
  ListState& s = StateOf(control);
  const double last = s.count - 1;
  const double kept = value < -1 ? -1 : (value > last ? last : value);
  s.selected = static_cast<int32_t>(std::lround(kept));
  FitList(control);
  KeepInView(s);
  return 1;
}

static double GetSelected(const ControlRecord& control) { return StateOf(control).selected; }

static int32_t SetTopItem(ControlRecord& control, int32_t position) {
  FitList(control);
  ScrollTo(StateOf(control).bar, position);
  return 1;
}

static int32_t GetTopItem(const ControlRecord& control) {
  FitList(control);
  return StateOf(control).bar.position;
}

// Doubles the array; 0, keeping the old one, when memory runs out.
static int32_t GrowItems(ListState& s) {
  if (s.capacity >= MostItems) return 0;
  const int32_t grown = s.capacity == 0 ? 16 : s.capacity * 2;
  auto* items = static_cast<char**>(SysAlloc(sizeof(char*) * static_cast<size_t>(grown)));
  if (items == nullptr) return 0;
  if (s.count > 0) std::memcpy(items, s.items, sizeof(char*) * static_cast<size_t>(s.count));
  SysFree(s.items);
  s.items = items;
  s.capacity = grown;
  return 1;
}

static int32_t AddItem(ControlRecord& control, const char* text) {
  ListState& s = StateOf(control);
  if (s.count == s.capacity && GrowItems(s) == 0) return 0;
  char* copy = CopyControlText(text);
  if (copy == nullptr) return 0;
  s.items[s.count++] = copy;
  FitList(control);
  return 1;
}

static void FreeItems(ControlRecord& control) {
  ListState& s = StateOf(control);
  for (int32_t i = 0; i < s.count; ++i) SysFree(s.items[i]);
  SysFree(s.items);
  s.items = nullptr;
  s.count = 0;
  s.capacity = 0;
}

static int32_t ClearItems(ControlRecord& control) {
  FreeItems(control);
  ListState& s = StateOf(control);
  s.selected = -1;
  FitList(control);
  return 1;
}

static int32_t ItemCount(const ControlRecord& control) { return StateOf(control).count; }

static const char* ItemAt(const ControlRecord& control, int32_t index) {
  const ListState& s = StateOf(control);
  return index >= 0 && index < s.count ? s.items[index] : nullptr;
}

const ControlKind ListBoxKind = {
    .focusable = 1,
    .padAxes = PadAxisDown,
    .draw = DrawList,
    .mouse = ListMouse,
    .key = ListKey,
    .freeState = FreeItems,
    .setNumber = SetSelected,
    .getNumber = GetSelected,
    .addLine = AddItem,
    .clearLines = ClearItems,
    .lineCount = ItemCount,
    .line = ItemAt,
    .setScroll = SetTopItem,
    .getScroll = GetTopItem,
};

Control CreateListBox(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height) {
  auto* s = static_cast<ListState*>(SysAlloc(sizeof(ListState)));
  if (s == nullptr) return 0;
  s->selected = -1;
  s->bar.vertical = 1;
  return AddControl(window, ControlListBox, x, y, width, height, nullptr, s);
}
