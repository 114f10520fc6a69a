// The many-windows layout from a fixed seed, so that every run of a benchmark
// measures the same windows: client sizes and places in the demo's ranges.
#pragma once

#include <cstdint>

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
