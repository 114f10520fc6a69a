// What the rest of the controls ask of the message boxes. Only the controls
// library and its tests include it.
#pragma once

#include <cstdint>

#include "controls/control_record.h"

constexpr int32_t MaxMessageButtons = 3;

extern const ControlKind MessageBoxKind;

// B on the pad in a message box's window chooses its cancel button; false
// for any other window, which the pad then walks as usual.
bool MessageBoxPadBack(ScreenWindow* window);
// At the start of each frame: the windows of the boxes chosen since the
// last one close, their choice read.
void CloseChosenMessageBoxes();
