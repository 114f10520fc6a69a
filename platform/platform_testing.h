// Test-only entry points of the platform layer. Programs never call these;
// the library's tests use them to read pixels back, feed input, count
// resources and make operations fail on purpose.
#pragma once

#include <cstdint>

#include "platform.h"  // the layer's public header, include/vantrel/platform.h

// Selects SDL's dummy video and audio drivers so that everything runs without
// a display. Call before GfxInitSprites.
void TestUseHeadless();

// One pixel of a sprite or of the back buffer as 0x00BBGGRR; 0 outside or null.
uint32_t GfxReadPixel(GfxTarget target, int32_t x, int32_t y);

// ---- Input, fed through the same event path as real input --------------------
void TestKey(int32_t scanCode, int32_t down);
void TestKeyRepeat(int32_t scanCode);  // a desktop auto-repeat of a key held down
void TestText(const char* text);       // typed text, UTF-8, up to 31 bytes
// Moves the desktop pointer by (dx, dy), or to (x, y) in the window's client
// area; a full screen sees the motion, a windowed screen the place.
void TestMouseMotion(int32_t dx, int32_t dy);
void TestMousePointer(int32_t x, int32_t y);
void TestMouseLeave();                               // the pointer leaves the screen's window
void TestMouseButton(int32_t button, int32_t down);  // 1 left, 2 right
void TestMouseWheel(int32_t notches);                // positive away from the user
void TestFocus(int32_t gained);                      // the screen gains or loses input focus
void TestHostClose();                                // a close request of the host window

// The dots per inch SysDesktopScale takes the desktop to have, in place of
// what SDL says; 0 or less asks SDL again.
void TestDesktopDpi(float dpi);

// ---- Failure injection --------------------------------------------------------
// The kinds of operation that can be made to fail, combined as a mask.
enum TestFault : uint32_t {
  FaultAlloc = 1,         // SysAlloc
  FaultRealloc = 2,       // SysRealloc
  FaultCreateSprite = 4,  // GfxCreateSprite
  FaultBeginDraw = 8,     // GfxBeginDraw
  FaultReadMouse = 16,    // InputReadMouse
  // Each step of reading or writing a file: open, read, write, flush,
  // close, rename, and the folder's opening and flush.
  FaultFile = 32,
};
// Counting from now, the n-th call among the kinds in mask fails (n = 1 is the
// next one), and only that one. n of 0 disarms.
void TestFailNth(uint32_t mask, int64_t n);
// Every call among the kinds in mask fails while on is nonzero.
void TestFailAlways(uint32_t mask, int32_t on);
// Makes each InputReadKeyboard wait that many milliseconds first, as if the
// program's own work took that long every frame; 0 turns it off.
void TestBusyFrames(uint32_t milliseconds);
// While held is nonzero SysMilliseconds answers milliseconds, so that a test
// sets the time waits are measured by; 0 lets the real clock run again.
void TestHoldClock(int32_t held, uint32_t milliseconds);
// Calls made among the kinds in mask since the last TestResetCounters.
int64_t TestCallCount(uint32_t mask);
void TestResetCounters();

// ---- Resource counts ----------------------------------------------------------
int64_t TestLiveAllocations();   // SysAlloc blocks not yet freed
int64_t TestLiveSprites();       // sprites not yet freed
int64_t TestTotalAllocations();  // successful SysAlloc and SysRealloc calls ever
int64_t TestSdlAllocations();    // SDL_GetNumAllocations

// ---- An embedded screen's renderer --------------------------------------------
// Holds the textures an embedded screen makes to at most width x height, as a
// renderer with that largest texture size would; 0 for a side lifts the limit.
// Takes effect for textures made from then on.
void TestLimitTextureSize(int32_t width, int32_t height);
// While on, every texture the embedded screen tries to make fails.
void TestFailTextures(int32_t on);
int64_t TestTextureAttempts();  // textures the embedded screen tried to make, ever

// ---- Tone and message boxes without sound or a desktop -----------------------
// While on, Beep only counts its calls and returns at once.
void TestCountBeeps(int32_t on);
int64_t TestBeepCount(int32_t frequency);  // counted beeps of that frequency; 0 for all
void TestResetBeeps();
int32_t TestQueuedToneMs();  // milliseconds of queued tones not yet played
// When answer is 0 or more, SysMessageBox shows nothing and returns it; -1
// shows real boxes again. The last title and text asked for are kept.
void TestAnswerMessageBoxes(int32_t answer);
const char* TestLastMessageTitle();
const char* TestLastMessageText();

// ---- Pictures -------------------------------------------------------------------
// While on, the open screen draws and shows every frame whole instead of only
// what differs from the frame before; for comparing the two.
void TestWholeFrames(int32_t on);
// Writes the back buffer as it is now to a BMP file; 1 on success, 0 without an
// open screen or when the file cannot be written.
int32_t TestSaveScreenBmp(const char* path);
// One pixel of the window's surface as the last flip left it, in the window's
// own coordinates, as 0x00BBGGRR; 0 outside it or without an open screen.
uint32_t TestShownPixel(int32_t x, int32_t y);
// The box around all the last flip showed anew, in screen coordinates: the
// whole screen when it showed everything. 0, with the box empty, when it
// showed nothing new (or for null arguments).
int32_t TestLastShownBox(int32_t* x, int32_t* y, int32_t* width, int32_t* height);

// ---- Pictures as PNG files, for the test kit ---------------------------------
// Copies the rectangle (x, y, width, height) of a sprite or of the back buffer
// as it stands now into pixels, row by row, as 0x00BBGGRR. 0, copying
// nothing, for a null target or pixels, or a rectangle that is empty or not
// wholly inside the target.
int32_t TestReadPixels(GfxTarget target, int32_t x, int32_t y, int32_t width, int32_t height,
                       uint32_t* pixels);
// Writes width x height pixels (0x00BBGGRR, row by row) to a PNG file of
// 8-bit RGB through SDL2_image; 0 when it cannot be written.
int32_t TestWritePng(const char* path, const uint32_t* pixels, int32_t width, int32_t height);
// Reads a PNG file (or any image SDL2_image reads) into a block from SysAlloc
// of width x height pixels, each the color the file holds, as 0x00BBGGRR:
// unlike GfxLoadImage, black stays black and alpha and color keys are not
// read. 0, with *pixels null, for a missing, unreadable or corrupt file.
int32_t TestReadPng(const char* path, uint32_t** pixels, int32_t* width, int32_t* height);
// Why the last TestWritePng or TestReadPng failed, as SDL tells it.
const char* TestPictureError();

// ---- A virtual gamepad, for the test kit -------------------------------------
// Plugs in a virtual game controller with every standard button and axis,
// through SDL's virtual joysticks; the platform opens it like any pad (at
// once with InputInitPad, else when the frames take its arrival). Its events
// come also without the keyboard focus the dummy video driver never gives.
// 0 when one is plugged in already or SDL refuses.
int32_t TestPadAttach();
int32_t TestPadDetach();  // unplugs it; 0 when none is plugged in
// Sets a Pad button of the virtual pad, or its left stick (-32768 to 32767 on
// each axis), and lets SDL make the event of it at once, so that a press and
// release before one read are both seen. 0 without the pad or for another
// button number.
int32_t TestPadButton(int32_t button, int32_t down);
int32_t TestPadStick(int32_t x, int32_t y);
// 1 for a scan code the platform maps to a key; TestKey ignores the others.
int32_t TestKeyKnown(int32_t scanCode);
// Puts the mouse at (x, y) of the open screen, wherever the input so far
// left it (a motion past the screen's edge stops there): the events pushed
// before are taken first, then one motion goes from there.
void TestMouseAt(int32_t x, int32_t y);
