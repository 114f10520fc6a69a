// Modal message boxes through SDL, with no owner window. Tests can answer
// them without anything being shown.
#include "platform_internal.h"

namespace {

constexpr int32_t kStyleYesNo = 36;
constexpr int32_t kAnswerOk = 1;
constexpr int32_t kAnswerYes = 6;
constexpr int32_t kAnswerNo = 7;

constexpr Uint32 kReturnKey = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
constexpr Uint32 kEscapeKey = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;

// The one button carries both key flags, so Return and Escape each give 1.
const SDL_MessageBoxButtonData kOkButton[] = {{kReturnKey | kEscapeKey, kAnswerOk, "OK"}};
const SDL_MessageBoxButtonData kYesNoButtons[] = {{kReturnKey, kAnswerYes, "Yes"},
                                                  {kEscapeKey, kAnswerNo, "No"}};

// Needs non-null strings; SDL_strlcpy cuts each to kMessageChars - 1 bytes and ends it with a NUL.
void Remember(const char* title, const char* text) {
  SDL_strlcpy(plat::state.messageBox.lastTitle, title, plat::kMessageChars);
  SDL_strlcpy(plat::state.messageBox.lastText, text, plat::kMessageChars);
}

}  // namespace

int32_t SysMessageBox(const char* title, const char* text, int32_t style) {
  title = title ? title : "";
  text = text ? text : "";
  Remember(title, text);
  // Checked after Remember, so a test can read the texts of a box that was not shown. The answer
  // ignores the style: 6 comes back even from an OK box.
  if (plat::state.messageBox.answer >= 0) return plat::state.messageBox.answer;
  // Any style other than exactly 36 gets the single OK button.
  bool question = style == kStyleYesNo;
  // SDL has no question icon; the information icon stands in for it.
  SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                         nullptr,
                         title,
                         text,
                         question ? 2 : 1,
                         question ? kYesNoButtons : kOkButton,
                         nullptr};
  int pressed = -1;
  // No button has the number 0, so it can mark a failed box.
  if (SDL_ShowMessageBox(&box, &pressed) != 0) return 0;
  if (pressed >= 0) return pressed;
  return question ? kAnswerNo : kAnswerOk;  // closed without a button
}

// Every negative becomes -1, which brings real boxes back; other answers serve each later box, not
// just one.
void TestAnswerMessageBoxes(int32_t answer) {
  plat::state.messageBox.answer = answer < 0 ? -1 : answer;
}
// Points into the shared state, so the next message box overwrites the text.
const char* TestLastMessageTitle() { return plat::state.messageBox.lastTitle; }
const char* TestLastMessageText() { return plat::state.messageBox.lastText; }
