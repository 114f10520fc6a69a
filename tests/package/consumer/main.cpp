// A program outside Vantrel's tree: it sees only the installed headers and
// libraries. Opens a small screen and a window, runs a few frames and prints
// OK when every call did what the headers promise.
#include <vantrel/platform.h>
#include <vantrel/vantrel.h>

#include <cstdio>

namespace {

int Fail(const char* what) {
  std::printf("FAILED: %s\n", what);
  SysShutdown();
  return 1;
}

}  // namespace

int main() {
  if (InitScreenSystems() != 1) return Fail("InitScreenSystems");
  if (GfxOpenScreen(320, 240, 32, "Vantrel consumer") != 1) return Fail("GfxOpenScreen");
  ScreenWindow* window = OpenScreenWindow(20, 30, 200, 100, 0, "Consumer");
  if (window == nullptr) return Fail("OpenScreenWindow");
  if (GetWindowOuterWidth(window) != 204 || GetWindowOuterHeight(window) != 122)
    return Fail("outer size of a framed window with a title bar");
  if (IsWindowActive(window) != 1) return Fail("a new window is active");
  for (int frame = 0; frame < 5; ++frame) {
    if (GfxFlip(0) != 1) return Fail("GfxFlip");
    GfxClear(79, 101, 125);
    if (UpdateScreenWindows() != 1) return Fail("UpdateScreenWindows");
  }
  SysShutdown();
  std::printf("OK\n");
  return 0;
}
