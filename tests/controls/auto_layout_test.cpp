// The automatic layout: boxes of cells placed by their contents, anchors
// through resizes, a window fitted to its contents, laying out again when
// a text, the visibility or the scale changes, and calls in any order.
#include "controls/auto_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "controls_fixture.h"

namespace {

bool SameRect(const ControlRect& a, const ControlRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

std::string Show(const ControlRect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
         ", " + std::to_string(r.height) + ")";
}

class AutoLayoutTest : public ControlsTest {
 protected:
  // A block of a fixed size: a scroll bar has no contents to measure, so it
  // asks for the size it was made with.
  Control Block(int32_t width, int32_t height) const {
    return CreateScrollBar(window, 0, 0, width, height, 1);
  }
  static ControlRect RectOf(Control control) {
    ControlRect rect = {};
    EXPECT_EQ(GetControlRect(control, &rect), 1);
    return rect;
  }
  static ControlRect Preferred(Control control) {
    ControlRect rect = {};
    EXPECT_EQ(GetControlPreferredSize(control, &rect.width, &rect.height), 1);
    return rect;
  }
};

// The window's box is a column over the 400 x 300 client area, padded by 8
// with cells 4 apart: its inside is (8, 8, 384, 284).
struct LayoutCase {
  const char* name;
  // Builds the layout into the window's box with blocks made by block; the
  // controls whose rectangles are checked, in order.
  std::function<std::vector<Control>(LayoutBox root,
                                     std::function<Control(int32_t, int32_t)> block)>
      build;
  std::vector<ControlRect> expected;
};

const LayoutCase LayoutCases[] = {
    {"a column stacks down",
     [](LayoutBox root, auto block) {
       const Control a = block(50, 20), b = block(60, 10);
       AddToLayoutBox(root, a, 0);
       AddToLayoutBox(root, b, 0);
       return std::vector<Control>{a, b};
     },
     {{8, 8, 50, 20}, {8, 32, 60, 10}}},
    {"fill across, right and center",
     [](LayoutBox root, auto block) {
       const Control a = block(50, 20), b = block(50, 20), c = block(50, 20);
       AddToLayoutBox(root, a, CellFillAcross);
       AddToLayoutBox(root, b, CellRight);
       AddToLayoutBox(root, c, CellCenter);
       return std::vector<Control>{a, b, c};
     },
     {{8, 8, 384, 20}, {342, 32, 50, 20}, {175, 56, 50, 20}}},
    {"a growing cell takes the room left down the column",
     [](LayoutBox root, auto block) {
       const Control a = block(50, 20), b = block(60, 10), c = block(70, 10);
       AddToLayoutBox(root, a, 0);
       AddToLayoutBox(root, b, CellGrow | CellFillDown);
       AddToLayoutBox(root, c, CellGrow | CellBottom);
       return std::vector<Control>{a, b, c};
     },
     // 284 - 20 - 10 - 10 - 8 = 236 left, 118 to each grower.
     {{8, 8, 50, 20}, {8, 32, 60, 128}, {8, 282, 70, 10}}},
    {"growers share a row by weight, the last taking the rest",
     [](LayoutBox root, auto block) {
       const LayoutBox row = AddLayoutBox(root, BoxRow, 0, CellFill | CellGrow);
       SetLayoutBoxSpacing(row, 0, 0);
       const Control a = block(10, 10), b = block(10, 10), c = block(10, 10);
       AddToLayoutBox(row, a, CellFillAcross);
       AddToLayoutBox(row, b, 0);
       AddToLayoutBox(row, c, CellFillAcross | CellFillDown);
       SetControlCell(a, CellFillAcross, 1, 1);
       SetControlCell(c, CellFillAcross | CellFillDown, 2, 1);
       return std::vector<Control>{a, b, c};
     },
     // 384 - 30 = 354 shared 1 : 2 as 118 and 236.
     {{8, 8, 128, 10}, {136, 8, 10, 10}, {146, 8, 246, 284}}},
    {"a row aligns its cells down",
     [](LayoutBox root, auto block) {
       const LayoutBox row = AddLayoutBox(root, BoxRow, 0, 0);
       SetLayoutBoxSpacing(row, 2, 0);
       const Control a = block(10, 40), b = block(10, 10), c = block(10, 10), d = block(10, 10);
       AddToLayoutBox(row, a, 0);
       AddToLayoutBox(row, b, CellMiddle);
       AddToLayoutBox(row, c, CellBottom);
       AddToLayoutBox(row, d, CellFillDown);
       return std::vector<Control>{a, b, c, d};
     },
     {{8, 8, 10, 40}, {20, 23, 10, 10}, {32, 38, 10, 10}, {44, 8, 10, 40}}},
    {"a grid's columns take their widest cell, a span shares what it needs more",
     [](LayoutBox root, auto block) {
       const LayoutBox grid = AddLayoutBox(root, BoxGrid, 3, 0);
       SetLayoutBoxSpacing(grid, 2, 0);
       std::vector<Control> cells = {block(30, 10), block(30, 10), block(30, 10),
                                     block(70, 10), block(30, 12), block(20, 10)};
       for (Control c : cells) AddToLayoutBox(grid, c, 0);
       SetControlCell(cells[3], 0, 0, 2);
       SetControlCell(cells[5], CellFillAcross, 0, 5);  // cut to the grid's width
       return cells;
     },
     // Columns 34, 34, 30 (70 - 62 = 8 shared over two); rows 10, 12, 10.
     {{8, 8, 30, 10},
      {44, 8, 30, 10},
      {80, 8, 30, 10},
      {8, 20, 70, 10},
      {80, 20, 30, 12},
      {8, 34, 102, 10}}},
    {"a growing grid cell widens its column and its row",
     [](LayoutBox root, auto block) {
       const LayoutBox grid = AddLayoutBox(root, BoxGrid, 2, CellFill | CellGrow);
       SetLayoutBoxSpacing(grid, 0, 0);
       std::vector<Control> cells = {block(10, 10), block(10, 10), block(10, 10), block(10, 10)};
       for (Control c : cells) AddToLayoutBox(grid, c, CellFill);
       SetControlCell(cells[3], CellFill, 1, 1);
       return cells;
     },
     {{8, 8, 10, 10}, {18, 8, 374, 10}, {8, 18, 10, 274}, {18, 18, 374, 274}}},
    {"hidden cells take no room; boxes nest",
     [](LayoutBox root, auto block) {
       const Control a = block(50, 20), b = block(50, 20);
       AddToLayoutBox(root, a, 0);
       HideControl(a, 1);
       const LayoutBox column = AddLayoutBox(root, BoxColumn, 0, CellRight);
       const LayoutBox row = AddLayoutBox(column, BoxRow, 0, 0);
       AddToLayoutBox(row, b, 0);
       return std::vector<Control>{b};
     },
     // The row is 66 wide padded; the column 82, at the right of the root's inside.
     {{326, 24, 50, 20}}},
};

TEST_F(AutoLayoutTest, CasesGiveTheirRectangles) {
  for (const LayoutCase& c : LayoutCases) {
    SCOPED_TRACE(c.name);
    ScreenWindow* w = OpenScreenWindow(40, 60, 400, 300, FlagTitleBar, c.name);
    ASSERT_NE(w, nullptr);
    const std::vector<Control> controls = c.build(
        GetWindowBox(w),
        [w](int32_t width, int32_t height) { return CreateScrollBar(w, 0, 0, width, height, 1); });
    ASSERT_EQ(controls.size(), c.expected.size());
    Frame();
    for (size_t i = 0; i < controls.size(); ++i) {
      ControlRect rect = {};
      ASSERT_EQ(GetControlRect(controls[i], &rect), 1);
      EXPECT_TRUE(SameRect(rect, c.expected[i]))
          << "cell " << i << " at " << Show(rect) << ", not " << Show(c.expected[i]);
    }
    CloseScreenWindow(w);
  }
}

// Texts ask for their measured width; a longer caption widens its cell and
// a second line pushes the cells below it down, with no call of the program's.
TEST_F(AutoLayoutTest, ContentsGrowWithTheirText) {
  const LayoutBox root = GetWindowBox(window);
  const Control label = CreateLabel(window, 0, 0, 1, 1, "Hi", AlignLeft);
  const Control button = CreateButton(window, 0, 0, 1, 1, "OK");
  const Control below = Block(30, 10);
  for (Control c : {label, button, below}) ASSERT_EQ(AddToLayoutBox(root, c, 0), c);
  Frame();
  UseControlsFont();
  const int32_t lineHeight = GfxTextLineHeight();
  EXPECT_EQ(RectOf(label).width, GfxTextWidth("Hi"));
  EXPECT_EQ(RectOf(label).height, lineHeight);
  EXPECT_GT(RectOf(button).width, GfxTextWidth("OK"));
  const ControlRect buttonBefore = RectOf(button);

  ASSERT_EQ(SetControlText(label, "A much longer caption\nand a second line"), 1);
  SetControlText(button, "Cancel the whole thing");
  Frame();
  UseControlsFont();
  EXPECT_EQ(RectOf(label).width, GfxTextWidth("A much longer caption"));
  EXPECT_EQ(RectOf(label).height, 2 * lineHeight);
  EXPECT_EQ(RectOf(button).y, buttonBefore.y + lineHeight);
  EXPECT_EQ(RectOf(button).width,
            buttonBefore.width + GfxTextWidth("Cancel the whole thing") - GfxTextWidth("OK"));
  EXPECT_EQ(RectOf(below).y, RectOf(button).y + RectOf(button).height + 4);
}

// Every kind asks for room for what it shows; kinds with nothing to measure
// keep their size.
TEST_F(AutoLayoutTest, KindsAskForTheirContents) {
  const Control field = CreateTextField(window, 0, 0, 5, 5, 10);
  const Control wide = CreateTextField(window, 0, 0, 5, 5, 200);
  const Control list = CreateListBox(window, 0, 0, 5, 5);
  const Control check = CreateCheckBox(window, 0, 0, 5, 5, "Sound");
  const Control radio = CreateRadioButton(window, 0, 0, 5, 5, "Sound", 1);
  const Control bar = CreateScrollBar(window, 0, 0, 16, 77, 1);
  GfxSprite sprite = GfxCreateSprite(24, 18);
  ASSERT_NE(sprite, nullptr);
  const Control image = CreateImage(window, 0, 0, 5, 5, sprite);
  UseFieldsFont();
  EXPECT_EQ(Preferred(field).width, 10 * GfxTextWidth("0") + 8);
  EXPECT_EQ(Preferred(wide).width, 40 * GfxTextWidth("0") + 8);  // capped at 40 characters
  const int32_t emptyList = Preferred(list).width;
  AddControlLine(list, "a rather long item of the list");
  UseFieldsFont();
  EXPECT_EQ(Preferred(list).width - emptyList,
            GfxTextWidth("a rather long item of the list") - 10 * GfxTextWidth("0"));
  EXPECT_EQ(Preferred(check).width, Preferred(radio).width);
  UseControlsFont();
  EXPECT_EQ(Preferred(check).width, GetThemeMetric(ThemeCheckSize) + 5 + GfxTextWidth("Sound") + 2);
  EXPECT_TRUE(SameRect(Preferred(bar), {0, 0, 16, 77}));
  EXPECT_TRUE(SameRect(Preferred(image), {0, 0, 24, 18}));
  RemoveControl(image);
  GfxFreeSprite(sprite);
}

// A chat's view stretches both ways and its field across, a button stays at
// the bottom right: through growing, shrinking below their sizes and back.
TEST_F(AutoLayoutTest, AnchorsKeepTheirDistancesThroughResizes) {
  const Control view = CreateTextView(window, 10, 10, 380, 250);
  const Control field = CreateTextField(window, 10, 264, 300, 26, 64);
  const Control send = CreateButton(window, 320, 264, 70, 26, "Send");
  ASSERT_EQ(SetControlAnchors(view, AnchorLeft | AnchorTop | AnchorRight | AnchorBottom), 1);
  ASSERT_EQ(SetControlAnchors(field, AnchorLeft | AnchorRight | AnchorBottom), 1);
  ASSERT_EQ(SetControlAnchors(send, AnchorRight | AnchorBottom), 1);
  EXPECT_EQ(GetControlAnchors(field), AnchorLeft | AnchorRight | AnchorBottom);
  struct Step {
    int32_t width, height;
    ControlRect view, field, send;
  };
  const Step steps[] = {
      {500, 400, {10, 10, 480, 350}, {10, 364, 400, 26}, {420, 364, 70, 26}},
      {60, 30, {10, 10, 40, 1}, {10, -6, 1, 26}, {-20, -6, 70, 26}},
      {400, 300, {10, 10, 380, 250}, {10, 264, 300, 26}, {320, 264, 70, 26}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.width) + " x " + std::to_string(step.height));
    ASSERT_EQ(ResizeScreenWindow(window, step.width, step.height), 1);
    EXPECT_TRUE(SameRect(RectOf(view), step.view)) << Show(RectOf(view));
    EXPECT_TRUE(SameRect(RectOf(field), step.field)) << Show(RectOf(field));
    EXPECT_TRUE(SameRect(RectOf(send), step.send)) << Show(RectOf(send));
    Frame();
  }
  // A move measures the distances anew.
  ASSERT_EQ(MoveControl(send, 300, 250, 70, 26), 1);
  ASSERT_EQ(ResizeScreenWindow(window, 420, 310), 1);
  EXPECT_TRUE(SameRect(RectOf(send), {320, 260, 70, 26})) << Show(RectOf(send));
  ASSERT_EQ(SetControlAnchors(view, 0), 1);
  ASSERT_EQ(ResizeScreenWindow(window, 400, 300), 1);
  EXPECT_TRUE(SameRect(RectOf(view), {10, 10, 400, 260})) << Show(RectOf(view));
}

// The player drags the frame's right and bottom edges: the view follows
// live, each step of the drag, and is drawn at its new size.
TEST_F(AutoLayoutTest, AnchorsFollowABorderDrag) {
  ScreenWindow* chat = OpenScreenWindow(100, 100, 200, 150, FlagTitleBar | FlagSizeable, "Chat");
  ASSERT_NE(chat, nullptr);
  const Control view = CreateTextView(chat, 4, 4, 192, 142);
  ASSERT_EQ(SetControlAnchors(view, AnchorLeft | AnchorTop | AnchorRight | AnchorBottom), 1);
  Frame();
  const int32_t right = GetWindowX(chat) + GetWindowOuterWidth(chat) - 1;
  const int32_t bottom = GetWindowY(chat) + GetWindowOuterHeight(chat) - 1;
  ASSERT_EQ(TestKitDrag(right, bottom - 40, right + 60, bottom - 40, 3), 1) << TestKitError();
  ASSERT_EQ(GetWindowClientWidth(chat), 260);
  EXPECT_TRUE(SameRect(RectOf(view), {4, 4, 252, 142})) << Show(RectOf(view));
  ASSERT_EQ(TestKitDrag(right + 30, bottom, right + 30, bottom + 50, 2), 1) << TestKitError();
  ASSERT_EQ(GetWindowClientHeight(chat), 200);
  EXPECT_TRUE(SameRect(RectOf(view), {4, 4, 252, 192})) << Show(RectOf(view));
  // The view's field color reaches its new bottom right corner on the screen.
  int32_t ox = 0, oy = 0;
  ASSERT_EQ(GetWindowClientOrigin(chat, &ox, &oy), 1);
  const int32_t x = GetWindowX(chat) + ox + 4 + 252 - 20;
  const int32_t y = GetWindowY(chat) + oy + 4 + 192 - 5;
  EXPECT_EQ(ScreenPixel(x, y), ControlColor(ControlColorField));
  CloseScreenWindow(chat);
}

TEST_F(AutoLayoutTest, WindowFitsItsContentsInPlace) {
  const LayoutBox root = GetWindowBox(window);
  const LayoutBox row = AddLayoutBox(root, BoxRow, 0, 0);
  AddToLayoutBox(row, Block(100, 30), 0);
  AddToLayoutBox(row, Block(50, 40), 0);
  AddToLayoutBox(root, Block(20, 20), CellFillAcross);
  const int32_t x = GetWindowX(window);
  const int32_t y = GetWindowY(window);
  ASSERT_EQ(FitWindowToContents(window), 1);
  // The row: 100 + 4 + 50 and 8 of padding each side inside and out.
  EXPECT_EQ(GetWindowClientWidth(window), 154 + 32);
  EXPECT_EQ(GetWindowClientHeight(window), 40 + 16 + 4 + 20 + 16);
  EXPECT_EQ(GetWindowX(window), x);
  EXPECT_EQ(GetWindowY(window), y);
  ControlRect rect = {};
  ASSERT_EQ(GetLayoutBoxRect(row, &rect), 1);
  EXPECT_TRUE(SameRect(rect, {8, 8, 170, 56})) << Show(rect);
  // Below a menu bar the box starts under it, and the fit counts it.
  const Control bar = CreateMenuBar(window);
  AddMenuBarMenu(bar, "File", CreateMenu(window));
  ASSERT_EQ(FitWindowToContents(window), 1);
  Frame();
  const ControlRect barRect = RectOf(bar);
  ASSERT_EQ(GetLayoutBoxRect(root, &rect), 1);
  EXPECT_EQ(rect.y, barRect.height);
  EXPECT_EQ(GetWindowClientHeight(window), barRect.height + 96);
}

// At twice the scale only what text decides moves: a text's width in units
// is rounded up from its pixels, so it may differ by a unit or so.
TEST_F(AutoLayoutTest, ScaleChangeMovesOnlyWhatTextDecides) {
  const LayoutBox root = GetWindowBox(window);
  const Control top = Block(40, 20);
  const LayoutBox row = AddLayoutBox(root, BoxRow, 0, 0);
  const Control label = CreateLabel(window, 0, 0, 1, 1, "Volume of the music", AlignLeft);
  const Control after = Block(30, 20);
  AddToLayoutBox(root, top, 0);
  AddToLayoutBox(row, label, 0);
  AddToLayoutBox(row, after, 0);
  Frame();
  const ControlRect topBefore = RectOf(top);
  const ControlRect labelBefore = RectOf(label);
  const ControlRect afterBefore = RectOf(after);
  ASSERT_EQ(SetUiScale(2), 1);
  Frame();
  const ControlRect labelNow = RectOf(label);
  EXPECT_TRUE(SameRect(RectOf(top), topBefore));
  EXPECT_TRUE(SameRect(labelNow, Preferred(label)) || labelNow.x == labelBefore.x);
  EXPECT_EQ(labelNow.width, Preferred(label).width);
  EXPECT_EQ(RectOf(after).x - afterBefore.x, labelNow.width - labelBefore.width);
  EXPECT_EQ(RectOf(after).width, 30);
  SetUiScale(1);
  Frame();
  EXPECT_TRUE(SameRect(RectOf(label), labelBefore));
}

// A still frame finds nothing to lay out or draw; a change lays out once.
TEST_F(AutoLayoutTest, StillFramesDoNothing) {
  const LayoutBox root = GetWindowBox(window);
  const Control label = CreateLabel(window, 0, 0, 1, 1, "Score", AlignLeft);
  AddToLayoutBox(root, label, 0);
  AddToLayoutBox(root, Block(30, 20), 0);
  Frame();
  Frame();
  const WindowLayout* layout = ControlsOf(window)->layout;
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->dirty, 0);
  EXPECT_EQ(Controls.anyDirty, 0);
  EXPECT_EQ(TestDrawChangedControls(), 0);
  SetControlText(label, "Score");  // the same text: laid out again, nothing moves
  Frame();
  EXPECT_EQ(layout->dirty, 0);
  EXPECT_EQ(TestDrawChangedControls(), 0);
}

// A callback removes controls of the box and closes a window; cells close
// up, and the handles of a closed window's boxes answer 0.
TEST_F(AutoLayoutTest, CallbacksMayRemoveAndClose) {
  const LayoutBox root = GetWindowBox(window);
  const Control button = CreateButton(window, 0, 0, 1, 1, "Remove");
  const Control below = Block(30, 20);
  AddToLayoutBox(root, button, 0);
  AddToLayoutBox(root, below, 0);
  Frame();
  const ControlRect buttonRect = RectOf(button);
  SetControlCallback(
      button, [](Control control, int32_t, void*) { RemoveControl(control); }, nullptr);
  ClickAt(buttonRect.x + 2, buttonRect.y + 2);
  EXPECT_EQ(GetControlType(button), 0);
  EXPECT_EQ(RectOf(below).y, 8);

  ScreenWindow* other = OpenScreenWindow(300, 200, 200, 100, FlagTitleBar, "Other");
  const LayoutBox box = AddLayoutBox(GetWindowBox(other), BoxRow, 0, 0);
  const Control closer = CreateButton(other, 0, 0, 1, 1, "Close");
  AddToLayoutBox(box, closer, 0);
  Frame();
  const ControlRect closerRect = RectOf(closer);
  SetControlCallback(
      closer, [](Control control, int32_t, void*) { CloseScreenWindow(GetControlWindow(control)); },
      nullptr);
  ASSERT_EQ(TestKitClick(GetWindowX(other) + 2 + closerRect.x + 2,
                         GetWindowY(other) + 20 + closerRect.y + 2, 1),
            1);
  ControlRect rect = {};
  EXPECT_EQ(GetLayoutBoxRect(box, &rect), 0);
  EXPECT_EQ(AddLayoutBox(box, BoxRow, 0, 0), 0);
  EXPECT_EQ(SetLayoutBoxSpacing(box, 1, 1), 0);
}

TEST_F(AutoLayoutTest, BadCallsAnswerZero) {
  const LayoutBox root = GetWindowBox(window);
  ASSERT_NE(root, 0u);
  EXPECT_EQ(GetWindowBox(window), root);
  EXPECT_EQ(GetWindowBox(nullptr), 0u);
  EXPECT_EQ(AddLayoutBox(0, BoxRow, 0, 0), 0u);
  EXPECT_EQ(AddLayoutBox(root, 0, 0, 0), 0u);
  EXPECT_EQ(AddLayoutBox(root, 4, 0, 0), 0u);
  EXPECT_EQ(AddLayoutBox(root, BoxGrid, 0, 0), 0u);
  EXPECT_EQ(AddLayoutBox(root, BoxGrid, -3, 0), 0u);
  EXPECT_EQ(AddLayoutBox(root, BoxGrid, 1001, 0), 0u);
  EXPECT_EQ(AddLayoutBox(root, BoxRow, 0, CellCenter | CellRight), 0u);
  EXPECT_EQ(AddLayoutBox(root, BoxRow, 0, 1 << 20), 0u);
  const Control block = Block(10, 10);
  EXPECT_EQ(AddToLayoutBox(root, 0, 0), 0);
  EXPECT_EQ(AddToLayoutBox(0, block, 0), 0);
  EXPECT_EQ(AddToLayoutBox(root, block, CellMiddle | CellBottom), 0);
  EXPECT_EQ(AddToLayoutBox(root, CreateMenu(window), 0), 0);
  EXPECT_EQ(AddToLayoutBox(root, CreateMenuBar(window), 0), 0);
  EXPECT_EQ(SetControlCell(block, 0, 0, 1), 0);  // in no box yet
  ASSERT_EQ(AddToLayoutBox(root, block, 0), block);
  EXPECT_EQ(SetControlCell(block, 0, -1, 1), 0);
  EXPECT_EQ(SetControlCell(block, 0, 1001, 1), 0);
  EXPECT_EQ(SetControlCell(block, 0, 0, 0), 0);
  EXPECT_EQ(SetControlCell(block, 0, 0, INT32_MAX), 1);
  EXPECT_EQ(SetLayoutBoxCell(root, 0, 0, 1), 0);  // the window's box is no cell
  EXPECT_EQ(SetLayoutBoxSpacing(root, -2, 0), 0);
  EXPECT_EQ(SetLayoutBoxSpacing(root, 0, 1001), 0);
  EXPECT_EQ(SetControlAnchors(block, AnchorLeft), 0);  // in a box
  EXPECT_EQ(SetControlAnchors(Block(5, 5), 16), 0);
  EXPECT_EQ(SetControlAnchors(0, AnchorLeft), 0);
  EXPECT_EQ(GetControlPreferredSize(0, nullptr, nullptr), 0);
  EXPECT_EQ(GetControlPreferredSize(block, nullptr, nullptr), 1);
  EXPECT_EQ(GetLayoutBoxRect(root, nullptr), 0);
  EXPECT_EQ(FitWindowToContents(nullptr), 0);
  EXPECT_EQ(RemoveFromLayoutBox(0), 0);
  EXPECT_EQ(RemoveLayoutBox(0), 0);

  // Another window's control stays out.
  ScreenWindow* other = OpenScreenWindow(0, 0, 100, 100, FlagTitleBar, "Other");
  EXPECT_EQ(AddToLayoutBox(root, CreateScrollBar(other, 0, 0, 5, 5, 1), 0), 0);
  EXPECT_EQ(FitWindowToContents(other), 0);  // no box
  CloseScreenWindow(other);

  // Nesting stops at its bound.
  LayoutBox inner = root;
  int32_t depth = 0;
  while (LayoutBox next = AddLayoutBox(inner, BoxColumn, 0, 0)) {
    inner = next;
    ++depth;
  }
  EXPECT_EQ(depth, LayoutMaxDepth);
  Frame();
}

// The last place wins; moving by rectangle or removing a box leaves the
// control where it stands, in no box.
TEST_F(AutoLayoutTest, PlacesChangeHands) {
  const LayoutBox root = GetWindowBox(window);
  const LayoutBox row = AddLayoutBox(root, BoxRow, 0, 0);
  const Control a = Block(10, 10);
  const Control b = Block(20, 10);
  AddToLayoutBox(root, a, 0);
  AddToLayoutBox(root, b, 0);
  ASSERT_EQ(AddToLayoutBox(row, a, 0), a);
  EXPECT_EQ(GetControlLayoutBox(a), row);
  EXPECT_TRUE(SameRect(RectOf(a), {16, 16, 10, 10}));
  EXPECT_TRUE(SameRect(RectOf(b), {8, 38, 20, 10}));
  ASSERT_EQ(MoveControl(b, 200, 200, 20, 10), 1);
  EXPECT_EQ(GetControlLayoutBox(b), 0u);
  ASSERT_EQ(RemoveLayoutBox(row), 1);
  EXPECT_EQ(GetControlLayoutBox(a), 0u);
  EXPECT_TRUE(SameRect(RectOf(a), {16, 16, 10, 10}));
  EXPECT_TRUE(SameRect(RectOf(b), {200, 200, 20, 10}));
  EXPECT_EQ(RemoveLayoutBox(row), 0);
  ASSERT_EQ(AddToLayoutBox(root, a, 0), a);
  ASSERT_EQ(RemoveFromLayoutBox(a), 1);
  EXPECT_EQ(RemoveFromLayoutBox(a), 0);
  // The window's own box can go too; a new one comes at the next ask.
  ASSERT_EQ(RemoveLayoutBox(root), 1);
  EXPECT_NE(GetWindowBox(window), root);
}

// Many cells, huge and zero sizes, and a window shrunk to nothing.
TEST_F(AutoLayoutTest, HugeCountsAndExtremeSizes) {
  const LayoutBox grid = AddLayoutBox(GetWindowBox(window), BoxGrid, 50, 0);
  SetLayoutBoxSpacing(grid, 0, 0);
  Control last = 0;
  for (int32_t i = 0; i < 5000; ++i) {
    last = Block(3, 2);
    ASSERT_EQ(AddToLayoutBox(grid, last, 0), last);
  }
  const Control huge = Block(INT32_MAX, INT32_MAX);
  AddToLayoutBox(GetWindowBox(window), huge, CellFill | CellGrow);
  SetControlCell(huge, CellFill, 1000, 1);
  Frame();
  EXPECT_TRUE(SameRect(RectOf(last), {8 + 49 * 3, 8 + 99 * 2, 3, 2})) << Show(RectOf(last));
  EXPECT_GE(RectOf(huge).width, 1);
  ASSERT_EQ(ResizeScreenWindow(window, 1, 1), 1);
  Frame();
  EXPECT_GE(RectOf(huge).width, 1);
  EXPECT_EQ(FitWindowToContents(window), 0);  // far too large a window to be made
  EXPECT_EQ(GetWindowClientWidth(window), 1);
}

}  // namespace
