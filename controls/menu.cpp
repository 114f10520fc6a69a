#include <cstring>

#include "controls/popup.h"

// Menus: lists of items a window keeps, shown only as popups. A menu is a
// control of its window that is never drawn in the client area, so it goes
// with the window and its handle dies with it.
//
// A menu popup is drawn in these rules: a raised bevel two pixels wide
// around a face-colored inside; rows from the top inside the bevel, an item
// as tall as a line of text and four more, a separator eight, with a line
// one pixel high in the bevel's dark inner color across it at its fourth
// row, four pixels in from each side. A lit row is filled with the selection
// color from side to side inside the bevel. In a row, a check item that is
// on shows a six-pixel square in the text color at (7, middle - 3); the text
// starts 18 pixels in, the shortcut ends 18 pixels before the right edge,
// and a submenu's arrow is a triangle of four columns, 7, 5, 3 and 1 pixels
// high around the middle, from 11 pixels before the right edge. Text is
// the caption color, the selection text color when lit, the disabled color
// when disabled. A menu cut to the screen keeps a row ten pixels high inside
// the bevel at its top and at its bottom; while items are hidden that way
// the row shows an arrow in the text color, four rows of 1, 3, 5 and 7
// pixels (tip towards the hidden items) centred, from its fourth row.

static constexpr int32_t Bevel = 2;
static constexpr int32_t Gutter = 16;  // beside the text, for the check mark and the arrow
static constexpr int32_t SeparatorHeight = 8;
static constexpr int32_t ShortcutGap = 24;
static constexpr int32_t MinWidth = 80;
static constexpr int32_t MenuItemSeparatorBit = 0x100;
static constexpr int32_t ScrollRow = 10;  // a cut menu's arrow row, at its top and bottom
static constexpr uint32_t ScrollMs = 50;  // an arrow row under the mouse scrolls an item this often

struct MenuItem {
  char* text;
  char* shortcut;
  int32_t id;
  int32_t flags;  // MenuItem bits, and the separator's
  Control submenu;
};

struct MenuState {
  MenuItem* items;
  int32_t count;
  int32_t capacity;
  int32_t chosen;  // the id last chosen through it
};

static ControlRecord* MenuRecord(Control menu) {
  ControlRecord* record = FindControl(menu);
  return record != nullptr && record->type == ControlMenu ? record : nullptr;
}

static MenuState* StateOf(Control menu) {
  ControlRecord* record = MenuRecord(menu);
  return record != nullptr ? static_cast<MenuState*>(record->state) : nullptr;
}

static const MenuItem* ItemOf(Control menu, int32_t item) {
  const MenuState* state = StateOf(menu);
  if (state == nullptr || item < 0 || item >= state->count) return nullptr;
  return &state->items[item];
}

static void FreeMenu(ControlRecord& control) {
  auto* state = static_cast<MenuState*>(control.state);
  for (int32_t i = 0; i < state->count; ++i) {
    SysFree(state->items[i].text);
    SysFree(state->items[i].shortcut);
  }
  SysFree(state->items);
}

static double ChosenId(const ControlRecord& control) {
  return static_cast<const MenuState*>(control.state)->chosen;
}

const ControlKind MenuKind = {.freeState = FreeMenu, .getNumber = ChosenId};

Control CreateMenu(ScreenWindow* window) {
  auto* state = static_cast<MenuState*>(SysAlloc(sizeof(MenuState)));
  if (state == nullptr) return 0;
  *state = {};
  const Control menu = AddControl(window, ControlMenu, 0, 0, 1, 1, "", state);
  ControlRecord* record = FindControl(menu);
  if (record != nullptr) record->flags |= ControlHiddenBit;
  return menu;
}

static int32_t AppendItem(Control menu, const MenuItem& item) {
  MenuState* state = StateOf(menu);
  if (state == nullptr) return 0;
  if (state->count == state->capacity) {
    const int32_t grown = state->capacity == 0 ? 8 : state->capacity * 2;
    auto* items = static_cast<MenuItem*>(SysAlloc(sizeof(MenuItem) * static_cast<size_t>(grown)));
    if (items == nullptr) return 0;
    if (state->count != 0)
      std::memcpy(items, state->items, sizeof(MenuItem) * static_cast<size_t>(state->count));
    SysFree(state->items);
    state->items = items;
    state->capacity = grown;
  }
  MenuItem copy = item;
  copy.text = CopyControlText(item.text);
  copy.shortcut = CopyControlText(item.shortcut);
  if (copy.text == nullptr || copy.shortcut == nullptr) {
    SysFree(copy.text);
    SysFree(copy.shortcut);
    return 0;
  }
  state->items[state->count++] = copy;
  return 1;
}

// An open menu's popup changes size with its items: the popups close.
static void ClosePopupsShowing(Control menu) {
  for (int32_t level = 0; level < Popups.count; ++level) {
    if (Popups.open[level].control == menu) return ClosePopupsFrom(level);
  }
}

int32_t AddMenuItem(Control menu, int32_t id, const char* text, const char* shortcut,
                    int32_t flags) {
  if (id < 1) return 0;
  ClosePopupsShowing(menu);
  constexpr int32_t known = MenuItemCheck | MenuItemChecked | MenuItemDisabled;
  return AppendItem(menu,
                    {const_cast<char*>(text), const_cast<char*>(shortcut), id, flags & known, 0});
}

int32_t AddMenuSeparator(Control menu) {
  ClosePopupsShowing(menu);
  return AppendItem(menu, {nullptr, nullptr, 0, MenuItemSeparatorBit, 0});
}

// Whether the menu is among the submenus reached from one, itself included.
// Loops are refused as they are made, so the walk ends.
static bool Reaches(Control from, Control menu) {
  if (from == menu) return true;
  const MenuState* state = StateOf(from);
  for (int32_t i = 0; state != nullptr && i < state->count; ++i) {
    if (state->items[i].submenu != 0 && Reaches(state->items[i].submenu, menu)) return true;
  }
  return false;
}

int32_t AddSubmenu(Control menu, const char* text, Control submenu) {
  const ControlRecord* outer = MenuRecord(menu);
  const ControlRecord* inner = MenuRecord(submenu);
  if (outer == nullptr || inner == nullptr || outer->window != inner->window) return 0;
  if (Reaches(submenu, menu)) return 0;
  ClosePopupsShowing(menu);
  return AppendItem(menu, {const_cast<char*>(text), nullptr, 0, 0, submenu});
}

static MenuItem* ItemById(Control menu, int32_t id) {
  MenuState* state = StateOf(menu);
  for (int32_t i = 0; state != nullptr && i < state->count; ++i) {
    if (state->items[i].id == id && id != 0) return &state->items[i];
  }
  return nullptr;
}

int32_t SetMenuItemFlags(Control menu, int32_t id, int32_t flags) {
  MenuItem* item = ItemById(menu, id);
  if (item == nullptr) return 0;
  item->flags = flags & (MenuItemCheck | MenuItemChecked | MenuItemDisabled);
  for (int32_t level = 0; level < Popups.count; ++level) {
    Popup& popup = Popups.open[level];
    if (popup.control != menu) continue;
    if (popup.hot >= 0 && !MenuItemLive(menu, popup.hot)) popup.hot = -1;
    DrawMenuPopup(popup);
  }
  return 1;
}

int32_t GetMenuItemFlags(Control menu, int32_t id) {
  const MenuItem* item = ItemById(menu, id);
  return item != nullptr ? item->flags : 0;
}

// ---- What the stack asks ------------------------------------------------------------------

int32_t MenuItemCount(Control menu) {
  const MenuState* state = StateOf(menu);
  return state != nullptr ? state->count : 0;
}

int32_t MenuRowHeight(Control menu, int32_t item) {
  const MenuItem* entry = ItemOf(menu, item);
  if (entry != nullptr && (entry->flags & MenuItemSeparatorBit) != 0) return SeparatorHeight;
  UseControlsFont();
  return GfxTextLineHeight() + 4;
}

void MenuSize(Control menu, int32_t* width, int32_t* height) {
  const MenuState* state = StateOf(menu);
  int32_t text = 0;
  int32_t shortcut = 0;
  int64_t rows = 0;
  for (int32_t i = 0; state != nullptr && i < state->count; ++i) {
    const MenuItem& item = state->items[i];
    rows += MenuRowHeight(menu, i);
    if ((item.flags & MenuItemSeparatorBit) != 0) continue;
    UseControlsFont();
    const int32_t t = GfxTextWidth(item.text);
    const int32_t s = item.shortcut != nullptr ? GfxTextWidth(item.shortcut) : 0;
    if (t > text) text = t;
    if (s > shortcut) shortcut = s;
  }
  const int64_t wide =
      int64_t{2} * (Bevel + Gutter) + text + (shortcut > 0 ? ShortcutGap + shortcut : 0);
  const int64_t tall = rows + 2 * Bevel;
  *width = static_cast<int32_t>(wide < MinWidth ? MinWidth : (wide > INT32_MAX ? INT32_MAX : wide));
  *height = static_cast<int32_t>(tall > INT32_MAX ? INT32_MAX : tall);
}

// Whether the menu's rows overrun the popup, which then scrolls. The sum
// stops at the popup's height, so a long menu costs no more than a short one.
static bool Cut(const Popup& popup) {
  const int32_t count = MenuItemCount(popup.control);
  const int64_t room = int64_t{popup.rect.height} - 2 * Bevel;
  int64_t rows = 0;
  for (int32_t i = 0; i < count && rows <= room; ++i) rows += MenuRowHeight(popup.control, i);
  return rows > room;
}

static int32_t RowsTop(const Popup& popup) { return Bevel + (Cut(popup) ? ScrollRow : 0); }

int32_t MenuRowsEnd(const Popup& popup) {
  return popup.rect.height - Bevel - (Cut(popup) ? ScrollRow : 0);
}

int32_t MenuItemTop(const Popup& popup, int32_t item) {
  int64_t top = RowsTop(popup);
  if (item >= popup.top) {
    for (int32_t i = popup.top; i < item; ++i) top += MenuRowHeight(popup.control, i);
  } else {
    for (int32_t i = item; i < popup.top; ++i) top -= MenuRowHeight(popup.control, i);
  }
  return static_cast<int32_t>(top < INT32_MIN ? INT32_MIN : (top > INT32_MAX ? INT32_MAX : top));
}

int32_t MenuLastTop(const Popup& popup) {
  const int32_t count = MenuItemCount(popup.control);
  int64_t room = int64_t{MenuRowsEnd(popup)} - RowsTop(popup);
  int32_t top = count;
  while (top > 0 && room - MenuRowHeight(popup.control, top - 1) >= 0) {
    room -= MenuRowHeight(popup.control, top - 1);
    --top;
  }
  return top < count ? top : (count > 0 ? count - 1 : 0);
}

int32_t MenuItemAt(const Popup& popup, int32_t x, int32_t y) {
  const int32_t rowsTop = RowsTop(popup);
  if (x < Bevel || x >= popup.rect.width - Bevel || y < rowsTop || y >= MenuRowsEnd(popup))
    return -1;
  const int32_t count = MenuItemCount(popup.control);
  int64_t top = rowsTop;
  for (int32_t i = popup.top; i < count; ++i) {
    const int32_t height = MenuRowHeight(popup.control, i);
    if (y < top + height)
      return (ItemOf(popup.control, i)->flags & MenuItemSeparatorBit) != 0 ? -1 : i;
    top += height;
  }
  return -1;
}

bool MenuItemLive(Control menu, int32_t item) {
  const MenuItem* entry = ItemOf(menu, item);
  if (entry == nullptr || (entry->flags & (MenuItemSeparatorBit | MenuItemDisabled)) != 0)
    return false;
  return entry->submenu == 0 || MenuItemCount(entry->submenu) > 0;
}

Control MenuItemSubmenu(Control menu, int32_t item) {
  const MenuItem* entry = ItemOf(menu, item);
  return entry != nullptr && MenuRecord(entry->submenu) != nullptr ? entry->submenu : 0;
}

int32_t NextLiveItem(Control menu, int32_t from, int32_t step) {
  const int32_t count = MenuItemCount(menu);
  int32_t at = from < 0 ? (step > 0 ? -1 : count) : from;
  for (int32_t tried = 0; tried < count; ++tried) {
    at = (at + step + count) % count;
    if (MenuItemLive(menu, at)) return at;
  }
  return -1;
}

int32_t ItemByLetter(Control menu, int32_t from, const char* text) {
  if (text == nullptr || text[0] == '\0') return -1;
  const int32_t count = MenuItemCount(menu);
  int32_t at = from < 0 ? -1 : from;
  for (int32_t tried = 0; tried < count; ++tried) {
    at = (at + 1) % count;
    const MenuItem* item = ItemOf(menu, at);
    if (MenuItemLive(menu, at) && StartsWithTyped(item->text, text)) return at;
  }
  return -1;
}

void ChooseMenuItem(Control menu, int32_t item) {
  MenuState* state = StateOf(menu);
  if (state == nullptr || item < 0 || item >= state->count) return;
  MenuItem& entry = state->items[item];
  if ((entry.flags & MenuItemCheck) != 0) entry.flags ^= MenuItemChecked;
  const int32_t id = entry.id;
  const Control root = Popups.root;
  ClosePopupsFrom(0);
  ControlRecord* record = FindControl(root);
  if (record == nullptr) return;
  if (record->type == ControlMenu) {
    static_cast<MenuState*>(record->state)->chosen = id;
  } else {
    NoteBarChoice(*record, id);
  }
  NotifyControl(root, ControlNotifySubmitted);
}

// Up and Down light the next live item, wrapping.
static int32_t MenuKeyTarget(const Popup& popup, int32_t scanCode) {
  if (scanCode != KeyUp && scanCode != KeyDown) return NoKeyTarget;
  return NextLiveItem(popup.control, popup.hot, scanCode == KeyDown ? 1 : -1);
}

// ---- Drawing --------------------------------------------------------------------------------

static void DrawArrow(int32_t right, int32_t middle, uint32_t color) {
  for (int32_t column = 0; column < 4; ++column)
    GfxFillRect(right - 11 + column, middle - 3 + column, 1, 7 - 2 * column, color);
}

// A row the theme gives no text color takes the menu's, when neither lit
// nor disabled.
static uint32_t RowText(bool live, bool lit) {
  if (!live) return ControlColor(ControlColorDisabledText);
  if (lit) return ControlColor(ControlColorSelectionText);
  return ThemedText(GetThemeSlice(ThemeMenu, ThemeNormal), ControlColor(ControlColorText));
}

static void DrawRow(const ControlRecord& record, const Popup& popup, int32_t item, int32_t top) {
  const MenuItem* entry = ItemOf(popup.control, item);
  const int32_t width = popup.rect.width;
  const int32_t height = MenuRowHeight(popup.control, item);
  if ((entry->flags & MenuItemSeparatorBit) != 0) {
    GfxFillRect(Bevel + 4, top + 3, width - 2 * Bevel - 8, 1,
                GetWindowSchemeColor(record.window, 10));
    return;
  }
  const bool lit = item == popup.hot;
  const bool live = MenuItemLive(popup.control, item);
  const int32_t state = !live ? ThemeDisabled : (lit ? ThemeHot : ThemeNormal);
  const ThemeSlice* slice =
      DrawThemedPart(ThemeMenuItem, state, {Bevel, top, width - 2 * Bevel, height});
  if (lit && slice == nullptr)
    GfxFillRect(Bevel, top, width - 2 * Bevel, height, ControlColor(ControlColorSelection));
  const uint32_t color = ThemedText(slice, RowText(live, lit));
  const int32_t middle = top + height / 2;
  if ((entry->flags & MenuItemChecked) != 0) GfxFillRect(7, middle - 3, 6, 6, color);
  DrawTextAt(entry->text, Bevel + Gutter, top + 2, color);
  if (entry->shortcut != nullptr && entry->shortcut[0] != '\0')
    DrawTextAt(entry->shortcut, width - Bevel - Gutter - GfxTextWidth(entry->shortcut), top + 2,
               color);
  if (entry->submenu != 0) DrawArrow(width, middle, color);
}

// The menu's face: the theme's menu fill, else the face color.
static uint32_t MenuFace() {
  const ThemeSlice* slice = GetThemeSlice(ThemeMenu, ThemeNormal);
  return slice != nullptr && slice->hasFill != 0 ? slice->fill : ControlColor(ControlColorFace);
}

// An arrow row: face colored, with its arrow while items are hidden that way.
static void DrawScrollRow(const Popup& popup, int32_t top, int32_t direction, bool shown) {
  GfxFillRect(Bevel, top, popup.rect.width - 2 * Bevel, ScrollRow, MenuFace());
  if (!shown) return;
  const int32_t middle = popup.rect.width / 2;
  for (int32_t row = 0; row < 4; ++row) {
    const int32_t half = direction < 0 ? row : 3 - row;
    GfxFillRect(middle - half, top + 3 + row, 2 * half + 1, 1, ControlColor(ControlColorText));
  }
}

void DrawMenuPopup(const Popup& popup) {
  const ControlRecord* record = MenuRecord(popup.control);
  if (record == nullptr || GfxBeginDraw(GfxSpriteTarget(popup.sprite)) == 0) return;
  UseControlsFont();
  const ThemeSlice* box =
      DrawThemedPart(ThemeMenu, ThemeNormal, {0, 0, popup.rect.width, popup.rect.height});
  if (box == nullptr)
    GfxFillRect(0, 0, popup.rect.width, popup.rect.height, ControlColor(ControlColorFace));
  const int32_t count = MenuItemCount(popup.control);
  const int32_t end = MenuRowsEnd(popup);
  int64_t top = RowsTop(popup);
  for (int32_t i = popup.top; i < count && top < end; ++i) {
    DrawRow(*record, popup, i, static_cast<int32_t>(top));
    top += MenuRowHeight(popup.control, i);
  }
  // The arrow rows go over the rows cut at either end.
  if (Cut(popup)) {
    DrawScrollRow(popup, Bevel, -1, popup.top > 0);
    DrawScrollRow(popup, end, 1, popup.top < MenuLastTop(popup));
  }
  if (box == nullptr) DrawRaisedBevel(*record, 0, 0, popup.rect.width, popup.rect.height, 0);
  GfxEndDraw();
}

// ---- Scrolling without a wheel ---------------------------------------------------------------

static int32_t ScrollRowAt(const Popup& popup, int32_t x, int32_t y) {
  if (!Cut(popup) || x < Bevel || x >= popup.rect.width - Bevel) return 0;
  if (y >= Bevel && y < Bevel + ScrollRow) return -1;
  const int32_t end = MenuRowsEnd(popup);
  return y >= end && y < end + ScrollRow ? 1 : 0;
}

// At most an item in a short while, so that the mouse resting on an arrow
// row scrolls at a reading pace.
static int32_t MenuArrowRow(Popup& popup, int32_t x, int32_t y) {
  static bool scrolled = false;
  static uint32_t last = 0;
  const int32_t direction = ScrollRowAt(popup, x, y);
  if (direction == 0) return 0;
  const uint32_t now = SysMilliseconds();
  if (scrolled && now - last < ScrollMs) return direction;
  const int32_t top = popup.top + direction;
  if (top < 0 || top > MenuLastTop(popup)) return direction;
  scrolled = true;
  last = now;
  popup.top = top;
  DrawMenuPopup(popup);
  return direction;
}

const PopupKind MenuPopup = {.itemCount = MenuItemCount,
                             .size = MenuSize,
                             .itemAt = MenuItemAt,
                             .itemTop = MenuItemTop,
                             .rowHeight = MenuRowHeight,
                             .lastTop = MenuLastTop,
                             .live = MenuItemLive,
                             .keyTarget = MenuKeyTarget,
                             .byLetter = ItemByLetter,
                             .choose = ChooseMenuItem,
                             .draw = DrawMenuPopup,
                             .submenu = MenuItemSubmenu,
                             .mouse = nullptr,
                             .stands = nullptr,
                             .rowsEnd = MenuRowsEnd,
                             .arrowRow = MenuArrowRow,
                             .wheelRows = 1};
