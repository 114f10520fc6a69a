#include <cstring>

#include "vantrel/vantrel_internal.h"

int32_t SetWindowEventHandler(ScreenWindow* window, WindowEventHandler handler) {
  if (!IsOpen(window)) return 0;
  window->eventHandler = handler;
  return 1;
}

// A paint handler draws only its client area, whatever it draws: frame and
// title bar stay as the manager painted them. The limit is set again after
// a handler inside it returns, since that one may have made a new picture.
static void LimitToClient(const ScreenWindow* window) {
  const int32_t m = FrameInset(window);
  GfxLimitSprite(window->sprite, m, m + TitleHeight(window), window->clientWidth,
                 window->clientHeight);
}

void LiftPaintLimit(ScreenWindow* window) { GfxUnlimitSprite(window->sprite); }

// The limit depends on how many paints of this window are still running. With one paint nested in
// another, painting goes 1, 2, 1, 0: the inner end sets the client limit again, and only the outer
// end lifts it.
void RestorePaintLimit(ScreenWindow* window) {
  if (window->painting > 0) {
    LimitToClient(window);
  } else {
    LiftPaintLimit(window);
  }
}

int32_t PaintClient(ScreenWindow* window) {
  if (!IsOpen(window)) return 0;
  const int32_t m = FrameInset(window);
  ++window->painting;
  LimitToClient(window);
  // CallPaintHandler calls the handler without a null test, so the test has to stand here.
  const int32_t painted =
      window->eventHandler != nullptr ? CallPaintHandler(window, m, m + TitleHeight(window)) : 0;
  // The layer's turn comes while the limit still holds, and also when the window has no handler;
  // it does not alter the result.
  CallLayerPainted(window, m, m + TitleHeight(window));
  --window->painting;
  RestorePaintLimit(window);
  return painted;
}

int32_t RepaintWindowClient(ScreenWindow* window) {
  const int32_t painted = PaintClient(window);
  SettleWindows();
  return painted;
}

GfxSprite GetWindowSprite(const ScreenWindow* window) {
  return IsOpen(window) ? window->sprite : nullptr;
}

int32_t GetWindowX(const ScreenWindow* window) { return window != nullptr ? window->x : 0; }
int32_t GetWindowY(const ScreenWindow* window) { return window != nullptr ? window->y : 0; }

int32_t GetWindowOuterWidth(const ScreenWindow* window) {
  return window != nullptr ? window->outerWidth : 0;
}

int32_t GetWindowOuterHeight(const ScreenWindow* window) {
  return window != nullptr ? window->outerHeight : 0;
}

int32_t GetWindowClientWidth(const ScreenWindow* window) {
  return window != nullptr ? window->clientWidth : 0;
}

int32_t GetWindowClientHeight(const ScreenWindow* window) {
  return window != nullptr ? window->clientHeight : 0;
}

int32_t IsWindowHidden(const ScreenWindow* window) {
  return window != nullptr && (window->state & StateHidden) != 0 ? 1 : 0;
}

// The null test matters when no window is active: null would otherwise compare equal to the active
// window.
int32_t IsWindowActive(const ScreenWindow* window) {
  return window != nullptr && window == Manager.windows.active ? 1 : 0;
}

int32_t RaiseScreenWindow(ScreenWindow* window) {
  // SettleActivation freezes activation after 64 turns; refusing here keeps a handler from
  // prolonging its loop.
  if (!IsOpen(window) || Manager.events.activationFrozen != 0) return 0;
  const int32_t raised = ActivateScreenWindow(window) == window ? 1 : 0;
  SettleWindows();
  return raised;
}

void PostMoved(ScreenWindow* window) {
  NoteLayoutChange(window);
  WindowInput moved = MakeEvent(WindowEventMoved);
  moved.x = window->x;
  moved.y = window->y;
  PostWindowEvent(window, moved);
}

void PlaceWindow(ScreenWindow* window, int32_t x, int32_t y) {
  // An unchanged position posts nothing, so a handler that answers a move by asking for the same
  // place again ends there.
  if (x == window->x && y == window->y) return;
  window->x = x;
  window->y = y;
  // Outside a frame the event is delivered at once, so the new position must be stored before this
  // call.
  PostMoved(window);
}

// A border drag resizes from the place of its press; once the window is put
// elsewhere that place is gone, so the drag ends.
void MoveWindow(ScreenWindow* window, int32_t x, int32_t y) {
  const bool moved = x != window->x || y != window->y;
  if (moved && IsBorderDrag(Manager.mouse.dragMode)) EndDragOf(window);
  PlaceWindow(window, x, y);
}

int32_t MoveScreenWindow(ScreenWindow* window, int32_t x, int32_t y) {
  if (!IsOpen(window)) return 0;
  // The far edges must fit in 32 bits, so they are summed in 64: x = 2147483600 with an outer
  // width of 100 gives 2147483700, above 2147483647, and is refused.
  if (int64_t{x} + window->outerWidth > INT32_MAX || int64_t{y} + window->outerHeight > INT32_MAX)
    return 0;
  MoveWindow(window, x, y);
  SettleWindows();
  return 1;
}

// SetWindowInputHandler writes this same field, and the input handler receives it, so the later of
// the two calls decides what the handler gets.
int32_t SetWindowUserData(ScreenWindow* window, void* userData) {
  if (!IsOpen(window)) return 0;
  window->userData = userData;
  return 1;
}

void* GetWindowUserData(const ScreenWindow* window) {
  return window != nullptr ? window->userData : nullptr;
}

// The bar is painted anew, so the old caption goes with the gradient under it.
int32_t SetWindowTitle(ScreenWindow* window, const char* title) {
  if (!IsOpen(window)) return 0;
  char* copy = nullptr;
  // The copy is made before the old caption is freed, so a failed allocation leaves that caption
  // in place, and title may even be the window's own text.
  if (title != nullptr && (copy = CopyText(title)) == nullptr) return 0;
  SysFree(window->title);
  window->title = copy;
  DrawWindowFrame(window, window == Manager.windows.active ? 1 : 0);
  return 1;
}

// The text belongs to the window; the next successful SetWindowTitle frees it.
const char* GetWindowTitle(const ScreenWindow* window) {
  return window != nullptr ? window->title : nullptr;
}

int32_t DeactivateScreenWindows(void) {
  if (Manager.events.activationFrozen != 0 || TopModal() != nullptr) return 0;
  if (Manager.windows.active != nullptr) ActivateScreenWindow(nullptr);
  SettleWindows();
  return 1;
}

// Only stores the limits, with negatives becoming 0; the current size is not touched.
int32_t SetWindowSizeLimits(ScreenWindow* window, int32_t minWidth, int32_t minHeight,
                            int32_t maxWidth, int32_t maxHeight) {
  if (!IsOpen(window)) return 0;
  window->minClientWidth = minWidth > 0 ? minWidth : 0;
  window->minClientHeight = minHeight > 0 ? minHeight : 0;
  window->maxClientWidth = maxWidth > 0 ? maxWidth : 0;
  window->maxClientHeight = maxHeight > 0 ? maxHeight : 0;
  return 1;
}

// Marking raises the window into the topmost band at once; clearing the mark
// puts it on top of the other windows, just below the band. A modal window
// keeps its place above both: raised there it would come over the modal
// window that holds the activation.
int32_t SetWindowTopmost(ScreenWindow* window, int32_t topmost) {
  if (window == nullptr) return 0;
  const int32_t slot = FindWindowSlot(window);
  if (slot < 0) return 0;
  SetStateBits(window, StateTopmost, topmost != 0);
  NoteLayoutChange(window);
  if ((window->state & StateModal) == 0) RaiseInStack(slot);
  return 1;
}

int32_t SetWindowOwnColors(ScreenWindow* window, const uint32_t* colors) {
  if (!IsOpen(window)) return 0;
  if (colors == nullptr) {
    SysFree(window->ownColors);
    window->ownColors = nullptr;
    return 1;
  }
  // The block is allocated once and reused by later calls; colors must hold ColorCount entries.
  if (window->ownColors == nullptr) {
    window->ownColors = static_cast<uint32_t*>(SysAlloc(ColorCount * sizeof(uint32_t)));
    if (window->ownColors == nullptr) return 0;
  }
  std::memcpy(window->ownColors, colors, ColorCount * sizeof(uint32_t));
  return 1;
}

int32_t SetWindowAltSize(ScreenWindow* window, int32_t width, int32_t height) {
  if (!IsOpen(window)) return 0;
  window->altWidth = width > 0 ? width : 0;
  window->altHeight = height > 0 ? height : 0;
  // The state bit needs both sides positive: 300 by 0 stores both numbers but clears the bit.
  SetStateBits(window, StateAltSize, window->altWidth > 0 && window->altHeight > 0);
  return 1;
}
