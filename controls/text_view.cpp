#include "controls/control_record.h"

// Placeholder until the kind is written.
static void DrawView(ControlRecord& control, const ControlCanvas& canvas) {
  GfxFillRect(canvas.x, canvas.y, canvas.width, canvas.height, WindowBackground(control));
}

const ControlKind TextViewKind = {
    .focusable = 0,
    .draw = DrawView,
};

Control CreateTextView(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height) {
  return AddControl(window, ControlTextView, x, y, width, height, nullptr, nullptr);
}
