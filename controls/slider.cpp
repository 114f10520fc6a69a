#include "controls/control_record.h"

// Placeholder until the kind is written.
static void DrawSlider(ControlRecord& control, const ControlCanvas& canvas) {
  GfxFillRect(canvas.x, canvas.y, canvas.width, canvas.height, WindowBackground(control));
}

const ControlKind SliderKind = {
    .focusable = 0,
    .draw = DrawSlider,
};

Control CreateSlider(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height) {
  return AddControl(window, ControlSlider, x, y, width, height, nullptr, nullptr);
}
