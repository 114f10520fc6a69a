// Vantrel's seam for a layer above the window manager: the controls put
// themselves between the frame and a program's window handlers here. A
// program that installs no layer sees no change.
#pragma once

#include <stdint.h>

#include "vantrel/vantrel.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

// What a layer does for the windows it is set on. Each call may be null.
typedef struct WindowLayer {
  // Sees each of the window's events before its input handler, key and text
  // events of the active window included, asked for or not; nonzero keeps
  // the event from the handler. Runs as a handler does: it may make any call.
  int32_t (*input)(ScreenWindow* window, const WindowInput* input, void* layerData);
  // The client area was painted (by its paint handler or the default); the
  // layer draws its part over it. (clientX, clientY) as the paint handler got.
  void (*painted)(ScreenWindow* window, int32_t clientX, int32_t clientY, void* layerData);
  // The window is closed, or the layer was replaced or removed: the layer
  // lets go of its data, and no call of this layer follows. It runs as a
  // handler does and may make any call, with these answers: the window
  // takes no layer while its layer is told (SetWindowLayer on it gives 0,
  // and so does creating controls on it), a closed window refuses every
  // change, and while WindowManagerStartup closes every window no window
  // opens (OpenScreenWindow gives null).
  void (*closed)(ScreenWindow* window, void* layerData);
  // Nonzero while the layer takes the keyboard for itself (a text field has
  // the focus): the window then owns the keyboard as if it asked for keys.
  int32_t (*ownsKeys)(const ScreenWindow* window, void* layerData);
  // The cursor while the mouse hovers over (x, y) of the client area, no
  // button held: one of the Cursor codes (CursorIBeam over a text field), or
  // 0 for the manager's own choice. Asked in the frame's mouse step; runs as
  // a handler does. Added last, so a record written for fewer calls leaves it null.
  int32_t (*cursor)(const ScreenWindow* window, int32_t x, int32_t y, void* layerData);
} WindowLayer;

// Sets the layer (null removes it; the record must outlive the window) and
// the data given back with each call. A layer replaced or removed is told
// first, through its closed call, as if the window closed.
int32_t SetWindowLayer(ScreenWindow* window, const WindowLayer* layer, void* layerData);
void* GetWindowLayerData(const ScreenWindow* window);           // null when none or closed
const WindowLayer* GetWindowLayer(const ScreenWindow* window);  // null when none or closed
// Where the client area's top-left corner lies in the window's sprite.
int32_t GetWindowClientOrigin(const ScreenWindow* window, int32_t* x, int32_t* y);
// One of the window's 30 scheme colors, its own or the shared one; 0 outside.
uint32_t GetWindowSchemeColor(const ScreenWindow* window, int32_t index);

// Called twice in each UpdateScreenWindows, as a handler runs: FrameLayerInput
// after the keyboard snapshot and before any window hears of the frame, and
// FrameLayerDraw once every window heard, before the windows are drawn on
// the screen. Null removes it.
enum { FrameLayerInput = 1, FrameLayerDraw = 2 };
typedef void (*FrameLayerHook)(int32_t phase);
int32_t SetFrameLayerHook(FrameLayerHook hook);

// A layer over every window, for popups: drawn above the windows and below
// the cursor, and asked about the mouse before any window. A program that
// sets none sees no change. Each call may be null.
typedef struct ScreenLayer {
  // Each mouse step in screen coordinates, as the frame takes them: every
  // button change since the last frame, then the frame's own position and
  // buttons (with the frame's wheel notches; 0 in the others). Nonzero takes
  // the step: no window hears of it, raises, moves or activates by it, and
  // the notches are used. It runs inside the mouse step, where a program's
  // handler may not: it only notes what came and makes no call of the manager.
  int32_t (*mouse)(int32_t x, int32_t y, int32_t buttons, int32_t notches, void* layerData);
  // Draws onto the back buffer over the windows, before the cursor (sprites
  // copied to the screen, or drawing begun on GfxScreenTarget).
  void (*draw)(void* layerData);
  // The cursor at a mouse step it took: one of the Cursor codes, or 0 for
  // the arrow. Asked in the frame's mouse step, where it makes no call of
  // the manager. Added last, so a record written for fewer calls leaves it null.
  int32_t (*cursor)(int32_t x, int32_t y, void* layerData);
  // Nonzero while the layer holds the mouse whatever the next step brings
  // (a popup opened by a key, an item carried): IsMouseOwnedByWindows is 1
  // then, between frames too. Asked by that query; it makes no call of the
  // manager. Null: only the steps it takes hold the mouse.
  int32_t (*holdsMouse)(void* layerData);
} ScreenLayer;
// Sets the layer over every window (null removes it; the record must outlive
// its use) and the data given back with each call. Always 1.
int32_t SetScreenLayer(const ScreenLayer* layer, void* layerData);

// Copies the visible windows, the screen layer and the cursor onto the back
// buffer again, as UpdateScreenWindows does at its end, from the windows'
// pictures as they are now: what was drawn into a window since the last frame shows without
// a frame, for a picture of the screen taken between two. Reads no input
// and tells no window anything. 1; 0, doing nothing, inside a handler.
int32_t RedrawScreenWindows(void);

// From a layer's call inside UpdateScreenWindows before the frame's keys are
// all routed (an input call for a key or text, the frame hook's input phase):
// the frame's keys and text not yet routed wait for the next frame, where
// they come first, in order, to the window that takes the keys then. The
// keyboard snapshot (InputKeyPressed and the rest) is not put off. 0 at any
// other time, or when too many keys wait already (they then go on now).
int32_t PutOffWindowKeys(void);

// The windows in stacking order, bottom first; null past the last. Hidden
// and closed windows are left out.
ScreenWindow* GetStackedWindow(int32_t index);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif
