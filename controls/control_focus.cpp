#include "controls/control_record.h"
#include "controls/tooltip.h"

// The focus within a window, the Tab order, moves by direction and cycling
// through the windows.

bool CanFocus(const ControlRecord* control) {
  if (control == nullptr) return false;
  const bool focusable =
      KindOf(control->type)->focusable != 0 || (control->flags & ControlDragSourceBit) != 0;
  return focusable && IsEnabled(*control) && (control->flags & ControlHiddenBit) == 0;
}

void SetFocus(WindowControls* controls, Control focus, int32_t showRing) {
  const Control old = controls->focus;
  const bool ringChanged = (controls->ringShown != 0) != (showRing != 0);
  controls->ringShown = showRing != 0 ? 1 : 0;
  if (old == focus && !ringChanged) return;
  controls->focus = focus;
  if (showRing != 0 && focus != old) NoteFocusMove(controls->window, focus);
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

static bool IsChosen(const ControlRecord& radio) {
  return KindOf(radio.type)->getNumber(radio) != 0;
}

// The radio of the group that Tab stops at: the chosen one when it can take
// the focus, else the first that can; null when none can.
static const ControlRecord* GroupStop(const WindowControls* controls, const ControlRecord& radio) {
  const ControlRecord* first = nullptr;
  for (int32_t i = 0; i < controls->count; ++i) {
    const ControlRecord* other = controls->list[i];
    if (!SameRadioGroup(*other, radio) || !CanFocus(other)) continue;
    if (IsChosen(*other)) return other;
    if (first == nullptr) first = other;
  }
  return first;
}

// Whether Tab from `from` (null for none) may stop at the control. The
// group looked at last is remembered, so that a run of one group's radios
// costs one look at the window's controls.
struct TabWalk {
  const WindowControls* controls;
  const ControlRecord* from;
  const ControlRecord* lastGroup;  // a radio of the group looked at last
  const ControlRecord* lastStop;
};

static bool IsTabStop(TabWalk* walk, const ControlRecord* control) {
  if (!CanFocus(control)) return false;
  if (control->type != ControlRadio) return true;
  if (walk->from != nullptr && SameRadioGroup(*walk->from, *control)) return false;  // leaving it
  if (walk->lastGroup == nullptr || !SameRadioGroup(*walk->lastGroup, *control)) {
    walk->lastGroup = control;
    walk->lastStop = GroupStop(walk->controls, *control);
  }
  return walk->lastStop == control;
}

Control NextInTabOrder(const WindowControls* controls, Control from, int32_t forward) {
  const int32_t count = controls->count;
  if (count == 0) return 0;
  int32_t at = IndexOf(controls, from);
  TabWalk walk = {controls, at >= 0 ? controls->list[at] : nullptr, nullptr, nullptr};
  if (at < 0) at = forward != 0 ? count - 1 : 0;
  for (int32_t step = 1; step <= count; ++step) {
    const int32_t i = forward != 0 ? (at + step) % count : (at - step + count * 2) % count;
    if (IsTabStop(&walk, controls->list[i])) return controls->list[i]->id;
  }
  // Nothing but the group the focus is in: Tab goes to its stop.
  const ControlRecord* stop = walk.from != nullptr && walk.from->type == ControlRadio
                                  ? GroupStop(controls, *walk.from)
                                  : nullptr;
  return stop != nullptr ? stop->id : 0;
}

// A rectangle's extent along a way or across it, turned so that the way
// points to larger numbers: [start, end).
struct Extent {
  int64_t start, end;
};

static Extent AlongWay(const ControlRecord& c, int32_t dx, int32_t dy) {
  const int64_t start = dx != 0 ? c.x : c.y;
  const int64_t end = start + (dx != 0 ? c.width : c.height);
  return dx + dy > 0 ? Extent{start, end} : Extent{-end, -start};
}

static Extent AcrossWay(const ControlRecord& c, int32_t dx) {
  const int64_t start = dx != 0 ? c.y : c.x;
  return {start, start + (dx != 0 ? c.height : c.width)};
}

// What a move to the candidate costs: the gap between the rectangles along
// the way, and twice the gap across it (none when they overlap across), so
// that a control straight that way beats one as near but off to the side.
// Ties go to the one whose near side across lines up best (the left edges
// for a move up or down, as in a form aligned on the left). Negative when the
// candidate does not lie that way: it must start and end past the current
// one along the way.
struct MoveCost {
  int64_t gap, stray;
};

static MoveCost CostOfMove(const ControlRecord& current, const ControlRecord& other, int32_t dx,
                           int32_t dy) {
  const Extent from = AlongWay(current, dx, dy);
  const Extent to = AlongWay(other, dx, dy);
  if (to.start <= from.start || to.end <= from.end) return {-1, 0};
  const Extent fromAcross = AcrossWay(current, dx);
  const Extent toAcross = AcrossWay(other, dx);
  const int64_t along = to.start > from.end ? to.start - from.end : 0;
  const int64_t overlapStart =
      fromAcross.start > toAcross.start ? fromAcross.start : toAcross.start;
  const int64_t overlapEnd = fromAcross.end < toAcross.end ? fromAcross.end : toAcross.end;
  const int64_t across = overlapEnd < overlapStart ? overlapStart - overlapEnd : 0;
  const int64_t stray = toAcross.start - fromAcross.start;
  return {along + 2 * across, stray < 0 ? -stray : stray};
}

Control NearestInDirection(const WindowControls* controls, Control from, int32_t dx, int32_t dy,
                           int32_t groupOnly) {
  const ControlRecord* current = FindControl(from);
  if (current == nullptr) return NextInTabOrder(controls, 0, 1);
  Control best = 0;
  MoveCost bestCost = {INT64_MAX, INT64_MAX};
  for (int32_t i = 0; i < controls->count; ++i) {
    const ControlRecord* other = controls->list[i];
    if (other == current || !CanFocus(other)) continue;
    if (groupOnly != 0 && !SameRadioGroup(*other, *current)) continue;
    const MoveCost cost = CostOfMove(*current, *other, dx, dy);
    if (cost.gap < 0) continue;
    if (cost.gap < bestCost.gap || (cost.gap == bestCost.gap && cost.stray < bestCost.stray)) {
      bestCost = cost;
      best = other->id;
    }
  }
  return best;
}

// Not while a mouse button is held: the press may be moving or resizing the
// active window, and a drag follows the active window. Nor while a modal
// window is shown: the keys and the pad stay with it.
void CycleWindows(int32_t forward) {
  if (InputMouseButton(1) != 0 || InputMouseButton(2) != 0) return;
  if (GetModalScreenWindow() != nullptr) return;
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
