// The window manager's records, its process-wide state and its internal
// operations. Only the library and its tests include this header.
#pragma once

#include <cstdint>

#include "vantrel/layer.h"
#include "vantrel/layout_internal.h"
#include "vantrel/platform.h"
#include "vantrel/vantrel.h"

// ---- Window records -------------------------------------------------------------
constexpr uint32_t StateHidden = 0x01;
constexpr uint32_t StateFramed = 0x02;
constexpr uint32_t StateTitleBar = 0x0C;  // a two-bit field; opening writes the value 1
constexpr uint32_t StateTitleBarOne = 0x04;
constexpr uint32_t StateSizeable = 0x10;
constexpr uint32_t StateSpare2 = 0x40;
constexpr uint32_t StateSpare1 = 0x80;
constexpr uint32_t StateAltSize = 0x400;
constexpr uint32_t StateTopmost = 0x800;  // stays above every window without it
constexpr uint32_t StateCloseBox = 0x1000;
constexpr uint32_t StateCollapsible = 0x2000;    // a double click on the title bar rolls it up
constexpr uint32_t StateCollapsed = 0x4000;      // shows only its title bar
constexpr uint32_t StateKeyInput = 0x8000;       // asks for keys while active
constexpr uint32_t StateCloseBoxDown = 0x10000;  // the close box shows pressed
constexpr uint32_t StateClosed = 0x20000;        // out of the list, waiting to be freed
constexpr uint32_t StateSizeCorners = 0x40000;   // a sizeable frame's corners resize both ways
constexpr uint32_t StateLayerLeaving = 0x80000;  // its layer is being told it was let go
constexpr uint32_t StateModal = 0x100000;        // while shown, on top and the only one with input

constexpr int32_t ColorCount = 30;

struct ScreenWindow {
  int32_t altWidth;
  int32_t altHeight;
  int32_t x;
  int32_t y;
  int32_t outerWidth;
  int32_t outerHeight;
  int32_t clientWidth;
  int32_t clientHeight;
  GfxSprite sprite;
  char* title;
  uint32_t* ownColors;
  WindowEventHandler eventHandler;
  uint32_t state;
  // Client size limits for resizing; 0 takes the built-in bounds.
  int32_t minClientWidth;
  int32_t minClientHeight;
  int32_t maxClientWidth;
  int32_t maxClientHeight;
  WindowInputHandler inputHandler;
  void* userData;
  ScreenWindow* nextClosed;  // the windows closed while a handler ran, freed after it
  int32_t painting;          // its paint handlers running now, one inside another
  const WindowLayer* layer;  // the layer above, which sees its events first
  void* layerData;
  char* name;             // what its saved layout is kept under; null for none
  uint64_t repaintRound;  // the RepaintScreenWindows call that last painted it, or opened it
};

// ---- Cursors ----------------------------------------------------------------------
struct CursorImage {
  int32_t width;
  int32_t height;
  int32_t hotspotX;
  int32_t hotspotY;
  const uint32_t* pixels;  // width x height, row by row; 0x000000 is transparent
};

struct CursorSprite {
  GfxSprite sprite;
  int32_t width;
  int32_t height;
  int32_t hotspotX;
  int32_t hotspotY;
};

extern const CursorImage ArrowCursorImage;
extern const CursorImage SizeWECursorImage;
extern const CursorImage SizeNSCursorImage;
extern const CursorImage SizeNWSECursorImage;  // the double arrow from top left to bottom right
extern const CursorImage SizeNESWCursorImage;  // from top right to bottom left
extern const CursorImage IBeamCursorImage;     // over text a layer says can be typed
extern const CursorImage NoCursorImage;        // where a layer says what it carries is not taken

// ---- Drag modes -------------------------------------------------------------------
constexpr int32_t DragNone = 0;
constexpr int32_t DragMove = 1;
constexpr int32_t DragCloseBox = 2;  // the close box is held
constexpr int32_t DragBorderTop = 11;
constexpr int32_t DragBorderRight = 12;
constexpr int32_t DragBorderBottom = 13;
constexpr int32_t DragBorderLeft = 14;
// The corners, for a window that resizes by them: both edges follow the mouse.
constexpr int32_t DragBorderTopLeft = 15;
constexpr int32_t DragBorderTopRight = 16;
constexpr int32_t DragBorderBottomRight = 17;
constexpr int32_t DragBorderBottomLeft = 18;

// The border modes are also the codes HitTestBorder gives for a sizeable frame.
inline bool IsBorderDrag(int32_t mode) {
  return mode >= DragBorderTop && mode <= DragBorderBottomLeft;
}

// ---- Visible parts of the screen, for drawing each pixel once per frame ---------
struct ScreenRect {
  int32_t left, top, right, bottom;  // right and bottom exclusive
};

// A coarse map of the pieces: the screen cut into MapCells bands, each a mask
// of the MapCells columns where some piece lies, so that a window over no
// piece is passed over without looking at the pieces.
constexpr int32_t MapCells = 64;

struct VisibleArea {
  ScreenRect* uncovered;  // the parts of the screen no window drawn so far covers
  int32_t count;
  int32_t capacity;
  int32_t cellWidth;
  int32_t cellHeight;
  uint64_t bands[MapCells];
};

// ---- Events for windows ---------------------------------------------------------------
// The events of one frame wait here until its routing step. More than a frame
// can make from its input (64 button changes, each with a few events); past
// it events are dropped.
constexpr int32_t EventQueueCapacity = 1024;

struct QueuedEvent {
  ScreenWindow* window;  // null once the window was closed
  WindowInput input;
};

// ---- Keys put off to the next frame --------------------------------------------------
// More than a frame's keyboard makes (512 changes, 64 repeats, 255 bytes of
// text), so that keys put off again with the next frame's behind them fit;
// past it a layer's request to put keys off is refused.
constexpr int32_t PutOffKeyCapacity = 2048;
constexpr int32_t PutOffTextBytes = 4096;

struct PutOffKey {
  int32_t kind;  // a KeyEvent kind
  int32_t scanCode;
  int32_t textStart;  // Text: where its bytes and NUL lie in the list's text
};

struct PutOffKeyList {
  PutOffKey keys[PutOffKeyCapacity];
  int32_t count;
  char text[PutOffTextBytes];
  int32_t textBytes;
};

// ---- The manager state: one record for the process, zero at load -----------------
struct ManagerState {
  int32_t frameUpdateStarted;
  int32_t closingAll;  // start-up closes every window: no window opens meanwhile
  // The frame and title bar in effect: the theme's, or the built-in 2 and 18.
  int32_t titleBarHeight;
  int32_t frameWidth;  // the band on each side of a framed window
  // The UI scale in quarters; whether the program chose it, and whether the
  // desktop's was taken, which happens once, when a screen first shows.
  int32_t uiQuarters;
  int32_t uiChosen;
  int32_t uiDesktopRead;
  struct {
    ScreenWindow** slots;  // the WindowList, slot 0 at the bottom
    int32_t capacity;      // WindowListCapacity
    ScreenWindow* active;  // ActiveWindow
  } windows;
  uint32_t colorScheme[ColorCount];
  struct {
    CursorSprite* current;
    CursorSprite* arrow;
    CursorSprite* sizeWE;
    CursorSprite* sizeNS;
    CursorSprite* sizeNWSE;
    CursorSprite* sizeNESW;
    CursorSprite* iBeam;
    CursorSprite* no;
    CursorSprite* background;
    int32_t notDrawn;  // the program shows the system's cursor instead
  } cursors;
  struct {
    int32_t valid;
    int32_t x;
    int32_t y;
    int32_t leftHeld;
    int32_t rightHeld;
    int32_t dragMode;
    ScreenWindow* grabbed;  // the window the press took hold of, while dragMode is not DragNone
    int32_t grabOffsetX;
    int32_t grabOffsetY;
    // The window's position and outer size at the press, for resizing.
    int32_t grabX;
    int32_t grabY;
    int32_t grabWidth;
    int32_t grabHeight;
    ScreenWindow* hotCloseBox;  // the window whose close box the mouse is over, unheld
  } mouse;
  VisibleArea visible;
  int32_t wheelBeeps;  // WheelBeepsWait until a program asks otherwise
  struct {
    QueuedEvent queue[EventQueueCapacity];
    int32_t count;
    int32_t collecting;    // nonzero during the mouse step: events wait for routing
    int32_t handlerDepth;  // handlers running now
    // The window last told it became active and not told otherwise since; the
    // activation events bring it in line with the active window.
    ScreenWindow* toldActive;
    int32_t activationFrozen;  // handlers may no longer move the activation
    ScreenWindow* closed;      // closed while a handler ran, freed once none runs
    ScreenWindow* keyTarget;   // the window this frame's keys go to
    ScreenWindow* capture;     // the window a held press on its client area went to
    int32_t captureButtons;    // the buttons held since that press
    int32_t buttons;           // the buttons as the last mouse step left them
    int32_t pressOnWindow;     // the held buttons went down over a window
    int32_t frameTookButton;   // in this frame's mouse step a window's press went down or up
    int32_t lastX, lastY;      // where the last motion was routed from
    ScreenWindow* wheelTarget;
    int32_t wheel;        // this frame's notches
    ScreenWindow* hover;  // the window whose client area the mouse is over
  } events;
  struct {
    // The keys put off by the last frame, routed first in this one, and the
    // ones this frame puts off; they trade places at each frame.
    PutOffKeyList lists[2];
    int32_t waiting;      // the list that holds the keys put off for the next frame
    int32_t open;         // this frame has not routed its keys yet, or is routing them
    int32_t putOff;       // the frame's keys not yet routed wait for the next frame
    int32_t carriedNext;  // the next put-off key and frame key to route
    int32_t frameNext;
  } keys;
  struct {
    ScreenWindow* window;  // the title bar the last press went to, for a double click
    uint32_t time;
    int32_t x, y;
  } click;
  uint32_t frameTime;        // SysMilliseconds at this frame's mouse step
  FrameLayerHook frameHook;  // the layer's step in each frame
  struct {
    const ScreenLayer* layer;  // over every window: popups
    void* data;
    int32_t tookLast;  // it took the frame's last mouse step
  } screenLayer;
  uint64_t repaintRound;  // RepaintScreenWindows calls so far
  struct {
    int32_t width, height;  // the screen's size at the last frame; 0 before any
    int32_t resized;        // the last frame found it at another size
  } screen;
  struct {
    LayoutStore store;  // an entry for every named window, open or not
    LayoutError error;  // why the last layout call failed
    int32_t applying;   // a load puts windows in place; no other load or save now
    char* autosavePath;
    uint32_t autosaveDelay;
    int32_t unsaved;     // a named window changed since the last autosave
    uint32_t changedAt;  // SysMilliseconds at that change
  } layout;
};

extern ManagerState Manager;

// Past this many handlers running inside one another, no further one is
// called: a handler that answers every event with a call that makes another
// event cannot recurse without end.
constexpr int32_t MaxHandlerDepth = 16;

// ---- Window geometry ------------------------------------------------------------
// A window that a program may still change: not null, and not closed by a
// handler that still runs.
inline bool IsOpen(const ScreenWindow* window) {
  return window != nullptr && (window->state & StateClosed) == 0;
}
// Handlers run or the mouse step collects: no frame may start now, and no
// closed window may be freed.
inline bool InsideHandlers() {
  return Manager.events.handlerDepth != 0 || Manager.events.collecting != 0;
}

// Sets or clears state bits of a window.
inline void SetStateBits(ScreenWindow* window, uint32_t bits, bool on) {
  window->state = on ? window->state | bits : window->state & ~bits;
}

// A window has a frame, the bevel, when it is framed or sizeable.
inline bool HasFrame(const ScreenWindow* window) {
  return (window->state & (StateFramed | StateSizeable)) != 0;
}
inline bool HasTitleBar(const ScreenWindow* window) { return (window->state & StateTitleBar) != 0; }
inline int32_t FrameInset(const ScreenWindow* window) {
  return HasFrame(window) ? Manager.frameWidth : 0;
}
inline int32_t TitleHeight(const ScreenWindow* window) {
  return HasTitleBar(window) ? Manager.titleBarHeight : 0;
}
// The height the window takes on the screen: rolled up, its title bar inside
// the frame; the picture keeps the full height.
inline int32_t ShownHeight(const ScreenWindow* window) {
  if ((window->state & StateCollapsed) == 0) return window->outerHeight;
  const int32_t rolled = 2 * FrameInset(window) + TitleHeight(window);
  return rolled < window->outerHeight ? rolled : window->outerHeight;
}

// The bands of the stack, bottom up: plain windows, topmost ones, modal ones.
// A window stays in its band whatever raises or lowers it.
inline int32_t StackBand(const ScreenWindow* window) {
  if ((window->state & StateModal) != 0) return 2;
  return (window->state & StateTopmost) != 0 ? 1 : 0;
}

// ---- Window list ------------------------------------------------------------------
// The lowest empty slot, growing the list when none is free; -1 on failure.
int32_t TakeWindowSlot();
char* CopyText(const char* text);  // null when memory runs out
ScreenWindow* CreateWindowRecord(int32_t x, int32_t y, int32_t outerWidth, int32_t outerHeight,
                                 const char* title, WindowEventHandler eventHandler);
// The topmost shown window whose rectangle, right and bottom edge lines
// included, holds the point; null when none does.
ScreenWindow* WindowAtPoint(int32_t px, int32_t py);

// ---- Colors and painting ------------------------------------------------------------
const uint32_t* DefaultColors();
uint32_t GetWindowColor(const ScreenWindow* window, uint32_t index);
int32_t DrawWindowFrame(ScreenWindow* window, int32_t active);
int32_t DrawGradientBar(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t fromColor,
                        uint32_t toColor);
int32_t DefaultClientPainter(ScreenWindow* window, int32_t event, int32_t clientX, int32_t clientY);

// ---- Activation and stacking -----------------------------------------------------------
ScreenWindow* ActivateScreenWindow(ScreenWindow* window);
// Makes the window (or none) the active one where it stands in the stack.
void SwitchActive(ScreenWindow* window);
// Moves the window in the given slot to the top of its band: the last slot for
// a topmost window, just below the topmost windows for any other.
void RaiseInStack(int32_t slot);
int32_t FindWindowSlot(const ScreenWindow* window);  // -1 when not in the list

// ---- Modal windows --------------------------------------------------------------------
// The highest shown modal window, which holds the activation and all the
// input while it is there; null when no modal window is shown.
ScreenWindow* TopModal();
// The window under the point that the mouse may reach: while a modal window
// is shown, that one alone (null over every other).
ScreenWindow* ReachableAt(int32_t x, int32_t y);
// The highest shown modal window takes the activation when another has it.
void FollowModal();
// Hides or shows a window without settling, for callers that settle once.
// The active modal window hidden hands the activation on; a modal window
// shown takes it when it is the highest.
void ShowOrHide(ScreenWindow* window, int32_t hide);
// The active window leaves the screen: the highest shown window below its
// slot takes over where it stands.
void HandOnActivation(int32_t slot);

// ---- Events, closing, collapsing and the close box --------------------------------------
// Hands an event to the window's input handler now, or queues it for the
// routing step while the mouse step runs. A close request goes out even
// without a handler: unused, it hides the window.
void PostWindowEvent(ScreenWindow* window, const WindowInput& input);
WindowInput MakeEvent(int32_t type);
// Puts the window's outer corner at (x, y) and tells it, when that moves it.
void PlaceWindow(ScreenWindow* window, int32_t x, int32_t y);
// The same for a move from outside the mouse step: a border drag of it ends.
void MoveWindow(ScreenWindow* window, int32_t x, int32_t y);
void PostMoved(ScreenWindow* window);
// The mouse left every client area: the window it was over hears so.
void LeaveHover();
// Whether (x, y) lies on the window's client area, where the client events
// go, and where there in client coordinates.
bool ClientPointOf(const ScreenWindow* window, int32_t x, int32_t y, int32_t* clientX,
                   int32_t* clientY);
// The client events of one mouse step at (x, y); busy while the frame's own
// drag holds the mouse, which no window then sees.
void PostMouseStep(ScreenWindow* hit, int32_t x, int32_t y, int32_t buttons, bool busy);
// Delivers the frame's events: keys to the window asking for them, then the
// queued ones in order, then the wheel.
void RouteWindowEvents();
// The frame's keys from now until they are routed may be put off: the keys
// the last frame put off come first.
void OpenFrameKeys();
// Hands each of the frame's keys to deliver, those put off by the last frame
// first, until the target is gone or a layer puts the rest off.
void RouteFrameKeys(void (*deliver)(const WindowInput& input));
// Once no handler runs: tells windows of the activation changes they have not
// heard of yet, then frees the windows closed meanwhile. Every public call
// that runs handlers ends with it.
void SettleWindows();
// Tells the window last told it was active that it no longer is, and the
// active window that it is, until both agree with the activation.
void SettleActivation();
// Frees every window, the list, the cursors and the frame's pieces.
void FreeAllWindows();
void FreeCursors();
void FreeVisibleArea();
ScreenWindow* KeyboardOwner();
// The layer above the window takes the keyboard for itself now.
bool LayerOwnsKeys(const ScreenWindow* window);
// The window this frame's keys go to: the keyboard's owner, or the active
// window when a layer above it takes keys.
ScreenWindow* KeyTarget();
// The layer's part of an event, with the count of running handlers kept; 1
// when the layer used it.
int32_t CallLayerInput(ScreenWindow* window, const WindowInput& input);
// The cursor the layer above asks for at a point of the client area, as a
// Cursor code; 0 when it asks for none.
int32_t CallLayerCursor(ScreenWindow* window, int32_t clientX, int32_t clientY);
// The layer draws over a client area just painted.
void CallLayerPainted(ScreenWindow* window, int32_t clientX, int32_t clientY);
// The layer lets go of a window being closed.
void CallLayerClosed(ScreenWindow* window);
// Runs the layer's step of the frame as a handler runs.
void RunFrameLayerHook(int32_t phase);
// Whether the layer over every window takes a mouse step.
bool ScreenLayerTakesMouse(int32_t x, int32_t y, int32_t buttons, int32_t notches);
bool ScreenLayerHoldsMouse();
// The cursor the layer over every window asks for at a step it took; 0 for none.
int32_t ScreenLayerCursor(int32_t x, int32_t y);
// The layer over every window draws on the back buffer.
void DrawScreenLayer();
// Calls a handler with the count of running handlers kept, which holds back
// the freeing of windows closed meanwhile.
int32_t CallPaintHandler(ScreenWindow* window, int32_t clientX, int32_t clientY);
// Calls the paint handler, its drawing kept to the client area; the window
// stays allocated even if it closes it.
int32_t PaintClient(ScreenWindow* window);
// The picture's drawing limit while the manager paints frame and title bar
// (none), and back as it stands: the client area while a paint handler of
// the window runs, else none.
void LiftPaintLimit(ScreenWindow* window);
void RestorePaintLimit(ScreenWindow* window);
// Hides a window whose close request no handler took; the highest shown
// window below takes over if it was active.
void HideForClose(ScreenWindow* window);
// A press on the title bar of a collapsible window; the second of a double
// click rolls it up or back.
void NoteTitleBarPress(ScreenWindow* window, int32_t x, int32_t y);
bool OnCloseBox(const ScreenWindow* window, int32_t x, int32_t y);
// Into the picture being drawn, in the look of an active or inactive window.
void DrawCloseBox(const ScreenWindow* window, int32_t active);
// Where a caption must end in the window's picture so that none of it shows
// beside the close box; false for a window that shows no close box.
bool CaptionEndBeforeCloseBox(const ScreenWindow* window, int32_t* x);
void PressCloseBox(ScreenWindow* window);
void FollowCloseBox();
// Ends a hold of the close box; a release over it asks the window to close.
void ReleaseCloseBox(bool overBox);
// The close box under the mouse, of the window it reaches, shows hot; the
// one that was shows so no longer.
void FollowHotCloseBox(ScreenWindow* hit);
// Beeps for wheel notches that no window used, in the chosen mode.
void SoundWheel(int32_t notches);

// ---- Names and saved layouts ---------------------------------------------------------
// A named window changed in a way its layout keeps: the autosave's clock starts again.
void NoteLayoutChange(const ScreenWindow* window);
// A named window closing leaves its last state in its entry.
void KeepClosingWindow(const ScreenWindow* window);
// Saves the layout when the autosave's delay has passed; once a frame.
void RunLayoutAutosave();
// Before the manager starts over: an unsaved change is saved, and the layout
// records are freed.
void EndLayout();
// A new name's entry applied to the window; false when a new picture for
// the saved size cannot be made, with nothing changed.
bool ApplyLayoutEntry(ScreenWindow* window, const LayoutEntry& entry);
void FreeWindowName(ScreenWindow* window);
// The store's entry for the name, made when there is none. A full store
// first lets go of the oldest entry of a window not open now. Null when
// every entry is an open window's, or memory runs out.
LayoutEntry* TakeLayoutEntry(LayoutStore& store, const char* name);

// ---- Resizing ---------------------------------------------------------------------------
// A picture for the client size in the window's frame; null when it cannot
// be made or its far edges would leave the int32 range.
GfxSprite CreateSpriteForClient(const ScreenWindow* window, int32_t width, int32_t height);
// A client side within a window's limits; a limit of 0 takes the fallback
// as the smallest and no largest.
int64_t LimitClient(int64_t size, int32_t minimum, int32_t maximum, int32_t fallback);
// Puts the new picture in place, repaints it and tells the window.
void TakeNewSize(ScreenWindow* window, GfxSprite sprite, int32_t width, int32_t height);
// Rolls the window up or back without settling, for callers that settle once.
void CollapseWindow(ScreenWindow* window, int32_t collapse);
// Moves a window back until a grip of it lies on the screen of now.
void KeepWindowInReach(ScreenWindow* window);
// Follows the mouse with the border the press grabbed.
void ResizeByBorder();

// ---- Frame update, mouse and cursors -----------------------------------------------
void BeginFrameUpdate();
// Notes the screen's size; when it changed, windows out of reach come back.
void FollowScreenSize();
// Copies the visible windows to the back buffer, the topmost over the others.
void DrawWindows();
void ProcessMouse();
void DrawCursor();
void CreateCursors();
// The manager's cursors' pictures at another scale, one for each kind.
constexpr int32_t CursorKindCount = 7;
struct CursorPictures {
  GfxSprite sprites[CursorKindCount];
};
bool MakeCursorPictures(int32_t quarters, CursorPictures* pictures);
void FreeCursorPictures(CursorPictures* pictures);
void TakeCursorPictures(CursorPictures* pictures);  // each made one replaces its cursor's
// The desktop's scale, taken once a screen is open unless the program chose
// one: at the next window opened, frame or question about the scale.
void FollowDesktopScale();
CursorSprite* CreateCursorSprite(const CursorImage* image);
// Where the manager keeps the cursor of a public Cursor code; null for a
// code it does not know (CursorNone among them).
CursorSprite** CursorSlot(int32_t code);
void PressOnWindow(ScreenWindow* window, int32_t x, int32_t y);
int32_t HitTestBorder(ScreenWindow* window, int32_t x, int32_t y);
// The mouse lets go of the window it drags, as a release would; the button
// stays held, so no new press comes until it is let go.
void EndDrag();
// The same, when the drag holds that window.
void EndDragOf(const ScreenWindow* window);
