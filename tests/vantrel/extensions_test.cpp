#include <vector>

#include "manager_fixture.h"

namespace {

class ExtensionsTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    OpenScreen(800, 600);
    Frame();
  }

  // Clears the back buffer first, since UpdateScreenWindows draws the windows over what is there.
  static void Frame() {
    GfxClear(79, 101, 125);
    UpdateScreenWindows();
  }
  // Moves the platform's mouse to (x, y) and runs a frame there.
  static void MouseTo(int32_t x, int32_t y) {
    // The platform takes relative motion, so the distance is worked out from the position the
    // manager last read. Motion still queued would make that position stale, which is why a frame
    // follows at once.
    TestMouseMotion(x - Manager.mouse.x, y - Manager.mouse.y);
    Frame();
  }
  // The press and the release each get a frame of their own, so the drag starts exactly at the
  // first point and has reached the second before the button goes up.
  static void Drag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
    MouseTo(fromX, fromY);
    TestMouseButton(1, 1);
    Frame();
    MouseTo(toX, toY);
    TestMouseButton(1, 0);
    Frame();
  }
};

// The client position starts at -1, which no painter call in these tests reports, so a painter
// that never ran can be told from one called at 0.
struct Painted {
  int32_t calls = 0, clientX = -1, clientY = -1, width = 0, height = 0;
};
// Global because the painter is a plain function without user data. A test that counts calls must
// reset it first.
Painted painted;

// Reads the size from the window during the call, which shows whether a resize stores the new size
// before it asks for painting. The real painting is left to the default painter, so the picture
// stays valid.
int32_t RecordingPainter(ScreenWindow* window, int32_t event, int32_t clientX, int32_t clientY) {
  ++painted.calls;
  painted.clientX = clientX;
  painted.clientY = clientY;
  painted.width = GetWindowClientWidth(window);
  painted.height = GetWindowClientHeight(window);
  return DefaultClientPainter(window, event, clientX, clientY);
}

// Window at (100, 100), client 300 x 200, flags 20: outer 304 x 222.
TEST_F(ExtensionsTest, DraggingABorderMovesThatEdgeAndKeepsTheOpposite) {
  // The motion also has a part along the border, which must be ignored: dragging the right side by
  // (40, 7) changes only the width, 304 + 40 = 344. For the left and top sides the position moves
  // as well: -30 gives x = 70 and width 334, so the right edge stays at 404.
  struct Case {
    const char* side;
    int32_t fromX, fromY, dx, dy;
    int32_t x, y, outerWidth, outerHeight;
  } cases[] = {
      {"right", 403, 200, 40, 7, 100, 100, 344, 222},
      {"left", 100, 200, -30, 5, 70, 100, 334, 222},
      {"bottom", 250, 321, 3, 25, 100, 100, 304, 247},
      {"top", 250, 100, 9, 20, 100, 120, 304, 202},
      {"corner counts as right", 403, 321, 10, 10, 100, 100, 314, 222},
  };
  for (const Case& c : cases) {
    ResetManager();
    ScreenWindow* w = OpenScreenWindow(100, 100, 300, 200, 20, "Resize me");
    Frame();
    Drag(c.fromX, c.fromY, c.fromX + c.dx, c.fromY + c.dy);
    EXPECT_EQ(GetWindowX(w), c.x) << c.side;
    EXPECT_EQ(GetWindowY(w), c.y) << c.side;
    EXPECT_EQ(GetWindowOuterWidth(w), c.outerWidth) << c.side;
    EXPECT_EQ(GetWindowOuterHeight(w), c.outerHeight) << c.side;
    EXPECT_EQ(GfxSpriteWidth(w->sprite), c.outerWidth) << c.side;
    EXPECT_EQ(GfxSpriteHeight(w->sprite), c.outerHeight) << c.side;
    // The new picture: bevel corners, active title bar, client to the edge.
    EXPECT_EQ(SpritePixel(w, c.outerWidth - 1, c.outerHeight - 1), 0u) << c.side;
    // Inside the 2 pixel frame, (2, 2) is the first pixel of the title bar; the point 3 in from
    // the far corner is the last pixel of the client area.
    EXPECT_EQ(SpritePixel(w, 2, 2), Rgb(79, 101, 125)) << c.side;
    EXPECT_EQ(SpritePixel(w, c.outerWidth - 3, c.outerHeight - 3), GetWindowColor(w, 0)) << c.side;
  }
}

TEST_F(ExtensionsTest, ResizingFollowsTheMouseFrameByFrameWithTheCursorKept) {
  ScreenWindow* w = OpenScreenWindow(100, 100, 300, 200, 20, nullptr);
  MouseTo(403, 200);
  TestMouseButton(1, 1);
  Frame();
  // The width must follow the whole distance from the press, not add up per frame: at step 2 it is
  // 304 + 20, not 304 + 10 + 20.
  for (int32_t step = 1; step <= 3; ++step) {
    MouseTo(403 + 10 * step, 200);
    EXPECT_EQ(GetWindowOuterWidth(w), 304 + 10 * step);
    EXPECT_EQ(Manager.cursors.current, Manager.cursors.sizeWE);
  }
  TestMouseButton(1, 0);
  Frame();
  EXPECT_EQ(Manager.mouse.dragMode, DragNone);
}

TEST_F(ExtensionsTest, ResizeStopsAtTheSizeLimits) {
  ScreenWindow* w = OpenScreenWindow(100, 100, 300, 200, 20, nullptr);
  Frame();
  // The motion of -403 would make the width negative, so it has to be clamped; the left edge must
  // not be pushed along.
  Drag(403, 200, 0, 200);  // far past the left edge: the default minimum
  EXPECT_EQ(GetWindowClientWidth(w), 96);
  EXPECT_EQ(GetWindowX(w), 100);

  // The limits are for the client area: least width and height, then greatest width and height.
  // The client is still 200 high, above the new maximum of 60, and dragging the right side leaves
  // that height alone.
  SetWindowSizeLimits(w, 50, 30, 120, 60);
  Drag(100 + GetWindowOuterWidth(w) - 1, 200, 700, 200);
  EXPECT_EQ(GetWindowClientWidth(w), 120);
  // Although the mouse goes up, the height falls from 200 to the maximum of 60. The outer height
  // becomes 82, so the top edge lands at 322 - 82 = 240.
  Drag(150, 100, 150, 0);  // the top edge up: the maximum height
  EXPECT_EQ(GetWindowClientHeight(w), 60);
  EXPECT_EQ(GetWindowY(w) + GetWindowOuterHeight(w), 100 + 222) << "the bottom edge stays";
}

TEST_F(ExtensionsTest, WithoutANewSpriteTheWindowKeepsItsSizeAndPicture) {
  ScreenWindow* w = OpenScreenWindow(100, 100, 300, 200, 20, nullptr);
  Frame();
  GfxSprite before = w->sprite;
  TestFailAlways(FaultCreateSprite, 1);
  Drag(403, 200, 450, 200);
  TestFailAlways(FaultCreateSprite, 0);
  // The old sprite may be given up only once the new one exists, so the handle itself must be
  // unchanged.
  EXPECT_EQ(w->sprite, before);
  EXPECT_EQ(GetWindowOuterWidth(w), 304);
  EXPECT_EQ(GetWindowX(w), 100);
  EXPECT_EQ(SpritePixel(w, 2, 2), Rgb(79, 101, 125));
}

// The drag resizes the window its press took, with the rectangle taken at
// the press: another window raised or opened does not take it over, while
// the dragged window moved by the program ends it, since its rectangle is gone.
TEST_F(ExtensionsTest, ABorderDragKeepsItsWindowUntilTheProgramMovesIt) {
  struct Case {
    const char* what;
    void (*act)(ScreenWindow* dragged, ScreenWindow* other);
    int32_t draggedX, draggedWidth, otherX, otherWidth, otherHeight;
  } cases[] = {
      {"another window raised",
       [](ScreenWindow*, ScreenWindow* other) { RaiseScreenWindow(other); }, 100, 354, 500, 104,
       72},
      {"a window opened",
       [](ScreenWindow*, ScreenWindow*) { OpenScreenWindow(20, 20, 50, 50, 20, nullptr); }, 100,
       354, 500, 104, 72},
      {"the dragged window moved",
       [](ScreenWindow* dragged, ScreenWindow*) { MoveScreenWindow(dragged, 40, 60); }, 40, 314,
       500, 104, 72},
  };
  for (const Case& c : cases) {
    ResetManager();
    ScreenWindow* other = OpenScreenWindow(500, 400, 100, 50, 20, nullptr);
    ScreenWindow* dragged = OpenScreenWindow(100, 100, 300, 200, 20, nullptr);
    Frame();
    MouseTo(403, 200);  // the right border band
    TestMouseButton(1, 1);
    Frame();
    MouseTo(413, 200);
    ASSERT_EQ(GetWindowOuterWidth(dragged), 314) << c.what;
    c.act(dragged, other);
    MouseTo(453, 200);
    TestMouseButton(1, 0);
    Frame();
    EXPECT_EQ(GetWindowX(dragged), c.draggedX) << c.what;
    EXPECT_EQ(GetWindowOuterWidth(dragged), c.draggedWidth) << c.what;
    EXPECT_EQ(GetWindowX(other), c.otherX) << c.what;
    EXPECT_EQ(GetWindowOuterWidth(other), c.otherWidth) << c.what;
    EXPECT_EQ(GetWindowOuterHeight(other), c.otherHeight) << c.what;
    EXPECT_EQ(Manager.mouse.dragMode, DragNone) << c.what;
  }
}

TEST_F(ExtensionsTest, WindowsThatAreNotSizeableAreNotResized) {
  ScreenWindow* w = OpenScreenWindow(100, 100, 300, 200, 0, nullptr);
  Frame();
  // Column 403 is the frame, not the title bar, so the press must start neither a resize nor a
  // move.
  Drag(403, 200, 450, 230);
  EXPECT_EQ(GetWindowOuterWidth(w), 304);
  EXPECT_EQ(GetWindowX(w), 100);
}

TEST_F(ExtensionsTest, TheHandlerRepaintsTheClientAtOnceAndAfterAResize) {
  ScreenWindow* w = OpenScreenWindow(100, 100, 300, 200, 20, nullptr);
  painted = {};
  EXPECT_EQ(SetWindowEventHandler(w, RecordingPainter), 1);
  EXPECT_EQ(RepaintWindowClient(w), 1);
  // Setting the handler does not call it; this one call comes from the repaint.
  EXPECT_EQ(painted.calls, 1);
  EXPECT_EQ(painted.clientX, 2);
  EXPECT_EQ(painted.clientY, 20);
  // The size given is that of the client area, so the outer height becomes 150 + 22 = 172.
  EXPECT_EQ(ResizeScreenWindow(w, 200, 150), 1);
  EXPECT_EQ(painted.calls, 2);
  EXPECT_EQ(painted.width, 200);
  EXPECT_EQ(painted.height, 150);
  EXPECT_EQ(GetWindowOuterHeight(w), 172);
  EXPECT_EQ(SetWindowEventHandler(w, nullptr), 1);
  EXPECT_EQ(RepaintWindowClient(w), 0);
}

TEST_F(ExtensionsTest, NullWindowsGiveZero) {
  EXPECT_EQ(SetWindowEventHandler(nullptr, RecordingPainter), 0);
  EXPECT_EQ(RepaintWindowClient(nullptr), 0);
  EXPECT_EQ(GetWindowSprite(nullptr), nullptr);
  // Joined with OR, the result is zero only if each value is zero, negative ones included.
  EXPECT_EQ(GetWindowX(nullptr) | GetWindowY(nullptr) | GetWindowOuterWidth(nullptr) |
                GetWindowOuterHeight(nullptr) | GetWindowClientWidth(nullptr) |
                GetWindowClientHeight(nullptr) | IsWindowHidden(nullptr) | IsWindowActive(nullptr),
            0);
  EXPECT_EQ(RaiseScreenWindow(nullptr), 0);
  EXPECT_EQ(MoveScreenWindow(nullptr, 1, 1), 0);
  EXPECT_EQ(ResizeScreenWindow(nullptr, 10, 10), 0);
  EXPECT_EQ(SetWindowSizeLimits(nullptr, 1, 1, 1, 1), 0);
  EXPECT_EQ(SetWindowTopmost(nullptr, 1), 0);
  EXPECT_EQ(SetWindowOwnColors(nullptr, nullptr), 0);
  EXPECT_EQ(SetWindowAltSize(nullptr, 1, 1), 0);
}

TEST_F(ExtensionsTest, ReadingStateAndMovingAndRaisingFromTheProgram) {
  ScreenWindow* a = OpenScreenWindow(10, 20, 100, 50, 0, nullptr);
  ScreenWindow* b = OpenScreenWindow(30, 40, 100, 50, 0, nullptr);
  EXPECT_EQ(IsWindowActive(b), 1);
  EXPECT_EQ(IsWindowActive(a), 0);
  HideScreenWindow(a, 1);
  EXPECT_EQ(IsWindowHidden(a), 1);
  // Raising a hidden window still gives it the top slot and makes it active.
  EXPECT_EQ(RaiseScreenWindow(a), 1);
  EXPECT_EQ(SlotOf(a), 255);
  EXPECT_EQ(IsWindowActive(a), 1);
  EXPECT_EQ(MoveScreenWindow(a, -5, 7), 1);
  EXPECT_EQ(GetWindowX(a), -5);
  EXPECT_EQ(GetWindowY(a), 7);
  // The window is 104 wide, so its right edge would overflow. The move is refused as a whole and
  // the position stays as it was.
  EXPECT_EQ(MoveScreenWindow(a, INT32_MAX - 50, 0), 0) << "its right edge would leave int32";
  EXPECT_EQ(GetWindowX(a), -5);
  EXPECT_EQ(ResizeScreenWindow(a, 0, 10), 0);
}

TEST_F(ExtensionsTest, TopmostWindowsStayAboveRaisedOnes) {
  ScreenWindow* a = OpenScreenWindow(0, 0, 50, 50, 0, nullptr);
  ScreenWindow* b = OpenScreenWindow(0, 0, 50, 50, 0, nullptr);
  ScreenWindow* c = OpenScreenWindow(0, 0, 50, 50, 0, nullptr);
  EXPECT_EQ(SetWindowTopmost(a, 1), 1);
  EXPECT_EQ(SlotOf(a), 255);
  // The band holds only the topmost window a, so b rises no further than the slot just beneath it.
  RaiseScreenWindow(b);
  EXPECT_EQ(SlotOf(a), 255);
  EXPECT_EQ(SlotOf(b), 254);
  ScreenWindow* d = OpenScreenWindow(0, 0, 50, 50, 0, nullptr);
  EXPECT_EQ(SlotOf(d), 254) << "a new window opens below the topmost band";
  SetWindowTopmost(c, 1);
  EXPECT_EQ(SlotOf(c), 255);
  EXPECT_EQ(SlotOf(a), 254);
  RaiseScreenWindow(a);  // the usual raise within the band
  EXPECT_EQ(SlotOf(a), 255);
  EXPECT_EQ(SlotOf(c), 254);
  EXPECT_EQ(WindowAtPoint(10, 10), a);
  // On leaving the band, a goes directly below c, ahead of the ordinary windows b and d.
  SetWindowTopmost(a, 0);
  EXPECT_EQ(SlotOf(c), 255);
  EXPECT_EQ(SlotOf(a), 254);
}

TEST_F(ExtensionsTest, TopmostBandHoldsWhenTheListGrows) {
  ScreenWindow* top = OpenScreenWindow(0, 0, 4, 4, 32, nullptr);
  SetWindowTopmost(top, 1);
  // Together with the first window these make 256 and fill the list, so the hidden one opened next
  // forces it to grow. Growing moves the slots, and the band must still be at the top afterwards.
  for (int32_t i = 0; i < 255; ++i) OpenScreenWindow(0, 0, 4, 4, 32, nullptr);
  ScreenWindow* hidden = OpenScreenWindow(0, 0, 4, 4, 32 | FlagHidden, nullptr);
  ASSERT_EQ(Manager.windows.capacity, 512);
  EXPECT_LT(SlotOf(hidden), SlotOf(top));
  ScreenWindow* shown = OpenScreenWindow(0, 0, 4, 4, 32, nullptr);
  EXPECT_LT(SlotOf(shown), SlotOf(top));
  EXPECT_EQ(WindowAtPoint(1, 1), top);
}

TEST_F(ExtensionsTest, OwnColorsAreACopyAndShowAtTheNextRepaint) {
  ScreenWindow* w = OpenScreenWindow(0, 0, 100, 50, 0, nullptr);
  std::vector<uint32_t> colors(DefaultColors(), DefaultColors() + ColorCount);
  // Both slots get the same color, so a blend between them cannot alter the title bar pixel read
  // below.
  colors[2] = Rgb(1, 2, 3);
  colors[3] = Rgb(1, 2, 3);
  EXPECT_EQ(SetWindowOwnColors(w, colors.data()), 1);
  colors[2] = 0;
  EXPECT_EQ(SpritePixel(w, 2, 2), Rgb(79, 101, 125)) << "not before the next repaint";
  // The window is already on top; raising it serves to repaint the frame and title bar. The result
  // also shows that zeroing colors[2] did not reach the window's copy.
  RaiseScreenWindow(w);
  EXPECT_EQ(SpritePixel(w, 2, 2), Rgb(1, 2, 3));
  EXPECT_EQ(GetWindowColor(nullptr, 2), DefaultColors()[2]) << "the shared scheme is untouched";
  EXPECT_EQ(SetWindowOwnColors(w, nullptr), 1);
  RaiseScreenWindow(w);
  EXPECT_EQ(SpritePixel(w, 2, 2), Rgb(79, 101, 125));
}

TEST_F(ExtensionsTest, AltSizePaintsTheFrameForTheOtherSize) {
  ScreenWindow* w = OpenScreenWindow(0, 0, 100, 50, 4, nullptr);
  EXPECT_EQ(SetWindowAltSize(w, 40, 30), 1);
  RaiseScreenWindow(w);
  // Column 39 is the last of an outer width of 40, so the alternate size counts the frame.
  EXPECT_EQ(SpritePixel(w, 39, 10), 0u) << "the outer dark edge at the alternate width";
  EXPECT_EQ(SetWindowAltSize(w, 0, 0), 1);
  EXPECT_EQ(w->state & StateAltSize, 0u);
}

// A title bar painted for an alternate width far beyond the sprite paints
// only the columns the sprite has, in the colors of the whole gradient.
TEST_F(ExtensionsTest, AHugeAltSizePaintsOnlyTheVisibleBar) {
  ScreenWindow* w = OpenScreenWindow(0, 0, 100, 50, 20, nullptr);
  EXPECT_EQ(SetWindowAltSize(w, INT32_MAX, 30), 1);
  EXPECT_EQ(RaiseScreenWindow(w), 1);
  Frame();
  EXPECT_EQ(SpritePixel(w, 2, 2), Rgb(79, 101, 125)) << "the start color";
  // The bar occupies columns 2 to 101 of the sprite. Spread over more than two billion columns,
  // the gradient moves by less than one color level in that stretch, so the last visible pixel
  // still has the start color.
  EXPECT_EQ(SpritePixel(w, 101, 2), Rgb(79, 101, 125)) << "hardly any step over 100 columns";
}
}  // namespace

namespace {

// Motion and release read in one frame: the window still ends where the button
// was let go, for a move and for a resize.
TEST_F(ExtensionsTest, TheMotionReadWithTheReleaseIsFollowed) {
  ScreenWindow* w = OpenScreenWindow(100, 100, 300, 200, 20, nullptr);
  MouseTo(200, 110);  // the title bar
  TestMouseButton(1, 1);
  Frame();
  // Queued without a frame in between, which Drag cannot do. If the release ended the drag before
  // this motion was applied, the window would stay at (100, 100).
  TestMouseMotion(30, 20);
  TestMouseButton(1, 0);
  Frame();
  EXPECT_EQ(GetWindowX(w), 130);
  EXPECT_EQ(GetWindowY(w), 120);

  // The window now starts at 130, so its last column is 130 + 303 = 433; 25 more makes the outer
  // width 304 + 25 = 329.
  MouseTo(130 + 303, 200);  // the right border band
  TestMouseButton(1, 1);
  Frame();
  TestMouseMotion(25, 0);
  TestMouseButton(1, 0);
  Frame();
  EXPECT_EQ(GetWindowOuterWidth(w), 329);
  EXPECT_EQ(Manager.mouse.dragMode, DragNone);
}

}  // namespace

// Every open window in stacking order, hidden ones too, and each one's caption,
// as a program walking its windows (a test looking for a caption) reads them.
TEST_F(ExtensionsTest, WalkingTheOpenWindowsAndTheirCaptions) {
  ScreenWindow* bottom = OpenScreenWindow(0, 0, 100, 50, FlagTitleBar, "Bottom");
  ScreenWindow* hidden = OpenScreenWindow(0, 0, 100, 50, FlagTitleBar | FlagHidden, nullptr);
  ScreenWindow* top = OpenScreenWindow(0, 0, 100, 50, FlagTitleBar, "Top");
  RaiseScreenWindow(top);
  // A window opened hidden is not raised: it stays below the others.
  const std::vector<ScreenWindow*> expected = {hidden, bottom, top};
  std::vector<ScreenWindow*> walked;
  // The index counts up from the bottom of the stack, and null past the last window ends the loop.
  for (int32_t i = 0; ScreenWindow* w = GetOpenScreenWindow(i); ++i) walked.push_back(w);
  EXPECT_EQ(walked, expected);
  EXPECT_EQ(GetOpenScreenWindow(-1), nullptr);
  EXPECT_EQ(GetStackedWindow(1), top) << "the shown windows alone leave the hidden one out";

  EXPECT_STREQ(GetWindowTitle(bottom), "Bottom");
  EXPECT_EQ(GetWindowTitle(hidden), nullptr);
  ASSERT_EQ(SetWindowTitle(hidden, "Found"), 1);
  EXPECT_STREQ(GetWindowTitle(hidden), "Found");
  EXPECT_EQ(GetWindowTitle(nullptr), nullptr);
  CloseScreenWindow(bottom);
  // Closing a window leaves no gap: the hidden one keeps index 0 and top moves from 2 to 1. The
  // pointer to the closed window is not used again.
  EXPECT_EQ(GetOpenScreenWindow(1), top);
  EXPECT_EQ(GetOpenScreenWindow(2), nullptr);
}
