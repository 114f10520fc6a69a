// A renderer with a logical size: Vantrel's windows live in its logical
// pixels, drawn scaled and letterboxed as the program's scene is, and the
// mouse comes through SDL's queue, where the renderer maps it into those
// pixels, as a program gets it from SDL_PollEvent.
#include "embed_fixture.h"
#include "platform/platform_internal.h"
#include "vantrel/controls.h"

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

// A program that draws its scene, then the windows, into a texture and
// copies the texture over the window (or over its logical area): the screen
// is the texture's size, the windows are read back from the texture, and the
// mouse, in the window's coordinates or logical pixels as SDL hands it in,
// lands on them as they show after the copy.
const struct TargetCase {
  const char* name;
  int logicalWidth, logicalHeight;  // the window's; 0 for none
  int width, height;                // the texture's
} kTargetCases[] = {
    {"no logical size", 0, 0, 320, 240},
    {"a logical size of the texture's", 320, 240, 320, 240},
    {"a logical size of another size", 320, 240, 160, 120},
};

TEST_F(EmbedLogicalTest, ThePictureGoesToTheProgramsTargetAndTheMouseFollowsIt) {
  for (const TargetCase& c : kTargetCases) {
    SCOPED_TRACE(c.name);
    SDL_RenderSetLogicalSize(renderer, c.logicalWidth, c.logicalHeight);
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, c.width, c.height);
    ASSERT_NE(target, nullptr);
    ScreenWindow* w = OpenScreenWindow(10, 10, 100, 60, FlagTitleBar, "Target");
    const SDL_Rect viewport{3, 4, 50, 40};
    auto frame = [&] {
      ASSERT_EQ(SDL_SetRenderTarget(renderer, target), 0);
      SDL_RenderSetViewport(renderer, &viewport);
      SDL_SetRenderDrawColor(renderer, 10, 20, 30, 255);
      SDL_RenderClear(renderer);
      ASSERT_EQ(VantrelSdlRender(), 1);
      EXPECT_EQ(SDL_GetRenderTarget(renderer), target);
      SDL_Rect got{};
      SDL_RenderGetViewport(renderer, &got);
      EXPECT_TRUE(SDL_RectEquals(&got, &viewport)) << "the program's viewport on its texture";
      SDL_RenderSetViewport(renderer, nullptr);
    };
    frame();
    EXPECT_EQ(GfxScreenWidth(), c.width);
    EXPECT_EQ(GfxScreenHeight(), c.height);
    const SDL_Point spots[] = {{10, 10}, {40, 15}, {109, 69}};
    for (const SDL_Point& spot : spots) {
      EXPECT_EQ(Pixel(spot.x, spot.y), SpritePixel(w, spot.x - 10, spot.y - 10))
          << "read from the texture at " << spot.x << ", " << spot.y;
    }
    EXPECT_EQ(Pixel(5, 5), Scene);
    ASSERT_EQ(SDL_SetRenderTarget(renderer, nullptr), 0);
    // The texture covers the whole output: a texture pixel is so many output
    // pixels wide.
    const int scale = OutputWidth / c.width;
    auto at = [scale](int x, int y) {
      return SDL_Point{x * scale + scale / 2, y * scale + scale / 2};
    };
    EXPECT_EQ(QueuedMove(at(5, 5)), 0);
    EXPECT_EQ(QueuedMove(at(40, 15)), 1);
    EXPECT_EQ(QueuedButton(at(40, 15), true), 1);
    EXPECT_EQ(QueuedMove(at(70, 45)), 1);
    EXPECT_EQ(QueuedButton(at(70, 45), false), 1);
    frame();
    EXPECT_EQ(GetWindowX(w), 40);
    EXPECT_EQ(GetWindowY(w), 40);
    ASSERT_EQ(SDL_SetRenderTarget(renderer, nullptr), 0);
    ASSERT_EQ(CloseScreenWindow(w), 1);
    SDL_DestroyTexture(target);
  }
}

// The program's own handlers change its screen while Vantrel draws: a check
// box's callback sets another logical size, or makes the window full screen.
const struct ScreenChange {
  const char* name;
  void (*change)(SDL_Window*, SDL_Renderer*);
} kScreenChanges[] = {
    {"a logical size set",
     [](SDL_Window*, SDL_Renderer* r) { SDL_RenderSetLogicalSize(r, 160, 100); }},
    {"full screen",
     [](SDL_Window* w, SDL_Renderer*) {
       SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
     }},
};

struct Changer {
  EmbedTest* test;
  const ScreenChange* change;
};

void ChangeScreen(Control, int32_t, void* data) {
  auto* changer = static_cast<Changer*>(data);
  changer->change->change(changer->test->window, changer->test->renderer);
}

// Where a control's top-left corner lies on the screen.
SDL_Point ControlOnScreen(ScreenWindow* w, Control control) {
  ControlRect rect{};
  GetControlRect(control, &rect);
  const int32_t inset = (GetWindowOuterWidth(w) - GetWindowClientWidth(w)) / 2;
  const int32_t top = GetWindowOuterHeight(w) - GetWindowClientHeight(w) - inset;
  return {GetWindowX(w) + inset + rect.x, GetWindowY(w) + top + rect.y};
}

// What SDL lays out for the renderer's logical size on its output as it is.
Place LaidOut(SDL_Renderer* r) {
  int w = 0, h = 0;
  SDL_RenderGetLogicalSize(r, &w, &h);
  SDL_RenderSetLogicalSize(r, w, h);
  return ReadPlace(r);
}

TEST_F(EmbedLogicalTest, AScreenChangedByAHandlerDuringTheFrameStaysAsSdlLaidItOut) {
  VantrelSdlUseSystemCursor(1);  // no arrow of Vantrel's over the box
  for (const ScreenChange& change : kScreenChanges) {
    SCOPED_TRACE(change.name);
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, OutputWidth, OutputHeight);
    SDL_PumpEvents();
    UseLogicalSize(kCases[1]);
    ScreenWindow* w = OpenScreenWindow(30, 20, 120, 60, FlagTitleBar, "Options");
    const Control box = CreateCheckBox(w, 10, 10, 90, 20, "Full screen");
    Changer changer{this, &change};
    ASSERT_EQ(SetControlCallback(box, ChangeScreen, &changer), 1);
    Frame();
    // A click on the box runs the change inside the next frame.
    SDL_Point corner = ControlOnScreen(w, box);
    SDL_Point on = Output(corner.x + 5, corner.y + 5);
    EXPECT_EQ(QueuedMove(on), 1);
    EXPECT_EQ(QueuedButton(on, true), 1);
    EXPECT_EQ(QueuedButton(on, false), 1);
    const Place before = ReadPlace(renderer);
    Frame();
    ASSERT_EQ(GetControlValue(box), 1);
    const Place after = ReadPlace(renderer);
    EXPECT_FALSE(after == before) << "the change is the program's";
    EXPECT_TRUE(after == LaidOut(renderer)) << "as SDL lays out the new size";
    // From the next frame on the screen is the new size, drawn where SDL
    // maps the mouse from.
    SDL_PumpEvents();
    Frame();
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer, &lw, &lh);
    EXPECT_EQ(GfxScreenWidth(), lw);
    EXPECT_EQ(GfxScreenHeight(), lh);
    corner = ControlOnScreen(w, box);
    int ox = 0, oy = 0;
    SDL_RenderLogicalToWindow(renderer, corner.x + 5.5f, corner.y + 5.5f, &ox, &oy);
    on = {ox, oy};
    const std::vector<uint32_t> picture = Picture();
    SDL_RenderSetLogicalSize(renderer, lw, lh);
    int outW = 0;
    SDL_GetRendererOutputSize(renderer, &outW, nullptr);
    EXPECT_EQ(picture[on.y * outW + on.x],
              SpritePixel(w, corner.x + 5 - GetWindowX(w), corner.y + 5 - GetWindowY(w)))
        << "the box drawn under the mouse";
    EXPECT_EQ(QueuedMove(on), 1);
    EXPECT_EQ(QueuedButton(on, true), 1);
    EXPECT_EQ(QueuedButton(on, false), 1);
    SetControlCallback(box, nullptr, nullptr);
    Frame();
    EXPECT_EQ(GetControlValue(box), 0) << "the click landed on the box";
    ASSERT_EQ(CloseScreenWindow(w), 1);
  }
}

// With an integer scale, a logical size a handler sets may keep the scale
// and move only the viewport: SDL laid the window out anew all the same, so
// its scale stays, not the one the program had set over the old layout.
SDL_Renderer* handlerRenderer = nullptr;
int32_t SetLogicalSizeOnMotion(ScreenWindow*, const WindowInput* input, void*) {
  if (input->type == WindowEventMotion) SDL_RenderSetLogicalSize(handlerRenderer, 300, 200);
  return 0;
}

TEST_F(EmbedLogicalTest, ALogicalSizeSetByAHandlerAtTheSameScaleKeepsSdlsWholeLayout) {
  ASSERT_EQ(SDL_RenderSetIntegerScale(renderer, SDL_TRUE), 0);
  UseLogicalSize(kCases[0]);
  ScreenWindow* w = OpenScreenWindow(30, 20, 120, 60, FlagTitleBar, "Options");
  Frame();
  ASSERT_EQ(SDL_RenderSetScale(renderer, 3.0f, 3.0f), 0);  // the program's own
  handlerRenderer = renderer;
  ASSERT_EQ(SetWindowInputHandler(w, SetLogicalSizeOnMotion, nullptr), 1);
  // Over the window at either scale; its handler hears the motion in the frame.
  EXPECT_EQ(QueuedMove({200, 200}), 1);
  Frame();
  const Place after = ReadPlace(renderer);
  EXPECT_EQ(after.logicalW, 300);
  EXPECT_EQ(after.scaleX, 2.0f) << "the integer scale SDL chose for 300 x 200 on 640 x 480";
  EXPECT_TRUE(after == LaidOut(renderer)) << "as SDL lays out the new size";
  CloseScreenWindow(w);
  SDL_RenderSetIntegerScale(renderer, SDL_FALSE);
}

}  // namespace
