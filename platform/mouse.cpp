// The mouse as relative motion: events add up between reads, and each read
// moves the position by the sum, one pixel per unit, kept on the screen.
// Buttons come from the events too; SDL's own mouse state is not used, as
// pushed events do not reach it.
#include <algorithm>

#include "platform_internal.h"

namespace {

int32_t Clamp(int64_t value, int32_t size) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::max(size - 1, 0)));
}

int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

void TakePending(plat::MouseState& m, bool use) {
  const GfxSurface* back = plat::state.screen.back;
  if (use) {
    m.x = Clamp(m.x + m.pendingX, back->width);
    m.y = Clamp(m.y + m.pendingY, back->height);
  }
  m.wheel = use ? Saturate(m.pendingWheel) : 0;
  m.reportLeft = use && m.left;
  m.reportRight = use && m.right;
  m.pendingX = m.pendingY = m.pendingWheel = 0;
}

}  // namespace

namespace plat {

void MouseOnMotion(int32_t dx, int32_t dy) {
  state.mouse.pendingX += dx;
  state.mouse.pendingY += dy;
}

void MouseOnButton(uint8_t button, bool down) {
  if (button == SDL_BUTTON_LEFT) state.mouse.left = down;
  if (button == SDL_BUTTON_RIGHT) state.mouse.right = down;
}

void MouseOnWheel(int32_t notches) { state.mouse.pendingWheel += notches; }

// SDL sends no button releases when focus goes, so no press outlives it.
void MouseReleaseAll() {
  state.mouse.left = false;
  state.mouse.right = false;
}

}  // namespace plat

int32_t InputInitMouse() {
  plat::state.mouse = {};
  return 1;
}

int32_t InputReadMouse() {
  if (plat::FaultStrikes(FaultReadMouse)) return 0;
  plat::PumpEvents();
  bool readable = plat::state.screen.back && plat::state.screen.focused;
  TakePending(plat::state.mouse, readable);
  return readable;
}

int32_t InputMouseX() { return plat::state.mouse.x; }
int32_t InputMouseY() { return plat::state.mouse.y; }

int32_t InputMouseButton(int32_t button) {
  if (button == 1) return plat::state.mouse.reportLeft;
  if (button == 2) return plat::state.mouse.reportRight;
  return 0;
}

int32_t InputMouseWheel() { return plat::state.mouse.wheel; }
