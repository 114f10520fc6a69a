// The kit's screen and frames: a headless start, the frame a call runs (the
// game's own or the kit's), and the message of the last failure.
#include <cstdarg>
#include <cstdio>

#include "controls/controls_testing.h"
#include "platform/platform_testing.h"
#include "testkit/kit_internal.h"
#include "vantrel/theme.h"

namespace {

// Colors here are 0x00BBGGRR with red in the low byte, so 0x007D654F clears to red 79 (0x4F),
// green 101 (0x65) and blue 125 (0x7D).
constexpr uint32_t DefaultBackground = 0x007D654F;  // what the examples clear to

// One instance holds all of this for the whole kit, so a frame function, its data and the
// background stay set from call to call until they are replaced or reset.
struct FrameState {
  TestKitFrame frame;
  void* userData;
  uint32_t background;
  bool inFrame;  // a frame runs now: the kit's calls are refused until it ends
};

FrameState frames = {nullptr, nullptr, DefaultBackground, false};
int64_t framesRun = 0;

// Empty after a success and before the first failure; a longer text is cut to 1023 characters and
// its terminator.
char message[1024];

// The kit's frame when none is set: clear, update the windows, then flip, so the flip comes after
// everything is drawn. The answer of UpdateScreenWindows becomes the frame's, and 0 counts as the
// end of the game.
int32_t OwnFrame() {
  const uint32_t c = frames.background;
  GfxClear(static_cast<int32_t>(c & 0xFF), static_cast<int32_t>(c >> 8 & 0xFF),
           static_cast<int32_t>(c >> 16 & 0xFF));
  const int32_t updated = UpdateScreenWindows();
  GfxFlip(0);
  return updated;
}

int32_t OneFrame() {
  frames.inFrame = true;
  ++framesRun;
  const int32_t goOn = frames.frame != nullptr ? frames.frame(frames.userData) : OwnFrame();
  frames.inFrame = false;
  return goOn;
}

bool NotInFrame() {
  if (frames.inFrame) kit::Fail("the kit was called from inside a frame; frames never nest");
  return !frames.inFrame;
}

}  // namespace

namespace kit {

int32_t Fail(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  return 0;
}

int32_t Succeed() {
  message[0] = '\0';
  return 1;
}

bool CanAct() {
  if (!NotInFrame()) return false;
  if (GfxScreenTarget() != nullptr) return true;
  Fail("no screen is open: TestKitStart opens one");
  return false;
}

bool OnScreen(int32_t x, int32_t y) {
  const int32_t width = GetUiScreenWidth();
  const int32_t height = GetUiScreenHeight();
  if (x >= 0 && y >= 0 && x < width && y < height) return true;
  Fail("(%d, %d) is off the %d x %d screen", x, y, width, height);
  return false;
}

bool IsButton(int32_t button) {
  if (button == 1 || button == 2) return true;
  Fail("%d is no mouse button: 1 is the left, 2 the right", button);
  return false;
}

// Stops at the first frame that returns 0 and reports it counted from 1. A count of 0 runs nothing
// and succeeds, clearing the message.
int32_t Frames(int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    if (OneFrame() == 0) return Fail("the game ended in frame %d of %d", i + 1, count);
  }
  return Succeed();
}

int64_t FramesRun() { return framesRun; }

void ResetFrames() { frames = {nullptr, nullptr, DefaultBackground, false}; }

}  // namespace kit

const char* TestKitError(void) { return message; }

int32_t TestKitStart(int32_t width, int32_t height) {
  if (!NotInFrame()) return 0;
  if (width < 1 || height < 1)
    return kit::Fail("a screen of %d x %d cannot be opened", width, height);
  TestUseHeadless();
  if (InitScreenSystems() == 0) return kit::Fail("the screen, keyboard and mouse do not start");
  if (GfxOpenScreen(width, height, 32, "Vantrel test") == 0)
    return kit::Fail("a screen of %d x %d cannot be opened", width, height);
  // Comes after the last check, so a start that fails leaves the frame function and background
  // that were set before.
  kit::ResetFrames();
  return kit::Succeed();
}

// A stop leaves nothing for the next start, as a new process would: the
// windows and controls go, and what the controls keep beside them (a carry
// whose cancel waits for a frame, the drag's callback).
int32_t TestKitStop(void) {
  if (!NotInFrame()) return 0;
  kit::UnplugPad();
  WindowManagerStartup();
  TestFreeControlTables();
  SysShutdown();
  kit::ResetFrames();
  return kit::Succeed();
}

int32_t TestKitSetFrame(TestKitFrame frame, void* userData) {
  if (!NotInFrame()) return 0;
  frames.frame = frame;
  // With no frame function the data pointer is dropped too, so none is kept for a frame that will
  // not use it.
  frames.userData = frame != nullptr ? userData : nullptr;
  return kit::Succeed();
}

int32_t TestKitSetBackground(uint32_t color) {
  if (!NotInFrame()) return 0;
  // Only the three channels are kept; the top byte is dropped.
  frames.background = color & 0x00FFFFFF;
  return kit::Succeed();
}

int32_t TestKitRunFrames(int32_t count) {
  if (!kit::CanAct()) return 0;
  // Without this check a negative count would pass through the loop untouched and be reported as a
  // success.
  if (count < 0) return kit::Fail("%d frames cannot be run", count);
  return kit::Frames(count);
}
