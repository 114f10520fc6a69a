// Frames drawn from their record: a frame that matches the one before in
// part is drawn and shown only where it differs. The pictures must be the
// same as when every frame is drawn and shown whole, frame after frame, on
// the back buffer and on the (scaled) window the screen shows.
#include <random>
#include <vector>

#include "frame_driver.h"

namespace {

constexpr int32_t Width = 320;
constexpr int32_t Height = 240;
constexpr int32_t Frames = 40;

struct Picture {
  std::vector<uint32_t> back, shown;
  bool operator==(const Picture&) const = default;
};

Picture TakePicture() {
  Picture p;
  for (int32_t y = 0; y < Height; ++y)
    for (int32_t x = 0; x < Width; ++x) p.back.push_back(GfxReadPixel(GfxScreenTarget(), x, y));
  for (int32_t y = 0; y < 768; ++y)
    for (int32_t x = 0; x < 1024; ++x) p.shown.push_back(TestShownPixel(x, y));
  return p;
}

// Text of several scripts, the fallback font's CJK and a box among them.
constexpr const char* kScripts[] = {
    "\xD0\x9A\xD0\xB0\xD0\xB4\xD1\x80 \xCE\xA9\xCE\xBB", "\xE2\x82\xAC 5 \xE4\xB8\xAD\xE6\x96\x87",
    "\xE3\x81\x82\xE3\x81\x84 \x01 \xC3\xA9t\xC3\xA9", "\xD8\xB9\xD8\xB1\xD8\xA8 \xFF"};
constexpr int32_t kScriptCount = 4;

class FrameRecordTest : public ManagerTest {
 protected:
  // One run of random frames from the seed; each frame's picture after its flip.
  std::vector<Picture> Run(uint32_t seed, bool wholeFrames) {
    ResetManager();
    InputInitMouse();
    OpenScreen(Width, Height);
    TestWholeFrames(wholeFrames ? 1 : 0);
    std::mt19937 random(seed);
    auto pick = [&random](int32_t n) { return static_cast<int32_t>(random() % n); };
    std::vector<ScreenWindow*> windows;
    for (int i = 0; i < 6; ++i)
      windows.push_back(OpenScreenWindow(pick(250) - 20, pick(180) - 20, 40 + pick(120),
                                         20 + pick(80), i % 3 == 0 ? FlagSizeable : 0, "W"));
    std::vector<Picture> pictures;
    for (int frame = 0; frame < Frames; ++frame) {
      Step(pick, windows);
      GfxFlip(0);
      pictures.push_back(TakePicture());
    }
    TestWholeFrames(0);
    GfxCloseScreen();
    return pictures;
  }

  // Draws into part of a window's picture, as a control redraws itself: the
  // screen shows that part anew, and the frame record only that part.
  template <typename Pick>
  static void DrawIntoWindow(Pick& pick, ScreenWindow* w) {
    if (GfxBeginDraw(GfxSpriteTarget(GetWindowSprite(w))) == 0) return;
    if (pick(4) != 0) GfxSetClip(pick(60), pick(40), 1 + pick(30), 1 + pick(20));
    GfxFillRect(pick(60), pick(40), pick(40), pick(30), 0x00102030u * (1 + pick(7)));
    if (pick(2) == 0) {
      GfxSetTextPos(pick(40), pick(30));
      GfxDrawText(kScripts[pick(kScriptCount)]);
    }
    GfxEndDraw();
  }

  template <typename Pick>
  static void Step(Pick& pick, const std::vector<ScreenWindow*>& windows) {
    ScreenWindow* w = windows[pick(static_cast<int32_t>(windows.size()))];
    if (pick(4) == 0) TestMouseMotion(pick(81) - 40, pick(61) - 30);
    if (pick(6) == 0) TestMouseButton(1, pick(2));
    if (pick(5) == 0) RaiseScreenWindow(w);
    if (pick(8) == 0) HideScreenWindow(w, IsWindowHidden(w) ? 0 : 1);
    if (pick(8) == 0) MoveScreenWindow(w, GetWindowX(w) + pick(21) - 10, GetWindowY(w));
    if (pick(10) == 0) ResizeScreenWindow(w, 40 + pick(100), 20 + pick(60));
    if (pick(3) == 0) DrawIntoWindow(pick, windows[pick(static_cast<int32_t>(windows.size()))]);
    if (pick(5) != 0) GfxClear(pick(2) == 0 ? 79 : 10, 101, 125);
    if (pick(5) == 0 && GfxBeginDraw(GfxScreenTarget()) != 0) {  // under the windows
      GfxFillRect(pick(Width), pick(Height), pick(60), pick(40), 0x00336699u);
      GfxEndDraw();
    }
    UpdateScreenWindows();
    // After the copy of this frame, so that it shows in the next.
    if (pick(4) == 0) DrawIntoWindow(pick, windows[pick(static_cast<int32_t>(windows.size()))]);
    // The first window's picture twice more, at the same places frame
    // after frame, drawn on between the two copies in some frames only.
    GfxDrawSprite(GetWindowSprite(windows[0]), 200, 10);
    if (pick(2) == 0) DrawIntoWindow(pick, windows[0]);
    GfxDrawSprite(GetWindowSprite(windows[0]), 200, 120);
    if (pick(2) == 0 && GfxBeginDraw(GfxScreenTarget()) != 0) {  // over them
      GfxSetTextTransparent(pick(2));
      GfxSetTextColor(pick(256), 255, 255);
      GfxSetTextPos(pick(Width) - 20, pick(Height) - 10);
      GfxDrawText(pick(3) == 0 ? "FPS: 59" : "FPS: 60");
      GfxSetTextPos(pick(Width) - 40, pick(Height) - 10);
      GfxDrawText(kScripts[pick(kScriptCount)]);
      if (pick(3) == 0) GfxLine(pick(Width), pick(Height), pick(81) - 40, pick(81) - 40, 0xFF00);
      if (pick(3) == 0) GfxPlot(pick(Width), pick(Height), 0xFFFFFF);
      GfxEndDraw();
    }
  }
};

TEST_F(FrameRecordTest, PartlyDrawnFramesShowWhatWholeFramesShow) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    const std::vector<Picture> whole = Run(seed, true);
    const std::vector<Picture> partly = Run(seed, false);
    ASSERT_EQ(whole.size(), partly.size());
    for (size_t frame = 0; frame < whole.size(); ++frame) {
      EXPECT_TRUE(whole[frame].back == partly[frame].back) << "back buffer, frame " << frame;
      EXPECT_TRUE(whole[frame].shown == partly[frame].shown) << "window, frame " << frame;
    }
  }
}

}  // namespace
