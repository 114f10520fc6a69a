/* The public API from C: built by the C compiler against libvantrel.so and
 * run headless. Each failed check prints itself; the last line counts them. */
#include <stdio.h>

#include "vantrel/controls.h"
#include "vantrel/theme.h"
#include "vantrel/vantrel.h"

static int passed = 0;
static int failed = 0;

/* The do-while makes the macro one statement, so it also fits an if without braces. The condition
   is evaluated once, which matters as many checks do their work inside it, and a failure does not
   stop the run. */
#define CHECK(condition)                                             \
  do {                                                               \
    if (condition) {                                                 \
      passed++;                                                      \
    } else {                                                         \
      failed++;                                                      \
      printf("%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
    }                                                                \
  } while (0)

static int paints = 0;

static int32_t PaintClient(ScreenWindow* window, int32_t event, int32_t clientX, int32_t clientY) {
  /* The event is tested first, so drawing begins only for a paint, and each begin that succeeds
     reaches the GfxEndDraw below. A begin that fails returns 0 and is not counted in paints. */
  if (event != WindowEventPaint || GfxBeginDraw(GfxSpriteTarget(GetWindowSprite(window))) == 0)
    return 0;
  GfxFillRect(clientX, clientY, GetWindowClientWidth(window), GetWindowClientHeight(window),
              0x00336699u);
  GfxEndDraw();
  paints++;
  return 1;
}

static int32_t TakeInput(ScreenWindow* window, const WindowInput* input, void* userData) {
  (void)window;
  (void)input;
  /* The data is the address of an int in main, so the handler needs no global to count with. */
  ++*(int*)userData;
  return 1;
}

/* The flip comes first, so what one call draws is shown by the flip of the next. */
static void Frame(void) {
  GfxFlip(0);
  GfxClear(79, 101, 125);
  UpdateScreenWindows();
}

static int clicks = 0;

static void CountClick(Control control, int32_t event, void* userData) {
  (void)control;
  /* Other events are left out, so the counter stands for submissions alone. */
  if (event == ControlEventSubmitted) ++*(int*)userData;
}

/* Controls from C: handles, a latch, a callback with the program's data, the
 * layout helper, and an invalid handle refused everywhere. */
static void CheckControls(ScreenWindow* window) {
  /* Cells of 80 x 20 from (4, 4) with a gap of 2: the first starts at y 4, the second at 4 + 20 +
     2 = 26, which is checked below. */
  ControlLayout layout = ControlLayoutColumn(4, 4, 80, 20, 2);
  ControlRect cell;
  CHECK(ControlLayoutNext(&layout, &cell) == 1 && cell.x == 4 && cell.width == 80);
  Control button = CreateButton(window, cell.x, cell.y, cell.width, cell.height, "OK");
  CHECK(button != 0 && GetControlType(button) == ControlButton);
  CHECK(GetControlWindow(button) == window);
  CHECK(SetControlCallback(button, CountClick, &clicks) == 1);
  CHECK(FocusControl(button) == 1 && GetFocusedControl(window) == button);
  /* Taking the focus must not count as a submission or a change. */
  CHECK(ControlSubmitted(button) == 0 && ControlChanged(button) == 0);
  CHECK(ControlLayoutNext(&layout, &cell) == 1 && cell.y == 26);
  Control box = CreateCheckBox(window, cell.x, cell.y, cell.width, cell.height, "Sound");
  CHECK(SetControlValue(box, 1) == 1 && GetControlValue(box) == 1);
  /* The box covers y 26 to 45 and the button above it ends at y 23, so (10, 30) can only be the
     box. */
  CHECK(GetControlAt(window, 10, 30) == box);
  Frame();
  CHECK(clicks == 0 && ControlSubmitted(button) == 0); /* no input came */
  CHECK(RemoveControl(box) == 1);
  /* The handle is used on purpose after its control is gone: each call must answer 0 and do
     nothing. */
  CHECK(GetControlType(box) == 0 && SetControlValue(box, 1) == 0 && GetControlValue(box) == 0);
  /* The text of a removed control is an empty string and not null, so its first character can be
     read. */
  CHECK(GetControlText(box)[0] == '\0' && RemoveControl(box) == 0);
  CHECK(GetControlType(0) == 0 && FocusControl(0xFFFFFFFFu) == 0);
  CHECK(CreateButton(NULL, 0, 0, 10, 10, "None") == 0);
}

/* A theme from C: a thicker frame grows the window outside, its client
 * stays; a bad line is refused with its number; the reset gives back. */
static void CheckTheme(ScreenWindow* window) {
  static const char theme[] =
      "version = 1\n[window]\nframe_width = 5\n[part client]\nfill = #102030\n";
  static const char bad[] = "version = 1\n[window]\nframe_width = wide\n";
  const int32_t outer = GetWindowOuterWidth(window);
  const int32_t client = GetWindowClientWidth(window);
  CHECK(LoadThemeFromBuffer(theme, (int32_t)(sizeof theme - 1), NULL) == 1);
  CHECK(GetWindowOuterWidth(window) == outer + 6 && GetWindowClientWidth(window) == client);
  CHECK(GetThemeSlice(ThemeClient, ThemeHot) != NULL && GetThemeMetric(ThemeFrameWidth) == 5);
  CHECK(LoadThemeFromBuffer(bad, (int32_t)(sizeof bad - 1), NULL) == 0 && GetThemeErrorLine() == 3);
  CHECK(GetThemeMetric(ThemeFrameWidth) == 5);
  CHECK(ResetTheme() == 1 && GetWindowOuterWidth(window) == outer);
  CHECK(GetThemeSlice(ThemeClient, ThemeNormal) == NULL && LoadTheme(NULL) == 0);
  /* The scale from C: a float, the window's units kept, a quarter-step only. */
  CHECK(SetUiScale(1.5f) == 1 && GetUiScaleQuarters() == 6 && GetUiScale() == 1.5f);
  CHECK(GetWindowOuterWidth(window) == outer && SetUiScale(1.3f) == 0 && SetUiScale(1) == 1);
}

/* The row number as the text of every row, as a list of a million shows it. */
static void NumberedItem(Control control, int32_t item, int32_t column, char* text, int32_t size,
                         void* userData) {
  (void)control;
  (void)column;
  (void)userData;
  snprintf(text, (size_t)size, "Item %d", (int)item);
}

/* The newer controls and the boxes from C: a tree, a table, a list from a
 * source, a multi-line field and a window fitted to its contents. */
static void CheckNewerControls(ScreenWindow* window) {
  const Control tree = CreateTreeView(window, 4, 4, 60, 40);
  const int32_t fruits = AddTreeItem(tree, 0, "Fruits");
  CHECK(fruits > 0 && AddTreeItem(tree, fruits, "Apple") > 0 && AddTreeItem(tree, 999, "x") == 0);
  CHECK(SetTreeItemExpanded(tree, fruits, 1) == 1 && GetControlLineCount(tree) == 2);
  const Control table = CreateTable(window, 4, 4, 80, 40);
  const char* const row[2] = {"Ada", "1200"};
  CHECK(AddTableColumn(table, "Name", 40) == 1 && AddTableColumn(table, "Score", 30) == 1);
  CHECK(AddTableRow(table, row, 2) == 1 && SortTable(table, 1, 1) == 1);
  CHECK(GetTableCell(table, 0, 1) != NULL && GetTableSortColumn(table) == 1);
  const Control list = CreateListBox(window, 4, 4, 60, 40);
  CHECK(SetListBoxSource(list, 1000000, NumberedItem, NULL) == 1);
  const Control area = CreateTextArea(window, 4, 4, 60, 40);
  CHECK(SetControlText(area, "one\ntwo") == 1 && GetControlLineCount(area) == 2);
  ScreenWindow* boxed = OpenScreenWindow(20, 20, 1, 1, FlagTitleBar, "Boxed");
  const Control ok = CreateButton(boxed, 0, 0, 1, 1, "OK");
  CHECK(AddToLayoutBox(GetWindowBox(boxed), ok, CellFill) == ok);
  CHECK(FitWindowToContents(boxed) == 1 && GetWindowClientWidth(boxed) > 1);
  CHECK(CloseScreenWindow(boxed) == 1);
  CHECK(RemoveControl(tree) == 1 && RemoveControl(table) == 1 && RemoveControl(list) == 1);
  CHECK(RemoveControl(area) == 1 && RemoveControl(area) == 0);
}

int main(void) {
  CHECK(InitScreenSystems() == 1);
  CHECK(GfxOpenScreen(320, 240, 32, "C") == 1);
  CHECK(GfxScreenWidth() == 320 && GfxScreenHeight() == 240);

  ScreenWindow* plain = OpenScreenWindow(10, 20, 100, 50, FlagTitleBar | FlagCloseBox, "From C");
  ScreenWindow* sizeable = OpenScreenWindow(150, 40, 80, 60, FlagSizeable | FlagTitleBar, NULL);
  CHECK(plain != NULL && sizeable != NULL);
  CHECK(GetActiveScreenWindow() == sizeable);
  CHECK(GetWindowClientWidth(plain) == 100 && GetWindowClientHeight(plain) == 50);
  CHECK(GetWindowX(plain) == 10 && GetWindowY(plain) == 20);
  CHECK(GetScreenWindowAtPoint(160, 60) == sizeable && GetScreenWindowAtPoint(300, 230) == NULL);

  /* Handlers are plain C functions; user data comes back with the events. */
  int inputs = 0;
  CHECK(SetWindowEventHandler(plain, PaintClient) == 1);
  CHECK(RepaintWindowClient(plain) == 1 && paints == 1);
  CHECK(SetWindowInputHandler(sizeable, TakeInput, &inputs) == 1);
  CHECK(SetWindowKeyInput(sizeable, 1) == 1);
  CHECK(ResizeScreenWindow(plain, 120, 60) == 1 && paints == 2);

  CheckControls(plain);
  CheckTheme(plain);
  CheckNewerControls(plain);

  CHECK(SetWheelBeeps(WheelBeepsQueued) == 1 && SetWheelBeeps(7) == 0);
  for (int i = 0; i < 5; i++) Frame();
  CHECK(RaiseScreenWindow(plain) == 1 && IsWindowActive(plain) == 1);
  CHECK(HideScreenWindow(plain, 1) == 1 && IsWindowHidden(plain) == 1);
  Frame();
  CHECK(CloseScreenWindow(sizeable) == 1);
  Frame();

  /* A null window is refused everywhere. */
  CHECK(HideScreenWindow(NULL, 1) == 0);
  CHECK(GetWindowX(NULL) == 0 && GetWindowSprite(NULL) == NULL);
  CHECK(CloseScreenWindow(NULL) == 0);
  CHECK(SetWindowInputHandler(NULL, TakeInput, &inputs) == 0);

  printf("%d passed, %d failed\n", passed, failed);
  SysShutdown();
  return failed == 0 ? 0 : 1;
}
