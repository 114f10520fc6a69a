#include "controls/control_record.h"

// Placeholder until the kind is written.
static void DrawBar(ControlRecord& control, const ControlCanvas& canvas) {
  GfxFillRect(canvas.x, canvas.y, canvas.width, canvas.height, WindowBackground(control));
}

const ControlKind ScrollBarKind = {
    .focusable = 0,
    .draw = DrawBar,
};

Control CreateScrollBar(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                        int32_t vertical) {
  const Control bar = AddControl(window, ControlScrollBar, x, y, width, height, nullptr, nullptr);
  if (bar != 0) FindControl(bar)->option = vertical != 0 ? 1 : 0;
  return bar;
}
