#include <cmath>

#include "controls/item_list.h"
#include "controls/popup.h"

// A combo box: a field showing the chosen item, whose list opens as a popup
// under it (above it when there is no room below). A press, Space, Enter
// or the pad's A opens the list; the wheel and the arrows leave a closed one
// alone, so that a game's scroll or a pad's move never changes a setting by
// accident. Choosing an item closes the list and, when it is another item,
// tells the program it changed.
//
// Closed, it is drawn in these rules: a sunken field two pixels wide round
// the field color (the disabled face when disabled); the chosen item's text
// as a list box's row, inside the bevel, as tall as a line of text and
// centred in the height; at the right inside the bevel, over the text, a
// button as wide as a list's scroll bar and as tall as the inside, drawn as
// the bar's arrow button pointing down.
//
// Open, the list is drawn in these rules: a raised bevel two pixels wide
// (as a menu's) round the field color; rows as tall as a line of text from
// the top inside the bevel, each a list box's row, the lit one selected;
// when not every item shows, a list box's scroll bar at the right inside
// the bevel. Only the rows shown are measured or drawn, so a list of any
// length opens at once.

static constexpr int32_t MostRows = 10;  // the open list's rows at most

struct ComboState {
  ItemList list;
  int32_t chosen;        // -1 for none
  int32_t lineHeight;    // the open list's rows, as it opened
  int32_t rows;          // rows the open list shows
  ControlRect openedAt;  // the control's rectangle as the list opened
  ScrollModel bar;       // the open list's bar; its press is held here
};

static ControlRecord* ComboRecord(Control combo) {
  ControlRecord* record = FindControl(combo);
  return record != nullptr && record->type == ControlComboBox ? record : nullptr;
}

static ComboState& StateOf(const ControlRecord& control) {
  return *static_cast<ComboState*>(control.state);
}

static ComboState* StateOf(Control combo) {
  const ControlRecord* record = ComboRecord(combo);
  return record != nullptr ? &StateOf(*record) : nullptr;
}

static bool ListOpen(const ControlRecord& control) {
  return Popups.count != 0 && Popups.root == control.id;
}

// ---- The closed combo box -------------------------------------------------------------

static void DrawCombo(ControlRecord& control, const ControlCanvas& canvas) {
  const ComboState& s = StateOf(control);
  const ControlRect field = DrawnRect(canvas.x, canvas.y, canvas.width, canvas.height);
  const ThemeSlice* slice =
      DrawThemedPart(ThemeComboBox, ThemeStateOf(LookOf(control, canvas)), field);
  if (slice == nullptr)
    GfxFillRect(field.x, field.y, field.width, field.height,
                ControlColor(IsEnabled(control) ? ControlColorField : ControlColorDisabledFace));
  UseFieldsFont();
  const int32_t lineHeight = RowHeight(GfxTextLineHeight());
  const char* chosen = ItemText(s.list, s.chosen);
  if (chosen != nullptr) {
    const int64_t top = int64_t{canvas.y} + (int64_t{canvas.height} - lineHeight) / 2;
    DrawListRow(
        control, chosen,
        DrawnRect(int64_t{canvas.x} + FieldBevel, top,
                  int64_t{canvas.width} - 2 * FieldBevel - EmbeddedBarThickness(), lineHeight),
        ThemeNormal, slice);
  }
  const ControlRect bar = EmbeddedBarRect(canvas.x, canvas.y, canvas.width, canvas.height);
  DrawArrowButton(control, bar, 1, false, false);
  if (slice == nullptr) DrawSunkenBevel(control, field.x, field.y, field.width, field.height);
}

// The combo box's rectangle on the screen; false when its window has no
// client area to show it in.
static bool ScreenRect(const ControlRecord& control, ControlRect* rect) {
  int32_t originX = 0;
  int32_t originY = 0;
  if (GetWindowClientOrigin(control.window, &originX, &originY) == 0) return false;
  const int64_t x = int64_t{GetWindowX(control.window)} + originX + control.x;
  const int64_t y = int64_t{GetWindowY(control.window)} + originY + control.y;
  *rect = {ClampInt32(x), ClampInt32(y), control.width, control.height};
  return true;
}

// As many rows as the side with more room holds, at most MostRows and the
// items, at least one.
static int32_t RowsThatFit(const ComboState& s, const ControlRect& anchor) {
  const int64_t below = GetUiScreenHeight() - (int64_t{anchor.y} + anchor.height);
  const int64_t above = anchor.y;
  const int64_t room = (below > above ? below : above) - 2 * FieldBevel;
  const int64_t fit = room / s.lineHeight;
  int32_t rows = s.list.count < MostRows ? s.list.count : MostRows;
  if (fit < rows) rows = static_cast<int32_t>(fit);
  return rows > 1 ? rows : 1;
}

// Opens the list under the combo box, the chosen item lit and in view.
static int32_t OpenList(ControlRecord& control) {
  ComboState& s = StateOf(control);
  ControlRect anchor = {};
  ScreenWindow* window = control.window;
  if (!IsEnabled(control) || (control.flags & ControlHiddenBit) != 0 ||
      GetActiveScreenWindow() != window || IsWindowHidden(window) != 0 ||
      IsWindowCollapsed(window) != 0 || !ScreenRect(control, &anchor))
    return 0;
  UseFieldsFont();
  s.lineHeight = RowHeight(GfxTextLineHeight());
  s.rows = RowsThatFit(s, anchor);
  s.openedAt = {control.x, control.y, control.width, control.height};
  s.bar = {};
  s.bar.vertical = 1;
  return OpenPopupList(control.id, anchor, s.chosen);
}

static int32_t ComboMouse(ControlRecord& control, const ControlMouse& mouse) {
  if (mouse.type == WindowEventWheel) return 0;  // the game's, open or not
  if (mouse.type == WindowEventPress && mouse.button == 1 && !ListOpen(control)) OpenList(control);
  return ControlUsed;
}

static int32_t ComboKey(ControlRecord& control, const WindowInput& input, int32_t modifiers) {
  (void)modifiers;
  const bool opens =
      input.type == WindowEventKeyDown && input.repeat == 0 &&
      (input.scanCode == KeySpace || input.scanCode == KeyEnter || input.scanCode == KeyPadEnter);
  if (!opens) return 0;
  OpenList(control);
  return ControlUsed;
}

// ---- Values ------------------------------------------------------------------------------

// The list's rows change with its items, its lit row with the chosen one:
// an open list closes.
static void CloseList(const ControlRecord& control) {
  if (ListOpen(control)) ClosePopupsFrom(0);
}

static int32_t SetChosen(ControlRecord& control, double value) {
  CloseList(control);
  ComboState& s = StateOf(control);
  const double last = s.list.count - 1;
  const double kept = value < -1 ? -1 : (value > last ? last : value);
  s.chosen = static_cast<int32_t>(std::lround(kept));
  return 1;
}

static double GetChosen(const ControlRecord& control) { return StateOf(control).chosen; }

static const char* ChosenText(const ControlRecord& control) {
  const char* text = ItemText(StateOf(control).list, StateOf(control).chosen);
  return text != nullptr ? text : "";
}

// The items are the list's; SetControlText does not change them.
static int32_t RefuseText(ControlRecord& control, const char* text) {
  (void)control;
  (void)text;
  return 0;
}

static int32_t AddItem(ControlRecord& control, const char* text) {
  CloseList(control);
  return AppendItem(StateOf(control).list, text);
}

static int32_t ClearItems(ControlRecord& control) {
  CloseList(control);
  FreeItems(StateOf(control).list);
  StateOf(control).chosen = -1;
  return 1;
}

static int32_t ItemCount(const ControlRecord& control) { return StateOf(control).list.count; }

static const char* ItemAt(const ControlRecord& control, int32_t index) {
  return ItemText(StateOf(control).list, index);
}

// A combo box removed while its list is open takes the list with it.
static void FreeCombo(ControlRecord& control) {
  CloseList(control);
  FreeItems(StateOf(control).list);
}

const ControlKind ComboBoxKind = {
    .focusable = 1,
    .draw = DrawCombo,
    .mouse = ComboMouse,
    .key = ComboKey,
    .freeState = FreeCombo,
    .setNumber = SetChosen,
    .getNumber = GetChosen,
    .setText = RefuseText,
    .getText = ChosenText,
    .addLine = AddItem,
    .clearLines = ClearItems,
    .lineCount = ItemCount,
    .line = ItemAt,
};

Control CreateComboBox(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height) {
  auto* s = static_cast<ComboState*>(SysAlloc(sizeof(ComboState)));
  if (s == nullptr) return 0;
  *s = {};
  s->chosen = -1;
  return AddControl(window, ControlComboBox, x, y, width, height, nullptr, s);
}

int32_t OpenComboBox(Control combo) {
  const ControlRecord* record = ComboRecord(combo);
  if (record == nullptr || IsWindowHidden(record->window) != 0) return 0;
  // The raise runs handlers, which may take the combo box away.
  if (GetActiveScreenWindow() != record->window) RaiseScreenWindow(record->window);
  ControlRecord* again = ComboRecord(combo);
  return again != nullptr ? OpenList(*again) : 0;
}

// ---- The open list ------------------------------------------------------------------------

static int32_t ListItemCount(Control combo) {
  const ComboState* s = StateOf(combo);
  return s != nullptr ? s->list.count : 0;
}

static void ListSize(Control combo, int32_t* width, int32_t* height) {
  const ControlRecord* record = ComboRecord(combo);
  const ComboState& s = StateOf(*record);
  *width = record->width;
  *height = static_cast<int32_t>(int64_t{s.rows} * s.lineHeight + 2 * FieldBevel);
}

static int32_t ListRowHeight(Control combo, int32_t item) {
  (void)item;
  const ComboState* s = StateOf(combo);
  return s != nullptr ? s->lineHeight : 1;
}

// The whole rows the popup shows, at least 1.
static int32_t RowsOf(const Popup& popup) {
  return RowsShown(popup.rect.height, ListRowHeight(popup.control, 0));
}

static int32_t ListLastTop(const Popup& popup) {
  const int32_t last = ListItemCount(popup.control) - RowsOf(popup);
  return last > 0 ? last : 0;
}

// The bar follows the popup's first row.
static ScrollModel* FitBar(const Popup& popup) {
  ComboState* s = StateOf(popup.control);
  if (s == nullptr) return nullptr;
  SetScrollRange(s->bar, ListLastTop(popup), RowsOf(popup));
  ScrollTo(s->bar, popup.top);
  return &s->bar;
}

static int32_t ListItemAt(const Popup& popup, int32_t x, int32_t y) {
  const ScrollModel* bar = FitBar(popup);
  const int32_t right = popup.rect.width - FieldBevel -
                        (bar != nullptr && bar->maximum > 0 ? EmbeddedBarThickness() : 0);
  if (x < FieldBevel || x >= right || y < FieldBevel || y >= popup.rect.height - FieldBevel)
    return -1;
  const int64_t item = popup.top + int64_t{(y - FieldBevel) / ListRowHeight(popup.control, 0)};
  return item < ListItemCount(popup.control) ? static_cast<int32_t>(item) : -1;
}

static int32_t ListItemTop(const Popup& popup, int32_t item) {
  return ClampInt32(FieldBevel + (int64_t{item} - popup.top) * ListRowHeight(popup.control, 0));
}

static bool ListItemLive(Control combo, int32_t item) {
  return item >= 0 && item < ListItemCount(combo);
}

static int32_t ListKeyItem(const Popup& popup, int32_t scanCode) {
  const int32_t count = ListItemCount(popup.control);
  int64_t target = 0;
  if (count == 0 || !ListKeyTarget(popup.hot, count, RowsOf(popup), scanCode, &target))
    return NoKeyTarget;
  return static_cast<int32_t>(target < 0 ? 0 : (target >= count ? count - 1 : target));
}

static int32_t ListItemByLetter(Control combo, int32_t from, const char* text) {
  const ComboState* s = StateOf(combo);
  const int32_t count = s != nullptr ? s->list.count : 0;
  int32_t at = from < 0 ? -1 : from;
  for (int32_t tried = 0; tried < count; ++tried) {
    at = (at + 1) % count;
    if (StartsWithTyped(s->list.items[at], text)) return at;
  }
  return -1;
}

static void ChooseListItem(Control combo, int32_t item) {
  ClosePopupsFrom(0);
  ControlRecord* record = ComboRecord(combo);
  if (record == nullptr || !ListItemLive(combo, item) || StateOf(*record).chosen == item) return;
  StateOf(*record).chosen = item;
  MarkDirty(record);
  NotifyControl(combo, ControlNotifyChanged);
}

static void DrawListPopup(const Popup& popup) {
  const ControlRecord* record = ComboRecord(popup.control);
  const ScrollModel* bar = FitBar(popup);
  if (record == nullptr || GfxBeginDraw(GfxSpriteTarget(popup.sprite)) == 0) return;
  const ComboState& s = StateOf(*record);
  const int32_t width = popup.rect.width;
  const int32_t height = popup.rect.height;
  UseFieldsFont();
  const ThemeSlice* box = DrawThemedPart(ThemeMenu, ThemeNormal, {0, 0, width, height});
  if (box == nullptr) GfxFillRect(0, 0, width, height, ControlColor(ControlColorField));
  const bool cut = bar->maximum > 0;
  const int32_t rowsWidth = width - 2 * FieldBevel - (cut ? EmbeddedBarThickness() : 0);
  const int32_t rows = RowsOf(popup) + 1;  // the last may show in part
  for (int32_t row = 0; row < rows && int64_t{popup.top} + row < s.list.count; ++row) {
    const int32_t item = popup.top + row;
    const ControlRect rect = {FieldBevel, FieldBevel + row * s.lineHeight, rowsWidth, s.lineHeight};
    DrawListRow(*record, s.list.items[item], rect, item == popup.hot ? ThemeHot : ThemeNormal, box);
  }
  if (box == nullptr) DrawRaisedBevel(*record, 0, 0, width, height, 0);
  if (cut)
    DrawScrollBar(*record, *bar, EmbeddedBarRect(0, 0, width, height),
                  bar->held != ScrollNowhere ? 1 : 0);
  GfxEndDraw();
}

// The bar takes a press on it and every step until its release; steps over
// it are its own too, so that the lit item stays.
static bool ListBarMouse(Popup& popup, const ControlMouse& mouse) {
  ScrollModel* bar = FitBar(popup);
  if (bar == nullptr || bar->maximum == 0) return false;
  const ControlRect rect = EmbeddedBarRect(0, 0, popup.rect.width, popup.rect.height);
  const bool over = mouse.x >= rect.x && mouse.x < rect.x + rect.width && mouse.y >= rect.y &&
                    mouse.y < rect.y + rect.height;
  if (bar->held == ScrollNowhere) {
    if (!over) return false;
    if (mouse.type != WindowEventPress || mouse.button != 1) return true;
  }
  const int32_t result = ScrollMouse(*bar, rect, mouse, WheelRows);
  popup.top = bar->position;
  if ((result & ControlRedraw) != 0 || mouse.type != WindowEventMotion) DrawListPopup(popup);
  return true;
}

// The list stays while its combo box shows, takes input and stands where it
// opened.
static bool ComboStands(Control combo) {
  const ControlRecord* record = ComboRecord(combo);
  if (record == nullptr || !IsEnabled(*record) || (record->flags & ControlHiddenBit) != 0)
    return false;
  const ControlRect& at = StateOf(*record).openedAt;
  return record->x == at.x && record->y == at.y && record->width == at.width &&
         record->height == at.height;
}

const PopupKind ComboListPopup = {.itemCount = ListItemCount,
                                  .size = ListSize,
                                  .itemAt = ListItemAt,
                                  .itemTop = ListItemTop,
                                  .rowHeight = ListRowHeight,
                                  .lastTop = ListLastTop,
                                  .live = ListItemLive,
                                  .keyTarget = ListKeyItem,
                                  .byLetter = ListItemByLetter,
                                  .choose = ChooseListItem,
                                  .draw = DrawListPopup,
                                  .submenu = nullptr,
                                  .mouse = ListBarMouse,
                                  .stands = ComboStands,
                                  .rowsEnd = nullptr,
                                  .arrowRow = nullptr,
                                  .wheelRows = WheelRows};
