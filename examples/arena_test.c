/* A test of the arena's UI as a game writes one with Vantrel's test kit: a
 * plain C program, no test framework. It starts a headless screen, runs the
 * arena's own frames, clicks "Pause" by its caption and checks that the game
 * paused and the button now offers "Resume", compares the inventory
 * window with a golden picture, and walks the settings' menu bar by the keys,
 * each item against the control or key that changes the same thing, and
 * switches the windows' look and back, moves items between the chest,
 * the inventory and the ground by the mouse, the keys and the pad, and
 * draws the windows at twice the scale and back. Prints OK when all holds.
 *
 * usage: arena_test GOLDEN.png   (examples/arena_inventory.png)
 * VANTREL_UPDATE_GOLDENS=1 writes the golden anew from what the run shows.
 *
 * The arena keeps its layout in $XDG_DATA_HOME/Vantrel/Arena/layout.ini; the
 * test points XDG_DATA_HOME at a folder of its own, so that no run sees the
 * layout of another or of the player. */
#define _POSIX_C_SOURCE 200809L

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "arena_game.h"
#include "vantrel/controls.h"
#include "vantrel/platform.h"
#include "vantrel/testing.h"
#include "vantrel/theme.h"
#include "vantrel/vantrel.h"

static int failures = 0;

static void Check(int holds, const char* what) {
  if (holds) return;
  failures++;
  fprintf(stderr, "arena_test: %s%s%s\n", what, TestKitError()[0] != '\0' ? ": " : "",
          TestKitError());
}

static int32_t RunArenaFrame(void* unused) {
  (void)unused;
  return ArenaFrame();
}

/* A folder of the run's own for the player's files, and its removal. */
static int MakeDataHome(char* folder, size_t size) {
  const char* tmp = getenv("TMPDIR");
  snprintf(folder, size, "%s/vantrel-arena-test.XXXXXX",
           tmp != NULL && tmp[0] != '\0' ? tmp : "/tmp");
  return mkdtemp(folder) != NULL && setenv("XDG_DATA_HOME", folder, 1) == 0;
}

static void RemoveDataHome(const char* folder) {
  const char* parts[] = {"/Vantrel/Arena/layout.ini", "/Vantrel/Arena", "/Vantrel", "/chest.png",
                         ""};
  char path[1024];
  for (size_t i = 0; i < sizeof parts / sizeof parts[0]; i++) {
    snprintf(path, sizeof path, "%s%s", folder, parts[i]);
    remove(path);
  }
}

static void TestThePauseButtonAndTheInventory(const char* golden) {
  Check(TestKitRunFrames(30), "the arena runs");
  Check(!ArenaPaused(), "the arena starts running");
  Check(TestKitClickCaption(NULL, "Pause"), "click Pause");
  Check(ArenaPaused(), "Pause pauses the game");
  Check(TestKitFindControl(NULL, "Resume") != 0, "the button offers Resume");
  Check(TestKitCompareWindow(TestKitFindWindow("inventory"), golden, 0),
        "the inventory looks as it did");
  Check(TestKitClickCaption(NULL, "Resume"), "click Resume");
  Check(!ArenaPaused(), "Resume lets the game go on");
}

/* ---- The settings' menu bar against the other ways to the same change ---- */

static int Paused(void) { return ArenaPaused(); }

static int GridShown(void) {
  return GetControlValue(TestKitFindControl(TestKitFindWindow("settings"), "Grid on the scene"));
}

static int StatsShown(void) { return !IsWindowHidden(TestKitFindWindow("stats")); }

static int FlipPause(void) { return TestKitClickCaption(NULL, ArenaPaused() ? "Resume" : "Pause"); }

static int FlipGrid(void) {
  return TestKitClickControl(
      TestKitFindControl(TestKitFindWindow("settings"), "Grid on the scene"));
}

static int FlipStats(void) { return TestKitTapKey(KeyF2); }

/* Activates the settings by their title bar, opens the bar with F10 and
 * chooses an item by arrows and Enter. F10 opens the title the last choice
 * came from (the first at the start), so the test keeps it too. */
static int32_t barTitle = 0;

static int ChooseFromSettingsBar(int32_t title, int32_t downs) {
  ScreenWindow* settings = TestKitFindWindow("settings");
  int ok = TestKitClick(GetWindowX(settings) + 60, GetWindowY(settings) + 10, 1) &&
           TestKitTapKey(KeyF10);
  for (; ok && barTitle < title; barTitle++) ok = TestKitTapKey(KeyRight);
  for (; ok && barTitle > title; barTitle--) ok = TestKitTapKey(KeyLeft);
  for (int32_t i = 0; i < downs; i++) ok = ok && TestKitTapKey(KeyDown);
  return ok && TestKitTapKey(KeyEnter) && TestKitRunFrames(2);
}

/* Each item turns its state over from what it is now, whatever changed it
 * last: the menu, then the other way, then the menu again. */
static void TestTheSettingsMenusFollowTheGame(void) {
  const struct {
    const char* what;
    int32_t title, downs;
    int (*state)(void);
    int (*flip)(void);
  } items[] = {
      {"Game > Pause", 0, 0, Paused, FlipPause},
      {"View > Grid", 1, 0, GridShown, FlipGrid},
      {"View > Stats", 1, 1, StatsShown, FlipStats},
  };
  char what[96];
  for (size_t i = 0; i < sizeof items / sizeof items[0]; i++) {
    const int before = items[i].state() != 0;
    for (int round = 0; round < 2; round++) {
      snprintf(what, sizeof what, "%s, chosen (round %d), turns it over", items[i].what, round);
      Check(ChooseFromSettingsBar(items[i].title, items[i].downs) &&
                (items[i].state() != 0) == !before,
            what);
      snprintf(what, sizeof what, "%s, then the other way turns it back", items[i].what);
      Check(items[i].flip() && TestKitRunFrames(2) && (items[i].state() != 0) == before, what);
    }
  }
}

/* ---- Items carried between the chest, the inventory and the ground ---- */

static Control Slot(const char* window, const char* caption) {
  return TestKitFindControl(TestKitFindWindow(window), caption);
}

static int DragControl(Control from, int32_t toX, int32_t toY) {
  int32_t x = 0, y = 0;
  return TestKitControlPoint(from, &x, &y) && TestKitDrag(x, y, toX, toY, 6);
}

static int DragOnto(Control from, Control to) {
  int32_t x = 0, y = 0;
  return TestKitControlPoint(to, &x, &y) && DragControl(from, x, y);
}

static int Tap(int32_t scanCode, int32_t withCtrl) {
  return (!withCtrl || TestKitKeyDown(KeyLeftCtrl)) && TestKitTapKey(scanCode) &&
         (!withCtrl || TestKitKeyUp(KeyLeftCtrl));
}

static void TestItemsGoBetweenTheChestTheInventoryAndTheGround(void) {
  /* The mouse: the gems swap places with the map, then stack on a gem. */
  Check(DragOnto(Slot("chest", "Gem 2"), Slot("inventory", "Map")) &&
            Slot("inventory", "Gem 2") != 0 && Slot("chest", "Map") != 0,
        "the gems dragged onto the map change places with it");
  int32_t x = 0, y = 0;
  Check(TestKitControlPoint(Slot("inventory", "Gem 2"), &x, &y) &&
            DragControl(Slot("inventory", "Gem 2"), x + 10, y) && Slot("inventory", "Gem 2") != 0,
        "an item let go on its own slot stays there, and a drag uses none");
  /* A click on a chest slot takes its item into the inventory. */
  Check(TestKitClickControl(Slot("chest", "Torch 3")) && Slot("inventory", "Torch 3") != 0 &&
            Slot("chest", "Torch 3") == 0,
        "a click on the torches takes them into the inventory");
  /* The keys: Insert picks the rope up, Ctrl+Tab goes to the inventory's
   * first slot, Enter drops it there and the sword goes to the chest. */
  Check(FocusControl(Slot("chest", "Rope")) && Tap(KeyInsert, 0) && GetDragState() == 2 &&
            Tap(KeyTab, 1) && Tap(KeyEnter, 0) && GetDragState() == 0 &&
            Slot("inventory", "Rope") != 0 && Slot("chest", "Sword") != 0,
        "the rope carried by the keys changes places with the sword");
  /* Escape puts a carried item back and asks nothing. */
  Check(FocusControl(Slot("chest", "Ring")) && Tap(KeyInsert, 0) && Tap(KeyEscape, 0) &&
            TestKitRunFrames(2) && GetDragState() == 0 && Slot("chest", "Ring") != 0 &&
            TestKitFindWindow("Quit") == NULL,
        "Escape cancels the keys' carry and does not ask to quit");
  /* The pad: Y picks the ring up, the right shoulder goes to the inventory,
   * A drops it on the rope, which goes to the chest. */
  Check(TestKitAttachPad() && FocusControl(Slot("chest", "Ring")) && TestKitTapPad(PadY) &&
            GetDragState() == 2 && TestKitTapPad(PadRightShoulder) && TestKitTapPad(PadA) &&
            Slot("inventory", "Ring") != 0 && Slot("chest", "Rope") != 0 && TestKitDetachPad(),
        "the ring carried by the pad changes places with the rope");
  /* The ground: the ring let go over the scene lies there, and its slot is
   * empty. */
  Check(ArenaGroundItemAt(600, 650) == NULL && DragControl(Slot("inventory", "Ring"), 600, 650) &&
            Slot("inventory", "Ring") == 0 && ArenaGroundItemAt(600, 650) != NULL &&
            strcmp(ArenaGroundItemAt(600, 650), "Ring") == 0,
        "the ring let go over the scene lies on the ground");
  /* A mouse carry canceled by Escape asks nothing either. */
  Check(TestKitControlPoint(Slot("inventory", "Gem 2"), &x, &y) && TestKitMouseDown(x, y, 1) &&
            TestKitMouseMove(x + 20, y + 20) && GetDragState() == 1 && Tap(KeyEscape, 0) &&
            TestKitMouseUp(x + 20, y + 20, 1) && TestKitRunFrames(2) && GetDragState() == 0 &&
            Slot("inventory", "Gem 2") != 0 && TestKitFindWindow("Quit") == NULL,
        "Escape cancels the mouse's carry and does not ask to quit");
}

/* ---- The look ---- */

/* The look's list by the keys: Tab from the grid's check box past the
 * resolution to the look, Enter opens the list, the arrows move its lit row
 * and Enter chooses it. */
static int ChooseLook(int32_t downs) {
  int ok = FocusControl(TestKitFindControl(TestKitFindWindow("settings"), "Grid on the scene")) &&
           TestKitTapKey(KeyTab) && TestKitTapKey(KeyTab) && TestKitTapKey(KeyEnter);
  for (int32_t i = 0; ok && i < downs; i++) ok = TestKitTapKey(KeyDown);
  for (int32_t i = 0; ok && i < -downs; i++) ok = TestKitTapKey(KeyUp);
  return ok && TestKitTapKey(KeyEnter) && TestKitRunFrames(2);
}

/* Parchment's frames are 6 pixels wide: every window grows by 8 outside and
 * keeps its client; the built-in look then gives back the golden picture. */
static void TestTheLookChangesEveryWindowAndComesBack(const char* golden) {
  ScreenWindow* inventory = TestKitFindWindow("inventory");
  ScreenWindow* chest = TestKitFindWindow("chest");
  const int32_t inventoryWidth = GetWindowOuterWidth(inventory);
  const int32_t chestWidth = GetWindowOuterWidth(chest);
  const int32_t client = GetWindowClientWidth(inventory);
  Check(ChooseLook(1) && GetWindowOuterWidth(inventory) == inventoryWidth + 8 &&
            GetWindowOuterWidth(chest) == chestWidth + 8 &&
            GetWindowClientWidth(inventory) == client,
        "parchment chosen, every window takes its frames and keeps its client");
  Check(ChooseLook(1) && GetWindowOuterWidth(inventory) == inventoryWidth + 2,
        "high contrast chosen, its frames of 3 pixels");
  Check(ChooseLook(-2) && GetWindowOuterWidth(inventory) == inventoryWidth &&
            TestKitCompareWindow(inventory, golden, 0),
        "the built-in look comes back, pixel for pixel");
}

/* ---- The UI scale ---- */

static const char* const arenaWindows[] = {"map",   "stats",    "controls", "inventory",
                                           "chest", "settings", "chat"};
enum { ArenaWindowCount = sizeof arenaWindows / sizeof arenaWindows[0] };

/* A window's sizes in units: its client area and all of it. */
typedef struct Sizes {
  int32_t clientWidth, clientHeight, outerWidth, outerHeight;
} Sizes;

static Sizes SizesOf(ScreenWindow* window) {
  Sizes sizes = {GetWindowClientWidth(window), GetWindowClientHeight(window),
                 GetWindowOuterWidth(window), GetWindowOuterHeight(window)};
  return sizes;
}

/* The scale's list: the settings raised, Tab from the grid's check box past
 * the resolution and the look to the scale, a click opens the list with the
 * scale in use lit, the arrows move its lit row a quarter step each and
 * Enter chooses it. */
static int ChooseScale(int32_t downs) {
  ScreenWindow* settings = TestKitFindWindow("settings");
  int ok = RaiseScreenWindow(settings) &&
           FocusControl(TestKitFindControl(settings, "Grid on the scene")) &&
           TestKitTapKey(KeyTab) && TestKitTapKey(KeyTab) && TestKitTapKey(KeyTab) &&
           TestKitClickControl(GetFocusedControl(settings));
  for (int32_t i = 0; ok && i < downs; i++) ok = TestKitTapKey(KeyDown);
  for (int32_t i = 0; ok && i < -downs; i++) ok = TestKitTapKey(KeyUp);
  return ok && TestKitTapKey(KeyEnter) && TestKitRunFrames(2);
}

/* Each window keeps its sizes in units, lies whole on the screen of units,
 * and its picture has quarters / 4 pixels a unit. */
static void CheckEveryWindowAtTheScale(const Sizes* before, int32_t quarters, const char* when) {
  char what[160];
  for (int32_t i = 0; i < ArenaWindowCount; i++) {
    ScreenWindow* window = TestKitFindWindow(arenaWindows[i]);
    const Sizes now = SizesOf(window);
    const GfxSprite sprite = GetWindowSprite(window);
    snprintf(what, sizeof what,
             "%s: the %s keeps its sizes in units, lies on the screen and is drawn at %d quarters",
             when, arenaWindows[i], quarters);
    Check(now.clientWidth == before[i].clientWidth && now.clientHeight == before[i].clientHeight &&
              now.outerWidth == before[i].outerWidth && now.outerHeight == before[i].outerHeight &&
              GetWindowX(window) >= 0 && GetWindowY(window) >= 0 &&
              GetWindowX(window) + now.outerWidth <= GetUiScreenWidth() &&
              GetWindowY(window) + now.outerHeight <= GetUiScreenHeight() &&
              GfxSpriteScale(sprite) == quarters &&
              GfxSpritePixelWidth(sprite) == now.outerWidth * quarters / 4,
          what);
  }
}

/* At 200% the screen is half as many units across; every window keeps its
 * sizes, those it left outside come back whole, a click on a button still
 * reaches it, and an item let go over the scene lies under the mouse, in
 * the scene's pixels. At 100% again the windows look as they did. */
static void TestTwiceTheScaleKeepsTheWindowsUnits(const char* folder) {
  ScreenWindow* chest = TestKitFindWindow("chest");
  Sizes before[ArenaWindowCount];
  for (int32_t i = 0; i < ArenaWindowCount; i++)
    before[i] = SizesOf(TestKitFindWindow(arenaWindows[i]));
  char picture[600];
  snprintf(picture, sizeof picture, "%s/chest.png", folder);
  Check(GetUiScaleQuarters() == 4 && TestKitSaveWindow(chest, picture),
        "the arena starts at the desktop's scale, 1 on the test's screen");

  Check(ChooseScale(4) && GetUiScale() == 2.0f && GetUiScreenWidth() == ArenaScreenWidth / 2 &&
            GetUiScreenHeight() == ArenaScreenHeight / 2,
        "200% chosen in the settings");
  CheckEveryWindowAtTheScale(before, 8, "at 200%");
  Check(RaiseScreenWindow(TestKitFindWindow("controls")) && TestKitClickCaption(NULL, "Pause") &&
            ArenaPaused() && TestKitClickCaption(NULL, "Resume") && !ArenaPaused(),
        "at 200%, the Pause button takes its clicks");
  /* The top of the screen is clear of windows: (150, 20) in units is pixel
   * (300, 40) of the scene. */
  Check(RaiseScreenWindow(TestKitFindWindow("inventory")) &&
            DragControl(Slot("inventory", "Gem 2"), 150, 20) && Slot("inventory", "Gem 2") == 0 &&
            ArenaGroundItemAt(300, 40) != NULL && strcmp(ArenaGroundItemAt(300, 40), "Gem") == 0 &&
            ArenaGroundItemAt(150, 20) == NULL,
        "at 200%, the gems let go over the scene lie under the mouse");

  Check(ChooseScale(-4) && GetUiScaleQuarters() == 4 && GetUiScreenWidth() == ArenaScreenWidth,
        "100% chosen again");
  CheckEveryWindowAtTheScale(before, 4, "at 100% again");
  Check(TestKitCompareWindow(chest, picture, 0), "at 100% again, the chest looks as it did");
}

int main(int argc, char** argv) {
  char home[512];
  if (argc != 2) {
    fprintf(stderr, "usage: arena_test GOLDEN.png\n");
    return 2;
  }
  if (!MakeDataHome(home, sizeof home)) {
    perror("arena_test: a folder for the player's files");
    return 1;
  }
  if (TestKitStart(ArenaScreenWidth, ArenaScreenHeight) && ArenaStart() &&
      TestKitSetFrame(RunArenaFrame, NULL)) {
    TestThePauseButtonAndTheInventory(argv[1]);
    TestTheSettingsMenusFollowTheGame();
    TestTheLookChangesEveryWindowAndComesBack(argv[1]);
    TestItemsGoBetweenTheChestTheInventoryAndTheGround();
    TestTwiceTheScaleKeepsTheWindowsUnits(home);
    ArenaStop();
  } else {
    Check(0, "the arena starts");
  }
  Check(TestKitStop(), "the kit stops");
  RemoveDataHome(home);
  if (failures != 0) return 1;
  puts("OK");
  return 0;
}
