// Soak run: many frames of random mouse input on the many-windows layout,
// headless. Prints resident memory over the run, heap allocations and sprite
// creations per frame, and how often the manager's state broke one of the
// rules the fuzzer checks. Usage: soak_bench [--frames N] [--seed N]

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../tests/fuzz/state_checks.h"
#include "platform/platform_testing.h"
#include "vantrel/vantrel_internal.h"

namespace {

// With the sizes OpenLayout draws, at most 550 by 350, a window always fits on this screen, so the
// ranges for its position stay above zero.
constexpr int32_t ScreenWidth = 1280;
constexpr int32_t ScreenHeight = 1024;
constexpr int32_t WindowCount = 200;
constexpr int32_t WindowFlags = FlagTitleBar | FlagSizeable;  // 20
// Rows are printed for frame 1, for each multiple of this and for the last frame: 200000 frames
// give 11 rows.
constexpr int32_t CheckpointEvery = 20000;

// A xorshift generator: the same seed gives the same numbers in the same order. The state must not
// be zero, since shifts and xors of zero stay zero; main refuses such a seed.
struct Source {
  uint64_t state;
  uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<uint32_t>(state >> 16);
  }
  // Gives 0 to n - 1. n must be above zero, and the remainder is taken unsigned, so a high bit in
  // the number can't make the result negative.
  int32_t Below(int32_t n) { return static_cast<int32_t>(Next() % static_cast<uint32_t>(n)); }
  // Both ends are included: Between(-3, 3) is -3 plus Below(7), so -3 to 3.
  int32_t Between(int32_t lo, int32_t hi) { return lo + Below(hi - lo + 1); }
  // Chance(20) holds for the draws 0 to 19 of 1000, two percent of the time.
  bool Chance(int32_t perThousand) { return Below(1000) < perThousand; }
};

// Keyed by the rule's text, so repeats of one broken rule add up in one entry and the report comes
// out sorted by text.
std::map<std::string, int64_t> violations;
void CountViolation(const char* what) { ++violations[what]; }

// The second number in statm is the resident size in pages, hence the multiplication by the page
// size. Returns -1 when the file can't be opened or parsed.
double ResidentMiB() {
  long pages = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return -1;
  const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
  std::fclose(f);
  if (read != 2) return -1;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

// The demo's layout: random sizes and places on the screen, from the seed.
std::vector<ScreenWindow*> OpenLayout(Source& random) {
  std::vector<ScreenWindow*> windows;
  for (int32_t n = 1; n <= WindowCount; ++n) {
    // The order of these four draws is part of the layout: swapping them gives other windows for
    // the same seed. Size comes before place because the place's range depends on it.
    const int32_t width = random.Between(0, 400) + 150;
    const int32_t height = random.Between(0, 300) + 50;
    const int32_t y = random.Between(0, ScreenHeight - height);
    const int32_t x = random.Between(0, ScreenWidth - width);
    const std::string title = "Window " + std::to_string(n);
    ScreenWindow* w = OpenScreenWindow(x, y, width, height, WindowFlags, title.c_str());
    if (w == nullptr) {
      std::fprintf(stderr, "soak_bench: window %d did not open\n", n);
      std::exit(1);
    }
    // Border drags resize; the demo's largest size bounds the random walk of
    // the sizes, so resident memory reflects leaks rather than growth.
    SetWindowSizeLimits(w, 0, 0, 550, 350);
    windows.push_back(w);
  }
  return windows;
}

// What the run believes it has pressed, kept between frames so that each toggle sends the matching
// press or release. unfocusedFor counts the frames until focus returns; 0 means focused.
struct Input {
  bool left = false;
  bool right = false;
  int32_t unfocusedFor = 0;
};

// One frame's worth of random input; true when the frame's mouse read is to fail.
bool RandomInput(Source& random, Input& in) {
  bool aimed = false;
  // A press comes in 6 percent of frames and a release in 4 percent, so a button stays down for
  // about 25 frames on average, which leaves time for drags.
  if (random.Chance(in.left ? 40 : 60)) {
    // A third of the presses aim at a border band of the top window, so that
    // resizing by the frame gets its share of the run.
    const ScreenWindow* top = WindowAtPoint(Manager.mouse.x, Manager.mouse.y);
    // Only presses are aimed, not releases. The manager's position must be valid because the
    // motion below is worked out as a difference from it.
    if (!in.left && top != nullptr && Manager.mouse.valid != 0 && random.Chance(333)) {
      // 0 to 3 stand for left, right, top and bottom; the other coordinate is the middle of that
      // side. With x 100 and outerWidth 300, the right side gives 399, the last column still
      // inside.
      const int32_t side = random.Below(4);
      const int32_t x = side == 0   ? top->x
                        : side == 1 ? top->x + top->outerWidth - 1
                                    : top->x + top->outerWidth / 2;
      const int32_t y = side == 2   ? top->y
                        : side == 3 ? top->y + top->outerHeight - 1
                                    : top->y + top->outerHeight / 2;
      TestMouseMotion(x - Manager.mouse.x, y - Manager.mouse.y);
      // Keeps the random motion below from carrying the pointer off the border in the frame of the
      // press.
      aimed = true;
    }
    in.left = !in.left;
    TestMouseButton(1, in.left ? 1 : 0);
  }
  // Three percent of frames jump up to a whole screen away; 70 percent of the others take a small
  // step, as a slow drag would.
  if (!aimed && random.Chance(30)) {
    TestMouseMotion(random.Between(-ScreenWidth, ScreenWidth),
                    random.Between(-ScreenHeight, ScreenHeight));
  } else if (!aimed && random.Chance(700)) {
    TestMouseMotion(random.Between(-25, 25), random.Between(-25, 25));
  }
  if (random.Chance(15)) {
    in.right = !in.right;
    TestMouseButton(2, in.right ? 1 : 0);
  }
  if (random.Chance(20)) TestMouseWheel(random.Between(-3, 3));
  // Focus comes back when the count reaches zero. The test below then runs in the same frame, so
  // focus can be lost again at once.
  if (in.unfocusedFor > 0 && --in.unfocusedFor == 0) TestFocus(1);
  if (in.unfocusedFor == 0 && random.Chance(3)) {
    TestFocus(0);
    in.left = in.right = false;  // losing focus lets go of the buttons
    in.unfocusedFor = random.Between(1, 30);
  }
  return random.Chance(20);
}

}  // namespace

int main(int argc, char** argv) {
  int64_t frames = 200000;
  uint64_t seed = 0x5EED2026;
  // Options are read in pairs, so a last option without a value is passed over and its default
  // stays.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--frames") == 0) frames = std::atoll(argv[i + 1]);
    // Base 0 takes decimal and 0x forms alike, so the seed printed in the heading can be passed
    // back as it is.
    if (std::strcmp(argv[i], "--seed") == 0) seed = std::strtoull(argv[i + 1], nullptr, 0);
  }
  // Text that is no number reads as 0 and ends up here too.
  if (frames <= 0 || seed == 0) {
    std::fprintf(stderr, "usage: soak_bench [--frames N>0] [--seed N!=0]\n");
    return 2;
  }
  TestUseHeadless();
  if (InitScreenSystems() == 0 || GfxOpenScreen(ScreenWidth, ScreenHeight, 32, "soak") == 0) {
    std::fprintf(stderr, "soak_bench: no headless screen\n");
    return 1;
  }
  TestCountBeeps(1);
  Source random{seed};
  const std::vector<ScreenWindow*> windows = OpenLayout(random);
  Input input;

  std::printf("soak: %lld frames, %d windows (flags %d), %dx%d headless, seed 0x%llx\n",
              static_cast<long long>(frames), WindowCount, WindowFlags, ScreenWidth, ScreenHeight,
              static_cast<unsigned long long>(seed));
  std::printf("%10s %10s %12s %12s %12s %10s %10s %10s\n", "frame", "RSS MiB", "allocs", "sdl live",
              "sprites new", "live blks", "live spr", "ms/frame");
  // The AtFirst values are taken once, after frame 1, so the summary leaves out the cost of
  // opening the windows. The AtMark values move on at each row, so a row covers only the frames
  // since the row before.
  int64_t allocsAtFirst = 0, sdlAtFirst = 0, spritesAtFirst = 0;
  int64_t allocsAtMark = 0, spritesAtMark = 0;
  double rssFirst = 0;
  auto markTime = std::chrono::steady_clock::now();
  int64_t markFrame = 1;
  for (int64_t frame = 1; frame <= frames; ++frame) {
    const bool unreadable = RandomInput(random, input);
    // The mouse read fails for this one frame only; the fault is switched off again after the
    // flip.
    if (unreadable) TestFailAlways(FaultReadMouse, 1);
    // Taken after the input is sent and before the update, because CheckFrameMoves compares the
    // state after the update with it.
    const FrameSnapshot before = TakeFrameSnapshot();
    GfxClear(79, 101, 125);
    if (UpdateScreenWindows() != 1) CountViolation("the frame update did not return 1");
    GfxFlip(0);
    if (unreadable) TestFailAlways(FaultReadMouse, 0);
    CheckFrameMoves(before, CountViolation);
    CheckManagerState(windows, CountViolation);

    const bool first = frame == 1;
    if (first || frame % CheckpointEvery == 0 || frame == frames) {
      const auto now = std::chrono::steady_clock::now();
      const std::chrono::duration<double, std::milli> spent = now - markTime;
      const int64_t allocs = TestTotalAllocations();
      const int64_t sprites = TestCallCount(FaultCreateSprite);
      const double rss = ResidentMiB();
      if (first) {
        allocsAtFirst = allocsAtMark = allocs;
        sdlAtFirst = TestSdlAllocations();
        spritesAtFirst = spritesAtMark = sprites;
        rssFirst = rss;
      }
      // Frame 1 has no row before it, so its span is set to 1 rather than 0, which would divide by
      // zero. The row at 20000 covers 19999 frames, the next one 20000.
      const int64_t span = first ? 1 : frame - markFrame;
      std::printf("%10lld %10.1f %12.3f %12lld %12.3f %10lld %10lld %10.3f\n",
                  static_cast<long long>(frame), rss,
                  static_cast<double>(allocs - allocsAtMark) / static_cast<double>(span),
                  static_cast<long long>(TestSdlAllocations()),
                  static_cast<double>(sprites - spritesAtMark) / static_cast<double>(span),
                  static_cast<long long>(TestLiveAllocations()),
                  static_cast<long long>(TestLiveSprites()),
                  spent.count() / static_cast<double>(span));
      std::fflush(stdout);
      allocsAtMark = allocs;
      spritesAtMark = sprites;
      markTime = now;
      markFrame = frame;
    }
  }
  // Frame 1 is the baseline, so it isn't counted; a run of one frame divides by 1 instead of 0.
  const int64_t measured = frames > 1 ? frames - 1 : 1;
  std::printf(
      "\nafter the first frame: RSS %+.1f MiB, SysAlloc/SysRealloc %.4f per frame, "
      "sprite creations %.4f per frame (resizes by the frame), SDL live allocations %+lld\n",
      ResidentMiB() - rssFirst,
      static_cast<double>(TestTotalAllocations() - allocsAtFirst) / static_cast<double>(measured),
      static_cast<double>(TestCallCount(FaultCreateSprite) - spritesAtFirst) /
          static_cast<double>(measured),
      static_cast<long long>(TestSdlAllocations() - sdlAtFirst));
  std::printf("beeps counted: %lld\n", static_cast<long long>(TestBeepCount(0)));
  int64_t total = 0;
  for (const auto& [what, count] : violations) {
    std::printf("violation: %s: %lld\n", what.c_str(), static_cast<long long>(count));
    total += count;
  }
  std::printf("state-machine violations: %lld\n", static_cast<long long>(total));
  // A broken rule makes the exit status 1, so a script can tell without reading the output.
  return total == 0 ? 0 : 1;
}
