// manywindows: 50 windows of random size and position on a 1280 x 1024
// screen, full screen or inside a desktop host window, with the frame rate
// written in the top-left corner. Escape ends the program, and so does a close
// request of the host window.
#include <cstdint>
#include <string>

#include "vantrel/platform.h"
#include "vantrel/theme.h"
#include "vantrel/vantrel.h"

namespace {

constexpr int32_t kScreenWidth = 1280;
constexpr int32_t kScreenHeight = 1024;
constexpr int32_t kScreenDepths[] = {32, 24, 16};
constexpr const char* kScreenTitle = "Vantrel Test";
constexpr uint32_t kHostWindowStyle = 0xC80000;  // title bar and close box, fixed size
constexpr int32_t kWindowCount = 50;
constexpr int32_t kWindowFlags = FlagTitleBar + FlagSizeable;
constexpr int32_t kAnswerYes = 6;
constexpr uint32_t kReadoutWindowMs = 1000;

// The frame-rate readout: passes are counted and the count is shown once at
// least a second has gone by since the last update.
struct FpsReadout {
  uint32_t lastFpsUpdate = 0;
  int32_t frameCount = 0;
  int32_t shownFps = 0;
};

// One drawn pass at tick reading now. The difference is taken on the wrapping
// 32-bit counter, so the readout keeps working across the wrap.
void CountFrame(FpsReadout& readout, uint32_t now) {
  if (static_cast<uint32_t>(now - readout.lastFpsUpdate) >= kReadoutWindowMs) {
    readout.lastFpsUpdate = now;
    readout.shownFps = readout.frameCount;
    readout.frameCount = 1;
  } else {
    readout.frameCount++;
  }
}

void ShowError(const char* text) { SysMessageBox("ERROR", text, 0); }

void ShowScreenError() {
  std::string text = "Cant open screen (";
  text += std::to_string(kScreenWidth);
  text += "x";
  text += std::to_string(kScreenHeight);
  text += "= !";
  ShowError(text.c_str());
}

// ---- Start-up -------------------------------------------------------------------

bool AskFullScreen() {
  return SysMessageBox("Question", "Run in fullscreen mode ?", 36) == kAnswerYes;
}

bool OpenFullScreen() {
  for (int32_t depth : kScreenDepths) {
    if (GfxOpenScreen(kScreenWidth, kScreenHeight, depth, kScreenTitle)) return true;
  }
  return false;
}

// The host window's outer corner sits at the desktop's origin; the screen
// fills its client area unscaled.
bool OpenWindowedScreen() {
  SysOpenHostWindow(1, 0, 0, kScreenWidth, kScreenHeight, kHostWindowStyle, kScreenTitle);
  return GfxOpenWindowedScreen(SysHostWindowHandle(), 0, 0, kScreenWidth, kScreenHeight, 0, 0, 0) !=
         0;
}

// The random source is drawn in the order width, height, y, x.
ScreenWindow* OpenRandomWindow(int32_t windowNumber) {
  int32_t windowWidth = SysRandom(400) + 150;
  int32_t windowHeight = SysRandom(300) + 50;
  std::string title = "Window " + std::to_string(windowNumber);
  // Within the screen in units, which at a desktop's larger scale holds
  // fewer than its pixels.
  int32_t y = SysRandom(GetUiScreenHeight() - windowHeight);
  int32_t x = SysRandom(GetUiScreenWidth() - windowWidth);
  return OpenScreenWindow(x, y, windowWidth, windowHeight, kWindowFlags, title.c_str());
}

bool OpenWindows() {
  for (int32_t windowNumber = 1; windowNumber <= kWindowCount; windowNumber++) {
    if (OpenRandomWindow(windowNumber) == nullptr) return false;
  }
  return true;
}

// Returns whether the frame loop may run; fullScreen tells the chosen mode.
bool StartUp(bool& fullScreen) {
  if (!InitScreenSystems()) {
    ShowError("Cant initialize screen !");
    return false;
  }
  fullScreen = AskFullScreen();
  if (!(fullScreen ? OpenFullScreen() : OpenWindowedScreen())) {
    ShowScreenError();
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

// Written over the windows and the cursor, from the top-left corner.
void DrawReadout(int32_t shownFps) {
  if (!GfxBeginDraw(GfxScreenTarget())) return;
  GfxSetTextTransparent(1);
  GfxSetTextColor(0, 255, 255);
  GfxDrawText(("FPS: " + std::to_string(shownFps)).c_str());
  GfxEndDraw();
}

// One host-window event per pass; true on a close request.
bool PollHostClose() {
  if (SysPollHostEvent() == SysEventClose) return true;
  SysDelay(1);
  return false;
}

void RunFrameLoop(bool fullScreen) {
  FpsReadout readout;
  bool quit = false;
  for (;;) {
    GfxFlip(0);
    if (GfxScreenActive()) {
      GfxClear(79, 101, 125);
      UpdateScreenWindows();
      DrawReadout(readout.shownFps);
      CountFrame(readout, SysMilliseconds());
      if (!fullScreen) quit = PollHostClose();
    }
    // A tap that came and went between two frames counts too.
    if (InputKeyDown(KeyEscape) || InputKeyPressed(KeyEscape) || quit) break;
  }
}

}  // namespace

int main() {
  bool fullScreen = false;
  if (StartUp(fullScreen)) RunFrameLoop(fullScreen);

  // ---- End: the platform releases the screen, the host window and the input.
  SysShutdown();
  return 0;
}
