// The mouse. A full screen sums relative motion into a position kept on the
// screen, one pixel per unit; a windowed screen maps the desktop pointer's
// place in the host window into the screen. Every button change is kept with
// the position it happened at until the next read, so a click that comes and
// goes between two reads, or a press, drag and release within one, is seen
// where it happened. Buttons come from the events; SDL's own mouse state is
// not used, as pushed events do not reach it.
#include <algorithm>

#include "platform_internal.h"

namespace {

int32_t Clamp(int64_t value, int32_t size) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::max(size - 1, 0)));
}

int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int32_t ButtonBit(uint8_t button) {
  if (button == SDL_BUTTON_LEFT) return 1;
  if (button == SDL_BUTTON_RIGHT) return 2;
  return 0;
}

// Screen coordinate of a window coordinate along one axis of the placement,
// rounded towards minus infinity so that a point left of the area stays left.
int64_t MapAxis(int32_t at, int32_t origin, int32_t extent, int32_t size) {
  int64_t scaled = (int64_t{at} - origin) * size;
  return scaled >= 0 ? scaled / extent : -((-scaled + extent - 1) / extent);
}

void PointTo(plat::MouseState& m, int32_t windowX, int32_t windowY) {
  m.onScreen = plat::ScreenPointOf(windowX, windowY, m.x, m.y);
}

// A full screen takes the mouse only while it has the focus; a windowed one
// follows the pointer over it as any desktop window does.
bool Blocked() {
  const plat::ScreenState& s = plat::state.screen;
  return !s.back || (!s.windowed && !s.focused);
}

// A full store keeps its first changes and lets the newest replace the last,
// so the list still ends on the buttons as they are.
void RecordChange(plat::MouseState& m) {
  if (m.changeCount == plat::kInputChanges) m.changeCount--;
  m.changes[m.changeCount++] = {m.x, m.y, m.buttons};
}

bool Readable(const plat::MouseState& m) {
  if (Blocked()) return false;
  return !plat::state.screen.windowed || m.onScreen || m.buttons != 0 || m.changeCount > 0;
}

void Take(plat::MouseState& m, bool use) {
  m.readX = m.x;
  m.readY = m.y;
  m.readButtons = use ? m.buttons : 0;
  m.wheel = use ? Saturate(m.pendingWheel) : 0;
  m.takenCount = use ? m.changeCount : 0;
  std::copy(m.changes, m.changes + m.takenCount, m.taken);
  m.changeCount = 0;
  m.pendingWheel = 0;
}

}  // namespace

namespace plat {

// Without a back buffer or an area to map from, no point is on the screen.
bool ScreenPointOf(int32_t windowX, int32_t windowY, int32_t& x, int32_t& y) {
  const GfxSurface* back = state.screen.back;
  x = y = 0;
  if (!back) return false;
  SDL_Rect place = ScreenPlacement();
  if (place.w <= 0 || place.h <= 0) return false;
  int64_t sx = MapAxis(windowX, place.x, place.w, back->width);
  int64_t sy = MapAxis(windowY, place.y, place.h, back->height);
  x = Clamp(sx, back->width);
  y = Clamp(sy, back->height);
  return sx >= 0 && sy >= 0 && sx < back->width && sy < back->height;
}

void MouseOnMotion(int32_t x, int32_t y, int32_t dx, int32_t dy) {
  MouseState& m = state.mouse;
  const GfxSurface* back = state.screen.back;
  if (Blocked()) return;
  if (state.screen.windowed) return PointTo(m, x, y);
  m.x = Clamp(int64_t{m.x} + dx, back->width);
  m.y = Clamp(int64_t{m.y} + dy, back->height);
}

// A windowed screen takes presses made on it; the release of one comes
// wherever the pointer is.
void MouseOnButton(uint8_t button, bool down, int32_t x, int32_t y) {
  MouseState& m = state.mouse;
  int32_t bit = ButtonBit(button);
  if (!bit || Blocked()) return;
  if (state.screen.windowed) PointTo(m, x, y);
  if (down && state.screen.windowed && !m.onScreen && m.buttons == 0) return;
  int32_t buttons = down ? m.buttons | bit : m.buttons & ~bit;
  if (buttons == m.buttons) return;
  m.buttons = buttons;
  RecordChange(m);
}

// Pending notches saturate far beyond what a read can give, so that a burst
// one way and back still sums exactly.
void MouseOnWheel(int64_t notches) {
  constexpr int64_t kLimit = INT64_MAX / 2;
  int64_t& pending = state.mouse.pendingWheel;
  if (!Blocked())
    pending = std::clamp(pending + std::clamp(notches, -kLimit, kLimit), -kLimit, kLimit);
}

// The pointer left the host window; a held press keeps the mouse.
void MouseOnLeave() {
  if (state.mouse.buttons == 0) state.mouse.onScreen = false;
}

// Positions taken at the old size are kept to the new one.
void MouseOnScreenResized() {
  MouseState& m = state.mouse;
  const GfxSurface* back = state.screen.back;
  m.x = Clamp(m.x, back->width);
  m.y = Clamp(m.y, back->height);
  for (int i = 0; i < m.changeCount; i++) {
    m.changes[i].x = Clamp(m.changes[i].x, back->width);
    m.changes[i].y = Clamp(m.changes[i].y, back->height);
  }
}

// SDL sends no button releases when focus goes, so no press outlives it; a
// click begun before the loss is dropped rather than replayed after it.
void MouseReleaseAll() {
  state.mouse.buttons = 0;
  state.mouse.changeCount = 0;
  state.mouse.pendingWheel = 0;
}

}  // namespace plat

int32_t InputInitMouse() {
  plat::state.mouse = {};
  return 1;
}

int32_t InputReadMouse() {
  if (plat::FaultStrikes(FaultReadMouse)) return 0;
  plat::PumpEvents();
  bool readable = Readable(plat::state.mouse);
  Take(plat::state.mouse, readable);
  return readable;
}

int32_t InputMouseX() { return plat::state.mouse.readX; }
int32_t InputMouseY() { return plat::state.mouse.readY; }

int32_t InputMouseButton(int32_t button) {
  if (button != 1 && button != 2) return 0;
  return (plat::state.mouse.readButtons & button) != 0;
}

int32_t InputMouseWheel() { return plat::state.mouse.wheel; }

int32_t InputMouseOnScreen() {
  const plat::ScreenState& s = plat::state.screen;
  return s.back && (!s.windowed || plat::state.mouse.onScreen);
}

int32_t InputMouseChangeCount() { return plat::state.mouse.takenCount; }

int32_t InputGetMouseChange(int32_t index, InputMouseChange* change) {
  const plat::MouseState& m = plat::state.mouse;
  if (!change || index < 0 || index >= m.takenCount) return 0;
  *change = m.taken[index];
  return 1;
}
