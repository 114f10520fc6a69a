// Vantrel: windows on a game's page-flipped screen.
//
// A program opens a screen through the platform layer, opens windows here and
// calls UpdateScreenWindows once per drawn frame. Vantrel owns every window
// from its opening until it is closed or the program ends; a program holds
// windows only as opaque pointers. Results are 1 on success and 0 on failure, pointers null on
// failure; a null window makes an operation return 0 and do nothing. Positions
// and sizes are in units of the UI scale (vantrel/theme.h): pixels at scale
// 1, two pixels across at scale 2.
#pragma once

#include <stdint.h>

#include "vantrel/platform.h"

#ifdef __cplusplus
extern "C" {
#endif
// The shared library exports the names declared here and nothing else.
#pragma GCC visibility push(default)

typedef struct ScreenWindow ScreenWindow;

// A window's callback. The one event is WindowEventPaint: paint the client
// area, whose top-left corner is (clientX, clientY) in the window's sprite.
// Returns nonzero when it handled the event.
typedef int32_t (*WindowEventHandler)(ScreenWindow* window, int32_t event, int32_t clientX,
                                      int32_t clientY);
enum { WindowEventPaint = 1 };

// ---- Open flags ---------------------------------------------------------------
enum {
  FlagSpare1 = 1,         // recorded, no effect
  FlagSpare2 = 2,         // recorded, no effect
  FlagSizeable = 4,       // resize cursors over the frame; forces the frame
  FlagHidden = 8,         // opens hidden, inactive and not raised
  FlagTitleBar = 16,      // a title bar with the caption
  FlagBorderless = 32,    // no bevelled frame (unless sizeable)
  FlagCloseBox = 64,      // a close box at the right of the title bar; the caption ends before it
  FlagCollapsible = 128,  // a double click on the title bar rolls it up
  FlagSizeCorners = 256,  // with FlagSizeable: a frame corner resizes both ways
  FlagModal = 512,        // opens modal, as SetWindowModal makes it
};
// A flags value of 0 means FlagTitleBar: a framed window with a title bar.

// ---- Start-up and the frame -----------------------------------------------------
// Resets the manager state; runs by itself before main. A program that calls
// it again closes every open window for good; 0, changing nothing, from inside
// a handler.
int32_t WindowManagerStartup(void);
// Starts the sprite, keyboard and mouse services, stopping at the first that
// fails; 1 when all three run.
int32_t InitScreenSystems(void);
// One frame: takes the keyboard and mouse snapshots, lets the mouse act on the
// windows, copies the visible windows to the back buffer bottom to top and draws
// the cursor over them. Never clears the back buffer. 1, or 0 without doing
// anything when called from inside a handler: frames never nest.
int32_t UpdateScreenWindows(void);

// ---- Windows ------------------------------------------------------------------
// Opens a window whose client area is width x height with its outer top-left
// corner at (x, y), activates and raises it (unless FlagHidden) and returns it.
// The title is copied; null gives no caption. Null when memory or the sprite
// runs out, or when the outer size or position does not fit in 32 bits.
ScreenWindow* OpenScreenWindow(int32_t x, int32_t y, int32_t width, int32_t height, int32_t flags,
                               const char* title);
// Hides (nonzero hide) or shows a window; it keeps its place, and an active
// window stays active while hidden, unless it is modal (see SetWindowModal).
// 0 for a modal window when handlers may no longer move the activation.
int32_t HideScreenWindow(ScreenWindow* window, int32_t hide);

// ---- Colors -------------------------------------------------------------------
// Copies 30 colors (0x00BBGGRR) into the color scheme; null restores the
// defaults. Windows take the new colors at their next activation change; client
// areas keep the color they were painted with. Always 1.
int32_t SetWindowColors(const uint32_t* colors);
// Paints every open window anew, hidden ones too: frame and title bar in its
// colors and active state, the client area through its paint handler, and
// what a layer draws over it (the controls). Shows a new scheme at once, from
// the next frame on. Always 1.
int32_t RepaintScreenWindows(void);

// ---- Wheel beeps ----------------------------------------------------------------
// Each wheel notch beeps, 800 Hz away from the user and 1000 Hz towards. The
// queued mode plays the same beeps while the frames go on; at most a second
// of them waits, the rest are dropped.
enum {
  WheelBeepsWait = 0,    // the default: each beep holds the frame for its 50 ms
  WheelBeepsQueued = 1,  // played by the audio device, one after another
  WheelBeepsOff = 2,     // silent
};
// Chooses how wheel notches sound; 0 for any other mode, which changes nothing.
int32_t SetWheelBeeps(int32_t mode);

// ---- The cursor -------------------------------------------------------------------
enum {
  CursorNone = 0,      // none shown: no mouse this frame, or the pointer away from the screen
  CursorArrow = 1,     // over windows and the background
  CursorSizeWE = 2,    // the horizontal double arrow, over a sizeable window's side
  CursorSizeNS = 3,    // the vertical one, over its top or bottom
  CursorSizeNWSE = 4,  // diagonal, over the top-left and bottom-right corners (FlagSizeCorners)
  CursorSizeNESW = 5,  // the other diagonal, over the top-right and bottom-left corners
  CursorIBeam = 6,     // where a layer above says text is typed (a text field)
  CursorNo = 7,        // where the layer over every window says a drop would not be taken
};
// The cursor the last frame chose, for a program that shows the system's.
int32_t GetMouseCursor(void);
// Zero: Vantrel draws no cursor of its own (the program shows the system's);
// nonzero, the default, draws it again. Always 1.
int32_t SetSoftwareCursor(int32_t drawn);

// ---- Beyond the basics: content, stacking, geometry and colors per window --------
// A frame drag on a sizeable window resizes it live: the dragged edge follows
// the mouse and the opposite edge stays. The client area never gets smaller
// than 96 x 24 pixels unless the window's own limits say otherwise. With
// FlagSizeCorners the frame's bands within 8 pixels of a corner move both
// edges that meet there. A drag, by the title bar or the frame, holds the
// window its press took: raising or opening another window does not change
// it, and it ends when that window closes, hides or rolls up (the button
// then does nothing until it is let go).

int32_t SetWindowEventHandler(ScreenWindow* window, WindowEventHandler handler);
// Calls the window's handler at once to repaint its client area; 1 when it
// handled the paint. The result shows from the next frame on.
int32_t RepaintWindowClient(ScreenWindow* window);
GfxSprite GetWindowSprite(
    const ScreenWindow* window);  // the picture a handler paints into; null once closed
int32_t GetWindowX(const ScreenWindow* window);  // outer top-left corner on the screen
int32_t GetWindowY(const ScreenWindow* window);
int32_t GetWindowOuterWidth(const ScreenWindow* window);  // frame and title bar included
int32_t GetWindowOuterHeight(const ScreenWindow* window);
int32_t GetWindowClientWidth(const ScreenWindow* window);
int32_t GetWindowClientHeight(const ScreenWindow* window);
int32_t IsWindowHidden(const ScreenWindow* window);  // 1 hidden, 0 shown or null
int32_t IsWindowActive(const ScreenWindow* window);  // 1 for the active window
// Raises and activates a window, as a press on it does. Under a shown modal
// window it only rises to the top of its band, below the modal one, and
// gives 0 (a modal window under another does not move).
int32_t RaiseScreenWindow(ScreenWindow* window);
// Puts a window at the bottom of the stack (a topmost one at the bottom of
// the topmost ones); when it was active, the highest shown window takes over.
int32_t LowerScreenWindow(ScreenWindow* window);
// Moves a window's outer top-left corner; 0 when its far edges would leave
// the int32 range.
int32_t MoveScreenWindow(ScreenWindow* window, int32_t x, int32_t y);
// Gives the client area a new size: a new picture, repainted through the
// handler. 0, with the old size and picture kept, when it cannot be made.
int32_t ResizeScreenWindow(ScreenWindow* window, int32_t width, int32_t height);
// Client size limits for resizing by the frame; 0 keeps the built-in bound.
int32_t SetWindowSizeLimits(ScreenWindow* window, int32_t minWidth, int32_t minHeight,
                            int32_t maxWidth, int32_t maxHeight);
// A topmost window stays above every other but the modal ones; raising one
// of the others puts it on top of them but below the topmost ones. Marking
// raises the window (a modal one stays where it is).
int32_t SetWindowTopmost(ScreenWindow* window, int32_t topmost);
// A table of 30 colors of the window's own (copied), or null for the shared
// scheme; it shows from the window's next repaint.
int32_t SetWindowOwnColors(ScreenWindow* window, const uint32_t* colors);
// Paints frame and title bar for another outer size (0, 0 turns it off), from
// the next repaint on; the picture and the point test keep the real size.
int32_t SetWindowAltSize(ScreenWindow* window, int32_t width, int32_t height);

// ---- Beyond the basics: input to windows, closing and collapsing -----------------
// Handlers may make any call on any window, their own included. A window
// closed inside a handler answers 0 (or null) to every call that would change
// it until it is freed. Activated and Deactivated come to each window in
// turn, and once the call or frame that ran the handlers returns, the last a
// window heard agrees with GetActiveScreenWindow. Handlers nested more than 16 deep
// are not called.
//
// Events a window's input handler gets. Mouse positions are in client-area
// coordinates, (0, 0) at the client area's top-left corner. Mouse and key
// events reach windows in the order the input came, after the frame's own
// behaviour (raise, move, resize, the close box): a frame that moves or
// resizes a window gives no window mouse events. Keys and text come in one
// stream, each piece of text between the keys it came between.
enum {
  WindowEventPress = 2,    // a button went down on the client area
  WindowEventRelease = 3,  // it came up; to the window its press went to
  WindowEventMotion = 4,   // over the client area, or anywhere while a press holds
  WindowEventWheel = 5,    // notches over the window; used ones do not beep
  WindowEventKeyDown = 6,  // scanCode, while active and asking for keys; repeat for auto-repeat
  WindowEventKeyUp = 7,
  WindowEventText = 8,          // text: a piece of UTF-8 typed, as the desktop sent it
  WindowEventActivated = 9,     // it became the active window
  WindowEventDeactivated = 10,  // it no longer is
  WindowEventResized = 11,      // x, y: the new client size, already painted
  WindowEventClose = 12,        // its close box was clicked; unused, the window hides
  WindowEventMoved = 13,        // x, y: the new outer top-left corner on the screen
  WindowEventCollapsed = 14,    // rolled up to its title bar
  WindowEventExpanded = 15,     // rolled back down
  WindowEventMouseEnter = 16,   // the mouse came over the client area (x, y)
  WindowEventMouseLeave = 17,   // it left the client area, or a move or resize took the mouse
};

typedef struct WindowInput {
  int32_t type;      // one of the WindowEvent codes above
  int32_t x, y;      // mouse position in the client area
  int32_t button;    // Press and Release: 1 left, 2 right
  int32_t scanCode;  // KeyDown and KeyUp
  int32_t notches;   // Wheel: positive away from the user
  const char* text;  // Text: valid during the call only; "" for other events
  int32_t repeat;    // KeyDown: 1 for the desktop's auto-repeat of a held key, else 0
} WindowInput;

// Returns nonzero when it used the event. userData is the program's own pointer.
typedef int32_t (*WindowInputHandler)(ScreenWindow* window, const WindowInput* input,
                                      void* userData);
// Installs the input handler (null removes it) and the pointer given back with each event.
int32_t SetWindowInputHandler(ScreenWindow* window, WindowInputHandler handler, void* userData);
// The program's own pointer for the window, the one the input handler gets:
// set here or with the input handler, read from any handler (null when none).
int32_t SetWindowUserData(ScreenWindow* window, void* userData);
void* GetWindowUserData(const ScreenWindow* window);
// A new caption (copied; null for none), shown at once in the title bar. 0,
// with the old one kept, when the copy cannot be made.
int32_t SetWindowTitle(ScreenWindow* window, const char* title);
const char* GetWindowTitle(const ScreenWindow* window);  // the caption, or null without one
// The open windows in stacking order, bottom first, hidden ones too; null
// past the last: for walking every window, as a test looking for a caption.
ScreenWindow* GetOpenScreenWindow(int32_t index);
// No window is active afterwards, as after a press on the background, so the
// keys go back to the game. 0 when handlers may no longer move the activation,
// or while a modal window is shown.
int32_t DeactivateScreenWindows(void);
// Nonzero asks for key and text events while the window is active and shown.
int32_t SetWindowKeyInput(ScreenWindow* window, int32_t wanted);

// Who owns the input, asked after UpdateScreenWindows. 1 when the mouse is over
// a shown window or held by a press that began on one (a move, a resize, a
// press held on a client area), when a press that began on a window went
// down or up in the frame (a click that hid or closed its window, or a
// message box's), or a modal window is shown: the game should then leave
// the mouse alone.
int32_t IsMouseOwnedByWindows(void);
// 1 when the active window asked for keys, or a layer above it (the
// controls) takes them, or a modal window is shown: the game should then
// leave the keyboard alone.
int32_t IsKeyboardOwnedByWindows(void);
ScreenWindow* GetScreenWindowAtPoint(int32_t x, int32_t y);  // topmost shown window there, or null
ScreenWindow* GetActiveScreenWindow(void);                   // null when none is active
// 1 when the last UpdateScreenWindows found the screen at another size than
// the frame before (GfxScreenWidth and GfxScreenHeight tell the new one).
// Windows that would be out of reach then move back until 32 pixels of their
// title bar (or of themselves, without one) lie on the screen, and hear
// WindowEventMoved.
int32_t IsScreenResized(void);

// Closes a window for good: its picture, caption and colors are freed and the
// highest shown window below it becomes active if it was. The pointer must not
// be used afterwards; closing it again gives 0 as long as no window opened
// since has been given the same memory. Inside a handler the window leaves the
// screen at once and its memory is freed once no handler runs.
int32_t CloseScreenWindow(ScreenWindow* window);
// Rolls a window with a title bar up to its title bar (nonzero) or back; the
// client picture is kept. 0 for a window without a title bar.
int32_t CollapseScreenWindow(ScreenWindow* window, int32_t collapse);
int32_t IsWindowCollapsed(const ScreenWindow* window);  // 1 rolled up

// ---- Beyond the basics: modal windows -------------------------------------------
// A modal window is a question the player answers before anything else.
// While one is shown it lies above every other window, the topmost ones
// too, and is the active window: presses on the other windows and on the
// background reach no window and change nothing (no raise, move, resize,
// activation or close), keys go only to it, and both ownership queries
// give 1, so the game stays still. Program calls still move, resize, raise
// and open the windows under it; they stay under it and inactive, and
// DeactivateScreenWindows gives 0. Modal windows stack: the one shown
// highest counts, one marked or opened later lies above the others, and
// once it closes or hides the activation goes to the highest shown window
// below it, the next modal one first. Hidden modal windows do not count.

// Marks a window modal (nonzero) or lets it go. Marking raises it above
// every other window and, when shown, activates it; let go, it rises to
// the top of its own band and keeps the activation unless another modal
// window is shown. 0 when handlers may no longer move the activation.
int32_t SetWindowModal(ScreenWindow* window, int32_t modal);
int32_t IsWindowModal(const ScreenWindow* window);  // 1 marked modal, shown or not
ScreenWindow* GetModalScreenWindow(void);           // the highest shown modal window, or null

// ---- Beyond the basics: names and saved layouts ----------------------------------
// A player's arrangement of the named windows (places, sizes, rolled up,
// hidden, topmost, the stack, the one with the keys) kept in a text file or a program's own buffer
// and brought back at the next start. A window is saved under its name, not
// its caption: a caption is for the player and may change (another language,
// a count of unread lines), a name stays the same from one version of a game
// to the next. Errors give 0 and GetWindowLayoutError tells why.
//
// Limits, which hold together: a layout file is at most 1 MiB, 1024 bytes a
// line and 1024 windows, and the lines it keeps without knowing them take at
// most 785408 bytes as written back, which leaves room for 1024 windows'
// entries; the layout kept in memory holds 1024 windows too, so that
// whatever is saved loads again. At most 1024 windows have names at once. The named windows open
// now always have their entries; the entries kept for windows that are not open fill the room left,
// and when a window named or a layout loaded needs more, the oldest of those are let go.

// Names a window (the name is copied) or, with null, takes its name away. A
// name is 1 to 64 bytes of UTF-8 without control characters or a space at
// either end. 0, and the window has no name afterwards, when another open
// window has that name, the name is not one, 1024 other windows have
// names, or memory runs out. When a layout loaded before holds the name,
// the window takes its place, its client size (when sizeable), rolled up,
// hidden and topmost at once; the program's own place and size stay for
// what the layout leaves out, and for a saved size whose picture cannot be
// made.
int32_t SetWindowName(ScreenWindow* window, const char* name);
const char* GetWindowName(const ScreenWindow* window);  // null without one
ScreenWindow* FindScreenWindow(const char* name);       // the open window of that name, or null

// Saves the named windows open now, and the entries of the others from the
// last load, to a file. The file is written beside the old one and renamed
// over it, so it is always either the old layout or the new one, whole; on
// any failure the old file stays as it was.
int32_t SaveWindowLayout(const char* path);
// Applies a saved layout to the named windows open now and keeps the entries
// of the others for the windows named later. A missing file is no error (1,
// nothing applied). A file that is not a whole, well-formed layout gives 0
// and applies nothing. Places out of reach on the screen of now come back
// onto it; sizes keep to the windows' limits and to 16384 pixels a side.
int32_t LoadWindowLayout(const char* path);
// The same with a program's own buffer: the layout text and a NUL are
// written into buffer; the text's length in bytes, or 0 when it does not
// fit. WindowLayoutBytes tells the size needed, NUL included.
int32_t SaveWindowLayoutToBuffer(char* buffer, int32_t size);
int32_t WindowLayoutBytes(void);
int32_t LoadWindowLayoutFromBuffer(const char* data, int32_t size);
// Why the last layout call failed, with the line for a malformed one ("line
// 7: ..."); "" after one that succeeded. The line alone: 0 when none.
const char* GetWindowLayoutError(void);
int32_t GetWindowLayoutErrorLine(void);
// Saves the layout to path delayMs milliseconds after the last change of a
// named window (a move, resize, roll, hide, a change of the stack), never
// while the mouse drags a window and at most once a frame, and at the
// program's end when a change is still unsaved. A failed save is tried again
// after the delay. Null turns it off. Setting it again first writes a change
// still waiting to the old path (one that cannot be written there waits for
// the new path); for the same path the change waits on, under the new
// delay. 0 for a negative delay or an empty path, changing nothing.
int32_t SetWindowLayoutAutosave(const char* path, int32_t delayMs);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif
