// The frame-rate readout rule of manywindows, taken from the program's own
// source with its main renamed.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#define main ManyWindowsMain
#include "demos/manywindows.cpp"
#undef main

namespace {

struct CountCase {
  const char* name;
  FpsReadout before;
  uint32_t now;
  FpsReadout after;
};

void ExpectReadout(const FpsReadout& actual, const FpsReadout& expected, const char* name) {
  EXPECT_EQ(actual.lastFpsUpdate, expected.lastFpsUpdate) << name;
  EXPECT_EQ(actual.frameCount, expected.frameCount) << name;
  EXPECT_EQ(actual.shownFps, expected.shownFps) << name;
}

TEST(FpsReadoutTest, UpdatesOnceASecondHasPassedOnTheWrappingCounter) {
  const CountCase cases[] = {
      {"first pass copies the zero count", {0, 0, 0}, 1500, {1500, 1, 0}},
      {"exactly 1000 ms", {5000, 57, 3}, 6000, {6000, 1, 57}},
      {"999 ms only counts", {5000, 57, 3}, 5999, {5000, 58, 3}},
      {"1000 ms across the wrap", {0xFFFFFF00u, 42, 7}, 0x000002E8u, {0x000002E8u, 1, 42}},
      {"999 ms across the wrap only counts",
       {0xFFFFFF00u, 42, 7},
       0x000002E7u,
       {0xFFFFFF00u, 43, 7}},
  };
  for (const CountCase& c : cases) {
    FpsReadout readout = c.before;
    CountFrame(readout, c.now);
    ExpectReadout(readout, c.after, c.name);
  }
}

// Passes every 10 ms from a start at 1000 ms: the first pass updates to 0,
// and the next update shows the hundred passes of the second in between.
TEST(FpsReadoutTest, ShowsThePassesOfTheLastSecond) {
  FpsReadout readout;
  std::vector<int32_t> shown;
  for (uint32_t now = 1000; now <= 3000; now += 10) {
    CountFrame(readout, now);
    shown.push_back(readout.shownFps);
  }
  EXPECT_EQ(shown[0], 0);
  EXPECT_EQ(shown[99], 0);     // 1990 ms
  EXPECT_EQ(shown[100], 100);  // 2000 ms: passes 1000..1990
  EXPECT_EQ(shown[200], 100);  // 3000 ms: passes 2000..2990
  EXPECT_EQ(readout.lastFpsUpdate, 3000u);
}

}  // namespace
