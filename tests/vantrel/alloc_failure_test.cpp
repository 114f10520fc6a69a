// Every allocation, sprite creation and begun drawing of a session made to
// fail in turn: 300 windows opened, then frames with mouse input. Each run
// must end without a leak and with the results the failure handling promises.

#include <cstdio>
#include <vector>

#include "../fuzz/state_checks.h"
#include "frame_driver.h"

namespace {

constexpr int32_t WindowCount = 300;
// The two windows the mouse works on, opened last so that they lie on top.
constexpr int32_t SizeableIndex = WindowCount - 2;  // client 120 x 40 at (100, 100), flags 20
constexpr int32_t TitledIndex = WindowCount - 1;    // client 100 x 40 at (20, 160), flags 16
constexpr int32_t SizeableOuterWidth = 124;
constexpr int32_t ResizeBy = 20;

class AllocFailureTest : public FrameTest {
 protected:
  struct Opened {
    ScreenWindow* window;
    bool struck;  // the failing call came inside this open
    const char* title;
  };

  // How the k-th call among mask fell: in which step, or not at all.
  struct Run {
    std::vector<Opened> opened;
    bool struckInReleaseFrame = false;
  };

  static bool StrikesNow(uint32_t mask, int64_t k, int64_t before) {
    const int64_t after = TestCallCount(mask);
    return before < k && k <= after;
  }

  static void OpenWindows(uint32_t mask, int64_t k, Run& run) {
    static char titles[WindowCount][8];
    for (int32_t i = 0; i < WindowCount; ++i) {
      std::snprintf(titles[i], sizeof titles[i], "W%d", i);
      const char* title = i % 7 == 3 ? nullptr : titles[i];
      const int64_t before = TestCallCount(mask);
      ScreenWindow* w;
      // Small windows side by side, 50 to a row, then the two the mouse uses.
      if (i == SizeableIndex) {
        w = OpenScreenWindow(100, 100, 120, 40, FlagTitleBar | FlagSizeable, title);
      } else if (i == TitledIndex) {
        w = OpenScreenWindow(20, 160, 100, 40, FlagTitleBar, title);
      } else {
        static constexpr int32_t flags[] = {0, 20, 16, 32, 8, 36};
        w = OpenScreenWindow(i % 50 * 12, i / 50 * 32, 8, 8, flags[i % 6], title);
      }
      run.opened.push_back({w, StrikesNow(mask, k, before), title});
    }
  }

  // Ten frames: hover and drag the sizeable window's right border, drag the
  // other by its title bar, the wheel, the right button, a lost focus.
  static void DriveFrames(uint32_t mask, int64_t k, Run& run) {
    const int32_t borderX = 100 + SizeableOuterWidth - 1;
    MoveMouseTo(borderX, 130);
    EXPECT_EQ(Frame(), 1);
    TestMouseButton(1, 1);
    EXPECT_EQ(Frame(), 1);
    TestMouseMotion(ResizeBy, 0);
    EXPECT_EQ(Frame(), 1);
    // The release follows the mouse once more, so a resize that failed in the
    // frame before is tried again there; the last try decides the size.
    TestMouseButton(1, 0);
    const int64_t before = TestCallCount(mask);
    EXPECT_EQ(Frame(), 1);
    run.struckInReleaseFrame = StrikesNow(mask, k, before);
    MoveMouseTo(40, 165);
    TestMouseButton(1, 1);
    EXPECT_EQ(Frame(), 1);
    TestMouseMotion(15, 10);
    EXPECT_EQ(Frame(), 1);
    TestMouseButton(1, 0);
    TestMouseWheel(2);
    EXPECT_EQ(Frame(), 1);
    TestMouseButton(2, 1);
    EXPECT_EQ(Frame(), 1);
    TestMouseButton(2, 0);
    TestFocus(0);
    EXPECT_EQ(Frame(), 1);
    TestFocus(1);
    EXPECT_EQ(Frame(), 1);
  }

  // What each open gave, given whether the failure struck inside it.
  static void CheckOpened(uint32_t mask, const Run& run) {
    const bool drawOnly = mask == FaultBeginDraw;
    for (size_t i = 0; i < run.opened.size(); ++i) {
      const Opened& o = run.opened[i];
      SCOPED_TRACE(::testing::Message() << "window " << i);
      if (o.window == nullptr) {
        // Only a failed allocation or sprite may stop an open.
        EXPECT_TRUE(o.struck && !drawOnly) << "an open failed that nothing made fail";
      } else if (o.title == nullptr) {
        EXPECT_EQ(o.window->title, nullptr);
      } else if (o.struck && !drawOnly) {
        // The one failure an opened window survives is its caption copy.
        EXPECT_EQ(o.window->title, nullptr)
            << "the failure struck in an open that gave a full window";
      } else {
        ASSERT_NE(o.window->title, nullptr);
        EXPECT_STREQ(o.window->title, o.title);
      }
    }
  }

  // The drags still work: a failed sprite keeps the old size, a failed paint
  // does not stop the resize, and the title bar drag moves its window.
  static void CheckDrags(uint32_t mask, const Run& run) {
    if (const ScreenWindow* w = run.opened[SizeableIndex].window) {
      const bool keptOld = run.struckInReleaseFrame && mask != FaultBeginDraw;
      EXPECT_EQ(w->outerWidth, SizeableOuterWidth + (keptOld ? 0 : ResizeBy));
      EXPECT_EQ(GfxSpriteWidth(w->sprite), w->outerWidth);
      EXPECT_EQ(GfxSpriteHeight(w->sprite), w->outerHeight);
    }
    if (const ScreenWindow* w = run.opened[TitledIndex].window) {
      EXPECT_EQ(w->x, 35);
      EXPECT_EQ(w->y, 170);
    }
  }

  static void CheckState(const Run& run) {
    std::vector<ScreenWindow*> open;
    for (const Opened& o : run.opened) {
      if (o.window != nullptr) open.push_back(o.window);
    }
    CheckManagerState(open, [](const char* what) { ADD_FAILURE() << what; });
    const CursorSprite* current = Manager.cursors.current;
    if (current != nullptr) {
      EXPECT_NE(current->sprite, nullptr);
    }
  }

  // Fails the k-th call among mask for k = 1, 2, ... until a run makes fewer
  // than k such calls; returns how many runs there were.
  int64_t FailEachInTurn(uint32_t mask) {
    ResetManager();
    const int64_t liveAllocations = TestLiveAllocations();
    const int64_t liveSprites = TestLiveSprites();
    int64_t k = 1;
    for (;; ++k) {
      SCOPED_TRACE(::testing::Message() << "failing call " << k << " of mask " << mask);
      TestResetCounters();
      TestFailNth(mask, k);
      Run run;
      OpenWindows(mask, k, run);
      DriveFrames(mask, k, run);
      const bool noneLeft = TestCallCount(mask) < k;
      TestFailNth(0, 0);
      CheckOpened(mask, run);
      CheckDrags(mask, run);
      CheckState(run);
      ResetManager();
      EXPECT_EQ(TestLiveAllocations(), liveAllocations) << "memory leaked";
      EXPECT_EQ(TestLiveSprites(), liveSprites) << "sprites leaked";
      if (noneLeft || HasFailure() || k > 20000) break;
    }
    return k;
  }
};

TEST_F(AllocFailureTest, EveryAllocationAndSpriteFailingInTurnLeavesAWorkingManager) {
  const int64_t runs = FailEachInTurn(FaultAlloc | FaultRealloc | FaultCreateSprite);
  // 300 sprites and records alone make more calls than this.
  EXPECT_GT(runs, 600);
}

TEST_F(AllocFailureTest, EveryBegunDrawingFailingInTurnLeavesAWorkingManager) {
  const int64_t runs = FailEachInTurn(FaultBeginDraw);
  EXPECT_GT(runs, WindowCount);
}

}  // namespace
