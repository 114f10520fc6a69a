// The automatic layout's records: boxes of cells per window, and where the
// layout holds a control (its box, its anchors). Only the controls library
// and its tests include it.
#pragma once

#include <cstdint>

#include "controls/control_record.h"

struct LayoutBoxRecord;

// Where the automatic layout holds a control; a control that has never been
// in a box nor anchored has none.
struct ControlPlace {
  LayoutBoxRecord* box;              // the box it is a cell of; null for none
  int32_t baseWidth, baseHeight;     // its size when placed: what kinds without contents ask for
  int32_t anchors;                   // Anchor bits; 0 for none
  int32_t left, top, right, bottom;  // its distances to the client area's edges as anchored
};

// One cell of a box: a control or a box inside it.
struct LayoutCell {
  Control control;        // 0 for a box's cell
  LayoutBoxRecord* box;   // the box it holds; null for a control's cell
  int32_t flags;          // Cell bits
  int32_t grow;           // the weight given, 0 for CellGrow's 1 or none
  int32_t span;           // columns in a grid
  int32_t width, height;  // preferred, as last measured
  int32_t shown;          // takes room: a box, or a control not hidden
};

struct WindowLayout;

struct LayoutBoxRecord {
  LayoutBox id;
  WindowLayout* layout;
  LayoutBoxRecord* parent;   // null for the window's box
  int32_t kind;              // BoxColumn, BoxRow or BoxGrid
  int32_t columns;           // a grid's
  int32_t depth;             // 0 for the window's box
  int32_t spacing, padding;  // -1 for the built-in
  LayoutCell* cells;
  int32_t count, capacity;
  int32_t* tracks;  // a grid's column widths then row heights, as last measured
  int32_t trackCapacity, rows;
  int32_t width, height;  // preferred, as last measured
  ControlRect rect;       // as last laid out
};

// A window's layout: its box and what it was last laid out for.
struct WindowLayout {
  LayoutBoxRecord* root;  // null until asked for
  int32_t dirty;          // a content changed since the last laying out
  int32_t clientWidth, clientHeight;
  uint32_t serial;  // the theme's, which counts fonts and the UI scale too
};

// ---- Following changes ----------------------------------------------------------------
// The window's client area was painted: its layout follows its size and
// the look first, when something changed.
void FollowLayout(WindowControls* controls);
// Lays out again every window whose layout waits for it, at the frame's steps.
void SettleLayouts();
// The same for one window, before its rectangles are read.
void SettleLayoutOf(const ScreenWindow* window);
// A control's text, lines, picture or visibility changed: its box lays out again.
void NoteLayoutChange(const ControlRecord& control);
// The program moved the control: it leaves its box, and its anchors are measured anew.
void NoteControlMoved(ControlRecord& control);
// The record goes: its place with it.
void ForgetControlPlace(ControlRecord& control);
// The window's controls go: its boxes with them, before their records.
void FreeWindowLayout(WindowControls* controls);
// 0 while some box is left; frees the handle table otherwise (for tests).
int32_t FreeLayoutTables();

// ---- Shared by the layout's files ---------------------------------------------------------
WindowLayout* TakeLayout(
    WindowControls* controls);                    // made when the window has none; null: no memory
ControlPlace* TakePlace(ControlRecord& control);  // the same for a control's place
// The window lays out again at the next settling.
void MarkLayoutDirty(WindowLayout* layout);
// Takes the control out of its box, if any, leaving it where it stands.
void LeaveBox(ControlRecord& control);
// Not a menu, menu bar or message box: those have places of their own.
bool IsPlaceable(const ControlRecord& control);
// Measuring chooses the controls' fonts, which would change a begun drawing's.
bool CanMeasure();
// The window's box's room: the client area below the menu bars along its top.
ControlRect WindowBoxRect(const WindowControls* controls);
// Takes the anchored control's distances to the client area's edges as it stands.
void MeasureAnchors(ControlRecord& control);

// ---- Sizes and places ------------------------------------------------------------------
// What the control's contents ask for, at least 1 x 1.
void PreferredSize(const ControlRecord& control, int32_t* width, int32_t* height);
// The preferred sizes of the box's cells and its own, deepest first;
// cells of controls that went are dropped. 0 when memory ran out.
int32_t MeasureBox(LayoutBoxRecord& box);
// Places the measured box and everything in it into rect.
void ArrangeBox(LayoutBoxRecord& box, const ControlRect& rect);
// Moves a control the layout places, drawing it anew where it changed.
void PlaceControl(ControlRecord& control, const ControlRect& rect);
int32_t BoxSpacing(const LayoutBoxRecord& box);
int32_t BoxPadding(const LayoutBoxRecord& box);
