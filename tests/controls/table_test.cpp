// The table: its picture, sorting by a click on a header, sizing a column by
// its header's edge, the keys and the pad, rows from a source of which only
// those shown are asked for, the list box's source of a million items, and
// callbacks (source, comparator, changes) that remove the table or close its
// window.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "field_fixture.h"
#include "vantrel/theme_internal.h"

namespace {

constexpr int32_t TableX = 10;
constexpr int32_t TableY = 10;
constexpr int32_t TableWidth = 300;
constexpr int32_t Shown = 6;  // whole rows

const char* const kNames[] = {"pear", "Apple", "fig", "item 10", "item 9", "banana"};
const char* const kLevels[] = {"3", "12", "7", "1", "30", "7"};

class TableTest : public FieldTest {
 protected:
  static int32_t Header() { return LineHeight() + 4; }
  static int32_t TableHeight(int32_t rows) { return 2 * Bevel + Header() + rows * LineHeight(); }
  // A table of two columns, 120 and 80 wide, with the six rows above.
  Control MakeTable(int32_t rows = Shown) const {
    const Control table = CreateTable(window, TableX, TableY, TableWidth, TableHeight(rows));
    AddTableColumn(table, "Name", 120);
    AddTableColumn(table, "Level", 80);
    for (int32_t r = 0; r < 6; ++r) {
      const char* cells[] = {kNames[r], kLevels[r]};
      AddTableRow(table, cells, 2);
    }
    return table;
  }
  // A table of one column, "Row", with the thirty rows "row 0" to "row 29".
  Control MakeThirtyRows() const {
    const Control table = CreateTable(window, TableX, TableY, TableWidth, TableHeight(Shown));
    AddTableColumn(table, "Row", 100);
    for (int32_t r = 0; r < 30; ++r) {
      const std::string name = "row " + std::to_string(r);
      const char* cells[] = {name.c_str()};
      AddTableRow(table, cells, 1);
    }
    return table;
  }
  // The middle of a shown row and of a column's header, in the client area.
  static int32_t RowY(int32_t row) {
    return TableY + Bevel + Header() + row * LineHeight() + LineHeight() / 2;
  }
  static int32_t HeaderY() { return TableY + Bevel + Header() / 2; }
  static int32_t EdgeX(int32_t right) { return TableX + Bevel + right; }
  // The order shown, as the program's rows from the top.
  static std::vector<int32_t> Order(Control table) {
    std::vector<int32_t> order;
    for (int32_t p = 0; GetTableRowAt(table, p) >= 0; ++p) order.push_back(GetTableRowAt(table, p));
    return order;
  }
  // The shown row in the selection color at its right end; -1 for none.
  static int32_t SelectedRow(int32_t rows = Shown) {
    int32_t found = -1;
    for (int32_t row = 0; row < rows; ++row) {
      if (ClientPixel(EdgeX(250), RowY(row)) == ControlColor(ControlColorSelection))
        found = found == -1 ? row : -2;
    }
    return found;
  }
};

TEST_F(TableTest, HeadersAreRaisedOverRowsAndTheSelectedRowIsLit) {
  const Control table = MakeTable();
  SetControlValue(table, 2);
  Frame();
  EXPECT_EQ(ClientPixel(EdgeX(60), TableY + Bevel), Scheme(9)) << "a header's raised bevel";
  EXPECT_EQ(ClientPixel(EdgeX(60), HeaderY()), ControlColor(ControlColorFace));
  EXPECT_EQ(ClientPixel(EdgeX(119), HeaderY()), Scheme(11)) << "the first header's right edge";
  EXPECT_EQ(SelectedRow(), 2);
  EXPECT_EQ(ClientPixel(EdgeX(1), RowY(2)), ControlColor(ControlColorSelection))
      << "the selection spans every column and the rest of the row";
  EXPECT_EQ(ClientPixel(EdgeX(1), RowY(1)), FieldWhite);
  EXPECT_EQ(ClientPixel(TableX, TableY), Scheme(11)) << "sunken";
  EXPECT_EQ(ClientPixel(TableX + TableWidth - Bevel - 1, RowY(0)), FieldWhite) << "no bar: fits";
  EXPECT_EQ(GetControlLineCount(table), 6);
  EXPECT_STREQ(GetTableCell(table, 3, 0), "item 10");
}

// A cell's text stays within its column: a long one is cut at its edge.
TEST_F(TableTest, ACellsTextIsCutAtItsColumnsEdge) {
  const Control table = CreateTable(window, TableX, TableY, TableWidth, TableHeight(2));
  AddTableColumn(table, "A", 30);
  AddTableColumn(table, "B", 100);
  const char* cells[] = {"WWWWWWWWWWWWWWWWWWWW", ""};
  AddTableRow(table, cells, 2);
  Frame();
  const auto ink = [](int32_t fromX, int32_t toX) {
    int32_t count = 0;
    for (int32_t x = fromX; x < toX; ++x) {
      for (int32_t y = RowY(0) - LineHeight() / 2; y < RowY(0) + LineHeight() / 2; ++y)
        count += ClientPixel(x, y) != FieldWhite ? 1 : 0;
    }
    return count;
  };
  EXPECT_GT(ink(EdgeX(0), EdgeX(30)), 0);
  EXPECT_EQ(ink(EdgeX(30), EdgeX(130)), 0) << "the second column shows nothing of the first";
}

// A click on a header sorts by it ascending, a second descending, and the
// triangle shows at that header; by text runs of digits go by value and
// case is alike; the selection stays on its row, kept in view.
TEST_F(TableTest, AClickOnAHeaderSortsByItAndAgainTheOtherWay) {
  const Control table = MakeTable(3);
  SetControlValue(table, 1);  // "Apple"
  Frame();
  ClickAt(EdgeX(60), HeaderY());
  EXPECT_EQ(GetTableSortColumn(table), 0);
  EXPECT_EQ(IsTableSortDescending(table), 0);
  EXPECT_EQ(Order(table), (std::vector<int32_t>{1, 5, 2, 4, 3, 0}));
  EXPECT_EQ(GetControlValue(table), 1) << "the selection follows its row";
  EXPECT_EQ(SelectedRow(3), 0);
  const uint32_t mark = ClientPixel(EdgeX(120 - 4 - 4), HeaderY());
  EXPECT_EQ(mark, ControlColor(ControlColorText)) << "the triangle's middle";
  ClickAt(EdgeX(60), HeaderY());
  EXPECT_EQ(IsTableSortDescending(table), 1);
  EXPECT_EQ(Order(table), (std::vector<int32_t>{0, 3, 4, 2, 5, 1}));
  EXPECT_EQ(SelectedRow(3), 2) << "the last row, scrolled into view";
  EXPECT_EQ(GetControlScroll(table), 3);
  ClickAt(EdgeX(160), HeaderY());
  EXPECT_EQ(GetTableSortColumn(table), 1);
  EXPECT_EQ(Order(table), (std::vector<int32_t>{3, 0, 2, 5, 1, 4})) << "equal levels keep order";
  EXPECT_NE(ClientPixel(EdgeX(120 - 4 - 4), HeaderY()), mark) << "the first header lost it";
  EXPECT_EQ(ControlChanged(table), 0) << "sorting changes no selection";
  // Rows added to a sorted table are sorted in before the next drawing.
  const char* cells[] = {"kiwi", "2"};
  AddTableRow(table, cells, 2);
  Frame();
  EXPECT_EQ(Order(table), (std::vector<int32_t>{3, 6, 0, 2, 5, 1, 4}));
  EXPECT_EQ(SortTable(table, -1, 0), 1);
  EXPECT_EQ(Order(table), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
}

// A cell changed in a sorted table moves its row before the next drawing,
// and the view stays where the user scrolled it, away from the selection.
TEST_F(TableTest, ChangedRowsAreSortedAgainWithoutMovingTheView) {
  const Control table = MakeThirtyRows();
  SetControlValue(table, 0);
  SortTable(table, 0, 0);
  SetControlScroll(table, 10);
  Frame();
  ASSERT_EQ(SelectedRow(), -1);
  EXPECT_EQ(SetTableCell(table, 0, 0, "zzz"), 1);
  EXPECT_EQ(GetTableRowAt(table, 0), 0) << "not yet: at the next drawing";
  Frame();
  EXPECT_EQ(GetTableRowAt(table, 29), 0);
  EXPECT_EQ(GetTableRowAt(table, 0), 1);
  EXPECT_EQ(GetControlScroll(table), 10);
  EXPECT_EQ(GetControlValue(table), 0);
  FocusControl(table);
  Tap(KeyUp);
  EXPECT_EQ(GetControlValue(table), 29) << "the row above the selection's new place";
}

int32_t ByLength(Control, int32_t, int32_t a, int32_t b, void* data) {
  const auto* names = static_cast<const char* const*>(data);
  return static_cast<int32_t>(strlen(names[a])) - static_cast<int32_t>(strlen(names[b]));
}

// Whatever a comparator answers, the order holds every row once.
int32_t Erratic(Control, int32_t, int32_t a, int32_t b, void* data) {
  auto* seed = static_cast<uint32_t*>(data);
  *seed = *seed * 1103515245u + 12345u;
  return static_cast<int32_t>((*seed >> 16) % 3) - 1 + (a - b) * 0;
}

TEST_F(TableTest, TheProgramsComparatorSortsAndAnErraticOneStillGivesEveryRowOnce) {
  const Control table = MakeTable();
  EXPECT_EQ(SetTableComparator(table, ByLength, const_cast<char**>(kNames)), 1);
  EXPECT_EQ(SortTable(table, 0, 0), 1);
  EXPECT_EQ(Order(table), (std::vector<int32_t>{2, 0, 1, 4, 5, 3}));
  uint32_t seed = 7;
  std::vector<int32_t> rows;
  const Control big = CreateTable(window, 0, 200, 100, 80);
  AddTableColumn(big, "n", 50);
  for (int32_t r = 0; r < 500; ++r) AddTableRow(big, nullptr, 0);
  SetTableComparator(big, Erratic, &seed);
  EXPECT_EQ(SortTable(big, 0, 1), 1);
  std::vector<int32_t> order = Order(big);
  std::sort(order.begin(), order.end());
  for (int32_t r = 0; r < 500; ++r) rows.push_back(r);
  EXPECT_EQ(order, rows);
}

// Dragging a header's right edge sizes its column, within one frame as in
// several, never below the least width; a drag that starts on a header's
// middle sorts nothing when let go elsewhere.
TEST_F(TableTest, DraggingAHeadersEdgeSizesItsColumn) {
  const Control table = MakeTable();
  Frame();
  struct Case {
    const char* name;
    int32_t from, to;  // x of the drag, from the field's inside
    bool inFrame;
    int32_t column, width;
  };
  const Case cases[] = {
      {"wider in one frame", 120, 170, true, 0, 170},
      {"narrower over frames", 170, 150, false, 0, 150},
      {"grabbed a unit off the edge", 152, 182, true, 0, 180},
      {"the second column", 260, 300, true, 1, 120},
      {"down to the least width", 180, 0, true, 0, TableMinColumnWidth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t y = ClientTop + HeaderY();
    if (c.inFrame) {
      EXPECT_EQ(TestKitDragInFrame(ClientLeft + EdgeX(c.from), y, ClientLeft + EdgeX(c.to), y), 1);
    } else {
      EXPECT_EQ(TestKitDrag(ClientLeft + EdgeX(c.from), y, ClientLeft + EdgeX(c.to), y, 3), 1);
    }
    EXPECT_EQ(GetTableColumnWidth(table, c.column), c.width);
  }
  EXPECT_EQ(GetTableSortColumn(table), -1) << "sizing sorts nothing";
  const int32_t y = ClientTop + HeaderY();
  TestKitDragInFrame(ClientLeft + EdgeX(5), y, ClientLeft + EdgeX(5), y + 60);
  EXPECT_EQ(GetTableSortColumn(table), -1) << "let go off the header";
}

// The sizing arrows show over a header's right edge, where a press sizes
// its column, and nowhere else.
TEST_F(TableTest, TheSizingCursorShowsOverAHeadersEdge) {
  MakeTable();
  const struct {
    const char* what;
    int32_t x, y, cursor;
  } spots[] = {
      {"the first header's edge", EdgeX(120), HeaderY(), CursorSizeWE},
      {"three units left of it", EdgeX(117), HeaderY(), CursorSizeWE},
      {"four units left of it", EdgeX(116), HeaderY(), CursorArrow},
      {"the second header's edge", EdgeX(200), HeaderY(), CursorSizeWE},
      {"a header's middle", EdgeX(60), HeaderY(), CursorArrow},
      {"below the edge, on a row", EdgeX(120), RowY(0), CursorArrow},
  };
  for (const auto& spot : spots) {
    HoverAt(ClientLeft + spot.x, ClientTop + spot.y);
    EXPECT_EQ(GetMouseCursor(), spot.cursor) << spot.what;
  }
}

struct KeyCase {
  const char* name;
  int32_t from;  // the row selected before
  int32_t key;
  int32_t selected, top;
};

// Thirty rows sorted descending by name ("row 29" first), six shown.
const KeyCase kKeyCases[] = {
    {"Down from none", -1, KeyDown, 29, 0},
    {"Down", 29, KeyDown, 28, 0},
    {"Up at the first", 29, KeyUp, 29, 0},
    {"Down past the view", 24, KeyDown, 23, 1},
    {"Page Down", 29, KeyPageDown, 23, 1},
    {"End", 29, KeyEnd, 0, 24},
    {"Home", 0, KeyHome, 29, 0},
    {"Up from the last", 0, KeyUp, 1, 24},
};

TEST_F(TableTest, KeysMoveTheSelectionInTheOrderShown) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.name);
    const Control table = MakeThirtyRows();
    SortTable(table, 0, 1);
    SetControlValue(table, c.from);
    FocusControl(table);
    Frame();
    Tap(c.key);
    EXPECT_EQ(GetControlValue(table), c.selected);
    EXPECT_EQ(GetControlScroll(table), c.top);
    EXPECT_EQ(GetFocusedControl(window), table);
    RemoveControl(table);
  }
}

// Enter and the pad's A submit; Left and Right scroll across when the
// columns overflow, else move the focus on; the D-pad moves the selection.
TEST_F(TableTest, EnterSubmitsAndLeftAndRightScrollAcross) {
  const Control table = MakeTable();
  const Control right = CreateButton(window, TableX + TableWidth + 10, TableY, 60, 20, "b");
  SetControlValue(table, 0);
  FocusControl(table);
  Frame();
  Tap(KeyEnter);
  EXPECT_EQ(ControlSubmitted(table), 1);
  Tap(KeyRight);
  EXPECT_EQ(GetFocusedControl(window), right) << "nothing to scroll across";
  FocusControl(table);
  SetTableColumnWidth(table, 1, 400);
  Frame();
  const uint32_t before = ClientPixel(EdgeX(119), HeaderY());
  Tap(KeyRight);
  EXPECT_EQ(GetFocusedControl(window), table);
  EXPECT_NE(ClientPixel(EdgeX(119 - 32), HeaderY()), ControlColor(ControlColorFace));
  EXPECT_EQ(ClientPixel(EdgeX(119 - 32), HeaderY()), before) << "the edge moved 32 units left";
  Tap(KeyLeft);
  EXPECT_EQ(ClientPixel(EdgeX(119), HeaderY()), before);
  ASSERT_EQ(TestKitAttachPad(), 1) << TestKitError();
  EXPECT_EQ(TestKitTapPad(PadDown), 1);
  EXPECT_EQ(GetControlValue(table), 1);
  EXPECT_EQ(ControlChanged(table), 1);
  EXPECT_EQ(TestKitTapPad(PadA), 1);
  EXPECT_EQ(ControlSubmitted(table), 1);
  TestKitDetachPad();
}

TEST_F(TableTest, AClickSelectsARowAndADoubleClickSubmitsIt) {
  const Control table = MakeTable();
  Frame();
  ClickAt(EdgeX(30), RowY(3));
  EXPECT_EQ(GetControlValue(table), 3);
  EXPECT_EQ(ControlChanged(table), 1);
  EXPECT_EQ(ControlSubmitted(table), 0);
  Controls.lastClick = 0;  // the next click starts a double click of its own
  EXPECT_EQ(TestKitDoubleClick(ClientLeft + EdgeX(30), ClientTop + RowY(4)), 1);
  EXPECT_EQ(GetControlValue(table), 4);
  EXPECT_EQ(ControlSubmitted(table), 1);
}

// The wheel scrolls three rows a notch, over the bottom bar it scrolls
// across; scrolled across, a click on a header sorts the column under it.
TEST_F(TableTest, TheWheelScrollsDownAndOverTheBottomBarAcross) {
  const Control table = CreateTable(window, TableX, TableY, TableWidth, TableHeight(Shown));
  AddTableColumn(table, "Wide", 250);
  AddTableColumn(table, "Second", 200);
  for (int32_t r = 0; r < 30; ++r) {
    const std::string name = std::to_string(30 - r);
    const char* cells[] = {name.c_str(), name.c_str()};
    AddTableRow(table, cells, 2);
  }
  Frame();
  TestKitWheel(ClientLeft + EdgeX(50), ClientTop + RowY(1), -2);
  EXPECT_EQ(GetControlScroll(table), 6);
  const int32_t barY = TableY + TableHeight(Shown) - Bevel - BarThickness / 2;
  const uint32_t edge = ClientPixel(EdgeX(249), HeaderY());
  TestKitWheel(ClientLeft + EdgeX(100), ClientTop + barY, -2);
  EXPECT_EQ(GetControlScroll(table), 6) << "across, not down";
  EXPECT_EQ(ClientPixel(EdgeX(249 - 64), HeaderY()), edge) << "two notches: 64 units";
  ClickAt(EdgeX(249 - 64 + 20), HeaderY());
  EXPECT_EQ(GetTableSortColumn(table), 1) << "the second column lies there now";
  EXPECT_EQ(GetControlValue(table), -1);
  EXPECT_EQ(ControlChanged(table), 0) << "scrolling is no change";
}

// The right bar's thumb dragged to its end within one frame shows the last
// rows; its arrows move a row. Neither changes the selection.
TEST_F(TableTest, TheRightBarsThumbDragsTheRowsWithinOneFrame) {
  const Control table = CreateTable(window, TableX, TableY, TableWidth, TableHeight(Shown));
  AddTableColumn(table, "Row", 100);
  for (int32_t r = 0; r < 40; ++r) AddTableRow(table, nullptr, 0);
  SetControlValue(table, 3);
  Frame();
  const int32_t barX = TableX + TableWidth - Bevel - BarThickness + BarThickness / 2;
  const int32_t thumbY = TableY + Bevel + BarThickness + Bevel + 2;
  EXPECT_EQ(TestKitDragInFrame(ClientLeft + barX, ClientTop + thumbY, ClientLeft + barX,
                               ClientTop + thumbY + 200),
            1);
  EXPECT_EQ(GetControlScroll(table), 40 - Shown);
  ClickAt(barX, TableY + Bevel + 4);  // the up arrow
  EXPECT_EQ(GetControlScroll(table), 40 - Shown - 1);
  EXPECT_EQ(GetControlValue(table), 3);
  EXPECT_EQ(ControlChanged(table), 0);
}

// ---- The theme ---------------------------------------------------------------------------

// A color for each part and state that no built-in color has.
constexpr uint32_t Fill(int32_t part, int32_t state) {
  return (static_cast<uint32_t>(0x20 + state * 0x10) << 16) |
         (static_cast<uint32_t>(part * 8) << 8) | 0x05;
}

// Every part of the theme a plain fill: the field is the list box's, a
// header a button's (pressed while a press holds it), a row a list item's
// (checked when selected), each in the table's state.
TEST_F(TableTest, ATableTakesTheThemesListBoxButtonAndListItemSlices) {
  for (int32_t part = 0; part < ThemePartCount; ++part) {
    for (int32_t state = 0; state < ThemeStateCount; ++state) {
      ThemeEntry& entry = Theme.parts[part][state];
      entry = {};
      entry.given = 1;
      entry.slice.hasFill = 1;
      entry.slice.fill = Fill(part, state);
    }
  }
  ApplyTheme();
  const Control table = MakeTable(Shown + 1);
  SetControlValue(table, 1);
  Frame();
  const int32_t bottom = TableY + TableHeight(Shown + 1) - 2;
  EXPECT_EQ(ClientPixel(EdgeX(60), HeaderY()), Fill(ThemeButton, ThemeNormal));
  EXPECT_EQ(ClientPixel(EdgeX(60), RowY(0)), Fill(ThemeListItem, ThemeNormal));
  EXPECT_EQ(ClientPixel(EdgeX(60), RowY(1)), Fill(ThemeListItem, ThemeChecked));
  EXPECT_EQ(ClientPixel(EdgeX(250), RowY(2)), Fill(ThemeListItem, ThemeNormal))
      << "past the columns";
  EXPECT_EQ(ClientPixel(EdgeX(60), bottom), Fill(ThemeListBox, ThemeNormal)) << "below the rows";
  PressAt(ClientLeft + EdgeX(60), ClientTop + HeaderY());
  EXPECT_EQ(ClientPixel(EdgeX(40), HeaderY() - 2), Fill(ThemeButton, ThemePressed));
  ReleaseLeft();
  HoverAt(620, 470);  // the cursor off the points read
  EnableControl(table, 0);
  Frame();
  EXPECT_EQ(ClientPixel(EdgeX(60), HeaderY()), Fill(ThemeButton, ThemeDisabled));
  EXPECT_EQ(ClientPixel(EdgeX(60), RowY(1)), Fill(ThemeListItem, ThemeDisabled));
  EXPECT_EQ(ClientPixel(EdgeX(60), bottom), Fill(ThemeListBox, ThemeDisabled));
  FreeThemeRecord(&Theme);
  ApplyTheme();
}

// ---- Sources -------------------------------------------------------------------------------

struct Asked {
  int32_t calls = 0;
  int32_t lowest = INT32_MAX, highest = -1;
  void Reset() { *this = {}; }
};

void CellOfRow(Control, int32_t item, int32_t column, char* text, int32_t size, void* data) {
  auto* asked = static_cast<Asked*>(data);
  asked->calls++;
  asked->lowest = item < asked->lowest ? item : asked->lowest;
  asked->highest = item > asked->highest ? item : asked->highest;
  std::snprintf(text, static_cast<size_t>(size), "r%d c%d", item, column);
}

// Of 100,000 rows only the shown ones are asked for, each frame the table
// changes; a still frame asks nothing, and a sort by text asks for the
// column once.
TEST_F(TableTest, ASourcesRowsAreAskedForOnlyAsTheyShow) {
  Asked asked;
  const Control table = CreateTable(window, TableX, TableY, TableWidth, TableHeight(Shown));
  AddTableColumn(table, "A", 100);
  AddTableColumn(table, "B", 100);
  ASSERT_EQ(SetTableSource(table, 100000, CellOfRow, &asked), 1);
  Frame();
  EXPECT_EQ(asked.calls, Shown * 2);
  EXPECT_EQ(asked.highest, Shown - 1);
  asked.Reset();
  Frame();
  EXPECT_EQ(asked.calls, 0) << "a still frame";
  SetControlScroll(table, 50000);
  Frame();
  EXPECT_EQ(asked.calls, Shown * 2);
  EXPECT_EQ(asked.lowest, 50000);
  EXPECT_EQ(GetControlLineCount(table), 100000);
  EXPECT_STREQ(GetTableCell(table, 99999, 1), "r99999 c1");
  FieldTest::Frame();
  asked.Reset();
  EXPECT_EQ(SortTable(table, 0, 1), 1);
  EXPECT_EQ(asked.calls, 100000);
  EXPECT_EQ(GetTableRowAt(table, 0), 99999);
  EXPECT_EQ(AddTableRow(table, nullptr, 0), 0) << "rows come from the source";
  EXPECT_EQ(SetTableCell(table, 0, 0, "x"), 0);
}

TEST_F(TableTest, TheShownTextsAreTheSourcesAndLongOnesAreCut) {
  static std::string last;
  const auto source = [](Control, int32_t item, int32_t, char* text, int32_t size, void*) {
    std::memset(text, 'x', static_cast<size_t>(size));  // no zero: the table ends it
    if (item == 0) std::snprintf(text, static_cast<size_t>(size), "%s", "\xC3\xA9\xC3\xA9");
  };
  const Control list = CreateListBox(window, TableX, TableY, 100, FieldHeight(3));
  ASSERT_EQ(SetListBoxSource(list, 3, source, nullptr), 1);
  EXPECT_STREQ(GetControlLine(list, 0), "") << "not asked for before it shows";
  Frame();
  EXPECT_STREQ(GetControlLine(list, 0), "\xC3\xA9\xC3\xA9");
  EXPECT_EQ(strlen(GetControlLine(list, 1)), 255u);
  EXPECT_STREQ(GetControlLine(list, 3), "");
}

void ItemText(Control, int32_t item, int32_t, char* text, int32_t size, void* data) {
  static_cast<Asked*>(data)->calls++;
  std::snprintf(text, static_cast<size_t>(size), "Item %d", item);
}

// A million items from a source: the list asks for the shown ones, and its
// selection, keys and picture work as with items of its own.
TEST_F(TableTest, AListBoxOfAMillionItemsFromASource) {
  Asked asked;
  const Control own = CreateListBox(window, 200, TableY, 150, FieldHeight(5));
  const Control list = CreateListBox(window, TableX, TableY, 150, FieldHeight(5));
  for (int32_t i = 999995; i < 1000000; ++i)
    AddControlLine(own, ("Item " + std::to_string(i)).c_str());
  ASSERT_EQ(SetListBoxSource(list, 1000000, ItemText, &asked), 1);
  EXPECT_EQ(GetControlLineCount(list), 1000000);
  EXPECT_EQ(AddControlLine(list, "x"), 0);
  FocusControl(list);
  Frame();
  EXPECT_EQ(asked.calls, 5);
  Tap(KeyEnd);
  EXPECT_EQ(GetControlValue(list), 999999);
  EXPECT_EQ(GetControlScroll(list), 999995);
  SetControlValue(own, 4);
  Frame();
  EXPECT_TRUE(SameRows(list, own)) << "the same rows as a list of its own";
  EXPECT_STREQ(GetControlLine(list, 999997), "Item 999997") << "shown";
  EXPECT_STREQ(GetControlLine(list, 123456), "") << "not shown";
  EXPECT_EQ(SetListBoxSource(list, 10, ItemText, &asked), 1);
  EXPECT_EQ(GetControlValue(list), -1) << "the selection fell outside";
  EXPECT_EQ(ClearControlLines(list), 1);
  EXPECT_EQ(GetControlLineCount(list), 0);
  EXPECT_EQ(AddControlLine(list, "own again"), 1);
  EXPECT_EQ(SetListBoxSource(list, -1, ItemText, nullptr), 0);
}

// ---- Hostile callbacks and arguments --------------------------------------------------------

struct Hostile {
  Control table;
  ScreenWindow* window;
  // 0 removes the table, 1 closes the window, 2 changes the rows, 3 drops the
  // comparator, 4 sorts again, 5 asks for a cell's text
  int32_t mode;
  int32_t calls;
};

void Act(Hostile& h) {
  h.calls++;
  if (h.mode == 0) RemoveControl(h.table);
  if (h.mode == 1) CloseScreenWindow(h.window);
  if (h.mode == 2) SetTableSource(h.table, 3, nullptr, nullptr);
  if (h.mode == 3) SetTableComparator(h.table, nullptr, nullptr);
  if (h.mode == 4) {
    EXPECT_EQ(SortTable(h.table, 0, 1), 0) << "no sort inside a sort";
  }
  if (h.mode == 5) {
    EXPECT_STREQ(GetTableCell(h.table, 0, 0), "") << "no text asked for inside the source";
  }
}

void HostileSource(Control, int32_t, int32_t, char* text, int32_t size, void* data) {
  Act(*static_cast<Hostile*>(data));
  std::snprintf(text, static_cast<size_t>(size), "gone");
}

int32_t HostileCompare(Control, int32_t, int32_t a, int32_t b, void* data) {
  Act(*static_cast<Hostile*>(data));
  return a - b;
}

void HostileChange(Control, int32_t, void* data) { Act(*static_cast<Hostile*>(data)); }

TEST_F(TableTest, CallbacksMayRemoveTheTableOrCloseItsWindow) {
  struct Case {
    const char* name;
    int32_t callback;  // 0 the source while drawing, 1 the comparator of a click, 2 changed
    int32_t mode;
  };
  const Case cases[] = {
      {"the source removes it", 0, 0},
      {"the source closes the window", 0, 1},
      {"the source replaces itself", 0, 2},
      {"the comparator removes it", 1, 0},
      {"the comparator closes the window", 1, 1},
      {"the comparator changes the rows", 1, 2},
      {"the comparator drops itself", 1, 3},
      {"the comparator sorts again", 1, 4},
      {"the source asks for a text", 0, 5},
      {"the change removes it", 2, 0},
      {"the change closes the window", 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenWindow* w = OpenScreenWindow(100, 100, 300, 200, FlagTitleBar, "hostile");
    ASSERT_NE(w, nullptr);
    Hostile h = {0, w, c.mode, 0};
    h.table = CreateTable(w, 0, 0, 280, 150);
    AddTableColumn(h.table, "A", 100);
    if (c.callback == 0) {
      SetTableSource(h.table, 1000, HostileSource, &h);
    } else {
      for (int32_t r = 0; r < 20; ++r) AddTableRow(h.table, nullptr, 0);
    }
    if (c.callback == 1) SetTableComparator(h.table, HostileCompare, &h);
    if (c.callback == 2) SetControlCallback(h.table, HostileChange, &h);
    Frame();
    if (c.callback == 1) {
      EXPECT_EQ(TestKitClick(100 + 1 + 20, 100 + 20 + 2 + Header() / 2, 1), 1);
      // Once the rows changed or the comparator went, the table sorts
      // again: what the first call did is done.
      EXPECT_EQ(SortTable(h.table, 0, 0), c.mode >= 2 ? 1 : 0);
    }
    if (c.callback == 2) {
      FocusControl(h.table);
      Frame();
      Tap(KeyDown);
    }
    Frame();
    EXPECT_GE(h.calls, 1);
    if (c.mode < 2) {
      EXPECT_EQ(GetControlType(h.table), 0) << "gone with the call";
    }
    GetTableRowAt(h.table, 0);
    CloseScreenWindow(w);
    Frame();
  }
}

// A list box's source may remove the list or close its window while it is
// asked for the rows that show.
TEST_F(TableTest, AListsSourceMayRemoveItOrCloseItsWindow) {
  for (int32_t mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    ScreenWindow* w = OpenScreenWindow(100, 100, 300, 200, FlagTitleBar, "hostile");
    ASSERT_NE(w, nullptr);
    Hostile h = {0, w, mode, 0};
    h.table = CreateListBox(w, 0, 0, 280, 150);
    const auto source = [](Control list, int32_t, int32_t, char* text, int32_t size, void* data) {
      auto* hostile = static_cast<Hostile*>(data);
      hostile->calls++;
      if (hostile->mode == 0) RemoveControl(list);
      if (hostile->mode == 1) CloseScreenWindow(hostile->window);
      if (hostile->mode == 2) SetListBoxSource(list, 5, nullptr, nullptr);
      std::snprintf(text, static_cast<size_t>(size), "x");
    };
    ASSERT_EQ(SetListBoxSource(h.table, 1000, source, &h), 1);
    Frame();
    Frame();
    EXPECT_EQ(h.calls, 1) << "asked once, and no more after it";
    EXPECT_EQ(GetControlLineCount(h.table), 0);
    CloseScreenWindow(w);
    Frame();
  }
}

TEST_F(TableTest, EveryCallTakesAnyArguments) {
  const Control button = CreateButton(window, 200, 200, 60, 20, "b");
  const Control table = MakeTable();
  for (Control c : {Control{0}, button, Control{0xFFFFFFFF}}) {
    EXPECT_EQ(AddTableColumn(c, "x", 10), 0);
    EXPECT_EQ(GetTableColumnCount(c), 0);
    EXPECT_EQ(SetTableColumnWidth(c, 0, 10), 0);
    EXPECT_EQ(GetTableColumnWidth(c, 0), 0);
    EXPECT_EQ(AddTableRow(c, nullptr, 0), 0);
    EXPECT_EQ(SetTableCell(c, 0, 0, "x"), 0);
    EXPECT_STREQ(GetTableCell(c, 0, 0), "");
    EXPECT_EQ(SetTableSource(c, 1, CellOfRow, nullptr), 0);
    EXPECT_EQ(SetTableComparator(c, nullptr, nullptr), 0);
    EXPECT_EQ(SortTable(c, 0, 0), 0);
    EXPECT_EQ(GetTableSortColumn(c), -1);
    EXPECT_EQ(IsTableSortDescending(c), 0);
    EXPECT_EQ(GetTableRowAt(c, 0), -1);
    EXPECT_EQ(SetListBoxSource(c, 1, ItemText, nullptr), 0);
  }
  EXPECT_EQ(CreateTable(nullptr, 0, 0, 10, 10), 0u);
  EXPECT_EQ(CreateTable(window, 0, 0, 0, 10), 0u);
  for (int32_t i : {-1, 2, INT32_MIN, INT32_MAX}) {  // columns: two
    EXPECT_EQ(SetTableColumnWidth(table, i, 10), 0);
    EXPECT_EQ(SortTable(table, i == -1 ? -2 : i, 0), 0);
    EXPECT_STREQ(GetTableCell(table, 0, i), "");
  }
  for (int32_t i : {-1, 6, INT32_MIN, INT32_MAX}) {  // rows: six
    EXPECT_STREQ(GetTableCell(table, i, 0), "");
    EXPECT_EQ(SetTableCell(table, i, 0, "x"), 0);
    EXPECT_EQ(GetTableRowAt(table, i), -1);
  }
  EXPECT_EQ(SetTableColumnWidth(table, 0, INT32_MAX), 1);
  EXPECT_EQ(GetTableColumnWidth(table, 0), TableMostColumnWidth);
  EXPECT_EQ(AddTableRow(table, nullptr, TableMostColumns + 1), 0);
  EXPECT_EQ(AddTableRow(table, nullptr, 3), 1) << "null cells are empty";
  EXPECT_EQ(SetTableCell(table, 6, 40, "far"), 1);
  EXPECT_STREQ(GetTableCell(table, 6, 40), "far");
  EXPECT_EQ(SetTableSource(table, TableMostColumnWidth * 1024, CellOfRow, nullptr), 0);
  EXPECT_EQ(SetTableSource(table, -1, CellOfRow, nullptr), 0);
  for (int32_t i = 2; i < TableMostColumns; ++i) EXPECT_EQ(AddTableColumn(table, nullptr, 0), 1);
  EXPECT_EQ(AddTableColumn(table, "one too many", 10), 0);
  for (const ControlRect& r : kExtremeRects) {
    MoveControl(table, r.x, r.y, r.width, r.height);
    Frame();
    ClickAt(20, 20);
    Tap(KeyEnd);
  }
}

}  // namespace
