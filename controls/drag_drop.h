// Drag and drop between controls and rectangles of windows: what the rest
// of the controls call into. Only the controls library and its tests
// include it.
#pragma once

#include <cstdint>

#include "controls/control_record.h"

// Moves of the mouse from the press that still leave a click a click.
constexpr int32_t DragThreshold = 4;
// Mouse steps noted in one frame while the mouse carries an item; past it
// the last one is replaced, so the final position and buttons still count.
constexpr int32_t MaxDragSteps = 64;

// A source or target: a control's, or a rectangle of a window's client area.
struct DragSpot {
  DragArea area;    // 0 for a control's
  Control control;  // 0 for an area
  ScreenWindow* window;
  ControlRect rect;            // an area's, in the client area
  int32_t source;              // 1 a source, 0 a target
  char type[DragMaxType + 1];  // a source's type
  char* types;                 // a target's list, owned
  void* bytes;                 // a source's payload, owned; null when size is 0
  int32_t size;
  GfxSprite picture;  // the program's, or null for the source's look
};

enum : int32_t { DragIdle = 0, DragMouse = 1, DragKeys = 2, DragPressed = 3 };

struct DragStep {
  int32_t x, y, buttons;
};

// A carry that ended, as its events tell it: the source, the payload (owned
// when the source went), the target it was over and where.
struct DragEnding {
  Control sourceControl;
  DragArea sourceArea;
  char type[DragMaxType + 1];
  const void* bytes;
  void* owned;
  int32_t size;
  Control toldControl;
  DragArea toldArea;
  int32_t toldX, toldY;
  int32_t keys;  // the keys carried it: a target's leave lies at its middle
  int32_t x, y;  // the mouse as it ended
};

// The one drag of the screen: idle, a press on a source, an item carried
// by the mouse, or by the keys and pad.
struct DragState {
  int32_t phase;
  Control sourceControl;  // the source, as a spot's identity
  DragArea sourceArea;
  ScreenWindow* sourceWindow;
  int32_t pressX, pressY;  // on the screen
  uint32_t pressTime;
  int32_t x, y;          // the mouse now, on the screen
  int32_t grabX, grabY;  // from the picture's top-left corner
  int32_t begun;         // the picture is made, the source's press let go
  GfxSprite picture;
  int32_t pictureOwned;  // cut from the window, or scaled: freed with the drag
  int32_t pictureKeyed;  // the program's picture, copied without its 0x000000
  int32_t pictureWidth, pictureHeight;
  char type[DragMaxType + 1];
  const void* bytes;  // the source's, or owned when the source went mid-drag
  void* owned;
  int32_t size;
  Control hoverControl;  // the target under the item, or the keys' focused one
  DragArea hoverArea;
  int32_t hoverAccepts;
  ControlRect hoverRect;  // on the screen
  ControlRect hoverClip;  // its window's client area on the screen
  DragStep steps[MaxDragSteps];
  int32_t stepCount;
  int32_t routed;       // began in this frame's routing: its mouse events are its steps
  int32_t noteButtons;  // as the last noted step held them
  int32_t holding;      // ended with a button held: the steps are ours until all are up
  int32_t endingWaits;  // the source's window closed: the carry's cancel waits for a frame
  DragEnding waiting;
  int32_t holdMs;
  int32_t pickKey;
  DragCallback callback;
  void* userData;
  // The target the program heard enter last, so that a move of the keys and
  // a move of the mouse both tell leave and enter in the drawing step.
  Control toldControl;
  DragArea toldArea;
  int32_t toldX, toldY;   // the point its enter carried
  int32_t pendingDrop;    // Enter or A while the keys carry an item
  int32_t pendingCancel;  // Escape or B, or a press while the keys carry one
  int32_t routeButtons;   // the buttons as the routed events of a drag begun there leave them
  ControlRect homeRect;   // the source on the screen as the drag began
  // The highlight's sides, bars in the selection color as long as the screen
  // is wide and high, made once a drag and copied cut to each side.
  GfxSprite barAcross;
  GfxSprite barDown;
  // A theme's drop target picture in place of the bars: the slice over the
  // target, cut to the part of it on its client area (litRect, on the
  // screen), made for the target at litFor; null when there is none.
  GfxSprite lit;
  ControlRect litRect;
  ControlRect litFor;
  DragArea nextArea;
  DragSpot* spots;
  int32_t spotCount;
  int32_t spotCapacity;
  int32_t padYPresses;  // the presses of Y this frame brought that are the windows'
};
extern DragState Drag;

// A mouse step of the layer over every window; 1 takes it from the windows.
int32_t DragNoteMouse(int32_t x, int32_t y, int32_t buttons);
// Draws the highlight and the drag picture over everything else.
void DrawDrag();
// The cursor over the layer while the mouse carries an item: an arrow over a
// target that takes it, the no cursor elsewhere; 0 at other times.
int32_t DragCursor(int32_t x, int32_t y, void* layerData);
// A window's mouse event for the drag; 1 takes it from the controls.
int32_t DragMouseInput(WindowControls* controls, const WindowInput& input);
// A key for the drag (the pick key on a focused source, or any key while
// the keys carry an item); 1 when taken.
int32_t DragKey(WindowControls* controls, const WindowInput& input, int32_t modifiers);
// The pad's presses for the drag; 1 when it took them.
int32_t DragPad(WindowControls* controls);
// 1 while the keys carry an item: Ctrl+Tab then walks targets, not windows.
int32_t DragOwnsKeys();
// 1 when DragPad would read Y now: while the keys carry an item, or on the
// focused source of these controls while the mouse carries none and no
// mouse button is held.
int32_t DragWantsPadY(const WindowControls* controls);
// 1 when DragKey would act on a press of the key now: any key while the keys
// carry an item, Escape while the mouse carries one, the pick key on the
// focused source of these controls while no mouse button is held.
int32_t DragWantsKey(const WindowControls* controls, int32_t scanCode);
// At the start of the frame's input step: notes the presses of Y this
// frame's snapshot brought while Y is the windows', for DragPad.
void TakeFramePadY();
// Acts on the frame's noted steps and the changes the program made; at the
// frame's drawing step, where the program's callback may make any call.
void RunDragFrame();
// The window closed: its spots go, and a drag from it is canceled.
void DragForgetWindow(const ScreenWindow* window);
// Lets go of every spot and the drag, as at load.
void ResetDrag();
// A carried item's highlight takes the look in use.
void RemakeDragPictures();
// At the frame's drawing step, once the carried item's target is known: the
// theme's picture of the highlight is made for it where the theme gives one.
void KeepDragHighlight();
