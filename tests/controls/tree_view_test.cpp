// The tree view: its rows, boxes and selection on the screen, clicks on a
// box and on a row, the keys and the pad that move through it and expand
// and collapse, scrolling by the wheel and the bar, removing items (the
// selected one among them, and from inside callbacks), the theme, trees of
// 100,000 items and chains as deep, and calls with any arguments.
#include <algorithm>
#include <string>
#include <vector>

#include "controls/tree_items.h"
#include "field_fixture.h"
#include "vantrel/theme_internal.h"

namespace {

constexpr int32_t TreeX = 10;
constexpr int32_t TreeY = 10;
constexpr int32_t TreeWidth = 200;
constexpr int32_t Shown = 6;  // whole rows
constexpr int32_t Level = 16;
constexpr int32_t Box = 9;

// Fruits (Apple, Pear), Vegetables (Carrot, Leek (Young leek)), Nuts.
struct Garden {
  Control tree;
  int32_t fruits, apple, pear, vegetables, carrot, leek, young, nuts;
};

class TreeViewTest : public FieldTest {
 protected:
  Garden MakeGarden(int32_t rows = Shown) const {
    Garden g = {};
    g.tree = CreateTreeView(window, TreeX, TreeY, TreeWidth, FieldHeight(rows));
    g.fruits = AddTreeItem(g.tree, 0, "Fruits");
    g.apple = AddTreeItem(g.tree, g.fruits, "Apple");
    g.pear = AddTreeItem(g.tree, g.fruits, "Pear");
    g.vegetables = AddTreeItem(g.tree, 0, "Vegetables");
    g.carrot = AddTreeItem(g.tree, g.vegetables, "Carrot");
    g.leek = AddTreeItem(g.tree, g.vegetables, "Leek");
    g.young = AddTreeItem(g.tree, g.leek, "Young leek");
    g.nuts = AddTreeItem(g.tree, 0, "Nuts");
    return g;
  }
  // The rows' texts, top to bottom, as the tree lays them out.
  static std::string Rows(Control tree) {
    std::string rows;
    for (int32_t i = 0; i < GetControlLineCount(tree); ++i) {
      rows += (i > 0 ? "|" : "") + std::string(GetControlLine(tree, i));
    }
    return rows;
  }
  static int32_t ItemNamed(const Garden& g, const char* text) {
    for (int32_t item :
         {g.fruits, g.apple, g.pear, g.vegetables, g.carrot, g.leek, g.young, g.nuts}) {
      if (std::string(GetTreeItemText(g.tree, item)) == text) return item;
    }
    return 0;
  }
  // The selection is none or an item every item above which is expanded.
  static bool SelectionShown(Control tree) {
    for (int32_t at = GetTreeItemParent(tree, GetTreeSelection(tree)); at != 0;
         at = GetTreeItemParent(tree, at)) {
      if (IsTreeItemExpanded(tree, at) == 0) return false;
    }
    return true;
  }
  static int32_t RowTop(int32_t row) { return TreeY + Bevel + row * LineHeight(); }
  static int32_t RowY(int32_t row) { return RowTop(row) + LineHeight() / 2; }
  // The box's top-left corner for a row of an item that deep.
  static int32_t BoxX(int32_t depth) { return TreeX + Bevel + depth * Level + (Level - Box) / 2; }
  static int32_t BoxY(int32_t row) { return RowTop(row) + (LineHeight() - Box) / 2; }
  static void ClickBox(int32_t row, int32_t depth) {
    ClickAt(BoxX(depth) + Box - 1, BoxY(row) + Box - 1);
  }
  static void ClickText(int32_t row, int32_t depth) {
    ClickAt(TreeX + Bevel + (depth + 1) * Level + 6, RowY(row));
  }
  // The color at the right end of a row, where no item's text reaches.
  static uint32_t RowEnd(int32_t row) {
    return ClientPixel(TreeX + TreeWidth - Bevel - BarThickness - 1, RowY(row));
  }
  // What the box of the row's item that deep shows: "+", "-", or "" for none.
  // A click on a box leaves the cursor on its bottom right corner only.
  static std::string BoxOf(int32_t row, int32_t depth) {
    const int32_t x = BoxX(depth);
    const int32_t y = BoxY(row);
    const uint32_t ink = ControlColor(ControlColorFieldText);
    if (ClientPixel(x, y) != ink || ClientPixel(x + Box - 1, y) != ink ||
        ClientPixel(x + 1, y + 1) != FieldWhite || ClientPixel(x + 4, y + 4) != ink ||
        ClientPixel(x + 2, y + 4) != ink || ClientPixel(x + 1, y + 4) != FieldWhite) {
      return "";
    }
    return ClientPixel(x + 4, y + 2) == ink ? "+" : "-";
  }
};

// ---- The picture ---------------------------------------------------------------------

TEST_F(TreeViewTest, RowsShowTheShownItemsIndentedBehindTheirBoxes) {
  const Garden g = MakeGarden();
  Frame();
  EXPECT_EQ(Rows(g.tree), "Fruits|Vegetables|Nuts") << "collapsed at first";
  EXPECT_EQ(BoxOf(0, 0), "+");
  EXPECT_EQ(BoxOf(1, 0), "+");
  EXPECT_EQ(ClientPixel(BoxX(0), BoxY(2)), FieldWhite) << "no children, no box";
  EXPECT_EQ(ClientPixel(TreeX, TreeY), Scheme(11)) << "sunken";

  SetTreeItemExpanded(g.tree, g.vegetables, 1);
  SetTreeItemExpanded(g.tree, g.leek, 1);
  SelectTreeItem(g.tree, g.carrot);
  Frame();
  EXPECT_EQ(Rows(g.tree), "Fruits|Vegetables|Carrot|Leek|Young leek|Nuts");
  EXPECT_EQ(BoxOf(1, 0), "-");
  EXPECT_EQ(BoxOf(3, 1), "-") << "a level in";
  EXPECT_EQ(BoxOf(3, 0), "");
  // The selection lights the row from the item's text on, the box's cell left of it bare.
  const int32_t carrotText = TreeX + Bevel + 2 * Level;
  EXPECT_EQ(ClientPixel(carrotText, RowY(2)), ControlColor(ControlColorSelection));
  EXPECT_EQ(ClientPixel(carrotText - 1, RowY(2)), FieldWhite);
  EXPECT_EQ(RowEnd(2), ControlColor(ControlColorSelection));
  EXPECT_EQ(RowEnd(3), FieldWhite);
  EXPECT_TRUE(RowHolds(g.tree, 2, ControlColor(ControlColorSelectionText)));
  // Young leek's text begins three levels in: nothing of it left of there.
  for (int32_t x = TreeX + Bevel; x < TreeX + Bevel + 3 * Level; ++x) {
    ASSERT_EQ(ClientPixel(x, RowY(4)), FieldWhite) << x;
  }
  EXPECT_TRUE(RowHolds(g.tree, 4, ControlColor(ControlColorFieldText)));
}

// The rectangles a program reads are the ones the picture and the mouse go by.
TEST_F(TreeViewTest, AnItemsRectangleIsWhereItsRowShows) {
  const Garden g = MakeGarden(3);
  SetTreeItemExpanded(g.tree, g.fruits, 1);
  Frame();
  ControlRect r = {};
  ASSERT_EQ(GetTreeItemRect(g.tree, g.pear, &r), 1);
  EXPECT_EQ(r.x, TreeX + Bevel + Level);
  EXPECT_EQ(r.y, RowTop(2));
  EXPECT_EQ(r.width, TreeWidth - 2 * Bevel - BarThickness - Level) << "a bar: 5 rows in 3";
  EXPECT_EQ(r.height, LineHeight());
  EXPECT_EQ(GetTreeItemRect(g.tree, g.vegetables, &r), 0) << "below the view";
  EXPECT_EQ(GetTreeItemRect(g.tree, g.carrot, &r), 0) << "under a collapsed item";
  EXPECT_EQ(GetTreeItemRect(g.tree, g.pear, nullptr), 0);
  SetControlScroll(g.tree, 2);
  ASSERT_EQ(GetTreeItemRect(g.tree, g.vegetables, &r), 1);
  EXPECT_EQ(r.y, RowTop(1));
  EXPECT_EQ(GetTreeItemRect(g.tree, g.fruits, &r), 0) << "scrolled away above";
}

// ---- The mouse ------------------------------------------------------------------------

enum Place { OnBox, OnText };
struct Click {
  int32_t row, depth;
  Place place;
};

struct ClickCase {
  const char* name;
  bool fruitsOpen, appleSelected;  // before
  std::vector<Click> clicks;       // quickly one after another
  const char* rows;
  const char* selected;  // its text, "" for none
  int32_t changed, submitted;
};

const ClickCase kClickCases[] = {
    {"a click on the box expands",
     false,
     false,
     {{0, 0, OnBox}},
     "Fruits|Apple|Pear|Vegetables|Nuts",
     "",
     0,
     0},
    {"each click on the box turns it",
     false,
     false,
     {{0, 0, OnBox}, {0, 0, OnBox}},
     "Fruits|Vegetables|Nuts",
     "",
     0,
     0},
    {"a click on the text selects",
     false,
     false,
     {{0, 0, OnText}},
     "Fruits|Vegetables|Nuts",
     "Fruits",
     1,
     0},
    {"a double click on a parent expands it",
     false,
     false,
     {{1, 0, OnText}, {1, 0, OnText}},
     "Fruits|Vegetables|Carrot|Leek|Nuts",
     "Vegetables",
     1,
     0},
    {"a double click on an open parent collapses it",
     true,
     false,
     {{0, 0, OnText}, {0, 0, OnText}},
     "Fruits|Vegetables|Nuts",
     "Fruits",
     1,
     0},
    {"a double click on a leaf submits",
     true,
     false,
     {{2, 1, OnText}, {2, 1, OnText}},
     "Fruits|Apple|Pear|Vegetables|Nuts",
     "Pear",
     1,
     1},
    {"a leaf's box place selects",
     false,
     false,
     {{2, 0, OnBox}},
     "Fruits|Vegetables|Nuts",
     "Nuts",
     1,
     0},
    {"a click below the rows", false, false, {{4, 0, OnText}}, "Fruits|Vegetables|Nuts", "", 0, 0},
    {"collapsing the selection's parent selects it",
     true,
     true,
     {{0, 0, OnBox}},
     "Fruits|Vegetables|Nuts",
     "Fruits",
     1,
     0},
    {"the box of another item leaves the selection",
     true,
     true,
     {{3, 0, OnBox}},
     "Fruits|Apple|Pear|Vegetables|Carrot|Leek|Nuts",
     "Apple",
     0,
     0},
};

TEST_F(TreeViewTest, ABoxClickTurnsItsItemAndARowClickSelects) {
  for (const ClickCase& c : kClickCases) {
    SCOPED_TRACE(c.name);
    const Garden g = MakeGarden(8);
    if (c.fruitsOpen) SetTreeItemExpanded(g.tree, g.fruits, 1);
    if (c.appleSelected) SelectTreeItem(g.tree, g.apple);
    Counts counts;
    SetControlCallback(g.tree, CountEvents, &counts);
    Frame();
    for (const Click& click : c.clicks) {
      if (click.place == OnBox) {
        ClickBox(click.row, click.depth);
      } else {
        ClickText(click.row, click.depth);
      }
    }
    EXPECT_EQ(Rows(g.tree), c.rows);
    EXPECT_STREQ(GetControlText(g.tree), c.selected);
    EXPECT_EQ(counts.changed, c.changed);
    EXPECT_EQ(ControlChanged(g.tree), c.changed);
    EXPECT_EQ(counts.submitted, c.submitted);
    EXPECT_EQ(GetFocusedControl(window), g.tree);
    RemoveControl(g.tree);  // a new tree's first click starts no double click
  }
}

TEST_F(TreeViewTest, TheBoxShowsTheNewStateAtTheFrameOfTheClick) {
  const Garden g = MakeGarden();
  Frame();
  ClickBox(0, 0);
  EXPECT_EQ(BoxOf(0, 0), "-");
  EXPECT_TRUE(RowHolds(g.tree, 1, ControlColor(ControlColorFieldText))) << "Apple drawn";
  ClickBox(0, 0);
  EXPECT_EQ(BoxOf(0, 0), "+");
  HoverAt(620, 470);  // the cursor off the rows below
  EXPECT_EQ(BoxOf(1, 0), "+") << "Vegetables back in the second row";
}

// ---- The keys -------------------------------------------------------------------------

struct KeyCase {
  const char* name;
  const char* from;  // the selected item's text before ("" none); Fruits is open
  int32_t key;
  bool shift;
  const char* selected;
  const char* rows;
  int32_t changed;
};

constexpr const char* Open = "Fruits|Apple|Pear|Vegetables|Nuts";

const KeyCase kKeyCases[] = {
    {"Down from none", "", KeyDown, false, "Fruits", Open, 1},
    {"Up from none", "", KeyUp, false, "Fruits", Open, 1},
    {"Down into the children", "Fruits", KeyDown, false, "Apple", Open, 1},
    {"Up out of them", "Apple", KeyUp, false, "Fruits", Open, 1},
    {"End", "Apple", KeyEnd, false, "Nuts", Open, 1},
    {"Home", "Nuts", KeyHome, false, "Fruits", Open, 1},
    {"Page Down", "Fruits", KeyPageDown, false, "Nuts", Open, 1},
    {"Right expands", "Vegetables", KeyRight, false, "Vegetables",
     "Fruits|Apple|Pear|Vegetables|Carrot|Leek|Nuts", 0},
    {"Right on an open item goes to its first child", "Fruits", KeyRight, false, "Apple", Open, 1},
    {"Right on a leaf", "Pear", KeyRight, false, "Pear", Open, 0},
    {"Left collapses", "Fruits", KeyLeft, false, "Fruits", "Fruits|Vegetables|Nuts", 0},
    {"Left on a child goes to its parent", "Pear", KeyLeft, false, "Fruits", Open, 1},
    {"Left at the top", "Nuts", KeyLeft, false, "Nuts", Open, 0},
    {"the keypad's plus", "Vegetables", KeyPadPlus, false, "Vegetables",
     "Fruits|Apple|Pear|Vegetables|Carrot|Leek|Nuts", 0},
    {"Shift and =", "Vegetables", KeyEquals, true, "Vegetables",
     "Fruits|Apple|Pear|Vegetables|Carrot|Leek|Nuts", 0},
    {"= alone", "Vegetables", KeyEquals, false, "Vegetables", Open, 0},
    {"the keypad's minus", "Fruits", KeyPadMinus, false, "Fruits", "Fruits|Vegetables|Nuts", 0},
    {"minus", "Fruits", KeyMinus, false, "Fruits", "Fruits|Vegetables|Nuts", 0},
    {"minus on a child", "Apple", KeyMinus, false, "Apple", Open, 0},
    {"the keypad's star expands everything under", "Vegetables", KeyPadMultiply, false,
     "Vegetables", "Fruits|Apple|Pear|Vegetables|Carrot|Leek|Young leek|Nuts", 0},
    {"Shift and 8", "Vegetables", Key8, true, "Vegetables",
     "Fruits|Apple|Pear|Vegetables|Carrot|Leek|Young leek|Nuts", 0},
    {"Right with none", "", KeyRight, false, "", Open, 0},
};

TEST_F(TreeViewTest, KeysMoveTheSelectionAndExpandAndCollapse) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.name);
    const Garden g = MakeGarden(8);
    SetTreeItemExpanded(g.tree, g.fruits, 1);
    SelectTreeItem(g.tree, ItemNamed(g, c.from));
    FocusControl(g.tree);
    Frame();
    if (c.shift) TestKey(KeyLeftShift, 1);
    Tap(c.key);
    if (c.shift) TestKey(KeyLeftShift, 0);
    Frame();
    EXPECT_STREQ(GetControlText(g.tree), c.selected);
    EXPECT_EQ(Rows(g.tree), c.rows);
    EXPECT_EQ(ControlChanged(g.tree), c.changed);
    EXPECT_EQ(GetFocusedControl(window), g.tree) << "the tree keeps its keys";
    RemoveControl(g.tree);
  }
}

TEST_F(TreeViewTest, KeysKeepTheSelectionInView) {
  const Garden g = MakeGarden(3);
  SetTreeItemExpanded(g.tree, g.fruits, 1);
  SetTreeItemExpanded(g.tree, g.vegetables, 1);
  SetTreeItemExpanded(g.tree, g.leek, 1);
  FocusControl(g.tree);
  Frame();
  Tap(KeyEnd);
  EXPECT_STREQ(GetControlText(g.tree), "Nuts");
  EXPECT_EQ(GetControlScroll(g.tree), 8 - 3);
  Tap(KeyPageUp);
  EXPECT_STREQ(GetControlText(g.tree), "Carrot") << "three rows up";
  EXPECT_EQ(GetControlScroll(g.tree), 4);
  Tap(KeyUp);
  EXPECT_STREQ(GetControlText(g.tree), "Vegetables");
  EXPECT_EQ(GetControlScroll(g.tree), 3);
  // Collapsed at the top of the view, with fewer rows below than the view holds.
  Tap(KeyLeft);
  EXPECT_EQ(Rows(g.tree), "Fruits|Apple|Pear|Vegetables|Nuts");
  EXPECT_EQ(GetControlScroll(g.tree), 2);
  ControlRect r = {};
  EXPECT_EQ(GetTreeItemRect(g.tree, g.vegetables, &r), 1);
  EXPECT_EQ(r.y, RowTop(1));
}

// Enter, Space and the pad's A submit the selected item, once however long
// they are held; with none selected they do nothing.
TEST_F(TreeViewTest, EnterSpaceAndThePadsASubmitTheSelectedItemOnce) {
  struct Case {
    const char* name;
    bool selected;
    int32_t key;  // held down with two repeats; 0 for the pad's A
    int32_t submitted;
  };
  const Case cases[] = {
      {"Enter", true, KeyEnter, 1},
      {"the keypad's Enter", true, KeyPadEnter, 1},
      {"Space", true, KeySpace, 1},
      {"the pad's A", true, 0, 1},
      {"Enter with none", false, KeyEnter, 0},
  };
  ASSERT_EQ(TestKitAttachPad(), 1) << TestKitError();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Garden g = MakeGarden();
    if (c.selected) SelectTreeItem(g.tree, g.vegetables);
    FocusControl(g.tree);
    Frame();
    Counts counts;
    SetControlCallback(g.tree, CountEvents, &counts);
    if (c.key != 0) {
      EXPECT_EQ(TestKitHoldKey(c.key, 2), 1) << TestKitError();
    } else {
      EXPECT_EQ(TestKitTapPad(PadA), 1) << TestKitError();
    }
    EXPECT_EQ(counts.submitted, c.submitted);
    EXPECT_EQ(ControlSubmitted(g.tree), c.submitted);
    EXPECT_EQ(counts.changed, 0);
    EXPECT_EQ(Rows(g.tree), "Fruits|Vegetables|Nuts") << "submitting expands nothing";
    RemoveControl(g.tree);
  }
  TestKitDetachPad();
}

// ---- The pad -----------------------------------------------------------------------------

// The D-pad moves as the arrows do; where the tree cannot go that way the
// focus moves on, to the button at its right or below it.
TEST_F(TreeViewTest, ThePadMovesExpandsAndCollapsesAndLeavesWhereTheTreeEnds) {
  const Garden g = MakeGarden(8);
  const Control right = CreateButton(window, TreeX + TreeWidth + 20, TreeY, 80, 24, "Right");
  const Control below = CreateButton(window, TreeX, TreeY + FieldHeight(8) + 10, 80, 24, "Below");
  ASSERT_EQ(TestKitAttachPad(), 1) << TestKitError();
  FocusControl(g.tree);
  Frame();
  struct Step {
    int32_t button;
    const char* selected;
    const char* rows;
    Control focus;
  };
  const Step steps[] = {
      {PadDown, "Fruits", "Fruits|Vegetables|Nuts", g.tree},
      {PadRight, "Fruits", Open, g.tree},
      {PadRight, "Apple", Open, g.tree},
      {PadDown, "Pear", Open, g.tree},
      {PadRight, "Pear", Open, right},  // a leaf: the focus moves on
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.button);
    ASSERT_EQ(TestKitTapPad(step.button), 1) << TestKitError();
    EXPECT_STREQ(GetControlText(g.tree), step.selected);
    EXPECT_EQ(Rows(g.tree), step.rows);
    EXPECT_EQ(GetFocusedControl(window), step.focus);
  }
  FocusControl(g.tree);
  for (int32_t button : {PadLeft, PadLeft}) ASSERT_EQ(TestKitTapPad(button), 1);
  EXPECT_STREQ(GetControlText(g.tree), "Fruits") << "up to the parent, then collapsed";
  EXPECT_EQ(Rows(g.tree), "Fruits|Vegetables|Nuts");
  ASSERT_EQ(TestKitPadStick(0, 32767), 1);
  ASSERT_EQ(TestKitPadStick(0, 0), 1);
  EXPECT_STREQ(GetControlText(g.tree), "Vegetables") << "the stick as the D-pad";
  SelectTreeItem(g.tree, g.nuts);
  ASSERT_EQ(TestKitTapPad(PadDown), 1);
  EXPECT_EQ(GetFocusedControl(window), below) << "past the last row";
  EXPECT_EQ(ControlsUsedPad(), 1);
  TestKitDetachPad();
}

// ---- Scrolling ---------------------------------------------------------------------------

// Thirty top items, ten rows shown.
TEST_F(TreeViewTest, TheWheelAndTheBarScrollWithinOneFrame) {
  const Control tree = CreateTreeView(window, TreeX, TreeY, TreeWidth, FieldHeight(10));
  for (int32_t i = 0; i < 30; ++i) AddTreeItem(tree, 0, ("Item " + std::to_string(i)).c_str());
  Frame();
  HoverAt(ClientLeft + TreeX + 40, ClientTop + RowY(2));
  TestMouseWheel(-1);
  Frame();
  EXPECT_EQ(GetControlScroll(tree), 3) << "turned towards the user: down";
  TestMouseWheel(-1000);
  Frame();
  EXPECT_EQ(GetControlScroll(tree), 20);
  // The thumb dragged to the top, press, motion and release in one frame.
  const int32_t barX = TreeX + TreeWidth - Bevel - BarThickness;
  const int32_t barLength = FieldHeight(10) - 2 * Bevel;
  const int32_t inside = barLength - 2 * BarThickness - 2 * Bevel;
  EXPECT_TRUE(ThumbAt(barX, TreeY + Bevel, true, barLength,
                      BarThickness + Bevel + inside - inside / 3, inside / 3));
  MoveMouseTo(ClientLeft + barX + 8, ClientTop + TreeY + Bevel + barLength - BarThickness - 6);
  TestMouseButton(1, 1);
  TestMouseMotion(0, -400);
  TestMouseButton(1, 0);
  Frame();
  EXPECT_EQ(GetControlScroll(tree), 0);
  EXPECT_EQ(GetControlValue(tree), 0) << "scrolling selects nothing";
  ClickAt(barX + 8, TreeY + Bevel + barLength - 4);  // the down arrow
  EXPECT_EQ(GetControlScroll(tree), 1);
  // A click on a row selects the item shown there.
  ClickText(0, 0);
  EXPECT_STREQ(GetControlText(tree), "Item 1");
  EXPECT_EQ(ControlChanged(tree), 1);
  for (const int32_t set : {-5, 7, 99, INT32_MAX, INT32_MIN}) {
    EXPECT_EQ(SetControlScroll(tree, set), 1);
    EXPECT_EQ(GetControlScroll(tree), set < 0 ? 0 : (set > 20 ? 20 : set)) << set;
  }
}

// ---- Removing ------------------------------------------------------------------------------

TEST_F(TreeViewTest, RemovingTheSelectionMovesItToASiblingOrTheParent) {
  struct Case {
    const char* name;
    const char* removed;
    const char* selected;  // before
    const char* after;
  };
  const Case cases[] = {
      {"to the next sibling", "Apple", "Apple", "Pear"},
      {"to the previous one", "Pear", "Pear", "Apple"},
      {"to the parent", "Young leek", "Young leek", "Leek"},
      {"from under the removed item", "Vegetables", "Young leek", "Nuts"},
      {"to the previous one at the top", "Nuts", "Nuts", "Vegetables"},
      {"another item's removal keeps it", "Fruits", "Carrot", "Carrot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Garden g = MakeGarden(8);
    const int32_t removed = ItemNamed(g, c.removed);
    SelectTreeItem(g.tree, ItemNamed(g, c.selected));
    Frame();
    EXPECT_EQ(RemoveTreeItem(g.tree, removed), 1);
    EXPECT_STREQ(GetControlText(g.tree), c.after);
    EXPECT_EQ(ControlChanged(g.tree), 0) << "the program's removal is not told";
    EXPECT_EQ(RemoveTreeItem(g.tree, removed), 0) << "gone";
    EXPECT_STREQ(GetTreeItemText(g.tree, removed), "");
    EXPECT_TRUE(SelectionShown(g.tree));
    RemoveControl(g.tree);
  }
  const Control tree = CreateTreeView(window, TreeX, TreeY, TreeWidth, FieldHeight(3));
  const int32_t only = AddTreeItem(tree, 0, "Only");
  SelectTreeItem(tree, only);
  RemoveTreeItem(tree, only);
  EXPECT_EQ(GetTreeSelection(tree), 0) << "nothing left to select";
  EXPECT_EQ(GetControlLineCount(tree), 0);
}

TEST_F(TreeViewTest, RemovedItemsIdsNeverComeBack) {
  const Control tree = CreateTreeView(window, TreeX, TreeY, TreeWidth, FieldHeight(3));
  // Past the generations one slot holds: it is retired and another taken.
  std::vector<int32_t> seen;
  for (int32_t round = 0; round < 3000; ++round) {
    const int32_t item = AddTreeItem(tree, 0, "again");
    ASSERT_GT(item, 0);
    seen.push_back(item);
    ASSERT_EQ(RemoveTreeItem(tree, item), 1);
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
  const int32_t kept = AddTreeItem(tree, 0, "kept");
  EXPECT_STREQ(GetTreeItemText(tree, kept), "kept");
  for (int32_t old : seen) ASSERT_STREQ(GetTreeItemText(tree, old), "") << old;
}

// What the program's calls do to the selection: it goes with a clear, comes
// up to an item collapsed above it, and the program's selection opens what
// lies above it; none of that is told.
TEST_F(TreeViewTest, TheProgramsCallsKeepTheSelectionShown) {
  const Garden g = MakeGarden(8);
  EXPECT_EQ(SelectTreeItem(g.tree, g.young), 1);
  EXPECT_EQ(Rows(g.tree), "Fruits|Vegetables|Carrot|Leek|Young leek|Nuts");
  EXPECT_EQ(GetControlValue(g.tree), g.young);
  EXPECT_EQ(SetTreeItemExpanded(g.tree, g.vegetables, 0), 1);
  EXPECT_EQ(GetTreeSelection(g.tree), g.vegetables);
  EXPECT_EQ(IsTreeItemExpanded(g.tree, g.leek), 1) << "what lay under keeps its state";
  EXPECT_EQ(SetControlValue(g.tree, g.pear), 1);
  EXPECT_EQ(GetTreeSelection(g.tree), g.pear);
  EXPECT_EQ(SetControlValue(g.tree, 0), 1);
  EXPECT_EQ(GetTreeSelection(g.tree), 0);
  EXPECT_EQ(SetControlValue(g.tree, -3), 0);
  EXPECT_EQ(SetControlValue(g.tree, g.pear + 1000), 0);
  EXPECT_EQ(SetControlNumber(g.tree, 1e300), 0);
  EXPECT_EQ(ControlChanged(g.tree), 0);
  EXPECT_EQ(ClearControlLines(g.tree), 1);
  EXPECT_EQ(GetControlLineCount(g.tree), 0);
  EXPECT_EQ(GetTreeItemChild(g.tree, 0), 0);
  EXPECT_STREQ(GetTreeItemText(g.tree, g.nuts), "");
  const int32_t again = AddTreeItem(g.tree, 0, "Again");
  EXPECT_EQ(Rows(g.tree), "Again");
  EXPECT_EQ(GetTreeItemChild(g.tree, 0), again);
}

// ---- Callbacks that change the tree ------------------------------------------------------

struct Mischief {
  int32_t calls = 0;
  int32_t item = 0;  // to remove
};

void RemoveTheSelection(Control control, int32_t event, void* userData) {
  auto* m = static_cast<Mischief*>(userData);
  ++m->calls;
  if (event == ControlEventChanged) RemoveTreeItem(control, GetTreeSelection(control));
}

void ClearIt(Control control, int32_t, void* userData) {
  ++static_cast<Mischief*>(userData)->calls;
  ClearControlLines(control);
}

void RemoveTheTree(Control control, int32_t, void* userData) {
  ++static_cast<Mischief*>(userData)->calls;
  RemoveControl(control);
}

void CloseTheWindow(Control control, int32_t, void* userData) {
  ++static_cast<Mischief*>(userData)->calls;
  CloseScreenWindow(GetControlWindow(control));
}

TEST_F(TreeViewTest, ACallbackMayRemoveItemsTheTreeOrItsWindow) {
  struct Way {
    const char* name;
    ControlCallback callback;
    bool byKey;
    bool treeGoes;
  };
  // The window goes last.
  const Way ways[] = {
      {"the selection, by a click", RemoveTheSelection, false, false},
      {"the selection, by keys", RemoveTheSelection, true, false},
      {"every item", ClearIt, true, false},
      {"the tree, by keys", RemoveTheTree, true, true},
      {"the tree, by the mouse", RemoveTheTree, false, true},
      {"the window", CloseTheWindow, false, true},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    const Garden g = MakeGarden(8);
    SetTreeItemExpanded(g.tree, g.fruits, 1);
    Mischief m;
    SetControlCallback(g.tree, way.callback, &m);
    FocusControl(g.tree);
    Frame();
    if (way.byKey) {
      for (int32_t key : {KeyDown, KeyDown, KeyRight, KeyLeft, KeyEnter, KeyPadMultiply}) {
        TestKey(key, 1);
        TestKey(key, 0);
      }
    } else {
      // A press that selects, a drag over the rows and the box, a double click, the wheel.
      MoveMouseTo(ClientLeft + TreeX + 40, ClientTop + RowY(1));
      TestMouseButton(1, 1);
      TestMouseMotion(-30, -10);
      TestMouseButton(1, 0);
      TestMouseButton(1, 1);
      TestMouseButton(1, 0);
      TestMouseWheel(-2);
    }
    Frame();
    EXPECT_GE(m.calls, 1);
    EXPECT_EQ(GetControlType(g.tree), way.treeGoes ? 0 : ControlTreeView);
    if (!way.treeGoes) {
      Frame();
      EXPECT_TRUE(SelectionShown(g.tree));
      RemoveControl(g.tree);
    }
  }
}

// ---- Any size and any argument ---------------------------------------------------------

// 100,000 items under one and a chain 100,000 deep: every walk is a loop,
// and what the view shows of them is found without going through the rest.
TEST_F(TreeViewTest, HugeTreesAndDeepChainsWork) {
  const Control wide = CreateTreeView(window, TreeX, TreeY, TreeWidth, FieldHeight(Shown));
  const int32_t top = AddTreeItem(wide, 0, "All");
  int32_t last = 0;
  for (int32_t i = 0; i < 100000; ++i) {
    last = AddTreeItem(wide, top, ("Item " + std::to_string(i)).c_str());
    ASSERT_GT(last, 0);
  }
  SelectTreeItem(wide, top);
  FocusControl(wide);
  Frame();
  Tap(KeyRight);
  EXPECT_EQ(GetControlLineCount(wide), 100001);
  Tap(KeyEnd);
  EXPECT_EQ(GetTreeSelection(wide), last);
  EXPECT_EQ(GetControlScroll(wide), 100001 - Shown);
  EXPECT_TRUE(RowHolds(wide, Shown - 1, ControlColor(ControlColorSelectionText)));
  Tap(KeyPageUp);
  EXPECT_STREQ(GetControlText(wide), ("Item " + std::to_string(99999 - Shown)).c_str());
  Tap(KeyLeft);
  Tap(KeyPadMinus);
  EXPECT_EQ(GetTreeSelection(wide), top) << "to the parent, then collapsed";
  EXPECT_EQ(GetControlLineCount(wide), 1);
  RemoveControl(wide);

  const Control deep = CreateTreeView(window, TreeX, TreeY, TreeWidth, FieldHeight(Shown));
  int32_t at = 0;
  for (int32_t i = 0; i < 100000; ++i) at = AddTreeItem(deep, at, "deeper");
  ASSERT_GT(at, 0);
  SelectTreeItem(deep, at);
  Frame();
  EXPECT_EQ(GetControlLineCount(deep), 100000) << "all expanded above the selection";
  ControlRect r = {};
  EXPECT_EQ(GetTreeItemRect(deep, at, &r), 0) << "indented far past the right edge";
  const int32_t first = GetTreeItemChild(deep, 0);
  EXPECT_EQ(SetTreeItemExpanded(deep, first, 0), 1);
  EXPECT_EQ(GetTreeSelection(deep), first);
  SetTreeItemExpanded(deep, first, 1);
  FocusControl(deep);
  Tap(KeyPadMultiply);
  EXPECT_EQ(GetControlLineCount(deep), 100000);
  EXPECT_EQ(RemoveTreeItem(deep, GetTreeItemChild(deep, first)), 1);
  EXPECT_EQ(GetControlLineCount(deep), 1);
  EXPECT_EQ(IsTreeItemExpanded(deep, first), 1) << "no children left, still expanded";
  Frame();
  EXPECT_EQ(ClientPixel(BoxX(0), BoxY(0)), FieldWhite) << "no children, no box";
}

// Every call with what is not a tree view or not an item of it does nothing and says 0.
TEST_F(TreeViewTest, CallsWithAnyArgumentsAreSafe) {
  const Garden g = MakeGarden();
  const Control button = CreateButton(window, 250, 10, 60, 20, "b");
  const int32_t bad[] = {0, -1, INT32_MIN, INT32_MAX, g.nuts + 100, g.nuts ^ (1 << 20)};
  for (const Control tree : {Control{0}, button, Control{0xFFFFFFFF}}) {
    EXPECT_EQ(AddTreeItem(tree, 0, "x"), 0);
    EXPECT_EQ(SelectTreeItem(tree, 0), 0);
    EXPECT_EQ(GetTreeSelection(tree), 0);
    EXPECT_EQ(GetTreeItemChild(tree, 0), 0);
    EXPECT_EQ(RemoveTreeItem(tree, g.apple), 0);
  }
  for (const int32_t item : bad) {
    SCOPED_TRACE(item);
    EXPECT_EQ(AddTreeItem(g.tree, item, "x") != 0, item == 0) << "only 0 is the top";
    EXPECT_EQ(RemoveTreeItem(g.tree, item), 0);
    EXPECT_EQ(SetTreeItemText(g.tree, item, "x"), 0);
    EXPECT_STREQ(GetTreeItemText(g.tree, item), "");
    EXPECT_EQ(SetTreeItemExpanded(g.tree, item, 1), 0);
    EXPECT_EQ(IsTreeItemExpanded(g.tree, item), 0);
    EXPECT_EQ(SetTreeItemData(g.tree, item, window), 0);
    EXPECT_EQ(GetTreeItemData(g.tree, item), nullptr);
    EXPECT_EQ(SelectTreeItem(g.tree, item), item == 0 ? 1 : 0);
    EXPECT_EQ(GetTreeItemParent(g.tree, item), 0);
    EXPECT_EQ(GetTreeItemNext(g.tree, item), 0);
    ControlRect r = {};
    EXPECT_EQ(GetTreeItemRect(g.tree, item, &r), 0);
  }
  EXPECT_EQ(SetTreeItemText(g.tree, g.apple, nullptr), 1);
  EXPECT_STREQ(GetTreeItemText(g.tree, g.apple), "");
  EXPECT_GT(AddTreeItem(g.tree, g.apple, nullptr), 0);
  EXPECT_EQ(SetTreeItemData(g.tree, g.pear, window), 1);
  EXPECT_EQ(GetTreeItemData(g.tree, g.pear), window);
  EXPECT_EQ(GetTreeItemParent(g.tree, g.young), g.leek);
  EXPECT_EQ(GetTreeItemNext(g.tree, g.carrot), g.leek);
  EXPECT_EQ(GetTreeItemNext(g.tree, g.leek), 0);
  EXPECT_EQ(SetControlText(g.tree, "no"), 0);
  EXPECT_EQ(AddControlLine(g.tree, "no"), 0);
  EXPECT_EQ(SetControlRange(g.tree, 0, 10, 1), 0);
  EXPECT_STREQ(GetControlLine(g.tree, -1), "");
  EXPECT_STREQ(GetControlLine(g.tree, 99), "");
}

TEST_F(TreeViewTest, AnItemThatFindsNoMemoryLeavesTheTreeAsItWas) {
  // The first item's arrays, the text's copy, and the doubling at 16.
  for (int32_t before : {0, 3, 15}) {
    SCOPED_TRACE(before);
    const Control tree = CreateTreeView(window, TreeX, TreeY, TreeWidth, FieldHeight(3));
    for (int32_t i = 0; i < before; ++i) AddTreeItem(tree, 0, "item");
    for (int32_t nth = 1; nth <= 2; ++nth) {
      TestFailNth(FaultAlloc, nth);
      const int32_t item = AddTreeItem(tree, 0, "more");
      TestFailNth(FaultAlloc, 0);
      if (item != 0) {
        RemoveTreeItem(tree, item);
        continue;
      }
      EXPECT_EQ(GetControlLineCount(tree), before);
    }
    EXPECT_GT(AddTreeItem(tree, 0, "more"), 0);
    EXPECT_EQ(GetControlLineCount(tree), before + 1);
    RemoveControl(tree);
  }
  TestFailNth(FaultAlloc, 1);
  EXPECT_EQ(CreateTreeView(window, TreeX, TreeY, TreeWidth, 40), 0u);
}

TEST_F(TreeViewTest, AnySizeDrawsAndTakesInput) {
  const Garden g = MakeGarden();
  SetTreeItemExpanded(g.tree, g.vegetables, 1);
  DriveAtExtremes(g.tree);
  EXPECT_TRUE(SelectionShown(g.tree));
}

// ---- The theme ---------------------------------------------------------------------------

// A theme's list box is the field, its list item in the checked state the
// selected row, its button the box with the sign in the button's text color.
TEST_F(TreeViewTest, TheThemesListAndButtonPartsShow) {
  const auto give = [](int32_t part, int32_t state, uint32_t fill, uint32_t text) {
    ThemeEntry& entry = Theme.parts[part][state];
    entry = {};
    entry.given = 1;
    entry.slice.hasFill = 1;
    entry.slice.fill = fill;
    entry.slice.hasText = 1;
    entry.slice.text = text;
  };
  give(ThemeListBox, ThemeNormal, 0x00102030, 0x00405060);
  give(ThemeListItem, ThemeNormal, 0x00112233, 0x00445566);
  give(ThemeListItem, ThemeChecked, 0x00203010, 0x00506070);
  give(ThemeButton, ThemeNormal, 0x00302010, 0x00A0B0C0);
  ApplyTheme();
  const Garden g = MakeGarden();
  SelectTreeItem(g.tree, g.nuts);
  Frame();
  EXPECT_EQ(ClientPixel(TreeX + 1, TreeY + 1), 0x00102030u) << "the list box: no bevel";
  EXPECT_EQ(RowEnd(0), 0x00112233u) << "a row";
  EXPECT_EQ(RowEnd(2), 0x00203010u) << "the selected row";
  EXPECT_EQ(ClientPixel(BoxX(0), BoxY(0)), 0x00302010u) << "the box";
  EXPECT_EQ(ClientPixel(BoxX(0) + 4, BoxY(0) + 4), 0x00A0B0C0u) << "its sign";
  EXPECT_EQ(ClientPixel(BoxX(0) + 4, BoxY(0) + 2), 0x00A0B0C0u) << "a plus";
  FreeThemeRecord(&Theme);
  ApplyTheme();
  Frame();
  EXPECT_EQ(BoxOf(0, 0), "+") << "back in the built-in look";
}

}  // namespace
