// Vantrel inside a program's own SDL window and renderer, headless on SDL's
// dummy video driver with the software renderer: the picture read back from
// the renderer, the events the program hands in, the renderer's state after
// the frame, and the textures.
#include <gtest/gtest.h>

#include "platform/platform_testing.h"
#include "platform/vantrel_sdl.h"

namespace {

constexpr int Width = 400;
constexpr int Height = 300;

class EmbedTest : public ::testing::Test {
 protected:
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
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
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
  int32_t Move(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window);
    e.motion.x = x;
    e.motion.y = y;
    return VantrelSdlProcessEvent(&e);
  }
  int32_t Button(int x, int y, bool down, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return VantrelSdlProcessEvent(&e);
  }

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
};

uint32_t SpritePixel(ScreenWindow* w, int x, int y) {
  return GfxReadPixel(GfxSpriteTarget(GetWindowSprite(w)), x, y);
}

TEST_F(EmbedTest, WindowsAreDrawnOverTheProgramsScene) {
  EXPECT_EQ(GfxScreenWidth(), Width);
  EXPECT_EQ(GfxScreenHeight(), Height);
  EXPECT_EQ(GfxScreenTarget(), nullptr) << "the program draws the screen itself";
  ScreenWindow* a = OpenScreenWindow(20, 30, 150, 80, FlagTitleBar, "A");
  ScreenWindow* b = OpenScreenWindow(100, 60, 150, 80, FlagTitleBar | FlagSizeable, "B");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  Frame();
  const struct {
    int x, y;
    ScreenWindow* shown;
  } spots[] = {{5, 5, nullptr}, {25, 40, a},         {120, 100, b}, {101, 61, b},
               {60, 100, a},    {300, 250, nullptr}, {20, 30, a}};
  for (const auto& spot : spots) {
    SCOPED_TRACE(::testing::Message() << spot.x << ", " << spot.y);
    const uint32_t want = spot.shown ? SpritePixel(spot.shown, spot.x - GetWindowX(spot.shown),
                                                   spot.y - GetWindowY(spot.shown))
                                     : 0x1E140Au;
    EXPECT_EQ(Pixel(spot.x, spot.y), want);
  }
  // A repaint shows from the next frame on: the texture follows the sprite.
  RaiseScreenWindow(a);
  Frame();
  EXPECT_EQ(Pixel(120, 100), SpritePixel(a, 100, 70));
  EXPECT_EQ(Pixel(110, 35 + 2), SpritePixel(a, 90, 7)) << "a's title bar, active now";
}

TEST_F(EmbedTest, TheRenderersStateIsPutBack) {
  OpenScreenWindow(20, 30, 150, 80, FlagTitleBar, "A");
  SDL_Texture* target =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 64, 64);
  ASSERT_NE(target, nullptr);
  for (SDL_Texture* wanted : {static_cast<SDL_Texture*>(nullptr), target}) {
    SCOPED_TRACE(wanted ? "on a texture target" : "on the window");
    SDL_SetRenderTarget(renderer, wanted);
    const SDL_Rect viewport{5, 6, 50, 40}, clip{1, 2, 30, 20};
    SDL_RenderSetScale(renderer, 2.0f, 1.5f);  // first: the rectangles are kept scaled
    SDL_RenderSetViewport(renderer, &viewport);
    SDL_RenderSetClipRect(renderer, &clip);
    SDL_SetRenderDrawColor(renderer, 1, 2, 3, 4);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_ADD);
    ASSERT_EQ(VantrelSdlRender(), 1);
    SDL_Rect gotViewport, gotClip;
    SDL_RenderGetViewport(renderer, &gotViewport);
    SDL_RenderGetClipRect(renderer, &gotClip);
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer, &sx, &sy);
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_BlendMode blend;
    SDL_GetRenderDrawBlendMode(renderer, &blend);
    EXPECT_EQ(SDL_GetRenderTarget(renderer), wanted);
    EXPECT_TRUE(SDL_RectEquals(&gotViewport, &viewport));
    EXPECT_TRUE(SDL_RenderIsClipEnabled(renderer));
    EXPECT_TRUE(SDL_RectEquals(&gotClip, &clip));
    EXPECT_EQ(sx, 2.0f);
    EXPECT_EQ(sy, 1.5f);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(g, 2);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(blend, SDL_BLENDMODE_ADD);
  }
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_DestroyTexture(target);
}

TEST_F(EmbedTest, PressesOnWindowsAreUsedAndCountAtTheirPlace) {
  ScreenWindow* a = OpenScreenWindow(20, 30, 150, 80, FlagTitleBar, "A");
  ScreenWindow* b = OpenScreenWindow(250, 150, 100, 80, FlagTitleBar, "B");
  Frame();
  // A click on the scene is the program's.
  EXPECT_EQ(Move(200, 20), 0);
  EXPECT_EQ(Button(200, 20, true), 0);
  EXPECT_EQ(Button(200, 20, false), 0);
  // A click on a's client area between two frames goes to a and raises it.
  EXPECT_EQ(Move(60, 80), 1);
  EXPECT_EQ(Button(60, 80, true), 1);
  EXPECT_EQ(Button(60, 80, false), 1);
  Frame();
  EXPECT_EQ(GetActiveWindow(), a);
  // A drag of b's title bar inside one frame, released over the scene: the
  // release belongs to the press, and b ends where the button came up.
  EXPECT_EQ(Move(260, 155), 1);
  EXPECT_EQ(Button(260, 155, true), 1);
  EXPECT_EQ(Move(180, 5), 1) << "held by the window";
  EXPECT_EQ(Button(180, 5, false), 1);
  EXPECT_EQ(Move(185, 8), 0);
  Frame();
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(GetWindowX(b), 170);
  EXPECT_EQ(GetWindowY(b), 0);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(VantrelSdlProcessEvent(&quit), 0);
  EXPECT_EQ(VantrelSdlProcessEvent(nullptr), 0);
}

TEST_F(EmbedTest, KeysAreUsedOnlyWhileTheActiveWindowTakesThem) {
  ScreenWindow* a = OpenScreenWindow(20, 30, 150, 80, FlagTitleBar, "A");
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_A;
  key.key.state = SDL_PRESSED;
  EXPECT_EQ(VantrelSdlProcessEvent(&key), 0);
  ASSERT_EQ(SetWindowKeyInput(a, 1), 1);
  Frame();
  EXPECT_EQ(VantrelSdlProcessEvent(&key), 1);
}

TEST_F(EmbedTest, TheScreenFollowsTheOutputSize) {
  SDL_SetWindowSize(window, 640, 480);
  SDL_PumpEvents();
  Frame();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  EXPECT_EQ(GfxScreenWidth(), w);
  EXPECT_EQ(GfxScreenHeight(), h);
}

TEST_F(EmbedTest, SteadyFramesAllocateNothingAndShutdownFreesTheTextures) {
  for (int i = 0; i < 20; i++) OpenScreenWindow(10 * i, 8 * i, 120, 60, FlagTitleBar, "W");
  Move(100, 100);
  Frame();
  Frame();
  const int64_t platform = TestTotalAllocations();
  const int64_t sdl = TestSdlAllocations();
  for (int i = 0; i < 30; i++) {
    Move(100 + i, 100 + i);
    Frame();
  }
  EXPECT_EQ(TestTotalAllocations(), platform);
  EXPECT_EQ(TestSdlAllocations(), sdl);
  VantrelSdlShutdown();
  EXPECT_LE(TestSdlAllocations(), sdl - 21) << "the textures of the windows and the cursor went";
  EXPECT_EQ(VantrelSdlRender(), 0);
  EXPECT_EQ(VantrelSdlInit(nullptr, renderer), 0);
  EXPECT_EQ(VantrelSdlInit(window, renderer), 1) << "and can come again";
  Frame();
}

TEST_F(EmbedTest, TheSystemCursorCanStandInForVantrels) {
  OpenScreenWindow(20, 30, 150, 80, FlagTitleBar | FlagSizeable, "A");
  Move(100, 60);
  Frame();
  EXPECT_EQ(Pixel(100, 60), 0x080808u) << "the arrow's tip";
  EXPECT_EQ(VantrelSdlUseSystemCursor(1), 1);
  Move(21, 60);
  Frame();
  EXPECT_EQ(GetMouseCursor(), CursorSizeWE);
  EXPECT_NE(Pixel(23, 60), 0xFFFFFFu) << "no double arrow of Vantrel's";
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

}  // namespace
