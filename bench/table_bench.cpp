// What a table's rows cost a frame. Whole frames as a program's loop runs
// them (flip, clear, UpdateScreenWindows) on a 1280 x 1024 screen, headless
// on SDL's dummy drivers, one window holding a table of four columns that
// shows eight rows:
//
//   table:  100,000 rows of its own, scrolled one row a frame, against 10
//           rows scrolled to and fro one row a frame (both redraw the eight
//           rows each frame);
//   source: the same with the rows from the program's source (only the rows
//           shown are asked for, each frame);
//   list:   a list box of a million items from a source, scrolled one row a
//           frame, against one of 10 items from a source and one of 10 of
//           its own, scrolled to and fro.
//
// The rows run interleaved, each figure the median of several repetitions.
// Then the time of one sort by text of the 100,000 rows, by a click's path.
// Usage: table_bench [--quick]

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_common.h"
#include "platform/platform_testing.h"
#include "vantrel/controls.h"
#include "vantrel/theme.h"

namespace {

constexpr int32_t ScreenWidth = 1280;
constexpr int32_t ScreenHeight = 1024;
constexpr int32_t ShownRows = 8;

ScreenWindow* window = nullptr;
Control shown = 0;  // the row's table or list
int32_t rows = 0;   // it holds
int32_t step = 0;

void Cell(Control, int32_t item, int32_t column, char* text, int32_t size, void*) {
  std::snprintf(text, static_cast<size_t>(size), "Row %d, column %d", item, column);
}

// A table's height for that many rows, as it draws with the fields' font.
int32_t TableHeight(int32_t count) {
  GfxSetFont(GetThemeFont(ThemeFontFields));
  return 4 + (GfxTextLineHeight() + 4) + count * GfxTextLineHeight();
}

bool OpenWindow() {
  window = OpenScreenWindow(100, 100, 640, 400, FlagTitleBar, "Table");
  step = 0;
  return window != nullptr;
}

bool OpenTable(int32_t count, bool sourced) {
  if (!OpenWindow()) return false;
  shown = CreateTable(window, 8, 8, 620, TableHeight(ShownRows));
  for (const char* caption : {"Name", "Level", "Class", "Guild"})
    AddTableColumn(shown, caption, 150);
  rows = count;
  if (sourced) return SetTableSource(shown, count, Cell, nullptr) != 0;
  for (int32_t r = 0; r < count; ++r) {
    const std::string cells[4] = {"Name " + std::to_string(r), std::to_string(r % 60),
                                  "Class " + std::to_string(r % 7),
                                  "Guild " + std::to_string(r % 31)};
    const char* texts[4] = {cells[0].c_str(), cells[1].c_str(), cells[2].c_str(), cells[3].c_str()};
    if (AddTableRow(shown, texts, 4) == 0) return false;
  }
  return true;
}

bool OpenList(int32_t count, bool sourced) {
  if (!OpenWindow()) return false;
  GfxSetFont(GetThemeFont(ThemeFontFields));
  shown = CreateListBox(window, 8, 8, 300, 4 + ShownRows * GfxTextLineHeight());
  rows = count;
  if (sourced) return SetListBoxSource(shown, count, Cell, nullptr) != 0;
  for (int32_t r = 0; r < count; ++r)
    if (AddControlLine(shown, ("Row " + std::to_string(r)).c_str()) == 0) return false;
  return true;
}

// One row down a frame; a short list goes to and fro over what it can scroll.
void ScrollFrame() {
  const int32_t range = rows - ShownRows;
  const int32_t at =
      range >= 1000 ? step % range : (step / range % 2 == 0 ? step % range : range - step % range);
  ++step;
  SetControlScroll(shown, at);
  DesktopFrame();
}

void Close() {
  CloseScreenWindow(window);
  window = nullptr;
  DesktopFrame();
}

struct Row {
  bool (*open)();
  std::vector<double> samples;
};

bool Sample(Row& row, int32_t frames) {
  if (!row.open()) return false;
  for (int32_t i = 0; i < 3; ++i) ScrollFrame();
  row.samples.push_back(MsPerFrame(ScrollFrame, frames));
  Close();
  return true;
}

void PrintRatio(const char* what, double ms, const char* against, double baseMs) {
  std::printf("| %s | %.3f | %s | %.3f | %.2f |\n", what, ms, against, baseMs, ms / baseMs);
}

bool MeasureFrames(int32_t repetitions, int32_t frames) {
  Row bigTable{[] { return OpenTable(100000, false); }, {}};
  Row smallTable{[] { return OpenTable(10, false); }, {}};
  Row bigSource{[] { return OpenTable(100000, true); }, {}};
  Row smallSource{[] { return OpenTable(10, true); }, {}};
  Row bigList{[] { return OpenList(1000000, true); }, {}};
  Row smallList{[] { return OpenList(10, true); }, {}};
  Row ownList{[] { return OpenList(10, false); }, {}};
  for (int32_t r = 0; r < repetitions; ++r) {
    for (Row* row :
         {&bigTable, &smallTable, &bigSource, &smallSource, &bigList, &smallList, &ownList})
      if (!Sample(*row, frames)) return false;
  }
  std::printf("| frame, scrolled one row a frame | ms | against | ms | ratio |\n");
  std::printf("|---|---:|---|---:|---:|\n");
  PrintRatio("a table of 100,000 rows", Median(bigTable.samples), "one of 10 rows",
             Median(smallTable.samples));
  PrintRatio("a table of 100,000 rows from a source", Median(bigSource.samples),
             "one of 10 rows from a source", Median(smallSource.samples));
  PrintRatio("a list box of 1,000,000 items from a source", Median(bigList.samples),
             "one of 10 items from a source", Median(smallList.samples));
  PrintRatio("a list box of 1,000,000 items from a source", Median(bigList.samples),
             "one of 10 items of its own", Median(ownList.samples));
  return true;
}

bool MeasureSort() {
  if (!OpenTable(100000, false)) return false;
  DesktopFrame();
  const double ms = MsPerFrame([] { SortTable(shown, 0, 1); }, 1);
  std::printf("\nsorting 100,000 rows by text (\"Name 99999\" first): %.1f ms\n", ms);
  Close();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool quick = QuickRun(argc, argv);
  if (!OpenBenchScreen("table_bench", ScreenWidth, ScreenHeight)) return 1;
  DesktopFrame();
  ParkMouse(ScreenWidth, ScreenHeight);
  std::printf("%dx%d screen, renderer %s, a table of four columns showing %d rows\n\n", ScreenWidth,
              ScreenHeight, GfxRendererName(), ShownRows);
  if (!MeasureFrames(quick ? 3 : 9, quick ? 50 : 300) || !MeasureSort()) {
    std::fprintf(stderr, "table_bench: cannot make the tables\n");
    SysShutdown();
    return 1;
  }
  std::printf("(ms per frame, flip included, medians)\n");
  SysShutdown();
  return 0;
}
