#include <cmath>

#include "controls/item_list.h"
#include "controls/tree_items.h"

// A tree view: a list box's field whose rows are the shown items, each
// indented LevelWidth a level, with a cell of LevelWidth before its text
// that holds the box of an item with children. The selection is always a
// shown item: collapsing an item above it selects that item, and the
// program's selection expands what lies above it. The rows are laid out
// again only after the shape changed, so drawing, scrolling, the mouse and
// the keys cost the rows the view shows.
//
// The box is BoxSize square, centred in its cell and in the row: the theme's
// button in its normal state (disabled for a disabled tree) with the sign in
// its text color, else the field color framed one pixel wide in the field's
// text color; the sign is a bar across the box's middle, BoxSize - 4 long,
// and for "+" a bar down its middle as long.

static constexpr int32_t LevelWidth = 16;
static constexpr int32_t BoxSize = 9;

struct TreeState {
  TreeItems items;
  int32_t selected;    // a slot; 0 for none
  int32_t lineHeight;  // as last drawn
  ScrollModel bar;     // its position is the row at the top
};

static TreeState& StateOf(const ControlRecord& control) {
  return *static_cast<TreeState*>(control.state);
}

static ControlRecord* TreeRecord(Control tree) {
  ControlRecord* record = FindControl(tree);
  return record != nullptr && record->type == ControlTreeView ? record : nullptr;
}

// The rows laid out, the bar's range from them and the height; the view stays in range.
static void FitTree(const ControlRecord& control) {
  TreeState& s = StateOf(control);
  LayOutTreeRows(s.items);
  const int32_t shown = RowsShown(control.height, RowHeight(s.lineHeight));
  SetScrollRange(s.bar, s.items.rowCount - shown, shown);
}

static bool BarShown(const TreeState& s) { return s.bar.maximum > 0; }

static int32_t SelectedRow(const TreeState& s) { return TreeRowOf(s.items, s.selected); }

// Scrolls as little as brings the selected item wholly into view.
static void KeepInView(TreeState& s) { KeepRowInView(s.bar, SelectedRow(s)); }

static int64_t IndentOf(const TreeNode& node) { return int64_t{node.depth} * LevelWidth; }

// ---- Drawing ------------------------------------------------------------------------

static void DrawSign(int32_t x, int32_t y, bool plus, uint32_t color) {
  constexpr int32_t length = BoxSize - 4;
  GfxFillRect(x + 2, y + BoxSize / 2, length, 1, color);
  if (plus) GfxFillRect(x + BoxSize / 2, y + 2, 1, length, color);
}

// The box in the cell whose top-left corner is at (x, y), for a row that tall.
static void DrawBox(const ControlRecord& control, int64_t x, int32_t y, int32_t height,
                    bool expanded) {
  const ControlRect box =
      DrawnRect(x + (LevelWidth - BoxSize) / 2, y + (height - BoxSize) / 2, BoxSize, BoxSize);
  const bool enabled = IsEnabled(control);
  const ThemeSlice* slice = DrawThemedPart(ThemeButton, enabled ? ThemeNormal : ThemeDisabled, box);
  const uint32_t ink = ControlColor(enabled ? ControlColorFieldText : ControlColorDisabledText);
  if (slice == nullptr) {
    GfxFillRect(box.x, box.y, box.width, box.height, ControlColor(ControlColorField));
    GfxFillRect(box.x, box.y, BoxSize, 1, ink);
    GfxFillRect(box.x, box.y + BoxSize - 1, BoxSize, 1, ink);
    GfxFillRect(box.x, box.y, 1, BoxSize, ink);
    GfxFillRect(box.x + BoxSize - 1, box.y, 1, BoxSize, ink);
  }
  DrawSign(box.x, box.y, !expanded, ThemedText(slice, ink));
}

// A row: the item's text as a list's row from its cell's end, lit when
// selected, and its box in the cell.
static void DrawItemRow(ControlRecord& control, int32_t index, const ControlRect& row,
                        const ThemeSlice* field) {
  const TreeState& s = StateOf(control);
  const int32_t slot = s.items.rows[index];
  const TreeNode& node = NodeAt(s.items, slot);
  const int64_t cell = row.x + IndentOf(node);
  const int64_t textX = cell + LevelWidth;
  const int64_t right = int64_t{row.x} + row.width;
  const ControlRect text = DrawnRect(textX, row.y, right > textX ? right - textX : 0, row.height);
  DrawListRow(control, node.text, text, slot == s.selected ? ThemeChecked : ThemeNormal, field);
  if (node.first != 0) DrawBox(control, cell, row.y, row.height, node.expanded != 0);
}

static void DrawTree(ControlRecord& control, const ControlCanvas& canvas) {
  TreeState& s = StateOf(control);
  UseFieldsFont();
  s.lineHeight = RowHeight(GfxTextLineHeight());
  FitTree(control);
  DrawListBody(control, canvas, s.bar, s.lineHeight, s.items.rowCount, DrawItemRow);
}

// ---- Changing the shape ----------------------------------------------------------------

// Expands or collapses the item; a selection under an item collapsed goes to
// the item. Result bits, the selection's move told as the user's change.
static int32_t SetExpanded(const ControlRecord& control, int32_t slot, bool expanded) {
  TreeState& s = StateOf(control);
  TreeNode& node = NodeAt(s.items, slot);
  if ((node.expanded != 0) == expanded) return ControlUsed;
  node.expanded = expanded ? 1 : 0;
  if (node.first != 0) s.items.rowsStale = 1;
  const bool moved = !expanded && s.selected != slot && TreeNodeWithin(s.items, s.selected, slot);
  if (moved) s.selected = slot;
  FitTree(control);
  KeepInView(s);
  return ControlUsed | ControlRedraw | (moved ? ControlNotifyChanged : 0);
}

static int32_t SelectSlot(const ControlRecord& control, int32_t slot) {
  TreeState& s = StateOf(control);
  const int32_t top = s.bar.position;
  const bool changed = slot != s.selected;
  s.selected = slot;
  KeepInView(s);
  return SelectionResult(changed, top != s.bar.position);
}

static int32_t SelectRow(const ControlRecord& control, int64_t row) {
  const TreeItems& items = StateOf(control).items;
  const int64_t last = items.rowCount - 1;
  return SelectSlot(control, items.rows[row < 0 ? 0 : (row > last ? last : row)]);
}

// ---- The mouse -------------------------------------------------------------------------

// A press on a box expands or collapses its item; one on a row selects its
// item, and the second press of a double click on the item it selected
// expands or collapses an item with children and submits one without.
static int32_t PressRow(const ControlRecord& control, const ControlMouse& mouse) {
  TreeState& s = StateOf(control);
  const int64_t row = RowUnderMouse(control, s.bar, RowHeight(s.lineHeight), mouse);
  if (row < 0 || row >= s.items.rowCount) return ControlUsed;
  const int32_t slot = s.items.rows[row];
  const TreeNode& node = NodeAt(s.items, slot);
  const bool parent = node.first != 0;
  const int64_t cell = FieldBevel + IndentOf(node);
  if (parent && mouse.x >= cell && mouse.x < cell + LevelWidth) {
    return SetExpanded(control, slot, node.expanded == 0);
  }
  const bool again = mouse.clicks == 2 && slot == s.selected;
  if (again && parent) return SetExpanded(control, slot, node.expanded == 0);
  return SelectSlot(control, slot) | (again ? ControlNotifySubmitted : 0);
}

static int32_t TreeMouse(ControlRecord& control, const ControlMouse& mouse) {
  TreeState& s = StateOf(control);
  FitTree(control);
  int32_t result = 0;
  if (ToEmbeddedBar(s.bar, control, mouse, &result)) return result;
  return mouse.type == WindowEventPress ? PressRow(control, mouse) : ControlUsed;
}

// ---- The keys --------------------------------------------------------------------------

enum TreeMove { MoveNone, MoveIn, MoveOut, MoveExpand, MoveCollapse, MoveExpandAll };

static TreeMove MoveOfKey(int32_t scanCode, int32_t modifiers) {
  const bool shift = (modifiers & ModShift) != 0;
  if (scanCode == KeyRight) return MoveIn;
  if (scanCode == KeyLeft) return MoveOut;
  if (scanCode == KeyPadPlus || (scanCode == KeyEquals && shift)) return MoveExpand;
  if (scanCode == KeyPadMinus || (scanCode == KeyMinus && !shift)) return MoveCollapse;
  if (scanCode == KeyPadMultiply || (scanCode == Key8 && shift)) return MoveExpandAll;
  return MoveNone;
}

// Right goes into the selected item, Left out of it, the others expand or
// collapse it; with none selected they do nothing.
static int32_t MoveInTree(const ControlRecord& control, TreeMove move) {
  TreeState& s = StateOf(control);
  if (s.selected == 0) return ControlUsed;
  const TreeNode& node = NodeAt(s.items, s.selected);
  const bool parent = node.first != 0;
  const bool open = parent && node.expanded != 0;
  switch (move) {
    case MoveIn:
      if (open) return SelectSlot(control, node.first);
      return parent ? SetExpanded(control, s.selected, true) : ControlUsed;
    case MoveOut:
      if (open) return SetExpanded(control, s.selected, false);
      return node.parent != 0 ? SelectSlot(control, node.parent) : ControlUsed;
    case MoveExpand:
      return parent ? SetExpanded(control, s.selected, true) : ControlUsed;
    case MoveCollapse:
      return parent ? SetExpanded(control, s.selected, false) : ControlUsed;
    case MoveExpandAll:
      ExpandTreeSubtree(s.items, s.selected);
      FitTree(control);
      return ControlUsed | ControlRedraw;
    default:
      return 0;
  }
}

static int32_t TreeKey(ControlRecord& control, const WindowInput& input, int32_t modifiers) {
  TreeState& s = StateOf(control);
  if (input.type != WindowEventKeyDown) return 0;
  if (IsChoosingKey(input)) return s.selected != 0 ? ControlUsed | ControlNotifySubmitted : 0;
  FitTree(control);
  int64_t target = 0;
  if (ListKeyTarget(SelectedRow(s), s.items.rowCount, s.bar.page, input.scanCode, &target)) {
    return s.items.rowCount > 0 ? SelectRow(control, target) : ControlUsed;
  }
  const TreeMove move = MoveOfKey(input.scanCode, modifiers);
  return move != MoveNone ? MoveInTree(control, move) : 0;
}

// ---- Values ---------------------------------------------------------------------------

// The item goes with what lies under it, a selection among them to a
// sibling or the parent.
static void RemoveSlot(TreeState& s, int32_t slot) {
  if (s.selected != 0 && TreeNodeWithin(s.items, s.selected, slot)) {
    const TreeNode& node = NodeAt(s.items, slot);
    s.selected = node.next != 0 ? node.next : (node.prev != 0 ? node.prev : node.parent);
  }
  RemoveTreeNode(s.items, slot);
}

// The program's selection: what lies above it expands.
static void SelectByProgram(const ControlRecord& control, int32_t slot) {
  TreeState& s = StateOf(control);
  for (int32_t at = NodeAt(s.items, slot).parent; at != 0; at = NodeAt(s.items, at).parent) {
    TreeNode& above = NodeAt(s.items, at);
    if (above.expanded == 0) s.items.rowsStale = 1;
    above.expanded = 1;
  }
  s.selected = slot;
  FitTree(control);
  KeepInView(s);
}

static int32_t SetSelected(ControlRecord& control, double value) {
  const double id = std::round(value);
  if (!(id >= 0 && id <= INT32_MAX)) return 0;
  const int32_t item = static_cast<int32_t>(id);
  const int32_t slot = FindTreeSlot(StateOf(control).items, item);
  if (slot == 0 && item != 0) return 0;
  SelectByProgram(control, slot);
  return 1;
}

static double GetSelected(const ControlRecord& control) {
  const TreeState& s = StateOf(control);
  return TreeItemId(s.items, s.selected);
}

static const char* SelectedText(const ControlRecord& control) {
  const TreeState& s = StateOf(control);
  return s.selected != 0 ? NodeAt(s.items, s.selected).text : "";
}

static int32_t RefuseText(ControlRecord& control, const char* text) {
  (void)control;
  (void)text;
  return 0;
}

static int32_t SetTopRow(ControlRecord& control, int32_t position) {
  FitTree(control);
  ScrollTo(StateOf(control).bar, position);
  return 1;
}

static int32_t GetTopRow(const ControlRecord& control) {
  FitTree(control);
  return StateOf(control).bar.position;
}

static int32_t ClearItems(ControlRecord& control) {
  TreeState& s = StateOf(control);
  while (s.items.root.first != 0) RemoveTreeNode(s.items, s.items.root.first);
  s.selected = 0;
  FitTree(control);
  return 1;
}

static int32_t RowCount(const ControlRecord& control) {
  FitTree(control);
  return StateOf(control).items.rowCount;
}

static const char* RowText(const ControlRecord& control, int32_t index) {
  FitTree(control);
  const TreeItems& items = StateOf(control).items;
  return index >= 0 && index < items.rowCount ? NodeAt(items, items.rows[index]).text : nullptr;
}

static void FreeTree(ControlRecord& control) { FreeTreeItems(StateOf(control).items); }

const ControlKind TreeViewKind = {
    .focusable = 1,
    .padAxes = PadAxisAcross | PadAxisDown,
    .draw = DrawTree,
    .mouse = TreeMouse,
    .key = TreeKey,
    .freeState = FreeTree,
    .setNumber = SetSelected,
    .getNumber = GetSelected,
    .setText = RefuseText,
    .getText = SelectedText,
    .clearLines = ClearItems,
    .lineCount = RowCount,
    .line = RowText,
    .setScroll = SetTopRow,
    .getScroll = GetTopRow,
};

// ---- The calls ------------------------------------------------------------------------

Control CreateTreeView(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height) {
  auto* s = static_cast<TreeState*>(SysAlloc(sizeof(TreeState)));
  if (s == nullptr) return 0;
  s->items.root.expanded = 1;
  s->bar.vertical = 1;
  return AddControl(window, ControlTreeView, x, y, width, height, nullptr, s);
}

// The tree's record and the item's slot; null for no tree or an unknown
// item (item 0 is the top where top says it may be).
static ControlRecord* TreeAndSlot(Control tree, int32_t item, bool top, int32_t* slot) {
  ControlRecord* record = TreeRecord(tree);
  if (record == nullptr) return nullptr;
  *slot = FindTreeSlot(StateOf(*record).items, item);
  return *slot != 0 || (top && item == 0) ? record : nullptr;
}

int32_t AddTreeItem(Control tree, int32_t parent, const char* text) {
  int32_t above = 0;
  ControlRecord* record = TreeAndSlot(tree, parent, true, &above);
  if (record == nullptr) return 0;
  TreeItems& items = StateOf(*record).items;
  const int32_t slot = AddTreeNode(items, above, text);
  if (slot == 0) return 0;
  MarkDirty(record);
  return TreeItemId(items, slot);
}

int32_t RemoveTreeItem(Control tree, int32_t item) {
  int32_t slot = 0;
  ControlRecord* record = TreeAndSlot(tree, item, false, &slot);
  if (record == nullptr) return 0;
  RemoveSlot(StateOf(*record), slot);
  FitTree(*record);
  KeepInView(StateOf(*record));
  MarkDirty(record);
  return 1;
}

int32_t SetTreeItemText(Control tree, int32_t item, const char* text) {
  int32_t slot = 0;
  ControlRecord* record = TreeAndSlot(tree, item, false, &slot);
  if (record == nullptr || ReplaceText(&NodeAt(StateOf(*record).items, slot).text, text) == 0) {
    return 0;
  }
  MarkDirty(record);
  return 1;
}

const char* GetTreeItemText(Control tree, int32_t item) {
  int32_t slot = 0;
  const ControlRecord* record = TreeAndSlot(tree, item, false, &slot);
  return record != nullptr ? NodeAt(StateOf(*record).items, slot).text : "";
}

int32_t SetTreeItemExpanded(Control tree, int32_t item, int32_t expanded) {
  int32_t slot = 0;
  ControlRecord* record = TreeAndSlot(tree, item, false, &slot);
  if (record == nullptr) return 0;
  if ((SetExpanded(*record, slot, expanded != 0) & ControlRedraw) != 0) MarkDirty(record);
  return 1;
}

int32_t IsTreeItemExpanded(Control tree, int32_t item) {
  int32_t slot = 0;
  const ControlRecord* record = TreeAndSlot(tree, item, false, &slot);
  return record != nullptr ? NodeAt(StateOf(*record).items, slot).expanded : 0;
}

int32_t SetTreeItemData(Control tree, int32_t item, void* data) {
  int32_t slot = 0;
  ControlRecord* record = TreeAndSlot(tree, item, false, &slot);
  if (record == nullptr) return 0;
  NodeAt(StateOf(*record).items, slot).data = data;
  return 1;
}

void* GetTreeItemData(Control tree, int32_t item) {
  int32_t slot = 0;
  const ControlRecord* record = TreeAndSlot(tree, item, false, &slot);
  return record != nullptr ? NodeAt(StateOf(*record).items, slot).data : nullptr;
}

int32_t SelectTreeItem(Control tree, int32_t item) {
  int32_t slot = 0;
  ControlRecord* record = TreeAndSlot(tree, item, true, &slot);
  if (record == nullptr) return 0;
  SelectByProgram(*record, slot);
  MarkDirty(record);
  return 1;
}

int32_t GetTreeSelection(Control tree) {
  const ControlRecord* record = TreeRecord(tree);
  return record != nullptr ? static_cast<int32_t>(GetSelected(*record)) : 0;
}

// A link of the item's node as an id; 0 for no tree or an unknown item.
static int32_t LinkOf(Control tree, int32_t item, bool top, int32_t TreeNode::*link) {
  int32_t slot = 0;
  const ControlRecord* record = TreeAndSlot(tree, item, top, &slot);
  if (record == nullptr) return 0;
  const TreeItems& items = StateOf(*record).items;
  return TreeItemId(items, NodeAt(items, slot).*link);
}

int32_t GetTreeItemParent(Control tree, int32_t item) {
  return LinkOf(tree, item, false, &TreeNode::parent);
}
int32_t GetTreeItemChild(Control tree, int32_t item) {
  return LinkOf(tree, item, true, &TreeNode::first);
}
int32_t GetTreeItemNext(Control tree, int32_t item) {
  return LinkOf(tree, item, false, &TreeNode::next);
}

int32_t GetTreeItemRect(Control tree, int32_t item, ControlRect* rect) {
  int32_t slot = 0;
  const ControlRecord* record = TreeAndSlot(tree, item, false, &slot);
  if (record == nullptr || rect == nullptr) return 0;
  FitTree(*record);
  const TreeState& s = StateOf(*record);
  const int64_t row = int64_t{TreeRowOf(s.items, slot)} - s.bar.position;
  const int32_t lineHeight = RowHeight(s.lineHeight);
  const int64_t top = int64_t{FieldBevel} + row * lineHeight;
  if (TreeRowOf(s.items, slot) < 0 || row < 0 || top >= record->height - FieldBevel) return 0;
  const int64_t left = FieldBevel + IndentOf(NodeAt(s.items, slot));
  const int64_t right =
      int64_t{record->width} - FieldBevel - (BarShown(s) ? EmbeddedBarThickness() : 0);
  if (left >= right) return 0;
  *rect = {ClampInt32(record->x + left), ClampInt32(record->y + top), ClampInt32(right - left),
           lineHeight};
  return 1;
}
