// A theme's slice drawn over a rectangle: the fill first, then the image cut
// in nine, its corners kept, its edges and middle stretched or tiled, its
// borders shrunk in proportion where the rectangle is too small for them.
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "manager_fixture.h"
#include "tests/color_text.h"
#include "vantrel/theme.h"

namespace {

constexpr uint32_t kUnder = 0x203040;
constexpr uint32_t kFill = 0x0C0B0A;
constexpr int32_t kWidth = 40;
constexpr int32_t kHeight = 30;

// The image: a 7 x 6 rectangle at (2, 1) of a 10 x 9 sprite, its borders 2
// left, 1 top, 1 right and 2 bottom, so its middle is 4 x 3. Every pixel
// differs, and one of the middle is the key.
constexpr int32_t kImageWidth = 10, kImageHeight = 9;
constexpr int32_t kRectX = 2, kRectY = 1, kRectWidth = 7, kRectHeight = 6;
constexpr int32_t kLeft = 2, kTop = 1, kRight = 1, kBottom = 2;
constexpr int32_t kKeyX = kRectX + 3, kKeyY = kRectY + 2;

uint32_t ImagePixel(int64_t x, int64_t y) {
  if (x == kKeyX && y == kKeyY) return 0;
  return 0x100000u + 0x001000u * static_cast<uint32_t>(y) + 0x11u * static_cast<uint32_t>(x);
}

// One axis of the rules: a run of the image with its two borders, laid over
// a run of room pixels.
struct AxisRule {
  int64_t size, lead, trail;
};

struct Place {
  int band;        // 0 the first border, 1 the middle, 2 the last border
  int64_t offset;  // from the start of the band on the rectangle
};

// The borders as drawn: shrunk in proportion, rounded down for the first,
// when the room is smaller than both together.
void Borders(const AxisRule& a, int64_t room, int64_t& lead, int64_t& trail) {
  lead = a.lead;
  trail = a.trail;
  if (lead + trail <= room) return;
  lead = a.lead * room / (a.lead + a.trail);
  trail = room - lead;
}

Place PlaceOf(const AxisRule& a, int64_t room, int64_t i) {
  int64_t lead = 0, trail = 0;
  Borders(a, room, lead, trail);
  if (i < lead) return {0, i};
  if (i >= room - trail) return {2, i - (room - trail)};
  return {1, i - lead};
}

// The nearest source pixel when a run of from pixels is stretched over to.
int64_t Stretched(int64_t i, int64_t from, int64_t to) {
  return static_cast<int64_t>(std::floor((static_cast<double>(i) + 0.5) * from / to));
}

// Where in the image's run a pixel of the band comes from.
int64_t SourceOf(const AxisRule& a, int64_t room, Place p, bool tiled) {
  int64_t lead = 0, trail = 0;
  Borders(a, room, lead, trail);
  const int64_t middle = a.size - a.lead - a.trail;
  if (p.band == 0) return Stretched(p.offset, a.lead, lead);
  if (p.band == 2) return a.size - a.trail + Stretched(p.offset, a.trail, trail);
  if (tiled) return a.lead + p.offset % middle;
  return a.lead + Stretched(p.offset, middle, room - lead - trail);
}

struct Look {
  int32_t edges, middle;
  bool fill;
};

struct Rect {
  int64_t x, y, width, height;
};

// What the target shows at (px, py) once the slice is drawn over r, from
// the nine-slice rules alone.
uint32_t Expected(const Look& look, const Rect& r, int32_t px, int32_t py) {
  if (px < r.x || py < r.y || px >= r.x + r.width || py >= r.y + r.height) return kUnder;
  const AxisRule across{kRectWidth, kLeft, kRight}, down{kRectHeight, kTop, kBottom};
  const Place h = PlaceOf(across, r.width, px - r.x), v = PlaceOf(down, r.height, py - r.y);
  const uint32_t under = look.fill ? kFill : kUnder;
  const bool middle = h.band == 1 && v.band == 1;
  if (middle && look.middle == ThemeHollow) return under;
  const bool tiled = middle ? look.middle == ThemeTile : look.edges == ThemeTile;
  const int64_t sx = SourceOf(across, r.width, h, tiled && h.band == 1);
  const int64_t sy = SourceOf(down, r.height, v, tiled && v.band == 1);
  const uint32_t pixel = ImagePixel(kRectX + sx, kRectY + sy);
  return pixel == 0 ? under : pixel;
}

class ThemeDrawingTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    image_ = GfxCreateSprite(kImageWidth, kImageHeight);
    target_ = GfxCreateSprite(kWidth, kHeight);
    ASSERT_NE(image_, nullptr);
    ASSERT_NE(target_, nullptr);
    ASSERT_EQ(GfxBeginDraw(GfxSpriteTarget(image_)), 1);
    for (int32_t y = 0; y < kImageHeight; y++)
      for (int32_t x = 0; x < kImageWidth; x++) GfxPlot(x, y, ImagePixel(x, y));
    GfxEndDraw();
  }
  void TearDown() override {
    GfxFreeSprite(image_);
    GfxFreeSprite(target_);
    ManagerTest::TearDown();
  }
  ThemeSlice Slice(const Look& look) const {
    ThemeSlice s{};
    s.image = image_;
    s.x = kRectX;
    s.y = kRectY;
    s.width = kRectWidth;
    s.height = kRectHeight;
    s.left = kLeft;
    s.top = kTop;
    s.right = kRight;
    s.bottom = kBottom;
    s.edges = look.edges;
    s.middle = look.middle;
    s.hasFill = look.fill ? 1 : 0;
    s.fill = kFill;
    return s;
  }
  // Begins drawing on the target, filled with kUnder.
  void Begin() {
    ASSERT_EQ(GfxBeginDraw(GfxSpriteTarget(target_)), 1);
    GfxFillRect(0, 0, kWidth, kHeight, kUnder);
  }
  ::testing::AssertionResult Shows(const Look& look, const Rect& r) const {
    for (int32_t py = 0; py < kHeight; py++) {
      for (int32_t px = 0; px < kWidth; px++) {
        const uint32_t want = Expected(look, r, px, py);
        const uint32_t got = GfxReadPixel(target_, px, py);
        if (got != want) {
          return ::testing::AssertionFailure()
                 << "pixel " << px << "," << py << " is " << Hex(got) << ", not " << Hex(want);
        }
      }
    }
    return ::testing::AssertionSuccess();
  }
  GfxSprite image_ = nullptr;
  GfxSprite target_ = nullptr;
};

const Look kLooks[] = {
    {ThemeStretch, ThemeStretch, false}, {ThemeStretch, ThemeTile, false},
    {ThemeTile, ThemeStretch, false},    {ThemeTile, ThemeTile, false},
    {ThemeStretch, ThemeHollow, false},  {ThemeTile, ThemeHollow, false},
    {ThemeStretch, ThemeStretch, true},  {ThemeTile, ThemeTile, true},
    {ThemeStretch, ThemeHollow, true},
};

const Rect kRects[] = {
    {3, 2, 20, 17},  // bigger: the tiles across end 1 pixel into one, down 2 into one
    {5, 4, 7, 6},    // the image's own size
    {1, 1, 25, 4},   // wide and low: the middle row 1 pixel high
    {2, 3, 2, 2},    // smaller than the borders both ways: they shrink until they meet
    {4, 4, 3, 1},    // as wide as the borders, too low for them
    {6, 2, 1, 10},   // too narrow: the last border alone across, the first rounds to none
    {-6, -3, 20, 17},
    {33, 26, 20, 17},  // cut by the target's edges
    {-1000000000, -1000000000, INT32_MAX, INT32_MAX},
};

}  // namespace

TEST_F(ThemeDrawingTest, SlicesFollowTheNineSliceRulesAtEverySize) {
  for (const Look& look : kLooks) {
    const ThemeSlice slice = Slice(look);
    for (const Rect& r : kRects) {
      Begin();
      EXPECT_EQ(DrawThemeSlice(&slice, static_cast<int32_t>(r.x), static_cast<int32_t>(r.y),
                               static_cast<int32_t>(r.width), static_cast<int32_t>(r.height)),
                1);
      GfxEndDraw();
      EXPECT_TRUE(Shows(look, r)) << "edges " << look.edges << " middle " << look.middle << " fill "
                                  << look.fill << " over " << r.x << "," << r.y << " " << r.width
                                  << "x" << r.height;
    }
  }
}

// The program's clip holds for the slice, and still holds after it.
TEST_F(ThemeDrawingTest, KeepsToTheClipAndLeavesItAsItWas) {
  const Look look{ThemeTile, ThemeTile, true};
  const ThemeSlice slice = Slice(look);
  const Rect r{3, 2, 20, 17};
  Begin();
  GfxSetClip(6, 5, 9, 8);
  EXPECT_EQ(DrawThemeSlice(&slice, 3, 2, 20, 17), 1);
  GfxFillRect(0, 0, 4, kHeight, 0x00FF00);
  GfxEndDraw();
  for (int32_t py = 0; py < kHeight; py++) {
    for (int32_t px = 0; px < kWidth; px++) {
      const bool clipped = px >= 6 && py >= 5 && px < 15 && py < 13;
      ASSERT_EQ(GfxReadPixel(target_, px, py), clipped ? Expected(look, r, px, py) : kUnder)
          << px << "," << py;
    }
  }
}

TEST_F(ThemeDrawingTest, SmoothSamplingScalesAsTheSpriteCallDoes) {
  ThemeSlice slice = Slice({ThemeStretch, ThemeStretch, false});
  slice.left = slice.top = slice.right = slice.bottom = 0;
  slice.smooth = 1;
  GfxSprite direct = GfxCreateSprite(kWidth, kHeight);
  ASSERT_EQ(GfxBeginDraw(GfxSpriteTarget(direct)), 1);
  GfxFillRect(0, 0, kWidth, kHeight, kUnder);
  GfxDrawSpriteScaled(image_, kRectX, kRectY, kRectWidth, kRectHeight, 2, 3, 23, 19,
                      GfxScaleSmooth | GfxScaleKeyed);
  GfxEndDraw();
  Begin();
  EXPECT_EQ(DrawThemeSlice(&slice, 2, 3, 23, 19), 1);
  GfxEndDraw();
  for (int32_t py = 0; py < kHeight; py++)
    for (int32_t px = 0; px < kWidth; px++)
      ASSERT_EQ(GfxReadPixel(target_, px, py), GfxReadPixel(direct, px, py)) << px << "," << py;
  EXPECT_NE(GfxReadPixel(target_, 10, 10), GfxReadPixel(target_, 11, 10)) << "not one color";
  GfxFreeSprite(direct);
}

// A middle of one pixel tiled over the largest rectangle draws only the
// tiles the target can show, so it ends at once.
TEST_F(ThemeDrawingTest, TilesOnlyWhatCanShow) {
  ThemeSlice slice = Slice({ThemeTile, ThemeTile, false});
  slice.width = slice.height = 3;
  slice.left = slice.top = slice.right = slice.bottom = 1;
  Begin();
  EXPECT_EQ(DrawThemeSlice(&slice, INT32_MIN / 2, INT32_MIN / 2, INT32_MAX, INT32_MAX), 1);
  GfxEndDraw();
  EXPECT_EQ(GfxReadPixel(target_, 0, 0), ImagePixel(kRectX + 1, kRectY + 1));
  EXPECT_EQ(GfxReadPixel(target_, kWidth - 1, kHeight - 1), ImagePixel(kRectX + 1, kRectY + 1));
}

TEST_F(ThemeDrawingTest, AFillAloneAndWhatIsRefused) {
  ThemeSlice fillOnly{};
  fillOnly.hasFill = 1;
  fillOnly.fill = kFill;
  Begin();
  EXPECT_EQ(DrawThemeSlice(&fillOnly, 4, 5, 6, 7), 1);
  EXPECT_EQ(DrawThemeSlice(nullptr, 0, 0, 9, 9), 0);
  EXPECT_EQ(DrawThemeSlice(&fillOnly, 0, 0, 0, 9), 0);
  EXPECT_EQ(DrawThemeSlice(&fillOnly, 0, 0, 9, -1), 0);
  // Slices a program made up, which no theme file could give.
  const ThemeSlice good = Slice({ThemeStretch, ThemeStretch, true});
  ThemeSlice bad[7] = {good, good, good, good, good, good, good};
  bad[0].x = kImageWidth - kRectWidth + 1;  // past the image's right edge
  bad[1].y = -1;
  bad[2].width = 0;
  bad[3].left = -1;
  bad[4].left = kRectWidth;  // left + right wider than the rectangle
  bad[5].bottom = kRectHeight;
  bad[6].height = INT32_MAX;
  for (const ThemeSlice& s : bad) EXPECT_EQ(DrawThemeSlice(&s, 0, 0, 30, 20), 0);
  GfxEndDraw();
  EXPECT_EQ(DrawThemeSlice(&fillOnly, 0, 0, 9, 9), 0) << "no begun target";
  for (int32_t py = 0; py < kHeight; py++) {
    for (int32_t px = 0; px < kWidth; px++) {
      const bool filled = px >= 4 && py >= 5 && px < 10 && py < 12;
      ASSERT_EQ(GfxReadPixel(target_, px, py), filled ? kFill : kUnder) << px << "," << py;
    }
  }
}
