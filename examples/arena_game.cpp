// The arena's game, as arena.cpp describes it: the scene, its windows and
// what the player does with them, one frame at a time. The program around it
// (arena.cpp), or a test (arena_test.c), opens the screen and runs the frames.
// The scene fills the screen at whatever size it has now: the settings'
// resolution asks the host window for another, and the screen follows it.
// The scene is drawn and clicked in the screen's pixels, while the windows
// are placed and sized in units of the UI scale the settings choose: a point
// the windows tell (an item let go on the scene) turns into pixels here.

#include "arena_game.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "vantrel/controls.h"
#include "vantrel/platform.h"
#include "vantrel/theme.h"
#include "vantrel/ui_file.h"
#include "vantrel/vantrel.h"

namespace {

constexpr int32_t UnitCount = 24;
constexpr uint32_t RepaintMs = 250;
constexpr int32_t MarkerSize = 12;
constexpr uint32_t MarkerColor = 0x0000DCFF;  // yellow
constexpr int32_t InventorySlots = 9;
constexpr int32_t ChestSlots = 6;
constexpr int32_t SlotCount = InventorySlots + ChestSlots;
constexpr int32_t SlotSize = 40;
constexpr int32_t RowHeight = 22;
constexpr int32_t GroundCapacity = 16;
constexpr uint32_t GroundColor = 0x002878E6;  // orange
constexpr int32_t GroundSize = 10;

// The sizes the settings offer for the game's screen.
struct Resolution {
  const char* text;
  int32_t width, height;
};
constexpr Resolution Resolutions[] = {{"800 x 600", 800, 600},
                                      {"1024 x 768", 1024, 768},
                                      {"1280 x 720", 1280, 720},
                                      {"1280 x 960", 1280, 960}};
constexpr int32_t ResolutionCount = sizeof Resolutions / sizeof Resolutions[0];

// The looks the settings offer: the built-in one, then the themes that ship
// with Vantrel, found in ARENA_THEMES (the build names the source tree's).
#ifndef ARENA_THEMES
#define ARENA_THEMES "themes"
#endif
struct Look {
  const char* text;
  const char* file;  // under ARENA_THEMES; null for the built-in look
};
constexpr Look Looks[] = {{"Built-in", nullptr},
                          {"Parchment", "parchment/parchment.ini"},
                          {"High contrast", "high_contrast/high_contrast.ini"}};

// The UI scales the settings offer, every step from 1 to 4, shown as a
// percentage: the list's row i is a scale of (i + 4) quarters, so that it
// shows whatever scale is in use, the desktop's too.
constexpr int32_t PlainQuarters = 4;
constexpr int32_t LargestQuarters = 16;

// The settings' menu items.
enum { ItemPause = 1, ItemQuit, ItemGrid, ItemStats };

struct Unit {
  int32_t x, y, dx, dy;
  uint32_t color;
};

// A slot of the inventory or the chest: what it holds and how many; a slot
// used up is empty.
struct Slot {
  const char* item;
  int32_t count;
  Control button;
};

// An item dropped on the ground, where it lies in the scene.
struct GroundItem {
  const char* item;
  char label[32];  // the item and how many
  int32_t x, y;
};

struct Game {
  Unit units[UnitCount];
  uint32_t frames;
  uint32_t lastRepaint;
  ScreenWindow* map;
  ScreenWindow* stats;
  ScreenWindow* panel;
  ScreenWindow* inventory;
  ScreenWindow* chest;
  ScreenWindow* chat;
  ScreenWindow* settings;
  Control pause;
  Slot slots[SlotCount];  // the inventory's, then the chest's
  Control used;           // the inventory's line about the last item used
  GroundItem ground[GroundCapacity];
  int32_t groundCount;  // the oldest item goes when the ground is full
  Control chatView, chatLine;
  Control volume, volumeLabel, grid, resolution, look, scale;
  Control menuBar, gameMenu, viewMenu;
  int32_t lookInUse;                  // of Looks
  bool lookChanged;                   // a new look may have grown the windows' frames
  Control quitBox;                    // the open "Quit the game?" question, 0 when none
  int32_t screenWidth, screenHeight;  // the size the settings last showed
  bool paused;
  bool showGrid;
  int32_t markerX, markerY;  // the last click on the scene; -1 before one
  bool leftWasDown;
  char layoutPath[600];
} game;

// ---- The scene ------------------------------------------------------------------

// Unit colors are dark green plus a grey step; a step above 0xBF would carry
// green into red.
void SpawnUnits() {
  for (Unit& u : game.units) {
    u = {SysRandom(GfxScreenWidth() - 8), SysRandom(GfxScreenHeight() - 8), SysRandom(4) - 2,
         SysRandom(4) - 2, static_cast<uint32_t>(0x204020 + SysRandom(0xBF) * 0x010101)};
    if (u.dx == 0) u.dx = 1;
  }
}

// The screen may have shrunk under a unit: it comes back to the edge first.
void MoveUnits() {
  const int32_t right = std::max(GfxScreenWidth() - 8, 0);
  const int32_t bottom = std::max(GfxScreenHeight() - 8, 0);
  for (Unit& u : game.units) {
    u.x = std::min(u.x, right);
    u.y = std::min(u.y, bottom);
    if (u.x + u.dx < 0 || u.x + u.dx > right) u.dx = -u.dx;
    if (u.y + u.dy < 0 || u.y + u.dy > bottom) u.dy = -u.dy;
    u.x += u.dx;
    u.y += u.dy;
  }
}

// Each item on the ground: a square centred where it was let go, its name
// beside it.
void DrawGround() {
  GfxSetTextTransparent(1);
  GfxSetTextColor(255, 255, 255);
  for (int32_t i = 0; i < game.groundCount; ++i) {
    const GroundItem& lying = game.ground[i];
    GfxFillRect(lying.x - GroundSize / 2, lying.y - GroundSize / 2, GroundSize, GroundSize,
                GroundColor);
    GfxSetTextPos(lying.x + GroundSize, lying.y - GfxTextLineHeight() / 2);
    GfxDrawText(lying.label);
  }
}

void DrawScene() {
  GfxClear(30, 60, 35);
  if (GfxBeginDraw(GfxScreenTarget()) == 0) return;
  const int32_t width = GfxScreenWidth();
  const int32_t height = GfxScreenHeight();
  if (game.showGrid) {
    for (int32_t x = 0; x < width; x += 64) GfxLine(x, 0, 0, height, 0x00305838);
    for (int32_t y = 0; y < height; y += 64) GfxLine(0, y, width, 0, 0x00305838);
  }
  for (const Unit& u : game.units) GfxFillRect(u.x, u.y, 8, 8, u.color);
  DrawGround();
  if (game.markerX >= 0) {
    GfxFillRect(game.markerX - MarkerSize / 2, game.markerY - MarkerSize / 2, MarkerSize,
                MarkerSize, MarkerColor);
  }
  GfxEndDraw();
}

// A press the windows did not take belongs to the scene: it moves the marker.
void ClickScene() {
  const bool down = InputMouseButton(1) != 0;
  if (down && !game.leftWasDown && IsMouseOwnedByWindows() == 0) {
    game.markerX = InputMouseX();
    game.markerY = InputMouseY();
    char line[64];
    std::snprintf(line, sizeof line, "Marker dropped at %d, %d", game.markerX, game.markerY);
    AddControlLine(game.chatView, line);
  }
  game.leftWasDown = down;
}

// ---- Windows painted by their own handlers ------------------------------------------

// The mini-map scales the whole scene into the client area, whatever the
// sizes of both.
int32_t PaintMap(ScreenWindow* window, int32_t event, int32_t clientX, int32_t clientY) {
  if (event != WindowEventPaint || GfxBeginDraw(GfxSpriteTarget(GetWindowSprite(window))) == 0)
    return 0;
  const int32_t w = GetWindowClientWidth(window);
  const int32_t h = GetWindowClientHeight(window);
  const int32_t sceneWidth = std::max(GfxScreenWidth(), 1);
  const int32_t sceneHeight = std::max(GfxScreenHeight(), 1);
  GfxFillRect(clientX, clientY, w, h, 0x00203820);
  for (const Unit& u : game.units) {
    GfxFillRect(clientX + u.x * w / sceneWidth, clientY + u.y * h / sceneHeight, 3, 3, u.color);
  }
  GfxEndDraw();
  return 1;
}

int32_t PaintStats(ScreenWindow* window, int32_t event, int32_t clientX, int32_t clientY) {
  if (event != WindowEventPaint || GfxBeginDraw(GfxSpriteTarget(GetWindowSprite(window))) == 0)
    return 0;
  GfxFillRect(clientX, clientY, GetWindowClientWidth(window), GetWindowClientHeight(window),
              0x00302820);
  char line[64];
  const char* lines[] = {"Units", "Frames", "Map size"};
  const int32_t values[] = {UnitCount, static_cast<int32_t>(game.frames),
                            GetWindowClientWidth(game.map)};
  GfxSetTextTransparent(1);
  GfxSetTextColor(230, 220, 160);
  for (int32_t i = 0; i < 3; ++i) {
    std::snprintf(line, sizeof line, "%s: %d", lines[i], values[i]);
    GfxSetTextPos(clientX + 6, clientY + 4 + (GfxTextLineHeight() + 2) * i);
    GfxDrawText(line);
  }
  GfxEndDraw();
  return 1;
}

// ---- Windows of controls ------------------------------------------------------------

// "Potion 3", "Sword", or nothing for none.
void NameItems(const char* item, int32_t count, char* text, size_t size) {
  if (count > 1) {
    std::snprintf(text, size, "%s %d", item, count);
  } else {
    std::snprintf(text, size, "%s", count == 1 ? item : "");
  }
}

// A slot that holds something is a drag source of its index; every slot
// takes an item.
void ShowSlot(int32_t index) {
  const Slot& slot = game.slots[index];
  char caption[32];
  NameItems(slot.item, slot.count, caption, sizeof caption);
  SetControlText(slot.button, caption);
  if (slot.count > 0) {
    SetControlDragSource(slot.button, "item", &index, sizeof index);
  } else {
    SetControlDragSource(slot.button, nullptr, nullptr, 0);
  }
}

int32_t SlotOf(Control button) {
  for (int32_t i = 0; i < SlotCount; ++i) {
    if (game.slots[i].button == button) return i;
  }
  return -1;
}

// What a slot holds goes onto another: onto the same item it stacks, onto
// another the two change places.
void MoveItem(int32_t from, int32_t to) {
  Slot& source = game.slots[from];
  Slot& target = game.slots[to];
  if (from == to || source.count == 0) return;
  if (target.count > 0 && std::strcmp(source.item, target.item) == 0) {
    target.count += source.count;
    source.count = 0;
  } else {
    std::swap(source.item, target.item);
    std::swap(source.count, target.count);
  }
  ShowSlot(from);
  ShowSlot(to);
}

// The inventory's slot of the same item, else its first empty one; -1 when full.
int32_t InventorySlotFor(const char* item) {
  int32_t empty = -1;
  for (int32_t i = 0; i < InventorySlots; ++i) {
    const Slot& slot = game.slots[i];
    if (slot.count > 0 && std::strcmp(slot.item, item) == 0) return i;
    if (slot.count == 0 && empty < 0) empty = i;
  }
  return empty;
}

// The item lies where it was let go, in the scene; the oldest makes room.
void DropOnGround(int32_t from, int32_t x, int32_t y) {
  Slot& slot = game.slots[from];
  if (slot.count == 0) return;
  if (game.groundCount == GroundCapacity) {
    std::copy(game.ground + 1, game.ground + GroundCapacity, game.ground);
    --game.groundCount;
  }
  GroundItem& lying = game.ground[game.groundCount++];
  lying = {slot.item, {}, x, y};
  NameItems(slot.item, slot.count, lying.label, sizeof lying.label);
  char line[64];
  std::snprintf(line, sizeof line, "Dropped %s at %d, %d", lying.label, x, y);
  AddControlLine(game.chatView, line);
  slot.count = 0;
  ShowSlot(from);
}

// A drag carries a slot's index: onto a slot it moves the item, onto the
// scene it drops it there, at the first pixel of the unit it was let go in.
void OnDrag(const DragEvent* event, void*) {
  int32_t from = -1;
  if (event->size == sizeof from) std::memcpy(&from, event->bytes, sizeof from);
  if (from < 0 || from >= SlotCount) return;
  if (event->event == DragEventDrop) {
    const int32_t to = SlotOf(event->targetControl);
    if (to >= 0) MoveItem(from, to);
  } else if (event->event == DragEventWorld) {
    DropOnGround(from, UiPixelOfUnit(event->x), UiPixelOfUnit(event->y));
  }
}

// A click on an inventory slot uses one of what it holds; on a chest slot it
// takes the item into the inventory. The callback gets the slot's index.
void ClickSlot(Control, int32_t event, void* userData) {
  if (event != ControlEventSubmitted) return;
  const int32_t index = static_cast<int32_t>(reinterpret_cast<intptr_t>(userData));
  Slot& slot = game.slots[index];
  if (slot.count == 0) return;
  if (index >= InventorySlots) {
    const int32_t to = InventorySlotFor(slot.item);
    if (to >= 0) MoveItem(index, to);
    return;
  }
  --slot.count;
  char line[48];
  std::snprintf(line, sizeof line, "Used: %s", slot.item);
  SetControlText(game.used, line);
  ShowSlot(index);
}

// Rows of three slots from the top of the window's client area, the slots
// first to first + count; a layout the next rows may go on with.
bool FillSlots(ScreenWindow* window, int32_t first, int32_t count, ControlLayout* layout) {
  *layout = ControlLayoutColumn(6, 6, GetWindowClientWidth(window) - 12, SlotSize, 4);
  ControlLayoutRow(layout, 3, SlotSize);
  ControlRect cell;
  for (int32_t i = first; i < first + count; ++i) {
    ControlLayoutNext(layout, &cell);
    Slot& slot = game.slots[i];
    slot.button = CreateButton(window, cell.x, cell.y, cell.width, cell.height, "");
    if (slot.button == 0 || SetControlDropTarget(slot.button, "item") == 0) return false;
    SetControlCallback(slot.button, ClickSlot, reinterpret_cast<void*>(intptr_t{i}));
    ShowSlot(i);
  }
  return true;
}

// The inventory's three rows of three and a line under them; the chest's
// two rows. Items go between them, and to the ground, by the mouse, the
// keys (Insert picks up) and the pad (Y).
bool FillInventoryAndChest() {
  const Slot stock[SlotCount] = {
      {"Sword", 1, 0}, {"Shield", 1, 0}, {"Potion", 3, 0}, {"Bow", 1, 0}, {"Arrows", 20, 0},
      {"Key", 1, 0},   {"Map", 1, 0},    {"", 0, 0},       {"", 0, 0},    {"Gem", 2, 0},
      {"Rope", 1, 0},  {"Torch", 3, 0},  {"Ring", 1, 0},   {"", 0, 0},    {"", 0, 0}};
  std::copy(stock, stock + SlotCount, game.slots);
  ControlLayout layout;
  if (!FillSlots(game.chest, InventorySlots, ChestSlots, &layout) ||
      !FillSlots(game.inventory, 0, InventorySlots, &layout))
    return false;
  ControlLayoutRow(&layout, 1, GfxTextLineHeight());
  ControlRect cell;
  ControlLayoutNext(&layout, &cell);
  game.used = CreateLabel(game.inventory, cell.x, cell.y, cell.width, cell.height,
                          "Click an item to use it", AlignLeft);
  return game.used != 0 && SetDragCallback(OnDrag, nullptr) != 0;
}

// The chat comes from its UI file, a text view of what was said with the
// line to type in under it, watched: a reload makes new controls, so their
// handles are found again at each frame.
void FindChat() {
  game.chat = FindUiWindow("chat");
  game.chatView = FindUiControl("chat/view");
  game.chatLine = FindUiControl("chat/line");
}

bool OpenChat() {
  const UiFile ui = LoadUiFile(ARENA_UI);
  if (ui == 0) {
    std::fprintf(stderr, "arena: %s: %s\n", ARENA_UI, GetUiError());
    return false;
  }
  WatchUiFile(ui, 1);
  FindChat();
  return game.chatView != 0 && game.chatLine != 0;
}

void ShowVolume() {
  char text[32];
  std::snprintf(text, sizeof text, "Volume %d", GetControlValue(game.volume));
  SetControlText(game.volumeLabel, text);
  // The wheel's beeps are the arena's only sound: off at 0, else queued, so
  // that the scene moves on while they play.
  SetWheelBeeps(GetControlValue(game.volume) > 0 ? WheelBeepsQueued : WheelBeepsOff);
}

// The client area the settings need: the menu bar, then five rows.
int32_t SettingsHeight() { return GfxTextLineHeight() + 6 + 8 + 5 * RowHeight + 4 * 6 + 8; }

// Game: Pause, Quit...; View: Grid, Stats. The check items follow what
// they show wherever it changes (the button, the check box, the close box, F2).
bool FillSettingsMenus() {
  game.gameMenu = CreateMenu(game.settings);
  game.viewMenu = CreateMenu(game.settings);
  game.menuBar = CreateMenuBar(game.settings);
  if (game.gameMenu == 0 || game.viewMenu == 0 || game.menuBar == 0) return false;
  constexpr int32_t Checked = MenuItemCheck | MenuItemChecked;
  const struct {
    Control menu;
    int32_t id;  // 0 for a separator
    const char* text;
    const char* shortcut;
    int32_t flags;
  } items[] = {{game.gameMenu, ItemPause, "Pause", nullptr, MenuItemCheck},
               {game.gameMenu, 0, nullptr, nullptr, 0},
               {game.gameMenu, ItemQuit, "Quit...", "Esc", 0},
               {game.viewMenu, ItemGrid, "Grid", nullptr, Checked},
               {game.viewMenu, ItemStats, "Stats", "F2", Checked}};
  for (const auto& item : items) {
    const int32_t added =
        item.id == 0 ? AddMenuSeparator(item.menu)
                     : AddMenuItem(item.menu, item.id, item.text, item.shortcut, item.flags);
    if (added == 0) return false;
  }
  return AddMenuBarMenu(game.menuBar, "Game", game.gameMenu) != 0 &&
         AddMenuBarMenu(game.menuBar, "View", game.viewMenu) != 0;
}

// Sets a check item only when it changes, so that a still frame redraws nothing.
void ShowChecked(Control menu, int32_t id, bool checked) {
  const int32_t flags = MenuItemCheck | (checked ? MenuItemChecked : 0);
  if (GetMenuItemFlags(menu, id) != flags) SetMenuItemFlags(menu, id, flags);
}

// The combo shows the screen's size when it is one of the list's, else none.
void ShowResolution() {
  game.screenWidth = GfxScreenWidth();
  game.screenHeight = GfxScreenHeight();
  int32_t chosen = -1;
  for (int32_t i = 0; i < ResolutionCount; ++i) {
    if (Resolutions[i].width == game.screenWidth && Resolutions[i].height == game.screenHeight)
      chosen = i;
  }
  if (GetControlValue(game.resolution) != chosen) SetControlValue(game.resolution, chosen);
}

// The scale's list shows the scale in use: the desktop's, read at the first
// frame, or the last one chosen.
void ShowScale() {
  const int32_t row = GetUiScaleQuarters() - PlainQuarters;
  if (GetControlValue(game.scale) != row) SetControlValue(game.scale, row);
}

// "100%" to "400%", a row for each quarter step.
bool FillScales() {
  for (int32_t quarters = PlainQuarters; quarters <= LargestQuarters; ++quarters) {
    char text[8];
    std::snprintf(text, sizeof text, "%d%%", quarters * 25);
    if (AddControlLine(game.scale, text) == 0) return false;
  }
  ShowScale();
  return true;
}

bool FillSettings() {
  if (!FillSettingsMenus()) return false;
  ControlLayout layout = ControlLayoutColumn(
      8, GfxTextLineHeight() + 6 + 8, GetWindowClientWidth(game.settings) - 16, RowHeight, 6);
  ControlLayoutRow(&layout, 2, RowHeight);
  ControlRect cell;
  ControlLayoutNext(&layout, &cell);
  game.volumeLabel =
      CreateLabel(game.settings, cell.x, cell.y, cell.width, cell.height, "", AlignLeft);
  ControlLayoutNext(&layout, &cell);
  game.volume = CreateSlider(game.settings, cell.x, cell.y, cell.width, cell.height);
  ControlLayoutRow(&layout, 1, RowHeight);
  ControlLayoutNext(&layout, &cell);
  game.grid =
      CreateCheckBox(game.settings, cell.x, cell.y, cell.width, cell.height, "Grid on the scene");
  ControlLayoutRow(&layout, 2, RowHeight);
  ControlLayoutNext(&layout, &cell);
  const Control resolutionLabel =
      CreateLabel(game.settings, cell.x, cell.y, cell.width, cell.height, "Resolution", AlignLeft);
  ControlLayoutNext(&layout, &cell);
  game.resolution = CreateComboBox(game.settings, cell.x, cell.y, cell.width, cell.height);
  ControlLayoutNext(&layout, &cell);
  const Control lookLabel =
      CreateLabel(game.settings, cell.x, cell.y, cell.width, cell.height, "Look", AlignLeft);
  ControlLayoutNext(&layout, &cell);
  game.look = CreateComboBox(game.settings, cell.x, cell.y, cell.width, cell.height);
  ControlLayoutNext(&layout, &cell);
  const Control scaleLabel =
      CreateLabel(game.settings, cell.x, cell.y, cell.width, cell.height, "Scale", AlignLeft);
  ControlLayoutNext(&layout, &cell);
  game.scale = CreateComboBox(game.settings, cell.x, cell.y, cell.width, cell.height);
  if (game.volumeLabel == 0 || game.volume == 0 || game.grid == 0 || resolutionLabel == 0 ||
      game.resolution == 0 || lookLabel == 0 || game.look == 0 || scaleLabel == 0 ||
      game.scale == 0 || !FillScales())
    return false;
  for (const Resolution& r : Resolutions) {
    if (AddControlLine(game.resolution, r.text) == 0) return false;
  }
  for (const Look& look : Looks) {
    if (AddControlLine(game.look, look.text) == 0) return false;
  }
  SetControlValue(game.look, 0);
  SetControlRange(game.volume, 0, 100, 10);
  SetControlValue(game.volume, 50);
  SetControlValue(game.grid, 1);
  game.showGrid = true;
  ShowVolume();
  ShowResolution();
  return SetControlTooltip(game.volume, "How loud the wheel's clicks are") != 0 &&
         SetControlTooltip(game.grid, "Lines every 64 pixels on the scene") != 0 &&
         SetControlTooltip(game.resolution, "The size of the game's screen") != 0 &&
         SetControlTooltip(game.look, "How the windows look") != 0 &&
         SetControlTooltip(game.scale, "How large the windows are drawn") != 0;
}

// The pause button shows what a click on it will do.
void TogglePause() {
  game.paused = !game.paused;
  SetControlText(game.pause, game.paused ? "Resume" : "Pause");
  ShowChecked(game.gameMenu, ItemPause, game.paused);
}

void ShowGrid(bool shown) {
  game.showGrid = shown;
  if ((GetControlValue(game.grid) != 0) != shown) SetControlValue(game.grid, shown ? 1 : 0);
  ShowChecked(game.viewMenu, ItemGrid, shown);
}

// A size from the list: the host window takes it and the screen follows at
// the next flip. Without a host window (a test's screen) nothing changes.
void ChooseResolution() {
  const int32_t chosen = GetControlValue(game.resolution);
  if (chosen < 0 || chosen >= ResolutionCount) return;
  SysSetHostWindowSize(Resolutions[chosen].width, Resolutions[chosen].height);
}

// A theme that cannot be loaded leaves the look as it was and says why in
// the chat; the list then shows the look still in use.
void ChooseLook() {
  const int32_t chosen = GetControlValue(game.look);
  if (chosen < 0 || chosen >= static_cast<int32_t>(sizeof Looks / sizeof Looks[0])) return;
  if (Looks[chosen].file == nullptr) {
    ResetTheme();
    game.lookInUse = chosen;
    return;
  }
  char path[512];
  std::snprintf(path, sizeof path, "%s/%s", ARENA_THEMES, Looks[chosen].file);
  if (LoadTheme(path) != 0) {
    game.lookInUse = chosen;
    game.lookChanged = true;
    return;
  }
  char line[600];
  std::snprintf(line, sizeof line, "The look \"%s\" cannot be used: %s", Looks[chosen].text,
                GetThemeError());
  AddControlLine(game.chatView, line);
  SetControlValue(game.look, game.lookInUse);
}

// The windows keep their places and sizes in units, so the arrangement the
// player made holds at any scale; the next frame brings into reach a window
// the smaller screen (in units) left outside. A scale the windows' pictures
// cannot be made at leaves the one in use and says so in the chat.
void ChooseScale() {
  const int32_t chosen = GetControlValue(game.scale);
  if (chosen < 0 || chosen > LargestQuarters - PlainQuarters) return;
  const int32_t percent = (chosen + PlainQuarters) * 25;
  if (SetUiScale(static_cast<float>(chosen + PlainQuarters) / PlainQuarters) != 0) return;
  char line[64];
  std::snprintf(line, sizeof line, "The windows cannot be drawn at %d%%", percent);
  AddControlLine(game.chatView, line);
  ShowScale();
}

// Yes is the default (Enter) and No the cancel (Escape).
void AskToQuit() {
  static const char* const answers[] = {"Yes", "No"};
  if (game.quitBox == 0) game.quitBox = OpenMessageBox("Quit", "Quit the game?", answers, 2, 0, 1);
}

// 1 once the player answered Yes.
bool QuitAnswered() {
  if (ControlSubmitted(game.quitBox) == 0) return false;
  const bool yes = GetControlValue(game.quitBox) == 0;
  game.quitBox = 0;
  return yes;
}

void ChooseMenuItem() {
  switch (GetControlValue(game.menuBar)) {
    case ItemPause:
      TogglePause();
      break;
    case ItemQuit:
      AskToQuit();
      break;
    case ItemGrid:
      ShowGrid(!game.showGrid);
      break;
    case ItemStats:
      HideScreenWindow(game.stats, IsWindowHidden(game.stats) ? 0 : 1);
      break;
    default:
      break;
  }
}

void SendChatLine() {
  const char* text = GetControlText(game.chatLine);
  if (text[0] == '\0') return;
  char line[96];
  std::snprintf(line, sizeof line, "You: %s", text);
  AddControlLine(game.chatView, line);
  SetControlText(game.chatLine, "");
}

// What the controls said this frame, read once each; 0 once the player
// answered Yes to the quit question.
bool ReadControls() {
  if (ControlSubmitted(game.pause) != 0) TogglePause();
  if (ControlSubmitted(game.chatLine) != 0) SendChatLine();
  if (ControlChanged(game.volume) != 0) ShowVolume();
  if (ControlChanged(game.grid) != 0) ShowGrid(GetControlValue(game.grid) != 0);
  if (ControlChanged(game.resolution) != 0) ChooseResolution();
  if (ControlChanged(game.look) != 0) ChooseLook();
  if (ControlChanged(game.scale) != 0) ChooseScale();
  if (ControlSubmitted(game.menuBar) != 0) ChooseMenuItem();
  return !QuitAnswered();
}

// The stats panel's close box, F2 and the menu all show or hide it; the
// player may size the host window too, and the desktop sets the first scale.
void FollowScreenAndStats() {
  ShowChecked(game.viewMenu, ItemStats, IsWindowHidden(game.stats) == 0);
  if (GfxScreenWidth() != game.screenWidth || GfxScreenHeight() != game.screenHeight)
    ShowResolution();
  ShowScale();
}

// Keys the controls did not use are the game's: Escape asks whether to quit,
// Enter on the scene starts a chat line. Escape that took the focus from the
// chat line gives the keys back to the game instead, and one that answered
// the question is the box's.
void ReadKeys(bool typedBefore) {
  const bool escape = InputKeyPressed(KeyEscape) != 0;
  const bool enter = InputKeyPressed(KeyEnter) != 0;
  if (escape && typedBefore && GetFocusedControl(game.chat) != game.chatLine) {
    DeactivateScreenWindows();
    return;
  }
  if (enter && GetActiveScreenWindow() == nullptr) {
    RaiseScreenWindow(game.chat);
    FocusControl(game.chatLine);
  }
  if (escape && ControlsUsedKeys() == 0) AskToQuit();
}

bool Typing() {
  return IsWindowActive(game.chat) != 0 && GetFocusedControl(game.chat) == game.chatLine;
}

// ---- Start-up -----------------------------------------------------------------------

bool OpenWindows() {
  game.map = OpenScreenWindow(700, 40, 280, 210, FlagTitleBar | FlagSizeable | FlagCollapsible,
                              "Mini-map");
  game.stats =
      OpenScreenWindow(40, 560, 220, 70, FlagTitleBar | FlagSizeable | FlagCloseBox, "Stats");
  game.panel = OpenScreenWindow(320, 600, 200, 54, FlagTitleBar, "Controls");
  game.inventory = OpenScreenWindow(40, 40, 210, 162, FlagTitleBar, "Inventory");
  game.chest = OpenScreenWindow(360, 250, 210, 2 * SlotSize + 16, FlagTitleBar, "Chest");
  game.settings =
      OpenScreenWindow(290, 40, 240, SettingsHeight(), FlagTitleBar | FlagCloseBox, "Settings");
  if (game.map == nullptr || game.stats == nullptr || game.panel == nullptr ||
      game.inventory == nullptr || game.chest == nullptr || game.settings == nullptr || !OpenChat())
    return false;
  SetWindowEventHandler(game.map, PaintMap);
  SetWindowEventHandler(game.stats, PaintStats);
  SetWindowSizeLimits(game.map, 120, 90, 0, 0);
  game.pause = CreateButton(game.panel, 10, 12, 100, 30, "Pause");
  return game.pause != 0 && FillInventoryAndChest() && FillSettings() &&
         RepaintWindowClient(game.map) != 0 && RepaintWindowClient(game.stats) != 0;
}

// The player's arrangement from the last run, kept under the windows' names.
void RestoreLayout() {
  SetWindowName(game.map, "map");
  SetWindowName(game.stats, "stats");
  SetWindowName(game.panel, "controls");
  SetWindowName(game.inventory, "inventory");
  SetWindowName(game.chest, "chest");
  SetWindowName(game.settings, "settings");
  char folder[512];
  if (SysUserFolder("Vantrel", "Arena", folder, sizeof folder) == 0) return;
  std::snprintf(game.layoutPath, sizeof game.layoutPath, "%slayout.ini", folder);
  // A bad file leaves the defaults, and the next save replaces it.
  if (LoadWindowLayout(game.layoutPath) == 0)
    std::fprintf(stderr, "arena: the saved layout is not used: %s\n", GetWindowLayoutError());
  SetWindowLayoutAutosave(game.layoutPath, 2000);
}

void SaveLayout() {
  if (game.layoutPath[0] != '\0' && SaveWindowLayout(game.layoutPath) == 0)
    std::fprintf(stderr, "arena: the layout is not saved: %s\n", GetWindowLayoutError());
}

void RepaintLiveContent() {
  const uint32_t now = SysMilliseconds();
  if (now - game.lastRepaint < RepaintMs) return;
  game.lastRepaint = now;
  RepaintWindowClient(game.map);
  RepaintWindowClient(game.stats);
}

// When the screen shrinks, in pixels or in units as the scale grows, the
// manager keeps a grip of each window in reach; the arena's windows come
// back whole, and so they do when a look's thicker frames and taller bars
// grew them past the screen's edges.
void KeepWindowsOnScreen() {
  if (IsScreenResized() == 0 && !game.lookChanged) return;
  game.lookChanged = false;
  for (ScreenWindow* window :
       {game.map, game.stats, game.panel, game.inventory, game.chest, game.settings, game.chat}) {
    const int32_t right = std::max(GetUiScreenWidth() - GetWindowOuterWidth(window), 0);
    const int32_t bottom = std::max(GetUiScreenHeight() - GetWindowOuterHeight(window), 0);
    const int32_t x = std::clamp(GetWindowX(window), 0, right);
    const int32_t y = std::clamp(GetWindowY(window), 0, bottom);
    if (x != GetWindowX(window) || y != GetWindowY(window)) MoveScreenWindow(window, x, y);
  }
}

// A window's close box hides it; its key shows it again.
void ToggleOnKey(int32_t key, ScreenWindow* window) {
  if (InputKeyReleased(key) != 0) HideScreenWindow(window, IsWindowHidden(window) ? 0 : 1);
}

}  // namespace

int32_t ArenaStart(void) {
  game = {};
  SpawnUnits();
  game.markerX = game.markerY = -1;
  if (!OpenWindows()) return 0;
  RestoreLayout();
  return 1;
}

int32_t ArenaFrame(void) {
  GfxFlip(0);
  if (!game.paused) MoveUnits();
  DrawScene();
  FindChat();
  const bool typedBefore = Typing();
  UpdateScreenWindows();
  FindChat();
  KeepWindowsOnScreen();
  ClickScene();
  if (!ReadControls()) return 0;
  ++game.frames;
  RepaintLiveContent();
  ToggleOnKey(KeyF2, game.stats);
  ToggleOnKey(KeyF3, game.settings);
  FollowScreenAndStats();
  ReadKeys(typedBefore);
  return 1;
}

void ArenaStop(void) { SaveLayout(); }

int32_t ArenaPaused(void) { return game.paused ? 1 : 0; }

const char* ArenaGroundItemAt(int32_t x, int32_t y) {
  for (int32_t i = game.groundCount - 1; i >= 0; --i) {
    const GroundItem& lying = game.ground[i];
    if (std::abs(x - lying.x) <= GroundSize / 2 && std::abs(y - lying.y) <= GroundSize / 2)
      return lying.item;
  }
  return nullptr;
}
