// The program of the end-to-end text area tests, on a 1280 x 1024 screen: a
// "Notes" window with a multi-line text field of 400 x 120 that has the
// focus. On every change its state goes, as JSON, to the file
// VANTREL_TEXTAREA_STATE names (written beside it and renamed over it): the
// text, the caret, the row at the top, the rows, the field's place on the
// screen and the mouse. F12 ends it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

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

void AppendNumbers(std::string& out, const char* name, const int32_t* numbers, int32_t count) {
  out += std::string("\"") + name + "\": [";
  for (int32_t i = 0; i < count; ++i) out += (i > 0 ? ", " : "") + std::to_string(numbers[i]);
  out += "], ";
}

void AppendText(std::string& out, const char* text) {
  out += "\"text\": \"";
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '"' || *c == '\\') {
      out += '\\';
      out += *c;
    } else if (static_cast<unsigned char>(*c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", *c);
      out += escaped;
    } else {
      out += *c;
    }
  }
  out += "\", ";
}

std::string State() {
  std::string out = "{";
  const int32_t mouse[] = {InputMouseX(), InputMouseY()};
  AppendNumbers(out, "mouse", mouse, 2);
  const int32_t inset = (GetWindowOuterWidth(notes) - GetWindowClientWidth(notes)) / 2;
  const int32_t x = GetWindowX(notes) + inset;
  const int32_t y =
      GetWindowY(notes) + GetWindowOuterHeight(notes) - GetWindowClientHeight(notes) - inset;
  ControlRect rect = {};
  GetControlRect(area, &rect);
  const int32_t screen[] = {x + rect.x, y + rect.y, rect.width, rect.height};
  AppendNumbers(out, "area", screen, 4);
  const int32_t numbers[] = {GetControlValue(area), GetControlScroll(area),
                             GetControlLineCount(area)};
  AppendNumbers(out, "caret_top_rows", numbers, 3);
  AppendText(out, GetControlText(area));
  out += "\"end\": 0}";
  return out;
}

}  // namespace

int main() {
  const char* path = std::getenv("VANTREL_TEXTAREA_STATE");
  if (path == nullptr) return 2;
  if (!InitScreenSystems() || !GfxOpenScreen(ScreenWidth, ScreenHeight, 32, "Text Area App") ||
      !MakeNotes())
    return 1;
  std::string written;
  while (!InputKeyPressed(KeyF12)) {
    GfxFlip(1);
    GfxClear(79, 101, 125);
    UpdateScreenWindows();
    const std::string state = State();
    if (state != written) {
      SysWriteFileAtomic(path, state.data(), static_cast<int64_t>(state.size()));
      written = state;
    }
  }
  SysShutdown();
  return 0;
}
