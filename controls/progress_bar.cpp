#include "controls/control_record.h"

// Placeholder until the kind is written.
static void DrawProgress(ControlRecord& control, const ControlCanvas& canvas) {
  GfxFillRect(canvas.x, canvas.y, canvas.width, canvas.height, WindowBackground(control));
}

const ControlKind ProgressKind = {
    .focusable = 0,
    .draw = DrawProgress,
};

Control CreateProgressBar(ScreenWindow* window, int32_t x, int32_t y, int32_t width,
                          int32_t height) {
  return AddControl(window, ControlProgress, x, y, width, height, nullptr, nullptr);
}
