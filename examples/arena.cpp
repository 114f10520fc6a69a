// A game that uses Vantrel: its own scene drawn on the back buffer every
// frame, and over it windows the game works with. A mini-map of the scene
// (rolls up to its title bar on a double click) and a stats panel with a
// close box (F2 brings it back), both painted by their own handlers; and
// windows of controls: a Pause button, an inventory of nine slots and a
// chest of six (a click uses an item, or takes it from the chest; items are
// dragged between slots and onto the scene, where they lie, or carried by
// the keys, Insert, or the pad, Y, then Ctrl+Tab or a shoulder), a chat
// (Enter sends the line, Escape leaves it and gives the keys back to the
// game; Enter on the scene starts a line) and settings with a close box (F3
// brings them back): a menu bar (Game: Pause, Quit...; View: Grid, Stats),
// the volume, the grid, the screen's resolution, the windows' look (the
// built-in one, parchment or high contrast) and their scale (100% to 400%,
// the desktop's at the start), each with a tooltip.
// A click on the scene drops a marker there; clicks on windows stay theirs.
// Drag frames to resize. Escape asks "Quit the game?" (Yes ends it, No or
// Escape again goes back); the host window's close box ends it at once. The
// host window takes the chosen resolution, or the size the player drags it
// to, and the scene fills it. The windows' arrangement is saved when it
// changes and at the end, in the player's folder, and comes back at the
// next start.
//
// This file is the program: its screen in a desktop window and its loop.
// The game itself is arena_game.cpp, which examples/arena_test.c runs too.

#include "arena_game.h"
#include "vantrel/platform.h"
#include "vantrel/vantrel.h"

int main() {
  if (InitScreenSystems() == 0) {
    SysMessageBox("ERROR", "Cant initialize screen !", 0);
    SysShutdown();
    return 0;
  }
  SysOpenHostWindow(1, 0, 0, ArenaScreenWidth, ArenaScreenHeight, 0xC80000, "Vantrel Arena");
  if (GfxOpenWindowedScreen(SysHostWindowHandle(), 0, 0, ArenaScreenWidth, ArenaScreenHeight, 0, 0,
                            0) == 0) {
    SysMessageBox("ERROR", "Cant open screen !", 0);
    SysShutdown();
    return 0;
  }
  // The screen follows the host window, which the settings' resolution sizes.
  GfxSetScreenResizable(1);
  if (ArenaStart() == 0) {
    GfxCloseScreen();
    SysMessageBox("ERROR", "Cant create Window !", 0);
    SysShutdown();
    return 0;
  }
  bool quit = false;
  while (!quit) {
    if (ArenaFrame() == 0) quit = true;
    for (int32_t event = SysPollHostEvent(); event != 0; event = SysPollHostEvent()) {
      if (event == SysEventClose) quit = true;
    }
  }
  ArenaStop();
  SysShutdown();
  return 0;
}
