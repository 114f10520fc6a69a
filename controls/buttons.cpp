#include "controls/control_record.h"

// Buttons, check boxes and radio buttons: each acts when a press on it is
// released over it, and on Space or Enter while it has the focus.

struct ButtonState {
  int32_t on;     // a check box's or radio's value
  int32_t armed;  // held down by the mouse and the mouse over it
};

// Valid only for the kinds in this file, whose state CreateButtonLike allocates as a ButtonState.
// The cast checks nothing.
static ButtonState& StateOf(const ControlRecord& control) {
  return *static_cast<ButtonState*>(control.state);
}

// Repeats are ignored, so holding Space flips a check box once rather than over and over.
static bool IsActKey(const WindowInput& input) {
  return input.type == WindowEventKeyDown && input.repeat == 0 &&
         (input.scanCode == KeySpace || input.scanCode == KeyEnter ||
          input.scanCode == KeyPadEnter);
}

// Follows a press: armed while the mouse stays over it; 1 when a release
// over it should act.
static int32_t FollowPress(ControlRecord& control, const ControlMouse& mouse, int32_t* result) {
  ButtonState& state = StateOf(control);
  // A release disarms even when it is over the control. Press inside gives 1, dragging off gives
  // 0, coming back gives 1 again, and the release gives 0.
  const int32_t armed = mouse.type != WindowEventRelease && mouse.inside != 0 ? 1 : 0;
  // Asks for a redraw only when the look changes, not for each move inside the control. Flags are
  // added to the result, so the caller must start it at 0.
  if (armed != state.armed) *result |= ControlRedraw;
  state.armed = armed;
  *result |= ControlUsed;
  // Only button 1 acts, though the other buttons still arm the control and change its look.
  return mouse.type == WindowEventRelease && mouse.inside != 0 && mouse.button == 1 ? 1 : 0;
}

static uint32_t FaceColor(const ControlRecord& control, const ControlCanvas& canvas) {
  // Tested first, so a disabled control under the mouse doesn't light up.
  if (!IsEnabled(control)) return ControlColor(ControlColorDisabledFace);
  return ControlColor(canvas.hot != 0 ? ControlColorHotFace : ControlColorFace);
}

static void DrawCentredCaption(const ControlRecord& control, int32_t x, int32_t y, int32_t width,
                               int32_t height, uint32_t color) {
  const int32_t textWidth = GfxTextWidth(control.text);
  DrawTextAt(control.text, x + (width - textWidth) / 2, y + (height - GfxTextLineHeight()) / 2,
             color);
}

// What holds for a button-like control: held down while armed by the mouse.
static ControlLook ButtonLook(const ControlRecord& control, const ControlCanvas& canvas) {
  ControlLook look = LookOf(control, canvas);
  look.pressed = StateOf(control).armed != 0 && canvas.pressed != 0;
  look.checked = StateOf(control).on != 0;
  return look;
}

// ---- Button ---------------------------------------------------------------------

// A theme's button centres its caption inside the slice's padding.
static void DrawThemedButton(const ControlRecord& control, const ControlCanvas& canvas,
                             const ThemeSlice* slice) {
  const int64_t width = int64_t{canvas.width} - slice->padLeft - slice->padRight;
  const int64_t height = int64_t{canvas.height} - slice->padTop - slice->padBottom;
  DrawCentredCaption(control, canvas.x + slice->padLeft, canvas.y + slice->padTop,
                     static_cast<int32_t>(width), static_cast<int32_t>(height),
                     ThemedCaptionColor(control, slice));
}

static void DrawButton(ControlRecord& control, const ControlCanvas& canvas) {
  const ControlLook look = ButtonLook(control, canvas);
  const ThemeSlice* slice = DrawThemedPart(ThemeButton, ThemeStateOf(look),
                                           {canvas.x, canvas.y, canvas.width, canvas.height});
  if (slice != nullptr) return DrawThemedButton(control, canvas, slice);
  const int32_t down = look.pressed ? 1 : 0;
  GfxFillRect(canvas.x, canvas.y, canvas.width, canvas.height, FaceColor(control, canvas));
  DrawRaisedBevel(control, canvas.x, canvas.y, canvas.width, canvas.height, down);
  DrawCentredCaption(control, canvas.x + down, canvas.y + down, canvas.width, canvas.height,
                     CaptionColor(control));
}

// A plain button has no value to change, so a completed press is reported as submitted and not as
// changed.
static int32_t ButtonMouse(ControlRecord& control, const ControlMouse& mouse) {
  int32_t result = 0;
  if (FollowPress(control, mouse, &result) != 0) result |= ControlNotifySubmitted;
  return result;
}

// Acts on the key going down, without arming, so a button worked from the keyboard isn't drawn as
// held by this code.
static int32_t ButtonKey(ControlRecord& control, const WindowInput& input, int32_t modifiers) {
  (void)control;
  (void)modifiers;
  return IsActKey(input) ? ControlUsed | ControlNotifySubmitted : 0;
}

// Members left out are null, so SetControlNumber refuses a button and GetControlNumber gives 0 for
// it.
const ControlKind ButtonKind = {
    .focusable = 1,
    .draw = DrawButton,
    .mouse = ButtonMouse,
    .key = ButtonKey,
};

// Shared by the three public creators, since their kinds use the same state. Returns 0 when the
// state can't be allocated, and otherwise what AddControl returns.
static Control CreateButtonLike(ScreenWindow* window, int32_t type, int32_t x, int32_t y,
                                int32_t width, int32_t height, const char* text) {
  void* state = SysAlloc(sizeof(ButtonState));
  if (state == nullptr) return 0;
  return AddControl(window, type, x, y, width, height, text, state);
}

Control CreateButton(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                     const char* text) {
  return CreateButtonLike(window, ControlButton, x, y, width, height, text);
}

// ---- Check box ---------------------------------------------------------------------

static constexpr int32_t BoxGap = 5;  // between the box and the caption

// The box's side, and the radio's circle's width.
static int32_t BoxSize() { return GetThemeMetric(ThemeCheckSize); }

static int32_t BoxTop(const ControlCanvas& canvas) {
  return canvas.y + (canvas.height - BoxSize()) / 2;
}

// The caption beside a box the theme gives no text color is a label's.
static uint32_t BoxCaptionColor(const ControlRecord& control, const ThemeSlice* box) {
  return ThemedText(box, ThemedCaptionColor(control, LabelTextSlice(control)));
}

static void DrawBoxCaption(const ControlRecord& control, const ControlCanvas& canvas,
                           uint32_t color) {
  DrawTextAt(control.text, canvas.x + BoxSize() + BoxGap,
             canvas.y + (canvas.height - GfxTextLineHeight()) / 2, color);
}

// A theme's box or circle, in the state the look takes; null when the theme
// leaves the part out. *marked says the slice shows the control on, so that
// no tick or dot goes over it.
static const ThemeSlice* DrawThemedBox(int32_t part, const ControlLook& look,
                                       const ControlCanvas& canvas, bool* marked) {
  const int32_t state = ThemeStateOf(look);
  const int32_t size = BoxSize();
  const ThemeSlice* slice = DrawThemedPart(part, state, {canvas.x, BoxTop(canvas), size, size});
  *marked = state == ThemeChecked && GivenThemeSlice(part, ThemeChecked) != nullptr;
  return slice;
}

// A tick of three strokes, each three pixels thick.
static void DrawTick(int32_t x, int32_t y, uint32_t color) {
  // Each pass draws the short stroke down to (5, 7 + i) and the long one up from that same point,
  // so the two meet; the next pass lies one pixel lower.
  for (int32_t i = 0; i < 3; ++i) {
    GfxLine(x + 3, y + 5 + i, 2, 2, color);
    GfxLine(x + 5, y + 7 + i, 5, -5, color);
  }
}

// The built-in box: sunken, the field color inside, grey while held or disabled.
static void DrawPlainBox(const ControlRecord& control, const ControlLook& look, int32_t x,
                         int32_t top) {
  const int32_t size = BoxSize();
  const uint32_t inside = look.disabled || look.pressed ? ControlColor(ControlColorDisabledFace)
                                                        : ControlColor(ControlColorField);
  GfxFillRect(x, top, size, size, inside);
  DrawSunkenBevel(control, x, top, size, size);
}

static void DrawCheckBox(ControlRecord& control, const ControlCanvas& canvas) {
  const ControlLook look = ButtonLook(control, canvas);
  FillClientBackground(control.window, {canvas.x, canvas.y, canvas.width, canvas.height});
  const int32_t top = BoxTop(canvas);
  bool marked = false;
  const ThemeSlice* slice = DrawThemedBox(ThemeCheckBox, look, canvas, &marked);
  if (slice == nullptr) DrawPlainBox(control, look, canvas.x, top);
  const uint32_t color = BoxCaptionColor(control, slice);
  if (look.checked && !marked) DrawTick(canvas.x, top, color);
  DrawBoxCaption(control, canvas, color);
}

// Every call changes the value, so the change is always reported, unlike in ChooseByUser.
static int32_t Toggle(ControlRecord& control) {
  StateOf(control).on = StateOf(control).on != 0 ? 0 : 1;
  return ControlUsed | ControlRedraw | ControlNotifyChanged;
}

static int32_t CheckBoxMouse(ControlRecord& control, const ControlMouse& mouse) {
  int32_t result = 0;
  // FollowPress runs first as the condition, so result is already filled when it is joined with
  // Toggle's flags.
  return FollowPress(control, mouse, &result) != 0 ? result | Toggle(control) : result;
}

static int32_t CheckBoxKey(ControlRecord& control, const WindowInput& input, int32_t modifiers) {
  (void)modifiers;
  return IsActKey(input) ? Toggle(control) : 0;
}

// Any value but 0 counts as on, so 0.5 and -1 both store 1. No notification is asked for here;
// SetControlNumber does the redraw.
static int32_t SetOn(ControlRecord& control, double value) {
  StateOf(control).on = value != 0 ? 1 : 0;
  return 1;
}

static double GetOn(const ControlRecord& control) { return StateOf(control).on; }

const ControlKind CheckBoxKind = {
    .focusable = 1,
    .draw = DrawCheckBox,
    .mouse = CheckBoxMouse,
    .key = CheckBoxKey,
    .setNumber = SetOn,
    .getNumber = GetOn,
};

Control CreateCheckBox(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                       const char* text) {
  return CreateButtonLike(window, ControlCheckBox, x, y, width, height, text);
}

// ---- Radio buttons -------------------------------------------------------------------

// A ring of the given radius around (cx, cy), drawn as the circle's points.
static void DrawRing(int32_t cx, int32_t cy, int32_t radius, uint32_t color, bool filled) {
  for (int32_t dy = -radius; dy <= radius; ++dy) {
    for (int32_t dx = -radius; dx <= radius; ++dx) {
      // Squared distances avoid a square root. With radius 6 the outline takes points above 25 and
      // up to 36: (4, 4) at 32 belongs to it, (5, 0) at 25 doesn't.
      const int32_t d = dx * dx + dy * dy;
      const bool inRing = d <= radius * radius && d > (radius - 1) * (radius - 1);
      if (filled ? d <= radius * radius : inRing) GfxPlot(cx + dx, cy + dy, color);
    }
  }
}

static void DrawRadio(ControlRecord& control, const ControlCanvas& canvas) {
  const ControlLook look = ButtonLook(control, canvas);
  FillClientBackground(control.window, {canvas.x, canvas.y, canvas.width, canvas.height});
  const int32_t radius = BoxSize() / 2;
  const int32_t cx = canvas.x + radius;
  const int32_t cy = BoxTop(canvas) + radius;
  bool marked = false;
  const ThemeSlice* slice = DrawThemedBox(ThemeRadioButton, look, canvas, &marked);
  if (slice == nullptr) {
    const uint32_t inside = look.disabled || look.pressed ? ControlColor(ControlColorDisabledFace)
                                                          : ControlColor(ControlColorField);
    DrawRing(cx, cy, radius, inside, true);
    DrawRing(cx, cy, radius, GetWindowSchemeColor(control.window, 10), false);
  }
  const uint32_t color = BoxCaptionColor(control, slice);
  if (look.checked && !marked) DrawRing(cx, cy, 2, color, true);
  DrawBoxCaption(control, canvas, color);
}

// Turns the radio on and the others of its group off.
static void Choose(ControlRecord& control) {
  WindowControls* controls = ControlsOf(control.window);
  for (int32_t i = 0; controls != nullptr && i < controls->count; ++i) {
    ControlRecord* other = controls->list[i];
    if (other != &control && SameRadioGroup(*other, control) && StateOf(*other).on != 0) {
      StateOf(*other).on = 0;
      MarkDirty(other);
    }
  }
  StateOf(control).on = 1;
}

static int32_t ChooseByUser(ControlRecord& control) {
  // Must be read before Choose sets the value. Choosing a radio that is already on redraws it but
  // reports no change.
  const bool was = StateOf(control).on != 0;
  Choose(control);
  return ControlUsed | ControlRedraw | (was ? 0 : ControlNotifyChanged);
}

static int32_t RadioMouse(ControlRecord& control, const ControlMouse& mouse) {
  int32_t result = 0;
  return FollowPress(control, mouse, &result) != 0 ? result | ChooseByUser(control) : result;
}

// The next radio of the group in creation order, wrapping, that can take the focus.
static ControlRecord* Neighbour(const ControlRecord& control, int32_t forward) {
  const WindowControls* controls = ControlsOf(control.window);
  if (controls == nullptr) return nullptr;
  int32_t at = 0;
  while (at < controls->count && controls->list[at] != &control) ++at;
  for (int32_t step = 1; step < controls->count; ++step) {
    const int32_t i = (at + (forward != 0 ? step : controls->count - step)) % controls->count;
    ControlRecord* other = controls->list[i];
    if (SameRadioGroup(*other, control) && CanFocus(other)) return other;
  }
  return nullptr;
}

static int32_t RadioKey(ControlRecord& control, const WindowInput& input, int32_t modifiers) {
  (void)modifiers;
  if (IsActKey(input)) return ChooseByUser(control);
  if (input.type != WindowEventKeyDown) return 0;
  const int32_t code = input.scanCode;
  const bool back = code == KeyUp || code == KeyLeft;
  if (!back && code != KeyDown && code != KeyRight) return 0;
  ControlRecord* next = Neighbour(control, back ? 0 : 1);
  if (next == nullptr) return 0;  // alone in its group: the arrow moves the focus on
  MoveChoiceTo(next, ControlsOf(control.window)->ringShown);
  return ControlUsed;
}

// The newly chosen one tells last: its callback may remove any control or
// close the window.
void MoveChoiceTo(ControlRecord* radio, int32_t showRing) {
  const bool was = StateOf(*radio).on != 0;
  Choose(*radio);
  MarkDirty(radio);
  SetFocus(ControlsOf(radio->window), radio->id, showRing);
  if (!was) NotifyControl(radio->id, ControlNotifyChanged);
}

static int32_t SetChosen(ControlRecord& control, double value) {
  if (value != 0) {
    Choose(control);
  } else {
    // Clears only this radio, so a program can leave a group with none chosen.
    StateOf(control).on = 0;
  }
  return 1;
}

const ControlKind RadioKind = {
    .focusable = 1,
    .draw = DrawRadio,
    .mouse = RadioMouse,
    .key = RadioKey,
    .setNumber = SetChosen,
    .getNumber = GetOn,
};

Control CreateRadioButton(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                          const char* text, int32_t group) {
  const Control radio = CreateButtonLike(window, ControlRadio, x, y, width, height, text);
  // The shared creator takes no group, so it is stored afterwards. A failed creation gives 0 and
  // skips the lookup.
  if (radio != 0) FindControl(radio)->option = group;
  return radio;
}
