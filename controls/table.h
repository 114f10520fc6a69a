// A table's record, shared by its drawing and input (table.cpp) and its
// sorting (table_sort.cpp). Only the controls library and its tests include it.
#pragma once

#include <cstdint>

#include "controls/item_source.h"
#include "controls/scroll_model.h"

constexpr int32_t TableMostRows = 1 << 24;

struct TableColumn {
  char* caption;
  int32_t width;
};

struct TableRow {
  char** cells;  // count of them, or null for a row of none
  int32_t count;
};

struct TableState {
  TableColumn* columns;
  int32_t columnCount;
  TableRow* rows;  // the table's own
  int32_t rowCount, rowCapacity;
  ItemSource source;  // when it has a callback, the rows come from it
  // The rows in the order shown: positions from orderCount on show their own row.
  int32_t* order;
  int32_t orderCount;
  int32_t sortColumn;  // -1 for the rows' own order
  int32_t descending;
  // Sorted again before drawing: 1 since the rows changed, SortClicked since
  // a click on a header asked for another sort.
  int32_t sortStale;
  uint32_t rowsSerial;  // counts changes of the rows, so that a sort the program's calls
                        // outran is dropped
  TableComparator comparator;
  void* comparatorData;
  int32_t selected;    // the program's row; -1 for none
  int32_t lineHeight;  // as last drawn
  ScrollModel bar;     // its position is the position at the top
  ScrollModel across;  // in steps of AcrossStep units
  int32_t held;        // what the mouse's press holds: a TableHold
  int32_t heldColumn;
  int32_t grab;  // a sized column's right edge less the mouse's x at the press
};

constexpr int32_t SortClicked = 2;

enum TableHold : int32_t { TableHoldNone = 0, TableHoldHeader, TableHoldEdge, TableHoldBar };

inline TableState& TableOf(const ControlRecord& control) {
  return *static_cast<TableState*>(control.state);
}
inline bool TableSourced(const TableState& s) { return s.source.callback != nullptr; }
inline int32_t TableRowCount(const TableState& s) {
  return TableSourced(s) ? s.source.count : s.rowCount;
}
// The program's row at a position in the order shown.
inline int32_t TableRowAtPosition(const TableState& s, int32_t position) {
  return position < s.orderCount ? s.order[position] : position;
}
// The position of the program's row in the order shown; -1 for none.
int32_t TablePositionOf(const TableState& s, int32_t row);
// The table's source by handle, for FetchTexts; null when it is gone.
ItemSource* TableSource(Control table);
// Sorts the rows as the table's sort column and direction ask, going by the
// handle since the program's calls may remove the table; 0 when they did,
// changed its rows meanwhile or memory ran out (the order stays as it was).
// followSelection scrolls the selected row into view at its new place; a
// sort again after the rows changed leaves the view where the user put it.
int32_t SortTableRows(Control table, bool followSelection);
// The rows changed: the order is dropped when it no longer covers them, and
// a sorted table sorts again before it is drawn.
void TableRowsChanged(TableState& s, bool shrank);
