// The host window, its event queue and a windowed screen inside it.
#include <vector>

#include "platform_fixture.h"

namespace {

constexpr int32_t kKeyDown = 0x100, kKeyUp = 0x101, kLeftDown = 0x201, kLeftUp = 0x202;
constexpr int32_t kMouseMove = 0x200, kFocusLost = 8;
constexpr uint32_t kCaptionAndClose = 0xC80000;

class HostTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_EQ(SysOpenHostWindow(0, 20, 30, 320, 240, kCaptionAndClose, "host"), 1);
    // Opening the window may queue events of its own. They are taken out here so that each test
    // sees only what it causes.
    Drain();
  }
  // Everything pending, in order.
  static std::vector<int32_t> Drain() {
    std::vector<int32_t> events;
    // A poll that returns 0 means the queue is empty, so 0 ends the loop and is not stored.
    for (int32_t e = SysPollHostEvent(); e != 0; e = SysPollHostEvent()) events.push_back(e);
    return events;
  }
};

}  // namespace

TEST_F(HostTest, EventsComeOutInOrderOnePerPoll) {
  TestKey(30, 1);
  TestKey(30, 0);
  TestMouseButton(1, 1);
  TestMouseButton(1, 0);
  TestHostClose();
  EXPECT_EQ(SysPollHostEvent(), kKeyDown);
  EXPECT_EQ(SysPollHostEvent(), kKeyUp);
  EXPECT_EQ(SysPollHostEvent(), kLeftDown);
  EXPECT_EQ(SysPollHostEvent(), kLeftUp);
  EXPECT_EQ(SysPollHostEvent(), SysEventClose);
  EXPECT_EQ(SysPollHostEvent(), 0);
  EXPECT_NE(SysHostWindowHandle(), nullptr);  // a close request leaves the window open
}

// Puts 401 events in, with the close in the middle: motions fill the queue before it, and as many
// press on it afterwards. Motions may be lost, but exactly one close must come out.
TEST_F(HostTest, FullQueueNeverDropsAClose) {
  for (int i = 0; i < 200; i++) TestMouseMotion(1, 0);
  TestHostClose();
  for (int i = 0; i < 200; i++) TestMouseMotion(1, 0);
  std::vector<int32_t> events = Drain();
  ASSERT_FALSE(events.empty());
  EXPECT_LT(events.size(), 400u);  // the ring is bounded
  int closes = 0;
  for (int32_t e : events) {
    closes += e == SysEventClose;
    EXPECT_TRUE(e == SysEventClose || e == kMouseMove) << e;
  }
  EXPECT_EQ(closes, 1);
}

TEST_F(HostTest, ReopeningReplacesTheWindow) {
  TestKey(30, 1);
  TestHostClose();
  // Takes only the key press, so the close is still pending when the window is replaced.
  ASSERT_EQ(SysPollHostEvent(), kKeyDown);
  ASSERT_EQ(SysOpenHostWindow(1, 0, 0, 100, 80, kCaptionAndClose, nullptr), 1);
  EXPECT_NE(SysHostWindowHandle(), nullptr);
  for (int32_t e : Drain()) EXPECT_NE(e, SysEventClose);  // the old window's close went with it
  // A width of 0 and a negative height are both refused.
  EXPECT_EQ(SysOpenHostWindow(2, 0, 0, 0, 80, kCaptionAndClose, "bad"), 0);
  EXPECT_EQ(SysOpenHostWindow(2, 0, 0, 100, -1, kCaptionAndClose, "bad"), 0);
}

// Uses no fixture, as HostTest would open a host window and this test needs the queue without one.
TEST(HostWithoutWindow, QuitBecomesAClose) {
  TestUseHeadless();
  ASSERT_EQ(GfxInitSprites(), 1);
  EXPECT_EQ(SysHostWindowHandle(), nullptr);
  while (SysPollHostEvent() != 0) {
  }
  TestHostClose();
  // Only one of the two closes is polled below. Whatever is left must not survive the shutdown,
  // which the poll after the next GfxInitSprites checks.
  TestHostClose();
  EXPECT_EQ(SysPollHostEvent(), SysEventClose);
  SysShutdown();
  SysShutdown();  // twice is harmless
  ASSERT_EQ(GfxInitSprites(), 1);
  EXPECT_EQ(SysPollHostEvent(), 0);  // nothing left over from before
  SysShutdown();
}

TEST_F(HostTest, WindowedScreenNeedsTheHostWindow) {
  int dummy = 0;
  EXPECT_EQ(GfxOpenWindowedScreen(nullptr, 0, 0, 100, 80, 0, 0, 0), 0);
  // A pointer that is not null but is not the host window's handle either must be refused.
  EXPECT_EQ(GfxOpenWindowedScreen(&dummy, 0, 0, 100, 80, 0, 0, 0), 0);
  EXPECT_EQ(GfxOpenWindowedScreen(SysHostWindowHandle(), 0, 0, 0, 80, 0, 0, 0), 0);
  // None of the refused calls may leave a screen behind.
  EXPECT_EQ(GfxScreenWidth(), 0);
}

TEST_F(HostTest, WindowedScreenLivesInsideTheHostWindow) {
  ASSERT_EQ(GfxOpenWindowedScreen(SysHostWindowHandle(), 10, 20, 200, 150, 0, 0, 0), 1);
  EXPECT_EQ(GfxScreenWidth(), 200);
  EXPECT_EQ(GfxScreenHeight(), 150);
  GfxClear(1, 2, 3);
  EXPECT_EQ(GfxFlip(0), 1);
  // The first argument of GfxClear lands in the low byte and the third in the high one, so 1, 2, 3
  // reads back as 0x030201. The pixel is the last one of a 200 by 150 screen, which shows that the
  // clear covers it all.
  EXPECT_EQ(ScreenPixel(199, 149), 0x030201u);
  GfxCloseScreen();
  EXPECT_NE(SysHostWindowHandle(), nullptr);
  EXPECT_EQ(GfxScreenTarget(), nullptr);
}

TEST_F(HostTest, WindowedScreenStaysActiveWithoutFocus) {
  ASSERT_EQ(GfxOpenWindowedScreen(SysHostWindowHandle(), 0, 0, 100, 80, 1, 10, 10), 1);
  // Empties the queue again after the screen opens, so that the focus loss is the next event
  // polled.
  Drain();
  TestFocus(0);
  EXPECT_EQ(InputReadMouse(), 0);
  EXPECT_EQ(GfxScreenActive(), 1);
  EXPECT_EQ(SysPollHostEvent(), kFocusLost);  // the host window hears it too
  EXPECT_EQ(GfxFlip(0), 1);
}

TEST_F(HostTest, ClosingTheHostWindowTakesItsScreen) {
  ASSERT_EQ(GfxOpenWindowedScreen(SysHostWindowHandle(), 0, 0, 100, 80, 0, 0, 0), 1);
  // Opening a second host window closes the first, and the screen inside it must go too: no target
  // is left and a flip reports 0.
  ASSERT_EQ(SysOpenHostWindow(1, 0, 0, 100, 80, kCaptionAndClose, "next"), 1);
  EXPECT_EQ(GfxScreenTarget(), nullptr);
  EXPECT_EQ(GfxFlip(0), 0);
}
