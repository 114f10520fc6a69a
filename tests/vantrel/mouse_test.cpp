#include <climits>
#include <vector>

#include "frame_driver.h"

namespace {

// The client colours differ, so one screen pixel tells which window is on top there.
constexpr uint32_t ColorA = Rgb(200, 30, 30);
constexpr uint32_t ColorB = Rgb(30, 200, 30);
constexpr uint32_t ColorC = Rgb(30, 30, 200);

class MouseTest : public FrameTest {
 protected:
  // Two framed windows of client size 300 x 200: b opened last, active, on
  // top, and covering the right part of a's title bar.
  void OpenTwo(int32_t flagsB = 0) {
    // A 2-pixel frame and an 18-row title bar make each window 304 x 222 outside. Hits include the
    // far edge, so a answers over 40..344 x 60..282 and b over 200..504 x 40..262.
    a = OpenColored(40, 60, 300, 200, 0, ColorA);
    b = OpenColored(200, 40, 300, 200, flagsB, ColorB);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
  }
  // Reads the last bar column inside the frame, 301 for a 304-wide window. It samples the window's
  // own sprite, so the answer holds even where another window covers the bar.
  static bool LooksActive(const ScreenWindow* w) {
    return SpritePixel(w, w->outerWidth - 3, 10) == ActiveBarEnd;
  }
  static bool LooksInactive(const ScreenWindow* w) {
    return SpritePixel(w, w->outerWidth - 3, 10) == InactiveBarEnd;
  }
  // Copies the slot array, so comparing a copy taken earlier with a new one checks the order of
  // the windows and not just which ones exist.
  static std::vector<ScreenWindow*> Stack() {
    return {Manager.windows.slots, Manager.windows.slots + Manager.windows.capacity};
  }

  // Reset frees the windows, so after ResetManager both pointers are stale until the case opens
  // new ones.
  ScreenWindow* a = nullptr;
  ScreenWindow* b = nullptr;
};

// One press has to do three things at once: activate a, put it in the top slot and start a move.
TEST_F(MouseTest, PressOnACoveredTitleBarRaisesActivatesAndMovesTheWindow) {
  OpenTwo();
  ASSERT_TRUE(LooksInactive(a));
  ASSERT_TRUE(LooksActive(b));
  Frame();
  // Screen column 341 is a's column 301, the one LooksActive samples. Row 70 is b's row 30, below
  // b's title bar, so b's client colour shows.
  ASSERT_EQ(ScreenPixel(40 + 301, 70), ColorB) << "b covers a's title bar there";

  PressAt(100, 65);
  const int32_t last = Manager.windows.capacity - 1;
  EXPECT_EQ(Manager.windows.active, a);
  EXPECT_EQ(SlotOf(a), last);
  EXPECT_EQ(SlotOf(b), last - 1);
  EXPECT_TRUE(LooksActive(a));
  EXPECT_TRUE(LooksInactive(b));
  EXPECT_EQ(ScreenPixel(40 + 301, 70), ActiveBarEnd) << "raised in the same frame";
  EXPECT_EQ(Manager.mouse.dragMode, DragMove);
  // The offset is the press point less the window's corner: 100 - 40 and 65 - 60.
  EXPECT_EQ(Manager.mouse.grabOffsetX, 60);
  EXPECT_EQ(Manager.mouse.grabOffsetY, 5);
  EXPECT_EQ(a->x, 40);
  EXPECT_EQ(a->y, 60);

  // The grab point stays under the mouse, which stops at the screen's edges.
  const struct {
    int32_t toX, toY, mouseX, mouseY;
  } drags[] = {
      {130, 100, 130, 100},   {20, 10, 20, 10},     {-300, 30, 0, 30},
      {5000, 5000, 639, 479}, {250, 200, 250, 200},
  };
  // The window follows the stopped mouse, not the requested point. For 5000, 5000 the mouse stops
  // at 639, 479 and a goes to 579, 474; for -300 it stops at column 0 and a goes to x = -60,
  // partly off the screen.
  for (const auto& d : drags) {
    SCOPED_TRACE(::testing::Message() << "drag to " << d.toX << ", " << d.toY);
    HoverAt(d.toX, d.toY);
    ASSERT_EQ(Manager.mouse.x, d.mouseX);
    ASSERT_EQ(Manager.mouse.y, d.mouseY);
    EXPECT_EQ(a->x, d.mouseX - 60);
    EXPECT_EQ(a->y, d.mouseY - 5);
    EXPECT_EQ(b->x, 200);
    EXPECT_EQ(b->y, 40);
    EXPECT_EQ(Manager.cursors.current, Manager.cursors.arrow);
    // Forty rows below the mouse is a's row 45, in its client area. With the mouse on row 479 that
    // pixel would be off the screen.
    if (d.mouseY + 40 < ScreenHeight) {
      EXPECT_EQ(ScreenPixel(d.mouseX, d.mouseY + 40), ColorA);
    }
  }

  ReleaseLeft();
  EXPECT_EQ(Manager.mouse.dragMode, DragNone);
  EXPECT_EQ(Manager.mouse.leftHeld, 0);
  EXPECT_EQ(Manager.cursors.current, Manager.cursors.arrow);
  // The last drag ended at 250, 200, which less the grab offset is 190, 195. Motion after the
  // release must not change that.
  HoverAt(400, 300);
  EXPECT_EQ(a->x, 190);
  EXPECT_EQ(a->y, 195);
}

TEST_F(MouseTest, PressOnTheBackgroundDeactivatesAndKeepsTheOrder) {
  OpenTwo();
  const std::vector<ScreenWindow*> before = Stack();
  // This point is right of b's edge at 504 and below both windows.
  PressAt(600, 400);
  EXPECT_EQ(Manager.windows.active, nullptr);
  EXPECT_TRUE(LooksInactive(a));
  EXPECT_TRUE(LooksInactive(b));
  EXPECT_EQ(Stack(), before);

  // Wherever the mouse goes while the button stays down, nothing moves or
  // activates.
  HoverAt(300, 50);
  // This is a's title bar. The press began on the background, so arriving here with the button
  // down must not count as a new press.
  HoverAt(100, 65);
  EXPECT_EQ(Manager.windows.active, nullptr);
  EXPECT_EQ(Stack(), before);
  EXPECT_EQ(a->x, 40);
  EXPECT_EQ(b->x, 200);
  EXPECT_EQ(b->y, 40);
  ReleaseLeft();
  EXPECT_EQ(Manager.windows.active, nullptr);
  EXPECT_EQ(Manager.mouse.leftHeld, 0);
}

// A press where nothing needs to change must not cost a repaint, and holding the button must
// freeze the cursor choice.
TEST_F(MouseTest, PressInTheActiveClientAreaRepaintsMovesAndChangesNothing) {
  OpenTwo();
  // Being opened last, it takes the activation from b, so the first press below has real work to
  // do and the second has none.
  ScreenWindow* sizeable = OpenColored(520, 300, 100, 100, FlagSizeable | FlagTitleBar, ColorC);
  ASSERT_NE(sizeable, nullptr);
  PressAt(300, 150);  // b's client area; this activates b
  ReleaseLeft();
  ASSERT_EQ(Manager.windows.active, b);
  const std::vector<ScreenWindow*> before = Stack();

  // Clears the repaints caused by opening and activating, so that the counts below cover the
  // second press alone.
  TestResetCounters();
  PressAt(300, 150);
  EXPECT_EQ(TestCallCount(FaultBeginDraw), 0) << "nothing is repainted";
  EXPECT_EQ(Manager.windows.active, b);
  EXPECT_EQ(Stack(), before);
  EXPECT_EQ(Manager.mouse.leftHeld, 1);
  EXPECT_EQ(Manager.mouse.dragMode, DragNone);
  EXPECT_TRUE(LooksActive(b));

  // Over another window's title bar and over a sizeable window's band the
  // cursor stays the arrow while the button is held.
  const struct { int32_t x, y; } path[] = {{100, 65}, {150, 350}, {521, 350}, {560, 300}};
  // 521, 350 is column 1 of the sizeable window's left band and 560, 300 is on its top row. With
  // the button up, either would bring a resize cursor.
  for (const auto& p : path) {
    SCOPED_TRACE(::testing::Message() << "mouse at " << p.x << ", " << p.y);
    HoverAt(p.x, p.y);
    EXPECT_EQ(Manager.cursors.current, Manager.cursors.arrow);
    EXPECT_EQ(Manager.windows.active, b);
    EXPECT_EQ(a->x, 40);
    EXPECT_EQ(a->y, 60);
    EXPECT_EQ(b->x, 200);
    EXPECT_EQ(b->y, 40);
    EXPECT_EQ(sizeable->x, 520);
  }
  // The move and the release reach the manager in the same frame, and that frame must already
  // choose the cursor for the new place.
  MoveMouseTo(521, 350);
  ReleaseLeft();
  EXPECT_EQ(Manager.cursors.current, Manager.cursors.sizeWE) << "chosen in the release frame";
  EXPECT_EQ(TestCallCount(FaultBeginDraw), 0);
}

// Rows 0 and 1 belong to the frame and not to the title bar: on a fixed window they do nothing, on
// a sizeable one they start a resize.
TEST_F(MouseTest, PressOnTheTopFrameRowsStartsNoMove) {
  const struct {
    int32_t flags, dy, dragMode;
  } cases[] = {
      {0, 0, DragNone},
      {0, 1, DragNone},
      {FlagSizeable | FlagTitleBar, 0, DragBorderTop},
      {FlagSizeable | FlagTitleBar, 1, DragBorderTop},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "flags " << c.flags << ", row " << c.dy);
    // Starting over keeps a drag or a window from the last case out of this one.
    ResetManager();
    ScreenWindow* w = OpenScreenWindow(100, 100, 300, 200, c.flags, "Top");
    ASSERT_NE(w, nullptr);
    const bool sizeable = c.dragMode != DragNone;
    PressAt(200, 100 + c.dy);
    EXPECT_EQ(Manager.mouse.dragMode, c.dragMode);
    EXPECT_EQ(Manager.mouse.leftHeld, 1);
    // A border press keeps the mouse on its row, which leaves the size as it is.
    const struct {
      int32_t x, y;
    } path[] = {{300, 100 + c.dy}, {450, 100 + c.dy}, {130, 100 + c.dy}};
    for (const auto& p : path) {
      // Column 450 is past the window's right edge at 404. A resize drag keeps its cursor there
      // too, because the drag decides and not what lies under the mouse.
      HoverAt(p.x, p.y);
      EXPECT_EQ(w->x, 100);
      EXPECT_EQ(w->y, 100);
      EXPECT_EQ(w->outerWidth, 304);
      EXPECT_EQ(w->outerHeight, 222);
      if (sizeable) {
        EXPECT_EQ(Manager.cursors.current, Manager.cursors.sizeNS);
        EXPECT_TRUE(CursorAt(SizeNSArt, p.x, p.y));
      } else {
        EXPECT_EQ(Manager.cursors.current, Manager.cursors.arrow);
      }
    }
    // Checked on the fixed window alone, since a top-border drag that leaves its row would change
    // the size.
    if (!sizeable) {
      HoverAt(300, 300);
      EXPECT_EQ(w->x, 100);
      EXPECT_EQ(w->y, 100);
    }
    // 450, 300 is outside the window, so once the button is up the cursor is the background's,
    // which here is the arrow.
    MoveMouseTo(450, 300);
    ReleaseLeft();
    EXPECT_EQ(Manager.mouse.dragMode, DragNone);
    EXPECT_EQ(Manager.cursors.current, Manager.cursors.arrow);
  }
}

TEST_F(MouseTest, TitleBarRowsThatStartAMove) {
  // Window at (100, 100) with a 300 x 200 client area; (dx, dy) from its corner.
  const int32_t Framed = 0;
  // Without a frame the bar starts at row 0, with one at row 2. Both ends count, so rows 0..18 or
  // 2..20 start a move, and so do columns 0..300 or 2..302. On a sizeable window the border bands
  // win over the bar.
  const int32_t BarOnly = FlagBorderless | FlagTitleBar;  // 300 x 218
  const int32_t SizeableBar = FlagSizeable | FlagTitleBar;
  const struct {
    int32_t flags, dx, dy, dragMode;
  } cases[] = {
      {BarOnly, 10, 0, DragMove},
      {BarOnly, 10, 18, DragMove},
      {BarOnly, 10, 19, DragNone},
      {BarOnly, 0, 5, DragMove},
      {BarOnly, 300, 5, DragMove},
      {BarOnly, 150, 217, DragNone},
      {Framed, 10, 0, DragNone},
      {Framed, 10, 1, DragNone},
      {Framed, 10, 2, DragMove},
      {Framed, 10, 20, DragMove},
      {Framed, 10, 21, DragNone},
      {Framed, 1, 10, DragNone},
      {Framed, 2, 10, DragMove},
      {Framed, 302, 10, DragMove},
      {Framed, 303, 10, DragNone},
      {Framed, 304, 10, DragNone},
      {SizeableBar, 1, 10, DragBorderLeft},
      {SizeableBar, 2, 10, DragMove},
      {SizeableBar, 10, 1, DragBorderTop},
      {SizeableBar, 10, 20, DragMove},
      {SizeableBar, 304, 10, DragBorderRight},
      {SizeableBar, 10, 222, DragBorderBottom},
      {FlagSizeable, 10, 5, DragNone},
      {FlagBorderless, 10, 0, DragNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "flags " << c.flags << " at +" << c.dx << ", +" << c.dy);
    ResetManager();
    ScreenWindow* w = OpenScreenWindow(100, 100, 300, 200, c.flags, "Move");
    ASSERT_NE(w, nullptr);
    PressAt(100 + c.dx, 100 + c.dy);
    EXPECT_EQ(Manager.mouse.dragMode, c.dragMode);
    // Border drags are left out because this motion would resize the window instead of moving it.
    if (c.dragMode == DragMove || c.dragMode == DragNone) {
      // The mouse moves 7 right and 5 down from the press, so a window being moved shifts by just
      // that and the others stay at 100, 100.
      HoverAt(107 + c.dx, 105 + c.dy);
      const int32_t moved = c.dragMode == DragMove ? 1 : 0;
      EXPECT_EQ(w->x, 100 + 7 * moved);
      EXPECT_EQ(w->y, 100 + 5 * moved);
    }
    ReleaseLeft();
  }
}

// The windows are placed so that none overlaps another, which lets each offset be tested against
// one known window.
TEST_F(MouseTest, HoverChoosesTheCursorByTheBorderBand) {
  ScreenWindow* s =
      OpenScreenWindow(20, 20, 300, 200, FlagSizeable | FlagTitleBar, "S");  // 304 x 222
  ScreenWindow* p = OpenScreenWindow(360, 20, 150, 100, 0, "P");             // 154 x 122
  ScreenWindow* n = OpenScreenWindow(360, 200, 150, 100, FlagBorderless | FlagTitleBar, "N");
  ScreenWindow* z = OpenScreenWindow(20, 300, 150, 100, FlagSizeable | FlagBorderless, "Z");
  ASSERT_TRUE(s && p && n && z);
  enum Kind { Arrow, WE, NS, None };
  const struct {
    ScreenWindow* window;
    int32_t dx, dy;
    Kind cursor;
    // What HitTestBorder returns: 11 top, 12 right, 13 bottom and 14 left on a sizeable window, 1
    // to 4 in the same order on a fixed frame, and 0 elsewhere or without a frame.
    int32_t code;
  } cases[] = {
      {s, 0, 50, WE, 14},      {s, 1, 50, WE, 14},      {s, 2, 50, Arrow, 0},
      {s, 302, 50, Arrow, 0},  {s, 303, 50, WE, 12},    {s, 304, 50, WE, 12},
      {s, 50, 0, NS, 11},      {s, 50, 1, NS, 11},      {s, 50, 2, Arrow, 0},
      {s, 50, 220, Arrow, 0},  {s, 50, 221, NS, 13},    {s, 50, 222, NS, 13},
      {s, 0, 0, WE, 14},       {s, 304, 222, WE, 12},   {s, 303, 0, WE, 12},
      {s, 0, 222, WE, 14},     {s, 150, 100, Arrow, 0}, {p, 0, 50, Arrow, 4},
      {p, 1, 50, Arrow, 4},    {p, 152, 50, Arrow, 0},  {p, 153, 50, Arrow, 2},
      {p, 154, 50, Arrow, 2},  {p, 50, 0, Arrow, 1},    {p, 50, 121, Arrow, 3},
      {p, 50, 122, Arrow, 3},  {p, 50, 50, Arrow, 0},   {n, 0, 5, Arrow, 0},
      {n, 150, 117, Arrow, 0}, {n, 75, 0, Arrow, 0},    {z, 0, 50, WE, 14},
      {z, 154, 50, WE, 12},    {z, 50, 0, NS, 11},      {z, 50, 103, NS, 13},
      {z, 50, 104, NS, 13},    {z, 50, 50, Arrow, 0},   {s, 305, 50, None, 0},
      {s, -1, 50, None, 0},    {s, 50, 223, None, 0},   {p, 155, 50, None, 0},
  };
  // At a corner the left or right band wins over the top or bottom one: s at 0, 0 gives 14, not
  // 11. Hits include the offset equal to the outer size, so s answers at column 304 and not at
  // 305.
  for (const auto& c : cases) {
    const int32_t x = c.window->x + c.dx;
    const int32_t y = c.window->y + c.dy;
    SCOPED_TRACE(::testing::Message() << "mouse at " << x << ", " << y);
    HoverAt(x, y);
    const CursorSprite* expected = c.cursor == WE      ? Manager.cursors.sizeWE
                                   : c.cursor == NS    ? Manager.cursors.sizeNS
                                   : c.cursor == Arrow ? Manager.cursors.arrow
                                                       : Manager.cursors.background;
    EXPECT_EQ(Manager.cursors.current, expected);
    EXPECT_TRUE(CursorAt(c.cursor == WE ? SizeWEArt : c.cursor == NS ? SizeNSArt : ArrowArt, x, y));
    ScreenWindow* hit = WindowAtPoint(x, y);
    EXPECT_EQ(hit, c.cursor == None ? nullptr : c.window);
    // The band test needs a window, so points that hit none skip it.
    if (hit != nullptr) {
      EXPECT_EQ(HitTestBorder(hit, x, y), c.code);
    }
  }
  // Over no window the background cursor is shown, whichever cursor that is.
  CursorSprite* arrow = Manager.cursors.background;
  // Swapping in a cursor that differs from the arrow proves that the background pointer itself is
  // used. 5, 5 lies outside all four windows, and 170, 120 is inside s.
  Manager.cursors.background = Manager.cursors.sizeNS;
  HoverAt(5, 5);
  EXPECT_EQ(Manager.cursors.current, Manager.cursors.sizeNS);
  HoverAt(170, 120);
  EXPECT_EQ(Manager.cursors.current, Manager.cursors.arrow);
  // Puts the pointer back, so that tear-down finds the cursors as start-up made them.
  Manager.cursors.background = arrow;
}

TEST_F(MouseTest, RightButtonEndsAMoveAndItsReleaseCountsAsALeftPress) {
  OpenTwo();
  // Grabs b at offset 100, 5, so the hover at 310, 50 takes it to 210, 45.
  PressAt(300, 45);  // b's title bar
  ASSERT_EQ(Manager.mouse.dragMode, DragMove);
  HoverAt(310, 50);
  ASSERT_EQ(b->x, 210);

  // Button 2 is the right one. With both buttons down the manager treats neither as held, which is
  // what ends the move.
  TestMouseButton(2, 1);
  Frame();
  EXPECT_EQ(Manager.mouse.dragMode, DragNone);
  EXPECT_EQ(Manager.mouse.leftHeld, 0);
  EXPECT_EQ(Manager.mouse.rightHeld, 0) << "held only while the left one is up";
  EXPECT_EQ(Manager.cursors.current, Manager.cursors.arrow);

  // Both down: nothing follows the mouse, nothing is pressed.
  HoverAt(100, 65);
  EXPECT_EQ(b->x, 210);
  EXPECT_EQ(b->y, 45);
  EXPECT_EQ(Manager.windows.active, b);

  // Letting the right one go with the left still down presses where the mouse is.
  TestMouseButton(2, 0);
  // The manager now sees the left button alone, which it had not counted as held, so this frame is
  // a fresh press on a's title bar at offset 60, 5. The hover to 110, 75 then takes a to 50, 70.
  Frame();
  EXPECT_EQ(Manager.windows.active, a);
  EXPECT_EQ(SlotOf(a), Manager.windows.capacity - 1);
  EXPECT_EQ(Manager.mouse.dragMode, DragMove);
  HoverAt(110, 75);
  EXPECT_EQ(a->x, 50);
  EXPECT_EQ(a->y, 70);
  ReleaseLeft();
}

// Both button changes arrive in one frame, so there is no frame in between with both buttons up to
// choose a cursor.
TEST_F(MouseTest, LeftReleasedAsTheRightGoesDownBringsBackTheArrow) {
  OpenTwo(FlagSizeable | FlagTitleBar);
  PressAt(300, 40);  // b's top band
  ASSERT_EQ(Manager.mouse.dragMode, DragBorderTop);
  ASSERT_EQ(Manager.cursors.current, Manager.cursors.sizeNS);
  // The right button held blocks the cursor choice, so only the release
  // itself puts the arrow back.
  TestMouseButton(1, 0);
  TestMouseButton(2, 1);
  Frame();
  EXPECT_EQ(Manager.mouse.leftHeld, 0);
  EXPECT_EQ(Manager.mouse.dragMode, DragNone);
  EXPECT_EQ(Manager.mouse.rightHeld, 1);
  EXPECT_EQ(Manager.cursors.current, Manager.cursors.arrow);
  // The mouse is still on the top band, where a free hover would show the vertical resize cursor.
  EXPECT_TRUE(CursorAt(ArrowArt, 300, 40));
  EXPECT_EQ(b->outerHeight, 222);
  TestMouseButton(2, 0);
  Frame();
}

// The left button counts when it is down alone, so a press made under the right one must neither
// raise a nor start a move.
TEST_F(MouseTest, LeftPressWhileTheRightIsDownIsIgnored) {
  OpenTwo(FlagSizeable | FlagTitleBar);
  const std::vector<ScreenWindow*> before = Stack();
  MoveMouseTo(100, 65);
  TestMouseButton(2, 1);
  Frame();
  EXPECT_EQ(Manager.mouse.rightHeld, 1);

  TestMouseButton(1, 1);
  Frame();
  EXPECT_EQ(Manager.windows.active, b);
  EXPECT_EQ(Stack(), before);
  EXPECT_EQ(Manager.mouse.leftHeld, 0);
  EXPECT_EQ(Manager.mouse.dragMode, DragNone);
  // With both down, the right button stops counting as held too.
  EXPECT_EQ(Manager.mouse.rightHeld, 0);

  // Right alone again: over b's left band the cursor does not change.
  TestMouseButton(1, 0);
  // Column 200 is b's left band. The held right button blocks the cursor choice until it is
  // released below, and with the left one up that release presses nothing.
  HoverAt(200, 150);
  EXPECT_EQ(Manager.mouse.rightHeld, 1);
  EXPECT_EQ(Manager.cursors.current, Manager.cursors.arrow);
  TestMouseButton(2, 0);
  Frame();
  EXPECT_EQ(Manager.mouse.rightHeld, 0);
  EXPECT_EQ(Manager.cursors.current, Manager.cursors.sizeWE);
  EXPECT_EQ(Manager.mouse.leftHeld, 0);
  EXPECT_EQ(Manager.windows.active, b);
}

// Up notches beep at 800 and down notches at 1000; a count asked for frequency 0 covers both.
TEST_F(MouseTest, EachWheelNotchBeepsWhateverTheButtons) {
  OpenTwo();
  const struct {
    const char* buttons;
    bool left, right;
    int32_t notches;
  } cases[] = {
      {"none", false, false, 2},  {"none", false, false, -3}, {"left, moving", true, false, 2},
      {"right", false, true, -3}, {"both", true, true, 1},    {"none", false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.notches << " notches, buttons " << c.buttons);
    MoveMouseTo(300, 45);
    TestMouseButton(1, c.left);
    TestMouseButton(2, c.right);
    Frame();
    // Cleared after the button frame, so only the wheel frame is counted. That frame also moves
    // the mouse, which drags b when the left button is down alone.
    TestResetBeeps();
    TestMouseWheel(c.notches);
    MoveMouseTo(320, 50);
    Frame();
    EXPECT_EQ(TestBeepCount(800), c.notches > 0 ? c.notches : 0);
    EXPECT_EQ(TestBeepCount(1000), c.notches < 0 ? -c.notches : 0);
    EXPECT_EQ(TestBeepCount(0), c.notches > 0 ? c.notches : -c.notches);
    TestMouseButton(1, 0);
    TestMouseButton(2, 0);
    Frame();
  }

  // A frame whose mouse cannot be read sounds nothing.
  TestResetBeeps();
  TestFailAlways(FaultReadMouse, 1);
  TestMouseWheel(2);
  Frame();
  EXPECT_EQ(TestBeepCount(0), 0);
  TestFailAlways(FaultReadMouse, 0);
  // Runs a readable frame and clears its beeps, so that nothing left from the failed read can be
  // counted in the focus case.
  Frame();
  TestResetBeeps();
  TestFocus(0);
  TestMouseWheel(-3);
  Frame();
  EXPECT_EQ(TestBeepCount(0), 0);
  TestFocus(1);
}

// A burst larger than a second of beeps sounds one second's worth in a frame,
// and a window that takes the wheel still gets every notch.
int32_t wheelNotches = 0;
// Returning 1 claims the event, which keeps the manager from beeping for it. Other events get 0
// and are left to the manager.
int32_t TakeWheel(ScreenWindow*, const WindowInput* input, void*) {
  if (input->type == WindowEventWheel) wheelNotches = input->notches;
  return input->type == WindowEventWheel ? 1 : 0;
}

TEST_F(MouseTest, AWheelBurstSoundsAtMostASecondAndAWindowGetsEveryNotch) {
  OpenTwo();
  // 21 is the first count above the limit of 20. INT32_MIN has no positive counterpart in 32 bits,
  // so a plain negation of it would overflow.
  const int32_t bursts[] = {21, -1000000, 1000000, INT32_MAX, INT32_MIN};
  for (const int32_t notches : bursts) {
    SCOPED_TRACE(notches);
    // Over the background and with no handler set, the notches go to the beeps.
    HoverAt(10, 10);
    TestResetBeeps();
    TestMouseWheel(notches);
    Frame();
    EXPECT_EQ(TestBeepCount(notches > 0 ? 800 : 1000), 20);
    SetWindowInputHandler(b, TakeWheel, nullptr);
    HoverAt(300, 100);
    TestResetBeeps();
    TestMouseWheel(notches);
    Frame();
    // No two neighbouring bursts are equal, so a value left from the last round cannot pass here.
    EXPECT_EQ(wheelNotches, notches);
    EXPECT_EQ(TestBeepCount(0), 0);
    // Removed so that the next round's first half again has nobody to claim the wheel.
    SetWindowInputHandler(b, nullptr, nullptr);
  }
}

// While the mouse cannot be read, the last known state must hold in full, including a move in
// progress.
TEST_F(MouseTest, UnreadableFrameKeepsTheMouseStateDrawsNoCursorButDrawsTheWindows) {
  const struct {
    const char* why;
    void (*lose)();
    void (*regain)();
  } cases[] = {
      {"read fails", [] { TestFailAlways(FaultReadMouse, 1); },
       [] { TestFailAlways(FaultReadMouse, 0); }},
      {"focus lost", [] { TestFocus(0); }, [] { TestFocus(1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ResetManager();
    OpenTwo();
    // Grabs b at offset 100, 5; the hover then puts it at 220, 50.
    PressAt(300, 45);  // b's title bar
    HoverAt(320, 55);
    ASSERT_EQ(Manager.mouse.dragMode, DragMove);
    ASSERT_EQ(b->x, 220);
    CursorSprite* cursor = Manager.cursors.current;

    c.lose();
    // Queues a motion and the release of the left button during the outage. The frame must act on
    // neither.
    TestMouseMotion(40, 40);
    TestMouseButton(1, 0);
    ASSERT_EQ(Frame(), 1);
    EXPECT_EQ(Manager.mouse.valid, 0);
    EXPECT_EQ(Manager.mouse.x, 320);
    EXPECT_EQ(Manager.mouse.y, 55);
    EXPECT_EQ(Manager.mouse.leftHeld, 1);
    EXPECT_EQ(Manager.mouse.dragMode, DragMove);
    EXPECT_EQ(Manager.cursors.current, cursor);
    EXPECT_EQ(b->x, 220);
    EXPECT_EQ(b->y, 50);
    // 320, 55 less b's corner at 220, 50 is 100, 5 in its sprite. Equal pixels mean that nothing
    // was drawn over the window at the mouse.
    EXPECT_EQ(ScreenPixel(320, 55), SpritePixel(b, 100, 5)) << "no cursor";
    EXPECT_EQ(ScreenPixel(300, 200), ColorB);
    EXPECT_EQ(ScreenPixel(100, 150), ColorA);

    c.regain();
    Frame();
    EXPECT_EQ(Manager.mouse.valid, 1);
    EXPECT_EQ(Manager.mouse.leftHeld, 0) << "the release is seen now";
    EXPECT_EQ(Manager.mouse.dragMode, DragNone);
    // The window ends where the button was let go, with the grab point kept.
    EXPECT_EQ(b->x, Manager.mouse.x - 100);
    // Compared with the mouse's own position and not with fixed numbers, so the check holds
    // however much of the motion from the outage arrives.
    EXPECT_EQ(b->y, Manager.mouse.y - 5);
    EXPECT_EQ(ScreenPixel(Manager.mouse.x, Manager.mouse.y), NearBlack);
  }
}

// A hidden window keeps its slot but must be skipped by presses, hovers and drawing alike.
TEST_F(MouseTest, PressesPassOverHiddenWindows) {
  a = OpenColored(40, 60, 300, 200, 0, ColorA);    // 40..344 x 60..282
  b = OpenColored(100, 100, 300, 200, 0, ColorB);  // 100..404 x 100..322
  ScreenWindow* top = OpenColored(420, 300, 150, 100, 0, ColorC);
  ASSERT_TRUE(a && b && top);
  HideScreenWindow(b, 1);
  Frame();

  // Over the hidden window's title bar and a's client area: a takes the press.
  PressAt(150, 110);
  // 150, 110 is b's row 10, in its bar, but a's row 50, in its client area. So a is raised and no
  // move starts.
  EXPECT_EQ(Manager.windows.active, a);
  EXPECT_EQ(SlotOf(a), Manager.windows.capacity - 1);
  EXPECT_EQ(Manager.mouse.dragMode, DragNone);
  EXPECT_TRUE(LooksInactive(b));
  HoverAt(200, 200);
  EXPECT_EQ(b->x, 100);
  EXPECT_EQ(b->y, 100);
  EXPECT_EQ(a->x, 40);
  ReleaseLeft();

  // Over the hidden window alone: a press on the background.
  const std::vector<ScreenWindow*> before = Stack();
  // Column 380 is past a's edge at 344, and only the hidden b reaches it.
  HoverAt(380, 250);
  EXPECT_EQ(Manager.cursors.current, Manager.cursors.background);
  PressAt(380, 250);
  EXPECT_EQ(Manager.windows.active, nullptr);
  EXPECT_EQ(Stack(), before);
  ReleaseLeft();
  PressAt(380, 105);  // the hidden window's title bar
  EXPECT_EQ(Manager.windows.active, nullptr);
  EXPECT_EQ(Manager.mouse.dragMode, DragNone);
  HoverAt(300, 300);
  EXPECT_EQ(b->x, 100);
  EXPECT_EQ(b->y, 100);
  ReleaseLeft();

  HideScreenWindow(b, 0);
  // Takes the cursor away from the pixels read below.
  HoverAt(600, 20);
  EXPECT_EQ(ScreenPixel(380, 250), ColorB);
  // This point is in the client area of both windows, so the colour shows which is on top. Showing
  // b again neither raises nor activates it.
  EXPECT_EQ(ScreenPixel(150, 130), ColorA) << "a was raised above the hidden b";
  EXPECT_EQ(Manager.windows.active, nullptr);
}

// Corner plus size or point minus corner can leave the 32-bit range here, so the window positions
// and hit tests are checked at both ends.
TEST_F(MouseTest, WindowsAtTheEndsOfTheCoordinateRangeAreSafe) {
  // 104 x 82 each: one at the low corner of the range, one whose right and
  // bottom edges are at INT32_MAX, and a visible one.
  ScreenWindow* low =
      OpenScreenWindow(INT32_MIN + 5, INT32_MIN + 5, 100, 60, FlagSizeable | FlagTitleBar, "Low");
  ScreenWindow* high = OpenScreenWindow(INT32_MAX - 104, INT32_MAX - 82, 100, 60,
                                        FlagSizeable | FlagTitleBar, "High");
  ScreenWindow* edge = OpenScreenWindow(INT32_MIN + 5, 100, 100, 60, 0, "Edge");
  ScreenWindow* shown = OpenScreenWindow(600, 440, 100, 60, FlagSizeable | FlagTitleBar, "Shown");
  ASSERT_TRUE(low && high && edge && shown);

  // Frames with presses, drags and hovers all over the screen.
  const struct {
    int32_t x, y;
    bool left;
  } path[] = {{0, 0, true},     {639, 479, true}, {639, 479, false}, {0, 479, false},
              {605, 445, true}, {-50, 479, true}, {-50, 479, false}, {639, 0, false},
              {639, 442, true}, {639, 479, true}, {639, 479, false}};
  // The press at 605, 445 takes the shown window by its title bar at offset 5, 5. The drag towards
  // -50 stops at column 0 and leaves it at -5, 474; the other three must not move.
  for (const auto& p : path) {
    MoveMouseTo(p.x, p.y);
    TestMouseButton(1, p.left);
    ASSERT_EQ(Frame(), 1);
  }
  EXPECT_EQ(low->x, INT32_MIN + 5);
  EXPECT_EQ(high->x, INT32_MAX - 104);
  EXPECT_EQ(high->y, INT32_MAX - 82);
  EXPECT_EQ(edge->x, INT32_MIN + 5);

  // The point and band tests at the ends of the range.
  EXPECT_EQ(WindowAtPoint(INT32_MAX, INT32_MAX), high);
  EXPECT_EQ(WindowAtPoint(INT32_MIN + 5, INT32_MIN + 5), low);
  // Five short of low's corner in both directions, so no window is hit.
  EXPECT_EQ(WindowAtPoint(INT32_MIN, INT32_MIN), nullptr);
  const struct {
    ScreenWindow* window;
    int32_t x, y, code;
  } bands[] = {
      {high, INT32_MAX, INT32_MAX - 40, 12},
      {high, INT32_MAX - 50, INT32_MAX, 13},
      {high, INT32_MAX - 50, INT32_MAX - 82, 11},
      {high, INT32_MIN, INT32_MIN, 14},
      {low, INT32_MIN + 5, INT32_MIN + 30, 14},
      {low, INT32_MIN + 50, INT32_MIN + 5, 11},
      {low, INT32_MAX, INT32_MAX, 12},
      {low, INT32_MIN + 50, INT32_MAX, 13},
      {edge, INT32_MIN + 6, 150, 4},
      {edge, INT32_MIN + 50, 150, 0},
  };
  // The band test also takes points outside the window and counts them to the edge they lie
  // beyond. INT32_MIN against high gives 14, though the true distance does not fit in 32 bits, and
  // INT32_MAX against low gives 12, the side again winning over the bottom.
  for (const auto& band : bands) {
    EXPECT_EQ(HitTestBorder(band.window, band.x, band.y), band.code) << band.x << ", " << band.y;
  }
  Manager.mouse.dragMode = DragNone;
  // Calls the press directly, as these points cannot be reached by a mouse kept on the screen.
  // Offsets are 104 - 50 = 54 and 82 - 70 = 12, a title bar row.
  PressOnWindow(high, INT32_MAX - 50, INT32_MAX - 70);
  EXPECT_EQ(Manager.mouse.dragMode, DragMove);
  EXPECT_EQ(Manager.mouse.grabOffsetX, 54);
  EXPECT_EQ(Manager.mouse.grabOffsetY, 12);
  // No frame runs to end the move, so it is cleared by hand; otherwise the next check could pass
  // on the old value.
  Manager.mouse.dragMode = DragNone;
  PressOnWindow(low, INT32_MIN + 55, INT32_MIN + 15);
  EXPECT_EQ(Manager.mouse.dragMode, DragMove);
  EXPECT_EQ(Manager.mouse.grabOffsetX, 50);
  EXPECT_EQ(Manager.mouse.grabOffsetY, 10);
  Manager.mouse.dragMode = DragNone;
}

}  // namespace

// ---- Input that comes faster than the frames ------------------------------------
namespace {

// A gesture queued before one frame: motion to a place, or a button going
// down or up where the mouse is.
struct Step {
  enum Kind { To, Down, Up } kind;
  int32_t a, b;  // the place, or the button
};

class QuickInputTest : public MouseTest {
 protected:
  // Settles the mouse at `from`, queues the steps and runs one frame.
  void RunInOneFrame(int32_t fromX, int32_t fromY, std::initializer_list<Step> steps) {
    // This runs a frame of its own, so the steps start from a known place with earlier input used
    // up.
    HoverAt(fromX, fromY);
    int32_t x = fromX, y = fromY;
    for (const Step& s : steps) {
      // The platform call takes relative motion, so the difference from the last place is queued
      // before x and y are updated. They are not held to the screen, so steps should stay on it or
      // the two positions drift apart.
      if (s.kind == Step::To) TestMouseMotion(s.a - x, s.b - y), x = s.a, y = s.b;
      if (s.kind != Step::To) TestMouseButton(s.a, s.kind == Step::Down);
    }
    Frame();
  }
};

constexpr Step To(int32_t x, int32_t y) { return {Step::To, x, y}; }
// Buttons are 1 for left and 2 for right; the second number is unused for them.
constexpr Step Down(int32_t button) { return {Step::Down, button, 0}; }
constexpr Step Up(int32_t button) { return {Step::Up, button, 0}; }

}  // namespace

TEST_F(QuickInputTest, AClickBetweenTwoFramesActsAsASlowOne) {
  OpenTwo();
  // The frame ends with the mouse over the background, so the press has to be judged at 100, 65,
  // where it happened.
  RunInOneFrame(500, 400, {To(100, 65), Down(1), Up(1), To(500, 400)});
  EXPECT_EQ(Manager.windows.active, a);
  EXPECT_EQ(SlotOf(a), Manager.windows.capacity - 1) << "raised";
  EXPECT_EQ(a->x, 40) << "a click moves nothing";
  EXPECT_EQ(Manager.mouse.leftHeld, 0);
  EXPECT_EQ(ScreenPixel(40 + 301, 70), ActiveBarEnd) << "shown raised in the same frame";

  RunInOneFrame(500, 400, {To(600, 300), Down(1), Up(1)});
  EXPECT_EQ(Manager.windows.active, nullptr) << "a click on the background deactivates";
  EXPECT_EQ(Manager.mouse.dragMode, DragNone);
}

// Each press has to see the order left by the one before it, within the same frame.
TEST_F(QuickInputTest, TwoClicksInOneFrameLeaveTheSecondWindowActive) {
  OpenTwo();
  RunInOneFrame(500, 400, {To(300, 100), Down(1), Up(1), To(100, 65), Down(1), Up(1)});
  EXPECT_EQ(Manager.windows.active, a);
  // Now a is on top and would take a press at 300, 100. Column 450 is past a's edge at 344, so b
  // gets this one.
  RunInOneFrame(500, 400, {To(100, 65), Down(1), Up(1), To(450, 100), Down(1), Up(1)});
  EXPECT_EQ(Manager.windows.active, b);
  EXPECT_EQ(SlotOf(b), Manager.windows.capacity - 1);
}

TEST_F(QuickInputTest, ADragWithinOneFrameMovesByTheWholeDrag) {
  OpenTwo();
  RunInOneFrame(500, 400, {To(100, 65), Down(1), To(130, 90), To(150, 105), Up(1), To(600, 450)});
  // Released at 150, 105 less the offset 60, 5 gives 90, 100. Using the frame's last position
  // would give 540, 445.
  EXPECT_EQ(a->x, 90) << "left where the button came up";
  EXPECT_EQ(a->y, 100);
  EXPECT_EQ(Manager.windows.active, a);
  EXPECT_EQ(Manager.mouse.dragMode, DragNone);
  EXPECT_EQ(b->x, 200);
}

TEST_F(QuickInputTest, ARightPressEndsTheMoveWhereItHappened) {
  OpenTwo();
  // The right press at 120, 75 fixes a at 60, 70. Its release at 300, 300 counts as a left press,
  // but a ends at row 292 and b at 262, so that one lands on the background and starts no new
  // move.
  RunInOneFrame(500, 400, {To(100, 65), Down(1), To(120, 75), Down(2), To(300, 300), Up(2), Up(1)});
  EXPECT_EQ(a->x, 60);
  EXPECT_EQ(a->y, 70);
  EXPECT_EQ(Manager.mouse.dragMode, DragNone);
  EXPECT_EQ(Manager.mouse.leftHeld, 0);
}

TEST_F(QuickInputTest, APressOnOneWindowReleasedOverAnotherOnlyActivatesTheFirst) {
  OpenTwo();
  // The press is in a's client area, so it starts no move, and the release over b must not
  // activate b.
  RunInOneFrame(500, 400, {To(100, 150), Down(1), To(400, 150), Up(1)});
  EXPECT_EQ(Manager.windows.active, a);
  EXPECT_EQ(a->x, 40);
  EXPECT_EQ(b->x, 200);
  EXPECT_EQ(Manager.mouse.dragMode, DragNone);
}

TEST_F(QuickInputTest, ABorderDragWithinOneFrameResizesByTheWholeDrag) {
  OpenTwo(FlagSizeable | FlagTitleBar);
  // Column 503, which is offset 303, the first of the right band.
  const int32_t right = b->x + b->outerWidth - 1;
  const int32_t width = b->outerWidth;
  RunInOneFrame(500, 400,
                {To(right, 150), Down(1), To(right + 25, 160), To(right + 40, 170), Up(1)});
  // The release is 40 columns right of the press, so 304 becomes 344. That puts the mouse at
  // offset 343, again in the right band, which gives the sizing cursor below.
  EXPECT_EQ(b->outerWidth, width + 40);
  EXPECT_EQ(b->x, 200);
  EXPECT_EQ(Manager.mouse.dragMode, DragNone);
  EXPECT_EQ(Manager.cursors.current, Manager.cursors.sizeWE)
      << "the release picks the cursor there";
}

TEST_F(QuickInputTest, WheelModesSoundTheBurstOrNot) {
  OpenTwo();
  const struct {
    int32_t mode, result, beeps;
  } cases[] = {{WheelBeepsWait, 1, 10},
               {WheelBeepsQueued, 1, 10},
               {WheelBeepsOff, 1, 0},
               {3, 0, 0},
               {-1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // Starts from silence, so a refused mode, which returns 0 and leaves the setting alone, shows
    // as no beeps.
    SetWheelBeeps(WheelBeepsOff);
    EXPECT_EQ(SetWheelBeeps(c.mode), c.result);
    TestResetBeeps();
    // Ten separate events before one frame have to add up to ten beeps.
    for (int i = 0; i < 10; ++i) TestMouseWheel(1);
    Frame();
    EXPECT_EQ(TestBeepCount(800), c.beeps);
  }
  SetWheelBeeps(WheelBeepsWait);
}

TEST_F(QuickInputTest, QueuedWheelBeepsPlayOnTheDeviceAndKeepAtMostASecond) {
  OpenTwo();
  // Counting is turned off so that the tones reach the device queue; the next case's set-up turns
  // it on again.
  TestCountBeeps(0);
  ASSERT_EQ(SetWheelBeeps(WheelBeepsQueued), 1);
  for (int i = 0; i < 10; ++i) TestMouseWheel(-1);
  Frame();
  // The device may already be playing, so the checks are bounds and not exact amounts.
  EXPECT_GT(TestQueuedToneMs(), 100) << "the frame did not wait for its tones";
  for (int i = 0; i < 100; ++i) TestMouseWheel(1);
  Frame();
  // A hundred more notches would run well past a second, so the limit has to cover what is still
  // queued from the earlier frame as well.
  EXPECT_LE(TestQueuedToneMs(), 1000);
  SetWheelBeeps(WheelBeepsWait);
}

// ---- The window a drag holds ------------------------------------------------------
namespace {

// Every window's outer rectangle, to tell which ones a frame moved or resized.
struct Place {
  int32_t x, y, width, height;
  bool operator==(const Place&) const = default;
};

Place PlaceOf(const ScreenWindow* w) { return {w->x, w->y, w->outerWidth, w->outerHeight}; }

std::vector<std::pair<const ScreenWindow*, Place>> PlacesBut(const ScreenWindow* except) {
  std::vector<std::pair<const ScreenWindow*, Place>> places;
  for (int32_t i = 0; ScreenWindow* w = GetOpenScreenWindow(i); ++i) {
    if (w != except) places.emplace_back(w, PlaceOf(w));
  }
  return places;
}

// b is sizeable here: its title bar moves it, its right band resizes it.
class GrabTest : public MouseTest {
 protected:
  enum Gesture { Move, Resize };
  static constexpr Gesture Gestures[] = {Move, Resize};

  void SetUp() override {
    MouseTest::SetUp();
    Frame();
  }
  // Opens the two windows and takes hold of b, moving it by (20, 10) once.
  void Grab(Gesture gesture) {
    ResetManager();
    OpenTwo(FlagSizeable | FlagTitleBar);
    start = PlaceOf(b);
    pressX = gesture == Move ? 300 : b->x + b->outerWidth - 1;
    pressY = gesture == Move ? 50 : 150;
    HoverAt(pressX, pressY);
    PressAt(pressX, pressY);
    HoverAt(pressX + 20, pressY + 10);
    ASSERT_EQ(Manager.mouse.grabbed, b);
    ASSERT_EQ(PlaceOf(b), Expected(gesture, 20, 10));
  }
  // Where b is after the mouse moved by (dx, dy) from the press.
  Place Expected(Gesture gesture, int32_t dx, int32_t dy) const {
    if (gesture == Move) return {start.x + dx, start.y + dy, start.width, start.height};
    return {start.x, start.y, start.width + dx, start.height};
  }

  Place start{};
  int32_t pressX = 0, pressY = 0;
};

int32_t RaiseTheOtherWhenMoved(ScreenWindow*, const WindowInput* input, void* other) {
  if (input->type == WindowEventMoved || input->type == WindowEventResized)
    RaiseScreenWindow(static_cast<ScreenWindow*>(other));
  return 0;
}

}  // namespace

// Whatever the program does to the other windows while the player drags b,
// b goes on following the mouse and no other window does: a hotkey, a chat
// message or a popup must not take the drag over.
TEST_F(GrabTest, TheWindowThePressTookFollowsWhateverElseTheProgramRaisesOrOpens) {
  const struct {
    const char* what;
    void (*act)(ScreenWindow* a, ScreenWindow* b);
  } cases[] = {
      {"another window raised", [](ScreenWindow* a, ScreenWindow*) { RaiseScreenWindow(a); }},
      {"a window opened under the mouse",
       [](ScreenWindow*, ScreenWindow*) { OpenScreenWindow(250, 20, 300, 200, 0, "Popup"); }},
      {"a sizeable window opened under the mouse",
       [](ScreenWindow*, ScreenWindow*) {
         OpenScreenWindow(450, 100, 100, 100, FlagSizeable | FlagTitleBar, "Popup");
       }},
      {"every window deactivated", [](ScreenWindow*, ScreenWindow*) { DeactivateScreenWindows(); }},
      {"the dragged window lowered", [](ScreenWindow*, ScreenWindow* b) { LowerScreenWindow(b); }},
      {"another window made topmost",
       [](ScreenWindow* a, ScreenWindow*) { SetWindowTopmost(a, 1); }},
      {"another window raised by the dragged one's handler",
       [](ScreenWindow* a, ScreenWindow* b) {
         SetWindowInputHandler(b, RaiseTheOtherWhenMoved, a);
       }},
  };
  for (const Gesture gesture : Gestures) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << (gesture == Move ? "move: " : "resize: ") << c.what);
      Grab(gesture);
      c.act(a, b);
      const auto others = PlacesBut(b);
      HoverAt(pressX + 35, pressY + 25);
      HoverAt(pressX + 50, pressY + 40);
      EXPECT_EQ(PlaceOf(b), Expected(gesture, 50, 40));
      EXPECT_EQ(PlacesBut(b), others) << "no other window moved or changed size";
      EXPECT_EQ(Manager.mouse.grabbed, b);
      ReleaseLeft();
      EXPECT_EQ(Manager.mouse.dragMode, DragNone);
      EXPECT_EQ(Manager.mouse.grabbed, nullptr);
      HoverAt(pressX + 90, pressY + 60);
      EXPECT_EQ(PlaceOf(b), Expected(gesture, 50, 40)) << "let go";
    }
  }
}

// The drag lets go of b once the player can no longer hold it, as a release
// would; the button is still down, so nothing else is pressed until it comes
// up, wherever the mouse goes. The next press takes hold again.
TEST_F(GrabTest, TheDragEndsWhenItsWindowClosesHidesOrRollsUp) {
  const struct {
    const char* what;
    void (*act)(ScreenWindow* b);
    bool closes;
  } cases[] = {
      {"closed", [](ScreenWindow* b) { CloseScreenWindow(b); }, true},
      {"hidden", [](ScreenWindow* b) { HideScreenWindow(b, 1); }, false},
      {"hidden and shown again",
       [](ScreenWindow* b) {
         HideScreenWindow(b, 1);
         HideScreenWindow(b, 0);
       },
       false},
      {"rolled up", [](ScreenWindow* b) { CollapseScreenWindow(b, 1); }, false},
  };
  for (const Gesture gesture : Gestures) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << (gesture == Move ? "move: " : "resize: ") << c.what);
      Grab(gesture);
      c.act(b);
      EXPECT_EQ(Manager.mouse.dragMode, DragNone);
      EXPECT_EQ(Manager.mouse.grabbed, nullptr);
      EXPECT_EQ(Manager.mouse.leftHeld, 1);
      if (c.closes) b = nullptr;
      const auto places = PlacesBut(nullptr);
      // Over a's title bar and on: a press there would move a.
      HoverAt(100, 70);
      HoverAt(130, 90);
      EXPECT_EQ(PlacesBut(nullptr), places) << "nothing follows the mouse";
      EXPECT_EQ(GetMouseCursor(), CursorArrow) << "the drag's cursor went with it";
      ReleaseLeft();
      EXPECT_EQ(PlacesBut(nullptr), places);
      PressAt(100, 70);
      HoverAt(110, 75);
      EXPECT_EQ(a->x, 50) << "a new press takes hold";
      ReleaseLeft();
    }
  }
}

// Rolling a window back down keeps a move of it going: its title bar is
// still under the mouse.
TEST_F(GrabTest, AMoveGoesOnWhenItsWindowRollsBackDown) {
  Grab(Move);
  ASSERT_EQ(CollapseScreenWindow(b, 0), 1);
  HoverAt(pressX + 50, pressY + 40);
  EXPECT_EQ(PlaceOf(b), Expected(Move, 50, 40));
  ReleaseLeft();
}

// ---- Corners that resize both ways --------------------------------------------------

namespace {

// A sizeable window at (100, 100), client 300 x 200: outer 304 x 222, its
// right edge line at x 404 and its bottom one at y 322.
class CornerTest : public MouseTest {
 protected:
  static ScreenWindow* OpenSizeable(int32_t flags) {
    return OpenScreenWindow(100, 100, 300, 200, FlagSizeable | FlagTitleBar | flags, "Corners");
  }
};

}  // namespace

TEST_F(CornerTest, TheBandsNearACornerShowTheDiagonalsOnlyWhenTheWindowAsks) {
  enum Kind { WE, NS, NWSE, NESW, Arrow };
  const struct {
    int32_t dx, dy;
    Kind with, without;
    int32_t code;  // with the corners
  } cases[] = {
      {0, 0, NWSE, WE, DragBorderTopLeft},
      {1, 7, NWSE, WE, DragBorderTopLeft},
      {7, 1, NWSE, NS, DragBorderTopLeft},
      {8, 0, NS, NS, DragBorderTop},
      {0, 8, WE, WE, DragBorderLeft},
      {304, 0, NESW, WE, DragBorderTopRight},
      {297, 1, NESW, NS, DragBorderTopRight},
      {296, 1, NS, NS, DragBorderTop},
      {303, 7, NESW, WE, DragBorderTopRight},
      {304, 222, NWSE, WE, DragBorderBottomRight},
      {297, 221, NWSE, NS, DragBorderBottomRight},
      {303, 215, NWSE, WE, DragBorderBottomRight},
      {303, 214, WE, WE, DragBorderRight},
      {0, 222, NESW, WE, DragBorderBottomLeft},
      {7, 222, NESW, NS, DragBorderBottomLeft},
      {1, 215, NESW, WE, DragBorderBottomLeft},
      {8, 221, NS, NS, DragBorderBottom},
      {2, 2, Arrow, Arrow, 0},
      {6, 6, Arrow, Arrow, 0},
  };
  ScreenWindow* corners = OpenSizeable(FlagSizeCorners);
  ScreenWindow* plain = OpenSizeable(0);
  ASSERT_TRUE(corners && plain);
  const struct {
    Kind kind;
    int32_t code;
    const CursorArt& art;
  } kinds[] = {{WE, CursorSizeWE, SizeWEArt},
               {NS, CursorSizeNS, SizeNSArt},
               {NWSE, CursorSizeNWSE, SizeNWSEArt},
               {NESW, CursorSizeNESW, SizeNESWArt},
               {Arrow, CursorArrow, ArrowArt}};
  for (ScreenWindow* w : {corners, plain}) {
    RaiseScreenWindow(w);
    for (const auto& c : cases) {
      const int32_t x = 100 + c.dx, y = 100 + c.dy;
      SCOPED_TRACE(::testing::Message()
                   << (w == corners ? "corners " : "plain ") << x << ", " << y);
      HoverAt(x, y);
      const Kind kind = w == corners ? c.with : c.without;
      EXPECT_EQ(GetMouseCursor(), kinds[kind].code);
      EXPECT_TRUE(CursorAt(kinds[kind].art, x, y));
      if (w == corners) {
        EXPECT_EQ(HitTestBorder(w, x, y), c.code);
      }
    }
  }
  // Rolled up, the top and bottom are plain frame: the corners resize across only.
  RaiseScreenWindow(corners);
  CollapseScreenWindow(corners, 1);
  HoverAt(100, 100);
  EXPECT_EQ(GetMouseCursor(), CursorSizeWE);
  EXPECT_EQ(HitTestBorder(corners, 100, 100), DragBorderLeft);
  // Without FlagSizeable the flag does nothing: a plain frame.
  ScreenWindow* framed = OpenScreenWindow(450, 300, 100, 100, FlagTitleBar | FlagSizeCorners, "F");
  HoverAt(450, 300);
  EXPECT_EQ(GetMouseCursor(), CursorArrow);
  EXPECT_EQ(HitTestBorder(framed, 450, 300), 4);
}

TEST_F(CornerTest, ACornerDragMovesBothEdgesThatMeetThere) {
  const struct {
    const char* what;
    int32_t fromX, fromY, dx, dy;
    Place place;
  } cases[] = {
      {"top left out", 101, 101, -30, -20, {70, 80, 334, 242}},
      {"top left in", 100, 100, 40, 30, {140, 130, 264, 192}},
      {"top right", 403, 100, 25, -15, {100, 85, 329, 237}},
      {"bottom right", 404, 322, 30, 40, {100, 100, 334, 262}},
      {"bottom left", 100, 321, -10, 12, {90, 100, 314, 234}},
      // The client area keeps its smallest size, 96 x 24, on both axes.
      {"bottom right past the minimum", 404, 322, -400, -400, {100, 100, 100, 46}},
      {"top left past the minimum", 100, 100, 400, 400, {304, 276, 100, 46}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetManager();
    ScreenWindow* w = OpenSizeable(FlagSizeCorners);
    Frame();
    HoverAt(c.fromX, c.fromY);
    PressAt(c.fromX, c.fromY);
    HoverAt(c.fromX + c.dx / 2, c.fromY + c.dy / 2);
    HoverAt(c.fromX + c.dx, c.fromY + c.dy);
    EXPECT_EQ(PlaceOf(w), c.place);
    EXPECT_EQ(GfxSpriteWidth(w->sprite), c.place.width);
    EXPECT_EQ(GfxSpriteHeight(w->sprite), c.place.height);
    ReleaseLeft();
    EXPECT_EQ(Manager.mouse.dragMode, DragNone);
  }
  // The window's own limits hold on both axes.
  ResetManager();
  ScreenWindow* w = OpenSizeable(FlagSizeCorners);
  SetWindowSizeLimits(w, 0, 0, 320, 210);
  Frame();
  HoverAt(404, 322);
  PressAt(404, 322);
  HoverAt(600, 450);
  EXPECT_EQ(GetWindowClientWidth(w), 320);
  EXPECT_EQ(GetWindowClientHeight(w), 210);
  ReleaseLeft();
}

TEST_F(CornerTest, ACornerDragWithinOneFrameResizesByTheWholeDrag) {
  ScreenWindow* w = OpenSizeable(FlagSizeCorners);
  Frame();
  MoveMouseTo(100, 100);
  Frame();
  TestMouseButton(1, 1);
  TestMouseMotion(-20, -10);
  TestMouseMotion(-10, -10);
  TestMouseButton(1, 0);
  Frame();
  EXPECT_EQ(PlaceOf(w), (Place{70, 80, 334, 242}));
  EXPECT_EQ(Manager.cursors.current, Manager.cursors.sizeNWSE) << "the release picks it there";
}
