// A program outside Vantrel's tree that puts controls in a window: it sees
// only the installed headers and libraries. Prints OK when every call did
// what controls.h promises.
#include <vantrel/controls.h>

#include <cstdio>
#include <cstring>

namespace {

// Shuts the library down itself and returns 1, so main can leave from any step with a single
// return and a failing exit status.
int Fail(const char* what) {
  std::printf("FAILED: %s\n", what);
  SysShutdown();
  return 1;
}

}  // namespace

int main() {
  if (InitScreenSystems() != 1 || GfxOpenScreen(320, 240, 32, "Controls consumer") != 1)
    return Fail("opening the screen");
  ScreenWindow* window = OpenScreenWindow(20, 30, 200, 100, 0, "Controls");
  if (window == nullptr) return Fail("OpenScreenWindow");
  ControlLayout layout = ControlLayoutColumn(8, 8, 184, 20, 4);
  ControlRect cell;
  ControlLayoutNext(&layout, &cell);
  const Control button = CreateButton(window, cell.x, cell.y, cell.width, cell.height, "OK");
  // Reusing cell is fine because the button was already given its numbers.
  ControlLayoutNext(&layout, &cell);
  const Control box = CreateCheckBox(window, cell.x, cell.y, cell.width, cell.height, "Sound");
  // A handle of 0 means creation failed, so one test covers both controls.
  if (button == 0 || box == 0) return Fail("creating controls");
  if (GetControlType(button) != ControlButton || std::strcmp(GetControlText(box), "Sound") != 0)
    return Fail("a control's kind and caption");
  if (SetControlValue(box, 1) != 1 || GetControlValue(box) != 1) return Fail("a check box's value");
  if (FocusControl(box) != 1 || GetFocusedControl(window) != box) return Fail("the focus");
  // The loop posts no input of its own, so the button should still be unpressed afterwards.
  for (int frame = 0; frame < 5; ++frame) {
    GfxFlip(0);
    GfxClear(79, 101, 125);
    if (UpdateScreenWindows() != 1) return Fail("UpdateScreenWindows");
  }
  if (ControlSubmitted(button) != 0) return Fail("a latch set without input");
  // The order matters: the first removal must succeed, then the stale handle must report type 0
  // and refuse a second removal.
  if (RemoveControl(button) != 1 || GetControlType(button) != 0 || RemoveControl(button) != 0)
    return Fail("a removed control's handle");
  SysShutdown();
  std::printf("OK\n");
  return 0;
}
