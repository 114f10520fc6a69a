#include <cstring>

#include "controls/auto_layout.h"

// Laying a box out in two walks: measuring asks every cell its preferred
// size, deepest first; arranging then hands each box its rectangle and
// shares the room left along it among the cells that grow, by weight. A
// cell never shrinks below its preferred size along its box (what does not
// fit is cut by the client area) but is narrowed across to the room there is.

static constexpr int64_t MostSize = 1 << 24;  // keeps every sum of sizes in range

static int32_t Bounded(int64_t value) {
  return static_cast<int32_t>(value < 0 ? 0 : (value > MostSize ? MostSize : value));
}

static int32_t WeightOf(const LayoutCell& cell) {
  if (cell.grow > 0) return cell.grow;
  return (cell.flags & CellGrow) != 0 ? 1 : 0;
}

// ---- Measuring ---------------------------------------------------------------------------

// Drops the cells of controls that went; 0 when a box inside ran out of memory.
static int32_t MeasureCells(LayoutBoxRecord& box) {
  int32_t kept = 0;
  int32_t measured = 1;
  for (int32_t i = 0; i < box.count; ++i) {
    LayoutCell cell = box.cells[i];
    if (cell.box != nullptr) {
      if (MeasureBox(*cell.box) == 0) measured = 0;
      cell.width = cell.box->width;
      cell.height = cell.box->height;
      cell.shown = 1;
    } else {
      const ControlRecord* control = FindControl(cell.control);
      if (control == nullptr || control->place == nullptr || control->place->box != &box) continue;
      PreferredSize(*control, &cell.width, &cell.height);
      cell.shown = (control->flags & ControlHiddenBit) == 0 ? 1 : 0;
    }
    box.cells[kept++] = cell;
  }
  box.count = kept;
  return measured;
}

// A column stacks its cells down, a row across: the length sums, the
// breadth is the widest.
static void MeasureLine(LayoutBoxRecord& box, bool across) {
  int64_t length = 0;
  int64_t breadth = 0;
  int32_t shown = 0;
  for (int32_t i = 0; i < box.count; ++i) {
    const LayoutCell& cell = box.cells[i];
    if (cell.shown == 0) continue;
    length += across ? cell.width : cell.height;
    const int32_t thick = across ? cell.height : cell.width;
    if (thick > breadth) breadth = thick;
    ++shown;
  }
  if (shown > 1) length += int64_t{BoxSpacing(box)} * (shown - 1);
  box.width = Bounded(across ? length : breadth);
  box.height = Bounded(across ? breadth : length);
}

// The columns a cell covers from a column on: cut at the grid's width.
static int32_t SpanFrom(const LayoutBoxRecord& box, const LayoutCell& cell, int32_t column) {
  const int32_t span = cell.span < box.columns ? cell.span : box.columns;
  return column + span <= box.columns ? span : box.columns - column;
}

// Cells go left to right, a cell that does not fit in the row's rest
// starting the next row; calls visit(cell, row, column, span) for each shown one.
template <typename Visit>
static int32_t WalkGrid(const LayoutBoxRecord& box, Visit visit) {
  int32_t row = 0;
  int32_t column = 0;
  for (int32_t i = 0; i < box.count; ++i) {
    const LayoutCell& cell = box.cells[i];
    if (cell.shown == 0) continue;
    const int32_t wanted = cell.span < box.columns ? cell.span : box.columns;
    if (column > 0 && column + wanted > box.columns) {
      ++row;
      column = 0;
    }
    const int32_t span = SpanFrom(box, cell, column);
    visit(cell, row, column, span);
    column += span;
    if (column >= box.columns) {
      ++row;
      column = 0;
    }
  }
  return column > 0 ? row + 1 : row;
}

static int32_t TakeTracks(LayoutBoxRecord& box, int32_t count) {
  if (count <= box.trackCapacity) return 1;
  auto* tracks = static_cast<int32_t*>(SysAlloc(sizeof(int32_t) * static_cast<size_t>(count)));
  if (tracks == nullptr) return 0;
  SysFree(box.tracks);
  box.tracks = tracks;
  box.trackCapacity = count;
  return 1;
}

static int64_t SumTracks(const int32_t* tracks, int32_t from, int32_t count, int32_t gap) {
  int64_t sum = int64_t{gap} * (count > 0 ? count - 1 : 0);
  for (int32_t i = 0; i < count; ++i) sum += tracks[from + i];
  return sum;
}

// Column widths from the cells in one column, then what spanning cells
// still need, shared evenly over their columns; row heights the tallest.
static int32_t MeasureGrid(LayoutBoxRecord& box) {
  const int32_t rows = WalkGrid(box, [](const LayoutCell&, int32_t, int32_t, int32_t) {});
  if (TakeTracks(box, box.columns + rows) == 0) return 0;
  box.rows = rows;
  int32_t* widths = box.tracks;
  int32_t* heights = box.tracks + box.columns;
  std::memset(box.tracks, 0, sizeof(int32_t) * static_cast<size_t>(box.columns + rows));
  const int32_t gap = BoxSpacing(box);
  WalkGrid(box, [&](const LayoutCell& cell, int32_t row, int32_t column, int32_t span) {
    if (span == 1 && cell.width > widths[column]) widths[column] = cell.width;
    if (cell.height > heights[row]) heights[row] = cell.height;
  });
  WalkGrid(box, [&](const LayoutCell& cell, int32_t, int32_t column, int32_t span) {
    const int64_t need = cell.width - SumTracks(widths, column, span, gap);
    if (span < 2 || need <= 0) return;
    for (int32_t i = 0; i < span; ++i)
      widths[column + i] = Bounded(widths[column + i] + need / span + (i < need % span ? 1 : 0));
  });
  box.width = Bounded(SumTracks(widths, 0, box.columns, gap));
  box.height = Bounded(SumTracks(heights, 0, rows, gap));
  return 1;
}

int32_t MeasureBox(LayoutBoxRecord& box) {
  int32_t measured = MeasureCells(box);
  if (box.kind == BoxGrid) {
    if (MeasureGrid(box) == 0) measured = 0;
  } else {
    MeasureLine(box, box.kind == BoxRow);
  }
  const int64_t padding = 2 * int64_t{BoxPadding(box)};
  box.width = Bounded(box.width + padding);
  box.height = Bounded(box.height + padding);
  return measured;
}

// ---- Arranging ---------------------------------------------------------------------------

// Where a cell lies in its slot: its preferred size, or the slot's where it
// fills, narrowed to the slot, then aligned.
static ControlRect PlaceInSlot(const LayoutCell& cell, const ControlRect& slot) {
  int32_t width = (cell.flags & CellFillAcross) != 0 ? slot.width : cell.width;
  int32_t height = (cell.flags & CellFillDown) != 0 ? slot.height : cell.height;
  if (width > slot.width) width = slot.width;
  if (height > slot.height) height = slot.height;
  const int32_t across = cell.flags & 3;
  const int32_t down = cell.flags & 12;
  const int64_t x = across == CellRight    ? int64_t{slot.x} + slot.width - width
                    : across == CellCenter ? int64_t{slot.x} + (slot.width - width) / 2
                                           : slot.x;
  const int64_t y = down == CellBottom   ? int64_t{slot.y} + slot.height - height
                    : down == CellMiddle ? int64_t{slot.y} + (slot.height - height) / 2
                                         : slot.y;
  return {ClampInt32(x), ClampInt32(y), width > 0 ? width : 1, height > 0 ? height : 1};
}

static void PlaceCell(const LayoutCell& cell, const ControlRect& slot) {
  const ControlRect rect = PlaceInSlot(cell, slot);
  if (cell.box != nullptr) {
    ArrangeBox(*cell.box, rect);
    return;
  }
  ControlRecord* control = FindControl(cell.control);
  if (control != nullptr && cell.shown != 0) PlaceControl(*control, rect);
}

// The share of extra room the weight takes of total, the last grower
// taking what the division left, so that the shares add up to extra.
struct Sharing {
  int64_t extra, total, given;
  int32_t left;  // growers still to come
};

static int64_t ShareOf(Sharing& sharing, int32_t weight) {
  if (weight == 0 || sharing.extra <= 0 || sharing.total == 0) return 0;
  --sharing.left;
  const int64_t share =
      sharing.left == 0 ? sharing.extra - sharing.given : sharing.extra * weight / sharing.total;
  sharing.given += share;
  return share;
}

static void ArrangeLine(LayoutBoxRecord& box, const ControlRect& inner, bool across) {
  const int64_t room = across ? inner.width : inner.height;
  const int64_t wanted = (across ? box.width : box.height) - 2 * int64_t{BoxPadding(box)};
  Sharing sharing = {room - wanted, 0, 0, 0};
  for (int32_t i = 0; i < box.count; ++i) {
    if (box.cells[i].shown == 0 || WeightOf(box.cells[i]) == 0) continue;
    sharing.total += WeightOf(box.cells[i]);
    ++sharing.left;
  }
  int64_t at = across ? inner.x : inner.y;
  for (int32_t i = 0; i < box.count; ++i) {
    const LayoutCell& cell = box.cells[i];
    if (cell.shown == 0) continue;
    const int64_t length = (across ? cell.width : cell.height) + ShareOf(sharing, WeightOf(cell));
    const ControlRect slot =
        across ? ControlRect{ClampInt32(at), inner.y, Bounded(length), inner.height}
               : ControlRect{inner.x, ClampInt32(at), inner.width, Bounded(length)};
    PlaceCell(cell, slot);
    at += length + BoxSpacing(box);
  }
}

// Tracks with a growing cell share the room left by the largest weight among their cells.
static void GrowTracks(int32_t* tracks, const int32_t* weights, int32_t count, int64_t extra) {
  Sharing sharing = {extra, 0, 0, 0};
  for (int32_t i = 0; i < count; ++i) {
    sharing.total += weights[i];
    if (weights[i] > 0) ++sharing.left;
  }
  for (int32_t i = 0; i < count; ++i) tracks[i] = Bounded(tracks[i] + ShareOf(sharing, weights[i]));
}

static void ArrangeGrid(LayoutBoxRecord& box, const ControlRect& inner) {
  const int32_t columns = box.columns;
  const int32_t rows = box.rows;
  auto* sizes = static_cast<int32_t*>(SysAlloc(sizeof(int32_t) * 2 * (columns + rows)));
  if (sizes == nullptr) return;  // the cells keep their places until the next laying out
  std::memcpy(sizes, box.tracks, sizeof(int32_t) * (columns + rows));
  int32_t* weights = sizes + columns + rows;
  std::memset(weights, 0, sizeof(int32_t) * (columns + rows));
  WalkGrid(box, [&](const LayoutCell& cell, int32_t row, int32_t column, int32_t span) {
    const int32_t weight = WeightOf(cell);
    for (int32_t i = 0; i < span; ++i)
      if (weight > weights[column + i]) weights[column + i] = weight;
    if (weight > weights[columns + row]) weights[columns + row] = weight;
  });
  const int32_t gap = BoxSpacing(box);
  GrowTracks(sizes, weights, columns, inner.width - SumTracks(sizes, 0, columns, gap));
  GrowTracks(sizes + columns, weights + columns, rows,
             inner.height - SumTracks(sizes, columns, rows, gap));
  int32_t rowTop = inner.y;
  int32_t lastRow = 0;
  WalkGrid(box, [&](const LayoutCell& cell, int32_t row, int32_t column, int32_t span) {
    for (; lastRow < row; ++lastRow)
      rowTop = ClampInt32(int64_t{rowTop} + sizes[columns + lastRow] + gap);
    const int64_t left = inner.x + SumTracks(sizes, 0, column, gap) + (column > 0 ? gap : 0);
    PlaceCell(cell, {ClampInt32(left), rowTop, Bounded(SumTracks(sizes, column, span, gap)),
                     sizes[columns + row]});
  });
  SysFree(sizes);
}

void ArrangeBox(LayoutBoxRecord& box, const ControlRect& rect) {
  box.rect = rect;
  const int32_t padding = BoxPadding(box);
  const ControlRect inner = {
      ClampInt32(int64_t{rect.x} + padding), ClampInt32(int64_t{rect.y} + padding),
      Bounded(int64_t{rect.width} - 2 * padding), Bounded(int64_t{rect.height} - 2 * padding)};
  if (box.kind == BoxGrid) {
    ArrangeGrid(box, inner);
  } else {
    ArrangeLine(box, inner, box.kind == BoxRow);
  }
}
