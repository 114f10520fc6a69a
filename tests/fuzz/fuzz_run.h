// What the window fuzzer keeps while one input runs, and the steps the
// windows' part and the controls' part of it share.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "control_fuzz.h"
#include "fuzz_bytes.h"
#include "vantrel/vantrel_internal.h"

constexpr int32_t KeyCount = 83;  // set-1 codes 1 to 83, every one of them mapped

struct Run {
  std::vector<ScreenWindow*> windows;  // every window an open returned and no close took
  // Closed by a handler during the program's call that runs now: still
  // allocated until that call returns, and answering 0 to every change.
  std::vector<ScreenWindow*> closedInCall;
  // What each window with the fuzzer's handler last heard of its activation.
  std::map<const ScreenWindow*, bool> toldActive;
  ControlTrack controls;       // every control made and not known gone
  bool keyDown[KeyCount + 1];  // the keys as the fuzzer left them
  bool focused;
  bool inFrame;          // UpdateScreenWindows runs now
  int32_t handlerDepth;  // the fuzzer's handlers running now
  int32_t actionsLeft;
  int32_t actionsTaken;  // a call during which handlers acted may open and close more
  int32_t colorChanges;  // calls that changed the colors windows and controls are drawn in
  uint32_t colors[ColorCount];
  char title[24];
  Bytes* in;  // the input, read on by the handlers too
};

extern Run* currentRun;  // for the handlers and callbacks, which act on the run

[[noreturn]] void Violation(const char* what);
// One step of the input: an operation, a frame or a check.
void Step(Bytes& in, Run& run);
// Handlers act only so deep and so often, so that a run stays short.
bool MayAct(Run& run);
// A further step, taken from inside a handler or a callback.
void ActInHandler(Run& run);
// The window is closed: it answers 0 to changes until the step ends, and its
// controls are gone.
void Forget(Run& run, ScreenWindow* window);
bool ClosedInCall(const Run& run, const ScreenWindow* window);
// An open window, the active one, one closed in the call, or null.
ScreenWindow* PickWindow(Bytes& in, const Run& run);
const char* PickTitle(Bytes& in, Run& run);  // null, "", or a few bytes of any value
const uint32_t* PickColors(Bytes& in, Run& run);
// A key of 1 to KeyCount going down or up, kept track of.
void PressKey(Run& run, int32_t key, bool down);
