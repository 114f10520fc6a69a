#include "vantrel/vantrel_internal.h"

// Closing a window for good, and hiding one whose close box was clicked.

// The highest shown window below the slot, or null.
static ScreenWindow* HighestShownBelow(int32_t slot) {
  for (int32_t i = slot - 1; i >= 0; --i) {
    ScreenWindow* window = Manager.windows.slots[i];
    if (window != nullptr && (window->state & StateHidden) == 0) return window;
  }
  return nullptr;
}

// The active window leaves the screen: the next one down takes over where it
// stands, without a raise, since it already lies on top of the rest.
void HandOnActivation(int32_t slot) { SwitchActive(HighestShownBelow(slot)); }

void HideForClose(ScreenWindow* window) {
  ShowOrHide(window, 1);
  if (window == Manager.windows.active) HandOnActivation(FindWindowSlot(window));
}

// Drops every reference of the manager to the window, so that nothing it does
// later reaches the closed record.
static void ForgetWindow(ScreenWindow* window) {
  auto& events = Manager.events;
  EndDragOf(window);
  if (events.capture == window) {
    events.capture = nullptr;
    events.captureButtons = 0;
  }
  if (events.keyTarget == window) events.keyTarget = nullptr;
  if (events.wheelTarget == window) events.wheelTarget = nullptr;
  if (events.hover == window) events.hover = nullptr;
  if (Manager.mouse.hotCloseBox == window) Manager.mouse.hotCloseBox = nullptr;
  if (Manager.click.window == window) Manager.click.window = nullptr;
  // A closed window hears nothing more, not even that it lost the activation.
  if (events.toldActive == window) events.toldActive = nullptr;
  for (int32_t i = 0; i < events.count; ++i) {
    if (events.queue[i].window == window) events.queue[i].window = nullptr;
  }
}

static void FreeWindowRecord(ScreenWindow* window) {
  GfxFreeSprite(window->sprite);
  FreeWindowName(window);
  SysFree(window->title);
  SysFree(window->ownColors);
  SysFree(window);
}

// NOTE: a window closed from inside a handler stays allocated until no handler
// runs and the frame's mouse step is over: the code that called the handler
// may still hold it. Public calls that run handlers free it on their way out.
static void FreeClosedWindows() {
  while (Manager.events.closed != nullptr) {
    ScreenWindow* window = Manager.events.closed;
    Manager.events.closed = window->nextClosed;
    FreeWindowRecord(window);
  }
}

void SettleWindows() {
  if (InsideHandlers()) return;
  SettleActivation();
  FreeClosedWindows();
}

// Each window leaves the list before its layer hears of it, as in a close,
// and is freed only once every layer heard: a layer's closed call may close
// the windows still listed, which then go the usual way, and finds every
// window it opens refused.
void FreeAllWindows() {
  Manager.closingAll = 1;
  for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
    ScreenWindow* window = Manager.windows.slots[i];
    if (window == nullptr) continue;
    ForgetWindow(window);
    Manager.windows.slots[i] = nullptr;
    if (window == Manager.windows.active) Manager.windows.active = nullptr;
    window->state |= StateClosed;
    window->nextClosed = Manager.events.closed;
    Manager.events.closed = window;
    CallLayerClosed(window);
  }
  FreeClosedWindows();
  SysFree(Manager.windows.slots);
  Manager.windows = {};
  Manager.closingAll = 0;
}

int32_t CloseScreenWindow(ScreenWindow* window) {
  if (window == nullptr || Manager.windows.slots == nullptr) return 0;
  const int32_t slot = FindWindowSlot(window);
  if (slot < 0) return 0;
  ForgetWindow(window);
  KeepClosingWindow(window);
  Manager.windows.slots[slot] = nullptr;
  window->state |= StateClosed;
  CallLayerClosed(window);
  if (window == Manager.windows.active) {
    Manager.windows.active = nullptr;
    HandOnActivation(slot);
  }
  window->nextClosed = Manager.events.closed;
  Manager.events.closed = window;
  SettleWindows();
  return 1;
}
