// Test-only entry points of the controls. Programs never call these.
#pragma once

#include <cstdint>

// Frees the handle tables once no control is left, so that a test can count
// what the controls allocated; 0, freeing nothing, while any control lives.
// Handles given out before may be given out again afterwards, and the
// popups start over as at load.
int32_t TestFreeControlTables();

// Draws the controls changed since the last frame into their windows'
// pictures now, as the frame's drawing step would, for a picture taken
// between two frames; 1 when any waited, 0 when none did.
int32_t TestDrawChangedControls();

// 1 while a tooltip's picture is held: shown, or on a screen of another
// size until the next frame takes it away; else 0.
int32_t TestTooltipShown();
