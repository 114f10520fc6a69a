// A plain SDL2 program with a scene of its own, moving boxes drawn with
// SDL_RenderFillRect, and Vantrel's windows on top of it. The program keeps
// its window, renderer, event loop and present; Vantrel takes the events it
// uses and draws its windows after the scene. A click on the scene stops or
// starts the box under it and is reported on standard output ("scene click
// X Y"); a click on a window never reaches the scene. Escape or closing the
// window ends it.
#include <SDL.h>

#include <cstdio>

#include "platform/vantrel_sdl.h"

namespace {

constexpr int Width = 1024;
constexpr int Height = 768;
constexpr int BoxCount = 12;
constexpr int BoxSize = 48;

struct Box {
  SDL_Rect rect;
  int dx, dy;
  bool stopped;
};

struct Game {
  Box boxes[BoxCount];
  int sceneClicks = 0;
  bool quit = false;
};

void PlaceBoxes(Game& game) {
  for (int i = 0; i < BoxCount; i++) {
    game.boxes[i] = {{40 + i * 79 % (Width - 100), 60 + i * 131 % (Height - 120), BoxSize, BoxSize},
                     1 + i % 3,
                     1 + (i + 1) % 3,
                     false};
  }
}

void MoveBoxes(Game& game) {
  for (Box& box : game.boxes) {
    if (box.stopped) continue;
    box.rect.x += box.dx;
    box.rect.y += box.dy;
    if (box.rect.x < 0 || box.rect.x + BoxSize > Width) box.dx = -box.dx;
    if (box.rect.y < 0 || box.rect.y + BoxSize > Height) box.dy = -box.dy;
  }
}

void DrawScene(SDL_Renderer* renderer, const Game& game) {
  SDL_SetRenderDrawColor(renderer, 24, 40, 32, 255);
  SDL_RenderClear(renderer);
  for (const Box& box : game.boxes) {
    SDL_SetRenderDrawColor(renderer, box.stopped ? 200 : 230, box.stopped ? 60 : 180, 40, 255);
    SDL_RenderFillRect(renderer, &box.rect);
  }
}

// The game's own answer to a click: it stops or starts the box under it.
void ClickScene(Game& game, int x, int y) {
  game.sceneClicks++;
  std::printf("scene click %d %d\n", x, y);
  std::fflush(stdout);
  SDL_Point point{x, y};
  for (Box& box : game.boxes)
    if (SDL_PointInRect(&point, &box.rect)) box.stopped = !box.stopped;
}

void HandleGameEvent(Game& game, const SDL_Event& e) {
  if (e.type == SDL_QUIT) game.quit = true;
  if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) game.quit = true;
  if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT)
    ClickScene(game, e.button.x, e.button.y);
}

bool OpenWindows() {
  return OpenScreenWindow(60, 60, 300, 180, FlagTitleBar, "Inventory") != nullptr &&
         OpenScreenWindow(620, 380, 320, 200, FlagTitleBar | FlagSizeable, "Map") != nullptr &&
         OpenScreenWindow(400, 120, 240, 120, FlagTitleBar | FlagCloseBox, "Messages") != nullptr;
}

}  // namespace

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("Vantrel Embedded", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, Width, Height, 0);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer || VantrelSdlInit(window, renderer) == 0 || !OpenWindows()) {
    std::fprintf(stderr, "embed_sdl: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  Game game;
  PlaceBoxes(game);
  while (!game.quit) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (VantrelSdlProcessEvent(&e) == 0) HandleGameEvent(game, e);
    MoveBoxes(game);
    DrawScene(renderer, game);
    VantrelSdlRender();
    SDL_RenderPresent(renderer);
  }
  VantrelSdlShutdown();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  std::printf("%d scene clicks\n", game.sceneClicks);
  return 0;
}
