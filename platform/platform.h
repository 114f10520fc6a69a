// The platform layer: screen, sprites, 2D drawing, keyboard, mouse, tone,
// memory and desktop services. The window manager and the programs see the
// machine only through this header; the implementation sits on SDL2 and
// SDL2_ttf and is the one place that includes them.
//
// Conventions: int32 results are 1 (or nonzero) on success and 0 on failure,
// pointers are null on failure. Colors held in one value are 0x00BBGGRR.
// Coordinates are signed pixels, (0, 0) at the top-left corner.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif
// The shared library exports the names declared here and nothing else.
#pragma GCC visibility push(default)

// A block of pixels: a sprite, or the screen's back buffer.
typedef struct GfxSurface GfxSurface;
typedef GfxSurface* GfxSprite;
typedef GfxSurface* GfxTarget;

// ---- Screen -----------------------------------------------------------------
int32_t GfxInitSprites(void);  // starts the screen and sprite service; 1 on success
// Opens a full screen of that size; depth 32, 24 or 16 picks its pixel format,
// any other depth fails. A display that cannot switch to the size shows the
// screen scaled with its aspect kept.
int32_t GfxOpenScreen(int32_t width, int32_t height, int32_t depth, const char* title);
// Opens a double-buffered screen of width x height at (x, y) in the client area
// of a host window (a handle from SysHostWindowHandle). 0 for a null handle.
int32_t GfxOpenWindowedScreen(void* hostWindow, int32_t x, int32_t y, int32_t width, int32_t height,
                              int32_t stretch, int32_t rightMargin, int32_t bottomMargin);
void GfxCloseScreen(void);  // closes the open screen, if any; the host window stays
// Shows the back buffer: what was drawn on it since the last flip is drawn
// now, where it changed. Nonzero waitForRetrace holds the flips to the
// display's refresh rate; a windowed screen's flips are paced at 60 per
// second. Takes pending desktop events. Returns 0 when no screen is open.
int32_t GfxFlip(int32_t waitForRetrace);
int32_t GfxScreenActive(void);  // 0 while a full screen lost focus or is minimised
int32_t GfxScreenWidth(void);   // size of the open screen; 0 when none is open
int32_t GfxScreenHeight(void);
void GfxClear(int32_t red, int32_t green, int32_t blue);  // fills the back buffer
// The name of the renderer showing the screen ("software", "opengl", ...);
// "none" while no screen is open. Lets a benchmark tell what it measured.
const char* GfxRendererName(void);

// ---- Sprites ----------------------------------------------------------------
// A new sprite is all 0x000000. Null for a width or height of 0 or less, or a
// size that cannot be allocated.
GfxSprite GfxCreateSprite(int32_t width, int32_t height);
void GfxFreeSprite(GfxSprite sprite);      // null is ignored
int32_t GfxSpriteWidth(GfxSprite sprite);  // 0 for null
int32_t GfxSpriteHeight(GfxSprite sprite);
// Copy a whole sprite to the back buffer with its top-left corner at (x, y),
// clipped at the screen edges; a sprite wholly off the screen is skipped (1).
// 0 only for a null sprite or when no screen is open.
int32_t GfxDrawSprite(GfxSprite sprite, int32_t x, int32_t y);
int32_t GfxDrawSpriteKeyed(GfxSprite sprite, int32_t x, int32_t y);  // 0x000000 left out
// As GfxDrawSprite, but only the part that falls inside the screen rectangle
// (clipX, clipY, clipWidth, clipHeight) is copied.
int32_t GfxDrawSpriteRect(GfxSprite sprite, int32_t x, int32_t y, int32_t clipX, int32_t clipY,
                          int32_t clipWidth, int32_t clipHeight);

// ---- 2D drawing on a sprite or on the back buffer ----------------------------
GfxTarget GfxSpriteTarget(GfxSprite sprite);  // null for null
GfxTarget GfxScreenTarget(void);              // null while no screen is open
// Begins drawing on a target; 0 for null. Resets the text state: opaque text,
// color white, position (0, 0). Every call below draws on the begun target
// and does nothing when none is begun; pixels outside the target are dropped.
int32_t GfxBeginDraw(GfxTarget target);
void GfxEndDraw(void);
void GfxFillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color);
// A line from (x, y) towards (x + width, y + height), the end point left out.
void GfxLine(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color);
void GfxPlot(int32_t x, int32_t y, uint32_t color);
void GfxSetTextTransparent(int32_t transparent);  // nonzero: no background fill
void GfxSetTextColor(int32_t red, int32_t green, int32_t blue);
void GfxSetTextPos(int32_t x, int32_t y);  // top-left corner of the next text
// Draws text in the desktop's default font at the text position and moves the
// position past it. A line fits an 18-pixel title bar. Null or "" draws nothing.
void GfxDrawText(const char* text);

// ---- Keyboard: a snapshot of all keys by classic PC scan code (1 Escape, 59 F1)
// Nothing typed between two reads is lost: a key pressed and released in
// between is reported by InputKeyPressed and InputKeyReleased all the same.
int32_t InputInitKeyboard(void);
int32_t InputReadKeyboard(void);         // takes the snapshot; 0 when it cannot be read
int32_t InputKeyDown(int32_t scanCode);  // down in the current snapshot
// Nonzero once for each release of the key: of a key seen down by this test
// (the test sets the key's latch while it is down), and of each press and
// release that both fell between two reads. Two taps are two reports, one
// per call.
int32_t InputKeyReleased(int32_t scanCode);
// Nonzero once for each press of the key, held or already let go; desktop
// auto-repeat is no press. Two taps are two reports, one per call.
int32_t InputKeyPressed(int32_t scanCode);

// One key going down or up.
typedef struct InputKeyChange {
  int32_t scanCode;
  int32_t down;
} InputKeyChange;
// The key changes the last read took, in the order they came (at most 64;
// later ones are left out of the list but still counted above).
int32_t InputKeyChangeCount(void);
int32_t InputGetKeyChange(int32_t index, InputKeyChange* change);  // 0 outside or for null
const char* InputTypedText(void);  // UTF-8 typed before the last read; "" when none

// ---- Mouse -------------------------------------------------------------------
// A full screen reads relative motion summed into a position kept on the
// screen; the desktop pointer stays hidden. A windowed screen follows the
// desktop pointer, which moves freely in and out of the host window: over the
// screen area it is hidden and the position is where it points, mapped into
// the screen; elsewhere the desktop shows it.
int32_t InputInitMouse(void);
// Takes the snapshot; 0 when the mouse cannot be read: no screen, no focus, or
// a windowed screen's pointer away from the screen area with no button held.
int32_t InputReadMouse(void);
int32_t InputMouseX(void);
int32_t InputMouseY(void);
int32_t InputMouseButton(int32_t button);  // 1 left, 2 right; nonzero while down
int32_t InputMouseWheel(void);  // notches since the previous read, positive away from the user
// Nonzero while the pointer is over the screen area (always for a full screen).
// A press made on the screen holds the mouse until its release, wherever the
// pointer goes; its position then stays at the screen's edge.
int32_t InputMouseOnScreen(void);

// One button going down or up: where it happened and the buttons down right
// after it (1 left, 2 right).
typedef struct InputMouseChange {
  int32_t x;
  int32_t y;
  int32_t buttons;
} InputMouseChange;
// The button changes the last read took, in order, before the snapshot's own
// position and buttons. At most 64: when more come, the last one kept is
// replaced, so the list always ends on the buttons as they are.
int32_t InputMouseChangeCount(void);
int32_t InputGetMouseChange(int32_t index, InputMouseChange* change);  // 0 outside or for null

// ---- Tone -------------------------------------------------------------------
// Sounds a tone and returns when it has ended; 0 when it cannot be sounded.
int32_t Beep(int32_t frequency, int32_t duration);
// Sounds a tone after those still queued and returns at once. 0 when it cannot
// be sounded or when a second of tones is already waiting (the tone is dropped).
int32_t BeepQueued(int32_t frequency, int32_t duration);

// ---- Memory -----------------------------------------------------------------
void* SysAlloc(size_t bytes);  // zero-filled; null on failure
// Keeps the contents and zero-fills the added bytes; null on failure, with the
// old block untouched. A null block allocates.
void* SysRealloc(void* block, size_t bytes);
void SysFree(void* block);  // null is ignored

// ---- Desktop services and time ----------------------------------------------
// Modal message box. Style 0: one OK button, returns 1. Style 36: Yes and No,
// returns 6 for Yes and 7 for No (Return answers Yes, Escape No).
int32_t SysMessageBox(const char* title, const char* text, int32_t style);
// Opens a desktop window whose client area is width x height and whose outer
// top-left corner is at (x, y). Style 0xC80000: title bar and close box, no
// sizing frame. 1 on success.
int32_t SysOpenHostWindow(int32_t number, int32_t x, int32_t y, int32_t width, int32_t height,
                          uint32_t style, const char* title);
void* SysHostWindowHandle(void);  // the host window last opened, or null
// Takes one pending event of the host window without waiting; 0 when none.
// A close request gives SysEventClose and does not close the window.
enum { SysEventClose = 16 };
int32_t SysPollHostEvent(void);
uint32_t SysMilliseconds(void);  // wrapping millisecond tick counter
void SysDelay(uint32_t milliseconds);
int32_t SysRandom(int32_t max);  // 0 to max inclusive; 0 for max of 0 or less
void SysShutdown(void);          // releases screen, host window, input and audio

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif
