// The controls' part of the window fuzzer: controls of every kind made in the
// fuzzer's windows, changed, removed and given input, with their invariants
// checked after each step.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "fuzz_bytes.h"
#include "vantrel/controls.h"

// A control as the fuzzer made and changed it.
struct TrackedControl {
  Control id;
  int32_t type;
  ScreenWindow* window;
  ControlRect rect;
  bool enabled;
  bool hidden;
  int32_t option;           // a radio's group, a field's largest length in characters
  double minimum, maximum;  // a slider's, scroll bar's or progress bar's range
  double step;              // a slider's
  // In a layout box or anchored: its rectangle is the layout's, not the one set.
  bool placed;
  // A menu bar's height as the controls' font gave it, which it follows to a
  // new font, the look's or the scale's, while it keeps it.
  int32_t fitted;
};

struct ControlTrack {
  std::vector<TrackedControl> live;
  std::vector<Control> gone;       // the handles of the last controls that went, for picking
  std::vector<Control> unchecked;  // went during this step, to be checked at its end
  // The message boxes open now. Their windows close by themselves, so the
  // fuzzer never picks them; it reaches them through the boxes.
  std::vector<Control> boxes;
  // The colors each window's controls were last drawn again in, as
  // Run::colorChanges counted them.
  std::map<const ScreenWindow*, int32_t> colorsDrawn;
  // The drag areas made, with the window each was made on.
  std::vector<std::pair<DragArea, ScreenWindow*>> areas;
  // The layout boxes made, with the window each belongs to.
  std::vector<std::pair<LayoutBox, ScreenWindow*>> layoutBoxes;
};

struct Run;

void ControlStep(Bytes& in, Run& run);
// The window closed: its controls went with it.
void ForgetControlsOf(Run& run, const ScreenWindow* window);
// Every window closed at start-up; the handle tables may be freed and
// handles given out again.
void ForgetAllControls(Run& run);
// The windows of the message boxes open now.
std::vector<ScreenWindow*> BoxWindows(const Run& run);
// After each step outside handlers: every control alive as it was left,
// every one that went answering 0.
void CheckControls(Run& run);
void CheckPopupsAfterFrame();
// A control that went answers 0 to every call.
void CheckGone(Control control);
// The pictures the popups and the tooltip hold now: a window's closing
// frees those of its own with it.
int64_t OverlaySprites();
// Draws the window's controls again and checks what changed; nothing inside
// handlers, or for a null or closed window.
void CheckDrawingAgain(ScreenWindow* window, Run& run);
// Before the first input: what every input may show in an image.
void StartControlFuzz();
// After each input, once every window is gone: the controls' state as at
// start-up; 0 when a control outlived its window.
int32_t ResetControls();
