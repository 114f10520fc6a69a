// What the test kit's source files share: the message of the last failure,
// the checks every call begins with, and the frames. Only testkit/ includes it.
#pragma once

#include <cstdint>

#include "vantrel/testing.h"

namespace kit {

// Sets the message the failed call leaves for TestKitError; returns 0, so
// that a call can end in `return Fail(...)`.
int32_t Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Clears the message; returns 1.
int32_t Succeed();

// Not inside a frame, and a screen is open; false with the message set.
bool CanAct();
// The point lies on the open screen; false with the message set.
bool OnScreen(int32_t x, int32_t y);
bool IsButton(int32_t button);  // 1 or 2; false with the message set

// Runs count frames of the frame set; 0, with the message set, when the game
// ended in one of them.
int32_t Frames(int32_t count);

// The frames the kit has run since it started: a picture tells by it whether
// a frame ran since it last drew into the windows.
int64_t FramesRun();

// Forgets the frame function and the background, as at start.
void ResetFrames();
// Unplugs the virtual pad when one is plugged in, without a frame.
void UnplugPad();

}  // namespace kit
