// Drawing on a scaled sprite, and a scaled sprite on the screen: every shape
// is placed in units and covers all the pixels of the units it covers, so a
// scaled sprite shows what a plain sprite of as many pixels as it has units
// shows, each unit spread over its pixels. The reference pictures here come
// from the plain drawing and the unit-to-pixel rule alone.
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "tests/color_text.h"
#include "text_support.h"

namespace {

constexpr int32_t kScales[] = {4, 6, 8, 5, 16};
constexpr uint32_t kUnder = 0x203040;
// Odd sizes, so that at 5 and 6 quarters the last unit reaches past its
// share of the pixels.
constexpr int32_t kUnitsWide = 13;
constexpr int32_t kUnitsHigh = 9;

int64_t FloorDiv(int64_t a, int64_t b) { return static_cast<int64_t>(std::floor(double(a) / b)); }

// The pixel where unit u of a grid of q quarters starts.
int64_t Start(int64_t u, int32_t q) { return FloorDiv(u * q, 4); }

// The unit of that grid whose pixels hold the pixel, found by the rule.
int64_t UnitOn(int64_t pixel, int32_t q) {
  int64_t u = FloorDiv(pixel * 4, q);
  while (Start(u + 1, q) <= pixel) u++;
  while (Start(u, q) > pixel) u--;
  return u;
}

// On a sprite the last unit also takes the pixels up to its edge.
int64_t UnitOf(int64_t pixel, int32_t q, int32_t units) {
  return std::min<int64_t>(UnitOn(pixel, q), units - 1);
}

// A sprite's pixels across: its units' far edge, rounded up.
int64_t PixelsOf(int32_t units, int32_t q) { return (int64_t{units} * q + 3) / 4; }

// A unit edge of a sprite of that many units; the far edge is the sprite's.
int64_t EdgeOf(int64_t u, int32_t q, int32_t units) {
  return u >= units ? Start(u, q) + PixelsOf(units, q) - Start(units, q) : Start(u, q);
}

// The scaled sprite shows the plain one, each of whose pixels is a unit.
::testing::AssertionResult SpreadsUnits(GfxSprite scaled, GfxSprite plain) {
  const int32_t q = GfxSpriteScale(scaled);
  const int32_t w = GfxSpriteWidth(scaled), h = GfxSpriteHeight(scaled);
  if (GfxSpritePixelWidth(scaled) != PixelsOf(w, q) ||
      GfxSpritePixelHeight(scaled) != PixelsOf(h, q))
    return ::testing::AssertionFailure() << "the sprite is not ceil(units * q / 4) pixels";
  for (int32_t py = 0; py < GfxSpritePixelHeight(scaled); py++) {
    for (int32_t px = 0; px < GfxSpritePixelWidth(scaled); px++) {
      const int64_t ux = UnitOf(px, q, w), uy = UnitOf(py, q, h);
      const uint32_t want = GfxReadPixel(plain, static_cast<int32_t>(ux), static_cast<int32_t>(uy));
      const uint32_t got = GfxReadPixel(scaled, px, py);
      if (got != want) {
        return ::testing::AssertionFailure()
               << "q " << q << ": pixel " << px << "," << py << " of unit " << ux << "," << uy
               << " is " << Hex(got) << ", not " << Hex(want);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

struct DrawArea {
  int32_t x = -1, y = -1, width = -1, height = -1;
  bool operator==(const DrawArea&) const = default;
};

DrawArea AskDrawArea() {
  DrawArea a;
  EXPECT_EQ(GfxGetDrawArea(&a.x, &a.y, &a.width, &a.height), 1);
  return a;
}

// Drawing in units, with every edge the clipping has: the target's, the
// clip's, the limit's, and far beyond int32 sums. Where each leaves the draw
// area is asked too.
struct DrawCase {
  const char* name;
  void (*draw)(GfxSprite self);
};

const DrawCase kDrawCases[] = {
    {"fills",
     [](GfxSprite) {
       GfxFillRect(1, 1, 4, 3, 0x0000FF);
       GfxFillRect(-3, -2, 5, 4, 0x00FF00);
       GfxFillRect(10, 6, 100, 100, 0xFF0000);
       GfxFillRect(INT32_MIN, 4, INT32_MAX, 1, 0xFFFF00);  // ends just before 0
       GfxFillRect(7, INT32_MIN, 1, INT32_MAX, 0x00FFFF);
       GfxFillRect(-100, 5, INT32_MAX, 1, 0xFF00FF);
       GfxFillRect(12, 8, 1, 1, 0x808080);  // the last unit, reaching the edge
       GfxFillRect(2, 2, 0, 5, 0xFFFFFF);   // no area
       GfxFillRect(2, 2, 5, -1, 0xFFFFFF);
       GfxFillRect(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, 0xFFFFFF);
     }},
    {"straight lines",
     [](GfxSprite) {
       GfxLine(0, 0, 13, 0, 0x0000FF);
       GfxLine(12, 8, -13, 0, 0x00FF00);
       GfxLine(3, -5, 0, 20, 0xFF0000);
       GfxLine(12, 7, 0, -3, 0xFFFF00);
       GfxLine(INT32_MIN, 4, INT32_MAX, 0, 0x00FFFF);
       GfxLine(5, INT32_MAX, 0, INT32_MIN, 0xFF00FF);
       GfxLine(8, 2, 1, 0, 0x808080);
     }},
    {"slanted lines",
     [](GfxSprite) {
       GfxLine(0, 0, 12, 8, 0x0000FF);
       GfxLine(12, 0, -12, 8, 0x00FF00);
       GfxLine(2, 8, 3, -8, 0xFF0000);
       GfxLine(-20, -10, 40, 25, 0xFFFF00);
       GfxLine(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 0x00FFFF);
       GfxLine(INT32_MAX, 0, INT32_MIN, 7, 0xFF00FF);
       GfxLine(11, 1, 1, 1, 0x808080);
     }},
    {"plots",
     [](GfxSprite) {
       GfxPlot(0, 0, 0x0000FF);
       GfxPlot(12, 0, 0x00FF00);
       GfxPlot(0, 8, 0xFF0000);
       GfxPlot(12, 8, 0xFFFF00);
       GfxPlot(5, 4, 0x00FFFF);
       for (const int32_t far : {-1, 13, INT32_MIN, INT32_MAX}) {
         GfxPlot(far, 3, 0xFFFFFF);
         GfxPlot(3, far, 0xFFFFFF);
       }
     }},
    {"a clip",
     [](GfxSprite) {
       GfxSetClip(2, 1, 7, 5);
       GfxFillRect(0, 0, 13, 9, 0x0000FF);
       GfxLine(0, 0, 13, 9, 0x00FF00);
       GfxPlot(1, 1, 0xFF0000);
       GfxPlot(8, 5, 0xFF0000);
     }},
    {"a clip past the edges",
     [](GfxSprite) {
       GfxSetClip(-5, 6, 100, 100);
       GfxFillRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 0x0000FF);
       GfxFillRect(-10, -10, 100, 100, 0x00FF00);
     }},
    {"a clip of all int32",
     [](GfxSprite) {
       GfxSetClip(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
       GfxFillRect(0, 0, 13, 9, 0x0000FF);
       GfxSetClip(INT32_MAX, 3, INT32_MAX, 2);
       GfxFillRect(0, 0, 13, 9, 0x00FF00);
     }},
    {"an empty clip",
     [](GfxSprite) {
       GfxSetClip(3, 3, 0, 4);
       GfxFillRect(0, 0, 13, 9, 0x0000FF);
       GfxPlot(3, 3, 0x0000FF);
     }},
    {"a limit",
     [](GfxSprite self) {
       GfxLimitSprite(self, 1, 2, 9, 6);
       GfxFillRect(0, 0, 13, 9, 0x0000FF);
       GfxSetClip(4, 0, 20, 4);
       GfxFillRect(0, 0, 13, 9, 0x00FF00);
       GfxLine(0, 3, 13, 0, 0xFF0000);
     }},
    {"a limit to the far edge",
     [](GfxSprite self) {
       GfxLimitSprite(self, 5, 3, INT32_MAX, INT32_MAX);
       GfxFillRect(0, 0, 13, 9, 0x0000FF);
       GfxLine(0, 0, 13, 9, 0x00FF00);
     }},
    {"a limit that keeps all off",
     [](GfxSprite self) {
       GfxLimitSprite(self, 2, 2, 0, 3);
       GfxFillRect(0, 0, 13, 9, 0x0000FF);
     }},
};

// A target of the test's size at a scale, filled, begun, with the case drawn.
GfxSprite Drawn(const DrawCase& c, int32_t q, DrawArea* area) {
  GfxSprite sprite = GfxCreateScaledSprite(kUnitsWide, kUnitsHigh, q);
  if (!sprite) return nullptr;
  GfxBeginDraw(GfxSpriteTarget(sprite));
  GfxFillRect(0, 0, kUnitsWide, kUnitsHigh, kUnder);
  c.draw(sprite);
  if (area) *area = AskDrawArea();
  GfxEndDraw();
  return sprite;
}

// A pattern of units whose colors all differ, one of them black for the keyed copies.
uint32_t PatternColor(int32_t x, int32_t y) {
  return x == 2 && y == 1 ? 0 : 0x0A0000u * static_cast<uint32_t>(y + 1) + 0x11u * (x + 1) + 0x100;
}

GfxSprite Pattern(int32_t width, int32_t height, int32_t q) {
  GfxSprite sprite = GfxCreateScaledSprite(width, height, q);
  PlotEach(sprite, width, height, PatternColor);
  return sprite;
}

// A rectangle of pixels, from x0, y0 up to x1, y1.
struct Pixels {
  int64_t x0, y0, x1, y1;
  bool Holds(int64_t x, int64_t y) const { return x >= x0 && y >= y0 && x < x1 && y < y1; }
};

// What a sprite of the target's size shows at each pixel.
::testing::AssertionResult Shows(GfxSprite target, uint32_t (*want)(int32_t, int32_t, const void*),
                                 const void* context) {
  for (int32_t py = 0; py < GfxSpritePixelHeight(target); py++)
    for (int32_t px = 0; px < GfxSpritePixelWidth(target); px++) {
      const uint32_t expected = want(px, py, context), got = GfxReadPixel(target, px, py);
      if (got != expected)
        return ::testing::AssertionFailure()
               << "pixel " << px << "," << py << " is " << Hex(got) << ", not " << Hex(expected);
    }
  return ::testing::AssertionSuccess();
}

class ScaledDrawingTest : public PlatformTest {};

}  // namespace

TEST_F(ScaledDrawingTest, ShapesCoverThePixelsOfTheUnitsTheyCover) {
  for (const DrawCase& c : kDrawCases) {
    DrawArea plainArea, scaledArea;
    GfxSprite plain = Drawn(c, 4, &plainArea);
    ASSERT_NE(plain, nullptr);
    for (const int32_t q : kScales) {
      SCOPED_TRACE(::testing::Message() << c.name << " at " << q << " quarters");
      GfxSprite scaled = Drawn(c, q, &scaledArea);
      ASSERT_NE(scaled, nullptr);
      EXPECT_EQ(GfxSpriteScale(scaled), q);
      EXPECT_EQ(GfxSpriteWidth(scaled), kUnitsWide);
      EXPECT_TRUE(SpreadsUnits(scaled, plain));
      EXPECT_TRUE(scaledArea == plainArea)
          << scaledArea.x << "," << scaledArea.y << " " << scaledArea.width << "x"
          << scaledArea.height << ", not " << plainArea.x << "," << plainArea.y << " "
          << plainArea.width << "x" << plainArea.height;
      GfxFreeSprite(scaled);
    }
    GfxFreeSprite(plain);
  }
}

TEST_F(ScaledDrawingTest, DrawScaleIsTheBegunTargetsQuarters) {
  EXPECT_EQ(GfxDrawScale(), 0);
  for (const int32_t q : kScales) {
    GfxSprite sprite = GfxCreateScaledSprite(3, 2, q);
    ASSERT_EQ(GfxBeginDraw(GfxSpriteTarget(sprite)), 1);
    EXPECT_EQ(GfxDrawScale(), q);
    EXPECT_TRUE(AskDrawArea() == (DrawArea{0, 0, 3, 2}));
    GfxEndDraw();
    EXPECT_EQ(GfxDrawScale(), 0);
    GfxFreeSprite(sprite);
  }
}

// A plain picture spread over a grid of whole multiples by the nearest pixel
// is the same drawing done there (text aside, which is rendered anew).
TEST_F(ScaledDrawingTest, APlainPictureOnAWholeMultipleIsTheSameDrawingThere) {
  for (const DrawCase& c : kDrawCases) {
    GfxSprite plain = Drawn(c, 4, nullptr);
    for (const int32_t q : {8, 16}) {
      SCOPED_TRACE(::testing::Message() << c.name << " at " << q << " quarters");
      GfxSprite drawn = Drawn(c, q, nullptr);
      GfxSprite spread = GfxCreateScaledSprite(kUnitsWide, kUnitsHigh, q);
      GfxBeginDraw(GfxSpriteTarget(spread));
      EXPECT_EQ(GfxDrawSpriteOn(plain, 0, 0, 0), 1);
      GfxEndDraw();
      for (int32_t y = 0; y < GfxSpritePixelHeight(drawn); y++)
        for (int32_t x = 0; x < GfxSpritePixelWidth(drawn); x++)
          ASSERT_EQ(GfxReadPixel(spread, x, y), GfxReadPixel(drawn, x, y)) << x << "," << y;
      GfxFreeSprite(drawn);
      GfxFreeSprite(spread);
    }
    GfxFreeSprite(plain);
  }
}

namespace {

// A copy of a sprite onto a sprite, with the clip in the target's units.
struct OnCase {
  int32_t x, y;
  int32_t clipX, clipY, clipWidth, clipHeight;
};
constexpr int32_t kNoClip = INT32_MIN;

const OnCase kOnCases[] = {
    {0, 0, kNoClip, 0, 0, 0},
    {3, 2, kNoClip, 0, 0, 0},
    {-2, -1, kNoClip, 0, 0, 0},           // cut at the top left
    {10, 7, kNoClip, 0, 0, 0},            // at the far edges
    {12, 8, kNoClip, 0, 0, 0},            // in the last unit
    {1, 1, 2, 2, 6, 3},                   // clipped
    {-1, 3, 0, 4, INT32_MAX, INT32_MAX},  // clipped past the far edges
    {INT32_MIN, INT32_MIN, kNoClip, 0, 0, 0},
    {INT32_MAX, 2, kNoClip, 0, 0, 0},
    {4, INT32_MAX - 1, kNoClip, 0, 0, 0},
};

// A sprite placed as a case says on a target of scale q, for the expected pixels.
struct Placed {
  GfxSprite sprite;
  OnCase at;
  int32_t q;
  bool keyed;
};

// The sprite's pixels copied from the first pixel of the unit it is placed at.
uint32_t SameScaleExpected(int32_t px, int32_t py, const void* context) {
  const auto& s = *static_cast<const Placed*>(context);
  const int64_t x0 = EdgeOf(s.at.x, s.q, kUnitsWide), y0 = EdgeOf(s.at.y, s.q, kUnitsHigh);
  const Pixels placed{x0, y0, x0 + GfxSpritePixelWidth(s.sprite),
                      y0 + GfxSpritePixelHeight(s.sprite)};
  if (!placed.Holds(px, py)) return kUnder;
  if (s.at.clipX != kNoClip) {
    const Pixels clip{EdgeOf(s.at.clipX, s.q, kUnitsWide), EdgeOf(s.at.clipY, s.q, kUnitsHigh),
                      EdgeOf(int64_t{s.at.clipX} + s.at.clipWidth, s.q, kUnitsWide),
                      EdgeOf(int64_t{s.at.clipY} + s.at.clipHeight, s.q, kUnitsHigh)};
    if (!clip.Holds(px, py)) return kUnder;
  }
  const uint32_t pixel =
      GfxReadPixel(s.sprite, static_cast<int32_t>(px - x0), static_cast<int32_t>(py - y0));
  return s.keyed && pixel == 0 ? kUnder : pixel;
}

void BeginFilled(GfxSprite target, const OnCase& c) {
  GfxBeginDraw(GfxSpriteTarget(target));
  GfxFillRect(0, 0, kUnitsWide, kUnitsHigh, kUnder);
  if (c.clipX != kNoClip) GfxSetClip(c.clipX, c.clipY, c.clipWidth, c.clipHeight);
}

// Where a sprite of w by h units placed at x, y covers a target's pixels.
Pixels Covered(int32_t x, int32_t y, int32_t w, int32_t h, int32_t q) {
  return {EdgeOf(x, q, kUnitsWide), EdgeOf(y, q, kUnitsHigh), EdgeOf(int64_t{x} + w, q, kUnitsWide),
          EdgeOf(int64_t{y} + h, q, kUnitsHigh)};
}

// The nearest pixel of the sprite to each pixel centre of the units it covers.
uint32_t NearestExpected(int32_t px, int32_t py, const void* context) {
  const auto& s = *static_cast<const Placed*>(context);
  const Pixels dest =
      Covered(s.at.x, s.at.y, GfxSpriteWidth(s.sprite), GfxSpriteHeight(s.sprite), s.q);
  if (!dest.Holds(px, py)) return kUnder;
  if (s.at.clipX != kNoClip &&
      !Covered(s.at.clipX, s.at.clipY, s.at.clipWidth, s.at.clipHeight, s.q).Holds(px, py))
    return kUnder;
  const double u =
      (double(px - dest.x0) + 0.5) * GfxSpritePixelWidth(s.sprite) / double(dest.x1 - dest.x0);
  const double v =
      (double(py - dest.y0) + 0.5) * GfxSpritePixelHeight(s.sprite) / double(dest.y1 - dest.y0);
  const uint32_t pixel = GfxReadPixel(s.sprite, static_cast<int32_t>(std::floor(u)),
                                      static_cast<int32_t>(std::floor(v)));
  return s.keyed && pixel == 0 ? kUnder : pixel;
}

}  // namespace

TEST_F(ScaledDrawingTest, ASpriteOfTheSameScaleIsCopiedFromTheUnitItIsPlacedAt) {
  for (const int32_t q : kScales) {
    GfxSprite pattern = Pattern(5, 4, q);
    GfxSprite target = GfxCreateScaledSprite(kUnitsWide, kUnitsHigh, q);
    for (const OnCase& c : kOnCases) {
      for (const bool keyed : {false, true}) {
        SCOPED_TRACE(::testing::Message()
                     << q << " quarters at " << c.x << "," << c.y << (keyed ? " keyed" : ""));
        BeginFilled(target, c);
        EXPECT_EQ(GfxDrawSpriteOn(pattern, c.x, c.y, keyed), 1);
        GfxEndDraw();
        const Placed s{pattern, c, q, keyed};
        EXPECT_TRUE(Shows(target, SameScaleExpected, &s));
      }
    }
    GfxFreeSprite(pattern);
    GfxFreeSprite(target);
  }
}

TEST_F(ScaledDrawingTest, ASpriteOfAWholeMultipleScaleIsSpreadByTheNearestPixel) {
  const struct {
    int32_t from, to;
  } kPairs[] = {{4, 8}, {8, 4}, {4, 16}, {16, 4}, {8, 16}, {16, 8}, {6, 12}, {5, 10}};
  for (const auto& pair : kPairs) {
    GfxSprite pattern = Pattern(5, 4, pair.from);
    GfxSprite target = GfxCreateScaledSprite(kUnitsWide, kUnitsHigh, pair.to);
    for (const OnCase& c : kOnCases) {
      for (const bool keyed : {false, true}) {
        SCOPED_TRACE(::testing::Message() << pair.from << " onto " << pair.to << " at " << c.x
                                          << "," << c.y << (keyed ? " keyed" : ""));
        BeginFilled(target, c);
        EXPECT_EQ(GfxDrawSpriteOn(pattern, c.x, c.y, keyed), 1);
        GfxEndDraw();
        const Placed s{pattern, c, pair.to, keyed};
        EXPECT_TRUE(Shows(target, NearestExpected, &s));
      }
    }
    GfxFreeSprite(pattern);
    GfxFreeSprite(target);
  }
}

namespace {

struct Solid {
  Pixels covered;
  uint32_t color;
};

uint32_t SolidExpected(int32_t px, int32_t py, const void* context) {
  const auto& s = *static_cast<const Solid*>(context);
  return s.covered.Holds(px, py) ? s.color : kUnder;
}

}  // namespace

// Between scales that are no whole multiples the copy is smooth; one color
// stays that color, over exactly the pixels of the units it covers.
TEST_F(ScaledDrawingTest, ASpriteOfAnotherScaleCoversExactlyItsUnits) {
  const struct {
    int32_t from, to;
  } kPairs[] = {{6, 4}, {4, 6}, {4, 5}, {5, 8}, {16, 6}, {6, 16}, {5, 6}};
  const uint32_t kColor = 0x3366CC;
  for (const auto& pair : kPairs) {
    GfxSprite solid = GfxCreateScaledSprite(5, 3, pair.from);
    GfxBeginDraw(GfxSpriteTarget(solid));
    GfxFillRect(0, 0, 5, 3, kColor);
    GfxEndDraw();
    GfxSprite target = GfxCreateScaledSprite(kUnitsWide, kUnitsHigh, pair.to);
    for (const OnCase& c : kOnCases) {
      if (c.clipX != kNoClip) continue;
      SCOPED_TRACE(::testing::Message()
                   << pair.from << " onto " << pair.to << " at " << c.x << "," << c.y);
      BeginFilled(target, c);
      EXPECT_EQ(GfxDrawSpriteOn(solid, c.x, c.y, 0), 1);
      GfxEndDraw();
      const Solid s{Covered(c.x, c.y, 5, 3, pair.to), GfxReadPixel(solid, 0, 0)};
      EXPECT_TRUE(Shows(target, SolidExpected, &s));
    }
    // A keyed sprite all of the key draws nothing.
    GfxSprite key = GfxCreateScaledSprite(5, 3, pair.from);
    BeginFilled(target, kOnCases[0]);
    EXPECT_EQ(GfxDrawSpriteOn(key, 1, 1, 1), 1);
    GfxEndDraw();
    const Solid none{{0, 0, 0, 0}, 0};
    EXPECT_TRUE(Shows(target, SolidExpected, &none));
    GfxFreeSprite(key);
    GfxFreeSprite(solid);
    GfxFreeSprite(target);
  }
}

// The source rectangle is in the sprite's units and the destination in the
// target's: a rectangle of units copied onto as many units of the same
// scale is that rectangle's pixels, and onto twice as many at a plain scale
// of half the quarters, the same again.
TEST_F(ScaledDrawingTest, ScaledCopiesTakeTheirRectanglesInUnits) {
  for (const int32_t q : {8, 16}) {
    GfxSprite pattern = Pattern(5, 4, q);
    GfxSprite same = GfxCreateScaledSprite(kUnitsWide, kUnitsHigh, q);
    GfxSprite half = GfxCreateScaledSprite(2 * kUnitsWide, 2 * kUnitsHigh, q / 2);
    GfxBeginDraw(GfxSpriteTarget(same));
    GfxFillRect(0, 0, kUnitsWide, kUnitsHigh, kUnder);
    EXPECT_EQ(GfxDrawSpriteScaled(pattern, 1, 1, 3, 2, 4, 5, 3, 2, 0), 1);
    GfxEndDraw();
    GfxBeginDraw(GfxSpriteTarget(half));
    GfxFillRect(0, 0, 2 * kUnitsWide, 2 * kUnitsHigh, kUnder);
    EXPECT_EQ(GfxDrawSpriteScaled(pattern, 1, 1, 3, 2, 8, 10, 6, 4, 0), 1);
    GfxEndDraw();
    for (int32_t y = 0; y < GfxSpritePixelHeight(same); y++)
      for (int32_t x = 0; x < GfxSpritePixelWidth(same); x++) {
        const bool inside = x >= 4 * q / 4 && x < 7 * q / 4 && y >= 5 * q / 4 && y < 7 * q / 4;
        const uint32_t want = inside ? GfxReadPixel(pattern, x - 3 * q / 4, y - 4 * q / 4) : kUnder;
        ASSERT_EQ(GfxReadPixel(same, x, y), want) << q << ": " << x << "," << y;
        ASSERT_EQ(GfxReadPixel(half, x, y), want) << q << ": " << x << "," << y;
      }
    GfxFreeSprite(pattern);
    GfxFreeSprite(same);
    GfxFreeSprite(half);
  }
}

// Huge rectangles on a scaled target draw what they draw on a plain one:
// the one pixel they sample spread over all of it, or nothing when off.
TEST_F(ScaledDrawingTest, HugeScaledCopiesOnAScaledTargetDrawAsOnAPlainOne) {
  GfxSprite pattern = Pattern(5, 4, 4);
  const struct {
    int32_t dx, dy, dw, dh;
    bool covers;
  } kCases[] = {
      {-100, -50, INT32_MAX, INT32_MAX, true},
      {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, false},
      {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, false},
      {INT32_MIN, -3, INT32_MAX, 20, false},
  };
  for (const int32_t q : kScales) {
    GfxSprite target = GfxCreateScaledSprite(kUnitsWide, kUnitsHigh, q);
    for (const auto& c : kCases) {
      SCOPED_TRACE(::testing::Message() << q << " quarters onto " << c.dx << "," << c.dy);
      BeginFilled(target, kOnCases[0]);
      EXPECT_EQ(GfxDrawSpriteScaled(pattern, 0, 0, 5, 4, c.dx, c.dy, c.dw, c.dh, 0), 1);
      GfxEndDraw();
      const Solid s{c.covers ? Pixels{0, 0, INT32_MAX, INT32_MAX} : Pixels{0, 0, 0, 0},
                    GfxReadPixel(pattern, 0, 0)};
      EXPECT_TRUE(Shows(target, SolidExpected, &s));
    }
    GfxFreeSprite(target);
  }
  GfxFreeSprite(pattern);
}

TEST_F(ScaledDrawingTest, BadScalesAndSizesGiveNoSprite) {
  const int64_t live = TestLiveSprites();
  for (const int32_t q : {0, 3, 17, -1, -4, INT32_MIN, INT32_MAX})
    EXPECT_EQ(GfxCreateScaledSprite(4, 4, q), nullptr) << q;
  const struct {
    int32_t width, height, q;
  } kSizes[] = {
      {0, 4, 8},         {4, 0, 8},         {-1, 4, 8},
      {4, INT32_MIN, 8}, {INT32_MAX, 1, 4}, {INT32_MAX, 1, 16},
      {1, INT32_MAX, 5}, {1 << 29, 1, 16},  {INT32_MAX, INT32_MAX, 16},
      {20000, 20000, 8},  // more pixels than a sprite may have
  };
  for (const auto& s : kSizes)
    EXPECT_EQ(GfxCreateScaledSprite(s.width, s.height, s.q), nullptr)
        << s.width << "x" << s.height << " at " << s.q;
  TestFailAlways(FaultCreateSprite, 1);
  EXPECT_EQ(GfxCreateScaledSprite(4, 4, 8), nullptr);
  TestFailAlways(FaultCreateSprite, 0);
  EXPECT_EQ(TestLiveSprites(), live);
  EXPECT_EQ(GfxSpriteScale(nullptr), 0);
  EXPECT_EQ(GfxSpritePixelWidth(nullptr), 0);
  EXPECT_EQ(GfxSpritePixelHeight(nullptr), 0);
  EXPECT_EQ(GfxSpriteWidth(nullptr), 0);
  // The largest that fits: its pixels rounded up.
  GfxSprite wide = GfxCreateScaledSprite(3, 1, 5);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(GfxSpritePixelWidth(wide), 4);
  EXPECT_EQ(GfxSpritePixelHeight(wide), 2);
  GfxFreeSprite(wide);
}

// Freeing the begun target ends the drawing; what follows draws nothing.
TEST_F(ScaledDrawingTest, FreeingTheBegunScaledTargetEndsTheDrawing) {
  GfxSprite sprite = GfxCreateScaledSprite(4, 4, 6);
  GfxSprite other = Pattern(3, 3, 8);
  ASSERT_EQ(GfxBeginDraw(GfxSpriteTarget(sprite)), 1);
  GfxFreeSprite(sprite);
  EXPECT_EQ(GfxDrawScale(), 0);
  GfxFillRect(0, 0, 4, 4, 0xFFFFFF);
  GfxLine(0, 0, 4, 4, 0xFFFFFF);
  GfxPlot(1, 1, 0xFFFFFF);
  GfxDrawText("gone");
  EXPECT_EQ(GfxDrawSpriteOn(other, 0, 0, 0), 0);
  EXPECT_EQ(GfxDrawSpriteScaled(other, 0, 0, 3, 3, 0, 0, 4, 4, 0), 0);
  GfxFreeSprite(other);
}

namespace {

// A scaled sprite drawn on the screen, through the frame record: frame
// after frame, each first covering the screen so that the record compares
// it with the one before, and with the sprite changed every other frame.
enum class ScreenCall { Sprite, Keyed, Rect, On };

struct ScreenCase {
  ScreenCall call;
  int32_t x, y;
  // Rect: the clip in the sprite's units; On: the program's clip, in pixels.
  int32_t clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
};

const ScreenCase kScreenCases[] = {
    {ScreenCall::Sprite, 0, 0},
    {ScreenCall::Sprite, 3, 2},
    {ScreenCall::Sprite, 3, 2},  // the same again
    {ScreenCall::Keyed, -3, -2},
    {ScreenCall::Sprite, 12, 9},  // at or past the far edges
    {ScreenCall::Keyed, 58, 44},
    {ScreenCall::Sprite, INT32_MIN, 0},
    {ScreenCall::Sprite, INT32_MAX, 0},
    {ScreenCall::Sprite, 0, INT32_MAX - 2},
    {ScreenCall::Rect, 1, 1, 2, 2, 3, 2},
    {ScreenCall::Rect, 1, 1, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
    {ScreenCall::Rect, -2, -2, -1, -1, INT32_MAX, INT32_MAX},
    {ScreenCall::Rect, 2, 2, 0, 0, -5, 10},
    {ScreenCall::Rect, INT32_MAX - 3, 0, INT32_MAX - 2, 0, INT32_MAX, 3},
    {ScreenCall::On, 2, 1, 5, 3, 20, 17},
    {ScreenCall::On, -1, 1, INT32_MIN, 0, INT32_MAX, INT32_MAX},
};

constexpr int32_t kSpriteUnitsWide = 7;
constexpr int32_t kSpriteUnitsHigh = 5;

bool InRange(int64_t v, int64_t start, int64_t length) { return v >= start && v < start + length; }

// The pixels of the screen's units the sprite covers, within the clip,
// showing the sprite's pixels from the first pixel of its unit.
uint32_t OnScreenExpected(GfxSprite sprite, const ScreenCase& c, int32_t q, int32_t px,
                          int32_t py) {
  const int64_t u = UnitOn(px, q), v = UnitOn(py, q);
  bool shown = InRange(u, c.x, kSpriteUnitsWide) && InRange(v, c.y, kSpriteUnitsHigh);
  if (c.call == ScreenCall::Rect)
    shown = shown && InRange(u, c.clipX, std::max(c.clipWidth, 0)) &&
            InRange(v, c.clipY, std::max(c.clipHeight, 0));
  if (c.call == ScreenCall::On)
    shown = shown && InRange(px, c.clipX, c.clipWidth) && InRange(py, c.clipY, c.clipHeight);
  if (!shown) return kUnder;
  const uint32_t pixel = GfxReadPixel(sprite, static_cast<int32_t>(px - Start(c.x, q)),
                                      static_cast<int32_t>(py - Start(c.y, q)));
  return c.call == ScreenCall::Keyed && pixel == 0 ? kUnder : pixel;
}

void DrawOnScreen(GfxSprite sprite, const ScreenCase& c) {
  GfxBeginDraw(GfxScreenTarget());
  GfxFillRect(0, 0, GfxScreenWidth(), GfxScreenHeight(), kUnder);
  if (c.call == ScreenCall::On) {
    GfxSetClip(c.clipX, c.clipY, c.clipWidth, c.clipHeight);
    EXPECT_EQ(GfxDrawSpriteOn(sprite, c.x, c.y, 0), 1);
  }
  GfxEndDraw();
  int32_t drawn = 1;
  if (c.call == ScreenCall::Sprite) drawn = GfxDrawSprite(sprite, c.x, c.y);
  if (c.call == ScreenCall::Keyed) drawn = GfxDrawSpriteKeyed(sprite, c.x, c.y);
  if (c.call == ScreenCall::Rect)
    drawn = GfxDrawSpriteRect(sprite, c.x, c.y, c.clipX, c.clipY, c.clipWidth, c.clipHeight);
  EXPECT_EQ(drawn, 1);
}

class ScaledScreenTest : public ScreenTest {};

}  // namespace

TEST_F(ScaledScreenTest, AScaledSpriteCoversItsUnitsOnTheScreenFrameAfterFrame) {
  for (const int32_t q : kScales) {
    GfxSprite sprite = Pattern(kSpriteUnitsWide, kSpriteUnitsHigh, q);
    int frame = 0;
    for (const ScreenCase& c : kScreenCases) {
      SCOPED_TRACE(::testing::Message()
                   << q << " quarters, frame " << frame << " at " << c.x << "," << c.y);
      if (frame++ % 2 == 1) {
        GfxBeginDraw(GfxSpriteTarget(sprite));
        GfxPlot(frame % kSpriteUnitsWide, frame % kSpriteUnitsHigh, 0x010101u * frame);
        GfxEndDraw();
      }
      DrawOnScreen(sprite, c);
      ASSERT_EQ(GfxFlip(0), 1);
      for (int32_t py = 0; py < kHeight; py++)
        for (int32_t px = 0; px < kWidth; px++)
          ASSERT_EQ(Hex(ScreenPixel(px, py)), Hex(OnScreenExpected(sprite, c, q, px, py)))
              << "pixel " << px << "," << py;
    }
    GfxFreeSprite(sprite);
  }
}

// Freed while the frame's record still waits to copy it, the sprite is
// copied first: the flip shows it, and reads no freed memory.
TEST_F(ScaledScreenTest, AScaledSpriteFreedBeforeTheFlipStillShows) {
  for (const int32_t q : kScales) {
    GfxSprite sprite = Pattern(kSpriteUnitsWide, kSpriteUnitsHigh, q);
    const ScreenCase c{ScreenCall::Sprite, 2, 1};
    std::vector<uint32_t> want;
    for (int32_t py = 0; py < kHeight; py++)
      for (int32_t px = 0; px < kWidth; px++)
        want.push_back(OnScreenExpected(sprite, c, q, px, py));
    DrawOnScreen(sprite, c);
    GfxFreeSprite(sprite);
    ASSERT_EQ(GfxFlip(0), 1);
    for (int32_t py = 0; py < kHeight; py++)
      for (int32_t px = 0; px < kWidth; px++)
        ASSERT_EQ(ScreenPixel(px, py), want[py * kWidth + px]) << q << ": " << px << "," << py;
  }
}

namespace {

// Text at a scale is the font at its scaled size, placed at the first pixel
// of its unit, and measured in units rounded up.
constexpr int32_t kTextScales[] = {8, 5, 6, 16};
constexpr int32_t kTextUnitsWide = 60;
constexpr int32_t kTextUnitsHigh = 16;

const char* const kScaledTexts[] = {
    "Hello, World",
    "AVATAR To",   // kerning pairs
    "iiil.,:;|!",  // narrow glyphs, closer than a unit at 16
    "\xD0\x96\xD0\xB8\xD0\xB7 \xE2\x82\xAC"
    "5",                            // Cyrillic and the euro
    "\xE4\xB8\xAD\xE6\x96\x87 ok",  // CJK from the fallback font
};

int32_t ScaledSize(int32_t size, int32_t q) { return (size * q + 2) / 4; }
int32_t UnitsUp(int64_t pixels, int32_t q) {
  return static_cast<int32_t>((pixels * 4 + q - 1) / q);
}

struct TextLook {
  bool opaque;
  int32_t x, y;
};

void Write(GfxSprite sprite, GfxFont* font, const char* text, const TextLook& look, int32_t width,
           int32_t height) {
  GfxBeginDraw(GfxSpriteTarget(sprite));
  GfxFillRect(0, 0, width, height, kUnder);
  GfxSetFont(font);
  GfxSetTextTransparent(look.opaque ? 0 : 1);
  GfxSetTextColor(250, 240, 20);
  GfxSetTextBackground(10, 60, 90);
  GfxSetTextPos(look.x, look.y);
  GfxDrawText(text);
  GfxEndDraw();
}

::testing::AssertionResult SamePixels(GfxSprite a, GfxSprite b) {
  if (GfxSpritePixelWidth(a) != GfxSpritePixelWidth(b) ||
      GfxSpritePixelHeight(a) != GfxSpritePixelHeight(b))
    return ::testing::AssertionFailure() << "the sprites differ in size";
  int32_t lit = 0;
  for (int32_t y = 0; y < GfxSpritePixelHeight(a); y++)
    for (int32_t x = 0; x < GfxSpritePixelWidth(a); x++) {
      if (GfxReadPixel(a, x, y) != GfxReadPixel(b, x, y))
        return ::testing::AssertionFailure()
               << "pixel " << x << "," << y << " is " << Hex(GfxReadPixel(a, x, y)) << ", not "
               << Hex(GfxReadPixel(b, x, y));
      lit += GfxReadPixel(a, x, y) != kUnder;
    }
  if (lit == 0) return ::testing::AssertionFailure() << "nothing was drawn";
  return ::testing::AssertionSuccess();
}

// The text at q on a scaled sprite shows what the font at its scaled size
// shows on a plain sprite of the same pixels, at the unit's first pixel.
::testing::AssertionResult ScaledTextMatches(GfxFont* font, GfxFont* scaledFont, int32_t q,
                                             const char* text, const TextLook& look) {
  GfxSprite scaled = GfxCreateScaledSprite(kTextUnitsWide, kTextUnitsHigh, q);
  GfxSprite plain = GfxCreateSprite(GfxSpritePixelWidth(scaled), GfxSpritePixelHeight(scaled));
  Write(scaled, font, text, look, kTextUnitsWide, kTextUnitsHigh);
  const TextLook there{look.opaque, static_cast<int32_t>(Start(look.x, q)),
                       static_cast<int32_t>(Start(look.y, q))};
  Write(plain, scaledFont, text, there, GfxSpritePixelWidth(plain), GfxSpritePixelHeight(plain));
  ::testing::AssertionResult same = SamePixels(scaled, plain);
  GfxFreeSprite(scaled);
  GfxFreeSprite(plain);
  return same;
}

// Every byte offset that starts a character, and the length.
std::vector<int32_t> Boundaries(const std::string& text) {
  std::vector<int32_t> offsets;
  for (size_t i = 0; i < text.size(); i++)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) offsets.push_back(int32_t(i));
  offsets.push_back(static_cast<int32_t>(text.size()));
  return offsets;
}

class ScaledTextTest : public PlatformTest {
 protected:
  void TearDown() override {
    for (GfxFont* font : fonts_) GfxFreeFont(font);
    PlatformTest::TearDown();
  }
  GfxFont* Load(const char* file, int32_t size) {
    GfxFont* font = GfxLoadFont(file, size);
    EXPECT_NE(font, nullptr) << file << " at " << size;
    fonts_.push_back(font);
    return font;
  }
  std::vector<GfxFont*> fonts_;
};

}  // namespace

TEST_F(ScaledTextTest, TextAtAScaleIsTheFontAtTheScaledSize) {
  for (const char* file : {kSansFile, kMonoFile}) {
    for (const int32_t size : {9, 13}) {
      GfxFont* font = Load(file, size);
      for (const int32_t q : kTextScales) {
        GfxFont* scaledFont = Load(file, ScaledSize(size, q));
        for (const char* text : kScaledTexts) {
          for (const TextLook& look : {TextLook{false, 3, 2}, TextLook{true, 1, 3}}) {
            EXPECT_TRUE(ScaledTextMatches(font, scaledFont, q, text, look))
                << file << " at " << size << ", " << q << " quarters: " << text
                << (look.opaque ? " opaque" : "");
          }
        }
      }
    }
  }
}

TEST_F(ScaledTextTest, TheDefaultFontScalesToo) {
  GfxSprite plain = GfxCreateSprite(kTextUnitsWide, kTextUnitsHigh);
  GfxSprite named = GfxCreateSprite(kTextUnitsWide, kTextUnitsHigh);
  const TextLook look{true, 2, 1};
  Write(plain, nullptr, "Hello, Wij", look, kTextUnitsWide, kTextUnitsHigh);
  // The default is fontconfig's sans-serif at the size that fits the title bar.
  int32_t size = 0;
  for (int32_t points = 6; points <= 12 && size == 0; points++) {
    GfxFont* font = GfxLoadFontNamed("sans-serif", points);
    Write(named, font, "Hello, Wij", look, kTextUnitsWide, kTextUnitsHigh);
    if (SamePixels(plain, named)) size = points;
    GfxFreeFont(font);
  }
  ASSERT_NE(size, 0);
  for (const int32_t q : kTextScales) {
    GfxFont* scaledFont = GfxLoadFontNamed("sans-serif", ScaledSize(size, q));
    fonts_.push_back(scaledFont);
    for (const char* text : kScaledTexts)
      EXPECT_TRUE(ScaledTextMatches(nullptr, scaledFont, q, text, look)) << q << ": " << text;
    GfxSetFont(nullptr);
    ASSERT_EQ(GfxSetTextScale(q), 1);
    const int32_t height = GfxTextLineHeight();
    GfxSetFont(scaledFont);
    ASSERT_EQ(GfxSetTextScale(4), 1);
    EXPECT_EQ(height, UnitsUp(GfxTextLineHeight(), q)) << q;
  }
  GfxFreeSprite(plain);
  GfxFreeSprite(named);
}

// Measured with no target begun, at the scale GfxSetTextScale sets.
TEST_F(ScaledTextTest, MeasuresAreTheScaledFontsInUnitsRoundedUp) {
  constexpr int32_t kSize = 7;
  GfxFont* font = Load(kSansFile, kSize);
  for (const int32_t q : kTextScales) {
    GfxFont* scaledFont = Load(kSansFile, ScaledSize(kSize, q));
    for (const char* text : kScaledTexts) {
      SCOPED_TRACE(::testing::Message() << q << " quarters: " << text);
      const std::vector<int32_t> offsets = Boundaries(text);
      GfxSetFont(scaledFont);
      ASSERT_EQ(GfxSetTextScale(4), 1);
      const int32_t width = GfxTextWidth(text), height = GfxTextLineHeight();
      const int32_t ascent = GfxTextAscent();
      std::vector<int32_t> pixels;
      for (const int32_t offset : offsets) pixels.push_back(GfxTextWidthBytes(text, offset));
      GfxSetFont(font);
      ASSERT_EQ(GfxSetTextScale(q), 1);
      EXPECT_EQ(GfxTextWidth(text), UnitsUp(width, q));
      EXPECT_EQ(GfxTextLineHeight(), UnitsUp(height, q));
      EXPECT_EQ(GfxTextAscent(), UnitsUp(ascent, q));
      std::vector<int32_t> units;
      for (size_t i = 0; i < offsets.size(); i++) {
        units.push_back(GfxTextWidthBytes(text, offsets[i]));
        EXPECT_EQ(units.back(), UnitsUp(pixels[i], q)) << "offset " << offsets[i];
      }
      // A line breaks before the first character after the first that ends
      // past the width, as the widths in units say.
      for (int32_t room = -1; room <= units.back() + 1; room++) {
        size_t fits = 1;
        while (fits + 1 < offsets.size() && units[fits + 1] <= room) fits++;
        EXPECT_EQ(GfxTextFit(text, room), offsets[fits]) << "in " << room;
      }
      // The caret goes to the boundary nearest in units: at a boundary's
      // width, one of the same width.
      for (int32_t x = -2; x <= units.back() + 2; x++) {
        const int32_t at = GfxTextOffsetAt(text, x);
        int32_t nearest = INT32_MAX;
        for (const int32_t u : units) nearest = std::min(nearest, std::abs(u - x));
        EXPECT_EQ(std::abs(GfxTextWidthBytes(text, at) - x), nearest) << "at " << x;
      }
    }
  }
}

TEST_F(ScaledTextTest, DrawingMovesThePositionByTheWidthInUnits) {
  GfxFont* font = Load(kSansFile, 10);
  constexpr int32_t kWide = 3 * kTextUnitsWide;
  for (const int32_t q : kTextScales) {
    GfxSprite marked = GfxCreateScaledSprite(kWide, kTextUnitsHigh, q);
    GfxSprite written = GfxCreateScaledSprite(kWide, kTextUnitsHigh, q);
    for (const char* text : kScaledTexts) {
      GfxBeginDraw(GfxSpriteTarget(marked));
      GfxSetFont(font);
      const int32_t width = GfxTextWidth(text);
      GfxEndDraw();
      Write(marked, font, "|", {false, 1 + width, 2}, kWide, kTextUnitsHigh);
      Write(written, font, text, {false, 1, 2}, kWide, kTextUnitsHigh);
      GfxBeginDraw(GfxSpriteTarget(written));
      GfxFillRect(0, 0, kWide, kTextUnitsHigh, kUnder);
      GfxSetFont(font);
      GfxSetTextTransparent(1);
      GfxSetTextColor(250, 240, 20);
      GfxSetTextPos(1, 2);
      GfxDrawText(text);
      GfxFillRect(0, 0, kWide, kTextUnitsHigh, kUnder);
      GfxDrawText("|");  // from where the text left the position
      GfxEndDraw();
      EXPECT_TRUE(SamePixels(written, marked)) << q << ": " << text;
    }
    GfxFreeSprite(marked);
    GfxFreeSprite(written);
  }
}

// The scaled face is opened again whenever the scale changes, its glyphs
// dropped with it: back at a scale, text draws as it did the first time.
TEST_F(ScaledTextTest, SwitchingScalesBackAndForthKeepsNoStaleGlyphs) {
  GfxFont* font = Load(kSansFile, 11);
  std::vector<std::vector<uint32_t>> first(2 * 17);  // by scale and font
  const int32_t kOrder[] = {4, 8, 6, 4, 16, 8, 5, 8, 4, 6, 16, 5, 8};
  for (int round = 0; round < 3; round++) {
    for (const int32_t q : kOrder) {
      for (GfxFont* chosen : {font, static_cast<GfxFont*>(nullptr)}) {
        GfxSprite sprite = GfxCreateScaledSprite(kTextUnitsWide, kTextUnitsHigh, q);
        Write(sprite, chosen, kScaledTexts[0], {true, 2, 2}, kTextUnitsWide, kTextUnitsHigh);
        GfxSetTextScale(q == 16 ? 5 : 16);  // measured at another scale in between
        GfxSetFont(chosen);
        EXPECT_GT(GfxTextWidth(kScaledTexts[4]), 0);
        std::vector<uint32_t> pixels;
        for (int32_t y = 0; y < GfxSpritePixelHeight(sprite); y++)
          for (int32_t x = 0; x < GfxSpritePixelWidth(sprite); x++)
            pixels.push_back(GfxReadPixel(sprite, x, y));
        std::vector<uint32_t>& seen = first[2 * q + (chosen ? 1 : 0)];
        if (seen.empty()) seen = pixels;
        EXPECT_EQ(pixels, seen) << "round " << round << " at " << q;
        GfxFreeSprite(sprite);
      }
    }
  }
}

TEST_F(ScaledTextTest, AFontFreedWhileChosenAtAScaleLeavesTheDefault) {
  GfxSprite sprite = GfxCreateScaledSprite(kTextUnitsWide, kTextUnitsHigh, 8);
  GfxSprite reference = GfxCreateScaledSprite(kTextUnitsWide, kTextUnitsHigh, 8);
  Write(reference, nullptr, "after", {true, 2, 2}, kTextUnitsWide, kTextUnitsHigh);
  GfxFont* font = GfxLoadFont(kMonoFile, 15);
  ASSERT_NE(font, nullptr);
  GfxBeginDraw(GfxSpriteTarget(sprite));
  GfxSetFont(font);
  GfxSetTextPos(2, 2);
  GfxDrawText("before");
  GfxFreeFont(font);
  GfxFillRect(0, 0, kTextUnitsWide, kTextUnitsHigh, kUnder);
  GfxSetTextTransparent(0);
  GfxSetTextColor(250, 240, 20);
  GfxSetTextBackground(10, 60, 90);
  GfxSetTextPos(2, 2);
  GfxDrawText("after");
  const int32_t width = GfxTextWidth("after");
  GfxEndDraw();
  EXPECT_TRUE(SamePixels(sprite, reference));
  GfxBeginDraw(GfxSpriteTarget(reference));
  EXPECT_EQ(GfxTextWidth("after"), width);
  GfxEndDraw();
  GfxFreeSprite(sprite);
  GfxFreeSprite(reference);
}

// Text drawn on the screen at a scale waits in the frame's record; freeing
// its font first draws it, so the flip shows it from no freed glyph.
TEST_F(ScaledTextTest, AScaledFontFreedBeforeTheFlipStillShows) {
  ASSERT_EQ(GfxOpenScreen(120, 40, 32, "scaled text"), 1);
  GfxSprite reference = GfxCreateSprite(120, 40);
  GfxFont* twice = Load(kSansFile, 22);
  Write(reference, twice, "Text", {true, 4, 6}, 120, 40);
  GfxFont* font = GfxLoadFont(kSansFile, 11);
  ASSERT_NE(font, nullptr);
  GfxBeginDraw(GfxScreenTarget());
  GfxFillRect(0, 0, 120, 40, kUnder);
  GfxSetFont(font);
  ASSERT_EQ(GfxSetTextScale(8), 1);
  GfxSetTextTransparent(0);
  GfxSetTextColor(250, 240, 20);
  GfxSetTextBackground(10, 60, 90);
  GfxSetTextPos(4, 6);  // the screen's units are pixels
  GfxDrawText("Text");
  GfxEndDraw();
  GfxFreeFont(font);
  ASSERT_EQ(GfxFlip(0), 1);
  for (int32_t y = 0; y < 40; y++)
    for (int32_t x = 0; x < 120; x++)
      ASSERT_EQ(Hex(ScreenPixel(x, y)), Hex(GfxReadPixel(reference, x, y))) << x << "," << y;
  GfxFreeSprite(reference);
}

TEST_F(ScaledTextTest, HostileScalesPositionsAndWidthsGiveClearResults) {
  GfxFont* font = Load(kSansFile, 12);
  GfxSetFont(font);
  ASSERT_EQ(GfxSetTextScale(8), 1);
  const int32_t width = GfxTextWidth("Hello");
  for (const int32_t q : {0, 3, 17, -1, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(GfxSetTextScale(q), 0) << q;
    EXPECT_EQ(GfxTextWidth("Hello"), width) << q;
  }
  const std::string text = "Hello, World";
  for (const int32_t q : {5, 16}) {
    ASSERT_EQ(GfxSetTextScale(q), 1);
    EXPECT_EQ(GfxTextFit(text.c_str(), INT32_MAX), static_cast<int32_t>(text.size()));
    EXPECT_EQ(GfxTextFit(text.c_str(), INT32_MIN), 1);
    EXPECT_EQ(GfxTextOffsetAt(text.c_str(), INT32_MAX), static_cast<int32_t>(text.size()));
    EXPECT_EQ(GfxTextOffsetAt(text.c_str(), INT32_MIN), 0);
    EXPECT_EQ(GfxTextWidthBytes(text.c_str(), INT32_MIN), 0);
  }
  // Far positions on a scaled target draw nothing and keep the position in int32.
  GfxSprite sprite = GfxCreateScaledSprite(8, 4, 16);
  for (const int32_t x : {INT32_MIN, INT32_MAX - 1, -100000})
    for (const int32_t y : {INT32_MIN, 1, INT32_MAX}) {
      GfxBeginDraw(GfxSpriteTarget(sprite));
      GfxFillRect(0, 0, 8, 4, kUnder);
      GfxSetFont(font);
      GfxSetTextPos(x, y);
      GfxDrawText("far away");
      GfxDrawText("and on");
      GfxEndDraw();
      for (int32_t py = 0; py < GfxSpritePixelHeight(sprite); py++)
        for (int32_t px = 0; px < GfxSpritePixelWidth(sprite); px++)
          ASSERT_EQ(GfxReadPixel(sprite, px, py), kUnder) << x << "," << y;
    }
  GfxFreeSprite(sprite);
  // The largest font at the largest scale is rendered at the largest size.
  GfxFont* largest = Load(kSansFile, 512);
  GfxSetFont(largest);
  ASSERT_EQ(GfxSetTextScale(4), 1);
  const int32_t height = GfxTextLineHeight();
  ASSERT_EQ(GfxSetTextScale(16), 1);
  EXPECT_EQ(GfxTextLineHeight(), UnitsUp(height, 16));
}
