// Test seams: headless drivers, input pushed as real SDL events so that it
// takes the same path as the user's, and resource counts.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform_internal.h"

namespace {

// Where input goes: the screen's window, else the host window.
uint32_t InputWindowId() {
  // A zero ID counts as no window here, so the host window is used only while the screen has none.
  // If both are zero, the event goes out with window ID 0.
  uint32_t screen = plat::ScreenWindowId();
  return screen ? screen : plat::HostWindowId();
}

void PushWindowEvent(uint32_t windowId, SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = windowId;
  e.window.event = static_cast<Uint8>(id);
  SDL_PushEvent(&e);
}

// The desktop pointer that the pushed events describe, in the coordinates of
// the window they go to; a windowed screen reads it, a full screen only the
// motion.
SDL_Point pointer{};

// Takes a 64-bit sum or difference and pins it to the int32 range, so INT32_MAX + 1 stays
// INT32_MAX instead of overflowing.
int Saturate(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The kit numbers buttons 1 and 2, but SDL's 2 is the middle button and its right one is 3, so the
// number cannot be passed through. Zero means an unknown button, for which TestMouseButton pushes
// nothing.
Uint8 SdlButton(int32_t button) {
  if (button == 1) return SDL_BUTTON_LEFT;
  if (button == 2) return SDL_BUTTON_RIGHT;
  return 0;
}

}  // namespace

void TestUseHeadless() {
  pointer = {};
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  // SDL lets an environment variable outrank a hint of normal priority, so the variables are
  // overwritten too; otherwise a driver chosen in the user's shell would win. This must run before
  // SDL starts video or audio, since the driver is picked then.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

void TestKey(int32_t scanCode, int32_t down) {
  SDL_Scancode code = plat::SdlScancodeOf(scanCode);
  if (code == SDL_SCANCODE_UNKNOWN) return;
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = InputWindowId();
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  SDL_PushEvent(&e);
}

// Pushes a key-down marked as auto-repeat. It does not check that TestKey pressed the key first,
// and the release is still the caller's to send.
void TestKeyRepeat(int32_t scanCode) {
  SDL_Scancode code = plat::SdlScancodeOf(scanCode);
  if (code == SDL_SCANCODE_UNKNOWN) return;
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = InputWindowId();
  e.key.state = SDL_PRESSED;
  e.key.repeat = 1;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  SDL_PushEvent(&e);
}

void TestText(const char* text) {
  if (!text) return;
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = InputWindowId();
  // The event holds a fixed array, so longer text is cut to fit with its terminator rather than
  // spread over several events.
  SDL_strlcpy(e.text.text, text, sizeof e.text.text);
  SDL_PushEvent(&e);
}

void TestMouseMotion(int32_t dx, int32_t dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = InputWindowId();
  // The pointer moves before the event is filled in, because SDL reports the position after the
  // motion. At the int32 limit the position stops while xrel and yrel still carry the full motion.
  pointer.x = Saturate(int64_t{pointer.x} + dx);
  pointer.y = Saturate(int64_t{pointer.y} + dy);
  e.motion.x = pointer.x;
  e.motion.y = pointer.y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  SDL_PushEvent(&e);
}

void TestMousePointer(int32_t x, int32_t y) {
  // The absolute place becomes a relative step, so both kinds of screen can follow it: from (10,
  // 20) to (4, 50) pushes the motion (-6, 30), and TestMouseMotion then leaves the pointer at (4,
  // 50).
  TestMouseMotion(Saturate(int64_t{x} - pointer.x), Saturate(int64_t{y} - pointer.y));
}

void TestMouseLeave() {
  uint32_t screen = plat::ScreenWindowId();
  // Unlike keys and motion, this does not fall back to the host window; without a screen nothing
  // is pushed.
  if (screen) PushWindowEvent(screen, SDL_WINDOWEVENT_LEAVE);
}

void TestMouseButton(int32_t button, int32_t down) {
  Uint8 sdlButton = SdlButton(button);
  if (!sdlButton) return;
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = InputWindowId();
  e.button.button = sdlButton;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  // A press lands where the last pushed motion left the pointer, so move first and click
  // afterwards.
  e.button.x = pointer.x;
  e.button.y = pointer.y;
  SDL_PushEvent(&e);
}

void TestMouseWheel(int32_t notches) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = InputWindowId();
  e.wheel.y = notches;
  e.wheel.preciseY = static_cast<float>(notches);
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&e);
}

void TestFocus(int32_t gained) {
  uint32_t screen = plat::ScreenWindowId();
  if (screen)
    PushWindowEvent(screen, gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
}

void TestHostClose() {
  uint32_t host = plat::HostWindowId();
  // With a host window the close request goes to that window alone; without one, the program-wide
  // quit event takes its place.
  if (host) return PushWindowEvent(host, SDL_WINDOWEVENT_CLOSE);
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

int64_t TestLiveAllocations() { return plat::state.memory.live; }
int64_t TestLiveSprites() { return plat::state.memory.liveSprites; }
int64_t TestTotalAllocations() { return plat::state.memory.total; }
int64_t TestSdlAllocations() { return SDL_GetNumAllocations(); }

void TestLimitTextureSize(int32_t width, int32_t height) {
  plat::state.embed.testMaxWidth = std::max(width, 0);
  plat::state.embed.testMaxHeight = std::max(height, 0);
}

void TestFailTextures(int32_t on) { plat::state.embed.testFail = on != 0; }
int64_t TestTextureAttempts() { return plat::state.embed.testAttempts; }

int32_t TestSaveScreenBmp(const char* path) {
  const GfxSurface* back = GfxScreenTarget();
  if (path == nullptr || back == nullptr) return 0;
  // Blit may have recorded sprite copies instead of writing them, so the screen is settled before
  // its pixels are read.
  plat::SettleScreen();
  // The surface borrows the pixels, in the layout they are kept in.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      back->pixels, back->width, back->height, 32, back->width * 4, plat::kSurfaceFormat);
  if (surface == nullptr) return 0;
  const int result = SDL_SaveBMP(surface, path);
  // Frees only the surface's own header; the borrowed pixels stay with the back buffer.
  SDL_FreeSurface(surface);
  return result == 0 ? 1 : 0;
}

// Returns 0 when nothing is shown or the point lies outside, which a caller cannot tell from a
// black pixel.
uint32_t TestShownPixel(int32_t x, int32_t y) {
  const SDL_Surface* shown = plat::state.screen.shown;
  if (!shown || x < 0 || y < 0 || x >= shown->w || y >= shown->h) return 0;
  const int bytes = shown->format->BytesPerPixel;
  // Rows are stepped by pitch, not by width times bytes, because SDL may pad them.
  const uint8_t* at =
      static_cast<const uint8_t*>(shown->pixels) + int64_t{y} * shown->pitch + int64_t{x} * bytes;
  Uint32 value = 0;
  std::memcpy(&value, at, static_cast<size_t>(bytes));  // the low bytes on a little-endian machine
  Uint8 red = 0, green = 0, blue = 0;
  SDL_GetRGB(value, shown->format, &red, &green, &blue);
  // Red goes in the low byte: red 1, green 2 and blue 3 give 0x030201.
  return red | uint32_t{green} << 8 | uint32_t{blue} << 16;
}
