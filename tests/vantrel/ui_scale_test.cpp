// Windows at a UI scale: their pictures at the scale's pixels while their
// places, sizes, layouts and hit tests stay in units, a change of the scale
// that reaches every window in the next frame or, when it cannot, none, and
// the desktop's scale taken for a program that sets none.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "frame_driver.h"
#include "small_theme.h"

namespace {

using namespace small_theme;

// The first pixel of unit u at q quarters a unit: floor(u * q / 4).
int32_t FirstPixel(int32_t unit, int32_t quarters) { return unit * quarters / 4; }

// The unit of a picture units across that pixel lies in: the last unit's
// pixels reach the picture's edge.
int32_t UnitAt(int32_t pixel, int32_t quarters, int32_t units) {
  int32_t unit = 0;
  while (unit + 1 < units && FirstPixel(unit + 1, quarters) <= pixel) ++unit;
  return unit;
}

// Pixels across a picture of that many units: ceil(units * q / 4).
int32_t PixelsAcross(int32_t units, int32_t quarters) { return (units * quarters + 3) / 4; }

std::vector<uint32_t> PixelsOf(GfxTarget target, int32_t width, int32_t height) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  EXPECT_EQ(TestReadPixels(target, 0, 0, width, height, pixels.data()), 1);
  return pixels;
}

std::vector<uint32_t> PictureOf(const ScreenWindow* w) {
  return PixelsOf(GfxSpriteTarget(w->sprite), GfxSpritePixelWidth(w->sprite),
                  GfxSpritePixelHeight(w->sprite));
}

// Places, sizes and the pictures' scale of a window, in units.
struct Placed {
  int32_t x, y, clientWidth, clientHeight, outerWidth, outerHeight;
  bool operator==(const Placed&) const = default;
};
Placed PlacedOf(const ScreenWindow* w) {
  return {w->x, w->y, w->clientWidth, w->clientHeight, w->outerWidth, w->outerHeight};
}

class UiScaleTest : public FrameTest {
 protected:
  void TearDown() override {
    TestFailNth(0, 0);
    TestDesktopDpi(0);
    ResetTheme();
    FrameTest::TearDown();
  }
  // Mouse input at pixels of the screen, as a person makes it.
  static void PressAtPixel(int32_t x, int32_t y) {
    TestMouseAt(x, y);
    TestMouseButton(1, 1);
    Frame();
  }
  static void MoveToPixel(int32_t x, int32_t y) {
    TestMouseAt(x, y);
    Frame();
  }
  static void ReleaseAtPixel(int32_t x, int32_t y) {
    TestMouseAt(x, y);
    TestMouseButton(1, 0);
    Frame();
  }
};

// Each pixel of the picture is the color the cut theme gives the unit it
// lies in: the pieces' flat cells leave nothing to blend inside a piece, so
// at 1.5 too a pixel next to a piece's edge takes no color from beyond it.
::testing::AssertionResult LooksCutAtScale(const ScreenWindow* w, bool active, int32_t quarters) {
  const Layout at = LayoutOf(w);
  const int32_t width = PixelsAcross(w->outerWidth, quarters);
  const int32_t height = PixelsAcross(w->outerHeight, quarters);
  if (GfxSpriteScale(w->sprite) != quarters || GfxSpritePixelWidth(w->sprite) != width ||
      GfxSpritePixelHeight(w->sprite) != height)
    return ::testing::AssertionFailure()
           << "the picture is " << GfxSpritePixelWidth(w->sprite) << " x "
           << GfxSpritePixelHeight(w->sprite) << " pixels, not " << width << " x " << height;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const int32_t ux = UnitAt(x, quarters, w->outerWidth);
      const int32_t uy = UnitAt(y, quarters, w->outerHeight);
      const uint32_t expected = CutThemePixel(at, ux, uy, active);
      const uint32_t actual = GfxReadPixel(GfxSpriteTarget(w->sprite), x, y);
      if (actual != expected)
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") of unit (" << ux << ", " << uy << ") is 0x"
               << std::hex << actual << ", not 0x" << expected;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_F(UiScaleTest, ASmallThemesWindowsAreItsCellsAtTheUnitsPixelsAtEveryScale) {
  CutTheme theme;
  ASSERT_TRUE(theme.Make());
  ASSERT_TRUE(theme.Load("stretch"));
  CutTheme::KeyTheBarsMiddle();
  // Odd sizes, so that at 1.5 units start on every kind of pixel.
  ScreenWindow* w = OpenScreenWindow(13, 11, 121, 47, Chromed, nullptr);
  ScreenWindow* other = OpenScreenWindow(150, 120, 33, 9, Chromed, nullptr);
  for (const int32_t quarters : {8, 6, 5, 4}) {
    SCOPED_TRACE(testing::Message() << "scale " << quarters / 4.0);
    ASSERT_EQ(SetUiScale(quarters / 4.0f), 1);
    EXPECT_EQ(w->outerWidth, 121 + 8);
    EXPECT_EQ(w->outerHeight, 47 + 8 + 20);
    RaiseScreenWindow(w);
    EXPECT_TRUE(LooksCutAtScale(w, true, quarters));
    EXPECT_TRUE(LooksCutAtScale(other, false, quarters));
    // The picture on the screen from the first pixel of its unit to the
    // first of the unit past it: its pixels cut at the screen's grid.
    Frame();
    const std::vector<uint32_t> picture = PictureOf(w);
    const int32_t left = FirstPixel(w->x, quarters);
    const int32_t top = FirstPixel(w->y, quarters);
    const int32_t shownWidth = FirstPixel(w->x + w->outerWidth, quarters) - left;
    const int32_t shownHeight = FirstPixel(w->y + w->outerHeight, quarters) - top;
    const int32_t width = GfxSpritePixelWidth(w->sprite);
    int32_t differ = 0;
    for (int32_t y = 0; y < shownHeight; ++y) {
      for (int32_t x = 0; x < shownWidth; ++x)
        differ += ScreenPixel(left + x, top + y) != picture[y * width + x] ? 1 : 0;
    }
    EXPECT_EQ(ScreenPixel(left + shownWidth, top + 1), Background);
    EXPECT_EQ(ScreenPixel(left + 1, top + shownHeight), Background);
    EXPECT_EQ(differ, 0);
  }
}

// Where the picture at 2 differs from the one at 1 doubled, leaving out
// the units of the box given (left, top, right, bottom, inclusive).
int32_t DifferFromDoubled(const std::vector<uint32_t>& at1, const std::vector<uint32_t>& at2,
                          int32_t width, int32_t height, const int32_t (&box)[4]) {
  int32_t differ = 0;
  for (int32_t y = 0; y < 2 * height; ++y) {
    for (int32_t x = 0; x < 2 * width; ++x) {
      const int32_t ux = x / 2;
      const int32_t uy = y / 2;
      if (ux >= box[0] && ux <= box[2] && uy >= box[1] && uy <= box[3]) continue;
      differ += at2[y * 2 * width + x] != at1[uy * width + ux] ? 1 : 0;
    }
  }
  return differ;
}

// The built-in look is drawn in units: at 2 each of its pixels at 1 becomes
// two by two, all but the caption's text, which is rendered at twice the size.
TEST_F(UiScaleTest, TheBuiltInLookAtTwoIsItsPictureAtOneDoubledButTheCaption) {
  const int32_t flags = Chromed | FlagCollapsible;
  ScreenWindow* plain = OpenScreenWindow(10, 100, 150, 50, flags, nullptr);
  ScreenWindow* titled = OpenScreenWindow(10, 10, 150, 50, flags, "Scaled caption");
  const int32_t w = titled->outerWidth;
  const int32_t h = titled->outerHeight;
  const std::vector<uint32_t> titled1 = PictureOf(titled);
  const std::vector<uint32_t> inactive1 = PictureOf(plain);
  RaiseScreenWindow(plain);
  const std::vector<uint32_t> plain1 = PictureOf(plain);
  ASSERT_EQ(SetUiScale(2), 1);
  const std::vector<uint32_t> plain2 = PictureOf(plain);
  RaiseScreenWindow(titled);
  const std::vector<uint32_t> titled2 = PictureOf(titled);
  const std::vector<uint32_t> inactive2 = PictureOf(plain);
  ASSERT_EQ(titled2.size(), titled1.size() * 4);
  // The caption's box: the units where the titled window differs from the
  // plain one, both active, at either scale.
  int32_t box[4] = {w, h, -1, -1};
  for (int32_t y = 0; y < 2 * h; ++y) {
    for (int32_t x = 0; x < 2 * w; ++x) {
      const int32_t at1 = y / 2 * w + x / 2;
      if (titled1[at1] == plain1[at1] && titled2[y * 2 * w + x] == plain2[y * 2 * w + x]) continue;
      box[0] = std::min(box[0], x / 2);
      box[1] = std::min(box[1], y / 2);
      box[2] = std::max(box[2], x / 2);
      box[3] = std::max(box[3], y / 2);
    }
  }
  ASSERT_GE(box[2], box[0]) << "the caption shows";
  EXPECT_GE(box[0], 2) << "the caption lies in the bar";
  EXPECT_LT(box[3], 2 + 18);
  EXPECT_EQ(DifferFromDoubled(titled1, titled2, w, h, box), 0) << "the active window";
  const int32_t none[4] = {-1, -1, -1, -1};
  EXPECT_EQ(DifferFromDoubled(plain1, plain2, w, h, none), 0) << "active, without a caption";
  EXPECT_EQ(DifferFromDoubled(inactive1, inactive2, w, h, none), 0) << "inactive";
}

TEST_F(UiScaleTest, AScaleOffTheQuarterStepsBetweenOneAndFourIsRefusedChangingNothing) {
  ScreenWindow* w = OpenScreenWindow(20, 20, 100, 60, Chromed, "Kept");
  ASSERT_EQ(SetUiScale(1.5f), 1);
  const GfxSprite picture = w->sprite;
  const Placed placed = PlacedOf(w);
  const uint32_t serial = ThemeSerial;
  const float refused[] = {0.0f,
                           0.5f,
                           0.75f,
                           1.1f,
                           1.3f,
                           3.9f,
                           4.25f,
                           5.0f,
                           -1.0f,
                           std::nanf(""),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::denorm_min()};
  for (const float scale : refused) {
    SCOPED_TRACE(testing::Message() << "scale " << scale);
    EXPECT_EQ(SetUiScale(scale), 0);
    EXPECT_EQ(GetUiScaleQuarters(), 6);
    EXPECT_FLOAT_EQ(GetUiScale(), 1.5f);
    EXPECT_EQ(w->sprite, picture);
    EXPECT_TRUE(PlacedOf(w) == placed);
    EXPECT_EQ(ThemeSerial, serial);
  }
  for (const int32_t quarters : {4, 5, 7, 9, 13, 16}) {
    EXPECT_EQ(SetUiScale(quarters / 4.0f), 1);
    EXPECT_EQ(GetUiScaleQuarters(), quarters);
    EXPECT_EQ(GfxSpriteScale(w->sprite), quarters);
  }
}

// Places, client and outer sizes and the saved layout are the same at every
// scale, for windows shown, hidden, rolled up and without chrome.
TEST_F(UiScaleTest, AScaleChangeKeepsEveryWindowsPlaceAndSizesInUnitsAndItsLayout) {
  ScreenWindow* windows[] = {
      OpenScreenWindow(10, 10, 100, 40, Chromed, "A"),
      OpenScreenWindow(60, 70, 50, 30, Chromed | FlagCollapsible, "B"),
      OpenScreenWindow(5, 90, 40, 20, Chromed | FlagHidden, "C"),
      OpenScreenWindow(120, 10, 30, 30, FlagBorderless, nullptr),
  };
  ASSERT_EQ(SetWindowName(windows[0], "a"), 1);
  ASSERT_EQ(SetWindowName(windows[1], "b"), 1);
  ASSERT_EQ(SetWindowName(windows[2], "c"), 1);
  ASSERT_EQ(CollapseScreenWindow(windows[1], 1), 1);
  Frame();
  std::vector<Placed> placed;
  for (const ScreenWindow* w : windows) placed.push_back(PlacedOf(w));
  std::string layout(WindowLayoutBytes(), '\0');
  ASSERT_GT(SaveWindowLayoutToBuffer(layout.data(), static_cast<int32_t>(layout.size())), 0);
  for (const int32_t quarters : {8, 6, 11, 4, 12}) {
    SCOPED_TRACE(testing::Message() << "scale " << quarters / 4.0);
    ASSERT_EQ(SetUiScale(quarters / 4.0f), 1);
    Frame();
    for (size_t i = 0; i < placed.size(); ++i) {
      EXPECT_TRUE(PlacedOf(windows[i]) == placed[i]) << "window " << i;
      EXPECT_EQ(GfxSpriteScale(windows[i]->sprite), quarters);
    }
    std::string again(WindowLayoutBytes(), '\0');
    ASSERT_GT(SaveWindowLayoutToBuffer(again.data(), static_cast<int32_t>(again.size())), 0);
    EXPECT_EQ(again, layout);
  }
}

struct Painted {
  int32_t paints = 0;
};
Painted painted;

// Paints its client in one color and counts the times it is asked.
int32_t CountingPainter(ScreenWindow* window, int32_t event, int32_t clientX, int32_t clientY) {
  if (event != WindowEventPaint) return 0;
  ++painted.paints;
  if (GfxBeginDraw(GfxSpriteTarget(GetWindowSprite(window))) == 0) return 0;
  GfxFillRect(clientX, clientY, GetWindowClientWidth(window), GetWindowClientHeight(window),
              Rgb(1, 2, 3));
  GfxEndDraw();
  return 1;
}

// The very next frame shows every window at its place at the new scale, in
// its new picture, whole; the paint handlers painted the clients again.
TEST_F(UiScaleTest, ALiveChangeShowsEveryWindowsNewPictureInTheNextFrame) {
  ScreenWindow* windows[] = {
      OpenScreenWindow(5, 5, 90, 40, Chromed, "One"),
      OpenScreenWindow(120, 5, 90, 40, Chromed | FlagCollapsible, "Two"),
      OpenScreenWindow(5, 100, 60, 50, FlagBorderless, nullptr),
      OpenScreenWindow(120, 100, 90, 40, FlagTitleBar, "Three"),
  };
  for (ScreenWindow* w : windows) SetWindowEventHandler(w, CountingPainter);
  ASSERT_EQ(CollapseScreenWindow(windows[1], 1), 1);
  HoverAt(630, 470);
  painted.paints = 0;
  ASSERT_EQ(SetUiScale(2), 1);
  EXPECT_EQ(painted.paints, 4) << "every client painted again";
  Frame();
  for (const ScreenWindow* w : windows) {
    SCOPED_TRACE(testing::Message() << "window at " << w->x << ", " << w->y);
    ASSERT_EQ(GfxSpriteScale(w->sprite), 8);
    const std::vector<uint32_t> picture = PictureOf(w);
    const int32_t width = GfxSpritePixelWidth(w->sprite);
    // Rolled up, the rows under its title bar are the bottom of its frame.
    const int32_t shown = 2 * ShownHeight(w);
    const int32_t split = 2 * (FrameInset(w) + TitleHeight(w));
    const int32_t skipped = 2 * w->outerHeight - shown;
    int32_t differ = 0;
    for (int32_t y = 0; y < shown; ++y) {
      const int32_t row = y < split ? y : y + skipped;
      for (int32_t x = 0; x < width; ++x)
        differ += ScreenPixel(2 * w->x + x, 2 * w->y + y) != picture[row * width + x] ? 1 : 0;
    }
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(ScreenPixel(2 * w->x + width, 2 * w->y), Background);
    EXPECT_EQ(ScreenPixel(2 * w->x, 2 * w->y + shown), Background);
  }
  // The clients' paint at the scale too: a unit is two pixels.
  int32_t ox = 0;
  int32_t oy = 0;
  ASSERT_EQ(GetWindowClientOrigin(windows[0], &ox, &oy), 1);
  EXPECT_EQ(ScreenPixel(2 * (5 + ox), 2 * (5 + oy)), Rgb(1, 2, 3));
  EXPECT_EQ(ScreenPixel(2 * (5 + ox) - 1, 2 * (5 + oy)), GetWindowColor(nullptr, 9));
}

// At 2 the mouse's pixels are halved into units: the close box, each band of
// the border and each corner, and the title bar, by real presses and drags.
TEST_F(UiScaleTest, AtTwoThePressesAndDragsOfTheMouseHitInUnits) {
  ASSERT_EQ(SetUiScale(2), 1);
  const struct {
    const char* name;
    int32_t x, y;      // the unit pressed, from the window's corner (negative: from the far one)
    int32_t mode;      // the drag it starts
    int32_t dx, dy;    // pixels dragged, even
    int32_t moved[2];  // units the window's corner moves
    int32_t grown[2];  // units its client grows
  } cases[] = {
      {"left", 1, 40, DragBorderLeft, -20, 6, {-10, 0}, {10, 0}},
      {"right", -1, 40, DragBorderRight, 20, 0, {0, 0}, {10, 0}},
      {"top", 60, 0, DragBorderTop, 0, -30, {0, -15}, {0, 15}},
      {"bottom", 60, -1, DragBorderBottom, 10, 30, {0, 0}, {0, 15}},
      {"top left", 0, 0, DragBorderTopLeft, 10, 12, {5, 6}, {-5, -6}},
      {"top right", -1, 1, DragBorderTopRight, 10, 12, {0, 6}, {5, -6}},
      {"bottom right", -1, -2, DragBorderBottomRight, -8, 8, {0, 0}, {-4, 4}},
      {"bottom left", 1, -1, DragBorderBottomLeft, 8, -8, {4, 0}, {-4, -4}},
      {"title bar", 30, 10, DragMove, 30, -20, {15, -10}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenWindow* w = OpenScreenWindow(60, 50, 150, 80, Chromed | FlagSizeCorners, "Hit");
    const Placed before = PlacedOf(w);
    const int32_t ux = w->x + (c.x < 0 ? w->outerWidth + c.x : c.x);
    const int32_t uy = w->y + (c.y < 0 ? w->outerHeight + c.y : c.y);
    // The unit's last pixel: the press falls in it as well as in its first;
    // an even number of pixels from there is half as many units.
    PressAtPixel(2 * ux + 1, 2 * uy + 1);
    EXPECT_EQ(Manager.mouse.dragMode, c.mode);
    MoveToPixel(2 * ux + 1 + c.dx, 2 * uy + 1 + c.dy);
    ReleaseAtPixel(2 * ux + 1 + c.dx, 2 * uy + 1 + c.dy);
    EXPECT_EQ(w->x - before.x, c.moved[0]);
    EXPECT_EQ(w->y - before.y, c.moved[1]);
    EXPECT_EQ(w->clientWidth - before.clientWidth, c.grown[0]);
    EXPECT_EQ(w->clientHeight - before.clientHeight, c.grown[1]);
    CloseScreenWindow(w);
  }
  // The bands are two units wide: the first pixel of the third unit in is
  // the client's.
  ScreenWindow* w = OpenScreenWindow(60, 50, 150, 80, Chromed, "Hit");
  PressAtPixel(2 * (w->x + 2), 2 * (w->y + 40));
  EXPECT_EQ(Manager.mouse.dragMode, DragNone);
  ReleaseAtPixel(2 * (w->x + 2), 2 * (w->y + 40));
  PressAtPixel(2 * (w->x + 1) + 1, 2 * (w->y + 40));
  EXPECT_EQ(Manager.mouse.dragMode, DragBorderLeft);
  ReleaseAtPixel(2 * (w->x + 1) + 1, 2 * (w->y + 40));
  // The close box closes (no handler: hides) where its units lie.
  int32_t boxX = w->x + w->outerWidth - 2 - 3;
  const int32_t boxY = w->y + 2 + 4;
  while (!OnCloseBox(w, boxX, boxY)) --boxX;
  PressAtPixel(2 * boxX + 1, 2 * boxY);
  ReleaseAtPixel(2 * boxX + 1, 2 * boxY);
  EXPECT_EQ(IsWindowHidden(w), 1);
}

// The desktop's dots per inch over 96, in quarters rounded down, 1 to 4,
// taken at the first frame with a screen; a program's own scale wins.
TEST_F(UiScaleTest, ThePreferredScaleIsTheDesktopsUnlessTheProgramChoseOne) {
  const struct {
    float dpi;
    int32_t quarters;
  } cases[] = {
      {192, 8}, {144, 6},   {120, 5},  {119, 4}, {0, 4},
      {30, 4},  {1000, 16}, {384, 16}, {-5, 4},  {std::numeric_limits<float>::infinity(), 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "dpi " << c.dpi);
    TestDesktopDpi(c.dpi);
    ResetManager();
    ScreenWindow* w = OpenScreenWindow(10, 10, 60, 40, Chromed, "Desktop");
    Frame();
    EXPECT_EQ(Manager.uiQuarters, c.quarters);
    EXPECT_EQ(GfxSpriteScale(w->sprite), c.quarters);
  }
  TestDesktopDpi(std::nanf(""));
  ResetManager();
  Frame();
  EXPECT_EQ(Manager.uiQuarters, 4) << "no dots per inch told";
  // The program's own before the first frame, 1 included, stays.
  for (const float own : {1.5f, 1.0f}) {
    TestDesktopDpi(192);
    ResetManager();
    ASSERT_EQ(SetUiScale(own), 1);
    Frame();
    EXPECT_FLOAT_EQ(GetUiScale(), own);
  }
  // Without a screen there is nothing to take it from yet.
  TestDesktopDpi(192);
  ResetManager();
  GfxCloseScreen();
  EXPECT_EQ(GetUiScaleQuarters(), 4);
  OpenScreen(ScreenWidth, ScreenHeight);
  EXPECT_EQ(GetUiScaleQuarters(), 8);
  EXPECT_EQ(GetUiScreenWidth(), ScreenWidth / 2);
}

int32_t scaleAsked = -1;

// Asks for another scale while it paints.
int32_t RescalingPainter(ScreenWindow*, int32_t event, int32_t, int32_t) {
  if (event == WindowEventPaint) scaleAsked = SetUiScale(3);
  return 1;
}

TEST_F(UiScaleTest, AScaleAskedForWhileTheLookChangesIsRefused) {
  ScreenWindow* w = OpenScreenWindow(10, 10, 60, 40, Chromed, "Asks");
  SetWindowEventHandler(w, RescalingPainter);
  const std::string theme = FilledTheme(5, 24, 12);
  scaleAsked = -1;
  ASSERT_EQ(LoadThemeFromBuffer(theme.data(), static_cast<int32_t>(theme.size()), nullptr), 1);
  EXPECT_EQ(scaleAsked, 0) << "asked while the theme is applied";
  EXPECT_EQ(GetUiScaleQuarters(), 4);
  scaleAsked = -1;
  ASSERT_EQ(SetUiScale(2), 1);
  EXPECT_EQ(scaleAsked, 0) << "asked while the scale changes";
  EXPECT_EQ(GetUiScaleQuarters(), 8);
  EXPECT_EQ(GfxSpriteScale(w->sprite), 8);
  scaleAsked = -1;
  ASSERT_EQ(ResetTheme(), 1);
  EXPECT_EQ(scaleAsked, 0);
  EXPECT_EQ(GetUiScaleQuarters(), 8);
  SetWindowEventHandler(w, nullptr);
}

// Changes the scale between a begun drawing on its picture and the rest of
// that drawing, and repaints itself from inside.
int32_t MidDrawingPainter(ScreenWindow* window, int32_t event, int32_t clientX, int32_t clientY) {
  static int32_t depth = 0;
  if (event != WindowEventPaint || depth > 1) return 0;
  ++depth;
  GfxBeginDraw(GfxSpriteTarget(GetWindowSprite(window)));
  GfxFillRect(clientX, clientY, 4, 4, Rgb(9, 9, 9));
  SetUiScale(GetUiScaleQuarters() == 8 ? 1.25f : 2.0f);
  GfxFillRect(clientX, clientY, 400, 400, Rgb(9, 9, 9));
  GfxDrawText("still drawing");
  GfxEndDraw();
  RepaintWindowClient(window);
  --depth;
  return 1;
}

TEST_F(UiScaleTest, AScaleChangedByAPainterMidDrawingLeavesAConsistentState) {
  ScreenWindow* a = OpenScreenWindow(10, 10, 80, 40, Chromed, "A");
  ScreenWindow* b = OpenScreenWindow(120, 10, 80, 40, Chromed | FlagCollapsible, "B");
  SetWindowEventHandler(a, MidDrawingPainter);
  SetWindowEventHandler(b, MidDrawingPainter);
  ASSERT_EQ(CollapseScreenWindow(b, 1), 1);
  for (int32_t i = 0; i < 3; ++i) {
    RepaintWindowClient(a);
    Frame();
    EXPECT_EQ(GfxDrawScale(), 0) << "no drawing left begun";
    for (const ScreenWindow* w : {a, b}) {
      EXPECT_EQ(GfxSpriteScale(w->sprite), GetUiScaleQuarters());
      EXPECT_EQ(GfxSpriteWidth(w->sprite), w->outerWidth);
    }
  }
  EXPECT_NE(GetUiScaleQuarters(), 4) << "the painters changed the scale";
  SetWindowEventHandler(a, nullptr);
  SetWindowEventHandler(b, nullptr);
}

// Every picture and allocation the change makes fails in turn: the scale
// and every window's picture stay as they were, until the change succeeds.
TEST_F(UiScaleTest, AChangeThatCannotMakeEveryPictureChangesNothing) {
  OpenScreenWindow(0, 0, 100, 40, Chromed, "A");
  OpenScreenWindow(0, 100, 100, 40, Chromed | FlagHidden, "Hidden");
  OpenScreenWindow(0, 200, 100, 40, FlagBorderless, nullptr);
  OpenScreenWindow(0, 300, 100, 40, FlagTitleBar | FlagCollapsible, "Rolled");
  HoverAt(300, 300);
  bool applied = false;
  int64_t kept = 0;
  for (int64_t n = 1; !applied && n < 100; ++n) {
    SCOPED_TRACE(testing::Message() << "call " << n << " fails");
    std::vector<GfxSprite> sprites;
    for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
      if (Manager.windows.slots[i] != nullptr) sprites.push_back(Manager.windows.slots[i]->sprite);
    }
    const uint32_t serial = ThemeSerial;
    TestFailNth(FaultAlloc | FaultCreateSprite, n);
    const int32_t set = SetUiScale(1.75f);
    TestFailNth(0, 0);
    applied = GetUiScaleQuarters() == 7;
    EXPECT_EQ(set, applied ? 1 : 0);
    if (applied) break;
    ++kept;
    EXPECT_EQ(ThemeSerial, serial);
    size_t k = 0;
    for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
      if (Manager.windows.slots[i] != nullptr) {
        EXPECT_EQ(Manager.windows.slots[i]->sprite, sprites[k++]);
        EXPECT_EQ(GfxSpriteScale(Manager.windows.slots[i]->sprite), 4);
      }
    }
    Frame();
  }
  EXPECT_TRUE(applied);
  EXPECT_GE(kept, 5 + 7) << "the list, each of the four pictures and the seven cursors failed once";
  for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
    if (Manager.windows.slots[i] != nullptr) {
      EXPECT_EQ(GfxSpriteScale(Manager.windows.slots[i]->sprite), 7);
    }
  }
  for (int32_t code = CursorArrow; code <= CursorNo; ++code) {
    CursorSprite** cursor = CursorSlot(code);
    ASSERT_NE(cursor, nullptr);
    ASSERT_NE(*cursor, nullptr);
    EXPECT_EQ(GfxSpriteScale((*cursor)->sprite), 7) << "cursor " << code;
  }
  // The arrow's tip where the mouse is: unit 100 begins at pixel 175.
  HoverAt(175, 175);
  EXPECT_EQ(ScreenPixel(175, 175), NearBlack);
  EXPECT_EQ(ScreenPixel(176, 176), NearBlack);
  EXPECT_EQ(ScreenPixel(176, 175), Background);
}

}  // namespace
