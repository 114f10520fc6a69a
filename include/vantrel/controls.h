// Vantrel controls: labels, buttons, check boxes, radio buttons, sliders,
// text fields, text views, list boxes, tables, scroll bars, progress bars,
// images, menu bars and combo boxes inside windows, with keyboard and gamepad focus,
// and menus and drop-down lists that open as popups over every window.
//
// A control belongs to a window and lives in its client area, at a rectangle
// in client coordinates. Controls are drawn into the window's picture when
// they change, never once per frame; a window's repaint (its paint handler)
// draws them again over what the handler painted. A window's controls go
// with it when it closes.
//
// Handles are numbers: 0 is no control, and a handle stays invalid once its
// control is removed (it is never given out again). Any handle may be passed
// to any call: an invalid one makes the call return 0 (or "", or null) and do
// nothing. Results are 1 on success and 0 on failure, as in vantrel.h.
//
// What a user did reaches the program two ways, both always on: a latch per
// control that reads once (ControlChanged, ControlSubmitted), and a callback.
#pragma once

#include <stdint.h>

#include "vantrel/vantrel.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

typedef uint32_t Control;

enum {
  ControlLabel = 1,
  ControlButton = 2,
  ControlCheckBox = 3,
  ControlRadio = 4,
  ControlSlider = 5,
  ControlTextField = 6,
  ControlTextView = 7,
  ControlListBox = 8,
  ControlScrollBar = 9,
  ControlProgress = 10,
  ControlImage = 11,
  ControlMenu = 12,  // shown only as a popup
  ControlMenuBar = 13,
  ControlComboBox = 14,    // a drop-down list
  ControlMessageBox = 15,  // a message box's own control: its text and its choice
  ControlTreeView = 16,    // items under items, expanded and collapsed
  ControlTable = 17,       // rows of cells under a header of columns
  ControlTextArea = 18,    // a multi-line text field
};

// ---- Creating -------------------------------------------------------------------
// Each returns the new control's handle, 0 for a closed or null window, a
// width or height below 1, or when memory runs out. Texts are copied; null
// is "". Controls take the focus in creation order.
enum { AlignLeft = 0, AlignCenter = 1, AlignRight = 2 };
// Text wrapped to the label's width at spaces, cut at the bottom.
Control CreateLabel(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                    const char* text, int32_t align);
// Acts when a press on it is released over it; Space or Enter when focused.
Control CreateButton(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                     const char* text);
Control CreateCheckBox(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                       const char* text);
// Radio buttons of one window with the same group number: one of them is on.
// Arrows move the choice within the group; Tab stops at the group once.
Control CreateRadioButton(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                          const char* text, int32_t group);
// Horizontal, from 0 to 100 in steps of 1 until SetControlRange.
Control CreateSlider(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height);
// One line of at most maxCharacters code points (1 to 256). Enter submits
// the line as it stands (see ControlSubmitted); Escape gives the focus up.
Control CreateTextField(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                        int32_t maxCharacters);
// Several lines of text to edit, wrapped at spaces to the width left of a
// scroll bar, up to 16 MiB (what passes is cut). Enter makes a new line,
// Escape gives the focus up, Tab moves it on; arrows, Home, End (Ctrl: the
// text's ends), the page keys, Shift to select, Ctrl+C, X and V with the
// clipboard, Ctrl+Z and Ctrl+Y (or Ctrl+Shift+Z) to undo and redo, a click,
// a drag and a double click (a word); the view follows the caret, the wheel
// and the bar scroll. The pad's up and down move the caret a row, on past
// the ends. SetControlText and GetControlText are the text ("\r\n" and "\r"
// become "\n", tabs spaces, other control bytes go, malformed UTF-8 is
// U+FFFD; the caret then at its start, no undo); GetControlValue and
// SetControlValue the caret's byte offset; GetControlLineCount the wrapped
// rows; GetControlScroll and SetControlScroll the row at the top. Changed
// and FocusLost are told as for a text field. In a layout box it asks for a
// text view's size. 0 as CreateLabel.
Control CreateTextArea(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height);
// Read-only lines, wrapped to the width, with a scroll bar.
Control CreateTextView(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height);
// A click on an item, the arrows, Home, End and the page keys change the
// selection (changed); a double click on the selected item, Enter, Space or
// the pad's A choose it (submitted); the wheel and the bar only scroll.
Control CreateListBox(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height);
// Vertical (nonzero) or horizontal; ranges 0 to 100 with a page of 10 until set.
Control CreateScrollBar(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                        int32_t vertical);
Control CreateProgressBar(ScreenWindow* window, int32_t x, int32_t y, int32_t width,
                          int32_t height);
// Shows the sprite at the rectangle's top-left corner, cut to it; the sprite
// stays the program's and must outlive the control (or be replaced first).
Control CreateImage(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                    GfxSprite sprite);

// ---- Rows from the program and tables ---------------------------------------------------
// Writes the text (UTF-8) of the program's row item, in column (0 for a list box), into text,
// size bytes with its closing zero; what is longer is cut. Asked only for the rows about to
// show, at the frame's drawing step before the controls are drawn (and by GetTableCell and a
// sort by text); it may make any call.
typedef void (*ItemTextSource)(Control control, int32_t item, int32_t column, char* text,
                               int32_t size, void* userData);
// The list box's items become count rows the source tells (its own items are dropped, the
// selection kept when below count, else none); selection, keys, pad and wheel work as with
// its own, GetControlLine gives the items shown ("" for others), AddControlLine is refused,
// ClearControlLines goes back to its own (none). Calling it again says the rows changed. A
// null source goes back to its own, empty. 0 for no list box or a count below 0.
int32_t SetListBoxSource(Control list, int32_t count, ItemTextSource source, void* userData);
// A table: a header of columns over rows of cells, a row selected as a list box's item
// (GetControlValue and SetControlValue are the program's row, -1 none; changed, submitted by
// a double click, Enter, Space or the pad's A), Up, Down, the page keys, Home and End move the
// selection, Left and Right scroll across, bars for both ways once the rows or the columns do
// not fit. Dragging a header's right edge sizes its column (down to TableMinColumnWidth); a
// click on a header sorts by it, again the other way, a triangle showing which. Only the rows
// that show are drawn. GetControlLineCount gives the rows, ClearControlLines drops them all,
// SetControlScroll the position shown at the top. 0 as CreateLabel.
Control CreateTable(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height);
enum { TableMostColumns = 64, TableMinColumnWidth = 12, TableMostColumnWidth = 1 << 16 };
// Appends a column with its caption, its width kept from TableMinColumnWidth to
// TableMostColumnWidth; 0 past TableMostColumns or when memory runs out.
int32_t AddTableColumn(Control table, const char* caption, int32_t width);
int32_t GetTableColumnCount(Control table);
int32_t SetTableColumnWidth(Control table, int32_t column, int32_t width);  // kept in range
int32_t GetTableColumnWidth(Control table, int32_t column);                 // 0 outside
// Appends a row of the table's own with count cells copied (null ones ""; more than the
// columns are kept for columns added later, missing ones are ""); 0 for a table with a source,
// count outside 0 to TableMostColumns, 16777216 rows already, or no memory.
int32_t AddTableRow(Control table, const char* const* cells, int32_t count);
int32_t SetTableCell(Control table, int32_t row, int32_t column, const char* text);
// The text of a row's cell, own or from the source (valid until the next call or change);
// "" outside.
const char* GetTableCell(Control table, int32_t row, int32_t column);
// The table's rows become rows (up to 16777216) the source tells, its own dropped; calling
// it again says they changed; a null source goes back to its own (none). 0 as above.
int32_t SetTableSource(Control table, int32_t rows, ItemTextSource source, void* userData);
// Orders two of the program's rows by a column: below 0 when rowA comes first, above when
// rowB does. It may make any call.
typedef int32_t (*TableComparator)(Control table, int32_t column, int32_t rowA, int32_t rowB,
                                   void* userData);
// Sorts go by the comparator from now on; null sorts by text (runs of digits by their value,
// letters of either case alike). Rows that compare equal keep their order. 1; 0 for no table.
int32_t SetTableComparator(Control table, TableComparator comparator, void* userData);
// Sorts by column now, ascending or descending, as a click on its header does (-1: the rows'
// own order); the selection stays with its row. Rows added or changed are sorted again
// before the next drawing. 0 for no table, a column outside, or when the program's call
// removed the table or memory runs out (the order is then the one before).
int32_t SortTable(Control table, int32_t column, int32_t descending);
int32_t GetTableSortColumn(Control table);     // -1 for none or no table
int32_t IsTableSortDescending(Control table);  // 1 when sorted descending
// The program's row shown at a position from the top in the present order; -1 outside.
int32_t GetTableRowAt(Control table, int32_t position);

// ---- Laying out -----------------------------------------------------------------
// Rows of equal cells down a column: each ControlLayoutNext gives the next
// cell, left to right, then the next row.
typedef struct ControlLayout {
  int32_t left, top, width;  // the column
  int32_t rowHeight, spacing;
  int32_t columns;  // cells in each row from now on
  int32_t row, cell;
  int32_t rowTop;
} ControlLayout;
typedef struct ControlRect {
  int32_t x, y, width, height;
} ControlRect;
ControlLayout ControlLayoutColumn(int32_t left, int32_t top, int32_t width, int32_t rowHeight,
                                  int32_t spacing);
// From the next row on, rows of that many cells (1 or more) of that height.
int32_t ControlLayoutRow(ControlLayout* layout, int32_t columns, int32_t rowHeight);
int32_t ControlLayoutNext(ControlLayout* layout, ControlRect* cell);

// ---- Automatic layout -------------------------------------------------------------
// Boxes place controls by their contents instead of rectangles. Each window
// has its own box, a column over its client area (below a menu bar along its
// top), padded; inside it rows, columns and grids of cells, each cell a
// control or another box. A control's preferred size comes from its text in
// the controls' font at the UI scale and its kind's padding (a field's from
// its character count, up to 40; an image's from its sprite); other kinds
// keep the size they had when placed. Everything is placed again by itself,
// at the next frame or repaint, when the client area changes size, a text or
// list in a box changes, a control in a box hides, shows or goes, or the
// theme, a font or the UI scale changes; never when nothing changed. A
// rectangle read with GetControlRect is the layout's as it stands then
// (between drawings). A hidden control's cell takes no room; a cell gets at
// least its size along its box and is narrowed across to the room there is.
// Sizes in units; spacing and padding 4 and 8 unless set.
typedef uint32_t LayoutBox;  // 0 is none; a removed box's handle is never given out again
enum { BoxColumn = 1, BoxRow = 2, BoxGrid = 3 };
enum { LayoutMaxDepth = 16 };  // boxes nested below the window's box, at most
// A cell's place in the room its box gives it: across, down, both filled,
// and growing (a weight of 1 of the room left along its box; in a grid its
// column's and row's share).
enum {
  CellLeft = 0,
  CellCenter = 1,
  CellRight = 2,
  CellTop = 0,
  CellMiddle = 4,
  CellBottom = 8,
  CellFillAcross = 16,
  CellFillDown = 32,
  CellFill = 48,
  CellGrow = 64,
};
// The window's own box, made at the first call; 0 for a closed or null window.
LayoutBox GetWindowBox(ScreenWindow* window);
// A new box of a kind as the next cell of parent, placed by Cell flags; a
// grid has that many columns (1 or more; ignored otherwise). 0 for no
// parent, another kind, fewer columns, nesting past LayoutMaxDepth, or no memory.
LayoutBox AddLayoutBox(LayoutBox parent, int32_t kind, int32_t columns, int32_t flags);
// Puts the control into the box as its next cell, placed by Cell flags; a
// control already in a box leaves it (the last place wins) and its anchors
// go. The control, so that a control made in the call is placed in one line;
// 0 for no box or control, one of another window, a menu, menu bar or
// message box, or no memory.
Control AddToLayoutBox(LayoutBox box, Control control, int32_t flags);
// A control's cell: Cell flags, a grow weight (0 to 1000; CellGrow alone is
// 1) and the columns it spans in a grid (1 or more; cut at the grid's
// width). 0 for a control in no box or a value outside.
int32_t SetControlCell(Control control, int32_t flags, int32_t grow, int32_t span);
int32_t SetLayoutBoxCell(LayoutBox box, int32_t flags, int32_t grow, int32_t span);  // a box's own
// The gap between cells and the room inside the box's edges (0 to 1000 each;
// -1 keeps the built-in 4 and 8). 0 for no box or a value outside.
int32_t SetLayoutBoxSpacing(LayoutBox box, int32_t spacing, int32_t padding);
// Takes the control out of its box; it stays where it stands. MoveControl
// does the same for a control in a box. 0 for a control in none.
int32_t RemoveFromLayoutBox(Control control);
// Removes the box and the boxes in it; their controls stay where they stand,
// in no box. 0 for no box.
int32_t RemoveLayoutBox(LayoutBox box);
LayoutBox GetControlLayoutBox(Control control);  // the box holding it; 0 for none
// Where the box lies in the client area as last laid out; 0 for no box.
int32_t GetLayoutBoxRect(LayoutBox box, ControlRect* rect);
// The size the control's contents ask for, into the two (either may be
// null); 0 for no control or a menu, or while a drawing is begun.
int32_t GetControlPreferredSize(Control control, int32_t* width, int32_t* height);
// Gives the client area the window's box's preferred size (controls placed
// by rectangle do not count), its outer top-left corner kept. 0 for a closed
// or null window, one without a box, while a drawing is begun, or when
// ResizeScreenWindow refuses.
int32_t FitWindowToContents(ScreenWindow* window);
// Anchors: a control placed by rectangle keeps its distances to the chosen
// edges of the client area as the window changes size, measured when set and
// after each MoveControl; with both of a pair it stretches (left and right:
// across), with neither it stays. Its size never goes below 1; growing back
// gives the old rectangle back.
enum { AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8 };
// Anchor bits (0 for none). 0 for no control, a menu, a menu bar, one in a
// box, other bits, or no memory.
int32_t SetControlAnchors(Control control, int32_t anchors);
int32_t GetControlAnchors(Control control);  // its Anchor bits; 0 for none

// ---- Values -----------------------------------------------------------------------
// The caption (label, button, check box, radio), the text (field), or the
// whole text (view, lines joined by "\n"). The text stays valid until the
// control changes.
int32_t SetControlText(Control control, const char* text);
const char* GetControlText(Control control);
// Check box and radio 0 or 1 (setting a radio on turns its group's others
// off), slider (rounded), list box (selected item, -1 none), scroll bar
// (position), progress bar. Values are kept in range.
int32_t SetControlValue(Control control, int32_t value);
int32_t GetControlValue(Control control);
// The slider's, scroll bar's and progress bar's value unrounded.
int32_t SetControlNumber(Control control, double value);
double GetControlNumber(Control control);
// Slider: minimum to maximum in steps from minimum (0 for any value; keys
// and the wheel then move a hundredth of the range), the last whole step
// ending the range; scroll bar: 0 to maximum with a page of step; progress
// bar: minimum to maximum. 0 when maximum is below minimum, step below 0, a
// value is not finite or the range is too wide for a double.
int32_t SetControlRange(Control control, double minimum, double maximum, double step);
// Text view: one more line at the bottom, which may hold "\n" (kept in view
// unless the user scrolled up); a view keeps its last 1000 lines, dropping
// the oldest, and takes none longer than 1 MiB. List box: one more item.
int32_t AddControlLine(Control control, const char* text);
int32_t ClearControlLines(Control control);  // text view or list box emptied
int32_t GetControlLineCount(Control control);
const char* GetControlLine(Control control, int32_t index);  // list item; "" outside
// List box: the item shown at the top; text view: the wrapped row shown at
// the top, which at the last one follows new lines again and above it stays
// put. Kept from 0 to the last position that still fills the view; setting
// it is no user's change. Both give 0 for other kinds and invalid handles.
int32_t SetControlScroll(Control control, int32_t position);
int32_t GetControlScroll(Control control);
int32_t SetControlImage(Control control, GfxSprite sprite);  // image; null shows nothing

// ---- What happened ------------------------------------------------------------------
enum {
  ControlEventChanged = 1,    // the user changed its value or text
  ControlEventSubmitted = 2,  // a button acted, Enter in a field, a list item chosen
  ControlEventFocusLost = 3,  // a text field lost the focus (not its window the activation)
};
// Nonzero once after each change, submission or loss of the focus, then 0
// until the next. A field's submitted line is its text at Enter: what is
// typed after Enter in the same frame waits for the next frame, so after
// the frame that submits, GetControlText gives that line and the next frame
// brings the rest, a line at a time when several Enters came together.
int32_t ControlChanged(Control control);
int32_t ControlSubmitted(Control control);
int32_t ControlFocusLost(Control control);
// Called as it happens, from inside the frame's event routing, after the
// control took the change; it may make any call. A loss of the focus is
// told there too, once the event that moved the focus is done, or in the
// next frame when the program moved it (FocusControl, HideControl,
// EnableControl). Null removes it.
typedef void (*ControlCallback)(Control control, int32_t event, void* userData);
int32_t SetControlCallback(Control control, ControlCallback callback, void* userData);

// ---- State --------------------------------------------------------------------------
int32_t EnableControl(Control control, int32_t enabled);  // disabled ones look it and ignore input
int32_t IsControlEnabled(Control control);
int32_t HideControl(Control control, int32_t hide);  // hidden: not drawn, no input, no focus
int32_t IsControlHidden(Control control);
// Gone for good, its rectangle painted with the window's background.
int32_t RemoveControl(Control control);
int32_t MoveControl(Control control, int32_t x, int32_t y, int32_t width, int32_t height);
int32_t GetControlRect(Control control, ControlRect* rect);
int32_t GetControlType(Control control);  // one of the Control kinds; 0 when invalid
ScreenWindow* GetControlWindow(Control control);
// The control under a point of the window's client area; 0 when none.
Control GetControlAt(ScreenWindow* window, int32_t x, int32_t y);
// The window's first label, button, check box or radio button, in creation
// order, whose caption is exactly caption (hidden and disabled ones count);
// 0 when none is, or for a null caption.
Control FindControlByCaption(ScreenWindow* window, const char* caption);

// ---- Focus and navigation -------------------------------------------------------------
// One control of each window holds its focus; the active window's takes the
// keys and the gamepad. The focus ring shows after a key or the gamepad moved
// the focus, and hides on a click.
int32_t FocusControl(Control control);  // 0 for a disabled or hidden control
Control GetFocusedControl(ScreenWindow* window);
// Tab and Shift+Tab move through the active window's controls (a radio group
// once, at its chosen radio or else its first), Ctrl+Tab and Ctrl+Shift+Tab
// through the windows; an arrow the focused control does not use, the D-pad
// and the left stick move to the nearest control that way by the gap between
// their rectangles, a gap across the way counting double (on the pad a radio
// moves the choice within its group first), A acts, B leaves, the shoulders
// cycle windows. Both on by default; turning one off leaves the control's
// own keys (typing, arrows in a list) as they are.
int32_t SetControlNavigation(int32_t keys, int32_t pad);
// After UpdateScreenWindows: whether the controls used a key or the gamepad
// in that frame, for a game that shares them. While a text field of the
// active window has the focus, IsKeyboardOwnedByWindows is 1 as well, held
// keys included. While a window with controls is active and pad navigation
// is on, the controls take the presses of A, B, the D-pad and the shoulders
// (InputPadButtonPressed no longer reports them to the game). A key a control
// used stays in the keyboard snapshot: a game acting on InputKeyPressed asks
// ControlsUsedKeys too (the Escape that leaves a field).
int32_t ControlsUsedKeys(void);
int32_t ControlsUsedPad(void);
// Whether the pad is the windows' now, asked as IsKeyboardOwnedByWindows is:
// 1 while a shown active window has controls and pad navigation is on; the
// controls then take A, B, the D-pad, the shoulders and the left stick, so a
// game that asks does not walk its hero with the stick under a menu.
int32_t ControlsOwnPad(void);
// Whether the controls take the presses of one pad button (a Pad number of
// vantrel/platform.h) now: A, B, the D-pad and the shoulders while
// ControlsOwnPad is 1, Y too while the keys or pad carry an item or the
// active window's focused control is a drag source and no mouse button is
// held; 0 for other buttons.
int32_t ControlsOwnPadButton(int32_t button);
// 1 while the active window's focused control takes the arrow keys (a text
// field, list box, slider or radio button); the game then leaves them alone.
int32_t ControlsOwnArrows(void);
// 1 when the controls act on a press of that key (a Key of vantrel/platform.h)
// now beyond IsKeyboardOwnedByWindows: the drag's pick key on a drag source
// focused in the active window while no mouse button is held, Escape while
// the mouse carries an item, any key while the keys carry one; 0 otherwise
// and for a code outside 1 to 0xFF.
int32_t ControlsOwnKey(int32_t scanCode);

// ---- Menus and popups ----------------------------------------------------------------
// Popups lie over every window and under the cursor; they are no windows (the
// stacking list and saved layouts never hold them). One window's popups are
// open at a time, a menu and its submenus; they close when it closes, and at
// the next frame when it hid, rolled up, moved, changed its size or lost the
// activation; and on a press outside them, which no window then sees, nor its
// release. While they are open the mouse,
// the active window's keys and the pad are theirs: arrows or the D-pad move, Enter, Space or A act,
// Escape or B back out a level, a letter lights the next item starting with it. A choice closes
// them all, then reports the item's id on the bar or context menu they came from: ControlSubmitted,
// its callback, and GetControlValue (0 until the first choice).
enum { MenuItemCheck = 1, MenuItemChecked = 2, MenuItemDisabled = 4 };
// A menu of the window, shown only when opened; 0 for a closed or null window.
Control CreateMenu(ScreenWindow* window);
// Appends an item: its id (1 or more) is what a choice of it reports; the shortcut text
// (null for none) shows right-aligned; flags are MenuItem bits (a check item turns on a choice).
int32_t AddMenuItem(Control menu, int32_t id, const char* text, const char* shortcut,
                    int32_t flags);
int32_t AddMenuSeparator(Control menu);  // a line between items; 0 for no menu
// An item opening submenu, a menu of the same window; 0 when submenu holds the menu.
int32_t AddSubmenu(Control menu, const char* text, Control submenu);
// The MenuItem flags of the menu's first item with the id; 0 when there is none.
int32_t SetMenuItemFlags(Control menu, int32_t id, int32_t flags);
int32_t GetMenuItemFlags(Control menu, int32_t id);  // 0 also when there is none
// A bar as wide as the client area along its top, following its width as the window resizes
// (unless moved off the right edge); F10 or Alt let go alone opens it; a press on it leaves
// the focus where it was; 0 as CreateLabel.
Control CreateMenuBar(ScreenWindow* window);
// Appends a title opening menu, a menu of the bar's window; 0 otherwise.
int32_t AddMenuBarMenu(Control bar, const char* text, Control menu);
// Opens the menu at a point of its window's client area (below and right of it, the other
// way at an edge), for a right press, raising and activating its window; 0 when hidden.
int32_t OpenContextMenu(Control menu, int32_t x, int32_t y);
int32_t ClosePopups(void);    // closes every popup without a choice; always 1
int32_t GetPopupCount(void);  // the popups open now, a submenu counting one
// Where an open popup lies on the screen, the outermost first; 0 past the last.
int32_t GetPopupRect(int32_t index, ControlRect* rect);

// ---- Context menus on controls and windows ------------------------------------------
// A right press on a control with a menu opens it at the pointer, anywhere else in the client
// area the window's, raising and activating the window; the Menu key or Shift+F10 opens the
// focused control's (else the window's) below that control, or at the client area's corner
// when none has the focus. The press and its release are then the menu's: the window's input
// handler sees neither. A disabled or hidden control counts as none. The choice is reported as
// for OpenContextMenu; the control hiding or going closes it.
// Hangs a menu of the control's window on it (0 removes it); 0 for a menu or another window's.
int32_t SetControlContextMenu(Control control, Control menu);
// Hangs a menu of the window on its client area (0 removes it); 0 for another window's menu.
int32_t SetWindowContextMenu(ScreenWindow* window, Control menu);
// The control whose menu a right press or a key opened last; 0 for a window's, the program's
// OpenContextMenu, or a control since gone.
Control GetContextMenuControl(void);
// ---- Drop-down lists -------------------------------------------------------------------
// A combo box shows its chosen item and opens its list as a popup under it (above it
// when there is no room below), as wide as it and up to 10 rows tall, scrolling for more.
// Items are added as a list box's (AddControlLine, ClearControlLines, GetControlLineCount,
// GetControlLine; adding or clearing closes an open list); GetControlValue and
// SetControlValue are the chosen item (-1 none; setting it closes an open list),
// GetControlText its text ("" for none), SetControlText is refused. A press on it, or
// Space, Enter or the pad's A while it has the focus, opens the list with the chosen item
// lit; in the list the arrows, the page keys, Home, End, the D-pad and the wheel move or
// scroll, a letter lights the next item starting with it, and Enter, Space, A or a click
// choose. A choice closes the list; when it is another item the program hears
// ControlChanged and its callback ControlEventChanged (no Submitted). Escape, B, a press
// outside, and the combo box or its window hiding, moving, changing its size, going
// disabled or losing the activation close it with no change. The wheel over a closed
// combo box is not used (the window's handler gets it) and the arrows and the D-pad move
// the focus on, so that a game's scroll or a pad's move never changes a setting by accident.
// A combo box with no items and none chosen; 0 as CreateLabel.
Control CreateComboBox(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height);
// Opens the list as a press would, raising and activating the window; 0 for no combo box,
// a hidden or rolled-up window, a disabled or hidden combo box, or one without items.
int32_t OpenComboBox(Control combo);
// ---- Tree views ------------------------------------------------------------------------
// Items under items, one to a row in a sunken field, each indented 16 more than its
// parent; an item with children has a box before its text, "+" while collapsed and "-"
// while expanded, and its children's rows follow it while it is expanded. Items are ids
// of 1 or more, never given out again by their tree; 0 as a parent is the top. One item
// is selected, or none: GetControlValue and SetControlValue take its id as well,
// GetControlText gives its text (SetControlText is refused), GetControlLineCount and
// GetControlLine the rows shown and their texts, SetControlScroll and GetControlScroll
// the row at the top, and ClearControlLines removes every item. A press on a box expands
// or collapses its item; a press on a row selects its item, and a second press of a
// double click on the selected item expands or collapses it when it has children and
// submits it when not. Up, Down, Home, End and the page keys move the selection; Right
// expands the selected item, or goes to its first child once it is expanded; Left
// collapses it, or goes to its parent; + and - (the keypad's, or Shift+= and -) expand
// and collapse it, * (the keypad's or Shift+8) expands it and everything under it;
// Enter, Space and the pad's A submit it; the D-pad and the stick move as the arrows do
// (where the tree cannot go that way the focus moves on); the wheel and the bar scroll.
// Collapsing an item that holds the selection under it selects the item. What the user
// selects is told as changed; the program's calls tell nothing. Only the rows shown are
// drawn, so a tree of any size scrolls at once.
// An empty tree view; 0 as CreateLabel.
Control CreateTreeView(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height);
// A copy of text (null is "") as the last child of parent (0: at the top), collapsed;
// its id, or 0 for no tree view, an unknown parent, no memory, or past 1,048,575 items.
int32_t AddTreeItem(Control tree, int32_t parent, const char* text);
// Removes the item and everything under it. A selection among them goes to the item's
// next sibling, else its previous one, else its parent (none at the top). 0 when unknown.
int32_t RemoveTreeItem(Control tree, int32_t item);
int32_t SetTreeItemText(Control tree, int32_t item, const char* text);  // 0: unknown, no memory
const char* GetTreeItemText(Control tree, int32_t item);                // "" for an unknown item
// Expanded (nonzero) or collapsed, children or not: children added later show at once.
int32_t SetTreeItemExpanded(Control tree, int32_t item, int32_t expanded);
int32_t IsTreeItemExpanded(Control tree, int32_t item);           // 0 also for an unknown item
int32_t SetTreeItemData(Control tree, int32_t item, void* data);  // the program's pointer
void* GetTreeItemData(Control tree, int32_t item);                // null when unknown
// Selects the item (0: none), expanding every item above it and scrolling it into view.
int32_t SelectTreeItem(Control tree, int32_t item);
int32_t GetTreeSelection(Control tree);  // the selected item; 0 for none
// Walking the tree: the parent (0 at the top), the first child (of item 0: the first
// item at the top) and the next sibling; 0 for none and for an unknown item.
int32_t GetTreeItemParent(Control tree, int32_t item);
int32_t GetTreeItemChild(Control tree, int32_t item);
int32_t GetTreeItemNext(Control tree, int32_t item);
// The item's part of its row in the client area, from its box's place (16 wide) to the
// row's end; 0 when the row is not shown (under a collapsed item, scrolled away, or
// indented past the field's right edge).
int32_t GetTreeItemRect(Control tree, int32_t item, ControlRect* rect);
// ---- Message boxes ---------------------------------------------------------------------
// A question in a modal window (see SetWindowModal) centred on the screen:
// the title, the text wrapped to at most 400 pixels or what the screen
// leaves (newlines kept; cut at the bottom when the screen is too short)
// and a row of one to three buttons with the program's words, narrowed down
// to their captions and 8 where the row would not fit. A screen too
// small even for that gets the box at its left or top edge, its right or
// bottom end cut off. The default button has the focus:
// Enter, Space or A choose the focused button, and Enter the default while
// none has it; Escape, B and the close box (shown only with a cancel
// button) choose the cancel button. A choice hides the box at once, so the
// input goes back to the windows under it, and is reported on the box's
// handle: ControlSubmitted, its callback (which may make any call, open
// another box among them), and GetControlValue, the button's index (-1
// until a choice). The box's window closes at the start of the next
// UpdateScreenWindows, so read the choice after the frame that made it;
// closing that window or removing the box takes it away unanswered.
// defaultButton and cancelButton are indexes into buttons, or -1 for none.
// 0 for no buttons or more than three, an index out of range, when the
// window cannot be made, or from a handler after the activation froze.
Control OpenMessageBox(const char* title, const char* text, const char* const* buttons,
                       int32_t count, int32_t defaultButton, int32_t cancelButton);
// ---- Tooltips --------------------------------------------------------------------------
// A short text in a box over every window, for a control or a rectangle of a client area: shown
// once the mouse rests 500 ms on it with no button held and no popup open, below and right of
// the cursor (the other way at an edge, wholly on the screen, never under the cursor), wrapped
// at 300 pixels; gone when the mouse moves off it or onto the box, on a press, a key, the wheel,
// a popup opening, or its window moving, hiding, rolling up or closing. After a key or the pad
// moved the focus, the focused control's tooltip shows below it the same 500 ms later, until
// the next move. While a modal window is shown only its own controls and rectangles show one.
// It takes no input.
// The control's tooltip (copied); null or "" removes it. 0 for no control or no memory.
int32_t SetControlTooltip(Control control, const char* text);
const char* GetControlTooltip(Control control);  // "" when it has none, or for no control
// A tooltip for a rectangle of the window's client area, going with the window; where a control
// with a tooltip lies inside it, the control's shows. Its id (1 or more); 0 for a closed or null
// window, a width or height below 1, a null or empty text, or no memory.
int32_t AddWindowTooltip(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                         const char* text);
int32_t RemoveWindowTooltip(ScreenWindow* window, int32_t id);  // 0 when it has no such one
// Where the tooltip shown now lies on the screen; 0 when none shows.
int32_t GetTooltipRect(ControlRect* rect);
// ---- Drag and drop ---------------------------------------------------------------------
// Items carried from a source to a target by the mouse, the keys or the pad.
// A source is a control or a rectangle of a window's client area with a
// payload: a type name of 1 to 32 bytes (no comma) and bytes the library
// copies (0 to DragMaxBytes). A target is a control or a rectangle that
// accepts a list of types. A press on a source the mouse then lies more
// than 4 pixels from, as the crow flies (or held DragHoldTime), picks the item
// up; short of that a click stays a click. The drag picture (the source as
// its window shows it, or a sprite given, drawn keyed: 0x000000 is left out)
// follows the mouse where it was grabbed, over every window and popup and
// under the cursor; windows under it neither raise nor activate. An
// accepting target under it shows a frame 2 pixels wide in the selection
// color just inside its edges, drawn over the picture; the cursor is an
// arrow over it and over no window, from the move that brought it there,
// and says no elsewhere. Letting go over an accepting target drops the item
// there (its enter comes first, even for a drag made between two frames);
// over no window it is a drop on the world; anywhere else, the right button,
// Escape, the source's window closing, hiding or rolling up, the source
// going, hiding or turning disabled, or a popup or a modal window opening
// cancel it. A target that goes, hides or turns disabled under the item
// only hears its leave, and the carry goes on. While a modal window shows,
// only its own sources and targets take part, and no drop is on the world.
// A source is a target of its own type only when made one too; a drop on
// itself then tells it DragEventDrop and DragEventDropped.
typedef uint32_t DragArea;  // a rectangle source or target; 0 is none, never given out again
enum { DragMaxType = 32, DragMaxBytes = 16 << 20 };
enum {
  DragEventEnter = 1,     // the target came under the item (accepting or not)
  DragEventLeave = 2,     // it is no longer under it (the drag moved on or was canceled)
  DragEventDrop = 3,      // the target took the item: type, bytes, size, the point
  DragEventDropped = 4,   // the source: its item went to that target, at the point
  DragEventCanceled = 5,  // the source: the drag ended without a drop
  DragEventWorld = 6,     // the source: its item let go over no window, at the point
};
typedef struct DragEvent {
  int32_t event;          // a DragEvent code
  Control sourceControl;  // the source: a control, or 0 and an area
  DragArea sourceArea;
  Control targetControl;  // the target, both 0 for none (the world, a cancel)
  DragArea targetArea;
  const char* type;   // the payload, valid during the call
  const void* bytes;  // null when size is 0
  int32_t size;
  int32_t accepts;  // the target takes the type (enter, drop)
  int32_t x, y;     // on the screen: the mouse, or by keys and pad the target's middle
} DragEvent;
// Told of each event, from the frame's drawing step; it may make any call
// (remove sources, close windows, cancel). Null removes it. Always 1.
typedef void (*DragCallback)(const DragEvent* event, void* userData);
int32_t SetDragCallback(DragCallback callback, void* userData);
// Makes the control a source of the payload (replacing the last one); a
// source takes the focus whatever its kind, so that the keys and the pad
// reach it. A null type stops it being one. 0 for an invalid control, a type too long, empty
// or with a comma, null bytes with a size above 0, a size outside 0 to
// DragMaxBytes, or no memory.
int32_t SetControlDragSource(Control control, const char* type, const void* bytes, int32_t size);
// Makes the control a target for the types in a comma-separated list
// ("sword,potion": one call sets them all, so a target's list is replaced
// whole); null stops it being one. 0 for an invalid control, no memory, or
// a name in the list that is empty or too long.
int32_t SetControlDropTarget(Control control, const char* types);
// The same for a rectangle of the window's client area (controls on it come
// first). A new area's handle; 0 as above, or for a null window or rect or
// a width or height below 1. The area goes with its window.
DragArea AddWindowDragSource(ScreenWindow* window, const ControlRect* rect, const char* type,
                             const void* bytes, int32_t size);
DragArea AddWindowDropTarget(ScreenWindow* window, const ControlRect* rect, const char* types);
int32_t RemoveDragArea(DragArea area);  // 0 for an unknown one
// The picture the source's drag shows instead of its own look (null for its
// look), drawn keyed. The library holds the sprite, never freeing it, while
// the control or area is a source with that picture and while its item is
// carried: a new payload keeps it, SetControlDragSource(c, NULL) or removing
// the area forgets it; freeing it while held is the program's fault.
int32_t SetControlDragPicture(Control control, GfxSprite sprite);  // 0 when no source
int32_t SetDragAreaPicture(DragArea area, GfxSprite sprite);       // 0 when no source area
// A press held this long without moving picks the item up too; 0, the
// default, waits for the mouse to move. 0 for a negative time.
int32_t SetDragHoldTime(int32_t milliseconds);
// The key that picks up the focused source control of the active window:
// Insert by default, a key no control uses and typing never makes, so that
// Enter and Space still act and letters still type. The pad's Y does the
// same, a press of that frame only (one made while the focus was elsewhere
// stays the game's). Neither picks up while a mouse button is held (a window
// moved, a slider dragged). Then the arrows or
// the D-pad, Tab and Shift+Tab move between the targets that accept the
// item, Ctrl+Tab and the shoulders to the next window's; Enter, Space or A
// drop, Escape or B cancel. 0 for a code outside the keyboard's.
int32_t SetDragPickKey(int32_t scanCode);
// Ends a drag (or a press that may become one) without a drop; 1 when one ran.
int32_t CancelDrag(void);
// 0 for none, 1 while the mouse carries an item, 2 while the keys or pad do.
int32_t GetDragState(void);
// Where the drag picture lies on the screen now; 0 while no item is carried.
int32_t GetDragPictureRect(ControlRect* rect);

// ---- Colors ----------------------------------------------------------------------------
// Bevels take the window's frame colors; the rest comes from this table.
enum {
  ControlColorFace = 0,          // buttons, thumbs
  ControlColorHotFace = 1,       // a button under the mouse
  ControlColorText = 2,          // captions
  ControlColorDisabledText = 3,  // captions of disabled controls
  ControlColorField = 4,         // inside fields, lists, views, boxes, tracks
  ControlColorFieldText = 5,
  ControlColorSelection = 6,  // selected text and items
  ControlColorSelectionText = 7,
  ControlColorFocus = 8,   // the focus ring
  ControlColorBar = 9,     // a progress bar's fill
  ControlColorCaret = 10,  // the caret and the input method's underline
  ControlColorDisabledFace = 11,
  ControlColorCount = 12,
};
// Copies ControlColorCount colors (0x00BBGGRR); null restores the defaults.
// Shows as each control is drawn next. Always 1.
int32_t SetControlColors(const uint32_t* colors);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif
