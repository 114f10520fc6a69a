/*
 * Checks what opening and activating a window does to its size, state bits, slot and first
 * painting, and what a failed opening leaves behind. The fixture swaps the client color for a
 * marker, so single sprite pixels show where the client area lies. The later tests arm a fault and
 * then inspect the shared Manager: slot list, capacity and active window. A fault counts calls
 * from the moment it is armed, so earlier openings are used to get the list's own allocation out
 * of the way.
 */
#include "manager_fixture.h"

namespace {

constexpr uint32_t ClientMark = 0x00123456;

class OpeningTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    uint32_t colors[ColorCount];
    for (int32_t i = 0; i < ColorCount; ++i) colors[i] = DefaultColors()[i];
    colors[0] = ClientMark;  // makes the client area stand out from the frame
    SetWindowColors(colors);
  }
};

TEST_F(OpeningTest, FlagsGiveTheOuterSizeAndClientOrigin) {
  // A frame adds 2 pixels on each side and a title bar 18 rows: flags 0 give 300 + 4 = 304 by 200
  // + 4 + 18 = 222, with the client at (2, 2 + 18). Bit 32 takes the frame away, yet 36 keeps the
  // 2 pixel border because bit 4 brings it back, without StateFramed.
  struct Case {
    int32_t flags, outerWidth, outerHeight, clientX, clientY;
    uint32_t state;
  } cases[] = {
      {0, 304, 222, 2, 20, StateFramed | StateTitleBarOne},
      {16, 304, 222, 2, 20, StateFramed | StateTitleBarOne},
      {20, 304, 222, 2, 20, StateFramed | StateTitleBarOne | StateSizeable},
      {4, 304, 204, 2, 2, StateFramed | StateSizeable},
      {32, 300, 200, 0, 0, 0},
      {48, 300, 218, 0, 18, StateTitleBarOne},
      {36, 304, 204, 2, 2, StateSizeable},
      {1, 304, 204, 2, 2, StateFramed | StateSpare1},
      {2, 304, 204, 2, 2, StateFramed | StateSpare2},
      {64 | 32, 300, 200, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ScreenWindow* window = OpenScreenWindow(7, 9, 300, 200, c.flags, "Caption");
    ASSERT_NE(window, nullptr) << "flags " << c.flags;
    EXPECT_EQ(window->outerWidth, c.outerWidth) << "flags " << c.flags;
    EXPECT_EQ(window->outerHeight, c.outerHeight) << "flags " << c.flags;
    EXPECT_EQ(GfxSpriteWidth(window->sprite), c.outerWidth) << "flags " << c.flags;
    EXPECT_EQ(window->clientWidth, 300);
    EXPECT_EQ(window->clientHeight, 200);
    EXPECT_EQ(window->state, c.state) << "flags " << c.flags;
    EXPECT_EQ(SpritePixel(window, c.clientX, c.clientY), ClientMark) << "flags " << c.flags;
    EXPECT_EQ(SpritePixel(window, c.clientX + 299, c.clientY + 199), ClientMark);
    // With a client origin of 0 there is no neighbor inside the sprite to read.
    if (c.clientX > 0) {
      EXPECT_NE(SpritePixel(window, c.clientX - 1, c.clientY), ClientMark);
    }
    if (c.clientY > 0) {
      EXPECT_NE(SpritePixel(window, c.clientX, c.clientY - 1), ClientMark);
    }
  }
}

// Walks the outer size of a, so both windows must have the same outer size.
bool SamePicture(const ScreenWindow* a, const ScreenWindow* b) {
  for (int32_t y = 0; y < a->outerHeight; ++y) {
    for (int32_t x = 0; x < a->outerWidth; ++x) {
      if (GfxReadPixel(GfxSpriteTarget(a->sprite), x, y) !=
          GfxReadPixel(GfxSpriteTarget(b->sprite), x, y))
        return false;
    }
  }
  return true;
}

TEST_F(OpeningTest, FlagsZeroAndSpareBitsChangeNothingVisible) {
  struct Case {
    int32_t flags, same;
  } cases[] = {{0, 16}, {21, 20}, {22, 20}, {23, 20}};
  for (const Case& c : cases) {
    ScreenWindow* a = OpenScreenWindow(0, 0, 120, 40, c.flags, "Same");
    ScreenWindow* b = OpenScreenWindow(0, 0, 120, 40, c.same, "Same");
    // Opening b turned a inactive, so a is painted active again; otherwise the bars would differ
    // whatever the flags.
    DrawWindowFrame(a, 1);
    EXPECT_TRUE(SamePicture(a, b)) << c.flags << " vs " << c.same;
  }
}

TEST_F(OpeningTest, HiddenOpeningPaintsInactiveAndLeavesTheActiveWindow) {
  ScreenWindow* active = OpenScreenWindow(0, 0, 100, 50, 0, nullptr);
  ScreenWindow* hidden = OpenScreenWindow(0, 0, 100, 50, FlagHidden | FlagTitleBar, nullptr);
  EXPECT_EQ(Manager.windows.active, active);
  // A hidden window enters at the bottom of the list and leaves the activation where it was.
  EXPECT_EQ(SlotOf(hidden), 0);
  EXPECT_EQ(hidden->state & StateHidden, StateHidden);
  EXPECT_EQ(SpritePixel(hidden, 2, 2), Rgb(128, 128, 128));

  // Flags 0 give a title bar, but the hidden bit by itself does not: 50 + 4 = 54 rows, without the
  // 18 of a bar.
  ScreenWindow* bare = OpenScreenWindow(0, 0, 100, 50, FlagHidden, nullptr);
  EXPECT_EQ(bare->state, StateHidden | StateFramed) << "8 alone: a frame and no title bar";
  EXPECT_EQ(bare->outerHeight, 54);
  EXPECT_EQ(Manager.windows.active, active);
}

TEST_F(OpeningTest, EachNewWindowTurnsThePreviousOneInactive) {
  ScreenWindow* windows[4];
  for (int32_t i = 0; i < 4; ++i) windows[i] = OpenScreenWindow(i * 10, 0, 100, 50, 0, nullptr);
  EXPECT_EQ(Manager.windows.active, windows[3]);
  EXPECT_EQ(SlotOf(windows[3]), 255);
  // The list fills from its top end: the newest window takes 255 and the earlier ones sink by one
  // per opening, so window 0 ends at 252.
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(SlotOf(windows[i]), 252 + i);
    EXPECT_EQ(SpritePixel(windows[i], 2, 2), Rgb(128, 128, 128)) << i;
  }
  EXPECT_EQ(SpritePixel(windows[3], 2, 2), Rgb(79, 101, 125));
}

TEST_F(OpeningTest, ActivationRaisesAndRepaintsOldThenNew) {
  ScreenWindow* a = OpenScreenWindow(0, 0, 100, 50, 0, nullptr);
  ScreenWindow* b = OpenScreenWindow(0, 0, 100, 50, 0, nullptr);
  EXPECT_EQ(ActivateScreenWindow(a), a);
  EXPECT_EQ(SlotOf(a), 255);
  EXPECT_EQ(SlotOf(b), 254);
  EXPECT_EQ(SpritePixel(b, 2, 2), Rgb(128, 128, 128));
  EXPECT_EQ(SpritePixel(a, 2, 2), Rgb(79, 101, 125));

  // The window already on top and active is painted inactive, then active.
  TestResetCounters();
  EXPECT_EQ(ActivateScreenWindow(a), a);
  EXPECT_EQ(TestCallCount(FaultBeginDraw), 2);
  EXPECT_EQ(SlotOf(a), 255);
  EXPECT_EQ(SpritePixel(a, 2, 2), Rgb(79, 101, 125));
}

TEST_F(OpeningTest, ActivatingNothingOrAStrangerOnlyDeactivates) {
  TestResetCounters();
  EXPECT_EQ(ActivateScreenWindow(nullptr), nullptr);
  EXPECT_EQ(TestCallCount(FaultBeginDraw), 0) << "nothing to repaint";

  ScreenWindow* window = OpenScreenWindow(0, 0, 100, 50, 0, nullptr);
  // This record is in no slot. Activating it still takes the activation from the real window,
  // which keeps its place at 255.
  ScreenWindow stranger{};
  EXPECT_EQ(ActivateScreenWindow(&stranger), nullptr);
  EXPECT_EQ(Manager.windows.active, nullptr);
  EXPECT_EQ(SpritePixel(window, 2, 2), Rgb(128, 128, 128));
  EXPECT_EQ(SlotOf(window), 255);
}

// Sizes and positions whose outer rectangle leaves the int32 range are refused
// before anything is allocated.
TEST_F(OpeningTest, OuterRectanglesBeyondInt32AreRefused) {
  // The outer size or the far edge passes INT32_MAX: width INT32_MAX - 3 plus 4 is one too many,
  // and so is x at INT32_MAX - 100 plus 97 + 4.
  struct Case {
    int32_t x, y, width, height, flags;
  } cases[] = {
      {0, 0, INT32_MAX, 10, 0},        {0, 0, INT32_MAX - 3, 10, 0},
      {0, 0, 10, INT32_MAX - 21, 0},   {0, 0, 10, INT32_MAX - 1, FlagTitleBar | FlagBorderless},
      {INT32_MAX - 100, 0, 97, 10, 0}, {0, INT32_MAX - 10, 10, 1, FlagTitleBar | FlagBorderless},
  };
  TestResetCounters();
  for (const Case& c : cases) {
    EXPECT_EQ(OpenScreenWindow(c.x, c.y, c.width, c.height, c.flags, "x"), nullptr)
        << c.x << " " << c.y << " " << c.width << " " << c.height;
  }
  EXPECT_EQ(TestCallCount(FaultAlloc | FaultCreateSprite), 0);
  EXPECT_EQ(Manager.windows.slots, nullptr);

  // INT32_MAX - 104 plus an outer width of 104 is exactly INT32_MAX. The hit test is expected to
  // count that edge as part of the window.
  ScreenWindow* edge = OpenScreenWindow(INT32_MAX - 104, 0, 100, 10, 0, nullptr);
  ASSERT_NE(edge, nullptr) << "a right edge at INT32_MAX still fits";
  EXPECT_EQ(WindowAtPoint(INT32_MAX, 5), edge);
}

TEST_F(OpeningTest, SizesTheSpriteServiceRefusesGiveNull) {
  for (int32_t size : {0, -1, -50, 1 << 20}) {
    EXPECT_EQ(OpenScreenWindow(0, 0, size, size, FlagBorderless, nullptr), nullptr) << size;
  }
  // The list is set up before the sprite is requested, so it exists after the failure, with its
  // slots empty.
  ASSERT_NE(Manager.windows.slots, nullptr);
  for (int32_t i = 0; i < Manager.windows.capacity; ++i)
    EXPECT_EQ(Manager.windows.slots[i], nullptr);
}

// ---- Running out of memory, sprites or drawing ----------------------------------

TEST_F(OpeningTest, NoMemoryForTheFirstList) {
  TestFailNth(FaultAlloc, 1);
  EXPECT_EQ(OpenScreenWindow(0, 0, 10, 10, 0, "x"), nullptr);
  EXPECT_EQ(Manager.windows.slots, nullptr);
  EXPECT_EQ(Manager.windows.capacity, 0);
}

TEST_F(OpeningTest, NoMemoryToGrowTheList) {
  // 256 windows use up the list, so the next opening has to grow it. When that fails, the old
  // block, its top entry and the active window must stay as they were.
  for (int32_t i = 0; i < 256; ++i)
    ASSERT_NE(OpenScreenWindow(0, 0, 2, 2, FlagBorderless, nullptr), nullptr);
  ScreenWindow** slots = Manager.windows.slots;
  ScreenWindow* top = Manager.windows.slots[255];
  TestFailNth(FaultRealloc, 1);
  EXPECT_EQ(OpenScreenWindow(0, 0, 2, 2, FlagBorderless, nullptr), nullptr);
  EXPECT_EQ(Manager.windows.capacity, 256);
  EXPECT_EQ(Manager.windows.slots, slots);
  EXPECT_EQ(Manager.windows.slots[255], top);
  EXPECT_EQ(Manager.windows.active, top);
}

TEST_F(OpeningTest, NoSpriteOrNoRecordLeavesTheSlotEmpty) {
  // Gets the list allocated, so that the first allocation after arming the fault is the window's
  // record.
  OpenScreenWindow(0, 0, 10, 10, 0, nullptr);
  for (uint32_t fault : {FaultCreateSprite, FaultAlloc}) {
    const int64_t sprites = TestLiveSprites();
    TestFailNth(fault, 1);
    EXPECT_EQ(OpenScreenWindow(0, 0, 10, 10, 0, "x"), nullptr) << fault;
    // The sprite is made before the record, so a failed record has a sprite to give back.
    EXPECT_EQ(TestLiveSprites(), sprites) << "the sprite must be freed, fault " << fault;
    EXPECT_EQ(Manager.windows.slots[0], nullptr) << fault;
  }
}

TEST_F(OpeningTest, NoMemoryForTheCaptionOpensWithoutOne) {
  OpenScreenWindow(0, 0, 10, 10, 0, nullptr);
  TestFailNth(FaultAlloc, 2);  // the record first, then the caption
  ScreenWindow* window = OpenScreenWindow(0, 0, 100, 30, 0, "Caption");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->title, nullptr);
  EXPECT_EQ(Manager.windows.active, window);
}

TEST_F(OpeningTest, DrawingThatCannotBeginLeavesTheSpriteUnpainted) {
  TestFailAlways(FaultBeginDraw, 1);
  ScreenWindow* window = OpenScreenWindow(0, 0, 100, 30, 0, "Caption");
  TestFailAlways(FaultBeginDraw, 0);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Manager.windows.active, window);
  // An unpainted sprite reads 0; (0, 0) would be frame and (50, 30) client area.
  EXPECT_EQ(SpritePixel(window, 0, 0), 0u);
  EXPECT_EQ(SpritePixel(window, 50, 30), 0u);
  EXPECT_EQ(DrawWindowFrame(window, 1), 1);
}

}  // namespace
