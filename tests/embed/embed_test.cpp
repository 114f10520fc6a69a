// Vantrel inside a program's own SDL window and renderer, headless on SDL's
// dummy video driver with the software renderer: the picture read back from
// the renderer, the events the program hands in, the renderer's state after
// the frame, and the textures.
#include <string>

#include "embed_fixture.h"

namespace {

// The expected colors come from the windows' own sprites, so the test holds whatever the windows
// look like; a null window in the table stands for the fixture's clear color. Frame must run
// before pixels are read, as it puts the picture on the renderer.
TEST_F(EmbedTest, WindowsAreDrawnOverTheProgramsScene) {
  EXPECT_EQ(GfxScreenWidth(), Width);
  EXPECT_EQ(GfxScreenHeight(), Height);
  EXPECT_EQ(GfxScreenTarget(), nullptr) << "the program draws the screen itself";
  ScreenWindow* a = OpenScreenWindow(20, 30, 150, 80, FlagTitleBar, "A");
  ScreenWindow* b = OpenScreenWindow(100, 60, 150, 80, FlagTitleBar | FlagSizeable, "B");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  Frame();
  // The points (120, 100) and (101, 61) lie inside both windows and must show b, which was opened
  // later; (60, 100) lies left of b, so a shows there.
  const struct {
    int x, y;
    ScreenWindow* shown;
  } spots[] = {{5, 5, nullptr}, {25, 40, a},         {120, 100, b}, {101, 61, b},
               {60, 100, a},    {300, 250, nullptr}, {20, 30, a}};
  for (const auto& spot : spots) {
    SCOPED_TRACE(::testing::Message() << spot.x << ", " << spot.y);
    // A sprite is addressed from its window's top left corner, so the window's place is taken off:
    // (25, 40) on a at (20, 30) is sprite pixel (5, 10).
    const uint32_t want = spot.shown ? SpritePixel(spot.shown, spot.x - GetWindowX(spot.shown),
                                                   spot.y - GetWindowY(spot.shown))
                                     : 0x1E140Au;
    EXPECT_EQ(Pixel(spot.x, spot.y), want);
  }
  // A repaint shows from the next frame on: the texture follows the sprite.
  RaiseScreenWindow(a);
  Frame();
  // The same point showed b before the raise. With a at (20, 30) it is pixel (100, 70) of a's
  // sprite.
  EXPECT_EQ(Pixel(120, 100), SpritePixel(a, 100, 70));
  EXPECT_EQ(Pixel(110, 35 + 2), SpritePixel(a, 90, 7)) << "a's title bar, active now";
}

// Sets values that differ from SDL's defaults, renders once and reads everything back, first with
// the window as the target and then with a texture. A render that merely reset the state to
// defaults would fail here.
TEST_F(EmbedTest, TheRenderersStateIsPutBack) {
  OpenScreenWindow(20, 30, 150, 80, FlagTitleBar, "A");
  SDL_Texture* target =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 64, 64);
  ASSERT_NE(target, nullptr);
  for (SDL_Texture* wanted : {static_cast<SDL_Texture*>(nullptr), target}) {
    SCOPED_TRACE(wanted ? "on a texture target" : "on the window");
    // SDL keeps viewport, clip and scale with the current target, so the target has to be chosen
    // before they are set.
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
    // Rendering has to select the program's target again as well, not just the window.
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
  // The renderer goes back to the window before the texture it was drawing on is destroyed.
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_DestroyTexture(target);
}

// Move and Button answer at once whether Vantrel used the event (1) or left it to the program (0),
// while the effects on the windows are checked after the next Frame.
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
  EXPECT_EQ(GetActiveScreenWindow(), a);
  // A drag of b's title bar inside one frame, released over the scene: the
  // release belongs to the press, and b ends where the button came up.
  EXPECT_EQ(Move(260, 155), 1);
  EXPECT_EQ(Button(260, 155, true), 1);
  EXPECT_EQ(Move(180, 5), 1) << "held by the window";
  EXPECT_EQ(Button(180, 5, false), 1);
  // The button is up, so nothing holds the mouse any more. The dragged window will cover (185, 8)
  // at its new place, but it is moved only with the next Frame, so this event still goes to the
  // program.
  EXPECT_EQ(Move(185, 8), 0);
  Frame();
  EXPECT_EQ(GetActiveScreenWindow(), b);
  // The drag went from (260, 155) to (180, 5), which is 80 left and 150 up, and takes b from (250,
  // 150) to (170, 0). The move to (185, 8) after the release must not add to it.
  EXPECT_EQ(GetWindowX(b), 170);
  EXPECT_EQ(GetWindowY(b), 0);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(VantrelSdlProcessEvent(&quit), 0);
  // A null event is accepted and counts as unused.
  EXPECT_EQ(VantrelSdlProcessEvent(nullptr), 0);
}

// The same key event is handed in twice; only the window's key input setting changes in between,
// and with it the answer.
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

// What a window that takes keys heard, as text: "d30", "r14", "u30", "'ab'".
int32_t LogKeys(ScreenWindow*, const WindowInput* input, void* userData) {
  // The log is the vector the test registers together with this handler, so it has to outlive the
  // events delivered to it.
  auto* log = static_cast<std::vector<std::string>*>(userData);
  const std::string code = std::to_string(input->scanCode);
  // A held key arrives as further key downs with repeat set, which the log tells apart as "r"
  // instead of "d".
  if (input->type == WindowEventKeyDown) log->push_back((input->repeat ? "r" : "d") + code);
  if (input->type == WindowEventKeyUp) log->push_back("u" + code);
  if (input->type == WindowEventText) log->push_back("'" + std::string(input->text) + "'");
  return 1;
}

// All events are handed in before a single Frame, so the log shows whether key and text events
// keep their order relative to each other and not just within their own kind.
TEST_F(EmbedTest, KeysAndTextReachTheWindowInTheOrderTheProgramHandsThemIn) {
  ScreenWindow* a = OpenScreenWindow(20, 30, 150, 80, FlagTitleBar, "A");
  std::vector<std::string> log;
  ASSERT_EQ(SetWindowInputHandler(a, LogKeys, &log), 1);
  ASSERT_EQ(SetWindowKeyInput(a, 1), 1);
  Frame();
  auto key = [this](SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(window);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = code;
    return VantrelSdlProcessEvent(&e);
  };
  auto text = [this](const char* typed) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(window);
    // The event holds its text in a fixed array; SDL_strlcpy cuts what is too long and always ends
    // it with a zero.
    SDL_strlcpy(e.text.text, typed, sizeof e.text.text);
    return VantrelSdlProcessEvent(&e);
  };
  EXPECT_EQ(key(SDL_SCANCODE_A, true), 1);
  EXPECT_EQ(text("a"), 1);
  EXPECT_EQ(key(SDL_SCANCODE_A, false), 1);
  EXPECT_EQ(key(SDL_SCANCODE_B, true), 1);
  EXPECT_EQ(text("b"), 1);
  EXPECT_EQ(key(SDL_SCANCODE_B, false), 1);
  EXPECT_EQ(key(SDL_SCANCODE_RETURN, true), 1);
  EXPECT_EQ(key(SDL_SCANCODE_RETURN, true, true), 1);
  EXPECT_EQ(key(SDL_SCANCODE_RETURN, false), 1);
  Frame();
  const std::string enter = std::to_string(KeyEnter);
  // The handler hears Vantrel's own key codes, so SDL_SCANCODE_A has to arrive as KeyA and
  // SDL_SCANCODE_RETURN as KeyEnter.
  const std::vector<std::string> expected = {"d" + std::to_string(KeyA),
                                             "'a'",
                                             "u" + std::to_string(KeyA),
                                             "d" + std::to_string(KeyB),
                                             "'b'",
                                             "u" + std::to_string(KeyB),
                                             "d" + enter,
                                             "r" + enter,
                                             "u" + enter};
  EXPECT_EQ(log, expected);
}

// The answer of VantrelSdlProcessEvent and the stored composition are separate: the first event is
// answered 0, as no window takes keys, yet its text is there after the next Frame.
TEST_F(EmbedTest, TheCompositionComesInWithTheNextFrameAndIsUsedWhileWindowsTakeKeys) {
  ScreenWindow* a = OpenScreenWindow(20, 30, 150, 80, FlagTitleBar, "A");
  const char* nihongo = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";  // 3 characters, 9 bytes
  SDL_Event edit{};
  edit.type = SDL_TEXTEDITING;
  edit.edit.windowID = WindowId();
  SDL_strlcpy(edit.edit.text, nihongo, sizeof edit.edit.text);
  edit.edit.start = 2;
  edit.edit.length = 1;
  EXPECT_EQ(VantrelSdlProcessEvent(&edit), 0) << "no window takes keys";
  EXPECT_STREQ(InputCompositionText(), "");
  Frame();
  EXPECT_STREQ(InputCompositionText(), nihongo);
  // SDL counts start and length in characters, the platform in bytes. Each character here takes 3
  // bytes, so start 2 becomes 6 and length 1 becomes 3.
  EXPECT_EQ(InputCompositionCursor(), 6);
  EXPECT_EQ(InputCompositionSelection(), 3);
  // A long one in an extended event, whose text stays the program's to free.
  ASSERT_EQ(SetWindowKeyInput(a, 1), 1);
  Frame();
  // These 36 bytes do not fit the 32 byte array of a plain SDL_TEXTEDITING event, which is why the
  // extended event with its pointer is needed.
  const std::string wide = std::string(nihongo) + nihongo + nihongo + nihongo;  // 36 bytes
  SDL_Event ext{};
  ext.type = SDL_TEXTEDITING_EXT;
  ext.editExt.windowID = WindowId();
  ext.editExt.text = SDL_strdup(wide.c_str());
  ext.editExt.start = 12;
  ext.editExt.length = 0;
  EXPECT_EQ(VantrelSdlProcessEvent(&ext), 1);
  // The text is freed before the Frame that makes it visible, so the platform has to take its own
  // copy while it processes the event.
  SDL_free(ext.editExt.text);
  Frame();
  EXPECT_EQ(InputCompositionText(), wide);
  // Start 12 is the end of the 12 characters, at byte 36.
  EXPECT_EQ(InputCompositionCursor(), 36);
  // Another of the program's windows composes for itself.
  edit.edit.windowID = WindowId() + 1;
  // Window a still takes keys here, so the foreign window id alone makes the event unused, and the
  // composition from before stays as it is.
  EXPECT_EQ(VantrelSdlProcessEvent(&edit), 0);
  Frame();
  EXPECT_EQ(InputCompositionText(), wide);
}

// The rectangle is accepted only while Vantrel is started on a renderer that exists. Losing the
// renderer and shutting down are tested apart, with a new start on a new renderer between them.
TEST_F(EmbedTest, TheTextInputRectangleNeedsTheEmbeddedScreenAndItsRenderer) {
  EXPECT_EQ(SysSetTextInputRect(10, 20, 5, 18), 1);
  DestroyRenderer();
  EXPECT_EQ(SysSetTextInputRect(10, 20, 5, 18), 0) << "the renderer went";
  NewRenderer();
  ASSERT_EQ(VantrelSdlInit(window, renderer), 1);
  EXPECT_EQ(SysSetTextInputRect(10, 20, 5, 18), 1);
  VantrelSdlShutdown();
  EXPECT_EQ(SysSetTextInputRect(10, 20, 5, 18), 0);
}

TEST_F(EmbedTest, TheScreenFollowsTheOutputSize) {
  SDL_SetWindowSize(window, 640, 480);
  SDL_PumpEvents();
  Frame();
  int w = 0, h = 0;
  // The expected size is asked of the renderer, since its output is what the screen follows.
  SDL_GetRendererOutputSize(renderer, &w, &h);
  EXPECT_EQ(GfxScreenWidth(), w);
  EXPECT_EQ(GfxScreenHeight(), h);
}

// The program's window shrunk with windows wholly outside the new size: they
// come back far enough to be grabbed, the program learns the new size, and a
// drag by the title bar works on them again.
TEST_F(EmbedTest, AWindowShrunkUnderWindowsBringsThemBackWithinReach) {
  ScreenWindow* right = OpenScreenWindow(300, 40, 80, 40, FlagTitleBar, "Right");
  ScreenWindow* low = OpenScreenWindow(20, 250, 80, 30, FlagTitleBar, "Low");
  Frame();
  EXPECT_EQ(IsScreenResized(), 0);
  SDL_SetWindowSize(window, 200, 150);
  SDL_PumpEvents();
  Frame();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  ASSERT_EQ(w, 200);
  EXPECT_EQ(IsScreenResized(), 1);
  EXPECT_EQ(GfxScreenWidth(), 200);
  // The window is pulled left until 32 of its columns show, so its x becomes 168.
  EXPECT_EQ(GetWindowX(right), 200 - 32);
  // Here the top 20 rows stay in view: with an output 150 high, y becomes 130.
  EXPECT_EQ(GetWindowY(low), h - 2 - 18);
  // Grab what shows of the right one's title bar and pull it in.
  EXPECT_EQ(Button(190, 50, true), 1);
  Frame();
  EXPECT_EQ(Move(100, 50), 1);
  Frame();
  EXPECT_EQ(Button(100, 50, false), 1);
  Frame();
  // The mouse went from x 190 to 100, so the window moves 90 to the left, from 168 to 78.
  EXPECT_EQ(GetWindowX(right), 200 - 32 - 90);
  Frame();
  // The flag was 1 after the frame that met the new size; frames at an unchanged size bring it
  // back to 0.
  EXPECT_EQ(IsScreenResized(), 0);
}

TEST_F(EmbedTest, SteadyFramesAllocateNothingAndShutdownFreesTheTextures) {
  for (int i = 0; i < 20; i++) OpenScreenWindow(10 * i, 8 * i, 120, 60, FlagTitleBar, "W");
  Move(100, 100);
  Frame();
  // The first frames may allocate textures and buffers; the counts are taken after them, so that
  // they cover the steady state alone.
  Frame();
  const int64_t platform = TestTotalAllocations();
  const int64_t sdl = TestSdlAllocations();
  for (int i = 0; i < 30; i++) {
    // The mouse moves in each round, so the frames are not simply idle ones.
    Move(100 + i, 100 + i);
    Frame();
  }
  EXPECT_EQ(TestTotalAllocations(), platform);
  EXPECT_EQ(TestSdlAllocations(), sdl);
  VantrelSdlShutdown();
  // At least 21 allocations have to go: one for each of the 20 windows and one for the cursor.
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
  // The diagonals at the corners of a window that resizes by them stand in
  // as the system's too (under a sanitizer, a shape past the four of old
  // would be caught reading past the backend's table).
  OpenScreenWindow(200, 30, 150, 80, FlagTitleBar | FlagSizeable | FlagSizeCorners, "C");
  const struct {
    int32_t x, y, cursor;
  } spots[] = {{200, 30, CursorSizeNWSE}, {353, 30, CursorSizeNESW}, {100, 60, CursorArrow}};
  for (const auto& spot : spots) {
    Move(spot.x, spot.y);
    Frame();
    EXPECT_EQ(GetMouseCursor(), spot.cursor);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  }
}

}  // namespace

namespace {

// Draws one scene twice, first with whole textures and then under a small size limit, and expects
// the same picture. Window a starts left of the screen and B reaches past its right edge, so cut
// off tiles are covered too.
TEST_F(EmbedTest, AWindowLargerThanTheLargestTextureIsDrawnInPiecesAsWhole) {
  ScreenWindow* a = OpenScreenWindow(-30, 30, 250, 150, FlagTitleBar | FlagSizeable, "A");
  OpenScreenWindow(200, 100, 250, 120, FlagTitleBar, "B");  // beyond the right edge
  Move(100, 60);                                            // the cursor over a
  Frame();
  const std::vector<uint32_t> whole = Picture();
  // Window a starts at x -30, so screen pixel (5, 40) is sprite pixel (35, 10).
  EXPECT_EQ(Pixel(5, 40), SpritePixel(a, 35, 10));
  // Shutting down drops the textures already made; the limit then applies to those made after the
  // new start.
  VantrelSdlShutdown();
  // Uneven sides, so that the last tile of each row and column is a short one;
  // the cursor is cut too.
  TestLimitTextureSize(37, 11);
  const int64_t before = TestTextureAttempts();
  ASSERT_EQ(VantrelSdlInit(window, renderer), 1);
  // The cursor is part of the compared picture, so it has to stand where it stood before.
  Move(100, 60);
  Frame();
  EXPECT_GE(TestTextureAttempts() - before, 7 * 15) << "a alone takes 7 x 15 tiles";
  EXPECT_EQ(Picture(), whole);
}

// Counts the attempts to make textures. A failed one is remembered, and only changed pixels or a
// new start of Vantrel lead to another, so a lasting failure does not cost an attempt in every
// frame.
TEST_F(EmbedTest, ATextureThatCannotBeMadeIsTriedAgainOnlyForNewPixelsOrANewRenderer) {
  ScreenWindow* a = OpenScreenWindow(20, 30, 150, 80, FlagTitleBar, "A");
  TestFailTextures(1);
  Frame();
  const int64_t tried = TestTextureAttempts();
  EXPECT_GE(tried, 1);
  EXPECT_EQ(Pixel(25, 40), 0x1E140Au) << "a is not drawn";
  Frame();
  TestFailTextures(0);
  // Textures could be made again by now, but a's pixels are unchanged, so the count must stay the
  // same.
  Frame();
  EXPECT_EQ(TestTextureAttempts(), tried) << "not tried every frame";
  RepaintWindowClient(a);
  Frame();
  EXPECT_EQ(TestTextureAttempts(), tried + 1) << "a's pixels changed";
  EXPECT_EQ(Pixel(25, 40), SpritePixel(a, 5, 10));

  ScreenWindow* b = OpenScreenWindow(250, 150, 100, 80, FlagTitleBar, "B");
  TestFailTextures(1);
  Frame();
  TestFailTextures(0);
  Frame();
  EXPECT_EQ(Pixel(260, 160), 0x1E140Au);
  VantrelSdlShutdown();
  // Nothing repainted b in the meantime; the new start alone has to bring its texture.
  ASSERT_EQ(VantrelSdlInit(window, renderer), 1);
  Frame();
  EXPECT_EQ(Pixel(260, 160), SpritePixel(b, 10, 10)) << "tried again on the renderer taken anew";
}

// SDL reads both rectangles at the scale in force at the call, so calling this before or after
// SDL_RenderSetScale gives different places; the table below uses both orders.
void SetPlace(SDL_Renderer* r, SDL_Rect viewport, SDL_Rect clip) {
  SDL_RenderSetViewport(r, &viewport);
  SDL_RenderSetClipRect(r, &clip);
}

// Settings whose viewport and clip SDL keeps at fractions of output pixels
// that the program's scale does not hand out whole.
const struct {
  const char* name;
  // Each entry is applied right after StartOver, so it can count on scale 1 and no logical size,
  // viewport or clip of its own.
  void (*set)(SDL_Renderer*);
} kPlaces[] = {
    {"a letterboxed logical size", [](SDL_Renderer* r) { SDL_RenderSetLogicalSize(r, 300, 200); }},
    {"a logical size with side bars and a clip",
     [](SDL_Renderer* r) {
       SDL_RenderSetLogicalSize(r, 250, 310);
       SDL_Rect clip{7, 9, 111, 55};
       SDL_RenderSetClipRect(r, &clip);
     }},
    {"an integer logical scale",
     [](SDL_Renderer* r) {
       SDL_RenderSetIntegerScale(r, SDL_TRUE);
       SDL_RenderSetLogicalSize(r, 130, 90);
     }},
    {"set in output pixels, then scaled",
     [](SDL_Renderer* r) {
       // Set at scale 1, the viewport is 101 output pixels wide; at scale 1.5 that is 67.33 units,
       // which the integer rectangle SDL hands back cannot express.
       SetPlace(r, {5, 7, 101, 77}, {3, 3, 50, 41});
       SDL_RenderSetScale(r, 1.5f, 1.25f);
     }},
    {"set at a scale that is no binary fraction",
     [](SDL_Renderer* r) {
       // With the scale set first, the viewport's left edge at 5 falls on output pixel 5.5, and
       // its width of 101 becomes about 111.1.
       SDL_RenderSetScale(r, 1.1f, 0.7f);
       SetPlace(r, {5, 7, 101, 77}, {3, 3, 50, 41});
     }},
};

// The program's scene after the windows: a fill of its viewport, a corner
// and a line, all clipped.
void DrawScene(SDL_Renderer* r) {
  SDL_SetRenderDrawColor(r, 200, 100, 50, 255);
  // A null rectangle fills the whole viewport, so a viewport or clip that is off shows at the
  // edges of this fill, while the corner and the line below show a shifted origin or a wrong
  // scale.
  SDL_RenderFillRect(r, nullptr);
  SDL_SetRenderDrawColor(r, 20, 200, 90, 255);
  SDL_Rect corner{0, 0, 13, 9};
  SDL_RenderFillRect(r, &corner);
  SDL_RenderDrawLine(r, 0, 0, 60, 41);
}

// The logical size goes first because SDL derives scale and viewport from it; the plain values set
// afterwards then stand. SDL_RenderClear fills the whole target whatever the viewport and clip
// are.
void StartOver(SDL_Renderer* r) {
  SDL_RenderSetLogicalSize(r, 0, 0);
  SDL_RenderSetIntegerScale(r, SDL_FALSE);
  SDL_RenderSetScale(r, 1.0f, 1.0f);
  SDL_RenderSetViewport(r, nullptr);
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, 10, 20, 30, 255);
  SDL_RenderClear(r);
}

// Each place is set up twice from the same start, with VantrelSdlRender as the difference, and the
// program's scene is drawn after it.
TEST_F(EmbedTest, TheViewportAndClipComeBackExactlyUnderAnyScale) {
  VantrelSdlUseSystemCursor(1);  // nothing of Vantrel's drawn, only its state change
  for (const auto& place : kPlaces) {
    SCOPED_TRACE(place.name);
    StartOver(renderer);
    place.set(renderer);
    DrawScene(renderer);
    const std::vector<uint32_t> without = Picture();
    StartOver(renderer);
    place.set(renderer);
    const Place before = ReadPlace(renderer);
    ASSERT_EQ(VantrelSdlRender(), 1);
    // The getters hand out rounded rectangles, so equal values here do not prove that the place is
    // the same; the picture compared below does notice a lost fraction that moves a pixel.
    EXPECT_TRUE(ReadPlace(renderer) == before);
    DrawScene(renderer);
    EXPECT_TRUE(Picture() == without) << "the scene drawn after the windows is where it was";
  }
}

}  // namespace
