// Combo boxes: the picture of a closed one and of its open list, where the
// list goes, walking and choosing by the keys, the pad and the mouse, the
// wheel and the arrows leaving a closed one alone, a list of 10,000 items,
// what opening and moving cost a frame, and callbacks and calls that take
// the ground away.
#include <cmath>
#include <string>
#include <vector>

#include "controls/popup.h"
#include "controls_fixture.h"
#include "platform/platform_testing.h"

namespace {

struct Heard {
  int32_t changed = 0;
  int32_t submitted = 0;
  int32_t value = -9;
};

void Listen(Control control, int32_t event, void* data) {
  auto* heard = static_cast<Heard*>(data);
  if (event == ControlEventChanged) {
    heard->changed++;
    heard->value = GetControlValue(control);
  }
  if (event == ControlEventSubmitted) heard->submitted++;
}

class ComboTest : public ControlsTest {
 protected:
  // Items "Item 0", "Item 1", ... of a combo box at a rectangle of the client area.
  Control MakeCombo(int32_t x, int32_t y, int32_t width, int32_t height, int32_t items) {
    const Control combo = CreateComboBox(window, x, y, width, height);
    EXPECT_NE(combo, 0u);
    for (int32_t i = 0; i < items; ++i)
      EXPECT_EQ(AddControlLine(combo, ("Item " + std::to_string(i)).c_str()), 1);
    return combo;
  }
  // The open list's popup, which is the stack's only one.
  static const Popup& List() { return Popups.open[0]; }
  static ControlRect ListRect() {
    ControlRect r = {};
    EXPECT_EQ(GetPopupRect(0, &r), 1);
    return r;
  }
  static int32_t Line() { return GfxTextLineHeight(); }
  uint32_t Scheme(int32_t index) const { return GetWindowSchemeColor(window, index); }
  // Whether a rectangle of the screen holds a pixel of the color, as text drawn there does.
  static bool HasPixel(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color) {
    for (int32_t j = y; j < y + height; ++j)
      for (int32_t i = x; i < x + width; ++i)
        if (ScreenPixel(i, j) == color) return true;
    return false;
  }
  static void ClickScreen(int32_t x, int32_t y) {
    EXPECT_EQ(TestKitClick(x, y, 1), 1) << TestKitError();
  }
  // The middle of a shown row of the open list on the screen.
  static int32_t RowMiddle(int32_t row) { return ListRect().y + 2 + row * Line() + Line() / 2; }
};

TEST_F(ComboTest, AClosedComboAndItsOpenListAreDrawnByTheRules) {
  const Control combo = MakeCombo(20, 30, 150, 24, 30);
  ASSERT_EQ(SetControlValue(combo, 25), 1);
  EXPECT_STREQ(GetControlText(combo), "Item 25");
  Frame();
  const int32_t x = ClientLeft + 20;
  const int32_t y = ClientTop + 30;
  const uint32_t field = ControlColor(ControlColorField);
  const uint32_t face = ControlColor(ControlColorFace);
  const uint32_t ink = ControlColor(ControlColorText);
  const uint32_t fieldText = ControlColor(ControlColorFieldText);
  const uint32_t lit = ControlColor(ControlColorSelection);
  const uint32_t litText = ControlColor(ControlColorSelectionText);
  // Sunken: dark on the top and left, light on the bottom and right.
  EXPECT_EQ(ScreenPixel(x, y), Scheme(11));
  EXPECT_EQ(ScreenPixel(x + 1, y + 1), Scheme(10));
  EXPECT_EQ(ScreenPixel(x + 149, y + 23), Scheme(9));
  EXPECT_EQ(ScreenPixel(x + 2, y + 2), field);
  EXPECT_TRUE(HasPixel(x + 4, y + 2, 40, 20, fieldText)) << "the chosen item's text";
  // The button: 16 wide inside the bevel, raised, a triangle pointing down in
  // rows of 7, 5, 3 and 1 pixels, 8 to 11 down the button, centred on 7 across.
  const int32_t bx = x + 150 - 2 - 16;
  const int32_t by = y + 2;
  EXPECT_EQ(ScreenPixel(bx, by), Scheme(9));
  EXPECT_EQ(ScreenPixel(bx + 15, by + 19), Scheme(11));
  EXPECT_EQ(ScreenPixel(bx + 3, by + 5), face);
  for (int32_t r = 0; r < 4; ++r) {
    const int32_t half = 3 - r;
    EXPECT_EQ(ScreenPixel(bx + 7 - half, by + 8 + r), ink) << r;
    EXPECT_EQ(ScreenPixel(bx + 7 + half, by + 8 + r), ink) << r;
    EXPECT_EQ(ScreenPixel(bx + 6 - half, by + 8 + r), face) << r;
  }
  EXPECT_EQ(ScreenPixel(bx + 7, by + 12), face);

  ASSERT_EQ(FocusControl(combo), 1);
  Tap(KeySpace);
  ASSERT_EQ(GetPopupCount(), 1);
  const ControlRect p = ListRect();
  EXPECT_EQ(p.x, x) << "right under the combo, as wide";
  EXPECT_EQ(p.y, y + 24);
  EXPECT_EQ(p.width, 150);
  EXPECT_EQ(p.height, 10 * Line() + 4) << "ten rows";
  // The chosen item is lit and in view, at the bottom row as little scrolled as can be.
  EXPECT_EQ(List().hot, 25);
  EXPECT_EQ(List().top, 16);
  // A raised bevel round the field color.
  EXPECT_EQ(ScreenPixel(p.x, p.y), Scheme(9));
  EXPECT_EQ(ScreenPixel(p.x + 1, p.y + 1), Scheme(1));
  EXPECT_EQ(ScreenPixel(p.x + p.width - 1, p.y + p.height - 1), Scheme(11));
  EXPECT_EQ(ScreenPixel(p.x + p.width - 2, p.y + p.height / 2), Scheme(10));
  EXPECT_EQ(ScreenPixel(p.x + 2, p.y + 2), field);
  // The lit row from the bevel to the bar, with the text in the selection's text color.
  const int32_t litTop = p.y + 2 + 9 * Line();
  EXPECT_EQ(ScreenPixel(p.x + 2, litTop), lit);
  EXPECT_EQ(ScreenPixel(p.x + p.width - 19, litTop + Line() - 1), lit);
  EXPECT_EQ(ScreenPixel(p.x + 2, litTop - 1), field);
  EXPECT_TRUE(HasPixel(p.x + 4, litTop, 40, Line(), litText));
  EXPECT_TRUE(HasPixel(p.x + 4, p.y + 2, 40, Line(), fieldText)) << "the first row shown";
  // The bar inside the bevel at the right, with its arrow buttons.
  const int32_t barX = p.x + p.width - 18;
  EXPECT_EQ(ScreenPixel(barX, p.y + 2), Scheme(9));
  EXPECT_EQ(ScreenPixel(barX + 15, p.y + 17), Scheme(11));
  EXPECT_EQ(ScreenPixel(barX, p.y + p.height - 18), Scheme(9));
  // A short list shows all its items and no bar.
  Tap(KeyEscape);
  ClearControlLines(combo);
  for (int32_t i = 0; i < 3; ++i) AddControlLine(combo, "Short");
  Tap(KeySpace);
  ASSERT_EQ(GetPopupCount(), 1);
  const ControlRect shortList = ListRect();
  EXPECT_EQ(shortList.height, 3 * Line() + 4);
  EXPECT_EQ(ScreenPixel(shortList.x + shortList.width - 3, shortList.y + 2 + Line() / 2), field)
      << "no bar, nothing lit";
}

TEST_F(ComboTest, TheListOpensWhereTheScreenHasRoom) {
  struct Case {
    const char* name;
    int32_t y, height, items;
    bool above;
    int32_t rows;  // 0: as many as fit above the combo
  };
  const Case cases[] = {
      {"below with room", 10, 24, 5, false, 5},
      {"above at the bottom", 270, 24, 20, true, 10},
      {"a tall combo: the side with more room, as many rows as fit", 50, 260, 40, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Control combo = MakeCombo(30, c.y, 120, c.height, c.items);
    ASSERT_EQ(OpenComboBox(combo), 1);
    Frame();
    const ControlRect p = ListRect();
    const int32_t top = ClientTop + c.y;
    const int32_t rows = c.rows != 0 ? c.rows : (top - 4) / Line();
    EXPECT_EQ(p.height, rows * Line() + 4);
    EXPECT_EQ(p.x, ClientLeft + 30);
    EXPECT_EQ(c.above ? p.y + p.height : p.y, c.above ? top : top + c.height);
    EXPECT_GE(p.y, 0);
    EXPECT_LE(p.y + p.height, ScreenHeight);
    RemoveControl(combo);
    EXPECT_EQ(GetPopupCount(), 0) << "removing an open combo closes its list";
  }
}

class ComboWalkTest : public ComboTest {
 protected:
  void SetUp() override {
    ComboTest::SetUp();
    combo = CreateComboBox(window, 20, 20, 150, 24);
    for (const char* item :
         {"Apple", "Banana", "blueberry", "Cherry",
          "\xC3\x89"
          "clair",
          "Fig", "Grape", "Kiwi", "Lemon", "Mango", "Melon", "Orange", "Pear", "Plum"})
      AddControlLine(combo, item);
    below = CreateButton(window, 20, 80, 150, 24, "Below");
    SetControlCallback(combo, Listen, &heard);
    SetControlValue(combo, 3);
    Frame();
  }
  static int32_t Hot() { return Popups.count > 0 ? List().hot : -9; }
  // Where the list lies when a click at the point opens it.
  static ControlRect ListRectAfterOpening(int32_t x, int32_t y) {
    ClickScreen(x, y);
    return ListRect();
  }
  static int32_t Top() { return Popups.count > 0 ? List().top : -9; }
  Control combo = 0, below = 0;
  Heard heard;
};

TEST_F(ComboWalkTest, TheKeysOpenWalkAndChoose) {
  ASSERT_EQ(FocusControl(combo), 1);
  struct Step {
    int32_t key;
    const char* text;  // typed instead of a key
    int32_t hot;       // -9: closed
    int32_t top;
  };
  const Step steps[] = {
      {KeyEnter, nullptr, 3, 0},
      {KeyDown, nullptr, 4, 0},
      {KeyUp, nullptr, 3, 0},
      {KeyPageDown, nullptr, 13, 4},
      {KeyDown, nullptr, 13, 4},
      {KeyPageUp, nullptr, 3, 3},
      {KeyHome, nullptr, 0, 0},
      {KeyUp, nullptr, 0, 0},
      {KeyEnd, nullptr, 13, 4},
      {0, "b", 1, 1},
      {0, "B", 2, 1},
      {0, "b", 1, 1},
      {0, "\xC3\x89", 4, 1},
      {0, "z", 4, 1},
      {KeyLeft, nullptr, 4, 1},
      {KeyRight, nullptr, 4, 1},
      {KeyEscape, nullptr, -9, -9},
  };
  for (const Step& step : steps) {
    const std::string name = TapOrType(step.key, step.text);
    EXPECT_EQ(Hot(), step.hot) << name;
    EXPECT_EQ(Top(), step.top) << name;
  }
  EXPECT_EQ(GetControlValue(combo), 3) << "Escape changes nothing";
  EXPECT_EQ(heard.changed, 0);
  EXPECT_EQ(ControlChanged(combo), 0);
  // Space opens too; Enter chooses the lit item, once heard.
  Tap(KeySpace);
  Tap(KeyDown);
  Tap(KeyEnter);
  EXPECT_EQ(GetPopupCount(), 0);
  EXPECT_EQ(GetControlValue(combo), 4);
  EXPECT_STREQ(GetControlText(combo),
               "\xC3\x89"
               "clair");
  EXPECT_EQ(heard.changed, 1);
  EXPECT_EQ(heard.value, 4);
  EXPECT_EQ(heard.submitted, 0);
  EXPECT_EQ(ControlChanged(combo), 1);
  EXPECT_EQ(ControlChanged(combo), 0);
  // Choosing the item already chosen is no change.
  Tap(KeySpace);
  Tap(KeySpace);
  EXPECT_EQ(GetPopupCount(), 0);
  EXPECT_EQ(heard.changed, 1);
  EXPECT_EQ(ControlChanged(combo), 0);
  // Closed, the arrows move the focus on and change nothing.
  Tap(KeyDown);
  EXPECT_EQ(GetFocusedControl(window), below);
  EXPECT_EQ(GetControlValue(combo), 4);
  EXPECT_EQ(GetPopupCount(), 0);
}

TEST_F(ComboWalkTest, ThePadOpensWalksAndChooses) {
  ASSERT_EQ(TestKitAttachPad(), 1) << TestKitError();
  struct Step {
    int32_t button;
    int32_t hot;  // -9: closed
    Control focus;
  };
  const Step steps[] = {
      {PadA, -9, 0},     // the focus comes to the combo
      {PadDown, -9, 0},  // the D-pad moves the focus on from a closed combo
      {PadUp, -9, 0},   {PadA, 3, 0},  {PadDown, 4, 0}, {PadDown, 5, 0}, {PadUp, 4, 0},
      {PadLeft, 4, 0},  {PadB, -9, 0}, {PadA, 3, 0},    {PadUp, 2, 0},
  };
  Control expectedFocus[] = {combo, below, combo, combo, combo, combo,
                             combo, combo, combo, combo, combo};
  for (size_t i = 0; i < std::size(steps); ++i) {
    EXPECT_EQ(TestKitTapPad(steps[i].button), 1) << TestKitError();
    EXPECT_EQ(Hot(), steps[i].hot) << i;
    EXPECT_EQ(GetFocusedControl(window), expectedFocus[i]) << i;
    EXPECT_EQ(GetControlValue(combo), 3) << i;
  }
  EXPECT_EQ(TestKitTapPad(PadA), 1);
  EXPECT_EQ(GetPopupCount(), 0);
  EXPECT_EQ(GetControlValue(combo), 2);
  EXPECT_EQ(heard.changed, 1);
  EXPECT_EQ(TestKitDetachPad(), 1) << TestKitError();
}

TEST_F(ComboWalkTest, TheMouseOpensScrollsAndChooses) {
  int32_t x = 0;
  int32_t y = 0;
  ASSERT_EQ(TestKitControlPoint(combo, &x, &y), 1);
  ClickScreen(x, y);
  ASSERT_EQ(GetPopupCount(), 1);
  EXPECT_EQ(GetFocusedControl(window), combo);
  const ControlRect p = ListRect();
  // The wheel over the list scrolls three rows a notch; the bar's arrow one.
  EXPECT_EQ(TestKitWheel(p.x + p.width - 10, p.y + p.height / 2, -1), 1);
  EXPECT_EQ(Top(), 3);
  ClickScreen(p.x + p.width - 10, p.y + p.height - 6);
  EXPECT_EQ(Top(), 4);
  EXPECT_EQ(GetPopupCount(), 1) << "a click on the bar is the bar's";
  EXPECT_EQ(Hot(), 3) << "the bar keeps the lit item";
  // The mouse over a row lights it; a click there chooses it.
  HoverAt(p.x + 20, RowMiddle(2));
  EXPECT_EQ(Hot(), 6);
  ClickScreen(p.x + 20, RowMiddle(2));
  EXPECT_EQ(GetPopupCount(), 0);
  EXPECT_EQ(GetControlValue(combo), 6);
  EXPECT_EQ(heard.changed, 1);
  // A click outside closes it with no change and reaches nobody.
  ClickScreen(x, y);
  ASSERT_EQ(GetPopupCount(), 1);
  int32_t bx = 0;
  int32_t by = 0;
  ASSERT_EQ(TestKitControlPoint(below, &bx, &by), 1);
  ClickScreen(ScreenWidth - 5, 5);
  EXPECT_EQ(GetPopupCount(), 0);
  EXPECT_EQ(GetControlValue(combo), 6);
  // A press on the combo dragged onto an item and let go there chooses it.
  const int32_t row1 = ListRectAfterOpening(x, y).y + 2 + Line() + Line() / 2;
  ClosePopups();
  EXPECT_EQ(TestKitDrag(x, y, x, row1, 4), 1) << TestKitError();
  EXPECT_EQ(GetPopupCount(), 0);
  EXPECT_EQ(GetControlValue(combo), 1) << "the second row, the list opening at its top";
  EXPECT_EQ(heard.changed, 2);
  // The same drag whole within one frame: its steps reached the window before
  // the press opened the list, which stays open with nothing chosen.
  EXPECT_EQ(TestKitDragInFrame(x, y, x, row1), 1) << TestKitError();
  EXPECT_EQ(GetPopupCount(), 1);
  EXPECT_EQ(GetControlValue(combo), 1);
  ClosePopups();
  // The window's controls hear clicks again.
  ClickScreen(bx, by);
  EXPECT_EQ(ControlSubmitted(below), 1);
  EXPECT_EQ(heard.changed, 2);
}

TEST_F(ComboWalkTest, AMouseRestingOverTheListLeavesTheLitItemToTheKeys) {
  ASSERT_EQ(OpenComboBox(combo), 1);
  Frame();
  HoverAt(ListRect().x + 20, RowMiddle(2));
  EXPECT_EQ(Hot(), 2);
  Tap(KeyDown);
  Frame();
  EXPECT_EQ(Hot(), 3);
  HoverAt(ListRect().x + 20, RowMiddle(5));
  EXPECT_EQ(Hot(), 5) << "a move lights again";
}

TEST_F(ComboWalkTest, TheWheelLightsTheRowItScrollsUnderARestingMouse) {
  ASSERT_EQ(OpenComboBox(combo), 1);
  Frame();
  ASSERT_EQ(Top(), 0);
  const int32_t x = ListRect().x + 20;
  HoverAt(x, RowMiddle(5));
  ASSERT_EQ(Hot(), 5);
  EXPECT_EQ(TestKitWheel(x, RowMiddle(5), -1), 1);
  EXPECT_EQ(Top(), 3);
  EXPECT_EQ(Hot(), 8) << "the item now under the mouse";
  const uint32_t lit = ControlColor(ControlColorSelection);
  const auto rowLeft = [](int32_t row) { return ScreenPixel(ListRect().x + 2, RowMiddle(row)); };
  EXPECT_EQ(rowLeft(5), lit) << "drawn lit under the mouse";
  EXPECT_NE(rowLeft(2), lit) << "the old item unlit";
  // A notch that cannot scroll further leaves the lit item.
  Tap(KeyUp);
  EXPECT_EQ(Hot(), 7);
  EXPECT_EQ(TestKitWheel(x, RowMiddle(5), -1), 1);
  EXPECT_EQ(Top(), 4);
  EXPECT_EQ(Hot(), 9);
  Tap(KeyUp);
  EXPECT_EQ(TestKitWheel(x, RowMiddle(5), -1), 1);
  EXPECT_EQ(Hot(), 8) << "no scroll, no new light";
  ClickScreen(x, RowMiddle(5));
  EXPECT_EQ(GetControlValue(combo), 9);
}

TEST_F(ComboWalkTest, TheWheelOverAClosedComboIsTheGames) {
  int32_t wheels = 0;
  SetWindowInputHandler(
      window,
      [](ScreenWindow*, const WindowInput* input, void* data) {
        if (input->type == WindowEventWheel) ++*static_cast<int32_t*>(data);
        return 1;
      },
      &wheels);
  int32_t x = 0;
  int32_t y = 0;
  ASSERT_EQ(TestKitControlPoint(combo, &x, &y), 1);
  for (const bool focused : {false, true}) {
    SCOPED_TRACE(focused ? "focused" : "not focused");
    if (focused) FocusControl(combo);
    const int32_t before = wheels;
    EXPECT_EQ(TestKitWheel(x, y, 2), 1);
    EXPECT_EQ(TestKitWheel(x, y, -2), 1);
    EXPECT_EQ(GetControlValue(combo), 3);
    EXPECT_EQ(GetPopupCount(), 0);
    EXPECT_EQ(ControlChanged(combo), 0);
    EXPECT_EQ(wheels, before + 2) << "the window's handler hears the wheel";
  }
}

TEST_F(ComboTest, TenThousandItemsOpenAtTheChosenOne) {
  const Control combo = MakeCombo(20, 20, 160, 24, 10000);
  ASSERT_EQ(GetControlLineCount(combo), 10000);
  SetControlValue(combo, 9000);
  FocusControl(combo);
  Frame();
  Tap(KeyEnter);
  ASSERT_EQ(GetPopupCount(), 1);
  EXPECT_EQ(List().hot, 9000);
  EXPECT_EQ(List().top, 8991);
  const ControlRect p = ListRect();
  EXPECT_EQ(p.height, 10 * Line() + 4);
  const int32_t litTop = p.y + 2 + 9 * Line();
  EXPECT_EQ(ScreenPixel(p.x + 2, litTop), ControlColor(ControlColorSelection));
  EXPECT_TRUE(HasPixel(p.x + 4, litTop, 60, Line(), ControlColor(ControlColorSelectionText)));
  Tap(KeyEnd);
  EXPECT_EQ(List().hot, 9999);
  EXPECT_EQ(List().top, 9990);
  Tap(KeyHome);
  EXPECT_EQ(List().top, 0);
  Tap(KeyEnd);
  Tap(KeyEnter);
  EXPECT_EQ(GetControlValue(combo), 9999);
  EXPECT_STREQ(GetControlText(combo), "Item 9999");
}

int32_t paints = 0;

TEST_F(ComboWalkTest, OpeningAndWalkingDrawOnlyTheListAndAStillFrameDrawsNothing) {
  paints = 0;
  SetWindowEventHandler(window, [](ScreenWindow* w, int32_t event, int32_t x, int32_t y) {
    if (event == WindowEventPaint) ++paints;
    return DefaultClientPainter(w, event, x, y);
  });
  FocusControl(combo);
  Frame();
  // Each GfxBeginDraw is one picture drawn: the window's controls or a popup.
  const auto drawsIn = [](auto step) {
    TestResetCounters();
    step();
    return TestCallCount(FaultBeginDraw);
  };
  const int64_t still = drawsIn([] { Frame(); });
  EXPECT_EQ(TestDrawChangedControls(), 0) << "a closed combo waits for no drawing";
  EXPECT_EQ(drawsIn([] { Tap(KeySpace); }), still + 1) << "opening draws the list alone";
  ASSERT_EQ(GetPopupCount(), 1);
  EXPECT_EQ(drawsIn([] { Frame(); }), still) << "an open list standing still";
  EXPECT_EQ(drawsIn([] { Tap(KeyDown); }), still + 1) << "a move draws the list alone";
  EXPECT_EQ(drawsIn([] { Tap(KeyEscape); }), still) << "closing draws nothing";
  EXPECT_EQ(GetPopupCount(), 0);
  EXPECT_EQ(paints, 0);
}

TEST_F(ComboWalkTest, TheListClosesWhenItsGroundMoves) {
  constexpr int32_t Kept = -2;  // the chosen item stays as it was
  struct Change {
    const char* name;
    void (*change)(Control, ScreenWindow*);
    int32_t value;  // chosen afterwards
  };
  const Change changes[] = {
      {"the window moved", [](Control, ScreenWindow* w) { MoveScreenWindow(w, 30, 50); }, Kept},
      {"the window hidden", [](Control, ScreenWindow* w) { HideScreenWindow(w, 1); }, Kept},
      {"the window deactivated", [](Control, ScreenWindow*) { ActivateScreenWindow(nullptr); },
       Kept},
      // Cut off at the combo box's middle: the list would hang past the window.
      {"the window shrunk", [](Control, ScreenWindow* w) { ResizeScreenWindow(w, 100, 32); }, Kept},
      {"the window grown", [](Control, ScreenWindow* w) { ResizeScreenWindow(w, 500, 350); }, Kept},
      {"the combo moved", [](Control c, ScreenWindow*) { MoveControl(c, 30, 30, 150, 24); }, Kept},
      {"the combo hidden", [](Control c, ScreenWindow*) { HideControl(c, 1); }, Kept},
      {"the combo disabled", [](Control c, ScreenWindow*) { EnableControl(c, 0); }, Kept},
      {"an item added", [](Control c, ScreenWindow*) { AddControlLine(c, "More"); }, Kept},
      // The list would light the item chosen before.
      {"the value set", [](Control c, ScreenWindow*) { SetControlValue(c, 7); }, 7},
      {"the items cleared", [](Control c, ScreenWindow*) { ClearControlLines(c); }, -1},
  };
  const int32_t width = GetWindowClientWidth(window);
  const int32_t height = GetWindowClientHeight(window);
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    HideScreenWindow(window, 0);
    ActivateScreenWindow(window);
    ResizeScreenWindow(window, width, height);
    MoveControl(combo, 20, 20, 150, 24);
    HideControl(combo, 0);
    EnableControl(combo, 1);
    SetControlValue(combo, 3);
    Frame();
    ASSERT_EQ(OpenComboBox(combo), 1);
    c.change(combo, window);
    Frame();
    EXPECT_EQ(GetPopupCount(), 0);
    EXPECT_EQ(heard.changed, 0);
    EXPECT_EQ(GetControlValue(combo), c.value == Kept ? 3 : c.value);
  }
}

// What a callback does while the frame routes the choice.
struct Ground {
  ScreenWindow* window;
  Control other;  // another combo box, or a menu
  int32_t action;
};

TEST_F(ComboTest, ACallbackMayRemoveItCloseItsWindowOpenAnotherPopupOrEndTheScreen) {
  enum { RemoveSelf, CloseOwner, OpenMenu, OpenOther, EndScreen };
  for (int32_t action : {RemoveSelf, CloseOwner, OpenMenu, OpenOther, EndScreen}) {
    SCOPED_TRACE(action);
    if (window == nullptr) window = OpenScreenWindow(40, 60, 400, 300, FlagTitleBar, "Again");
    const Control combo = MakeCombo(20, 20, 150, 24, 5);
    Control other = MakeCombo(20, 60, 150, 24, 5);
    if (action == OpenMenu) {
      other = CreateMenu(window);
      AddMenuItem(other, 1, "Item", nullptr, 0);
    }
    Ground ground = {window, other, action};
    SetControlCallback(
        combo,
        [](Control control, int32_t, void* data) {
          auto* g = static_cast<Ground*>(data);
          if (g->action == RemoveSelf) {
            EXPECT_EQ(RemoveControl(control), 1);
          }
          if (g->action == CloseOwner) CloseScreenWindow(g->window);
          if (g->action == OpenMenu) {
            EXPECT_EQ(OpenContextMenu(g->other, 100, 100), 1);
          }
          if (g->action == OpenOther) {
            EXPECT_EQ(OpenComboBox(g->other), 1);
          }
          if (g->action == EndScreen) GfxCloseScreen();
        },
        &ground);
    FocusControl(combo);
    Frame();
    Tap(KeySpace);
    Tap(KeyDown);
    Tap(KeyEnter);
    const bool opened = action == OpenMenu || action == OpenOther;
    EXPECT_EQ(GetPopupCount(), opened ? 1 : 0);
    if (opened) {
      EXPECT_EQ(Popups.root, other);
    }
    if (action == RemoveSelf) {
      EXPECT_EQ(GetControlType(combo), 0);
    }
    if (action == CloseOwner) {
      EXPECT_EQ(GetControlValue(combo), 0) << "a combo of a closed window answers 0";
      EXPECT_EQ(OpenComboBox(combo), 0);
      EXPECT_EQ(AddControlLine(combo, "x"), 0);
      window = nullptr;
    }
    Frame();
    ClosePopups();
    if (window != nullptr) {
      RemoveControl(combo);
      RemoveControl(other);
    }
  }
  // The screen comes back, and the combo boxes open again.
  OpenScreen(ScreenWidth, ScreenHeight);
  const Control combo = MakeCombo(20, 20, 150, 24, 5);
  ASSERT_EQ(OpenComboBox(combo), 1);
  Frame();
  EXPECT_EQ(ScreenPixel(ClientLeft + 20, ClientTop + 44), Scheme(9));
}

TEST_F(ComboTest, BadCallsAnswerZero) {
  EXPECT_EQ(CreateComboBox(nullptr, 0, 0, 10, 10), 0u);
  EXPECT_EQ(CreateComboBox(window, 0, 0, 0, 10), 0u);
  const Control label = CreateLabel(window, 0, 100, 10, 10, "x", AlignLeft);
  EXPECT_EQ(OpenComboBox(0), 0);
  EXPECT_EQ(OpenComboBox(label), 0);
  const Control empty = MakeCombo(0, 0, 100, 20, 0);
  EXPECT_EQ(OpenComboBox(empty), 0) << "no items";
  EXPECT_EQ(GetControlValue(empty), -1);
  EXPECT_STREQ(GetControlText(empty), "");
  EXPECT_EQ(SetControlText(empty, "x"), 0) << "the items are the list's";
  const Control combo = MakeCombo(0, 30, 100, 20, 3);
  struct Case {
    int32_t set, expected;
  };
  for (const Case c : {Case{-5, -1}, Case{99, 2}, Case{1, 1}, Case{INT32_MIN, -1}}) {
    EXPECT_EQ(SetControlValue(combo, c.set), 1);
    EXPECT_EQ(GetControlValue(combo), c.expected) << c.set;
  }
  EXPECT_EQ(SetControlNumber(combo, NAN), 0);
  EXPECT_STREQ(GetControlLine(combo, 3), "");
  EXPECT_STREQ(GetControlLine(combo, -1), "");
  EXPECT_EQ(EnableControl(combo, 0), 1);
  EXPECT_EQ(OpenComboBox(combo), 0) << "disabled";
  EXPECT_EQ(EnableControl(combo, 1), 1);
  HideControl(combo, 1);
  EXPECT_EQ(OpenComboBox(combo), 0) << "hidden";
  HideControl(combo, 0);
  CollapseScreenWindow(window, 1);
  EXPECT_EQ(OpenComboBox(combo), 0) << "rolled up";
  CollapseScreenWindow(window, 0);
  ScreenWindow* other = OpenScreenWindow(300, 300, 100, 100, FlagTitleBar, "Other");
  ASSERT_EQ(GetActiveScreenWindow(), other);
  EXPECT_EQ(OpenComboBox(combo), 1) << "its window comes up";
  EXPECT_EQ(GetActiveScreenWindow(), window);
  HideScreenWindow(window, 1);
  Frame();
  EXPECT_EQ(GetPopupCount(), 0);
  EXPECT_EQ(OpenComboBox(combo), 0) << "a hidden window opens none";
}

}  // namespace
