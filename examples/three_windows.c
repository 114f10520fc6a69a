/* Three small windows laid out by boxes instead of rectangles: a chat whose
 * view and field grow with the window when the player drags its frame, a
 * 3 x 3 inventory of buttons, and settings with a slider, a check box, three
 * radio buttons and a list, each window fitted to its contents. Enter in the
 * chat's field says the line; the host window's close box ends it. Builds
 * with nothing but
 *
 *   cc -std=c11 three_windows.c $(pkg-config --cflags --libs vantrel)
 */
#include <stdio.h>

#include "vantrel/controls.h"

int main(void) {
  if (InitScreenSystems() == 0 || SysOpenHostWindow(1, 0, 0, 800, 600, 0, "Three windows") == 0 ||
      GfxOpenWindowedScreen(SysHostWindowHandle(), 0, 0, 800, 600, 0, 0, 0) == 0)
    return 1;
  /* ---- UI: the chat ---- */
  ScreenWindow* chat = OpenScreenWindow(20, 20, 320, 240, FlagTitleBar | FlagSizeable, "Chat");
  LayoutBox box = GetWindowBox(chat);
  Control view = AddToLayoutBox(box, CreateTextView(chat, 0, 0, 1, 1), CellFill | CellGrow);
  Control field = AddToLayoutBox(box, CreateTextField(chat, 0, 0, 1, 1, 200), CellFillAcross);
  /* ---- UI: the inventory ---- */
  ScreenWindow* inventory = OpenScreenWindow(360, 20, 1, 1, FlagTitleBar, "Inventory");
  LayoutBox grid = AddLayoutBox(GetWindowBox(inventory), BoxGrid, 3, 0);
  for (int slot = 0; slot < 9; slot++) {
    char name[16];
    snprintf(name, sizeof name, "Slot %d", slot + 1);
    AddToLayoutBox(grid, CreateButton(inventory, 0, 0, 1, 1, name), CellFill);
  }
  FitWindowToContents(inventory);
  /* ---- UI: the settings ---- */
  ScreenWindow* settings = OpenScreenWindow(360, 200, 1, 1, FlagTitleBar, "Settings");
  box = GetWindowBox(settings);
  AddToLayoutBox(box, CreateLabel(settings, 0, 0, 1, 1, "Volume", AlignLeft), 0);
  Control volume = AddToLayoutBox(box, CreateSlider(settings, 0, 0, 1, 1), CellFillAcross);
  AddToLayoutBox(box, CreateCheckBox(settings, 0, 0, 1, 1, "Fullscreen"), 0);
  const char* levels[] = {"Easy", "Normal", "Hard"};
  for (int i = 0; i < 3; i++)
    AddToLayoutBox(box, CreateRadioButton(settings, 0, 0, 1, 1, levels[i], 1), 0);
  Control list = AddToLayoutBox(box, CreateListBox(settings, 0, 0, 1, 1), CellFillAcross);
  const char* modes[] = {"Windowed", "Borderless", "Exclusive"};
  for (int i = 0; i < 3; i++) AddControlLine(list, modes[i]);
  FitWindowToContents(settings);
  /* ---- UI ends ---- */
  SetControlValue(volume, 60);
  int open = 1;
  while (open) {
    GfxFlip(0);
    GfxClear(79, 101, 125);
    UpdateScreenWindows();
    if (ControlSubmitted(field) && GetControlText(field)[0] != '\0') {
      AddControlLine(view, GetControlText(field));
      SetControlText(field, "");
    }
    for (int32_t event = SysPollHostEvent(); event != 0; event = SysPollHostEvent())
      if (event == SysEventClose) open = 0;
  }
  SysShutdown();
  return 0;
}
