// The program of the end-to-end UI file tests, on a 1280 x 1024 screen: the
// windows of the UI file VANTREL_UIFILE names, watched, with the focus in
// the chat's field. On every change its state goes, as JSON, to the file
// VANTREL_UIFILE_STATE names (written beside it and renamed over it); F12
// ends it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "state_app.h"
#include "vantrel/ui_file.h"

namespace {

// The text as a JSON string.
std::string Quoted(const char* text) {
  std::string out;
  AppendString(out, text);
  return out;
}

std::string State() {
  ScreenWindow* chat = FindUiWindow("chat");
  const char* title = chat != nullptr ? GetWindowTitle(chat) : nullptr;
  int32_t windows = 0;
  while (GetOpenScreenWindow(windows) != nullptr) ++windows;
  return "{\"field\": " + Quoted(GetControlText(FindUiControl("chat/field"))) +
         ", \"title\": " + Quoted(title != nullptr ? title : "") +
         ", \"error\": " + Quoted(GetUiError()) +
         ", \"line\": " + std::to_string(GetUiErrorLine()) +
         ", \"send\": " + std::to_string(FindUiControl("chat/send") != 0 ? 1 : 0) +
         ", \"windows\": " + std::to_string(windows) + "}";
}

}  // namespace

int main() {
  const char* file = std::getenv("VANTREL_UIFILE");
  const char* path = std::getenv("VANTREL_UIFILE_STATE");
  if (file == nullptr || path == nullptr) return 2;
  if (!InitScreenSystems() || !GfxOpenScreen(1280, 1024, 32, "UI File App")) return 1;
  const UiFile ui = LoadUiFile(file);
  if (ui == 0 || WatchUiFile(ui, 1) == 0) return 1;
  RaiseScreenWindow(FindUiWindow("chat"));
  FocusControl(FindUiControl("chat/field"));
  RunWritingState(path, State, nullptr);
  SysShutdown();
  return 0;
}
