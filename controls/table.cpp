#include "controls/table.h"

#include "controls/item_list.h"

// A table: in a sunken field, a header of raised column captions over rows
// of cells, a row selected (or none), a bar at the right once the rows
// overflow and one at the bottom once the columns do. Only the rows that
// show are drawn; a source's texts for them are asked for before the drawing
// step. The mouse sizes a column by its header's right edge and sorts by a
// click on a header; the keys move the selection as a list box's do, Left
// and Right scroll across.

static constexpr int32_t HeaderPad = 2;   // above and below a caption
static constexpr int32_t CellPad = 4;     // before a caption
static constexpr int32_t EdgeGrip = 3;    // either side of a header's right edge
static constexpr int32_t AcrossStep = 8;  // units of a horizontal bar's position
static constexpr int32_t KeyAcrossSteps = 4;
static constexpr int32_t MarkWidth = 7;  // the sort triangle's

// Where the parts of a table lie, in its own coordinates.
struct TableGeometry {
  int32_t header;               // the header's height, from FieldBevel down
  int32_t rowsTop, rowsHeight;  // the rows' part, below the header
  int32_t viewWidth;            // of the header and the rows, from FieldBevel across
  bool vertical, horizontal;    // the bars that show
  int32_t shown;                // whole rows shown, at least 1
  int64_t totalWidth;           // of the columns
};

static int32_t LineHeightOf(const TableState& s) { return RowHeight(s.lineHeight); }

static int64_t ColumnsWidth(const TableState& s) {
  int64_t total = 0;
  for (int32_t c = 0; c < s.columnCount; ++c) total += s.columns[c].width;
  return total;
}

static int32_t Positive(int64_t value) { return value > 0 ? ClampInt32(value) : 0; }

static TableGeometry Measure(const ControlRecord& control) {
  const TableState& s = TableOf(control);
  const int32_t lineHeight = LineHeightOf(s);
  const int32_t thickness = EmbeddedBarThickness();
  TableGeometry g = {};
  g.header = lineHeight + 2 * HeaderPad;
  g.rowsTop = FieldBevel + g.header;
  g.totalWidth = ColumnsWidth(s);
  int64_t width = int64_t{control.width} - 2 * FieldBevel;
  int64_t height = int64_t{control.height} - 2 * FieldBevel - g.header;
  const int64_t rows = TableRowCount(s);
  // Each bar takes room from the other way, so that one may call for the other.
  for (int32_t pass = 0; pass < 2; ++pass) {
    if (!g.horizontal && g.totalWidth > width) {
      g.horizontal = true;
      height -= thickness;
    }
    if (!g.vertical && rows * lineHeight > height) {
      g.vertical = true;
      width -= thickness;
    }
  }
  g.viewWidth = Positive(width);
  g.rowsHeight = Positive(height);
  g.shown = g.rowsHeight / lineHeight > 1 ? g.rowsHeight / lineHeight : 1;
  return g;
}

// The bars' ranges from the rows, the columns and the size.
static TableGeometry FitTable(const ControlRecord& control) {
  TableState& s = TableOf(control);
  const TableGeometry g = Measure(control);
  SetScrollRange(s.bar, ClampInt32(int64_t{TableRowCount(s)} - g.shown), g.shown);
  const int64_t over = g.totalWidth - g.viewWidth;
  SetScrollRange(s.across, Positive((over + AcrossStep - 1) / AcrossStep),
                 g.viewWidth / AcrossStep > 1 ? g.viewWidth / AcrossStep : 1);
  return g;
}

// How far the columns are scrolled across, in units.
static int64_t AcrossOffset(const TableState& s, const TableGeometry& g) {
  const int64_t offset = int64_t{s.across.position} * AcrossStep;
  const int64_t most = g.totalWidth - g.viewWidth;
  return offset < most ? offset : (most > 0 ? most : 0);
}

static ControlRect VerticalBarRect(const ControlRecord& control, const TableGeometry& g) {
  const int32_t thickness = EmbeddedBarThickness();
  return {ClampInt32(int64_t{control.width} - FieldBevel - thickness), FieldBevel, thickness,
          Positive(int64_t{control.height} - 2 * FieldBevel - (g.horizontal ? thickness : 0))};
}

static ControlRect HorizontalBarRect(const ControlRecord& control, const TableGeometry& g) {
  const int32_t thickness = EmbeddedBarThickness();
  return {FieldBevel, ClampInt32(int64_t{control.height} - FieldBevel - thickness),
          Positive(int64_t{control.width} - 2 * FieldBevel - (g.vertical ? thickness : 0)),
          thickness};
}

static bool Inside(const ControlRect& rect, int32_t x, int32_t y) {
  return x >= rect.x && y >= rect.y && int64_t{x} < int64_t{rect.x} + rect.width &&
         int64_t{y} < int64_t{rect.y} + rect.height;
}

// ---- Drawing ----------------------------------------------------------------------------

// The part of a rectangle inside another (empty when they do not meet).
static ControlRect Meet(const ControlRect& a, const ControlRect& b) {
  const int64_t left = a.x > b.x ? a.x : b.x;
  const int64_t top = a.y > b.y ? a.y : b.y;
  const int64_t right = int64_t{a.x} + a.width < int64_t{b.x} + b.width ? int64_t{a.x} + a.width
                                                                        : int64_t{b.x} + b.width;
  const int64_t bottom = int64_t{a.y} + a.height < int64_t{b.y} + b.height
                             ? int64_t{a.y} + a.height
                             : int64_t{b.y} + b.height;
  return {ClampInt32(left), ClampInt32(top), Positive(right - left), Positive(bottom - top)};
}

static void ClipTo(const ControlRect& rect) { GfxSetClip(rect.x, rect.y, rect.width, rect.height); }

// A triangle pointing up for ascending, down for descending.
static void DrawSortMark(int32_t x, int32_t y, bool descending, uint32_t color) {
  constexpr int32_t rows = (MarkWidth + 1) / 2;
  for (int32_t r = 0; r < rows; ++r) {
    const int32_t half = descending ? rows - 1 - r : r;
    GfxLine(x + rows - 1 - half, y + r, 2 * half + 1, 0, color);
  }
}

// One header cell: the theme's button (pressed while the press holds it),
// else raised in the face color; its caption, and the sort mark at the right.
static void DrawHeaderCell(const ControlRecord& control, int32_t column, const ControlRect& cell,
                           const ControlRect& area, bool down) {
  const TableState& s = TableOf(control);
  ClipTo(Meet(cell, area));
  ControlLook look = {};
  look.disabled = !IsEnabled(control);
  look.pressed = down;
  const ThemeSlice* slice = DrawThemedPart(ThemeButton, ThemeStateOf(look), cell);
  if (slice == nullptr) {
    GfxFillRect(cell.x, cell.y, cell.width, cell.height,
                ControlColor(IsEnabled(control) ? ControlColorFace : ControlColorDisabledFace));
    DrawRaisedBevel(control, cell.x, cell.y, cell.width, cell.height, down ? 1 : 0);
  }
  const uint32_t color = ThemedCaptionColor(control, slice);
  const bool marked = column == s.sortColumn;
  const int32_t markX = ClampInt32(int64_t{cell.x} + cell.width - CellPad - MarkWidth);
  const ControlRect text = {cell.x, cell.y,
                            Positive(int64_t{cell.width} - CellPad - (marked ? MarkWidth : 0)),
                            cell.height};
  ClipTo(Meet(Meet(text, cell), area));
  DrawTextAt(s.columns[column].caption, ClampInt32(int64_t{cell.x} + CellPad), cell.y + HeaderPad,
             color);
  if (!marked) return;
  ClipTo(Meet(cell, area));
  DrawSortMark(markX, cell.y + (cell.height - (MarkWidth + 1) / 2) / 2, s.descending != 0, color);
}

static void DrawHeader(const ControlRecord& control, const ControlCanvas& canvas,
                       const TableGeometry& g, const ControlRect& clip) {
  const TableState& s = TableOf(control);
  const ControlRect area = Meet(DrawnRect(int64_t{canvas.x} + FieldBevel,
                                          int64_t{canvas.y} + FieldBevel, g.viewWidth, g.header),
                                clip);
  if (area.width <= 0 || area.height <= 0) return;
  int64_t x = int64_t{canvas.x} + FieldBevel - AcrossOffset(s, g);
  for (int32_t c = 0; c < s.columnCount; x += s.columns[c++].width) {
    if (x + s.columns[c].width <= area.x || x >= int64_t{area.x} + area.width) continue;
    const ControlRect cell = DrawnRect(x, area.y, s.columns[c].width, g.header);
    const bool down = canvas.pressed != 0 && s.held == TableHoldHeader && s.heldColumn == c;
    DrawHeaderCell(control, c, cell, area, down);
  }
  if (x < int64_t{area.x} + area.width) {  // the header's end beyond the last column
    ClipTo(area);
    const ControlRect rest = DrawnRect(x, area.y, int64_t{area.x} + area.width - x, g.header);
    GfxFillRect(rest.x, rest.y, rest.width, rest.height, ControlColor(ControlColorFace));
  }
}

// A cell's text: the table's own, or what the source gave for the rows
// shown; one not yet asked for shows empty until the next frame asks.
static const char* CellText(ControlRecord& control, int32_t position, int32_t row, int32_t column) {
  const TableState& s = TableOf(control);
  if (!TableSourced(s)) {
    const TableRow& r = s.rows[row];
    return column < r.count && r.cells[column] != nullptr ? r.cells[column] : "";
  }
  const char* text = KeptText(s.source, position, row, column);
  if (text != nullptr) return text;
  MarkDirty(&control);
  return "";
}

// One row: each column's cell as a list's row is drawn, lit when selected,
// and the row's end beyond the last column.
static void DrawRow(ControlRecord& control, int32_t position, int64_t left, int32_t y,
                    const ControlRect& area, const ThemeSlice* box) {
  const TableState& s = TableOf(control);
  const int32_t row = TableRowAtPosition(s, position);
  const int32_t state = row == s.selected ? ThemeChecked : ThemeNormal;
  const int32_t lineHeight = LineHeightOf(s);
  int64_t x = left;
  for (int32_t c = 0; c < s.columnCount; x += s.columns[c++].width) {
    if (x + s.columns[c].width <= area.x || x >= int64_t{area.x} + area.width) continue;
    const ControlRect cell = DrawnRect(x, y, s.columns[c].width, lineHeight);
    ClipTo(Meet(cell, area));
    DrawListRow(control, CellText(control, position, row, c), cell, state, box);
  }
  if (x >= int64_t{area.x} + area.width) return;
  ClipTo(area);
  DrawListRow(control, "", DrawnRect(x, y, int64_t{area.x} + area.width - x, lineHeight), state,
              box);
}

static void DrawRows(ControlRecord& control, const ControlCanvas& canvas, const TableGeometry& g,
                     const ControlRect& clip, const ThemeSlice* box) {
  const TableState& s = TableOf(control);
  const ControlRect area = Meet(DrawnRect(int64_t{canvas.x} + FieldBevel,
                                          int64_t{canvas.y} + g.rowsTop, g.viewWidth, g.rowsHeight),
                                clip);
  if (area.width <= 0 || area.height <= 0) return;
  ControlCanvas rows = canvas;
  rows.y = ClampInt32(int64_t{canvas.y} + g.header);
  rows.height = ClampInt32(int64_t{g.rowsHeight} + 2 * FieldBevel);
  int32_t first = 0;
  int32_t end = 0;
  RowsOnClient(control, rows, LineHeightOf(s), &first, &end);
  const int64_t left = int64_t{canvas.x} + FieldBevel - AcrossOffset(s, g);
  for (int32_t r = first; r < end && int64_t{s.bar.position} + r < TableRowCount(s); ++r) {
    const int64_t y = int64_t{canvas.y} + g.rowsTop + int64_t{r} * LineHeightOf(s);
    DrawRow(control, s.bar.position + r, left, ClampInt32(y), area, box);
  }
}

static void DrawBars(const ControlRecord& control, const ControlCanvas& canvas,
                     const TableGeometry& g) {
  const TableState& s = TableOf(control);
  const auto onCanvas = [&](const ControlRect& r) {
    return DrawnRect(int64_t{canvas.x} + r.x, int64_t{canvas.y} + r.y, r.width, r.height);
  };
  const ControlRect vertical = onCanvas(VerticalBarRect(control, g));
  const ControlRect horizontal = onCanvas(HorizontalBarRect(control, g));
  if (g.vertical) DrawScrollBar(control, s.bar, vertical, canvas.pressed);
  if (g.horizontal) DrawScrollBar(control, s.across, horizontal, canvas.pressed);
  if (g.vertical && g.horizontal) {
    GfxFillRect(vertical.x, horizontal.y, vertical.width, horizontal.height,
                ControlColor(ControlColorFace));
  }
}

static void DrawTable(ControlRecord& control, const ControlCanvas& canvas) {
  TableState& s = TableOf(control);
  UseFieldsFont();
  s.lineHeight = RowHeight(GfxTextLineHeight());
  const TableGeometry g = FitTable(control);
  ControlRect clip = {};
  GfxGetDrawArea(&clip.x, &clip.y, &clip.width, &clip.height);
  const ControlRect field = DrawnRect(canvas.x, canvas.y, canvas.width, canvas.height);
  const ThemeSlice* slice = DrawListField(control, canvas, field);
  DrawRows(control, canvas, g, clip, slice);
  UseControlsFont();
  DrawHeader(control, canvas, g, clip);
  ClipTo(clip);
  if (slice == nullptr) DrawSunkenBevel(control, field.x, field.y, field.width, field.height);
  DrawBars(control, canvas, g);
}

// ---- The mouse ------------------------------------------------------------------------------

static int32_t Select(TableState& s, int64_t position) {
  const int32_t count = TableRowCount(s);
  if (count == 0) return ControlUsed;
  const int32_t kept =
      static_cast<int32_t>(position < 0 ? 0 : (position >= count ? count - 1 : position));
  const int32_t row = TableRowAtPosition(s, kept);
  const int32_t top = s.bar.position;
  const bool changed = row != s.selected;
  s.selected = row;
  KeepRowInView(s.bar, kept);
  return SelectionResult(changed, top != s.bar.position);
}

// The column whose header's right edge lies within the grip of x (the
// nearest), or -1; *column the one under x, or -1.
static int32_t EdgeAt(const TableState& s, const TableGeometry& g, int32_t x, int32_t* column) {
  int64_t left = FieldBevel - AcrossOffset(s, g);
  int32_t edge = -1;
  int64_t nearest = EdgeGrip + 1;
  *column = -1;
  for (int32_t c = 0; c < s.columnCount; ++c) {
    const int64_t right = left + s.columns[c].width;
    if (x >= left && x < right) *column = c;
    const int64_t gap = x > right ? x - right : right - x;
    if (gap < nearest || (gap == nearest && edge >= 0)) {
      nearest = gap;
      edge = c;
    }
    left = right;
  }
  return nearest <= EdgeGrip ? edge : -1;
}

static int64_t ColumnLeft(const TableState& s, const TableGeometry& g, int32_t column) {
  int64_t left = FieldBevel - AcrossOffset(s, g);
  for (int32_t c = 0; c < column; ++c) left += s.columns[c].width;
  return left;
}

static int32_t KeptWidth(int64_t width) {
  const int64_t least = TableMinColumnWidth;
  const int64_t most = TableMostColumnWidth;
  return static_cast<int32_t>(width < least ? least : (width > most ? most : width));
}

static int32_t PressHeader(TableState& s, const TableGeometry& g, const ControlMouse& mouse) {
  int32_t column = -1;
  const int32_t edge = EdgeAt(s, g, mouse.x, &column);
  if (edge >= 0) {
    s.held = TableHoldEdge;
    s.heldColumn = edge;
    s.grab = ClampInt32(ColumnLeft(s, g, edge) + s.columns[edge].width - mouse.x);
    return ControlUsed;
  }
  if (column < 0) return ControlUsed;
  s.held = TableHoldHeader;
  s.heldColumn = column;
  return ControlUsed | ControlRedraw;
}

// A press on a row selects it; the second press of a double click on the
// row the first one selected submits it.
static int32_t PressRow(TableState& s, const TableGeometry& g, const ControlMouse& mouse) {
  const int64_t position = s.bar.position + int64_t{(mouse.y - g.rowsTop) / LineHeightOf(s)};
  if (position >= TableRowCount(s)) return ControlUsed;
  const bool again =
      mouse.clicks == 2 && TableRowAtPosition(s, static_cast<int32_t>(position)) == s.selected;
  return Select(s, position) | (again ? ControlNotifySubmitted : 0);
}

// A bar's move is no change of the selection.
static int32_t BarMouse(ScrollModel& model, const ControlRect& bar, const ControlMouse& mouse,
                        int32_t wheelStep) {
  return ScrollMouse(model, bar, mouse, wheelStep) & ~ControlNotifyChanged;
}

static int32_t Press(ControlRecord& control, const TableGeometry& g, const ControlMouse& mouse) {
  TableState& s = TableOf(control);
  s.bar.held = ScrollNowhere;  // a lost press's holds
  s.across.held = ScrollNowhere;
  s.held = TableHoldNone;
  const int32_t used = ControlUsed;
  if (g.vertical && Inside(VerticalBarRect(control, g), mouse.x, mouse.y)) {
    s.held = TableHoldBar;
    return BarMouse(s.bar, VerticalBarRect(control, g), mouse, WheelRows);
  }
  if (g.horizontal && Inside(HorizontalBarRect(control, g), mouse.x, mouse.y)) {
    s.held = TableHoldBar;
    return BarMouse(s.across, HorizontalBarRect(control, g), mouse, KeyAcrossSteps);
  }
  if (mouse.x < FieldBevel || int64_t{mouse.x} >= int64_t{FieldBevel} + g.viewWidth) return used;
  if (mouse.y >= FieldBevel && mouse.y < g.rowsTop) return PressHeader(s, g, mouse);
  if (mouse.y >= g.rowsTop && int64_t{mouse.y} < int64_t{g.rowsTop} + g.rowsHeight)
    return PressRow(s, g, mouse);
  return used;
}

// The held edge follows the mouse, the column kept from its least width.
static int32_t DragEdge(ControlRecord& control, const TableGeometry& g, int32_t x) {
  TableState& s = TableOf(control);
  TableColumn& column = s.columns[s.heldColumn];
  const int32_t width = KeptWidth(int64_t{x} + s.grab - ColumnLeft(s, g, s.heldColumn));
  if (width == column.width) return ControlUsed;
  column.width = width;
  FitTable(control);
  return ControlUsed | ControlRedraw;
}

// A release over the header pressed sorts by it, again the other way.
static int32_t ReleaseHeader(ControlRecord& control, const TableGeometry& g,
                             const ControlMouse& mouse) {
  TableState& s = TableOf(control);
  int32_t column = -1;
  EdgeAt(s, g, mouse.x, &column);
  const bool over = mouse.y >= FieldBevel && mouse.y < g.rowsTop && column == s.heldColumn;
  if (over) {
    s.descending = s.sortColumn == column ? 1 - s.descending : 0;
    s.sortColumn = column;
    s.sortStale = SortClicked;
  }
  return ControlUsed | ControlRedraw;
}

static int32_t HeldBar(ControlRecord& control, const TableGeometry& g, const ControlMouse& mouse) {
  TableState& s = TableOf(control);
  if (s.bar.held != ScrollNowhere)
    return BarMouse(s.bar, VerticalBarRect(control, g), mouse, WheelRows);
  return BarMouse(s.across, HorizontalBarRect(control, g), mouse, KeyAcrossSteps);
}

static int32_t MouseResult(ControlRecord& control, const TableGeometry& g,
                           const ControlMouse& mouse) {
  TableState& s = TableOf(control);
  switch (mouse.type) {
    case WindowEventWheel:
      if (g.horizontal && Inside(HorizontalBarRect(control, g), mouse.x, mouse.y))
        return BarMouse(s.across, HorizontalBarRect(control, g), mouse, KeyAcrossSteps);
      return BarMouse(s.bar, VerticalBarRect(control, g), mouse, WheelRows);
    case WindowEventPress:
      return Press(control, g, mouse);
    case WindowEventMotion:
      if (s.held == TableHoldEdge) return DragEdge(control, g, mouse.x);
      return s.held == TableHoldBar ? HeldBar(control, g, mouse) : ControlUsed;
    case WindowEventRelease: {
      const int32_t held = s.held;
      s.held = TableHoldNone;
      if (held == TableHoldHeader) return ReleaseHeader(control, g, mouse);
      return held == TableHoldBar ? HeldBar(control, g, mouse) : ControlUsed;
    }
    default:
      return 0;
  }
}

static int32_t TableMouse(ControlRecord& control, const ControlMouse& mouse) {
  return MouseResult(control, FitTable(control), mouse);
}

// ---- Keys ----------------------------------------------------------------------------------

static int32_t ScrollAcross(TableState& s, const TableGeometry& g, int32_t steps) {
  if (!g.horizontal) return 0;
  return ControlUsed | (ScrollTo(s.across, int64_t{s.across.position} + steps) ? ControlRedraw : 0);
}

static int32_t TableKey(ControlRecord& control, const WindowInput& input, int32_t modifiers) {
  (void)modifiers;
  TableState& s = TableOf(control);
  if (input.type != WindowEventKeyDown) return 0;
  const TableGeometry g = FitTable(control);
  const bool choosing =
      input.scanCode == KeyEnter || input.scanCode == KeyPadEnter || input.scanCode == KeySpace;
  if (choosing) {
    if (input.repeat != 0) return s.selected >= 0 ? ControlUsed : 0;  // a held key chooses once
    return s.selected >= 0 ? ControlUsed | ControlNotifySubmitted : 0;
  }
  if (input.scanCode == KeyLeft) return ScrollAcross(s, g, -KeyAcrossSteps);
  if (input.scanCode == KeyRight) return ScrollAcross(s, g, KeyAcrossSteps);
  int64_t target = 0;
  const int32_t from = TablePositionOf(s, s.selected);
  if (!ListKeyTarget(from, TableRowCount(s), s.bar.page, input.scanCode, &target)) return 0;
  return Select(s, target);
}

// ---- Values -------------------------------------------------------------------------------

static int32_t SetSelected(ControlRecord& control, double value) {
  TableState& s = TableOf(control);
  s.selected = KeptSelection(value, TableRowCount(s));
  FitTable(control);
  KeepRowInView(s.bar, TablePositionOf(s, s.selected));
  return 1;
}

static double GetSelected(const ControlRecord& control) { return TableOf(control).selected; }

static int32_t SetTop(ControlRecord& control, int32_t position) {
  FitTable(control);
  ScrollTo(TableOf(control).bar, position);
  return 1;
}

static int32_t GetTop(const ControlRecord& control) {
  FitTable(control);
  return TableOf(control).bar.position;
}

static void FreeRows(TableState& s) {
  for (int32_t r = 0; r < s.rowCount; ++r) {
    for (int32_t c = 0; c < s.rows[r].count; ++c) SysFree(s.rows[r].cells[c]);
    SysFree(s.rows[r].cells);
  }
  SysFree(s.rows);
  s.rows = nullptr;
  s.rowCount = 0;
  s.rowCapacity = 0;
}

static void FreeTable(ControlRecord& control) {
  TableState& s = TableOf(control);
  FreeRows(s);
  for (int32_t c = 0; c < s.columnCount; ++c) SysFree(s.columns[c].caption);
  SysFree(s.columns);
  SysFree(s.order);
  FreeSource(s.source);
  StopPreparing(control.id);
}

static int32_t ClearRows(ControlRecord& control) {
  TableState& s = TableOf(control);
  FreeRows(s);
  SetSource(s.source, 0, nullptr, nullptr);
  s.selected = -1;
  TableRowsChanged(s, true);
  FitTable(control);
  return 1;
}

static int32_t RowCountOf(const ControlRecord& control) { return TableRowCount(TableOf(control)); }

// ---- Before drawing ---------------------------------------------------------------------

// The source's texts for the rows that will show, once a sort waiting for
// them is done.
static void FetchShownRows(Control table) {
  ControlRecord* control = FindControl(table);
  if (control == nullptr || !TableSourced(TableOf(*control))) return;
  TableState& s = TableOf(*control);
  UseFieldsFont();
  s.lineHeight = RowHeight(GfxTextLineHeight());
  const TableGeometry g = FitTable(*control);
  int32_t ox = 0;
  int32_t oy = 0;
  if (s.columnCount == 0 || GetWindowClientOrigin(control->window, &ox, &oy) == 0) return;
  ControlCanvas rows = {};
  rows.y = ClampInt32(int64_t{oy} + control->y + g.header);
  rows.height = ClampInt32(int64_t{g.rowsHeight} + 2 * FieldBevel);
  int32_t first = 0;
  int32_t end = 0;
  RowsOnClient(*control, rows, s.lineHeight, &first, &end);
  const int64_t last = int64_t{TableRowCount(s)} - s.bar.position;
  if (end > last) end = static_cast<int32_t>(last);
  if (end <= first) return;
  const int32_t count = end - first;
  auto* shown = static_cast<int32_t*>(SysAlloc(sizeof(int32_t) * static_cast<size_t>(count)));
  if (shown == nullptr) return;
  for (int32_t r = 0; r < count; ++r) shown[r] = TableRowAtPosition(s, s.bar.position + first + r);
  FetchTexts(table, TableSource, s.bar.position + first, shown, count, s.columnCount);
  SysFree(shown);
}

static void PrepareTable(Control table) {
  ControlRecord* control = FindControl(table);
  if (control == nullptr) return;
  TableState& s = TableOf(*control);
  if (s.sortStale != 0) {
    const bool clicked = s.sortStale == SortClicked;
    s.sortStale = 0;
    SortTableRows(table, clicked);
  }
  FetchShownRows(table);
}

// The sizing arrows over a header's right edge, where a press takes it.
static int32_t TableCursor(const ControlRecord& control, int32_t x, int32_t y) {
  const TableState& s = TableOf(control);
  const TableGeometry g = Measure(control);
  if (y < FieldBevel || y >= g.rowsTop || x < FieldBevel ||
      int64_t{x} >= int64_t{FieldBevel} + g.viewWidth)
    return 0;
  int32_t column = -1;
  return EdgeAt(s, g, x, &column) >= 0 ? CursorSizeWE : 0;
}

const ControlKind TableKind = {
    .focusable = 1,
    .padAxes = PadAxisDown | PadAxisAcross,
    .draw = DrawTable,
    .mouse = TableMouse,
    .key = TableKey,
    .freeState = FreeTable,
    .setNumber = SetSelected,
    .getNumber = GetSelected,
    .clearLines = ClearRows,
    .lineCount = RowCountOf,
    .setScroll = SetTop,
    .getScroll = GetTop,
    .prepare = PrepareTable,
    .cursor = TableCursor,
};

// ---- The program's calls ---------------------------------------------------------------

static ControlRecord* FindTable(Control table) {
  ControlRecord* record = FindControl(table);
  return record != nullptr && record->type == ControlTable ? record : nullptr;
}

ItemSource* TableSource(Control table) {
  ControlRecord* record = FindTable(table);
  return record != nullptr ? &TableOf(*record).source : nullptr;
}

Control CreateTable(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height) {
  auto* s = static_cast<TableState*>(SysAlloc(sizeof(TableState)));
  if (s == nullptr) return 0;
  s->selected = -1;
  s->sortColumn = -1;
  s->heldColumn = -1;
  s->bar.vertical = 1;
  const Control table = AddControl(window, ControlTable, x, y, width, height, nullptr, s);
  if (table != 0 && PrepareBeforeDrawing(table) == 0) {
    RemoveControl(table);
    return 0;
  }
  return table;
}

int32_t AddTableColumn(Control table, const char* caption, int32_t width) {
  ControlRecord* record = FindTable(table);
  if (record == nullptr) return 0;
  TableState& s = TableOf(*record);
  if (s.columnCount == TableMostColumns) return 0;
  char* copy = CopyControlText(caption);
  auto* columns = static_cast<TableColumn*>(
      SysRealloc(s.columns, sizeof(TableColumn) * static_cast<size_t>(s.columnCount + 1)));
  if (copy == nullptr || columns == nullptr) {
    SysFree(copy);
    if (columns != nullptr) s.columns = columns;
    return 0;
  }
  s.columns = columns;
  s.columns[s.columnCount++] = {copy, KeptWidth(width)};
  ++s.source.serial;
  FitTable(*record);
  MarkDirty(record);
  return 1;
}

int32_t GetTableColumnCount(Control table) {
  const ControlRecord* record = FindTable(table);
  return record != nullptr ? TableOf(*record).columnCount : 0;
}

int32_t SetTableColumnWidth(Control table, int32_t column, int32_t width) {
  ControlRecord* record = FindTable(table);
  if (record == nullptr || column < 0 || column >= TableOf(*record).columnCount) return 0;
  TableOf(*record).columns[column].width = KeptWidth(width);
  FitTable(*record);
  MarkDirty(record);
  return 1;
}

int32_t GetTableColumnWidth(Control table, int32_t column) {
  const ControlRecord* record = FindTable(table);
  if (record == nullptr || column < 0 || column >= TableOf(*record).columnCount) return 0;
  return TableOf(*record).columns[column].width;
}

// Room for one more own row; 0 when memory runs out or the table is full.
static int32_t RoomForRow(TableState& s) {
  if (s.rowCount < s.rowCapacity) return 1;
  if (s.rowCount >= TableMostRows) return 0;
  const int32_t grown = s.rowCapacity == 0 ? 16 : s.rowCapacity * 2;
  auto* rows =
      static_cast<TableRow*>(SysRealloc(s.rows, sizeof(TableRow) * static_cast<size_t>(grown)));
  if (rows == nullptr) return 0;
  s.rows = rows;
  s.rowCapacity = grown;
  return 1;
}

// Copies of the cells; null when memory runs out.
static char** CopyCells(const char* const* cells, int32_t count) {
  auto* copies = static_cast<char**>(SysAlloc(sizeof(char*) * static_cast<size_t>(count)));
  if (copies == nullptr) return nullptr;
  for (int32_t c = 0; c < count; ++c) {
    const char* text = cells != nullptr ? cells[c] : nullptr;
    if (text == nullptr || *text == '\0') continue;
    copies[c] = CopyControlText(text);
    if (copies[c] != nullptr) continue;
    for (int32_t i = 0; i < c; ++i) SysFree(copies[i]);
    SysFree(copies);
    return nullptr;
  }
  return copies;
}

int32_t AddTableRow(Control table, const char* const* cells, int32_t count) {
  ControlRecord* record = FindTable(table);
  if (record == nullptr || count < 0 || count > TableMostColumns) return 0;
  TableState& s = TableOf(*record);
  if (TableSourced(s) || RoomForRow(s) == 0) return 0;
  char** copies = count > 0 ? CopyCells(cells, count) : nullptr;
  if (count > 0 && copies == nullptr) return 0;
  s.rows[s.rowCount++] = {copies, count};
  TableRowsChanged(s, false);
  FitTable(*record);
  MarkDirty(record);
  return 1;
}

int32_t SetTableCell(Control table, int32_t row, int32_t column, const char* text) {
  ControlRecord* record = FindTable(table);
  if (record == nullptr || column < 0 || column >= TableMostColumns) return 0;
  TableState& s = TableOf(*record);
  if (TableSourced(s) || row < 0 || row >= s.rowCount) return 0;
  TableRow& r = s.rows[row];
  if (column >= r.count) {
    auto* cells =
        static_cast<char**>(SysRealloc(r.cells, sizeof(char*) * static_cast<size_t>(column + 1)));
    if (cells == nullptr) return 0;
    r.cells = cells;
    r.count = column + 1;
  }
  if (ReplaceText(&r.cells[column], text) == 0) return 0;
  TableRowsChanged(s, false);
  MarkDirty(record);
  return 1;
}

const char* GetTableCell(Control table, int32_t row, int32_t column) {
  const ControlRecord* record = FindTable(table);
  if (record == nullptr || column < 0 || column >= TableMostColumns) return "";
  const TableState& s = TableOf(*record);
  if (TableSourced(s)) return AskText(table, TableSource, row, column);
  if (row < 0 || row >= s.rowCount || column >= s.rows[row].count) return "";
  return s.rows[row].cells[column] != nullptr ? s.rows[row].cells[column] : "";
}

int32_t SetTableSource(Control table, int32_t rows, ItemTextSource source, void* userData) {
  ControlRecord* record = FindTable(table);
  if (record == nullptr || rows < 0 || rows > TableMostRows) return 0;
  TableState& s = TableOf(*record);
  FreeRows(s);
  SetSource(s.source, rows, source, userData);
  if (s.selected >= TableRowCount(s)) s.selected = -1;
  TableRowsChanged(s, true);
  FitTable(*record);
  MarkDirty(record);
  return 1;
}

int32_t SetTableComparator(Control table, TableComparator comparator, void* userData) {
  ControlRecord* record = FindTable(table);
  if (record == nullptr) return 0;
  TableState& s = TableOf(*record);
  s.comparator = comparator;
  s.comparatorData = userData;
  if (s.sortColumn >= 0 && s.sortStale == 0) s.sortStale = 1;
  MarkDirty(record);
  return 1;
}

int32_t SortTable(Control table, int32_t column, int32_t descending) {
  ControlRecord* record = FindTable(table);
  if (record == nullptr || column < -1 || column >= TableOf(*record).columnCount) return 0;
  TableState& s = TableOf(*record);
  const int32_t oldColumn = s.sortColumn;
  const int32_t oldDescending = s.descending;
  s.sortColumn = column;
  s.descending = column >= 0 && descending != 0 ? 1 : 0;
  const int32_t sorted = SortTableRows(table, true);
  record = FindTable(table);
  if (record == nullptr) return 0;
  if (sorted == 0 && &TableOf(*record) == &s) {
    s.sortColumn = oldColumn;
    s.descending = oldDescending;
  }
  MarkDirty(record);
  return sorted;
}

int32_t GetTableSortColumn(Control table) {
  const ControlRecord* record = FindTable(table);
  return record != nullptr ? TableOf(*record).sortColumn : -1;
}

int32_t IsTableSortDescending(Control table) {
  const ControlRecord* record = FindTable(table);
  return record != nullptr ? TableOf(*record).descending : 0;
}

int32_t GetTableRowAt(Control table, int32_t position) {
  const ControlRecord* record = FindTable(table);
  if (record == nullptr || position < 0 || position >= TableRowCount(TableOf(*record))) return -1;
  return TableRowAtPosition(TableOf(*record), position);
}
