// Controls at a UI scale: the mouse's pixels reach them in units, their
// text is rendered at the scaled size, popups and tooltips close when the
// scale changes, and drag and drop carries its picture at the scale.
#include <algorithm>
#include <string>
#include <vector>

#include "controls_fixture.h"

namespace {

constexpr const char* SansFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The fixture's window moved and made small enough for a screen of 320 x
// 240 units, its client area at (12, 30) on the screen.
class UiScaleControlsTest : public ControlsTest {
 protected:
  static constexpr int32_t Left = 12;
  static constexpr int32_t Top = 30;

  void TearDown() override {
    TestHoldClock(0, 0);
    ResetTheme();
    ControlsTest::TearDown();
  }
  void Scale(float scale) {
    ASSERT_EQ(SetUiScale(scale), 1);
    ASSERT_EQ(MoveScreenWindow(window, 10, 10), 1);
    ASSERT_EQ(ResizeScreenWindow(window, 250, 180), 1);
    HoverAt(GfxScreenWidth() - 1, GfxScreenHeight() - 1);
  }
  // A press and release of the left button at a pixel of the screen, both
  // between two frames.
  static void ClickPixel(int32_t x, int32_t y) {
    TestMouseAt(x, y);
    TestMouseButton(1, 1);
    TestMouseButton(1, 0);
    Frame();
  }
  // The first pixel of a unit of the client area, across and down.
  static int32_t PixelX(int32_t x) { return UiPixelOfUnit(Left + x); }
  static int32_t PixelY(int32_t y) { return UiPixelOfUnit(Top + y); }
};

TEST_F(UiScaleControlsTest, AButtonTakesAClickOnEveryPixelOfItsUnitsAndNoneBeside) {
  Scale(2);
  const Control button = CreateButton(window, 20, 20, 60, 30, "Fire");
  Frame();
  const struct {
    int32_t x, y;
    bool hits;
  } clicks[] = {
      {PixelX(20), PixelY(20), true},
      {PixelX(80) - 1, PixelY(50) - 1, true},  // the last pixel of its last unit
      {PixelX(20) - 1, PixelY(30), false},
      {PixelX(80), PixelY(30), false},
      {PixelX(40), PixelY(20) - 1, false},
      {PixelX(40), PixelY(50), false},
  };
  for (const auto& c : clicks) {
    SCOPED_TRACE(testing::Message() << "pixel " << c.x << ", " << c.y);
    ClickPixel(c.x, c.y);
    EXPECT_EQ(ControlSubmitted(button), c.hits ? 1 : 0);
  }
}

// The slider's thumb travels 100 units, 200 pixels: a drag of 2k pixels
// moves it k, and the screen shows it there at twice the size.
TEST_F(UiScaleControlsTest, ASlidersThumbDraggedByPixelsLandsWhereTheUnitsSay) {
  Scale(2);
  const Control slider = CreateSlider(window, 20, 30, 111, 21);
  ASSERT_EQ(SetControlRange(slider, 0, 100, 1), 1);
  ASSERT_EQ(SetControlNumber(slider, 0), 1);
  Frame();
  const uint32_t bevel = GetWindowSchemeColor(window, 9);  // the thumb's lit left edge
  ASSERT_EQ(ScreenPixel(PixelX(20), PixelY(34)), bevel);
  ASSERT_EQ(ScreenPixel(PixelX(20) + 1, PixelY(34) + 1), bevel);
  // The last pixel of the thumb's fourth unit, dragged in two frames.
  const int32_t x = PixelX(23) + 1;
  const int32_t y = PixelY(40);
  TestMouseAt(x, y);
  TestMouseButton(1, 1);
  Frame();
  TestMouseAt(x + 70, y + 9);
  Frame();
  TestMouseAt(x + 120, y);
  TestMouseButton(1, 0);
  Frame();
  EXPECT_DOUBLE_EQ(GetControlNumber(slider), 60);
  HoverAt(GfxScreenWidth() - 1, GfxScreenHeight() - 1);
  EXPECT_EQ(ScreenPixel(PixelX(80), PixelY(34)), bevel);
  EXPECT_EQ(ScreenPixel(PixelX(80) + 1, PixelY(34)), bevel);
  EXPECT_NE(ScreenPixel(PixelX(80) - 1, PixelY(34)), bevel);
  EXPECT_NE(ScreenPixel(PixelX(80) + 2, PixelY(34)), bevel);
}

// At 1.5 the kit's units and the list's rows: a click opens the list and a
// click on its last row chooses that item.
TEST_F(UiScaleControlsTest, AComboBoxOpensAndChoosesAtOneAndAHalf) {
  Scale(1.5f);
  const Control combo = CreateComboBox(window, 20, 20, 120, 24);
  for (const char* item : {"Red", "Green", "Blue"}) ASSERT_EQ(AddControlLine(combo, item), 1);
  Frame();
  int32_t x = 0;
  int32_t y = 0;
  ASSERT_EQ(TestKitControlPoint(combo, &x, &y), 1);
  ASSERT_EQ(TestKitClick(x, y, 1), 1) << TestKitError();
  ASSERT_EQ(GetPopupCount(), 1);
  ControlRect list = {};
  ASSERT_EQ(GetPopupRect(0, &list), 1);
  EXPECT_GE(list.y, Top + 20 + 24) << "below the box, in units";
  EXPECT_LE(list.x + list.width, GetUiScreenWidth());
  // The last row ends at the list's inner edge: a pixel just above it.
  ClickPixel(UiPixelOfUnit(list.x + list.width / 2), UiPixelOfUnit(list.y + list.height - 2) - 1);
  EXPECT_EQ(GetPopupCount(), 0);
  EXPECT_EQ(GetControlValue(combo), 2);
  EXPECT_STREQ(GetControlText(combo), "Blue");
}

// Their pictures are of the old scale: both go at the next frame.
TEST_F(UiScaleControlsTest, AScaleChangeClosesPopupsAndTooltipsAtTheNextFrame) {
  uint32_t now = 1000;
  TestHoldClock(1, now);
  Scale(2);
  const Control combo = CreateComboBox(window, 20, 20, 120, 24);
  ASSERT_EQ(AddControlLine(combo, "One"), 1);
  const Control button = CreateButton(window, 20, 100, 120, 30, "Tip");
  ASSERT_EQ(SetControlTooltip(button, "A tip"), 1);
  Frame();
  ASSERT_EQ(OpenComboBox(combo), 1);
  Frame();
  ASSERT_EQ(GetPopupCount(), 1);
  ASSERT_EQ(SetUiScale(1.5f), 1);
  EXPECT_EQ(GetPopupCount(), 1) << "until the next frame";
  Frame();
  EXPECT_EQ(GetPopupCount(), 0);
  // A tooltip over the button, then the scale back to 1.
  HoverAt(PixelX(60), PixelY(110));
  now += 2000;
  TestHoldClock(1, now);
  Frame();
  ControlRect tip = {};
  ASSERT_EQ(GetTooltipRect(&tip), 1);
  ASSERT_EQ(SetUiScale(1), 1);
  Frame();
  EXPECT_EQ(GetTooltipRect(&tip), 0);
  EXPECT_EQ(GetControlValue(combo), -1) << "closed without a choice";
}

struct Ink {
  int32_t left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
};

// The box of the pixels of a rectangle that differ from its background.
Ink InkOf(GfxTarget target, int32_t x, int32_t y, int32_t width, int32_t height,
          uint32_t background) {
  Ink ink;
  for (int32_t j = y; j < y + height; ++j) {
    for (int32_t i = x; i < x + width; ++i) {
      if (GfxReadPixel(target, i, j) == background) continue;
      ink.left = std::min(ink.left, i);
      ink.top = std::min(ink.top, j);
      ink.right = std::max(ink.right, i);
      ink.bottom = std::max(ink.bottom, j);
    }
  }
  return ink;
}

// The field's text at 2 is the font rendered at twice its size, pixel for
// pixel, at a pixel of the grid of units; the caret is a unit wide.
TEST_F(UiScaleControlsTest, AFieldsTextAndCaretAreDrawnAtTheScaledFontSize) {
  TestHoldClock(1, 1000);
  ASSERT_EQ(SetThemeFont(ThemeFontFields, SansFont, 13), 1);
  Scale(2);
  const char* const text = "Wg 17";
  const Control field = CreateTextField(window, 10, 10, 150, 24, 40);
  ASSERT_NE(field, 0u);
  ASSERT_EQ(SetControlText(field, text), 1);
  Frame();
  const uint32_t background = ControlColor(ControlColorField);
  const uint32_t ink = ControlColor(ControlColorFieldText);
  // Inside the field's sunken edge.
  const Ink shown = InkOf(GfxScreenTarget(), PixelX(13), PixelY(13), 2 * 144, 2 * 18, background);
  ASSERT_GE(shown.right, shown.left) << "the text shows";
  GfxFont* font = GfxLoadFont(SansFont, 26);
  ASSERT_NE(font, nullptr);
  GfxSprite expected = GfxCreateSprite(300, 80);
  ASSERT_NE(GfxBeginDraw(GfxSpriteTarget(expected)), 0);
  GfxFillRect(0, 0, 300, 80, background);
  GfxSetFont(font);
  GfxSetTextTransparent(1);
  GfxSetTextColor(ink & 0xFF, (ink >> 8) & 0xFF, (ink >> 16) & 0xFF);
  GfxSetTextPos(10, 10);
  GfxDrawText(text);
  GfxEndDraw();
  const Ink drawn = InkOf(GfxSpriteTarget(expected), 0, 0, 300, 80, background);
  ASSERT_EQ(shown.right - shown.left, drawn.right - drawn.left);
  ASSERT_EQ(shown.bottom - shown.top, drawn.bottom - drawn.top);
  int32_t differ = 0;
  for (int32_t j = 0; j <= drawn.bottom - drawn.top; ++j) {
    for (int32_t i = 0; i <= drawn.right - drawn.left; ++i) {
      differ += ScreenPixel(shown.left + i, shown.top + j) !=
                        GfxReadPixel(GfxSpriteTarget(expected), drawn.left + i, drawn.top + j)
                    ? 1
                    : 0;
    }
  }
  EXPECT_EQ(differ, 0);
  EXPECT_EQ((shown.left - drawn.left + 10) % 2, 0) << "the pen at the first pixel of a unit";
  EXPECT_EQ((shown.top - drawn.top + 10) % 2, 0);
  GfxFreeSprite(expected);
  GfxFreeFont(font);
  // Focused, the caret at the end: two pixels wide, as tall as the line.
  ASSERT_EQ(FocusControl(field), 1);
  Frame();
  const uint32_t caret = ControlColor(ControlColorCaret);
  int32_t left = INT32_MAX, right = -1, top = INT32_MAX, bottom = -1;
  for (int32_t j = PixelY(13); j < PixelY(31); ++j) {
    for (int32_t i = shown.right + 1; i < PixelX(157); ++i) {
      if (ScreenPixel(i, j) != caret) continue;
      left = std::min(left, i);
      right = std::max(right, i);
      top = std::min(top, j);
      bottom = std::max(bottom, j);
    }
  }
  ASSERT_GE(right, left) << "the caret shows";
  EXPECT_EQ(right - left + 1, 2);
  EXPECT_EQ(left % 2, 0);
  EXPECT_EQ((bottom - top + 1) % 2, 0);
  EXPECT_GE(bottom - top + 1, shown.bottom - shown.top + 1);
}

struct Dropped {
  int32_t drops = 0;
  Control target = 0;
};

void Record(const DragEvent* event, void* data) {
  auto* dropped = static_cast<Dropped*>(data);
  if (event->event != DragEventDrop) return;
  ++dropped->drops;
  dropped->target = event->targetControl;
}

// The kit's drag in units carries the item from the source to the target;
// the program's plain picture shows at twice its size, where the units of
// its rectangle lie.
TEST_F(UiScaleControlsTest, DragAndDropAtTwoCarriesAPlainPictureShownScaled) {
  Scale(2);
  const Control sword = CreateButton(window, 10, 10, 40, 30, "Sword");
  const Control bag = CreateLabel(window, 150, 80, 60, 50, "Bag", AlignCenter);
  ASSERT_EQ(SetControlDragSource(sword, "sword", "blade", 5), 1);
  ASSERT_EQ(SetControlDropTarget(bag, "sword"), 1);
  constexpr uint32_t Blade = Rgb(200, 100, 50);
  GfxSprite picture = GfxCreateSprite(20, 12);
  ASSERT_NE(GfxBeginDraw(GfxSpriteTarget(picture)), 0);
  GfxFillRect(0, 0, 20, 12, Blade);
  GfxEndDraw();
  ASSERT_EQ(SetControlDragPicture(sword, picture), 1);
  Dropped dropped;
  SetDragCallback(Record, &dropped);
  Frame();
  // Carried half way, the picture where its rectangle says, at 2 pixels a unit.
  ASSERT_EQ(TestKitMouseDown(Left + 30, Top + 25, 1), 1) << TestKitError();
  ASSERT_EQ(TestKitMouseMove(Left + 90, Top + 60), 1) << TestKitError();
  ASSERT_EQ(GetDragState(), 1);
  ControlRect r = {};
  ASSERT_EQ(GetDragPictureRect(&r), 1);
  EXPECT_EQ(r.width, 20);
  EXPECT_EQ(r.height, 12);
  int32_t blade = 0, outside = 0;
  for (int32_t y = 2 * r.y - 4; y < 2 * (r.y + r.height) + 4; ++y) {
    for (int32_t x = 2 * r.x - 4; x < 2 * (r.x + r.width) + 4; ++x) {
      if (ScreenPixel(x, y) != Blade) continue;
      const bool inside =
          x >= 2 * r.x && x < 2 * (r.x + r.width) && y >= 2 * r.y && y < 2 * (r.y + r.height);
      ++(inside ? blade : outside);
    }
  }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(blade, 20 * 12) << "more pixels than the picture has";
  EXPECT_EQ(ScreenPixel(2 * r.x, 2 * r.y), Blade);
  EXPECT_EQ(ScreenPixel(2 * (r.x + r.width) - 1, 2 * r.y), Blade);
  ASSERT_EQ(TestKitMouseUp(Left + 90, Top + 60, 1), 1) << TestKitError();
  EXPECT_EQ(dropped.drops, 0) << "let go over no target";
  // The kit's drag onto the bag drops there.
  ASSERT_EQ(TestKitDrag(Left + 30, Top + 25, Left + 180, Top + 105, 5), 1) << TestKitError();
  EXPECT_EQ(dropped.drops, 1);
  EXPECT_EQ(dropped.target, bag);
  SetDragCallback(nullptr, nullptr);
  ASSERT_EQ(SetControlDragSource(sword, nullptr, nullptr, 0), 1);
  GfxFreeSprite(picture);
}

}  // namespace
