// The embedding backend's life in any order: the screen closed or replaced
// through the platform, a renderer or window the program destroyed, the
// platform shut down under a program that keeps SDL, calls made from inside
// a frame, and events of the program's other windows.
#include <SDL_ttf.h>

#include "embed_fixture.h"

namespace {

// A press at (60, 80) lands on the client area of a window opened there.
constexpr int ClientX = 60;
constexpr int ClientY = 80;

ScreenWindow* OpenA() { return OpenScreenWindow(20, 30, 150, 80, FlagTitleBar, "A"); }

// Each way the platform's own calls take the screen from the backend, and
// whether a screen of the platform's is open afterwards.
struct ScreenTaking {
  const char* name;
  int32_t (*take)();
  bool platformScreen;
};

const ScreenTaking kTakings[] = {
    {"GfxCloseScreen", [] { return GfxCloseScreen(), int32_t{1}; }, false},
    {"SysShutdown", [] { return SysShutdown(), int32_t{1}; }, false},
    {"GfxOpenScreen", [] { return GfxOpenScreen(320, 240, 32, "own"); }, true},
    {"GfxOpenWindowedScreen",
     [] {
       return SysOpenHostWindow(1, 0, 0, 360, 280, 0xC00000, "host") *
              GfxOpenWindowedScreen(SysHostWindowHandle(), 10, 10, 320, 240, 0, 0, 0);
     },
     true},
};

TEST_F(EmbedTest, AScreenThePlatformClosedOrReplacedIsNoLongerTheBackends) {
  ScreenWindow* a = OpenA();
  for (const ScreenTaking& taking : kTakings) {
    SCOPED_TRACE(taking.name);
    ASSERT_EQ(VantrelSdlInit(window, renderer), 1);
    Frame();
    ASSERT_EQ(taking.take(), 1);
    EXPECT_EQ(Move(ClientX, ClientY), 0) << "over a, yet no longer Vantrel's";
    EXPECT_EQ(Click(ClientX, ClientY), 0);
    EXPECT_EQ(VantrelSdlRender(), 0);
    VantrelSdlShutdown();
    EXPECT_EQ(GfxScreenWidth(), taking.platformScreen ? 320 : 0) << "the platform's screen stays";
    EXPECT_EQ(SDL_GetWindowFromID(WindowId()), window);
    EXPECT_EQ(SDL_GetRenderer(window), renderer);
    ASSERT_EQ(VantrelSdlInit(window, renderer), 1) << "and the backend can come back";
    Frame();
    EXPECT_EQ(Pixel(25, 40), SpritePixel(a, 5, 10));
  }
}

// What a program may do after destroying its renderer (and, last, its window).
struct AfterDestroying {
  const char* name;
  void (*next)(EmbedTest&, ScreenWindow* spare);
};

const AfterDestroying kAfterDestroying[] = {
    {"Init with a new renderer",
     [](EmbedTest& t, ScreenWindow*) {
       t.NewRenderer();  // likely at the old one's address outside AddressSanitizer
       EXPECT_EQ(VantrelSdlInit(t.window, t.renderer), 1);
     }},
    {"Shutdown", [](EmbedTest&, ScreenWindow*) { VantrelSdlShutdown(); }},
    {"Render", [](EmbedTest&, ScreenWindow*) { EXPECT_EQ(VantrelSdlRender(), 0); }},
    {"events",
     [](EmbedTest& t, ScreenWindow*) {
       EXPECT_EQ(t.Move(ClientX, ClientY), 0);
       EXPECT_EQ(t.Click(ClientX, ClientY), 0);
     }},
    {"close a window", [](EmbedTest&, ScreenWindow* spare) { CloseScreenWindow(spare); }},
    {"GfxCloseScreen", [](EmbedTest&, ScreenWindow*) { GfxCloseScreen(); }},
    {"destroy the window too",
     [](EmbedTest& t, ScreenWindow*) {
       const uint32_t id = t.WindowId();
       SDL_DestroyWindow(t.window);
       EXPECT_EQ(VantrelSdlRender(), 0);
       EXPECT_EQ(t.Move(ClientX, ClientY, id), 0);
       t.window = SDL_CreateWindow("again", 0, 0, Width, Height, 0);
       ASSERT_NE(t.window, nullptr);
     }},
    {"quit SDL and start it again",
     [](EmbedTest& t, ScreenWindow*) {
       const uint32_t id = t.WindowId();
       SDL_Quit();  // the window goes with it
       EXPECT_EQ(VantrelSdlRender(), 0);
       EXPECT_EQ(t.Move(ClientX, ClientY, id), 0);
       VantrelSdlShutdown();
       ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
       t.window = SDL_CreateWindow("again", 0, 0, Width, Height, 0);
       ASSERT_NE(t.window, nullptr);
     }},
};

TEST_F(EmbedTest, TheTexturesOfADestroyedRendererAreForgottenNotDestroyed) {
  ScreenWindow* a = OpenA();
  for (const AfterDestroying& after : kAfterDestroying) {
    SCOPED_TRACE(after.name);
    ScreenWindow* spare = OpenScreenWindow(250, 150, 100, 80, FlagTitleBar, "spare");
    ASSERT_EQ(VantrelSdlInit(window, renderer), 1);
    Move(100, 60);
    Frame();
    DestroyRenderer();
    after.next(*this, spare);
    if (!renderer) NewRenderer();
    ASSERT_EQ(VantrelSdlInit(window, renderer), 1);
    Frame();
    EXPECT_EQ(Pixel(25, 40), SpritePixel(a, 5, 10)) << "a's textures made anew";
    CloseScreenWindow(spare);
  }
}

// The program holds SDL's video, SDL_ttf and audio itself; the platform gives
// back only what it took.
TEST_F(EmbedTest, SysShutdownLeavesTheProgramsSdlItsTextAndItsAudio) {
  ASSERT_EQ(TTF_Init(), 0);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
  OpenA();  // its caption takes the platform's font
  Frame();
  EXPECT_EQ(Beep(1000, 5), 1);  // opens the platform's audio device
  SysShutdown();
  EXPECT_EQ(TTF_WasInit(), 1) << "the program's own reference, and only that";
  EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_EQ(SDL_GetWindowFromID(WindowId()), window);
  EXPECT_EQ(SDL_GetRenderer(window), renderer);
  EXPECT_EQ(SDL_RenderClear(renderer), 0);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the platform's audio reference went back";
  TTF_Quit();
  ASSERT_EQ(VantrelSdlInit(window, renderer), 1);
  Frame();
}

// Stand-alone, SysShutdown still ends SDL; beside a program it ends only the
// platform's hold, also one taken again after the program restarted SDL.
TEST(EmbedLifecycle, SysShutdownEndsSdlOnlyWhenNothingElseHoldsIt) {
  TestUseHeadless();
  ASSERT_EQ(GfxOpenScreen(320, 240, 32, "alone"), 1);
  SysShutdown();
  EXPECT_EQ(SDL_WasInit(0), 0u);

  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
  ASSERT_EQ(GfxInitSprites(), 1);
  SDL_Quit();  // the program ends SDL under the platform and starts it again
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
  ASSERT_EQ(GfxInitSprites(), 1);
  SysShutdown();
  EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  SDL_Quit();
}

// A call a window's input handler makes while VantrelSdlRender runs its
// frame, what it returns there, and whether the backend still works after.
struct NestedCall {
  const char* name;
  int32_t (*call)(EmbedTest&);
  bool backendStays;
};

const NestedCall kNestedCalls[] = {
    {"VantrelSdlRender", [](EmbedTest&) { return VantrelSdlRender(); }, true},
    {"VantrelSdlInit", [](EmbedTest& t) { return VantrelSdlInit(t.window, t.renderer); }, true},
    {"VantrelSdlShutdown", [](EmbedTest&) { return VantrelSdlShutdown(), int32_t{0}; }, true},
    {"GfxCloseScreen", [](EmbedTest&) { return GfxCloseScreen(), int32_t{0}; }, false},
    {"SysShutdown", [](EmbedTest&) { return SysShutdown(), int32_t{0}; }, false},
    {"SDL_DestroyRenderer", [](EmbedTest& t) { return t.DestroyRenderer(), int32_t{0}; }, false},
};

struct HandlerCall {
  EmbedTest* test;
  const NestedCall* nested;
  int calls;
  int32_t result;
};

int32_t CallOnPress(ScreenWindow*, const WindowInput* input, void* data) {
  auto* call = static_cast<HandlerCall*>(data);
  if (input->type != WindowEventPress) return 0;
  call->calls++;
  call->result = call->nested->call(*call->test);
  return 1;
}

TEST_F(EmbedTest, CallsFromInsideAFrameAreRefusedOrLeaveItSafe) {
  ScreenWindow* a = OpenA();
  for (const NestedCall& nested : kNestedCalls) {
    SCOPED_TRACE(nested.name);
    HandlerCall call{this, &nested, 0, -1};
    ASSERT_EQ(SetWindowInputHandler(a, CallOnPress, &call), 1);
    Frame();
    EXPECT_EQ(Click(ClientX, ClientY), 2);
    VantrelSdlRender();
    EXPECT_EQ(call.calls, 1);
    EXPECT_EQ(call.result, 0);
    SetWindowInputHandler(a, nullptr, nullptr);
    EXPECT_EQ(VantrelSdlRender(), nested.backendStays ? 1 : 0);
    if (!renderer) NewRenderer();
    if (!nested.backendStays) {
      ASSERT_EQ(VantrelSdlInit(window, renderer), 1);
    }
    Frame();
    EXPECT_EQ(Pixel(25, 40), SpritePixel(a, 5, 10));
  }
}

// Events the program hands in, naming a window by id.
SDL_Event EventFor(Uint32 type, uint32_t windowId) {
  SDL_Event e{};
  e.type = type;
  switch (type) {
    case SDL_MOUSEMOTION:
      e.motion = {type, 0, windowId, 0, 0, ClientX, ClientY, 1, 1};
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      e.button.windowID = windowId;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = ClientX;
      e.button.y = ClientY;
      break;
    case SDL_MOUSEWHEEL:
      e.wheel.windowID = windowId;
      e.wheel.y = 1;
      e.wheel.mouseX = ClientX;
      e.wheel.mouseY = ClientY;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      e.key.windowID = windowId;
      e.key.keysym.scancode = SDL_SCANCODE_A;
      break;
    default:
      e.text.windowID = windowId;
      SDL_strlcpy(e.text.text, "x", sizeof e.text.text);
  }
  return e;
}

const Uint32 kInputTypes[] = {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP,
                              SDL_MOUSEWHEEL,  SDL_KEYDOWN,         SDL_KEYUP,
                              SDL_TEXTINPUT};

int32_t CountInput(ScreenWindow*, const WindowInput* input, void* data) {
  if (input->type != WindowEventActivated && input->type != WindowEventDeactivated)
    ++*static_cast<int*>(data);
  return 1;
}

TEST_F(EmbedTest, EventsOfAnotherWindowAreNotVantrels) {
  TestCountBeeps(1);
  SDL_Window* other = SDL_CreateWindow("other", 0, 0, 100, 100, 0);
  ASSERT_NE(other, nullptr);
  ScreenWindow* a = OpenA();
  int seen = 0;
  SetWindowInputHandler(a, CountInput, &seen);
  SetWindowKeyInput(a, 1);
  Frame();
  for (uint32_t id : {SDL_GetWindowID(other), WindowId() + 1000}) {
    for (Uint32 type : kInputTypes) {
      SDL_Event e = EventFor(type, id);
      EXPECT_EQ(VantrelSdlProcessEvent(&e), 0) << "type " << type << ", window " << id;
    }
  }
  Frame();
  EXPECT_EQ(seen, 0) << "none of them reached the input";
  for (uint32_t id : {0u, WindowId()}) {
    seen = 0;
    for (Uint32 type : kInputTypes) {
      SDL_Event e = EventFor(type, id);
      EXPECT_EQ(VantrelSdlProcessEvent(&e), 1) << "type " << type << ", window " << id;
    }
    Frame();
    EXPECT_GE(seen, 5) << "motion, press, release, wheel, keys and text";
  }
  SDL_DestroyWindow(other);
}

}  // namespace
