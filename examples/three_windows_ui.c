/* The three windows of three_windows.c, a chat, a 3 x 3 inventory and
 * settings, read from three_windows.ui (or the file named on the command
 * line) and watched: change the file while it runs and the windows follow,
 * keeping what was typed and set. Enter in the chat's field says the line;
 * the host window's close box ends it. Builds with nothing but
 *
 *   cc -std=c11 three_windows_ui.c $(pkg-config --cflags --libs vantrel)
 */
#include <stdio.h>

#include "vantrel/ui_file.h"

/* Enter in the chat's field: the line goes to the view above it. */
static void Say(Control field, int32_t event, void* userData) {
  (void)userData;
  if (event != ControlEventSubmitted || GetControlText(field)[0] == '\0') return;
  AddControlLine(FindUiControl("chat/view"), GetControlText(field));
  SetControlText(field, "");
}

int main(int argc, char** argv) {
  if (InitScreenSystems() == 0 || SysOpenHostWindow(1, 0, 0, 800, 600, 0, "Three windows") == 0 ||
      GfxOpenWindowedScreen(SysHostWindowHandle(), 0, 0, 800, 600, 0, 0, 0) == 0)
    return 1;
  /* ---- UI: the three windows from their file ---- */
  UiFile ui = LoadUiFile(argc > 1 ? argv[1] : "three_windows.ui");
  if (ui == 0) return fprintf(stderr, "%s\n", GetUiError()), 1;
  WatchUiFile(ui, 1);
  SetUiCallback("chat/field", Say, NULL);
  /* ---- UI ends ---- */
  int open = 1;
  while (open) {
    GfxFlip(0);
    GfxClear(79, 101, 125);
    UpdateScreenWindows();
    for (int32_t event = SysPollHostEvent(); event != 0; event = SysPollHostEvent())
      if (event == SysEventClose) open = 0;
  }
  SysShutdown();
  return 0;
}
