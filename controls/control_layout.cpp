#include "controls/control_record.h"

// Rows of equal cells down a column, for laying controls out without
// counting pixels.

ControlLayout ControlLayoutColumn(int32_t left, int32_t top, int32_t width, int32_t rowHeight,
                                  int32_t spacing) {
  ControlLayout layout = {};
  layout.left = left;
  layout.top = top;
  layout.width = width > 0 ? width : 1;
  layout.rowHeight = rowHeight > 0 ? rowHeight : 1;
  layout.spacing = spacing > 0 ? spacing : 0;
  layout.columns = 1;
  layout.rowTop = top;
  return layout;
}

static int32_t Clamp(int64_t value) {
  return static_cast<int32_t>(value > INT32_MAX ? INT32_MAX
                                                : (value < INT32_MIN ? INT32_MIN : value));
}

// The row in progress ends; the next one starts below it.
static void EndRow(ControlLayout* layout) {
  if (layout->cell == 0) return;
  layout->rowTop = Clamp(int64_t{layout->rowTop} + layout->rowHeight + layout->spacing);
  layout->cell = 0;
  ++layout->row;
}

int32_t ControlLayoutRow(ControlLayout* layout, int32_t columns, int32_t rowHeight) {
  if (layout == nullptr || columns < 1 || rowHeight < 1) return 0;
  EndRow(layout);
  layout->columns = columns;
  layout->rowHeight = rowHeight;
  return 1;
}

int32_t ControlLayoutNext(ControlLayout* layout, ControlRect* cell) {
  if (layout == nullptr || cell == nullptr || layout->columns < 1) return 0;
  if (layout->cell >= layout->columns) EndRow(layout);
  const int64_t gaps = int64_t{layout->spacing} * (layout->columns - 1);
  const int64_t inner = int64_t{layout->width} - gaps;
  const int64_t cellWidth = inner / layout->columns > 0 ? inner / layout->columns : 1;
  // The last cell takes what the division left over, so the row ends flush.
  const int64_t x = int64_t{layout->left} + layout->cell * (cellWidth + layout->spacing);
  const bool last = layout->cell == layout->columns - 1;
  const int64_t width = last && int64_t{layout->left} + layout->width - x > 0
                            ? int64_t{layout->left} + layout->width - x
                            : cellWidth;
  *cell = {Clamp(x), layout->rowTop, Clamp(width), layout->rowHeight};
  ++layout->cell;
  return 1;
}
