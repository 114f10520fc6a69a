// The program of the end-to-end key tests: a full screen with one window that
// takes keys. Every key and text event the window gets is written on standard
// output with the frame it came in ("7 down 30", "7 text a", "8 repeat 14",
// "9 up 30"), and so is every press InputKeyPressed reports ("7 pressed 30").
// VANTREL_TEST_BUSY_MS makes every frame that much longer. Escape ends it.
#include <cstdio>
#include <cstdlib>

#include "platform/platform_testing.h"
#include "vantrel/vantrel.h"

namespace {

int64_t frame = 0;

int32_t LogKeys(ScreenWindow*, const WindowInput* input, void*) {
  if (input->type == WindowEventKeyDown)
    std::printf("%lld %s %d\n", static_cast<long long>(frame), input->repeat ? "repeat" : "down",
                input->scanCode);
  if (input->type == WindowEventKeyUp)
    std::printf("%lld up %d\n", static_cast<long long>(frame), input->scanCode);
  if (input->type == WindowEventText)
    std::printf("%lld text %s\n", static_cast<long long>(frame), input->text);
  return 1;
}

// Takes every press the frame's read owes; true once Escape was pressed.
bool LogPresses() {
  bool escape = false;
  for (int32_t key = 1; key < 256; key++) {
    while (InputKeyPressed(key)) {
      std::printf("%lld pressed %d\n", static_cast<long long>(frame), key);
      escape = escape || key == KeyEscape;
    }
  }
  return escape;
}

}  // namespace

int main() {
  if (const char* busy = std::getenv("VANTREL_TEST_BUSY_MS"))
    TestBusyFrames(static_cast<uint32_t>(std::strtoul(busy, nullptr, 10)));
  if (!InitScreenSystems() || !GfxOpenScreen(1280, 1024, 32, "Key Log")) return 1;
  ScreenWindow* window = OpenScreenWindow(100, 100, 400, 60, FlagTitleBar, "Keys");
  if (window == nullptr) return 1;
  SetWindowInputHandler(window, LogKeys, nullptr);
  SetWindowKeyInput(window, 1);
  for (bool quit = false; !quit; frame++) {
    GfxFlip(1);
    GfxClear(79, 101, 125);
    UpdateScreenWindows();
    quit = LogPresses();
    std::fflush(stdout);
  }
  SysShutdown();
  return 0;
}
