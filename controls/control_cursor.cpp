#include "controls/control_record.h"

// The cursor over a window's controls: an I-beam where text can be typed,
// the manager's own choice everywhere else.
int32_t ControlCursorAt(const WindowControls* controls, int32_t x, int32_t y) {
  const ControlRecord* control = FindControl(GetControlAt(controls->window, x, y));
  if (control == nullptr || !IsEnabled(*control)) return 0;
  return KindOf(control->type)->typing != 0 ? CursorIBeam : 0;
}
