// Glyphs in the screen's frame record: the record draws them at the flip
// from the cache, so a glyph evicted, or a font freed, before the flip must
// still show as drawn, and a frame that draws other glyphs in the same slots
// must not pass for the one before.
#include <string>

#include "text_support.h"

namespace {

constexpr int32_t kScreenW = 200;
constexpr int32_t kScreenH = 60;

// Enough distinct CJK characters to go round the whole cache.
std::string ManyCjk(int32_t count, uint32_t first) {
  std::string text;
  for (int32_t i = 0; i < count; i++) text += Utf8(first + static_cast<uint32_t>(i));
  return text;
}

class GlyphRecordTest : public TextSpriteTest {
 protected:
  void SetUp() override {
    TextSpriteTest::SetUp();
    ASSERT_EQ(GfxOpenScreen(kScreenW, kScreenH, 32, "glyphs"), 1);
  }
  // The back buffer after a flip, against the same drawing done on a sprite,
  // which draws at once.
  std::vector<uint32_t> Screen() const {
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < kScreenH; y++)
      for (int32_t x = 0; x < kScreenW; x++) pixels.push_back(ScreenPixel(x, y));
    return pixels;
  }
  template <typename Draw>
  void ExpectSameOnScreenAndSprite(Draw draw) {
    Restart(0);
    draw();
    const std::vector<uint32_t> sprite = Snapshot();
    GfxEndDraw();
    GfxClear(0, 0, 0);
    ASSERT_EQ(GfxBeginDraw(GfxScreenTarget()), 1);
    GfxSetTextTransparent(1);
    draw();
    GfxEndDraw();
    GfxFlip(0);
    EXPECT_EQ(Screen(), sprite);
  }
};

}  // namespace

TEST_F(GlyphRecordTest, GlyphsEvictedBeforeTheFlipShowAsDrawn) {
  GfxFont* cjk = GfxLoadFont(kCjkFile, 10);
  ASSERT_NE(cjk, nullptr);
  const std::string crowd = ManyCjk(4500, 0x4E00);  // more than the cache's slots
  for (uint32_t first : {0x6000u, 0x7000u, 0x6000u}) {
    SCOPED_TRACE(first);
    const std::string shown = ManyCjk(12, first);
    ExpectSameOnScreenAndSprite([&] {
      GfxSetFont(cjk);
      GfxSetTextPos(2, 2);
      GfxDrawText(shown.c_str());
      GfxSetTextPos(-1000000000, 20);  // measured and cached, all off the target
      GfxDrawText(crowd.c_str());
      GfxSetTextPos(2, 30);
      GfxDrawText(shown.c_str());
    });
  }
  GfxFreeFont(cjk);
}

TEST_F(GlyphRecordTest, AFontFreedBeforeTheFlipShowsAsDrawn) {
  for (int round = 0; round < 2; round++) {
    SCOPED_TRACE(round);
    ExpectSameOnScreenAndSprite([] {
      GfxFont* mono = GfxLoadFont(kMonoFile, 18);
      GfxSetFont(mono);
      GfxSetTextPos(3, 3);
      GfxDrawText("Freed \xD0\x96\xCE\xA9\xE4\xB8\xAD");
      GfxFreeFont(mono);
      GfxDrawText(" default");
    });
  }
}

TEST_F(GlyphRecordTest, SteadyTextFramesAllocateNothing) {
  const std::string text =
      "Latin \xD0\x9A\xD0\xB8\xD1\x80 \xCE\x93\xCE\xB5 \xE2\x82\xAC "
      "\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80 \x01";
  GfxFont* mono = GfxLoadFont(kMonoFile, 14);
  ASSERT_NE(mono, nullptr);
  auto frame = [&](int i) {
    GfxFlip(0);
    GfxClear(0, 0, i & 0x3F);
    GfxBeginDraw(GfxScreenTarget());
    GfxSetTextPos(i % 7, 4);
    GfxDrawText(text.c_str());
    GfxSetFont(mono);
    GfxSetTextPos(2, 24);
    GfxDrawText(text.c_str());
    GfxTextOffsetAt(text.c_str(), i);
    GfxEndDraw();
  };
  frame(0);
  const int64_t ours = TestTotalAllocations(), sdl = TestSdlAllocations();
  for (int i = 1; i <= 50; i++) frame(i);
  EXPECT_EQ(TestTotalAllocations(), ours);
  EXPECT_EQ(TestSdlAllocations(), sdl);
  GfxFreeFont(mono);
}
