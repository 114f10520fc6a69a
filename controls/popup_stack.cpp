#include <cstring>

#include "controls/drag_drop.h"
#include "controls/popup.h"
#include "controls/tooltip.h"

// The open popups, one stack for the screen, owned by one window: a menu
// and its submenus, or a combo box's list. They sit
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

static int32_t RowsEnd(const Popup& popup) {
  return popup.kind->rowsEnd != nullptr ? popup.kind->rowsEnd(popup) : popup.rect.height - 2;
}

static bool HotBelowView(const Popup& popup) {
  return popup.kind->itemTop(popup, popup.hot) + popup.kind->rowHeight(popup.control, popup.hot) >
         RowsEnd(popup);
}

// Keeps the lit item of a popup cut short in view, scrolling as little as
// it can: from the lit item at the top back while it still shows whole, so
// that the rows looked at are only those a view holds, however many items.
static void ShowHot(Popup& popup) {
  if (popup.hot < 0) return;
  if (popup.hot <= popup.top) {
    popup.top = popup.hot;
    return;
  }
  const int32_t least = popup.top;
  popup.top = popup.hot;
  while (popup.top > least) {
    --popup.top;
    if (!HotBelowView(popup)) continue;
    ++popup.top;
    return;
  }
}

static Control Submenu(const Popup& popup, int32_t item) {
  return popup.kind->submenu != nullptr ? popup.kind->submenu(popup.control, item) : 0;
}

// The item the key lights; NoKeyTarget when it lights none.
static int32_t KeyTarget(const Popup& popup, int32_t scanCode) {
  return popup.kind->keyTarget(popup, scanCode);
}

// A popup at a place, its picture drawn; false when no picture can be made.
static bool PushPopup(const PopupKind& kind, Control control, const ControlRect& anchor,
                      int32_t side, int32_t hot) {
  if (Popups.count >= MaxPopups || kind.itemCount(control) == 0) return false;
  int32_t width = 0;
  int32_t height = 0;
  kind.size(control, &width, &height);
  Popup popup = {};
  popup.control = control;
  popup.kind = &kind;
  popup.rect = PlacePopup(anchor, width, height, side, GetUiScreenWidth(), GetUiScreenHeight());
  // The first live item is the one Down lights from none.
  popup.hot = -1;
  popup.hot = hot == HotFirst ? KeyTarget(popup, KeyDown) : hot;
  if (popup.rect.width < 1) return false;
  popup.sprite = CreateUiSprite(popup.rect.width, popup.rect.height);
  if (popup.sprite == nullptr) return false;
  ShowHot(popup);
  Popups.open[Popups.count++] = popup;
  kind.draw(Popups.open[Popups.count - 1]);
  return true;
}

static int32_t OpenFirst(const PopupKind& kind, Control control, Control root, Control bar,
                         int32_t barTitle, const ControlRect& anchor, int32_t hot) {
  ControlRecord* record = FindControl(control);
  if (record == nullptr) return 0;
  ClosePopupsFrom(0);
  ScreenWindow* owner = record->window;
  if (!PushPopup(kind, control, anchor, PopupBelow, hot)) return 0;
  Popups.owner = owner;
  Popups.ownerX = GetWindowX(owner);
  Popups.ownerY = GetWindowY(owner);
  Popups.ownerWidth = GetWindowClientWidth(owner);
  Popups.ownerHeight = GetWindowClientHeight(owner);
  Popups.screenWidth = GetUiScreenWidth();
  Popups.screenHeight = GetUiScreenHeight();
  Popups.root = root;
  Popups.bar = bar;
  Popups.barTitle = barTitle;
  // A press already held is not the popups' until it comes again, nor a
  // mouse resting over them until it moves.
  Popups.buttons = Popups.noteButtons;
  Popups.atX = Popups.noteX;
  Popups.atY = Popups.noteY;
  if (bar != 0) MarkBar(bar);
  return 1;
}

int32_t OpenPopupMenu(Control menu, Control root, Control bar, int32_t barTitle,
                      const ControlRect& anchor, int32_t hot) {
  if (GetControlType(menu) != ControlMenu) return 0;
  return OpenFirst(MenuPopup, menu, root, bar, barTitle, anchor, hot);
}

int32_t OpenPopupList(Control combo, const ControlRect& anchor, int32_t hot) {
  if (GetControlType(combo) != ControlComboBox) return 0;
  return OpenFirst(ComboListPopup, combo, combo, 0, -1, anchor, hot);
}

// The level's lit item opens its submenu beside it, unless it is open.
static void OpenSubmenu(int32_t level, int32_t hot) {
  Popup& popup = Popups.open[level];
  const Control submenu = Submenu(popup, popup.hot);
  if (submenu == 0 || !popup.kind->live(popup.control, popup.hot)) return;
  if (Popups.count > level + 1 && Popups.open[level + 1].control == submenu) return;
  ClosePopupsFrom(level + 1);
  const ControlRect anchor = {popup.rect.x, popup.rect.y + popup.kind->itemTop(popup, popup.hot),
                              popup.rect.width, popup.kind->rowHeight(popup.control, popup.hot)};
  PushPopup(MenuPopup, submenu, anchor, PopupBeside, hot);
}

static void SetHot(int32_t level, int32_t hot) {
  Popup& popup = Popups.open[level];
  if (popup.hot == hot) return;
  popup.hot = hot;
  ShowHot(popup);
  popup.kind->draw(popup);
}

// Whether the rows moved.
static bool Scroll(Popup& popup, int32_t notches) {
  const int64_t wanted = int64_t{popup.top} - int64_t{notches} * popup.kind->wheelRows;
  const int32_t last = popup.kind->lastTop(popup);
  const int32_t top = static_cast<int32_t>(wanted < 0 ? 0 : (wanted > last ? last : wanted));
  if (top == popup.top) return false;
  popup.top = top;
  popup.kind->draw(popup);
  return true;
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
static void Hover(int32_t x, int32_t y, bool moved) {
  const int32_t level = LevelAt(x, y);
  if (level < 0) {
    const int32_t title = Popups.bar != 0 && moved ? BarTitleAtScreen(Popups.bar, x, y) : -1;
    if (title >= 0 && title != Popups.barTitle) OpenBarTitle(Popups.bar, title, -1);
    return;
  }
  Popup& popup = Popups.open[level];
  // An arrow row scrolls while the mouse rests on it.
  if (popup.kind->arrowRow != nullptr &&
      popup.kind->arrowRow(popup, x - popup.rect.x, y - popup.rect.y) != 0) {
    ClosePopupsFrom(level + 1);
    return;
  }
  if (!moved) return;
  const int32_t item = popup.kind->itemAt(popup, x - popup.rect.x, y - popup.rect.y);
  SetHot(level, item >= 0 && popup.kind->live(popup.control, item) ? item : -1);
  if (Popups.open[level].hot >= 0 && Submenu(popup, popup.hot) != 0) {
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
  const int32_t item = popup.kind->itemAt(popup, x - popup.rect.x, y - popup.rect.y);
  if (item < 0 || !popup.kind->live(popup.control, item) || Submenu(popup, item) != 0) return;
  popup.kind->choose(popup.control, item);
}

// The innermost popup's own parts (a list's scroll bar) take the steps on
// them and those of a press they hold.
static bool TakenByParts(const PopupStep& step, int32_t pressed, int32_t released) {
  Popup& popup = Popups.open[Popups.count - 1];
  if (popup.kind->mouse == nullptr) return false;
  ControlMouse mouse = {};
  mouse.type = pressed != 0    ? WindowEventPress
               : released != 0 ? WindowEventRelease
                               : WindowEventMotion;
  mouse.x = step.x - popup.rect.x;  // both on the screen
  mouse.y = step.y - popup.rect.y;
  mouse.button = ((pressed | released) & 1) != 0 ? 1 : 0;
  mouse.inside = Inside(popup.rect, step.x, step.y) ? 1 : 0;
  mouse.clicks = 1;
  return popup.kind->mouse(popup, mouse);
}

// Only a mouse that moves lights items: one resting over a popup leaves
// the item the keys or the pad lit (and an arrow row it rests on scrolls).
static void ActOnStep(const PopupStep& step) {
  const int32_t pressed = step.buttons & ~Popups.buttons;
  const int32_t released = Popups.buttons & ~step.buttons;
  const bool moved = step.x != Popups.atX || step.y != Popups.atY;
  Popups.buttons = step.buttons;
  Popups.atX = step.x;
  Popups.atY = step.y;
  const bool parts = TakenByParts(step, pressed, released);
  if (!parts) Hover(step.x, step.y, moved);
  if (Popups.count == 0) return;
  if (step.notches != 0) {
    const int32_t level = LevelAt(step.x, step.y);
    // Rows scrolled under a resting mouse light as if it moved onto them.
    if (level >= 0 && Scroll(Popups.open[level], step.notches) && !parts)
      Hover(step.x, step.y, true);
  }
  if (parts) return;
  if (pressed != 0) {
    Press(step.x, step.y);
  } else if ((released & 1) != 0) {
    Release(step.x, step.y);
  }
}

// The owner closing, hiding, rolling up, moving, changing its size or losing the activation
// takes its popups away; so do the menu, bar or combo box they came from
// going and the screen changing its size.
static bool OwnerStill() {
  ScreenWindow* owner = Popups.owner;
  if (GetActiveScreenWindow() != owner || IsWindowHidden(owner) != 0 ||
      IsWindowCollapsed(owner) != 0)
    return false;
  if (GetWindowX(owner) != Popups.ownerX || GetWindowY(owner) != Popups.ownerY) return false;
  // A smaller window may cut off what a popup hangs from.
  if (GetWindowClientWidth(owner) != Popups.ownerWidth ||
      GetWindowClientHeight(owner) != Popups.ownerHeight)
    return false;
  // On a screen of another size a popup may no longer lie on it.
  if (GetUiScreenWidth() != Popups.screenWidth || GetUiScreenHeight() != Popups.screenHeight)
    return false;
  for (int32_t level = 0; level < Popups.count; ++level) {
    const Popup& popup = Popups.open[level];
    if (FindControl(popup.control) == nullptr) return false;
    // Its picture was made at another UI scale.
    if (GfxSpriteScale(popup.sprite) != GetUiScaleQuarters()) return false;
    if (popup.kind->stands != nullptr && !popup.kind->stands(popup.control)) return false;
  }
  return FindControl(Popups.root) != nullptr && ContextMenuSourceStill();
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
  if (byLeft && Popups.open[Popups.count - 1].kind->submenu == nullptr) return;
  if (byLeft && Popups.count == 1 && Popups.bar != 0) return TurnBar(-1);
  ClosePopupsFrom(Popups.count - 1);
}

static void Forward() {
  const int32_t level = Popups.count - 1;
  const Popup& popup = Popups.open[level];
  if (popup.hot >= 0 && Submenu(popup, popup.hot) != 0) {
    OpenSubmenu(level, HotFirst);
  } else if (Popups.bar != 0) {
    TurnBar(1);
  }
}

static void Act() {
  const int32_t level = Popups.count - 1;
  const Popup& popup = Popups.open[level];
  if (popup.hot < 0 || !popup.kind->live(popup.control, popup.hot)) return;
  if (Submenu(popup, popup.hot) != 0) return Forward();
  popup.kind->choose(popup.control, popup.hot);
}

static void Move(int32_t scanCode) {
  const int32_t level = Popups.count - 1;
  const int32_t target = KeyTarget(Popups.open[level], scanCode);
  if (target != NoKeyTarget) SetHot(level, target);
}

static void Letter(const char* text) {
  const int32_t level = Popups.count - 1;
  const Popup& popup = Popups.open[level];
  const int32_t item = popup.kind->byLetter(popup.control, popup.hot, text);
  if (item >= 0) return SetHot(level, item);
  // A bar's menu without such an item gives the letter to the bar's titles.
  const int32_t title = level == 0 ? BarTitleByLetter(Popups.bar, Popups.barTitle, text) : -1;
  if (title >= 0) OpenBarTitle(Popups.bar, title, HotFirst);
}

static int32_t LowerAscii(int32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

bool StartsWithTyped(const char* text, const char* typed) {
  if (text == nullptr || typed == nullptr || typed[0] == '\0') return false;
  const size_t bytes = std::strlen(typed);
  return bytes == 1 ? LowerAscii(text[0]) == LowerAscii(typed[0])
                    : std::strncmp(text, typed, bytes) == 0;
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
    case KeyEnter:
    case KeySpace:
      return Act();
    default:
      return Move(scanCode);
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
  if (up || down) Move(down ? KeyDown : KeyUp);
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
  Popups.noteX = x;
  Popups.noteY = y;
  // The steps a drag takes, the let-go of its held button among them, are
  // none of the popups': one opened mid-drag does not see that let-go later.
  if (DragNoteMouse(x, y, buttons) != 0) {
    Popups.buttons = buttons;
    return 1;
  }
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
  DrawTooltip();
  DrawDrag();
}

// Open popups and an item the mouse carries hold the mouse, even when a key
// opened them after the frame's mouse step.
static int32_t HoldsMouse(void* data) {
  (void)data;
  return Popups.count != 0 || GetDragState() == 1 ? 1 : 0;
}

const ScreenLayer PopupLayer = {NoteMouse, DrawPopups, DragCursor, HoldsMouse};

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
