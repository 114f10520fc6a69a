// Focus and navigation: Tab order, the focus ring, Ctrl+Tab through the
// windows, keys the controls leave to the program, and the gamepad.
#include <vector>

#include "controls_fixture.h"

namespace {

// Adds one helper to the controls fixture. Tests that need a modifier held across Tab use it,
// because Tap presses and releases a single key and cannot overlap two.
class NavigationTest : public ControlsTest {
 protected:
  // Queues the whole chord, the modifier's release included, before the one Frame. The controls
  // must therefore judge Tab by the modifier's state when Tab came, since the modifier is up again
  // once the frame runs. A modifier of 0 means a plain Tab.
  static void TabWith(int32_t modifier) {
    if (modifier != 0) TestKey(modifier, 1);
    TestKey(KeyTab, 1);
    TestKey(KeyTab, 0);
    if (modifier != 0) TestKey(modifier, 0);
    Frame();
  }
};

TEST_F(NavigationTest, TabGoesThroughFocusableControlsInCreationOrderAndWraps) {
  // Creation order is first, label, disabled, second, hidden, third, so each forward step has to
  // skip something the focus may not land on, or wrap.
  const Control first = CreateButton(window, 10, 10, 80, 24, "First");
  CreateLabel(window, 10, 40, 80, 20, "not focusable", AlignLeft);
  const Control disabled = CreateButton(window, 10, 70, 80, 24, "Disabled");
  const Control second = CreateCheckBox(window, 10, 100, 120, 20, "Second");
  const Control hidden = CreateButton(window, 10, 130, 80, 24, "Hidden");
  const Control third = CreateRadioButton(window, 10, 160, 120, 20, "Third", 1);
  EnableControl(disabled, 0);
  HideControl(hidden, 1);
  // The steps share state, each starting from the focus the last one left. Plain Tab goes from no
  // focus to first, second, third and round to first again. Shift then wraps backwards to third
  // and on to second, and either Shift key will do.
  const struct {
    int32_t modifier;
    Control expected;
  } steps[] = {
      {0, first}, {0, second},           {0, third},
      {0, first}, {KeyLeftShift, third}, {KeyRightShift, second},
  };
  for (const auto& step : steps) {
    TabWith(step.modifier);
    EXPECT_EQ(GetFocusedControl(window), step.expected);
  }
  EXPECT_EQ(ControlsUsedKeys(), 1);
}

// The ring is a dotted line three pixels inside the control.
TEST_F(NavigationTest, TheRingShowsAfterTabAndHidesAfterAClick) {
  const Control button = CreateButton(window, 10, 10, 80, 24, "OK");
  const uint32_t ring = ControlColor(ControlColorFocus);
  const uint32_t face = ControlColor(ControlColorFace);
  Frame();
  // The button's corner is (10, 10), so the ring's corner is (13, 13). Column 23 lies an even ten
  // pixels along its top row and holds a dot once the ring shows, while column 24 is a gap.
  EXPECT_EQ(ClientPixel(13 + 10, 13), face);
  TabWith(0);
  ASSERT_EQ(GetFocusedControl(window), button);
  EXPECT_EQ(ClientPixel(13 + 10, 13), ring);
  EXPECT_EQ(ClientPixel(14 + 10, 13), face) << "dotted";
  // The click lands inside the button and leaves the mouse there, which is why the face is
  // expected in its hot color afterwards.
  ClickAt(60, 30);
  EXPECT_EQ(GetFocusedControl(window), button) << "a click keeps the focus on the control clicked";
  EXPECT_EQ(ClientPixel(13 + 10, 13), ControlColor(ControlColorHotFace))
      << "without the ring, under the mouse";
}

TEST_F(NavigationTest, CtrlTabTurnsTheStackRoundBothWays) {
  // Stack trace, bottom to top: window, b, c becomes b, c, window after the first Ctrl+Tab and c,
  // window, b after the second. Going back puts b at the bottom again: b, c, window. Only c holds
  // a control, so the second turn starts from a window without any.
  ScreenWindow* b = OpenScreenWindow(100, 100, 200, 100, FlagTitleBar, "B");
  ScreenWindow* c = OpenScreenWindow(150, 150, 200, 100, FlagTitleBar, "C");
  CreateButton(c, 10, 10, 80, 24, "in c");
  // Stack bottom to top: window, b, c (active).
  TabWith(KeyLeftCtrl);
  EXPECT_EQ(GetActiveScreenWindow(), window) << "the bottom window comes up";
  TabWith(KeyLeftCtrl);
  EXPECT_EQ(GetActiveScreenWindow(), b);
  // Two modifiers are held at once here, which TabWith cannot do, so the chord is queued by hand
  // and handled in one frame.
  TestKey(KeyLeftCtrl, 1);
  TestKey(KeyLeftShift, 1);
  TestKey(KeyTab, 1);
  TestKey(KeyTab, 0);
  TestKey(KeyLeftShift, 0);
  TestKey(KeyLeftCtrl, 0);
  Frame();
  EXPECT_EQ(GetActiveScreenWindow(), window) << "back: the top one goes to the bottom";
  EXPECT_EQ(GetStackedWindow(0), b);
}

TEST_F(NavigationTest, CtrlTabWaitsWhileAPressHoldsAWindowByItsTitleBar) {
  ScreenWindow* other = OpenScreenWindow(300, 300, 200, 100, FlagTitleBar, "Other");
  CreateButton(window, 10, 10, 80, 24, "A");
  CreateButton(other, 10, 10, 80, 24, "B");
  // Opening other put it on top, so window is raised first to be the active one when the drag
  // begins.
  RaiseScreenWindow(window);
  // Screen coordinates: y 70 is in the title bar, between the window's top at 60 and its client
  // area at 80. The drag runs from x 100 to 130 with Ctrl+Tab in the middle of it, so window ends
  // at 40 + 30 = 70.
  PressAt(100, 70);
  HoverAt(120, 75);
  TabWith(KeyLeftCtrl);
  HoverAt(130, 80);
  EXPECT_EQ(GetActiveScreenWindow(), window) << "the drag holds the activation";
  EXPECT_EQ(GetWindowX(other), 300) << "and moves only the window it took";
  EXPECT_EQ(GetWindowX(window), 70);
  ReleaseLeft();
  TabWith(KeyLeftCtrl);
  EXPECT_EQ(GetActiveScreenWindow(), other) << "let go, Ctrl+Tab turns the windows";
}

// Appends the scan code of each key press the window's handler is given to the vector passed as
// data. Releases are ignored, so a tap that reaches the program adds one entry.
int32_t CountKeys(ScreenWindow*, const WindowInput* input, void* data) {
  if (input->type == WindowEventKeyDown)
    static_cast<std::vector<int32_t>*>(data)->push_back(input->scanCode);
  return 1;
}

TEST_F(NavigationTest, KeysTheControlsLeaveReachTheProgramAndNavigationCanBeTurnedOff) {
  std::vector<int32_t> keys;
  SetWindowInputHandler(window, CountKeys, &keys);
  // A handler alone hears no keys; the window has to ask for them as well. The next test leaves
  // this call out and expects an empty list.
  SetWindowKeyInput(window, 1);
  const Control button = CreateButton(window, 10, 10, 80, 24, "OK");
  Tap(KeyTab);
  Tap(KeyF5);
  EXPECT_EQ(keys, std::vector<int32_t>{KeyF5});
  EXPECT_EQ(ControlsUsedKeys(), 0) << "F5 is nobody's: the frame used no key";
  Tap(KeySpace);
  EXPECT_EQ(ControlSubmitted(button), 1);
  EXPECT_EQ(ControlsUsedKeys(), 1);
  // The first argument switches keyboard navigation and the second the gamepad's. With the first
  // at 0, Tab is an ordinary key: it reaches the handler and the focus stays on the button.
  SetControlNavigation(0, 1);
  Tap(KeyTab);
  EXPECT_EQ(keys, (std::vector<int32_t>{KeyF5, KeyTab}));
  EXPECT_EQ(GetFocusedControl(window), button);
}

TEST_F(NavigationTest, AWindowThatAskedForNoKeysStillNavigatesButHearsNoKeys) {
  std::vector<int32_t> keys;
  SetWindowInputHandler(window, CountKeys, &keys);
  const Control button = CreateButton(window, 10, 10, 80, 24, "OK");
  Tap(KeyTab);
  Tap(KeyF5);
  EXPECT_EQ(GetFocusedControl(window), button);
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(IsKeyboardOwnedByWindows(), 0) << "the program's own ask decides ownership";
}

TEST_F(NavigationTest, AFocusedTextFieldOwnsTheKeyboardHeldKeysIncluded) {
  // The field is created before the button, so the first Tab after Escape lands on the field and
  // the second on the button.
  const Control field = CreateTextField(window, 10, 10, 200, 22, 32);
  CreateButton(window, 10, 40, 80, 24, "OK");
  Frame();
  EXPECT_EQ(IsKeyboardOwnedByWindows(), 0);
  ClickAt(20, 20);
  ASSERT_EQ(GetFocusedControl(window), field);
  TestKey(KeyW, 1);
  TestText("w");
  Frame();
  // The second frame gets no events while W is still down. Ownership must come from the focused
  // field and not from this frame's key events, whereas ControlsUsedKeys covers the latest frame
  // alone and reads 0.
  Frame();
  EXPECT_EQ(IsKeyboardOwnedByWindows(), 1) << "a frame without key events, the key held";
  EXPECT_EQ(ControlsUsedKeys(), 0);
  TestKey(KeyW, 0);
  Tap(KeyEscape);
  EXPECT_EQ(GetFocusedControl(window), 0u);
  EXPECT_EQ(IsKeyboardOwnedByWindows(), 0) << "Escape gave the keys back";
  Tap(KeyTab);
  EXPECT_EQ(IsKeyboardOwnedByWindows(), 1) << "Tab lands on the field first";
  Tap(KeyTab);
  EXPECT_EQ(IsKeyboardOwnedByWindows(), 0) << "a button takes no typing";
  EXPECT_STREQ(GetControlText(field), "w");
}

// ---- Moving by direction ----------------------------------------------------------

enum PlaceKind { Button, Box, Radio };
struct Place {
  PlaceKind kind;
  ControlRect rect;
};

Control MakeAt(ScreenWindow* window, const Place& place) {
  const ControlRect& r = place.rect;
  switch (place.kind) {
    case Box:
      return CreateCheckBox(window, r.x, r.y, r.width, r.height, "box");
    case Radio:
      return CreateRadioButton(window, r.x, r.y, r.width, r.height, "radio", 1);
    default:
      return CreateButton(window, r.x, r.y, r.width, r.height, "button");
  }
}

// Buttons of 60 x 24 in rows 30 apart and columns 70 apart.
constexpr Place GridCell(int32_t row, int32_t column) {
  return {Button, {10 + 70 * column, 10 + 30 * row, 60, 24}};
}

struct DirectionCase {
  const char* name;
  std::vector<Place> layout;
  int32_t from;  // indices into the layout
  int32_t key;
  int32_t to;  // -1: nothing lies that way, the focus stays
};

const std::vector<Place> Form = {
    {Button, {10, 10, 80, 24}},                               // OK
    {Box, {10, 40, 200, 20}},                                 // a wider check box below it
    {Radio, {10, 70, 120, 20}},                               // radios below that
    {Radio, {10, 90, 120, 20}}, {Button, {120, 10, 80, 24}},  // Cancel beside OK
};
const std::vector<Place> Grid = {GridCell(0, 0), GridCell(0, 1), GridCell(0, 2),
                                 GridCell(1, 0), GridCell(1, 1), GridCell(1, 2),
                                 GridCell(2, 0), GridCell(2, 1), GridCell(2, 2)};
const std::vector<Place> Row = {GridCell(0, 0), GridCell(0, 1), GridCell(0, 2)};
// Below the first: one just below but off to the side, one further down but
// overlapping it across.
const std::vector<Place> Across = {
    {Button, {10, 10, 100, 20}}, {Button, {150, 40, 100, 20}}, {Button, {60, 100, 100, 20}}};
// Two that overlap along the way, the second starting and ending lower.
const std::vector<Place> Overlapping = {{Button, {10, 10, 100, 40}}, {Button, {10, 30, 100, 40}}};

const DirectionCase DirectionCases[] = {
    {"form: down from OK to the wider check box, not the radio", Form, 0, KeyDown, 1},
    {"form: down from the check box to the first radio", Form, 1, KeyDown, 2},
    {"form: up from the check box to OK, lined up on the left", Form, 1, KeyUp, 0},
    {"form: right from OK to Cancel", Form, 0, KeyRight, 4},
    {"form: down from Cancel to the check box under it", Form, 4, KeyDown, 1},
    {"grid: right from the middle", Grid, 4, KeyRight, 5},
    {"grid: left from the middle", Grid, 4, KeyLeft, 3},
    {"grid: up from the middle", Grid, 4, KeyUp, 1},
    {"grid: down from the middle", Grid, 4, KeyDown, 7},
    {"grid: down from the top-right corner", Grid, 2, KeyDown, 5},
    {"grid: left at the left edge", Grid, 3, KeyLeft, -1},
    {"row: right goes to the next, not past it", Row, 0, KeyRight, 1},
    {"row: left from the last", Row, 2, KeyLeft, 1},
    {"row: nothing below", Row, 1, KeyDown, -1},
    {"across: the overlapping one beats the nearer one aside", Across, 0, KeyDown, 2},
    {"across: up from the side one to the first", Across, 1, KeyUp, 0},
    {"overlapping: down to the one reaching lower", Overlapping, 0, KeyDown, 1},
    {"overlapping: up back", Overlapping, 1, KeyUp, 0},
    {"overlapping: nothing aside", Overlapping, 0, KeyRight, -1},
};

int32_t PadButtonFor(int32_t key) {
  return key == KeyUp ? PadUp : key == KeyDown ? PadDown : key == KeyLeft ? PadLeft : PadRight;
}

// The arrows and the D-pad follow one rule; an arrow with nothing that way
// stays the program's.
TEST_F(NavigationTest, ArrowsAndTheDpadMoveByTheGapBetweenRectangles) {
  ASSERT_EQ(TestKitAttachPad(), 1) << TestKitError();
  for (const DirectionCase& c : DirectionCases) {
    SCOPED_TRACE(c.name);
    std::vector<Control> made;
    for (const Place& place : c.layout) made.push_back(MakeAt(window, place));
    const Control expected = c.to >= 0 ? made[c.to] : made[c.from];
    ASSERT_EQ(FocusControl(made[c.from]), 1);
    Tap(c.key);
    EXPECT_EQ(GetFocusedControl(window), expected) << "by the arrow";
    EXPECT_EQ(ControlsUsedKeys(), c.to >= 0 ? 1 : 0);
    ASSERT_EQ(FocusControl(made[c.from]), 1);
    EXPECT_EQ(TestKitTapPad(PadButtonFor(c.key)), 1) << TestKitError();
    EXPECT_EQ(GetFocusedControl(window), expected) << "by the pad";
    for (const Control control : made) RemoveControl(control);
  }
  EXPECT_EQ(TestKitDetachPad(), 1) << TestKitError();
}

TEST_F(NavigationTest, AnArrowWithAModifierOrWithNoFocusIsTheProgramsAndKeysOffKeepsIt) {
  const Control first = CreateButton(window, 10, 10, 80, 24, "First");
  const Control second = CreateButton(window, 100, 10, 80, 24, "Second");
  Tap(KeyRight);
  EXPECT_EQ(GetFocusedControl(window), 0u) << "no focus: arrows do not take one";
  EXPECT_EQ(ControlsUsedKeys(), 0);
  FocusControl(first);
  TestKey(KeyLeftShift, 1);
  Tap(KeyRight);
  TestKey(KeyLeftShift, 0);
  EXPECT_EQ(GetFocusedControl(window), first) << "Shift+Right";
  SetControlNavigation(0, 1);
  Tap(KeyRight);
  EXPECT_EQ(GetFocusedControl(window), first) << "navigation by keys off";
  SetControlNavigation(1, 1);
  Tap(KeyRight);
  EXPECT_EQ(GetFocusedControl(window), second);
}

// A radio group is one stop, at its chosen radio or, with none chosen (or
// the chosen one unable to take the focus), at its first that can.
TEST_F(NavigationTest, TabStopsOnceAtEachRadioGroup) {
  const Control ok = CreateButton(window, 10, 10, 80, 24, "OK");
  const Control a = CreateRadioButton(window, 10, 40, 100, 20, "A", 1);
  const Control b = CreateRadioButton(window, 10, 60, 100, 20, "B", 1);
  const Control c = CreateRadioButton(window, 10, 80, 100, 20, "C", 1);
  const Control x = CreateRadioButton(window, 150, 40, 100, 20, "X", 2);
  const Control y = CreateRadioButton(window, 150, 60, 100, 20, "Y", 2);
  const Control cancel = CreateButton(window, 100, 10, 80, 24, "Cancel");
  SetControlValue(b, 1);
  const struct {
    int32_t modifier;
    Control expected;
  } steps[] = {
      {0, ok},
      {0, b},
      {0, x},
      {0, cancel},
      {0, ok},
      {KeyLeftShift, cancel},
      {KeyLeftShift, x},
      {KeyLeftShift, b},
  };
  for (const auto& step : steps) {
    TabWith(step.modifier);
    EXPECT_EQ(GetFocusedControl(window), step.expected);
  }
  Tap(KeyDown);
  EXPECT_EQ(GetFocusedControl(window), c) << "arrows move within the group, choosing";
  EXPECT_EQ(GetControlValue(c), 1);
  TabWith(0);
  EXPECT_EQ(GetFocusedControl(window), x) << "and Tab leaves it";
  EnableControl(c, 0);
  FocusControl(ok);
  TabWith(0);
  EXPECT_EQ(GetFocusedControl(window), a) << "the chosen one is disabled: the first";
  HideControl(x, 1);
  TabWith(0);
  EXPECT_EQ(GetFocusedControl(window), y) << "the group's first is hidden: the next";
  for (const Control control : {ok, cancel, y}) RemoveControl(control);
  FocusControl(b);
  TabWith(0);
  EXPECT_EQ(GetFocusedControl(window), a) << "only the group left: Tab goes to its stop";
}

// Alone in its group a radio lets the arrows move the focus on; on the pad
// a radio moves the choice to the nearest of its group that way, and leaves
// the group where none is.
TEST_F(NavigationTest, TheDpadMovesTheChoiceWithinAGroupAndOutOfIt) {
  ASSERT_EQ(TestKitAttachPad(), 1) << TestKitError();
  const Control a = CreateRadioButton(window, 10, 10, 100, 20, "A", 1);
  const Control b = CreateRadioButton(window, 10, 30, 100, 20, "B", 1);
  const Control ok = CreateButton(window, 10, 60, 80, 24, "OK");
  const Control lone = CreateRadioButton(window, 150, 60, 100, 20, "Lone", 2);
  FocusControl(a);
  const struct {
    int32_t button;
    Control focus;
    Control chosen;
  } steps[] = {
      {PadDown, b, b}, {PadDown, ok, b}, {PadUp, b, b}, {PadUp, a, a}, {PadRight, lone, a},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(TestKitTapPad(step.button), 1) << TestKitError();
    EXPECT_EQ(GetFocusedControl(window), step.focus) << step.button;
    EXPECT_EQ(GetControlValue(step.chosen), 1) << step.button;
  }
  EXPECT_EQ(ControlChanged(a), 1);
  FocusControl(lone);
  Tap(KeyLeft);
  EXPECT_EQ(GetFocusedControl(window), ok) << "a radio alone in its group";
  EXPECT_EQ(TestKitDetachPad(), 1) << TestKitError();
}

// ---- Handles and callbacks that pull the ground away ---------------------------

struct Doing {
  // Selects what the callback does: 1 removes the control, 2 closes the window, 3 tries to update
  // the windows from inside the callback.
  int32_t what;
  ScreenWindow* window;
  int32_t calls;
};

void Act(Control control, int32_t event, void* data) {
  auto* doing = static_cast<Doing*>(data);
  ++doing->calls;
  (void)event;
  if (doing->what == 1) RemoveControl(control);
  if (doing->what == 2) CloseScreenWindow(doing->window);
  if (doing->what == 3) {
    EXPECT_EQ(UpdateScreenWindows(), 0);
  }
  if (doing->what == 4) SetWindowLayer(doing->window, nullptr, nullptr);
}

TEST_F(NavigationTest, ACallbackMayRemoveItsControlOrCloseItsWindowOrTakeItsLayer) {
  for (int32_t what = 1; what <= 4; ++what) {
    ScreenWindow* w = OpenScreenWindow(40, 60, 400, 300, FlagTitleBar, "W");
    HoverAt(620, 470);
    const Control box = CreateCheckBox(w, 10, 10, 120, 20, "box");
    Doing doing = {what, w, 0};
    SetControlCallback(box, Act, &doing);
    ClickAt(12, 20);
    Tap(KeySpace);
    EXPECT_GE(doing.calls, 1) << what;
    if (what != 3) {
      EXPECT_EQ(GetControlType(box), 0) << what;
      EXPECT_EQ(SetControlValue(box, 1), 0);
      EXPECT_EQ(ControlChanged(box), 0);
    } else {
      EXPECT_EQ(GetControlValue(box), 0) << "clicked on, then Space off";
    }
    CloseScreenWindow(w);
  }
}

// An arrow on a radio moves the choice, and the newly chosen one's callback
// runs from inside the key: it may take away the radio the key came to.
struct Pulling {
  int32_t what;
  ScreenWindow* window;
  Control previous;
  int32_t calls;
};

void PullAway(Control, int32_t, void* data) {
  auto* pulling = static_cast<Pulling*>(data);
  ++pulling->calls;
  if (pulling->what == 0) RemoveControl(pulling->previous);
  if (pulling->what == 1) CloseScreenWindow(pulling->window);
  if (pulling->what == 2) SetWindowLayer(pulling->window, nullptr, nullptr);
}

TEST_F(NavigationTest, ARadioCallbackRunFromAnArrowMayTakeTheGroundAway) {
  const char* const names[] = {"removes the radio the key came to", "closes the window",
                               "replaces the layer"};
  ASSERT_EQ(TestKitAttachPad(), 1) << TestKitError();
  for (int32_t run = 0; run < 6; ++run) {
    const int32_t what = run % 3;
    const bool pad = run >= 3;
    SCOPED_TRACE(names[what]);
    SCOPED_TRACE(pad ? "the D-pad" : "the arrow");
    ScreenWindow* w = OpenScreenWindow(40, 60, 400, 300, FlagTitleBar, "W");
    const Control a = CreateRadioButton(w, 10, 10, 100, 20, "A", 1);
    const Control b = CreateRadioButton(w, 10, 30, 100, 20, "B", 1);
    CreateButton(w, 10, 60, 80, 24, "OK");
    Pulling pulling = {what, w, a, 0};
    SetControlCallback(b, PullAway, &pulling);
    ASSERT_EQ(FocusControl(a), 1);
    if (pad) {
      EXPECT_EQ(TestKitTapPad(PadDown), 1) << TestKitError();
    } else {
      Tap(KeyDown);
    }
    EXPECT_EQ(pulling.calls, 1);
    EXPECT_EQ(GetControlType(a), 0);
    EXPECT_EQ(pad ? ControlsUsedPad() : ControlsUsedKeys(), 1);
    if (what == 0) {
      EXPECT_EQ(GetFocusedControl(w), b);
      EXPECT_EQ(GetControlValue(b), 1);
    }
    Tap(KeyDown);
    Frame();
    CloseScreenWindow(w);
  }
  EXPECT_EQ(TestKitDetachPad(), 1) << TestKitError();
}

TEST_F(NavigationTest, AnyHandleIsSafe) {
  const Control button = CreateButton(window, 10, 10, 80, 24, "OK");
  // Besides zero, the neighboring value and all ones, two handles differ from the live one in half
  // their bits only: adding 0x10000 keeps the low 16 bits, and the exclusive or keeps the high 16.
  // A lookup has to check both halves.
  for (const Control handle : {0u, button + 1, 0xFFFFFFFFu, button + 0x10000u, button ^ 0xFFFFu}) {
    EXPECT_EQ(GetControlType(handle), 0) << handle;
    EXPECT_EQ(SetControlText(handle, "x"), 0);
    EXPECT_STREQ(GetControlText(handle), "");
    EXPECT_EQ(FocusControl(handle), 0);
    EXPECT_EQ(RemoveControl(handle), 0);
    EXPECT_EQ(GetControlWindow(handle), nullptr);
  }
  EXPECT_EQ(RemoveControl(button), 1);
  EXPECT_EQ(RemoveControl(button), 0);
  const Control next = CreateButton(window, 10, 10, 80, 24, "Again");
  EXPECT_NE(next, button) << "a handle is never given out twice";
  EXPECT_EQ(CreateButton(nullptr, 0, 0, 10, 10, "x"), 0u);
  EXPECT_EQ(CreateButton(window, 0, 0, 0, 10, "x"), 0u);
  ScreenWindow* closed = OpenScreenWindow(0, 0, 100, 100, 0, "closed");
  const Control orphan = CreateButton(closed, 0, 0, 10, 10, "x");
  CloseScreenWindow(closed);
  EXPECT_EQ(GetControlType(orphan), 0) << "controls go with their window";
}

TEST_F(NavigationTest, AProgramThatTakesTheLayerAwayTakesTheControlsWithIt) {
  const Control button = CreateButton(window, 10, 10, 80, 24, "OK");
  // Clearing the window's layer ends the controls at once, though the window stays open. The click
  // that follows must cope with a window that has none.
  ASSERT_EQ(SetWindowLayer(window, nullptr, nullptr), 1);
  EXPECT_EQ(GetControlType(button), 0);
  ClickAt(20, 20);
  CloseScreenWindow(window);
  window = OpenScreenWindow(40, 60, 400, 300, FlagTitleBar, "Again");
  Frame();
  EXPECT_NE(CreateButton(window, 10, 10, 80, 24, "OK"), 0u)
      << "controls come back with a new layer";
  Frame();
}

// A program's own layer whose closed call creates controls on the window it
// lets go of, while the controls take its place or while the window closes:
// each is refused, so none outlives the window.
struct HostileLayer {
  Control made = ~0u;  // what the closed call's CreateButton gave
};

void CreateOnClosed(ScreenWindow* window, void* data) {
  static_cast<HostileLayer*>(data)->made = CreateButton(window, 10, 10, 80, 24, "late");
}

const WindowLayer Hostile = {nullptr, nullptr, CreateOnClosed, nullptr, nullptr};

TEST_F(NavigationTest, AClosedCallOfAProgramsLayerCreatesNoControls) {
  HostileLayer replaced;
  ASSERT_EQ(SetWindowLayer(window, &Hostile, &replaced), 1);
  const Control button = CreateButton(window, 10, 40, 80, 24, "OK");
  EXPECT_NE(button, 0u) << "the controls' layer replaced the program's";
  EXPECT_EQ(replaced.made, 0u);
  EXPECT_EQ(FindControlByCaption(window, "late"), 0u);
  HostileLayer closing;
  ScreenWindow* other = OpenScreenWindow(100, 100, 200, 100, FlagTitleBar, "Other");
  ASSERT_EQ(SetWindowLayer(other, &Hostile, &closing), 1);
  CloseScreenWindow(other);
  EXPECT_EQ(closing.made, 0u);
  Frame();
  EXPECT_EQ(SetControlText(button, "Fine"), 1);
}

// Each allocation creation makes fails in turn, until one needs no more:
// the control made then has its default range.
TEST_F(NavigationTest, ARangedControlMadeAfterFailedAllocationsHasItsDefaultRange) {
  using Create = Control (*)(ScreenWindow*, int32_t, int32_t, int32_t, int32_t);
  for (const Create create : {Create{CreateSlider}, Create{CreateProgressBar}}) {
    Control made = 0;
    // While creation fails, made stays 0 and n moves on to the next allocation. The bound of 32
    // keeps a creation that never succeeds from looping forever; the assertion after the loop then
    // reports it.
    for (int64_t n = 1; made == 0 && n < 32; ++n) {
      TestFailNth(FaultAlloc | FaultRealloc, n);
      made = create(window, 10, 100, 60, 20);
      // Disarms a fault that did not fire, so it cannot hit a later allocation outside the
      // creation under test.
      TestFailNth(0, 0);
    }
    ASSERT_NE(made, 0u);
    // 500 lies above the default maximum, so reading back 100 shows that the range was set and is
    // applied.
    ASSERT_EQ(SetControlNumber(made, 500), 1);
    EXPECT_EQ(GetControlNumber(made), 100) << "the default range";
  }
}

TEST_F(NavigationTest, ControlsCreationSurvivesEveryAllocationFailing) {
  for (int64_t n = 1; n < 12; ++n) {
    TestFailNth(FaultAlloc | FaultRealloc, n);
    const Control button = CreateButton(window, 10, 10, 80, 24, "OK");
    TestFailNth(0, 0);
    // Either outcome is accepted, a button or 0. A button that was made has to be removable, and
    // the frame afterwards has to run after a failed creation too.
    if (button != 0) {
      EXPECT_EQ(RemoveControl(button), 1);
    }
    Frame();
  }
}

// ---- The gamepad -----------------------------------------------------------------

class PadTest : public NavigationTest {
 protected:
  void SetUp() override {
    NavigationTest::SetUp();
    // Left and right share a row, and left and below share a left edge. Left is created first,
    // which makes it the control that A picks when nothing has the focus.
    left = CreateButton(window, 10, 100, 80, 24, "Left");
    right = CreateButton(window, 200, 100, 80, 24, "Right");
    below = CreateButton(window, 10, 200, 80, 24, "Below");
    ASSERT_EQ(TestKitAttachPad(), 1) << TestKitError();
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the pad is detached before the base class takes the frame callback
    // away from the test kit.
    EXPECT_EQ(TestKitDetachPad(), 1) << TestKitError();
    NavigationTest::TearDown();
  }
  // A press and release that both fall between two frames.
  static void Press(int32_t button) { EXPECT_EQ(TestKitTapPad(button), 1) << TestKitError(); }
  // Unlike Press, this leaves the stick where it is put, so a test has to call Tilt(0) to center
  // it.
  static void Tilt(int32_t x) { EXPECT_EQ(TestKitPadStick(x, 0), 1) << TestKitError(); }

  Control left = 0, right = 0, below = 0;
};

TEST_F(PadTest, TheDpadMovesToTheNearestControlThatWayAndAActs) {
  Press(PadA);
  EXPECT_EQ(GetFocusedControl(window), left) << "A with no focus takes the first control";
  Press(PadRight);
  EXPECT_EQ(GetFocusedControl(window), right);
  // Below lies down and to the left of right, and still counts as down because nothing is straight
  // beneath. On the way up from it, left is directly above and wins over right.
  Press(PadDown);
  EXPECT_EQ(GetFocusedControl(window), below) << "the only control below";
  Press(PadUp);
  EXPECT_EQ(GetFocusedControl(window), left) << "straight up beats up and aside";
  Press(PadA);
  EXPECT_EQ(ControlSubmitted(left), 1);
  EXPECT_EQ(ControlsUsedPad(), 1);
  Press(PadB);
  EXPECT_EQ(GetFocusedControl(window), 0u) << "B backs out of the control";
  Press(PadB);
  EXPECT_EQ(GetActiveScreenWindow(), nullptr) << "and then out of the window";
}

TEST_F(PadTest, TheStickMovesOncePerTiltAndShouldersCycleWindows) {
  FocusControl(left);
  Tilt(30000);
  Frame();
  EXPECT_EQ(GetFocusedControl(window), right) << "held, it moved once";
  Tilt(0);
  ScreenWindow* other = OpenScreenWindow(300, 300, 100, 60, FlagTitleBar, "other");
  Frame();
  Press(PadRightShoulder);
  EXPECT_EQ(GetActiveScreenWindow(), other)
      << "the window on top had no controls: the pad is not ours";
  // With window active again its controls own the pad, so the same shoulder button now brings up
  // other, the bottom window.
  RaiseScreenWindow(window);
  Press(PadRightShoulder);
  EXPECT_EQ(GetActiveScreenWindow(), other);
  SetControlNavigation(1, 0);
  RaiseScreenWindow(window);
  Press(PadDown);
  EXPECT_EQ(GetFocusedControl(window), right) << "pad navigation off";
  EXPECT_EQ(ControlsUsedPad(), 0);
}

TEST_F(PadTest, ASliderTakesTheDirectionsAlongItAndLetsTheOthersMoveTheFocus) {
  const Control slider = CreateSlider(window, 200, 40, 150, 20);
  SetControlRange(slider, 0, 2, 1);
  FocusControl(slider);
  const struct {
    int32_t button;
    int32_t value;
    Control focus;
  } steps[] = {
      {PadRight, 1, slider},
      {PadRight, 2, slider},
      {PadLeft, 1, slider},
      {PadDown, 1, right},
  };
  for (const auto& step : steps) {
    Press(step.button);
    EXPECT_EQ(GetControlValue(slider), step.value) << step.button;
    EXPECT_EQ(GetFocusedControl(window), step.focus) << step.button;
  }
  FocusControl(slider);
  SetControlValue(slider, 0);
  Press(PadLeft);
  EXPECT_EQ(GetFocusedControl(window), left)
      << "at its end the slider lets the focus go on that way, to the nearest on the left "
         "(Right, below it, starts where the slider starts: it lies down, not left)";
}

TEST_F(NavigationTest, TheRingOfAControlFarLargerThanItsWindowCostsWhatShows) {
  // The right edge, -1000000000 + INT32_MAX = 1147483647, still fits in 32 bits. Stepping dot by
  // dot from the left edge would take about half a billion steps to reach the first visible
  // column, so drawing has to start at the clipped part and keep the dots' phase.
  const Control button = CreateButton(window, -1000000000, 5, INT32_MAX, 100, "wide");
  ASSERT_NE(button, 0u);
  Tap(KeyTab);
  ASSERT_EQ(GetFocusedControl(window), button);
  // The ring's top row, three pixels inside, crosses the whole client area
  // with its dots where they fall from the control's far-away left edge:
  // -999999997 is odd, so on odd columns.
  const uint32_t ring = ControlColor(ControlColorFocus);
  EXPECT_EQ(ClientPixel(1, 8), ring);
  EXPECT_NE(ClientPixel(2, 8), ring);
  EXPECT_EQ(ClientPixel(399, 8), ring);
}

}  // namespace
