// The text field in a window, driven through the frame: typing, the keys it
// keeps and the ones it leaves to the program, the clipboard, the limit,
// Enter and Escape, the mouse, the caret's place and blink and the picture
// read from the screen, the input method's composition, and hostile calls.
// The editing operations themselves have their table in text_edit_test.cpp.
#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "controls_fixture.h"

namespace {

// As the field draws: the text starts this far inside the box, the line box
// is centred in its height and the view is the box less the inset each side.
constexpr int32_t Inset = 4;
constexpr int32_t FieldX = 10, FieldY = 10, FieldWidth = 200, FieldHeight = 24;
constexpr int32_t View = FieldWidth - 2 * Inset;
constexpr int32_t MostCharacters = 256;  // the largest limit a field takes

constexpr uint32_t Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000;
constexpr uint32_t Black = 0x000000;

// Colors whose blends with each other a glyph's edge cannot mistake for the
// caret: black text on white, red text on a blue selection, a green caret.
void UseTellingColors() {
  uint32_t colors[ControlColorCount] = {};
  colors[ControlColorField] = White;
  colors[ControlColorFieldText] = Black;
  colors[ControlColorSelection] = Blue;
  colors[ControlColorSelectionText] = Red;
  colors[ControlColorCaret] = Green;
  SetControlColors(colors);
}

int32_t Width(const std::string& text, size_t bytes) {
  GfxSetFont(nullptr);
  return GfxTextWidthBytes(text.c_str(), static_cast<int32_t>(bytes));
}

int32_t LineHeight() {
  GfxSetFont(nullptr);
  return GfxTextLineHeight();
}

int32_t LineTop() { return FieldY + (FieldHeight - LineHeight()) / 2; }

// How far a text whose caret is at its end is scrolled: the caret in the
// view's last column, or none when it all fits.
int32_t ScrollAtEnd(const std::string& text) {
  const int32_t most = Width(text, text.size()) + 1 - View;
  return most > 0 ? most : 0;
}

// An input method's composition as the desktop sends it: start and length
// in characters.
void Compose(const char* text, int32_t start, int32_t length) {
  SDL_Event e{};
  e.type = SDL_TEXTEDITING;
  SDL_strlcpy(e.edit.text, text, sizeof e.edit.text);
  e.edit.start = start;
  e.edit.length = length;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
}

class TextFieldTest : public ControlsTest {
 protected:
  // The program shows the system's cursor, so that none covers the caret.
  void SetUp() override {
    ControlsTest::SetUp();
    SetSoftwareCursor(0);
  }

  // A focused field at (FieldX, FieldY) holding at most limit characters.
  Control MakeField(int32_t limit = MostCharacters) {
    const Control field = CreateTextField(window, FieldX, FieldY, FieldWidth, FieldHeight, limit);
    EXPECT_NE(field, 0u);
    EXPECT_EQ(FocusControl(field), 1);
    SetControlCallback(field, CountEvents, &counts);
    if (spacer == 0) spacer = CreateLabel(window, 300, 250, 50, 20, "", AlignLeft);
    Frame();
    return field;
  }

  // A click elsewhere, so that the next press on the field is not a double click.
  static void ForgetClick() { ClickAt(310, 260); }

  // A key with a modifier held, all between two frames.
  static void Chord(int32_t modifier, int32_t key) {
    TestKey(modifier, 1);
    TestKey(key, 1);
    TestKey(key, 0);
    TestKey(modifier, 0);
    Frame();
  }

  static std::string Clipboard() {
    char text[4096];
    SysGetClipboardText(text, sizeof text);
    return text;
  }

  // The columns of the field's text area (client coordinates) where the
  // whole line box is caret-colored.
  static std::vector<int32_t> CaretColumns() {
    std::vector<int32_t> columns;
    const int32_t top = LineTop(), height = LineHeight();
    for (int32_t x = FieldX + Inset; x < FieldX + FieldWidth - Inset; ++x) {
      bool caret = true;
      for (int32_t y = top; y < top + height && caret; ++y) caret = ClientPixel(x, y) == Green;
      if (caret) columns.push_back(x);
    }
    return columns;
  }
  static std::vector<int32_t> CaretAt(int32_t offset) { return {FieldX + Inset + offset}; }

  Counts counts;
  Control spacer = 0;
};

// ---- Typing ------------------------------------------------------------------

TEST_F(TextFieldTest, TypingInsertsAndEachRepeatOfBackspaceDeletesOneMore) {
  const Control field = MakeField();
  Type("hello");
  EXPECT_STREQ(GetControlText(field), "hello");
  EXPECT_EQ(ControlChanged(field), 1);
  EXPECT_EQ(counts.changed, 1);
  TestKey(KeyBackspace, 1);
  TestKeyRepeat(KeyBackspace);
  TestKeyRepeat(KeyBackspace);
  TestKey(KeyBackspace, 0);
  Frame();
  EXPECT_STREQ(GetControlText(field), "he");
  EXPECT_EQ(counts.changed, 4) << "each deletion tells";
  // Held on past the start: the repeats that find nothing to delete tell nothing.
  TestKey(KeyBackspace, 1);
  TestKeyRepeat(KeyBackspace);
  TestKeyRepeat(KeyBackspace);
  TestKeyRepeat(KeyBackspace);
  TestKey(KeyBackspace, 0);
  Frame();
  EXPECT_STREQ(GetControlText(field), "");
  EXPECT_EQ(counts.changed, 6);
}

TEST_F(TextFieldTest, TheCaretStandsAfterTheMeasuredCharacters) {
  UseTellingColors();
  const Control field = MakeField();
  const std::string text = "€ Привет";
  Type(text.c_str());
  EXPECT_EQ(GetControlText(field), text);
  EXPECT_EQ(CaretColumns(), CaretAt(Width(text, text.size())));
  Tap(KeyHome);
  EXPECT_EQ(CaretColumns(), CaretAt(0));
  Tap(KeyRight);
  EXPECT_EQ(CaretColumns(), CaretAt(Width(text, 3))) << "past the 3 bytes of the euro sign";
  Chord(KeyLeftCtrl, KeyRight);
  EXPECT_EQ(CaretColumns(), CaretAt(Width(text, 4))) << "at the start of the next word";
  Tap(KeyRight);
  EXPECT_EQ(CaretColumns(), CaretAt(Width(text, 6))) << "past the 2 bytes of a Cyrillic letter";
}

TEST_F(TextFieldTest, TheLimitCountsCharactersNotBytes) {
  const Control field = MakeField(3);
  Type("€€€€");
  EXPECT_STREQ(GetControlText(field), "€€€");
  EXPECT_EQ(counts.changed, 1);
  Type("x");
  EXPECT_STREQ(GetControlText(field), "€€€");
  EXPECT_EQ(counts.changed, 1) << "a full field changes nothing and tells nothing";
  Tap(KeyBackspace);
  Type("😀😀");
  EXPECT_STREQ(GetControlText(field), "€€😀");
}

// ---- Keys the field keeps and keys it leaves ---------------------------------------

struct ProgramKeys {
  std::vector<int32_t> downs;
};

int32_t HearKeys(ScreenWindow*, const WindowInput* input, void* data) {
  if (input->type == WindowEventKeyDown)
    static_cast<ProgramKeys*>(data)->downs.push_back(input->scanCode);
  return 1;
}

TEST_F(TextFieldTest, KeysTheFieldDoesNotUseReachTheProgram) {
  ProgramKeys heard;
  SetWindowInputHandler(window, HearKeys, &heard);
  SetWindowKeyInput(window, 1);
  const Control field = MakeField();
  SetControlText(field, "abc");
  struct Case {
    const char* name;
    int32_t modifier;  // 0 for none
    int32_t key;
    bool reaches;
  };
  const Case cases[] = {
      {"F5", 0, KeyF5, true},
      {"Up", 0, KeyUp, true},
      {"Page Down", 0, KeyPageDown, true},
      {"Ctrl+S", KeyLeftCtrl, KeyS, true},
      {"a letter: its text follows", 0, KeyA, false},
      {"a digit", 0, Key5, false},
      {"Space", 0, KeySpace, false},
      {"a shifted letter", KeyLeftShift, KeyQ, false},
      {"Left", 0, KeyLeft, false},
      {"Home", 0, KeyHome, false},
      {"Ctrl+A", KeyLeftCtrl, KeyA, false},
      {"Ctrl+C", KeyRightCtrl, KeyC, false},
      {"Delete", 0, KeyDelete, false},
  };
  for (const Case& c : cases) {
    heard.downs.clear();
    if (c.modifier != 0) {
      Chord(c.modifier, c.key);
    } else {
      Tap(c.key);
    }
    const bool reached =
        std::find(heard.downs.begin(), heard.downs.end(), c.key) != heard.downs.end();
    EXPECT_EQ(reached, c.reaches) << c.name;
    EXPECT_EQ(ControlsUsedKeys(), c.reaches ? 0 : 1) << c.name;
  }
}

TEST_F(TextFieldTest, EnterSubmitsOnceHoweverLongItIsHeld) {
  const Control field = MakeField();
  Type("go");
  for (int32_t key : {KeyEnter, KeyPadEnter}) {
    counts.submitted = 0;
    TestKey(key, 1);
    TestKeyRepeat(key);
    TestKeyRepeat(key);
    TestKey(key, 0);
    Frame();
    EXPECT_EQ(counts.submitted, 1) << key;
    EXPECT_EQ(ControlSubmitted(field), 1);
    EXPECT_EQ(GetFocusedControl(window), field) << "the field keeps the focus";
    EXPECT_STREQ(GetControlText(field), "go");
  }
}

// Lines typed with their Enters faster than the frames go: each line is the
// line at its Enter, read through the latch after the frame or in the
// callback, and what came after the last Enter starts the next line.
struct Submitted {
  std::vector<std::string> lines;
};

void TakeLine(Control field, int32_t event, void* data) {
  if (event != ControlEventSubmitted) return;
  static_cast<Submitted*>(data)->lines.push_back(GetControlText(field));
  SetControlText(field, "");
}

void EnterBetweenFrames() {
  TestKey(KeyEnter, 1);
  TestKey(KeyEnter, 0);
}

TEST_F(TextFieldTest, LinesTypedWithinOneFrameAreSubmittedOneByOneAsTheyStoodAtEnter) {
  for (const bool byCallback : {false, true}) {
    const Control field = MakeField();
    Submitted got;
    if (byCallback) SetControlCallback(field, TakeLine, &got);
    TestText("one");
    EnterBetweenFrames();
    TestText("two");
    EnterBetweenFrames();
    TestText("three");
    EnterBetweenFrames();
    TestText("fou");
    for (int32_t frame = 0; frame < 5; ++frame) {
      Frame();
      // The guide's pattern: the latch, then the text, then an empty line.
      if (!byCallback && ControlSubmitted(field) != 0) TakeLine(field, ControlEventSubmitted, &got);
    }
    EXPECT_EQ(got.lines, (std::vector<std::string>{"one", "two", "three"})) << byCallback;
    EXPECT_STREQ(GetControlText(field), "fou") << byCallback;
    RemoveControl(field);
  }
}

// The keys after Enter keep the modifiers as the keys before them left
// them, though the next frame starts with Shift down: Home only moves.
TEST_F(TextFieldTest, KeysAfterEnterKeepTheModifiersTheyCameWith) {
  const Control field = MakeField();
  TestText("ab");
  EnterBetweenFrames();
  TestKey(KeyHome, 1);
  TestKey(KeyHome, 0);
  TestKey(KeyLeftShift, 1);
  TestText("X");
  Frame();
  EXPECT_EQ(ControlSubmitted(field), 1);
  EXPECT_STREQ(GetControlText(field), "ab");
  TestKey(KeyLeftShift, 0);
  Frame();
  EXPECT_STREQ(GetControlText(field), "Xab");
}

TEST_F(TextFieldTest, EscapeGivesTheFocusUpAndTypingGoesNowhere) {
  const Control field = MakeField();
  Type("ab");
  Tap(KeyEscape);
  EXPECT_EQ(GetFocusedControl(window), 0u);
  Type("cd");
  EXPECT_STREQ(GetControlText(field), "ab");
  EXPECT_EQ(ControlSubmitted(field), 0);
}

// ---- Losing the focus ----------------------------------------------------------------

struct FocusLosses {
  int32_t told = 0;
  std::string text;  // the field's text as its callback heard of the loss
};

void CountLoss(Control field, int32_t event, void* data) {
  if (event != ControlEventFocusLost) return;
  auto* losses = static_cast<FocusLosses*>(data);
  ++losses->told;
  losses->text = GetControlText(field);
}

TEST_F(TextFieldTest, TheLatchAndTheCallbackTellEachWayTheFieldLosesTheFocus) {
  struct Case {
    const char* name;
    void (*lose)(Control field, Control other);
    int32_t lost;
  };
  const Case cases[] = {
      {"a click on another field", [](Control, Control) { ClickAt(FieldX + 5, 60); }, 1},
      {"Tab", [](Control, Control) { Tap(KeyTab); }, 1},
      {"Escape", [](Control, Control) { Tap(KeyEscape); }, 1},
      {"the pad's B", [](Control, Control) { TestKitTapPad(PadB); }, 1},
      {"FocusControl", [](Control, Control other) { FocusControl(other); }, 1},
      {"hidden", [](Control field, Control) { HideControl(field, 1); }, 1},
      {"disabled", [](Control field, Control) { EnableControl(field, 0); }, 1},
      {"the window deactivated", [](Control, Control) { DeactivateScreenWindows(); }, 0},
      {"typing and Enter",
       [](Control, Control) {
         Type("more");
         Tap(KeyEnter);
       },
       0},
  };
  ASSERT_EQ(TestKitAttachPad(), 1) << TestKitError();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Control field = MakeField();
    const Control other = CreateTextField(window, FieldX, 50, FieldWidth, FieldHeight, 10);
    FocusLosses losses;
    SetControlCallback(field, CountLoss, &losses);
    Type("hi");
    ForgetClick();
    EXPECT_EQ(GetFocusedControl(window), field);
    c.lose(field, other);
    Frame();
    EXPECT_EQ(losses.told, c.lost);
    EXPECT_EQ(ControlFocusLost(field), c.lost);
    EXPECT_EQ(ControlFocusLost(field), 0) << "read once";
    EXPECT_EQ(losses.text, c.lost != 0 ? "hi" : "");
    EXPECT_EQ(ControlFocusLost(other), 0);
    RemoveControl(field);
    RemoveControl(other);
    RaiseScreenWindow(window);
  }
  TestKitDetachPad();
}

// Callbacks that answer each loss by moving the focus on again, and one that
// removes its field or closes the window: the calls all return, and every
// loss is told.
TEST_F(TextFieldTest, CallbacksThatMoveTheFocusAgainOrCloseTheWindowEnd) {
  const Control a = MakeField();
  const Control b = CreateTextField(window, FieldX, 50, FieldWidth, FieldHeight, 10);
  struct PingPong {
    Control a, b;
    int32_t told = 0;
  } game{a, b};
  auto bounce = [](Control c, int32_t event, void* data) {
    auto* p = static_cast<PingPong*>(data);
    if (event != ControlEventFocusLost) return;
    ++p->told;
    FocusControl(c);  // takes it back from the other, which loses it
  };
  SetControlCallback(a, bounce, &game);
  SetControlCallback(b, bounce, &game);
  EXPECT_EQ(FocusControl(b), 1);
  EXPECT_EQ(game.told, 0) << "told in the next frame";
  EXPECT_EQ(ControlFocusLost(a), 1) << "the latch at once";
  for (int32_t i = 0; i < 5; ++i) Frame();
  EXPECT_GT(game.told, 1);
  const int32_t told = game.told;
  Frame();
  EXPECT_GT(game.told, told) << "each safe point tells what the last left";
  SetControlCallback(a, nullptr, nullptr);
  SetControlCallback(b, nullptr, nullptr);
  FocusControl(a);
  Frame();  // tells b's loss, to no callback
  RemoveOnEvent(a);
  CloseWindowOnEvent(b);
  Tap(KeyTab);
  EXPECT_EQ(GetControlType(a), 0) << "removed as it heard of the loss";
  EXPECT_EQ(GetFocusedControl(window), b);
  Tap(KeyEscape);
  EXPECT_EQ(GetControlType(b), 0) << "gone with its window";
  window = OpenScreenWindow(40, 60, 400, 300, FlagTitleBar, "Again");
  Frame();
}

// ---- The clipboard -------------------------------------------------------------------

TEST_F(TextFieldTest, CopiedTextPastesIntoAnotherField) {
  const Control from = MakeField();
  const Control to = CreateTextField(window, FieldX, 50, FieldWidth, FieldHeight, 20);
  SetControlText(from, "copy me");
  SetControlText(to, "<>");
  Chord(KeyLeftCtrl, KeyA);
  Chord(KeyLeftCtrl, KeyC);
  EXPECT_EQ(Clipboard(), "copy me");
  EXPECT_STREQ(GetControlText(from), "copy me") << "copying leaves the text";
  FocusControl(to);
  Tap(KeyLeft);
  Chord(KeyLeftCtrl, KeyV);
  EXPECT_STREQ(GetControlText(to), "<copy me>");
  EXPECT_EQ(ControlChanged(to), 1);
}

TEST_F(TextFieldTest, CutTakesTheSelectionToTheClipboard) {
  const Control field = MakeField();
  SetControlText(field, "keep cut");
  SysSetClipboardText("old");
  Chord(KeyLeftCtrl, KeyX);
  EXPECT_EQ(Clipboard(), "old") << "nothing selected, nothing cut";
  EXPECT_EQ(counts.changed, 0);
  Tap(KeyHome);
  TestKey(KeyLeftShift, 1);
  TestKey(KeyLeftCtrl, 1);
  TestKey(KeyRight, 1);
  TestKey(KeyRight, 0);
  TestKey(KeyLeftCtrl, 0);
  TestKey(KeyLeftShift, 0);
  Frame();  // "keep " selected, by a word to the right from the start
  Chord(KeyLeftCtrl, KeyX);
  EXPECT_EQ(Clipboard(), "keep ");
  EXPECT_STREQ(GetControlText(field), "cut");
  EXPECT_EQ(counts.changed, 1);
}

// SDL keeps a clipboard of its own on the dummy video driver, so the field
// reads back what the test put there.
TEST_F(TextFieldTest, PastedTextIsCleanedAndCutAtTheLimit) {
  const Control field = MakeField(8);
  struct Case {
    const char* clipboard;
    const char* pasted;
  };
  const Case cases[] = {
      {"a\xFF"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
      {"\xE2\x82z", "\xEF\xBF\xBDz"},
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"two\nlines\t!", "twolines"},
      {"\xF0\x9F\x98\x80\xF0\x9F\x98", "😀\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    SetControlText(field, "");
    ASSERT_EQ(SysSetClipboardText(c.clipboard), 1);
    Chord(KeyLeftCtrl, KeyV);
    EXPECT_STREQ(GetControlText(field), c.pasted) << c.clipboard;
  }
  SetControlText(field, "");
  SysSetClipboardText("\n\n\t");
  counts.changed = 0;
  Chord(KeyLeftCtrl, KeyV);
  EXPECT_EQ(counts.changed, 0) << "nothing pasted, nothing told";
}

// ---- The mouse -----------------------------------------------------------------------

// A click just right of a boundary goes to it, one just left of the next
// boundary to that one, in a field scrolled or not.
TEST_F(TextFieldTest, AClickPutsTheCaretAtTheNearestBoundary) {
  UseTellingColors();
  const Control field = MakeField();
  const std::string shortText = "Hello, world";
  const std::string longText = "The quick brown fox jumps over the lazy dog, twice over";
  ASSERT_GT(Width(longText, longText.size()), View) << "the long text must scroll";
  for (const std::string& text : {shortText, longText}) {
    SetControlText(field, text.c_str());
    Frame();
    const int32_t scroll = ScrollAtEnd(text);
    for (size_t k : {size_t{1}, size_t{5}, size_t{8}, text.size() - 3}) {
      for (size_t boundary : {k, k + 1}) {
        const int32_t x = boundary == k ? Width(text, k) + 1 : Width(text, k + 1) - 1;
        if (x - scroll < 0 || x - scroll >= View) continue;  // out of view
        ClickAt(FieldX + Inset + x - scroll, FieldY + FieldHeight / 2);
        EXPECT_EQ(CaretColumns(), CaretAt(Width(text, boundary) - scroll))
            << text << ": at " << boundary;
        ForgetClick();
      }
    }
  }
}

TEST_F(TextFieldTest, ShiftClickAndDragSelect) {
  const Control field = MakeField();
  const std::string text = "alpha beta gamma";
  SetControlText(field, text.c_str());
  Frame();
  const int32_t y = FieldY + FieldHeight / 2;
  ClickAt(FieldX + Inset + Width(text, 6), y);
  ForgetClick();
  TestKey(KeyLeftShift, 1);
  Frame();
  ClickAt(FieldX + Inset + Width(text, 10), y);
  TestKey(KeyLeftShift, 0);
  Frame();
  Chord(KeyLeftCtrl, KeyC);
  EXPECT_EQ(Clipboard(), "beta");
  ForgetClick();
  // A press at 'g' and a drag to 'p', in one frame.
  MoveMouseTo(ClientLeft + FieldX + Inset + Width(text, 11), ClientTop + y);
  TestMouseButton(1, 1);
  TestMouseMotion(Width(text, 3) - Width(text, 11), 0);
  Frame();
  ReleaseLeft();
  Chord(KeyLeftCtrl, KeyC);
  EXPECT_EQ(Clipboard(), "ha beta ");
}

// Dragging past the right end selects what lies beyond it and scrolls it
// into view; the next motion measures from the new scroll.
TEST_F(TextFieldTest, ADragPastTheEndScrollsTheSelection) {
  UseTellingColors();
  const Control field = MakeField();
  const std::string text = "The quick brown fox jumps over the lazy dog, twice over";
  SetControlText(field, text.c_str());
  Tap(KeyHome);
  const int32_t y = ClientTop + FieldY + FieldHeight / 2;
  PressAt(ClientLeft + FieldX + Inset + 1, y);
  const int32_t beyond = 40;  // pixels right of the box
  MoveMouseTo(ClientLeft + FieldX + FieldWidth + beyond, y);
  Frame();
  GfxSetFont(nullptr);
  const int32_t first = GfxTextOffsetAt(text.c_str(), FieldWidth - Inset + beyond);
  ASSERT_LT(first, static_cast<int32_t>(text.size()));
  const int32_t scroll = Width(text, first) - View + 1;
  EXPECT_EQ(CaretColumns(), CaretAt(View - 1)) << "the caret in the view's last column";
  MoveMouseTo(ClientLeft + FieldX + FieldWidth + beyond + 1, y);
  Frame();
  const int32_t second = GfxTextOffsetAt(text.c_str(), FieldWidth - Inset + beyond + 1 + scroll);
  ReleaseLeft();
  Chord(KeyLeftCtrl, KeyC);
  EXPECT_EQ(Clipboard(), text.substr(0, static_cast<size_t>(second)));
  EXPECT_GT(second, first);
}

TEST_F(TextFieldTest, ADoubleClickSelectsTheWord) {
  const Control field = MakeField();
  const std::string text = "one two, three";
  SetControlText(field, text.c_str());
  Frame();
  const int32_t y = FieldY + FieldHeight / 2;
  ClickAt(FieldX + Inset + Width(text, 5), y);
  PressAt(ClientLeft + FieldX + Inset + Width(text, 5), ClientTop + y);
  MoveMouseTo(ClientLeft + FieldX + Inset + Width(text, 12), ClientTop + y);
  Frame();  // moving on with the second press held keeps the word
  ReleaseLeft();
  Chord(KeyLeftCtrl, KeyC);
  EXPECT_EQ(Clipboard(), "two");
  EXPECT_STREQ(GetControlText(field), text.c_str());
}

// ---- The picture ---------------------------------------------------------------------

// Inside the bevel: white but for the line box; there, columns of the
// selection blend its blue and red, the caret's column is green, and the
// rest blends black on white. Unfocused, no caret and no selection show.
TEST_F(TextFieldTest, TheSelectionAndCaretShowInTheirColors) {
  UseTellingColors();
  const Control field = MakeField();
  const std::string text = "hello world";
  SetControlText(field, text.c_str());
  Frame();
  Tap(KeyHome);
  Tap(KeyRight);
  Chord(KeyLeftShift, KeyEnd);  // "ello world" selected, the caret at its end
  const int32_t top = LineTop(), height = LineHeight();
  const int32_t left = FieldX + Inset + Width(text, 1);
  const int32_t right = FieldX + Inset + Width(text, text.size());
  auto check = [&](bool focused) {
    int32_t selectedRed = 0, dark = 0;
    for (int32_t y = FieldY + 2; y < FieldY + FieldHeight - 2; ++y) {
      for (int32_t x = FieldX + 2; x < FieldX + FieldWidth - 2; ++x) {
        const uint32_t p = ClientPixel(x, y);
        const int32_t r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
        const bool inLine = y >= top && y < top + height;
        const bool inText = x >= FieldX + Inset && x < FieldX + FieldWidth - Inset;
        if (!inLine || !inText) {
          ASSERT_EQ(p, White) << x << ", " << y;
        } else if (focused && x == right) {
          ASSERT_EQ(p, Green) << "the caret at " << x << ", " << y;
        } else if (focused && x >= left && x < right) {
          ASSERT_TRUE(g == 0 && r + b >= 254 && r + b <= 256) << std::hex << p << " at " << x;
          selectedRed += r > 128;
        } else {
          ASSERT_TRUE(r == g && g == b) << std::hex << p << " at " << x << ", " << y;
          dark += r < 128;
        }
      }
    }
    EXPECT_GT(dark, 0) << "text drawn";
    if (focused) {
      EXPECT_GT(selectedRed, 0) << "selected text drawn";
    }
  };
  check(true);
  EXPECT_EQ(ClientPixel(FieldX, FieldY), GetWindowSchemeColor(window, 11)) << "sunken";
  EXPECT_EQ(ClientPixel(FieldX + FieldWidth - 1, FieldY + FieldHeight - 1),
            GetWindowSchemeColor(window, 9));
  const Control other = CreateButton(window, 10, 100, 80, 24, "Other");
  FocusControl(other);
  Frame();
  check(false);
}

// The caret hides in the phase after the last edit and shows again at once
// on a move, wherever the blink stands.
TEST_F(TextFieldTest, TheCaretBlinksAndAMoveShowsItAgain) {
  UseTellingColors();
  MakeField();
  Type("blink");
  const int32_t end = Width("blink", 5);
  EXPECT_EQ(CaretColumns(), CaretAt(end));
  auto nextPhase = [] {
    const uint32_t phase = CaretPhase();
    for (int32_t i = 0; i < 300 && CaretPhase() == phase; ++i) {
      SysDelay(5);
      Frame();
    }
    return CaretPhase() != phase;
  };
  ASSERT_TRUE(nextPhase());
  EXPECT_TRUE(CaretColumns().empty());
  Tap(KeyLeft);
  EXPECT_EQ(CaretColumns(), CaretAt(Width("blink", 4)));
  ASSERT_TRUE(nextPhase());
  EXPECT_TRUE(CaretColumns().empty());
  ASSERT_TRUE(nextPhase());
  EXPECT_EQ(CaretColumns(), CaretAt(Width("blink", 4)));
}

// ---- The input method ---------------------------------------------------------------

// The composition shows at the caret, underlined, the part being converted
// twice, with the input method's caret in it; the text takes it only when
// it is committed.
TEST_F(TextFieldTest, TheCompositionShowsUnderlinedUntilCommitted) {
  UseTellingColors();
  const Control field = MakeField();
  Type("ab");
  counts.changed = 0;
  const std::string shown = "ab\xE3\x81\xAB\xE3\x81\xBB";  // "ab" and two kana
  Compose("\xE3\x81\xAB\xE3\x81\xBB", 1, 1);
  Frame();
  EXPECT_STREQ(GetControlText(field), "ab");
  EXPECT_EQ(counts.changed, 0);
  EXPECT_EQ(CaretColumns(), CaretAt(Width(shown, 5))) << "after the first kana";
  const int32_t bottom = LineTop() + LineHeight() - 1;
  const int32_t from = FieldX + Inset + Width(shown, 2), to = FieldX + Inset + Width(shown, 8);
  const int32_t converted = FieldX + Inset + Width(shown, 5);
  for (int32_t x = from - 1; x <= to; ++x) {
    const bool under = x >= from && x < to;
    EXPECT_EQ(ClientPixel(x, bottom) == Green, under) << "underline at " << x;
    if (x == converted) continue;  // the caret's column
    EXPECT_EQ(ClientPixel(x, bottom - 1) == Green, x >= converted && x < to) << "twice at " << x;
  }
  TestText("\xE3\x81\xAB\xE3\x81\xBB");
  Frame();
  EXPECT_EQ(GetControlText(field), shown);
  EXPECT_EQ(counts.changed, 1);
  EXPECT_EQ(CaretColumns(), CaretAt(Width(shown, 8)));
  for (int32_t x = from; x < to; ++x) EXPECT_NE(ClientPixel(x, bottom), Green) << x;
}

// The composition takes the selection's place, and an unfocused field or an
// inactive window shows none.
TEST_F(TextFieldTest, OnlyTheFocusedFieldShowsTheComposition) {
  UseTellingColors();
  const Control field = MakeField();
  SetControlText(field, "xyz");
  Chord(KeyLeftShift, KeyLeft);  // "z" selected
  Compose("q", 1, 0);
  Frame();
  EXPECT_EQ(CaretColumns(), CaretAt(Width("xyq", 3)));
  const Control other = CreateTextField(window, FieldX, 50, FieldWidth, FieldHeight, 10);
  FocusControl(other);
  Frame();
  const int32_t bottom = LineTop() + LineHeight() - 1;
  for (int32_t x = FieldX + Inset; x < FieldX + FieldWidth - Inset; ++x) {
    ASSERT_NE(ClientPixel(x, bottom), Green) << x;
  }
  Compose("", 0, 0);
  Frame();
  EXPECT_STREQ(GetControlText(field), "xyz");
}

TEST_F(TextFieldTest, ADisabledFieldLooksItAndTakesNoInput) {
  const Control field = MakeField();
  SetControlText(field, "still");
  EnableControl(field, 0);
  Frame();
  EXPECT_EQ(GetFocusedControl(window), 0u);
  EXPECT_EQ(ClientPixel(FieldX + 2, FieldY + 2), ControlColor(ControlColorDisabledFace));
  ClickAt(FieldX + 20, FieldY + 10);
  Type("x");
  EXPECT_EQ(GetFocusedControl(window), 0u);
  EXPECT_STREQ(GetControlText(field), "still");
  EXPECT_EQ(counts.changed, 0);
}

// ---- Hostile calls ------------------------------------------------------------------

TEST_F(TextFieldTest, TheProgramsTextIsCleanedAndCutAtTheLimit) {
  const Control field = MakeField();
  const std::string big(10 * 1024, 'a');
  EXPECT_EQ(SetControlText(field, big.c_str()), 1);
  EXPECT_EQ(std::string(GetControlText(field)), big.substr(0, MostCharacters));
  const Control small = CreateTextField(window, FieldX, 50, FieldWidth, FieldHeight, 5);
  EXPECT_EQ(SetControlText(small, "€uro\x01 and more"), 1);
  EXPECT_STREQ(GetControlText(small), "€uro ");
  EXPECT_EQ(SetControlText(small, nullptr), 1);
  EXPECT_STREQ(GetControlText(small), "");
  EXPECT_EQ(counts.changed, 0) << "the program's own text does not tell";
  EXPECT_EQ(ControlChanged(field), 0);
}

TEST_F(TextFieldTest, LimitsOutsideOneTo256AndFailedAllocationsGiveNoField) {
  for (int32_t limit : {0, -1, MostCharacters + 1, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(CreateTextField(window, 0, 0, 50, 20, limit), 0u) << limit;
  }
  EXPECT_EQ(CreateTextField(nullptr, 0, 0, 50, 20, 10), 0u);
  EXPECT_EQ(CreateTextField(window, 0, 0, 0, 20, 10), 0u);
  for (int64_t n = 1; n <= 3; ++n) {
    TestFailNth(FaultAlloc, n);
    const Control field = CreateTextField(window, 0, 0, 50, 20, 10);
    TestFailNth(FaultAlloc, 0);
    if (field != 0) RemoveControl(field);
  }
  EXPECT_NE(CreateTextField(window, 0, 0, 50, 20, 1), 0u);
  EXPECT_NE(CreateTextField(window, 0, 30, 50, 20, MostCharacters), 0u);
}

TEST_F(TextFieldTest, OtherKindsValuesAreRefused) {
  const Control field = MakeField();
  SetControlText(field, "text");
  EXPECT_EQ(SetControlValue(field, 3), 0);
  EXPECT_EQ(SetControlNumber(field, std::nan("")), 0);
  EXPECT_EQ(SetControlNumber(field, INFINITY), 0);
  EXPECT_EQ(SetControlRange(field, 0, 10, 1), 0);
  EXPECT_EQ(AddControlLine(field, "line"), 0);
  EXPECT_EQ(ClearControlLines(field), 0);
  EXPECT_EQ(GetControlLineCount(field), 0);
  EXPECT_STREQ(GetControlLine(field, 0), "");
  EXPECT_EQ(GetControlValue(field), 0);
  EXPECT_STREQ(GetControlText(field), "text");
}

// Every sum of a place, a size, the scroll and a text width stays in range.
TEST_F(TextFieldTest, ExtremePlacesAndSizesDrawAndEdit) {
  const Control field = MakeField();
  SetControlText(field, "The quick brown fox jumps over the lazy dog");
  const ControlRect rects[] = {
      {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
      {-10, -10, INT32_MAX, INT32_MAX},
      {390, 290, INT32_MAX, INT32_MAX},
      {INT32_MAX, INT32_MAX, 1, 1},
      {5, 5, 1, 1},
      {5, 5, 9, 3},
  };
  for (const ControlRect& r : rects) {
    ASSERT_EQ(MoveControl(field, r.x, r.y, r.width, r.height), 1);
    FocusControl(field);
    Frame();
    Type("ab");
    Tap(KeyHome);
    Compose("z", 1, 0);
    Frame();
    Compose("", 0, 0);
    Tap(KeyBackspace);
  }
  EXPECT_EQ(GetControlType(field), ControlTextField);
}

// A callback may remove the field or close the window while the frame still
// holds more of the field's input.
TEST_F(TextFieldTest, ACallbackMayRemoveTheFieldOrCloseTheWindow) {
  const Control field = MakeField();
  RemoveOnEvent(field);
  QueueHeldInput(KeyBackspace);
  Frame();
  EXPECT_EQ(GetControlType(field), 0);
  const Control second = MakeField();
  CloseWindowOnEvent(second);
  TestKey(KeyEnter, 1);
  TestText("x");
  TestKey(KeyEnter, 0);
  Frame();
  EXPECT_EQ(GetControlType(second), 0);
  Frame();
}

}  // namespace
