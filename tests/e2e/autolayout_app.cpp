// The program of the end-to-end layout tests, on a 1280 x 1024 screen: a
// sizeable "Chat" window whose view stretches both ways and whose field
// stretches across along the bottom (anchored), and a "Settings" window laid
// out by boxes and fitted to its contents, whose caption a click on "Longer"
// lengthens. On every change its state goes, as JSON, to the file
// VANTREL_AUTOLAYOUT_STATE names (written beside it and renamed over it);
// F12 ends it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "state_app.h"
#include "vantrel/controls.h"

namespace {

constexpr int32_t ScreenWidth = 1280;
constexpr int32_t ScreenHeight = 1024;

ScreenWindow* chat = nullptr;
ScreenWindow* settings = nullptr;
Control view = 0;
Control field = 0;
Control caption = 0;
Control longer = 0;

bool MakeChat() {
  chat = OpenScreenWindow(100, 100, 300, 200, FlagTitleBar | FlagSizeable, "Chat");
  view = CreateTextView(chat, 8, 8, 284, 150);
  field = CreateTextField(chat, 8, 166, 284, 26, 100);
  AddControlLine(view, "Welcome to the chat");
  return SetControlAnchors(view, AnchorLeft | AnchorTop | AnchorRight | AnchorBottom) != 0 &&
         SetControlAnchors(field, AnchorLeft | AnchorRight | AnchorBottom) != 0;
}

bool MakeSettings() {
  settings = OpenScreenWindow(600, 100, 1, 1, FlagTitleBar, "Settings");
  const LayoutBox box = GetWindowBox(settings);
  caption = CreateLabel(settings, 0, 0, 1, 1, "Volume", AlignLeft);
  longer = CreateButton(settings, 0, 0, 1, 1, "Longer");
  const Control slider = CreateSlider(settings, 0, 0, 1, 1);
  return AddToLayoutBox(box, caption, 0) != 0 && AddToLayoutBox(box, slider, CellFillAcross) != 0 &&
         AddToLayoutBox(box, longer, CellRight) != 0 && FitWindowToContents(settings) != 0;
}

void AppendWindow(std::string& out, const char* name, const ScreenWindow* window) {
  const int32_t outer[] = {GetWindowX(window),           GetWindowY(window),
                           GetWindowOuterWidth(window),  GetWindowOuterHeight(window),
                           GetWindowClientWidth(window), GetWindowClientHeight(window)};
  AppendNumbers(out, name, outer, 6);
}

std::string State() {
  std::string out = "{";
  const int32_t mouse[] = {InputMouseX(), InputMouseY()};
  AppendNumbers(out, "mouse", mouse, 2);
  AppendWindow(out, "Chat", chat);
  AppendWindow(out, "Settings", settings);
  AppendControlRect(out, "view", view);
  AppendControlRect(out, "field", field);
  AppendControlRect(out, "caption", caption);
  AppendControlRect(out, "longer", longer);
  out += "\"end\": 0}";
  return out;
}

// A click on "Longer" lengthens the caption.
void Lengthen() {
  if (ControlSubmitted(longer) != 0) SetControlText(caption, "Volume of the music and voices");
}

}  // namespace

int main() {
  const char* path = std::getenv("VANTREL_AUTOLAYOUT_STATE");
  if (path == nullptr) return 2;
  if (!InitScreenSystems() || !GfxOpenScreen(ScreenWidth, ScreenHeight, 32, "Layout App") ||
      !MakeChat() || !MakeSettings())
    return 1;
  RunWritingState(path, State, Lengthen);
  SysShutdown();
  return 0;
}
