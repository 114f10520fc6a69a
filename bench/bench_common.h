// What the benchmarks share: the headless screen they open, the desktop frame
// they time, the many-windows layout from a fixed seed, so that every run
// measures the same windows, and the timing of frames.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/platform_testing.h"
#include "vantrel/platform.h"
#include "vantrel/vantrel.h"

// Whether the bench was asked for its short run: --quick as its first argument.
inline bool QuickRun(int argc, char** argv) {
  return argc > 1 && std::strcmp(argv[1], "--quick") == 0;
}

// Opens the headless screen of that size; false, with "<bench>: cannot open the
// screen" on stderr and the systems shut down again, when it cannot.
inline bool OpenBenchScreen(const char* bench, int32_t width, int32_t height,
                            const char* title = "bench") {
  TestUseHeadless();
  if (InitScreenSystems() != 0 && GfxOpenScreen(width, height, 32, title) != 0) return true;
  std::fprintf(stderr, "%s: cannot open the screen\n", bench);
  SysShutdown();
  return false;
}

// Moves the mouse to the bottom-right corner of the screen, where it rests
// still through the rows that time frames without it.
inline void ParkMouse(int32_t screenWidth, int32_t screenHeight) {
  TestMouseMotion(screenWidth - 1 - InputMouseX(), screenHeight - 1 - InputMouseY());
}

// One timed frame of the desktop: the last one shown, the backdrop cleared and
// the windows drawn.
inline void DesktopFrame() {
  GfxFlip(0);
  GfxClear(79, 101, 125);
  UpdateScreenWindows();
}

// Milliseconds per call of step, over that many calls.
template <typename Step>
double MsPerFrame(Step step, int32_t frames) {
  const auto start = std::chrono::steady_clock::now();
  for (int32_t i = 0; i < frames; ++i) step();
  const std::chrono::duration<double, std::milli> elapsed =
      std::chrono::steady_clock::now() - start;
  return elapsed.count() / frames;
}

inline double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// Client sizes and places in the demo's ranges.
struct LayoutRect {
  int32_t x, y, width, height;  // the client size, at the outer corner
};

class Layout {
 public:
  Layout(int32_t screenWidth, int32_t screenHeight) : width_(screenWidth), height_(screenHeight) {}
  LayoutRect Next() {
    const int32_t width = Random(400) + 150;
    const int32_t height = Random(300) + 50;
    const int32_t y = Random(height_ - height);
    const int32_t x = Random(width_ - width);
    return {x, y, width, height};
  }

 private:
  int32_t Random(int32_t max) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<int32_t>(state_ % static_cast<uint64_t>(max + 1));
  }
  int32_t width_, height_;
  uint64_t state_ = 0x9E3779B97F4A7C15ull;
};
