#include "vantrel/vantrel_internal.h"

// The close box at the right end of the title bar: a small raised button in
// the frame's colors, sunk while the mouse holds it. A press and a release on
// it ask the window to close; letting go elsewhere cancels.

static constexpr int32_t BoxMargin = 2;  // between the box and the bar's edges
static constexpr int32_t CrossInset = 4;

struct BoxRect {
  int32_t x, y, size;  // in the window's picture
};

// The box is left out where the bar is too narrow to hold it.
static bool CloseBoxRect(const ScreenWindow* window, BoxRect* box) {
  if ((window->state & StateCloseBox) == 0 || !HasTitleBar(window)) return false;
  const int32_t m = FrameInset(window);
  const int32_t size = Manager.titleBarHeight - 2 * BoxMargin;
  const int64_t x = int64_t{window->outerWidth} - m - BoxMargin - size;
  if (size <= 2 * CrossInset || x < m + BoxMargin) return false;
  *box = {static_cast<int32_t>(x), m + BoxMargin, size};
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
  *x = box.x - BoxMargin;
  return true;
}

// Paints into the picture being drawn: the face in the frame's outer light
// color, the bevel in its inner light and outer dark colors, reversed while
// pressed, and the cross moved down and right by one pixel.
void DrawCloseBox(const ScreenWindow* window) {
  BoxRect box;
  if (!CloseBoxRect(window, &box)) return;
  const bool pressed = (window->state & StateCloseBoxDown) != 0;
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

static void ShowCloseBoxPressed(ScreenWindow* window, bool pressed) {
  const bool was = (window->state & StateCloseBoxDown) != 0;
  if (was == pressed) return;
  SetStateBits(window, StateCloseBoxDown, pressed);
  if (GfxBeginDraw(GfxSpriteTarget(window->sprite)) == 0) return;
  DrawCloseBox(window);
  GfxEndDraw();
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
