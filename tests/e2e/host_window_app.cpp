// The program of the end-to-end host window tests: a resizable 640 x 480
// windowed screen filling a host window titled "Host Window Test", with two
// windows, "Near" at (20, 20) and "Far" near the bottom-right corner, where
// a smaller screen leaves it out of reach; "Far" opens last and is active.
// F11 puts the host window over the display and back, F5 gives the windows
// a new color scheme and repaints them, Escape or the close box ends it.
// On every change its state goes, as lines of words, to the file
// VANTREL_HOST_STATE names (written beside it and renamed over it, so a
// reader never sees half of it).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vantrel/platform.h"
#include "vantrel/vantrel.h"

namespace {

constexpr int32_t ScreenWidth = 640;
constexpr int32_t ScreenHeight = 480;

// The default scheme with the frame and both title bars in plain colors
// (0x00BBGGRR) that the tests look for; each bar is one color end to end.
constexpr uint32_t NewScheme[30] = {
    0x00B19983, 0x00FFFFFF, 0x000000C0, 0x000000C0, 0x00C00000, 0x00C00000, 0x00FFFFFF, 0x00D9CCC1,
    0x0000C000, 0x00C0C000, 0x00C000C0, 0x0000C0C0, 0x00FFFFFF, 0x00FFF6EE, 0x00756C0C, 0x00FF0000,
    0x00000000, 0x00FFFFFF, 0x00B19983, 0x00000000, 0x00FF0000, 0x00B19983, 0x00FFF6EE, 0x00FF0000,
    0x00000000, 0x00FFFFFF, 0x00808080, 0x0000FFFF, 0x00000000, 0x00000000,
};

ScreenWindow* near = nullptr;
ScreenWindow* far = nullptr;

struct State {
  int32_t width, height;
  int32_t resizedFrames;
  int32_t fullScreen;
  int32_t recolored;
  int32_t keys;  // key presses the program saw
  int32_t nearX, nearY, farX, farY;
  const ScreenWindow* active;
};

State Now(const State& before) {
  State s = before;
  s.width = GfxScreenWidth();
  s.height = GfxScreenHeight();
  s.fullScreen = GfxIsFullScreen();
  s.nearX = GetWindowX(near);
  s.nearY = GetWindowY(near);
  s.farX = GetWindowX(far);
  s.farY = GetWindowY(far);
  s.active = GetActiveScreenWindow();
  return s;
}

void Write(const State& s, const char* path) {
  const char* active = s.active == near ? "Near" : s.active == far ? "Far" : "none";
  char text[512];
  const int length = std::snprintf(text, sizeof text,
                                   "screen %d %d\nresized %d\nfullscreen %d\nrecolored %d\n"
                                   "keys %d\nnear %d %d\nfar %d %d\nactive %s\n",
                                   s.width, s.height, s.resizedFrames, s.fullScreen, s.recolored,
                                   s.keys, s.nearX, s.nearY, s.farX, s.farY, active);
  if (length > 0) SysWriteFileAtomic(path, text, length);
}

bool SameState(const State& a, const State& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool Open() {
  if (!InitScreenSystems() ||
      !SysOpenHostWindow(1, 0, 0, ScreenWidth, ScreenHeight, 0xC80000, "Host Window Test") ||
      !GfxOpenWindowedScreen(SysHostWindowHandle(), 0, 0, ScreenWidth, ScreenHeight, 0, 0, 0) ||
      !GfxSetScreenResizable(1))
    return false;
  near = OpenScreenWindow(20, 20, 200, 100, FlagTitleBar, "Near");
  far = OpenScreenWindow(520, 400, 100, 50, FlagTitleBar, "Far");
  return near != nullptr && far != nullptr;
}

// Keys the program acts on; every press of any of them is counted.
bool TakeKeys(State& state) {
  const int32_t watched[] = {KeyF11, KeyF5, KeyA, KeyEscape};
  for (int32_t key : watched)
    if (InputKeyPressed(key)) {
      ++state.keys;
      if (key == KeyF11) GfxSetFullScreen(!GfxIsFullScreen());
      if (key == KeyF5) {
        SetWindowColors(NewScheme);
        RepaintScreenWindows();
        state.recolored = 1;
      }
      if (key == KeyEscape) return false;
    }
  return true;
}

bool HostClosed() {
  for (int32_t e = SysPollHostEvent(); e != 0; e = SysPollHostEvent())
    if (e == SysEventClose) return true;
  return false;
}

}  // namespace

int main() {
  const char* path = std::getenv("VANTREL_HOST_STATE");
  if (path == nullptr || !Open()) {
    std::fprintf(stderr, "host_window_app: cannot start\n");
    SysShutdown();
    return 1;
  }
  State state{};
  State written{};
  written.width = -1;
  for (bool running = true; running;) {
    GfxFlip(0);
    GfxClear(79, 101, 125);
    UpdateScreenWindows();
    state.resizedFrames += IsScreenResized();
    running = TakeKeys(state) && !HostClosed();
    state = Now(state);
    if (!SameState(state, written)) {
      Write(state, path);
      written = state;
    }
  }
  SysShutdown();
  return 0;
}
