#include <cmath>

#include "controls/item_list.h"

// A list box: items one to a row in a sunken field, one of them selected (or
// none), with a vertical bar at the right once they overflow. A click
// selects, a double click on the selected item, Enter or Space submits it,
// the arrows, Home, End and the page keys move the selection and keep it in
// view, the wheel scrolls.

struct ListState {
  ItemList list;
  int32_t selected;    // -1 for none
  int32_t lineHeight;  // as last drawn
  ScrollModel bar;     // its position is the item at the top
};

static ListState& StateOf(const ControlRecord& control) {
  return *static_cast<ListState*>(control.state);
}

// The bar's range from the items and the height; the view stays in range.
static void FitList(const ControlRecord& control) {
  ListState& s = StateOf(control);
  const int32_t shown = RowsShown(control.height, RowHeight(s.lineHeight));
  SetScrollRange(s.bar, s.list.count - shown, shown);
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

// The items, then the bevel over whatever of the last row hangs over it.
static void DrawList(ControlRecord& control, const ControlCanvas& canvas) {
  ListState& s = StateOf(control);
  UseFieldsFont();
  s.lineHeight = RowHeight(GfxTextLineHeight());
  FitList(control);
  const ControlRect field = DrawnRect(canvas.x, canvas.y, canvas.width, canvas.height);
  const ThemeSlice* slice = DrawListField(control, canvas, field);
  const int32_t rowsWidth =
      canvas.width - 2 * FieldBevel - (BarShown(s) ? EmbeddedBarThickness() : 0);
  int32_t first = 0;
  int32_t end = 0;
  RowsOnClient(control, canvas, s.lineHeight, &first, &end);
  for (int32_t row = first; row < end && int64_t{s.bar.position} + row < s.list.count; ++row) {
    const int32_t index = s.bar.position + row;
    const int64_t y = int64_t{canvas.y} + FieldBevel + int64_t{row} * s.lineHeight;
    const ControlRect rect = DrawnRect(canvas.x + FieldBevel, y, rowsWidth, s.lineHeight);
    DrawListRow(control, s.list.items[index], rect,
                index == s.selected ? ThemeChecked : ThemeNormal, slice);
  }
  if (slice == nullptr) DrawSunkenBevel(control, field.x, field.y, field.width, field.height);
  if (BarShown(s)) {
    DrawScrollBar(control, s.bar, EmbeddedBarRect(canvas.x, canvas.y, canvas.width, canvas.height),
                  canvas.pressed);
  }
}

// ---- Input ---------------------------------------------------------------------------

static int32_t Select(ListState& s, int64_t index) {
  const int32_t kept =
      static_cast<int32_t>(index < 0 ? 0 : (index >= s.list.count ? s.list.count - 1 : index));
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
  if (index >= s.list.count) return ControlUsed;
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

static int32_t ListKey(ControlRecord& control, const WindowInput& input, int32_t modifiers) {
  (void)modifiers;
  ListState& s = StateOf(control);
  if (input.type != WindowEventKeyDown) return 0;
  if (IsChoosingKey(input)) return s.selected >= 0 ? ControlUsed | ControlNotifySubmitted : 0;
  int64_t target = 0;
  if (!ListKeyTarget(s.selected, s.list.count, s.bar.page, input.scanCode, &target)) return 0;
  FitList(control);
  return s.list.count > 0 ? Select(s, target) : ControlUsed;
}

// ---- Values ---------------------------------------------------------------------------

static int32_t SetSelected(ControlRecord& control, double value) {
  ListState& s = StateOf(control);
  const double last = s.list.count - 1;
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

static int32_t AddItem(ControlRecord& control, const char* text) {
  if (AppendItem(StateOf(control).list, text) == 0) return 0;
  FitList(control);
  return 1;
}

static void FreeList(ControlRecord& control) { FreeItems(StateOf(control).list); }

static int32_t ClearItems(ControlRecord& control) {
  ListState& s = StateOf(control);
  FreeItems(s.list);
  s.selected = -1;
  FitList(control);
  return 1;
}

static int32_t ItemCount(const ControlRecord& control) { return StateOf(control).list.count; }

static const char* ItemAt(const ControlRecord& control, int32_t index) {
  return ItemText(StateOf(control).list, index);
}

const ControlKind ListBoxKind = {
    .focusable = 1,
    .padAxes = PadAxisDown,
    .draw = DrawList,
    .mouse = ListMouse,
    .key = ListKey,
    .freeState = FreeList,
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
