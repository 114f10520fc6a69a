// A renderer with a logical size: Vantrel's windows live in its logical
// pixels, drawn scaled and letterboxed as the program's scene is, and the
// mouse comes through SDL's queue, where the renderer maps it into those
// pixels, as a program gets it from SDL_PollEvent.
#include "embed_fixture.h"
#include "platform/platform_internal.h"

namespace {

constexpr int OutputWidth = 640;
constexpr int OutputHeight = 480;
constexpr uint32_t Scene = 0x1E140Au;  // the fixture's clear color

// Logical sizes at twice their size on the output, whole, letterboxed and
// with side bars, where the logical area starts at (left, top) of the output.
const struct LogicalCase {
  const char* name;
  int width, height;
  int left, top;
  SDL_Point beside;  // an output point on no window: a bar, or the scene
} kCases[] = {
    {"the whole output", 320, 240, 0, 0, {600, 400}},
    {"letterboxed", 320, 200, 0, 40, {100, 10}},
    {"with side bars", 200, 240, 120, 0, {60, 30}},
};

class EmbedLogicalTest : public EmbedTest {
 public:
  void SetUp() override {
    EmbedTest::SetUp();
    SDL_SetWindowSize(window, OutputWidth, OutputHeight);
    SDL_PumpEvents();
  }
  void UseLogicalSize(const LogicalCase& c) {
    ASSERT_EQ(SDL_RenderSetLogicalSize(renderer, c.width, c.height), 0);
    logical = c;
  }
  // The output pixel where logical pixel (x, y) starts.
  SDL_Point Output(int x, int y) const { return {logical.left + 2 * x, logical.top + 2 * y}; }
  // The whole output; the renderer's logical layout is set again after the
  // read, as the mouse is mapped through it.
  std::vector<uint32_t> OutputPicture() {
    std::vector<uint32_t> pixels = Picture();
    SDL_RenderSetLogicalSize(renderer, logical.width, logical.height);
    return pixels;
  }
  // An event put on SDL's queue and handed in as the program polls it: what
  // Vantrel said of it.
  int32_t Queued(SDL_Event e) {
    EXPECT_EQ(SDL_PushEvent(&e), 1);
    int32_t used = -1;
    SDL_Event got;
    while (SDL_PollEvent(&got)) {
      const int32_t said = VantrelSdlProcessEvent(&got);
      if (got.type == e.type) used = said;
    }
    return used;
  }
  int32_t QueuedButton(SDL_Point at, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = WindowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = at.x;
    e.button.y = at.y;
    return Queued(e);
  }
  int32_t QueuedMove(SDL_Point at) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = WindowId();
    e.motion.x = at.x;
    e.motion.y = at.y;
    return Queued(e);
  }
  int32_t QueuedWheel(SDL_Point at) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = WindowId();
    e.wheel.y = 1;
    e.wheel.mouseX = at.x;
    e.wheel.mouseY = at.y;
    return Queued(e);
  }

  LogicalCase logical{};
};

TEST_F(EmbedLogicalTest, WindowsLiveInTheLogicalPixelsOnTheOutputAndUnderTheMouse) {
  for (const LogicalCase& c : kCases) {
    SCOPED_TRACE(c.name);
    UseLogicalSize(c);
    ScreenWindow* w = OpenScreenWindow(10, 10, 100, 60, FlagTitleBar, "Logical");
    ASSERT_NE(w, nullptr);
    Frame();
    EXPECT_EQ(GfxScreenWidth(), c.width);
    EXPECT_EQ(GfxScreenHeight(), c.height);
    // Each logical pixel of the window covers two by two output pixels.
    const std::vector<uint32_t> picture = OutputPicture();
    auto shown = [&picture](SDL_Point p) { return picture[p.y * OutputWidth + p.x]; };
    const SDL_Point spots[] = {{10, 10}, {40, 15}, {60, 50}, {113, 91}};
    for (const SDL_Point& spot : spots) {
      SCOPED_TRACE(::testing::Message() << "logical " << spot.x << ", " << spot.y);
      const uint32_t want = SpritePixel(w, spot.x - 10, spot.y - 10);
      const SDL_Point at = Output(spot.x, spot.y);
      EXPECT_EQ(shown(at), want);
      EXPECT_EQ(shown({at.x + 1, at.y + 1}), want);
    }
    EXPECT_EQ(shown(Output(9, 9)), Scene) << "beside the window";
    EXPECT_EQ(shown(Output(10, 10)), SpritePixel(w, 0, 0));
    EXPECT_EQ(shown(c.beside), Scene);
    // The input method's candidate window opens by the logical place, in
    // window coordinates.
    const SDL_Rect candidate = plat::TextInputRectOf(20, 30, 15, 8);
    EXPECT_EQ(candidate.x, Output(20, 30).x);
    EXPECT_EQ(candidate.y, Output(20, 30).y);
    EXPECT_EQ(candidate.w, 30);
    EXPECT_EQ(candidate.h, 16);

    // Presses and the wheel beside the windows are the program's; over one,
    // Vantrel's, also where the output point read as a logical one is beside it.
    EXPECT_EQ(QueuedButton(c.beside, true), 0);
    EXPECT_EQ(QueuedButton(c.beside, false), 0);
    EXPECT_EQ(QueuedWheel(c.beside), 0);
    EXPECT_EQ(QueuedWheel(Output(100, 80)), 1);
    // A drag by the title bar moves the window by as many logical pixels.
    EXPECT_EQ(QueuedMove(Output(40, 15)), 1);
    EXPECT_EQ(QueuedButton(Output(40, 15), true), 1);
    EXPECT_EQ(QueuedMove(Output(70, 45)), 1);
    EXPECT_EQ(QueuedButton(Output(70, 45), false), 1);
    Frame();
    EXPECT_EQ(GetWindowX(w), 40);
    EXPECT_EQ(GetWindowY(w), 40);
    EXPECT_EQ(OutputPicture()[Output(45, 45).y * OutputWidth + Output(45, 45).x],
              SpritePixel(w, 5, 5))
        << "drawn at its new place";
    ASSERT_EQ(CloseScreenWindow(w), 1);
    Frame();
  }
}

// The window's own logical size, not the sizes of a texture the program
// draws on when it calls in, nor its output; and the output again once the
// program drops the logical size.
TEST_F(EmbedLogicalTest, TheScreenIsTheWindowsLogicalSizeWhateverTheTarget) {
  SDL_Texture* target =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 64, 48);
  ASSERT_NE(target, nullptr);
  UseLogicalSize(kCases[1]);
  VantrelSdlShutdown();
  ASSERT_EQ(SDL_SetRenderTarget(renderer, target), 0);
  ASSERT_EQ(VantrelSdlInit(window, renderer), 1);
  EXPECT_EQ(GfxScreenWidth(), 320);
  EXPECT_EQ(GfxScreenHeight(), 200);
  EXPECT_EQ(SDL_GetRenderTarget(renderer), target);
  ASSERT_EQ(VantrelSdlRender(), 1);
  EXPECT_EQ(GfxScreenWidth(), 320);
  EXPECT_EQ(GfxScreenHeight(), 200);
  int w = 0, h = 0;
  SDL_RenderGetLogicalSize(renderer, &w, &h);
  EXPECT_EQ(w, 64) << "the texture's own, as SDL keeps it while it is the target";
  ASSERT_EQ(SDL_SetRenderTarget(renderer, nullptr), 0);
  SDL_RenderSetLogicalSize(renderer, 0, 0);
  ASSERT_EQ(SDL_SetRenderTarget(renderer, target), 0);
  ASSERT_EQ(VantrelSdlRender(), 1);
  EXPECT_EQ(GfxScreenWidth(), OutputWidth);
  EXPECT_EQ(GfxScreenHeight(), OutputHeight);
  ASSERT_EQ(SDL_SetRenderTarget(renderer, nullptr), 0);
  SDL_DestroyTexture(target);
}

}  // namespace
