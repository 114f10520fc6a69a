#include <cmath>

#include "controls/control_record.h"

// A horizontal slider: a sunken track across the middle and a raised thumb
// whose place shows the value between the minimum and the maximum. The value
// keeps to the range and, with a step, to whole steps from the minimum. The
// thumb follows a drag, a press beside it pages, the wheel and the arrows
// move a step.

static constexpr int32_t TrackHeight = 6;

struct SliderState {
  double minimum, maximum, step;  // a step of 0 takes any value
  double value;
  int32_t dragging;  // a press on the thumb holds it
  int32_t grab;      // where on the thumb it was taken, from its left edge
};

static SliderState& StateOf(const ControlRecord& control) {
  return *static_cast<SliderState*>(control.state);
}

// ---- The value ---------------------------------------------------------------------

// In range and on a whole step from the minimum; the last whole step when
// the maximum falls between two.
static double Snap(const SliderState& s, double value) {
  const double kept = !(value >= s.minimum) ? s.minimum : (value > s.maximum ? s.maximum : value);
  if (s.step <= 0) return kept;
  // NOTE: the slack keeps a range of whole steps, such as 0.3 in steps of
  // 0.1, from losing its last step to rounding.
  const double last = std::floor((s.maximum - s.minimum) / s.step + 1e-9);
  if (!std::isfinite(last)) return kept;  // more steps than a double counts: none to keep to
  double steps = std::round((kept - s.minimum) / s.step);
  if (steps > last) steps = last;
  const double snapped = s.minimum + steps * s.step;
  return snapped > s.maximum ? s.maximum : snapped;
}

// What an arrow or a wheel notch moves: a step, or a hundredth of a range
// without steps.
static double LineStep(const SliderState& s) {
  return s.step > 0 ? s.step : (s.maximum - s.minimum) / 100;
}

// A tenth of the range, in whole steps and at least one.
static double PageStep(const SliderState& s) {
  const double tenth = (s.maximum - s.minimum) / 10;
  if (s.step <= 0) return tenth;
  const double steps = std::round(tenth / s.step);
  return (steps < 1 ? 1 : steps) * s.step;
}

// The user moves the value: redrawn and told only when it changed.
static int32_t MoveTo(ControlRecord& control, double value) {
  SliderState& s = StateOf(control);
  const double snapped = Snap(s, value);
  if (snapped == s.value) return ControlUsed;
  s.value = snapped;
  return ControlUsed | ControlRedraw | ControlNotifyChanged;
}

// ---- The thumb -----------------------------------------------------------------------

// The theme's thumb width, no wider than the slider.
static int32_t ThumbSize(const ControlRecord& control) {
  const int32_t width = GetThemeMetric(ThemeSliderThumbWidth);
  return control.width < width ? control.width : width;
}

// How far the thumb's left edge moves from the minimum to the maximum.
static int32_t Travel(const ControlRecord& control) { return control.width - ThumbSize(control); }

static int32_t ThumbLeft(const ControlRecord& control) {
  const SliderState& s = StateOf(control);
  const double range = s.maximum - s.minimum;
  if (range <= 0) return 0;
  return static_cast<int32_t>(std::lround((s.value - s.minimum) / range * Travel(control)));
}

// The value that puts the thumb's left edge at left; the value as it is
// when the thumb cannot move.
static double ValueAt(const ControlRecord& control, int64_t left) {
  const SliderState& s = StateOf(control);
  const int32_t travel = Travel(control);
  if (travel <= 0) return s.value;
  if (left >= travel) return s.maximum;
  if (left <= 0) return s.minimum;
  return s.minimum + static_cast<double>(left) / travel * (s.maximum - s.minimum);
}

// ---- Drawing -------------------------------------------------------------------------

static uint32_t ThumbFace(const ControlRecord& control, const ControlCanvas& canvas) {
  if (!IsEnabled(control)) return ControlColor(ControlColorDisabledFace);
  return ControlColor(canvas.hot != 0 ? ControlColorHotFace : ControlColorFace);
}

static void DrawTrack(const ControlRecord& control, const ControlCanvas& canvas) {
  const int32_t trackTop = canvas.y + (canvas.height - TrackHeight) / 2;
  const ControlRect track = {canvas.x, trackTop, canvas.width, TrackHeight};
  const int32_t state = IsEnabled(control) ? ThemeNormal : ThemeDisabled;
  if (DrawThemedPart(ThemeSliderTrack, state, track) != nullptr) return;
  GfxFillRect(track.x, track.y, track.width, track.height, ControlColor(ControlColorField));
  DrawSunkenBevel(control, track.x, track.y, track.width, track.height);
}

static void DrawSlider(ControlRecord& control, const ControlCanvas& canvas) {
  FillClientBackground(control.window, {canvas.x, canvas.y, canvas.width, canvas.height});
  DrawTrack(control, canvas);
  const int32_t size = ThumbSize(control);
  const int64_t left = int64_t{canvas.x} + ThumbLeft(control);
  if (left > INT32_MAX - size) return;  // far past any picture
  const auto x = static_cast<int32_t>(left);
  ControlLook look = LookOf(control, canvas);
  look.pressed = StateOf(control).dragging != 0 && canvas.pressed != 0;
  if (DrawThemedPart(ThemeSliderThumb, ThemeStateOf(look), {x, canvas.y, size, canvas.height}) !=
      nullptr)
    return;
  GfxFillRect(x, canvas.y, size, canvas.height, ThumbFace(control, canvas));
  DrawRaisedBevel(control, x, canvas.y, size, canvas.height, 0);
}

// ---- Input ---------------------------------------------------------------------------

// On the thumb a press takes it; beside it, a page towards the press.
static int32_t Press(ControlRecord& control, const ControlMouse& mouse) {
  SliderState& s = StateOf(control);
  const int32_t left = ThumbLeft(control);
  s.dragging = 0;
  if (mouse.x >= left && mouse.x - left < ThumbSize(control)) {
    s.dragging = 1;
    s.grab = mouse.x - left;
    return ControlUsed;
  }
  return MoveTo(control, s.value + (mouse.x < left ? -PageStep(s) : PageStep(s)));
}

static int32_t SliderMouse(ControlRecord& control, const ControlMouse& mouse) {
  SliderState& s = StateOf(control);
  switch (mouse.type) {
    case WindowEventPress:
      return Press(control, mouse);
    case WindowEventMotion:
      if (s.dragging == 0) return ControlUsed;
      return MoveTo(control, ValueAt(control, int64_t{mouse.x} - s.grab));
    case WindowEventRelease:
      s.dragging = 0;
      return ControlUsed;
    case WindowEventWheel:
      return MoveTo(control, s.value + mouse.notches * LineStep(s));
    default:
      return 0;
  }
}

// Left and Down lower the value, Right and Up raise it. A key the value
// cannot follow (Right at the maximum) is still used, and the gamepad's
// direction then moves the focus on.
static int32_t SliderKey(ControlRecord& control, const WindowInput& input, int32_t modifiers) {
  (void)modifiers;
  if (input.type != WindowEventKeyDown) return 0;
  const SliderState& s = StateOf(control);
  switch (input.scanCode) {
    case KeyLeft:
    case KeyDown:
      return MoveTo(control, s.value - LineStep(s));
    case KeyRight:
    case KeyUp:
      return MoveTo(control, s.value + LineStep(s));
    case KeyPageDown:
      return MoveTo(control, s.value - PageStep(s));
    case KeyPageUp:
      return MoveTo(control, s.value + PageStep(s));
    case KeyHome:
      return MoveTo(control, s.minimum);
    case KeyEnd:
      return MoveTo(control, s.maximum);
    default:
      return 0;
  }
}

// ---- Set by the program ------------------------------------------------------------------

static int32_t SetValue(ControlRecord& control, double value) {
  SliderState& s = StateOf(control);
  s.value = Snap(s, value);
  return 1;
}

static double GetValue(const ControlRecord& control) { return StateOf(control).value; }

static int32_t SetRange(ControlRecord& control, double minimum, double maximum, double step) {
  SliderState& s = StateOf(control);
  s.minimum = minimum;
  s.maximum = maximum;
  s.step = step;
  s.value = Snap(s, s.value);
  return 1;
}

const ControlKind SliderKind = {
    .focusable = 1,
    .padAxes = PadAxisAcross,
    .draw = DrawSlider,
    .mouse = SliderMouse,
    .key = SliderKey,
    .setNumber = SetValue,
    .getNumber = GetValue,
    .setRange = SetRange,
};

Control CreateSlider(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height) {
  auto* state = static_cast<SliderState*>(SysAlloc(sizeof(SliderState)));
  if (state == nullptr) return 0;
  state->maximum = 100;
  state->step = 1;
  return AddControl(window, ControlSlider, x, y, width, height, nullptr, state);
}
