#include <algorithm>

#include "vantrel/theme.h"
#include "vantrel/vantrel_internal.h"

// The smallest client area a resize leaves by default: room for a short
// caption in the title bar and a frame that still reads as one.
static constexpr int32_t DefaultMinClientWidth = 96;
static constexpr int32_t DefaultMinClientHeight = 24;

// The client area through the window's handler, then frame and title bar.
static void RepaintWindow(ScreenWindow* window) {
  PaintClient(window);
  DrawWindowFrame(window, window == Manager.windows.active ? 1 : 0);
}

static int32_t ChromeWidth(const ScreenWindow* window) { return 2 * FrameInset(window); }
static int32_t ChromeHeight(const ScreenWindow* window) {
  return 2 * FrameInset(window) + TitleHeight(window);
}

GfxSprite CreateSpriteForClient(const ScreenWindow* window, int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return nullptr;
  const int64_t outerWidth = int64_t{width} + ChromeWidth(window);
  const int64_t outerHeight = int64_t{height} + ChromeHeight(window);
  if (window->x + outerWidth > INT32_MAX || window->y + outerHeight > INT32_MAX) return nullptr;
  return CreateUiSprite(static_cast<int32_t>(outerWidth), static_cast<int32_t>(outerHeight));
}

void TakeNewSize(ScreenWindow* window, GfxSprite sprite, int32_t width, int32_t height) {
  GfxFreeSprite(window->sprite);
  window->sprite = sprite;
  window->outerWidth = width + ChromeWidth(window);
  window->outerHeight = height + ChromeHeight(window);
  window->clientWidth = width;
  window->clientHeight = height;
  NoteLayoutChange(window);
  RepaintWindow(window);
  WindowInput resized = MakeEvent(WindowEventResized);
  resized.x = width;
  resized.y = height;
  PostWindowEvent(window, resized);
}

// A new sprite of the new size replaces the old one; without one the window
// keeps its size and picture.
int32_t ResizeScreenWindow(ScreenWindow* window, int32_t width, int32_t height) {
  if (!IsOpen(window) || width <= 0 || height <= 0) return 0;
  if (width == window->clientWidth && height == window->clientHeight) return 1;
  GfxSprite sprite = CreateSpriteForClient(window, width, height);
  if (sprite == nullptr) return 0;
  TakeNewSize(window, sprite, width, height);
  SettleWindows();
  return 1;
}

int64_t LimitClient(int64_t size, int32_t minimum, int32_t maximum, int32_t fallback) {
  const int64_t low = minimum > 0 ? minimum : fallback;
  const int64_t high = maximum > 0 ? std::max<int64_t>(maximum, low) : INT32_MAX;
  return std::clamp(size, low, high);
}

// The new outer extent along one axis: the dragged edge follows the mouse,
// the opposite edge stays where it was at the press.
struct Extent {
  int64_t start;
  int64_t size;
};

static Extent DragEdge(int64_t start, int64_t size, int64_t moved, bool nearEdge, int64_t chrome,
                       int32_t minimum, int32_t maximum, int32_t fallback) {
  const int64_t wanted = nearEdge ? size - moved : size + moved;
  const int64_t outer = LimitClient(wanted - chrome, minimum, maximum, fallback) + chrome;
  return {nearEdge ? start + size - outer : start, outer};
}

// The edges each border drag moves, from DragBorderTop on: -1 the left or
// top edge, 1 the right or bottom one, 0 neither.
struct DragEdges {
  int32_t across, down;
};
static constexpr DragEdges EdgesOfDrag[] = {{0, -1},  {1, 0},  {0, 1}, {-1, 0},
                                            {-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

void ResizeByBorder() {
  ScreenWindow* window = Manager.mouse.grabbed;
  const auto& m = Manager.mouse;
  const DragEdges edges = EdgesOfDrag[m.dragMode - DragBorderTop];
  const int64_t movedX = int64_t{m.x} - (int64_t{m.grabX} + m.grabOffsetX);
  const int64_t movedY = int64_t{m.y} - (int64_t{m.grabY} + m.grabOffsetY);
  const Extent across = edges.across == 0 ? Extent{window->x, window->outerWidth}
                                          : DragEdge(m.grabX, m.grabWidth, movedX, edges.across < 0,
                                                     ChromeWidth(window), window->minClientWidth,
                                                     window->maxClientWidth, DefaultMinClientWidth);
  const Extent down = edges.down == 0 ? Extent{window->y, window->outerHeight}
                                      : DragEdge(m.grabY, m.grabHeight, movedY, edges.down < 0,
                                                 ChromeHeight(window), window->minClientHeight,
                                                 window->maxClientHeight, DefaultMinClientHeight);
  if (across.start < INT32_MIN || across.start + across.size > INT32_MAX ||
      down.start < INT32_MIN || down.start + down.size > INT32_MAX)
    return;
  const int32_t oldX = window->x;
  const int32_t oldY = window->y;
  window->x = static_cast<int32_t>(across.start);
  window->y = static_cast<int32_t>(down.start);
  const auto width = static_cast<int32_t>(across.size - ChromeWidth(window));
  const auto height = static_cast<int32_t>(down.size - ChromeHeight(window));
  if (ResizeScreenWindow(window, width, height) == 0) {
    window->x = oldX;
    window->y = oldY;
  } else if (window->x != oldX || window->y != oldY) {
    PostMoved(window);
  }
}
