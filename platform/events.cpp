// The one place where SDL events become the layer's state: keys and mouse
// update the input tables, window events the screen's focus, and whatever
// concerns the host window is queued for SysPollHostEvent in Win32 terms.
#include "platform_internal.h"

namespace {

constexpr int32_t kEventMoved = 3;
constexpr int32_t kEventResized = 5;
constexpr int32_t kEventFocusGained = 7;
constexpr int32_t kEventFocusLost = 8;
constexpr int32_t kEventExposed = 15;
constexpr int32_t kEventKeyDown = 0x100;
constexpr int32_t kEventKeyUp = 0x101;
constexpr int32_t kEventMouseMove = 0x200;
constexpr int32_t kEventLeftDown = 0x201;
constexpr int32_t kEventLeftUp = 0x202;
constexpr int32_t kEventRightDown = 0x204;
constexpr int32_t kEventRightUp = 0x205;
constexpr int32_t kEventWheel = 0x20A;

bool ForHost(uint32_t windowId) { return windowId != 0 && windowId == plat::HostWindowId(); }

void QueueForHost(uint32_t windowId, int32_t event) {
  if (ForHost(windowId)) plat::HostQueuePush(event);
}

int32_t HostWindowEvent(uint8_t event) {
  switch (event) {
    case SDL_WINDOWEVENT_MOVED:
      return kEventMoved;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return kEventResized;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return kEventFocusGained;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return kEventFocusLost;
    case SDL_WINDOWEVENT_EXPOSED:
      return kEventExposed;
    case SDL_WINDOWEVENT_CLOSE:
      return SysEventClose;
    default:
      return 0;
  }
}

void OnWindow(const SDL_WindowEvent& e) {
  plat::ScreenOnWindowEvent(e);
  if (e.event == SDL_WINDOWEVENT_LEAVE && e.windowID == plat::ScreenWindowId()) {
    plat::MouseOnLeave();
    plat::PointerFollowMouse();
  }
  int32_t event = HostWindowEvent(e.event);
  if (event) QueueForHost(e.windowID, event);
  // Closing a full screen that has no host window asks the program to quit.
  bool screenClosed = e.event == SDL_WINDOWEVENT_CLOSE && !ForHost(e.windowID) &&
                      e.windowID == plat::ScreenWindowId();
  if (screenClosed) plat::HostQueuePush(SysEventClose);
}

void OnButton(const SDL_MouseButtonEvent& e, bool down) {
  plat::MouseOnButton(e.button, down, e.x, e.y);
  plat::PointerFollowMouse();
  if (e.button == SDL_BUTTON_LEFT) QueueForHost(e.windowID, down ? kEventLeftDown : kEventLeftUp);
  if (e.button == SDL_BUTTON_RIGHT)
    QueueForHost(e.windowID, down ? kEventRightDown : kEventRightUp);
}

void OnWheel(const SDL_MouseWheelEvent& e) {
  plat::MouseOnWheel(e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.y : e.y);
  QueueForHost(e.windowID, kEventWheel);
}

void Dispatch(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      plat::KeyboardOnKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN, e.key.repeat != 0);
      QueueForHost(e.key.windowID, e.type == SDL_KEYDOWN ? kEventKeyDown : kEventKeyUp);
      break;
    case SDL_MOUSEMOTION:
      plat::MouseOnMotion(e.motion.x, e.motion.y, e.motion.xrel, e.motion.yrel);
      plat::PointerFollowMouse();
      QueueForHost(e.motion.windowID, kEventMouseMove);
      break;
    case SDL_TEXTINPUT:
      plat::KeyboardOnText(e.text.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      OnButton(e.button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEWHEEL:
      OnWheel(e.wheel);
      break;
    case SDL_WINDOWEVENT:
      OnWindow(e.window);
      break;
    case SDL_QUIT:
      plat::HostQueuePush(SysEventClose);
      break;
    default:
      break;
  }
}

}  // namespace

namespace plat {

// A program that embeds the screen in its own window keeps its own event
// loop and hands the events in; the layer then takes none itself.
void PumpEvents() {
  if (!SDL_WasInit(SDL_INIT_EVENTS) || state.screen.embedded) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) Dispatch(event);
}

void DispatchEvent(const SDL_Event& event) { Dispatch(event); }

}  // namespace plat
