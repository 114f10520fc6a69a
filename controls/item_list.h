// What a list box, a combo box's list and a tree view share: their items,
// the keys that move through them, and how the field and a row are drawn.
// Only the controls library and its tests include it.
#pragma once

#include <cstdint>

#include "controls/scroll_model.h"

// Copies of the items' texts, count of them in an array of capacity.
struct ItemList {
  char** items;
  int32_t count, capacity;
};

// Appends a copy of the text; 0 when memory runs out or the list is full.
int32_t AppendItem(ItemList& list, const char* text);
// Frees every item, leaving the list empty.
void FreeItems(ItemList& list);
// The item's text; null outside the list.
const char* ItemText(const ItemList& list, int32_t index);

// Where a moving key takes the selection from an item (-1 for none) among
// count, page items to a view: the arrows one, the page keys a page, Home
// and End to the ends; false for other keys. The target is not yet kept
// in range.
bool ListKeyTarget(int64_t from, int32_t count, int32_t page, int32_t scanCode, int64_t* target);

// One row of a list in the begun drawing, lit in a state (ThemeChecked for
// the chosen item, ThemeHot for the one under the mouse or the keys) or not
// (ThemeNormal): the selection color behind it when lit, the text from
// RowIndent in, in the field's text color, the selection's when lit or the
// disabled one when the control is. A theme's list item, or its selection
// for a lit row, replaces the colors, and its padding the indent; a row
// neither lit nor disabled that the theme gives no text color takes that of
// the box it lies in (the theme's slice of it, or null).
void DrawListRow(const ControlRecord& control, const char* text, const ControlRect& row,
                 int32_t state, const ThemeSlice* box);

// The field of a list at a rectangle of the begun drawing: the theme's list
// box in the control's state, else the field color; the theme's slice, or
// null when the built-in look is drawn, whose sunken bevel then goes over
// the rows after them.
const ThemeSlice* DrawListField(const ControlRecord& control, const ControlCanvas& canvas,
                                const ControlRect& field);
