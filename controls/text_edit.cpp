// The text's content: setting, inserting, deleting, copying and cutting.
#include "controls/text_edit.h"

#include <string.h>

#include "controls/text_clean.h"
#include "controls/text_edit_internal.h"

using namespace textedit;

namespace {

// Replaces bytes [start, end) by n bytes that fit; caret and anchor after them.
void Replace(TextEdit* edit, int32_t start, int32_t end, const char* bytes, int32_t n) {
  // The tail moves first, with its NUL, because a longer piece would overwrite it. Replacing [1,
  // 2) of "abcd" by "XY" moves 3 bytes from offset 2 to 3, giving "aXYcd" with length 5 and the
  // caret at 3.
  memmove(edit->text + start + n, edit->text + end, static_cast<size_t>(edit->length - end + 1));
  memcpy(edit->text + start, bytes, static_cast<size_t>(n));
  edit->length += n - (end - start);
  edit->caret = edit->anchor = start + n;
}

// An empty range, such as Backspace at offset 0, saves no undo step and leaves the typing run
// going. After a real deletion the next insert starts its own step.
int32_t DeleteRange(TextEdit* edit, int32_t start, int32_t end) {
  if (start == end) return 0;
  SaveUndoStep(edit);
  Replace(edit, start, end, "", 0);
  edit->typing = 0;
  return 1;
}

}  // namespace

int32_t TextEditInit(TextEdit* edit, int32_t limit) {
  if (!edit) return 0;
  *edit = TextEdit{};
  if (limit < 1 || limit > kTextEditMaxCodePoints) return 0;
  edit->limit = limit;
  return 1;
}

int32_t TextEditSetText(TextEdit* edit, const char* text, int32_t bytes) {
  if (!Usable(edit) || !text || bytes < 0) return 0;
  // CleanText writes no NUL; the bound of kTextEditMaxBytes keeps the buffer's last byte free for
  // it.
  edit->length = CleanText(text, bytes, edit->text, kTextEditMaxBytes, edit->limit);
  edit->text[edit->length] = '\0';
  edit->caret = edit->anchor = edit->length;
  edit->typing = edit->undoCount = edit->redoCount = 0;
  return 1;
}

int32_t TextEditInsert(TextEdit* edit, const char* text, int32_t bytes) {
  if (!Usable(edit) || !text || bytes < 0) return 0;
  const int32_t start = SelectionStart(edit), end = SelectionEnd(edit);
  const int32_t kept = edit->length - (end - start);
  // Characters that fit once the selection is gone: with limit 10 and 3 of 8 characters selected,
  // 5 may go in.
  const int32_t room = edit->limit - CountCharacters(edit->text, start) -
                       CountCharacters(edit->text + end, edit->length - end);
  char piece[kTextEditMaxBytes];
  // Cleaned into a separate buffer before the record changes, so input that yields nothing keeps
  // the selection and the undo steps.
  const int32_t n = CleanText(text, bytes, piece, kTextEditMaxBytes - kept, room);
  if (n == 0) return 0;
  // Typing goes back in one step; replacing a selection starts a new one.
  if (!edit->typing || start != end) SaveUndoStep(edit);
  Replace(edit, start, end, piece, n);
  edit->typing = 1;
  return 1;
}

int32_t TextEditBackspace(TextEdit* edit, int32_t byWord) {
  if (!Usable(edit)) return 0;
  if (edit->caret != edit->anchor)
    return DeleteRange(edit, SelectionStart(edit), SelectionEnd(edit));
  // By word, "ab cd  " with the caret at 7 goes back over the spaces to 5, then over the word to
  // 3.
  const int32_t from = byWord ? PreviousWordStart(edit->text, edit->caret)
                              : PreviousCharacter(edit->text, edit->caret);
  return DeleteRange(edit, from, edit->caret);
}

int32_t TextEditDelete(TextEdit* edit, int32_t byWord) {
  if (!Usable(edit)) return 0;
  if (edit->caret != edit->anchor)
    return DeleteRange(edit, SelectionStart(edit), SelectionEnd(edit));
  const int32_t to = byWord ? NextWordStart(edit->text, edit->length, edit->caret)
                            : NextCharacter(edit->text, edit->length, edit->caret);
  return DeleteRange(edit, edit->caret, to);
}

int32_t TextEditCopy(const TextEdit* edit, char* out, int32_t outSize) {
  if (!Usable(edit) || !out) return 0;
  const int32_t start = SelectionStart(edit), n = SelectionEnd(edit) - start;
  // The NUL needs a byte too: 5 selected bytes take an outSize of at least 6.
  if (n == 0 || outSize <= n) return 0;
  memcpy(out, edit->text + start, static_cast<size_t>(n));
  out[n] = '\0';
  return n;
}

int32_t TextEditCut(TextEdit* edit, char* out, int32_t outSize) {
  // The copy makes the checks for both, so when it fails nothing is deleted.
  const int32_t n = TextEditCopy(edit, out, outSize);
  if (n > 0) DeleteRange(edit, SelectionStart(edit), SelectionEnd(edit));
  return n;
}
