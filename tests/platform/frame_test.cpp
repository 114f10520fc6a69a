// A frame of a game loop - clear, sprites, shapes, text, flip, input -
// allocates nothing once the first frame has run.
#include "platform_fixture.h"

namespace {

void Frame(GfxSprite sprite, int i) {
  GfxClear(0, 0, i & 0xFF);
  GfxDrawSprite(sprite, i % 300, 20);
  GfxDrawSpriteKeyed(sprite, 40, i % 200);
  GfxDrawSpriteRect(sprite, 100, 100, 110, 110, 10, 10);
  GfxBeginDraw(GfxScreenTarget());
  GfxFillRect(5, 5, 50, 10, 0x00FF00);
  GfxLine(0, 0, 319, 239, 0xFFFFFF);
  GfxSetTextPos(4, 4);
  GfxDrawText("FPS: 123");
  GfxSetTextTransparent(1);
  GfxDrawText(" \xC3\xA9t\xC3\xA9 \xE2\x82\xAC");
  GfxEndDraw();
  TestMouseMotion(1, 1);
  // The low bit puts the key down on odd frames and up on even ones, so frames 1 to 100 contain 50
  // fresh presses instead of one long hold.
  TestKey(30, i & 1);
  InputReadKeyboard();
  InputReadMouse();
  GfxFlip(0);
}

class FrameTest : public PlatformTest, public ::testing::WithParamInterface<int32_t> {};

}  // namespace

TEST_P(FrameTest, SteadyFramesAllocateNothing) {
  ASSERT_EQ(GfxOpenScreen(320, 240, GetParam(), "frames"), 1);
  GfxSprite sprite = GfxCreateSprite(32, 32);
  ASSERT_NE(sprite, nullptr);
  // The warm-up frame. The baselines are read after it, so whatever is set up on first use is not
  // counted, and the next 100 frames must leave all three totals as they are.
  Frame(sprite, 0);
  int64_t ours = TestTotalAllocations(), sdl = TestSdlAllocations(), sprites = TestLiveSprites();
  for (int i = 1; i <= 100; i++) Frame(sprite, i);
  EXPECT_EQ(TestTotalAllocations(), ours);
  EXPECT_EQ(TestSdlAllocations(), sdl);
  EXPECT_EQ(TestLiveSprites(), sprites);
  GfxFreeSprite(sprite);
}

// Runs the test once per value, which GetParam() hands to GfxOpenScreen as its third argument.
INSTANTIATE_TEST_SUITE_P(Depths, FrameTest, ::testing::Values(32, 16));
