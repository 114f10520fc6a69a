// Text: where it lands, its color, opaque and transparent modes, the text
// state that GfxBeginDraw resets, and text far longer than what shows.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "platform_fixture.h"

namespace {

constexpr int32_t kW = 120;
constexpr int32_t kH = 40;
constexpr uint32_t kPaper = 0x404040;
constexpr int32_t kTitleBar = 18;

struct Box {
  int32_t left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;  // inclusive
  bool Empty() const { return right < 0; }
};

class TextTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    sprite_ = GfxCreateSprite(kW, kH);
    ASSERT_NE(sprite_, nullptr);
    Restart();
  }
  void TearDown() override {
    GfxFreeSprite(sprite_);
    PlatformTest::TearDown();
  }
  // Paper-colored target, freshly begun.
  void Restart() {
    ASSERT_EQ(GfxBeginDraw(GfxSpriteTarget(sprite_)), 1);
    GfxFillRect(0, 0, kW, kH, kPaper);
  }
  uint32_t At(int32_t x, int32_t y) const { return GfxReadPixel(sprite_, x, y); }
  // The box of all pixels that are neither paper nor the given background.
  Box Changed(uint32_t background) const {
    Box box;
    for (int32_t y = 0; y < kH; y++)
      for (int32_t x = 0; x < kW; x++) {
        if (At(x, y) == kPaper || At(x, y) == background) continue;
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
               std::max(box.bottom, y)};
      }
    return box;
  }
  int32_t Count(uint32_t color) const {
    int32_t n = 0;
    for (int32_t y = 0; y < kH; y++)
      for (int32_t x = 0; x < kW; x++) n += At(x, y) == color;
    return n;
  }
  std::vector<uint32_t> Snapshot() const {
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < kH; y++)
      for (int32_t x = 0; x < kW; x++) pixels.push_back(At(x, y));
    return pixels;
  }
  GfxSprite sprite_ = nullptr;
};

}  // namespace

TEST_F(TextTest, TransparentTextDrawsGlyphPixelsFromThePosition) {
  GfxSetTextTransparent(1);
  GfxSetTextColor(255, 0, 0);
  GfxSetTextPos(10, 5);
  GfxDrawText("Hg");
  Box glyphs = Changed(kPaper);
  ASSERT_FALSE(glyphs.Empty());
  EXPECT_GE(glyphs.left, 10);
  EXPECT_GE(glyphs.top, 5);
  EXPECT_LT(glyphs.left, 10 + 4);  // the H's stem sits at the start of its cell
  EXPECT_LT(glyphs.bottom, 5 + kTitleBar);
  EXPECT_GT(Count(0x0000FF), 0);  // fully covered pixels are exactly the color
  EXPECT_EQ(Count(0x000000), 0);  // no background box
  for (int32_t y = glyphs.top; y <= glyphs.bottom; y++)
    for (int32_t x = glyphs.left; x <= glyphs.right; x++) {
      uint32_t p = At(x, y);
      if (p == kPaper) continue;
      EXPECT_GE(p & 0xFF, (p >> 8) & 0xFF) << "blended towards red at " << x << "," << y;
    }
}

TEST_F(TextTest, OpaqueTextFillsItsCellWithBlack) {
  GfxSetTextPos(10, 5);
  GfxDrawText("H");                 // default state: opaque white
  EXPECT_EQ(At(10, 5), 0x000000u);  // the H leaves its top-left corner empty
  EXPECT_EQ(At(9, 5), kPaper);
  EXPECT_EQ(At(10, 4), kPaper);
  EXPECT_GT(Count(0xFFFFFF), 0);
  Box cell = Changed(0xFFFFFF);
  EXPECT_EQ(cell.left, 10);
  EXPECT_EQ(cell.top, 5);
  EXPECT_LT(cell.bottom, 5 + kTitleBar);
}

TEST_F(TextTest, BeginDrawResetsTheTextState) {
  GfxSetTextTransparent(1);
  GfxSetTextColor(0, 0, 255);
  GfxSetTextPos(60, 20);
  Restart();
  GfxDrawText("H");
  EXPECT_EQ(At(0, 0), 0x000000u);  // opaque, at (0, 0)
  EXPECT_GT(Count(0xFFFFFF), 0);   // white
  EXPECT_EQ(Count(0xFF0000), 0);
}

TEST_F(TextTest, PositionMovesPastTheText) {
  GfxDrawText("Ab");
  GfxDrawText("Cd");
  std::vector<uint32_t> piecewise = Snapshot();
  Restart();
  GfxDrawText("AbCd");
  EXPECT_EQ(Snapshot(), piecewise);
  Box box = Changed(0);
  EXPECT_GT(box.right, 20);
}

TEST_F(TextTest, NullAndEmptyTextDrawNothingAndKeepThePosition) {
  GfxDrawText(nullptr);
  GfxDrawText("");
  EXPECT_EQ(Count(kPaper), kW * kH);
  GfxDrawText("H");
  std::vector<uint32_t> once = Snapshot();
  Restart();
  GfxDrawText("");
  GfxDrawText("H");
  EXPECT_EQ(Snapshot(), once);
}

TEST_F(TextTest, UnusualCharactersStayInsideTheLine) {
  const char* texts[] = {"\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                         "\xFF\xFE",          "a\xC3",        "\xE2\x82",
                         "\x01\x7F",          "\xC2\xA0|"};
  for (const char* text : texts) {
    Restart();
    GfxSetTextPos(2, 3);
    GfxDrawText(text);
    Box box = Changed(kPaper);
    ASSERT_FALSE(box.Empty()) << text;
    EXPECT_GE(box.left, 2);
    EXPECT_GE(box.top, 3);
    EXPECT_LT(box.bottom, 3 + kTitleBar);
  }
}

TEST_F(TextTest, TextAtTheEdgesIsClipped) {
  GfxSetTextPos(INT32_MAX - 2, 0);
  GfxDrawText("WWWW");
  GfxDrawText("WWWW");  // the position saturates instead of wrapping round
  EXPECT_EQ(Count(kPaper), kW * kH);
  const int32_t positions[][2] = {
      {-5, -5}, {kW - 3, kH - 3}, {INT32_MIN, 0}, {INT32_MAX, INT32_MAX}, {0, INT32_MIN}};
  for (const auto& at : positions) {
    GfxSetTextPos(at[0], at[1]);
    GfxDrawText("Wide text Wg");
  }
  EXPECT_EQ(At(kW - 4, kH - 4), kPaper);
  EXPECT_EQ(At(kW - 3, kH - 3), 0x000000u);
}

namespace {

// A page of text with no NUL, followed by a page that cannot be read: drawing
// it faults unless the drawing stops reading once nothing more shows.
class GuardedText {
 public:
  GuardedText() {
    size_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* block =
        mmap(nullptr, 2 * size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return;
    base_ = static_cast<char*>(block);
    std::memset(base_, 'W', size_);
    if (mprotect(base_ + size_, size_, PROT_NONE) != 0) Release();
  }
  ~GuardedText() { Release(); }
  const char* text() const { return base_; }

 private:
  void Release() {
    if (base_) munmap(base_, 2 * size_);
    base_ = nullptr;
  }
  size_t size_ = 0;
  char* base_ = nullptr;
};

}  // namespace

TEST_F(TextTest, TextFarPastTheRightEdgeDrawsAsItsVisiblePart) {
  std::string huge;
  while (huge.size() < 4u << 20) huge += "Wide text Wg \xC3\xA9 ";
  const std::string visible = huge.substr(0, 100);  // already past the edge from anywhere below
  GuardedText guarded;
  ASSERT_NE(guarded.text(), nullptr);
  const struct {
    const char* name;
    int32_t transparent, x, y;
  } cases[] = {
      {"opaque", 0, 0, 3},
      {"transparent", 1, 0, 3},
      {"left of the target", 0, -40, 10},
      {"near the edge", 0, kW - 5, 0},
      {"past the edge", 1, kW, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto draw = [&](const char* text) {
      Restart();
      GfxSetTextTransparent(c.transparent);
      GfxSetTextPos(c.x, c.y);
      GfxDrawText(text);
      GfxDrawText("H");  // after it: nothing more shows on this line
      return Snapshot();
    };
    const std::vector<uint32_t> expected = draw(visible.c_str());
    EXPECT_EQ(draw(huge.c_str()), expected);
    EXPECT_EQ(draw(guarded.text()), draw(std::string(100, 'W').c_str()));
  }
}

// Where a wrapped line breaks: as many characters as fit, at least one, up
// to a newline; the text past the break is not read, however long it is.
TEST_F(TextTest, FittingStopsWhereTheLineStopsFitting) {
  const int32_t w = GfxTextWidth("W");
  ASSERT_GT(w, 2);
  const struct {
    const char* text;
    int32_t width, fit;
  } cases[] = {
      {"", 100, 0},           {"\nWW", 100, 0},
      {"WWW", 3 * w, 3},      {"WWWW", 3 * w, 3},
      {"WWWW", 3 * w - 1, 2}, {"WW\nWW", INT32_MAX, 2},
      {"WWWW", 0, 1},                                              // at least one character
      {"WWWW", INT32_MIN, 1}, {"\xE2\x82\xAC\xE2\x82\xAC", 1, 3},  // whole characters
  };
  for (const auto& c : cases) EXPECT_EQ(GfxTextFit(c.text, c.width), c.fit) << c.text;
  EXPECT_EQ(GfxTextFit(nullptr, 100), 0);
  GuardedText guarded;
  ASSERT_NE(guarded.text(), nullptr);
  EXPECT_EQ(GfxTextFit(guarded.text(), 5 * w), 5);
}
