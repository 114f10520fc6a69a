#include <algorithm>

#include "vantrel/vantrel_internal.h"

// Events for windows. The mouse step only queues what it sees; the routing
// step of the frame hands it out, so a handler always finds the frame's own
// behaviour done. Outside a frame (a program's call that activates or resizes
// a window) events go out at once.

WindowInput MakeEvent(int32_t type) { return {type, 0, 0, 0, 0, 0, "", 0}; }

int32_t SetWindowInputHandler(ScreenWindow* window, WindowInputHandler handler, void* userData) {
  if (!IsOpen(window)) return 0;
  window->inputHandler = handler;
  window->userData = userData;
  return 1;
}

int32_t SetWindowKeyInput(ScreenWindow* window, int32_t wanted) {
  if (!IsOpen(window)) return 0;
  SetStateBits(window, StateKeyInput, wanted != 0);
  return 1;
}

static int32_t CallInputHandler(ScreenWindow* window, const WindowInput& input) {
  if (window->inputHandler == nullptr || !IsOpen(window)) return 0;
  if (Manager.events.handlerDepth >= MaxHandlerDepth) return 0;
  ++Manager.events.handlerDepth;
  const int32_t used = window->inputHandler(window, &input, window->userData);
  --Manager.events.handlerDepth;
  return used != 0 ? 1 : 0;
}

int32_t CallPaintHandler(ScreenWindow* window, int32_t clientX, int32_t clientY) {
  if (Manager.events.handlerDepth >= MaxHandlerDepth) return 0;
  ++Manager.events.handlerDepth;
  const int32_t painted = window->eventHandler(window, WindowEventPaint, clientX, clientY);
  --Manager.events.handlerDepth;
  return painted != 0 ? 1 : 0;
}

static bool IsKeyEvent(int32_t type) {
  return type == WindowEventKeyDown || type == WindowEventKeyUp || type == WindowEventText;
}

// The layer above sees the event first; keys reach the program's handler
// only when the window asked for them.
static int32_t Deliver(ScreenWindow* window, const WindowInput& input) {
  int32_t used = CallLayerInput(window, input);
  const bool keysWanted = (window->state & StateKeyInput) != 0;
  if (used == 0 && (keysWanted || !IsKeyEvent(input.type))) used = CallInputHandler(window, input);
  const bool closing = input.type == WindowEventClose && (window->state & StateClosed) == 0;
  if (closing && used == 0) HideForClose(window);
  return used;
}

void PostWindowEvent(ScreenWindow* window, const WindowInput& input) {
  if (!IsOpen(window)) return;
  if (window->inputHandler == nullptr && window->layer == nullptr && input.type != WindowEventClose)
    return;
  auto& events = Manager.events;
  if (events.collecting == 0) {
    Deliver(window, input);
  } else if (events.count < EventQueueCapacity) {
    events.queue[events.count++] = {window, input};
  }
}

// ---- Mouse events ------------------------------------------------------------------

static int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

static int64_t ClientLeft(const ScreenWindow* window) {
  return int64_t{window->x} + FrameInset(window);
}
static int64_t ClientTop(const ScreenWindow* window) {
  return int64_t{window->y} + FrameInset(window) + TitleHeight(window);
}

// NOTE: the client area's top row is left out under a title bar: a press
// there moves the window.
static bool OnClientArea(const ScreenWindow* window, int32_t x, int32_t y) {
  if ((window->state & StateCollapsed) != 0) return false;
  const int64_t left = ClientLeft(window);
  const int64_t top = ClientTop(window);
  const int64_t firstRow = HasTitleBar(window) ? top + 1 : top;
  return x >= left && x < left + window->clientWidth && y >= firstRow &&
         y < top + window->clientHeight;
}

bool ClientPointOf(const ScreenWindow* window, int32_t x, int32_t y, int32_t* clientX,
                   int32_t* clientY) {
  if (!OnClientArea(window, x, y)) return false;
  *clientX = ClampToInt32(int64_t{x} - ClientLeft(window));
  *clientY = ClampToInt32(int64_t{y} - ClientTop(window));
  return true;
}

static void PostMouse(ScreenWindow* window, int32_t type, int32_t x, int32_t y, int32_t button) {
  if (window == nullptr) return;
  WindowInput input = MakeEvent(type);
  input.x = ClampToInt32(int64_t{x} - ClientLeft(window));
  input.y = ClampToInt32(int64_t{y} - ClientTop(window));
  input.button = button;
  PostWindowEvent(window, input);
}

static ScreenWindow* ClientUnder(ScreenWindow* hit, int32_t x, int32_t y, bool busy) {
  return !busy && hit != nullptr && OnClientArea(hit, x, y) ? hit : nullptr;
}

// A press on a client area captures the mouse for that window until all the
// buttons pressed since are up again.
static void PostButton(ScreenWindow* hit, int32_t x, int32_t y, int32_t button, bool down,
                       bool busy) {
  auto& events = Manager.events;
  if (down) {
    ScreenWindow* target =
        events.capture != nullptr ? events.capture : ClientUnder(hit, x, y, busy);
    if (target == nullptr) return;
    events.capture = target;
    events.captureButtons |= button;
    PostMouse(target, WindowEventPress, x, y, button);
  } else if ((events.captureButtons & button) != 0) {
    ScreenWindow* target = events.capture;
    events.captureButtons &= ~button;
    if (events.captureButtons == 0) events.capture = nullptr;
    PostMouse(target, WindowEventRelease, x, y, button);
  } else {
    PostMouse(ClientUnder(hit, x, y, busy), WindowEventRelease, x, y, button);
  }
}

// The client area under the mouse hears the mouse come, the one it left
// that it went; both before the motion that did it.
static void FollowHover(ScreenWindow* over, int32_t x, int32_t y) {
  auto& events = Manager.events;
  if (over == events.hover) return;
  PostMouse(events.hover, WindowEventMouseLeave, x, y, 0);
  events.hover = over;
  PostMouse(over, WindowEventMouseEnter, x, y, 0);
}

void LeaveHover() { FollowHover(nullptr, Manager.mouse.x, Manager.mouse.y); }

void PostMouseStep(ScreenWindow* hit, int32_t x, int32_t y, int32_t buttons, bool busy) {
  auto& events = Manager.events;
  buttons &= 3;
  FollowHover(ClientUnder(hit, x, y, busy), x, y);
  if (events.buttons == 0 && buttons != 0) events.pressOnWindow = hit != nullptr ? 1 : 0;
  if (x != events.lastX || y != events.lastY) {
    ScreenWindow* target =
        events.capture != nullptr ? events.capture : ClientUnder(hit, x, y, busy);
    PostMouse(target, WindowEventMotion, x, y, 0);
  }
  events.lastX = x;
  events.lastY = y;
  const int32_t changed = buttons ^ events.buttons;
  if (changed != 0 && events.pressOnWindow != 0) events.frameTookButton = 1;
  for (int32_t button = 1; button <= 2; ++button) {
    if ((changed & button) != 0) PostButton(hit, x, y, button, (buttons & button) != 0, busy);
  }
  events.buttons = buttons;
  if (buttons == 0) events.pressOnWindow = 0;
}

// ---- Keys and routing ------------------------------------------------------------------

ScreenWindow* KeyboardOwner() {
  ScreenWindow* active = Manager.windows.active;
  const uint32_t state = active != nullptr ? active->state : 0;
  if ((state & StateHidden) != 0 || active == nullptr) return nullptr;
  return (state & StateKeyInput) != 0 || LayerOwnsKeys(active) ? active : nullptr;
}

static void DeliverKey(const WindowInput& input) { Deliver(Manager.events.keyTarget, input); }

// The keys and text of a frame go, in the order they came, to the window
// that owned the keyboard when the frame read them, before the mouse acted;
// the keys a layer put off in the last frame come first.
static void RouteKeys() { RouteFrameKeys(DeliverKey); }

// The wheel's notches go to the window under the mouse; a handler that used
// them silences their beeps.
static void RouteWheel() {
  auto& events = Manager.events;
  const int32_t notches = events.wheel;
  ScreenWindow* target = events.wheelTarget;
  events.wheel = 0;
  events.wheelTarget = nullptr;
  if (notches == 0) return;
  int32_t used = 0;
  if (target != nullptr && (target->inputHandler != nullptr || target->layer != nullptr)) {
    WindowInput input = MakeEvent(WindowEventWheel);
    input.x = ClampToInt32(int64_t{Manager.mouse.x} - ClientLeft(target));
    input.y = ClampToInt32(int64_t{Manager.mouse.y} - ClientTop(target));
    input.notches = notches;
    used = Deliver(target, input);
  }
  if (used == 0) SoundWheel(notches);
}

// ---- Activation ------------------------------------------------------------------------

static bool IsActivation(int32_t type) {
  return type == WindowEventActivated || type == WindowEventDeactivated;
}

// Each window hears of its activation and its loss in turn, never twice in a
// row: a queued change that handlers have overtaken since is passed over, and
// settling tells what is still owed.
static void TellActivation(ScreenWindow* window, int32_t type) {
  auto& events = Manager.events;
  const bool activated = type == WindowEventActivated;
  if (activated ? events.toldActive != nullptr : events.toldActive != window) return;
  events.toldActive = activated ? window : nullptr;
  Deliver(window, MakeEvent(type));
}

// Handlers that answer each activation by moving it again get this many
// turns; after them they can no longer move it, and only closing windows,
// which ends, can still change it.
static constexpr int32_t SettleTurns = 64;

void SettleActivation() {
  auto& events = Manager.events;
  if (InsideHandlers()) return;
  for (int32_t turn = 0;; ++turn) {
    events.activationFrozen = turn >= SettleTurns ? 1 : 0;
    ScreenWindow* told = events.toldActive;
    ScreenWindow* active = Manager.windows.active;
    if (told == active) break;
    if (told != nullptr) {
      TellActivation(told, WindowEventDeactivated);
    } else {
      TellActivation(active, WindowEventActivated);
    }
  }
  events.activationFrozen = 0;
}

void RouteWindowEvents() {
  RouteKeys();
  auto& events = Manager.events;
  // A handler may close windows, which clears their queued events, or run
  // more events of its own, which go out at once.
  for (int32_t i = 0; i < events.count; ++i) {
    const QueuedEvent event = events.queue[i];
    if (event.window == nullptr) continue;
    if (IsActivation(event.input.type)) {
      TellActivation(event.window, event.input.type);
    } else {
      Deliver(event.window, event.input);
    }
  }
  events.count = 0;
  RouteWheel();
  SettleWindows();
}

// ---- Who owns the input ------------------------------------------------------------------

int32_t IsMouseOwnedByWindows(void) {
  const auto& events = Manager.events;
  if (Manager.mouse.dragMode != DragNone || events.capture != nullptr ||
      events.pressOnWindow != 0 || events.frameTookButton != 0 ||
      Manager.screenLayer.tookLast != 0 || ScreenLayerHoldsMouse() || TopModal() != nullptr)
    return 1;
  return Manager.mouse.valid != 0 && WindowAtPoint(Manager.mouse.x, Manager.mouse.y) != nullptr ? 1
                                                                                                : 0;
}

int32_t IsKeyboardOwnedByWindows(void) {
  return KeyboardOwner() != nullptr || TopModal() != nullptr ? 1 : 0;
}

ScreenWindow* GetScreenWindowAtPoint(int32_t x, int32_t y) { return WindowAtPoint(x, y); }

ScreenWindow* GetActiveScreenWindow(void) { return Manager.windows.active; }
