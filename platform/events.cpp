// The one place where SDL events become the layer's state: keys, typed
// text, the input method's composition, mouse and game controllers update
// the input tables, window events the screen's focus, and whatever concerns
// the host window is queued for SysPollHostEvent in Win32 terms.
#include <algorithm>
#include <cstring>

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

// Widened before the flip: INT32_MIN has no negation in 32 bits.
void OnWheel(const SDL_MouseWheelEvent& e) {
  int64_t notches = e.y;
  plat::MouseOnWheel(e.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
  QueueForHost(e.windowID, kEventWheel);
}

// The scancode as the 32 bits the event holds: a program may put any value
// there, and loading one outside the enumeration as an SDL_Scancode is
// undefined, so it is checked as a number first.
int32_t RawScancode(const SDL_KeyboardEvent& e) {
  static_assert(sizeof e.keysym.scancode == sizeof(int32_t));
  int32_t raw = 0;
  std::memcpy(&raw, &e.keysym.scancode, sizeof raw);
  return raw;
}

// The event's text up to its NUL, or all of its bytes when none is there.
void OnText(const SDL_TextInputEvent& e) {
  const char* end = std::find(e.text, e.text + sizeof e.text, '\0');
  plat::KeyboardOnText(e.text, static_cast<size_t>(end - e.text));
}

// The composition's text up to its NUL, or all of the event's bytes; an
// extended event's text, held elsewhere, is read no further than the
// composition keeps, and a null one is empty.
void OnEditing(const SDL_TextEditingEvent& e) {
  const char* end = std::find(e.text, e.text + sizeof e.text, '\0');
  plat::CompositionOnEditing(e.text, static_cast<size_t>(end - e.text), e.start, e.length);
}

void OnEditingExt(const SDL_TextEditingExtEvent& e) {
  const char* text = e.text ? e.text : "";
  const char* end = std::find(text, text + plat::kCompositionBytes, '\0');
  plat::CompositionOnEditing(text, static_cast<size_t>(end - text), e.start, e.length);
}

// Strings SDL allocated for whoever takes the event from its queue; the
// layer took it and has no use for them.
void FreeStrings(SDL_Event& e) {
  if (e.type == SDL_DROPFILE || e.type == SDL_DROPTEXT) SDL_free(e.drop.file);
  if (e.type == SDL_TEXTEDITING_EXT) SDL_free(e.editExt.text);
}

void Dispatch(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      plat::KeyboardOnKey(RawScancode(e.key), e.type == SDL_KEYDOWN, e.key.repeat != 0);
      QueueForHost(e.key.windowID, e.type == SDL_KEYDOWN ? kEventKeyDown : kEventKeyUp);
      break;
    case SDL_MOUSEMOTION:
      plat::MouseOnMotion(e.motion.x, e.motion.y, e.motion.xrel, e.motion.yrel);
      plat::PointerFollowMouse();
      QueueForHost(e.motion.windowID, kEventMouseMove);
      break;
    case SDL_TEXTINPUT:
      OnText(e.text);
      break;
    case SDL_TEXTEDITING:
      OnEditing(e.edit);
      break;
    case SDL_TEXTEDITING_EXT:
      OnEditingExt(e.editExt);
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
    case SDL_CONTROLLERDEVICEADDED:
      plat::PadOnAdded(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      plat::PadOnRemoved(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      plat::PadOnButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      plat::PadOnAxis(e.caxis.which, e.caxis.axis, e.caxis.value);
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
  while (SDL_PollEvent(&event)) {
    Dispatch(event);
    FreeStrings(event);
  }
}

void DispatchEvent(const SDL_Event& event) { Dispatch(event); }

}  // namespace plat
