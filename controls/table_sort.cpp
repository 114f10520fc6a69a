#include <cstring>

#include "controls/table.h"

// Sorting a table: by the program's comparator, or by the cells' text with
// runs of digits taken by their value. A merge sort, which keeps rows that
// compare equal in their own order and stays within its arrays whatever a
// comparator answers. The program's calls may remove the table or change
// its rows; the sort then stops and leaves the order as it was.

int32_t TablePositionOf(const TableState& s, int32_t row) {
  if (row < 0 || row >= TableRowCount(s)) return -1;
  if (row >= s.orderCount) return row;
  for (int32_t p = 0; p < s.orderCount; ++p) {
    if (s.order[p] == row) return p;
  }
  return -1;
}

void TableRowsChanged(TableState& s, bool shrank) {
  ++s.rowsSerial;
  if (shrank) {
    SysFree(s.order);
    s.order = nullptr;
    s.orderCount = 0;
  }
  if (s.sortColumn >= 0 && s.sortStale == 0) s.sortStale = 1;
}

// ---- Comparing texts ----------------------------------------------------------------------

static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
static int32_t Folded(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte;
}

// Two runs of digits by their value; *a and *b move past them.
static int32_t CompareNumbers(const char** a, const char** b) {
  while (**a == '0') ++*a;
  while (**b == '0') ++*b;
  const char* sa = *a;
  const char* sb = *b;
  while (IsDigit(**a)) ++*a;
  while (IsDigit(**b)) ++*b;
  const ptrdiff_t la = *a - sa;
  const ptrdiff_t lb = *b - sb;
  if (la != lb) return la < lb ? -1 : 1;
  const int32_t order = std::memcmp(sa, sb, static_cast<size_t>(la));
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

static int32_t CompareTexts(const char* a, const char* b) {
  while (*a != '\0' && *b != '\0') {
    if (IsDigit(*a) && IsDigit(*b)) {
      const int32_t order = CompareNumbers(&a, &b);
      if (order != 0) return order;
      continue;
    }
    if (Folded(*a) != Folded(*b)) return Folded(*a) < Folded(*b) ? -1 : 1;
    ++a;
    ++b;
  }
  return *a == *b ? 0 : (*a == '\0' ? -1 : 1);
}

// ---- What a sort compares by --------------------------------------------------------------

struct SortRun {
  Control table;
  const TableState* state;  // as the sort began
  uint32_t serial;
  TableComparator comparator;  // null: by text
  void* comparatorData;
  int32_t column, direction;  // direction -1 for descending
  const char* const* texts;   // by row, when it sorts by text
  bool stopped;
};

// The table is as the sort found it: the same record and the same rows.
static bool StillSame(SortRun& run) {
  const ControlRecord* record = FindControl(run.table);
  if (record == nullptr || record->type != ControlTable || &TableOf(*record) != run.state ||
      run.state->rowsSerial != run.serial || run.state->comparator != run.comparator) {
    run.stopped = true;
  }
  return !run.stopped;
}

static int32_t Compare(SortRun& run, int32_t a, int32_t b) {
  if (run.texts != nullptr) return run.direction * CompareTexts(run.texts[a], run.texts[b]);
  const int32_t order = run.comparator(run.table, run.column, a, b, run.comparatorData);
  if (!StillSame(run)) return 0;
  return order < 0 ? -run.direction : (order > 0 ? run.direction : 0);
}

// The runs of width from each other in from, merged into to.
static void MergePass(SortRun& run, const int32_t* from, int32_t* to, int32_t count,
                      int32_t width) {
  for (int64_t left = 0; left < count; left += 2 * int64_t{width}) {
    const int64_t middle = left + width < count ? left + width : count;
    const int64_t right = middle + width < count ? middle + width : count;
    int64_t i = left;
    int64_t j = middle;
    int64_t k = left;
    while (i < middle && j < right && !run.stopped) {
      to[k++] = Compare(run, from[j], from[i]) < 0 ? from[j++] : from[i++];
    }
    while (i < middle) to[k++] = from[i++];
    while (j < right) to[k++] = from[j++];
  }
}

// The rows in sorted order in a new array; null when stopped or out of memory.
static int32_t* MergeSort(SortRun& run, int32_t count) {
  const size_t bytes = sizeof(int32_t) * (count > 0 ? static_cast<size_t>(count) : 1);
  auto* a = static_cast<int32_t*>(SysAlloc(bytes));
  auto* b = static_cast<int32_t*>(SysAlloc(bytes));
  if (a == nullptr || b == nullptr) {
    SysFree(a);
    SysFree(b);
    return nullptr;
  }
  for (int32_t i = 0; i < count; ++i) a[i] = i;
  for (int64_t width = 1; width < count && !run.stopped; width *= 2) {
    MergePass(run, a, b, count, static_cast<int32_t>(width));
    int32_t* swap = a;
    a = b;
    b = swap;
  }
  SysFree(b);
  if (!run.stopped) return a;
  SysFree(a);
  return nullptr;
}

// ---- The texts of a column ----------------------------------------------------------------

static const char* OwnCell(const TableState& s, int32_t row, int32_t column) {
  const TableRow& r = s.rows[row];
  return column < r.count && r.cells[column] != nullptr ? r.cells[column] : "";
}

// The column's texts by row, asked of the source when the rows are the
// program's (copied into one block, *block, to free with the array); null
// when stopped or out of memory.
static const char** ColumnTexts(SortRun& run, int32_t count, char** block) {
  *block = nullptr;
  const size_t slots = count > 0 ? static_cast<size_t>(count) : 1;
  auto* texts = static_cast<const char**>(SysAlloc(sizeof(char*) * slots));
  if (texts == nullptr) return nullptr;
  if (!TableSourced(*run.state)) {
    for (int32_t r = 0; r < count; ++r) texts[r] = OwnCell(*run.state, r, run.column);
    return texts;
  }
  auto* offsets = static_cast<size_t*>(SysAlloc(sizeof(size_t) * slots));
  size_t used = 0;
  size_t room = 0;
  if (offsets == nullptr) run.stopped = true;
  for (int32_t r = 0; r < count && StillSame(run); ++r) {
    const char* text = AskText(run.table, TableSource, r, run.column);
    const size_t length = strlen(text) + 1;
    if (used + length > room) {
      room = (used + length) * 2;
      char* grown = static_cast<char*>(SysRealloc(*block, room));
      run.stopped = grown == nullptr;
      if (grown == nullptr) break;
      *block = grown;
    }
    std::memcpy(*block + used, text, length);
    offsets[r] = used;
    used += length;
  }
  if (!run.stopped && StillSame(run)) {
    for (int32_t r = 0; r < count; ++r) texts[r] = *block + offsets[r];
  }
  SysFree(offsets);
  if (!run.stopped) return texts;
  SysFree(texts);
  SysFree(*block);
  *block = nullptr;
  return nullptr;
}

// ---- Sorting ------------------------------------------------------------------------------

// Set while a sort runs: a sort the program asks for from inside it is refused.
static bool Sorting = false;

// The new order takes the old one's place.
static void TakeOrder(TableState& s, int32_t* order, int32_t count, bool followSelection) {
  SysFree(s.order);
  s.order = order;
  s.orderCount = count;
  s.sortStale = 0;
  ++s.source.serial;
  const int32_t at = followSelection ? TablePositionOf(s, s.selected) : -1;
  if (at < 0) return;
  if (at < s.bar.position) ScrollTo(s.bar, at);
  if (at >= int64_t{s.bar.position} + s.bar.page) ScrollTo(s.bar, int64_t{at} - s.bar.page + 1);
}

static int32_t RunSort(SortRun& run, int32_t count, bool followSelection) {
  char* block = nullptr;
  const char** texts = nullptr;
  if (run.comparator == nullptr) {
    texts = ColumnTexts(run, count, &block);
    if (texts == nullptr) return 0;
    run.texts = texts;
  }
  int32_t* order = MergeSort(run, count);
  SysFree(texts);
  SysFree(block);
  if (order == nullptr || !StillSame(run)) {
    SysFree(order);
    return 0;
  }
  TakeOrder(*const_cast<TableState*>(run.state), order, count, followSelection);
  return 1;
}

int32_t SortTableRows(Control table, bool followSelection) {
  ControlRecord* record = FindControl(table);
  if (record == nullptr || record->type != ControlTable || Sorting) return 0;
  TableState& s = TableOf(*record);
  if (s.sortColumn < 0) {
    TakeOrder(s, nullptr, 0, followSelection);
    return 1;
  }
  SortRun run = {};
  run.table = table;
  run.state = &s;
  run.serial = s.rowsSerial;
  run.comparator = s.comparator;
  run.comparatorData = s.comparatorData;
  run.column = s.sortColumn;
  run.direction = s.descending != 0 ? -1 : 1;
  Sorting = true;
  const int32_t sorted = RunSort(run, TableRowCount(s), followSelection);
  Sorting = false;
  return sorted;
}
