// A windowed screen as the desktop changes its host window: a resizable one
// follows the window's size, and the window covers the display and comes
// back. The dummy display is 1024 x 768; the desktop's resize is SDL's.
#include <SDL.h>

#include "platform_fixture.h"

namespace {

constexpr uint32_t kCaptionAndClose = 0xC80000;

SDL_Window* Host() { return static_cast<SDL_Window*>(SysHostWindowHandle()); }

SDL_Rect HostRect() {
  SDL_Rect r{};
  SDL_GetWindowPosition(Host(), &r.x, &r.y);
  SDL_GetWindowSize(Host(), &r.w, &r.h);
  return r;
}

class HostScreenTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_EQ(SysOpenHostWindow(0, 20, 30, 320, 240, kCaptionAndClose, "host"), 1);
  }
  // A frame of one color with a mark at the screen's bottom-right pixel.
  static void DrawFrame(uint32_t color, uint32_t mark) {
    ASSERT_EQ(GfxBeginDraw(GfxScreenTarget()), 1);
    GfxFillRect(0, 0, GfxScreenWidth(), GfxScreenHeight(), color);
    GfxPlot(GfxScreenWidth() - 1, GfxScreenHeight() - 1, mark);
    GfxEndDraw();
  }
};

}  // namespace

// The desktop resizes the host window; after the next flip the screen has
// the size the window leaves it, a frame drawn at it is shown 1:1 at the
// screen's place, and the pointer maps onto it pixel for pixel.
TEST_F(HostScreenTest, AResizableScreenTakesTheSizeTheHostWindowLeavesIt) {
  struct Case {
    const char* what;
    int32_t x, y, stretch, rightMargin, bottomMargin;
    int32_t windowWidth, windowHeight;
    int32_t width, height;  // the screen's size after it
  } cases[] = {
      {"larger, at the corner", 0, 0, 0, 0, 0, 500, 400, 500, 400},
      {"smaller", 0, 0, 0, 0, 0, 200, 100, 200, 100},
      {"placed, with margins", 10, 20, 0, 30, 40, 500, 400, 460, 340},
      {"stretched: shown 1:1 all the same", 10, 20, 1, 30, 40, 400, 300, 360, 240},
      {"too small for the margins: a pixel a side", 10, 20, 0, 30, 40, 20, 30, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_SetWindowSize(Host(), 320, 240);
    ASSERT_EQ(GfxOpenWindowedScreen(SysHostWindowHandle(), c.x, c.y, 280, 180, c.stretch,
                                    c.rightMargin, c.bottomMargin),
              1);
    ASSERT_EQ(GfxSetScreenResizable(1), 1);
    GfxSurface* target = GfxScreenTarget();
    DrawFrame(0x112233, 0x445566);
    SDL_SetWindowSize(Host(), c.windowWidth, c.windowHeight);
    EXPECT_EQ(GfxScreenWidth(), 280) << "the frame being drawn keeps its size";
    ASSERT_EQ(GfxFlip(0), 1);
    EXPECT_EQ(GfxScreenWidth(), c.width);
    EXPECT_EQ(GfxScreenHeight(), c.height);
    EXPECT_EQ(GfxScreenTarget(), target) << "the screen target stays the same";
    EXPECT_EQ(ScreenPixel(0, 0), 0x112233u) << "the last frame stays where both sizes hold it";
    DrawFrame(0x0000FF, 0x00FF00);
    ASSERT_EQ(GfxFlip(0), 1);
    if (c.width > 1) {
      EXPECT_EQ(TestShownPixel(c.x, c.y), 0x0000FFu);
    }
    EXPECT_EQ(TestShownPixel(c.x + c.width - 1, c.y + c.height - 1), 0x00FF00u);
    EXPECT_EQ(TestShownPixel(c.x + c.width, c.y + c.height - 1), 0u) << "black beside it";
    TestMousePointer(c.x + c.width - 1, c.y + c.height - 1);
    ASSERT_EQ(InputReadMouse(), 1);
    EXPECT_EQ(InputMouseX(), c.width - 1);
    EXPECT_EQ(InputMouseY(), c.height - 1);
  }
}

// The program sizes its own host window: the window takes the size at once
// and a resizable screen in it follows at the next flip; a side below a pixel
// or beyond what a desktop window may be is refused and leaves the window as
// it was.
TEST_F(HostScreenTest, TheProgramSizesTheHostWindowAndTheScreenFollows) {
  ASSERT_EQ(GfxOpenWindowedScreen(SysHostWindowHandle(), 0, 0, 320, 240, 0, 0, 0), 1);
  ASSERT_EQ(GfxSetScreenResizable(1), 1);
  struct Case {
    const char* what;
    int32_t width, height;
    int32_t result;
    int32_t shownWidth, shownHeight;  // the window's and the screen's size after it
  } cases[] = {
      {"larger", 800, 600, 1, 800, 600},
      {"smaller", 200, 150, 1, 200, 150},
      {"a pixel", 1, 1, 1, 1, 1},
      {"no width", 0, 300, 0, 1, 1},
      {"a negative height", 300, -5, 0, 1, 1},
      {"back to the start", 320, 240, 1, 320, 240},
      {"wider than any desktop window", 16385, 200, 0, 320, 240},
      {"taller than any desktop window", 200, 70000, 0, 320, 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SysSetHostWindowSize(c.width, c.height), c.result);
    EXPECT_EQ(HostRect().w, c.shownWidth);
    EXPECT_EQ(HostRect().h, c.shownHeight);
    ASSERT_EQ(GfxFlip(0), 1);
    EXPECT_EQ(GfxScreenWidth(), c.shownWidth);
    EXPECT_EQ(GfxScreenHeight(), c.shownHeight);
  }
}

TEST_F(PlatformTest, WithoutAHostWindowThereIsNothingToSize) {
  EXPECT_EQ(SysSetHostWindowSize(320, 240), 0);
  ASSERT_EQ(GfxOpenScreen(64, 48, 32, "full"), 1);
  EXPECT_EQ(SysSetHostWindowSize(320, 240), 0) << "a full screen is not a host window";
  EXPECT_EQ(GfxScreenWidth(), 64);
}

// A program that does not ask keeps today's screen: its size stays whatever
// the desktop does to the window.
TEST_F(HostScreenTest, WithoutTheOptInTheScreenKeepsItsSize) {
  ASSERT_EQ(GfxOpenWindowedScreen(SysHostWindowHandle(), 0, 0, 280, 180, 0, 0, 0), 1);
  SDL_SetWindowSize(Host(), 500, 400);
  GfxFlip(0);
  EXPECT_EQ(GfxScreenWidth(), 280);
  EXPECT_EQ(GfxScreenHeight(), 180);
  ASSERT_EQ(GfxSetScreenResizable(1), 1);
  GfxFlip(0);
  EXPECT_EQ(GfxScreenWidth(), 500) << "follows from the next flip on";
  ASSERT_EQ(GfxSetScreenResizable(0), 1);
  SDL_SetWindowSize(Host(), 300, 200);
  GfxFlip(0);
  EXPECT_EQ(GfxScreenWidth(), 500) << "stopped following, the size kept";
}

// A mouse position and a click taken at the larger size, read after the
// screen shrank, lie on the smaller screen.
TEST_F(HostScreenTest, TheMouseStaysOnAScreenThatShrank) {
  ASSERT_EQ(GfxOpenWindowedScreen(SysHostWindowHandle(), 0, 0, 320, 240, 0, 0, 0), 1);
  ASSERT_EQ(GfxSetScreenResizable(1), 1);
  TestMousePointer(300, 220);
  TestMouseButton(1, 1);
  GfxFlip(0);  // takes the events at the old size
  SDL_SetWindowSize(Host(), 100, 80);
  GfxFlip(0);
  ASSERT_EQ(InputReadMouse(), 1);
  EXPECT_EQ(InputMouseX(), 99);
  EXPECT_EQ(InputMouseY(), 79);
  InputMouseChange change{};
  ASSERT_EQ(InputGetMouseChange(0, &change), 1);
  EXPECT_EQ(change.x, 99);
  EXPECT_EQ(change.y, 79);
}

// Over the display and back: the window covers it and returns to its place
// and size; a resizable screen takes the display's size and back, another
// one is shown scaled with its aspect kept and the mouse follows the picture.
TEST_F(HostScreenTest, FullScreenCoversTheDisplayAndComesBack) {
  for (int32_t resizable : {1, 0}) {
    SCOPED_TRACE(resizable ? "resizable" : "fixed size");
    ASSERT_EQ(GfxOpenWindowedScreen(SysHostWindowHandle(), 10, 20, 256, 192, 0, 0, 0), 1);
    ASSERT_EQ(GfxSetScreenResizable(resizable), 1);
    GfxFlip(0);
    const SDL_Rect before = HostRect();
    const int32_t width = GfxScreenWidth(), height = GfxScreenHeight();
    EXPECT_EQ(GfxIsFullScreen(), 0);
    ASSERT_EQ(GfxSetFullScreen(1), 1);
    EXPECT_EQ(GfxIsFullScreen(), 1);
    EXPECT_EQ(GfxSetFullScreen(1), 1) << "again: nothing changes";
    const SDL_Rect full = HostRect();
    EXPECT_EQ(full.x, 0);
    EXPECT_EQ(full.w, 1024);
    EXPECT_EQ(full.h, 768);
    GfxFlip(0);
    DrawFrame(0x0000FF, 0x00FF00);
    GfxFlip(0);
    if (resizable) {
      EXPECT_EQ(GfxScreenWidth(), 1024);
      EXPECT_EQ(GfxScreenHeight(), 768);
      EXPECT_EQ(TestShownPixel(1023, 767), 0x00FF00u);
    } else {
      EXPECT_EQ(GfxScreenWidth(), 256) << "the screen keeps its size";
      EXPECT_EQ(TestShownPixel(0, 0), 0x0000FFu) << "scaled to the whole display";
      EXPECT_EQ(TestShownPixel(1023, 767), 0x00FF00u);
      TestMousePointer(512, 384);
      ASSERT_EQ(InputReadMouse(), 1);
      EXPECT_EQ(InputMouseX(), 128);
      EXPECT_EQ(InputMouseY(), 96);
    }
    ASSERT_EQ(GfxSetFullScreen(0), 1);
    EXPECT_EQ(GfxIsFullScreen(), 0);
    const SDL_Rect after = HostRect();
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_EQ(after.w, before.w);
    EXPECT_EQ(after.h, before.h);
    GfxFlip(0);
    EXPECT_EQ(GfxScreenWidth(), width);
    EXPECT_EQ(GfxScreenHeight(), height);
    ASSERT_EQ(GfxSetFullScreen(1), 1);
    GfxCloseScreen();
    EXPECT_EQ(HostRect().w, before.w) << "closing the screen puts the window back";
  }
}

TEST_F(HostScreenTest, OnlyAWindowedScreenInTheHostWindowResizesOrGoesFullScreen) {
  EXPECT_EQ(GfxSetScreenResizable(1), 0);
  EXPECT_EQ(GfxSetFullScreen(1), 0);
  EXPECT_EQ(GfxIsFullScreen(), 0);
  ASSERT_EQ(GfxOpenScreen(64, 48, 32, "full"), 1);
  EXPECT_EQ(GfxSetScreenResizable(1), 0);
  EXPECT_EQ(GfxSetFullScreen(0), 0);
  EXPECT_EQ(GfxIsFullScreen(), 1) << "a full screen covers the display";
  GfxCloseScreen();
  EXPECT_EQ(GfxIsFullScreen(), 0);
}
