/* A game's own UI test outside Vantrel's tree, on the installed test kit
 * alone: a headless screen, a button clicked by its caption, and the window's
 * picture saved and compared with itself. Prints OK when all holds.
 *
 * usage: kit_consumer FOLDER   (where the picture may be written) */
#include <stdio.h>
#include <vantrel/testing.h>

static int clicks = 0;

static void Clicked(Control control, int32_t event, void* data) {
  (void)control;
  (void)data;
  if (event == ControlEventSubmitted) clicks++;
}

static int Fail(const char* what) {
  printf("FAILED: %s: %s\n", what, TestKitError());
  TestKitStop();
  return 1;
}

int main(int argc, char** argv) {
  char golden[1024];
  if (argc != 2) return 2;
  snprintf(golden, sizeof golden, "%s/options.png", argv[1]);
  if (!TestKitStart(320, 240)) return Fail("TestKitStart");
  ScreenWindow* window = OpenScreenWindow(20, 30, 200, 100, FlagTitleBar, "Options");
  const Control ok = CreateButton(window, 10, 10, 80, 24, "OK");
  if (window == NULL || ok == 0) return Fail("opening the window");
  SetControlCallback(ok, Clicked, NULL);
  if (!TestKitClickCaption(NULL, "OK") || clicks != 1) return Fail("clicking OK");
  if (!TestKitSaveWindow(window, golden)) return Fail("saving the window's picture");
  if (!TestKitCompareWindow(TestKitFindWindow("Options"), golden, 0))
    return Fail("comparing the window with its own picture");
  if (!TestKitStop()) return Fail("TestKitStop");
  printf("OK\n");
  return 0;
}
