// Frame cost of the window manager against the loop a program would write by
// hand with SDL, and against the floor of one clear and one full-screen copy.
// Headless on SDL's dummy video driver with a software renderer, so no display
// or present cost enters. Usage: frame_bench [--plot out.png] [--quick] [--windows N]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform_testing.h"
#include "sdl_baseline.h"
#include "vantrel/vantrel_internal.h"

namespace {

constexpr int32_t ScreenWidth = 1280;
constexpr int32_t ScreenHeight = 1024;

// A fixed-seed source with the demo's ranges, so every run measures one layout.
struct Layout {
  uint64_t state = 0x9E3779B97F4A7C15ull;
  int32_t Random(int32_t max) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<int32_t>(state % static_cast<uint64_t>(max + 1));
  }
  BaselineRect Next() {
    const int32_t width = Random(400) + 150;
    const int32_t height = Random(300) + 50;
    const int32_t y = Random(ScreenHeight - height);
    const int32_t x = Random(ScreenWidth - width);
    return {x, y, width, height};
  }
};

// Median over repetitions of the mean frame time, in milliseconds.
double MsPerFrame(const std::function<void()>& frame, int32_t frames, int32_t repetitions) {
  std::vector<double> samples;
  for (int32_t r = 0; r < repetitions; ++r) {
    const auto start = std::chrono::steady_clock::now();
    for (int32_t i = 0; i < frames; ++i) frame();
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    samples.push_back(elapsed.count() / frames);
  }
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

void VantrelFrame() {
  GfxClear(79, 101, 125);
  UpdateScreenWindows();
  if (GfxBeginDraw(GfxScreenTarget()) != 0) {
    GfxSetTextTransparent(1);
    GfxSetTextColor(0, 255, 255);
    GfxDrawText("FPS: 1234");
    GfxEndDraw();
  }
}

struct Row {
  int32_t windows;
  double vantrel, naive, floor;
  double platformAllocs, sdlAllocs;
};

Row Measure(int32_t windows, int32_t frames, int32_t repetitions) {
  Row row{windows, 0, 0, 0, 0, 0};
  VantrelFrame();  // the first frame may allocate: cursors, the visible-area lists
  const int64_t platformBefore = TestTotalAllocations();
  const int64_t sdlBefore = SdlAllocations();
  row.vantrel = MsPerFrame(VantrelFrame, frames, repetitions);
  const double counted = static_cast<double>(frames) * repetitions;
  row.platformAllocs = static_cast<double>(TestTotalAllocations() - platformBefore) / counted;
  row.sdlAllocs = static_cast<double>(SdlAllocations() - sdlBefore) / counted;
  row.naive = MsPerFrame(DrawNaiveFrame, frames, repetitions);
  row.floor = MsPerFrame(DrawFloorFrame, frames, repetitions);
  return row;
}

// A walk over every slot of the list: the point test at a spot no window holds.
double MsPerFullListWalk() {
  return MsPerFrame([] { WindowAtPoint(-1000, -1000); }, 1000, 5);
}

// The paths go into gnuplot's own script, so quotes and line breaks, which
// could end the string and start a command there, are refused.
bool SafeForScript(const std::string& path) {
  return path.find_first_of("'\"\n\r\\") == std::string::npos;
}

void WritePlot(const std::vector<Row>& rows, const std::string& path) {
  const std::string data = path + ".dat";
  if (!SafeForScript(path)) {
    std::fprintf(stderr, "plot path must not hold quotes or line breaks\n");
    return;
  }
  FILE* out = std::fopen(data.c_str(), "w");
  if (out == nullptr) return;
  for (const Row& r : rows)
    std::fprintf(out, "%d %.4f %.4f %.4f\n", r.windows, r.vantrel, r.naive, r.floor);
  std::fclose(out);
  FILE* gnuplot = popen("gnuplot", "w");
  if (gnuplot == nullptr) return;
  std::fprintf(gnuplot,
               "set terminal png size 800,500\nset output '%s'\nset logscale xy\n"
               "set xlabel 'windows'\nset ylabel 'ms per frame'\nset key left top\n"
               "plot '%s' using 1:2 with linespoints title 'Vantrel', "
               "'%s' using 1:3 with linespoints title 'naive SDL loop', "
               "'%s' using 1:4 with linespoints title 'floor: clear + one full-screen copy'\n",
               path.c_str(), data.c_str(), data.c_str(), data.c_str());
  if (pclose(gnuplot) != 0) std::fprintf(stderr, "gnuplot failed\n");
}

}  // namespace

int main(int argc, char** argv) {
  const char* plot = nullptr;
  bool quick = false;
  std::vector<int32_t> counts = {50, 200, 1000, 5000};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--plot") == 0 && i + 1 < argc) plot = argv[++i];
    if (std::strcmp(argv[i], "--quick") == 0) quick = true;
    if (std::strcmp(argv[i], "--windows") == 0 && i + 1 < argc) counts = {std::atoi(argv[++i])};
  }
  TestUseHeadless();
  if (InitScreenSystems() == 0 || GfxOpenScreen(ScreenWidth, ScreenHeight, 32, "bench") == 0 ||
      !OpenBaseline(ScreenWidth, ScreenHeight)) {
    std::fprintf(stderr, "cannot open the screens\n");
    return 1;
  }
  std::printf("renderers: Vantrel %s, naive and floor %s\n", GfxRendererName(),
              BaselineRendererName());
  std::printf("%8s %12s %12s %12s %14s %14s %16s %14s\n", "windows", "vantrel ms", "naive ms",
              "floor ms", "vantrel/naive", "vantrel/floor", "platform alloc/f", "SDL alloc/f");
  Layout layout;
  std::vector<BaselineRect> opened;
  std::vector<Row> rows;
  const int32_t frames = quick ? 5 : 40;
  const int32_t repetitions = quick ? 3 : 7;
  for (int32_t n : counts) {
    while (static_cast<int32_t>(opened.size()) < n) {
      const BaselineRect r = layout.Next();
      const std::string title = "Window " + std::to_string(opened.size() + 1);
      ScreenWindow* window = OpenScreenWindow(r.x, r.y, r.width, r.height, 20, title.c_str());
      if (window == nullptr) return 1;
      opened.push_back({r.x, r.y, window->outerWidth, window->outerHeight});
    }
    if (!LoadBaselineWindows(opened)) return 1;
    const Row row = Measure(n, frames, repetitions);
    rows.push_back(row);
    std::printf("%8d %12.3f %12.3f %12.3f %14.3f %14.3f %16.2f %14.2f\n", n, row.vantrel, row.naive,
                row.floor, row.vantrel / row.naive, row.vantrel / row.floor, row.platformAllocs,
                row.sdlAllocs);
  }
  std::printf("full walk of the %d-slot list (point test, no hit): %.4f ms\n",
              Manager.windows.capacity, MsPerFullListWalk());
  if (plot != nullptr) WritePlot(rows, plot);
  CloseBaseline();
  SysShutdown();
  return 0;
}
