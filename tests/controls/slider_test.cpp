// The slider: its picture at a value, the drag, paging on the track, keys,
// the wheel, odd values and ranges, and callbacks that take it away.
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "controls_fixture.h"
#include "tests/color_text.h"

namespace {

// A slider whose thumb travels 100 pixels: 111 wide with an 11-pixel thumb.
constexpr int32_t SliderX = 20;
constexpr int32_t SliderY = 30;
// The travel is 111 - 11 = 100 pixels, so in a range of 0 to 100 the thumb's left edge stands at
// the column equal to the value.
constexpr int32_t SliderWidth = 111;
constexpr int32_t SliderHeight = 21;
constexpr int32_t ThumbWidth = 11;
// The track is 6 high in the middle: its inside is rows 9 and 10.
constexpr int32_t TrackRow = 10;
// The track takes rows 7 to 12 of the 21, so row 4 crosses the thumb but otherwise shows the
// window's background.
constexpr int32_t AboveTrackRow = 4;
constexpr int32_t MiddleRow = 10;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// A step of 0 means no steps: values between the ends are kept as they are.
struct Range {
  double minimum, maximum, step;
};

// Gives each test a slider in the fixture's window. Tests queue mouse or key input, let a frame
// handle it, then compare the value, the change mark and the pixels. The input helpers are public
// and static so that a table can hold them as plain function pointers.
class SliderTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    slider = CreateSlider(window, SliderX, SliderY, SliderWidth, SliderHeight);
    ASSERT_NE(slider, 0u);
  }

  // Puts the slider in a known state. The range precedes the value, which is clamped and snapped
  // to the range in force.
  void Start(const Range& range, double value) {
    ASSERT_EQ(SetControlRange(slider, range.minimum, range.maximum, range.step), 1);
    ASSERT_EQ(SetControlNumber(slider, value), 1);
    // Reading the change mark clears it, so the result is dropped here and the next read tells of
    // later changes alone.
    ControlChanged(slider);
  }

  uint32_t Scheme(int32_t index) const { return GetWindowSchemeColor(window, index); }

  // Column x of the slider on a row through the track's inside or above the
  // track, the thumb's left edge at left: a raised bevel on the thumb, a
  // sunken one at the track's ends.
  uint32_t RowColor(int32_t x, int32_t left, bool onTrack, uint32_t face) const {
    // The thumb is looked at before the track because it covers it, ends included: with left at 0
    // it hides the track's left bevel. At left 37 it spans columns 37 to 47.
    const int32_t t = x - left;
    if (t >= 0 && t < ThumbWidth) {
      if (t == 0) return Scheme(9);
      if (t == 1) return Scheme(1);
      if (t == ThumbWidth - 2) return Scheme(10);
      if (t == ThumbWidth - 1) return Scheme(11);
      return face;
    }
    if (!onTrack) return Scheme(0);
    if (x == 0) return Scheme(11);
    if (x == 1) return Scheme(10);
    if (x == SliderWidth - 2) return Scheme(1);
    if (x == SliderWidth - 1) return Scheme(9);
    return ControlColor(ControlColorField);
  }

  ::testing::AssertionResult ThumbAt(int32_t left, uint32_t face) const {
    // Compares the full width on both rows, so a thumb left behind at an old place fails as well
    // as one missing from the new place.
    for (const bool onTrack : {true, false}) {
      const int32_t row = onTrack ? TrackRow : AboveTrackRow;
      for (int32_t x = 0; x < SliderWidth; ++x) {
        const uint32_t want = RowColor(x, left, onTrack, face);
        const uint32_t got = ClientPixel(SliderX + x, SliderY + row);
        if (got != want) {
          return ::testing::AssertionFailure() << "column " << x << " of row " << row << " is "
                                               << Hex(got) << ", not " << Hex(want);
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  Control slider = 0;

 public:
  // The mouse over the slider's column x, on its middle row.
  static void MouseTo(int32_t x) {
    MoveMouseTo(ClientLeft + SliderX + x, ClientTop + SliderY + MiddleRow);
  }

  // Each way the user changes the value, ending with more input that would
  // reach the slider if it were still there.
  static void DragIt() {
    // Column 3 is on the thumb of a slider at 0. The first motion already changes the value; the
    // second comes in the same frame and the third in a later one.
    MouseTo(3);
    TestMouseButton(1, 1);
    TestMouseMotion(30, 0);
    TestMouseMotion(30, 0);
    Frame();
    TestMouseMotion(10, 0);
    Frame();
    ReleaseLeft();
  }
  static void KeyIt() {
    // Both taps are queued before the frame, so the second is still waiting when the first one's
    // callback runs.
    for (int32_t i = 0; i < 2; ++i) {
      TestKey(KeyRight, 1);
      TestKey(KeyRight, 0);
    }
    Frame();
  }
  static void WheelIt() {
    MouseTo(60);
    // Positive notches raise the value, so a slider at 0 does change; negative ones would leave it
    // there and call nothing.
    TestMouseWheel(2);
    Frame();
    TestMouseWheel(2);
    Frame();
  }
  static void PageIt() {
    // Column 60 is past the thumb at 0, whose last column is 10, so the press pages up instead of
    // grabbing.
    MouseTo(60);
    TestMouseButton(1, 1);
    TestMouseMotion(1, 0);
    TestMouseButton(1, 0);
    Frame();
  }
};

struct Calls {
  int32_t changed = 0;
};

// Needs userData to point to a Calls that is alive whenever a change is told; other events are not
// counted.
void CountChanges(Control, int32_t event, void* userData) {
  if (event == ControlEventChanged) ++static_cast<Calls*>(userData)->changed;
}

TEST_F(SliderTest, TheThumbStandsWhereTheValueLies) {
  struct Case {
    Range range;
    double value;
    int32_t left;
  };
  // The value is clamped and snapped before it is placed: 4.9 in steps of 2 becomes 4, at 40 of
  // 100 pixels, and 20 in -50..50 lies at 70. In 3..3 there is no width to divide by and the thumb
  // stays at the left.
  const Case cases[] = {
      {{0, 100, 1}, 0, 0},     {{0, 100, 1}, 37, 37},   {{0, 100, 1}, 100, 100},
      {{0, 1, 0}, 0.25, 25},   {{-50, 50, 10}, 20, 70}, {{0, 10, 2}, 4.9, 40},
      {{0, 100, 1}, 250, 100}, {{3, 3, 0}, 3, 0},
  };
  for (const Case& c : cases) {
    Start(c.range, c.value);
    Frame();
    EXPECT_TRUE(ThumbAt(c.left, ControlColor(ControlColorFace)))
        << c.range.minimum << ".." << c.range.maximum << " at " << c.value;
  }
  FocusControl(slider);
  Start({0, 100, 1}, 50);
  Tap(KeyEnd);
  EXPECT_TRUE(ThumbAt(100, ControlColor(ControlColorFace))) << "a key redraws it";
}

TEST_F(SliderTest, TheThumbLooksHotUnderTheMouseAndGreyWhenDisabled) {
  Start({0, 100, 1}, 50);
  // On the bottom row, below the rows looked at, so that the cursor hides none.
  HoverAt(ClientLeft + SliderX + 80, ClientTop + SliderY + SliderHeight - 1);
  // The mouse is at column 80 and the thumb ends at 60: being anywhere on the slider is enough to
  // light the thumb.
  EXPECT_TRUE(ThumbAt(50, ControlColor(ControlColorHotFace)));
  // The mouse has not moved, so this also shows that the disabled look wins over the hot one.
  ASSERT_EQ(EnableControl(slider, 0), 1);
  Frame();
  EXPECT_TRUE(ThumbAt(50, ControlColor(ControlColorDisabledFace)));
}

TEST_F(SliderTest, APressAndDragInOneFrameFollowsTheMouseKeepingTheGrab) {
  Calls calls;
  SetControlCallback(slider, CountChanges, &calls);
  MouseTo(3);  // 3 pixels into the thumb at 0
  TestMouseButton(1, 1);
  // The mouse goes to column 43; less the 3 pixels of grab, the thumb's left edge is at 40.
  TestMouseMotion(40, 0);
  Frame();
  EXPECT_EQ(GetControlNumber(slider), 40);
  EXPECT_EQ(ControlChanged(slider), 1);
  EXPECT_EQ(GetFocusedControl(window), slider);
  TestMouseMotion(-15, 7);  // off the slider vertically: the drag holds
  Frame();
  EXPECT_EQ(GetControlNumber(slider), 25);
  EXPECT_TRUE(ThumbAt(25, ControlColor(ControlColorHotFace))) << "a motion alone redraws it";
  TestMouseMotion(2000, 0);
  Frame();
  EXPECT_EQ(GetControlNumber(slider), 100);
  // Takes the mouse to the screen's left edge, where it stops. The next motion counts from there,
  // not from the sum of the motions.
  TestMouseMotion(-4000, 0);
  Frame();
  EXPECT_EQ(GetControlNumber(slider), 0);
  // From screen column 0 this leads to the slider's column 50, and less the grab of 3 to the value
  // 47. The release handles the motion queued before it.
  TestMouseMotion(ClientLeft + SliderX + 50, 0);
  ReleaseLeft();
  // The five changes are 40, 25, 100, 0 and 47.
  EXPECT_EQ(calls.changed, 5);
  EXPECT_EQ(GetControlNumber(slider), 47) << "the release lands where the thumb was left";
  TestMouseMotion(30, 0);
  Frame();
  EXPECT_EQ(GetControlNumber(slider), 47) << "after the release the thumb stays";
  EXPECT_TRUE(ThumbAt(47, ControlColor(ControlColorHotFace)));

  // A whole drag between two frames.
  MouseTo(50);
  // Column 50 is again 3 pixels into the thumb, now at 47, so a motion of -20 ends at 27. Press,
  // motion and release wait for one frame, which must handle them in order.
  TestMouseButton(1, 1);
  TestMouseMotion(-20, 0);
  TestMouseButton(1, 0);
  Frame();
  EXPECT_EQ(GetControlNumber(slider), 27);
  EXPECT_EQ(calls.changed, 6);
}

TEST_F(SliderTest, ADragWithStepsTellsOnlyWhenTheStepChanges) {
  Start({0, 10, 2}, 0);
  Calls calls;
  SetControlCallback(slider, CountChanges, &calls);
  MouseTo(3);
  TestMouseButton(1, 1);
  // 37 of 100 pixels is 3.7 in 0..10, or 1.85 steps, which rounds to 2 steps.
  TestMouseMotion(37, 0);  // 3.7 rounds to the step at 4
  Frame();
  EXPECT_EQ(GetControlNumber(slider), 4);
  TestMouseMotion(2, 0);  // 3.9: the same step
  Frame();
  EXPECT_EQ(GetControlNumber(slider), 4);
  ReleaseLeft();
  EXPECT_EQ(calls.changed, 1);
}

TEST_F(SliderTest, APressOnTheTrackPagesOnceTowardsIt) {
  struct Case {
    Range range;
    double start;
    int32_t x;
    double expected;
  };
  // A page is a tenth of the range, fitted to the steps: 10 in 0..100, but 9 with steps of 3 and
  // one whole step of 2 in 0..10. Pages past an end stop there, as from 5 to 0 and from 95 to 100.
  const Case cases[] = {
      {{0, 100, 1}, 50, 20, 40},   {{0, 100, 1}, 50, 100, 60}, {{0, 100, 1}, 5, 2, 0},
      {{0, 100, 1}, 95, 108, 100}, {{0, 10, 2}, 4, 100, 6},    {{0, 100, 3}, 0, 90, 9},
      {{0, 1, 0}, 0.5, 0, 0.4},    {{-1, 1, 0}, 0, 110, 0.2},
  };
  for (const Case& c : cases) {
    Start(c.range, c.start);
    MouseTo(c.x);
    TestMouseButton(1, 1);
    Frame();
    Frame();  // held: still one page
    ReleaseLeft();
    // Tenths such as 0.4 have no exact double, so the comparison allows a few units in the last
    // place.
    EXPECT_DOUBLE_EQ(GetControlNumber(slider), c.expected)
        << c.range.minimum << ".." << c.range.maximum << " from " << c.start << " at " << c.x;
    EXPECT_EQ(ControlChanged(slider), 1);
  }
}

TEST_F(SliderTest, KeysMoveByStepsAndPagesToTheEnds) {
  struct Case {
    Range range;
    double start;
    int32_t key;
    double expected;
  };
  const Range steps = {0, 10, 2};
  const Range smooth = {0, 1, 0};
  // Without steps an arrow key moves a hundredth of the range and a page key a tenth. KeyEnd goes
  // to the last step inside the range: 9 for 0..10 by 3. In 0..0.3 by 0.1 it must reach 0.3
  // although 0.3 / 0.1 comes out just below 3 in doubles.
  const Case cases[] = {
      {steps, 4, KeyLeft, 2},         {steps, 4, KeyDown, 2},
      {steps, 4, KeyRight, 6},        {steps, 4, KeyUp, 6},
      {steps, 4, KeyPageUp, 6},       {steps, 4, KeyPageDown, 2},
      {steps, 4, KeyHome, 0},         {steps, 4, KeyEnd, 10},
      {steps, 10, KeyRight, 10},      {steps, 0, KeyLeft, 0},
      {steps, 0, KeyHome, 0},         {steps, 10, KeyPageUp, 10},
      {smooth, 0.5, KeyLeft, 0.49},   {smooth, 0.5, KeyRight, 0.51},
      {smooth, 0.5, KeyPageUp, 0.6},  {smooth, 0.5, KeyPageDown, 0.4},
      {smooth, 0.5, KeyHome, 0},      {smooth, 0.5, KeyEnd, 1},
      {smooth, 0.995, KeyRight, 1},   {smooth, 1, KeyUp, 1},
      {{0, 10, 3}, 0, KeyEnd, 9},     {{0, 0.3, 0.1}, 0, KeyEnd, 0.3},
      {{0, 100, 3}, 0, KeyPageUp, 9},
  };
  FocusControl(slider);
  for (const Case& c : cases) {
    Start(c.range, c.start);
    // Read back after Start, so that the change mark is compared with the value the slider really
    // holds.
    const double before = GetControlNumber(slider);
    Tap(c.key);
    const double after = GetControlNumber(slider);
    EXPECT_DOUBLE_EQ(after, c.expected)
        << c.range.minimum << ".." << c.range.maximum << " from " << c.start << ", key " << c.key;
    // Stricter than the comparison above, which would let a last digit past the maximum through: 3
    // * 0.1 is slightly more than 0.3.
    EXPECT_TRUE(after >= c.range.minimum && after <= c.range.maximum) << after;
    EXPECT_EQ(ControlChanged(slider), after != before ? 1 : 0) << "key " << c.key;
    EXPECT_EQ(ControlsUsedKeys(), 1) << "the slider keeps its keys, moved or not";
  }
  Tap(KeyA);
  EXPECT_EQ(ControlsUsedKeys(), 0) << "a key the slider has no use for";
}

TEST_F(SliderTest, WheelNotchesMoveAStepEach) {
  struct Case {
    Range range;
    double start;
    int32_t notches;
    double expected;
  };
  // Without steps a notch is a hundredth of the range, so two lead from 0.5 to 0.52. The last case
  // takes 2147483647 notches off 50, which does not fit an int32_t and must end at 0.
  const Case cases[] = {
      {{0, 100, 1}, 50, 3, 53},
      {{0, 100, 1}, 50, -5, 45},
      {{0, 100, 1}, 2, -5, 0},
      {{0, 10, 2}, 4, 1, 6},
      {{0, 1, 0}, 0.5, 2, 0.52},
      {{0, 100, 1}, 100, 1, 100},
      {{0, 100, 1}, 50, INT32_MIN + 1, 0},
  };
  // The wheel goes to the slider under the mouse; it has no focus here.
  HoverAt(ClientLeft + SliderX + 90, ClientTop + SliderY + MiddleRow);
  for (const Case& c : cases) {
    Start(c.range, c.start);
    TestMouseWheel(c.notches);
    Frame();
    EXPECT_DOUBLE_EQ(GetControlNumber(slider), c.expected) << c.notches << " from " << c.start;
    EXPECT_EQ(ControlChanged(slider), c.expected != c.start ? 1 : 0);
  }
}

TEST_F(SliderTest, TheProgramsValuesAreKeptInRangeOnStepsAndToldToNoOne) {
  struct Case {
    double value;
    int32_t taken;
    double expected;
  };
  // Values snap to the nearest step, halves up: 4.9 is 2.45 steps and becomes 4, while 5 is 2.5
  // steps and becomes 6. NaN is refused and leaves the 6 from Start.
  const Case cases[] = {
      {NaN, 0, 6}, {Inf, 1, 10}, {-Inf, 1, 0}, {DBL_MAX, 1, 10}, {-DBL_MAX, 1, 0},
      {4.9, 1, 4}, {5, 1, 6},    {-0.0, 1, 0}, {DBL_MIN, 1, 0},  {9.99, 1, 10},
  };
  Calls calls;
  SetControlCallback(slider, CountChanges, &calls);
  for (const Case& c : cases) {
    Start({0, 10, 2}, 6);
    EXPECT_EQ(SetControlNumber(slider, c.value), c.taken) << c.value;
    EXPECT_EQ(GetControlNumber(slider), c.expected) << c.value;
  }
  EXPECT_EQ(SetControlValue(slider, INT32_MIN), 1);
  EXPECT_EQ(GetControlValue(slider), 0);
  EXPECT_EQ(SetControlValue(slider, INT32_MAX), 1);
  EXPECT_EQ(GetControlValue(slider), 10);
  ASSERT_EQ(SetControlRange(slider, 0, 1, 0), 1);
  EXPECT_EQ(GetControlNumber(slider), 1) << "a new range keeps the value inside it";
  SetControlNumber(slider, 0.6);
  EXPECT_EQ(GetControlValue(slider), 1) << "the value is rounded";
  EXPECT_EQ(calls.changed, 0);
  EXPECT_EQ(ControlChanged(slider), 0);
}

TEST_F(SliderTest, RangesItCannotHoldAreRefusedAndOddOnesStaySafe) {
  struct Refused {
    double minimum, maximum, step;
  };
  // The last range has finite ends, but its width, twice DBL_MAX, overflows to infinity.
  const Refused refused[] = {
      {10, 0, 1},   {0, 10, -1},  {NaN, 10, 1},           {0, Inf, 1},
      {0, 10, Inf}, {0, 10, NaN}, {-DBL_MAX, DBL_MAX, 0},
  };
  Start({0, 10, 2}, 6);
  for (const Refused& r : refused) {
    EXPECT_EQ(SetControlRange(slider, r.minimum, r.maximum, r.step), 0)
        << r.minimum << ".." << r.maximum << " by " << r.step;
  }
  // Infinity is clamped to the maximum in force, so 10 shows that none of the refused ranges took
  // hold.
  SetControlNumber(slider, Inf);
  EXPECT_EQ(GetControlNumber(slider), 10) << "the old range holds";

  // Accepted, and every way of moving keeps the value a number in range; a
  // drag to 60 of the 100 pixels lands at 60 percent where steps allow it.
  struct Odd {
    Range range;
    double dragged;
  };
  // With a step of 100 in 0..10, 0 is the one step inside the range. 1e300 by 1e-300 has more
  // steps than a double can count, so 60 percent, 6e299, is expected unsnapped. For -1e307..1e307
  // it is -1e307 + 1.2e307 = 2e306.
  const Odd odd[] = {
      {{5, 5, 0}, 5},
      {{5, 5, 1}, 5},
      {{0, 10, 100}, 0},
      {{0, 1e300, 1e-300}, 6e299},
      {{-1e307, 1e307, 0}, 2e306},
      {{0, DBL_MAX, 0}, 0.6 * DBL_MAX},
      {{0, 1e-300, 0}, 6e-301},
  };
  FocusControl(slider);
  for (const Odd& o : odd) {
    const Range& r = o.range;
    Start(r, r.minimum);
    // KeyHome must stay last: it brings the thumb back to the left end, where the press at column
    // 3 grabs it.
    for (const int32_t key : {KeyEnd, KeyRight, KeyPageUp, KeyLeft, KeyPageDown, KeyHome}) {
      Tap(key);
      const double value = GetControlNumber(slider);
      EXPECT_TRUE(value >= r.minimum && value <= r.maximum)
          << r.minimum << ".." << r.maximum << " by " << r.step << ", key " << key << ": " << value;
    }
    MouseTo(3);
    TestMouseButton(1, 1);
    TestMouseMotion(60, 0);
    Frame();
    ReleaseLeft();
    // The tolerance scales with the value, as the cases run from 1e-301 to 1e308; an expected 0
    // must be met exactly.
    EXPECT_NEAR(GetControlNumber(slider), o.dragged, std::fabs(o.dragged) * 1e-12)
        << r.minimum << ".." << r.maximum << " by " << r.step;
    TestMouseWheel(INT32_MAX);
    Frame();
    const double value = GetControlNumber(slider);
    EXPECT_TRUE(value >= r.minimum && value <= r.maximum) << r.minimum << ".." << r.maximum;
  }
}

TEST_F(SliderTest, ASliderFarWiderThanTheWindowDrawsAndPages) {
  // The thumb at 100 is then some two thousand million pixels away, so the visible part is bare
  // track.
  ASSERT_EQ(MoveControl(slider, SliderX, SliderY, INT32_MAX, SliderHeight), 1);
  Start({0, 100, 1}, 100);
  Frame();
  EXPECT_EQ(ClientPixel(SliderX + 2, SliderY + TrackRow), ControlColor(ControlColorField));
  EXPECT_EQ(ClientPixel(399, SliderY + TrackRow), ControlColor(ControlColorField));
  // The right edge falls at client column 100, which puts the 11-pixel thumb over columns 89 to
  // 99.
  ASSERT_EQ(MoveControl(slider, -INT32_MAX + 100, SliderY, INT32_MAX, SliderHeight), 1);
  Frame();
  // Its right end, with the thumb at the maximum, lies at the client's column 99.
  EXPECT_EQ(ClientPixel(88, SliderY + TrackRow), ControlColor(ControlColorField));
  EXPECT_EQ(ClientPixel(89, SliderY + TrackRow), Scheme(9)) << "the thumb's left edge";
  EXPECT_EQ(ClientPixel(99, SliderY + TrackRow), Scheme(11)) << "the thumb's right edge";
  EXPECT_EQ(ClientPixel(100, SliderY + TrackRow), Scheme(0));
  // MouseTo still counts from SliderX, so this is client column 20, not the moved slider's own
  // column 0.
  MouseTo(0);  // far left of the thumb: a page down
  TestMouseButton(1, 1);
  TestMouseButton(1, 0);
  Frame();
  EXPECT_EQ(GetControlNumber(slider), 90);
}

TEST_F(SliderTest, ADisabledSliderIgnoresInputAndLetsGoOfADrag) {
  Start({0, 100, 1}, 50);
  ASSERT_EQ(EnableControl(slider, 0), 1);
  EXPECT_EQ(FocusControl(slider), 0);
  ClickAt(SliderX + 10, SliderY + MiddleRow);  // beside the thumb
  // Column 55 is on the thumb at 50, so an enabled slider would take this as a drag; the click
  // before it, beside the thumb, would have paged.
  MouseTo(55);
  TestMouseButton(1, 1);
  TestMouseMotion(20, 0);
  TestMouseWheel(3);
  Frame();
  ReleaseLeft();
  Tap(KeyRight);
  EXPECT_EQ(GetControlNumber(slider), 50);
  EXPECT_EQ(ControlChanged(slider), 0);

  // Disabled in the middle of a drag, the slider does not take it up again.
  ASSERT_EQ(EnableControl(slider, 1), 1);
  PressAt(ClientLeft + SliderX + 55, ClientTop + SliderY + MiddleRow);
  ASSERT_EQ(EnableControl(slider, 0), 1);
  TestMouseMotion(20, 0);
  Frame();
  // The button is still down here, so the next motion would move the value if the old grab had
  // outlived the disabling.
  ASSERT_EQ(EnableControl(slider, 1), 1);
  TestMouseMotion(20, 0);
  Frame();
  ReleaseLeft();
  EXPECT_EQ(GetControlNumber(slider), 50);
  EXPECT_EQ(ControlChanged(slider), 0);
}

// ---- Callbacks that take the slider away --------------------------------------------------

void RemoveIt(Control control, int32_t, void*) { RemoveControl(control); }
// Asks the control for its window, so one callback serves whichever window the slider is in.
void CloseItsWindow(Control control, int32_t, void*) {
  CloseScreenWindow(GetControlWindow(control));
}

TEST_F(SliderTest, ACallbackMayRemoveTheSliderOrCloseItsWindowMidChange) {
  struct Case {
    const char* how;
    void (*change)();
  };
  const Case inputs[] = {{"drag", SliderTest::DragIt},
                         {"key", SliderTest::KeyIt},
                         {"wheel", SliderTest::WheelIt},
                         {"page", SliderTest::PageIt}};
  for (const ControlCallback callback : {RemoveIt, CloseItsWindow}) {
    for (const Case& c : inputs) {
      // Opened anew for each case, as the callback destroys the slider or the whole window. It has
      // to lie where the fixture's window does, because the input helpers aim at fixed screen
      // positions.
      ScreenWindow* own = OpenScreenWindow(40, 60, 400, 300, FlagTitleBar, "Slider");
      ASSERT_NE(own, nullptr);
      const Control doomed = CreateSlider(own, SliderX, SliderY, SliderWidth, SliderHeight);
      ASSERT_NE(doomed, 0u);
      SetControlCallback(doomed, callback, nullptr);
      FocusControl(doomed);
      c.change();
      // Type 0 is the answer for a handle whose control is gone, so it holds for both callbacks.
      EXPECT_EQ(GetControlType(doomed), 0) << c.how;
      if (callback == RemoveIt) {
        // Moves the cursor away so that it hides neither pixel read next: one where the thumb
        // stood, one on the bare track. Both must be background again.
        HoverAt(620, 470);
        EXPECT_EQ(ClientPixel(SliderX + 5, SliderY + TrackRow), Scheme(0)) << c.how;
        EXPECT_EQ(ClientPixel(SliderX + 60, SliderY + TrackRow), Scheme(0)) << c.how;
        // Closed here after RemoveIt alone; the other callback has already closed it, and own no
        // longer points to a window.
        CloseScreenWindow(own);
      }
    }
  }
}

}  // namespace
