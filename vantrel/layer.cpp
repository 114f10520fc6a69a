#include "vantrel/vantrel_internal.h"

// The seam for a layer above the manager: it sees a window's events before
// the program's handler and draws over the client area after each paint.
// Its calls count as handlers, so a window it closes stays allocated until
// the call that ran it is over.

// A layer replaced (or removed) lets go of the window as if it closed, so
// that it never holds a window it no longer hears of. While a layer lets go
// the window takes no other one: it would be overwritten, or outlive a
// window that is closing, without being told.
int32_t SetWindowLayer(ScreenWindow* window, const WindowLayer* layer, void* layerData) {
  if (!IsOpen(window) || (window->state & StateLayerLeaving) != 0) return 0;
  const bool same = window->layer == layer && window->layerData == layerData;
  if (window->layer != nullptr && !same) CallLayerClosed(window);
  // The closed call may have closed windows, this one too, or moved the
  // activation. The activation settles before the new layer is set, so that
  // handlers told of it cannot close the window under a layer that took it
  // (the window stays allocated until the closed windows are freed below),
  // nor set a layer of theirs that this one would overwrite untold.
  window->state |= StateLayerLeaving;
  SettleActivation();
  window->state &= ~StateLayerLeaving;
  const bool open = IsOpen(window);
  if (open) {
    window->layer = layer;
    window->layerData = layer != nullptr ? layerData : nullptr;
  }
  SettleWindows();
  return open ? 1 : 0;
}

void* GetWindowLayerData(const ScreenWindow* window) {
  return IsOpen(window) ? window->layerData : nullptr;
}

const WindowLayer* GetWindowLayer(const ScreenWindow* window) {
  return IsOpen(window) ? window->layer : nullptr;
}

int32_t GetWindowClientOrigin(const ScreenWindow* window, int32_t* x, int32_t* y) {
  if (!IsOpen(window) || x == nullptr || y == nullptr) return 0;
  *x = FrameInset(window);
  *y = FrameInset(window) + TitleHeight(window);
  return 1;
}

uint32_t GetWindowSchemeColor(const ScreenWindow* window, int32_t index) {
  if (index < 0 || index >= ColorCount) return 0;
  return GetWindowColor(window, static_cast<uint32_t>(index));
}

int32_t SetFrameLayerHook(FrameLayerHook hook) {
  Manager.frameHook = hook;
  return 1;
}

// The index-th window in the stack, hidden ones counted or not.
static ScreenWindow* WindowInStack(int32_t index, bool withHidden) {
  if (index < 0) return nullptr;
  for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
    ScreenWindow* window = Manager.windows.slots[i];
    if (window == nullptr || (!withHidden && (window->state & StateHidden) != 0)) continue;
    if (index-- == 0) return window;
  }
  return nullptr;
}

ScreenWindow* GetStackedWindow(int32_t index) { return WindowInStack(index, false); }
ScreenWindow* GetOpenScreenWindow(int32_t index) { return WindowInStack(index, true); }

bool LayerOwnsKeys(const ScreenWindow* window) {
  const WindowLayer* layer = window->layer;
  return layer != nullptr && layer->ownsKeys != nullptr &&
         layer->ownsKeys(window, window->layerData) != 0;
}

ScreenWindow* KeyTarget() {
  ScreenWindow* owner = KeyboardOwner();
  if (owner != nullptr) return owner;
  ScreenWindow* active = Manager.windows.active;
  if (active == nullptr || (active->state & StateHidden) != 0) return nullptr;
  return active->layer != nullptr && active->layer->input != nullptr ? active : nullptr;
}

int32_t CallLayerInput(ScreenWindow* window, const WindowInput& input) {
  if (!IsOpen(window) || window->layer == nullptr || window->layer->input == nullptr) return 0;
  if (Manager.events.handlerDepth >= MaxHandlerDepth) return 0;
  ++Manager.events.handlerDepth;
  const int32_t used = window->layer->input(window, &input, window->layerData);
  --Manager.events.handlerDepth;
  return used != 0 ? 1 : 0;
}

int32_t CallLayerCursor(ScreenWindow* window, int32_t clientX, int32_t clientY) {
  if (!IsOpen(window) || window->layer == nullptr || window->layer->cursor == nullptr) return 0;
  if (Manager.events.handlerDepth >= MaxHandlerDepth) return 0;
  ++Manager.events.handlerDepth;
  const int32_t code = window->layer->cursor(window, clientX, clientY, window->layerData);
  --Manager.events.handlerDepth;
  return code;
}

void CallLayerPainted(ScreenWindow* window, int32_t clientX, int32_t clientY) {
  if (!IsOpen(window) || window->layer == nullptr || window->layer->painted == nullptr) return;
  if (Manager.events.handlerDepth >= MaxHandlerDepth) return;
  ++Manager.events.handlerDepth;
  window->layer->painted(window, clientX, clientY, window->layerData);
  --Manager.events.handlerDepth;
}

// NOTE: the layer is taken off before it is told, so that nothing it does
// while letting go reaches it again.
void CallLayerClosed(ScreenWindow* window) {
  const WindowLayer* layer = window->layer;
  void* data = window->layerData;
  window->layer = nullptr;
  window->layerData = nullptr;
  if (layer == nullptr || layer->closed == nullptr) return;
  ++Manager.events.handlerDepth;
  window->state |= StateLayerLeaving;
  layer->closed(window, data);
  window->state &= ~StateLayerLeaving;
  --Manager.events.handlerDepth;
}

void RunFrameLayerHook(int32_t phase) {
  if (Manager.frameHook == nullptr) return;
  ++Manager.events.handlerDepth;
  Manager.frameHook(phase);
  --Manager.events.handlerDepth;
  SettleWindows();
}

int32_t SetScreenLayer(const ScreenLayer* layer, void* layerData) {
  Manager.screenLayer.layer = layer;
  Manager.screenLayer.data = layer != nullptr ? layerData : nullptr;
  Manager.screenLayer.tookLast = 0;
  return 1;
}

bool ScreenLayerHoldsMouse() {
  const ScreenLayer* layer = Manager.screenLayer.layer;
  return layer != nullptr && layer->holdsMouse != nullptr &&
         layer->holdsMouse(Manager.screenLayer.data) != 0;
}

bool ScreenLayerTakesMouse(int32_t x, int32_t y, int32_t buttons, int32_t notches) {
  const ScreenLayer* layer = Manager.screenLayer.layer;
  if (layer == nullptr || layer->mouse == nullptr) return false;
  return layer->mouse(x, y, buttons, notches, Manager.screenLayer.data) != 0;
}

int32_t ScreenLayerCursor(int32_t x, int32_t y) {
  const ScreenLayer* layer = Manager.screenLayer.layer;
  if (layer == nullptr || layer->cursor == nullptr) return 0;
  return layer->cursor(x, y, Manager.screenLayer.data);
}

void DrawScreenLayer() {
  const ScreenLayer* layer = Manager.screenLayer.layer;
  if (layer != nullptr && layer->draw != nullptr) layer->draw(Manager.screenLayer.data);
}
