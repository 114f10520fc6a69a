// Feeds any bytes to a load of a theme, with its files named relative to a
// folder of two small images and a font, over a theme of its own and a window
// that repaints under each new one. Checks: a refused theme changes no slice,
// metric, color, font or kept key and says why, which is never memory, as
// none runs out here; an accepted one leaves every slice cut from one of its
// own images, its rectangle inside the image and its borders inside the
// rectangle, every choice and metric in its bounds, and its kept keys
// readable; nothing is left allocated once the theme is back.
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_screen.h"
#include "platform/platform_testing.h"
#include "vantrel/theme_internal.h"

namespace {

constexpr const char* FontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

char folder[] = "/tmp/vantrel-theme-fuzz-XXXXXX";
int64_t baseAllocations = 0;
int64_t baseSprites = 0;
bool baseInUse = false;

// The theme each input loads over: every kind of thing a load may change.
const std::string Base =
    "version = 1\n"
    "[image a]\nfile = a.png\n"
    "[part button]\nimage = a\nrect = 0 0 8 8\nborders = 2\nfill = #102030\n"
    "[part button hot]\ntext = #FFFFFF\n"
    "[window]\ntitle_bar_height = 20\ncolor.4 = #405060\n"
    "[font fields]\nfile = f.ttf\nsize = 12\n"
    "[game]\nspeed = 3\n";

[[noreturn]] void Violation(const char* what) {
  std::fprintf(stderr, "theme_fuzzer: %s\n", what);
  std::abort();
}

void RemoveFolder() {
  for (const char* name : {"a.png", "b.png", "f.ttf"})
    unlink((std::string(folder) + "/" + name).c_str());
  rmdir(folder);
}

void WritePng(const char* name, int32_t width, int32_t height) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width * height));
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = i % 3 == 0 ? 0 : 0x00204080u + i;
  if (TestWritePng((std::string(folder) + "/" + name).c_str(), pixels.data(), width, height) == 0)
    Violation("an image cannot be written");
}

void MakeFolder() {
  if (mkdtemp(folder) == nullptr) Violation("no folder for the theme's files");
  std::atexit(RemoveFolder);
  WritePng("a.png", 16, 16);
  WritePng("b.png", 5, 3);
  std::ifstream in(FontFile, std::ios::binary);
  std::ofstream(std::string(folder) + "/f.ttf", std::ios::binary) << in.rdbuf();
}

// Everything a load may change, as one text.
std::string ThemeState() {
  std::string state;
  char line[256];
  for (int32_t part = 0; part < ThemePartCount; ++part) {
    for (int32_t s = 0; s < ThemeStateCount; ++s) {
      const ThemeSlice* slice = GetThemeSlice(part, s);
      if (slice == nullptr) continue;
      std::snprintf(
          line, sizeof line, "%d.%d %p %d %d %d %d %d %d %d %d %d %d %d %d %x %d %x %d %d %d %d\n",
          part, s, static_cast<const void*>(slice->image), slice->x, slice->y, slice->width,
          slice->height, slice->left, slice->top, slice->right, slice->bottom, slice->edges,
          slice->middle, slice->smooth, slice->hasFill, slice->fill, slice->hasText, slice->text,
          slice->padLeft, slice->padTop, slice->padRight, slice->padBottom);
      state += line;
    }
  }
  for (int32_t metric = 0; metric < ThemeMetricCount; ++metric)
    state += std::to_string(GetThemeMetric(metric)) + " ";
  for (int32_t index = 0; index < ColorCount; ++index) {
    uint32_t color = 0;
    if (GetThemeColor(index, &color) != 0) state += std::to_string(color) + " ";
  }
  for (int32_t which = 0; which < ThemeFontCount; ++which) {
    std::snprintf(line, sizeof line, "%p ", static_cast<void*>(GetThemeFont(which)));
    state += line;
  }
  const char* speed = GetThemeValue("game", "speed");
  return state + (speed != nullptr ? speed : "-");
}

void LoadBase() {
  if (baseInUse) return;
  if (LoadThemeFromBuffer(Base.data(), static_cast<int32_t>(Base.size()), folder) != 1)
    Violation("the base theme does not load");
  baseInUse = true;
}

bool OwnImage(GfxSprite image) {
  for (int32_t i = 0; i < Theme.imageCount; ++i) {
    if (Theme.images[i] == image) return true;
  }
  return false;
}

void CheckSlice(const ThemeSlice& s) {
  if (s.edges < ThemeStretch || s.edges > ThemeTile || s.middle < ThemeStretch ||
      s.middle > ThemeHollow || s.smooth < 0 || s.smooth > 1)
    Violation("a slice's choice left its bounds");
  if (s.padLeft < 0 || s.padTop < 0 || s.padRight < 0 || s.padBottom < 0)
    Violation("a slice's padding is negative");
  if (s.image == nullptr) {
    if (s.hasFill == 0 && s.hasText == 0) Violation("a slice has nothing to draw");
    return;
  }
  if (!OwnImage(s.image)) Violation("a slice is cut from an image the theme does not own");
  const int64_t width = GfxSpriteWidth(s.image);
  const int64_t height = GfxSpriteHeight(s.image);
  if (s.x < 0 || s.y < 0 || s.width < 1 || s.height < 1 || s.x + int64_t{s.width} > width ||
      s.y + int64_t{s.height} > height)
    Violation("a slice's rectangle lies outside its image");
  if (s.left < 0 || s.top < 0 || s.right < 0 || s.bottom < 0 ||
      int64_t{s.left} + s.right > s.width || int64_t{s.top} + s.bottom > s.height)
    Violation("a slice's borders do not fit its rectangle");
}

// The kept keys: section, key and value, each ending in its NUL.
void CheckKept() {
  if (Theme.keptBytes == 0) return;
  if (Theme.kept == nullptr || Theme.kept[Theme.keptBytes - 1] != '\0')
    Violation("the kept keys do not end");
  int32_t strings = 0;
  for (int32_t i = 0; i < Theme.keptBytes; ++i) strings += Theme.kept[i] == '\0' ? 1 : 0;
  if (strings % 3 != 0) Violation("the kept keys are not whole");
  const char* key = Theme.kept + std::strlen(Theme.kept) + 1;
  if (GetThemeValue(Theme.kept, key) != key + std::strlen(key) + 1)
    Violation("the first kept key cannot be read back");
}

void CheckAccepted() {
  if (GetThemeError()[0] != '\0' || GetThemeErrorLine() != 0)
    Violation("an accepted theme left an error");
  for (int32_t part = 0; part < ThemePartCount; ++part) {
    for (int32_t s = 0; s < ThemeStateCount; ++s) {
      const ThemeSlice* slice = GetThemeSlice(part, s);
      if (slice != nullptr) CheckSlice(*slice);
      if (Theme.parts[part][s].given == 0 && slice != GetThemeSlice(part, ThemeNormal))
        Violation("a state left out is not the normal one");
    }
  }
  const int32_t low[ThemeMetricCount] = {1, 0, 0, 0, 0, 1, 1, 1, 1};
  const int32_t high[ThemeMetricCount] = {255, 64, 4096, 4096, 2, 255, 255, 255, 255};
  for (int32_t metric = 0; metric < ThemeMetricCount; ++metric) {
    const int32_t value = GetThemeMetric(metric);
    if (value < low[metric] || value > high[metric]) Violation("a metric left its bounds");
  }
  CheckKept();
}

void CheckRefused(const std::string& before, int64_t allocations, int64_t sprites) {
  if (GetThemeError()[0] == '\0') Violation("a refused theme gives no reason");
  if (std::strcmp(GetThemeError(), "out of memory") == 0)
    Violation("a theme refused for memory that never ran out");
  if (ThemeState() != before) Violation("a refused theme changed the theme in use");
  if (TestLiveAllocations() != allocations) Violation("a refused theme left memory");
  if (TestLiveSprites() != sprites) Violation("a refused theme left sprites");
}

int32_t Paint(ScreenWindow*, int32_t, int32_t, int32_t) { return 1; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OpenFuzzScreen("theme_fuzzer", 320, 240);
  WindowManagerStartup();
  MakeFolder();
  ScreenWindow* window =
      OpenScreenWindow(20, 20, 120, 60, FlagTitleBar | FlagCloseBox | FlagSizeable, "themed");
  if (window == nullptr || SetWindowEventHandler(window, Paint) == 0)
    Violation("a window cannot be opened");
  LoadBase();
  UpdateScreenWindows();  // the frame's own first allocations are not a run's
  baseAllocations = TestLiveAllocations();
  baseSprites = TestLiveSprites();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (size_t{1} << 21)) return 0;
  LoadBase();
  const std::string before = ThemeState();
  const int64_t allocations = TestLiveAllocations();
  const int64_t sprites = TestLiveSprites();
  const char* text = reinterpret_cast<const char*>(data);
  if (LoadThemeFromBuffer(text, static_cast<int32_t>(size), folder) == 1) {
    baseInUse = false;
    CheckAccepted();
    UpdateScreenWindows();
    LoadBase();
  } else {
    CheckRefused(before, allocations, sprites);
  }
  if (TestLiveAllocations() != baseAllocations) Violation("memory left after a run");
  if (TestLiveSprites() != baseSprites) Violation("sprites left after a run");
  return 0;
}
