#include <cstring>

#include "controls/scroll_model.h"

// A text view: read-only lines in a sunken field, each wrapped at spaces to
// the width left of its scroll bar by measured text, the newest at the
// bottom. It stays scrolled to the bottom as lines come unless the user
// scrolled up, and follows again once the user scrolls back down. It keeps
// the last MostLines lines. Lines are wrapped at the drawing step, where the
// font is the controls' own, once each and again only when the width changes;
// the mouse goes by the rows as last drawn.

static constexpr int32_t MostLines = 1000;
static constexpr size_t MostLineBytes = size_t{1} << 20;  // keeps every row count in range

struct ViewLine {
  char* text;
  int32_t length;
  int32_t rows;      // 0 until wrapped
  int32_t* starts;   // each row's first byte when rows > 1, of capacity; else unused
  int32_t capacity;  // of starts
};

struct ViewState {
  ViewLine* lines;  // a ring: count lines from head, oldest first, in an array of capacity
  int32_t count, capacity, head;
  int64_t totalRows;   // of the lines as last wrapped
  int32_t wrapWidth;   // what they were wrapped to; -1 to wrap them all again
  uint32_t wrapLook;   // the look (Controls.lookEpoch) they were wrapped in
  int32_t lineHeight;  // as last drawn
  int32_t follow;      // the view stays at the bottom
  ScrollModel bar;     // its position is the row at the top
  char* joined;        // the whole text once asked for, until it changes
};

static ViewState& StateOf(const ControlRecord& control) {
  return *static_cast<ViewState*>(control.state);
}

static ViewLine& LineAt(const ViewState& s, int32_t index) {
  return s.lines[(s.head + index) % s.capacity];
}

static int32_t WrapWidth(int32_t width) {
  const int64_t left = int64_t{width} - 2 * FieldBevel - EmbeddedBarThickness() - 2 * RowIndent;
  return left > 1 ? static_cast<int32_t>(left) : 1;
}

// ---- Wrapping ---------------------------------------------------------------------------

// Counts the rows of the text at that width and writes the first capacity
// rows' starts. A row ends where WrapLine ends it; the spaces after it and one
// newline belong to no row, and a newline always starts another one.
static int32_t WrapRows(const char* text, int32_t width, int32_t* starts, int32_t capacity) {
  int32_t rows = 0;
  int32_t start = 0;
  for (;;) {
    if (rows < capacity) starts[rows] = start;
    ++rows;
    int32_t next = start + WrapLine(text + start, width);
    while (text[next] == ' ') ++next;
    if (text[next] == '\0') return rows;
    if (text[next] == '\n') ++next;
    start = next;
  }
}

// 0 when the starts found no memory: the line keeps its rows from before,
// or one row, until the next try.
static int32_t WrapOne(ViewLine& line, int32_t width) {
  const int32_t rows = WrapRows(line.text, width, nullptr, 0);
  if (rows > 1 && rows > line.capacity) {
    auto* starts = static_cast<int32_t*>(SysAlloc(sizeof(int32_t) * static_cast<size_t>(rows)));
    if (starts == nullptr) {
      if (line.rows == 0) line.rows = 1;
      return 0;
    }
    SysFree(line.starts);
    line.starts = starts;
    line.capacity = rows;
  }
  if (rows > 1) WrapRows(line.text, width, line.starts, rows);
  line.rows = rows;
  return 1;
}

// Wraps the lines not yet wrapped, or all of them when the width or the
// look (and with it the font) changed.
static void WrapLines(ViewState& s, int32_t width) {
  const bool all = width != s.wrapWidth || s.wrapLook != Controls.lookEpoch;
  s.wrapLook = Controls.lookEpoch;
  bool complete = true;
  int64_t total = 0;
  for (int32_t i = 0; i < s.count; ++i) {
    ViewLine& line = LineAt(s, i);
    if ((all || line.rows == 0) && WrapOne(line, width) == 0) complete = false;
    total += line.rows;
  }
  s.wrapWidth = complete ? width : -1;
  s.totalRows = total;
}

// The bar's range from the rows and the height; at the bottom while following.
static void FitView(const ControlRecord& control) {
  ViewState& s = StateOf(control);
  const int32_t shown = RowsShown(control.height, RowHeight(s.lineHeight));
  SetScrollRange(s.bar, ClampInt32(s.totalRows - shown), shown);
  if (s.follow != 0) ScrollTo(s.bar, s.bar.maximum);
}

// ---- Drawing ------------------------------------------------------------------------------

// One row of a line, without the spaces and newline that end it.
static void DrawRow(const ControlRecord& control, const ViewLine& line, int32_t row, int32_t x,
                    int32_t y) {
  const int32_t start = row == 0 ? 0 : line.starts[row];
  int32_t end = row + 1 < line.rows ? line.starts[row + 1] : line.length;
  while (end > start && (line.text[end - 1] == ' ' || line.text[end - 1] == '\n')) --end;
  const uint32_t color = ThemedText(
      GetThemeSlice(ThemeTextView, IsEnabled(control) ? ThemeNormal : ThemeDisabled),
      ControlColor(IsEnabled(control) ? ControlColorFieldText : ControlColorDisabledText));
  // NOTE: the row is cut out of the line in place, for the drawing only.
  const char after = line.text[end];
  line.text[end] = '\0';
  DrawTextAt(line.text + start, x, y, color);
  line.text[end] = after;
}

// The rows that show, from the one at the top of the view.
static void DrawRows(const ControlRecord& control, const ControlCanvas& canvas) {
  const ViewState& s = StateOf(control);
  int32_t first = 0;
  int32_t end = 0;
  RowsOnClient(control, canvas, s.lineHeight, &first, &end);
  int64_t row = int64_t{s.bar.position} + first;
  int32_t line = 0;
  int64_t above = 0;  // rows of the lines before line
  while (line < s.count && above + LineAt(s, line).rows <= row) above += LineAt(s, line++).rows;
  const int32_t x = canvas.x + FieldBevel + RowIndent;
  for (int32_t shown = first; shown < end && line < s.count; ++shown, ++row) {
    const int64_t y = int64_t{canvas.y} + FieldBevel + int64_t{shown} * s.lineHeight;
    DrawRow(control, LineAt(s, line), static_cast<int32_t>(row - above), x,
            static_cast<int32_t>(y));
    if (row + 1 - above == LineAt(s, line).rows) above += LineAt(s, line++).rows;
  }
}

static void DrawView(ControlRecord& control, const ControlCanvas& canvas) {
  ViewState& s = StateOf(control);
  UseFieldsFont();
  s.lineHeight = RowHeight(GfxTextLineHeight());
  WrapLines(s, WrapWidth(control.width));
  if (s.wrapWidth < 0) MarkDirty(&control);  // to wrap again at the next frame
  FitView(control);
  const ControlRect field = DrawnRect(canvas.x, canvas.y, canvas.width, canvas.height);
  const int32_t state = IsEnabled(control) ? ThemeNormal : ThemeDisabled;
  const ThemeSlice* slice = DrawThemedPart(ThemeTextView, state, field);
  if (slice == nullptr)
    GfxFillRect(field.x, field.y, field.width, field.height,
                ControlColor(IsEnabled(control) ? ControlColorField : ControlColorDisabledFace));
  DrawRows(control, canvas);
  if (slice == nullptr) DrawSunkenBevel(control, field.x, field.y, field.width, field.height);
  DrawScrollBar(control, s.bar, EmbeddedBarRect(canvas.x, canvas.y, canvas.width, canvas.height),
                canvas.pressed);
}

// ---- The mouse ------------------------------------------------------------------------------

// The wheel anywhere and presses on the bar scroll; following stops when the
// view leaves the bottom and starts again when it comes back.
static int32_t ViewMouse(ControlRecord& control, const ControlMouse& mouse) {
  ViewState& s = StateOf(control);
  FitView(control);
  if (mouse.type == WindowEventPress) s.bar.held = ScrollNowhere;  // a lost press's hold
  const ControlRect bar = EmbeddedBarRect(0, 0, control.width, control.height);
  const bool toBar =
      mouse.type == WindowEventWheel ||
      (mouse.type == WindowEventPress ? mouse.x >= bar.x : s.bar.held != ScrollNowhere);
  if (!toBar) return 0;
  const int32_t result = ScrollMouse(s.bar, bar, mouse, WheelRows);
  s.follow = s.bar.position == s.bar.maximum ? 1 : 0;
  return result & ~ControlNotifyChanged;
}

// ---- Lines ----------------------------------------------------------------------------------

static void ForgetJoined(ViewState& s) {
  SysFree(s.joined);
  s.joined = nullptr;
}

static void FreeLine(ViewLine& line) {
  SysFree(line.text);
  SysFree(line.starts);
  line = {};
}

// Empties the view, keeping the array.
static void EmptyLines(ViewState& s) {
  for (int32_t i = 0; i < s.count; ++i) FreeLine(LineAt(s, i));
  s.count = 0;
  s.head = 0;
  s.totalRows = 0;
  s.follow = 1;
  ScrollTo(s.bar, 0);
  ForgetJoined(s);
}

// A copy of the text as a line; null when it is too long or memory runs out.
static char* CopyLine(const char* text, int32_t* length) {
  const size_t bytes = strnlen(text, MostLineBytes + 1);
  if (bytes > MostLineBytes) return nullptr;
  *length = static_cast<int32_t>(bytes);
  return CopyControlText(text);
}

// Room for one more line, the array doubled up to MostLines; 0 when memory runs out.
static int32_t MakeRoom(ViewState& s) {
  if (s.count < s.capacity || s.capacity == MostLines) return 1;
  const int32_t grown =
      s.capacity == 0 ? 16 : (s.capacity * 2 < MostLines ? s.capacity * 2 : MostLines);
  auto* lines = static_cast<ViewLine*>(SysAlloc(sizeof(ViewLine) * static_cast<size_t>(grown)));
  if (lines == nullptr) return 0;
  for (int32_t i = 0; i < s.count; ++i) lines[i] = LineAt(s, i);
  SysFree(s.lines);
  s.lines = lines;
  s.capacity = grown;
  s.head = 0;
  return 1;
}

// The oldest line goes; a view the user scrolled keeps showing the same rows.
static void DropOldest(ViewState& s) {
  ViewLine& oldest = s.lines[s.head];
  if (s.follow == 0) ScrollTo(s.bar, int64_t{s.bar.position} - oldest.rows);
  s.totalRows -= oldest.rows;
  FreeLine(oldest);
  s.head = (s.head + 1) % s.capacity;
  --s.count;
}

// Takes a copied line of that length at the bottom; room is made.
static void Append(ViewState& s, char* text, int32_t length) {
  if (s.count == MostLines) DropOldest(s);
  ViewLine& line = s.lines[(s.head + s.count) % s.capacity];
  line = {};
  line.text = text;
  line.length = length;
  ++s.count;
  ForgetJoined(s);
}

static int32_t AddViewLine(ControlRecord& control, const char* text) {
  ViewState& s = StateOf(control);
  int32_t length = 0;
  char* copy = CopyLine(text, &length);
  if (copy == nullptr || MakeRoom(s) == 0) {
    SysFree(copy);
    return 0;
  }
  Append(s, copy, length);
  return 1;
}

static void FreeView(ControlRecord& control) {
  ViewState& s = StateOf(control);
  EmptyLines(s);
  SysFree(s.lines);
  s.lines = nullptr;
  s.capacity = 0;
}

static int32_t ClearView(ControlRecord& control) {
  FreeView(control);
  return 1;
}

// The whole text becomes one line, or none when it is empty.
static int32_t SetViewText(ControlRecord& control, const char* text) {
  if (text == nullptr || *text == '\0') return ClearView(control);
  ViewState& s = StateOf(control);
  int32_t length = 0;
  char* copy = CopyLine(text, &length);
  if (copy == nullptr || (s.capacity == 0 && MakeRoom(s) == 0)) {
    SysFree(copy);
    return 0;
  }
  EmptyLines(s);
  Append(s, copy, length);
  return 1;
}

// The lines joined by newlines, made once until the text changes; "" when
// memory runs out.
static const char* ViewText(const ControlRecord& control) {
  ViewState& s = StateOf(control);
  if (s.count == 0) return "";
  if (s.joined == nullptr) {
    size_t bytes = 0;
    for (int32_t i = 0; i < s.count; ++i) bytes += static_cast<size_t>(LineAt(s, i).length) + 1;
    s.joined = static_cast<char*>(SysAlloc(bytes));
    if (s.joined == nullptr) return "";
    char* at = s.joined;
    for (int32_t i = 0; i < s.count; ++i) {
      const ViewLine& line = LineAt(s, i);
      std::memcpy(at, line.text, static_cast<size_t>(line.length));
      at += line.length;
      *at++ = i + 1 < s.count ? '\n' : '\0';
    }
  }
  return s.joined;
}

static int32_t ViewLineCount(const ControlRecord& control) { return StateOf(control).count; }

// The rows as the next drawing will have them, for a program's scrolling
// between frames.
static void FitNow(const ControlRecord& control) {
  ViewState& s = StateOf(control);
  UseFieldsFont();
  s.lineHeight = RowHeight(GfxTextLineHeight());
  WrapLines(s, WrapWidth(control.width));
  FitView(control);
}

// At the bottom the view follows new lines again, as when the user scrolls there.
static int32_t SetTopRow(ControlRecord& control, int32_t position) {
  ViewState& s = StateOf(control);
  s.follow = 0;
  FitNow(control);
  ScrollTo(s.bar, position);
  s.follow = s.bar.position == s.bar.maximum ? 1 : 0;
  return 1;
}

static int32_t GetTopRow(const ControlRecord& control) {
  FitNow(control);
  return StateOf(control).bar.position;
}

const ControlKind TextViewKind = {
    .focusable = 0,
    .draw = DrawView,
    .mouse = ViewMouse,
    .freeState = FreeView,
    .setText = SetViewText,
    .getText = ViewText,
    .addLine = AddViewLine,
    .clearLines = ClearView,
    .lineCount = ViewLineCount,
    .setScroll = SetTopRow,
    .getScroll = GetTopRow,
};

Control CreateTextView(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height) {
  auto* s = static_cast<ViewState*>(SysAlloc(sizeof(ViewState)));
  if (s == nullptr) return 0;
  s->wrapWidth = -1;
  s->follow = 1;
  s->bar.vertical = 1;
  return AddControl(window, ControlTextView, x, y, width, height, nullptr, s);
}
