// What the text field and the text area share about the input method: its
// window of candidates placed beside the caret, and the caret's blink and
// that window as the focus comes and goes. Only the controls library
// includes it.
#pragma once

#include <cstdint>

#include "controls/control_record.h"

// Where the input method's window was last placed, in the screen's units.
struct CandidateWindow {
  ControlRect at;
  int32_t placed;  // at holds the place the input method took
};

// The caret's height in a control, asked only once the window's place is known.
using CaretHeightOf = int32_t (*)(const ControlRecord& control);

// Has the input method open its candidates beside a caret at (x, y) in the
// control, in the screen's pixels; nothing when the window's place is
// unknown or the candidates stand there already.
void PlaceCandidates(const ControlRecord& control, int32_t x, int32_t y, CaretHeightOf heightOf,
                     CandidateWindow& window);

// Follows the focus: the candidates are placed anew (another field may
// have moved them), a gain restarts the caret's blink, a loss is noted.
// Returns 1, as a kind's focus call.
int32_t FollowTextFocus(ControlRecord& control, int32_t gained, CandidateWindow& window,
                        uint32_t& blinkStart);
