// What a multi-line text field costs a frame as its text grows. Whole frames
// as a program's loop runs them (flip, clear, UpdateScreenWindows) on a 1280
// x 1024 screen, headless on SDL's dummy drivers, one window with a text
// field of 600 x 400 in it, focused:
//
//   still:  nothing changing, with 1 KiB of text and with 1 MiB;
//   typing: a character typed at the caret in the text's middle one frame
//           and taken back by Backspace the next, in 1 KiB and in 1 MiB of
//           paragraphs of a line or two, and in 1 MiB of one paragraph;
//   wheel:  a notch of the wheel over the field each frame, down then up,
//           in 16 KiB (1 KiB does not fill the view, so it would not
//           scroll) and in 1 MiB.
//
// A frame after a keystroke in 1 MiB should cost about what it costs in
// 1 KiB: the rows are wrapped again only around the edit and only the rows
// shown are drawn. The rows run interleaved, each figure the median of
// several repetitions; each sample opens its window, sets the text (wrapped
// at the first frame, not timed), warms up and times its frames.
// Usage: textarea_bench [--quick]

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
constexpr int32_t WarmFrames = 5;

// Paragraphs of a line or two of words, to at least bytes.
std::string Paragraphs(size_t bytes) {
  std::string text;
  for (int32_t i = 0; text.size() < bytes; ++i)
    text += "Paragraph " + std::to_string(i) + " holds some words that wrap at the width once.\n";
  return text;
}

// One paragraph of words, to at least bytes.
std::string OneParagraph(size_t bytes) {
  std::string text;
  for (int32_t i = 0; text.size() < bytes; ++i) text += "word" + std::to_string(i % 100) + " ";
  return text;
}

ScreenWindow* window = nullptr;
Control area = 0;
int32_t frameCount = 0;

bool Open(const std::string& text) {
  window = OpenScreenWindow(100, 100, 620, 420, FlagTitleBar, "Text");
  if (window == nullptr) return false;
  area = CreateTextArea(window, 10, 10, 600, 400);
  if (area == 0 || SetControlText(area, text.c_str()) == 0) return false;
  SetControlValue(area, static_cast<int32_t>(text.size() / 2));
  FocusControl(area);
  frameCount = 0;
  for (int32_t i = 0; i < WarmFrames; ++i) DesktopFrame();
  return true;
}

void Close() {
  CloseScreenWindow(window);
  window = nullptr;
  area = 0;
  DesktopFrame();
}

void TypingFrame() {
  if (frameCount++ % 2 == 0) {
    TestText("x");
  } else {
    TestKey(KeyBackspace, 1);
    TestKey(KeyBackspace, 0);
  }
  DesktopFrame();
}

void WheelFrame() {
  TestMouseAt(300, 300);
  TestMouseWheel(frameCount++ % 40 < 20 ? -1 : 1);
  DesktopFrame();
}

struct Row {
  const char* name;
  const std::string* text;
  void (*frame)();
  std::vector<double> samples;
};

bool Sample(Row& row, int32_t frames) {
  if (!Open(*row.text)) return false;
  row.samples.push_back(MsPerFrame(row.frame, frames));
  Close();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool quick = QuickRun(argc, argv);
  if (!OpenBenchScreen("textarea_bench", ScreenWidth, ScreenHeight)) return 1;
  DesktopFrame();
  const std::string kib = Paragraphs(1 << 10), kib16 = Paragraphs(16 << 10);
  const std::string mib = Paragraphs(1 << 20);
  const std::string oneMib = OneParagraph(1 << 20);
  Row rows[] = {
      {"still, 1 KiB", &kib, DesktopFrame, {}},
      {"still, 1 MiB", &mib, DesktopFrame, {}},
      {"typing, 1 KiB", &kib, TypingFrame, {}},
      {"typing, 1 MiB", &mib, TypingFrame, {}},
      {"typing, 1 MiB in one paragraph", &oneMib, TypingFrame, {}},
      {"wheel, 16 KiB", &kib16, WheelFrame, {}},
      {"wheel, 1 MiB", &mib, WheelFrame, {}},
  };
  const int32_t repetitions = quick ? 3 : 9, frames = quick ? 40 : 200;
  for (int32_t r = 0; r < repetitions; ++r) {
    for (Row& row : rows) {
      if (!Sample(row, frames)) {
        std::fprintf(stderr, "textarea_bench: cannot open the window\n");
        SysShutdown();
        return 1;
      }
    }
  }
  std::printf("%dx%d screen, renderer %s, a 600 x 400 text field\n\n", ScreenWidth, ScreenHeight,
              GfxRendererName());
  std::printf("| frame | ms | against | ms | ratio |\n|---|---:|---|---:|---:|\n");
  // Each row against its counterpart in a short text.
  const int32_t pairs[][2] = {{1, 0}, {3, 2}, {4, 2}, {6, 5}};
  for (const auto& pair : pairs) {
    const Row& row = rows[pair[0]];
    const Row& base = rows[pair[1]];
    const double ms = Median(row.samples), against = Median(base.samples);
    std::printf("| %s | %.3f | %s | %.3f | %.2f |\n", row.name, ms, base.name, against,
                ms / against);
  }
  std::printf("\n(ms per frame, flip included, medians)\n");
  SysShutdown();
  return 0;
}
