#include <cstdlib>

#include "controls/control_record.h"

// The focus within a window, the Tab order, moves by direction and cycling
// through the windows.

bool CanFocus(const ControlRecord* control) {
  return control != nullptr && KindOf(control->type)->focusable != 0 && IsEnabled(*control) &&
         (control->flags & ControlHiddenBit) == 0;
}

void SetFocus(WindowControls* controls, Control focus, int32_t showRing) {
  const Control old = controls->focus;
  const bool ringChanged = (controls->ringShown != 0) != (showRing != 0);
  controls->ringShown = showRing != 0 ? 1 : 0;
  if (old == focus && !ringChanged) return;
  controls->focus = focus;
  ControlRecord* left = FindControl(old);
  if (left != nullptr) {
    const ControlKind* kind = KindOf(left->type);
    if (old != focus && kind->focus != nullptr) kind->focus(*left, 0);
    MarkDirty(left);
  }
  ControlRecord* taken = FindControl(focus);
  if (taken != nullptr) {
    const ControlKind* kind = KindOf(taken->type);
    if (old != focus && kind->focus != nullptr) kind->focus(*taken, 1);
    MarkDirty(taken);
  }
}

static int32_t IndexOf(const WindowControls* controls, Control control) {
  for (int32_t i = 0; i < controls->count; ++i) {
    if (controls->list[i]->id == control) return i;
  }
  return -1;
}

Control NextInTabOrder(const WindowControls* controls, Control from, int32_t forward) {
  const int32_t count = controls->count;
  if (count == 0) return 0;
  int32_t at = IndexOf(controls, from);
  if (at < 0) at = forward != 0 ? count - 1 : 0;
  for (int32_t step = 1; step <= count; ++step) {
    const int32_t i = forward != 0 ? (at + step) % count : (at - step + count * 2) % count;
    if (CanFocus(controls->list[i])) return controls->list[i]->id;
  }
  return 0;
}

// Distances between rectangle centres, in doubled pixels to stay integral.
static int64_t CentreX(const ControlRecord& c) { return 2 * int64_t{c.x} + c.width; }
static int64_t CentreY(const ControlRecord& c) { return 2 * int64_t{c.y} + c.height; }

// The candidate must lie that way (its centre past the current one's along
// the axis); among them the nearest wins, straying off the axis costing
// double, so a move down prefers the control below to one far to the side.
Control NearestInDirection(const WindowControls* controls, Control from, int32_t dx, int32_t dy) {
  const ControlRecord* current = FindControl(from);
  if (current == nullptr) return NextInTabOrder(controls, 0, 1);
  Control best = 0;
  int64_t bestCost = INT64_MAX;
  for (int32_t i = 0; i < controls->count; ++i) {
    const ControlRecord* other = controls->list[i];
    if (other == current || !CanFocus(other)) continue;
    const int64_t ox = CentreX(*other) - CentreX(*current);
    const int64_t oy = CentreY(*other) - CentreY(*current);
    const int64_t along = dx != 0 ? ox * dx : oy * dy;
    const int64_t across = dx != 0 ? std::llabs(oy) : std::llabs(ox);
    if (along <= 0) continue;
    const int64_t cost = along + 2 * across;
    if (cost < bestCost) {
      bestCost = cost;
      best = other->id;
    }
  }
  return best;
}

// Not while a mouse button is held: the press may be moving or resizing the
// active window, and a drag follows the active window.
void CycleWindows(int32_t forward) {
  if (InputMouseButton(1) != 0 || InputMouseButton(2) != 0) return;
  int32_t count = 0;
  while (GetStackedWindow(count) != nullptr) ++count;
  if (count == 0) return;
  // Forward raises the bottom window, so the stack turns round one way;
  // backward sends the top one to the bottom, turning it the other way.
  ScreenWindow* top = GetStackedWindow(count - 1);
  ScreenWindow* active = GetActiveScreenWindow();
  if (forward != 0) {
    RaiseScreenWindow(active == top ? GetStackedWindow(0) : top);
  } else if (active == top) {
    LowerScreenWindow(top);
  } else {
    RaiseScreenWindow(top);
  }
}
