/* Controls from C: a form in a window, laid out with the layout helper, read
 * through latches in the frame loop and one callback. OK, or Enter in the
 * name field, prints the form and ends; Cancel ends without it. Escape ends
 * it too, unless the name field took the key to give up the focus. Builds
 * with nothing but
 *
 *   cc -std=c11 form_in_c.c $(pkg-config --cflags --libs vantrel)
 */
#include <stdio.h>

#include "vantrel/controls.h"

enum { ScreenWidth = 800, ScreenHeight = 600 };
enum { FormWidth = 300, RowHeight = 22, Spacing = 6 };

static const char* const Levels[] = {"Easy", "Normal", "Hard"};

typedef struct Form {
  Control name, hints, levels[3], volume, volumeLabel, ok, cancel;
  int32_t level; /* the radio chosen, kept by the callback */
} Form;

/* Each radio's callback says which one it is through the form it gets. */
static void LevelChosen(Control control, int32_t event, void* userData) {
  Form* form = (Form*)userData;
  if (event != ControlEventChanged || GetControlValue(control) == 0) return;
  for (int32_t i = 0; i < 3; i++)
    if (form->levels[i] == control) form->level = i;
}

static void ShowVolume(Form* form) {
  char text[32];
  snprintf(text, sizeof text, "Volume %d", (int)GetControlValue(form->volume));
  SetControlText(form->volumeLabel, text);
}

/* Rows of the form, one ControlLayoutNext per control. */
static int BuildForm(ScreenWindow* window, Form* form) {
  ControlLayout layout = ControlLayoutColumn(10, 10, FormWidth - 20, RowHeight, Spacing);
  ControlRect c;
  ControlLayoutRow(&layout, 2, RowHeight);
  ControlLayoutNext(&layout, &c);
  CreateLabel(window, c.x, c.y, c.width, c.height, "Name", AlignLeft);
  ControlLayoutNext(&layout, &c);
  form->name = CreateTextField(window, c.x, c.y, c.width, c.height, 24);
  ControlLayoutRow(&layout, 1, RowHeight);
  ControlLayoutNext(&layout, &c);
  form->hints = CreateCheckBox(window, c.x, c.y, c.width, c.height, "Show hints");
  ControlLayoutRow(&layout, 3, RowHeight);
  for (int32_t i = 0; i < 3; i++) {
    ControlLayoutNext(&layout, &c);
    form->levels[i] = CreateRadioButton(window, c.x, c.y, c.width, c.height, Levels[i], 1);
    SetControlCallback(form->levels[i], LevelChosen, form);
  }
  ControlLayoutRow(&layout, 2, RowHeight);
  ControlLayoutNext(&layout, &c);
  form->volumeLabel = CreateLabel(window, c.x, c.y, c.width, c.height, "", AlignLeft);
  ControlLayoutNext(&layout, &c);
  form->volume = CreateSlider(window, c.x, c.y, c.width, c.height);
  ControlLayoutRow(&layout, 2, RowHeight + 4);
  ControlLayoutNext(&layout, &c);
  form->ok = CreateButton(window, c.x, c.y, c.width, c.height, "OK");
  ControlLayoutNext(&layout, &c);
  form->cancel = CreateButton(window, c.x, c.y, c.width, c.height, "Cancel");
  if (form->name == 0 || form->volume == 0 || form->cancel == 0) return 0;

  SetControlValue(form->levels[1], 1);
  form->level = 1;
  SetControlRange(form->volume, 0, 100, 5);
  SetControlValue(form->volume, 60);
  ShowVolume(form);
  return FocusControl(form->name);
}

static void PrintForm(const Form* form) {
  printf("name: %s\n", GetControlText(form->name));
  printf("hints: %s\n", GetControlValue(form->hints) != 0 ? "on" : "off");
  printf("difficulty: %s\n", Levels[form->level]);
  printf("volume: %d\n", (int)GetControlValue(form->volume));
}

/* 1 while the form is open; each latch reads once. */
static int ReadForm(Form* form) {
  if (ControlChanged(form->volume)) ShowVolume(form);
  if (ControlSubmitted(form->ok) || ControlSubmitted(form->name)) {
    PrintForm(form);
    return 0;
  }
  if (ControlSubmitted(form->cancel)) {
    printf("cancelled\n");
    return 0;
  }
  /* The field uses Escape to give up the focus; only an unused one ends it.
   * The press is read every frame, so that a used one is not seen later. */
  const int32_t escape = InputKeyPressed(KeyEscape);
  return escape == 0 || ControlsUsedKeys() != 0;
}

int main(void) {
  Form form = {0};
  ScreenWindow* window = NULL;
  if (InitScreenSystems() == 0 ||
      SysOpenHostWindow(1, 0, 0, ScreenWidth, ScreenHeight, 0xC80000, "A form from C") == 0 ||
      GfxOpenWindowedScreen(SysHostWindowHandle(), 0, 0, ScreenWidth, ScreenHeight, 0, 0, 0) == 0 ||
      (window = OpenScreenWindow(250, 150, FormWidth, 158, FlagTitleBar, "New player")) == NULL ||
      BuildForm(window, &form) == 0) {
    SysMessageBox("ERROR", "Cant open the form !", 0);
    SysShutdown();
    return 1;
  }
  int open = 1;
  while (open) {
    GfxFlip(0);
    GfxClear(79, 101, 125);
    UpdateScreenWindows();
    open = ReadForm(&form);
    for (int32_t event = SysPollHostEvent(); event != 0; event = SysPollHostEvent())
      if (event == SysEventClose) open = 0;
  }
  SysShutdown();
  return 0;
}
