// A game that uses Vantrel: its own scene drawn on the back buffer every
// frame, and over it windows the game works with. A mini-map of the scene
// (rolls up to its title bar on a double click), a stats panel with a close
// box (F2 brings it back), and a control panel whose Pause button the window's
// own handler draws and presses. A click on the scene drops a marker there;
// clicks on windows stay theirs. Drag frames to resize; Escape or the host
// window's close box ends it.

#include <cstdio>

#include "platform/platform.h"
#include "vantrel/vantrel.h"

namespace {

constexpr int32_t ScreenWidth = 1024;
constexpr int32_t ScreenHeight = 768;
constexpr int32_t UnitCount = 24;
constexpr uint32_t RepaintMs = 250;
constexpr int32_t MarkerSize = 12;
constexpr uint32_t MarkerColor = 0x0000DCFF;  // yellow
// The Pause button, in the control panel's client area.
constexpr int32_t ButtonX = 10, ButtonY = 12, ButtonWidth = 100, ButtonHeight = 30;

struct Unit {
  int32_t x, y, dx, dy;
  uint32_t color;
};

struct Game {
  Unit units[UnitCount];
  uint32_t frames;
  uint32_t lastRepaint;
  ScreenWindow* map;
  ScreenWindow* stats;
  ScreenWindow* controls;
  bool paused;
  bool buttonHeld;           // a press on the button not yet let go
  bool buttonPressed;        // held and the mouse over it: drawn sunk
  int32_t markerX, markerY;  // the last click on the scene; -1 before one
  bool leftWasDown;
} game;

// Unit colors are dark green plus a grey step; a step above 0xBF would carry
// green into red.
void SpawnUnits() {
  for (Unit& u : game.units) {
    u = {SysRandom(ScreenWidth - 8), SysRandom(ScreenHeight - 8), SysRandom(4) - 2,
         SysRandom(4) - 2, static_cast<uint32_t>(0x204020 + SysRandom(0xBF) * 0x010101)};
    if (u.dx == 0) u.dx = 1;
  }
}

void MoveUnits() {
  for (Unit& u : game.units) {
    if (u.x + u.dx < 0 || u.x + u.dx > ScreenWidth - 8) u.dx = -u.dx;
    if (u.y + u.dy < 0 || u.y + u.dy > ScreenHeight - 8) u.dy = -u.dy;
    u.x += u.dx;
    u.y += u.dy;
  }
}

void DrawScene() {
  GfxClear(30, 60, 35);
  if (GfxBeginDraw(GfxScreenTarget()) == 0) return;
  for (int32_t x = 0; x < ScreenWidth; x += 64) GfxLine(x, 0, 0, ScreenHeight, 0x00305838);
  for (int32_t y = 0; y < ScreenHeight; y += 64) GfxLine(0, y, ScreenWidth, 0, 0x00305838);
  for (const Unit& u : game.units) GfxFillRect(u.x, u.y, 8, 8, u.color);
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
  }
  game.leftWasDown = down;
}

// The mini-map scales the whole scene into the client area, whatever its size.
int32_t PaintMap(ScreenWindow* window, int32_t event, int32_t clientX, int32_t clientY) {
  if (event != WindowEventPaint || GfxBeginDraw(GfxSpriteTarget(GetWindowSprite(window))) == 0)
    return 0;
  const int32_t w = GetWindowClientWidth(window);
  const int32_t h = GetWindowClientHeight(window);
  GfxFillRect(clientX, clientY, w, h, 0x00203820);
  for (const Unit& u : game.units) {
    GfxFillRect(clientX + u.x * w / ScreenWidth, clientY + u.y * h / ScreenHeight, 3, 3, u.color);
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

// The control panel: a button that sinks while pressed and held over, and
// toggles the pause when let go over it, as a desktop button does.
int32_t PaintControls(ScreenWindow* window, int32_t event, int32_t clientX, int32_t clientY) {
  if (event != WindowEventPaint || GfxBeginDraw(GfxSpriteTarget(GetWindowSprite(window))) == 0)
    return 0;
  GfxFillRect(clientX, clientY, GetWindowClientWidth(window), GetWindowClientHeight(window),
              0x00302820);
  const int32_t x = clientX + ButtonX, y = clientY + ButtonY;
  const uint32_t light = game.buttonPressed ? 0x00201810 : 0x00C0C8D0;
  const uint32_t dark = game.buttonPressed ? 0x00C0C8D0 : 0x00201810;
  GfxFillRect(x, y, ButtonWidth, ButtonHeight, game.paused ? 0x003050A0 : 0x00806040);
  GfxLine(x, y, ButtonWidth, 0, light);
  GfxLine(x, y, 0, ButtonHeight, light);
  GfxLine(x, y + ButtonHeight - 1, ButtonWidth, 0, dark);
  GfxLine(x + ButtonWidth - 1, y, 0, ButtonHeight, dark);
  GfxSetTextTransparent(1);
  GfxSetTextColor(240, 240, 230);
  // The caption centred on the button by its measured size.
  const char* caption = game.paused ? "Resume" : "Pause";
  const int32_t shift = game.buttonPressed ? 1 : 0;
  GfxSetTextPos(x + (ButtonWidth - GfxTextWidth(caption)) / 2 + shift,
                y + (ButtonHeight - GfxTextLineHeight()) / 2 + shift);
  GfxDrawText(caption);
  GfxEndDraw();
  return 1;
}

bool OnButton(const WindowInput* input) {
  return input->x >= ButtonX && input->x < ButtonX + ButtonWidth && input->y >= ButtonY &&
         input->y < ButtonY + ButtonHeight;
}

int32_t ControlsInput(ScreenWindow* window, const WindowInput* input, void*) {
  const bool left = input->button == 1;
  if (input->type == WindowEventPress && left && OnButton(input)) {
    game.buttonHeld = true;
  } else if (input->type == WindowEventRelease && left && game.buttonHeld) {
    if (OnButton(input)) game.paused = !game.paused;
    game.buttonHeld = false;
  } else if (input->type != WindowEventMotion) {
    return 0;
  }
  const bool pressed = game.buttonHeld && OnButton(input);
  if (pressed != game.buttonPressed || input->type != WindowEventMotion) {
    game.buttonPressed = pressed;
    RepaintWindowClient(window);
  }
  return 1;
}

bool OpenWindows() {
  game.map = OpenScreenWindow(700, 40, 280, 210, FlagTitleBar | FlagSizeable | FlagCollapsible,
                              "Mini-map");
  game.stats =
      OpenScreenWindow(40, 560, 220, 70, FlagTitleBar | FlagSizeable | FlagCloseBox, "Stats");
  game.controls = OpenScreenWindow(320, 600, 200, 54, FlagTitleBar, "Controls");
  if (game.map == nullptr || game.stats == nullptr || game.controls == nullptr) return false;
  SetWindowEventHandler(game.map, PaintMap);
  SetWindowEventHandler(game.stats, PaintStats);
  SetWindowEventHandler(game.controls, PaintControls);
  SetWindowInputHandler(game.controls, ControlsInput, nullptr);
  SetWindowSizeLimits(game.map, 120, 90, 0, 0);
  return RepaintWindowClient(game.map) != 0 && RepaintWindowClient(game.stats) != 0 &&
         RepaintWindowClient(game.controls) != 0;
}

void RepaintLiveContent() {
  const uint32_t now = SysMilliseconds();
  if (now - game.lastRepaint < RepaintMs) return;
  game.lastRepaint = now;
  RepaintWindowClient(game.map);
  RepaintWindowClient(game.stats);
}

}  // namespace

int main() {
  if (InitScreenSystems() == 0) {
    SysMessageBox("ERROR", "Cant initialize screen !", 0);
    SysShutdown();
    return 0;
  }
  SysOpenHostWindow(1, 0, 0, ScreenWidth, ScreenHeight, 0xC80000, "Vantrel Arena");
  if (GfxOpenWindowedScreen(SysHostWindowHandle(), 0, 0, ScreenWidth, ScreenHeight, 0, 0, 0) == 0) {
    SysMessageBox("ERROR", "Cant open screen !", 0);
    SysShutdown();
    return 0;
  }
  // The scene moves on while wheel beeps play.
  SetWheelBeeps(WheelBeepsQueued);
  SpawnUnits();
  game.markerX = game.markerY = -1;
  if (!OpenWindows()) {
    GfxCloseScreen();
    SysMessageBox("ERROR", "Cant create Window !", 0);
    SysShutdown();
    return 0;
  }
  bool quit = false;
  while (!quit) {
    GfxFlip(0);
    if (!game.paused) MoveUnits();
    DrawScene();
    UpdateScreenWindows();
    ClickScene();
    ++game.frames;
    RepaintLiveContent();
    // The stats panel's close box hides it; F2 shows it again.
    if (InputKeyReleased(KeyF2) != 0)
      HideScreenWindow(game.stats, IsWindowHidden(game.stats) ? 0 : 1);
    for (int32_t event = SysPollHostEvent(); event != 0; event = SysPollHostEvent()) {
      if (event == SysEventClose) quit = true;
    }
    if (InputKeyDown(KeyEscape) != 0 || InputKeyPressed(KeyEscape) != 0) quit = true;
  }
  SysShutdown();
  return 0;
}
