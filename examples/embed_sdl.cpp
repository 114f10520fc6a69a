// A plain SDL2 program with a scene of its own, moving boxes drawn with
// SDL_RenderFillRect, and Vantrel's windows on top of it. The program keeps
// its window, renderer, event loop and present; Vantrel takes the events it
// uses and draws its windows after the scene. The scene is drawn at a logical
// size of the window's first size, so that it stays whole, letterboxed, at
// any size. A click on the scene stops or starts the box under it and is
// reported on standard output ("scene click X Y"); a click on a window never
// reaches the scene. The Messages window is a chat line: while it is active,
// typed text goes into it, Backspace (repeating while held) takes the last
// character off and Enter sends the line to standard output ("message
// TEXT"). The Options window's check box makes the window full screen, or a
// window again, from its callback ("full screen 1"), and its button says
// "button Hello". Escape or closing the window ends it.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "vantrel/controls.h"
#include "vantrel/sdl.h"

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
  std::string line;  // the chat line being typed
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

// Draws the chat line into the window's picture, over its client area, with
// a caret after it. A line wider than the field shows its end: it scrolls
// left by whole characters, measured as they are drawn.
void DrawLine(ScreenWindow* window, const std::string& line) {
  const int32_t inset = (GetWindowOuterWidth(window) - GetWindowClientWidth(window)) / 2;
  const int32_t top = GetWindowOuterHeight(window) - GetWindowClientHeight(window) - inset;
  const int32_t room = GetWindowClientWidth(window) - 14;
  const char* shown = line.c_str();
  while (*shown != '\0' && GfxTextWidth(shown) > room) {
    ++shown;
    while ((*shown & 0xC0) == 0x80) ++shown;
  }
  if (GfxBeginDraw(GfxSpriteTarget(GetWindowSprite(window))) == 0) return;
  GfxFillRect(inset, top, GetWindowClientWidth(window), GetWindowClientHeight(window), 0x00302418);
  GfxSetTextTransparent(1);
  GfxSetTextPos(inset + 6, top + 6);
  GfxDrawText(shown);
  GfxFillRect(inset + 6 + GfxTextWidth(shown) + 1, top + 6, 2, GfxTextLineHeight(), 0x00E0E0E0);
  GfxEndDraw();
}

// Takes the last character, all of its UTF-8 bytes, off the line.
void EraseLast(std::string& line) {
  while (!line.empty() && (line.back() & 0xC0) == 0x80) line.pop_back();
  if (!line.empty()) line.pop_back();
}

// The Messages window's keys and text, in the order they were typed; a held
// Backspace comes again as repeats.
int32_t TypeMessage(ScreenWindow* window, const WindowInput* input, void* userData) {
  Game& game = *static_cast<Game*>(userData);
  if (input->type == WindowEventText) {
    game.line += input->text;
  } else if (input->type != WindowEventKeyDown) {
    return 0;
  } else if (input->scanCode == KeyBackspace) {
    EraseLast(game.line);
  } else if (input->scanCode == KeyEnter || input->scanCode == KeyPadEnter) {
    std::printf("message %s\n", game.line.c_str());
    std::fflush(stdout);
    game.line.clear();
  } else if (input->scanCode == KeyEscape) {
    game.quit = true;  // the keys are the window's now, Escape too
  } else {
    return 0;
  }
  DrawLine(window, game.line);
  return 1;
}

// The check box's callback runs inside VantrelSdlRender; the window changes
// size under the frame, and the next frame follows it.
void ToggleFullScreen(Control box, int32_t, void* userData) {
  const int32_t on = GetControlValue(box);
  SDL_SetWindowFullscreen(static_cast<SDL_Window*>(userData),
                          on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  std::printf("full screen %d\n", on);
  std::fflush(stdout);
}

void SayHello(Control button, int32_t event, void*) {
  if (event != ControlEventSubmitted) return;
  std::printf("button %s\n", GetControlText(button));
  std::fflush(stdout);
}

bool OpenOptions(SDL_Window* window) {
  ScreenWindow* options = OpenScreenWindow(60, 560, 220, 96, FlagTitleBar, "Options");
  const Control box = CreateCheckBox(options, 10, 10, 150, 20, "Full screen");
  const Control hello = CreateButton(options, 10, 46, 100, 28, "Hello");
  return box != 0 && hello != 0 && SetControlCallback(box, ToggleFullScreen, window) != 0 &&
         SetControlCallback(hello, SayHello, nullptr) != 0;
}

bool OpenWindows(Game& game, SDL_Window* window) {
  ScreenWindow* messages = nullptr;
  bool opened =
      OpenScreenWindow(60, 60, 300, 180, FlagTitleBar, "Inventory") != nullptr &&
      OpenScreenWindow(620, 380, 320, 200, FlagTitleBar | FlagSizeable, "Map") != nullptr &&
      OpenOptions(window) &&
      (messages = OpenScreenWindow(400, 120, 240, 120, FlagTitleBar | FlagCloseBox, "Messages"));
  if (!opened) return false;
  SetWindowInputHandler(messages, TypeMessage, &game);
  SetWindowKeyInput(messages, 1);
  DrawLine(messages, game.line);
  return true;
}

}  // namespace

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("Vantrel Embedded", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, Width, Height, 0);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
  Game game;
  if (renderer) SDL_RenderSetLogicalSize(renderer, Width, Height);
  if (!renderer || VantrelSdlInit(window, renderer) == 0 || !OpenWindows(game, window)) {
    std::fprintf(stderr, "embed_sdl: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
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
