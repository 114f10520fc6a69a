// Caret moves and selections: keys, clicks, drags and double clicks.
#include "controls/text_edit_internal.h"

namespace textedit {
namespace {

// Accepts the end of the text or any byte that doesn't continue a UTF-8 character (10xxxxxx). With
// the bytes C3 A9, offsets 0 and 2 pass and 1 fails.
bool OnBoundary(const TextEdit* edit, int32_t at) {
  return at >= 0 && at <= edit->length &&
         (at == edit->length || (static_cast<uint8_t>(edit->text[at]) & 0xC0) != 0x80);
}

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// Selects [anchor, caret); true when either end moved.
bool Select(TextEdit* edit, int32_t anchor, int32_t caret) {
  const bool moved = edit->anchor != anchor || edit->caret != caret;
  edit->anchor = anchor;
  edit->caret = caret;
  edit->typing = 0;
  return moved;
}

}  // namespace

bool Usable(const TextEdit* edit) {
  // The order matters: length must be in range before it indexes text, and OnBoundary relies on it
  // in turn.
  return edit && InRange(edit->limit, 1, kTextEditMaxCodePoints) &&
         InRange(edit->length, 0, kTextEditMaxBytes) && edit->text[edit->length] == '\0' &&
         OnBoundary(edit, edit->caret) && OnBoundary(edit, edit->anchor) &&
         InRange(edit->undoCount, 0, kTextEditUndoDepth) &&
         InRange(edit->redoCount, 0, kTextEditUndoDepth);
}

int32_t SelectionStart(const TextEdit* edit) {
  return edit->caret < edit->anchor ? edit->caret : edit->anchor;
}

int32_t SelectionEnd(const TextEdit* edit) {
  return edit->caret > edit->anchor ? edit->caret : edit->anchor;
}

bool PlaceCaret(TextEdit* edit, int32_t offset, bool extend) {
  // Dropping a selection counts as a move even when the caret stays put.
  const bool moved = edit->caret != offset || (!extend && edit->anchor != offset);
  edit->caret = offset;
  if (!extend) edit->anchor = offset;
  edit->typing = 0;
  return moved;
}

// Clamps the offset to the text, then steps back from inside a character to its first byte.
int32_t Snap(const TextEdit* edit, int32_t offset) {
  if (offset <= 0) return 0;
  if (offset >= edit->length) return edit->length;
  while (!OnBoundary(edit, offset)) offset--;
  return offset;
}

}  // namespace textedit

using namespace textedit;

namespace {

int32_t MoveTarget(const TextEdit* edit, int32_t move) {
  switch (move) {
    case TextEditCharLeft:
      return PreviousCharacter(edit->text, edit->caret);
    case TextEditCharRight:
      return NextCharacter(edit->text, edit->length, edit->caret);
    case TextEditWordLeft:
      return PreviousWordStart(edit->text, edit->caret);
    case TextEditWordRight:
      return NextWordStart(edit->text, edit->length, edit->caret);
    case TextEditHome:
      return 0;
    default:
      return edit->length;
  }
}

}  // namespace

int32_t TextEditMove(TextEdit* edit, int32_t move, int32_t extend) {
  // An unknown move must stop here, since MoveTarget's default would send it to the end.
  if (!Usable(edit) || move < TextEditCharLeft || move > TextEditEnd) return 0;
  int32_t to = MoveTarget(edit, move);
  // A plain arrow ends a selection at the edge it points to.
  if (!extend && edit->caret != edit->anchor && move == TextEditCharLeft) to = SelectionStart(edit);
  // With anchor 2 and caret 5, a plain left goes to 2 and a plain right to 5; the other moves
  // start from the caret or go to an end of the text.
  if (!extend && edit->caret != edit->anchor && move == TextEditCharRight) to = SelectionEnd(edit);
  return PlaceCaret(edit, to, extend != 0);
}

int32_t TextEditSelectAll(TextEdit* edit) {
  if (!Usable(edit)) return 0;
  return Select(edit, 0, edit->length);
}

int32_t TextEditClickAt(TextEdit* edit, int32_t offset) {
  return Usable(edit) && PlaceCaret(edit, Snap(edit, offset), false);
}

int32_t TextEditDragTo(TextEdit* edit, int32_t offset) {
  // The anchor stays where the click put it, so dragging back past it turns the selection round.
  return Usable(edit) && PlaceCaret(edit, Snap(edit, offset), true);
}

int32_t TextEditSelectWordAt(TextEdit* edit, int32_t offset) {
  if (!Usable(edit)) return 0;
  const int32_t at = Snap(edit, offset);
  // Must come before the next line, which would read text[-1] in an empty text.
  if (edit->length == 0) return PlaceCaret(edit, 0, false);
  // At the end of the text the byte before decides. The selection is the whole run of that kind,
  // so a click between words takes the run between them.
  const bool word = IsWordByte(edit->text[at < edit->length ? at : at - 1]);
  int32_t start = at, end = at;
  while (start > 0 && IsWordByte(edit->text[start - 1]) == word) start--;
  while (end < edit->length && IsWordByte(edit->text[end]) == word) end++;
  return Select(edit, start, end);
}
