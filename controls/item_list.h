// What a list box, a combo box's list, a tree view and a table share: their
// items, the keys that move through them, the selection, the mouse on the
// field and its bar, and how the field and a row are drawn.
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
// Whether the key press submits the selection: Enter or Space, once for a held key.
bool IsChoosingKey(const WindowInput& input);

// A program's selection among count items: rounded, kept from -1 (none) to the last.
int32_t KeptSelection(double value, int32_t count);
// Scrolls as little as brings the row wholly into view; a row below 0 leaves the view.
void KeepRowInView(ScrollModel& bar, int64_t row);
// The result bits of a moved selection: used, a redraw when the selection or
// the view moved, a change told when the selection did.
int32_t SelectionResult(bool changed, bool scrolled);

// Sends the mouse to the field's embedded bar when it is the bar's: the
// wheel, a press on the bar while shown, and what follows a press the bar
// holds; true with *result its result bits then, false when it is the rows'.
// A press first lets go of a hold that a lost press left.
bool ToEmbeddedBar(ScrollModel& bar, const ControlRecord& control, const ControlMouse& mouse,
                   int32_t* result);
// The row, counted from the list's first, under the mouse in the control's
// coordinates; -1 outside the field's inside.
int64_t RowUnderMouse(const ControlRecord& control, const ScrollModel& bar, int32_t lineHeight,
                      const ControlMouse& mouse);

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

// Draws one row of a list: the row counted from the list's first, its
// rectangle of the begun drawing, the field's theme slice or null.
using ListRowDrawing = void (*)(ControlRecord& control, int32_t row, const ControlRect& rect,
                                const ThemeSlice* field);
// A list of count rows lineHeight tall in its field at the canvas: the field,
// the rows the bar's position and the client area show (each by drawRow, as
// wide as the bar leaves), the built-in bevel over them and the bar once the
// rows overflow.
void DrawListBody(ControlRecord& control, const ControlCanvas& canvas, const ScrollModel& bar,
                  int32_t lineHeight, int32_t count, ListRowDrawing drawRow);
