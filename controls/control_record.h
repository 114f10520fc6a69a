// The controls' records, their process-wide state and the operations the
// kinds of control share. Only the controls library and its tests include it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vantrel/controls.h"
#include "vantrel/layer.h"
#include "vantrel/theme.h"

// ---- Records ------------------------------------------------------------------
constexpr uint32_t ControlDisabled = 0x01;
constexpr uint32_t ControlHiddenBit = 0x02;
constexpr uint32_t ControlDirty = 0x04;  // to be drawn again at the frame's drawing step
// A drag source: it takes the focus whatever its kind, so that the keys and
// the pad can pick its item up.
constexpr uint32_t ControlDragSourceBit = 0x08;

struct ControlRecord {
  Control id;
  int32_t type;
  ScreenWindow* window;
  int32_t x, y, width, height;  // in the client area
  uint32_t flags;
  char* text;  // the caption, or a kind's text; never null once created
  ControlCallback callback;
  void* userData;
  int32_t changed;  // the latches
  int32_t submitted;
  int32_t focusLost;
  int32_t focusLossUntold;  // lost the focus; the callback has not heard yet
  int32_t option;  // set at creation: a label's alignment, a radio's group, a bar's direction,
                   // a field's character count
  void* state;     // the kind's own record, freed with the control
  // A menu of its window a right press or the Menu key opens; 0 none.
  Control contextMenu;
  char* tooltip;  // shown when the mouse rests on it; null for none
  // Its box and anchors in the automatic layout (auto_layout.h); null for none.
  struct ControlPlace* place;
};

// Some rectangles of a client area; a ninth joins the one it grows least,
// so that the region may come to cover more than was put in, never less.
struct ControlRegion {
  ControlRect rects[8];
  int32_t count;
};

// A window's controls in creation order, which is the Tab order.
struct WindowControls {
  ScreenWindow* window;
  ControlRecord** list;
  int32_t count;
  int32_t capacity;
  Control focus;         // 0 when none
  Control hot;           // under the mouse
  Control pressed;       // took the press the mouse still holds
  int32_t ringShown;     // the focus ring shows: the last focus move came from a key or the pad
  int32_t dirty;         // some control waits to be drawn
  WindowControls* next;  // the windows that have controls, in no order
  // Where controls that moved, hid or went away stood, to be painted with
  // the background at the drawing step.
  ControlRegion uncovered;
  // The client area's own menu, where no control has one; 0 none.
  Control contextMenu;
  // The last right press opened a context menu: its release is used too.
  int32_t menuPress;
  // Its boxes and what they were laid out for (auto_layout.h); null for none.
  struct WindowLayout* layout;
};

// ---- What a kind does ---------------------------------------------------------------
// Results of a kind's input calls, as bits.
constexpr int32_t ControlUsed = 1;    // the event was the control's
constexpr int32_t ControlRedraw = 2;  // its picture changed
constexpr int32_t ControlNotifyChanged = 4;
constexpr int32_t ControlNotifySubmitted = 8;
constexpr int32_t ControlLeave = 16;  // gives the focus up (Escape in a field)

// A mouse event in the control's own coordinates, (0, 0) at its top-left.
struct ControlMouse {
  int32_t type;  // WindowEventPress, Release, Motion or Wheel
  int32_t x, y;
  int32_t button;
  int32_t notches;
  int32_t inside;  // the point lies on the control
  int32_t clicks;  // Press: 2 for the second press of a double click
};

constexpr int32_t PadAxisAcross = 1;  // left and right
constexpr int32_t PadAxisDown = 2;    // up and down

// Modifier bits held while a key came, as TextEditShift and TextEditCtrl.
constexpr int32_t ModShift = 1;
constexpr int32_t ModCtrl = 2;

// Where a control is drawn: its rectangle in the window's sprite, drawing
// already begun there and clipped to it.
struct ControlCanvas {
  int32_t x, y, width, height;
  int32_t focused;  // has the focus in the active window, ring or not
  int32_t ring;     // focused with the focus ring showing
  int32_t hot;
  int32_t pressed;
};

struct ControlKind {
  int32_t focusable = 0;
  // A press on it leaves the focus where it was (a menu bar, worked by the
  // mouse, keeps the keys with the control they were for).
  int32_t pressKeepsFocus = 0;
  int32_t typing = 0;  // takes typed text while focused: the keyboard is the windows' then
  // The gamepad's directions the control takes as arrow keys, as PadAxis
  // bits; the others move the focus.
  int32_t padAxes = 0;
  void (*draw)(ControlRecord& control, const ControlCanvas& canvas) = nullptr;
  int32_t (*mouse)(ControlRecord& control,
                   const ControlMouse& mouse) = nullptr;  // null: takes none
  // A KeyDown (with repeat) or Text event; modifiers as ModShift and ModCtrl.
  int32_t (*key)(ControlRecord& control, const WindowInput& input, int32_t modifiers) = nullptr;
  void (*freeState)(ControlRecord& control) = nullptr;  // null: SysFree(state) is enough
  // The focus came (1) or went (0); null when nothing changes.
  int32_t (*focus)(ControlRecord& control, int32_t gained) = nullptr;
  // Once a frame at the input step while it has the focus in the active
  // window, for what changes without an event (a field's composition).
  void (*frame)(ControlRecord& control) = nullptr;
  // A value set by the program: SetControlValue, SetControlNumber,
  // SetControlRange, SetControlText, AddControlLine, ClearControlLines.
  // Each returns 1 when taken, 0 for a kind without it. Null: no such value.
  int32_t (*setNumber)(ControlRecord& control, double value) = nullptr;
  double (*getNumber)(const ControlRecord& control) = nullptr;
  int32_t (*setRange)(ControlRecord& control, double minimum, double maximum,
                      double step) = nullptr;
  int32_t (*setText)(ControlRecord& control, const char* text) = nullptr;  // null: the caption
  const char* (*getText)(const ControlRecord& control) = nullptr;          // null: the caption
  int32_t (*addLine)(ControlRecord& control, const char* text) = nullptr;
  int32_t (*clearLines)(ControlRecord& control) = nullptr;
  int32_t (*lineCount)(const ControlRecord& control) = nullptr;
  const char* (*line)(const ControlRecord& control, int32_t index) = nullptr;
  // SetControlScroll and GetControlScroll: the position at the top, kept in range.
  int32_t (*setScroll)(ControlRecord& control, int32_t position) = nullptr;
  int32_t (*getScroll)(const ControlRecord& control) = nullptr;
  // Before a drawing step at which the control waits to be drawn, once it asked
  // for it (PrepareBeforeDrawing): may call the program, which may remove the
  // control, so it goes by the handle.
  void (*prepare)(Control control) = nullptr;
  // The cursor over a point of the control, no button held: a Cursor code,
  // or 0 for the kind's usual one (the I-beam where it takes typing).
  int32_t (*cursor)(const ControlRecord& control, int32_t x, int32_t y) = nullptr;
};

// Each kind's table, indexed by its Control kind number.
const ControlKind* KindOf(int32_t type);
extern const ControlKind LabelKind;
extern const ControlKind ButtonKind;
extern const ControlKind CheckBoxKind;
extern const ControlKind RadioKind;
extern const ControlKind SliderKind;
extern const ControlKind TextFieldKind;
extern const ControlKind TextViewKind;
extern const ControlKind ListBoxKind;
extern const ControlKind ScrollBarKind;
extern const ControlKind ProgressKind;
extern const ControlKind ImageKind;
extern const ControlKind MenuKind;
extern const ControlKind MenuBarKind;
extern const ControlKind ComboBoxKind;
extern const ControlKind TreeViewKind;
extern const ControlKind TableKind;
extern const ControlKind TextAreaKind;

// ---- The registry ----------------------------------------------------------------------
// The record of a live handle; null for 0, a removed control or any other value.
ControlRecord* FindControl(Control control);
// A new control in the window with its caption copied and state (already
// allocated, or null) handed over; 0, with the state freed, on failure.
Control AddControl(ScreenWindow* window, int32_t type, int32_t x, int32_t y, int32_t width,
                   int32_t height, const char* text, void* state);
WindowControls* ControlsOf(const ScreenWindow* window);  // null when it has none
// The window's controls, made with the controls' layer on it when it has
// none yet; null for a closed window or when memory runs out.
WindowControls* TakeControlsOf(ScreenWindow* window);
// Frees a control's record and handle, without drawing.
void DropControl(ControlRecord* control);
char* CopyControlText(const char* text);  // "" for null; null when memory runs out
// Replaces an owned string by a copy of text; 0, keeping the old, when no memory.
int32_t ReplaceText(char** owned, const char* text);
// Copies a block into a new one of bytes, the rest zero; null when memory
// runs out, with the old block kept.
void* Regrow(const void* old, size_t oldBytes, size_t bytes);

// Regrows a handle table's slots and their generations to grown entries,
// both or neither; 0, keeping the old ones, when memory runs out.
template <typename Record>
int32_t RegrowHandleSlots(Record**& slots, uint32_t*& generations, int32_t& capacity,
                          int32_t grown) {
  auto* newSlots =
      static_cast<Record**>(Regrow(slots, sizeof(Record*) * capacity, sizeof(Record*) * grown));
  auto* newGenerations = static_cast<uint32_t*>(
      Regrow(generations, sizeof(uint32_t) * capacity, sizeof(uint32_t) * grown));
  if (newSlots == nullptr || newGenerations == nullptr) {
    SysFree(newSlots);
    SysFree(newGenerations);
    return 0;
  }
  SysFree(slots);
  SysFree(generations);
  slots = newSlots;
  generations = newGenerations;
  capacity = grown;
  return 1;
}

// ---- Change, drawing and telling ----------------------------------------------------------
// Marks the control to be drawn at the frame's drawing step.
void MarkDirty(ControlRecord* control);
// What a control covered gets the window's background at the drawing step
// when it moves away, hides or goes; the controls under it are drawn again.
void UncoverRect(const ControlRecord& control);
// Draws every control of the window that waits for it.
void DrawDirtyControls(WindowControls* controls);
// Some control of the window waits to be drawn at the frame's drawing step.
void MarkWindowDirty(WindowControls* controls);
// Sets the latches the result bits ask for and calls the callback; the
// control may be gone afterwards (the callback may remove it or close its
// window), so callers look it up again before any further use.
void NotifyControl(Control control, int32_t result);
// Sets the control's focus-lost latch; its callback hears of it at the next
// TellFocusLosses, once the code that moved the focus is done with it.
void NoteFocusLost(ControlRecord& control);
// Calls back the controls that lost the focus since the last time, at a
// point of the frame where a callback may make any call: after the routing
// of each event and each of the frame's steps. Losses the program made
// between frames are told in the next one.
void TellFocusLosses();
// Draws, leaves the focus and notifies as a kind's input result asks.
int32_t ApplyResult(Control control, int32_t result);
// Gives the control a key and applies what it did; its result bits. The
// control, its window's controls and the window may be gone afterwards.
int32_t SendKey(ControlRecord* control, const WindowInput& input, int32_t modifiers);
// Adds a rectangle to the region.
void AddToRegion(ControlRegion* region, const ControlRect& rect);

// ---- Focus --------------------------------------------------------------------------
bool CanFocus(const ControlRecord* control);
// Moves the window's focus (0 for none), telling both controls and redrawing them.
void SetFocus(WindowControls* controls, Control focus, int32_t showRing);
// The next (forward) or previous focusable control in Tab order, wrapping, a
// radio group counting once (at its chosen radio, or its first); 0 when none.
Control NextInTabOrder(const WindowControls* controls, Control from, int32_t forward);
// The nearest focusable control from one in a direction (dx, dy of -1, 0, 1,
// one of them 0) by the gap between their rectangles, those overlapping
// across the way preferred; with groupOnly, only radios of from's group.
// 0 when none lies that way; the first in Tab order when from is none.
Control NearestInDirection(const WindowControls* controls, Control from, int32_t dx, int32_t dy,
                           int32_t groupOnly);
// Chooses the radio, turning its group's others off, gives it the focus and
// tells the program when it was not chosen; the radio may be gone afterwards.
void MoveChoiceTo(ControlRecord* radio, int32_t showRing);
// Radios of one group in one window.
inline bool SameRadioGroup(const ControlRecord& a, const ControlRecord& b) {
  return a.type == ControlRadio && b.type == ControlRadio && a.window == b.window &&
         a.option == b.option;
}
// Brings the next (forward) or previous shown window to the top and activates it.
void CycleWindows(int32_t forward);
// Turns the windows for each Ctrl+Tab (Ctrl+Shift+Tab back) among the
// frame's keys, whichever window the keys go to.
void CycleWindowsByKeys();

// ---- Drawing helpers in the house look ------------------------------------------------------
uint32_t ControlColor(int32_t index);
// A bevel two pixels wide in the window's frame colors: raised (buttons, thumbs) or sunken
// (fields).
void DrawRaisedBevel(const ControlRecord& control, int32_t x, int32_t y, int32_t width,
                     int32_t height, int32_t pressed);
void DrawSunkenBevel(const ControlRecord& control, int32_t x, int32_t y, int32_t width,
                     int32_t height);
// A dotted rectangle three pixels inside the given one, drawn only where
// it can show: inside shown.
void DrawFocusRing(int32_t x, int32_t y, int32_t width, int32_t height, const ControlRect& shown);
// Paints a part of the client area of the begun drawing (in the picture's
// coordinates, the clip no larger than it) as the window paints its
// background.
void FillClientBackground(ScreenWindow* window, const ControlRect& part);
// Text in one color at (x, y), transparent.
void DrawTextAt(const char* text, int32_t x, int32_t y, uint32_t color);
// The bytes of the line that starts at text and fits width: up to the last
// space that fits, or as many whole characters as fit when no space does (at
// least one, so that wrapping always moves on). A newline ends a line.
int32_t WrapLine(const char* text, int32_t width);
// The color a caption takes: disabled or not.
uint32_t CaptionColor(const ControlRecord& control);
// The slice's text color, else the caption's.
uint32_t ThemedCaptionColor(const ControlRecord& control, const ThemeSlice* slice);
inline bool IsEnabled(const ControlRecord& control) {
  return (control.flags & ControlDisabled) == 0;
}

// A 64-bit sum kept to int32's range.
inline int32_t ClampInt32(int64_t value) {
  return static_cast<int32_t>(value < INT32_MIN ? INT32_MIN
                                                : (value > INT32_MAX ? INT32_MAX : value));
}

// ---- The theme -------------------------------------------------------------------------
// What holds for a control as it is drawn, for the slice it takes.
struct ControlLook {
  bool disabled, pressed, hot, checked, focused;
};
// The one state a control's look takes when several hold: disabled, then
// pressed, hot, checked, focused, else normal.
int32_t ThemeStateOf(const ControlLook& look);
// Disabled, pressed, hot and focused as the canvas and the control say.
ControlLook LookOf(const ControlRecord& control, const ControlCanvas& canvas);
// The part's slice in the state only where the theme gives that state (the
// normal one for ThemeNormal); null otherwise.
const ThemeSlice* GivenThemeSlice(int32_t part, int32_t state);
// Draws the part's slice in the state (its normal one when the state is not
// given) over the rectangle of the begun drawing; null, drawing nothing,
// when the theme leaves the part out.
const ThemeSlice* DrawThemedPart(int32_t part, int32_t state, const ControlRect& rect);
// The slice's text color, or the built-in one when it has none or for null.
uint32_t ThemedText(const ThemeSlice* slice, uint32_t builtIn);
// The slice whose text color a label's caption takes: the label part's in
// the control's state, else, enabled, the client's it lies on; null for none.
const ThemeSlice* LabelTextSlice(const ControlRecord& control);
// From a rectangle's sides to what it holds.
struct ControlInsets {
  int32_t left, top, right, bottom;
};
// The slice's padding, or builtIn on every side for null.
ControlInsets ThemedInsets(const ThemeSlice* slice, int32_t builtIn);
// Makes the theme's font of the controls' text (captions, menus, tooltips)
// or of the fields' text (fields, views, lists) the platform's current one,
// for drawing and measuring alike.
void UseControlsFont();
void UseFieldsFont();
// Notes the theme's look as a window is painted: a look other than the
// last one seen counts up lookEpoch and has the next frame make again the
// pictures made before it (FollowNewLook).
void NoteLook();
// After a new look: open popups close, a shown tooltip and the drag's
// highlight are drawn anew.
void FollowNewLook();

// ---- Process-wide state ----------------------------------------------------------------------
struct ControlsState {
  ControlRecord** slots;  // by handle index; null when free
  uint32_t* generations;  // per slot, bumped at each removal so old handles stay invalid
  int32_t capacity;
  uint32_t colors[ControlColorCount];
  int32_t colorsSet;   // colors holds the program's table, else the defaults
  int32_t navKeysOff;  // navigation by keys turned off (zero, the default, is on)
  int32_t navPadOff;
  int32_t usedKeys;  // this frame
  int32_t usedPad;
  int32_t modifierKeys;  // which of the four modifier keys the key stream left down, a bit each
  Control lastClick;     // the control the last press went to, for double clicks
  uint32_t lastClickTime;
  int32_t padStarted;
  WindowControls* windows;  // every window's controls, linked through next
  int32_t anyDirty;         // some window's controls wait to be drawn
  uint32_t blinkPhase;
  int32_t padX, padY;          // the stick's direction last frame, for moves on a tilt
  int32_t focusLossesUntold;   // some control's focusLossUntold may be set
  int32_t tellingFocusLosses;  // their callbacks run now
  int32_t inFrame;             // the frame's routing runs: callbacks may be called
  int32_t keysPutOff;          // the last frame put keys off to this one
  int32_t putOffModifierKeys;  // the modifier keys as the keys before them left them
  int32_t altAlone;            // Alt went down and no other key since: its release opens the bar
  uint32_t look;               // the theme's serial as last seen
  int32_t lookSeen;
  uint32_t lookEpoch;   // counts the looks seen after the first
  int32_t lookChanged;  // pictures made before the last new look wait to be made again
};
extern ControlsState Controls;

// Takes the modifier keys as they stood before this frame's first key event.
void FollowModifiersFromFrameStart();
// ModShift and ModCtrl as the keys routed so far leave them.
int32_t HeldModifiers();
// The frame's keys not yet routed wait for the next frame (PutOffWindowKeys),
// where they keep the modifiers held now; 0 when they cannot wait.
int32_t PutOffFrameKeys();
// Counts up each time the caret blinks: shown in even phases.
uint32_t CaretPhase();
