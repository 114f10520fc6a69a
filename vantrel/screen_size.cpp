#include <algorithm>

#include "vantrel/theme.h"
#include "vantrel/vantrel_internal.h"

// When the screen changes size (an embedding program's window resized, a new
// screen of another size), a window left beyond the new edges could not be
// grabbed again. It moves back just far enough for a grip of it to show: its
// title bar, or the whole window without one, at least this many pixels
// along each side (or all of it, when smaller).
static constexpr int64_t GripSide = 32;

struct Span {
  int64_t start, size;
};

// The start that keeps min(size, GripSide, extent) of the span inside
// [0, extent), or the start it has when it already does.
static int64_t KeepInReach(Span span, int64_t extent) {
  const int64_t grip = std::min({span.size, GripSide, extent});
  if (span.start + span.size < grip) return grip - span.size;
  if (span.start > extent - grip) return extent - grip;
  return span.start;
}

static void BringIntoReach(ScreenWindow* window, int32_t width, int32_t height) {
  const int64_t top = HasTitleBar(window) ? FrameInset(window) : 0;
  const int64_t tall = HasTitleBar(window) ? TitleHeight(window) : ShownHeight(window);
  const int64_t x = KeepInReach({window->x, window->outerWidth}, width);
  const int64_t y = KeepInReach({window->y + top, tall}, height) - top;
  MoveWindow(window, static_cast<int32_t>(x), static_cast<int32_t>(y));
}

void KeepWindowInReach(ScreenWindow* window) {
  const int32_t width = GetUiScreenWidth();
  const int32_t height = GetUiScreenHeight();
  if (width > 0 && height > 0) BringIntoReach(window, width, height);
}

// NOTE: the first size seen, and a screen closed meanwhile, move nothing:
// windows may lie anywhere until the screen they were placed on changes.
void FollowScreenSize() {
  FollowDesktopScale();
  auto& screen = Manager.screen;
  const int32_t width = GetUiScreenWidth();
  const int32_t height = GetUiScreenHeight();
  screen.resized = 0;
  if (width <= 0 || height <= 0) return;
  const bool known = screen.width > 0 && screen.height > 0;
  const bool changed = width != screen.width || height != screen.height;
  screen.width = width;
  screen.height = height;
  if (!known || !changed) return;
  screen.resized = 1;
  for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
    ScreenWindow* window = Manager.windows.slots[i];
    if (window != nullptr) BringIntoReach(window, width, height);
  }
}

int32_t IsScreenResized(void) { return Manager.screen.resized; }
