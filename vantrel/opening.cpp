#include "vantrel/vantrel_internal.h"

// The outer size of a window opened with these flags, frame and title bar
// included.
struct WindowGeometry {
  int64_t outerWidth;
  int64_t outerHeight;
};

static WindowGeometry GeometryFor(int32_t width, int32_t height, int32_t flags) {
  const bool bevel = (flags & FlagBorderless) == 0 || (flags & FlagSizeable) != 0;
  const int32_t m = bevel ? 2 : 0;
  const int32_t t = (flags & FlagTitleBar) != 0 ? Manager.titleBarHeight : 0;
  return {int64_t{width} + 2 * m, int64_t{height} + 2 * m + t};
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
  if ((flags & (FlagSizeable | FlagSizeCorners)) == (FlagSizeable | FlagSizeCorners))
    state |= StateSizeCorners;
  // Both live in the title bar; without one they are ignored, as unknown bits are.
  if ((flags & FlagTitleBar) == 0) return state;
  if ((flags & FlagCloseBox) != 0) state |= StateCloseBox;
  if ((flags & FlagCollapsible) != 0) state |= StateCollapsible;
  return state;
}

// A held close box is a button of the active window: once another window
// (or none) is active, the hold ends, as a button's does when a popup comes
// over it. The repaint that follows shows the box raised. A move or a resize
// goes on with the window its press grabbed.
static void EndCloseBoxHoldUnless(const ScreenWindow* window) {
  ScreenWindow* held = Manager.mouse.grabbed;
  if (Manager.mouse.dragMode != DragCloseBox || window == held) return;
  EndDrag();
}

// In the mouse step the change is queued among the frame's other events, in
// the order it happened; elsewhere the windows hear of it when the call that
// made it settles.
static void QueueActivation(ScreenWindow* window, int32_t type) {
  if (window != nullptr && Manager.events.collecting != 0) PostWindowEvent(window, MakeEvent(type));
}

// NOTE: the old active window is repainted inactive even when it is the new
// one; the active paint that follows leaves the right picture.
void SwitchActive(ScreenWindow* window) {
  EndCloseBoxHoldUnless(window);
  ScreenWindow* old = Manager.windows.active;
  if (old != nullptr) DrawWindowFrame(old, 0);
  Manager.windows.active = window;
  if (window != nullptr) DrawWindowFrame(window, 1);
  if (old == window) return;
  QueueActivation(old, WindowEventDeactivated);
  QueueActivation(window, WindowEventActivated);
}

int32_t FindWindowSlot(const ScreenWindow* window) {
  for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
    if (Manager.windows.slots[i] == window) return i;
  }
  return -1;
}

static bool IsTopmost(const ScreenWindow* window) {
  return window != nullptr && (window->state & StateTopmost) != 0;
}

// The lowest slot a topmost window holds, apart from the given slot; the
// capacity when there is none.
static int32_t LowestTopmostSlot(int32_t except) {
  for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
    if (i != except && IsTopmost(Manager.windows.slots[i])) return i;
  }
  return Manager.windows.capacity;
}

// The slot a raised window goes to. Topmost windows lie above all others, so
// a window without the mark goes just below the lowest of them; without
// topmost windows that is the last slot.
static int32_t TopOfBand(int32_t slot) {
  if (IsTopmost(Manager.windows.slots[slot])) return Manager.windows.capacity - 1;
  const int32_t lowest = LowestTopmostSlot(slot);
  return slot < lowest ? lowest - 1 : lowest;
}

// The entries between the window's slot and its new one, empty ones included,
// shift by one so the others keep their order.
void RaiseInStack(int32_t slot) {
  ScreenWindow** slots = Manager.windows.slots;
  ScreenWindow* window = slots[slot];
  const int32_t top = TopOfBand(slot);
  if (top != slot) NoteLayoutChange(window);
  for (int32_t i = slot; i < top; ++i) slots[i] = slots[i + 1];
  for (int32_t i = slot; i > top; --i) slots[i] = slots[i - 1];
  slots[top] = window;
}

// A window that takes a slot above a topmost window (one of the slots a
// growth of the list adds) moves down below the topmost band.
static void KeepBelowTopmost(int32_t slot) {
  if (LowestTopmostSlot(slot) < slot) RaiseInStack(slot);
}

int32_t LowerScreenWindow(ScreenWindow* window) {
  if (!IsOpen(window) || Manager.events.activationFrozen != 0) return 0;
  const int32_t slot = FindWindowSlot(window);
  if (slot < 0) return 0;
  const int32_t lowestTopmost = LowestTopmostSlot(slot);
  const int32_t bottom = IsTopmost(window) && lowestTopmost < slot ? lowestTopmost : 0;
  ScreenWindow** slots = Manager.windows.slots;
  if (IsTopmost(window) && lowestTopmost > slot) return 1;
  for (int32_t i = slot; i > bottom; --i) slots[i] = slots[i - 1];
  slots[bottom] = window;
  if (bottom != slot) NoteLayoutChange(window);
  if (window == Manager.windows.active) {
    ScreenWindow* highest = nullptr;
    for (int32_t i = Manager.windows.capacity - 1; i >= 0 && highest == nullptr; --i) {
      if (slots[i] != nullptr && (slots[i]->state & StateHidden) == 0) highest = slots[i];
    }
    SwitchActive(highest);
  }
  SettleWindows();
  return 1;
}

ScreenWindow* ActivateScreenWindow(ScreenWindow* window) {
  if (window == nullptr) {
    SwitchActive(nullptr);
    return nullptr;
  }
  if (Manager.windows.slots == nullptr) return nullptr;
  const int32_t slot = FindWindowSlot(window);
  if (slot < 0) {
    SwitchActive(nullptr);
    return nullptr;
  }
  RaiseInStack(slot);
  SwitchActive(window);
  return window;
}

ScreenWindow* OpenScreenWindow(int32_t x, int32_t y, int32_t width, int32_t height, int32_t flags,
                               const char* title) {
  // An activation handler that opens a window at every turn would never let
  // the activation settle.
  if (Manager.events.activationFrozen != 0 || Manager.closingAll != 0) return nullptr;
  if (flags == 0) flags = FlagTitleBar;
  const WindowGeometry g = GeometryFor(width, height, flags);
  if (!FitsInt32(x, y, g)) return nullptr;
  const int32_t slot = TakeWindowSlot();
  if (slot < 0) return nullptr;
  ScreenWindow* window =
      CreateWindowRecord(x, y, static_cast<int32_t>(g.outerWidth),
                         static_cast<int32_t>(g.outerHeight), title, DefaultClientPainter);
  if (window == nullptr) return nullptr;
  Manager.windows.slots[slot] = window;
  KeepBelowTopmost(slot);
  window->clientWidth = width;
  window->clientHeight = height;
  window->state = StateFor(flags);
  PaintClient(window);
  if ((flags & FlagHidden) != 0) {
    window->state |= StateHidden;
    DrawWindowFrame(window, 0);
  } else {
    ActivateScreenWindow(window);
  }
  // A handler told of the activation may close the new window.
  SettleActivation();
  const bool closed = (window->state & StateClosed) != 0;
  SettleWindows();
  return closed ? nullptr : window;
}
