#include "controls/popup.h"

// Context menus: a menu opened at a point of its window's client area,
// by the program (OpenContextMenu) or by the controls themselves for a menu
// the program hung on a control or on the client area. A right press on a
// control with a menu opens that one, anywhere else in the client area the
// window's; the Menu key or Shift+F10 opens the focused control's (else the
// window's) below the focused control. The choice is reported on the menu.

// The control whose menu the controls opened last, and that menu: while it
// is open, the control hiding or going closes it.
static Control source;
static Control sourceMenu;

static bool IsMenuOf(Control menu, const ScreenWindow* window) {
  const ControlRecord* record = FindControl(menu);
  return record != nullptr && record->type == ControlMenu && record->window == window;
}

// A right press does not activate a window; its menu does, so that the keys
// come to it. The raise runs handlers, which may take the menu away.
static int32_t OpenAtClientRect(Control menu, const ControlRect& rect, int32_t hot) {
  const ControlRecord* record = FindControl(menu);
  if (record == nullptr || record->type != ControlMenu || IsWindowHidden(record->window) != 0)
    return 0;
  if (GetActiveScreenWindow() != record->window) RaiseScreenWindow(record->window);
  record = FindControl(menu);
  if (record == nullptr || GetActiveScreenWindow() != record->window) return 0;
  int32_t originX = 0;
  int32_t originY = 0;
  if (GetWindowClientOrigin(record->window, &originX, &originY) == 0) return 0;
  const int64_t screenX = int64_t{GetWindowX(record->window)} + originX + rect.x;
  const int64_t screenY = int64_t{GetWindowY(record->window)} + originY + rect.y;
  if (screenX < INT32_MIN || screenX > INT32_MAX || screenY < INT32_MIN || screenY > INT32_MAX)
    return 0;
  const ControlRect at = {static_cast<int32_t>(screenX), static_cast<int32_t>(screenY), rect.width,
                          rect.height};
  return OpenPopupMenu(menu, menu, 0, -1, at, hot);
}

// Remembers which control the open menu belongs to (0: the client area's).
static int32_t Opened(Control menu, Control from) {
  source = from;
  sourceMenu = menu;
  return 1;
}

int32_t OpenContextMenu(Control menu, int32_t x, int32_t y) {
  if (OpenAtClientRect(menu, {x, y, 0, 0}, -1) == 0) return 0;
  return Opened(menu, 0);
}

int32_t SetControlContextMenu(Control control, Control menu) {
  ControlRecord* record = FindControl(control);
  if (record == nullptr || record->type == ControlMenu) return 0;
  if (menu != 0 && !IsMenuOf(menu, record->window)) return 0;
  record->contextMenu = menu;
  return 1;
}

int32_t SetWindowContextMenu(ScreenWindow* window, Control menu) {
  if (menu != 0 && !IsMenuOf(menu, window)) return 0;
  WindowControls* controls = ControlsOf(window);
  if (controls != nullptr) controls->contextMenu = menu;
  return controls != nullptr || GetWindowSprite(window) != nullptr ? 1 : 0;
}

Control GetContextMenuControl(void) { return FindControl(source) != nullptr ? source : 0; }

// The control's own menu, else the client area's; 0 when neither is live.
static Control MenuFor(const WindowControls* controls, const ControlRecord* control,
                       Control* from) {
  *from = 0;
  if (control != nullptr && IsMenuOf(control->contextMenu, controls->window)) {
    *from = control->id;
    return control->contextMenu;
  }
  return IsMenuOf(controls->contextMenu, controls->window) ? controls->contextMenu : 0;
}

int32_t OpenContextMenuByPress(WindowControls* controls, const ControlRecord* under,
                               const WindowInput& input) {
  controls->menuPress = 0;
  Control from = 0;
  const Control menu = MenuFor(controls, under, &from);
  if (menu == 0) return 0;
  ScreenWindow* window = controls->window;
  if (OpenAtClientRect(menu, {input.x, input.y, 0, 0}, -1) == 0) return 0;
  // The raise may have run handlers that took the window's controls away.
  WindowControls* still = ControlsOf(window);
  if (still != nullptr) still->menuPress = 1;
  return Opened(menu, from);
}

int32_t OpenContextMenuByKey(WindowControls* controls, const WindowInput& input) {
  if (input.type != WindowEventKeyDown) return 0;
  const bool shiftF10 = input.scanCode == KeyF10 && (HeldModifiers() & ModShift) != 0;
  if (input.scanCode != KeyMenu && !shiftF10) return 0;
  const ControlRecord* focused = FindControl(controls->focus);
  if (!CanFocus(focused)) focused = nullptr;
  Control from = 0;
  const Control menu = MenuFor(controls, focused, &from);
  if (menu == 0) return 0;
  const ControlRect at = focused != nullptr
                             ? ControlRect{focused->x, focused->y, focused->width, focused->height}
                             : ControlRect{0, 0, 0, 0};
  if (OpenAtClientRect(menu, at, HotFirst) == 0) return 0;
  return Opened(menu, from);
}

bool ContextMenuSourceStill() {
  if (source == 0 || Popups.root != sourceMenu) return true;
  const ControlRecord* record = FindControl(source);
  return record != nullptr && (record->flags & ControlHiddenBit) == 0;
}

void ForgetContextMenuSource() {
  source = 0;
  sourceMenu = 0;
}
