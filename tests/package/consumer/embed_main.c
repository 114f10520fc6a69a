/* A C program outside Vantrel's tree with its own SDL window and renderer:
   it calls SDL itself and puts Vantrel's windows over its scene through the
   embedding backend, with a button in one that it clicks through its own
   events. Built with C, so that every library the C++ archives need must come
   with Vantrel's link flags. Prints OK when every call did what sdl.h and
   controls.h promise. */
#include <SDL.h>
#include <stdio.h>
#include <vantrel/controls.h>
#include <vantrel/sdl.h>

static int Fail(const char* what) {
  printf("FAILED: %s (%s)\n", what, SDL_GetError());
  return 1;
}

static int Click(SDL_Window* window, int x, int y, int down) {
  SDL_Event e;
  SDL_zero(e);
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = SDL_GetWindowID(window);
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return VantrelSdlProcessEvent(&e);
}

static int Frame(SDL_Renderer* renderer) {
  SDL_SetRenderDrawColor(renderer, 30, 60, 90, 255);
  SDL_RenderClear(renderer);
  const int drawn = VantrelSdlRender();
  SDL_RenderPresent(renderer);
  return drawn;
}

int main(void) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("SDL_Init");
  SDL_Window* window = SDL_CreateWindow("Embed consumer", 0, 0, 320, 240, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : NULL;
  if (!renderer) return Fail("the program's window and renderer");
  if (VantrelSdlInit(window, renderer) != 1) return Fail("VantrelSdlInit");
  if (GfxScreenWidth() != 320 || GfxScreenHeight() != 240) return Fail("the screen's size");
  /* The client area starts 2 pixels in and below the 18-pixel title bar. */
  ScreenWindow* w = OpenScreenWindow(20, 30, 200, 100, FlagTitleBar, "Embedded");
  const Control button = w ? CreateButton(w, 8, 8, 100, 20, "OK") : 0;
  if (button == 0) return Fail("a window with a button");
  if (Frame(renderer) != 1) return Fail("VantrelSdlRender");
  if (Click(window, 5, 5, 1) != 0 || Click(window, 5, 5, 0) != 0)
    return Fail("a click on the scene is the program's");
  if (Click(window, 60, 65, 1) != 1) return Fail("a press on the button is Vantrel's");
  if (Frame(renderer) != 1 || Click(window, 60, 65, 0) != 1 || Frame(renderer) != 1)
    return Fail("the release and its frame");
  if (ControlSubmitted(button) != 1) return Fail("the click pressed the button");
  VantrelSdlShutdown();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SysShutdown();
  SDL_Quit();
  printf("OK\n");
  return 0;
}
