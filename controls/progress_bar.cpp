#include <cmath>

#include "controls/control_record.h"

// A progress bar: a sunken frame filled from the left in proportion to where
// the value lies between the minimum and the maximum, in whole pixels.

static constexpr int32_t Bevel = 2;

struct ProgressState {
  double minimum, maximum;
  double value;
};

static ProgressState& StateOf(const ControlRecord& control) {
  return *static_cast<ProgressState*>(control.state);
}

// The filled pixels of inside, rounded down. The product comes first so that
// a whole share (29 of 100 over 100 pixels) stays whole; a product too large
// for a double divides first instead.
static int32_t FilledWidth(const ProgressState& s, int32_t inside) {
  const double range = s.maximum - s.minimum;
  if (range <= 0 || inside <= 0) return 0;
  const double scaled = (s.value - s.minimum) * inside;
  const double pixels =
      std::isfinite(scaled) ? scaled / range : (s.value - s.minimum) / range * inside;
  return pixels >= inside ? inside : static_cast<int32_t>(std::floor(pixels));
}

// A theme's track holds the bar inside its padding, where the bevel's
// inside holds it in the built-in look.
static void DrawProgress(ControlRecord& control, const ControlCanvas& canvas) {
  const ProgressState& s = StateOf(control);
  const int32_t state = IsEnabled(control) ? ThemeNormal : ThemeDisabled;
  const ThemeSlice* track =
      DrawThemedPart(ThemeProgressTrack, state, {canvas.x, canvas.y, canvas.width, canvas.height});
  if (track == nullptr)
    GfxFillRect(canvas.x, canvas.y, canvas.width, canvas.height, ControlColor(ControlColorField));
  const ControlInsets in = ThemedInsets(track, Bevel);
  const int64_t inside = int64_t{canvas.width} - in.left - in.right;
  const int32_t filled = FilledWidth(s, ClampInt32(inside));
  const ControlRect bar = {canvas.x + in.left, canvas.y + in.top, filled,
                           ClampInt32(int64_t{canvas.height} - in.top - in.bottom)};
  if (filled > 0 && DrawThemedPart(ThemeProgressBar, state, bar) == nullptr)
    GfxFillRect(bar.x, bar.y, bar.width, bar.height, ControlColor(ControlColorBar));
  if (track == nullptr) DrawSunkenBevel(control, canvas.x, canvas.y, canvas.width, canvas.height);
}

static double Clamped(const ProgressState& s, double value) {
  return !(value >= s.minimum) ? s.minimum : (value > s.maximum ? s.maximum : value);
}

static int32_t SetValue(ControlRecord& control, double value) {
  ProgressState& s = StateOf(control);
  s.value = Clamped(s, value);
  return 1;
}

static double GetValue(const ControlRecord& control) { return StateOf(control).value; }

// The step has no meaning here.
static int32_t SetRange(ControlRecord& control, double minimum, double maximum, double step) {
  (void)step;
  ProgressState& s = StateOf(control);
  s.minimum = minimum;
  s.maximum = maximum;
  s.value = Clamped(s, s.value);
  return 1;
}

const ControlKind ProgressKind = {
    .focusable = 0,
    .draw = DrawProgress,
    .setNumber = SetValue,
    .getNumber = GetValue,
    .setRange = SetRange,
};

Control CreateProgressBar(ScreenWindow* window, int32_t x, int32_t y, int32_t width,
                          int32_t height) {
  auto* state = static_cast<ProgressState*>(SysAlloc(sizeof(ProgressState)));
  if (state == nullptr) return 0;
  state->maximum = 100;
  return AddControl(window, ControlProgress, x, y, width, height, nullptr, state);
}
