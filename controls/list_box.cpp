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

// Scrolls as little as brings the selected item wholly into view.
static void KeepInView(ListState& s) { KeepRowInView(s.bar, s.selected); }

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

static void DrawItem(ControlRecord& control, int32_t index, const ControlRect& rect,
                     const ThemeSlice* field) {
  const int32_t state = index == StateOf(control).selected ? ThemeChecked : ThemeNormal;
  DrawListRow(control, ShownText(control, index), rect, state, field);
}

// The items, then the bevel over whatever of the last row hangs over it.
static void DrawList(ControlRecord& control, const ControlCanvas& canvas) {
  ListState& s = StateOf(control);
  UseFieldsFont();
  s.lineHeight = RowHeight(GfxTextLineHeight());
  FitList(control);
  DrawListBody(control, canvas, s.bar, s.lineHeight, CountOf(s), DrawItem);
}

// ---- Input ---------------------------------------------------------------------------

static int32_t Select(ListState& s, int64_t index) {
  const int32_t count = CountOf(s);
  const int32_t kept = static_cast<int32_t>(index < 0 ? 0 : (index >= count ? count - 1 : index));
  const int32_t top = s.bar.position;
  const bool changed = kept != s.selected;
  s.selected = kept;
  KeepInView(s);
  return SelectionResult(changed, top != s.bar.position);
}

// A press on a row selects its item; the second press of a double click on
// the item the first one selected submits it.
static int32_t PressItem(const ControlRecord& control, const ControlMouse& mouse) {
  ListState& s = StateOf(control);
  const int64_t index = RowUnderMouse(control, s.bar, RowHeight(s.lineHeight), mouse);
  if (index < 0 || index >= CountOf(s)) return ControlUsed;
  const bool again = mouse.clicks == 2 && index == s.selected;
  return Select(s, index) | (again ? ControlNotifySubmitted : 0);
}

static int32_t ListMouse(ControlRecord& control, const ControlMouse& mouse) {
  ListState& s = StateOf(control);
  FitList(control);
  int32_t result = 0;
  if (ToEmbeddedBar(s.bar, control, mouse, &result)) return result;
  return mouse.type == WindowEventPress ? PressItem(control, mouse) : ControlUsed;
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
  s.selected = KeptSelection(value, CountOf(s));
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
