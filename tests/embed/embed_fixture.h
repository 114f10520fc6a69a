// The program the embedding tests play: its own window and software renderer
// on SDL's dummy video driver, Vantrel taken in with VantrelSdlInit, its
// frame, and events it hands in.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/platform_testing.h"
#include "vantrel/sdl.h"

constexpr int Width = 400;
constexpr int Height = 300;

inline uint32_t SpritePixel(ScreenWindow* w, int x, int y) {
  return GfxReadPixel(GfxSpriteTarget(GetWindowSprite(w)), x, y);
}

// What the program can read of the renderer's place.
struct Place {
  SDL_Rect viewport, clip;
  SDL_bool clipped;
  float scaleX, scaleY;
  int logicalW, logicalH;
  bool operator==(const Place& o) const {
    return SDL_RectEquals(&viewport, &o.viewport) && SDL_RectEquals(&clip, &o.clip) &&
           clipped == o.clipped && scaleX == o.scaleX && scaleY == o.scaleY &&
           logicalW == o.logicalW && logicalH == o.logicalH;
  }
};

inline Place ReadPlace(SDL_Renderer* r) {
  Place p{};
  SDL_RenderGetViewport(r, &p.viewport);
  SDL_RenderGetClipRect(r, &p.clip);
  p.clipped = SDL_RenderIsClipEnabled(r);
  SDL_RenderGetScale(r, &p.scaleX, &p.scaleY);
  SDL_RenderGetLogicalSize(r, &p.logicalW, &p.logicalH);
  return p;
}

// Public, so that the tables of cases can act as the program.
class EmbedTest : public ::testing::Test {
 public:
  void SetUp() override {
    TestUseHeadless();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    window = SDL_CreateWindow("embed", 0, 0, Width, Height, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(VantrelSdlInit(window, renderer), 1);
  }
  void TearDown() override {
    VantrelSdlShutdown();
    WindowManagerStartup();  // no window left for the next case
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  // The program's frame: its scene, then Vantrel's windows; the picture is
  // read back before the present.
  void Frame() {
    SDL_RenderPresent(renderer);
    SDL_SetRenderDrawColor(renderer, 10, 20, 30, 255);
    SDL_RenderClear(renderer);
    ASSERT_EQ(VantrelSdlRender(), 1);
  }
  // A pixel of what the renderer drew, as 0x00BBGGRR.
  uint32_t Pixel(int x, int y) {
    uint32_t value = 0;
    SDL_Rect spot{x, y, 1, 1};
    SDL_RenderReadPixels(renderer, &spot, SDL_PIXELFORMAT_XBGR8888, &value, 4);
    return value & 0x00FFFFFF;
  }
  // The whole output as the renderer holds it, read in output pixels.
  std::vector<uint32_t> Picture() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_XBGR8888, pixels.data(), w * 4);
    return pixels;
  }
  // Destroys the program's renderer, as SDL destroys it with its textures.
  void DestroyRenderer() {
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
  }
  void NewRenderer() {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr);
  }
  uint32_t WindowId() { return SDL_GetWindowID(window); }
  int32_t Move(int x, int y) { return Move(x, y, WindowId()); }
  int32_t Move(int x, int y, uint32_t windowId) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId;
    e.motion.x = x;
    e.motion.y = y;
    return VantrelSdlProcessEvent(&e);
  }
  int32_t Button(int x, int y, bool down, Uint8 button = SDL_BUTTON_LEFT) {
    return Button(x, y, down, button, WindowId());
  }
  int32_t Button(int x, int y, bool down, Uint8 button, uint32_t windowId) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = windowId;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return VantrelSdlProcessEvent(&e);
  }
  int32_t Click(int x, int y) { return Button(x, y, true) + Button(x, y, false); }
  int32_t Key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = WindowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = code;
    return VantrelSdlProcessEvent(&e);
  }

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
};
