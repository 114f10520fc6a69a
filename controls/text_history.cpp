// Undo and redo: two stacks of whole states, at most kTextEditUndoDepth each;
// the oldest step goes when a stack is full. A line is short, so a whole copy
// per step is simpler than recording what changed.
#include <string.h>

#include "controls/text_edit_internal.h"

namespace {

void Save(const TextEdit* edit, TextEditState* state) {
  memcpy(state->text, edit->text, static_cast<size_t>(edit->length + 1));
  state->length = edit->length;
  state->caret = edit->caret;
  state->anchor = edit->anchor;
}

void Load(TextEdit* edit, const TextEditState* state) {
  memcpy(edit->text, state->text, static_cast<size_t>(state->length + 1));
  edit->length = state->length;
  edit->caret = state->caret;
  edit->anchor = state->anchor;
  edit->typing = 0;
}

void Push(TextEditState* stack, int32_t& count, const TextEdit* edit) {
  if (count == kTextEditUndoDepth) {
    memmove(stack, stack + 1, sizeof(*stack) * (kTextEditUndoDepth - 1));
    count--;
  }
  Save(edit, &stack[count++]);
}

int32_t Step(TextEdit* edit, TextEditState* from, int32_t& fromCount, TextEditState* to,
             int32_t& toCount) {
  if (fromCount == 0) return 0;
  Push(to, toCount, edit);
  Load(edit, &from[--fromCount]);
  return 1;
}

}  // namespace

namespace textedit {

void SaveUndoStep(TextEdit* edit) {
  Push(edit->undo, edit->undoCount, edit);
  edit->redoCount = 0;
}

}  // namespace textedit

int32_t TextEditUndo(TextEdit* edit) {
  if (!textedit::Usable(edit)) return 0;
  return Step(edit, edit->undo, edit->undoCount, edit->redo, edit->redoCount);
}

int32_t TextEditRedo(TextEdit* edit) {
  if (!textedit::Usable(edit)) return 0;
  return Step(edit, edit->redo, edit->redoCount, edit->undo, edit->undoCount);
}
