// Vantrel's test kit: a game's own UI tests, from any test framework or a
// plain program, in C or any language that calls C.
//
// A test starts a headless screen on SDL's dummy drivers (no display, no
// sound card), opens its windows as the game does, and runs the game's
// frames. Input is made as a person makes it, at places of the screen: the
// kit queues the events and runs the frames that take them, so each call
// that makes input returns after the game has seen it. Windows are found by
// name or caption and controls by their caption, so that a test clicks "OK"
// rather than a point. The screen or one window is compared with a golden
// PNG file.
//
// Every call returns 1 on success and 0 on failure (pointers and handles null
// or 0); TestKitError then tells why. A call made from inside a frame (from
// the game's frame function or a handler) fails: frames never nest.
#pragma once

#include <stdint.h>

#include "vantrel/controls.h"
#include "vantrel/vantrel.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

// Why the last call of the kit failed, in words ("no control has the caption
// \"OK\""); "" after one that succeeded. Valid until the next call.
const char* TestKitError(void);

// ---- The screen and the frames ---------------------------------------------------
// Selects SDL's dummy video and audio drivers, starts the screen, keyboard and
// mouse services and opens a full screen of width x height, the mouse at
// (0, 0). The frame is the kit's own until TestKitSetFrame.
int32_t TestKitStart(int32_t width, int32_t height);
// Unplugs the virtual pad, closes every window for good (as
// WindowManagerStartup does) and shuts the platform down.
int32_t TestKitStop(void);

// One whole frame of the game as its loop makes it, the flip included: read
// the input, draw, UpdateScreenWindows. Returns nonzero to go on, 0 when the
// game ended (a quit key, say), which makes the kit's call fail.
typedef int32_t (*TestKitFrame)(void* userData);
// The frame every call below runs, with the game's pointer for it; null sets
// the kit's own frame again: clear to the background, UpdateScreenWindows,
// GfxFlip.
int32_t TestKitSetFrame(TestKitFrame frame, void* userData);
// The color (0x00BBGGRR) the kit's own frame clears to; at start 0x007D654F,
// the slate blue of the examples.
int32_t TestKitSetBackground(uint32_t color);
// Runs count frames (0 or more).
int32_t TestKitRunFrames(int32_t count);

// ---- The mouse, at points of the screen ------------------------------------------
// Buttons are 1 (left) and 2 (right). A point must lie on the screen, as the
// mouse can reach no other. Each call ends with one frame unless it says so.
int32_t TestKitMouseMove(int32_t x, int32_t y);
int32_t TestKitMouseDown(int32_t x, int32_t y, int32_t button);  // moves there, then presses
int32_t TestKitMouseUp(int32_t x, int32_t y, int32_t button);    // moves there, then releases
// A press and its release that both fall between two frames.
int32_t TestKitClick(int32_t x, int32_t y, int32_t button);
// Two left clicks, each in its frame, as fast as the frames go.
int32_t TestKitDoubleClick(int32_t x, int32_t y);
// A left press at the start (a frame), steps moves along the line to the end
// (a frame each), and the release there (a frame); steps is 1 or more.
int32_t TestKitDrag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t steps);
// The same drag whole within one frame: press, move and release all fall
// between two frames.
int32_t TestKitDragInFrame(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
// Wheel notches at a point, positive away from the user.
int32_t TestKitWheel(int32_t x, int32_t y, int32_t notches);

// ---- The keyboard ----------------------------------------------------------------
// Keys by the scan codes of vantrel/platform.h (KeyEnter, KeyA, ...); one
// the platform does not know fails. Each call ends with one frame.
int32_t TestKitKeyDown(int32_t scanCode);
int32_t TestKitKeyUp(int32_t scanCode);
int32_t TestKitTapKey(int32_t scanCode);  // down and up between two frames
// Holds a key down: the press (a frame), repeats of the desktop's
// auto-repeat (a frame each), the release (a frame).
int32_t TestKitHoldKey(int32_t scanCode, int32_t repeats);
// Typed UTF-8 text, as the desktop sends it: in pieces of at most 31 bytes
// that end at whole characters, in as few frames as the typed text a frame
// takes allows (255 bytes), the last one after the text.
int32_t TestKitType(const char* text);

// ---- A gamepad -----------------------------------------------------------------
// Plugs in a virtual pad with every standard button and the sticks, starts
// the game controllers when the game has not (InputInitPad) and runs a frame
// with the pad open. One pad at a time.
int32_t TestKitAttachPad(void);
int32_t TestKitDetachPad(void);  // unplugs it and runs a frame
// Pad buttons as in vantrel/platform.h (PadA, PadUp, ...). Each call ends
// with one frame.
int32_t TestKitPadDown(int32_t button);
int32_t TestKitPadUp(int32_t button);
int32_t TestKitTapPad(int32_t button);  // down and up between two frames
// Puts the left stick at (x, y), -32768 to 32767 an axis, positive right and
// down, and leaves it there; (0, 0) lets it go back.
int32_t TestKitPadStick(int32_t x, int32_t y);

// ---- Finding windows and controls ------------------------------------------------
// The open window of that name (SetWindowName), else the one with that
// caption, hidden or not; null when none has it, or when two open windows
// share the caption.
ScreenWindow* TestKitFindWindow(const char* nameOrCaption);
// The window's label, button, check box or radio button with that caption
// (FindControlByCaption); a null window looks through the shown windows from
// the top one down. 0 when none has it.
Control TestKitFindControl(ScreenWindow* window, const char* caption);
// The point of the screen at the middle of what shows of a control: of the
// part of it inside its window's client area and on the screen. 0 when
// nothing of it shows there: hidden, its window hidden or rolled up, out of
// the client area or off the screen, or another window over that point.
int32_t TestKitControlPoint(Control control, int32_t* x, int32_t* y);
// A left click at that point, as TestKitClick makes it.
int32_t TestKitClickControl(Control control);
// Finds the control by its caption, as TestKitFindControl does, and clicks it.
int32_t TestKitClickCaption(ScreenWindow* window, const char* caption);

// ---- Pictures --------------------------------------------------------------------
// The screen's back buffer as the last frame left it, or a window's picture:
// frame, title bar and client area as the window drew them (rolled up, its
// title bar), without what covers it and without the cursor. A control the
// program changed since the last frame shows as the next frame draws it:
// in its window's picture, and on the screen, which then takes the windows
// again (the rest of what the frame left stays). A PNG is written beside
// its file and renamed over it, so a file is the old picture or the new one,
// whole; a write the disk cuts short fails. A path must end in a file name.
int32_t TestKitSaveScreen(const char* path);  // as a PNG file
int32_t TestKitSaveWindow(ScreenWindow* window, const char* path);
// Compares the picture with a golden PNG file: the same size, and each
// channel of each pixel within tolerance (0 for exact) of the golden's. On a
// mismatch the picture is written beside the golden as NAME.actual.png and,
// when the sizes agree, NAME.diff.png marks the pixels that differ in red
// over a dimmed copy of it; the message tells how many differ and where the
// first one is. While the environment variable VANTREL_UPDATE_GOLDENS is
// set to 1, the golden is written anew from the picture instead (1 when
// written). A golden whose file name is empty or only ".png" fails.
int32_t TestKitCompareScreen(const char* golden, int32_t tolerance);
int32_t TestKitCompareWindow(ScreenWindow* window, const char* golden, int32_t tolerance);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif
