// What the text tests share: font files the build installs, UTF-8 from code
// points, and a sprite to draw text on and read back.
#pragma once

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "platform_fixture.h"

inline constexpr const char* kSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kMonoFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
inline constexpr const char* kCjkFile = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

inline std::string Utf8(uint32_t code) {
  std::string s;
  if (code < 0x80) {
    s += static_cast<char>(code);
  } else if (code < 0x800) {
    s += static_cast<char>(0xC0 | code >> 6);
    s += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    s += static_cast<char>(0xE0 | code >> 12);
    s += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | code >> 18);
    s += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    s += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (code & 0x3F));
  }
  return s;
}

// Lit pixels: those that differ from the paper.
struct Ink {
  int32_t left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;  // inclusive
  int32_t count = 0;
  bool Empty() const { return count == 0; }
};

class TextSpriteTest : public PlatformTest {
 protected:
  static constexpr int32_t kW = 200;
  static constexpr int32_t kH = 60;
  void SetUp() override {
    PlatformTest::SetUp();
    sprite_ = GfxCreateSprite(kW, kH);
    ASSERT_NE(sprite_, nullptr);
    Restart(0);
  }
  void TearDown() override {
    GfxFreeSprite(sprite_);
    PlatformTest::TearDown();
  }
  // The sprite filled with paper and begun again: white transparent text.
  void Restart(uint32_t paper) {
    paper_ = paper;
    ASSERT_EQ(GfxBeginDraw(GfxSpriteTarget(sprite_)), 1);
    GfxFillRect(0, 0, kW, kH, paper);
    GfxSetTextTransparent(1);
  }
  uint32_t At(int32_t x, int32_t y) const { return GfxReadPixel(sprite_, x, y); }
  Ink Lit() const {
    Ink ink;
    for (int32_t y = 0; y < kH; y++)
      for (int32_t x = 0; x < kW; x++) {
        if (At(x, y) == paper_) continue;
        ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x),
               std::max(ink.bottom, y), ink.count + 1};
      }
    return ink;
  }
  std::vector<uint32_t> Snapshot() const {
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < kH; y++)
      for (int32_t x = 0; x < kW; x++) pixels.push_back(At(x, y));
    return pixels;
  }
  // The picture of text drawn white and transparent at (x, y) on black.
  std::vector<uint32_t> Picture(const char* text, int32_t x = 4, int32_t y = 4,
                                GfxFont* font = nullptr) {
    Restart(0);
    GfxSetFont(font);
    GfxSetTextPos(x, y);
    GfxDrawText(text);
    return Snapshot();
  }
  GfxSprite sprite_ = nullptr;
  uint32_t paper_ = 0;
};
