#include "controls/auto_layout.h"

#include <cstring>

// Boxes and their handles, the calls that fill them, and what follows the
// controls in them: their changes, their removal, the window's fit. A box's cells hold
// control handles: a control removed leaves a dead handle behind, dropped at
// the next measuring, so that removing costs nothing here.

static constexpr int32_t MaxBoxSlots = 0x10000;  // slot 0 is never used: handle 0 is none
static constexpr uint32_t RetiredGeneration = 0xFFFF;
static constexpr int32_t MostWeight = 1000;
static constexpr int32_t MostSpacing = 1000;
static constexpr int32_t MostColumns = 1000;
static constexpr int32_t AllCellBits =
    CellCenter | CellRight | CellMiddle | CellBottom | CellFill | CellGrow;

static struct {
  LayoutBoxRecord** slots;
  uint32_t* generations;
  int32_t capacity;
} Boxes;

// ---- Handles -----------------------------------------------------------------------------

static LayoutBoxRecord* FindBox(LayoutBox box) {
  const auto slot = static_cast<int32_t>(box & 0xFFFF);
  if (slot <= 0 || slot >= Boxes.capacity) return nullptr;
  LayoutBoxRecord* record = Boxes.slots[slot];
  return record != nullptr && Boxes.generations[slot] == box >> 16 ? record : nullptr;
}

static int32_t GrowBoxSlots() {
  const int32_t old = Boxes.capacity;
  if (old >= MaxBoxSlots) return 0;
  const int32_t grown = old == 0 ? 16 : old * 2;
  return RegrowHandleSlots(Boxes.slots, Boxes.generations, Boxes.capacity, grown);
}

static int32_t TakeBoxSlot() {
  for (int32_t i = 1; i < Boxes.capacity; ++i) {
    if (Boxes.slots[i] == nullptr && Boxes.generations[i] != RetiredGeneration) return i;
  }
  const int32_t first = Boxes.capacity == 0 ? 1 : Boxes.capacity;
  return GrowBoxSlots() != 0 ? first : 0;
}

static LayoutBoxRecord* NewBox(WindowLayout* layout, LayoutBoxRecord* parent, int32_t kind,
                               int32_t columns) {
  const int32_t slot = TakeBoxSlot();
  if (slot == 0) return nullptr;
  auto* box = static_cast<LayoutBoxRecord*>(SysAlloc(sizeof(LayoutBoxRecord)));
  if (box == nullptr) return nullptr;
  box->id = static_cast<LayoutBox>(slot) | Boxes.generations[slot] << 16;
  box->layout = layout;
  box->parent = parent;
  box->kind = kind;
  box->columns = columns;
  box->depth = parent != nullptr ? parent->depth + 1 : 0;
  box->spacing = -1;
  box->padding = -1;
  Boxes.slots[slot] = box;
  return box;
}

// The box and the boxes in it go; their controls keep where they stand.
static void FreeBox(LayoutBoxRecord* box) {
  for (int32_t i = 0; i < box->count; ++i) {
    LayoutCell& cell = box->cells[i];
    if (cell.box != nullptr) FreeBox(cell.box);
    ControlRecord* record = FindControl(cell.control);
    if (record != nullptr && record->place != nullptr && record->place->box == box)
      record->place->box = nullptr;
  }
  const auto slot = static_cast<int32_t>(box->id & 0xFFFF);
  Boxes.slots[slot] = nullptr;
  ++Boxes.generations[slot];
  SysFree(box->cells);
  SysFree(box->tracks);
  SysFree(box);
}

int32_t FreeLayoutTables() {
  for (int32_t i = 1; i < Boxes.capacity; ++i) {
    if (Boxes.slots[i] != nullptr) return 0;
  }
  SysFree(Boxes.slots);
  SysFree(Boxes.generations);
  Boxes = {};
  return 1;
}

// ---- Records ------------------------------------------------------------------------------

WindowLayout* TakeLayout(WindowControls* controls) {
  if (controls->layout != nullptr) return controls->layout;
  auto* layout = static_cast<WindowLayout*>(SysAlloc(sizeof(WindowLayout)));
  if (layout == nullptr) return nullptr;
  layout->dirty = 1;
  controls->layout = layout;
  return layout;
}

ControlPlace* TakePlace(ControlRecord& control) {
  if (control.place != nullptr) return control.place;
  control.place = static_cast<ControlPlace*>(SysAlloc(sizeof(ControlPlace)));
  return control.place;
}

static int32_t AppendCell(LayoutBoxRecord* box, const LayoutCell& cell) {
  if (box->count == box->capacity) {
    if (box->capacity >= INT32_MAX / 2 / static_cast<int32_t>(sizeof(LayoutCell))) return 0;
    const int32_t grown = box->capacity == 0 ? 8 : box->capacity * 2;
    auto* cells = static_cast<LayoutCell*>(SysAlloc(sizeof(LayoutCell) * grown));
    if (cells == nullptr) return 0;
    if (box->count > 0) std::memcpy(cells, box->cells, sizeof(LayoutCell) * box->count);
    SysFree(box->cells);
    box->cells = cells;
    box->capacity = grown;
  }
  box->cells[box->count++] = cell;
  return 1;
}

// The cell holding the control or the box; null when it holds neither.
static LayoutCell* FindCell(LayoutBoxRecord* box, Control control, const LayoutBoxRecord* inner) {
  for (int32_t i = 0; i < box->count; ++i) {
    LayoutCell& cell = box->cells[i];
    if ((control != 0 && cell.control == control) || (inner != nullptr && cell.box == inner))
      return &cell;
  }
  return nullptr;
}

static void DropCell(LayoutBoxRecord* box, const LayoutCell* cell) {
  const auto at = static_cast<int32_t>(cell - box->cells);
  std::memmove(box->cells + at, box->cells + at + 1,
               sizeof(LayoutCell) * static_cast<size_t>(box->count - at - 1));
  --box->count;
}

void LeaveBox(ControlRecord& control) {
  LayoutBoxRecord* box = control.place != nullptr ? control.place->box : nullptr;
  if (box == nullptr) return;
  const LayoutCell* cell = FindCell(box, control.id, nullptr);
  if (cell != nullptr) DropCell(box, cell);
  control.place->box = nullptr;
  MarkLayoutDirty(box->layout);
}

bool IsPlaceable(const ControlRecord& control) {
  return control.type != ControlMenu && control.type != ControlMenuBar &&
         control.type != ControlMessageBox;
}

static bool ValidCell(int32_t flags, int32_t grow, int32_t span) {
  return (flags & ~AllCellBits) == 0 && (flags & 3) != 3 && (flags & 12) != 12 && grow >= 0 &&
         grow <= MostWeight && span >= 1;
}

// ---- Boxes --------------------------------------------------------------------------------

LayoutBox GetWindowBox(ScreenWindow* window) {
  WindowControls* controls = TakeControlsOf(window);
  WindowLayout* layout = controls != nullptr ? TakeLayout(controls) : nullptr;
  if (layout == nullptr) return 0;
  if (layout->root == nullptr) {
    layout->root = NewBox(layout, nullptr, BoxColumn, 1);
    MarkLayoutDirty(layout);
  }
  return layout->root != nullptr ? layout->root->id : 0;
}

LayoutBox AddLayoutBox(LayoutBox parent, int32_t kind, int32_t columns, int32_t flags) {
  LayoutBoxRecord* outer = FindBox(parent);
  if (outer == nullptr || kind < BoxColumn || kind > BoxGrid || !ValidCell(flags, 0, 1) ||
      outer->depth >= LayoutMaxDepth)
    return 0;
  if (kind == BoxGrid && (columns < 1 || columns > MostColumns)) return 0;
  LayoutBoxRecord* box = NewBox(outer->layout, outer, kind, kind == BoxGrid ? columns : 1);
  if (box == nullptr) return 0;
  LayoutCell cell = {};
  cell.box = box;
  cell.flags = flags;
  cell.span = 1;
  if (AppendCell(outer, cell) == 0) {
    FreeBox(box);
    return 0;
  }
  MarkLayoutDirty(outer->layout);
  return box->id;
}

Control AddToLayoutBox(LayoutBox box, Control control, int32_t flags) {
  LayoutBoxRecord* into = FindBox(box);
  ControlRecord* record = FindControl(control);
  if (into == nullptr || record == nullptr || !IsPlaceable(*record) || !ValidCell(flags, 0, 1) ||
      ControlsOf(record->window) == nullptr || ControlsOf(record->window)->layout != into->layout)
    return 0;
  ControlPlace* place = TakePlace(*record);
  if (place == nullptr) return 0;
  LeaveBox(*record);
  LayoutCell cell = {};
  cell.control = control;
  cell.flags = flags;
  cell.span = 1;
  if (AppendCell(into, cell) == 0) return 0;
  place->box = into;
  place->anchors = 0;
  place->baseWidth = record->width;
  place->baseHeight = record->height;
  MarkLayoutDirty(into->layout);
  return control;
}

static int32_t SetCell(WindowLayout* layout, LayoutCell* cell, int32_t flags, int32_t grow,
                       int32_t span) {
  if (cell == nullptr || !ValidCell(flags, grow, span)) return 0;
  cell->flags = flags;
  cell->grow = grow;
  cell->span = span;
  MarkLayoutDirty(layout);
  return 1;
}

int32_t SetControlCell(Control control, int32_t flags, int32_t grow, int32_t span) {
  const ControlRecord* record = FindControl(control);
  LayoutBoxRecord* box =
      record != nullptr && record->place != nullptr ? record->place->box : nullptr;
  if (box == nullptr) return 0;
  return SetCell(box->layout, FindCell(box, control, nullptr), flags, grow, span);
}

int32_t SetLayoutBoxCell(LayoutBox box, int32_t flags, int32_t grow, int32_t span) {
  const LayoutBoxRecord* record = FindBox(box);
  if (record == nullptr || record->parent == nullptr) return 0;
  return SetCell(record->layout, FindCell(record->parent, 0, record), flags, grow, span);
}

int32_t SetLayoutBoxSpacing(LayoutBox box, int32_t spacing, int32_t padding) {
  LayoutBoxRecord* record = FindBox(box);
  if (record == nullptr || spacing < -1 || spacing > MostSpacing || padding < -1 ||
      padding > MostSpacing)
    return 0;
  record->spacing = spacing;
  record->padding = padding;
  MarkLayoutDirty(record->layout);
  return 1;
}

int32_t BoxSpacing(const LayoutBoxRecord& box) { return box.spacing >= 0 ? box.spacing : 4; }
int32_t BoxPadding(const LayoutBoxRecord& box) { return box.padding >= 0 ? box.padding : 8; }

int32_t RemoveFromLayoutBox(Control control) {
  ControlRecord* record = FindControl(control);
  if (record == nullptr || record->place == nullptr || record->place->box == nullptr) return 0;
  LeaveBox(*record);
  return 1;
}

int32_t RemoveLayoutBox(LayoutBox box) {
  LayoutBoxRecord* record = FindBox(box);
  if (record == nullptr) return 0;
  WindowLayout* layout = record->layout;
  if (record->parent != nullptr) {
    const LayoutCell* cell = FindCell(record->parent, 0, record);
    if (cell != nullptr) DropCell(record->parent, cell);
  } else {
    layout->root = nullptr;
  }
  FreeBox(record);
  MarkLayoutDirty(layout);
  return 1;
}

LayoutBox GetControlLayoutBox(Control control) {
  const ControlRecord* record = FindControl(control);
  if (record == nullptr || record->place == nullptr || record->place->box == nullptr) return 0;
  return record->place->box->id;
}

int32_t GetLayoutBoxRect(LayoutBox box, ControlRect* rect) {
  const LayoutBoxRecord* record = FindBox(box);
  if (record == nullptr || rect == nullptr) return 0;
  *rect = record->rect;
  return 1;
}

bool CanMeasure() { return GfxDrawScale() == 0; }

int32_t GetControlPreferredSize(Control control, int32_t* width, int32_t* height) {
  const ControlRecord* record = FindControl(control);
  if (record == nullptr || record->type == ControlMenu || !CanMeasure()) return 0;
  int32_t w = 0;
  int32_t h = 0;
  PreferredSize(*record, &w, &h);
  if (width != nullptr) *width = w;
  if (height != nullptr) *height = h;
  return 1;
}

// ---- Following the controls ------------------------------------------------------------

void NoteLayoutChange(const ControlRecord& control) {
  if (control.place != nullptr && control.place->box != nullptr)
    MarkLayoutDirty(control.place->box->layout);
}

void NoteControlMoved(ControlRecord& control) {
  if (control.place == nullptr) return;
  LeaveBox(control);
  if (control.place->anchors != 0) MeasureAnchors(control);
}

void ForgetControlPlace(ControlRecord& control) {
  if (control.place == nullptr) return;
  // The dead handle stays in the box's cells until the next measuring drops it.
  if (control.place->box != nullptr) MarkLayoutDirty(control.place->box->layout);
  SysFree(control.place);
  control.place = nullptr;
}

void FreeWindowLayout(WindowControls* controls) {
  WindowLayout* layout = controls->layout;
  if (layout == nullptr) return;
  if (layout->root != nullptr) FreeBox(layout->root);
  SysFree(layout);
  controls->layout = nullptr;
}

int32_t FitWindowToContents(ScreenWindow* window) {
  WindowControls* controls = ControlsOf(window);
  WindowLayout* layout = controls != nullptr ? controls->layout : nullptr;
  if (layout == nullptr || layout->root == nullptr || !CanMeasure() ||
      MeasureBox(*layout->root) == 0)
    return 0;
  const ControlRect room = WindowBoxRect(controls);
  const int64_t height = int64_t{room.y} + layout->root->height;
  MarkLayoutDirty(layout);
  // The resize repaints the client through the program's handler, which may
  // make any call: nothing of the layout is used after it.
  return ResizeScreenWindow(window, layout->root->width, ClampInt32(height));
}
