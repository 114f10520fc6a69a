// Feeds any bytes to a UI file, as a designer's hand edit, a file cut short
// or one of a later version might hold: loaded beside a file of its own and
// a window of the program's, then taken as a reload of that file. Checks: a
// refused text opens, closes and changes nothing and says why at a line it
// has; an accepted one builds windows that run frames, find their controls
// by name and close with their file; a reload refused keeps the file's
// controls, an accepted one leaves the file reloadable to its own text.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_screen.h"
#include "platform/platform_testing.h"
#include "vantrel/ui_file.h"

namespace {

const std::string Base =
    "version = 1\n"
    "[window base]\ncaption = Base\nflags = title-bar sizeable\nplace = 10 10 200 120\n"
    "text-view log fill grow\nrow fill-across\n  text-field line grow\n  button send "
    "\"Send\"\nend\n";

UiFile base = 0;
ScreenWindow* own = nullptr;

[[noreturn]] void Violation(const char* what) {
  std::fprintf(stderr, "ui_fuzzer: %s (%s)\n", what, GetUiError());
  std::abort();
}

// The open windows, bottom first, by caption and place.
std::string WindowsState() {
  std::string state;
  for (int32_t i = 0; GetOpenScreenWindow(i) != nullptr; ++i) {
    ScreenWindow* w = GetOpenScreenWindow(i);
    const char* title = GetWindowTitle(w);
    const char* name = GetWindowName(w);
    char line[160];
    std::snprintf(line, sizeof line, "%s|%s|%d %d %d %d\n", title ? title : "-", name ? name : "-",
                  GetWindowX(w), GetWindowY(w), GetWindowClientWidth(w), GetWindowClientHeight(w));
    state += line;
  }
  return state;
}

void CheckError() {
  const std::string error = GetUiError();
  if (error.empty()) Violation("a refusal says nothing");
  const int32_t line = GetUiErrorLine();
  if (line < 0) Violation("an error at a negative line");
  if (line > 0 && error.rfind("line " + std::to_string(line) + ": ", 0) != 0)
    Violation("an error's text does not begin with its line");
}

void LoadBase() {
  if (base != 0) return;
  base = LoadUiText(Base.data(), static_cast<int32_t>(Base.size()));
  if (base == 0) Violation("the base file is refused");
}

void TryLoad(const char* text, int32_t size) {
  const std::string before = WindowsState();
  const UiFile file = LoadUiText(text, size);
  if (file == 0) {
    CheckError();
    if (WindowsState() != before) Violation("a refused file changed the windows");
    return;
  }
  if (GetUiError()[0] != '\0') Violation("an accepted file left an error");
  UpdateScreenWindows();
  UpdateScreenWindows();
  if (CloseUiFile(file) != 1) Violation("a file does not close");
  UpdateScreenWindows();
  if (WindowsState() != before) Violation("a closed file left windows behind");
}

void TryReload(const char* text, int32_t size) {
  const Control line = FindUiControl("base/line");
  if (ReloadUiText(base, text, size) == 0) {
    CheckError();
    if (FindUiControl("base/line") != line) Violation("a refused reload changed a control");
    return;
  }
  UpdateScreenWindows();
  if (ReloadUiText(base, Base.data(), static_cast<int32_t>(Base.size())) == 0)
    Violation("the base file is refused after a reload");
  if (FindUiControl("base/send") == 0) Violation("the base file's controls are not found again");
  UpdateScreenWindows();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OpenFuzzScreen("ui_fuzzer", 320, 240);
  WindowManagerStartup();
  own = OpenScreenWindow(200, 100, 80, 60, FlagTitleBar, "own");
  if (own == nullptr || SetWindowName(own, "own") == 0) Violation("a window cannot be opened");
  LoadBase();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Long enough for every limit but the file's size, which a test covers.
  if (size > (size_t{1} << 16)) return 0;
  const char* text = reinterpret_cast<const char*>(data);
  const int32_t length = static_cast<int32_t>(size);
  TryLoad(text, length);
  TryReload(text, length);
  if (FindScreenWindow("own") != own) Violation("the program's window changed");
  return 0;
}
