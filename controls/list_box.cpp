#include "controls/control_record.h"

// Placeholder until the kind is written.
static void DrawList(ControlRecord& control, const ControlCanvas& canvas) {
  GfxFillRect(canvas.x, canvas.y, canvas.width, canvas.height, WindowBackground(control));
}

const ControlKind ListBoxKind = {
    .focusable = 0,
    .draw = DrawList,
};

Control CreateListBox(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height) {
  return AddControl(window, ControlListBox, x, y, width, height, nullptr, nullptr);
}
