// The frame of a program that embeds Vantrel in its own SDL window and
// renderer, against the loop it would write by hand on the same renderer.
// Both rows do the whole frame the program waits for, present included:
//
//   embedded:    SDL_RenderClear, VantrelSdlRender, SDL_RenderPresent
//   hand-written: SDL_RenderClear, one SDL_RenderCopy per window bottom to
//                top from textures in the renderer's preferred format,
//                SDL_RenderPresent
//
// N windows laid out like manywindows (fixed seed) on 1280 x 1024, the rows
// interleaved, medians of seven runs of 40 frames. Headless on SDL's dummy
// video driver unless --display is given, which uses $DISPLAY (an X server).
// Usage: embed_bench [--display] [--windows N]

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench_common.h"
#include "platform/platform_testing.h"
#include "vantrel/sdl.h"

namespace {

constexpr int Width = 1280;
constexpr int Height = 1024;

struct Bench {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::vector<SDL_Texture*> textures;  // the hand-written loop's window pictures
  std::vector<SDL_Rect> places;
};

void EmbeddedFrame(Bench& b) {
  SDL_SetRenderDrawColor(b.renderer, 79, 101, 125, 255);
  SDL_RenderClear(b.renderer);
  VantrelSdlRender();
  SDL_RenderPresent(b.renderer);
}

void HandWrittenFrame(Bench& b) {
  SDL_SetRenderDrawColor(b.renderer, 79, 101, 125, 255);
  SDL_RenderClear(b.renderer);
  for (size_t i = 0; i < b.textures.size(); i++)
    SDL_RenderCopy(b.renderer, b.textures[i], nullptr, &b.places[i]);
  SDL_RenderPresent(b.renderer);
}

// A window's picture for the hand-written loop: a texture of the window's
// outer size in the renderer's first format, filled once.
SDL_Texture* MakePicture(SDL_Renderer* renderer, const SDL_Rect& place, Uint32 format) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, place.w, place.h);
  if (!texture) return nullptr;
  std::vector<uint32_t> pixels(static_cast<size_t>(place.w) * place.h, 0xFF8098B0u);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), place.w * 4);
  return texture;
}

bool Open(Bench& b, bool display) {
  if (!display) TestUseHeadless();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  b.window = SDL_CreateWindow("embed_bench", 0, 0, Width, Height, 0);
  b.renderer = b.window ? SDL_CreateRenderer(b.window, -1, 0) : nullptr;
  return b.renderer && VantrelSdlInit(b.window, b.renderer) != 0;
}

Uint32 PreferredFormat(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.num_texture_formats == 0)
    return SDL_PIXELFORMAT_ARGB8888;
  return info.texture_formats[0];
}

}  // namespace

int main(int argc, char** argv) {
  bool display = false;
  std::vector<int> counts = {50, 1000};
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--display") == 0) display = true;
    if (std::strcmp(argv[i], "--windows") == 0 && i + 1 < argc) counts = {std::atoi(argv[++i])};
  }
  Bench b;
  if (!Open(b, display)) {
    std::fprintf(stderr, "embed_bench: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(b.renderer, &info);
  const Uint32 format = PreferredFormat(b.renderer);
  std::printf("renderer: %s (%s), textures %s\n\n", info.name,
              display ? "X server" : "dummy driver", SDL_GetPixelFormatName(format));
  std::printf("| windows | embedded ms | hand-written ms | embedded / hand-written |\n");
  std::printf("|---:|---:|---:|---:|\n");
  Layout layout(Width, Height);
  for (int n : counts) {
    while (static_cast<int>(b.places.size()) < n) {
      const LayoutRect r = layout.Next();
      ScreenWindow* window = OpenScreenWindow(r.x, r.y, r.width, r.height, FlagTitleBar, "Window");
      if (!window) return 1;
      const SDL_Rect outer{r.x, r.y, GetWindowOuterWidth(window), GetWindowOuterHeight(window)};
      b.places.push_back(outer);
      b.textures.push_back(MakePicture(b.renderer, outer, format));
    }
    EmbeddedFrame(b);  // the first frame makes the textures
    std::vector<double> embedded, handWritten;
    for (int r = 0; r < 7; r++) {
      embedded.push_back(MsPerFrame([&b] { EmbeddedFrame(b); }, 40));
      handWritten.push_back(MsPerFrame([&b] { HandWrittenFrame(b); }, 40));
    }
    const double e = Median(embedded), h = Median(handWritten);
    std::printf("| %d | %.3f | %.3f | %.2f |\n", n, e, h, e / h);
  }
  for (SDL_Texture* t : b.textures) SDL_DestroyTexture(t);
  VantrelSdlShutdown();
  SDL_DestroyRenderer(b.renderer);
  SDL_DestroyWindow(b.window);
  SDL_Quit();
  return 0;
}
