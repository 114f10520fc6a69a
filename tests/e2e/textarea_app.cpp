// The program of the end-to-end text area tests, on a 1280 x 1024 screen: a
// "Notes" window with a multi-line text field of 400 x 120 that has the
// focus. On every change its state goes, as JSON, to the file
// VANTREL_TEXTAREA_STATE names (written beside it and renamed over it): the
// text, the caret, the row at the top, the rows, the field's place on the
// screen and the mouse. F12 ends it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "state_app.h"
#include "vantrel/controls.h"

namespace {

constexpr int32_t ScreenWidth = 1280;
constexpr int32_t ScreenHeight = 1024;

ScreenWindow* notes = nullptr;
Control area = 0;

bool MakeNotes() {
  notes = OpenScreenWindow(100, 100, 420, 140, FlagTitleBar, "Notes");
  area = CreateTextArea(notes, 10, 10, 400, 120);
  return area != 0 && FocusControl(area) != 0;
}

std::string State() {
  std::string out = "{";
  const int32_t mouse[] = {InputMouseX(), InputMouseY()};
  AppendNumbers(out, "mouse", mouse, 2);
  AppendControlRect(out, "area", area);
  const int32_t numbers[] = {GetControlValue(area), GetControlScroll(area),
                             GetControlLineCount(area)};
  AppendNumbers(out, "caret_top_rows", numbers, 3);
  out += "\"text\": ";
  AppendString(out, GetControlText(area));
  out += ", \"end\": 0}";
  return out;
}

}  // namespace

int main() {
  const char* path = std::getenv("VANTREL_TEXTAREA_STATE");
  if (path == nullptr) return 2;
  if (!InitScreenSystems() || !GfxOpenScreen(ScreenWidth, ScreenHeight, 32, "Text Area App") ||
      !MakeNotes())
    return 1;
  RunWritingState(path, State, nullptr);
  SysShutdown();
  return 0;
}
