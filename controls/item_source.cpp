#include "controls/item_source.h"

#include <cstring>

// The texts a source gave, and the controls prepared before each drawing
// step. The program's call writes into a buffer of this file's own, never
// into a control's memory, which the call may free.

static constexpr int32_t MostKeptCells = 1 << 16;  // a screen's worth many times over

// The controls to prepare, by handle, in no order.
static struct {
  Control* list;
  int32_t count, capacity;
} Prepared;

static char* CellAt(const ItemSource& source, int32_t index) {
  return source.texts + static_cast<size_t>(index) * SourceCellBytes;
}

const char* KeptText(const ItemSource& source, int32_t position, int32_t row, int32_t column) {
  if (source.fetched != source.serial || column < 0 || column >= source.columns) return nullptr;
  const int64_t at = int64_t{position} - source.first;
  if (at < 0 || at >= source.rows || source.items[at] != row) return nullptr;
  return CellAt(source, static_cast<int32_t>(at * source.columns + column));
}

// Room for cells texts and as many rows; 0, keeping none, when memory runs out.
static int32_t MakeRoom(ItemSource& source, int32_t cells) {
  if (cells <= source.capacity) return 1;
  SysFree(source.texts);
  SysFree(source.items);
  source.capacity = 0;
  source.texts = static_cast<char*>(SysAlloc(static_cast<size_t>(cells) * SourceCellBytes));
  source.items = static_cast<int32_t*>(SysAlloc(sizeof(int32_t) * static_cast<size_t>(cells)));
  if (source.texts == nullptr || source.items == nullptr) return 0;
  source.capacity = cells;
  return 1;
}

// A text cut at the buffer's end loses the bytes of a character it cut.
static void EndCutText(char* text) {
  text[SourceCellBytes - 1] = '\0';
  const size_t length = strlen(text);
  if (length < SourceCellBytes - 1) return;
  size_t end = length;
  while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80) --end;
  if (end > 0 && static_cast<unsigned char>(text[end - 1]) >= 0xC0) text[end - 1] = '\0';
}

// Calls the program for one cell into buffer; 0 when the control or its
// source changed meanwhile (source is what sourceOf gave before the call).
// A text asked for from inside the program's call (GetControlLine in the
// source) is "", so that no call runs into itself without end.
static int32_t Ask(Control control, SourceOf sourceOf, const ItemSource* source, uint32_t serial,
                   int32_t row, int32_t column, char* buffer) {
  static bool asking = false;
  buffer[0] = '\0';
  if (asking) return 1;
  asking = true;
  source->callback(control, row, column, buffer, SourceCellBytes, source->userData);
  asking = false;
  EndCutText(buffer);
  const ItemSource* after = sourceOf(control);
  return after == source && after->serial == serial && after->callback != nullptr ? 1 : 0;
}

int32_t FetchTexts(Control control, SourceOf sourceOf, int32_t first, const int32_t* rows,
                   int32_t count, int32_t columns) {
  ItemSource* source = sourceOf(control);
  if (source == nullptr || source->callback == nullptr || count < 0 || columns < 1) return 0;
  const int64_t cells = int64_t{count} * columns;
  if (cells > MostKeptCells || MakeRoom(*source, static_cast<int32_t>(cells)) == 0) return 0;
  source->rows = 0;
  std::memcpy(source->items, rows, sizeof(int32_t) * static_cast<size_t>(count));
  const uint32_t serial = source->serial;
  static char buffer[SourceCellBytes];
  for (int32_t r = 0; r < count; ++r) {
    for (int32_t c = 0; c < columns; ++c) {
      if (Ask(control, sourceOf, source, serial, source->items[r], c, buffer) == 0) return 0;
      std::memcpy(CellAt(*source, r * columns + c), buffer, SourceCellBytes);
    }
  }
  source->first = first;
  source->rows = count;
  source->columns = columns;
  source->fetched = serial;
  return 1;
}

const char* AskText(Control control, SourceOf sourceOf, int32_t row, int32_t column) {
  static char buffer[SourceCellBytes];
  const ItemSource* source = sourceOf(control);
  if (source == nullptr || source->callback == nullptr || row < 0 || row >= source->count) {
    return "";
  }
  return Ask(control, sourceOf, source, source->serial, row, column, buffer) != 0 ? buffer : "";
}

void SetSource(ItemSource& source, int32_t count, ItemTextSource callback, void* userData) {
  source.callback = callback;
  source.userData = userData;
  source.count = callback != nullptr ? count : 0;
  source.rows = 0;
  ++source.serial;
}

void FreeSource(ItemSource& source) {
  SysFree(source.texts);
  SysFree(source.items);
  source = {};
}

// ---- Before each drawing step ----------------------------------------------------------

int32_t PrepareBeforeDrawing(Control control) {
  for (int32_t i = 0; i < Prepared.count; ++i) {
    if (Prepared.list[i] == control) return 1;
  }
  if (Prepared.count == Prepared.capacity) {
    const int32_t grown = Prepared.capacity == 0 ? 16 : Prepared.capacity * 2;
    auto* list = static_cast<Control*>(SysRealloc(Prepared.list, sizeof(Control) * grown));
    if (list == nullptr) return 0;
    Prepared.list = list;
    Prepared.capacity = grown;
  }
  Prepared.list[Prepared.count++] = control;
  return 1;
}

// An empty list frees its memory.
void StopPreparing(Control control) {
  for (int32_t i = 0; i < Prepared.count; ++i) {
    if (Prepared.list[i] == control) Prepared.list[i] = Prepared.list[--Prepared.count];
  }
  if (Prepared.count > 0) return;
  SysFree(Prepared.list);
  Prepared = {};
}

// The program's calls may add and remove controls: the list is read by
// index afresh each time, and a control is looked up again before its call.
void PrepareControls() {
  for (int32_t i = 0; i < Prepared.count; ++i) {
    ControlRecord* control = FindControl(Prepared.list[i]);
    if (control == nullptr || (control->flags & ControlDirty) == 0 ||
        (control->flags & ControlHiddenBit) != 0) {
      continue;
    }
    const ControlKind* kind = KindOf(control->type);
    if (kind->prepare != nullptr) kind->prepare(control->id);
  }
}
