/* Vantrel from C: a windowed screen with three windows, one of them with a
 * close box and a client area that counts the clicks it gets. Escape or the
 * host window's close box ends it. Builds with nothing but
 *
 *   cc -std=c11 windows_in_c.c $(pkg-config --cflags --libs vantrel)
 */
#include <stdio.h>

#include "vantrel/vantrel.h"

enum { ScreenWidth = 800, ScreenHeight = 600 };

typedef struct Counter {
  ScreenWindow* window;
  int clicks;
} Counter;

/* Paints the client area: a bar per click, up to its width. */
static int32_t PaintClicks(ScreenWindow* window, int32_t event, int32_t clientX, int32_t clientY) {
  if (event != WindowEventPaint || GfxBeginDraw(GfxSpriteTarget(GetWindowSprite(window))) == 0)
    return 0;
  GfxFillRect(clientX, clientY, GetWindowClientWidth(window), GetWindowClientHeight(window),
              0x00402010u);
  GfxSetTextTransparent(1);
  GfxSetTextPos(clientX + 8, clientY + 8);
  GfxDrawText("Click here");
  GfxEndDraw();
  return 1;
}

static int32_t CountClicks(ScreenWindow* window, const WindowInput* input, void* userData) {
  Counter* counter = (Counter*)userData;
  if (input->type != WindowEventPress || input->button != 1) return 0;
  counter->clicks++;
  if (GfxBeginDraw(GfxSpriteTarget(GetWindowSprite(window))) == 0) return 1;
  GfxFillRect(2 + 4 * (counter->clicks % 60), 60, 3, 12, 0x0000C0FFu);
  GfxEndDraw();
  return 1;
}

static int OpenWindows(Counter* counter) {
  ScreenWindow* plain = OpenScreenWindow(40, 40, 300, 200, FlagTitleBar, "Plain");
  ScreenWindow* sizeable =
      OpenScreenWindow(380, 60, 300, 200, FlagTitleBar | FlagSizeable, "Sizeable");
  counter->window = OpenScreenWindow(200, 300, 260, 120, FlagTitleBar | FlagCloseBox, "Clicks");
  if (plain == NULL || sizeable == NULL || counter->window == NULL) return 0;
  SetWindowEventHandler(counter->window, PaintClicks);
  RepaintWindowClient(counter->window);
  return SetWindowInputHandler(counter->window, CountClicks, counter);
}

int main(void) {
  Counter counter = {NULL, 0};
  if (InitScreenSystems() == 0 ||
      SysOpenHostWindow(1, 0, 0, ScreenWidth, ScreenHeight, 0xC80000, "Vantrel from C") == 0 ||
      GfxOpenWindowedScreen(SysHostWindowHandle(), 0, 0, ScreenWidth, ScreenHeight, 0, 0, 0) == 0 ||
      OpenWindows(&counter) == 0) {
    SysMessageBox("ERROR", "Cant open screen !", 0);
    SysShutdown();
    return 0;
  }
  int quit = 0;
  while (!quit) {
    GfxFlip(0);
    GfxClear(79, 101, 125);
    UpdateScreenWindows();
    for (int32_t event = SysPollHostEvent(); event != 0; event = SysPollHostEvent())
      if (event == SysEventClose) quit = 1;
    if (InputKeyDown(KeyEscape) || InputKeyPressed(KeyEscape)) quit = 1;
  }
  printf("%d clicks\n", counter.clicks);
  SysShutdown();
  return 0;
}
