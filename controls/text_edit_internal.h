// What the text editing files share; the fields' code sees only text_edit.h.
#pragma once

#include "controls/text_edit.h"

namespace textedit {

// The record holds together: null and out-of-range fields fail.
bool Usable(const TextEdit* edit);
int32_t SelectionStart(const TextEdit* edit);
int32_t SelectionEnd(const TextEdit* edit);
// Caret to offset, anchor with it unless extend; ends the typing run.
// True when caret or anchor moved.
bool PlaceCaret(TextEdit* edit, int32_t offset, bool extend);
// Offset clamped into the text and taken back to a character's start.
int32_t Snap(const TextEdit* edit, int32_t offset);

// Boundaries in valid UTF-8 of length bytes, from a boundary at.
int32_t PreviousCharacter(const char* text, int32_t at);
int32_t NextCharacter(const char* text, int32_t length, int32_t at);
int32_t PreviousWordStart(const char* text, int32_t at);
int32_t NextWordStart(const char* text, int32_t length, int32_t at);
bool IsWordByte(char byte);
int32_t CountCharacters(const char* text, int32_t bytes);

void SaveUndoStep(TextEdit* edit);  // before an edit: the state to go back to

}  // namespace textedit
