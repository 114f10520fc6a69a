// What the text field and the text area share about their caret: its blink,
// where it was last drawn, and the input method's window of candidates
// placed beside it as the composition and the focus change. Only the
// controls library includes it.
#pragma once

#include <cstdint>

#include "controls/control_record.h"

// The caret as last drawn, and the input method's window beside it.
struct CaretMark {
  uint32_t blinkStart;     // the caret phase when an edit or a move last showed the caret
  int32_t x, y;            // where the caret stood when last drawn, in the control
  ControlRect candidates;  // where the input method's window was last placed, in screen units
  int32_t candidatesPlaced;
};

// The caret's height in a control, asked only once the window's place is known.
using CaretHeightOf = int32_t (*)(const ControlRecord& control);

// Shows the caret from now, for a blink's whole phase.
void RestartBlink(CaretMark& mark);
// Whether the blink shows the caret now: in the phase of the last edit or
// move and every other one after it.
bool CaretShown(const CaretMark& mark);

// The frame's look at the input method: a changed composition shows the
// caret and draws the control again; the candidates go beside the caret, in
// the screen's pixels, unless the window's place is unknown or they stand
// there already.
void FollowComposition(ControlRecord& control, bool changed, CaretMark& mark,
                       CaretHeightOf heightOf);

// Follows the focus: the candidates are placed anew (another field may
// have moved them), a gain restarts the caret's blink, a loss is noted.
// Returns 1, as a kind's focus call.
int32_t FollowTextFocus(ControlRecord& control, int32_t gained, CaretMark& mark);
