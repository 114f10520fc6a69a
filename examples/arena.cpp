// A game that uses Vantrel: its own scene drawn on the back buffer every
// frame, and over it two sizeable windows whose client areas show live
// content painted by their own handlers: a mini-map of the scene and a stats
// panel. Drag their frames to resize them; Escape or the close box ends it.

#include <cstdio>

#include "platform/platform.h"
#include "vantrel/vantrel.h"

namespace {

constexpr int32_t ScreenWidth = 1024;
constexpr int32_t ScreenHeight = 768;
constexpr int32_t UnitCount = 24;
constexpr uint32_t RepaintMs = 250;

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
  GfxEndDraw();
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
    GfxSetTextPos(clientX + 6, clientY + 4 + 18 * i);
    GfxDrawText(line);
  }
  GfxEndDraw();
  return 1;
}

bool OpenWindows() {
  game.map = OpenScreenWindow(700, 40, 280, 210, FlagTitleBar | FlagSizeable, "Mini-map");
  game.stats = OpenScreenWindow(40, 560, 220, 70, FlagTitleBar | FlagSizeable, "Stats");
  if (game.map == nullptr || game.stats == nullptr) return false;
  SetWindowEventHandler(game.map, PaintMap);
  SetWindowEventHandler(game.stats, PaintStats);
  SetWindowSizeLimits(game.map, 120, 90, 0, 0);
  return RepaintWindowClient(game.map) != 0 && RepaintWindowClient(game.stats) != 0;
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
  if (!OpenWindows()) {
    GfxCloseScreen();
    SysMessageBox("ERROR", "Cant create Window !", 0);
    SysShutdown();
    return 0;
  }
  bool quit = false;
  while (!quit) {
    GfxFlip(0);
    MoveUnits();
    DrawScene();
    UpdateScreenWindows();
    ++game.frames;
    RepaintLiveContent();
    for (int32_t event = SysPollHostEvent(); event != 0; event = SysPollHostEvent()) {
      if (event == SysEventClose) quit = true;
    }
    if (InputKeyDown(1) != 0 || InputKeyPressed(1) != 0) quit = true;
  }
  SysShutdown();
  return 0;
}
