#include <algorithm>
#include <iterator>

#include "vantrel/theme_internal.h"

// The close box at the right end of the title bar: a small raised button in
// the frame's colors, sunk while the mouse holds it, or the theme's picture
// of it. A press and a release on it ask the window to close; letting go
// elsewhere cancels.

static constexpr int32_t CrossInset = 4;

struct BoxRect {
  int32_t x, y, size;  // in the window's picture
  int32_t margin;      // between the box and the bar's edges
};

static constexpr int32_t BoxStates[] = {ThemeNormal, ThemeHot, ThemePressed, ThemeInactive};

// Whether the theme dresses the box in any of its states.
static bool CloseBoxThemed() {
  return std::any_of(std::begin(BoxStates), std::end(BoxStates),
                     [](int32_t state) { return GetThemeSlice(ThemeCloseBox, state) != nullptr; });
}

// The box sits as far from the bar's right end as from its top and bottom.
// The built-in one is left out where the bar is too narrow to hold it, or
// too small for its cross.
static bool CloseBoxRect(const ScreenWindow* window, BoxRect* box) {
  if ((window->state & StateCloseBox) == 0 || !HasTitleBar(window)) return false;
  const int32_t m = FrameInset(window);
  const int32_t bar = Manager.titleBarHeight;
  const int32_t size = std::min(GetThemeMetric(ThemeCloseBoxSize), bar);
  const int32_t margin = (bar - size) / 2;
  const int64_t x = int64_t{window->outerWidth} - m - margin - size;
  if (size <= 0 || x < m + margin || (size <= 2 * CrossInset && !CloseBoxThemed())) return false;
  *box = {static_cast<int32_t>(x), m + margin, size, margin};
  return true;
}

bool OnCloseBox(const ScreenWindow* window, int32_t x, int32_t y) {
  BoxRect box;
  if (window == nullptr || !CloseBoxRect(window, &box)) return false;
  const int64_t left = int64_t{window->x} + box.x;
  const int64_t top = int64_t{window->y} + box.y;
  return x >= left && x < left + box.size && y >= top && y < top + box.size;
}

static void DrawCross(const BoxRect& box, int32_t shift, uint32_t color) {
  const int32_t length = box.size - 2 * CrossInset;
  const int32_t left = box.x + CrossInset + shift;
  const int32_t top = box.y + CrossInset + shift;
  // Two pixels wide, so that it reads at this size.
  for (int32_t i = 0; i < length; ++i) {
    GfxPlot(left + i, top + i, color);
    GfxPlot(left + i + 1, top + i, color);
    GfxPlot(left + length - i, top + i, color);
    GfxPlot(left + length - 1 - i, top + i, color);
  }
}

bool CaptionEndBeforeCloseBox(const ScreenWindow* window, int32_t* x) {
  BoxRect box;
  if (!CloseBoxRect(window, &box)) return false;
  *x = box.x - box.margin;
  return true;
}

// The face in the frame's outer light color, the bevel in its inner light
// and outer dark colors, reversed while pressed, and the cross moved down
// and right by one pixel.
static void DrawBuiltInBox(const ScreenWindow* window, const BoxRect& box, bool pressed) {
  const uint32_t light = GetWindowColor(window, 9);
  const uint32_t dark = GetWindowColor(window, 11);
  const uint32_t topLeft = pressed ? dark : light;
  const uint32_t bottomRight = pressed ? light : dark;
  GfxFillRect(box.x, box.y, box.size, box.size, GetWindowColor(window, 8));
  GfxLine(box.x, box.y, box.size, 0, topLeft);
  GfxLine(box.x, box.y, 0, box.size, topLeft);
  GfxLine(box.x, box.y + box.size - 1, box.size, 0, bottomRight);
  GfxLine(box.x + box.size - 1, box.y, 0, box.size, bottomRight);
  DrawCross(box, pressed ? 1 : 0, GetWindowColor(window, 11));
}

// An inactive window's box shows inactive whatever the mouse does; the
// active one's shows pressed while held over, hot while the mouse is over.
static int32_t CloseBoxState(const ScreenWindow* window, int32_t active) {
  if (active == 0) return ThemeInactive;
  if ((window->state & StateCloseBoxDown) != 0) return ThemePressed;
  return window == Manager.mouse.hotCloseBox ? ThemeHot : ThemeNormal;
}

void DrawCloseBox(const ScreenWindow* window, int32_t active) {
  BoxRect box;
  if (!CloseBoxRect(window, &box)) return;
  const int32_t state = CloseBoxState(window, active);
  const ThemeSlice* slice = GetThemeSlice(ThemeCloseBox, state);
  if (slice != nullptr) {
    DrawThemeSlice(slice, box.x, box.y, box.size, box.size);
  } else {
    DrawBuiltInBox(window, box, state == ThemePressed);
  }
}

// A theme's box may leave pixels of the bar showing through it, so the
// whole bar is painted again under it; the built-in box covers its square.
static void RedrawCloseBox(ScreenWindow* window) {
  const int32_t active = window == Manager.windows.active ? 1 : 0;
  if (CloseBoxThemed()) {
    DrawWindowFrame(window, active);
    return;
  }
  if (GfxBeginDraw(GfxSpriteTarget(window->sprite)) == 0) return;
  DrawCloseBox(window, active);
  GfxEndDraw();
}

static void ShowCloseBoxPressed(ScreenWindow* window, bool pressed) {
  const bool was = (window->state & StateCloseBoxDown) != 0;
  if (was == pressed) return;
  SetStateBits(window, StateCloseBoxDown, pressed);
  RedrawCloseBox(window);
}

void PressCloseBox(ScreenWindow* window) { ShowCloseBoxPressed(window, true); }

// While held, the box shows pressed only with the mouse over it, as a button
// does, so the user sees that letting go elsewhere cancels.
void FollowCloseBox() {
  ScreenWindow* window = Manager.mouse.grabbed;
  if (window != nullptr)
    ShowCloseBoxPressed(window, OnCloseBox(window, Manager.mouse.x, Manager.mouse.y));
}

void ReleaseCloseBox(bool overBox) {
  ScreenWindow* window = Manager.mouse.grabbed;
  if (window == nullptr) return;
  ShowCloseBoxPressed(window, false);
  if (overBox) PostWindowEvent(window, MakeEvent(WindowEventClose));
}

// Only a theme has a hot look, so only under one are the boxes painted anew.
void FollowHotCloseBox(ScreenWindow* hit) {
  const int32_t mode = Manager.mouse.dragMode;
  const bool unheld = mode == DragNone || mode == DragCloseBox;
  const bool over = unheld && IsOpen(hit) && OnCloseBox(hit, Manager.mouse.x, Manager.mouse.y);
  ScreenWindow* old = Manager.mouse.hotCloseBox;
  ScreenWindow* hot = over ? hit : nullptr;
  if (hot == old) return;
  Manager.mouse.hotCloseBox = hot;
  if (!CloseBoxThemed()) return;
  if (old != nullptr) RedrawCloseBox(old);
  if (hot != nullptr) RedrawCloseBox(hot);
}
