// The arena's game apart from its screen and its loop: the program opens the
// screen and runs the frames, and so can a test (examples/arena_test.c).
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// The screen the scene starts at; the settings offer others.
enum { ArenaScreenWidth = 1024, ArenaScreenHeight = 768 };

// Once the screen is open: the units, the windows and the player's layout
// saved by the last run. 0 when a window cannot be made.
int32_t ArenaStart(void);
// One frame of the loop: shows the last one, moves and draws the scene, runs
// the windows and reads what the controls and keys did. 0 once the player
// answered Yes to the quit question (Escape, or Quit... in the Game menu).
int32_t ArenaFrame(void);
// Saves the windows' layout for the next run.
void ArenaStop(void);
// 1 while the Pause button holds the scene still.
int32_t ArenaPaused(void);
// The item lying on the ground at that point of the scene, in the screen's
// pixels (not the windows' units), the last dropped on top; null where none
// lies.
const char* ArenaGroundItemAt(int32_t x, int32_t y);

#ifdef __cplusplus
}
#endif
