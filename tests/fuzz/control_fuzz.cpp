// Controls of every kind in the fuzzer's windows at any rectangle, inside the
// client area or not; values, ranges, texts and lines of any value; input
// aimed at them; callbacks that remove their control or the others of its
// window, close the window, take its layer away, make more controls or take
// further steps; layers of the program's own in place of the controls', whose
// closed calls try to set layers and make controls on the window they let go
// of, close it or take further steps, and whose cursor calls answer any code
// and act; combo boxes filled with many items, opened, walked and chosen
// from. The fuzzer keeps track of every control it made, for
// control_checks.cpp to check after each step. Menus, bars and context menus
// hung on controls and windows open from clicks, keys and handlers. Tree
// views, tables, lists from a source and multi-line fields with hostile
// sources, comparators and callbacks; layout boxes and anchors, changed from
// the program and from inside callbacks.

#include "control_fuzz.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>

#include "controls/control_record.h"
#include "controls/controls_testing.h"
#include "controls/popup.h"
#include "fuzz_run.h"
#include "platform/platform_testing.h"

namespace {

constexpr size_t LiveLimit = 160;  // controls alive at once, so that the checks stay cheap
constexpr size_t GoneKept = 16;
constexpr int32_t ImageSide = 24;
constexpr int32_t MaxButtons = 4;  // one more than a box takes

GfxSprite imageSprite = nullptr;  // the fuzzer's, alive for every input
// Shared by every call of PickControlText: a text it returned from here lasts until the next call
// that fills the buffer.
char textBuffer[320];             // texts of any bytes, longer than a field takes

// The pointer leads into the live vector, so a push_back or a NoteGone makes it invalid. Look a
// control up after the library call and use the result at once. Null means the fuzzer has no such
// control alive.
TrackedControl* Find(Run& run, Control control) {
  for (TrackedControl& t : run.controls.live) {
    if (t.id == control) return &t;
  }
  return nullptr;
}

// The kinds that edit text, which alone tell of a focus loss.
bool TakesText(int32_t type) { return type == ControlTextField || type == ControlTextArea; }

// Handle 0 stands for no control and does not count as gone. A false answer proves little for an
// old handle, as the list is short.
bool KnownGone(const Run& run, Control control) {
  return control != 0 && std::find(run.controls.gone.begin(), run.controls.gone.end(), control) !=
                             run.controls.gone.end();
}

// ---- Picking ----------------------------------------------------------------------

// A control the fuzzer made, one that went, the focused one, any number, or 0.
Control PickControl(Bytes& in, const Run& run) {
  // One byte chooses the source: 0 to 231 a live control, 232 to 239 the focused one, 240 to 253
  // one that went, 254 any number, 255 none. While nothing has gone yet, 240 to 253 fall through
  // to the focused control.
  const uint8_t pick = in.U8();
  if (pick == 255) return 0;
  if (pick == 254) return in.U32();
  if (pick >= 240 && !run.controls.gone.empty())
    return run.controls.gone[pick % run.controls.gone.size()];
  if (pick >= 232) return GetFocusedControl(GetActiveScreenWindow());
  if (run.controls.live.empty()) return 0;
  return run.controls.live[pick % run.controls.live.size()].id;
}

const char* PickControlText(Bytes& in) {
  const uint8_t kind = in.U8();
  switch (kind % 6) {
    case 0:
      return nullptr;
    case 1:
      return "";
    case 2:
      // Two fonts' glyphs, a color emoji, joined and selected sequences, a
      // character no font has.
      return "Zw\xC3\xB6lf Boxk\xC3\xA4mpfer \xE2\x82\xAC \xF0\x9F\x98\x80 jagen "
             "\xF0\x9F\xA5\xBA\xE2\x9D\xA4\xEF\xB8\x8F\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9"
             "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD \xF4\x8F\xBF\xBD";
    case 3: {
      // Words past a field's longest, for wrapping and cutting.
      for (size_t i = 0; i + 1 < sizeof textBuffer; ++i) textBuffer[i] = i % 6 == 5 ? ' ' : 'w';
      textBuffer[sizeof textBuffer - 1] = '\0';
      return textBuffer;
    }
    default: {
      // Any bytes but the terminator: invalid UTF-8, control characters, newlines.
      const size_t length = (in.U8() + (kind & 0x40)) % sizeof textBuffer;
      for (size_t i = 0; i < length; ++i) {
        const uint8_t byte = in.U8();
        textBuffer[i] = static_cast<char>(byte != 0 ? byte : '\n');
      }
      textBuffer[length] = '\0';
      return textBuffer;
    }
  }
}

double PickDouble(Bytes& in) {
  // The edges include both zeros, the smallest subnormal (5e-324), values just outside int32 on
  // either side, and fractions that have no exact binary form.
  static constexpr double edges[] = {
      0.0,  -0.0,  DBL_MAX, -DBL_MAX,     DBL_MIN,       5e-324,       1e300,   -1e300,  0.5,
      99.5, 100.0, 1e15,    2147483647.5, -2147483648.5, 4294967296.0, -1e-300, 33.3333, 1.0 / 3.0};
  switch (in.U8() % 8) {
    case 0:
      return NAN;
    case 1:
      return in.U8() % 2 != 0 ? INFINITY : -INFINITY;
    case 2:
      return edges[in.U8() % std::size(edges)];
    case 3: {
      const uint64_t bits = uint64_t{in.U32()} << 32 | in.U32();
      double value;
      // Copying the bits lets any pattern through, NaN, infinities and subnormals among them,
      // without breaking the aliasing rules.
      std::memcpy(&value, &bits, sizeof value);
      return value;
    }
    case 4:
      // Dividing by a power of two gives exact fractions in eighths: 13 becomes 1.625.
      return in.Number() / 8.0;
    default:
      return in.Number();
  }
}

// Width and height are not limited here. Create and Move check that the library refuses an area
// less than 1 by 1.
ControlRect PickRect(Bytes& in) {
  ControlRect rect;
  rect.x = in.Number();
  rect.y = in.Number();
  rect.width = in.Number();
  rect.height = in.Number();
  return rect;
}

// Moves a handle from the live list to the two lists of gone ones. Call it only after the library
// was asked about the control, or when its window goes. The handle is taken by value, so erasing
// the record it came from does no harm.
void NoteGone(Run& run, Control control) {
  std::erase_if(run.controls.live, [&](const TrackedControl& t) { return t.id == control; });
  auto& gone = run.controls.gone;
  if (gone.size() == GoneKept) gone.erase(gone.begin());
  gone.push_back(control);
  run.controls.unchecked.push_back(control);
}

// ---- Making ----------------------------------------------------------------------

Control Make(int32_t type, ScreenWindow* window, const ControlRect& r, const char* text,
             int32_t option) {
  switch (type) {
    case ControlLabel:
      return CreateLabel(window, r.x, r.y, r.width, r.height, text, option);
    case ControlButton:
      return CreateButton(window, r.x, r.y, r.width, r.height, text);
    case ControlCheckBox:
      return CreateCheckBox(window, r.x, r.y, r.width, r.height, text);
    case ControlRadio:
      return CreateRadioButton(window, r.x, r.y, r.width, r.height, text, option);
    case ControlSlider:
      return CreateSlider(window, r.x, r.y, r.width, r.height);
    case ControlTextField:
      return CreateTextField(window, r.x, r.y, r.width, r.height, option);
    case ControlTextView:
      return CreateTextView(window, r.x, r.y, r.width, r.height);
    case ControlListBox:
      return CreateListBox(window, r.x, r.y, r.width, r.height);
    case ControlScrollBar:
      return CreateScrollBar(window, r.x, r.y, r.width, r.height, option);
    case ControlProgress:
      return CreateProgressBar(window, r.x, r.y, r.width, r.height);
    case ControlTreeView:
      return CreateTreeView(window, r.x, r.y, r.width, r.height);
    case ControlTable:
      return CreateTable(window, r.x, r.y, r.width, r.height);
    case ControlTextArea:
      return CreateTextArea(window, r.x, r.y, r.width, r.height);
    default:
      return CreateImage(window, r.x, r.y, r.width, r.height,
                         option % 2 != 0 ? imageSprite : nullptr);
  }
}

void CreateOfType(Bytes& in, Run& run, int32_t type) {
  ScreenWindow* window = PickWindow(in, run);
  const ControlRect rect = PickRect(in);
  const char* text = PickControlText(in);
  const int32_t option = in.Number();
  if (run.controls.live.size() >= LiveLimit) return;
  const Control made = Make(type, window, rect, text, option);
  if (made == 0) return;
  if (window == nullptr || ClosedInCall(run, window) || rect.width < 1 || rect.height < 1)
    Violation("a control made in a closed window or without an area");
  if (GetControlType(made) != type || GetControlWindow(made) != window)
    Violation("a new control is not of its kind or not in its window");
  if (Find(run, made) != nullptr || KnownGone(run, made)) Violation("a handle given out twice");
  TrackedControl t = {made, type, window, rect, true, false, option, 0, 100, 1, false, 0};
  run.controls.live.push_back(t);
}

void Create(Bytes& in, Run& run) { CreateOfType(in, run, ControlLabel + in.U8() % ControlImage); }

// ---- Changing ------------------------------------------------------------------------

void SetNumber(Bytes& in, Run& run) {
  const Control control = PickControl(in, run);
  if (in.U8() % 2 != 0) {
    SetControlValue(control, in.Number());
    return;
  }
  const double number = PickDouble(in);
  // Other doubles may be taken or refused, but success with NaN is a violation.
  if (SetControlNumber(control, number) != 0 && std::isnan(number)) Violation("a control took NaN");
}

void SetRange(Bytes& in, Run& run) {
  const Control control = PickControl(in, run);
  const double minimum = PickDouble(in);
  const double maximum = PickDouble(in);
  const double step = PickDouble(in);
  // A refused range leaves the record with the one before.
  if (SetControlRange(control, minimum, maximum, step) == 0) return;
  // Equal ends and a step of 0 are allowed: 5 to 5 by 0 is a range, 5 to 4 by 1 is not. The finite
  // tests come first, as comparisons with NaN are false.
  const bool sound = std::isfinite(minimum) && std::isfinite(maximum) && std::isfinite(step) &&
                     minimum <= maximum && step >= 0;
  if (!sound) Violation("a control took a range that is none");
  TrackedControl* t = Find(run, control);
  if (t != nullptr) {
    t->minimum = minimum;
    t->maximum = maximum;
    t->step = step;
  }
}

void SetText(Bytes& in, Run& run) {
  const Control control = PickControl(in, run);
  SetControlText(control, PickControlText(in));
}

// Lines one after another; a list box has one more item for each taken.
void AddLines(Bytes& in, Run& run) {
  const Control control = PickControl(in, run);
  const int32_t lines = 1 + in.U8() % 8;
  for (int32_t i = 0; i < lines; ++i) {
    // Counted anew before each line, since the line before may have changed it. Only a list box is
    // held to exactly one more; for other kinds and refused lines the count is not compared.
    const int32_t before = GetControlLineCount(control);
    const int32_t added = AddControlLine(control, PickControlText(in));
    if (added != 0 && GetControlType(control) == ControlListBox &&
        GetControlLineCount(control) != before + 1)
      Violation("a list box took an item and has not one more");
  }
}

void ClearLines(Bytes& in, Run& run) {
  const Control control = PickControl(in, run);
  if (ClearControlLines(control) == 0) return;
  if (GetControlLineCount(control) != 0) Violation("lines left after they were cleared");
  // A value of -1 means that no item is selected.
  if (GetControlType(control) == ControlListBox && GetControlValue(control) != -1)
    Violation("a cleared list box has a selection");
}

void EnableOrHide(Bytes& in, Run& run) {
  const Control control = PickControl(in, run);
  // Bit 0 chooses between hiding and enabling, bit 1 the state to set: 0 disables, 1 shows, 2
  // enables, 3 hides.
  const uint8_t how = in.U8();
  const bool on = how / 2 % 2 != 0;
  const int32_t done = how % 2 != 0 ? HideControl(control, on) : EnableControl(control, on);
  TrackedControl* t = Find(run, control);
  // The record follows only a call that reported success, so it keeps the state the control should
  // still have.
  if (t == nullptr || done == 0) return;
  if (how % 2 != 0) {
    t->hidden = on;
  } else {
    t->enabled = on;
  }
}

void Remove(Bytes& in, Run& run) {
  const Control control = PickControl(in, run);
  // Asked before the removal, while the record is still there to tell whether the control should
  // be alive.
  const bool known = Find(run, control) != nullptr;
  const int32_t removed = RemoveControl(control);
  if (known && removed == 0) Violation("a live control could not be removed");
  // This test has to come before NoteGone, which puts the handle among the gone ones; the other
  // way round every first removal would look like a second.
  if (KnownGone(run, control) && removed != 0) Violation("a control was removed twice");
  if (removed != 0) NoteGone(run, control);
}

void Move(Bytes& in, Run& run) {
  const Control control = PickControl(in, run);
  const ControlRect rect = PickRect(in);
  const int32_t moved = MoveControl(control, rect.x, rect.y, rect.width, rect.height);
  TrackedControl* t = Find(run, control);
  if (t == nullptr) return;
  // A menu has no place in the client area and takes no move.
  const bool movable = t->type != ControlMenu && rect.width >= 1 && rect.height >= 1;
  if (moved != (movable ? 1 : 0)) Violation("a move took no area or refused one");
  if (moved == 0) return;
  t->rect = rect;
  // A move takes the control out of its box; anchors measure from the new place.
  t->placed = GetControlAnchors(control) != 0;
}

void Focus(Bytes& in, Run& run) {
  const Control control = PickControl(in, run);
  // A refusal is not judged; only a focus reported as taken must show in the control's own window.
  if (FocusControl(control) == 0) return;
  if (GetFocusedControl(GetControlWindow(control)) != control)
    Violation("a control took the focus and its window has another");
}

// ---- Callbacks ---------------------------------------------------------------------

enum CallbackMode : uintptr_t {
  CallbackNothing,
  CallbackActs,  // takes further steps of the input
  CallbackRemoves,
  CallbackCloses,         // closes the control's window
  CallbackFrames,         // asks for a frame, which is refused
  CallbackRemovesOthers,  // removes every other control of its window
  CallbackTakesLayer,     // replaces its window's layer, which takes the controls away
  // Keep this last: its value is the number of modes, which FuzzCallback uses as its bound and
  // SetCallback as the choice of no callback.
  CallbackModes
};

void RemoveOthers(Run& run, Control control) {
  const ScreenWindow* window = GetControlWindow(control);
  std::vector<Control> others;
  for (const TrackedControl& t : run.controls.live) {
    if (t.window == window && t.id != control) others.push_back(t.id);
  }
  for (const Control other : others) {
    if (RemoveControl(other) != 1) Violation("a callback could not remove another control");
    NoteGone(run, other);
  }
}

void FuzzCallback(Control control, int32_t event, void* userData) {
  Run& run = *currentRun;
  if (!run.inFrame) Violation("a control's callback ran outside a frame");
  if (event != ControlEventChanged && event != ControlEventSubmitted &&
      event != ControlEventFocusLost)
    Violation("a callback heard of no event");
  if (GetControlType(control) == 0) Violation("a callback for a control that is gone");
  if (event == ControlEventFocusLost && !TakesText(GetControlType(control)))
    Violation("a control other than a field told of a focus loss");
  const auto mode = reinterpret_cast<uintptr_t>(userData);
  if (mode >= CallbackModes) Violation("a callback got user data that is not its own");
  if (mode == CallbackRemoves) {
    if (RemoveControl(control) != 1) Violation("a callback could not remove its control");
    NoteGone(run, control);
  } else if (mode == CallbackCloses) {
    // Forgotten first, as the handlers told of the activation it hands on
    // run before the close returns.
    ScreenWindow* window = GetControlWindow(control);
    Forget(run, window);
    if (CloseScreenWindow(window) != 1) Violation("a callback could not close its window");
  } else if (mode == CallbackRemovesOthers) {
    RemoveOthers(run, control);
  } else if (mode == CallbackTakesLayer) {
    ScreenWindow* window = GetControlWindow(control);
    if (SetWindowLayer(window, nullptr, nullptr) != 1)
      Violation("a callback could not take the layer");
    ForgetControlsOf(run, window);
    if (GetControlType(control) != 0) Violation("a control outlived its window's layer");
  } else if (mode == CallbackFrames) {
    if (UpdateScreenWindows() != 0) Violation("a frame ran inside a control's callback");
  } else if (mode == CallbackActs && MayAct(run)) {
    ActInHandler(run);
  }
}

void SetCallback(Bytes& in, Run& run) {
  const Control control = PickControl(in, run);
  // Gives 0 to 5. The last, equal to CallbackModes, sets a null callback, so FuzzCallback should
  // not see it as its user data.
  const uint8_t mode = in.U8() % (CallbackModes + 1);
  const ControlCallback callback = mode == CallbackModes ? nullptr : FuzzCallback;
  SetControlCallback(control, callback, reinterpret_cast<void*>(static_cast<uintptr_t>(mode)));
}

// ---- A program's own layer ------------------------------------------------------------

enum LayerMode : uintptr_t { LayerQuiet, LayerCloses, LayerActs, LayerPutsOff, LayerModes };

void FuzzLayerClosed(ScreenWindow* window, void* data);

int32_t FuzzLayerInput(ScreenWindow*, const WindowInput* input, void* data) {
  const bool key = input->type == WindowEventKeyDown || input->type == WindowEventKeyUp ||
                   input->type == WindowEventText;
  if (reinterpret_cast<uintptr_t>(data) == LayerPutsOff && key) {
    const Run* run = currentRun;
    if (PutOffWindowKeys() != 0 && run != nullptr && !run->inFrame)
      Violation("keys put off outside a frame");
  }
  return 0;
}

// The cursor call answers any code and may take further steps from inside,
// as a hostile layer could.
int32_t FuzzLayerCursor(const ScreenWindow*, int32_t, int32_t, void*) {
  Run* run = currentRun;
  if (run == nullptr) return 0;
  const auto code = static_cast<int8_t>(run->in->U8());
  if (run->in->U8() % 4 == 0 && MayAct(*run)) ActInHandler(*run);
  return code;
}

const WindowLayer FuzzLayer = {FuzzLayerInput, nullptr, FuzzLayerClosed, nullptr, FuzzLayerCursor};

// Whatever it tries, the window it lets go of takes no layer and no control.
void FuzzLayerClosed(ScreenWindow* window, void* data) {
  if (CreateButton(window, 0, 0, 10, 10, "late") != 0)
    Violation("a control made on a window whose layer lets go");
  if (SetWindowLayer(window, &FuzzLayer, data) != 0)
    Violation("a layer set on a window whose layer lets go");
  Run* run = currentRun;
  if (run == nullptr) return;
  const auto mode = reinterpret_cast<uintptr_t>(data);
  if (mode == LayerCloses) {
    const bool listed =
        std::find(run->windows.begin(), run->windows.end(), window) != run->windows.end();
    if (listed) Forget(*run, window);
    CloseScreenWindow(window);
  } else if (mode == LayerActs && MayAct(*run)) {
    ActInHandler(*run);
  }
}

// A layer of the program's in place of the controls' (whose controls go) or
// of another, or none.
void SetLayer(Bytes& in, Run& run) {
  ScreenWindow* window = PickWindow(in, run);
  const uint8_t pick = in.U8();
  const WindowLayer* layer = pick % 5 == 0 ? nullptr : &FuzzLayer;
  void* data = reinterpret_cast<void*>(static_cast<uintptr_t>(pick % LayerModes));
  const bool closed = window != nullptr && ClosedInCall(run, window);
  const int32_t set = SetWindowLayer(window, layer, data);
  if (set != 0 && closed) Violation("a layer set on a closed window");
  if (set != 0) ForgetControlsOf(run, window);
}

// The top row of a list or a view, read and set; 0 for the other kinds.
void Scroll(Bytes& in, Run& run) {
  const Control control = PickControl(in, run);
  const int32_t type = GetControlType(control);
  const bool scrolls = type == ControlListBox || type == ControlTextView ||
                       type == ControlTreeView || type == ControlTable || type == ControlTextArea;
  const int32_t set = SetControlScroll(control, in.Number());
  const int32_t top = GetControlScroll(control);
  if (set != (scrolls ? 1 : 0)) Violation("a scroll position taken by a kind without one");
  if (top < 0 || (!scrolls && top != 0)) Violation("a scroll position out of range");
  const bool rows = type == ControlListBox || type == ControlTreeView || type == ControlTable ||
                    type == ControlTextArea;
  if (rows && top > std::max(0, GetControlLineCount(control) - 1))
    Violation("a list scrolled past its items");
}

// ---- Input ---------------------------------------------------------------------------

// A key the fuzzer keeps track of goes through PressKey; the others are
// tapped within one step, so they are never left down.
void HoldKey(Run& run, int32_t key, bool down) {
  if (key <= KeyCount) {
    PressKey(run, key, down);
  } else {
    TestKey(key, down ? 1 : 0);
  }
}

// A key the controls act on, with Shift or Ctrl or both, repeated a few times.
void TapKey(Bytes& in, Run& run) {
  static constexpr int32_t keys[] = {
      KeyTab,  KeyEnter, KeySpace, KeyBackspace, KeyEscape,   KeyLeft,   KeyRight,    KeyUp,
      KeyDown, KeyHome,  KeyEnd,   KeyPageUp,    KeyPageDown, KeyDelete, KeyPadEnter, KeyA,
      KeyC,    KeyV,     KeyX,     KeyZ,         KeyY,        KeyInsert};
  const int32_t key = keys[in.U8() % std::size(keys)];
  // Bit 0 is Shift, bit 1 Ctrl, bits 2 and 3 the number of repeats, and bit 6 leaves the modifiers
  // down. So 75 = 64 + 8 + 3 presses both, repeats the key twice and releases only the key.
  const uint8_t how = in.U8();
  if ((how & 1) != 0) PressKey(run, KeyLeftShift, true);
  if ((how & 2) != 0) PressKey(run, KeyLeftCtrl, true);
  HoldKey(run, key, true);
  for (int32_t i = 0; i < how / 4 % 4; ++i) TestKeyRepeat(key);
  HoldKey(run, key, false);
  if ((how & 64) != 0) return;  // the modifiers stay down for what follows
  if ((how & 1) != 0) PressKey(run, KeyLeftShift, false);
  if ((how & 2) != 0) PressKey(run, KeyLeftCtrl, false);
}

// Typed text of any bytes, cut to what one piece of typing holds.
void TypeText(Bytes& in) {
  const char* text = PickControlText(in);
  // Zeroed, and at most 31 bytes are copied, so the piece stays terminated even when strncpy cuts
  // the text. The cut goes by bytes and may split a UTF-8 character. A null text is passed on as
  // null.
  char piece[32] = {};
  if (text != nullptr) std::strncpy(piece, text, sizeof piece - 1);
  TestText(text != nullptr ? piece : nullptr);
}

// Motion is relative, so the distance from the present position is sent. Targets are 64-bit
// because a control's place may lie beyond int32. Distances saturate: 3000000000 is sent as
// 2147483647, and the mouse then stops short of the target.
void MoveMouseTo(int64_t x, int64_t y) {
  const auto saturate = [](int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  };
  TestMouseMotion(saturate(x - InputMouseX()), saturate(y - InputMouseY()));
}

void Click(int32_t button) {
  TestMouseButton(button, 1);
  TestMouseButton(button, 0);
}

// The mouse on a point of a control (or a little past its edge) through its
// window, then a click, a double click, a press, a release, a drag within
// one step or a turn of the wheel.
void AimMouseAt(Bytes& in, Control control) {
  const uint8_t across = in.U8();
  const uint8_t down = in.U8();
  const uint8_t how = in.U8();
  ScreenWindow* window = GetControlWindow(control);
  ControlRect rect;
  int32_t ox = 0;
  int32_t oy = 0;
  if (GetControlRect(control, &rect) == 0 || GetWindowClientOrigin(window, &ox, &oy) == 0) return;
  const int64_t x = int64_t{GetWindowX(window)} + ox + rect.x + rect.width * int64_t{across} / 250;
  const int64_t y = int64_t{GetWindowY(window)} + oy + rect.y + rect.height * int64_t{down} / 250;
  MoveMouseTo(x, y);
  switch (how % 8) {
    case 0:
    case 1:
      Click(1);
      break;
    case 2:
      Click(1);
      Click(1);
      break;
    case 3:
      TestMouseButton(1, 1);
      break;
    case 4:
      TestMouseButton(1, 0);
      break;
    case 5: {
      TestMouseButton(1, 1);
      const int32_t steps = 1 + how / 8 % 4;
      for (int32_t i = 0; i < steps; ++i) {
        const int32_t dx = in.Number();
        TestMouseMotion(dx, in.Number());
      }
      TestMouseButton(1, 0);
      break;
    }
    case 6:
      // Kept small: a notch over no window beeps, and beeps are only counted.
      TestMouseWheel(static_cast<int8_t>(how) / 16);
      break;
    default:
      Click(2);
      break;
  }
}

void AimMouse(Bytes& in, Run& run) { AimMouseAt(in, PickControl(in, run)); }

// ---- Queries -----------------------------------------------------------------------

void CheckControlAt(Bytes& in, Run& run) {
  ScreenWindow* window = PickWindow(in, run);
  int32_t x = in.Number();
  int32_t y = in.Number();
  const Control near = PickControl(in, run);
  ControlRect rect;
  if (in.U8() % 2 != 0 && GetControlRect(near, &rect) != 0) {
    // A point near the control's corner, kept in int32.
    x = static_cast<int32_t>(std::min<int64_t>(int64_t{rect.x} + (x & 7), INT32_MAX));
    y = static_cast<int32_t>(std::min<int64_t>(int64_t{rect.y} + (y & 7), INT32_MAX));
  }
  const Control at = GetControlAt(window, x, y);
  if (at == 0) return;
  const TrackedControl* t = Find(run, at);
  if (t == nullptr || t->window != window || t->hidden)
    Violation("a control at a point is not there");
  // The layout's rectangle for a control it places, else the one set.
  ControlRect r = t->rect;
  if (t->placed) GetControlRect(at, &r);
  const bool inside = x >= r.x && int64_t{x} < int64_t{r.x} + r.width && y >= r.y &&
                      int64_t{y} < int64_t{r.y} + r.height;
  if (!inside) Violation("a control was found at a point outside it");
}

// Each latch reads once; lines are empty outside the list.
void ReadLatches(Bytes& in, Run& run) {
  const Control control = PickControl(in, run);
  const int32_t changed = ControlChanged(control);
  const int32_t submitted = ControlSubmitted(control);
  const int32_t lost = ControlFocusLost(control);
  if (changed > 1 || submitted > 1 || lost > 1 || changed < 0 || submitted < 0 || lost < 0)
    Violation("a latch gave neither 0 nor 1");
  if (lost != 0 && !TakesText(GetControlType(control)))
    Violation("a control other than a field lost the focus by its latch");
  if (ControlChanged(control) != 0 || ControlSubmitted(control) != 0 ||
      ControlFocusLost(control) != 0)
    Violation("a latch read twice");
  if (GetControlLine(control, in.Number()) == nullptr) Violation("a line of null");
  if (ControlsUsedKeys() > 1 || ControlsUsedPad() > 1) Violation("a query gave neither 0 nor 1");
}

// The layout of cells, from any numbers and from a record of any bytes.
void LayOut(Bytes& in) {
  const int32_t left = in.Number();
  const int32_t top = in.Number();
  const int32_t width = in.Number();
  const int32_t rowHeight = in.Number();
  ControlLayout layout = ControlLayoutColumn(left, top, width, rowHeight, in.Number());
  // One time in four raw bytes replace the record, so the calls below also meet states that
  // ControlLayoutColumn might not make.
  if (in.U8() % 4 == 0) in.Fill(&layout, sizeof layout);
  ControlRect cell;
  // Up to seven cells. Their places are not checked; the calls only have to cope with the record.
  for (int32_t i = in.U8() % 8; i > 0; --i) {
    if (in.U8() % 3 == 0) {
      // Read before the call so that the order of the two numbers is fixed.
      const int32_t columns = in.Number();
      ControlLayoutRow(&layout, columns, in.Number());
    }
    ControlLayoutNext(&layout, &cell);
  }
  if (ControlLayoutNext(nullptr, &cell) != 0 || ControlLayoutNext(&layout, nullptr) != 0 ||
      ControlLayoutRow(nullptr, 1, 1) != 0)
    Violation("a layout call took null");
}

// ---- Menus and popups ------------------------------------------------------------------

// A menu of the window, or a bar, of the fuzzer's own; 0 when none is.
Control PickMenuOf(Bytes& in, const Run& run, int32_t type, const ScreenWindow* window) {
  std::vector<Control> found;
  for (const TrackedControl& t : run.controls.live) {
    if (t.type == type && (window == nullptr || t.window == window)) found.push_back(t.id);
  }
  const uint8_t pick = in.U8();
  if (found.empty() || pick == 255) return PickControl(in, run);
  return found[pick % found.size()];
}

void FillMenu(Bytes& in, Run& run, Control menu) {
  for (int32_t i = in.U8() % 8; i > 0; --i) {
    const uint8_t kind = in.U8();
    if (kind % 5 == 0) {
      AddMenuSeparator(menu);
    } else if (kind % 5 == 1) {
      const Control submenu = PickMenuOf(in, run, ControlMenu, GetControlWindow(menu));
      const int32_t added = AddSubmenu(menu, PickControlText(in), submenu);
      if (added != 0 && (submenu == menu || GetControlWindow(submenu) != GetControlWindow(menu)))
        Violation("a menu took itself or another window's menu as a submenu");
    } else {
      AddMenuItem(menu, in.Number(), PickControlText(in), PickControlText(in), in.Number());
    }
  }
}

void MakeMenu(Bytes& in, Run& run, int32_t type) {
  ScreenWindow* window = PickWindow(in, run);
  if (run.controls.live.size() >= LiveLimit) return;
  const Control made = type == ControlMenu ? CreateMenu(window) : CreateMenuBar(window);
  if (made == 0) return;
  if (window == nullptr || ClosedInCall(run, window)) Violation("a menu made in a closed window");
  ControlRect rect = {};
  GetControlRect(made, &rect);
  TrackedControl t = {made, type, window, rect, true, type == ControlMenu, 0, 0, 100, 1, false, 0};
  t.fitted = rect.height;
  run.controls.live.push_back(t);
  if (type == ControlMenu) return FillMenu(in, run, made);
  for (int32_t i = in.U8() % 4; i > 0; --i)
    AddMenuBarMenu(made, PickControlText(in), PickMenuOf(in, run, ControlMenu, window));
}

// Every open popup lies wholly on the screen it opened on, no deeper than the
// stack holds. A screen of another size closes them at the next frame, so
// until then they may lie off the new one.
void CheckPopups() {
  const int32_t count = GetPopupCount();
  if (count < 0 || count > 16) Violation("more popups than the stack holds");
  for (int32_t i = 0; i < count; ++i) {
    ControlRect r = {};
    if (GetPopupRect(i, &r) == 0) Violation("an open popup without a place");
    if (r.x < 0 || r.y < 0 || r.width < 1 || r.height < 1 ||
        int64_t{r.x} + r.width > Popups.screenWidth ||
        int64_t{r.y} + r.height > Popups.screenHeight)
      Violation("a popup not wholly on the screen");
  }
}

}  // namespace

// A frame closes the popups that opened on a screen of another size in
// units, as a new UI scale makes it too.
void CheckPopupsAfterFrame() {
  if (GetPopupCount() != 0 &&
      (Popups.screenWidth != GetUiScreenWidth() || Popups.screenHeight != GetUiScreenHeight()))
    Violation("popups stayed open on a screen of another size");
  CheckPopups();
}

namespace {

void MenuKeys(Bytes& in, Run& run) {
  static constexpr int32_t keys[] = {KeyDown,  KeyUp,     KeyRight, KeyLeft,
                                     KeyEnter, KeyEscape, KeyF10,   KeySpace};
  for (int32_t i = in.U8() % 6; i > 0; --i) {
    const int32_t key = keys[in.U8() % std::size(keys)];
    HoldKey(run, key, true);
    HoldKey(run, key, false);
  }
}

void MenuStep(Bytes& in, Run& run) {
  switch (in.U8() % 6) {
    case 0:
      MakeMenu(in, run, ControlMenu);
      break;
    case 1:
      MakeMenu(in, run, ControlMenuBar);
      break;
    case 2: {
      const Control menu = PickMenuOf(in, run, ControlMenu, nullptr);
      FillMenu(in, run, menu);
      SetMenuItemFlags(menu, in.Number(), in.Number());
      break;
    }
    case 3: {
      const Control menu = PickMenuOf(in, run, ControlMenu, nullptr);
      const int32_t x = in.Number();
      const int32_t y = in.Number();
      if (OpenContextMenu(menu, x, y) == 0) break;
      if (GetActiveScreenWindow() != GetControlWindow(menu) || GetPopupCount() != 1)
        Violation("a context menu opened and its window is not the active one");
      break;
    }
    case 4:
      MenuKeys(in, run);
      break;
    default:
      ClosePopups();
      if (GetPopupCount() != 0) Violation("popups stayed open when closed");
      break;
  }
  CheckPopups();
}

// ---- Combo boxes ------------------------------------------------------------------------

// A combo box of the fuzzer's own, or any control the picking gives.
Control PickCombo(Bytes& in, const Run& run) {
  return PickMenuOf(in, run, ControlComboBox, nullptr);
}

// A few items, or many (past a list's ten rows), of any text.
void FillCombo(Bytes& in, Control combo) {
  const uint8_t how = in.U8();
  const int32_t count = how % 4 == 0 ? 200 + how : how % 8;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t before = GetControlLineCount(combo);
    const char* text = i < 8 ? PickControlText(in) : (i % 3 == 0 ? "Banana" : "apple");
    if (AddControlLine(combo, text) != 0 && GetControlLineCount(combo) != before + 1)
      Violation("a combo box took an item and has not one more");
  }
}

void MakeCombo(Bytes& in, Run& run) {
  ScreenWindow* window = PickWindow(in, run);
  const ControlRect rect = PickRect(in);
  if (run.controls.live.size() >= LiveLimit) return;
  const Control made = CreateComboBox(window, rect.x, rect.y, rect.width, rect.height);
  if (made == 0) return;
  if (window == nullptr || ClosedInCall(run, window) || rect.width < 1 || rect.height < 1)
    Violation("a combo box made in a closed window or without an area");
  if (Find(run, made) != nullptr || KnownGone(run, made)) Violation("a handle given out twice");
  run.controls.live.push_back(
      {made, ControlComboBox, window, rect, true, false, 0, 0, 100, 1, false, 0});
  FillCombo(in, made);
}

// An open list is the only popup, of the active window, wholly on the screen.
void OpenCombo(Bytes& in, Run& run) {
  const Control combo = PickCombo(in, run);
  const bool gone = KnownGone(run, combo);
  if (OpenComboBox(combo) == 0) return;
  if (gone) Violation("a combo box that went opened its list");
  if (GetControlLineCount(combo) == 0) Violation("an empty combo box opened a list");
  if (GetActiveScreenWindow() != GetControlWindow(combo) || GetPopupCount() != 1)
    Violation("a combo box's list opened and its window is not the active one");
}

// The keys an open list walks and chooses by, and letters.
void ComboKeys(Bytes& in, Run& run) {
  static constexpr int32_t keys[] = {KeyDown,   KeyUp,   KeyPageDown, KeyPageUp,
                                     KeyHome,   KeyEnd,  KeyEnter,    KeySpace,
                                     KeyEscape, KeyLeft, KeyPadEnter, KeyTab};
  for (int32_t i = in.U8() % 8; i > 0; --i) {
    const uint8_t pick = in.U8();
    if (pick % 5 == 0) {
      TestText(pick % 2 != 0 ? "b" : "A");
      continue;
    }
    const int32_t key = keys[pick % std::size(keys)];
    HoldKey(run, key, true);
    HoldKey(run, key, false);
  }
}

void ComboStep(Bytes& in, Run& run) {
  switch (in.U8() % 5) {
    case 0:
      MakeCombo(in, run);
      break;
    case 1:
      FillCombo(in, PickCombo(in, run));
      break;
    case 2:
      OpenCombo(in, run);
      break;
    case 3:
      ComboKeys(in, run);
      break;
    default: {
      // Set, cleared or its window resized while its list may be open.
      const Control combo = PickCombo(in, run);
      const bool listed = Popups.count != 0 && Popups.root == combo;
      if (SetControlValue(combo, in.Number()) != 0 && listed && GetPopupCount() != 0)
        Violation("a combo box's value was set and its list stayed open");
      if (in.U8() % 2 != 0) ClearControlLines(combo);
      if (in.U8() % 4 == 0)
        ResizeScreenWindow(GetControlWindow(combo), 1 + in.U8() * 2, 1 + in.U8() * 2);
      break;
    }
  }
}

// ---- Context menus on controls and windows -------------------------------------------

// A menu hung on a control or a window's client area is a menu of that window.
void HangContextMenu(Bytes& in, Run& run) {
  if (in.U8() % 2 != 0) {
    const Control control = PickControl(in, run);
    const Control menu =
        in.U8() % 4 == 0 ? 0 : PickMenuOf(in, run, ControlMenu, GetControlWindow(control));
    if (SetControlContextMenu(control, menu) == 0) return;
    if (GetControlType(control) == ControlMenu) Violation("a menu took a context menu");
    if (menu != 0 && (GetControlType(menu) != ControlMenu ||
                      GetControlWindow(menu) != GetControlWindow(control)))
      Violation("a control took a menu that is not its window's");
    return;
  }
  ScreenWindow* window = PickWindow(in, run);
  const Control menu = in.U8() % 4 == 0 ? 0 : PickMenuOf(in, run, ControlMenu, window);
  if (SetWindowContextMenu(window, menu) == 0) return;
  if (menu != 0 && (GetControlType(menu) != ControlMenu || GetControlWindow(menu) != window))
    Violation("a window took a menu that is not its own");
}

// A right click or press on a control, or at a point of a window's client
// area, for the next frame.
void RightPress(Bytes& in, Run& run) {
  ScreenWindow* window = PickWindow(in, run);
  ControlRect rect = {in.Number(), in.Number(), 1, 1};
  const Control control = PickControl(in, run);
  if (in.U8() % 2 != 0 && GetControlRect(control, &rect) != 0) window = GetControlWindow(control);
  int32_t ox = 0;
  int32_t oy = 0;
  if (GetWindowClientOrigin(window, &ox, &oy) == 0) return;
  MoveMouseTo(int64_t{GetWindowX(window)} + ox + rect.x + rect.width / 2,
              int64_t{GetWindowY(window)} + oy + rect.y + rect.height / 2);
  const uint8_t how = in.U8();
  if (how % 3 == 0) {
    Click(2);
  } else {
    TestMouseButton(2, how % 3 == 1 ? 1 : 0);
  }
}

// The Menu key or Shift+F10, for the next frame.
void ContextMenuKey(Bytes& in, Run& run) {
  if (in.U8() % 2 != 0) {
    HoldKey(run, KeyMenu, true);
    HoldKey(run, KeyMenu, false);
    return;
  }
  PressKey(run, KeyLeftShift, true);
  HoldKey(run, KeyF10, true);
  HoldKey(run, KeyF10, false);
  PressKey(run, KeyLeftShift, false);
}

// The control a context menu is open for, or its menu, taken away while
// it is open; the popups close at the next frame.
void RemoveUnderMenu(Bytes& in, Run& run) {
  const Control source = GetContextMenuControl();
  const Control target = in.U8() % 2 != 0 ? source : PickMenuOf(in, run, ControlMenu, nullptr);
  if (target == 0 || Find(run, target) == nullptr) return;
  if (RemoveControl(target) != 1) Violation("a live control could not be removed");
  NoteGone(run, target);
  if (target == source && GetContextMenuControl() != 0)
    Violation("a removed control still named as the context menu's");
}

void ContextMenuStep(Bytes& in, Run& run) {
  switch (in.U8() % 4) {
    case 0:
      HangContextMenu(in, run);
      break;
    case 1:
      RightPress(in, run);
      break;
    case 2:
      ContextMenuKey(in, run);
      break;
    default:
      RemoveUnderMenu(in, run);
      break;
  }
  const Control source = GetContextMenuControl();
  if (source != 0 && Find(run, source) == nullptr && !KnownGone(run, source))
    Violation("a context menu's control the fuzzer never made");
  if (KnownGone(run, source)) Violation("a gone control named as the context menu's");
  CheckPopups();
}

// ---- Message boxes ---------------------------------------------------------------

constexpr size_t BoxLimit = 4;

void OpenBox(Bytes& in, Run& run);

// A box's callback hears of its choice inside a frame, once the box let the
// input go, and may open another, close the box's window, remove the box or
// take further steps.
void BoxCallback(Control box, int32_t event, void* data) {
  Run& run = *currentRun;
  if (!run.inFrame) Violation("a message box told of its choice outside a frame");
  if (event != ControlEventSubmitted) Violation("a message box told of no choice");
  const int32_t chosen = GetControlValue(box);
  if (chosen < 0 || chosen > 2) Violation("a message box told of no button");
  ScreenWindow* window = GetControlWindow(box);
  if (IsWindowHidden(window) == 0 || GetModalScreenWindow() == window)
    Violation("a message box chosen still holds the input");
  switch (reinterpret_cast<uintptr_t>(data) % 4) {
    case 0:
      OpenBox(*run.in, run);
      break;
    case 1:
      if (CloseScreenWindow(window) != 1) Violation("a box's callback could not close its window");
      break;
    case 2:
      if (RemoveControl(box) != 1) Violation("a box's callback could not remove it");
      if (GetControlType(box) != 0 || GetControlWindow(box) != nullptr)
        Violation("a box removed kept its window");
      break;
    default:
      if (MayAct(run)) ActInHandler(run);
      break;
  }
}

// Buttons of any words, counts and indexes inside and outside the ranges.
void OpenBox(Bytes& in, Run& run) {
  std::string words[MaxButtons];
  const char* captions[MaxButtons];
  for (int32_t i = 0; i < MaxButtons; ++i) {
    const char* picked = PickControlText(in);  // the picks share one buffer, or are null
    words[i] = picked != nullptr ? picked : "";
    captions[i] = picked != nullptr ? words[i].c_str() : nullptr;
  }
  const int32_t count = in.U8() % (MaxButtons + 2);
  const int32_t defaultButton = in.U8() % 6 - 2;
  const int32_t cancelButton = in.U8() % 6 - 2;
  const bool noList = in.U8() % 16 == 0;
  const char* picked = PickControlText(in);
  const std::string text = picked != nullptr ? picked : "";
  const char* title = PickTitle(in, run);
  if (run.controls.boxes.size() >= BoxLimit) return;
  const Control box =
      OpenMessageBox(title, picked != nullptr ? text.c_str() : nullptr, noList ? nullptr : captions,
                     count, defaultButton, cancelButton);
  const bool valid = !noList && count >= 1 && count <= 3 && defaultButton >= -1 &&
                     defaultButton < count && cancelButton >= -1 && cancelButton < count;
  if (box != 0 && !valid) Violation("a message box opened with bad buttons");
  if (box == 0) return;
  ScreenWindow* window = GetControlWindow(box);
  if (GetControlType(box) != ControlMessageBox || GetControlValue(box) != -1)
    Violation("a new message box is none, or chose already");
  if (IsWindowHidden(window) != 0 || IsWindowModal(window) == 0)
    Violation("a new message box is not a shown modal window");
  run.controls.boxes.push_back(box);
  const uint8_t mode = in.U8();
  if (mode % 2 != 0) SetControlCallback(box, BoxCallback, reinterpret_cast<void*>(uintptr_t{mode}));
}

Control PickBox(Bytes& in, const Run& run) {
  const uint8_t pick = in.U8();
  const auto& boxes = run.controls.boxes;
  return boxes.empty() ? 0 : boxes[pick % boxes.size()];
}

// The keys a box answers, a click on its window's lower part (the buttons'
// row) or its close box, or the box taken away by the program.
void BoxStep(Bytes& in, Run& run) {
  switch (in.U8() % 5) {
    case 0:
    case 1:
      OpenBox(in, run);
      break;
    case 2: {
      static constexpr int32_t keys[] = {KeyEnter, KeyEscape, KeyTab, KeyRight, KeySpace};
      const int32_t key = keys[in.U8() % std::size(keys)];
      HoldKey(run, key, true);
      HoldKey(run, key, false);
      break;
    }
    case 3: {
      ScreenWindow* window = GetControlWindow(PickBox(in, run));
      if (window == nullptr) break;
      const int32_t along = in.U8();
      const bool closeBox = along % 8 == 0;
      const int64_t x = int64_t{GetWindowX(window)} + GetWindowOuterWidth(window) * along / 256;
      const int64_t y = int64_t{GetWindowY(window)} + GetWindowOuterHeight(window) - 16;
      MoveMouseTo(closeBox ? GetWindowX(window) + GetWindowOuterWidth(window) - 11 : x,
                  closeBox ? GetWindowY(window) + 11 : y);
      Click(1);
      break;
    }
    default: {
      const Control box = PickBox(in, run);
      ScreenWindow* window = GetControlWindow(box);
      const int32_t taken = in.U8() % 2 != 0 ? RemoveControl(box) : CloseScreenWindow(window);
      if (taken != (window != nullptr ? 1 : 0)) Violation("a box could not be taken away");
      if (GetControlType(box) != 0) Violation("a box taken away still answers");
      break;
    }
  }
}

// ---- Tooltips ----------------------------------------------------------------------------

// A text for a tooltip: the controls' texts, or words far past the box's
// wrap and the screen's height.
const char* PickTooltipText(Bytes& in) {
  static char longText[8192];
  if (in.U8() % 4 != 0) return PickControlText(in);
  for (size_t i = 0; i + 1 < sizeof longText; ++i) longText[i] = i % 7 == 6 ? ' ' : 'm';
  longText[sizeof longText - 1] = '\0';
  return longText;
}

// The tooltip shown is wholly on the screen it was laid out on.
void CheckTooltip() {
  ControlRect r = {};
  if (GetTooltipRect(nullptr) != 0) Violation("a tooltip's place written through null");
  if (GetTooltipRect(&r) == 0) return;
  if (r.x < 0 || r.y < 0 || r.width < 1 || r.height < 1 ||
      int64_t{r.x} + r.width > GetUiScreenWidth() || int64_t{r.y} + r.height > GetUiScreenHeight())
    Violation("a tooltip not wholly on the screen");
}

// The clock stands still, held, except where this step moves it on, so that
// the frames after a rest see the wait run out. Each input starts on the
// real clock again.
void PassTime(Bytes& in) {
  static uint32_t held = 0;
  const uint32_t real = SysMilliseconds();
  held = (held - real < 0x80000000u ? held : real) + 100u * (in.U8() % 8);
  TestHoldClock(1, held);
}

void TooltipStep(Bytes& in, Run& run) {
  const uint8_t what = in.U8();
  switch (what % 6) {
    case 0: {
      const Control control = PickControl(in, run);
      const char* text = PickTooltipText(in);
      if (SetControlTooltip(control, text) != 0 && text != nullptr &&
          std::strcmp(GetControlTooltip(control), text) != 0)
        Violation("a control's tooltip is not the text set");
      break;
    }
    case 1: {
      ScreenWindow* window = PickWindow(in, run);
      const int32_t x = in.Number();
      const int32_t y = in.Number();
      const int32_t width = in.Number();
      const int32_t height = in.Number();
      const int32_t id = AddWindowTooltip(window, x, y, width, height, PickTooltipText(in));
      if (id != 0 && (window == nullptr || ClosedInCall(run, window)))
        Violation("a tooltip added to a closed window");
      break;
    }
    case 2:
      RemoveWindowTooltip(PickWindow(in, run), in.U8() % 32);
      break;
    case 3: {
      // The mouse onto a control, or a point of the screen, to rest there.
      const Control control = PickControl(in, run);
      ScreenWindow* window = GetControlWindow(control);
      ControlRect rect = {};
      int32_t ox = 0;
      int32_t oy = 0;
      if (GetControlRect(control, &rect) != 0 && GetWindowClientOrigin(window, &ox, &oy) != 0) {
        MoveMouseTo(int64_t{GetWindowX(window)} + ox + rect.x + rect.width / 2,
                    int64_t{GetWindowY(window)} + oy + rect.y + rect.height / 2);
      } else {
        MoveMouseTo(in.U8() * 3, in.U8() * 2);
      }
      PassTime(in);
      break;
    }
    default:
      PassTime(in);
      break;
  }
  CheckTooltip();
}

// ---- Drag and drop ---------------------------------------------------------------------

// Types of the few names the fuzzer's sources and targets share, or of any bytes.
const char* PickDragType(Bytes& in) {
  static constexpr const char* names[] = {"a", "b", "a,b",  "b,a",
                                          "",  ",", "a,,b", "0123456789012345678901234567890123"};
  const uint8_t pick = in.U8();
  if (pick % 4 == 0) return PickControlText(in);
  return names[pick % std::size(names)];
}

enum DragMode : uintptr_t {
  DragQuiet,
  DragActs,
  DragRemovesSource,
  DragClosesTarget,
  DragCancels,
  DragModes
};

void CheckDragEvent(const DragEvent* event) {
  if (event == nullptr || event->event < DragEventEnter || event->event > DragEventWorld)
    Violation("a drag callback heard of no event");
  const size_t length = event->type != nullptr ? std::strlen(event->type) : 0;
  if (length < 1 || length > DragMaxType || std::strchr(event->type, ',') != nullptr)
    Violation("a drag carried a type no source can have");
  if (event->size < 0 || event->size > DragMaxBytes ||
      (event->size == 0) != (event->bytes == nullptr))
    Violation("a drag carried bytes that do not match their size");
  if ((event->sourceControl == 0) == (event->sourceArea == 0))
    Violation("a drag event names no source, or two");
  const bool targeted = event->event <= DragEventDropped;
  if (targeted && (event->targetControl == 0) == (event->targetArea == 0))
    Violation("a target's drag event names no target, or two");
  if ((event->event == DragEventDrop || event->event == DragEventDropped) && event->accepts != 1)
    Violation("an item dropped on a target that does not take it");
  // The carried bytes are read whole: a source gone mid-drag must leave them valid.
  volatile uint8_t sum = 0;
  const auto* bytes = static_cast<const uint8_t*>(event->bytes);
  for (int32_t i = 0; i < event->size; ++i) sum = static_cast<uint8_t>(sum + bytes[i]);
}

// The source and target control the drag told of last, for steps aimed at them.
Control toldSource = 0;
Control toldTarget = 0;

// Checks each event, then acts as the mode says: a further step, removing
// the source control, closing the target's window, canceling the drag.
void FuzzDragCallback(const DragEvent* event, void* userData) {
  CheckDragEvent(event);
  toldSource = event->sourceControl;
  if (event->targetControl != 0) toldTarget = event->targetControl;
  Run* run = currentRun;
  const auto mode = reinterpret_cast<uintptr_t>(userData);
  if (mode >= DragModes) Violation("a drag callback got user data that is not its own");
  if (run == nullptr || !MayAct(*run)) return;
  if (mode == DragActs) {
    ActInHandler(*run);
  } else if (mode == DragRemovesSource && RemoveControl(event->sourceControl) == 1) {
    NoteGone(*run, event->sourceControl);
  } else if (mode == DragClosesTarget) {
    ScreenWindow* window = GetControlWindow(event->targetControl);
    if (window == nullptr || ClosedInCall(*run, window)) return;
    Forget(*run, window);
    if (CloseScreenWindow(window) != 1) Violation("a drag callback could not close a window");
  } else if (mode == DragCancels) {
    CancelDrag();
    if (GetDragState() != 0) Violation("a drag went on after it was canceled");
  }
}

void MakeDragSpot(Bytes& in, Run& run) {
  const uint8_t how = in.U8();
  const int32_t size = how % 8 == 7 ? in.Number() : static_cast<int32_t>(in.U8() % 64);
  const char* bytes = how % 16 == 15 ? nullptr : textBuffer;
  const char* type = PickDragType(in);
  if (how % 4 < 2) {
    const Control control = PickControl(in, run);
    const int32_t set = how % 4 == 0 ? SetControlDragSource(control, type, bytes, size)
                                     : SetControlDropTarget(control, type);
    if (set != 0 && GetControlType(control) == 0) Violation("a gone control became a drag spot");
    return;
  }
  ScreenWindow* window = PickWindow(in, run);
  ControlRect rect = {};
  rect.x = in.Number();
  rect.y = in.Number();
  rect.width = in.Number();
  rect.height = in.Number();
  const DragArea area = how % 4 == 2 ? AddWindowDragSource(window, &rect, type, bytes, size)
                                     : AddWindowDropTarget(window, &rect, type);
  if (area == 0) return;
  if (window == nullptr || ClosedInCall(run, window)) Violation("a drag area on a closed window");
  run.controls.areas.emplace_back(area, window);
}

// An area goes with its window: once the window closed its handle answers 0.
void RemoveArea(Bytes& in, Run& run) {
  auto& areas = run.controls.areas;
  if (areas.empty()) return;
  const size_t at = in.U8() % areas.size();
  const auto [area, window] = areas[at];
  const bool open = std::find(run.windows.begin(), run.windows.end(), window) != run.windows.end();
  const int32_t removed = RemoveDragArea(area);
  if (removed != 0 && !open) Violation("a drag area outlived its window");
  areas.erase(areas.begin() + static_cast<ptrdiff_t>(at));
}

// A press on a control, moves past the threshold or not, then a release,
// the right button, Escape, or nothing until a later step.
void DragMouse(Bytes& in, Run& run) {
  AimMouse(in, run);
  TestMouseButton(1, 1);
  for (int32_t i = in.U8() % 4; i > 0; --i) {
    const int32_t dx = in.Number();
    TestMouseMotion(dx, in.Number());
  }
  switch (in.U8() % 5) {
    case 0:
      TestMouseButton(1, 0);
      break;
    case 1:
      Click(2);
      break;
    case 2:
      HoldKey(run, KeyEscape, true);
      HoldKey(run, KeyEscape, false);
      break;
    default:
      break;
  }
}

void DragKeys(Bytes& in, Run& run) {
  static constexpr int32_t keys[] = {KeyInsert, KeyLeft,  KeyRight, KeyUp,     KeyDown,
                                     KeyTab,    KeyEnter, KeySpace, KeyEscape, KeyG};
  for (int32_t i = in.U8() % 6; i > 0; --i) {
    const int32_t key = keys[in.U8() % std::size(keys)];
    const bool ctrl = in.U8() % 4 == 0;
    if (ctrl) HoldKey(run, KeyLeftCtrl, true);
    HoldKey(run, key, true);
    HoldKey(run, key, false);
    if (ctrl) HoldKey(run, KeyLeftCtrl, false);
  }
}

// What a program may do to a carry under way: its source or target
// hidden, disabled or back, the source's window hidden or rolled up, a
// popup or a modal window opening over it. Each answers for itself; the
// drag must end or go on safely by the next frame.
void InterruptDrag(Bytes& in, Run& run) {
  const uint8_t how = in.U8();
  const Control control = how % 2 == 0 ? toldSource : toldTarget;
  const bool on = how / 16 % 2 != 0;
  TrackedControl* t = Find(run, control);
  ScreenWindow* window = t != nullptr ? t->window : nullptr;
  switch (how / 2 % 6) {
    case 0:
      if (t != nullptr && HideControl(control, on) != 0) t->hidden = on;
      break;
    case 1:
      if (t != nullptr && EnableControl(control, on) != 0) t->enabled = on;
      break;
    case 2:
      if (window != nullptr && !ClosedInCall(run, window))
        HideScreenWindow(window, IsWindowHidden(window) == 0 ? 1 : 0);
      break;
    case 3:
      if (window != nullptr && !ClosedInCall(run, window))
        CollapseScreenWindow(window, IsWindowCollapsed(window) == 0 ? 1 : 0);
      break;
    case 4: {
      const Control menu = PickMenuOf(in, run, ControlMenu, nullptr);
      const int32_t x = in.Number();
      OpenContextMenu(menu, x, in.Number());
      OpenCombo(in, run);
      break;
    }
    default: {
      ScreenWindow* modal = PickWindow(in, run);
      if (modal != nullptr && !ClosedInCall(run, modal)) SetWindowModal(modal, on ? 1 : 0);
      break;
    }
  }
}

void CheckDrag() {
  const int32_t state = GetDragState();
  ControlRect rect = {};
  if (state < 0 || state > 2) Violation("a drag in no state");
  if (state == 0 && GetDragPictureRect(&rect) != 0) Violation("a picture of no drag");
  const int32_t pad = ControlsOwnPad();
  for (int32_t button = -1; button <= PadButtonCount; ++button) {
    const int32_t owned = ControlsOwnPadButton(button);
    if (owned != 0 && owned != 1) Violation("a pad button owned neither 0 nor 1");
    if (owned > pad) Violation("a pad button the controls take while the pad is the game's");
  }
  if (state == 2 && pad == 1 && GetPopupCount() == 0 && ControlsOwnPadButton(PadY) == 0)
    Violation("Y left to the game while the pad carries an item");
}

void DragStep(Bytes& in, Run& run) {
  switch (in.U8() % 8) {
    case 0:
      MakeDragSpot(in, run);
      break;
    case 1:
      RemoveArea(in, run);
      break;
    case 2:
      DragMouse(in, run);
      break;
    case 3:
      DragKeys(in, run);
      break;
    case 4: {
      const uintptr_t mode = in.U8() % (DragModes + 1);
      SetDragCallback(mode == DragModes ? nullptr : FuzzDragCallback,
                      reinterpret_cast<void*>(mode));
      break;
    }
    case 5:
      SetDragHoldTime(in.U8() % 3 == 0 ? in.Number() : 0);
      SetDragPickKey(in.U8() % 2 == 0 ? KeyInsert : in.Number());
      break;
    case 6:
      InterruptDrag(in, run);
      break;
    default:
      CancelDrag();
      break;
  }
  CheckDrag();
}

// ---- Automatic layout -----------------------------------------------------------------

// A number from low to high, both included, from two bytes.
int32_t Between(Bytes& in, int32_t low, int32_t high) {
  const int32_t upper = in.U8();
  return low + (upper << 8 | in.U8()) % (high - low + 1);
}

// A box the fuzzer made, a window's own, any number, or 0; the window it
// belongs to into owner, null when not known.
LayoutBox PickLayoutBox(Bytes& in, Run& run, ScreenWindow** owner = nullptr) {
  const uint8_t pick = in.U8();
  const auto& boxes = run.controls.layoutBoxes;
  ScreenWindow* window = nullptr;
  LayoutBox box = 0;
  if (pick == 254) {
    box = in.U32();
  } else if (pick >= 192 || boxes.empty()) {
    window = PickWindow(in, run);
    box = GetWindowBox(window);
  } else if (pick != 255) {
    std::tie(box, window) = boxes[pick % boxes.size()];
  }
  if (owner != nullptr) *owner = window;
  return box;
}

void NotePlaced(Run& run, Control control) {
  TrackedControl* t = Find(run, control);
  if (t != nullptr) t->placed = true;
}

void AddBox(Bytes& in, Run& run) {
  ScreenWindow* owner = nullptr;
  const LayoutBox parent = PickLayoutBox(in, run, &owner);
  const int32_t kind = in.U8() % 5;
  const int32_t columns = Between(in, -2, 1001);
  const LayoutBox box = AddLayoutBox(parent, kind, columns, in.Number());
  if (box == 0) return;
  if (kind < BoxColumn || kind > BoxGrid || (kind == BoxGrid && columns < 1))
    Violation("a layout box of no kind or no columns");
  if (owner != nullptr && ClosedInCall(run, owner)) Violation("a box made in a closed window");
  run.controls.layoutBoxes.emplace_back(box, owner);
}

void PlaceInBox(Bytes& in, Run& run) {
  ScreenWindow* owner = nullptr;
  const LayoutBox box = PickLayoutBox(in, run, &owner);
  const Control control = PickControl(in, run);
  const Control placed = AddToLayoutBox(box, control, in.Number());
  if (placed == 0) return;
  if (placed != control) Violation("a control placed in a box came back as another");
  const int32_t type = GetControlType(control);
  if (type == ControlMenu || type == ControlMenuBar || type == ControlMessageBox)
    Violation("a menu, a bar or a message box placed in a box");
  if (GetControlLayoutBox(control) != box) Violation("a control placed is not in its box");
  if (owner != nullptr && GetControlWindow(control) != owner)
    Violation("a control placed in another window's box");
  NotePlaced(run, control);
}

void SetCells(Bytes& in, Run& run) {
  const int32_t flags = in.Number();
  const int32_t grow = Between(in, -1, 1001);
  const int32_t span = in.U8() % 4 == 0 ? INT32_MAX : in.U8() % 5;
  const int32_t set = in.U8() % 2 != 0
                          ? SetControlCell(PickControl(in, run), flags, grow, span)
                          : SetLayoutBoxCell(PickLayoutBox(in, run), flags, grow, span);
  if (set != 0 && (grow < 0 || grow > 1000 || span < 1))
    Violation("a cell took a grow or span outside");
}

void SetSpacing(Bytes& in, Run& run) {
  const LayoutBox box = PickLayoutBox(in, run);
  const int32_t spacing = Between(in, -2, 1001);
  const int32_t padding = Between(in, -2, 1001);
  if (SetLayoutBoxSpacing(box, spacing, padding) != 0 && (spacing < -1 || padding < -1))
    Violation("a box took a spacing outside");
}

void RemoveLayoutBoxOf(Bytes& in, Run& run) {
  const LayoutBox box = PickLayoutBox(in, run);
  if (RemoveLayoutBox(box) == 0) return;
  ControlRect rect;
  if (GetLayoutBoxRect(box, &rect) != 0 || SetLayoutBoxSpacing(box, 1, 1) != 0)
    Violation("a removed box still answers");
}

void AskLayout(Bytes& in, Run& run) {
  ControlRect rect;
  GetLayoutBoxRect(PickLayoutBox(in, run), in.U8() % 8 == 0 ? nullptr : &rect);
  int32_t width = -1;
  int32_t height = -1;
  const Control control = PickControl(in, run);
  if (GetControlPreferredSize(control, &width, &height) != 0 && (width < 0 || height < 0))
    Violation("a preferred size below 0");
  GetControlPreferredSize(control, nullptr, nullptr);
}

void Anchor(Bytes& in, Run& run) {
  const Control control = PickControl(in, run);
  const int32_t anchors = in.U8() % 32;
  if (SetControlAnchors(control, anchors) == 0) return;
  if (anchors > 15 || GetControlAnchors(control) != anchors)
    Violation("a control's anchors are not the ones set");
  if (anchors != 0) NotePlaced(run, control);
}

void LayoutBoxStep(Bytes& in, Run& run) {
  switch (in.U8() % 10) {
    case 0:
      AddBox(in, run);
      break;
    case 1:
    case 2:
      PlaceInBox(in, run);
      break;
    case 3:
      SetCells(in, run);
      break;
    case 4:
      SetSpacing(in, run);
      break;
    case 5:
      if (RemoveFromLayoutBox(PickControl(in, run)) != 0 && in.U8() % 2 != 0)
        RemoveLayoutBoxOf(in, run);
      break;
    case 6:
      RemoveLayoutBoxOf(in, run);
      break;
    case 7:
      AskLayout(in, run);
      break;
    case 8: {
      ScreenWindow* window = PickWindow(in, run);
      const bool closed = window != nullptr && ClosedInCall(run, window);
      if (FitWindowToContents(window) != 0 && closed) Violation("a closed window was fitted");
      break;
    }
    default:
      Anchor(in, run);
      break;
  }
}

// What a hostile callback does as its control changes: removes the box that
// holds it or the window's own, fits its window, closes it, removes a tree's
// selection or clears the control's lines.
enum HostileMode : uintptr_t {
  HostileRemovesBox,
  HostileRemovesWindowBox,
  HostileFits,
  HostileCloses,
  HostileRemovesSelection,
  HostileClears,
  HostileModes
};

void FuzzHostileCallback(Control control, int32_t, void* userData) {
  Run& run = *currentRun;
  if (GetControlType(control) == 0) Violation("a callback for a control that is gone");
  ScreenWindow* window = GetControlWindow(control);
  switch (reinterpret_cast<uintptr_t>(userData)) {
    case HostileRemovesBox:
      RemoveLayoutBox(GetControlLayoutBox(control));
      break;
    case HostileRemovesWindowBox:
      RemoveLayoutBox(GetWindowBox(window));
      break;
    case HostileFits:
      FitWindowToContents(window);
      break;
    case HostileRemovesSelection:
      RemoveTreeItem(control, GetTreeSelection(control));
      break;
    case HostileClears:
      ClearControlLines(control);
      break;
    default:
      Forget(run, window);
      if (CloseScreenWindow(window) != 1) Violation("a callback could not close its window");
      break;
  }
}

// ---- Tree views ------------------------------------------------------------------------

// A control of the kind the fuzzer made, or any control when it made none.
Control PickKind(Bytes& in, const Run& run, int32_t type) {
  return PickMenuOf(in, run, type, nullptr);
}

// The control's window raised, so that the keys come to it, and the focus
// given to it.
void FocusForKeys(Run& run, Control control) {
  ScreenWindow* window = GetControlWindow(control);
  if (window != nullptr && !ClosedInCall(run, window)) RaiseScreenWindow(window);
  FocusControl(control);
}

// An item of the tree: none, the selection, one of the first ids, a child
// or sibling of the selection, or any number.
int32_t PickItem(Bytes& in, Control tree) {
  const uint8_t pick = in.U8();
  const int32_t selected = GetTreeSelection(tree);
  switch (pick % 6) {
    case 0:
      return 0;
    case 1:
      return selected;
    case 2:
      return GetTreeItemChild(tree, selected);
    case 3:
      return GetTreeItemNext(tree, selected);
    case 4:
      return in.Number();
    default:
      return 1 + pick / 6 % 48;
  }
}

void GrowTree(Bytes& in, Control tree) {
  int32_t parent = PickItem(in, tree);
  for (int32_t i = 1 + in.U8() % 16; i > 0; --i) {
    const int32_t item = AddTreeItem(tree, parent, PickControlText(in));
    if (item == 0) continue;
    if (GetTreeItemParent(tree, item) != parent) Violation("a tree item under another parent");
    const uint8_t next = in.U8();
    if (next % 3 == 0) parent = item;
    if (next % 3 == 1) SetTreeItemExpanded(tree, item, next / 3 % 2);
  }
}

// Walks a tree's top items and their children a little way: each child
// names its parent, and each answer stays within the tree.
void CheckTreeWalk(Control tree) {
  int32_t steps = 0;
  for (int32_t item = GetTreeItemChild(tree, 0); item != 0 && steps < 256;
       item = GetTreeItemNext(tree, item), ++steps) {
    if (GetTreeItemParent(tree, item) != 0) Violation("a top tree item has a parent");
    for (int32_t child = GetTreeItemChild(tree, item); child != 0 && steps < 256;
         child = GetTreeItemNext(tree, child), ++steps) {
      if (GetTreeItemParent(tree, child) != item) Violation("a tree item's child names another");
    }
  }
}

void TreeStep(Bytes& in, Run& run) {
  const Control tree = PickKind(in, run, ControlTreeView);
  const uint8_t what = in.U8();
  switch (what % 10) {
    case 0:
    case 1:
      GrowTree(in, tree);
      break;
    case 2: {
      const int32_t item = PickItem(in, tree);
      if (RemoveTreeItem(tree, item) != 0 && GetTreeItemText(tree, item)[0] != '\0')
        Violation("a removed tree item still has its text");
      break;
    }
    case 3: {
      const int32_t item = PickItem(in, tree);
      const char* text = PickControlText(in);
      if (SetTreeItemText(tree, item, text) != 0 && text != nullptr &&
          GetTreeItemText(tree, item) == nullptr)
        Violation("a tree item's text is null");
      break;
    }
    case 4:
      SetTreeItemExpanded(tree, PickItem(in, tree), what / 10 % 2);
      break;
    case 5: {
      const int32_t item = PickItem(in, tree);
      if (SelectTreeItem(tree, item) != 0 && GetTreeSelection(tree) != item)
        Violation("a tree selected another item");
      break;
    }
    case 6: {
      const int32_t item = PickItem(in, tree);
      void* data = reinterpret_cast<void*>(uintptr_t{in.U32()});
      if (SetTreeItemData(tree, item, data) != 0 && GetTreeItemData(tree, item) != data)
        Violation("a tree item's data is not what was set");
      break;
    }
    case 7: {
      ControlRect rect;
      GetTreeItemRect(tree, PickItem(in, tree), what / 10 % 4 == 0 ? nullptr : &rect);
      CheckTreeWalk(tree);
      break;
    }
    case 8: {
      // The keypad's plus, minus and star and Shift+= - 8 on the focused tree.
      static constexpr int32_t keys[] = {KeyPadPlus, KeyPadMinus, KeyPadMultiply,
                                         KeyEquals,  KeyMinus,    Key8};
      FocusForKeys(run, tree);
      const int32_t key = keys[in.U8() % std::size(keys)];
      const bool shift = in.U8() % 2 != 0;
      if (shift) PressKey(run, KeyLeftShift, true);
      HoldKey(run, key, true);
      HoldKey(run, key, false);
      if (shift) PressKey(run, KeyLeftShift, false);
      break;
    }
    default:
      SetControlValue(tree, PickItem(in, tree));
      break;
  }
}

// ---- Tables and lists from a source -----------------------------------------------------

enum SourceMode : uintptr_t {
  SourceWrites,
  SourceWritesNothing,
  SourceFills,  // writes its whole buffer
  SourceRemoves,
  SourceCloses,
  SourceResets,
  SourceSorts,
  SourceReadsCell,
  SourceHides,
  SourceActs,
  SourceModes
};

void ResetSource(Control control) {
  if (GetControlType(control) == ControlTable) {
    SetTableSource(control, 0, nullptr, nullptr);
  } else {
    SetListBoxSource(control, 0, nullptr, nullptr);
  }
}

void FuzzSource(Control control, int32_t item, int32_t column, char* text, int32_t size,
                void* userData) {
  Run* run = currentRun;
  if (text == nullptr || size < 1 || item < 0 || column < 0)
    Violation("a source asked for a row into no room");
  if (GetControlType(control) == 0) Violation("a source asked for a control that is gone");
  const auto mode = reinterpret_cast<uintptr_t>(userData);
  if (mode == SourceFills) {
    std::memset(text, 'w', static_cast<size_t>(size) - 1);
    text[size - 1] = '\0';
  } else if (mode != SourceWritesNothing) {
    std::snprintf(text, static_cast<size_t>(size), "%d \xC3\xA9%d\xFF", item * 7 % 13, column);
  }
  if (run == nullptr || mode < SourceRemoves || !MayAct(*run)) return;
  switch (mode) {
    case SourceRemoves:
      if (RemoveControl(control) != 1) Violation("a source could not remove its control");
      NoteGone(*run, control);
      break;
    case SourceCloses: {
      ScreenWindow* window = GetControlWindow(control);
      Forget(*run, window);
      if (CloseScreenWindow(window) != 1) Violation("a source could not close its window");
      break;
    }
    case SourceResets:
      ResetSource(control);
      break;
    case SourceSorts:
      SortTable(control, column, item % 2);
      break;
    case SourceReadsCell:
      if (GetTableCell(control, item, column) == nullptr) Violation("a cell of null");
      break;
    case SourceHides: {
      TrackedControl* t = Find(*run, control);
      if (t != nullptr && HideControl(control, 1) != 0) t->hidden = true;
      break;
    }
    default:
      ActInHandler(*run);
      break;
  }
}

// Rows of a source: refused ones, none, a few, or, for a list, very many.
int32_t PickRowCount(Bytes& in, bool list) {
  static constexpr int32_t edges[] = {-1, INT32_MIN, INT32_MAX, 16777217, 0};
  const uint8_t pick = in.U8();
  if (pick % 8 == 0) return edges[pick / 8 % std::size(edges)];
  if (list && pick % 8 == 1) return 16777216;
  return Between(in, 0, 299);
}

void SetSource(Bytes& in, Run& run) {
  const uint8_t how = in.U8();
  const Control control = PickKind(in, run, how % 2 != 0 ? ControlTable : ControlListBox);
  const bool list = how / 2 % 2 != 0;
  const int32_t rows = PickRowCount(in, list);
  const uintptr_t mode = in.U8() % (SourceModes + 1);
  const ItemTextSource source = mode == SourceModes ? nullptr : FuzzSource;
  void* data = reinterpret_cast<void*>(mode);
  const int32_t set = list ? SetListBoxSource(control, rows, source, data)
                           : SetTableSource(control, rows, source, data);
  if (set == 0) return;
  if (rows < 0 || rows > 16777216) Violation("a source took a row count outside");
  const int32_t type = GetControlType(control);
  if (type != (list ? ControlListBox : ControlTable)) Violation("a source set on another kind");
}

enum ComparatorMode : uintptr_t {
  CompareRows,
  CompareErratic,  // any answer, from the input
  CompareRemoves,
  CompareCloses,
  CompareSorts,
  CompareActs,
  ComparatorModes
};

int32_t FuzzComparator(Control table, int32_t column, int32_t rowA, int32_t rowB, void* userData) {
  Run* run = currentRun;
  if (GetControlType(table) != ControlTable) Violation("a comparator asked for no table");
  const auto mode = reinterpret_cast<uintptr_t>(userData);
  if (mode == CompareRows) return rowA < rowB ? -1 : (rowA > rowB ? 1 : 0);
  if (run == nullptr) return 0;
  if (mode == CompareErratic || !MayAct(*run)) return static_cast<int32_t>(run->in->Number());
  switch (mode) {
    case CompareRemoves:
      if (RemoveControl(table) != 1) Violation("a comparator could not remove its table");
      NoteGone(*run, table);
      break;
    case CompareCloses: {
      ScreenWindow* window = GetControlWindow(table);
      Forget(*run, window);
      if (CloseScreenWindow(window) != 1) Violation("a comparator could not close its window");
      break;
    }
    case CompareSorts:
      SortTable(table, column, 1);
      break;
    default:
      ActInHandler(*run);
      break;
  }
  return INT32_MIN;
}

const char* PickCaption(Bytes& in) {
  static std::string huge;
  if (in.U8() % 8 != 0) return PickControlText(in);
  if (huge.empty()) huge.assign(size_t{1} << 16, 'H');
  return huge.c_str();
}

void AddRow(Bytes& in, Control table) {
  static constexpr int32_t counts[] = {-1, 0, 65, 64, 1, 2, 3, 8};
  const int32_t count = counts[in.U8() % std::size(counts)];
  const char* cells[65] = {};
  for (int32_t i = 0; i < std::max(0, count); ++i) {
    cells[i] = in.U8() % 4 == 0 ? nullptr : (i % 2 != 0 ? "10" : "b 2");
  }
  const int32_t before = GetControlLineCount(table);
  const int32_t added = AddTableRow(table, in.U8() % 16 == 0 ? nullptr : cells, count);
  if (added != 0 && (count < 0 || count > TableMostColumns))
    Violation("a table took a row of a count outside");
  if (added != 0 && GetControlLineCount(table) != before + 1)
    Violation("a table took a row and has not one more");
}

void TableCalls(Bytes& in, Run& run) {
  const Control table = PickKind(in, run, ControlTable);
  const uint8_t what = in.U8();
  const int32_t row = in.U8() % 4 == 0 ? in.Number() : in.U8() % 8;
  const int32_t column = in.U8() % 4 == 0 ? in.Number() : static_cast<int32_t>(in.U8() % 8) - 2;
  switch (what % 10) {
    case 0:
      for (int32_t i = in.U8() % 8 == 0 ? 70 : 1 + in.U8() % 4; i > 0; --i)
        AddTableColumn(table, PickCaption(in), in.U8() % 2 != 0 ? in.Number() : 60);
      break;
    case 1:
    case 2:
      for (int32_t i = 1 + in.U8() % 8; i > 0; --i) AddRow(in, table);
      break;
    case 3:
      SetTableCell(table, row, column, PickControlText(in));
      break;
    case 4:
      if (GetTableCell(table, row, column) == nullptr) Violation("a cell of null");
      break;
    case 5: {
      const uintptr_t mode = in.U8() % (ComparatorModes + 1);
      const TableComparator comparator = mode == ComparatorModes ? nullptr : FuzzComparator;
      SetTableComparator(table, comparator, reinterpret_cast<void*>(mode));
      break;
    }
    case 6:
      SortTable(table, column, what / 10 % 3);
      break;
    case 7: {
      const int32_t at = GetTableRowAt(table, row);
      if (at < -1 || at >= std::max(0, GetControlLineCount(table)))
        Violation("a table row shown outside its rows");
      break;
    }
    case 8:
      SetTableColumnWidth(table, column, in.Number());
      break;
    default:
      SetSource(in, run);
      break;
  }
}

// A press on a header's edge or middle, moved and let go elsewhere; a click
// on a header; the wheel over the bottom bar.
void TableMouse(Bytes& in, Run& run) {
  const Control table = PickKind(in, run, ControlTable);
  FocusForKeys(run, table);
  ScreenWindow* window = GetControlWindow(table);
  ControlRect rect;
  int32_t ox = 0;
  int32_t oy = 0;
  if (GetControlRect(table, &rect) == 0 || GetWindowClientOrigin(window, &ox, &oy) == 0) return;
  const int32_t columns = GetTableColumnCount(table);
  int64_t x = 0;
  for (int32_t i = 0, last = columns > 0 ? in.U8() % columns : 0; i <= last && i < columns; ++i)
    x += GetTableColumnWidth(table, i);
  const uint8_t how = in.U8();
  x += how % 2 != 0 ? static_cast<int32_t>(in.U8() % 5) - 2 : -GetTableColumnWidth(table, 0) / 2;
  const int64_t y = how % 16 >= 12 ? rect.height - 3 : in.U8() % 24;
  MoveMouseTo(int64_t{GetWindowX(window)} + ox + rect.x + x,
              int64_t{GetWindowY(window)} + oy + rect.y + y);
  switch (how / 2 % 4) {
    case 0:
      Click(1);
      break;
    case 1: {
      TestMouseButton(1, 1);
      for (int32_t i = 1 + in.U8() % 3; i > 0; --i) {
        const int32_t dx = in.Number();
        TestMouseMotion(dx, in.Number() % 64);
      }
      TestMouseButton(1, 0);
      break;
    }
    case 2:
      TestMouseWheel(static_cast<int8_t>(how) / 16);
      break;
    default:
      TestMouseButton(1, 1);
      break;
  }
}

// ---- Multi-line text ---------------------------------------------------------------------

// Megabytes of lines of any bytes, now and then.
const char* PickAreaText(Bytes& in) {
  static std::string big;
  if (in.U8() % 16 != 0) return PickControlText(in);
  big.assign((size_t{1} + in.U8() % 3) << 20, 'a');
  for (size_t i = 0; i < big.size(); i += 61)
    big[i] = static_cast<char>(in.U8() % 4 == 0 ? '\n' : ' ');
  return big.c_str();
}

void TextAreaStep(Bytes& in, Run& run) {
  const Control area = PickKind(in, run, ControlTextArea);
  switch (in.U8() % 6) {
    case 0:
      SetControlText(area, PickAreaText(in));
      break;
    case 1:
      SetControlValue(area, in.Number());
      break;
    case 2: {
      // The clipboard of any bytes or megabytes, pasted into the focused area.
      static std::string huge;
      const bool big = in.U8() % 8 == 0;
      if (big && huge.empty()) huge.assign(size_t{3} << 20, 'p');
      SysSetClipboardText(big ? huge.c_str() : PickControlText(in));
      FocusForKeys(run, area);
      PressKey(run, KeyLeftCtrl, true);
      HoldKey(run, KeyV, true);
      HoldKey(run, KeyV, false);
      PressKey(run, KeyLeftCtrl, false);
      break;
    }
    case 3:
      FocusForKeys(run, area);
      TypeText(in);
      break;
    case 4:
      FocusForKeys(run, area);
      TapKey(in, run);
      break;
    default:
      FocusForKeys(run, area);
      AimMouseAt(in, area);
      break;
  }
}

void NewControlStep(Bytes& in, Run& run) {
  static constexpr int32_t kinds[] = {ControlTreeView, ControlTable, ControlTextArea};
  switch (in.U8() % 12) {
    case 0:
      CreateOfType(in, run, kinds[in.U8() % std::size(kinds)]);
      break;
    case 1:
    case 2:
      LayoutBoxStep(in, run);
      break;
    case 3: {
      const Control control = PickControl(in, run);
      const uintptr_t mode = in.U8() % HostileModes;
      SetControlCallback(control, FuzzHostileCallback, reinterpret_cast<void*>(mode));
      break;
    }
    case 4:
      TreeStep(in, run);
      break;
    case 5:
    case 6:
      TableCalls(in, run);
      break;
    case 7:
      TableMouse(in, run);
      break;
    case 8:
      TextAreaStep(in, run);
      break;
    case 10: {
      const Control control = PickKind(in, run, kinds[in.U8() % std::size(kinds)]);
      FocusForKeys(run, control);
      TapKey(in, run);
      break;
    }
    case 11: {
      const Control control = PickKind(in, run, kinds[in.U8() % std::size(kinds)]);
      FocusForKeys(run, control);
      AimMouseAt(in, control);
      break;
    }
    default:
      // A layout step with what places it again: a hide or a text.
      LayoutBoxStep(in, run);
      if (in.U8() % 2 != 0) {
        EnableOrHide(in, run);
      } else {
        SetText(in, run);
      }
      break;
  }
}

}  // namespace

std::vector<ScreenWindow*> BoxWindows(const Run& run) {
  std::vector<ScreenWindow*> windows;
  for (const Control box : run.controls.boxes) {
    ScreenWindow* window = GetControlWindow(box);
    if (window != nullptr) windows.push_back(window);
  }
  return windows;
}

// The newer controls' and the layout's steps take the top eighth of the
// numbers, so that the older ones keep the numbers the seeds were written with.
void ControlStep(Bytes& in, Run& run) {
  const uint8_t step = in.U8();
  if (step >= 224) {
    NewControlStep(in, run);
    return;
  }
  switch (step % 24) {
    case 0:
    case 1:
      Create(in, run);
      break;
    case 2:
      SetNumber(in, run);
      break;
    case 3:
      SetRange(in, run);
      break;
    case 4:
      SetText(in, run);
      break;
    case 5:
      AddLines(in, run);
      break;
    case 6:
      ClearLines(in, run);
      break;
    case 7:
      EnableOrHide(in, run);
      break;
    case 8:
      Remove(in, run);
      break;
    case 9:
      Move(in, run);
      break;
    case 10:
      Focus(in, run);
      break;
    case 11:
      SetCallback(in, run);
      break;
    case 12: {
      const uint8_t on = in.U8();
      SetControlNavigation(on & 1, on & 2);
      if (on & 4) {
        SetControlColors(PickColors(in, run));
        ++run.colorChanges;
      }
      break;
    }
    case 13:
      TapKey(in, run);
      break;
    case 14:
      TypeText(in);
      break;
    case 15:
      AimMouse(in, run);
      break;
    case 16: {
      const uint8_t pick = in.U8();
      if (pick % 2 != 0) {
        CheckControlAt(in, run);
      } else if (pick % 4 == 0) {
        ReadLatches(in, run);
      } else if (pick % 8 == 2) {
        Scroll(in, run);
      } else {
        SetLayer(in, run);
      }
      break;
    }
    case 17:
      MenuStep(in, run);
      break;
    case 18:
      ComboStep(in, run);
      break;
    case 19:
      ContextMenuStep(in, run);
      break;
    case 20:
      BoxStep(in, run);
      break;
    case 21:
      TooltipStep(in, run);
      break;
    case 22:
      DragStep(in, run);
      break;
    default:
      if (in.U8() % 2 != 0) {
        CheckDrawingAgain(PickWindow(in, run), run);
      } else {
        LayOut(in);
      }
      break;
  }
}

int64_t OverlaySprites() { return GetPopupCount() + TestTooltipShown(); }

void ForgetControlsOf(Run& run, const ScreenWindow* window) {
  // The handles are gathered first, because NoteGone erases from the live list and would upset a
  // loop over it.
  std::vector<Control> went;
  for (const TrackedControl& t : run.controls.live) {
    if (t.window == window) went.push_back(t.id);
  }
  for (Control control : went) NoteGone(run, control);
}

void ForgetAllControls(Run& run) {
  // Both lists are checked now, while their handles still belong to controls that went; once
  // handles are given out again they could name new controls.
  for (const TrackedControl& t : run.controls.live) CheckGone(t.id);
  for (Control control : run.controls.unchecked) CheckGone(control);
  // The gone list is emptied too, or Create would report a reused handle as given out twice.
  run.controls = {};
}

void StartControlFuzz() {
  imageSprite = GfxCreateSprite(ImageSide, ImageSide);
  // Without a sprite or a drawing target the fuzzer goes on: images then get null or a sprite left
  // unpainted. When it works, the upper 12 of the 24 rows are filled.
  if (imageSprite != nullptr && GfxBeginDraw(GfxSpriteTarget(imageSprite)) != 0) {
    GfxFillRect(0, 0, ImageSide, ImageSide / 2, 0x3060C0);
    GfxEndDraw();
  }
}

int32_t ResetControls() {
  // The tables go first. If that is refused, the state stays as it is and 0 tells the caller.
  if (TestFreeControlTables() == 0) return 0;
  Controls = ControlsState{};
  return 1;
}
