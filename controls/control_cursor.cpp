#include "controls/control_record.h"

// The cursor over a window's controls: the kind's own where it has one (a
// table's header edges), an I-beam where text can be typed, the manager's
// own choice everywhere else.
int32_t ControlCursorAt(const WindowControls* controls, int32_t x, int32_t y) {
  const ControlRecord* control = FindControl(GetControlAt(controls->window, x, y));
  if (control == nullptr || !IsEnabled(*control)) return 0;
  const ControlKind* kind = KindOf(control->type);
  const int32_t own = kind->cursor != nullptr
                          ? kind->cursor(*control, ClampInt32(int64_t{x} - control->x),
                                         ClampInt32(int64_t{y} - control->y))
                          : 0;
  if (own != 0) return own;
  return kind->typing != 0 ? CursorIBeam : 0;
}
