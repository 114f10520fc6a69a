// The list box: its picture with a selection and with its bar, clicks and
// double clicks, the keys that move the selection and keep it in view, the
// wheel and the bar within one frame, values out of range, items that find
// no memory, and callbacks that remove the list or close its window.
#include <cmath>
#include <string>

#include "field_fixture.h"

namespace {

constexpr int32_t ListX = 10;
constexpr int32_t ListY = 10;
constexpr int32_t ListWidth = 150;
constexpr int32_t Shown = 5;  // whole rows

class ListBoxTest : public FieldTest {
 protected:
  // A list of count items "Item 0", "Item 1", ... showing that many rows.
  Control MakeList(int32_t count, int32_t rows = Shown) const {
    const Control list = CreateListBox(window, ListX, ListY, ListWidth, FieldHeight(rows));
    for (int32_t i = 0; i < count; ++i) AddControlLine(list, ("Item " + std::to_string(i)).c_str());
    return list;
  }
  // Where a row's middle lies in the client area.
  static int32_t RowY(int32_t row) { return ListY + Bevel + row * LineHeight() + LineHeight() / 2; }
  static void ClickRow(int32_t row) { ClickAt(ListX + 20, RowY(row)); }
  // The color at the right end of a row, where no item's text reaches.
  static uint32_t RowEnd(int32_t row) {
    return ClientPixel(ListX + ListWidth - Bevel - BarThickness - 1, RowY(row));
  }
  // The row that shows the selection; -1 for none.
  static int32_t SelectedRow(int32_t rows = Shown) {
    int32_t found = -1;
    for (int32_t row = 0; row < rows; ++row) {
      if (RowEnd(row) == ControlColor(ControlColorSelection)) found = found == -1 ? row : -2;
    }
    return found;
  }
};

TEST_F(ListBoxTest, TheSelectedItemShowsInTheSelectionColors) {
  const Control list = MakeList(3);
  SetControlValue(list, 1);
  Frame();
  EXPECT_EQ(RowEnd(0), FieldWhite);
  EXPECT_EQ(RowEnd(1), ControlColor(ControlColorSelection));
  EXPECT_EQ(RowEnd(2), FieldWhite);
  EXPECT_TRUE(RowHolds(list, 0, ControlColor(ControlColorFieldText)));
  EXPECT_TRUE(RowHolds(list, 1, ControlColor(ControlColorSelectionText)));
  EXPECT_FALSE(RowHolds(list, 1, ControlColor(ControlColorFieldText)));
  // The selection spans the rows' whole width, from the bevel on.
  EXPECT_EQ(ClientPixel(ListX + Bevel, RowY(1)), ControlColor(ControlColorSelection));
  EXPECT_EQ(ClientPixel(ListX + ListWidth - Bevel - 1, RowY(1)),
            ControlColor(ControlColorSelection))
      << "no bar while the items fit";
  EXPECT_EQ(ClientPixel(ListX, ListY), Scheme(11)) << "sunken";
}

TEST_F(ListBoxTest, ABarShowsAtTheRightOnceTheItemsOverflow) {
  const Control list = MakeList(Shown);
  Frame();
  const int32_t barX = ListX + ListWidth - Bevel - BarThickness;
  EXPECT_EQ(ClientPixel(barX, ListY + Bevel), FieldWhite);
  AddControlLine(list, "one more");
  Frame();
  EXPECT_EQ(ClientPixel(barX, ListY + Bevel), Scheme(9)) << "the up arrow's bevel";
  // 6 items, 5 shown: the thumb is inside * 5 / 6 long at the start.
  const int32_t barLength = FieldHeight(Shown) - 2 * Bevel;
  const int32_t inside = barLength - 2 * BarThickness - 2 * Bevel;
  EXPECT_TRUE(ThumbAt(barX, ListY + Bevel, true, barLength, BarThickness + Bevel, inside * 5 / 6));
  ClearControlLines(list);
  Frame();
  EXPECT_EQ(ClientPixel(barX, ListY + Bevel), FieldWhite);
}

struct ClickCase {
  const char* name;
  int32_t items;
  std::initializer_list<int32_t> rows;  // clicked quickly one after another
  int32_t selected;
  int32_t changed, submitted;
};

const ClickCase kClickCases[] = {
    {"a click selects", 20, {2}, 2, 1, 0},
    {"a double click submits", 20, {2, 2}, 2, 1, 1},
    {"quick clicks on two items", 20, {1, 3}, 3, 1, 0},
    {"a click below the items", 2, {4}, -1, 0, 0},
    {"a double click below the items", 2, {4, 4}, -1, 0, 0},
};

TEST_F(ListBoxTest, ClicksSelectAndDoubleClicksSubmit) {
  for (const ClickCase& c : kClickCases) {
    SCOPED_TRACE(c.name);
    const Control list = MakeList(c.items);
    Frame();
    for (int32_t row : c.rows) ClickRow(row);
    EXPECT_EQ(GetControlValue(list), c.selected);
    EXPECT_EQ(ControlChanged(list), c.changed);
    EXPECT_EQ(ControlSubmitted(list), c.submitted);
    EXPECT_EQ(GetFocusedControl(window), list);
    RemoveControl(list);  // a new list's first click starts no double click
  }
}

TEST_F(ListBoxTest, ClickingTheSelectedItemAgainLaterDoesNotSubmit) {
  const Control list = MakeList(4);
  Frame();
  ClickRow(1);
  SysDelay(510);
  ClickRow(1);
  EXPECT_EQ(ControlChanged(list), 1);
  EXPECT_EQ(ControlChanged(list), 0);
  EXPECT_EQ(ControlSubmitted(list), 0);
}

struct KeyCase {
  const char* name;
  int32_t from;  // selected before, set by the program, which scrolls it into view
  int32_t key;
  int32_t selected;
  int32_t row;  // where it shows
};

// Twenty items, five rows.
const KeyCase kKeyCases[] = {
    {"Down from none", -1, KeyDown, 0, 0},
    {"Up from none", -1, KeyUp, 0, 0},
    {"Up at the first", 0, KeyUp, 0, 0},
    {"Down past the view", 4, KeyDown, 5, 4},
    {"Up past the view", 10, KeyUp, 9, 3},
    {"Page Down", 3, KeyPageDown, 8, 4},
    {"Page Up", 10, KeyPageUp, 5, 0},
    {"Home", 7, KeyHome, 0, 0},
    {"End", 2, KeyEnd, 19, 4},
    {"Down at the last", 19, KeyDown, 19, 4},
    {"Page Down near the end", 18, KeyPageDown, 19, 4},
    {"Page Up near the start", 1, KeyPageUp, 0, 0},
};

TEST_F(ListBoxTest, KeysMoveTheSelectionAndKeepItInView) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.name);
    const Control list = MakeList(20);
    SetControlValue(list, c.from);
    FocusControl(list);
    Frame();
    Tap(c.key);
    EXPECT_EQ(GetControlValue(list), c.selected);
    EXPECT_EQ(SelectedRow(), c.row);
    EXPECT_EQ(ControlChanged(list), c.selected != c.from ? 1 : 0);
    EXPECT_EQ(ControlsUsedKeys(), 1);
    RemoveControl(list);
  }
}

TEST_F(ListBoxTest, EnterSubmitsTheSelectedItem) {
  const Control list = MakeList(3);
  FocusControl(list);
  Frame();
  Tap(KeyEnter);
  EXPECT_EQ(ControlSubmitted(list), 0) << "nothing selected";
  EXPECT_EQ(ControlsUsedKeys(), 0);
  SetControlValue(list, 2);
  Tap(KeyEnter);
  EXPECT_EQ(ControlSubmitted(list), 1);
  Tap(KeyPadEnter);
  EXPECT_EQ(ControlSubmitted(list), 1);
  Tap(KeyDown);
  EXPECT_EQ(ControlSubmitted(list), 0) << "moving is no submission";
}

// Which keys choose: Enter, Space and the pad's A submit the selected item,
// once however long they are held; with none selected they do nothing.
TEST_F(ListBoxTest, EnterSpaceAndThePadsAChooseTheSelectedItemOnce) {
  struct Case {
    const char* name;
    int32_t selected;
    int32_t key;  // a key held down with two repeats, or 0 for the pad's A
    int32_t submitted;
  };
  const Case cases[] = {
      {"Enter", 1, KeyEnter, 1}, {"Space", 1, KeySpace, 1},
      {"the pad's A", 1, 0, 1},  {"Space with none", -1, KeySpace, 0},
      {"a letter", 1, KeyA, 0},
  };
  ASSERT_EQ(TestKitAttachPad(), 1) << TestKitError();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Control list = MakeList(3);
    SetControlValue(list, c.selected);
    FocusControl(list);
    Frame();
    Counts counts;
    SetControlCallback(list, CountEvents, &counts);
    if (c.key != 0) {
      EXPECT_EQ(TestKitHoldKey(c.key, 2), 1) << TestKitError();
    } else {
      EXPECT_EQ(TestKitTapPad(PadA), 1) << TestKitError();
    }
    EXPECT_EQ(counts.submitted, c.submitted);
    EXPECT_EQ(ControlSubmitted(list), c.submitted);
    EXPECT_EQ(ControlChanged(list), 0) << "choosing changes nothing";
    EXPECT_EQ(GetControlValue(list), c.selected);
    RemoveControl(list);
  }
  TestKitDetachPad();
}

// The program reads and sets the item at the top, kept in range, as the
// picture shows it; the selection stays where it was.
TEST_F(ListBoxTest, TheProgramReadsAndSetsTheItemAtTheTop) {
  const Control list = MakeList(20);
  SetControlValue(list, 7);
  Frame();
  EXPECT_EQ(GetControlScroll(list), 3) << "scrolled to show the selection at the bottom";
  struct Case {
    int32_t set, top;
  };
  for (const Case& c : {Case{0, 0}, Case{5, 5}, Case{-4, 0}, Case{16, 15}, Case{INT32_MAX, 15},
                        Case{INT32_MIN, 0}}) {
    EXPECT_EQ(SetControlScroll(list, c.set), 1);
    EXPECT_EQ(GetControlScroll(list), c.top) << c.set;
    Frame();
    EXPECT_EQ(SelectedRow(), 7 - c.top >= 0 && 7 - c.top < Shown ? 7 - c.top : -1) << c.set;
  }
  EXPECT_EQ(GetControlValue(list), 7);
  EXPECT_EQ(ControlChanged(list), 0) << "the program's scrolling is no change";
  const Control fits = MakeList(2);
  EXPECT_EQ(SetControlScroll(fits, 3), 1);
  EXPECT_EQ(GetControlScroll(fits), 0) << "nothing to scroll";
  const Control button = CreateButton(window, 200, 10, 60, 20, "b");
  EXPECT_EQ(SetControlScroll(button, 1), 0);
  EXPECT_EQ(GetControlScroll(button), 0);
  RemoveControl(list);
  EXPECT_EQ(SetControlScroll(list, 1), 0);
  EXPECT_EQ(GetControlScroll(list), 0);
}

TEST_F(ListBoxTest, KeysOnAnEmptyListChangeNothing) {
  const Control list = MakeList(0);
  FocusControl(list);
  Frame();
  for (int32_t key : {KeyDown, KeyUp, KeyEnd, KeyPageDown}) Tap(key);
  EXPECT_EQ(GetControlValue(list), -1);
  EXPECT_EQ(ControlChanged(list), 0);
}

TEST_F(ListBoxTest, TheWheelScrollsThreeRowsANotchWithinOneFrame) {
  const Control list = MakeList(30, 10);
  SetControlValue(list, 12);  // rows 3 to 12 show
  HoverAt(ClientLeft + ListX + 20, ClientTop + RowY(2));
  EXPECT_EQ(SelectedRow(10), 9);
  TestMouseWheel(-1);
  Frame();
  EXPECT_EQ(SelectedRow(10), 9 - 3) << "turned towards the user: down";
  TestMouseWheel(-1);
  TestMouseWheel(-1);
  Frame();
  EXPECT_EQ(SelectedRow(10), 6 - 6);
  TestMouseWheel(1);
  Frame();
  EXPECT_EQ(SelectedRow(10), 3);
  TestMouseWheel(-1000);
  Frame();
  EXPECT_EQ(SelectedRow(10), -1) << "at the bottom, rows 20 to 29";
  EXPECT_EQ(GetControlValue(list), 12) << "scrolling leaves the selection";
  EXPECT_EQ(ControlChanged(list), 0);
}

TEST_F(ListBoxTest, TheBarsThumbDragsTheViewWithinOneFrame) {
  const Control list = MakeList(30);
  SetControlValue(list, 27);
  TestMouseWheel(1000);  // back to the top, the selection out of view
  HoverAt(ClientLeft + ListX + 20, ClientTop + RowY(2));
  ASSERT_EQ(SelectedRow(), -1);
  // The thumb starts at the trough's inside, right below the up arrow.
  const int32_t barX = ListX + ListWidth - Bevel - BarThickness;
  MoveMouseTo(ClientLeft + barX + 8, ClientTop + ListY + Bevel + BarThickness + Bevel + 2);
  TestMouseButton(1, 1);
  TestMouseMotion(0, 400);
  TestMouseButton(1, 0);
  Frame();
  EXPECT_EQ(SelectedRow(), 2) << "rows 25 to 29 show";
  EXPECT_EQ(GetControlValue(list), 27);
  EXPECT_EQ(ControlChanged(list), 0);
  ClickAt(barX + 8, ListY + Bevel + 4);  // the up arrow
  EXPECT_EQ(SelectedRow(), 3);
}

TEST_F(ListBoxTest, ValuesOutOfRangeAreKeptInRange) {
  const Control list = MakeList(4);
  struct ValueCase {
    double set;
    int32_t expected;
  };
  const ValueCase cases[] = {{2, 2},          {99, 3},         {-5, -1},       {INFINITY, 3},
                             {-INFINITY, -1}, {INT32_MIN, -1}, {INT32_MAX, 3}, {1.4, 1}};
  for (const ValueCase& c : cases) {
    EXPECT_EQ(SetControlNumber(list, c.set), 1);
    EXPECT_EQ(GetControlValue(list), c.expected) << c.set;
  }
  EXPECT_EQ(SetControlNumber(list, NAN), 0);
  EXPECT_EQ(GetControlValue(list), 1);
  EXPECT_EQ(ControlChanged(list), 0) << "the program's changes are not told";
  EXPECT_STREQ(GetControlLine(list, 3), "Item 3");
  for (int32_t index : {-1, 4, INT32_MIN, INT32_MAX}) EXPECT_STREQ(GetControlLine(list, index), "");
  EXPECT_EQ(AddControlLine(list, nullptr), 1);
  EXPECT_STREQ(GetControlLine(list, 4), "");
  EXPECT_EQ(ClearControlLines(list), 1);
  EXPECT_EQ(GetControlLineCount(list), 0);
  EXPECT_EQ(GetControlValue(list), -1);
  EXPECT_EQ(SetControlValue(list, 0), 1);
  EXPECT_EQ(GetControlValue(list), -1) << "nothing to select";
  EXPECT_EQ(SetControlRange(list, 0, 10, 1), 0);
}

TEST_F(ListBoxTest, ItemsAreCopiesAndAnyNumberFits) {
  const Control list = MakeList(0);
  char text[] = "changing";
  AddControlLine(list, text);
  text[0] = 'C';
  EXPECT_STREQ(GetControlLine(list, 0), "changing");
  for (int32_t i = 1; i < 5000; ++i) ASSERT_EQ(AddControlLine(list, std::to_string(i).c_str()), 1);
  EXPECT_EQ(GetControlLineCount(list), 5000);
  EXPECT_STREQ(GetControlLine(list, 4999), "4999");
  SetControlValue(list, 4999);
  Frame();
  EXPECT_EQ(SelectedRow(), 4);
}

TEST_F(ListBoxTest, AnItemThatFindsNoMemoryLeavesTheItemsAsTheyWere) {
  // At 5 items the copy fails; at 16 the array's doubling does.
  for (int32_t count : {5, 16}) {
    SCOPED_TRACE(count);
    const Control list = MakeList(count);
    TestFailNth(FaultAlloc, 1);
    EXPECT_EQ(AddControlLine(list, "more"), 0);
    EXPECT_EQ(GetControlLineCount(list), count);
    EXPECT_STREQ(GetControlLine(list, count - 1), ("Item " + std::to_string(count - 1)).c_str());
    EXPECT_STREQ(GetControlLine(list, count), "");
    EXPECT_EQ(AddControlLine(list, "more"), 1);
    EXPECT_STREQ(GetControlLine(list, count), "more");
    RemoveControl(list);
  }
}

TEST_F(ListBoxTest, AnySizeDrawsAndTakesInput) {
  const Control list = MakeList(100);
  DriveAtExtremes(list);
  EXPECT_GE(GetControlValue(list), 0);
  EXPECT_LE(GetControlValue(list), 99);
}

// ---- Callbacks that take the list away -----------------------------------------------

void RemoveIt(Control control, int32_t event, void* userData) {
  (void)event;
  ++*static_cast<int32_t*>(userData);
  RemoveControl(control);
}

void CloseItsWindow(Control control, int32_t event, void* userData) {
  (void)event;
  ++*static_cast<int32_t*>(userData);
  CloseScreenWindow(GetControlWindow(control));
}

TEST_F(ListBoxTest, ACallbackMayRemoveTheListOrCloseItsWindow) {
  struct Way {
    ControlCallback callback;
    bool byKey;
  };
  // The window goes last.
  for (const Way& way : {Way{RemoveIt, false}, Way{RemoveIt, true}, Way{CloseItsWindow, false}}) {
    const Control list = MakeList(20);
    int32_t calls = 0;
    SetControlCallback(list, way.callback, &calls);
    FocusControl(list);
    Frame();
    if (way.byKey) {
      TestKey(KeyDown, 1);
      TestKey(KeyDown, 0);
      TestKey(KeyDown, 1);
      TestKey(KeyDown, 0);
    } else {
      // A press that selects, then a drag over the rows and the bar, and more presses.
      MoveMouseTo(ClientLeft + ListX + 20, ClientTop + RowY(1));
      TestMouseButton(1, 1);
      TestMouseMotion(ListWidth - 30, 20);
      TestMouseButton(1, 0);
      TestMouseButton(1, 1);
      TestMouseButton(1, 0);
      TestMouseWheel(-2);
    }
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(GetControlType(list), 0);
  }
}

}  // namespace
