// The keys of a one-line field, by the platform's scan codes.
#include "controls/text_edit_internal.h"
#include "vantrel/platform.h"

namespace {

// A key that changes nothing still counts as the field's: Ctrl+Z with nothing to undo gives
// TextEditHandled, not TextEditUnused.
int32_t Changed(int32_t changed) { return changed ? TextEditChanged : TextEditHandled; }
int32_t Moved(int32_t moved) { return moved ? TextEditMoved : TextEditHandled; }

// Ctrl with C, X or V ends in the default, which leaves the clipboard to the caller. Shift matters
// only for Z.
int32_t CtrlKey(TextEdit* edit, int32_t scanCode, bool shift) {
  switch (scanCode) {
    case KeyA:
      return Moved(TextEditSelectAll(edit));
    case KeyZ:
      return Changed(shift ? TextEditRedo(edit) : TextEditUndo(edit));
    case KeyY:
      return Changed(TextEditRedo(edit));
    default:
      return TextEditUnused;
  }
}

}  // namespace

int32_t TextEditKey(TextEdit* edit, int32_t scanCode, int32_t modifiers) {
  // An unusable record claims no key, not even Enter or Escape.
  if (!textedit::Usable(edit)) return TextEditUnused;
  const bool shift = modifiers & TextEditShift, ctrl = modifiers & TextEditCtrl;
  switch (scanCode) {
    // Enter and Escape leave the record as it is; the caller acts on the result.
    case KeyEnter:
    case KeyPadEnter:
      return TextEditSubmit;
    case KeyEscape:
      return TextEditLeave;
    case KeyBackspace:
      return Changed(TextEditBackspace(edit, ctrl));
    case KeyDelete:
      return Changed(TextEditDelete(edit, ctrl));
    case KeyLeft:
      return Moved(TextEditMove(edit, ctrl ? TextEditWordLeft : TextEditCharLeft, shift));
    case KeyRight:
      return Moved(TextEditMove(edit, ctrl ? TextEditWordRight : TextEditCharRight, shift));
    case KeyHome:
      return Moved(TextEditMove(edit, TextEditHome, shift));
    case KeyEnd:
      return Moved(TextEditMove(edit, TextEditEnd, shift));
    default:
      // Only keys without a case above get here, so Ctrl+Left has already moved by word.
      return ctrl ? CtrlKey(edit, scanCode, shift) : TextEditUnused;
  }
}

bool TextEditKeyMakesText(int32_t code) {
  return (code >= Key1 && code <= KeyEquals) || (code >= KeyQ && code <= KeyRightBracket) ||
         (code >= KeyA && code <= KeyGrave) || (code >= KeyBackslash && code <= KeySlash) ||
         code == KeyPadMultiply || code == KeySpace || (code >= KeyPad7 && code <= KeyPadPeriod) ||
         code == KeyNonUsBackslash || code == KeyPadDivide;
}
