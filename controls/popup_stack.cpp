#include <cstring>

#include "controls/drag_drop.h"
#include "controls/popup.h"

// The open popups, one stack for the screen, owned by one window. They sit
// over every window through the screen layer: the mouse is theirs while
// any is open (a press outside closes them and is used up), the keys of
// the active window and the pad are theirs too. The mouse step only notes
// what came; the popups act on it in the frame's drawing step, where a
// callback may make any call.

PopupStack Popups;

static void FreePopup(Popup& popup) {
  GfxFreeSprite(popup.sprite);
  popup = {};
}

void ClosePopupsFrom(int32_t level) {
  if (level < 0) level = 0;
  const bool bar = level == 0 && Popups.bar != 0;
  while (Popups.count > level) FreePopup(Popups.open[--Popups.count]);
  if (Popups.count != 0) return;
  const Control shown = Popups.bar;
  Popups.owner = nullptr;
  Popups.root = 0;
  Popups.bar = 0;
  Popups.barTitle = -1;
  Popups.stepCount = 0;
  if (bar) MarkBar(shown);
}

void ClosePopupsOf(const ScreenWindow* window) {
  if (Popups.count != 0 && Popups.owner == window) ClosePopupsFrom(0);
}

// Keeps the lit item in a menu cut to the screen in view.
static void ShowHot(Popup& popup) {
  if (popup.hot < 0) return;
  if (popup.hot < popup.top) popup.top = popup.hot;
  while (popup.top < popup.hot &&
         MenuItemTop(popup, popup.hot) + MenuRowHeight(popup.menu, popup.hot) >
             popup.rect.height - 2) {
    ++popup.top;
  }
}

// A popup at a place, its picture drawn; false when no picture can be made.
static bool PushPopup(Control menu, const ControlRect& anchor, int32_t side, int32_t hot) {
  if (Popups.count >= MaxPopups || MenuItemCount(menu) == 0) return false;
  int32_t width = 0;
  int32_t height = 0;
  MenuSize(menu, &width, &height);
  Popup popup = {};
  popup.menu = menu;
  popup.rect = PlacePopup(anchor, width, height, side, GfxScreenWidth(), GfxScreenHeight());
  popup.hot = hot == HotFirst ? NextLiveItem(menu, -1, 1) : hot;
  if (popup.rect.width < 1) return false;
  popup.sprite = GfxCreateSprite(popup.rect.width, popup.rect.height);
  if (popup.sprite == nullptr) return false;
  ShowHot(popup);
  Popups.open[Popups.count++] = popup;
  DrawMenuPopup(Popups.open[Popups.count - 1]);
  return true;
}

int32_t OpenPopupMenu(Control menu, Control root, Control bar, int32_t barTitle,
                      const ControlRect& anchor, int32_t hot) {
  ControlRecord* record = FindControl(menu);
  if (record == nullptr || record->type != ControlMenu) return 0;
  ClosePopupsFrom(0);
  ScreenWindow* owner = record->window;
  if (!PushPopup(menu, anchor, PopupBelow, hot)) return 0;
  Popups.owner = owner;
  Popups.ownerX = GetWindowX(owner);
  Popups.ownerY = GetWindowY(owner);
  Popups.screenWidth = GfxScreenWidth();
  Popups.screenHeight = GfxScreenHeight();
  Popups.root = root;
  Popups.bar = bar;
  Popups.barTitle = barTitle;
  // A press already held is not the popups' until it comes again.
  Popups.buttons = Popups.noteButtons;
  if (bar != 0) MarkBar(bar);
  return 1;
}

// The level's lit item opens its submenu beside it, unless it is open.
static void OpenSubmenu(int32_t level, int32_t hot) {
  Popup& popup = Popups.open[level];
  const Control submenu = MenuItemSubmenu(popup.menu, popup.hot);
  if (submenu == 0 || !MenuItemLive(popup.menu, popup.hot)) return;
  if (Popups.count > level + 1 && Popups.open[level + 1].menu == submenu) return;
  ClosePopupsFrom(level + 1);
  const ControlRect anchor = {popup.rect.x, popup.rect.y + MenuItemTop(popup, popup.hot),
                              popup.rect.width, MenuRowHeight(popup.menu, popup.hot)};
  PushPopup(submenu, anchor, PopupBeside, hot);
}

static void SetHot(int32_t level, int32_t hot) {
  Popup& popup = Popups.open[level];
  if (popup.hot == hot) return;
  popup.hot = hot;
  ShowHot(popup);
  DrawMenuPopup(popup);
}

static void Scroll(Popup& popup, int32_t notches) {
  const int64_t wanted = int64_t{popup.top} - notches;
  const int32_t last = MenuLastTop(popup);
  const int32_t top = static_cast<int32_t>(wanted < 0 ? 0 : (wanted > last ? last : wanted));
  if (top == popup.top) return;
  popup.top = top;
  DrawMenuPopup(popup);
}

static bool Inside(const ControlRect& rect, int32_t x, int32_t y) {
  return x >= rect.x && y >= rect.y && int64_t{x} < int64_t{rect.x} + rect.width &&
         int64_t{y} < int64_t{rect.y} + rect.height;
}

// The innermost popup under the point; -1 none.
static int32_t LevelAt(int32_t x, int32_t y) {
  for (int32_t level = Popups.count - 1; level >= 0; --level) {
    if (Inside(Popups.open[level].rect, x, y)) return level;
  }
  return -1;
}

// Over a popup the item lights and its submenu opens; over the bar's other
// title its menu takes the place of the open one.
static void Hover(int32_t x, int32_t y) {
  const int32_t level = LevelAt(x, y);
  if (level < 0) {
    const int32_t title = Popups.bar != 0 ? BarTitleAtScreen(Popups.bar, x, y) : -1;
    if (title >= 0 && title != Popups.barTitle) OpenBarTitle(Popups.bar, title, -1);
    return;
  }
  Popup& popup = Popups.open[level];
  const int32_t item = MenuItemAt(popup, x - popup.rect.x, y - popup.rect.y);
  SetHot(level, item >= 0 && MenuItemLive(popup.menu, item) ? item : -1);
  if (Popups.open[level].hot >= 0 && MenuItemSubmenu(popup.menu, popup.hot) != 0) {
    OpenSubmenu(level, -1);
  } else {
    ClosePopupsFrom(level + 1);
  }
}

// A press on no popup closes them all; on the open bar title too, as a
// second click on it does.
static void Press(int32_t x, int32_t y) {
  if (LevelAt(x, y) >= 0) return;
  const int32_t title = Popups.bar != 0 ? BarTitleAtScreen(Popups.bar, x, y) : -1;
  if (title >= 0 && title != Popups.barTitle) {
    OpenBarTitle(Popups.bar, title, -1);
    return;
  }
  ClosePopupsFrom(0);
}

// The left button let go over a live item without a submenu chooses it.
static void Release(int32_t x, int32_t y) {
  const int32_t level = LevelAt(x, y);
  if (level < 0) return;
  const Popup& popup = Popups.open[level];
  const int32_t item = MenuItemAt(popup, x - popup.rect.x, y - popup.rect.y);
  if (item < 0 || !MenuItemLive(popup.menu, item) || MenuItemSubmenu(popup.menu, item) != 0) return;
  ChooseMenuItem(popup.menu, item);
}

static void ActOnStep(const PopupStep& step) {
  const int32_t pressed = step.buttons & ~Popups.buttons;
  const int32_t released = Popups.buttons & ~step.buttons;
  Popups.buttons = step.buttons;
  Hover(step.x, step.y);
  if (Popups.count == 0) return;
  if (step.notches != 0) {
    const int32_t level = LevelAt(step.x, step.y);
    if (level >= 0) Scroll(Popups.open[level], step.notches);
  }
  if (pressed != 0) {
    Press(step.x, step.y);
  } else if ((released & 1) != 0) {
    Release(step.x, step.y);
  }
}

// The owner closing, hiding, rolling up, moving or losing the activation
// takes its popups away; so do the menu or bar they came from going and
// the screen changing its size.
static bool OwnerStill() {
  ScreenWindow* owner = Popups.owner;
  if (GetActiveScreenWindow() != owner || IsWindowHidden(owner) != 0 ||
      IsWindowCollapsed(owner) != 0)
    return false;
  if (GetWindowX(owner) != Popups.ownerX || GetWindowY(owner) != Popups.ownerY) return false;
  // On a screen of another size a popup may no longer lie on it.
  if (GfxScreenWidth() != Popups.screenWidth || GfxScreenHeight() != Popups.screenHeight)
    return false;
  for (int32_t level = 0; level < Popups.count; ++level) {
    if (FindControl(Popups.open[level].menu) == nullptr) return false;
  }
  return FindControl(Popups.root) != nullptr;
}

void CheckPopupOwner() {
  if (Popups.count != 0 && !OwnerStill()) ClosePopupsFrom(0);
}

void RunPopupFrame() {
  CheckPopupOwner();
  PopupStep steps[MaxPopupSteps];
  const int32_t count = Popups.stepCount;
  std::memcpy(steps, Popups.steps, sizeof(PopupStep) * static_cast<size_t>(count));
  Popups.stepCount = 0;
  for (int32_t i = 0; i < count && Popups.count != 0; ++i) ActOnStep(steps[i]);
}

// ---- Keys and the pad ------------------------------------------------------------------

// Left at the first level of a bar's menus turns to the bar's next title;
// elsewhere it backs out, as Escape does.
static void TurnBar(int32_t step) {
  const int32_t titles = BarTitleCount(Popups.bar);
  if (titles < 1) return;
  OpenBarTitle(Popups.bar, (Popups.barTitle + step + titles) % titles, HotFirst);
}

static void Back(bool byLeft) {
  if (byLeft && Popups.count == 1 && Popups.bar != 0) return TurnBar(-1);
  ClosePopupsFrom(Popups.count - 1);
}

static void Forward() {
  const int32_t level = Popups.count - 1;
  const Popup& popup = Popups.open[level];
  if (popup.hot >= 0 && MenuItemSubmenu(popup.menu, popup.hot) != 0) {
    OpenSubmenu(level, NextLiveItem(MenuItemSubmenu(popup.menu, popup.hot), -1, 1));
  } else if (Popups.bar != 0) {
    TurnBar(1);
  }
}

static void Act() {
  const int32_t level = Popups.count - 1;
  const Popup& popup = Popups.open[level];
  if (popup.hot < 0 || !MenuItemLive(popup.menu, popup.hot)) return;
  if (MenuItemSubmenu(popup.menu, popup.hot) != 0) return Forward();
  ChooseMenuItem(popup.menu, popup.hot);
}

static void Move(int32_t step) {
  const int32_t level = Popups.count - 1;
  SetHot(level, NextLiveItem(Popups.open[level].menu, Popups.open[level].hot, step));
}

static void Letter(const char* text) {
  const int32_t level = Popups.count - 1;
  const int32_t item = ItemByLetter(Popups.open[level].menu, Popups.open[level].hot, text);
  if (item >= 0) SetHot(level, item);
}

static void ActOnKey(int32_t scanCode) {
  switch (scanCode) {
    case KeyEscape:
      return Back(false);
    case KeyF10:
      return ClosePopupsFrom(0);
    case KeyLeft:
      return Back(true);
    case KeyRight:
      return Forward();
    case KeyUp:
      return Move(-1);
    case KeyDown:
      return Move(1);
    case KeyEnter:
    case KeySpace:
      return Act();
    default:
      return;
  }
}

int32_t PopupKey(const WindowInput& input) {
  if (Popups.count == 0) return 0;
  if (input.type == WindowEventKeyDown) ActOnKey(input.scanCode);
  if (input.type == WindowEventText && input.text != nullptr && std::strcmp(input.text, " ") != 0)
    Letter(input.text);
  Controls.usedKeys = 1;
  return 1;
}

int32_t PopupPad() {
  if (Popups.count == 0) return 0;
  const bool b = InputPadButtonPressed(PadB) != 0;
  const bool a = InputPadButtonPressed(PadA) != 0;
  const bool up = InputPadButtonPressed(PadUp) != 0;
  const bool down = InputPadButtonPressed(PadDown) != 0;
  const bool left = InputPadButtonPressed(PadLeft) != 0;
  const bool right = InputPadButtonPressed(PadRight) != 0;
  // The shoulders are read as well, so that none waits for after the menu.
  InputPadButtonPressed(PadLeftShoulder);
  InputPadButtonPressed(PadRightShoulder);
  Controls.usedPad = 1;
  if (b) {
    Back(false);
    return 1;
  }
  if (up || down) Move(down ? 1 : -1);
  if (left) Back(true);
  if (right && Popups.count != 0) Forward();
  if (a && Popups.count != 0) Act();
  return 1;
}

// ---- The layer over the windows ----------------------------------------------------------

// A press while popups are open is theirs with its release, even when it
// closed them.
static int32_t NoteMouse(int32_t x, int32_t y, int32_t buttons, int32_t notches, void* data) {
  (void)data;
  const bool pressed = (buttons & ~Popups.noteButtons) != 0;
  Popups.noteButtons = buttons;
  if (DragNoteMouse(x, y, buttons) != 0) return 1;
  if (Popups.count == 0 && Popups.holding == 0) return 0;
  if (pressed) Popups.holding = 1;
  if (buttons == 0) Popups.holding = 0;
  if (Popups.count == 0) return 1;
  if (Popups.stepCount == MaxPopupSteps) --Popups.stepCount;
  Popups.steps[Popups.stepCount++] = {x, y, buttons, notches};
  return 1;
}

static void DrawPopups(void* data) {
  (void)data;
  for (int32_t level = 0; level < Popups.count; ++level) {
    const Popup& popup = Popups.open[level];
    GfxDrawSprite(popup.sprite, popup.rect.x, popup.rect.y);
  }
  DrawDrag();
}

const ScreenLayer PopupLayer = {NoteMouse, DrawPopups, DragCursor};

// ---- The calls -------------------------------------------------------------------------------

int32_t ClosePopups(void) {
  ClosePopupsFrom(0);
  return 1;
}

int32_t GetPopupCount(void) { return Popups.count; }

int32_t GetPopupRect(int32_t index, ControlRect* rect) {
  if (rect == nullptr || index < 0 || index >= Popups.count) return 0;
  *rect = Popups.open[index].rect;
  return 1;
}
