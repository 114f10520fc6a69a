#include <algorithm>

#include "vantrel/theme_internal.h"

static int32_t Red(uint32_t color) { return static_cast<int32_t>(color & 0xFF); }
static int32_t Green(uint32_t color) { return static_cast<int32_t>((color >> 8) & 0xFF); }
static int32_t Blue(uint32_t color) { return static_cast<int32_t>((color >> 16) & 0xFF); }

// Two rings of lines, the inner one at the frame's inside edge, and a face
// of the outer light color between them where a theme makes the frame wider
// than two. The inner ring's lines run on past its corners; the face and the
// outer ring, drawn after them, cover that. The outer dark lines come last,
// which puts the dark outer color on the top-right and bottom-left corner
// pixels.
static void DrawBevel(const ScreenWindow* window, int32_t w, int32_t h) {
  const uint32_t outerLight = GetWindowColor(window, 8);
  const uint32_t outerDark = GetWindowColor(window, 11);
  const int32_t i = FrameInset(window) - 1;  // the inner ring
  if (i < 0) return;
  if (i > 0) {
    GfxLine(i, i, 0, h, GetWindowColor(window, 9));
    GfxLine(i, i, w, 0, GetWindowColor(window, 9));
    GfxLine(w - 1 - i, i, 0, h, GetWindowColor(window, 10));
    GfxLine(i, h - 1 - i, w, 0, GetWindowColor(window, 10));
  }
  if (i > 1) {
    GfxFillRect(1, 1, w - 2, i - 1, outerLight);
    GfxFillRect(1, h - i, w - 2, i - 1, outerLight);
    GfxFillRect(1, i, i - 1, h - 2 * i, outerLight);
    GfxFillRect(w - i, i, i - 1, h - 2 * i, outerLight);
  }
  GfxLine(0, 0, 0, h, outerLight);
  GfxLine(0, 0, w, 0, outerLight);
  GfxLine(w - 1, 0, 0, h, outerDark);
  GfxLine(0, h - 1, w, 0, outerDark);
}

// One channel's running value, stepped in single precision as the bar is
// drawn; the clamp only guards the packing against drift on absurd widths.
static int32_t ChannelValue(float value) {
  const auto channel = static_cast<int32_t>(value);
  return channel < 0 ? 0 : (channel > 255 ? 255 : channel);
}

// The gradient spreads over all width columns, but only the first drawn ones
// are painted: a bar much wider than its picture (an alternative size) costs
// no more than the part that can show.
static void DrawGradientColumns(int32_t x, int32_t y, int32_t width, int32_t height,
                                uint32_t fromColor, uint32_t toColor, int64_t drawn) {
  const auto columns = static_cast<float>(width);
  float r = static_cast<float>(Red(fromColor));
  float g = static_cast<float>(Green(fromColor));
  float b = static_cast<float>(Blue(fromColor));
  const float stepR = static_cast<float>(Red(fromColor) - Red(toColor)) / columns;
  const float stepG = static_cast<float>(Green(fromColor) - Green(toColor)) / columns;
  const float stepB = static_cast<float>(Blue(fromColor) - Blue(toColor)) / columns;
  for (int32_t i = 0; i < width && i < drawn; ++i) {
    r -= stepR;
    g -= stepG;
    b -= stepB;
    const uint32_t color = static_cast<uint32_t>(ChannelValue(r)) |
                           static_cast<uint32_t>(ChannelValue(g)) << 8 |
                           static_cast<uint32_t>(ChannelValue(b)) << 16;
    const int64_t column = int64_t{x} + i;
    if (column > INT32_MAX) break;
    GfxLine(static_cast<int32_t>(column), y, 0, height, color);
  }
}

// ---- Under a theme ---------------------------------------------------------------
// What a slice leaves out shows what lay under it: the frame over a cleared
// picture, the bar over the frame, so that a picture never depends on the
// one painted before it.

// The frame's slice goes around the client area, in four bands, so that
// what the paint handler drew there stays.
static void DrawThemedFrame(const ScreenWindow* window, const ThemeSlice* slice, int32_t w,
                            int32_t h) {
  const int32_t m = FrameInset(window);
  const int32_t top = m + TitleHeight(window);
  const int64_t right = int64_t{m} + window->clientWidth;
  const int64_t bottom = int64_t{top} + window->clientHeight;
  const int64_t bands[4][4] = {{0, 0, w, top},
                               {0, bottom, w, h - bottom},
                               {0, top, m, window->clientHeight},
                               {right, top, w - right, window->clientHeight}};
  for (const auto& band : bands) {
    if (band[2] <= 0 || band[3] <= 0 || band[0] > INT32_MAX || band[1] > INT32_MAX) continue;
    const auto x = static_cast<int32_t>(band[0]);
    const auto y = static_cast<int32_t>(band[1]);
    const auto bandWidth = static_cast<int32_t>(std::min<int64_t>(band[2], INT32_MAX));
    const auto bandHeight = static_cast<int32_t>(std::min<int64_t>(band[3], INT32_MAX));
    GfxSetClip(x, y, bandWidth, bandHeight);
    if (slice->hasFill == 0) GfxFillRect(x, y, bandWidth, bandHeight, 0);
    DrawThemeSlice(slice, 0, 0, w, h);
  }
  GfxSetClip(0, 0, GfxSpriteWidth(window->sprite), GfxSpriteHeight(window->sprite));
}

static const ThemeSlice* FrameSlice(int32_t active) {
  return GetThemeSlice(ThemeFrame, active != 0 ? ThemeNormal : ThemeInactive);
}

static void DrawThemedBar(const ThemeSlice* slice, int32_t w, int32_t m, int32_t active) {
  const int32_t height = Manager.titleBarHeight;
  if (slice->hasFill == 0 && FrameSlice(active) == nullptr) GfxFillRect(m, m, w - 2 * m, height, 0);
  DrawThemeSlice(slice, m, m, w - 2 * m, height);
}

// Where the caption starts: caption_x in from the bar's left, or as far in
// from its end (the close box, or the bar's right edge), or centred between
// the two; a caption too long for that starts at the left, so that its
// beginning shows.
static int32_t CaptionLeft(const char* title, int32_t m, int32_t end) {
  const int32_t inset = GetThemeMetric(ThemeCaptionX);
  const int64_t start = int64_t{m} + inset;
  const int32_t align = GetThemeMetric(ThemeCaptionAlign);
  if (align == 0) return static_cast<int32_t>(start);
  const int64_t room = int64_t{end} - inset - start;
  const int64_t width = GfxTextWidth(title);
  const int64_t left = align == 1 ? start + (room - width) / 2 : start + room - width;
  return static_cast<int32_t>(std::clamp<int64_t>(left, start, INT32_MAX));
}

// ---- Frame and title bar ------------------------------------------------------------

// The caption is not clipped to the bar; only the sprite's edge cuts it, or a
// close box, which the caption must not run past.
static void DrawCaption(const ScreenWindow* window, int32_t w, int32_t m, int32_t active,
                        const ThemeSlice* bar) {
  const uint32_t textColor =
      bar != nullptr && bar->hasText != 0 ? bar->text : GetWindowColor(window, active != 0 ? 6 : 7);
  int32_t end = w - m;
  const bool clipped = CaptionEndBeforeCloseBox(window, &end);
  if (clipped) GfxSetClip(0, 0, end, GfxSpriteHeight(window->sprite));
  GfxFont* font = GetThemeFont(ThemeFontCaption);
  if (font != nullptr) GfxSetFont(font);
  GfxSetTextTransparent(1);
  GfxSetTextColor(Red(textColor), Green(textColor), Blue(textColor));
  GfxSetTextPos(CaptionLeft(window->title, m, end), m + GetThemeMetric(ThemeCaptionY));
  GfxDrawText(window->title);
  if (clipped) GfxSetClip(0, 0, GfxSpriteWidth(window->sprite), GfxSpriteHeight(window->sprite));
}

static void DrawTitleBar(const ScreenWindow* window, int32_t w, int32_t m, int32_t active) {
  const ThemeSlice* bar = GetThemeSlice(ThemeTitleBar, active != 0 ? ThemeNormal : ThemeInactive);
  if (bar != nullptr) {
    DrawThemedBar(bar, w, m, active);
  } else if (w - 2 * m > 0) {
    const uint32_t from = GetWindowColor(window, active != 0 ? 2 : 4);
    const uint32_t to = GetWindowColor(window, active != 0 ? 3 : 5);
    // Columns past the sprite's right edge would be dropped anyway.
    const int64_t drawn = int64_t{GfxSpriteWidth(window->sprite)} - m;
    DrawGradientColumns(m, m, w - 2 * m, Manager.titleBarHeight, from, to, drawn);
  }
  if (window->title != nullptr) DrawCaption(window, w, m, active, bar);
}

int32_t DrawWindowFrame(ScreenWindow* window, int32_t active) {
  if (window == nullptr) return 0;
  const bool altSize = (window->state & StateAltSize) != 0;
  const int32_t w = altSize ? window->altWidth : window->outerWidth;
  const int32_t h = altSize ? window->altHeight : window->outerHeight;
  if (!HasFrame(window) && !HasTitleBar(window)) return 0;
  if (GfxBeginDraw(GfxSpriteTarget(window->sprite)) == 0) return 0;
  LiftPaintLimit(window);
  const ThemeSlice* frame = FrameSlice(active);
  if (HasFrame(window) && frame != nullptr) {
    DrawThemedFrame(window, frame, w, h);
  } else if (HasFrame(window)) {
    DrawBevel(window, w, h);
  }
  if (HasTitleBar(window)) DrawTitleBar(window, w, FrameInset(window), active);
  DrawCloseBox(window, active);
  GfxEndDraw();
  RestorePaintLimit(window);
  return 1;
}

int32_t DrawGradientBar(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t fromColor,
                        uint32_t toColor) {
  if (width > 0) DrawGradientColumns(x, y, width, height, fromColor, toColor, width);
  return 1;
}

// A theme's client slice lies over the plain fill unless it brings a fill of
// its own.
int32_t DefaultClientPainter(ScreenWindow* window, int32_t event, int32_t clientX,
                             int32_t clientY) {
  if (window == nullptr || event != WindowEventPaint) return 0;
  if (GfxBeginDraw(GfxSpriteTarget(window->sprite)) == 0) return 0;
  const ThemeSlice* slice = GetThemeSlice(ThemeClient, ThemeNormal);
  if (slice == nullptr || slice->hasFill == 0)
    GfxFillRect(clientX, clientY, window->clientWidth, window->clientHeight,
                GetWindowColor(window, 0));
  if (slice != nullptr)
    DrawThemeSlice(slice, clientX, clientY, window->clientWidth, window->clientHeight);
  GfxEndDraw();
  return 1;
}
