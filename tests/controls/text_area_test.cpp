// The multi-line text field: its rows wrapped around each edit against the
// whole text wrapped again, typing and new lines, caret moves by keys and the
// mouse, selection, the clipboard, undo and redo, the view following the
// caret and the wheel and bar scrolling it, the picture, a long text, bad
// input and callbacks that take the control or its window away.
#include "controls/text_area.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "controls/text_clean.h"
#include "field_fixture.h"

namespace {

// As the field lays itself out: the text starts Inset from the box's left
// and Bevel from its top; the bar stands inside the bevel at the right and
// the text stops BarGap before it.
constexpr int32_t Inset = 4, Bevel = 2, Bar = 16, BarGap = 2;
constexpr int32_t AreaX = 10, AreaY = 10, AreaWidth = 300;
constexpr int32_t TextLeft = AreaX + Inset, TextTop = AreaY + Bevel;
constexpr int32_t TextWidth = AreaWidth - Bevel - Bar - BarGap - Inset;

constexpr uint32_t Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, Black = 0x000000;

int32_t Width(const char* text) {
  UseFieldsFont();
  return GfxTextWidth(text);
}

int32_t Offset(Control area) { return GetControlValue(area); }

class TextAreaTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    SetSoftwareCursor(0);
  }
  void TearDown() override {
    ResetTheme();
    FieldTest::TearDown();
  }

  // A focused field of that many whole rows at (AreaX, AreaY), and a
  // button after it in the Tab order.
  Control MakeArea(int32_t rows = 6, int32_t width = AreaWidth) {
    const Control area =
        CreateTextArea(window, AreaX, AreaY, width, 2 * Bevel + rows * LineHeight());
    EXPECT_NE(area, 0u);
    EXPECT_EQ(FocusControl(area), 1);
    SetControlCallback(area, CountEvents, &counts);
    if (after == 0) after = CreateButton(window, 320, 250, 60, 24, "After");
    if (spacer == 0) spacer = CreateLabel(window, 320, 200, 60, 20, "", AlignLeft);
    Frame();
    return area;
  }

  // A click on a label, so that the next press is not a double click's second.
  static void ForgetClick() { ClickAt(330, 205); }

  static void Chord(int32_t modifier, int32_t key) {
    TestKey(modifier, 1);
    TestKey(key, 1);
    TestKey(key, 0);
    TestKey(modifier, 0);
    Frame();
  }

  static void Chord2(int32_t first, int32_t second, int32_t key) {
    TestKey(first, 1);
    TestKey(second, 1);
    TestKey(key, 1);
    TestKey(key, 0);
    TestKey(second, 0);
    TestKey(first, 0);
    Frame();
  }

  static std::string Clipboard() {
    std::vector<char> text(8 << 20);
    SysGetClipboardText(text.data(), static_cast<int32_t>(text.size()));
    return text.data();
  }

  // The client point of a byte of a row's text: its left edge, mid-line.
  static int32_t RowY(int32_t row) { return TextTop + row * LineHeight() + LineHeight() / 2; }

  // The columns of a row where its whole line box is that color.
  static std::vector<int32_t> FullColumns(int32_t row, uint32_t color, int32_t from, int32_t to) {
    std::vector<int32_t> columns;
    const int32_t top = TextTop + row * LineHeight();
    for (int32_t x = from; x < to; ++x) {
      bool full = true;
      for (int32_t y = top; y < top + LineHeight() && full; ++y) full = ClientPixel(x, y) == color;
      if (full) columns.push_back(x);
    }
    return columns;
  }

  Counts counts;
  Control after = 0, spacer = 0;
};

// ---- The rows around an edit -------------------------------------------------------

std::string RandomText(std::mt19937& random, int32_t words) {
  static const char* const pieces[] = {"a",      "to", "the", "quick", "brown",       "€uro",
                                       "Привет", "  ", "\n",  "\n\n",  "jumpingover", "x"};
  std::string text;
  for (int32_t i = 0; i < words; ++i) {
    text += pieces[random() % (sizeof pieces / sizeof pieces[0])];
    if (random() % 3 != 0) text += ' ';
  }
  return text;
}

// Offsets at characters' starts.
int32_t Boundary(const std::string& text, int32_t at) {
  while (at > 0 && at < static_cast<int32_t>(text.size()) &&
         (static_cast<uint8_t>(text[at]) & 0xC0) == 0x80)
    --at;
  return at;
}

struct HeldText {
  std::string bytes;
  AreaText text() { return {bytes.data(), static_cast<int32_t>(bytes.size()), 0}; }
};

std::vector<int32_t> StartsOf(const AreaRows& rows) {
  return std::vector<int32_t>(rows.starts, rows.starts + rows.count);
}

// Whatever the edits, the rows kept around each one are the rows of the
// whole text wrapped anew, at widths from a character's to many words'.
TEST_F(TextAreaTest, RowsKeptAroundEditsAreTheRowsOfTheWholeTextWrappedAgain) {
  UseFieldsFont();
  std::mt19937 random(7);
  for (int32_t width : {1, 9, 40, 97, 250}) {
    HeldText held{RandomText(random, 120)};
    AreaRows rows = {};
    ASSERT_EQ(WrapAllRows(rows, held.text(), width), 1);
    for (int32_t step = 0; step < 300; ++step) {
      const int32_t length = static_cast<int32_t>(held.bytes.size());
      const int32_t at = Boundary(held.bytes, static_cast<int32_t>(random() % (length + 1)));
      const int32_t end =
          Boundary(held.bytes, std::min(length, at + static_cast<int32_t>(random() % 12)));
      const std::string inserted = random() % 2 ? RandomText(random, 1 + random() % 3) : "";
      held.bytes.replace(at, end - at, inserted);
      ASSERT_EQ(RewrapEdit(rows, held.text(), at, end - at, static_cast<int32_t>(inserted.size())),
                1);
      AreaRows fresh = {};
      ASSERT_EQ(WrapAllRows(fresh, held.text(), width), 1);
      ASSERT_EQ(StartsOf(rows), StartsOf(fresh))
          << "width " << width << ", step " << step << ": \"" << held.bytes << "\"";
      FreeRows(fresh);
    }
    FreeRows(rows);
  }
}

// A row ends at the last space that fits and a word too long for the width
// is cut where it overflows; newlines end rows, the last one an empty row.
TEST_F(TextAreaTest, RowsWrapAtSpacesCutLongWordsAndEndAtNewlines) {
  UseFieldsFont();
  struct Case {
    const char* text;
    int32_t width;
    std::vector<int32_t> starts;
  };
  const int32_t words = Width("alpha beta gamma");
  ASSERT_LE(Width("alpha "), Width("gamma "));
  ASSERT_GT(Width("beta gamma"), Width("gamma "));
  const Case cases[] = {
      {"alpha beta gamma", words, {0}},
      {"alpha beta gamma", words - 1, {0, 11}},
      {"alpha beta gamma", Width("gamma "), {0, 6, 11}},
      {"alpha   beta", Width("alpha "), {0, 8}},  // the spaces hang on the first row
      {"ab\ncd\n", 1000, {0, 3, 6}},
      {"\n\n", 1000, {0, 1, 2}},
      {"", 1000, {0}},
  };
  for (const Case& c : cases) {
    HeldText held{c.text};
    AreaRows rows = {};
    ASSERT_EQ(WrapAllRows(rows, held.text(), c.width), 1);
    EXPECT_EQ(StartsOf(rows), c.starts) << '"' << c.text << "\" at " << c.width;
    FreeRows(rows);
  }
  // A word wider than the row is cut where it overflows, every row full.
  HeldText held{"abcdefghijklmnopqrstuvwxyz"};
  AreaRows rows = {};
  ASSERT_EQ(WrapAllRows(rows, held.text(), Width("abcdefg")), 1);
  ASSERT_GT(rows.count, 3);
  for (int32_t r = 0; r + 1 < rows.count; ++r) {
    EXPECT_LE(
        GfxTextWidthBytes(held.bytes.c_str() + rows.starts[r], rows.starts[r + 1] - rows.starts[r]),
        Width("abcdefg"));
  }
  FreeRows(rows);
}

// Text from outside keeps its lines in one form and loses the rest of its
// control bytes, NULs among them; malformed bytes show as U+FFFD.
TEST_F(TextAreaTest, CleanedLinesKeepNewlinesAndDropOtherControlBytes) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"a\r\nb\rc\nd", "a\nb\nc\nd"},
      {"a\tb", "a b"},
      {std::string("a\0b\x01\x7F"
                   "c",
                   6),
       "abc"},
      {"\xC3(", "\xEF\xBF\xBD("},
      {"\r\n\r\n", "\n\n"},
      {"\n", "\n"},
  };
  for (const Case& c : cases) {
    char out[64] = {};
    const int32_t n = CleanLines(c.in.data(), static_cast<int32_t>(c.in.size()), out, 64);
    EXPECT_EQ(std::string(out, n), c.out);
  }
  // Cut to the room, never inside a character.
  char out[8] = {};
  EXPECT_EQ(std::string(out, CleanLines("ab\n€€€", 12, out, 8)), "ab\n€");
}

// ---- Typing -----------------------------------------------------------------------------

TEST_F(TextAreaTest, TypingEnterAndDeletingMakeAndJoinLines) {
  const Control area = MakeArea();
  Type("hello");
  Tap(KeyEnter);
  Type("world");
  EXPECT_STREQ(GetControlText(area), "hello\nworld");
  EXPECT_EQ(GetControlLineCount(area), 2);
  EXPECT_EQ(ControlChanged(area), 1);
  EXPECT_EQ(counts.changed, 3);
  Chord(KeyLeftCtrl, KeyHome);
  Tap(KeyEnd);
  Tap(KeyDelete);
  EXPECT_STREQ(GetControlText(area), "helloworld") << "Delete at the end of a line joins the next";
  Tap(KeyEnter);
  Tap(KeyEnter);
  EXPECT_STREQ(GetControlText(area), "hello\n\nworld");
  Tap(KeyBackspace);
  EXPECT_STREQ(GetControlText(area), "hello\nworld");
  Chord(KeyLeftCtrl, KeyBackspace);
  EXPECT_STREQ(GetControlText(area), "world") << "Ctrl+Backspace takes the word and the newline";
  EXPECT_EQ(ControlSubmitted(area), 0) << "Enter submits nothing";
}

TEST_F(TextAreaTest, TabAndEscapeLeaveTheFieldAndTheKeysOwnershipFollows) {
  const Control area = MakeArea();
  EXPECT_EQ(IsKeyboardOwnedByWindows(), 1);
  EXPECT_EQ(ControlsOwnArrows(), 1);
  Tap(KeyTab);
  EXPECT_EQ(GetFocusedControl(window), after);
  EXPECT_STREQ(GetControlText(area), "") << "Tab types nothing";
  EXPECT_EQ(ControlFocusLost(area), 1);
  EXPECT_EQ(counts.lost, 1);
  FocusControl(area);
  Frame();
  Tap(KeyEscape);
  EXPECT_EQ(GetFocusedControl(window), 0u);
  Type("x");
  EXPECT_STREQ(GetControlText(area), "");
}

TEST_F(TextAreaTest, InALayoutItAsksForATextViewsSize) {
  const Control area = MakeArea();
  const Control view = CreateTextView(window, 0, 200, 50, 50);
  int32_t width = 0, height = 0, viewWidth = 0, viewHeight = 0;
  ASSERT_EQ(GetControlPreferredSize(area, &width, &height), 1);
  ASSERT_EQ(GetControlPreferredSize(view, &viewWidth, &viewHeight), 1);
  EXPECT_EQ(width, viewWidth);
  EXPECT_EQ(height, viewHeight);
  EXPECT_NE(width, AreaWidth) << "not the size it was made with";
}

// ---- Caret moves ------------------------------------------------------------------------

// Up and Down keep to the column the caret had, through shorter rows; Home
// and End go along the row, with Ctrl to the text's ends; past the first row
// Up goes to the start and past the last Down to the end.
TEST_F(TextAreaTest, ArrowsHomeEndAndTheirCtrlFormsMoveTheCaret) {
  const Control area = MakeArea();
  SetControlText(area, "abcdef\nab\nabcdefgh");
  Frame();
  struct Step {
    int32_t modifier, key;
    int32_t caret;
  };
  const Step steps[] = {
      {0, KeyEnd, 6},
      {0, KeyDown, 9},
      {0, KeyDown, 16},  // back to column 6
      {0, KeyUp, 9},
      {0, KeyUp, 6},
      {0, KeyUp, 0},
      {0, KeyRight, 1},
      {KeyLeftCtrl, KeyEnd, 18},
      {0, KeyDown, 18},
      {0, KeyHome, 10},
      {KeyLeftCtrl, KeyHome, 0},
      {KeyLeftCtrl, KeyRight, 7},
      {KeyLeftCtrl, KeyLeft, 0},
  };
  for (const Step& step : steps) {
    if (step.modifier != 0) {
      Chord(step.modifier, step.key);
    } else {
      Tap(step.key);
    }
    EXPECT_EQ(Offset(area), step.caret) << "key " << step.key;
  }
}

// On a wrapped row End stops before the space the row wrapped at, and Down
// from there lands on the next row.
TEST_F(TextAreaTest, HomeAndEndGoAlongWrappedRows) {
  const char* text = "alpha beta gamma";
  const Control area = MakeArea(6, Width("alpha beta ") + AreaWidth - TextWidth);
  SetControlText(area, text);
  Frame();
  ASSERT_EQ(GetControlLineCount(area), 2);
  Tap(KeyEnd);
  EXPECT_EQ(Offset(area), 10);
  Tap(KeyDown);
  EXPECT_EQ(Offset(area), 16) << "the last row's end is the text's";
  Tap(KeyHome);
  EXPECT_EQ(Offset(area), 11);
}

TEST_F(TextAreaTest, PageKeysMoveTheCaretAndTheViewAPageOfRows) {
  const Control area = MakeArea(5);
  std::string text;
  for (int32_t i = 0; i < 40; ++i) text += "line " + std::to_string(i) + "\n";
  SetControlText(area, text.c_str());
  Frame();
  Tap(KeyPageDown);
  EXPECT_EQ(GetControlScroll(area), 5);
  EXPECT_EQ(Offset(area), static_cast<int32_t>(text.find("line 5")));
  Tap(KeyPageDown);
  Tap(KeyPageUp);
  EXPECT_EQ(Offset(area), static_cast<int32_t>(text.find("line 5")));
  EXPECT_EQ(GetControlScroll(area), 5);
  Chord(KeyLeftShift, KeyPageDown);
  Chord(KeyLeftCtrl, KeyC);
  EXPECT_EQ(Clipboard(), "line 5\nline 6\nline 7\nline 8\nline 9\n");
}

// ---- The mouse -------------------------------------------------------------------------------

TEST_F(TextAreaTest, AClickPlacesTheCaretOnItsRowAndADragSelectsAcrossRows) {
  const Control area = MakeArea();
  SetControlText(area, "first row\nsecond row\nthird");
  Frame();
  ClickAt(TextLeft + Width("sec"), RowY(1));
  EXPECT_EQ(Offset(area), 13);
  ForgetClick();
  FocusControl(area);
  // Right of a row's end: the row's end, not the next row's start.
  ClickAt(TextLeft + 250, RowY(0));
  EXPECT_EQ(Offset(area), 9);
  ForgetClick();
  // A press and a drag inside one frame.
  EXPECT_EQ(TestKitDragInFrame(ClientLeft + TextLeft + Width("fi"), ClientTop + RowY(0),
                               ClientLeft + TextLeft + Width("thi"), ClientTop + RowY(2)),
            1);
  Chord(KeyLeftCtrl, KeyC);
  EXPECT_EQ(Clipboard(), "rst row\nsecond row\nthi");
  ForgetClick();
  // Shift and a click extend from the caret.
  FocusControl(area);
  ClickAt(TextLeft, RowY(1));
  ForgetClick();
  TestKey(KeyLeftShift, 1);
  ClickAt(TextLeft + Width("thi"), RowY(2));
  TestKey(KeyLeftShift, 0);
  Frame();
  Chord(KeyLeftCtrl, KeyC);
  EXPECT_EQ(Clipboard(), "second row\nthi");
  // Below the last row: the end.
  ForgetClick();
  FocusControl(area);
  ClickAt(TextLeft + 5, RowY(5));
  EXPECT_EQ(Offset(area), 26);
}

TEST_F(TextAreaTest, ADoubleClickSelectsTheWordWithinItsLine) {
  const Control area = MakeArea();
  SetControlText(area, "one two\nthree, four");
  Frame();
  EXPECT_EQ(TestKitDoubleClick(ClientLeft + TextLeft + Width("th"), ClientTop + RowY(1)), 1);
  Chord(KeyLeftCtrl, KeyC);
  EXPECT_EQ(Clipboard(), "three");
  ForgetClick();
  FocusControl(area);
  EXPECT_EQ(TestKitDoubleClick(ClientLeft + TextLeft + Width("one t"), ClientTop + RowY(0)), 1);
  Chord(KeyLeftCtrl, KeyX);
  EXPECT_STREQ(GetControlText(area), "one \nthree, four");
}

// ---- The clipboard --------------------------------------------------------------------------

TEST_F(TextAreaTest, CutCopyAndPasteKeepLinesAndCleanWhatComesIn) {
  const Control area = MakeArea();
  Type("one");
  Tap(KeyEnter);
  Type("two");
  Chord(KeyLeftCtrl, KeyA);
  Chord(KeyLeftCtrl, KeyX);
  EXPECT_EQ(Clipboard(), "one\ntwo");
  EXPECT_STREQ(GetControlText(area), "");
  Chord(KeyLeftCtrl, KeyV);
  Chord(KeyLeftCtrl, KeyV);
  EXPECT_STREQ(GetControlText(area), "one\ntwoone\ntwo");
  ASSERT_EQ(SysSetClipboardText("a\r\nb\tc\x01\xC3("), 1);
  Chord(KeyLeftCtrl, KeyV);
  EXPECT_STREQ(GetControlText(area), "one\ntwoone\ntwoa\nb c\xEF\xBF\xBD(");
  // With nothing selected copying and cutting leave the clipboard alone.
  Chord(KeyLeftCtrl, KeyC);
  Chord(KeyLeftCtrl, KeyX);
  EXPECT_EQ(Clipboard(), "a\r\nb\tc\x01\xC3(");
}

// A paste of megabytes goes in whole and is one undo step; what would pass
// the most the field holds is cut.
TEST_F(TextAreaTest, HugePastesGoInUpToTheMost) {
  const Control area = MakeArea();
  std::string big;
  while (big.size() < (3u << 20)) big += "Some words of a long paste, and then a newline.\n";
  ASSERT_EQ(SysSetClipboardText(big.c_str()), 1);
  Chord(KeyLeftCtrl, KeyV);
  EXPECT_EQ(std::strlen(GetControlText(area)), big.size());
  EXPECT_EQ(GetControlScroll(area), GetControlLineCount(area) - 6) << "the caret in view";
  Chord(KeyLeftCtrl, KeyZ);
  EXPECT_STREQ(GetControlText(area), "");
  for (int32_t i = 0; i < 6; ++i) Chord(KeyLeftCtrl, KeyV);
  EXPECT_EQ(std::strlen(GetControlText(area)), static_cast<size_t>(kAreaMaxBytes));
  Type("x");
  EXPECT_EQ(std::strlen(GetControlText(area)), static_cast<size_t>(kAreaMaxBytes));
}

// ---- Undo and redo --------------------------------------------------------------------------

// Typing in a run is one step; a move, Enter, a deletion or a paste starts
// another; undo puts the caret and selection back; any edit ends redo.
TEST_F(TextAreaTest, UndoTakesBackEditsOneStepAtATimeAndRedoBringsThemBack) {
  const Control area = MakeArea();
  Type("hello");
  Type(" world");
  Tap(KeyEnter);
  Type("again");
  Chord(KeyLeftShift, KeyHome);
  Tap(KeyDelete);
  EXPECT_STREQ(GetControlText(area), "hello world\n");
  const char* const back[] = {"hello world\nagain", "hello world\n", "hello world", ""};
  for (const char* text : back) {
    Chord(KeyLeftCtrl, KeyZ);
    EXPECT_STREQ(GetControlText(area), text);
  }
  Chord(KeyLeftCtrl, KeyZ);
  EXPECT_STREQ(GetControlText(area), "") << "nothing more to undo";
  Chord(KeyLeftCtrl, KeyY);
  Chord2(KeyLeftCtrl, KeyLeftShift, KeyZ);
  EXPECT_STREQ(GetControlText(area), "hello world\n");
  Chord(KeyLeftCtrl, KeyY);
  EXPECT_STREQ(GetControlText(area), "hello world\nagain");
  Chord(KeyLeftCtrl, KeyZ);
  Chord(KeyLeftCtrl, KeyZ);
  EXPECT_EQ(Offset(area), 11) << "the caret where the undone edit began";
  Type("!");
  Chord(KeyLeftCtrl, KeyY);
  EXPECT_STREQ(GetControlText(area), "hello world!") << "the edit ended redo";
  // Undoing a deletion brings back the selection it took.
  Chord(KeyLeftCtrl, KeyA);
  Tap(KeyBackspace);
  Chord(KeyLeftCtrl, KeyZ);
  Chord(KeyLeftCtrl, KeyC);
  EXPECT_EQ(Clipboard(), "hello world!");
}

// ---- Scrolling ----------------------------------------------------------------------------

TEST_F(TextAreaTest, TheWheelAndTheBarScrollAndTheNextEditBringsTheCaretBack) {
  const Control area = MakeArea(5);
  std::string text;
  for (int32_t i = 0; i < 30; ++i) text += "row " + std::to_string(i) + "\n";
  SetControlText(area, text.c_str());
  Frame();
  EXPECT_EQ(GetControlLineCount(area), 31);
  EXPECT_EQ(TestKitWheel(ClientLeft + TextLeft + 20, ClientTop + RowY(1), -2), 1);
  EXPECT_EQ(GetControlScroll(area), 6);
  EXPECT_EQ(Offset(area), 0) << "the wheel moves only the view";
  // The bar's lower arrow.
  const int32_t barX = AreaX + AreaWidth - Bevel - Bar / 2;
  const int32_t barBottom = AreaY + 2 * Bevel + 5 * LineHeight() - Bevel - Bar / 2;
  ClickAt(barX, barBottom);
  EXPECT_EQ(GetControlScroll(area), 7);
  Type("x");
  EXPECT_EQ(GetControlScroll(area), 0) << "typing shows the caret";
  Chord(KeyLeftCtrl, KeyEnd);
  EXPECT_EQ(GetControlScroll(area), 31 - 5);
  EXPECT_EQ(SetControlScroll(area, 1000), 1);
  EXPECT_EQ(GetControlScroll(area), 26);
  EXPECT_EQ(SetControlScroll(area, -5), 1);
  EXPECT_EQ(GetControlScroll(area), 0);
  // A drag below the field selects on and scrolls down.
  ForgetClick();
  FocusControl(area);
  EXPECT_EQ(TestKitDrag(ClientLeft + TextLeft, ClientTop + RowY(0), ClientLeft + TextLeft,
                        ClientTop + RowY(9), 4),
            1);
  // Each move below it selects a row further on, which the view scrolls to.
  const std::string now = GetControlText(area);
  const int32_t row =
      static_cast<int32_t>(std::count(now.begin(), now.begin() + Offset(area), '\n'));
  EXPECT_GT(row, 4);
  EXPECT_EQ(GetControlScroll(area), row - 4);
  EXPECT_EQ(now[Offset(area) - 1], '\n') << "at the row's start, below the press";
}

// ---- The picture --------------------------------------------------------------------------

void UseTellingColors() {
  uint32_t colors[ControlColorCount] = {};
  colors[ControlColorField] = White;
  colors[ControlColorFieldText] = Black;
  colors[ControlColorSelection] = Blue;
  colors[ControlColorSelectionText] = Red;
  colors[ControlColorCaret] = Green;
  colors[ControlColorFace] = 0xC0C0C0;
  SetControlColors(colors);
}

TEST_F(TextAreaTest, TheCaretAndTheSelectionShowWhereTheyAreInTheirColors) {
  UseTellingColors();
  const Control area = MakeArea();
  Type("abc");
  Tap(KeyEnter);
  Type("de");
  const int32_t right = AreaX + AreaWidth - Bevel - Bar - BarGap;
  EXPECT_EQ(FullColumns(1, Green, TextLeft, right), std::vector<int32_t>{TextLeft + Width("de")});
  EXPECT_TRUE(FullColumns(0, Green, TextLeft, right).empty());
  // Up to column 2 of the first row, selecting back.
  Chord(KeyLeftShift, KeyUp);
  EXPECT_EQ(Offset(area), 2);
  EXPECT_EQ(FullColumns(0, Green, TextLeft, right), std::vector<int32_t>{TextLeft + Width("ab")});
  // The selection's highlight, read along the line box's top where no glyph
  // reaches: from "ab" (where the caret stands) to the row's end and a
  // little room for its newline, and "de" on the next row.
  std::vector<int32_t> firstRow;
  for (int32_t x = TextLeft; x < right; ++x)
    if (ClientPixel(x, TextTop) == Blue) firstRow.push_back(x);
  ASSERT_FALSE(firstRow.empty());
  EXPECT_EQ(firstRow.front(), TextLeft + Width("ab") + 1);
  EXPECT_GE(firstRow.back(), TextLeft + Width("abc"));
  EXPECT_EQ(static_cast<int32_t>(firstRow.size()), firstRow.back() - firstRow.front() + 1);
  bool redText = false;
  for (int32_t x = TextLeft; x < TextLeft + Width("de"); ++x)
    for (int32_t y = TextTop + LineHeight(); y < TextTop + 2 * LineHeight(); ++y)
      redText = redText || ClientPixel(x, y) == Red;
  EXPECT_TRUE(redText) << "selected text in the selection's text color";
  // Without the focus no caret and no highlight show.
  Tap(KeyTab);
  for (int32_t x = TextLeft; x < right; ++x) EXPECT_NE(ClientPixel(x, TextTop), Blue) << x;
  EXPECT_TRUE(FullColumns(0, Green, TextLeft, right).empty());
}

// Under a theme the box is the text field's part, the text inside its
// padding in its text color, the selection and the caret the theme's.
TEST_F(TextAreaTest, TheThemesTextFieldSelectionAndCaretDrawTheField) {
  const std::string theme =
      "version = 1\n[part text_field]\nfill = #203040\ntext = #F0E0D0\npadding = 6\n"
      "[part selection]\nfill = #0000FF\ntext = #FF0000\n[part caret]\nfill = #00FF00\n";
  ASSERT_EQ(LoadThemeFromBuffer(theme.c_str(), static_cast<int32_t>(theme.size()), nullptr), 1)
      << GetThemeError();
  const Control area = MakeArea();
  constexpr int32_t Pad = 6;
  EXPECT_EQ(ClientPixel(AreaX + 1, AreaY + 1), 0x403020u) << "the part's fill";
  bool caret = true;
  for (int32_t y = AreaY + Pad; y < AreaY + Pad + LineHeight(); ++y)
    caret = caret && ClientPixel(AreaX + Pad, y) == Green;
  EXPECT_TRUE(caret) << "the caret at the padding's corner";
  Type("Wide words");
  bool text = false;
  for (int32_t x = AreaX + Pad; x < AreaX + Pad + Width("Wide words"); ++x)
    for (int32_t y = AreaY + Pad; y < AreaY + Pad + LineHeight(); ++y)
      text = text || ClientPixel(x, y) == 0xD0E0F0u;
  EXPECT_TRUE(text) << "the text in the part's text color";
  Chord(KeyLeftCtrl, KeyA);
  EXPECT_EQ(ClientPixel(AreaX + Pad + 1, AreaY + Pad), 0xFF0000u) << "the theme's selection";
  ResetTheme();
  Frame();
  EXPECT_EQ(GetControlType(area), ControlTextArea);
}

// The input method's composition shows underlined at the caret, over the
// text and not in it, until it commits as typed text.
TEST_F(TextAreaTest, TheCompositionShowsAtTheCaretUntilCommitted) {
  UseTellingColors();
  const Control area = MakeArea();
  Type("ab");
  Tap(KeyEnter);
  SDL_Event e{};
  e.type = SDL_TEXTEDITING;
  SDL_strlcpy(e.edit.text, "xyz", sizeof e.edit.text);
  e.edit.start = 3;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  Frame();
  Frame();
  EXPECT_STREQ(GetControlText(area), "ab\n");
  const int32_t underline = TextTop + 2 * LineHeight() - 1;
  for (int32_t x = TextLeft; x < TextLeft + Width("xyz"); ++x)
    EXPECT_EQ(ClientPixel(x, underline), Green) << x;
  EXPECT_NE(ClientPixel(TextLeft + 1, TextTop + LineHeight() - 1), Green) << "not on the first row";
  SDL_strlcpy(e.edit.text, "", sizeof e.edit.text);
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  TestText("xyz");
  Frame();
  EXPECT_STREQ(GetControlText(area), "ab\nxyz");
  EXPECT_NE(ClientPixel(TextLeft + 1, underline), Green);
}

// ---- A long text --------------------------------------------------------------------------

// In a text of megabytes an edit in the middle keeps the rows as a fresh
// field wraps them, and the caret's row shows.
TEST_F(TextAreaTest, EditsInAMegabyteKeepTheRowsAFreshFieldHas) {
  const Control area = MakeArea();
  std::string text;
  for (int32_t i = 0; text.size() < (1u << 20); ++i)
    text += "Paragraph " + std::to_string(i) + " holds a few words that wrap at the width.\n";
  ASSERT_EQ(SetControlText(area, text.c_str()), 1);
  Frame();
  const int32_t rows = GetControlLineCount(area);
  EXPECT_GT(rows, 20000);
  ASSERT_EQ(SetControlValue(area, static_cast<int32_t>(text.size() / 2)), 1);
  Tap(KeyHome);
  Type("Many more words at the start of the row, which now takes two. ");
  Tap(KeyDown);
  Tap(KeyBackspace);
  const Control fresh = CreateTextArea(window, AreaX, 200, AreaWidth, 50);
  ASSERT_EQ(SetControlText(fresh, GetControlText(area)), 1);
  EXPECT_EQ(GetControlLineCount(area), GetControlLineCount(fresh));
  EXPECT_GT(GetControlLineCount(area), rows);
  const int32_t top = GetControlScroll(area);
  EXPECT_GT(top, rows / 3);
  Chord(KeyLeftCtrl, KeyZ);
  Chord(KeyLeftCtrl, KeyZ);
  EXPECT_EQ(GetControlText(area), text);
}

// ---- Bad input and hostile calls --------------------------------------------------------------

TEST_F(TextAreaTest, AnyBytesFromTheProgramOrTheKeysComeInClean) {
  const Control area = MakeArea();
  const char bad[] = "a\x80\xFF\xC3\n\x1B[2J\r\n\t\xF4\x90\x80\x80z";
  ASSERT_EQ(SetControlText(area, bad), 1);
  EXPECT_STREQ(GetControlText(area),
               "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\n[2J\n \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
               "\xEF\xBF\xBDz");
  EXPECT_EQ(Offset(area), 0);
  const std::string cleaned = GetControlText(area);
  Chord(KeyLeftCtrl, KeyZ);
  EXPECT_EQ(GetControlText(area), cleaned) << "no undo across a program's text";
  ASSERT_EQ(SetControlText(area, nullptr), 1);
  EXPECT_STREQ(GetControlText(area), "");
  TestText("\x01\xC3");
  TestText("\x7F");
  Frame();
  EXPECT_STREQ(GetControlText(area), "\xEF\xBF\xBD");
  // Caret offsets from the program are kept in the text, at a character's start.
  SetControlText(area, "€x");
  for (double value : {-5.0, 1.0, 2.0, 1e12}) {
    SetControlValue(area, static_cast<int32_t>(value > 1e9 ? INT32_MAX : value));
    const int32_t at = Offset(area);
    EXPECT_TRUE(at == 0 || at == 3 || at == 4) << at;
  }
  EXPECT_EQ(SetControlNumber(area, std::nan("")), 0);
  EXPECT_EQ(AddControlLine(area, "x"), 0);
  EXPECT_EQ(SetControlRange(area, 0, 1, 1), 0);
}

TEST_F(TextAreaTest, BadHandlesSizesAndFailedAllocationsGiveNoField) {
  EXPECT_EQ(CreateTextArea(nullptr, 0, 0, 50, 50), 0u);
  EXPECT_EQ(CreateTextArea(window, 0, 0, 0, 50), 0u);
  EXPECT_EQ(CreateTextArea(window, 0, 0, 50, -1), 0u);
  for (int64_t n = 1; n <= 4; ++n) {
    TestFailNth(FaultAlloc, n);
    const Control area = CreateTextArea(window, 0, 0, 50, 50);
    TestFailNth(FaultAlloc, 0);
    if (area != 0) {
      EXPECT_STREQ(GetControlText(area), "");
      EXPECT_EQ(GetControlLineCount(area), 1);
      RemoveControl(area);
    }
  }
  // Rows wrapped first when no memory is left: the field still has its row.
  const Control narrow = CreateTextArea(window, 0, 0, 4, 40);
  TestFailNth(FaultAlloc, 1);
  EXPECT_EQ(GetControlLineCount(narrow), 1);
  TestFailNth(FaultAlloc, 0);
  RemoveControl(narrow);
  // An edit that finds no memory changes nothing.
  const Control area = MakeArea();
  SetControlText(area, "kept");
  Chord(KeyLeftCtrl, KeyEnd);
  TestFailNth(FaultAlloc, 1);
  Type("abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnopqrstuvwxyz0123456789");
  TestFailNth(FaultAlloc, 0);
  Frame();
  EXPECT_EQ(std::string(GetControlText(area)).rfind("kept", 0), 0u);
}

TEST_F(TextAreaTest, ExtremePlacesAndSizesDrawEditAndScroll) {
  const Control area = MakeArea();
  SetControlText(area, "The quick brown fox\njumps over the lazy dog\n\nagain and again");
  DriveAtExtremes(area);
  for (const ControlRect& r : kExtremeRects) {
    ASSERT_EQ(MoveControl(area, r.x, r.y, r.width, r.height), 1);
    FocusControl(area);
    Type("ab");
    Tap(KeyEnter);
    Tap(KeyPageDown);
    Tap(KeyUp);
    Chord(KeyLeftShift, KeyHome);
    Tap(KeyBackspace);
  }
  EXPECT_EQ(GetControlType(area), ControlTextArea);
}

// A callback may remove the field or close its window while the frame still
// holds more of its input.
TEST_F(TextAreaTest, ACallbackMayRemoveTheFieldOrCloseTheWindow) {
  const Control area = MakeArea();
  RemoveOnEvent(area);
  QueueHeldInput(KeyEnter);
  Frame();
  EXPECT_EQ(GetControlType(area), 0);
  const Control second = MakeArea();
  CloseWindowOnEvent(second);
  ASSERT_EQ(SysSetClipboardText("pasted"), 1);
  TestKey(KeyLeftCtrl, 1);
  TestKey(KeyV, 1);
  TestKey(KeyV, 0);
  TestKey(KeyLeftCtrl, 0);
  TestText("x");
  Frame();
  EXPECT_EQ(GetControlType(second), 0);
  Frame();
}

// ---- The pad ----------------------------------------------------------------------------------

// Up and down on the pad move the caret a row; from the last row on the
// focus moves to the control below.
TEST_F(TextAreaTest, ThePadMovesTheCaretByRowsThenTheFocusOn) {
  const Control area = MakeArea(3);
  SetControlText(area, "one\ntwo");
  ASSERT_EQ(TestKitAttachPad(), 1);
  EXPECT_EQ(TestKitTapPad(PadDown), 1);
  EXPECT_EQ(Offset(area), 4);
  EXPECT_EQ(TestKitTapPad(PadDown), 1);
  EXPECT_EQ(Offset(area), 7);
  EXPECT_EQ(GetFocusedControl(window), area);
  EXPECT_EQ(TestKitTapPad(PadDown), 1);
  EXPECT_EQ(GetFocusedControl(window), after);
  EXPECT_EQ(TestKitDetachPad(), 1);
}

}  // namespace

// Too narrow for any text, and empty, a field still has its one row.
TEST_F(TextAreaTest, AFieldTooNarrowForTextHasItsOneRow) {
  for (const int32_t width : {1, 4, 20, 2 * BarThickness}) {
    SCOPED_TRACE(width);
    const Control area = CreateTextArea(window, 0, 0, width, 40);
    ASSERT_NE(area, 0u);
    EXPECT_EQ(GetControlLineCount(area), 1);
    SetControlText(area, "");
    EXPECT_EQ(GetControlLineCount(area), 1);
    SetControlText(area, "a b");
    EXPECT_GE(GetControlLineCount(area), 1);
    SetControlText(area, "");
    EXPECT_EQ(GetControlLineCount(area), 1);
    EXPECT_EQ(GetControlScroll(area), 0);
    RemoveControl(area);
  }
}
