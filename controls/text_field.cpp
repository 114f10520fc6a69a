#include "controls/control_record.h"

// Placeholder until the kind is written.
static void DrawField(ControlRecord& control, const ControlCanvas& canvas) {
  GfxFillRect(canvas.x, canvas.y, canvas.width, canvas.height, WindowBackground(control));
}

const ControlKind TextFieldKind = {
    .focusable = 1,
    .typing = 1,
    .draw = DrawField,
};

Control CreateTextField(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                        int32_t maxCharacters) {
  (void)maxCharacters;
  return AddControl(window, ControlTextField, x, y, width, height, nullptr, nullptr);
}
