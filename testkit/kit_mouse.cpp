// The mouse as a person uses it, at points of the screen. The events go the
// way the desktop's do; the frames that follow take them.
#include "platform/platform_testing.h"
#include "testkit/kit_internal.h"
#include "vantrel/theme.h"

namespace {

// The point the pointer reaches after step of steps along the line.
int32_t Along(int32_t from, int32_t to, int32_t step, int32_t steps) {
  // The 64-bit difference keeps the product from overflowing on long lines. From 10 to 20 in 4
  // steps gives 12, 15, 17 and 20: the division drops fractions, but the last step lands exactly
  // on the end.
  return static_cast<int32_t>(from + (int64_t{to} - from) * step / steps);
}

// CanAct comes first because OnScreen measures the open screen; with none open, the message then
// says so instead of calling the point off the screen.
bool CanPoint(int32_t x, int32_t y) { return kit::CanAct() && kit::OnScreen(x, y); }

// The kit points in units, as the windows are placed; the mouse moves in
// the screen's pixels, to the first pixel of the unit.
void PointAt(int32_t x, int32_t y) { TestMouseAt(UiPixelOfUnit(x), UiPixelOfUnit(y)); }

}  // namespace

int32_t TestKitMouseMove(int32_t x, int32_t y) {
  if (!CanPoint(x, y)) return 0;
  PointAt(x, y);
  return kit::Frames(1);
}

int32_t TestKitMouseDown(int32_t x, int32_t y, int32_t button) {
  if (!CanPoint(x, y) || !kit::IsButton(button)) return 0;
  PointAt(x, y);
  TestMouseButton(button, 1);
  return kit::Frames(1);
}

int32_t TestKitMouseUp(int32_t x, int32_t y, int32_t button) {
  if (!CanPoint(x, y) || !kit::IsButton(button)) return 0;
  PointAt(x, y);
  TestMouseButton(button, 0);
  return kit::Frames(1);
}

int32_t TestKitClick(int32_t x, int32_t y, int32_t button) {
  if (!CanPoint(x, y) || !kit::IsButton(button)) return 0;
  PointAt(x, y);
  TestMouseButton(button, 1);
  TestMouseButton(button, 0);
  return kit::Frames(1);
}

int32_t TestKitDoubleClick(int32_t x, int32_t y) {
  // Each click runs a frame of its own. When the first fails, the second is not sent and the first
  // one's message stays.
  return TestKitClick(x, y, 1) != 0 && TestKitClick(x, y, 1) != 0 ? 1 : 0;
}

int32_t TestKitDrag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t steps) {
  if (!CanPoint(fromX, fromY) || !kit::OnScreen(toX, toY)) return 0;
  if (steps < 1) return kit::Fail("a drag of %d steps goes nowhere: 1 or more", steps);
  if (TestKitMouseDown(fromX, fromY, 1) == 0) return 0;
  for (int32_t step = 1; step <= steps; ++step) {
    PointAt(Along(fromX, toX, step, steps), Along(fromY, toY, step, steps));
    if (kit::Frames(1) == 0) return 0;
  }
  TestMouseButton(1, 0);
  return kit::Frames(1);
}

int32_t TestKitDragInFrame(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
  if (!CanPoint(fromX, fromY) || !kit::OnScreen(toX, toY)) return 0;
  PointAt(fromX, fromY);
  TestMouseButton(1, 1);
  PointAt(toX, toY);
  TestMouseButton(1, 0);
  return kit::Frames(1);
}

int32_t TestKitWheel(int32_t x, int32_t y, int32_t notches) {
  if (!CanPoint(x, y)) return 0;
  PointAt(x, y);
  TestMouseWheel(notches);
  return kit::Frames(1);
}
