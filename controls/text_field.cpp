#include <cstring>

#include "controls/control_record.h"
#include "controls/text_candidates.h"
#include "controls/text_clean.h"
#include "controls/text_edit.h"

// A text field: one line in a sunken box, kept in a TextEdit and scrolled
// sideways so that the caret stays in view. The focused field of the active
// window shows the input method's composition at its caret, underlined and
// not yet part of the text, until the input method commits it as typed text.

static_assert(ModShift == TextEditShift && ModCtrl == TextEditCtrl);

static constexpr int32_t Bevel = 2;
static constexpr int32_t Inset = 4;            // the box's side to the text: the bevel and a margin
static constexpr int32_t ComposedBytes = 256;  // the most the platform composes, with the NUL
static constexpr int32_t PastedBytes = 4096;   // what a paste reads; the limit cuts it again

struct FieldState {
  TextEdit edit;
  int32_t scroll;                // pixels of the line left of the view
  int32_t dragging;              // the press went to the text: moving the mouse selects
  char composed[ComposedBytes];  // the composition as last drawn, as the platform gave it
  int32_t composedCursor;
  int32_t composedSelection;
  CaretMark mark;        // the caret's blink and place, the input method's window beside it
  int32_t caretHeight;   // as last drawn
  ControlInsets insets;  // from the box's sides to the text, as last drawn
};

static FieldState& StateOf(const ControlRecord& control) {
  return *static_cast<FieldState*>(control.state);
}

static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
static int32_t Clamp32(int64_t v) {
  return static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : (v > INT32_MAX ? INT32_MAX : v));
}
static int32_t Bytes(const char* text) {
  const size_t bytes = std::strlen(text);
  return bytes > INT32_MAX ? INT32_MAX : static_cast<int32_t>(bytes);
}

// ---- The composition ---------------------------------------------------------------

struct Composing {
  const char* text;
  int32_t cursor, selection;  // bytes, as the platform keeps them inside the text
};

static Composing CurrentComposition() {
  return {InputCompositionText(), InputCompositionCursor(), InputCompositionSelection()};
}

static bool SameComposition(const FieldState& state, const Composing& composing) {
  return std::strncmp(state.composed, composing.text, ComposedBytes) == 0 &&
         state.composedCursor == composing.cursor && state.composedSelection == composing.selection;
}

static void RememberComposition(FieldState& state, const Composing& composing) {
  std::strncpy(state.composed, composing.text, ComposedBytes - 1);
  state.composed[ComposedBytes - 1] = '\0';
  state.composedCursor = composing.cursor;
  state.composedSelection = composing.selection;
}

// ---- What the field shows ------------------------------------------------------------

// The text, or while composing the text with the composition in place of the
// selection (where committing will put it); offsets in bytes of text.
struct ShownLine {
  char text[kTextEditMaxBytes + ComposedBytes];
  int32_t caret;
  int32_t selectionStart, selectionEnd;  // highlighted
  int32_t composedStart, composedEnd;    // underlined
  int32_t convertedStart, convertedEnd;  // underlined twice: what the input method converts
};

static void ShowText(const TextEdit& edit, bool focused, ShownLine& line) {
  std::memcpy(line.text, edit.text, static_cast<size_t>(edit.length) + 1);
  line.caret = edit.caret;
  // The selection shows while the field has the focus.
  line.selectionStart = focused ? Min(edit.caret, edit.anchor) : edit.caret;
  line.selectionEnd = focused ? Max(edit.caret, edit.anchor) : edit.caret;
  line.composedStart = line.composedEnd = line.convertedStart = line.convertedEnd = 0;
}

// The composition's bytes cleaned as typed text is, and where its caret and
// selection fall in the cleaned bytes.
static int32_t CleanComposed(const Composing& composing, char* out, int32_t* cursor,
                             int32_t* selectionEnd) {
  const int32_t bytes = static_cast<int32_t>(strnlen(composing.text, ComposedBytes - 1));
  const int32_t at = Min(Max(composing.cursor, 0), bytes);
  const int32_t end = Min(at + Max(Min(composing.selection, bytes), 0), bytes);
  char scratch[ComposedBytes];
  *cursor = CleanText(composing.text, at, scratch, ComposedBytes - 1, ComposedBytes);
  *selectionEnd = CleanText(composing.text, end, scratch, ComposedBytes - 1, ComposedBytes);
  return CleanText(composing.text, bytes, out, ComposedBytes - 1, ComposedBytes);
}

static void ShowComposition(const TextEdit& edit, const Composing& composing, ShownLine& line) {
  char piece[ComposedBytes];
  int32_t cursor = 0, converted = 0;
  const int32_t n = CleanComposed(composing, piece, &cursor, &converted);
  const int32_t start = Min(edit.caret, edit.anchor), end = Max(edit.caret, edit.anchor);
  std::memcpy(line.text, edit.text, static_cast<size_t>(start));
  std::memcpy(line.text + start, piece, static_cast<size_t>(n));
  std::memcpy(line.text + start + n, edit.text + end, static_cast<size_t>(edit.length - end) + 1);
  line.caret = line.selectionStart = line.selectionEnd = start + cursor;
  line.composedStart = start;
  line.composedEnd = start + n;
  line.convertedStart = start + cursor;
  line.convertedEnd = start + converted;
}

static void KeepCaretInView(FieldState& state, const ShownLine& line, int32_t view) {
  const int64_t caret = GfxTextWidthBytes(line.text, line.caret);
  const int64_t most = int64_t{GfxTextWidth(line.text)} + 1 - view;
  int64_t scroll = state.scroll < most ? state.scroll : (most > 0 ? most : 0);
  if (caret < scroll) scroll = caret;
  if (caret >= scroll + view) scroll = caret - view + 1;
  state.scroll = Clamp32(scroll);
}

// ---- Drawing ----------------------------------------------------------------------------

// Where the line's top-left corner stands in the window's sprite.
struct LinePlace {
  int64_t x, y;
  int32_t height;
};

// Keeps drawing inside a rectangle of the sprite that is also inside the
// box's text area and the client area.
static void ClipTo(const ControlRecord& control, const ControlCanvas& canvas, int64_t left,
                   int64_t top, int64_t right, int64_t bottom) {
  const int64_t clientLeft = int64_t{canvas.x} - control.x;
  const int64_t clientTop = int64_t{canvas.y} - control.y;
  const int64_t clientRight = clientLeft + GetWindowClientWidth(control.window);
  const int64_t clientBottom = clientTop + GetWindowClientHeight(control.window);
  auto most = [](int64_t a, int64_t b, int64_t c) {
    return a > b ? (a > c ? a : c) : (b > c ? b : c);
  };
  auto least = [](int64_t a, int64_t b, int64_t c) {
    return a < b ? (a < c ? a : c) : (b < c ? b : c);
  };
  const ControlInsets& in = StateOf(control).insets;
  left = most(left, int64_t{canvas.x} + in.left, clientLeft);
  top = most(top, int64_t{canvas.y} + in.top, clientTop);
  right = least(right, int64_t{canvas.x} + canvas.width - in.right, clientRight);
  bottom = least(bottom, int64_t{canvas.y} + canvas.height - in.bottom, clientBottom);
  if (right <= left || bottom <= top) {
    GfxSetClip(0, 0, 0, 0);
    return;
  }
  GfxSetClip(Clamp32(left), Clamp32(top), Clamp32(right - left), Clamp32(bottom - top));
}

static void ClipToText(const ControlRecord& control, const ControlCanvas& canvas) {
  ClipTo(control, canvas, canvas.x, canvas.y, int64_t{canvas.x} + canvas.width,
         int64_t{canvas.y} + canvas.height);
}

static void DrawLineText(const ShownLine& line, const LinePlace& place, uint32_t color) {
  DrawTextAt(line.text, Clamp32(place.x), Clamp32(place.y), color);
}

static void FillAcross(const ShownLine& line, const LinePlace& place, int32_t from, int32_t to,
                       int32_t row, int32_t rows, uint32_t color) {
  const int64_t left = place.x + GfxTextWidthBytes(line.text, from);
  const int64_t right = place.x + GfxTextWidthBytes(line.text, to);
  GfxFillRect(Clamp32(left), Clamp32(place.y + row), Clamp32(right - left), rows, color);
}

// The selected part drawn again over its highlight, in the selection's
// colors or the theme's selection.
static void DrawSelection(const ControlRecord& control, const ControlCanvas& canvas,
                          const ShownLine& line, const LinePlace& place) {
  if (line.selectionStart == line.selectionEnd) return;
  const int64_t left = place.x + GfxTextWidthBytes(line.text, line.selectionStart);
  const int64_t right = place.x + GfxTextWidthBytes(line.text, line.selectionEnd);
  ClipTo(control, canvas, left, place.y, right, place.y + place.height);
  const ThemeSlice* slice =
      DrawThemedPart(ThemeSelection, ThemeNormal,
                     {Clamp32(left), Clamp32(place.y), Clamp32(right - left), place.height});
  if (slice == nullptr)
    FillAcross(line, place, line.selectionStart, line.selectionEnd, 0, place.height,
               ControlColor(ControlColorSelection));
  DrawLineText(line, place, ThemedText(slice, ControlColor(ControlColorSelectionText)));
  ClipToText(control, canvas);
}

// The composition underlined along the line box's last row, the part being
// converted along the row above too.
static void DrawUnderlines(const ShownLine& line, const LinePlace& place) {
  const uint32_t color = ControlColor(ControlColorCaret);
  FillAcross(line, place, line.composedStart, line.composedEnd, place.height - 1, 1, color);
  FillAcross(line, place, line.convertedStart, line.convertedEnd, place.height - 2, 1, color);
}

static void DrawCaret(FieldState& state, const ControlCanvas& canvas, const ShownLine& line,
                      const LinePlace& place) {
  const int64_t x = place.x + GfxTextWidthBytes(line.text, line.caret);
  state.mark.x = Clamp32(x - canvas.x);
  state.mark.y = Clamp32(place.y - canvas.y);
  state.caretHeight = place.height;
  if (canvas.focused == 0 || !CaretShown(state.mark)) return;
  // The theme's caret is as wide as its rectangle in the image, or 1.
  const ThemeSlice* slice = GetThemeSlice(ThemeCaret, ThemeNormal);
  if (slice == nullptr) {
    GfxFillRect(Clamp32(x), Clamp32(place.y), 1, place.height, ControlColor(ControlColorCaret));
    return;
  }
  const int32_t width = slice->image != nullptr && slice->width > 0 ? slice->width : 1;
  DrawThemeSlice(slice, Clamp32(x), Clamp32(place.y), width, place.height);
}

// The box: the theme's text field in the control's state, its padding
// holding the text, else sunken in the field color.
static const ThemeSlice* DrawBox(ControlRecord& control, const ControlCanvas& canvas) {
  FieldState& state = StateOf(control);
  const ThemeSlice* slice = DrawThemedPart(ThemeTextField, ThemeStateOf(LookOf(control, canvas)),
                                           {canvas.x, canvas.y, canvas.width, canvas.height});
  state.insets =
      slice != nullptr ? ThemedInsets(slice, 0) : ControlInsets{Inset, Bevel, Inset, Bevel};
  if (slice != nullptr) return slice;
  GfxFillRect(canvas.x, canvas.y, canvas.width, canvas.height,
              ControlColor(IsEnabled(control) ? ControlColorField : ControlColorDisabledFace));
  DrawSunkenBevel(control, canvas.x, canvas.y, canvas.width, canvas.height);
  return nullptr;
}

static void DrawField(ControlRecord& control, const ControlCanvas& canvas) {
  FieldState& state = StateOf(control);
  const bool enabled = IsEnabled(control);
  const ThemeSlice* slice = DrawBox(control, canvas);
  UseFieldsFont();
  // What is shown.
  const bool focused = canvas.focused != 0;
  const Composing composing = focused ? CurrentComposition() : Composing{"", 0, 0};
  ShownLine line;
  if (composing.text[0] != '\0') {
    ShowComposition(state.edit, composing, line);
  } else {
    ShowText(state.edit, focused, line);
  }
  RememberComposition(state, composing);
  // Where.
  const ControlInsets& in = state.insets;
  KeepCaretInView(state, line, Max(Clamp32(int64_t{canvas.width} - in.left - in.right), 1));
  LinePlace place;
  place.height = GfxTextLineHeight();
  place.x = int64_t{canvas.x} + in.left - state.scroll;
  // A theme's text is centred between its paddings, the built-in one in the box.
  const int64_t top = slice != nullptr ? in.top : 0;
  const int64_t room =
      slice != nullptr ? int64_t{canvas.height} - in.top - in.bottom : canvas.height;
  place.y = int64_t{canvas.y} + top + (room - place.height) / 2;
  // The line, its highlight, underlines and caret.
  ClipToText(control, canvas);
  DrawLineText(
      line, place,
      ThemedText(slice, ControlColor(enabled ? ControlColorFieldText : ControlColorDisabledText)));
  DrawSelection(control, canvas, line, place);
  DrawUnderlines(line, place);
  DrawCaret(state, canvas, line, place);
}

// ---- The frame: composition and the candidate window --------------------------------------

// The candidates stand as tall as the caret was last drawn.
static int32_t CaretHeight(const ControlRecord& control) { return StateOf(control).caretHeight; }

// The composition changes between frames without an event.
static void FieldFrame(ControlRecord& control) {
  FieldState& state = StateOf(control);
  FollowComposition(control, !SameComposition(state, CurrentComposition()), state.mark,
                    CaretHeight);
}

static int32_t FieldFocus(ControlRecord& control, int32_t gained) {
  FieldState& state = StateOf(control);
  state.dragging = 0;
  return FollowTextFocus(control, gained, state.mark);
}

// ---- Keys -----------------------------------------------------------------------------------

static int32_t Moved(FieldState& state, int32_t moved) {
  if (moved == 0) return ControlUsed;
  RestartBlink(state.mark);
  return ControlUsed | ControlRedraw;
}

static int32_t Edited(FieldState& state, int32_t changed) {
  if (changed == 0) return ControlUsed;
  RestartBlink(state.mark);
  return ControlUsed | ControlRedraw | ControlNotifyChanged;
}

static int32_t Paste(FieldState& state) {
  char pasted[PastedBytes];
  const int32_t bytes = SysGetClipboardText(pasted, sizeof pasted);
  return Edited(state, TextEditInsert(&state.edit, pasted, bytes));
}

// Cutting deletes only once the clipboard took the text.
static int32_t CopyOrCut(FieldState& state, bool cut) {
  char copied[kTextEditMaxBytes + 1];
  if (TextEditCopy(&state.edit, copied, sizeof copied) == 0) return ControlUsed;
  if (SysSetClipboardText(copied) == 0 || !cut) return ControlUsed;
  return Edited(state, TextEditCut(&state.edit, copied, sizeof copied) > 0 ? 1 : 0);
}

// Ctrl with C, X or V; 0 for the other keys.
static int32_t ClipboardKey(FieldState& state, int32_t scanCode) {
  if (scanCode == KeyC) return CopyOrCut(state, false);
  if (scanCode == KeyX) return CopyOrCut(state, true);
  if (scanCode == KeyV) return Paste(state);
  return 0;
}

static int32_t EditKey(FieldState& state, const WindowInput& input, int32_t modifiers) {
  switch (TextEditKey(&state.edit, input.scanCode, modifiers & (ModShift | ModCtrl))) {
    case TextEditHandled:
      return ControlUsed;
    case TextEditMoved:
      return Moved(state, 1);
    case TextEditChanged:
      return Edited(state, 1);
    // A held Enter submits once and a held Escape leaves once. What was
    // typed after Enter in the same frame waits for the next one, so that
    // the line a program reads after the frame is the line at Enter.
    case TextEditSubmit:
      if (input.repeat != 0) return ControlUsed;
      PutOffFrameKeys();
      return ControlUsed | ControlNotifySubmitted;
    case TextEditLeave:
      return input.repeat != 0 ? ControlUsed : ControlUsed | ControlLeave;
    default:
      return (modifiers & ModCtrl) == 0 && TextEditKeyMakesText(input.scanCode) ? ControlUsed : 0;
  }
}

static int32_t FieldKey(ControlRecord& control, const WindowInput& input, int32_t modifiers) {
  FieldState& state = StateOf(control);
  if (input.type == WindowEventText) {
    const char* text = input.text != nullptr ? input.text : "";
    return Edited(state, TextEditInsert(&state.edit, text, Bytes(text)));
  }
  if (input.type != WindowEventKeyDown) return 0;
  const int32_t clipboard = (modifiers & ModCtrl) != 0 ? ClipboardKey(state, input.scanCode) : 0;
  return clipboard != 0 ? clipboard : EditKey(state, input, modifiers);
}

// ---- The mouse --------------------------------------------------------------------------------

// The byte offset in the text nearest to x in the control, as last drawn.
static int32_t OffsetAt(const FieldState& state, int32_t x) {
  UseFieldsFont();  // measured in the font it is drawn in
  return GfxTextOffsetAt(state.edit.text, Clamp32(int64_t{x} - state.insets.left + state.scroll));
}

// A double press selects the word, which stays selected as the mouse moves on.
static int32_t Press(FieldState& state, const ControlMouse& mouse) {
  const int32_t at = OffsetAt(state, mouse.x);
  state.dragging = mouse.clicks == 2 ? 0 : 1;
  if (mouse.clicks == 2) return TextEditSelectWordAt(&state.edit, at);
  if ((HeldModifiers() & ModShift) != 0) return TextEditDragTo(&state.edit, at);
  return TextEditClickAt(&state.edit, at);
}

// A drag past either end selects what lies beyond it, which the drawing
// then scrolls into view.
static int32_t FieldMouse(ControlRecord& control, const ControlMouse& mouse) {
  FieldState& state = StateOf(control);
  switch (mouse.type) {
    case WindowEventPress:
      return Moved(state, Press(state, mouse));
    case WindowEventMotion:
      if (state.dragging == 0) return 0;
      return Moved(state, TextEditDragTo(&state.edit, OffsetAt(state, mouse.x)));
    case WindowEventRelease:
      state.dragging = 0;
      return ControlUsed;
    default:
      return 0;
  }
}

// ---- Values -------------------------------------------------------------------------------

static int32_t SetFieldText(ControlRecord& control, const char* text) {
  if (text == nullptr) text = "";
  FieldState& state = StateOf(control);
  RestartBlink(state.mark);
  return TextEditSetText(&state.edit, text, Bytes(text));
}

static const char* GetFieldText(const ControlRecord& control) { return StateOf(control).edit.text; }

const ControlKind TextFieldKind = {
    .focusable = 1,
    .typing = 1,
    .draw = DrawField,
    .mouse = FieldMouse,
    .key = FieldKey,
    .focus = FieldFocus,
    .frame = FieldFrame,
    .setText = SetFieldText,
    .getText = GetFieldText,
};

Control CreateTextField(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                        int32_t maxCharacters) {
  if (maxCharacters < 1 || maxCharacters > kTextEditMaxCodePoints) return 0;
  auto* state = static_cast<FieldState*>(SysAlloc(sizeof(FieldState)));
  if (state == nullptr) return 0;
  TextEditInit(&state->edit, maxCharacters);
  state->insets = {Inset, Bevel, Inset, Bevel};
  RestartBlink(state->mark);
  const Control field = AddControl(window, ControlTextField, x, y, width, height, nullptr, state);
  if (field != 0) FindControl(field)->option = maxCharacters;  // its preferred width
  return field;
}
