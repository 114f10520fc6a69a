// Editing of one line of UTF-8 text: the record a text field keeps and the
// operations a field applies to it on keys, clicks and the clipboard. Nothing
// here draws or reads input; the field does both. The text stays valid UTF-8
// with caret and anchor on character boundaries whatever comes in.
//
// The caret of a field stands GfxTextWidthBytes(edit.text, edit.caret) pixels
// from the text's left end in the field's font, and a click at x goes to
// TextEditClickAt(edit, GfxTextOffsetAt(edit.text, x)).
//
// Results follow the platform's rule: 1 when the call changed something, 0
// when it did not or could not. Every call returns 0 for a null record and
// for one whose fields are out of range (a length past the buffer, a caret
// or anchor outside the text or inside a character, a limit outside
// 1 to kTextEditMaxCodePoints).
#pragma once

#include <stdint.h>

inline constexpr int32_t kTextEditMaxCodePoints = 256;  // the largest limit
inline constexpr int32_t kTextEditMaxBytes = 4 * kTextEditMaxCodePoints;
inline constexpr int32_t kTextEditUndoDepth = 8;  // edits that undo can take back

// The text with its caret and selection as an undo step keeps them.
struct TextEditState {
  char text[kTextEditMaxBytes + 1];
  int32_t length;
  int32_t caret;
  int32_t anchor;
};

// The selection is [min(anchor, caret), max(anchor, caret)); empty when they meet.
struct TextEdit {
  char text[kTextEditMaxBytes + 1];        // NUL-terminated
  int32_t length;                          // bytes
  int32_t caret;                           // byte offset
  int32_t anchor;                          // byte offset of the selection's other end
  int32_t limit;                           // most characters (code points) the text takes
  int32_t typing;                          // nonzero: the next insert joins the last undo step
  TextEditState undo[kTextEditUndoDepth];  // oldest first
  int32_t undoCount;
  TextEditState redo[kTextEditUndoDepth];
  int32_t redoCount;
};

// ---- Content ------------------------------------------------------------------
// Empties the record and sets its limit; 0 (and a record every call refuses)
// for a limit outside 1 to kTextEditMaxCodePoints.
int32_t TextEditInit(TextEdit* edit, int32_t limit);
// Replaces the whole text by bytes of text, cleaned as TextEditInsert cleans,
// with the caret at its end and no undo steps. 0 for null text or bytes < 0.
int32_t TextEditSetText(TextEdit* edit, const char* text, int32_t bytes);
// Puts bytes of text (typed or pasted) at the caret in place of the selection.
// A malformed UTF-8 sequence becomes one U+FFFD for its longest well-formed
// beginning (as the platform draws it); bytes below 0x20 and 0x7F are dropped;
// what would pass the limit is cut at a whole character. Consecutive inserts
// with nothing in between are one undo step. 0 when nothing goes in.
int32_t TextEditInsert(TextEdit* edit, const char* text, int32_t bytes);
// Delete the selection; without one, the character (byWord: up to the word
// start) before the caret, or after it for TextEditDelete.
int32_t TextEditBackspace(TextEdit* edit, int32_t byWord);
int32_t TextEditDelete(TextEdit* edit, int32_t byWord);
int32_t TextEditUndo(TextEdit* edit);  // back to before the last edit
int32_t TextEditRedo(TextEdit* edit);  // takes the last undo back; any edit ends redo

// ---- Clipboard ----------------------------------------------------------------
// Copies the selected bytes and a NUL to out; the byte count, or 0 with
// nothing written for an empty selection, a null out or outSize too small.
// Pasting is TextEditInsert.
int32_t TextEditCopy(const TextEdit* edit, char* out, int32_t outSize);
int32_t TextEditCut(TextEdit* edit, char* out, int32_t outSize);  // copies, then deletes

// ---- Caret and selection ---------------------------------------------------------
// A word is a run of ASCII letters and digits and characters from U+0080 up.
enum {
  TextEditCharLeft = 1,
  TextEditCharRight = 2,
  TextEditWordLeft = 3,   // to the start of this or the previous word
  TextEditWordRight = 4,  // to the start of the next word, or the end
  TextEditHome = 5,
  TextEditEnd = 6,
};
// Moves the caret; extend keeps the anchor, otherwise the selection goes.
// Without extend, CharLeft and CharRight end a selection at its own edge.
int32_t TextEditMove(TextEdit* edit, int32_t move, int32_t extend);
int32_t TextEditSelectAll(TextEdit* edit);
// Offsets from a click are clamped into the text and taken back to the start
// of the character they fall in.
int32_t TextEditClickAt(TextEdit* edit, int32_t offset);  // caret there, no selection
int32_t TextEditDragTo(TextEdit* edit, int32_t offset);   // caret there, anchor stays
// Selects the word at offset (a double click), or the run of other characters
// there; at the text's end, the run before it.
int32_t TextEditSelectWordAt(TextEdit* edit, int32_t offset);

// ---- Keys -----------------------------------------------------------------------
// Modifier bits; the field derives them from KeyLeftShift, KeyRightShift,
// KeyLeftCtrl and KeyRightCtrl.
enum { TextEditShift = 1, TextEditCtrl = 2 };
enum {
  TextEditUnused = 0,   // not a key of the field's: the program may take it
  TextEditHandled = 1,  // the field's key, but nothing changed (Left at the start)
  TextEditMoved = 2,    // caret or selection changed
  TextEditChanged = 3,  // the text changed
  TextEditSubmit = 4,   // Enter
  TextEditLeave = 5,    // Escape
};
// Applies a key going down (or repeating) by scan code: arrows, Home, End,
// Backspace and Delete (Ctrl: by word, Shift: extend), Ctrl+A, Ctrl+Z,
// Ctrl+Y and Ctrl+Shift+Z. The clipboard keys are the field's to map, as
// the clipboard is the program's. Returns one of the results above.
int32_t TextEditKey(TextEdit* edit, int32_t scanCode, int32_t modifiers);
// Whether a key's going down brings typed text after it, so that a field
// keeps it from the program and from navigation.
bool TextEditKeyMakesText(int32_t scanCode);
