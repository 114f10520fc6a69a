// The program of the end-to-end test of saving layouts under kills: a screen
// with many named windows (tens of KB of layout text, so that a save takes a
// while) in one of two arrangements, A and B.
//   layout_saver print A|B   writes the text layout A or B saves
//   layout_saver loop PATH   saves A and B to PATH in turn until killed,
//                            with "ready" on standard output after the first
//   layout_saver check PATH  loads PATH: 0, or 1 with the error printed
//   layout_saver exit PATH   asks for autosaves to PATH an hour after a change,
//                            arranges B and ends: the save at the end writes it
// Run it headless (SDL_VIDEODRIVER=dummy).
#include <cstdio>
#include <cstring>

#include "vantrel/vantrel.h"

namespace {

constexpr int32_t WindowCount = 300;

ScreenWindow* windows[WindowCount];

// Every tenth window is sizeable, so that the sizes differ between A and B too.
bool Sizeable(int32_t i) { return i % 10 == 0; }

bool OpenNamedWindows() {
  if (InitScreenSystems() == 0 || GfxOpenScreen(1280, 1024, 32, "Layout Saver") == 0) return false;
  for (int32_t i = 0; i < WindowCount; ++i) {
    const int32_t flags = FlagTitleBar | FlagCollapsible | (Sizeable(i) ? FlagSizeable : 0);
    char name[32];
    std::snprintf(name, sizeof name, "panel %03d", i);
    windows[i] = OpenScreenWindow(0, 0, 100, 40, flags, name);
    if (windows[i] == nullptr || SetWindowName(windows[i], name) == 0) return false;
  }
  return true;
}

// Sets every property the two arrangements differ in on every window, so that
// the text of an arrangement does not depend on the one before it.
bool Arrange(bool b) {
  for (int32_t i = 0; i < WindowCount; ++i) {
    ScreenWindow* w = windows[i];
    const int32_t x = b ? 1100 - i * 3 : i * 3;
    const int32_t y = b ? (i * 7) % 900 : 900 - (i * 5) % 900;
    if (MoveScreenWindow(w, x, y) == 0) return false;
    if (Sizeable(i) && ResizeScreenWindow(w, b ? 160 : 100, b ? 90 : 40) == 0) return false;
    if (CollapseScreenWindow(w, b && i % 7 == 0 ? 1 : 0) == 0) return false;
    if (HideScreenWindow(w, b && i % 11 == 0 ? 1 : 0) == 0) return false;
  }
  return true;
}

int32_t Print(bool b) {
  static char text[1 << 20];
  if (!Arrange(b) || SaveWindowLayoutToBuffer(text, sizeof text) == 0) {
    std::fprintf(stderr, "layout_saver: %s\n", GetWindowLayoutError());
    return 1;
  }
  std::fputs(text, stdout);
  return 0;
}

// Returns only when a save fails.
int32_t Loop(const char* path) {
  for (bool b = false, first = true;; b = !b, first = false) {
    if (!Arrange(b) || SaveWindowLayout(path) == 0) {
      std::fprintf(stderr, "layout_saver: %s\n", GetWindowLayoutError());
      return 1;
    }
    if (first) {
      std::puts("ready");
      std::fflush(stdout);
    }
  }
}

int32_t SaveAtExit(const char* path) {
  constexpr int32_t Hour = 3600 * 1000;
  return SetWindowLayoutAutosave(path, Hour) != 0 && Arrange(true) ? 0 : 1;
}

int32_t Check(const char* path) {
  if (LoadWindowLayout(path) != 0) return 0;
  std::printf("%s\n", GetWindowLayoutError());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const char* mode = argc == 3 ? argv[1] : "";
  const char* argument = argc == 3 ? argv[2] : "";
  const bool print = std::strcmp(mode, "print") == 0 &&
                     (std::strcmp(argument, "A") == 0 || std::strcmp(argument, "B") == 0);
  const bool loop = std::strcmp(mode, "loop") == 0;
  const bool check = std::strcmp(mode, "check") == 0;
  const bool exit = std::strcmp(mode, "exit") == 0;
  if (!print && !loop && !check && !exit) {
    std::fprintf(stderr, "usage: layout_saver print A|B | loop PATH | check PATH | exit PATH\n");
    return 2;
  }
  if (!OpenNamedWindows()) {
    std::fprintf(stderr, "layout_saver: cannot open the windows\n");
    return 2;
  }
  const int32_t result = print  ? Print(argument[0] == 'B')
                         : loop ? Loop(argument)
                         : exit ? SaveAtExit(argument)
                                : Check(argument);
  SysShutdown();
  return result;
}
