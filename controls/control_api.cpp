#include <cmath>
#include <cstring>

#include "controls/auto_layout.h"

// The public calls on one control: each looks its handle up first, so any
// value is safe to pass.

int32_t GetControlType(Control control) {
  const ControlRecord* record = FindControl(control);
  return record != nullptr ? record->type : 0;
}

ScreenWindow* GetControlWindow(Control control) {
  const ControlRecord* record = FindControl(control);
  return record != nullptr ? record->window : nullptr;
}

int32_t GetControlRect(Control control, ControlRect* rect) {
  const ControlRecord* record = FindControl(control);
  if (record == nullptr || rect == nullptr) return 0;
  SettleLayoutOf(record->window);
  *rect = {record->x, record->y, record->width, record->height};
  return 1;
}

int32_t MoveControl(Control control, int32_t x, int32_t y, int32_t width, int32_t height) {
  ControlRecord* record = FindControl(control);
  // A menu has no place in the client area.
  if (record == nullptr || width < 1 || height < 1 || record->type == ControlMenu) return 0;
  UncoverRect(*record);
  record->x = x;
  record->y = y;
  record->width = width;
  record->height = height;
  NoteControlMoved(*record);
  MarkDirty(record);
  return 1;
}

int32_t SetControlText(Control control, const char* text) {
  ControlRecord* record = FindControl(control);
  if (record == nullptr) return 0;
  const ControlKind* kind = KindOf(record->type);
  const int32_t taken =
      kind->setText != nullptr ? kind->setText(*record, text) : ReplaceText(&record->text, text);
  if (taken != 0) MarkDirty(record);
  if (taken != 0) NoteLayoutChange(*record);
  return taken;
}

const char* GetControlText(Control control) {
  const ControlRecord* record = FindControl(control);
  if (record == nullptr) return "";
  const ControlKind* kind = KindOf(record->type);
  // Without a getText of its own the kind gives out the record's string itself, not a copy, so a
  // caller shouldn't keep it across a SetControlText.
  return kind->getText != nullptr ? kind->getText(*record) : record->text;
}

int32_t SetControlNumber(Control control, double value) {
  ControlRecord* record = FindControl(control);
  // NaN has to be stopped here: NaN != 0 is true, so a check box would take it as on.
  if (record == nullptr || std::isnan(value)) return 0;
  const ControlKind* kind = KindOf(record->type);
  if (kind->setNumber == nullptr || kind->setNumber(*record, value) == 0) return 0;
  MarkDirty(record);
  return 1;
}

double GetControlNumber(Control control) {
  const ControlRecord* record = FindControl(control);
  if (record == nullptr) return 0;
  const ControlKind* kind = KindOf(record->type);
  // 0 can also mean an unknown handle or a kind without a number, so it is no proof of a stored 0.
  return kind->getNumber != nullptr ? kind->getNumber(*record) : 0;
}

// A double holds each int32_t exactly, so nothing is lost on the way.
int32_t SetControlValue(Control control, int32_t value) { return SetControlNumber(control, value); }

int32_t GetControlValue(Control control) {
  const double number = GetControlNumber(control);
  // The bounds are tested before rounding, so the result always fits an int32_t. Written as
  // negations, the tests also catch NaN, which gives INT32_MIN. Halves round away from zero: 2.5
  // gives 3 and -2.5 gives -3.
  if (!(number > INT32_MIN)) return INT32_MIN;
  if (!(number < INT32_MAX)) return INT32_MAX;
  return static_cast<int32_t>(std::lround(number));
}

// A range wider than a double holds is refused with the rest: nothing could
// be placed in it.
int32_t SetControlRange(Control control, double minimum, double maximum, double step) {
  ControlRecord* record = FindControl(control);
  // One subtraction finds NaN, infinite ends and overflow: from -1e308 to 1e308 the width becomes
  // infinity. A step of 0 and equal ends pass on to the kind, which can still refuse them.
  if (record == nullptr || !std::isfinite(maximum - minimum) || !std::isfinite(step) ||
      maximum < minimum || step < 0) {
    return 0;
  }
  const ControlKind* kind = KindOf(record->type);
  if (kind->setRange == nullptr || kind->setRange(*record, minimum, maximum, step) == 0) return 0;
  MarkDirty(record);
  return 1;
}

int32_t AddControlLine(Control control, const char* text) {
  ControlRecord* record = FindControl(control);
  if (record == nullptr) return 0;
  const ControlKind* kind = KindOf(record->type);
  if (kind->addLine == nullptr || kind->addLine(*record, text != nullptr ? text : "") == 0) {
    return 0;
  }
  MarkDirty(record);
  NoteLayoutChange(*record);
  return 1;
}

int32_t ClearControlLines(Control control) {
  ControlRecord* record = FindControl(control);
  if (record == nullptr) return 0;
  const ControlKind* kind = KindOf(record->type);
  if (kind->clearLines == nullptr || kind->clearLines(*record) == 0) return 0;
  MarkDirty(record);
  NoteLayoutChange(*record);
  return 1;
}

int32_t GetControlLineCount(Control control) {
  const ControlRecord* record = FindControl(control);
  if (record == nullptr) return 0;
  const ControlKind* kind = KindOf(record->type);
  return kind->lineCount != nullptr ? kind->lineCount(*record) : 0;
}

const char* GetControlLine(Control control, int32_t index) {
  const ControlRecord* record = FindControl(control);
  if (record == nullptr) return "";
  const ControlKind* kind = KindOf(record->type);
  // The index isn't checked here but handed to the kind; a null answer becomes an empty string.
  const char* line = kind->line != nullptr ? kind->line(*record, index) : nullptr;
  return line != nullptr ? line : "";
}

int32_t ControlChanged(Control control) {
  ControlRecord* record = FindControl(control);
  // Reading clears the flag, so several changes between two calls are reported as one, and a
  // second reader sees nothing.
  if (record == nullptr || record->changed == 0) return 0;
  record->changed = 0;
  return 1;
}

int32_t ControlSubmitted(Control control) {
  ControlRecord* record = FindControl(control);
  if (record == nullptr || record->submitted == 0) return 0;
  record->submitted = 0;
  return 1;
}

int32_t ControlFocusLost(Control control) {
  ControlRecord* record = FindControl(control);
  if (record == nullptr || record->focusLost == 0) return 0;
  record->focusLost = 0;
  return 1;
}

int32_t SetControlScroll(Control control, int32_t position) {
  ControlRecord* record = FindControl(control);
  if (record == nullptr) return 0;
  const ControlKind* kind = KindOf(record->type);
  if (kind->setScroll == nullptr || kind->setScroll(*record, position) == 0) return 0;
  MarkDirty(record);
  return 1;
}

int32_t GetControlScroll(Control control) {
  const ControlRecord* record = FindControl(control);
  if (record == nullptr) return 0;
  const ControlKind* kind = KindOf(record->type);
  return kind->getScroll != nullptr ? kind->getScroll(*record) : 0;
}

int32_t SetControlCallback(Control control, ControlCallback callback, void* userData) {
  ControlRecord* record = FindControl(control);
  if (record == nullptr) return 0;
  record->callback = callback;
  // Removing the callback drops its data as well, so no old pointer stays in the record.
  record->userData = callback != nullptr ? userData : nullptr;
  return 1;
}

// A control that can no longer take input lets go of the focus and the mouse.
static void LetGo(ControlRecord& record) {
  WindowControls* controls = ControlsOf(record.window);
  if (controls == nullptr) return;
  // Each of the three is cleared only if it names this control, so focus or a press held by
  // another one survives. 0 stands for no control.
  if (controls->focus == record.id) SetFocus(controls, 0, controls->ringShown);
  if (controls->hot == record.id) controls->hot = 0;
  if (controls->pressed == record.id) controls->pressed = 0;
}

int32_t EnableControl(Control control, int32_t enabled) {
  ControlRecord* record = FindControl(control);
  if (record == nullptr) return 0;
  const uint32_t flags =
      enabled != 0 ? record->flags & ~ControlDisabled : record->flags | ControlDisabled;
  // Asking for the state it already has succeeds without a redraw or any loss of focus.
  if (flags == record->flags) return 1;
  record->flags = flags;
  // Enabling the control again doesn't bring the focus back.
  if (enabled == 0) LetGo(*record);
  MarkDirty(record);
  return 1;
}

int32_t IsControlEnabled(Control control) {
  const ControlRecord* record = FindControl(control);
  return record != nullptr && IsEnabled(*record) ? 1 : 0;
}

int32_t HideControl(Control control, int32_t hide) {
  ControlRecord* record = FindControl(control);
  if (record == nullptr || record->type == ControlMenu) return 0;
  const bool hidden = (record->flags & ControlHiddenBit) != 0;
  if (hidden == (hide != 0)) return 1;
  NoteLayoutChange(*record);
  if (hide != 0) {
    LetGo(*record);
    record->flags |= ControlHiddenBit;
    UncoverRect(*record);
  } else {
    record->flags &= ~ControlHiddenBit;
    MarkDirty(record);
  }
  return 1;
}

int32_t IsControlHidden(Control control) {
  const ControlRecord* record = FindControl(control);
  return record != nullptr && (record->flags & ControlHiddenBit) != 0 ? 1 : 0;
}

int32_t RemoveControl(Control control) {
  ControlRecord* record = FindControl(control);
  if (record == nullptr) return 0;
  LetGo(*record);
  record->flags |= ControlHiddenBit;
  if (record->type != ControlMenu) UncoverRect(*record);
  DropControl(record);
  return 1;
}

int32_t FocusControl(Control control) {
  ControlRecord* record = FindControl(control);
  if (record == nullptr || !CanFocus(record)) return 0;
  WindowControls* controls = ControlsOf(record->window);
  if (controls == nullptr) return 0;
  SetFocus(controls, control, controls->ringShown);
  return 1;
}

Control GetFocusedControl(ScreenWindow* window) {
  const WindowControls* controls = ControlsOf(window);
  return controls != nullptr ? controls->focus : 0;
}

Control GetControlAt(ScreenWindow* window, int32_t x, int32_t y) {
  const WindowControls* controls = ControlsOf(window);
  if (controls == nullptr) return 0;
  // Goes from the end of the list, so where controls overlap the one later in the list is found.
  // Hidden ones are skipped, disabled ones are not.
  for (int32_t i = controls->count - 1; i >= 0; --i) {
    const ControlRecord* record = controls->list[i];
    if ((record->flags & ControlHiddenBit) != 0) continue;
    // The sums are made in 64 bits because MoveControl accepts any position: 2147483000 plus a
    // width of 1000 would overflow 32. The far edge is left out, so x 10 with width 5 covers 10 to
    // 14.
    if (int64_t{x} >= record->x && int64_t{x} < int64_t{record->x} + record->width &&
        int64_t{y} >= record->y && int64_t{y} < int64_t{record->y} + record->height) {
      return record->id;
    }
  }
  return 0;
}

// Text of other kinds, such as what a user typed, is not taken for a caption.
static bool HasCaption(int32_t type) {
  return type == ControlLabel || type == ControlButton || type == ControlCheckBox ||
         type == ControlRadio;
}

Control FindControlByCaption(ScreenWindow* window, const char* caption) {
  const WindowControls* controls = ControlsOf(window);
  if (controls == nullptr || caption == nullptr) return 0;
  // The first match in list order wins. The comparison is exact, case included, and hidden or
  // disabled controls are found too.
  for (int32_t i = 0; i < controls->count; ++i) {
    const ControlRecord* record = controls->list[i];
    if (HasCaption(record->type) && std::strcmp(record->text, caption) == 0) return record->id;
  }
  return 0;
}
