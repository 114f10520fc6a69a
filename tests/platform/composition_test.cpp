// The input method's composition as SDL's editing events leave it, pushed
// onto SDL's queue as the desktop's would be: the snapshot, the caret and
// selection turned from code points into bytes, hostile values and texts,
// what clears it; and where the candidate window is asked to open.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/platform_internal.h"
#include "platform_fixture.h"

namespace {

void PushEditing(const std::string& text, int32_t start, int32_t length) {
  SDL_Event e{};
  e.type = SDL_TEXTEDITING;
  std::memcpy(e.edit.text, text.data(), std::min(text.size(), sizeof e.edit.text - 1));
  e.edit.start = start;
  e.edit.length = length;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// The text is SDL's to allocate and the layer's to free once it took the event.
void PushEditingExt(const char* text, int32_t start, int32_t length) {
  SDL_Event e{};
  e.type = SDL_TEXTEDITING_EXT;
  e.editExt.text = text ? SDL_strdup(text) : nullptr;
  e.editExt.start = start;
  e.editExt.length = length;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
}

void Read() { ASSERT_EQ(InputReadKeyboard(), 1); }

void ExpectComposition(const std::string& text, int32_t cursor, int32_t selection) {
  EXPECT_EQ(InputCompositionText(), text);
  EXPECT_EQ(InputCompositionCursor(), cursor);
  EXPECT_EQ(InputCompositionSelection(), selection);
}

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; i++) text += piece;
  return text;
}

class CompositionTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_EQ(InputInitKeyboard(), 1);
  }
};

class ScreenCompositionTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ASSERT_EQ(InputInitKeyboard(), 1);
  }
};

}  // namespace

TEST_F(CompositionTest, TheReadTakesTheCompositionAsTheLastEventLeftIt) {
  ExpectComposition("", 0, 0);
  PushEditing("\xE3\x81\xAB", 1, 0);              // に
  PushEditing("\xE3\x81\xAB\xE3\x81\xBB", 2, 0);  // にほ
  ExpectComposition("", 0, 0);
  Read();
  ExpectComposition("\xE3\x81\xAB\xE3\x81\xBB", 6, 0);
  const char* shown = InputCompositionText();
  PushEditing("x", 0, 1);
  EXPECT_STREQ(shown, "\xE3\x81\xAB\xE3\x81\xBB") << "kept until the next read";
  Read();
  ExpectComposition("x", 0, 1);
  Read();  // a composition lasts until something ends it
  ExpectComposition("x", 0, 1);
}

TEST_F(CompositionTest, TheCaretAndSelectionBecomeByteOffsetsInsideTheText) {
  const std::string nihongo = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";  // 日本語
  const struct {
    const char* name;
    std::string text;
    int32_t start, length, cursor, selection;
  } cases[] = {
      {"after two characters", nihongo, 2, 0, 6, 0},
      {"all selected", nihongo, 0, 3, 0, 9},
      {"the middle one selected", nihongo, 1, 1, 3, 3},
      {"at the end", nihongo, 3, 0, 9, 0},
      {"one, two, three and four bytes", "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80", 3, 1, 6, 4},
      {"SDL's unknown caret", nihongo, -1, -1, 0, 0},
      {"past the end", nihongo, INT32_MAX, INT32_MAX, 9, 0},
      {"before the start", nihongo, INT32_MIN, INT32_MAX, 0, 9},
      {"a selection past the end", nihongo, 1, INT32_MAX, 3, 6},
      {"a negative selection", nihongo, 2, INT32_MIN, 6, 0},
      {"empty text", "", 5, 5, 0, 0},
      // A stray byte, then a sequence cut short: one character each, as drawn.
      {"malformed bytes", "\xFF\xE6\x97", 1, 1, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PushEditing(c.text, c.start, c.length);
    Read();
    ExpectComposition(c.text, c.cursor, c.selection);
  }
}

TEST_F(CompositionTest, CommittedTextAnEmptyTextOrTextInputTurnedOffEndIt) {
  const struct {
    const char* name;
    void (*end)();
    const char* typed;
  } cases[] = {
      {"committed", [] { TestText("\xE6\x97\xA5"); }, "\xE6\x97\xA5"},
      {"an empty composition", [] { PushEditing("", 0, 0); }, ""},
      {"text input off", [] { ASSERT_EQ(SysStartTextInput(0), 1); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(SysStartTextInput(1), 1);
    PushEditing("ab", 1, 1);
    Read();
    ExpectComposition("ab", 1, 1);
    c.end();
    Read();
    ExpectComposition("", 0, 0);
    EXPECT_STREQ(InputTypedText(), c.typed);
  }
  ASSERT_EQ(SysStartTextInput(1), 1);
  // Committed text ends only the composition before it.
  PushEditing("a", 1, 0);
  TestText("A");
  PushEditing("b", 1, 0);
  Read();
  ExpectComposition("b", 1, 0);
}

TEST_F(CompositionTest, AnEventsTextIsReadNoFurtherThanItsArray) {
  // 32 bytes with no NUL: ten three-byte characters and a two-byte one. The
  // bytes after the array are the caret's, 0x01010101, which no read may take.
  const std::string full = Repeated("\xE6\x97\xA5", 10) + "\xC3\xA9";
  ASSERT_EQ(full.size(), sizeof(SDL_TextEditingEvent::text));
  SDL_Event e{};
  e.type = SDL_TEXTEDITING;
  std::memcpy(e.edit.text, full.data(), full.size());
  e.edit.start = 0x01010101;
  e.edit.length = 0;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  Read();
  ExpectComposition(full, 32, 0);
}

TEST_F(CompositionTest, AnExtendedEventsTextIsKeptToWholeCharactersAndFreed) {
  SDL_Event warm{};
  warm.type = SDL_USEREVENT;
  ASSERT_EQ(SDL_PushEvent(&warm), 1);  // SDL's queue keeps an entry for reuse
  Read();
  const std::string wide = Repeated("\xE6\x97\xA5", 100);  // 300 bytes
  const std::string a254 = std::string(254, 'a');
  const struct {
    const char* name;
    std::string text;
    bool null;
    int32_t start, length;
    std::string kept;
    int32_t cursor, selection;
  } cases[] = {
      {"short", "ab", false, 1, 1, "ab", 1, 1},
      {"long: 85 characters fit", wide, false, 84, 10, wide.substr(0, 255), 252, 3},
      {"a character that would end past the store", a254 + "\xC3\xA9", false, 300, 0, a254, 254, 0},
      {"exactly the store", a254 + "b", false, 0, 255, a254 + "b", 0, 255},
      {"a null text", "", true, 3, 3, "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int64_t before = TestSdlAllocations();
    PushEditingExt(c.null ? nullptr : c.text.c_str(), c.start, c.length);
    Read();
    ExpectComposition(c.kept, c.cursor, c.selection);
    EXPECT_EQ(TestSdlAllocations(), before);
  }
}

TEST_F(ScreenCompositionTest, AFocusLossEndsItAndNoneComesWithoutTheFocus) {
  PushEditing("ab", 2, 0);
  Read();
  ExpectComposition("ab", 2, 0);
  TestFocus(0);
  PushEditing("cd", 2, 0);
  Read();
  ExpectComposition("", 0, 0);
  TestFocus(1);
  PushEditing("ef", 1, 0);
  Read();
  ExpectComposition("ef", 1, 0);
}

TEST_F(CompositionTest, TextInputIsOnFromTheStartAndCanBeTurnedOff) {
  EXPECT_TRUE(SDL_IsTextInputActive());
  ASSERT_EQ(SysStartTextInput(0), 1);
  EXPECT_FALSE(SDL_IsTextInputActive());
  ASSERT_EQ(SysStartTextInput(1), 1);
  EXPECT_TRUE(SDL_IsTextInputActive());
  SysShutdown();
  EXPECT_EQ(SysStartTextInput(1), 0);
}

TEST_F(CompositionTest, TheTextInputRectangleNeedsAnOpenScreen) {
  EXPECT_EQ(SysSetTextInputRect(0, 0, 10, 10), 0);
  ASSERT_EQ(GfxOpenScreen(64, 48, 32, "test"), 1);
  EXPECT_EQ(SysSetTextInputRect(0, 0, 10, 10), 1);
  EXPECT_EQ(SysSetTextInputRect(INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX), 1);
  GfxCloseScreen();
  EXPECT_EQ(SysSetTextInputRect(0, 0, 10, 10), 0);
}

namespace {

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

std::string Show(const SDL_Rect& r) {
  return std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + " x " +
         std::to_string(r.h);
}

}  // namespace

TEST_F(CompositionTest, AFullScreensRectangleIsScaledOntoItsLetterbox) {
  SDL_DisplayMode desktop{};
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
  ASSERT_EQ(desktop.w, 1024);
  ASSERT_EQ(desktop.h, 768);
  const struct {
    int32_t width, height;  // of the screen
    SDL_Rect rect, window;
  } cases[] = {
      {64, 48, {2, 3, 4, 5}, {32, 48, 64, 80}},       // 16 times as large
      {64, 64, {1, 1, 1, 1}, {140, 12, 12, 12}},      // 12 times, 128 pixels in from the left
      {64, 64, {-9, 70, 0, -3}, {128, 756, 12, 12}},  // kept on the screen
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Show(c.rect));
    ASSERT_EQ(GfxOpenScreen(c.width, c.height, 32, "test"), 1);
    const SDL_Rect got = plat::TextInputRectOf(c.rect.x, c.rect.y, c.rect.w, c.rect.h);
    EXPECT_TRUE(SameRect(got, c.window)) << Show(got);
  }
}

// The inverse of the mouse's mapping: the window pixels given for a screen
// pixel are exactly those the mouse maps onto it.
TEST_F(CompositionTest, AWindowedScreensRectangleCoversThePixelsTheMouseMapsOntoIt) {
  ASSERT_EQ(SysOpenHostWindow(0, 0, 0, 320, 240, 0xC80000, "host"), 1);
  for (int32_t stretch : {0, 1}) {
    SCOPED_TRACE(stretch);
    // At its own size at (10, 20), or stretched over 290 x 180.
    ASSERT_EQ(GfxOpenWindowedScreen(SysHostWindowHandle(), 10, 20, 150, 100, stretch, 20, 40), 1);
    for (int32_t p = 0; p < 150; p++) {
      const SDL_Rect r = plat::TextInputRectOf(p, p * 99 / 149, 1, 1);
      int32_t x = 0, y = 0;
      ASSERT_TRUE(plat::ScreenPointOf(r.x, r.y, x, y)) << p;
      EXPECT_EQ(x, p);
      EXPECT_EQ(y, p * 99 / 149);
      ASSERT_TRUE(plat::ScreenPointOf(r.x + r.w - 1, r.y + r.h - 1, x, y)) << p;
      EXPECT_EQ(x, p);
      EXPECT_EQ(y, p * 99 / 149);
      if (p < 149) {
        plat::ScreenPointOf(r.x + r.w, r.y, x, y);
        EXPECT_EQ(x, p + 1) << "the next window pixel shows the next screen pixel";
      }
    }
  }
  // The extremes stay on the stretched screen's picture, at least a pixel.
  const struct {
    SDL_Rect rect, window;
  } cases[] = {
      {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {10, 20, 2, 2}},
      {{0, 0, INT32_MAX, INT32_MAX}, {10, 20, 290, 180}},
      {{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}, {299, 199, 1, 1}},
      {{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN}, {10, 20, 2, 2}},
      {{0, 0, 0, -5}, {10, 20, 2, 2}},
      {{149, 99, 1, 1}, {299, 199, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Show(c.rect));
    const SDL_Rect got = plat::TextInputRectOf(c.rect.x, c.rect.y, c.rect.w, c.rect.h);
    EXPECT_TRUE(SameRect(got, c.window)) << Show(got);
    EXPECT_EQ(SysSetTextInputRect(c.rect.x, c.rect.y, c.rect.w, c.rect.h), 1);
  }
}

TEST_F(CompositionTest, AScreenShrunkInItsWindowStillGetsAPixelOnIt) {
  ASSERT_EQ(SysOpenHostWindow(0, 0, 0, 320, 240, 0xC80000, "host"), 1);
  // 150 x 100 shown on 60 x 40 pixels from (10, 20).
  ASSERT_EQ(GfxOpenWindowedScreen(SysHostWindowHandle(), 10, 20, 150, 100, 1, 250, 180), 1);
  for (int32_t p = 0; p < 150; p++) {
    const SDL_Rect r = plat::TextInputRectOf(p, p * 99 / 149, 1, 1);
    EXPECT_GE(r.x, 10);
    EXPECT_LE(r.x + r.w, 70);
    EXPECT_GE(r.y, 20);
    EXPECT_LE(r.y + r.h, 60);
    EXPECT_GE(r.w, 1);
    EXPECT_GE(r.h, 1);
  }
  const SDL_Rect whole = plat::TextInputRectOf(0, 0, 150, 100);
  EXPECT_TRUE(SameRect(whole, SDL_Rect{10, 20, 60, 40})) << Show(whole);
}

// SDL otherwise cuts a composition of 32 bytes or more into pieces whose
// offsets are no caret; a program's own choice of the hint stands.
TEST_F(CompositionTest, ScreensOfTheLayersOwnAskForLongCompositionsWhole) {
  ASSERT_EQ(GfxOpenScreen(64, 48, 32, "test"), 1);
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT), "1");
  GfxCloseScreen();
  EXPECT_EQ(SDL_GetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT), nullptr);
  ASSERT_TRUE(SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "0"));
  ASSERT_EQ(GfxOpenScreen(64, 48, 32, "test"), 1);
  GfxCloseScreen();
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT), "0");
  SDL_ResetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT);
}
