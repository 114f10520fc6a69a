// A scroll bar's logic and look on a plain record, shared by the scroll bar
// control and by the bars list boxes and text views draw inside themselves.
//
// Along a bar of length L and thickness T (top to bottom when vertical, left
// to right when not):
//  - an arrow button at each end, min(T, L / 2) long, raised, with a triangle;
//  - the trough between them, sunken, in ControlColorField; its inside, two
//    pixels in from every side (inside its bevel), is where the thumb runs;
//  - the thumb, raised, as thick as the trough's inside and
//    inside * page / (maximum + page) long (rounded down), at least 8 pixels
//    but never longer than the inside; it starts
//    (inside - thumb) * position / maximum (rounded down) into the inside.
// Position 0 is the start, maximum the end.
#pragma once

#include <cstdint>

#include "controls/control_record.h"

// What a press on the bar holds.
enum ScrollPart : int32_t {
  ScrollNowhere = 0,
  ScrollLessArrow,
  ScrollLessPage,  // the trough before the thumb
  ScrollThumb,
  ScrollMorePage,
  ScrollMoreArrow,
};

struct ScrollModel {
  int32_t position;  // 0 to maximum
  int32_t maximum;
  int32_t page;  // what one view shows: the thumb's share and a trough click's step
  int32_t vertical;
  int32_t held;  // the ScrollPart the mouse's press holds
  int32_t grab;  // where along the thumb the press took it
};

// Takes a new range (each clamped to 0 or more) and keeps the position in it.
void SetScrollRange(ScrollModel& model, int32_t maximum, int32_t page);
// Moves to the position, kept in range; 1 when it moved.
int32_t ScrollTo(ScrollModel& model, int64_t position);
// Draws the bar at a rectangle of the begun drawing; pressed: the control
// holds the mouse's press, so a held arrow shows pushed in.
void DrawScrollBar(const ControlRecord& control, const ScrollModel& model, const ControlRect& bar,
                   int32_t pressed);
// One of the bar's arrow buttons at a rectangle of the begun drawing: raised
// (pushed in when down) in the face color, a triangle in the caption color
// pointing to the start (less) or the end along the way it runs.
void DrawArrowButton(const ControlRecord& control, const ControlRect& button, int32_t vertical,
                     bool less, bool down);
// A mouse event in the control's coordinates for a bar at that rectangle of
// the control: a press takes the part under it, a motion drags a held thumb,
// a release lets go, the wheel moves wheelStep positions a notch (away from
// the user towards the start). Result bits as a kind's mouse call returns.
int32_t ScrollMouse(ScrollModel& model, const ControlRect& bar, const ControlMouse& mouse,
                    int32_t wheelStep);

// ---- The bar inside a list box or a text view ------------------------------------
// Both are a sunken field of rows of text with a vertical bar at the right,
// inside the field's bevel.
constexpr int32_t FieldBevel = 2;
// The bar's width across: the theme's scroll bar width.
inline int32_t EmbeddedBarThickness() { return GetThemeMetric(ThemeScrollBarWidth); }
constexpr int32_t RowIndent = 2;  // from the bevel to the text
constexpr int32_t WheelRows = 3;  // rows a wheel notch scrolls

// A rectangle to draw with its edges kept within what a sprite can reach
// (sprites hold at most 2^28 pixels), so that sums on it cannot overflow and
// what shows stays the same.
inline ControlRect DrawnRect(int64_t x, int64_t y, int64_t width, int64_t height) {
  constexpr int64_t reach = int64_t{1} << 29;
  const auto keep = [](int64_t v) { return v < -reach ? -reach : (v > reach ? reach : v); };
  const int64_t left = keep(x);
  const int64_t top = keep(y);
  return {static_cast<int32_t>(left), static_cast<int32_t>(top),
          static_cast<int32_t>(keep(x + width) - left),
          static_cast<int32_t>(keep(y + height) - top)};
}

// The bar's rectangle in a field of that size whose top-left corner is at (x, y).
inline ControlRect EmbeddedBarRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  const int32_t thickness = EmbeddedBarThickness();
  return {ClampInt32(int64_t{x} + width - FieldBevel - thickness),
          ClampInt32(int64_t{y} + FieldBevel), thickness, height - 2 * FieldBevel};
}

// Whole rows the field's inside shows, at least 1.
inline int32_t RowsShown(int32_t height, int32_t lineHeight) {
  const int32_t rows = (height - 2 * FieldBevel) / lineHeight;
  return rows > 1 ? rows : 1;
}

// The rows, counted from the one at the field's top, that touch both the
// field's inside and the window's client area, as [*first, *end): a field
// much taller than its window draws only what shows.
void RowsOnClient(const ControlRecord& control, const ControlCanvas& canvas, int32_t lineHeight,
                  int32_t* first, int32_t* end);

// The line height the field was last drawn with, which the mouse and keys
// go by; the fields' font's own before the first drawing.
inline int32_t RowHeight(int32_t drawnWith) {
  if (drawnWith <= 0) UseFieldsFont();
  const int32_t height = drawnWith > 0 ? drawnWith : GfxTextLineHeight();
  return height > 0 ? height : 1;
}
