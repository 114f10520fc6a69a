// Test-only entry points of the controls. Programs never call these.
#pragma once

#include <cstdint>

// Frees the handle tables once no control is left, so that a test can count
// what the controls allocated; 0, freeing nothing, while any control lives.
// Handles given out before may be given out again afterwards.
int32_t TestFreeControlTables();
