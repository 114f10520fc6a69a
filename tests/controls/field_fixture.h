// Pictures of scroll bars and of the fields of rows that hold one, read from
// the screen: where a bar's thumb lies, and whether two fields show the same
// rows. The geometry is the drawing rules' (controls/scroll_model.h): arrow
// buttons as long as the bar is thick, a trough with a two-pixel bevel, a
// field with a two-pixel bevel and its bar inside that at the right.
#pragma once

#include <string>

#include "controls_fixture.h"

// Rectangles at the ends of what MoveControl takes, for the controls to
// draw and take input at without overflowing or hanging.
inline constexpr ControlRect kExtremeRects[] = {
    {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
    {0, 0, INT32_MAX, INT32_MAX},
    {-1000, -1000, INT32_MAX, 2000},
    {390, 290, INT32_MAX, INT32_MAX},
    {INT32_MIN + 100, 10, INT32_MAX, 100},
    {10, INT32_MIN + 100, 100, INT32_MAX},
    {5, 5, 1, 1},
    {INT32_MAX, INT32_MAX, 1, 1},
};

class FieldTest : public ControlsTest {
 protected:
  static constexpr int32_t Bevel = 2;
  static constexpr int32_t BarThickness = 16;
  static constexpr uint32_t FieldWhite = 0xFFFFFF;  // the default field color

  uint32_t Scheme(int32_t index) const { return GetWindowSchemeColor(window, index); }
  static int32_t LineHeight() { return GfxTextLineHeight(); }
  // A field of that many whole rows.
  static int32_t FieldHeight(int32_t rows) { return 2 * Bevel + rows * LineHeight(); }

  // A pixel of a bar whose top-left corner is at (x, y) of the client area,
  // along it and across it.
  static uint32_t BarPixel(int32_t x, int32_t y, bool vertical, int32_t along, int32_t across) {
    return vertical ? ClientPixel(x + across, y + along) : ClientPixel(x + along, y + across);
  }

  // The thumb of a bar of that length lies from start on, length long: read
  // along the bar's middle line, its raised bevel at both ends and its face
  // between, in a trough of the field's color from the arrow's end plus the
  // trough's bevel.
  ::testing::AssertionResult ThumbAt(int32_t x, int32_t y, bool vertical, int32_t barLength,
                                     int32_t start, int32_t length) const {
    const int32_t middle = BarThickness / 2;
    for (int32_t along = BarThickness + Bevel; along < barLength - BarThickness - Bevel; ++along) {
      const int32_t into = along - start;
      const uint32_t expected = into < 0 || into >= length ? FieldWhite
                                : into == 0                ? Scheme(9)
                                : into == 1                ? Scheme(1)
                                : into == length - 2       ? Scheme(10)
                                : into == length - 1       ? Scheme(11)
                                                           : ControlColor(ControlColorFace);
      const uint32_t actual = BarPixel(x, y, vertical, along, middle);
      if (actual != expected) {
        return ::testing::AssertionFailure()
               << "along " << along << " is 0x" << std::hex << actual << ", not 0x" << expected;
      }
    }
    return ::testing::AssertionSuccess();
  }

  // The rows of two fields of the same size show alike, left of where their
  // bars would stand.
  static ::testing::AssertionResult SameRows(Control a, Control b) {
    ControlRect ra = {};
    ControlRect rb = {};
    GetControlRect(a, &ra);
    GetControlRect(b, &rb);
    for (int32_t y = Bevel; y < ra.height - Bevel; ++y) {
      for (int32_t x = Bevel; x < ra.width - Bevel - BarThickness; ++x) {
        const uint32_t pa = ClientPixel(ra.x + x, ra.y + y);
        const uint32_t pb = ClientPixel(rb.x + x, rb.y + y);
        if (pa != pb) {
          return ::testing::AssertionFailure()
                 << "(" << x << ", " << y << ") is 0x" << std::hex << pa << " and 0x" << pb;
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  // Moves the control to each extreme rectangle and gives it a frame of
  // presses, drags, the wheel and keys there.
  static void DriveAtExtremes(Control control) {
    FocusControl(control);
    for (const ControlRect& r : kExtremeRects) {
      ASSERT_EQ(MoveControl(control, r.x, r.y, r.width, r.height), 1);
      Frame();
      MoveMouseTo(ClientLeft + 395, ClientTop + 295);
      TestMouseButton(1, 1);
      TestMouseMotion(-380, -280);
      TestMouseButton(1, 0);
      TestMouseButton(1, 1);
      TestMouseMotion(200, 100);
      TestMouseWheel(-3);
      TestKey(KeyEnd, 1);
      TestKey(KeyPageUp, 1);
      Frame();
      TestMouseButton(1, 0);
      TestKey(KeyEnd, 0);
      TestKey(KeyPageUp, 0);
      Frame();
    }
  }

  // Whether some pixel of a row of the field is exactly that color.
  static bool RowHolds(Control field, int32_t row, uint32_t color) {
    ControlRect r = {};
    GetControlRect(field, &r);
    const int32_t top = r.y + Bevel + row * LineHeight();
    for (int32_t y = top; y < top + LineHeight(); ++y) {
      for (int32_t x = r.x + Bevel; x < r.x + r.width - Bevel - BarThickness; ++x) {
        if (ClientPixel(x, y) == color) return true;
      }
    }
    return false;
  }
};
