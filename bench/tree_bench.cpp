// What a tree view's size costs a frame. Whole frames as a program's loop
// runs them (flip, clear, UpdateScreenWindows) on a 1280 x 1024 screen,
// headless on SDL's dummy drivers, with one window holding one tree view of
// 8 rows, so that both trees fill it and show their bars:
//
//   moving:  each frame the selection moves to the next item, the view
//            scrolling with it (a redraw of the tree every frame), in a tree
//            of 100,000 items (1,000 groups of 99 under them, all expanded)
//            against one of 10 items (2 groups of 4);
//   still:   the same trees, nothing changing;
//   turning: each frame the first group is collapsed or expanded again, in
//            the big tree (its rows laid out again: a walk of the rows
//            shown) against the small one.
//
// The rows run interleaved, each figure the median of several repetitions.
// Usage: tree_bench [--quick]

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_common.h"
#include "platform/platform_testing.h"
#include "vantrel/controls.h"

namespace {

constexpr int32_t ScreenWidth = 1280;
constexpr int32_t ScreenHeight = 1024;
constexpr int32_t WarmFrames = 3;
constexpr int32_t ShownRows = 8;

struct Tree {
  ScreenWindow* window;
  Control tree;
  std::vector<int32_t> items;  // in the order the rows show them
  int32_t firstGroup;
  size_t next;
};

// Groups of members under them, all expanded.
bool OpenTree(Tree& t, int32_t groups, int32_t members) {
  t = {};
  t.window = OpenScreenWindow(100, 100, 300, 240, FlagTitleBar, "Tree");
  if (t.window == nullptr) return false;
  t.tree = CreateTreeView(t.window, 10, 10, 280, 4 + ShownRows * GfxTextLineHeight());
  if (t.tree == 0) return false;
  for (int32_t g = 0; g < groups; ++g) {
    const int32_t group = AddTreeItem(t.tree, 0, ("Group " + std::to_string(g)).c_str());
    if (group == 0) return false;
    t.items.push_back(group);
    for (int32_t m = 0; m < members; ++m) {
      const int32_t item = AddTreeItem(t.tree, group, ("Member " + std::to_string(m)).c_str());
      if (item == 0) return false;
      t.items.push_back(item);
    }
    SetTreeItemExpanded(t.tree, group, 1);
  }
  t.firstGroup = t.items[0];
  FocusControl(t.tree);
  for (int32_t i = 0; i < WarmFrames; ++i) DesktopFrame();
  return true;
}

void CloseTree(Tree& t) {
  CloseScreenWindow(t.window);
  t = {};
}

enum Row { Moving, Still, Turning, RowCount };
const char* const kRowNames[RowCount] = {"moving", "still", "turning"};

void Step(Tree& t, Row row) {
  if (row == Moving) {
    SelectTreeItem(t.tree, t.items[t.next]);
    t.next = (t.next + 1) % t.items.size();
  } else if (row == Turning) {
    SetTreeItemExpanded(t.tree, t.firstGroup, IsTreeItemExpanded(t.tree, t.firstGroup) == 0);
  }
  DesktopFrame();
}

// One sample of a row: the tree opened, warmed, timed and closed.
double Sample(int32_t groups, int32_t members, Row row, int32_t frames) {
  Tree t;
  if (!OpenTree(t, groups, members)) return -1;
  const double ms = MsPerFrame([&] { Step(t, row); }, frames);
  CloseTree(t);
  return ms;
}

bool Measure(int32_t repetitions, int32_t frames) {
  std::vector<double> big[RowCount], small[RowCount];
  for (int32_t r = 0; r < repetitions; ++r) {
    for (int32_t row = 0; row < RowCount; ++row) {
      const double b = Sample(1000, 99, static_cast<Row>(row), frames);
      const double s = Sample(2, 4, static_cast<Row>(row), frames);
      if (b < 0 || s < 0) return false;
      big[row].push_back(b);
      small[row].push_back(s);
    }
  }
  std::printf("%-8s %14s %14s %8s\n", "frame", "100,000 items", "10 items", "ratio");
  for (int32_t row = 0; row < RowCount; ++row) {
    const double b = Median(big[row]);
    const double s = Median(small[row]);
    std::printf("%-8s %14.4f %14.4f %8.2f\n", kRowNames[row], b, s, b / s);
  }
  std::printf("(ms per frame, flip included, medians of %d)\n", repetitions);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool quick = QuickRun(argc, argv);
  if (!OpenBenchScreen("tree_bench", ScreenWidth, ScreenHeight)) return 1;
  DesktopFrame();
  ParkMouse(ScreenWidth, ScreenHeight);
  std::printf("%dx%d screen, renderer %s, a tree view of %d rows\n\n", ScreenWidth, ScreenHeight,
              GfxRendererName(), ShownRows);
  const bool measured = Measure(quick ? 3 : 7, quick ? 100 : 400);
  SysShutdown();
  if (!measured) std::fprintf(stderr, "tree_bench: cannot make the trees\n");
  return measured ? 0 : 1;
}
