// The frame a program's loop waits for, present included: Vantrel against the
// loop a program would write by hand with SDL's renderer, and against the
// floor of one clear, one full-screen copy and a present. All rows run in one
// process, each in a full-screen window of its own, interleaved, and each
// figure is the median of several repetitions. Headless on SDL's dummy video
// driver, or with --display in the X server that DISPLAY names.
// Usage: frame_bench [--display] [--plot out.png] [--quick] [--windows N]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_common.h"
#include "platform/platform_testing.h"
#include "sdl_baseline.h"
#include "vantrel/vantrel_internal.h"

namespace {

constexpr int32_t ScreenWidth = 1280;
constexpr int32_t ScreenHeight = 1024;
constexpr int32_t WarmFrames = 3;  // after a window is shown again, before timing

using Step = void (*)();

void Readout() {
  if (GfxBeginDraw(GfxScreenTarget()) == 0) return;
  GfxSetTextTransparent(1);
  GfxSetTextColor(0, 255, 255);
  GfxDrawText("FPS: 1234");
  GfxEndDraw();
}

// One pass of a program's loop, as manywindows runs it.
void VantrelFrame() {
  GfxFlip(0);
  GfxClear(79, 101, 125);
  UpdateScreenWindows();
  Readout();
}

// The same with the mouse moving a few pixels to and fro every frame: over
// the screen, or holding the top window by its title bar.
int32_t wiggle = 8;
void MovingMouseFrame() {
  wiggle = -wiggle;
  TestMouseMotion(wiggle, wiggle / 2);
  VantrelFrame();
}

// The baseline's window takes the focus while its rows run; Vantrel's screen
// gets it back as the player's click would give it.
void MouseTo(int32_t x, int32_t y) {
  TestFocus(1);
  TestMouseMotion(x - InputMouseX(), y - InputMouseY());
}
void MouseToTheMiddle() { MouseTo(ScreenWidth / 2, ScreenHeight / 2); }

void GrabTheTopWindow() {
  ScreenWindow* top = GetActiveScreenWindow();
  MouseTo(GetWindowX(top) + 30, GetWindowY(top) + 8);
  TestMouseButton(1, 1);
  VantrelFrame();
}

void LetGo() {
  TestMouseButton(1, 0);
  VantrelFrame();
}

// A row's steps and how many frames one sample times: enough for the sample
// to last a while, found once from a frame timed after warming up.
struct Row {
  Row(Step frameStep, bool inBaseline, Step before = nullptr, Step after = nullptr)
      : step(frameStep), baseline(inBaseline), begin(before), end(after) {}
  Step step;
  bool baseline;  // drawn in the baseline's window
  Step begin, end;
  int32_t frames = 0;
  std::vector<double> samples;
};

double Sample(Row& row, double budgetMs) {
  if (row.baseline) ShowBaseline(true);
  if (row.begin) row.begin();
  for (int32_t i = 0; i < WarmFrames; ++i) row.step();
  if (row.frames == 0)
    row.frames = std::clamp(static_cast<int32_t>(budgetMs / MsPerFrame(row.step, 1)), 3, 400);
  const double ms = MsPerFrame(row.step, row.frames);
  if (row.end) row.end();
  if (row.baseline) ShowBaseline(false);
  return ms;
}

struct Result {
  int32_t windows;
  double vantrel, moving, dragging, handWritten, floor;
  double platformAllocs, sdlAllocs;  // per Vantrel frame, after the first
};

struct Counts {
  int64_t platform = 0, sdl = 0, frames = 0;
};

// The Vantrel row's samples also count the heap allocations they make.
double CountedSample(Row& row, double budgetMs, Counts& counts) {
  const int64_t platform = TestTotalAllocations(), sdl = TestSdlAllocations();
  const double ms = Sample(row, budgetMs);
  counts.platform += TestTotalAllocations() - platform;
  counts.sdl += TestSdlAllocations() - sdl;
  counts.frames += row.frames;
  return ms;
}

Result Measure(int32_t windows, int32_t repetitions, double budgetMs) {
  Row vantrel{VantrelFrame, false, MouseToTheMiddle};
  Row moving{MovingMouseFrame, false, MouseToTheMiddle};
  Row dragging{MovingMouseFrame, false, GrabTheTopWindow, LetGo};
  Row hand{DrawHandWrittenFrame, true};
  Row floor{DrawFloorFrame, true};
  Counts counts;
  for (int32_t r = 0; r < repetitions; ++r) {
    vantrel.samples.push_back(CountedSample(vantrel, budgetMs, counts));
    moving.samples.push_back(CountedSample(moving, budgetMs, counts));
    dragging.samples.push_back(CountedSample(dragging, budgetMs, counts));
    hand.samples.push_back(Sample(hand, budgetMs));
    floor.samples.push_back(Sample(floor, budgetMs));
  }
  const double frames = static_cast<double>(std::max<int64_t>(counts.frames, 1));
  return {windows,
          Median(vantrel.samples),
          Median(moving.samples),
          Median(dragging.samples),
          Median(hand.samples),
          Median(floor.samples),
          static_cast<double>(counts.platform) / frames,
          static_cast<double>(counts.sdl) / frames};
}

// The paths go into gnuplot's own script, so quotes and line breaks, which
// could end the string and start a command there, are refused.
bool SafeForScript(const std::string& text) {
  return text.find_first_of("'\"\n\r\\") == std::string::npos;
}

void WritePlot(const std::vector<Result>& results, const std::string& path,
               const std::string& conditions) {
  const std::string data = path + ".dat";
  if (!SafeForScript(path) || !SafeForScript(conditions)) {
    std::fprintf(stderr, "plot path and conditions must not hold quotes or line breaks\n");
    return;
  }
  FILE* out = std::fopen(data.c_str(), "w");
  if (out == nullptr) return;
  for (const Result& r : results)
    std::fprintf(out, "%d %.4f %.4f %.4f %.4f\n", r.windows, r.vantrel, r.dragging, r.handWritten,
                 r.floor);
  std::fclose(out);
  FILE* gnuplot = popen("gnuplot", "w");
  if (gnuplot == nullptr) return;
  std::fprintf(
      gnuplot,
      "set terminal png size 800,500\nset output '%s'\nset logscale xy\n"
      "set title '%s' noenhanced font ',9'\nset xlabel 'windows'\n"
      "set ylabel 'ms per frame, present included'\nset key left top\n"
      "plot '%s' using 1:2 with linespoints title 'Vantrel', "
      "'%s' using 1:3 with linespoints title 'Vantrel, a window dragged every frame', "
      "'%s' using 1:4 with linespoints title 'hand-written SDL loop', "
      "'%s' using 1:5 with linespoints title 'floor: clear, one full-screen copy, present'\n",
      path.c_str(), conditions.c_str(), data.c_str(), data.c_str(), data.c_str(), data.c_str());
  if (pclose(gnuplot) != 0) std::fprintf(stderr, "gnuplot failed\n");
  std::remove(data.c_str());
}

void PrintResult(const Result& r) {
  std::printf("| %d | %.3f | %.3f | %.3f | %.3f | %.3f | %.3f | %.3f | %.3f | %.2f, %.2f |\n",
              r.windows, r.vantrel, r.moving, r.dragging, r.handWritten, r.floor,
              r.vantrel / r.handWritten, r.vantrel / r.floor, r.dragging / r.floor,
              r.platformAllocs, r.sdlAllocs);
}

bool OpenWindows(Layout& layout, std::vector<BaselineRect>& opened, int32_t count) {
  while (static_cast<int32_t>(opened.size()) < count) {
    const LayoutRect r = layout.Next();
    const std::string title = "Window " + std::to_string(opened.size() + 1);
    ScreenWindow* window = OpenScreenWindow(r.x, r.y, r.width, r.height, 20, title.c_str());
    if (window == nullptr) return false;
    opened.push_back({r.x, r.y, window->outerWidth, window->outerHeight});
  }
  VantrelFrame();  // the first frame may allocate: cursors, the visible-area lists
  return LoadBaselineWindows(opened);
}

}  // namespace

int main(int argc, char** argv) {
  const char* plot = nullptr;
  bool quick = false, display = false;
  std::vector<int32_t> counts = {50, 200, 1000, 5000};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--plot") == 0 && i + 1 < argc) plot = argv[++i];
    if (std::strcmp(argv[i], "--quick") == 0) quick = true;
    if (std::strcmp(argv[i], "--display") == 0) display = true;
    if (std::strcmp(argv[i], "--windows") == 0 && i + 1 < argc) counts = {std::atoi(argv[++i])};
  }
  if (!display) TestUseHeadless();
  if (InitScreenSystems() == 0 || GfxOpenScreen(ScreenWidth, ScreenHeight, 32, "bench") == 0 ||
      !OpenBaseline(ScreenWidth, ScreenHeight)) {
    std::fprintf(stderr, "cannot open the screens\n");
    return 1;
  }
  const std::string conditions = BaselineConditions() + ", Vantrel: " + GfxRendererName() +
                                 ", SDL loop and floor: " + BaselineRendererName() + " renderer";
  std::printf("%dx%d screen, %s\nSDL loop textures: %s\n", ScreenWidth, ScreenHeight,
              conditions.c_str(), BaselineTextureFormat());
  std::printf(
      "\n| windows | Vantrel ms | mouse moving | window dragged | hand-written ms | floor ms |"
      " V / hand | V / floor | dragged / floor | allocations per frame (platform, SDL) |\n");
  std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|\n");
  Layout layout(ScreenWidth, ScreenHeight);
  std::vector<BaselineRect> opened;
  std::vector<Result> results;
  for (int32_t n : counts) {
    if (!OpenWindows(layout, opened, n)) return 1;
    results.push_back(Measure(n, quick ? 3 : 7, quick ? 10 : 40));
    PrintResult(results.back());
    std::fflush(stdout);
  }
  std::printf("(ms per frame, present included, medians)\n");
  if (plot != nullptr) WritePlot(results, plot, conditions);
  CloseBaseline();
  SysShutdown();
  return 0;
}
