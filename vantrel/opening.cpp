#include "vantrel/vantrel_internal.h"

// The outer size of a window opened with these flags, frame and title bar
// included.
struct WindowGeometry {
  int64_t outerWidth;
  int64_t outerHeight;
};

static WindowGeometry GeometryFor(int32_t width, int32_t height, int32_t flags) {
  const bool bevel = (flags & FlagBorderless) == 0 || (flags & FlagSizeable) != 0;
  const int32_t m = bevel ? Manager.frameWidth : 0;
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
  if ((flags & FlagModal) != 0) state |= StateModal;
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
// goes on with the window its press grabbed, unless a modal window other
// than that one comes: the others then stay still.
static void EndHoldUnless(const ScreenWindow* window) {
  ScreenWindow* held = Manager.mouse.grabbed;
  if (held == nullptr || window == held) return;
  const bool modal = window != nullptr && (window->state & StateModal) != 0;
  if (Manager.mouse.dragMode == DragCloseBox || modal) EndDrag();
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
  EndHoldUnless(window);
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

// The lowest slot, apart from the given one, that a window of a higher band
// than the given band holds; the capacity when there is none.
static int32_t LowestSlotAbove(int32_t band, int32_t except) {
  for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
    const ScreenWindow* window = Manager.windows.slots[i];
    if (i != except && window != nullptr && StackBand(window) > band) return i;
  }
  return Manager.windows.capacity;
}

// The slot a raised window goes to: the top of its band, just below the
// lowest window of a higher band; in the highest band, and without higher
// ones, that is the last slot.
static int32_t TopOfBand(int32_t slot) {
  const int32_t lowest = LowestSlotAbove(StackBand(Manager.windows.slots[slot]), slot);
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

// A window that takes a slot above a window of a higher band (one of the
// slots a growth of the list adds) moves down below that band; a modal
// window rises into its band.
static void KeepInBand(int32_t slot) {
  const ScreenWindow* window = Manager.windows.slots[slot];
  if ((window->state & StateModal) != 0 || LowestSlotAbove(StackBand(window), slot) < slot)
    RaiseInStack(slot);
}

// A window of a higher band goes to the bottom of its band.
int32_t LowerScreenWindow(ScreenWindow* window) {
  if (!IsOpen(window) || Manager.events.activationFrozen != 0) return 0;
  const int32_t slot = FindWindowSlot(window);
  if (slot < 0) return 0;
  const int32_t band = StackBand(window);
  const int32_t lowestOfBand = band > 0 ? LowestSlotAbove(band - 1, slot) : 0;
  if (band > 0 && lowestOfBand > slot) return 1;
  const int32_t bottom = band > 0 ? lowestOfBand : 0;
  ScreenWindow** slots = Manager.windows.slots;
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

// While a modal window is shown no other takes the activation: the window
// asked for rises to the top of its band, under the modal one (a modal
// window under it stays where it is), and the modal window is the answer.
ScreenWindow* ActivateScreenWindow(ScreenWindow* window) {
  ScreenWindow* modal = TopModal();
  if (window == nullptr) {
    if (modal != nullptr) return modal;
    SwitchActive(nullptr);
    return nullptr;
  }
  if (Manager.windows.slots == nullptr) return nullptr;
  const int32_t slot = FindWindowSlot(window);
  if (slot < 0) {
    if (modal != nullptr) return modal;
    SwitchActive(nullptr);
    return nullptr;
  }
  if (modal != nullptr && modal != window) {
    if ((window->state & StateModal) == 0) RaiseInStack(slot);
    return modal;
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
  FollowDesktopScale();
  if (flags == 0) flags = FlagTitleBar;
  const WindowGeometry g = GeometryFor(width, height, flags);
  if (!FitsInt32(x, y, g)) return nullptr;
  const int32_t slot = TakeWindowSlot();
  if (slot < 0) return nullptr;
  ScreenWindow* window =
      CreateWindowRecord(x, y, static_cast<int32_t>(g.outerWidth),
                         static_cast<int32_t>(g.outerHeight), title, DefaultClientPainter);
  if (window == nullptr) return nullptr;
  window->clientWidth = width;
  window->clientHeight = height;
  window->state = StateFor(flags);
  Manager.windows.slots[slot] = window;
  KeepInBand(slot);
  PaintClient(window);
  if ((flags & FlagHidden) != 0) {
    window->state |= StateHidden;
    DrawWindowFrame(window, 0);
  } else if (ActivateScreenWindow(window) != window) {
    DrawWindowFrame(window, 0);  // a modal window above keeps the activation
  }
  // A handler told of the activation may close the new window.
  SettleActivation();
  const bool closed = (window->state & StateClosed) != 0;
  SettleWindows();
  return closed ? nullptr : window;
}
