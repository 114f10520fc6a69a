// A small theme for the tests of themed windows: plain fills in colors of
// their own for every part of a window, and an image cut in nine whose
// cells are each a color of their own, so that a picture can be checked
// pixel for pixel against where the 9-slice rules put each cell.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "manager_fixture.h"
#include "vantrel/theme_internal.h"

namespace small_theme {

constexpr uint32_t FrameOn = Rgb(200, 0, 0);
constexpr uint32_t FrameOff = Rgb(100, 0, 0);
constexpr uint32_t BarOn = Rgb(0, 200, 0);
constexpr uint32_t BarOff = Rgb(0, 100, 0);
constexpr uint32_t CaptionOn = Rgb(255, 255, 0);
constexpr uint32_t CaptionOff = Rgb(128, 128, 0);
constexpr uint32_t BoxNormal = Rgb(0, 0, 200);
constexpr uint32_t BoxHot = Rgb(0, 0, 255);
constexpr uint32_t BoxPressed = Rgb(0, 0, 100);
constexpr uint32_t BoxInactive = Rgb(0, 0, 50);
constexpr uint32_t ClientFill = Rgb(10, 20, 30);

constexpr int32_t Chromed = FlagTitleBar | FlagSizeable | FlagCloseBox;

// #RRGGBB of a color.
inline std::string Hex(uint32_t color) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF,
                (color >> 16) & 0xFF);
  return text;
}

inline std::string Fill(const char* section, uint32_t fill) {
  return std::string("[part ") + section + "]\nfill = " + Hex(fill) + "\n";
}

// A theme of plain fills: every part of a window in every state it has, with
// more keys for its [window] section.
inline std::string FilledTheme(int32_t frame, int32_t bar, int32_t box,
                               const std::string& window = "") {
  return "version = 1\n[window]\nframe_width = " + std::to_string(frame) +
         "\ntitle_bar_height = " + std::to_string(bar) +
         "\nclose_box_size = " + std::to_string(box) + "\n" + window + Fill("frame", FrameOn) +
         Fill("frame inactive", FrameOff) + Fill("title_bar", BarOn) + "text = " + Hex(CaptionOn) +
         "\n" + Fill("title_bar inactive", BarOff) + "text = " + Hex(CaptionOff) + "\n" +
         Fill("close_box", BoxNormal) + Fill("close_box hot", BoxHot) +
         Fill("close_box pressed", BoxPressed) + Fill("close_box inactive", BoxInactive) +
         Fill("client", ClientFill);
}

// The parts of a window picture as the theme places them.
struct Layout {
  int32_t frame, bar, box;  // the metrics
  int32_t outerWidth, outerHeight, clientWidth, clientHeight;

  int32_t Margin() const { return (bar - box) / 2; }
  int32_t BoxX() const { return outerWidth - frame - Margin() - box; }
  int32_t BoxY() const { return frame + Margin(); }
  bool InBox(int32_t x, int32_t y) const {
    return x >= BoxX() && x < BoxX() + box && y >= BoxY() && y < BoxY() + box;
  }
  bool InBar(int32_t x, int32_t y) const {
    return x >= frame && x < outerWidth - frame && y >= frame && y < frame + bar;
  }
  bool InClient(int32_t x, int32_t y) const {
    return x >= frame && x < frame + clientWidth && y >= frame + bar &&
           y < frame + bar + clientHeight;
  }
};

// The box is as tall as the bar at most.
inline Layout LayoutOf(const ScreenWindow* w) {
  const int32_t bar = GetThemeMetric(ThemeTitleBarHeight);
  return {GetThemeMetric(ThemeFrameWidth),
          bar,
          std::min(GetThemeMetric(ThemeCloseBoxSize), bar),
          w->outerWidth,
          w->outerHeight,
          w->clientWidth,
          w->clientHeight};
}

// Cut in nine, each cell of two pixels in a color of its own: the frame's
// cells on the left of the image, the bar's on the right, whose middle is
// keyed out so that the frame shows through it.
inline uint32_t FrameCell(int32_t row, int32_t column) {
  return Rgb(100 + row * 40, 50 + column * 40, 10);
}
inline uint32_t BarCell(int32_t row, int32_t column) {
  return row == 1 && column == 1 ? 0 : Rgb(10, 100 + row * 40, 50 + column * 40);
}

// Which of the three cells along an axis of size room holds offset at.
inline int32_t CellAt(int32_t at, int32_t room) { return at < 2 ? 0 : (at >= room - 2 ? 2 : 1); }

// The frame's slice over the whole window, its middle hollow over the
// inactive fill when inactive; the bar's slice, the close box and the
// client's fill over it: the color the cut theme gives the point (x, y) of
// the window's picture, in units.
inline uint32_t CutThemePixel(const Layout& at, int32_t x, int32_t y, bool active) {
  const int32_t w = at.outerWidth;
  const int32_t h = at.outerHeight;
  const int32_t row = CellAt(y, h);
  const int32_t column = CellAt(x, w);
  uint32_t expected = !active && row == 1 && column == 1 ? FrameOff : FrameCell(row, column);
  if (at.InClient(x, y)) expected = ClientFill;
  if (at.InBar(x, y) && !active) expected = BarOff;
  const uint32_t bar = BarCell(CellAt(y - 4, at.bar), CellAt(x - 4, w - 8));
  if (at.InBar(x, y) && active && bar != 0) expected = bar;
  if (at.InBox(x, y)) expected = active ? BoxNormal : BoxInactive;
  return expected;
}

// The image of cells as a PNG file in a folder of its own, with a theme file
// beside it that names it: a frame 4 wide, cut from the image's left half,
// stretched or tiled, and hollow over a fill when inactive; a bar 20 high
// cut from its right half; fills for the rest.
class CutTheme {
 public:
  // Makes the folder and the image; false when either cannot be made.
  bool Make() {
    char folder[] = "/tmp/vantrel-small-theme-XXXXXX";
    if (mkdtemp(folder) == nullptr) return false;
    folder_ = folder;
    std::vector<uint32_t> pixels(12 * 6);
    for (int32_t y = 0; y < 6; ++y) {
      for (int32_t x = 0; x < 12; ++x)
        pixels[y * 12 + x] = x < 6 ? FrameCell(y / 2, x / 2) : BarCell(y / 2, (x - 6) / 2);
    }
    return TestWritePng(Path("cells.png").c_str(), pixels.data(), 12, 6) == 1;
  }
  ~CutTheme() {
    if (folder_.empty()) return;
    unlink(Path("cells.png").c_str());
    unlink(Path("theme.ini").c_str());
    rmdir(folder_.c_str());
  }
  std::string Path(const char* name) const { return folder_ + "/" + name; }

  // Writes the theme file and loads it, as a program does.
  ::testing::AssertionResult Load(const char* frameEdges) const {
    const std::string cut = "image = cells\nborders = 2\n";
    const std::string text =
        "version = 1\n[image cells]\nfile = cells.png\n[window]\nframe_width = 4\n"
        "title_bar_height = 20\nclose_box_size = 12\n[part frame]\n" +
        cut + "rect = 0 0 6 6\nedges = " + frameEdges + "\nmiddle = " + frameEdges +
        "\n[part frame inactive]\n" + cut +
        "rect = 0 0 6 6\nmiddle = hollow\nfill = " + Hex(FrameOff) + "\n[part title_bar]\n" + cut +
        "rect = 6 0 6 6\n" + Fill("title_bar inactive", BarOff) + Fill("close_box", BoxNormal) +
        Fill("close_box inactive", BoxInactive) + Fill("client", ClientFill);
    FILE* file = std::fopen(Path("theme.ini").c_str(), "wb");
    if (file == nullptr) return ::testing::AssertionFailure() << "no theme file";
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    if (LoadTheme(Path("theme.ini").c_str()) == 1) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << GetThemeError();
  }
  // A PNG file keeps no key: the bar's middle is keyed out in the image loaded.
  static void KeyTheBarsMiddle() {
    const ThemeSlice* bar = GetThemeSlice(ThemeTitleBar, ThemeNormal);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(GfxBeginDraw(GfxSpriteTarget(bar->image)), 0);
    GfxFillRect(8, 2, 2, 2, 0);
    GfxEndDraw();
  }

 private:
  std::string folder_;
};

}  // namespace small_theme
