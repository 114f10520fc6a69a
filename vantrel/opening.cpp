#include "vantrel/vantrel_internal.h"

// Frame, title bar and client area of a window opened with these flags.
struct WindowGeometry {
  int64_t outerWidth;
  int64_t outerHeight;
  int32_t clientX;
  int32_t clientY;
};

static WindowGeometry GeometryFor(int32_t width, int32_t height, int32_t flags) {
  const bool bevel = (flags & FlagBorderless) == 0 || (flags & FlagSizeable) != 0;
  const int32_t m = bevel ? 2 : 0;
  const int32_t t = (flags & FlagTitleBar) != 0 ? Manager.titleBarHeight : 0;
  return {int64_t{width} + 2 * m, int64_t{height} + 2 * m + t, m, m + t};
}

// The outer size and the far edges must fit in 32 bits, so that no later
// arithmetic on the window's rectangle can overflow.
static bool FitsInt32(int32_t x, int32_t y, const WindowGeometry& g) {
  return g.outerWidth >= INT32_MIN && g.outerWidth <= INT32_MAX && g.outerHeight >= INT32_MIN &&
         g.outerHeight <= INT32_MAX && x + g.outerWidth <= INT32_MAX &&
         y + g.outerHeight <= INT32_MAX;
}

static uint32_t StateFor(int32_t flags) {
  uint32_t state = 0;
  if ((flags & FlagTitleBar) != 0) state |= StateTitleBarOne;
  if ((flags & FlagBorderless) == 0) state |= StateFramed;
  if ((flags & FlagSizeable) != 0) state |= StateSizeable;
  if ((flags & FlagSpare2) != 0) state |= StateSpare2;
  if ((flags & FlagSpare1) != 0) state |= StateSpare1;
  return state;
}

ScreenWindow* OpenScreenWindow(int32_t x, int32_t y, int32_t width, int32_t height, int32_t flags,
                               const char* title) {
  if (flags == 0) flags = FlagTitleBar;
  const WindowGeometry g = GeometryFor(width, height, flags);
  if (!FitsInt32(x, y, g)) return nullptr;
  const int32_t slot = TakeWindowSlot();
  if (slot < 0) return nullptr;
  ScreenWindow* window = CreateWindowRecord(x, y, static_cast<int32_t>(g.outerWidth),
                                            static_cast<int32_t>(g.outerHeight), title,
                                            DefaultClientPainter);
  if (window == nullptr) return nullptr;
  Manager.windows.slots[slot] = window;
  window->clientWidth = width;
  window->clientHeight = height;
  window->state = StateFor(flags);
  if (window->eventHandler != nullptr) window->eventHandler(window, WindowEventPaint, g.clientX, g.clientY);
  if ((flags & FlagHidden) != 0) {
    window->state |= StateHidden;
    DrawWindowFrame(window, 0);
  } else {
    ActivateScreenWindow(window);
  }
  return window;
}

static void DeactivateCurrent() {
  if (Manager.windows.active != nullptr) DrawWindowFrame(Manager.windows.active, 0);
  Manager.windows.active = nullptr;
}

static int32_t FindSlot(const ScreenWindow* window) {
  for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
    if (Manager.windows.slots[i] == window) return i;
  }
  return -1;
}

// Moves the window to the last slot; the entries above it, empty ones
// included, shift down by one so the others keep their order.
static void RaiseToTop(int32_t slot) {
  ScreenWindow** slots = Manager.windows.slots;
  const int32_t last = Manager.windows.capacity - 1;
  ScreenWindow* window = slots[slot];
  for (int32_t i = slot; i < last; ++i) slots[i] = slots[i + 1];
  slots[last] = window;
}

ScreenWindow* ActivateScreenWindow(ScreenWindow* window) {
  if (window == nullptr) {
    DeactivateCurrent();
    return nullptr;
  }
  if (Manager.windows.slots == nullptr) return nullptr;
  const int32_t slot = FindSlot(window);
  if (slot < 0) {
    DeactivateCurrent();
    return nullptr;
  }
  RaiseToTop(slot);
  // NOTE: the old active window is repainted inactive even when it is this
  // one; the active paint that follows leaves the right picture.
  if (Manager.windows.active != nullptr) DrawWindowFrame(Manager.windows.active, 0);
  Manager.windows.active = window;
  DrawWindowFrame(window, 1);
  return window;
}
