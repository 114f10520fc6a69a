#include "controls/tree_items.h"

#include "controls/control_record.h"

// An item's id is its slot in the low bits and the slot's generation above,
// so that a removed item's id never finds the item that takes its slot next.
// Every walk over the tree is a loop, not a recursion: a chain of a million
// items is as deep as it is long.

static constexpr int32_t SlotBits = 20;
static constexpr int32_t MostSlots = 1 << SlotBits;
// A slot whose generations ran out is never taken again; ids stay positive.
static constexpr uint32_t RetiredGeneration = (1U << (31 - SlotBits)) - 1;

int32_t FindTreeSlot(const TreeItems& items, int32_t item) {
  if (item <= 0) return 0;
  const int32_t slot = item & (MostSlots - 1);
  if (slot >= items.used) return 0;
  const TreeNode& node = items.nodes[slot];
  const uint32_t generation = static_cast<uint32_t>(item) >> SlotBits;
  return node.text != nullptr && node.generation == generation ? slot : 0;
}

int32_t TreeItemId(const TreeItems& items, int32_t slot) {
  if (slot == 0) return 0;
  return static_cast<int32_t>(static_cast<uint32_t>(slot) | items.nodes[slot].generation
                                                                << SlotBits);
}

static int32_t Doubled(int32_t capacity) {
  const int32_t doubled = capacity < 16 ? 16 : capacity * 2;
  return doubled < MostSlots ? doubled : MostSlots;
}

// Doubles an array of capacity elements, up to MostSlots, the rest zero;
// false, keeping the old one, when memory runs out.
template <typename Element>
static bool DoubleArray(Element*& array, int32_t& capacity) {
  const int32_t grown = Doubled(capacity);
  auto* larger =
      static_cast<Element*>(Regrow(array, sizeof(Element) * capacity, sizeof(Element) * grown));
  if (larger == nullptr) return false;
  SysFree(array);
  array = larger;
  capacity = grown;
  return true;
}

// Room for one more node and one more row; 0 when there is none.
static int32_t MakeRoom(TreeItems& items) {
  if (items.freeSlot == 0 && items.used == items.capacity) {
    if (items.capacity == MostSlots || !DoubleArray(items.nodes, items.capacity)) return 0;
    if (items.used == 0) items.used = 1;
  }
  if (items.count < items.rowCapacity) return 1;
  return DoubleArray(items.rows, items.rowCapacity) ? 1 : 0;
}

static int32_t TakeSlot(TreeItems& items) {
  if (items.freeSlot == 0) return items.used++;
  const int32_t slot = items.freeSlot;
  items.freeSlot = items.nodes[slot].next;
  return slot;
}

int32_t AddTreeNode(TreeItems& items, int32_t parent, const char* text) {
  if (MakeRoom(items) == 0) return 0;
  char* copy = CopyControlText(text);
  if (copy == nullptr) return 0;
  const int32_t slot = TakeSlot(items);
  TreeNode& node = items.nodes[slot];
  TreeNode& above = NodeAt(items, parent);
  const uint32_t generation = node.generation;
  node = {};
  node.text = copy;
  node.generation = generation;
  node.parent = parent;
  node.depth = parent == 0 ? 0 : above.depth + 1;
  node.prev = above.last;
  if (above.last != 0) {
    items.nodes[above.last].next = slot;
  } else {
    above.first = slot;
  }
  above.last = slot;
  ++items.count;
  items.rowsStale = 1;
  return slot;
}

static void FreeSlot(TreeItems& items, int32_t slot) {
  TreeNode& node = items.nodes[slot];
  SysFree(node.text);
  const uint32_t generation = node.generation + 1;
  node = {};
  node.generation = generation;
  --items.count;
  if (generation == RetiredGeneration) return;
  node.next = items.freeSlot;
  items.freeSlot = slot;
}

static void Unlink(TreeItems& items, int32_t slot) {
  const TreeNode& node = items.nodes[slot];
  TreeNode& parent = NodeAt(items, node.parent);
  if (node.prev != 0) {
    items.nodes[node.prev].next = node.next;
  } else {
    parent.first = node.next;
  }
  if (node.next != 0) {
    items.nodes[node.next].prev = node.prev;
  } else {
    parent.last = node.prev;
  }
}

// Children before their parents: down to a leaf, free it, and back up to
// its parent, whose first child is then the leaf's next sibling.
void RemoveTreeNode(TreeItems& items, int32_t slot) {
  Unlink(items, slot);
  int32_t at = slot;
  for (;;) {
    while (items.nodes[at].first != 0) at = items.nodes[at].first;
    const int32_t parent = items.nodes[at].parent;
    const bool last = at == slot;
    if (!last) items.nodes[parent].first = items.nodes[at].next;
    FreeSlot(items, at);
    if (last) break;
    at = parent;
  }
  items.rowsStale = 1;
}

void FreeTreeItems(TreeItems& items) {
  for (int32_t slot = 1; slot < items.used; ++slot) SysFree(items.nodes[slot].text);
  SysFree(items.nodes);
  SysFree(items.rows);
  items = {};
}

bool TreeNodeWithin(const TreeItems& items, int32_t slot, int32_t ancestor) {
  for (int32_t at = slot; at != 0; at = items.nodes[at].parent) {
    if (at == ancestor) return true;
  }
  return ancestor == 0;
}

// The item after slot in a walk of the whole tree, depth first, that goes
// into children only where into says; 0 past the last, or past the end of
// the subtree of within.
template <typename Into>
static int32_t NextInWalk(const TreeItems& items, int32_t slot, int32_t within, Into into) {
  const TreeNode& node = items.nodes[slot];
  if (node.first != 0 && into(node)) return node.first;
  int32_t at = slot;
  while (at != within && at != 0 && items.nodes[at].next == 0) at = items.nodes[at].parent;
  return at == within || at == 0 ? 0 : items.nodes[at].next;
}

void ExpandTreeSubtree(TreeItems& items, int32_t slot) {
  for (int32_t at = slot; at != 0;
       at = NextInWalk(items, at, slot, [](const TreeNode&) { return true; })) {
    if (items.nodes[at].first != 0) items.nodes[at].expanded = 1;
  }
  items.rowsStale = 1;
}

void LayOutTreeRows(TreeItems& items) {
  if (items.rowsStale == 0) return;
  items.rowsStale = 0;
  items.rowCount = 0;
  const auto expanded = [](const TreeNode& node) { return node.expanded != 0; };
  for (int32_t at = items.root.first; at != 0; at = NextInWalk(items, at, 0, expanded)) {
    items.nodes[at].row = items.rowCount;
    items.rows[items.rowCount++] = at;
  }
}

int32_t TreeRowOf(const TreeItems& items, int32_t slot) {
  if (slot == 0 || items.rowsStale != 0) return -1;
  const int32_t row = items.nodes[slot].row;
  return row < items.rowCount && items.rows[row] == slot ? row : -1;
}
