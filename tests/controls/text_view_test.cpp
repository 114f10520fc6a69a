// The text view: following the bottom and stopping when the user scrolls
// up, by the wheel and by the bar; the oldest lines dropped past the bound;
// wrapping of multi-byte text by measured width, again when the width
// changes; the whole text; lines and wrapping that find no memory. What a
// view shows is compared with a second view given the rows it should show,
// one line each.
#include <algorithm>
#include <string>
#include <vector>

#include "field_fixture.h"

namespace {

constexpr int32_t ViewX = 10;
constexpr int32_t ViewY = 10;
constexpr int32_t ViewWidth = 200;
constexpr int32_t Shown = 5;

class TextViewTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    view = CreateTextView(window, ViewX, ViewY, ViewWidth, FieldHeight(Shown));
    reference = CreateTextView(window, ViewX, ViewY + FieldHeight(Shown) + 10, ViewWidth,
                               FieldHeight(Shown));
  }
  static std::string Line(int32_t n) { return "line " + std::to_string(n); }
  static void AddLines(Control to, int32_t from, int32_t end) {
    for (int32_t n = from; n < end; ++n) ASSERT_EQ(AddControlLine(to, Line(n).c_str()), 1);
  }
  // The reference shows these rows, and the view shows the same.
  ::testing::AssertionResult Shows(const std::vector<std::string>& rows) const {
    ClearControlLines(reference);
    for (const std::string& row : rows) AddControlLine(reference, row.c_str());
    Frame();
    return SameRows(view, reference);
  }
  ::testing::AssertionResult ShowsLines(int32_t from, int32_t end) const {
    std::vector<std::string> rows;
    for (int32_t n = from; n < end; ++n) rows.push_back(Line(n));
    return Shows(rows);
  }
  // The mouse over the view's bar, where its picture leaves the rows alone.
  static void HoverBar(int32_t y) { HoverAt(ClientLeft + ViewX + ViewWidth - 10, ClientTop + y); }
  static void Wheel(int32_t notches) {
    TestMouseWheel(notches);
    Frame();
  }

  Control view = 0;
  Control reference = 0;
};

TEST_F(TextViewTest, FollowsTheBottomAsLinesCome) {
  AddLines(view, 0, 20);
  EXPECT_TRUE(ShowsLines(15, 20));
  AddLines(view, 20, 22);
  EXPECT_TRUE(ShowsLines(17, 22));
}

TEST_F(TextViewTest, StopsFollowingWhenTheWheelScrollsUpAndFollowsAgainAtTheBottom) {
  AddLines(view, 0, 20);
  HoverBar(ViewY + 40);
  Wheel(1);
  EXPECT_TRUE(ShowsLines(12, 17)) << "three rows up";
  AddLines(view, 20, 25);
  EXPECT_TRUE(ShowsLines(12, 17)) << "the user's place holds";
  Wheel(-1);
  Wheel(-1);
  EXPECT_TRUE(ShowsLines(18, 23));
  AddLines(view, 25, 26);
  EXPECT_TRUE(ShowsLines(18, 23)) << "not yet at the bottom";
  TestMouseWheel(-1);
  TestMouseWheel(-1);
  Wheel(-1);
  EXPECT_TRUE(ShowsLines(21, 26));
  AddLines(view, 26, 28);
  EXPECT_TRUE(ShowsLines(23, 28)) << "following again";
}

// The program reads and sets the row at the top, wrapped rows counted and
// kept in range; set above the bottom the view stays put as lines come, set
// at the bottom it follows again.
TEST_F(TextViewTest, TheProgramReadsAndSetsTheRowAtTheTop) {
  EXPECT_EQ(GetControlScroll(view), 0) << "empty";
  AddLines(view, 0, 20);
  EXPECT_EQ(GetControlScroll(view), 15) << "following, before any drawing";
  ASSERT_EQ(SetControlScroll(view, 4), 1);
  EXPECT_EQ(GetControlScroll(view), 4);
  EXPECT_TRUE(ShowsLines(4, 9));
  AddLines(view, 20, 22);
  EXPECT_TRUE(ShowsLines(4, 9)) << "the program's place holds";
  ASSERT_EQ(SetControlScroll(view, -10), 1);
  EXPECT_EQ(GetControlScroll(view), 0);
  ASSERT_EQ(SetControlScroll(view, INT32_MAX), 1);
  EXPECT_EQ(GetControlScroll(view), 17);
  AddLines(view, 22, 23);
  EXPECT_EQ(GetControlScroll(view), 18) << "following again";
  EXPECT_TRUE(ShowsLines(18, 23));
  // A line that wraps into three rows counts three.
  ClearControlLines(view);
  AddControlLine(view, std::string(60, 'w').c_str());
  AddLines(view, 0, 5);
  Frame();
  EXPECT_GT(GetControlScroll(view), 1);
  EXPECT_EQ(SetControlScroll(view, 1), 1);
  EXPECT_EQ(GetControlScroll(view), 1);
}

TEST_F(TextViewTest, TheBarScrollsAndDraggingItsThumbToTheEndFollowsAgain) {
  AddLines(view, 0, 20);
  Frame();
  const int32_t barTop = ViewY + Bevel;
  ClickAt(ViewX + ViewWidth - 10, barTop + 4);  // the up arrow
  EXPECT_TRUE(ShowsLines(14, 19));
  AddLines(view, 20, 21);
  EXPECT_TRUE(ShowsLines(14, 19));
  // 21 rows, 5 shown: position 14 of 16; the thumb as scroll_model.h lays it out.
  const int32_t inside = FieldHeight(Shown) - 2 * Bevel - 2 * BarThickness - 2 * Bevel;
  const int32_t thumb = std::max(inside * 5 / 21, 8);
  const int32_t start = BarThickness + Bevel + (inside - thumb) * 14 / 16;
  MoveMouseTo(ClientLeft + ViewX + ViewWidth - 10, ClientTop + barTop + start + 2);
  TestMouseButton(1, 1);
  TestMouseMotion(0, 300);
  TestMouseButton(1, 0);
  Frame();
  EXPECT_TRUE(ShowsLines(16, 21));
  AddLines(view, 21, 22);
  EXPECT_TRUE(ShowsLines(17, 22));
}

TEST_F(TextViewTest, KeepsTheLastThousandLinesAndAScrolledPlaceAsTheOldestGo) {
  AddLines(view, 0, 1000);
  HoverBar(ViewY + 40);
  Wheel(1);
  EXPECT_TRUE(ShowsLines(992, 997));
  AddLines(view, 1000, 1003);
  EXPECT_EQ(GetControlLineCount(view), 1000);
  EXPECT_TRUE(ShowsLines(992, 997)) << "the rows stay as the three oldest go";
  const std::string text = GetControlText(view);
  EXPECT_EQ(text.substr(0, 7), "line 3\n");
  EXPECT_EQ(text.substr(text.size() - 10), "\nline 1002");
}

// ---- Wrapping -------------------------------------------------------------------------

// A view whose rows have room for that text and one pixel more, which no
// character fits in: its bevels, indents and bar take 24 pixels.
int32_t WidthFor(const std::string& row) { return GfxTextWidth(row.c_str()) + 1 + 24; }

std::string Repeat(const std::string& unit, int32_t times, const std::string& between = "") {
  std::string text;
  for (int32_t i = 0; i < times; ++i) text += (i > 0 ? between : "") + unit;
  return text;
}

struct WrapCase {
  const char* name;
  std::string unit, between;
  int32_t perRow, units;
};

TEST_F(TextViewTest, LongLinesWrapByMeasuredWidthAtSpacesOrBetweenCharacters) {
  const WrapCase cases[] = {
      {"two- and three-byte characters, no space", "ж€", "", 6, 20},
      {"words at spaces", "αβγδ", " ", 3, 10},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string row = Repeat(c.unit, c.perRow, c.between) + c.between;
    const int32_t width = WidthFor(row);
    MoveControl(view, ViewX, ViewY, width, FieldHeight(Shown));
    MoveControl(reference, ViewX, ViewY + FieldHeight(Shown) + 10, width, FieldHeight(Shown));
    SetControlText(view, Repeat(c.unit, c.units, c.between).c_str());
    std::vector<std::string> rows;
    for (int32_t done = 0; done < c.units; done += c.perRow) {
      rows.push_back(Repeat(c.unit, std::min(c.perRow, c.units - done), c.between));
    }
    EXPECT_TRUE(Shows(rows));
  }
}

TEST_F(TextViewTest, ANewWidthWrapsTheLinesAgain) {
  const std::string unit = "ж€";
  AddControlLine(view, Repeat(unit, 18).c_str());
  MoveControl(view, ViewX, ViewY, WidthFor(Repeat(unit, 6)), FieldHeight(Shown));
  Frame();
  const int32_t wider = WidthFor(Repeat(unit, 9));
  MoveControl(view, ViewX, ViewY, wider, FieldHeight(Shown));
  MoveControl(reference, ViewX, ViewY + FieldHeight(Shown) + 10, wider, FieldHeight(Shown));
  EXPECT_TRUE(Shows({Repeat(unit, 9), Repeat(unit, 9)}));
}

TEST_F(TextViewTest, NewlinesInALineStartRows) {
  AddControlLine(view, "first\nsecond");
  AddControlLine(view, "\nafter an empty row\n");
  AddControlLine(view, "last");
  // Six rows, of which the bottom five show.
  EXPECT_TRUE(Shows({"second", "", "after an empty row", "", "last"}));
}

TEST_F(TextViewTest, AnySizeDrawsAndTakesInput) {
  for (int32_t n = 0; n < 100; ++n) AddControlLine(view, Repeat("ж€ word ", n).c_str());
  DriveAtExtremes(view);
  EXPECT_EQ(GetControlLineCount(view), 100);
}

// ---- The whole text -----------------------------------------------------------------------

TEST_F(TextViewTest, TheWholeTextIsTheLinesJoinedByNewlines) {
  EXPECT_STREQ(GetControlText(view), "");
  EXPECT_EQ(SetControlText(view, "first\nsecond"), 1);
  EXPECT_EQ(GetControlLineCount(view), 1);
  EXPECT_EQ(AddControlLine(view, "third"), 1);
  EXPECT_EQ(AddControlLine(view, nullptr), 1);
  EXPECT_STREQ(GetControlText(view), "first\nsecond\nthird\n");
  EXPECT_EQ(GetControlLineCount(view), 3);
  EXPECT_EQ(SetControlText(view, "anew"), 1);
  EXPECT_STREQ(GetControlText(view), "anew");
  EXPECT_EQ(SetControlText(view, ""), 1);
  EXPECT_EQ(GetControlLineCount(view), 0);
  EXPECT_EQ(SetControlText(view, "x"), 1);
  EXPECT_EQ(SetControlText(view, nullptr), 1);
  EXPECT_STREQ(GetControlText(view), "");
  AddLines(view, 0, 3);
  EXPECT_EQ(ClearControlLines(view), 1);
  EXPECT_EQ(GetControlLineCount(view), 0);
  EXPECT_STREQ(GetControlText(view), "");
  EXPECT_STREQ(GetControlLine(view, 0), "");
  EXPECT_EQ(SetControlValue(view, 3), 0);
}

TEST_F(TextViewTest, ALineOfMoreThanOneMebibyteIsRefused) {
  const std::string most(size_t{1} << 20, 'a');
  EXPECT_EQ(AddControlLine(view, most.c_str()), 1);
  EXPECT_EQ(AddControlLine(view, (most + "a").c_str()), 0);
  EXPECT_EQ(SetControlText(view, (most + "a").c_str()), 0);
  EXPECT_EQ(GetControlLineCount(view), 1);
  Frame();
}

// ---- Memory running out -----------------------------------------------------------------------

TEST_F(TextViewTest, ALineThatFindsNoMemoryLeavesTheTextAsItWas) {
  struct Case {
    int32_t lines;    // before
    int64_t failing;  // which allocation of the call fails
  };
  // The copy comes first; at 16 lines the array's doubling follows.
  for (const Case& c : {Case{5, 1}, Case{16, 1}, Case{16, 2}}) {
    ClearControlLines(view);
    AddLines(view, 0, c.lines);
    const std::string before = GetControlText(view);
    TestFailNth(FaultAlloc, c.failing);
    EXPECT_EQ(AddControlLine(view, "more"), 0);
    EXPECT_EQ(GetControlText(view), before);
    EXPECT_EQ(GetControlLineCount(view), c.lines);
    EXPECT_EQ(AddControlLine(view, "more"), 1);
  }
  TestFailNth(FaultAlloc, 1);
  EXPECT_EQ(SetControlText(view, "other"), 0);
  EXPECT_EQ(GetControlLineCount(view), 17);
}

TEST_F(TextViewTest, RowsThatFindNoMemoryWhenDrawnWrapAtTheNextFrame) {
  const std::string unit = "ж€";
  const int32_t width = WidthFor(Repeat(unit, 6));
  MoveControl(view, ViewX, ViewY, width, FieldHeight(Shown));
  MoveControl(reference, ViewX, ViewY + FieldHeight(Shown) + 10, width, FieldHeight(Shown));
  AddControlLine(reference, Repeat(unit, 6).c_str());
  AddControlLine(reference, Repeat(unit, 6).c_str());
  Frame();
  AddControlLine(view, Repeat(unit, 12).c_str());
  TestFailNth(FaultAlloc, 1);  // the frame's first allocation: the rows' starts
  Frame();
  EXPECT_FALSE(SameRows(view, reference)) << "drawn on one row";
  Frame();
  EXPECT_TRUE(SameRows(view, reference));
}

}  // namespace
