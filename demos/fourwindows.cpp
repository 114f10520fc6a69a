// fourwindows: a full screen with four windows of different styles.
// F1 to F4 hide and show them, Escape ends the program. Everything the mouse
// does happens inside the window manager's frame update.
#include <cstdint>

#include "vantrel/platform.h"
#include "vantrel/vantrel.h"

namespace {

constexpr int32_t kScreenWidth = 1280;
constexpr int32_t kScreenHeight = 1024;
constexpr int32_t kScreenDepths[] = {32, 24, 16};
constexpr const char* kScreenTitle = "Vantrel Test";

// One of the four windows: where it opens, how it looks, which key toggles it.
struct DemoWindow {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
  int32_t flags;
  const char* title;
  int32_t key;
  ScreenWindow* window;
  int32_t hidden;
};

DemoWindow demoWindows[] = {
    {100, 100, 300, 200, 0, "Window 1", KeyF1, nullptr, 0},    // title bar and frame
    {200, 400, 300, 200, 4, "Window 2", KeyF2, nullptr, 0},    // sizeable frame, no title bar
    {300, 700, 300, 200, 48, "Fenster 3", KeyF3, nullptr, 0},  // title bar, no frame
    {450, 100, 300, 200, 32, "Fenster 3", KeyF4, nullptr, 0},  // neither
};

void ShowError(const char* text) { SysMessageBox("ERROR", text, 0); }

// ---- Start-up -------------------------------------------------------------------

bool OpenScreen() {
  for (int32_t depth : kScreenDepths) {
    if (GfxOpenScreen(kScreenWidth, kScreenHeight, depth, kScreenTitle)) return true;
  }
  return false;
}

// Opens the windows in table order and stops at the first that fails.
bool OpenWindows() {
  for (DemoWindow& w : demoWindows) {
    w.window = OpenScreenWindow(w.x, w.y, w.width, w.height, w.flags, w.title);
    if (w.window == nullptr) return false;
  }
  return true;
}

bool StartUp() {
  if (!InitScreenSystems()) {
    ShowError("Cant init screen !");
    return false;
  }
  if (!OpenScreen()) {
    ShowError("Cant open screen !");
    return false;
  }
  if (!OpenWindows()) {
    GfxCloseScreen();
    ShowError("Cant create Window !");
    return false;
  }
  return true;
}

// ---- Frame loop -----------------------------------------------------------------

// The key tests read the snapshot of the last drawn frame; they run in every
// pass, also while the screen is inactive.
void ToggleWindowsByKeys() {
  for (DemoWindow& w : demoWindows) {
    if (InputKeyReleased(w.key)) {
      w.hidden = w.hidden ? 0 : 1;
      HideScreenWindow(w.window, w.hidden);
    }
  }
}

void RunFrameLoop() {
  for (;;) {
    GfxFlip(1);
    if (GfxScreenActive()) {
      GfxClear(79, 101, 125);
      UpdateScreenWindows();
    }
    ToggleWindowsByKeys();
    // A tap that came and went between two frames counts too.
    if (InputKeyDown(KeyEscape) || InputKeyPressed(KeyEscape)) break;
  }
}

}  // namespace

int main() {
  if (StartUp()) RunFrameLoop();

  // ---- End: the platform releases the screen and the input devices.
  SysShutdown();
  return 0;
}
