// Rows whose texts the program gives on request, for a list box's items or a
// table's cells: only the rows about to show are asked for, at a point of
// the frame where the program's call may make any call, and kept until the
// next drawing. Only the controls library and its tests include it.
#pragma once

#include <cstdint>

#include "controls/control_record.h"

// A cell's text as asked for: longer ones are cut to this, less one byte.
constexpr int32_t SourceCellBytes = 256;

struct ItemSource {
  ItemTextSource callback;  // null: the control keeps its own rows
  void* userData;
  int32_t count;  // rows the program has
  // The texts last asked for: rows shown from position first on, each with
  // columns cells of SourceCellBytes.
  int32_t first, rows, columns;
  int32_t* items;  // the program's row at each of those positions
  char* texts;
  int32_t capacity;  // cells that texts and rows of items hold room for
  uint32_t serial;   // counts changes that make the texts kept stale
  uint32_t fetched;  // the serial the texts were asked for at
};

// The control's source, looked up by handle; null when it is gone or has none.
using SourceOf = ItemSource* (*)(Control control);

// The text kept for a position and a column, when the texts kept are for
// this serial and the position holds that row; null otherwise.
const char* KeptText(const ItemSource& source, int32_t position, int32_t row, int32_t column);
// Asks the source for the texts of rows (the program's, one per position
// from first on) in columns columns, and keeps them. The program's call may
// remove the control or change its source: 0 then, and whatever came is
// dropped; also 0 when memory runs out.
int32_t FetchTexts(Control control, SourceOf sourceOf, int32_t first, const int32_t* rows,
                   int32_t count, int32_t columns);
// One cell's text asked for now, in a buffer the next call overwrites; ""
// when the control went away during the call or has no source.
const char* AskText(Control control, SourceOf sourceOf, int32_t row, int32_t column);
// The source is set (a null callback: none), its kept texts stale.
void SetSource(ItemSource& source, int32_t count, ItemTextSource callback, void* userData);
void FreeSource(ItemSource& source);

// ---- Before each drawing step ----------------------------------------------------------
// The control's kind is prepared (ControlKind::prepare) before each drawing
// step at which it waits to be drawn, from now until it is removed; 0 when
// memory runs out.
int32_t PrepareBeforeDrawing(Control control);
// The control is removed: it is prepared no more.
void StopPreparing(Control control);
// Runs the prepare calls of every such control that waits to be drawn.
void PrepareControls();
