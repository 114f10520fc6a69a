#include "controls/text_area.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "controls/scroll_model.h"
#include "controls/text_candidates.h"
#include "controls/text_clean.h"
#include "controls/text_edit.h"
#include "controls/text_edit_internal.h"

// A multi-line text field: text in a box like the one-line field's, wrapped
// at spaces to the width left of a vertical scroll bar, a caret and a
// selection moved by the keys and the mouse, the clipboard, undo and redo.
// Enter makes a new line; Tab leaves as from any control, Escape gives the
// focus up. The rows are wrapped once and then again only around each edit
// (text_area_rows.cpp), and only the rows that show are drawn, so that a
// frame after a keystroke costs the same in a long text as in a short one.
// The view follows the caret after the keys, the mouse's selection and edits;
// the wheel and the bar scroll it alone.

using textedit::IsWordByte;
using textedit::NextCharacter;
using textedit::NextWordStart;
using textedit::PreviousCharacter;
using textedit::PreviousWordStart;

static constexpr int32_t Bevel = 2;
static constexpr int32_t Inset = 4;            // the box's side to the text, as the field's
static constexpr int32_t BarGap = 2;           // between the text and the bar
static constexpr int32_t ComposedBytes = 256;  // the most the platform composes, with the NUL

struct AreaState {
  AreaText text;
  int32_t caret, anchor;  // the selection is [min, max)
  int32_t goalX;          // where Up and Down aim along a row; -1 to take the caret's
  AreaRows rows;
  AreaHistory history;
  ScrollModel bar;               // its position is the row at the top
  int32_t lineHeight;            // as last drawn
  int32_t reveal;                // the caret is to come into view at the next fitting
  int32_t dragging;              // the press went to the text: moving the mouse selects
  char composed[ComposedBytes];  // the composition as last drawn
  int32_t composedCursor;
  CaretMark mark;  // the caret's blink and place, the input method's window beside it
};

static AreaState& StateOf(const ControlRecord& control) {
  return *static_cast<AreaState*>(control.state);
}

static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
static int32_t SelectionStart(const AreaState& s) { return Min(s.caret, s.anchor); }
static int32_t SelectionEnd(const AreaState& s) { return Max(s.caret, s.anchor); }

// ---- Geometry ------------------------------------------------------------------------

// From the box's sides to the text: the theme's text field padding, else the field's.
static ControlInsets Insets() {
  const ThemeSlice* slice = GetThemeSlice(ThemeTextField, ThemeNormal);
  return slice != nullptr ? ThemedInsets(slice, 0) : ControlInsets{Inset, Bevel, Inset, Bevel};
}

static ControlRect BarRect(const ControlRecord& control) {
  return EmbeddedBarRect(0, 0, control.width, control.height);
}

// The text's rectangle in the control, at least a pixel each way.
static ControlRect TextRect(const ControlRecord& control) {
  const ControlInsets in = Insets();
  const int64_t width = int64_t{BarRect(control).x} - BarGap - in.left;
  const int64_t height = int64_t{control.height} - in.top - in.bottom;
  return {in.left, in.top, width > 1 ? ClampInt32(width) : 1, height > 1 ? ClampInt32(height) : 1};
}

static int32_t LineHeightOf(const AreaState& s) { return RowHeight(s.lineHeight); }

static int32_t RowsShownIn(const ControlRecord& control) {
  const int32_t rows = TextRect(control).height / LineHeightOf(StateOf(control));
  return rows > 1 ? rows : 1;
}

// ---- The rows and the view -----------------------------------------------------------------

// Wraps the rows when the width or the look changed since, and sets the
// bar's range; brings the caret into view when it moved. The fields' font
// is the current one after it.
static void Fit(const ControlRecord& control) {
  AreaState& s = StateOf(control);
  UseFieldsFont();
  const int32_t width = TextRect(control).width;
  if (s.rows.wrapWidth != width || s.rows.wrapLook != Controls.lookEpoch) {
    s.rows.wrapLook = Controls.lookEpoch;
    WrapAllRows(s.rows, s.text, width);
  }
  const int32_t shown = RowsShownIn(control);
  SetScrollRange(s.bar, s.rows.count - shown, shown);
  if (s.reveal == 0) return;
  s.reveal = 0;
  const int32_t row = RowOf(s.rows, s.caret);
  if (row < s.bar.position) ScrollTo(s.bar, row);
  if (row >= int64_t{s.bar.position} + shown) ScrollTo(s.bar, int64_t{row} - shown + 1);
}

// The row's shown bytes cut out in place for a call, then put back.
template <typename Use>
static auto WithRow(AreaState& s, int32_t row, Use use) {
  const int32_t start = RowStart(s.rows, row), end = RowTextEnd(s.rows, s.text, row);
  const char after = s.text.bytes[end];
  s.text.bytes[end] = '\0';
  const auto result = use(s.text.bytes + start);
  s.text.bytes[end] = after;
  return result;
}

// How far from the row's left end the offset on it stands.
static int32_t XOf(AreaState& s, int32_t row, int32_t offset) {
  const int32_t start = RowStart(s.rows, row);
  return GfxTextWidthBytes(s.text.bytes + start, offset - start);
}

// The caret's place on the row nearest to x from its left end.
static int32_t OffsetOnRow(AreaState& s, int32_t row, int32_t x) {
  const int32_t start = RowStart(s.rows, row);
  const int32_t at =
      start + WithRow(s, row, [x](const char* text) { return GfxTextOffsetAt(text, x); });
  return Min(at, RowLastCaret(s.rows, s.text, row));
}

// ---- Editing --------------------------------------------------------------------------------

static int32_t Grow(AreaText& text, int64_t length) {
  if (length + 1 <= text.capacity) return 1;
  int64_t grown = text.capacity > 0 ? text.capacity : 64;
  while (grown < length + 1) grown *= 2;
  auto* bytes = static_cast<char*>(SysRealloc(text.bytes, static_cast<size_t>(grown)));
  if (bytes == nullptr) return 0;
  text.bytes = bytes;
  text.capacity = ClampInt32(grown);
  return 1;
}

// Replaces [start, end) of the text by n clean bytes, without a record;
// the caret after them. 0 when memory runs out.
static int32_t Splice(AreaState& s, int32_t start, int32_t end, const char* bytes, int32_t n) {
  const int64_t length = int64_t{s.text.length} - (end - start) + n;
  if (Grow(s.text, length) == 0) return 0;
  std::memmove(s.text.bytes + start + n, s.text.bytes + end,
               static_cast<size_t>(s.text.length - end) + 1);
  std::memcpy(s.text.bytes + start, bytes, static_cast<size_t>(n));
  s.text.length = static_cast<int32_t>(length);
  UseFieldsFont();  // the rows are measured in the font they are drawn in
  RewrapEdit(s.rows, s.text, start, end - start, n);
  s.caret = s.anchor = start + n;
  s.goalX = -1;
  s.reveal = 1;
  RestartBlink(s.mark);
  return 1;
}

// An edit the user made, which undo can take back; typing joins the typing
// before it. 1 when the text changed.
static int32_t Edit(AreaState& s, int32_t start, int32_t end, const char* bytes, int32_t n,
                    int32_t typing) {
  if (start == end && n == 0) return 0;
  if (Grow(s.text, int64_t{s.text.length} - (end - start) + n) == 0) return 0;
  RecordEdit(s.history, s.text, start, end - start, bytes, n, s.caret, s.anchor, typing);
  return Splice(s, start, end, bytes, n);
}

// Text from outside in place of the selection, cleaned and cut to the room left.
static int32_t InsertText(AreaState& s, const char* text, int32_t bytes, int32_t typing) {
  const int32_t start = SelectionStart(s), end = SelectionEnd(s);
  const int64_t room = int64_t{kAreaMaxBytes} - (s.text.length - (end - start));
  // Cleaning can grow a byte into three; the piece never passes the room.
  const int64_t most = Min(ClampInt32(int64_t{bytes} * 3), ClampInt32(room));
  if (most <= 0) return 0;
  auto* piece = static_cast<char*>(SysAlloc(static_cast<size_t>(most)));
  if (piece == nullptr) return 0;
  const int32_t n = CleanLines(text, bytes, piece, static_cast<int32_t>(most));
  const int32_t changed = n > 0 && Edit(s, start, end, piece, n, typing) != 0 ? 1 : 0;
  SysFree(piece);
  return changed;
}

static int32_t DeleteRange(AreaState& s, int32_t start, int32_t end) {
  return start < end ? Edit(s, start, end, "", 0, 0) : 0;
}

static int32_t DeleteSelection(AreaState& s) {
  return DeleteRange(s, SelectionStart(s), SelectionEnd(s));
}

static int32_t Undo(AreaState& s, bool redo) {
  const AreaStep* step = redo ? StepToRedo(s.history) : StepToUndo(s.history);
  if (step == nullptr) return 0;
  const AreaStep taken = *step;
  const int32_t ok =
      redo ? Splice(s, taken.at, taken.at + taken.removedBytes, taken.inserted, taken.insertedBytes)
           : Splice(s, taken.at, taken.at + taken.insertedBytes, taken.removed, taken.removedBytes);
  if (ok == 0) return 0;
  if (redo) {
    MarkRedone(s.history);
  } else {
    MarkUndone(s.history);
    s.caret = taken.caret;
    s.anchor = taken.anchor;
  }
  return 1;
}

// ---- Caret moves ------------------------------------------------------------------------------

// Caret to offset, the anchor with it unless extend; 1 when either moved.
static int32_t PlaceCaret(AreaState& s, int32_t offset, bool extend) {
  const bool moved = s.caret != offset || (!extend && s.anchor != offset);
  s.caret = offset;
  if (!extend) s.anchor = offset;
  EndTyping(s.history);
  s.reveal = 1;
  RestartBlink(s.mark);
  return moved ? 1 : 0;
}

// Rows up (negative) or down, aiming at the same x; past the first row the
// start, past the last the end.
static int32_t MoveRows(ControlRecord& control, int64_t by, bool extend) {
  AreaState& s = StateOf(control);
  Fit(control);
  const int32_t row = RowOf(s.rows, s.caret);
  if (s.goalX < 0) s.goalX = XOf(s, row, s.caret);
  const int64_t target = row + by;
  const int32_t goal = s.goalX;
  if (target < 0) return PlaceCaret(s, 0, extend);
  if (target >= s.rows.count) return PlaceCaret(s, s.text.length, extend);
  const int32_t moved = PlaceCaret(s, OffsetOnRow(s, static_cast<int32_t>(target), goal), extend);
  s.goalX = goal;
  return moved;
}

// A page: the caret and the view move by the rows the view shows.
static int32_t MovePage(ControlRecord& control, int32_t way, bool extend) {
  AreaState& s = StateOf(control);
  Fit(control);
  const int32_t page = RowsShownIn(control);
  ScrollTo(s.bar, int64_t{s.bar.position} + int64_t{way} * page);
  return MoveRows(control, int64_t{way} * page, extend);
}

static int32_t MoveAlong(AreaState& s, int32_t scanCode, bool ctrl, bool extend) {
  const char* text = s.text.bytes;
  int32_t to = s.caret;
  if (scanCode == KeyLeft) {
    to = ctrl ? PreviousWordStart(text, s.caret) : PreviousCharacter(text, s.caret);
    // A plain arrow ends a selection at the edge it points to.
    if (!ctrl && !extend && s.caret != s.anchor) to = SelectionStart(s);
  } else {
    to = ctrl ? NextWordStart(text, s.text.length, s.caret)
              : NextCharacter(text, s.text.length, s.caret);
    if (!ctrl && !extend && s.caret != s.anchor) to = SelectionEnd(s);
  }
  s.goalX = -1;
  return PlaceCaret(s, to, extend);
}

// Home and End go along the row; with Ctrl to the text's ends.
static int32_t MoveToEnd(ControlRecord& control, bool end, bool ctrl, bool extend) {
  AreaState& s = StateOf(control);
  s.goalX = -1;
  if (ctrl) return PlaceCaret(s, end ? s.text.length : 0, extend);
  Fit(control);
  const int32_t row = RowOf(s.rows, s.caret);
  return PlaceCaret(s, end ? RowLastCaret(s.rows, s.text, row) : RowStart(s.rows, row), extend);
}

static int32_t SelectAll(AreaState& s) {
  const bool moved = s.anchor != 0 || s.caret != s.text.length;
  s.anchor = 0;
  s.caret = s.text.length;
  EndTyping(s.history);
  return moved ? 1 : 0;
}

// The word (or run of other characters) at offset; at the end the run before it.
static int32_t SelectWordAt(AreaState& s, int32_t at) {
  const char* text = s.text.bytes;
  if (s.text.length == 0) return PlaceCaret(s, 0, false);
  const int32_t probe = at < s.text.length ? at : at - 1;
  if (text[probe] == '\n') return PlaceCaret(s, at, false);
  const bool word = IsWordByte(text[probe]);
  int32_t start = at, end = at;
  while (start > 0 && text[start - 1] != '\n' && IsWordByte(text[start - 1]) == word) --start;
  while (end < s.text.length && text[end] != '\n' && IsWordByte(text[end]) == word) ++end;
  PlaceCaret(s, start, false);
  return PlaceCaret(s, end, true) | 1;
}

// ---- Drawing ------------------------------------------------------------------------------------

struct Place {
  int64_t x, y;  // the first shown row's top-left corner in the sprite
  int32_t lineHeight;
};

// Drawing inside the part of the sprite that is in the rectangle, the text
// area and the client area.
static void ClipTo(const ControlRecord& control, const ControlCanvas& canvas, int64_t left,
                   int64_t top, int64_t right, int64_t bottom) {
  const ControlRect text = TextRect(control);
  const int64_t clientLeft = int64_t{canvas.x} - control.x;
  const int64_t clientTop = int64_t{canvas.y} - control.y;
  const int64_t l = std::max({left, int64_t{canvas.x} + text.x, clientLeft});
  const int64_t t = std::max({top, int64_t{canvas.y} + text.y, clientTop});
  const int64_t r = std::min({right, int64_t{canvas.x} + text.x + text.width,
                              clientLeft + GetWindowClientWidth(control.window)});
  const int64_t b = std::min({bottom, int64_t{canvas.y} + text.y + text.height,
                              clientTop + GetWindowClientHeight(control.window)});
  if (r <= l || b <= t) {
    GfxSetClip(0, 0, 0, 0);
    return;
  }
  GfxSetClip(ClampInt32(l), ClampInt32(t), ClampInt32(r - l), ClampInt32(b - t));
}

// The canvas's own clip: the control within the client area.
static void ClipToCanvas(const ControlRecord& control, const ControlCanvas& canvas) {
  const int64_t clientLeft = int64_t{canvas.x} - control.x;
  const int64_t clientTop = int64_t{canvas.y} - control.y;
  const int64_t l = std::max(int64_t{canvas.x}, clientLeft);
  const int64_t t = std::max(int64_t{canvas.y}, clientTop);
  const int64_t r =
      std::min(int64_t{canvas.x} + canvas.width, clientLeft + GetWindowClientWidth(control.window));
  const int64_t b = std::min(int64_t{canvas.y} + canvas.height,
                             clientTop + GetWindowClientHeight(control.window));
  if (r <= l || b <= t) {
    GfxSetClip(0, 0, 0, 0);
    return;
  }
  GfxSetClip(ClampInt32(l), ClampInt32(t), ClampInt32(r - l), ClampInt32(b - t));
}

// The selected part of a shown row: its highlight, its text again over it.
static void DrawRowSelection(const ControlRecord& control, const ControlCanvas& canvas,
                             AreaState& s, int32_t row, int64_t y, const Place& place) {
  const int32_t start = RowStart(s.rows, row);
  const int32_t end = row + 1 < s.rows.count ? RowStart(s.rows, row + 1) : s.text.length;
  const int32_t from = Max(SelectionStart(s), start), to = Min(SelectionEnd(s), end);
  if (from >= to) return;
  const int64_t left = place.x + XOf(s, row, from);
  // A selected newline shows as a little room after the row.
  const bool newline =
      to == end && end > start && s.text.bytes[end - 1] == '\n' && SelectionEnd(s) >= end;
  const int64_t right =
      place.x + XOf(s, row, Min(to, RowTextEnd(s.rows, s.text, row))) + (newline ? 4 : 0);
  if (right <= left) return;
  ClipTo(control, canvas, left, y, right, y + place.lineHeight);
  const ThemeSlice* slice = DrawThemedPart(ThemeSelection, ThemeNormal,
                                           DrawnRect(left, y, right - left, place.lineHeight));
  if (slice == nullptr)
    GfxFillRect(ClampInt32(left), ClampInt32(y), ClampInt32(right - left), place.lineHeight,
                ControlColor(ControlColorSelection));
  const uint32_t color = ThemedText(slice, ControlColor(ControlColorSelectionText));
  WithRow(s, row, [&](const char* text) {
    DrawTextAt(text, ClampInt32(place.x), ClampInt32(y), color);
    return 0;
  });
}

// The theme's caret is as wide as its rectangle in the image, or 1.
static void DrawCaretAt(int64_t x, int64_t y, int32_t height) {
  const ThemeSlice* slice = GetThemeSlice(ThemeCaret, ThemeNormal);
  if (slice == nullptr) {
    GfxFillRect(ClampInt32(x), ClampInt32(y), 1, height, ControlColor(ControlColorCaret));
    return;
  }
  const int32_t width = slice->image != nullptr && slice->width > 0 ? slice->width : 1;
  DrawThemeSlice(slice, ClampInt32(x), ClampInt32(y), width, height);
}

// The input method's composition over the text at the caret, underlined,
// with its own caret; it joins the text when the input method commits it.
static void DrawComposition(const ControlRecord& control, const ControlCanvas& canvas, int64_t x,
                            int64_t y, int32_t height, uint32_t textColor) {
  const char* composing = InputCompositionText();
  const int32_t bytes = static_cast<int32_t>(strnlen(composing, ComposedBytes - 1));
  char piece[ComposedBytes];
  const int32_t n = CleanText(composing, bytes, piece, ComposedBytes - 1, ComposedBytes);
  piece[n] = '\0';
  const int32_t cursor = Min(Max(InputCompositionCursor(), 0), bytes);
  char scratch[ComposedBytes];
  const int32_t at = CleanText(composing, cursor, scratch, ComposedBytes - 1, ComposedBytes);
  const int32_t width = GfxTextWidth(piece);
  ClipTo(control, canvas, x, y, x + width + 1, y + height);
  GfxFillRect(ClampInt32(x), ClampInt32(y), width + 1, height,
              ControlColor(IsEnabled(control) ? ControlColorField : ControlColorDisabledFace));
  DrawTextAt(piece, ClampInt32(x), ClampInt32(y), textColor);
  GfxFillRect(ClampInt32(x), ClampInt32(y + height - 1), width, 1, ControlColor(ControlColorCaret));
  if (canvas.focused != 0) DrawCaretAt(x + GfxTextWidthBytes(piece, at), y, height);
}

static void DrawRows(const ControlRecord& control, const ControlCanvas& canvas, AreaState& s,
                     const Place& place, uint32_t color) {
  const ControlRect text = TextRect(control);
  const int64_t clientTop = int64_t{canvas.y} - control.y;
  const int64_t clientBottom = clientTop + GetWindowClientHeight(control.window);
  const int64_t top = std::max(place.y, clientTop);
  const int64_t bottom = std::min(int64_t{canvas.y} + text.y + text.height, clientBottom);
  if (bottom <= top) return;
  const int64_t first = (top - place.y) / place.lineHeight;
  const int64_t last = (bottom - 1 - place.y) / place.lineHeight;
  const bool selecting = canvas.focused != 0 && s.caret != s.anchor;
  for (int64_t shown = first; shown <= last; ++shown) {
    const int64_t row = s.bar.position + shown;
    if (row >= s.rows.count) break;
    const int64_t y = place.y + shown * place.lineHeight;
    ClipTo(control, canvas, place.x, y, INT64_MAX, y + place.lineHeight);
    WithRow(s, static_cast<int32_t>(row), [&](const char* bytes) {
      DrawTextAt(bytes, ClampInt32(place.x), ClampInt32(y), color);
      return 0;
    });
    if (selecting) DrawRowSelection(control, canvas, s, static_cast<int32_t>(row), y, place);
  }
}

// The caret where it stands on its row, remembered for the input method.
static void DrawCaret(const ControlRecord& control, const ControlCanvas& canvas, AreaState& s,
                      const Place& place, uint32_t color) {
  const int32_t row = RowOf(s.rows, s.caret);
  const int64_t x = place.x + XOf(s, row, s.caret);
  const int64_t y = place.y + (int64_t{row} - s.bar.position) * place.lineHeight;
  s.mark.x = ClampInt32(x - canvas.x);
  s.mark.y = ClampInt32(y - canvas.y);
  const char* composing = canvas.focused != 0 ? InputCompositionText() : "";
  std::strncpy(s.composed, composing, ComposedBytes - 1);
  s.composed[ComposedBytes - 1] = '\0';
  s.composedCursor = InputCompositionCursor();
  if (composing[0] != '\0') {
    DrawComposition(control, canvas, x, y, place.lineHeight, color);
    return;
  }
  if (canvas.focused == 0 || !CaretShown(s.mark)) return;
  ClipTo(control, canvas, x, y, x + place.lineHeight, y + place.lineHeight);
  DrawCaretAt(x, y, place.lineHeight);
}

// The box as the one-line field's: the theme's text field in the control's
// state, else sunken in the field color; the bar inside it at the right.
static void DrawArea(ControlRecord& control, const ControlCanvas& canvas) {
  AreaState& s = StateOf(control);
  UseFieldsFont();
  s.lineHeight = RowHeight(GfxTextLineHeight());
  Fit(control);
  const ControlRect box = DrawnRect(canvas.x, canvas.y, canvas.width, canvas.height);
  const ThemeSlice* slice =
      DrawThemedPart(ThemeTextField, ThemeStateOf(LookOf(control, canvas)), box);
  if (slice == nullptr)
    GfxFillRect(box.x, box.y, box.width, box.height,
                ControlColor(IsEnabled(control) ? ControlColorField : ControlColorDisabledFace));
  const ControlRect text = TextRect(control);
  const Place place = {int64_t{canvas.x} + text.x, int64_t{canvas.y} + text.y, s.lineHeight};
  const uint32_t color = ThemedText(
      slice, ControlColor(IsEnabled(control) ? ControlColorFieldText : ControlColorDisabledText));
  DrawRows(control, canvas, s, place, color);
  DrawCaret(control, canvas, s, place, color);
  ClipToCanvas(control, canvas);
  if (slice == nullptr) DrawSunkenBevel(control, box.x, box.y, box.width, box.height);
  DrawScrollBar(control, s.bar, EmbeddedBarRect(canvas.x, canvas.y, canvas.width, canvas.height),
                canvas.pressed);
}

// ---- The frame: composition and the candidate window --------------------------------------------

// The candidates stand a row tall beside the caret.
static int32_t CaretHeight(const ControlRecord& control) { return LineHeightOf(StateOf(control)); }

static void AreaFrame(ControlRecord& control) {
  AreaState& s = StateOf(control);
  const bool changed = std::strncmp(s.composed, InputCompositionText(), ComposedBytes - 1) != 0 ||
                       s.composedCursor != InputCompositionCursor();
  FollowComposition(control, changed, s.mark, CaretHeight);
}

static int32_t AreaFocus(ControlRecord& control, int32_t gained) {
  AreaState& s = StateOf(control);
  s.dragging = 0;
  return FollowTextFocus(control, gained, s.mark);
}

// ---- Keys ---------------------------------------------------------------------------------------

static int32_t Moved(int32_t moved) {
  return moved != 0 ? ControlUsed | ControlRedraw : ControlUsed;
}

static int32_t Edited(int32_t changed) {
  return changed != 0 ? ControlUsed | ControlRedraw | ControlNotifyChanged : ControlUsed;
}

// A paste reads the clipboard up to the room the text has left.
static int32_t Paste(AreaState& s) {
  const int64_t room =
      int64_t{kAreaMaxBytes} - (s.text.length - (SelectionEnd(s) - SelectionStart(s)));
  if (room <= 0) return ControlUsed;
  auto* pasted = static_cast<char*>(SysAlloc(static_cast<size_t>(room) + 1));
  if (pasted == nullptr) return ControlUsed;
  const int32_t bytes = SysGetClipboardText(pasted, ClampInt32(room + 1));
  EndTyping(s.history);
  const int32_t changed = bytes > 0 ? InsertText(s, pasted, bytes, 0) : 0;
  SysFree(pasted);
  return Edited(changed);
}

// Cutting deletes only once the clipboard took the text.
static int32_t CopyOrCut(AreaState& s, bool cut) {
  const int32_t start = SelectionStart(s), end = SelectionEnd(s);
  if (start == end) return ControlUsed;
  const char after = s.text.bytes[end];
  s.text.bytes[end] = '\0';
  const int32_t copied = SysSetClipboardText(s.text.bytes + start);
  s.text.bytes[end] = after;
  if (copied == 0 || !cut) return ControlUsed;
  return Edited(DeleteSelection(s));
}

static int32_t CtrlKey(ControlRecord& control, int32_t scanCode, bool shift) {
  AreaState& s = StateOf(control);
  switch (scanCode) {
    case KeyC:
      return CopyOrCut(s, false);
    case KeyX:
      return CopyOrCut(s, true);
    case KeyV:
      return Paste(s);
    case KeyA:
      return Moved(SelectAll(s));
    case KeyZ:
      return Edited(Undo(s, shift));
    case KeyY:
      return Edited(Undo(s, true));
    default:
      return 0;
  }
}

static int32_t Backspace(AreaState& s, bool byWord) {
  if (s.caret != s.anchor) return DeleteSelection(s);
  const int32_t from =
      byWord ? PreviousWordStart(s.text.bytes, s.caret) : PreviousCharacter(s.text.bytes, s.caret);
  return DeleteRange(s, from, s.caret);
}

static int32_t Delete(AreaState& s, bool byWord) {
  if (s.caret != s.anchor) return DeleteSelection(s);
  const int32_t to = byWord ? NextWordStart(s.text.bytes, s.text.length, s.caret)
                            : NextCharacter(s.text.bytes, s.text.length, s.caret);
  return DeleteRange(s, s.caret, to);
}

static int32_t EditKey(ControlRecord& control, const WindowInput& input, int32_t modifiers) {
  AreaState& s = StateOf(control);
  const bool shift = (modifiers & ModShift) != 0, ctrl = (modifiers & ModCtrl) != 0;
  switch (input.scanCode) {
    case KeyEnter:
    case KeyPadEnter:
      EndTyping(s.history);
      return Edited(InsertText(s, "\n", 1, 0));
    case KeyEscape:
      return input.repeat != 0 ? ControlUsed : ControlUsed | ControlLeave;
    case KeyBackspace:
      return Edited(Backspace(s, ctrl));
    case KeyDelete:
      return Edited(Delete(s, ctrl));
    case KeyLeft:
    case KeyRight:
      return Moved(MoveAlong(s, input.scanCode, ctrl, shift));
    case KeyUp:
    case KeyDown:
      return Moved(MoveRows(control, input.scanCode == KeyUp ? -1 : 1, shift));
    case KeyPageUp:
    case KeyPageDown:
      return Moved(MovePage(control, input.scanCode == KeyPageUp ? -1 : 1, shift));
    case KeyHome:
    case KeyEnd:
      return Moved(MoveToEnd(control, input.scanCode == KeyEnd, ctrl, shift));
    default: {
      const int32_t used = ctrl ? CtrlKey(control, input.scanCode, shift) : 0;
      if (used != 0) return used;
      return !ctrl && TextEditKeyMakesText(input.scanCode) ? ControlUsed : 0;
    }
  }
}

static int32_t AreaKey(ControlRecord& control, const WindowInput& input, int32_t modifiers) {
  AreaState& s = StateOf(control);
  if (input.type == WindowEventText) {
    const char* text = input.text != nullptr ? input.text : "";
    return Edited(InsertText(s, text, static_cast<int32_t>(strnlen(text, ComposedBytes)), 1));
  }
  if (input.type != WindowEventKeyDown) return 0;
  return EditKey(control, input, modifiers);
}

// ---- The mouse ----------------------------------------------------------------------------------

// The caret's place nearest to a point of the control, by the rows as last drawn.
static int32_t OffsetAt(const ControlRecord& control, int32_t x, int32_t y) {
  AreaState& s = StateOf(control);
  Fit(control);
  const ControlRect text = TextRect(control);
  const int64_t down = int64_t{y} - text.y;
  const int64_t into = down >= 0 ? down / LineHeightOf(s) : -1 - (-1 - down) / LineHeightOf(s);
  const int64_t row = int64_t{s.bar.position} + into;
  if (row < 0) return 0;
  if (row >= s.rows.count) return s.text.length;
  return OffsetOnRow(s, static_cast<int32_t>(row), ClampInt32(int64_t{x} - text.x));
}

// A double press selects the word; Shift extends the selection.
static int32_t PressText(ControlRecord& control, const ControlMouse& mouse) {
  AreaState& s = StateOf(control);
  const int32_t at = OffsetAt(control, mouse.x, mouse.y);
  s.goalX = -1;
  s.dragging = mouse.clicks == 2 ? 0 : 1;
  if (mouse.clicks == 2) return SelectWordAt(s, at);
  return PlaceCaret(s, at, (HeldModifiers() & ModShift) != 0);
}

// A drag past the top or bottom selects what lies beyond, which the view
// then scrolls to.
static int32_t AreaMouse(ControlRecord& control, const ControlMouse& mouse) {
  AreaState& s = StateOf(control);
  Fit(control);
  if (mouse.type == WindowEventPress) s.bar.held = ScrollNowhere;  // a lost press's hold
  const ControlRect bar = BarRect(control);
  const bool toBar =
      mouse.type == WindowEventWheel ||
      (mouse.type == WindowEventPress ? mouse.x >= bar.x : s.bar.held != ScrollNowhere);
  if (toBar) return ScrollMouse(s.bar, bar, mouse, WheelRows) & ~ControlNotifyChanged;
  switch (mouse.type) {
    case WindowEventPress:
      return Moved(PressText(control, mouse));
    case WindowEventMotion:
      if (s.dragging == 0) return 0;
      s.goalX = -1;
      return Moved(PlaceCaret(s, OffsetAt(control, mouse.x, mouse.y), true));
    case WindowEventRelease:
      s.dragging = 0;
      return ControlUsed;
    default:
      return 0;
  }
}

// ---- Values -------------------------------------------------------------------------------------

// The whole text replaced, cleaned and cut to the most it holds; the caret
// at its start, the view at the top, no undo steps. 0 when memory runs out.
static int32_t SetAreaText(ControlRecord& control, const char* text) {
  AreaState& s = StateOf(control);
  if (text == nullptr) text = "";
  const int32_t bytes = static_cast<int32_t>(strnlen(text, kAreaMaxBytes));
  const int32_t most = Min(ClampInt32(int64_t{bytes} * 3), kAreaMaxBytes);
  AreaText fresh = {static_cast<char*>(SysAlloc(static_cast<size_t>(most) + 1)), 0, most + 1};
  if (fresh.bytes == nullptr) return 0;
  fresh.length = CleanLines(text, bytes, fresh.bytes, most);
  fresh.bytes[fresh.length] = '\0';
  SysFree(s.text.bytes);
  s.text = fresh;
  ClearHistory(s.history);
  s.caret = s.anchor = 0;
  s.goalX = -1;
  s.rows.wrapWidth = -1;
  ScrollTo(s.bar, 0);
  RestartBlink(s.mark);
  return 1;
}

static const char* GetAreaText(const ControlRecord& control) { return StateOf(control).text.bytes; }

static int32_t SetTopRow(ControlRecord& control, int32_t position) {
  Fit(control);
  ScrollTo(StateOf(control).bar, position);
  return 1;
}

static int32_t GetTopRow(const ControlRecord& control) {
  Fit(control);
  return StateOf(control).bar.position;
}

// The rows the text wraps into at the field's width.
static int32_t RowCount(const ControlRecord& control) {
  Fit(control);
  return StateOf(control).rows.count;
}

// The caret's byte offset; setting it ends the selection there, at a
// character's start.
static int32_t SetCaret(ControlRecord& control, double value) {
  AreaState& s = StateOf(control);
  const double kept = value < 0 ? 0 : (value > s.text.length ? s.text.length : value);
  int32_t at = static_cast<int32_t>(kept);
  while (at > 0 && at < s.text.length && (static_cast<uint8_t>(s.text.bytes[at]) & 0xC0) == 0x80)
    --at;
  s.goalX = -1;
  PlaceCaret(s, at, false);
  return 1;
}

static double GetCaret(const ControlRecord& control) { return StateOf(control).caret; }

static void FreeArea(ControlRecord& control) {
  AreaState& s = StateOf(control);
  SysFree(s.text.bytes);
  s.text = {};
  FreeRows(s.rows);
  ClearHistory(s.history);
}

const ControlKind TextAreaKind = {
    .focusable = 1,
    .typing = 1,
    .padAxes = PadAxisDown,
    .draw = DrawArea,
    .mouse = AreaMouse,
    .key = AreaKey,
    .freeState = FreeArea,
    .focus = AreaFocus,
    .frame = AreaFrame,
    .setNumber = SetCaret,
    .getNumber = GetCaret,
    .setText = SetAreaText,
    .getText = GetAreaText,
    .lineCount = RowCount,
    .setScroll = SetTopRow,
    .getScroll = GetTopRow,
};

Control CreateTextArea(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height) {
  auto* s = static_cast<AreaState*>(SysAlloc(sizeof(AreaState)));
  if (s == nullptr) return 0;
  s->rows.wrapWidth = -1;
  s->goalX = -1;
  s->bar.vertical = 1;
  RestartBlink(s->mark);
  const Control area = AddControl(window, ControlTextArea, x, y, width, height, nullptr, s);
  // The text's and the rows' blocks come once the control holds the state,
  // which frees them with the control.
  if (area == 0 || (Grow(s->text, 0) != 0 && StartRows(s->rows) != 0)) return area;
  DropControl(FindControl(area));
  return 0;
}
