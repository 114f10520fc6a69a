// A tree view's items and the rows they show as: items under items, each
// with its text and the program's pointer, found by ids that are never
// given out again, and the shown items (those whose every ancestor is
// expanded) laid out in one array of rows. Only the controls library and its
// tests include it.
#pragma once

#include <cstdint>

// An item's record, or the root's (slot 0), under which the top items lie.
// Links are slots, 0 for none: for a top item the parent is the root.
struct TreeNode {
  char* text;  // null while the slot is free (and for the root)
  void* data;
  int32_t parent, first, last, next, prev;
  int32_t depth;  // 0 for a top item
  int32_t row;    // its row when the rows were laid out, if it is shown
  int32_t expanded;
  uint32_t generation;  // of its slot, counted up at each removal
};

struct TreeItems {
  TreeNode root;
  TreeNode* nodes;  // by slot, from 1; slot 0 of the array stays unused
  int32_t capacity;
  int32_t used;      // slots taken so far, the unused 0 counted
  int32_t freeSlot;  // a removed item's slot to take again, linked through next; 0 none
  int32_t count;     // items
  int32_t* rows;     // the shown items' slots in order, room for every item
  int32_t rowCapacity;
  int32_t rowCount;
  int32_t rowsStale;  // the shape changed since the rows were laid out
};

// The node of a slot (0 for the root).
inline TreeNode& NodeAt(TreeItems& items, int32_t slot) {
  return slot == 0 ? items.root : items.nodes[slot];
}
inline const TreeNode& NodeAt(const TreeItems& items, int32_t slot) {
  return slot == 0 ? items.root : items.nodes[slot];
}

// The slot of a live item's id; 0 for 0, a removed item or any other value.
int32_t FindTreeSlot(const TreeItems& items, int32_t item);
int32_t TreeItemId(const TreeItems& items, int32_t slot);  // 0 for the root
// A copy of the text as the parent's last child; its slot, or 0 when memory
// runs out or the tree holds as many items as it can.
int32_t AddTreeNode(TreeItems& items, int32_t parent, const char* text);
// Takes the item and everything under it away, freeing their slots.
void RemoveTreeNode(TreeItems& items, int32_t slot);
void FreeTreeItems(TreeItems& items);  // every item and the arrays
// Whether the slot is ancestor or lies under it.
bool TreeNodeWithin(const TreeItems& items, int32_t slot, int32_t ancestor);
// Expands the item and every item under it that has children.
void ExpandTreeSubtree(TreeItems& items, int32_t slot);
// Lays the rows out again when the shape changed since the last time.
void LayOutTreeRows(TreeItems& items);
// The item's row as last laid out; -1 when it is not shown.
int32_t TreeRowOf(const TreeItems& items, int32_t slot);
