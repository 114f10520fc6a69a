#include <cmath>

#include "controls/item_list.h"
#include "controls/item_source.h"

// A list box: items one to a row in a sunken field, one of them selected (or
// none), with a vertical bar at the right once they overflow. A click
// selects, a double click on the selected item, Enter or Space submits it,
// the arrows, Home, End and the page keys move the selection and keep it in
// view, the wheel scrolls. Its items are its own copies, or rows the
// program tells on request (a source), of which only those shown are asked
// for, before the drawing step.

struct ListState {
  ItemList list;
  ItemSource source;   // when it has a callback, the items come from it
  int32_t selected;    // -1 for none
  int32_t lineHeight;  // as last drawn
  ScrollModel bar;     // its position is the item at the top
};

static ListState& StateOf(const ControlRecord& control) {
  return *static_cast<ListState*>(control.state);
}

static bool Sourced(const ListState& s) { return s.source.callback != nullptr; }
static int32_t CountOf(const ListState& s) { return Sourced(s) ? s.source.count : s.list.count; }

static ItemSource* ListSource(Control control) {
  ControlRecord* record = FindControl(control);
  if (record == nullptr || record->type != ControlListBox) return nullptr;
  return &StateOf(*record).source;
}

// The bar's range from the items and the height; the view stays in range.
static void FitList(const ControlRecord& control) {
  ListState& s = StateOf(control);
  const int32_t shown = RowsShown(control.height, RowHeight(s.lineHeight));
  SetScrollRange(s.bar, CountOf(s) - shown, shown);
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

// An item's text; a source's not yet asked for shows as an empty row until
// the next frame asks for it.
static const char* ShownText(ControlRecord& control, int32_t index) {
  const ListState& s = StateOf(control);
  if (!Sourced(s)) return s.list.items[index];
  const char* text = KeptText(s.source, index, index, 0);
  if (text != nullptr) return text;
  MarkDirty(&control);
  return "";
}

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
  for (int32_t row = first; row < end && int64_t{s.bar.position} + row < CountOf(s); ++row) {
    const int32_t index = s.bar.position + row;
    const int64_t y = int64_t{canvas.y} + FieldBevel + int64_t{row} * s.lineHeight;
    const ControlRect rect = DrawnRect(canvas.x + FieldBevel, y, rowsWidth, s.lineHeight);
    DrawListRow(control, ShownText(control, index), rect,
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
  const int32_t count = CountOf(s);
  const int32_t kept = static_cast<int32_t>(index < 0 ? 0 : (index >= count ? count - 1 : index));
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
  if (index >= CountOf(s)) return ControlUsed;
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
  if (!ListKeyTarget(s.selected, CountOf(s), s.bar.page, input.scanCode, &target)) return 0;
  FitList(control);
  return CountOf(s) > 0 ? Select(s, target) : ControlUsed;
}

// ---- Values ---------------------------------------------------------------------------

static int32_t SetSelected(ControlRecord& control, double value) {
  ListState& s = StateOf(control);
  const double last = CountOf(s) - 1;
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
  if (Sourced(StateOf(control)) || AppendItem(StateOf(control).list, text) == 0) return 0;
  FitList(control);
  return 1;
}

static void FreeList(ControlRecord& control) {
  FreeItems(StateOf(control).list);
  FreeSource(StateOf(control).source);
  StopPreparing(control.id);
}

static int32_t ClearItems(ControlRecord& control) {
  ListState& s = StateOf(control);
  FreeItems(s.list);
  SetSource(s.source, 0, nullptr, nullptr);
  s.selected = -1;
  FitList(control);
  return 1;
}

static int32_t ItemCount(const ControlRecord& control) { return CountOf(StateOf(control)); }

// A source's item as last asked for: the ones shown. Asking the program here
// could free the control under a caller that reads many (a layout measuring
// the items).
static const char* ItemAt(const ControlRecord& control, int32_t index) {
  const ListState& s = StateOf(control);
  if (!Sourced(s)) return ItemText(s.list, index);
  const char* text = KeptText(s.source, index, index, 0);
  return text != nullptr ? text : "";
}

// The rows that will show are asked for, as the drawing will place them.
static void PrepareList(Control list) {
  ControlRecord* control = FindControl(list);
  if (control == nullptr || !Sourced(StateOf(*control))) return;
  ListState& s = StateOf(*control);
  UseFieldsFont();
  s.lineHeight = RowHeight(GfxTextLineHeight());
  FitList(*control);
  int32_t ox = 0;
  int32_t oy = 0;
  if (GetWindowClientOrigin(control->window, &ox, &oy) == 0) return;
  ControlCanvas canvas = {};
  canvas.y = ClampInt32(int64_t{oy} + control->y);
  canvas.height = control->height;
  int32_t first = 0;
  int32_t end = 0;
  RowsOnClient(*control, canvas, s.lineHeight, &first, &end);
  const int64_t last = int64_t{CountOf(s)} - s.bar.position;
  if (end > last) end = static_cast<int32_t>(last);
  if (end <= first) return;
  const int32_t count = end - first;
  auto* rows = static_cast<int32_t*>(SysAlloc(sizeof(int32_t) * static_cast<size_t>(count)));
  if (rows == nullptr) return;
  for (int32_t r = 0; r < count; ++r) rows[r] = s.bar.position + first + r;
  FetchTexts(list, ListSource, s.bar.position + first, rows, count, 1);
  SysFree(rows);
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
    .prepare = PrepareList,
};

Control CreateListBox(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height) {
  auto* s = static_cast<ListState*>(SysAlloc(sizeof(ListState)));
  if (s == nullptr) return 0;
  s->selected = -1;
  s->bar.vertical = 1;
  return AddControl(window, ControlListBox, x, y, width, height, nullptr, s);
}

int32_t SetListBoxSource(Control list, int32_t count, ItemTextSource source, void* userData) {
  ControlRecord* control = FindControl(list);
  if (control == nullptr || control->type != ControlListBox || count < 0) return 0;
  if (source != nullptr && PrepareBeforeDrawing(list) == 0) return 0;
  ListState& s = StateOf(*control);
  FreeItems(s.list);
  SetSource(s.source, count, source, userData);
  if (s.selected >= CountOf(s)) s.selected = -1;
  FitList(*control);
  MarkDirty(control);
  return 1;
}
