// Text once its glyphs are cached: 2,000 glyphs a frame, 40 lines of 50, of
// Latin-1 and of mixed scripts (Latin, Cyrillic, Greek, the euro, CJK from
// the fallback font), drawn on a sprite, where each glyph is blended at
// once, and on the screen, where the frame record draws every op at the flip.
// Prints the cost per glyph, the heap allocations per frame (every malloc of
// the process: SDL's, SDL_ttf's, FreeType's, fontconfig's and the layer's)
// and the glyph cache's bound. Then two costs that grow with the text: a
// line of 1 MiB wrapped in a very wide label and text view (the frame that
// shows it), and text of 8,192 characters no font has, more than the cache
// has slots, measured again and again. Headless on SDL's dummy video driver.
// Usage: text_bench [--quick]
#include <cstdio>
#include <cstring>
#include <string>

#include "bench_common.h"
#include "platform/platform_testing.h"
#include "vantrel/controls.h"
#include "vantrel/platform.h"
#include "vantrel/vantrel.h"

// Every allocation of the process is counted on its way to glibc's.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
}
namespace {
int64_t allocations = 0;
}
extern "C" void* malloc(size_t bytes) {
  allocations++;
  return __libc_malloc(bytes);
}
extern "C" void* calloc(size_t count, size_t bytes) {
  allocations++;
  return __libc_calloc(count, bytes);
}
extern "C" void* realloc(void* block, size_t bytes) {
  allocations++;
  return __libc_realloc(block, bytes);
}
extern "C" void free(void* block) { __libc_free(block); }

namespace {

constexpr int32_t kLines = 40;
constexpr int32_t kGlyphsPerLine = 50;
constexpr int32_t kGlyphs = kLines * kGlyphsPerLine;
constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 1024;

// 50 characters of ASCII and Latin-1.
const char* const kLatin1 =
    "Voil\xC3\xA0 le caf\xC3\xA9 cr\xC3\xA8me, na\xC3\xAFve \xC3\xB1 \xC3\xBC\xC3\xB6 "
    "\xC3\x85ngstr\xC3\xB6m \xC2\xA9 FPS 60!";
// 50 characters: 13 Latin, 10 Cyrillic, 10 Greek, 3 euros, 10 CJK, 4 spaces.
const char* const kMixed =
    "Hello, World! "
    "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\xD0\xBC\xD0\xB8\xD1\x80\xD0\xB0 "
    "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1\xCE\xA9\xCE\xBB "
    "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC "
    "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97"
    "\xE4\xBD\x93\xE6\xB8\xB8\xE6\x88\x8F";

int32_t CodePoints(const char* text) {
  int32_t n = 0;
  for (const char* p = text; *p; p++) n += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
  return n;
}

void DrawLines(const char* text) {
  GfxSetTextTransparent(1);
  for (int32_t line = 0; line < kLines; line++) {
    GfxSetTextPos(4, 4 + line * 20);
    GfxDrawText(text);
  }
}

GfxSprite sprite = nullptr;
const char* text = nullptr;

// Transparent text over the last frame's: the glyphs' cost, with no fill of
// the whole sprite to hide it.
void SpriteFrame() {
  GfxBeginDraw(GfxSpriteTarget(sprite));
  DrawLines(text);
  GfxEndDraw();
}

void ScreenFrame() {
  GfxFlip(0);
  GfxClear(16, 32, 48);
  GfxBeginDraw(GfxScreenTarget());
  DrawLines(text);
  GfxEndDraw();
}

struct Figures {
  double msPerFrame;
  double allocationsPerFrame;
};

Figures Measure(void (*frame)(), const char* sample, int32_t repetitions) {
  text = sample;
  for (int i = 0; i < 3; i++) frame();  // the glyphs are rendered and cached
  const int32_t frames = std::max(3, static_cast<int32_t>(200.0 / MsPerFrame(frame, 1)));
  std::vector<double> samples;
  const int64_t before = allocations;
  for (int32_t r = 0; r < repetitions; r++) samples.push_back(MsPerFrame(frame, frames));
  const double allocated = static_cast<double>(allocations - before);
  return {Median(samples), allocated / (frames * repetitions)};
}

// The frame's cost past the same frame without text, per glyph.
void PrintRow(const char* name, const char* where, const Figures& with, const Figures& without) {
  std::printf("| %s | %s | %.3f | %.3f | %.2f | %.2f |\n", name, where, with.msPerFrame,
              without.msPerFrame, (with.msPerFrame - without.msPerFrame) * 1e6 / kGlyphs,
              with.allocationsPerFrame);
}

std::string Utf8(uint32_t code) {
  return {static_cast<char>(0xF0 | code >> 18), static_cast<char>(0x80 | (code >> 12 & 0x3F)),
          static_cast<char>(0x80 | (code >> 6 & 0x3F)), static_cast<char>(0x80 | (code & 0x3F))};
}

// Characters of plane 15's private use area, which no font here has: each a
// box, 8,192 of them where the glyph cache holds 4,096.
void MeasureMissing(int32_t repetitions) {
  constexpr int32_t kMissing = 8192;
  std::string missing;
  for (int32_t i = 0; i < kMissing; i++) missing += Utf8(0xF0000 + static_cast<uint32_t>(i));
  int32_t width = GfxTextWidth(missing.c_str());  // each met once
  std::vector<double> samples;
  for (int32_t r = 0; r < repetitions; r++)
    samples.push_back(MsPerFrame([&] { width += GfxTextWidth(missing.c_str()); }, 2));
  const double ms = Median(samples);
  std::printf("| %d characters no font has, measured again | %.3f ms | %.3f us a character |\n",
              kMissing, ms, ms * 1000 / kMissing);
  if (width == 0) std::printf("(no width measured)\n");
}

void WindowFrame() {
  GfxFlip(0);
  GfxClear(16, 32, 48);
  UpdateScreenWindows();
}

// A line of words of 1 MiB in a label and in a text view 100,000 pixels
// wide, in a window of the screen's size: the frame that first shows it,
// in which the view wraps the whole line and the label the rows that show
// (as it does at every drawing).
void MeasureWrapping() {
  std::string line;
  while (line.size() < (size_t{1} << 20) - 16) line += "wrap these words ";
  constexpr int32_t kWide = 100000;
  struct Row {
    const char* name;
    bool view;
  };
  for (const Row row : {Row{"label", false}, Row{"text view", true}}) {
    ScreenWindow* window = OpenScreenWindow(0, 0, kWidth - 8, kHeight - 40, FlagTitleBar, "wrap");
    const Control control = row.view ? CreateTextView(window, 0, 0, kWide, kHeight - 60)
                                     : CreateLabel(window, 0, 0, kWide, kHeight - 60, "", 0);
    WindowFrame();
    if (row.view ? AddControlLine(control, line.c_str()) == 0
                 : SetControlText(control, line.c_str()) == 0) {
      std::printf("(the %s took no text)\n", row.name);
      CloseScreenWindow(window);
      continue;
    }
    const double first = MsPerFrame(WindowFrame, 1);
    std::printf("| 1 MiB line in a %d-pixel %s | %.1f ms | the frame that shows it |\n", kWide,
                row.name, first);
    std::fflush(stdout);
    CloseScreenWindow(window);
    WindowFrame();
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool quick = QuickRun(argc, argv);
  if (!OpenBenchScreen("text_bench", kWidth, kHeight, "text bench")) return 1;
  sprite = GfxCreateSprite(kWidth, kHeight);
  if (!sprite || CodePoints(kLatin1) != kGlyphsPerLine || CodePoints(kMixed) != kGlyphsPerLine) {
    std::fprintf(stderr, "bad set-up\n");
    return 1;
  }
  TestWholeFrames(1);  // the screen draws every op of every frame, none skipped as unchanged
  std::printf("%d glyphs a frame, %dx%d, renderer %s\n", kGlyphs, kWidth, kHeight,
              GfxRendererName());
#ifdef GFX_GLYPH_CACHE_BYTES
  std::printf("glyph cache bound: %d bytes\n", GFX_GLYPH_CACHE_BYTES);
#endif
  std::printf(
      "\n| text | where | ms per frame | ms without text | ns per glyph | allocations per frame "
      "|\n|---|---|---:|---:|---:|---:|\n");
  const int32_t repetitions = quick ? 3 : 7;
  const struct {
    const char* name;
    const char* text;
  } texts[] = {{"Latin-1", kLatin1}, {"mixed scripts", kMixed}};
  for (const auto& t : texts) {
    PrintRow(t.name, "sprite", Measure(SpriteFrame, t.text, repetitions),
             Measure(SpriteFrame, "", repetitions));
    PrintRow(t.name, "screen, frame record", Measure(ScreenFrame, t.text, repetitions),
             Measure(ScreenFrame, "", repetitions));
    std::fflush(stdout);
  }
  GfxFreeSprite(sprite);
  TestWholeFrames(0);
  std::printf("\n| text growing | cost | |\n|---|---:|---:|\n");
  MeasureMissing(repetitions);
  MeasureWrapping();
  SysShutdown();
  return 0;
}
