// The scroll bar control: its picture for ranges and positions, both ways
// round; arrows, trough and wheel; the thumb dragged within one frame and
// over several; values out of range; callbacks that remove the bar or close
// its window in the middle of a drag.
#include <cmath>

#include "field_fixture.h"

namespace {

// A bar of 16 by 200 at (10, 10): arrows over 0-16 and 184-200 along it, the
// trough's inside from 18 to 182, 164 pixels.
constexpr int32_t BarX = 10;
constexpr int32_t BarY = 10;
constexpr int32_t Length = 200;
constexpr int32_t InsideStart = 18;

class ScrollBarTest : public FieldTest, public ::testing::WithParamInterface<bool> {
 protected:
  bool Vertical() const { return GetParam(); }
  Control MakeBar() const {
    return Vertical() ? CreateScrollBar(window, BarX, BarY, BarThickness, Length, 1)
                      : CreateScrollBar(window, BarX, BarY, Length, BarThickness, 0);
  }
  // A point along the bar, near its far side: the cursor's picture, which
  // hangs right of and below it, leaves the middle line the checks read.
  void MoveAlong(int32_t along) const {
    const int32_t across = BarThickness - 2;
    if (Vertical()) {
      MoveMouseTo(ClientLeft + BarX + across, ClientTop + BarY + along);
    } else {
      MoveMouseTo(ClientLeft + BarX + along, ClientTop + BarY + across);
    }
  }
  void ClickAlong(int32_t along) const {
    MoveAlong(along);
    TestMouseButton(1, 1);
    TestMouseButton(1, 0);
    Frame();
  }
  // A press on the bar, moves to each point and the release, all in one
  // frame; the moves are relative, as the snapshot stays where it was.
  void DragInOneFrame(int32_t from, std::initializer_list<int32_t> to) const {
    MoveAlong(from);
    TestMouseButton(1, 1);
    int32_t at = from;
    for (int32_t along : to) {
      TestMouseMotion(Vertical() ? 0 : along - at, Vertical() ? along - at : 0);
      at = along;
    }
    TestMouseButton(1, 0);
    Frame();
  }
  ::testing::AssertionResult ThumbIs(int32_t start, int32_t length) const {
    return ThumbAt(BarX, BarY, Vertical(), Length, start, length);
  }
};

INSTANTIATE_TEST_SUITE_P(BothWays, ScrollBarTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Vertical" : "Horizontal";
                         });

struct ThumbCase {
  const char* name;
  double maximum, page;
  int32_t value;
  int32_t start, length;  // along the bar
};

// The thumb is 164 * page / (maximum + page) long, at least 8, and starts
// (164 - length) * value / maximum into the inside.
const ThumbCase kThumbCases[] = {
    {"default at the start", 100, 10, 0, InsideStart, 14},
    {"default halfway", 100, 10, 50, InsideStart + 75, 14},
    {"default at the end", 100, 10, 100, InsideStart + 150, 14},
    {"nothing to scroll fills the trough", 0, 10, 0, InsideStart, 164},
    {"half a page", 1000, 1000, 500, InsideStart + 41, 82},
    {"a huge range keeps 8 pixels", 1e12, 1, INT32_MAX, InsideStart + 156, 8},
    {"no page keeps 8 pixels", 10, 0, 5, InsideStart + 78, 8},
};

TEST_P(ScrollBarTest, TheThumbLiesWhereRangeAndValueSay) {
  for (const ThumbCase& c : kThumbCases) {
    SCOPED_TRACE(c.name);
    const Control bar = MakeBar();
    ASSERT_EQ(SetControlRange(bar, 0, c.maximum, c.page), 1);
    SetControlValue(bar, c.value);
    Frame();
    EXPECT_TRUE(ThumbIs(c.start, c.length));
    RemoveControl(bar);
  }
}

TEST_P(ScrollBarTest, ArrowsAreRaisedWithTrianglesAndPushInWhileHeld) {
  ASSERT_NE(MakeBar(), 0u);
  Frame();
  const uint32_t face = ControlColor(ControlColorFace);
  const uint32_t ink = ControlColor(ControlColorText);
  // Rows of 1, 3, 5 and 7 pixels, 6 to 9 along the button, centred on 7 across.
  EXPECT_EQ(BarPixel(BarX, BarY, Vertical(), 6, 7), ink);
  EXPECT_EQ(BarPixel(BarX, BarY, Vertical(), 6, 6), face);
  EXPECT_EQ(BarPixel(BarX, BarY, Vertical(), 9, 4), ink);
  EXPECT_EQ(BarPixel(BarX, BarY, Vertical(), 9, 10), ink);
  EXPECT_EQ(BarPixel(BarX, BarY, Vertical(), 9, 3), face);
  const int32_t more = Length - BarThickness;
  EXPECT_EQ(BarPixel(BarX, BarY, Vertical(), more + 6, 4), ink);
  EXPECT_EQ(BarPixel(BarX, BarY, Vertical(), more + 9, 7), ink);
  EXPECT_EQ(BarPixel(BarX, BarY, Vertical(), more + 9, 6), face);
  EXPECT_EQ(BarPixel(BarX, BarY, Vertical(), more, 0), Scheme(9));
  EXPECT_EQ(BarPixel(BarX, BarY, Vertical(), Length - 1, BarThickness - 1), Scheme(11));

  MoveAlong(more + 14);
  TestMouseButton(1, 1);
  Frame();
  EXPECT_EQ(BarPixel(BarX, BarY, Vertical(), more, 0), Scheme(11)) << "held: sunken";
  EXPECT_EQ(BarPixel(BarX, BarY, Vertical(), more + 10, 8), ink) << "the triangle one pixel on";
  EXPECT_EQ(BarPixel(BarX, BarY, Vertical(), more + 7, 5), ink);
  ReleaseLeft();
  EXPECT_EQ(BarPixel(BarX, BarY, Vertical(), more, 0), Scheme(9));
  // The trough is sunken: dark on its top and left.
  EXPECT_EQ(BarPixel(BarX, BarY, Vertical(), BarThickness, 8), Scheme(11));
}

struct ClickCase {
  const char* name;
  int32_t value;  // before
  int32_t along;  // clicked
  int32_t expected;
};

// The default range, 0 to 100 with a page of 10: the thumb spans
// 18 + 1.5 * value for 14 pixels.
const ClickCase kClickCases[] = {
    {"the far arrow steps on", 0, 190, 1},
    {"the near arrow steps back", 50, 5, 49},
    {"the near arrow at the start", 0, 5, 0},
    {"the far arrow at the end", 100, 190, 100},
    {"the trough after the thumb pages on", 0, 100, 10},
    {"the trough before the thumb pages back", 50, 30, 40},
    {"a page past the end stops there", 95, 180, 100},
    {"the thumb itself", 50, 100, 50},
};

TEST_P(ScrollBarTest, ClicksStepAndPageAndTellOnlyWhenTheyMove) {
  for (const ClickCase& c : kClickCases) {
    SCOPED_TRACE(c.name);
    const Control bar = MakeBar();
    SetControlValue(bar, c.value);
    Frame();
    ClickAlong(c.along);
    EXPECT_EQ(GetControlValue(bar), c.expected);
    EXPECT_EQ(ControlChanged(bar), c.expected != c.value ? 1 : 0);
    EXPECT_EQ(GetFocusedControl(window), 0u) << "not in the Tab order";
    RemoveControl(bar);
    HoverAt(620, 470);  // no double click across cases
  }
}

TEST_P(ScrollBarTest, TheWheelMovesOneANotchTowardsTheStartWhenTurnedAway) {
  struct WheelCase {
    int32_t value;
    std::initializer_list<int32_t> notches;  // in one frame
    int32_t expected;
  };
  const WheelCase cases[] = {
      {50, {1}, 49}, {50, {-1, -1, -1}, 53}, {2, {5}, 0}, {99, {-1000}, 100}, {50, {2, -2}, 50},
  };
  const Control bar = MakeBar();
  MoveAlong(100);
  Frame();
  for (const WheelCase& c : cases) {
    SetControlValue(bar, c.value);
    for (int32_t n : c.notches) TestMouseWheel(n);
    Frame();
    EXPECT_EQ(GetControlValue(bar), c.expected) << "from " << c.value;
  }
}

TEST_P(ScrollBarTest, TheThumbFollowsADragWithinOneFrame) {
  struct DragCase {
    int32_t to;  // along, from a press at 20, 2 pixels into the thumb at 0
    int32_t expected;
  };
  // 150 pixels of travel for 100 positions: the nearest position by pixel.
  const DragCase cases[] = {{95, 50}, {21, 1}, {22, 1}, {23, 2}, {1000, 100}, {-50, 0}};
  for (const DragCase& c : cases) {
    const Control bar = MakeBar();
    Frame();
    DragInOneFrame(20, {c.to});
    EXPECT_EQ(GetControlValue(bar), c.expected) << "to " << c.to;
    EXPECT_EQ(ControlChanged(bar), c.expected != 0 ? 1 : 0);
    RemoveControl(bar);
    HoverAt(620, 470);
  }
}

TEST_P(ScrollBarTest, ADragOverFramesMovesTheThumbWithTheMouse) {
  const Control bar = MakeBar();
  Frame();
  MoveAlong(InsideStart + 5);
  TestMouseButton(1, 1);
  Frame();
  MoveAlong(InsideStart + 5 + 75);
  Frame();
  EXPECT_EQ(GetControlValue(bar), 50);
  EXPECT_TRUE(ThumbIs(InsideStart + 75, 14));
  MoveAlong(InsideStart + 5 + 30);
  Frame();
  EXPECT_EQ(GetControlValue(bar), 20);
  ReleaseLeft();
  MoveAlong(150);
  Frame();
  EXPECT_EQ(GetControlValue(bar), 20) << "let go";
}

TEST_P(ScrollBarTest, ValuesAndRangesAreKeptInRange) {
  const Control bar = MakeBar();
  struct ValueCase {
    double set;
    int32_t expected;
  };
  const ValueCase values[] = {{-5, 0},    {500, 100},     {INFINITY, 100},  {-INFINITY, 0},
                              {49.6, 50}, {INT32_MIN, 0}, {INT32_MAX, 100}, {1e300, 100}};
  for (const ValueCase& v : values) {
    EXPECT_EQ(SetControlNumber(bar, v.set), 1);
    EXPECT_EQ(GetControlValue(bar), v.expected) << v.set;
  }
  EXPECT_EQ(SetControlNumber(bar, NAN), 0);
  EXPECT_EQ(GetControlValue(bar), 100);
  EXPECT_EQ(SetControlRange(bar, 0, 40, 5), 1);
  EXPECT_EQ(GetControlValue(bar), 40) << "kept in the narrower range";
  EXPECT_EQ(SetControlRange(bar, 1, 40, 5), 0) << "ranges start at 0";
  EXPECT_EQ(SetControlRange(bar, 0, -1, 5), 0);
  EXPECT_EQ(SetControlRange(bar, 0, 40, -1), 0);
  EXPECT_EQ(SetControlRange(bar, 0, NAN, 5), 0);
  EXPECT_EQ(SetControlRange(bar, 0, INFINITY, 5), 0);
  EXPECT_EQ(SetControlRange(bar, 0, 1e300, 1e300), 1);
  EXPECT_EQ(SetControlValue(bar, INT32_MAX), 1);
  EXPECT_EQ(GetControlValue(bar), INT32_MAX);
  Frame();
  DragInOneFrame(Length - BarThickness - Bevel - 4, {InsideStart});
  EXPECT_EQ(GetControlValue(bar), 0) << "a huge range drags from end to start";
}

TEST_P(ScrollBarTest, ABarTooShortForATroughHasOnlyItsArrows) {
  // 25 long: arrows of 12, one pixel of trough between them and no thumb.
  const Control bar = Vertical() ? CreateScrollBar(window, BarX, BarY, BarThickness, 25, 1)
                                 : CreateScrollBar(window, BarX, BarY, 25, BarThickness, 0);
  Frame();
  ClickAlong(20);
  EXPECT_EQ(GetControlValue(bar), 1) << "the far arrow";
  ClickAlong(12);
  EXPECT_EQ(GetControlValue(bar), 1) << "the trough";
  DragInOneFrame(12, {0});
  EXPECT_EQ(GetControlValue(bar), 1);
  EXPECT_EQ(MoveControl(bar, BarX, BarY, 1, 1), 1);
  Frame();
  ClickAt(BarX, BarY);
  EXPECT_EQ(GetControlValue(bar), 1);
}

TEST_P(ScrollBarTest, AnySizeDrawsAndTakesInput) {
  const Control bar = MakeBar();
  SetControlRange(bar, 0, 1e12, 1e6);
  DriveAtExtremes(bar);
  EXPECT_GE(GetControlValue(bar), 0);
}

// ---- Callbacks in the middle of a drag -----------------------------------------------

void RemoveOnChange(Control control, int32_t event, void* userData) {
  if (event == ControlEventChanged) RemoveControl(control);
  ++*static_cast<int32_t*>(userData);
}

void CloseOnChange(Control control, int32_t event, void* userData) {
  if (event == ControlEventChanged) CloseScreenWindow(GetControlWindow(control));
  ++*static_cast<int32_t*>(userData);
}

TEST_P(ScrollBarTest, ACallbackMayRemoveTheBarOrCloseItsWindowMidDrag) {
  for (ControlCallback callback : {RemoveOnChange, CloseOnChange}) {  // the window goes last
    const Control bar = MakeBar();
    int32_t calls = 0;
    SetControlCallback(bar, callback, &calls);
    Frame();
    DragInOneFrame(20, {60, 120, 180, 30});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(GetControlType(bar), 0);
    HoverAt(620, 470);
  }
}

TEST_P(ScrollBarTest, ACallbackMayRemoveTheBarBetweenFramesOfADrag) {
  const Control bar = MakeBar();
  int32_t calls = 0;
  SetControlCallback(bar, RemoveOnChange, &calls);
  Frame();
  MoveAlong(20);
  TestMouseButton(1, 1);
  Frame();
  MoveAlong(90);
  Frame();
  MoveAlong(120);
  Frame();
  ReleaseLeft();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(GetControlType(bar), 0);
}

}  // namespace
