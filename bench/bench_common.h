// What the benchmarks share: the many-windows layout from a fixed seed, so
// that every run measures the same windows, and the timing of frames.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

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
