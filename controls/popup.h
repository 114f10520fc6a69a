// The popups over every window: the stack of open menus and lists, where a
// popup goes on the screen, and what the menus and combo boxes share with
// it. Only the controls library and its tests include it.
#pragma once

#include <cstdint>

#include "controls/control_record.h"

// Deeper than any menu a person walks, and room for a few more levels.
constexpr int32_t MaxPopups = 16;
// Mouse steps noted in one frame's mouse step; past it the last one is
// replaced, so the final position and buttons still count.
constexpr int32_t MaxPopupSteps = 64;

// Which side of its anchor a popup opens on first: below it (a bar's menu,
// a context menu at a point), or beside it (a submenu at its item).
constexpr int32_t PopupBelow = 0;
constexpr int32_t PopupBeside = 1;

// A popup opened from the keys or the pad lights its first live item.
constexpr int32_t HotFirst = -2;

// Where a popup of a size goes by an anchor on a screen: on its first side,
// or the other way (above, left) when that side lacks the room, always
// wholly on the screen; cut to the screen when larger.
ControlRect PlacePopup(const ControlRect& anchor, int32_t width, int32_t height, int32_t side,
                       int32_t screenWidth, int32_t screenHeight);

struct Popup;

// What the stack asks of a kind of popup; a menu's and a combo box's list
// answer in their own files.
struct PopupKind {
  int32_t (*itemCount)(Control control);
  // The popup's size as it opens.
  void (*size)(Control control, int32_t* width, int32_t* height);
  // The item at a point of the popup; -1 for none (a border, a separator row).
  int32_t (*itemAt)(const Popup& popup, int32_t x, int32_t y);
  // Where the item's row lies in the popup, from its top.
  int32_t (*itemTop)(const Popup& popup, int32_t item);
  int32_t (*rowHeight)(Control control, int32_t item);
  // The last first-item a popup cut short scrolls to.
  int32_t (*lastTop)(const Popup& popup);
  // Can be lit and acted on.
  bool (*live)(Control control, int32_t item);
  // The item a key lights from the lit one; NoKeyTarget for a key that moves nothing.
  int32_t (*keyTarget)(const Popup& popup, int32_t scanCode);
  // The next live item after from whose text starts with the letter; -1 none.
  int32_t (*byLetter)(Control control, int32_t from, const char* text);
  // The item chosen: the popups close first, then the program is told, so
  // that its callback may make any call.
  void (*choose)(Control control, int32_t item);
  void (*draw)(const Popup& popup);
  // The item's submenu; null for a kind without them, whose popup Left
  // and Right leave alone.
  Control (*submenu)(Control control, int32_t item);
  // A mouse step on the popup's own parts (a list's scroll bar), in its
  // coordinates; true when they took it. Null: it has none.
  bool (*mouse)(Popup& popup, const ControlMouse& mouse);
  // While the popup is open it goes when this says no (a combo box hidden,
  // disabled or moved); null: while the control lives.
  bool (*stands)(Control control);
  // Where the rows of items end in the popup, from its top; null: inside
  // a bevel of 2.
  int32_t (*rowsEnd)(const Popup& popup);
  // Over an arrow row of a popup cut short, at a point of the popup: scrolls
  // an item that way when one is due and gives the way (-1 up, 1 down);
  // 0 elsewhere. Null: it has none.
  int32_t (*arrowRow)(Popup& popup, int32_t x, int32_t y);
  int32_t wheelRows;  // items a notch of the wheel scrolls
};

constexpr int32_t NoKeyTarget = -3;

struct Popup {
  Control control;  // the menu, or the combo box whose list it is
  const PopupKind* kind;
  ControlRect rect;  // on the screen
  int32_t hot;       // the item under the mouse or the keys; -1 none
  int32_t top;       // the first item shown, in a popup cut short
  GfxSprite sprite;  // drawn when it changes, copied each frame
};

struct PopupStep {
  int32_t x, y, buttons, notches;
};

struct PopupStack {
  Popup open[MaxPopups];  // innermost last
  int32_t count;
  ScreenWindow* owner;
  int32_t ownerX, ownerY;             // where the owner stood at the opening
  int32_t ownerWidth, ownerHeight;    // its client area's size then
  int32_t screenWidth, screenHeight;  // the screen's size then
  Control root;                       // hears the choice: the bar, context menu or combo box
  Control bar;                        // the bar the menus hang from; 0 for a context menu
  int32_t barTitle;                   // the bar's title whose menu is open
  int32_t noteX, noteY;               // where the last noted step stood
  int32_t atX, atY;                   // where the last acted-on step stood
  PopupStep steps[MaxPopupSteps];
  int32_t stepCount;
  int32_t noteButtons;  // the buttons as the last noted step held them
  int32_t buttons;      // as the last acted-on step held them
  int32_t holding;      // a press came while popups were open; steps are theirs until all are up
};
extern PopupStack Popups;

// ---- The stack -------------------------------------------------------------------
// Opens a menu of the owner's as the stack's first popup at a screen anchor,
// closing any open before; hot is the item lit first (-1 none). 0 when it
// cannot be made.
int32_t OpenPopupMenu(Control menu, Control root, Control bar, int32_t barTitle,
                      const ControlRect& anchor, int32_t hot);
// Opens the combo box's list as the stack's only popup at a screen anchor,
// closing any open before; hot is the item lit first (-1 none). 0 when it
// cannot be made.
int32_t OpenPopupList(Control combo, const ControlRect& anchor, int32_t hot);
// Closes the popups from that level (0 all) up, telling nobody.
void ClosePopupsFrom(int32_t level);
void ClosePopupsOf(const ScreenWindow* window);
// Acts on the mouse steps noted since the last frame and on the owner's
// changes; at the frame's steps.
void RunPopupFrame();
// Closes the popups when their owner closed, hid, rolled up, moved or lost
// the activation, or their menu went.
void CheckPopupOwner();
// A key for the open popups; 1 while any is open (all keys are theirs).
int32_t PopupKey(const WindowInput& input);
// The gamepad's presses for the open popups; 1 while any is open.
int32_t PopupPad();
// The layer over every window the controls set.
extern const ScreenLayer PopupLayer;

// Whether an item's text starts with what was typed: one ASCII letter in
// either case, or else the same bytes.
bool StartsWithTyped(const char* text, const char* typed);

extern const PopupKind MenuPopup;
extern const PopupKind ComboListPopup;

// ---- What a menu gives the stack -----------------------------------------------------
int32_t MenuItemCount(Control menu);
// The popup's size for all of the menu's items.
void MenuSize(Control menu, int32_t* width, int32_t* height);
// The item at a point of the popup; -1 for none (a border, a separator row).
int32_t MenuItemAt(const Popup& popup, int32_t x, int32_t y);
// The last first-item a menu cut to the screen scrolls to: its last item
// then shows at the bottom.
int32_t MenuLastTop(const Popup& popup);
// Where the rows of items end in the popup, from its top: above the arrow
// row of a menu cut to the screen.
int32_t MenuRowsEnd(const Popup& popup);
// Where the item's row lies in the popup, from its top.
int32_t MenuItemTop(const Popup& popup, int32_t item);
int32_t MenuRowHeight(Control menu, int32_t item);
// Can be lit and acted on: not a separator, not disabled.
bool MenuItemLive(Control menu, int32_t item);
Control MenuItemSubmenu(Control menu, int32_t item);
// The next live item after from (before, when step is -1), wrapping; -1 none.
int32_t NextLiveItem(Control menu, int32_t from, int32_t step);
// The next live item after from whose text starts with the letter; -1 none.
int32_t ItemByLetter(Control menu, int32_t from, const char* text);
// The item chosen: a check item turns, the root takes its id; the popups
// close first, then the root is told, so its callback may make any call.
void ChooseMenuItem(Control menu, int32_t item);
void DrawMenuPopup(const Popup& popup);
// ---- What a bar gives the stack ------------------------------------------------------
int32_t BarTitleCount(Control bar);
// The bar's title at a screen point; -1 none.
int32_t BarTitleAtScreen(Control bar, int32_t x, int32_t y);
// Opens the title's menu below it; hot is the item lit first (-1 none).
int32_t OpenBarTitle(Control bar, int32_t title, int32_t hot);
// The next title after from whose text starts with the letter; -1 none.
int32_t BarTitleByLetter(Control bar, int32_t from, const char* text);
// The bar shows the open title lit, or none.
void MarkBar(Control bar);
// The bar's root takes the chosen item's id.
void NoteBarChoice(ControlRecord& bar, int32_t id);
// F10 opens the window's first bar at the title its focus is on (the first
// until a title is walked to or opened); 0 when it has none.
int32_t OpenWindowBar(WindowControls* controls);
// The window's bars that reach the client area's right edge follow its width.
void FitMenuBars(WindowControls* controls);
// ---- Context menus the controls open -------------------------------------------------
// A right press at a point of the client area over a control (null: none)
// opens the control's menu, else the window's; 1 when one opened, and its
// release is then used too.
int32_t OpenContextMenuByPress(WindowControls* controls, const ControlRecord* under,
                               const WindowInput& input);
// The Menu key or Shift+F10 opens the focused control's menu, else the
// window's; 1 when one opened.
int32_t OpenContextMenuByKey(WindowControls* controls, const WindowInput& input);
// False once the control a menu open now was opened for hid or went.
bool ContextMenuSourceStill();
// The popups start over: no control's menu is remembered.
void ForgetContextMenuSource();
