// What a burst of wheel notches costs the frames that follow it, in each
// wheel mode: the frame time and the frames shown in the second after ten
// notches, against the same without them (medians of three seconds each). Whole frames as a
// program's loop runs them (flip, clear, UpdateScreenWindows), 50 windows on a 1280 x 1024 screen,
// headless on SDL's dummy video and audio drivers, which play queued sound at its real pace. Usage:
// wheel_bench

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "bench_common.h"
#include "platform/platform_testing.h"
#include "vantrel/vantrel.h"

namespace {

constexpr int32_t ScreenWidth = 1280;
constexpr int32_t ScreenHeight = 1024;
constexpr int32_t Notches = 10;

using Clock = std::chrono::steady_clock;

// Frames shown in one second from now, after the given notches, and the
// mean frame time over them.
struct Second {
  int32_t frames;
  double msPerFrame;
  bool operator<(const Second& other) const { return frames < other.frames; }
};

Second RunOneSecond(int32_t notches) {
  for (int32_t i = 0; i < notches; ++i) TestMouseWheel(1);
  const Clock::time_point start = Clock::now();
  int32_t frames = 0;
  while (Clock::now() - start < std::chrono::seconds(1)) {
    DesktopFrame();
    ++frames;
  }
  const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
  return {frames, elapsed.count() / frames};
}

// The median of three such seconds; the queued tones play out in between.
Second MedianSecond(int32_t notches) {
  Second seconds[3];
  for (Second& second : seconds) {
    second = RunOneSecond(notches);
    RunOneSecond(0);
  }
  std::sort(seconds, seconds + 3);
  return seconds[1];
}

bool OpenWindows() {
  for (int32_t i = 0; i < 50; ++i) {
    const int32_t width = 150 + (i * 37) % 400;
    const int32_t height = 50 + (i * 53) % 300;
    const int32_t x = (i * 97) % (ScreenWidth - width);
    const int32_t y = (i * 61) % (ScreenHeight - height);
    if (OpenScreenWindow(x, y, width, height, FlagTitleBar, "Test") == nullptr) return false;
  }
  return true;
}

}  // namespace

int main() {
  TestUseHeadless();
  if (InitScreenSystems() == 0 || GfxOpenScreen(ScreenWidth, ScreenHeight, 32, "bench") == 0 ||
      !OpenWindows()) {
    std::fprintf(stderr, "wheel_bench: cannot open the screen and its windows\n");
    SysShutdown();
    return 1;
  }
  TestMouseMotion(ScreenWidth / 2, ScreenHeight / 2);
  for (int32_t i = 0; i < 60; ++i) DesktopFrame();
  std::printf("renderer: %s, %d notches in one burst\n\n", GfxRendererName(), Notches);
  std::printf(
      "| wheel mode | ms per frame, quiet | ms per frame, second after a burst |"
      " frames in that second, quiet | after a burst |\n");
  std::printf("|---|---:|---:|---:|---:|\n");
  const struct {
    const char* name;
    int32_t mode;
  } modes[] = {{"WheelBeepsWait (default)", WheelBeepsWait},
               {"WheelBeepsQueued", WheelBeepsQueued}};
  for (const auto& m : modes) {
    SetWheelBeeps(m.mode);
    const Second quiet = MedianSecond(0);
    const Second burst = MedianSecond(Notches);
    std::printf("| %s | %.3f | %.3f | %d | %d |\n", m.name, quiet.msPerFrame, burst.msPerFrame,
                quiet.frames, burst.frames);
  }
  SysShutdown();
  return 0;
}
