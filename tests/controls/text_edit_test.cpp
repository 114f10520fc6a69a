// The text editing of a one-line field: tables of edits, moves and keys from a
// given text, caret and anchor, the undo history, the clipboard, records and
// input that are wrong, and a long random run that checks the text stays valid.
#include "controls/text_edit.h"

#include <gtest/gtest.h>
#include <string.h>

#include <memory>
#include <string>

#include "vantrel/platform.h"

namespace {

using Operation = int32_t (*)(TextEdit*);

// The length comes from strlen, which stops at the first NUL, so a text with a NUL inside can't go
// through here. The "NUL dropped" row calls TextEditInsert with its length of 3 for that reason.
int32_t Insert(TextEdit* edit, const char* text) {
  return TextEditInsert(edit, text, static_cast<int32_t>(strlen(text)));
}

// A record is about 18 KB: the tests keep theirs on the heap.
std::unique_ptr<TextEdit> Make(const char* text, int32_t caret, int32_t anchor,
                               int32_t limit = kTextEditMaxCodePoints) {
  auto edit = std::make_unique<TextEdit>();
  // The checks are EXPECT, not ASSERT, because an ASSERT returns without a value and so only
  // compiles in a void function. After a failure here the record is still handed back.
  EXPECT_EQ(TextEditInit(edit.get(), limit), 1);
  EXPECT_EQ(TextEditSetText(edit.get(), text, static_cast<int32_t>(strlen(text))), 1);
  // Caret and anchor are written last, straight into the record, because TextEditSetText places
  // them itself. Nothing checks them here: they are byte offsets, must fall on character
  // boundaries, and may come in either order.
  edit->caret = caret;
  edit->anchor = anchor;
  return edit;
}

// Length of the well-formed character at s (decoded, then checked for the
// shortest form, surrogates and range), or 0.
int32_t CharacterLength(const unsigned char* s, int32_t avail) {
  // The first byte alone gives the length: 0xE2 gives 3, and a continuation byte such as 0x82
  // gives 0, since no character starts with one.
  const int32_t n = s[0] < 0x80 ? 1 : s[0] >= 0xF0 ? 4 : s[0] >= 0xE0 ? 3 : s[0] >= 0xC0 ? 2 : 0;
  // This comes before any further byte is read, so the loop below stays within avail.
  if (n == 0 || n > avail) return 0;
  // The shift leaves the payload bits of the first byte: for n = 3 the mask is 0x0F. The euro
  // sign, E2 82 AC, starts as 0x2, becomes 0x82 after the second byte and 0x20AC after the third.
  uint32_t code = n == 1 ? s[0] : s[0] & (0x7F >> n);
  for (int32_t i = 1; i < n; i++) {
    if ((s[i] & 0xC0) != 0x80) return 0;
    code = code << 6 | (s[i] & 0x3F);
  }
  // The smallest code that needs each length, indexed by n. C0 AF decodes to 0x2F, which is below
  // least[2] = 0x80, so it is an overlong form and is refused; ED A0 80 decodes to 0xD800 and is
  // refused as a surrogate.
  const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

// Valid UTF-8 without control characters, no more than limit characters,
// caret and anchor on boundaries, length as the NUL says.
void ExpectSound(const TextEdit& edit) {
  // A negative length turns into a huge size_t and fails here too. The ASSERT leaves the function
  // at once, because the walk below trusts length.
  ASSERT_EQ(static_cast<size_t>(edit.length), strlen(edit.text));
  const auto* s = reinterpret_cast<const unsigned char*>(edit.text);
  // The loop visits only offsets where a character starts, never the end of the text, so the end
  // is tested here. For an empty text this is the only test that can accept offset 0.
  bool caretOnBoundary = edit.caret == edit.length, anchorOnBoundary = edit.anchor == edit.length;
  int32_t count = 0;
  // The header counts characters while the body advances i by bytes, so count can be compared with
  // the limit, which is in characters.
  for (int32_t i = 0; i < edit.length; count++) {
    const int32_t n = CharacterLength(s + i, edit.length - i);
    // Stopping here also keeps the loop finite: with n = 0, i would never advance.
    ASSERT_GT(n, 0) << "malformed at byte " << i;
    // Looking at the first byte is enough, since the later bytes of a character are 0x80 or more.
    ASSERT_FALSE(s[i] < 0x20 || s[i] == 0x7F) << "control at byte " << i;
    caretOnBoundary |= edit.caret == i;
    anchorOnBoundary |= edit.anchor == i;
    i += n;
  }
  EXPECT_LE(count, edit.limit);
  EXPECT_TRUE(caretOnBoundary) << edit.caret;
  EXPECT_TRUE(anchorOnBoundary) << edit.anchor;
}

// One row: a starting text with its caret, anchor and limit, one operation, and the state it must
// leave. Caret and anchor are byte offsets and limit counts characters. The operation is a plain
// function pointer, so a row may use a lambda without captures or name a function such as
// TextEditSelectAll directly.
struct EditCase {
  const char* name;
  const char* text;
  int32_t caret, anchor, limit;
  Operation operation;
  // 1 when the operation changed the text, caret or anchor, 0 when it changed nothing. Rows with 0
  // expect the starting state back, selection included: "only controls" keeps its selection from 0
  // to 2.
  int32_t result;
  const char* expectedText;
  int32_t expectedCaret, expectedAnchor;
};

// For rows that don't test the limit; none of their texts comes near it.
constexpr int32_t kMax = kTextEditMaxCodePoints;

// In "cut at limit", "ab" leaves room for one of 3 characters: the 4-byte emoji goes in, the euro
// sign doesn't, and the caret ends at 2 + 4 = 6. E2 82 is the beginning of a real character and
// gives one U+FFFD, but E0 80 begins none, so E0 80 AF gives three, 9 bytes. When adding rows,
// remember that a \x escape swallows every hex digit after it: a following letter from a to f
// needs a new literal.
const EditCase kEditCases[] = {
    // Inserting and replacing the selection.
    {"insert", "ac", 1, 1, kMax, [](TextEdit* e) { return Insert(e, "b"); }, 1, "abc", 2, 2},
    {"insert at end", "ab", 2, 2, kMax, [](TextEdit* e) { return Insert(e, "cd"); }, 1, "abcd", 4,
     4},
    {"replace selection", "hello world", 0, 5, kMax, [](TextEdit* e) { return Insert(e, "bye"); },
     1, "bye world", 3, 3},
    {"replace reversed selection", "hello world", 11, 6, kMax,
     [](TextEdit* e) { return Insert(e, "you"); }, 1, "hello you", 9, 9},
    {"2, 3 and 4 bytes", "", 0, 0, kMax, [](TextEdit* e) { return Insert(e, "\xC3\xA9€😀"); }, 1,
     "\xC3\xA9€😀", 9, 9},
    {"insert between multi-byte", "€😀", 3, 3, kMax, [](TextEdit* e) { return Insert(e, "x"); }, 1,
     "€x😀", 4, 4},
    {"empty insert", "ab", 1, 1, kMax, [](TextEdit* e) { return Insert(e, ""); }, 0, "ab", 1, 1},
    // Control characters are dropped, a NUL too.
    {"controls dropped", "ab", 1, 1, kMax,
     [](TextEdit* e) { return Insert(e, "x\ty\n\r\x7F\x1B"); }, 1, "axyb", 3, 3},
    {"only controls", "ab", 0, 2, kMax, [](TextEdit* e) { return Insert(e, "\n"); }, 0, "ab", 0, 2},
    {"NUL dropped", "ab", 1, 1, kMax, [](TextEdit* e) { return TextEditInsert(e, "x\0y", 3); }, 1,
     "axyb", 3, 3},
    // The limit in characters, cut at a whole one.
    {"cut at limit", "ab", 2, 2, 3, [](TextEdit* e) { return Insert(e, "😀€"); }, 1, "ab😀", 6, 6},
    {"full", "a€c", 1, 1, 3, [](TextEdit* e) { return Insert(e, "d"); }, 0, "a€c", 1, 1},
    {"selection frees room", "abc", 0, 3, 3, [](TextEdit* e) { return Insert(e, "xyzw"); }, 1,
     "xyz", 3, 3},
    {"replacement counts", "", 0, 0, 2, [](TextEdit* e) { return Insert(e, "\xFF\xFF\xFF"); }, 1,
     "\xEF\xBF\xBD\xEF\xBF\xBD", 6, 6},
    // Malformed UTF-8: one U+FFFD per longest well-formed beginning.
    {"truncated 3-byte", "", 0, 0, kMax, [](TextEdit* e) { return Insert(e, "a\xE2\x82"); }, 1,
     "a\xEF\xBF\xBD", 4, 4},
    {"truncated 4-byte then valid", "", 0, 0, kMax,
     [](TextEdit* e) { return Insert(e, "\xF0\x9F\x98\xC3\xA9"); }, 1, "\xEF\xBF\xBD\xC3\xA9", 5,
     5},
    {"overlong 2-byte", "", 0, 0, kMax, [](TextEdit* e) { return Insert(e, "\xC0\xAF"); }, 1,
     "\xEF\xBF\xBD\xEF\xBF\xBD", 6, 6},
    {"overlong 3-byte", "", 0, 0, kMax, [](TextEdit* e) { return Insert(e, "\xE0\x80\xAF"); }, 1,
     "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", 9, 9},
    {"surrogate", "", 0, 0, kMax, [](TextEdit* e) { return Insert(e, "\xED\xA0\x80"); }, 1,
     "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", 9, 9},
    {"past U+10FFFF", "", 0, 0, kMax, [](TextEdit* e) { return Insert(e, "\xF4\x90\x80\x80"); }, 1,
     "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", 12, 12},
    {"0xFF", "", 0, 0, kMax, [](TextEdit* e) { return Insert(e, "x\xFFy"); }, 1, "x\xEF\xBF\xBDy",
     5, 5},
    {"stray continuation", "", 0, 0, kMax, [](TextEdit* e) { return Insert(e, "\x80z"); }, 1,
     "\xEF\xBF\xBDz", 4, 4},
    // Backspace and Delete, by character, by word and on a selection.
    {"backspace", "abc", 2, 2, kMax, [](TextEdit* e) { return TextEditBackspace(e, 0); }, 1, "ac",
     1, 1},
    {"backspace at start", "abc", 0, 0, kMax, [](TextEdit* e) { return TextEditBackspace(e, 0); },
     0, "abc", 0, 0},
    {"backspace 3-byte", "a€b", 4, 4, kMax, [](TextEdit* e) { return TextEditBackspace(e, 0); }, 1,
     "ab", 1, 1},
    {"backspace 2-byte", "\xC3\xA9", 2, 2, kMax,
     [](TextEdit* e) { return TextEditBackspace(e, 0); }, 1, "", 0, 0},
    {"delete", "abc", 1, 1, kMax, [](TextEdit* e) { return TextEditDelete(e, 0); }, 1, "ac", 1, 1},
    {"delete at end", "abc", 3, 3, kMax, [](TextEdit* e) { return TextEditDelete(e, 0); }, 0, "abc",
     3, 3},
    {"delete 4-byte", "a😀b", 1, 1, kMax, [](TextEdit* e) { return TextEditDelete(e, 0); }, 1, "ab",
     1, 1},
    {"backspace selection", "hello world", 3, 8, kMax,
     [](TextEdit* e) { return TextEditBackspace(e, 0); }, 1, "helrld", 3, 3},
    {"delete reversed selection", "hello world", 8, 3, kMax,
     [](TextEdit* e) { return TextEditDelete(e, 0); }, 1, "helrld", 3, 3},
    {"word backspace", "hello big world", 15, 15, kMax,
     [](TextEdit* e) { return TextEditBackspace(e, 1); }, 1, "hello big ", 10, 10},
    {"word backspace over spaces", "hello big  ", 11, 11, kMax,
     [](TextEdit* e) { return TextEditBackspace(e, 1); }, 1, "hello ", 6, 6},
    {"word backspace mid word", "hello world", 9, 9, kMax,
     [](TextEdit* e) { return TextEditBackspace(e, 1); }, 1, "hello ld", 6, 6},
    {"word backspace multi-byte", "naïve café", 12, 12, kMax,
     [](TextEdit* e) { return TextEditBackspace(e, 1); }, 1, "naïve ", 7, 7},
    {"word backspace punctuation", "a,b", 3, 3, kMax,
     [](TextEdit* e) { return TextEditBackspace(e, 1); }, 1, "a,", 2, 2},
    {"word backspace selection", "hello world", 2, 4, kMax,
     [](TextEdit* e) { return TextEditBackspace(e, 1); }, 1, "heo world", 2, 2},
    {"word delete", "hello big world", 0, 0, kMax, [](TextEdit* e) { return TextEditDelete(e, 1); },
     1, "big world", 0, 0},
    {"word delete to end", "hello €uro", 6, 6, kMax,
     [](TextEdit* e) { return TextEditDelete(e, 1); }, 1, "hello ", 6, 6},
    // Moves by character, word, Home and End, with and without Shift.
    {"right 4-byte", "😀x", 0, 0, kMax,
     [](TextEdit* e) { return TextEditMove(e, TextEditCharRight, 0); }, 1, "😀x", 4, 4},
    {"left 3-byte", "x€", 4, 4, kMax,
     [](TextEdit* e) { return TextEditMove(e, TextEditCharLeft, 0); }, 1, "x€", 1, 1},
    {"left at start", "ab", 0, 0, kMax,
     [](TextEdit* e) { return TextEditMove(e, TextEditCharLeft, 0); }, 0, "ab", 0, 0},
    {"right at end", "ab", 2, 2, kMax,
     [](TextEdit* e) { return TextEditMove(e, TextEditCharRight, 0); }, 0, "ab", 2, 2},
    {"left ends selection", "abcdef", 5, 1, kMax,
     [](TextEdit* e) { return TextEditMove(e, TextEditCharLeft, 0); }, 1, "abcdef", 1, 1},
    {"right ends selection", "abcdef", 1, 5, kMax,
     [](TextEdit* e) { return TextEditMove(e, TextEditCharRight, 0); }, 1, "abcdef", 5, 5},
    {"shift left", "abc", 2, 2, kMax,
     [](TextEdit* e) { return TextEditMove(e, TextEditCharLeft, 1); }, 1, "abc", 1, 2},
    {"shift right shrinks", "abc", 0, 2, kMax,
     [](TextEdit* e) { return TextEditMove(e, TextEditCharRight, 1); }, 1, "abc", 1, 2},
    {"word right", "hello world", 0, 0, kMax,
     [](TextEdit* e) { return TextEditMove(e, TextEditWordRight, 0); }, 1, "hello world", 6, 6},
    {"word right last", "hello world", 6, 6, kMax,
     [](TextEdit* e) { return TextEditMove(e, TextEditWordRight, 0); }, 1, "hello world", 11, 11},
    {"word right from gap", "a  -- b", 1, 1, kMax,
     [](TextEdit* e) { return TextEditMove(e, TextEditWordRight, 0); }, 1, "a  -- b", 6, 6},
    {"word left mid word", "hello world", 8, 8, kMax,
     [](TextEdit* e) { return TextEditMove(e, TextEditWordLeft, 0); }, 1, "hello world", 6, 6},
    {"word left at word start", "hello world", 6, 6, kMax,
     [](TextEdit* e) { return TextEditMove(e, TextEditWordLeft, 0); }, 1, "hello world", 0, 0},
    {"word left leading spaces", "  ab", 2, 2, kMax,
     [](TextEdit* e) { return TextEditMove(e, TextEditWordLeft, 0); }, 1, "  ab", 0, 0},
    {"word right multi-byte", "日本 語", 0, 0, kMax,
     [](TextEdit* e) { return TextEditMove(e, TextEditWordRight, 0); }, 1, "日本 語", 7, 7},
    {"shift word right", "hello world", 0, 0, kMax,
     [](TextEdit* e) { return TextEditMove(e, TextEditWordRight, 1); }, 1, "hello world", 6, 0},
    {"home", "abc", 2, 1, kMax, [](TextEdit* e) { return TextEditMove(e, TextEditHome, 0); }, 1,
     "abc", 0, 0},
    {"shift home", "abc", 2, 2, kMax, [](TextEdit* e) { return TextEditMove(e, TextEditHome, 1); },
     1, "abc", 0, 2},
    {"shift end", "abc", 1, 1, kMax, [](TextEdit* e) { return TextEditMove(e, TextEditEnd, 1); }, 1,
     "abc", 3, 1},
    {"shift end past anchor", "abc", 0, 2, kMax,
     [](TextEdit* e) { return TextEditMove(e, TextEditEnd, 1); }, 1, "abc", 3, 2},
    {"end at end", "abc", 3, 3, kMax, [](TextEdit* e) { return TextEditMove(e, TextEditEnd, 0); },
     0, "abc", 3, 3},
    // Select all, clicks, drags and double clicks.
    {"select all", "abc", 1, 1, kMax, TextEditSelectAll, 1, "abc", 3, 0},
    {"select all empty", "", 0, 0, kMax, TextEditSelectAll, 0, "", 0, 0},
    {"click inside character", "a€b", 4, 4, kMax, [](TextEdit* e) { return TextEditClickAt(e, 2); },
     1, "a€b", 1, 1},
    {"click past end", "a€b", 0, 0, kMax, [](TextEdit* e) { return TextEditClickAt(e, 99); }, 1,
     "a€b", 5, 5},
    {"click before start", "ab", 0, 2, kMax, [](TextEdit* e) { return TextEditClickAt(e, -3); }, 1,
     "ab", 0, 0},
    {"drag", "hello", 1, 1, kMax, [](TextEdit* e) { return TextEditDragTo(e, 4); }, 1, "hello", 4,
     1},
    {"drag back past start", "hello", 4, 1, kMax, [](TextEdit* e) { return TextEditDragTo(e, -3); },
     1, "hello", 0, 1},
    {"word in word", "hello big world", 0, 0, kMax,
     [](TextEdit* e) { return TextEditSelectWordAt(e, 7); }, 1, "hello big world", 9, 6},
    {"word between words", "hello big world", 0, 0, kMax,
     [](TextEdit* e) { return TextEditSelectWordAt(e, 5); }, 1, "hello big world", 6, 5},
    {"word at start", "hello big world", 9, 9, kMax,
     [](TextEdit* e) { return TextEditSelectWordAt(e, 0); }, 1, "hello big world", 5, 0},
    {"word at end", "hello big world", 0, 0, kMax,
     [](TextEdit* e) { return TextEditSelectWordAt(e, 15); }, 1, "hello big world", 15, 10},
    {"word past end", "hello big world", 0, 0, kMax,
     [](TextEdit* e) { return TextEditSelectWordAt(e, 500); }, 1, "hello big world", 15, 10},
    {"word before start", "hello big world", 9, 9, kMax,
     [](TextEdit* e) { return TextEditSelectWordAt(e, -1); }, 1, "hello big world", 5, 0},
    {"word of punctuation", "a, b", 0, 0, kMax,
     [](TextEdit* e) { return TextEditSelectWordAt(e, 1); }, 1, "a, b", 3, 1},
    {"word inside character", "ab €x", 0, 0, kMax,
     [](TextEdit* e) { return TextEditSelectWordAt(e, 4); }, 1, "ab €x", 7, 3},
    {"word already selected", "hello big world", 9, 6, kMax,
     [](TextEdit* e) { return TextEditSelectWordAt(e, 8); }, 0, "hello big world", 9, 6},
    {"word in empty text", "", 0, 0, kMax, [](TextEdit* e) { return TextEditSelectWordAt(e, 3); },
     0, "", 0, 0},
};

TEST(TextEditTest, EditsMovesAndSelectionsFromTheTable) {
  for (const EditCase& c : kEditCases) {
    // Puts the row's name into each failure message below, including those raised inside
    // ExpectSound.
    SCOPED_TRACE(c.name);
    // A new record for each row, so no history, caret or limit carries over from the row before.
    auto edit = Make(c.text, c.caret, c.anchor, c.limit);
    EXPECT_EQ(c.operation(edit.get()), c.result);
    EXPECT_STREQ(edit->text, c.expectedText);
    EXPECT_EQ(edit->caret, c.expectedCaret);
    EXPECT_EQ(edit->anchor, c.expectedAnchor);
    // The string comparison above stops at the NUL and says nothing of the length field; this ties
    // the two together. A fatal failure in it ends only that call, and the table goes on with the
    // next row.
    ExpectSound(*edit);
  }
}

// As EditCase, but the operation is a key with its modifiers and the limit is the default. The
// result tells what became of the key: Changed for the text, Moved for caret or anchor, Handled
// for a key the field knows that had nothing to do, such as Left at offset 0, and Unused for one
// left to the caller.
struct KeyCase {
  const char* text;
  int32_t caret, anchor, scanCode, modifiers, result;
  const char* expectedText;
  int32_t expectedCaret, expectedAnchor;
};

// These are bits: rows that need both combine them with |.
constexpr int32_t kShift = TextEditShift, kCtrl = TextEditCtrl;

// Ctrl+C and Ctrl+V come back as Unused with the selection intact, so the clipboard is the
// caller's work. A plain A is Unused too, as the key itself adds no letter. Ctrl+Delete on a
// selection removes just that, not a word: "ab cd" from 1 to 4 leaves "ad".
const KeyCase kKeyCases[] = {
    {"ab", 1, 1, KeyEnter, 0, TextEditSubmit, "ab", 1, 1},
    {"ab", 1, 1, KeyPadEnter, kShift, TextEditSubmit, "ab", 1, 1},
    {"ab", 1, 1, KeyEscape, 0, TextEditLeave, "ab", 1, 1},
    {"ab", 1, 1, KeyQ, 0, TextEditUnused, "ab", 1, 1},
    {"ab", 1, 1, KeyF1, kCtrl, TextEditUnused, "ab", 1, 1},
    {"ab", 0, 2, KeyC, kCtrl, TextEditUnused, "ab", 0, 2},
    {"ab", 0, 2, KeyV, kCtrl, TextEditUnused, "ab", 0, 2},
    {"ab", 1, 1, KeyLeft, 0, TextEditMoved, "ab", 0, 0},
    {"ab", 0, 0, KeyLeft, 0, TextEditHandled, "ab", 0, 0},
    {"ab", 1, 1, KeyRight, kShift, TextEditMoved, "ab", 2, 1},
    {"ab cd", 5, 5, KeyLeft, kCtrl, TextEditMoved, "ab cd", 3, 3},
    {"ab cd", 0, 0, KeyRight, kCtrl | kShift, TextEditMoved, "ab cd", 3, 0},
    {"ab cd", 2, 2, KeyHome, kShift, TextEditMoved, "ab cd", 0, 2},
    {"ab cd", 2, 2, KeyEnd, kShift, TextEditMoved, "ab cd", 5, 2},
    {"ab cd", 5, 5, KeyEnd, 0, TextEditHandled, "ab cd", 5, 5},
    {"ab cd", 5, 5, KeyBackspace, 0, TextEditChanged, "ab c", 4, 4},
    {"ab cd", 0, 0, KeyBackspace, 0, TextEditHandled, "ab cd", 0, 0},
    {"ab cd", 5, 5, KeyBackspace, kCtrl, TextEditChanged, "ab ", 3, 3},
    {"ab cd", 0, 0, KeyDelete, 0, TextEditChanged, "b cd", 0, 0},
    {"ab cd", 0, 0, KeyDelete, kCtrl, TextEditChanged, "cd", 0, 0},
    {"ab cd", 1, 4, KeyDelete, kCtrl, TextEditChanged, "ad", 1, 1},
    {"ab cd", 2, 2, KeyA, kCtrl, TextEditMoved, "ab cd", 5, 0},
    {"ab cd", 5, 0, KeyA, kCtrl, TextEditHandled, "ab cd", 5, 0},
    {"ab cd", 2, 2, KeyA, 0, TextEditUnused, "ab cd", 2, 2},
    {"ab cd", 2, 2, KeyZ, kCtrl, TextEditHandled, "ab cd", 2, 2},  // nothing to undo
    {"ab cd", 2, 2, KeyY, kCtrl, TextEditHandled, "ab cd", 2, 2},
};

TEST(TextEditTest, KeysFromTheTable) {
  for (const KeyCase& c : kKeyCases) {
    // The rows have no names, so the trace is built from the text, key and modifiers. The first
    // operand must be a std::string for + to join the rest.
    SCOPED_TRACE(std::string(c.text) + " key " + std::to_string(c.scanCode) + " modifiers " +
                 std::to_string(c.modifiers));
    auto edit = Make(c.text, c.caret, c.anchor);
    EXPECT_EQ(TextEditKey(edit.get(), c.scanCode, c.modifiers), c.result);
    EXPECT_STREQ(edit->text, c.expectedText);
    EXPECT_EQ(edit->caret, c.expectedCaret);
    EXPECT_EQ(edit->anchor, c.expectedAnchor);
  }
}

// Ctrl+Y and Ctrl+Shift+Z both redo. Each redo here follows its own undo of the one step, and the
// last finds nothing left: it is still Handled, not Unused, so the key doesn't fall through to the
// caller.
TEST(TextEditTest, UndoKeysStepThroughTheHistory) {
  auto edit = Make("", 0, 0);
  Insert(edit.get(), "ab");
  EXPECT_EQ(TextEditKey(edit.get(), KeyZ, kCtrl), TextEditChanged);
  EXPECT_STREQ(edit->text, "");
  EXPECT_EQ(TextEditKey(edit.get(), KeyY, kCtrl), TextEditChanged);
  EXPECT_STREQ(edit->text, "ab");
  EXPECT_EQ(TextEditKey(edit.get(), KeyZ, kCtrl), TextEditChanged);
  EXPECT_EQ(TextEditKey(edit.get(), KeyZ, kCtrl | kShift), TextEditChanged);
  EXPECT_STREQ(edit->text, "ab");
  EXPECT_EQ(TextEditKey(edit.get(), KeyZ, kCtrl | kShift), TextEditHandled);
}

TEST(TextEditTest, TypingIsOneUndoStepUntilTheCaretMoves) {
  auto edit = Make("", 0, 0);
  // Three separate inserts, each starting where the last one ended, join into one undo step.
  for (const char* piece : {"a", "b", "c"}) Insert(edit.get(), piece);
  // The click takes the caret from 3 to 1 and closes that step, so "x" and "y" form a second one.
  TextEditClickAt(edit.get(), 1);
  Insert(edit.get(), "x");
  Insert(edit.get(), "y");
  EXPECT_STREQ(edit->text, "axybc");

  // Two steps for five inserts: the first undo takes back "xy", the second "abc", and the third
  // finds nothing.
  EXPECT_EQ(TextEditUndo(edit.get()), 1);
  EXPECT_STREQ(edit->text, "abc");
  EXPECT_EQ(edit->caret, 1);
  EXPECT_EQ(TextEditUndo(edit.get()), 1);
  EXPECT_STREQ(edit->text, "");
  EXPECT_EQ(TextEditUndo(edit.get()), 0);

  EXPECT_EQ(TextEditRedo(edit.get()), 1);
  EXPECT_STREQ(edit->text, "abc");
  EXPECT_EQ(edit->caret, 1);  // where the click left it
  EXPECT_EQ(TextEditRedo(edit.get()), 1);
  EXPECT_STREQ(edit->text, "axybc");
  // After "axy", where typing stopped, not at the end of the text.
  EXPECT_EQ(edit->caret, 3);
  EXPECT_EQ(TextEditRedo(edit.get()), 0);
}

TEST(TextEditTest, UndoBringsBackTheSelectionAndANewEditEndsRedo) {
  auto edit = Make("hello", 5, 5);
  // Leaves anchor 0 and caret 5, the selection that the second undo must restore. Typing "q" over
  // it is one step and the Backspace another, so the first undo gives "q" and not "hello".
  TextEditSelectAll(edit.get());
  Insert(edit.get(), "q");
  TextEditBackspace(edit.get(), 0);
  EXPECT_EQ(TextEditUndo(edit.get()), 1);
  EXPECT_STREQ(edit->text, "q");
  EXPECT_EQ(TextEditUndo(edit.get()), 1);
  EXPECT_STREQ(edit->text, "hello");
  EXPECT_EQ(edit->caret, 5);
  EXPECT_EQ(edit->anchor, 0);
  // The restored selection is live, so "z" replaces all of "hello" rather than following it. As a
  // new edit it also drops the two steps that could have been redone.
  Insert(edit.get(), "z");
  EXPECT_EQ(TextEditRedo(edit.get()), 0);
  EXPECT_STREQ(edit->text, "z");
}

TEST(TextEditTest, UndoKeepsOnlyTheLastSteps) {
  auto edit = Make("", 0, 0);
  for (int i = 0; i < 20; i++) {
    // The caret already stands there, so the click moves nothing and still ends the run. Without
    // it the 20 letters would be a single step.
    TextEditClickAt(edit.get(), edit->length);  // ends each typing run
    Insert(edit.get(), "x");
  }
  // Each undo takes one letter, so for a depth d the text ends with 20 - d letters: the oldest
  // steps were dropped. The 20 steps must outnumber kTextEditUndoDepth for that to be tested; with
  // a depth above 20 this loop would fail.
  for (int i = 0; i < kTextEditUndoDepth; i++) EXPECT_EQ(TextEditUndo(edit.get()), 1);
  EXPECT_EQ(TextEditUndo(edit.get()), 0);
  EXPECT_EQ(edit->length, 20 - kTextEditUndoDepth);
  // Undoing everything that is kept loses none of it: the same number of redos leads back to all
  // 20 letters.
  for (int i = 0; i < kTextEditUndoDepth; i++) EXPECT_EQ(TextEditRedo(edit.get()), 1);
  EXPECT_EQ(TextEditRedo(edit.get()), 0);
  EXPECT_EQ(edit->length, 20);
}

TEST(TextEditTest, CopyAndCutGiveTheSelectedBytes) {
  // The selection is 6 bytes for 5 characters, since ö takes 2. Copying needs 7 with the NUL, and
  // the returned 6 leaves the NUL out.
  auto edit = Make("hello wörld", 6, 12);
  // The starting content shows whether a refused copy wrote anything to the buffer.
  char out[16] = "untouched";
  EXPECT_EQ(TextEditCopy(edit.get(), out, 6), 0);  // no room for the NUL
  EXPECT_STREQ(out, "untouched");
  EXPECT_EQ(TextEditCopy(edit.get(), out, 7), 6);
  EXPECT_STREQ(out, "wörld");
  EXPECT_EQ(TextEditCopy(edit.get(), nullptr, 16), 0);
  // A cut that doesn't fit must not delete either, or the selected text would be lost.
  EXPECT_EQ(TextEditCut(edit.get(), out, 3), 0);
  EXPECT_STREQ(edit->text, "hello wörld");

  EXPECT_EQ(TextEditCut(edit.get(), out, sizeof out), 6);
  EXPECT_STREQ(out, "wörld");
  EXPECT_STREQ(edit->text, "hello ");
  EXPECT_EQ(edit->caret, 6);
  EXPECT_EQ(TextEditCopy(edit.get(), out, sizeof out), 0);  // nothing selected
  EXPECT_EQ(TextEditUndo(edit.get()), 1);
  EXPECT_STREQ(edit->text, "hello wörld");
}

TEST(TextEditTest, SetTextCleansCutsAndClearsTheHistory) {
  auto edit = Make("", 0, 0, 4);
  // Gives the history a step, so that the failing undo below shows TextEditSetText cleared it.
  Insert(edit.get(), "ab");
  const std::string longText(5000, 'z');
  // Cutting at the limit is still a success: the result is 1 with 4 of the 5000 characters kept.
  EXPECT_EQ(TextEditSetText(edit.get(), longText.c_str(), 5000), 1);
  EXPECT_STREQ(edit->text, "zzzz");
  EXPECT_EQ(edit->caret, 4);
  EXPECT_EQ(TextEditUndo(edit.get()), 0);
  // The control byte is dropped, and the lone first byte of a 2-byte character becomes one U+FFFD.
  EXPECT_EQ(TextEditSetText(edit.get(), "\x01\xC3", 2), 1);
  EXPECT_STREQ(edit->text, "\xEF\xBF\xBD");

  auto wide = Make("", 0, 0);
  // Four bytes is the most a character takes in UTF-8, so a field filled to its limit with these
  // must fill kTextEditMaxBytes exactly. The 300 characters, 1200 bytes, have to stay above
  // kTextEditMaxCodePoints for the cut to happen.
  const std::string emoji = [] {
    std::string s;
    for (int i = 0; i < 300; i++) s += "😀";
    return s;
  }();
  EXPECT_EQ(TextEditInsert(wide.get(), emoji.c_str(), static_cast<int32_t>(emoji.size())), 1);
  EXPECT_EQ(wide->length, kTextEditMaxBytes);
  ExpectSound(*wide);
}

TEST(TextEditTest, WrongRecordsAndInputAreRefused) {
  EXPECT_EQ(TextEditInit(nullptr, 10), 0);
  EXPECT_EQ(TextEditInsert(nullptr, "a", 1), 0);
  EXPECT_EQ(TextEditBackspace(nullptr, 0), 0);
  EXPECT_EQ(TextEditMove(nullptr, TextEditHome, 0), 0);
  EXPECT_EQ(TextEditSelectWordAt(nullptr, 0), 0);
  EXPECT_EQ(TextEditUndo(nullptr), 0);
  EXPECT_EQ(TextEditCopy(nullptr, nullptr, 0), 0);
  // A refused key is reported as TextEditUnused, even for Enter, which would submit on a sound
  // record.
  EXPECT_EQ(TextEditKey(nullptr, KeyEnter, 0), TextEditUnused);

  auto edit = std::make_unique<TextEdit>();
  // The values just outside the accepted range at both ends. After a refused TextEditInit the
  // record must stay unusable, so the calls that follow are refused as well.
  for (int32_t limit : {0, -1, kTextEditMaxCodePoints + 1}) {
    EXPECT_EQ(TextEditInit(edit.get(), limit), 0);
    EXPECT_EQ(TextEditInsert(edit.get(), "a", 1), 0);
    EXPECT_EQ(TextEditKey(edit.get(), KeyEnter, 0), TextEditUnused);
  }

  // Fields a program broke: each is refused with the text left as it was.
  void (*const breakers[])(TextEdit*) = {
      [](TextEdit* e) { e->caret = 99; },
      [](TextEdit* e) { e->anchor = -1; },
      [](TextEdit* e) { e->caret = 2; },  // inside "€"
      [](TextEdit* e) { e->length = -1; },
      [](TextEdit* e) { e->length = kTextEditMaxBytes + 1; },
      [](TextEdit* e) { e->length = 2; },  // no NUL there
      [](TextEdit* e) { e->undoCount = 99; },
      [](TextEdit* e) { e->redoCount = -1; },
      [](TextEdit* e) { e->limit = 0; },
  };
  for (auto breaker : breakers) {
    // "a€" is 4 bytes with the euro sign from 1 to 4. Offset 2 is therefore inside a character,
    // and a length of 2 points at a byte that isn't the NUL.
    auto broken = Make("a€", 1, 1);
    breaker(broken.get());
    // A copy of the whole record, so the memcmp at the end covers the history and counters as well
    // as the text.
    const TextEdit before = *broken;
    // On the unbroken record the insert, delete, move, select all and drag would each return 1, so
    // a 0 from them comes from the refusal and not from having nothing to do.
    EXPECT_EQ(TextEditInsert(broken.get(), "x", 1), 0);
    EXPECT_EQ(TextEditDelete(broken.get(), 0), 0);
    EXPECT_EQ(TextEditMove(broken.get(), TextEditEnd, 0), 0);
    EXPECT_EQ(TextEditSelectAll(broken.get()), 0);
    EXPECT_EQ(TextEditDragTo(broken.get(), 0), 0);
    EXPECT_EQ(TextEditRedo(broken.get()), 0);
    EXPECT_EQ(TextEditKey(broken.get(), KeyBackspace, 0), TextEditUnused);
    EXPECT_EQ(memcmp(&before, broken.get(), sizeof before), 0);
  }

  auto fine = Make("ab", 1, 1);
  EXPECT_EQ(TextEditInsert(fine.get(), nullptr, 1), 0);
  EXPECT_EQ(TextEditInsert(fine.get(), "x", -1), 0);
  // A null text is refused even with length 0; it doesn't count as an empty text.
  EXPECT_EQ(TextEditSetText(fine.get(), nullptr, 0), 0);
  EXPECT_EQ(TextEditMove(fine.get(), 0, 0), 0);
  // One past the last move; the line above tries 0, which is no move either.
  EXPECT_EQ(TextEditMove(fine.get(), TextEditEnd + 1, 0), 0);
  EXPECT_STREQ(fine->text, "ab");
}

// Random bytes, offsets and keys against a short limit: the record stays
// sound after every step.
TEST(TextEditTest, RandomEditsKeepTheTextSound) {
  // An insert brings up to 8 bytes, so a few of them reach the limit of 12 characters and the
  // cutting is exercised along with the rest.
  auto edit = Make("", 0, 0, 12);
  // A fixed seed makes the run repeat in the same build, so the step number in a failure leads
  // back to the same state.
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t below) {
    // A linear congruential generator: the product wraps modulo 2^32, which is well defined for
    // unsigned numbers. Its low bits repeat after short periods, so the lowest 8 are shifted out
    // before the remainder gives 0 to below - 1. below must not be 0.
    seed = seed * 1103515245u + 12345u;
    return static_cast<int32_t>((seed >> 8) % below);
  };
  // The draw below is next(10), which must match the number of entries here.
  const int32_t keys[] = {KeyLeft,   KeyRight, KeyHome, KeyEnd, KeyBackspace,
                          KeyDelete, KeyA,     KeyZ,    KeyY,   KeyEnter};
  for (int step = 0; step < 20000; step++) {
    char bytes[8];
    // 0 to 8, so the bytes always fit the array.
    const int32_t n = next(9);
    for (int32_t i = 0; i < n; i++) bytes[i] = static_cast<char>(next(256));
    // From 5 before the start to 4 past the end: an empty text gives -5 to 4. Offsets inside a
    // character come up as well.
    const int32_t offset = next(static_cast<uint32_t>(edit->length + 10)) - 5;
    // Room for the longest possible selection and its NUL.
    char out[kTextEditMaxBytes + 1];
    switch (next(6)) {
      case 0:
        TextEditInsert(edit.get(), bytes, n);
        break;
      case 1:
        TextEditKey(edit.get(), keys[next(10)], next(4));
        break;
      case 2:
        TextEditDragTo(edit.get(), offset);
        break;
      case 3:
        TextEditSelectWordAt(edit.get(), offset);
        break;
      case 4:
        // With room for 2, only a selection of one byte can be cut; a longer one is refused and
        // must leave the record sound.
        TextEditCut(edit.get(), out, next(2) ? sizeof out : 2);
        break;
      default:
        TextEditClickAt(edit.get(), offset);
        break;
    }
    // A fatal failure inside ExpectSound only returns from that function; this wrapper passes it
    // on and ends the run at the first such step. The operations' own results are ignored, since a
    // refusal is a fair outcome for random input.
    ASSERT_NO_FATAL_FAILURE(ExpectSound(*edit)) << "step " << step;
  }
}

}  // namespace
