// Windows under a theme: frames, title bars, captions, close boxes and client
// backgrounds in the theme's look and places, outer sizes and hit tests that
// follow its frame width and title bar height, and a switch that reaches
// every window at once or none.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame_driver.h"
#include "small_theme.h"

namespace {

using namespace small_theme;

class ThemeWindowsTest : public FrameTest {
 protected:
  void TearDown() override {
    TestFailNth(0, 0);
    ResetTheme();
    FrameTest::TearDown();
  }

  // Loads a theme from text, as a program does.
  static ::testing::AssertionResult Load(const std::string& text, const char* folder = nullptr) {
    if (LoadThemeFromBuffer(text.data(), static_cast<int32_t>(text.size()), folder) == 1)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << GetThemeError();
  }
  // Every window's picture and outer size agree with its client size under
  // the frame width and title bar height in effect.
  static ::testing::AssertionResult Consistent() {
    for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
      const ScreenWindow* w = Manager.windows.slots[i];
      if (w == nullptr) continue;
      const int32_t wide = w->clientWidth + 2 * FrameInset(w);
      const int32_t tall = w->clientHeight + 2 * FrameInset(w) + TitleHeight(w);
      if (w->outerWidth != wide || w->outerHeight != tall || GfxSpriteWidth(w->sprite) != wide ||
          GfxSpriteHeight(w->sprite) != tall)
        return ::testing::AssertionFailure()
               << "window in slot " << i << " is " << w->outerWidth << " x " << w->outerHeight
               << ", not " << wide << " x " << tall;
    }
    return ::testing::AssertionSuccess();
  }
};

// The window's picture is the theme's fills in their places, pixel for
// pixel; a title is left out of the comparison by giving none.
::testing::AssertionResult LooksThemed(const ScreenWindow* w, bool active, uint32_t box) {
  const Layout at = LayoutOf(w);
  for (int32_t y = 0; y < w->outerHeight; ++y) {
    for (int32_t x = 0; x < w->outerWidth; ++x) {
      uint32_t expected = active ? FrameOn : FrameOff;
      if (at.InClient(x, y)) expected = ClientFill;
      if (at.InBar(x, y)) expected = active ? BarOn : BarOff;
      if (at.InBox(x, y)) expected = box;
      const uint32_t actual = GfxReadPixel(GfxSpriteTarget(w->sprite), x, y);
      if (actual != expected)
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is 0x" << std::hex
                                             << actual << ", not 0x" << expected;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_F(ThemeWindowsTest, AThemedWindowIsItsSlicesInTheirPlacesInBothLooks) {
  ASSERT_TRUE(Load(FilledTheme(5, 24, 12)));
  ScreenWindow* w = OpenScreenWindow(10, 10, 150, 60, Chromed, nullptr);
  ASSERT_EQ(w->outerWidth, 160);
  ASSERT_EQ(w->outerHeight, 94);
  EXPECT_TRUE(LooksThemed(w, true, BoxNormal));
  DeactivateScreenWindows();
  EXPECT_TRUE(LooksThemed(w, false, BoxInactive));
  // A part the theme leaves out keeps the built-in look: the bevel again.
  ASSERT_TRUE(Load("version = 1\n[window]\nframe_width = 5\ntitle_bar_height = 24\n" +
                   Fill("title_bar", BarOn)));
  RaiseScreenWindow(w);
  EXPECT_EQ(SpritePixel(w, 0, 0), GetWindowColor(nullptr, 8));
  EXPECT_EQ(SpritePixel(w, 159, 93), GetWindowColor(nullptr, 11));
  EXPECT_EQ(SpritePixel(w, 2, 40), GetWindowColor(nullptr, 8)) << "the face of a wider bevel";
  EXPECT_EQ(SpritePixel(w, 4, 40), GetWindowColor(nullptr, 9));
  EXPECT_EQ(SpritePixel(w, 155, 40), GetWindowColor(nullptr, 10));
  EXPECT_EQ(SpritePixel(w, 5, 5), BarOn);
}

// The cut theme's image beside its file.
class ThemeImageTest : public ThemeWindowsTest {
 protected:
  void SetUp() override {
    ThemeWindowsTest::SetUp();
    ASSERT_TRUE(theme_.Make());
  }
  ::testing::AssertionResult LoadFile(const char* frameEdges) { return theme_.Load(frameEdges); }
  static void KeyTheBarsMiddle() { CutTheme::KeyTheBarsMiddle(); }

  static ::testing::AssertionResult LooksCut(const ScreenWindow* win, bool active) {
    const Layout at = LayoutOf(win);
    for (int32_t y = 0; y < win->outerHeight; ++y) {
      for (int32_t x = 0; x < win->outerWidth; ++x) {
        const uint32_t expected = CutThemePixel(at, x, y, active);
        const uint32_t actual = GfxReadPixel(GfxSpriteTarget(win->sprite), x, y);
        if (actual != expected)
          return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is 0x" << std::hex
                                               << actual << ", not 0x" << expected;
      }
    }
    return ::testing::AssertionSuccess();
  }

  CutTheme theme_;
};

TEST_F(ThemeImageTest, FrameAndBarAreTheirImagesCutInNineAroundTheClient) {
  ASSERT_TRUE(LoadFile("stretch"));
  KeyTheBarsMiddle();
  ScreenWindow* w = OpenScreenWindow(30, 30, 120, 50, Chromed, nullptr);
  EXPECT_TRUE(LooksCut(w, true));
  DeactivateScreenWindows();
  EXPECT_TRUE(LooksCut(w, false));
  // Laid out for the whole of an alternative size far beyond the picture,
  // tiled, only what the picture holds is drawn.
  ASSERT_TRUE(LoadFile("tile"));
  ASSERT_EQ(SetWindowAltSize(w, INT32_MAX, INT32_MAX), 1);
  ASSERT_EQ(DrawWindowFrame(w, 1), 1);
  EXPECT_EQ(SpritePixel(w, 0, 0), FrameCell(0, 0));
  EXPECT_EQ(SpritePixel(w, w->outerWidth - 1, 0), FrameCell(0, 1));
  EXPECT_EQ(SpritePixel(w, 0, w->outerHeight - 1), FrameCell(1, 0));
}

// The frame goes around the client area: what the paint handler drew there
// stays whenever frame and bar are painted again.
int32_t StripedPainter(ScreenWindow* window, int32_t event, int32_t clientX, int32_t clientY) {
  if (event != WindowEventPaint || GfxBeginDraw(GfxSpriteTarget(GetWindowSprite(window))) == 0)
    return 0;
  GfxFillRect(clientX, clientY, GetWindowClientWidth(window), GetWindowClientHeight(window),
              Rgb(1, 2, 3));
  GfxEndDraw();
  return 1;
}

TEST_F(ThemeWindowsTest, TheFrameLeavesTheClientAreaAsItsHandlerPaintedIt) {
  ASSERT_TRUE(Load(FilledTheme(4, 20, 14)));
  ScreenWindow* w = OpenScreenWindow(0, 0, 80, 40, Chromed, nullptr);
  SetWindowEventHandler(w, StripedPainter);
  RepaintWindowClient(w);
  DrawWindowFrame(w, 1);
  for (int32_t y = 0; y < w->outerHeight; ++y) {
    for (int32_t x = 0; x < w->outerWidth; ++x) {
      if (LayoutOf(w).InClient(x, y)) {
        ASSERT_EQ(SpritePixel(w, x, y), Rgb(1, 2, 3)) << x << "," << y;
      }
    }
  }
}

struct TextBox {
  int32_t left = INT32_MAX, right = -1, top = INT32_MAX, pixels = 0, exact = 0;
};

// Where a captioned window's picture differs from the same window untitled.
TextBox CaptionBox(const ScreenWindow* with, const ScreenWindow* without, uint32_t color) {
  TextBox box;
  for (int32_t y = 0; y < with->outerHeight; ++y) {
    for (int32_t x = 0; x < with->outerWidth; ++x) {
      const uint32_t pixel = GfxReadPixel(GfxSpriteTarget(with->sprite), x, y);
      if (pixel == GfxReadPixel(GfxSpriteTarget(without->sprite), x, y)) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      ++box.pixels;
      box.exact += pixel == color ? 1 : 0;
    }
  }
  return box;
}

// Left, centred or right, caption_x in from the ends, caption_y down from
// the bar's top, in the bar's text color, and never past the close box.
TEST_F(ThemeWindowsTest, TheCaptionLiesWhereTheThemePlacesIt) {
  ASSERT_TRUE(Load(FilledTheme(3, 22, 14)));
  const char* const shortTitle = "HIH";
  const char* const longTitle = "HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH";
  ScreenWindow* plain = OpenScreenWindow(0, 0, 200, 30, Chromed, nullptr);
  ScreenWindow* titled = OpenScreenWindow(0, 0, 200, 30, Chromed, shortTitle);
  DrawWindowFrame(plain, 1);
  const int32_t end = LayoutOf(titled).BoxX() - LayoutOf(titled).Margin();
  // The glyphs' own offsets from the pen, seen at the left, with the defaults.
  const TextBox at = CaptionBox(titled, plain, CaptionOn);
  ASSERT_GT(at.exact, 0) << "the caption in the bar's text color";
  const int32_t bearingX = at.left - (3 + 4);
  const int32_t bearingY = at.top - (3 + 1);
  const int32_t width = GfxTextWidth(shortTitle);
  const char* const aligns[] = {"left", "center", "right"};
  const struct {
    int32_t align, x, y;
    const char* title;
    int32_t left;  // where the pen starts
  } cases[] = {
      {0, 10, 5, shortTitle, 3 + 10},
      {1, 10, 0, shortTitle, 3 + 10 + (end - 10 - (3 + 10) - width) / 2},
      {2, 6, 2, shortTitle, end - 6 - width},
      {2, 6, 2, longTitle, 3 + 6},
      {1, 0, 2, longTitle, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "align " << c.align << " x " << c.x << " " << c.title);
    ASSERT_TRUE(Load(FilledTheme(3, 22, 14,
                                 std::string("caption_align = ") + aligns[c.align] +
                                     "\ncaption_x = " + std::to_string(c.x) +
                                     "\ncaption_y = " + std::to_string(c.y) + "\n")));
    DrawWindowFrame(plain, 1);
    ASSERT_EQ(SetWindowTitle(titled, c.title), 1);
    const TextBox box = CaptionBox(titled, plain, CaptionOn);
    ASSERT_GT(box.pixels, 0);
    EXPECT_EQ(box.left, c.left + bearingX);
    EXPECT_EQ(box.top, 3 + c.y + bearingY);
    EXPECT_LT(box.right, end);
    if (c.title == shortTitle) {
      EXPECT_EQ(box.right - box.left, at.right - at.left);
    }
  }
  DeactivateScreenWindows();
  DrawWindowFrame(plain, 0);
  EXPECT_GT(CaptionBox(titled, plain, CaptionOff).exact, 0) << "the inactive bar's text color";
}

// The caption in the theme's font, at caption_x and caption_y in the bar,
// pixel for pixel as that font draws it there.
TEST_F(ThemeWindowsTest, TheCaptionIsDrawnInTheThemesFont) {
  ASSERT_TRUE(Load(FilledTheme(3, 30, 14, "caption_x = 7\ncaption_y = 2\n")));
  ASSERT_EQ(SetThemeFont(ThemeFontCaption, "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", 24),
            1);
  GfxFont* font = GetThemeFont(ThemeFontCaption);
  ScreenWindow* w = OpenScreenWindow(0, 0, 200, 40, FlagTitleBar, "Serif Wg");
  GfxSprite expected = GfxCreateSprite(w->outerWidth, w->outerHeight);
  ASSERT_NE(GfxBeginDraw(GfxSpriteTarget(expected)), 0);
  GfxFillRect(0, 0, w->outerWidth, w->outerHeight, FrameOn);
  GfxFillRect(3, 3, 200, 30, BarOn);
  GfxFillRect(3, 33, 200, 40, ClientFill);
  GfxSetFont(font);
  GfxSetTextTransparent(1);
  GfxSetTextColor(255, 255, 0);
  GfxSetTextPos(3 + 7, 3 + 2);
  GfxDrawText("Serif Wg");
  GfxEndDraw();
  int32_t differ = 0;
  for (int32_t y = 0; y < w->outerHeight; ++y) {
    for (int32_t x = 0; x < w->outerWidth; ++x)
      differ += SpritePixel(w, x, y) != GfxReadPixel(GfxSpriteTarget(expected), x, y) ? 1 : 0;
  }
  EXPECT_EQ(differ, 0);
  GfxFreeSprite(expected);
}

// Outer size, client origin and every hit test follow the frame width and
// title bar height, for a window opened before the change and one after.
TEST_F(ThemeWindowsTest, FrameWidthAndBarHeightMoveTheClientAndTheHitTests) {
  const struct {
    int32_t frame, bar, box;
  } cases[] = {{6, 30, 20}, {0, 12, 8}, {1, 18, 30}, {2, 18, 14}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "frame " << c.frame << " bar " << c.bar);
    ResetTheme();
    ScreenWindow* before = OpenScreenWindow(40, 50, 200, 100, Chromed, "Before");
    ASSERT_TRUE(Load(FilledTheme(c.frame, c.bar, c.box)));
    ScreenWindow* after = OpenScreenWindow(300, 50, 200, 100, Chromed, "After");
    ASSERT_TRUE(Consistent());
    for (ScreenWindow* w : {before, after}) {
      EXPECT_EQ(w->outerWidth, 200 + 2 * c.frame);
      EXPECT_EQ(w->outerHeight, 100 + 2 * c.frame + c.bar);
      EXPECT_EQ(w->y, 50);
      int32_t ox = 0;
      int32_t oy = 0;
      ASSERT_EQ(GetWindowClientOrigin(w, &ox, &oy), 1);
      EXPECT_EQ(ox, c.frame);
      EXPECT_EQ(oy, c.frame + c.bar);
      // The bands are as wide as the frame, a sizeable window's at least 2.
      const int32_t band = std::max(c.frame, 2);
      const int32_t middleY = w->y + w->outerHeight / 2;
      EXPECT_EQ(HitTestBorder(w, w->x + band - 1, middleY), DragBorderLeft);
      EXPECT_EQ(HitTestBorder(w, w->x + band, middleY), 0);
      EXPECT_EQ(HitTestBorder(w, w->x + w->outerWidth - band + 1, middleY), DragBorderRight);
      EXPECT_EQ(HitTestBorder(w, w->x + w->outerWidth / 2, w->y + band - 1), DragBorderTop);
      EXPECT_EQ(HitTestBorder(w, w->x + w->outerWidth / 2, w->y + w->outerHeight - band + 1),
                DragBorderBottom);
      const Layout at = LayoutOf(w);
      const int32_t box = std::min(c.box, c.bar);
      EXPECT_TRUE(OnCloseBox(w, w->x + at.BoxX(), w->y + at.BoxY()));
      EXPECT_TRUE(OnCloseBox(w, w->x + at.BoxX() + box - 1, w->y + at.BoxY() + box - 1));
      EXPECT_FALSE(OnCloseBox(w, w->x + at.BoxX() - 1, w->y + at.BoxY()));
      EXPECT_FALSE(OnCloseBox(w, w->x + at.BoxX() + box, w->y + at.BoxY() + box));
    }
    // A press on the bar's lowest row takes hold of it; the row below it is
    // the client's top one, which under a bar counts as bar too.
    const int32_t barRow = after->y + c.frame + c.bar - 1;
    PressAt(after->x + 40, barRow);
    EXPECT_EQ(Manager.mouse.dragMode, DragMove);
    ReleaseLeft();
    PressAt(after->x + 40, barRow + 2);
    EXPECT_EQ(Manager.mouse.dragMode, DragNone);
    ReleaseLeft();
    // The close box closes (no handler: hides) at its new place.
    const Layout at = LayoutOf(after);
    PressAt(after->x + at.BoxX() + 1, after->y + at.BoxY() + 1);
    ReleaseLeft();
    EXPECT_EQ(IsWindowHidden(after), 1);
    ResetManager();
  }
}

// Normal, hot under the mouse, pressed while held over, normal while held
// away, and inactive on a window that is not active, mouse or not.
TEST_F(ThemeWindowsTest, TheCloseBoxShowsItsStatesOnTheScreen) {
  ASSERT_TRUE(Load(FilledTheme(4, 22, 12)));
  ScreenWindow* other = OpenScreenWindow(20, 300, 200, 60, Chromed, nullptr);
  ScreenWindow* w = OpenScreenWindow(20, 20, 200, 60, Chromed, nullptr);
  const Layout at = LayoutOf(w);
  const int32_t boxX = w->x + at.BoxX() + at.box / 2;
  const int32_t boxY = w->y + at.BoxY() + at.box / 2;
  const auto shows = [&](uint32_t color) {
    // The cursor covers the box's lower right, from its middle on.
    return ScreenPixel(w->x + at.BoxX(), w->y + at.BoxY()) == color &&
           LooksThemed(w, IsWindowActive(w) != 0, color);
  };
  HoverAt(100, 200);
  EXPECT_TRUE(shows(BoxNormal));
  HoverAt(boxX, boxY);
  EXPECT_TRUE(shows(BoxHot));
  PressAt(boxX, boxY);
  EXPECT_TRUE(shows(BoxPressed));
  HoverAt(boxX, boxY + 40);
  EXPECT_TRUE(shows(BoxNormal)) << "held away from the box";
  HoverAt(boxX, boxY);
  EXPECT_TRUE(shows(BoxPressed));
  HoverAt(100, 200);
  ReleaseLeft();
  EXPECT_TRUE(shows(BoxNormal));
  EXPECT_EQ(IsWindowHidden(w), 0);
  RaiseScreenWindow(other);
  HoverAt(boxX, boxY);
  EXPECT_TRUE(shows(BoxInactive));
  // A window closed while its box is hot leaves nothing behind.
  RaiseScreenWindow(w);
  HoverAt(boxX, boxY);
  ASSERT_EQ(Manager.mouse.hotCloseBox, w);
  CloseScreenWindow(w);
  EXPECT_EQ(Manager.mouse.hotCloseBox, nullptr);
  Frame();
}

TEST_F(ThemeWindowsTest, WithoutAThemeTheMouseOverTheCloseBoxChangesNoPixel) {
  ScreenWindow* w = OpenScreenWindow(20, 20, 200, 60, Chromed, "Box");
  Frame();
  std::vector<uint32_t> before(static_cast<size_t>(w->outerWidth) * w->outerHeight);
  ASSERT_EQ(TestReadPixels(GfxSpriteTarget(w->sprite), 0, 0, w->outerWidth, w->outerHeight,
                           before.data()),
            1);
  HoverAt(w->x + w->outerWidth - 10, w->y + 10);
  ASSERT_EQ(Manager.mouse.hotCloseBox, w);
  std::vector<uint32_t> after(before.size());
  TestReadPixels(GfxSpriteTarget(w->sprite), 0, 0, w->outerWidth, w->outerHeight, after.data());
  EXPECT_EQ(before, after);
}

// One call shows every window's new frame in the next frame, rolled-up and
// inactive ones included; going back gives the screen of before, exactly.
TEST_F(ThemeWindowsTest, ALiveSwitchReachesEveryWindowAndResetGivesTheOldScreenBack) {
  ScreenWindow* rolled = OpenScreenWindow(20, 20, 180, 80, Chromed | FlagCollapsible, "Rolled");
  ScreenWindow* lower = OpenScreenWindow(20, 200, 180, 80, Chromed, "Lower");
  ScreenWindow* top = OpenScreenWindow(300, 200, 180, 80, Chromed, "Top");
  ASSERT_EQ(CollapseScreenWindow(rolled, 1), 1);
  Frame();
  std::vector<uint32_t> before(ScreenWidth * ScreenHeight);
  ASSERT_EQ(TestReadPixels(GfxScreenTarget(), 0, 0, ScreenWidth, ScreenHeight, before.data()), 1);

  ASSERT_TRUE(Load(FilledTheme(5, 26, 14)));
  Frame();
  ASSERT_TRUE(Consistent());
  EXPECT_EQ(ScreenPixel(top->x, top->y), FrameOn);
  EXPECT_EQ(ScreenPixel(top->x + 10, top->y + 5 + 25), BarOn);
  EXPECT_EQ(ScreenPixel(top->x + 10, top->y + 5 + 26), ClientFill);
  EXPECT_EQ(ScreenPixel(top->x + top->outerWidth - 1, top->y + top->outerHeight - 1), FrameOn);
  EXPECT_EQ(ScreenPixel(lower->x + lower->outerWidth - 1, lower->y), FrameOff);
  EXPECT_EQ(ScreenPixel(lower->x + 150, lower->y + 10), BarOff);
  // Rolled up: the bar inside the frame, then the screen behind.
  const int32_t shown = 2 * 5 + 26;
  EXPECT_EQ(ShownHeight(rolled), shown);
  EXPECT_EQ(ScreenPixel(rolled->x + 150, rolled->y + 10), BarOff);
  EXPECT_EQ(ScreenPixel(rolled->x + 10, rolled->y + shown - 1), FrameOff);
  EXPECT_EQ(ScreenPixel(rolled->x + 10, rolled->y + shown), Background);

  ResetTheme();
  Frame();
  ASSERT_TRUE(Consistent());
  std::vector<uint32_t> again(before.size());
  TestReadPixels(GfxScreenTarget(), 0, 0, ScreenWidth, ScreenHeight, again.data());
  EXPECT_TRUE(before == again) << "the built-in screen again, pixel for pixel";
}

// The theme's colors come over the scheme; a window's own colors win.
TEST_F(ThemeWindowsTest, AWindowWithItsOwnColorsKeepsThem) {
  uint32_t own[ColorCount];
  std::copy(DefaultColors(), DefaultColors() + ColorCount, own);
  own[2] = own[3] = Rgb(9, 9, 9);
  own[8] = Rgb(8, 8, 8);
  ScreenWindow* schemed = OpenScreenWindow(0, 0, 100, 40, 0, nullptr);
  ScreenWindow* owned = OpenScreenWindow(0, 100, 100, 40, 0, nullptr);
  ASSERT_EQ(SetWindowOwnColors(owned, own), 1);
  ASSERT_TRUE(Load("version = 1\n[window]\ncolor.2 = " + Hex(Rgb(50, 60, 70)) + "\ncolor.3 = " +
                   Hex(Rgb(50, 60, 70)) + "\ncolor.8 = " + Hex(Rgb(1, 1, 1)) + "\n"));
  EXPECT_EQ(GetWindowSchemeColor(nullptr, 2), Rgb(50, 60, 70));
  EXPECT_EQ(GetWindowSchemeColor(schemed, 8), Rgb(1, 1, 1));
  EXPECT_EQ(GetWindowSchemeColor(schemed, 9), DefaultColors()[9]) << "a slot it leaves";
  DrawWindowFrame(schemed, 1);
  DrawWindowFrame(owned, 1);
  EXPECT_EQ(SpritePixel(schemed, 0, 0), Rgb(1, 1, 1));
  EXPECT_EQ(SpritePixel(schemed, 50, 10), Rgb(50, 60, 70));
  EXPECT_EQ(SpritePixel(owned, 0, 0), Rgb(8, 8, 8));
  EXPECT_EQ(SpritePixel(owned, 50, 10), Rgb(9, 9, 9));
}

// Every allocation and every picture a switch makes fails in turn: the
// windows either all take the new frame width and bar height or all keep
// the old ones and their pictures, and no memory is lost.
TEST_F(ThemeWindowsTest, ASwitchThatCannotMakeAPictureChangesNoWindow) {
  OpenScreenWindow(0, 0, 100, 40, Chromed, "A");
  OpenScreenWindow(0, 100, 100, 40, Chromed | FlagHidden, "Hidden");
  OpenScreenWindow(0, 200, 100, 40, FlagBorderless, nullptr);  // no chrome: keeps its picture
  OpenScreenWindow(0, 300, 100, 40, FlagTitleBar | FlagBorderless, "Bar only");
  const std::string theme = FilledTheme(6, 24, 14);
  bool applied = false;
  int64_t kept = 0;
  for (int64_t n = 1; !applied && n < 1000; ++n) {
    SCOPED_TRACE(testing::Message() << "call " << n << " fails");
    ResetTheme();
    ASSERT_EQ(Manager.frameWidth, 2);
    std::vector<GfxSprite> sprites;
    for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
      if (Manager.windows.slots[i] != nullptr) sprites.push_back(Manager.windows.slots[i]->sprite);
    }
    TestFailNth(FaultAlloc | FaultCreateSprite, n);
    const int32_t loaded =
        LoadThemeFromBuffer(theme.data(), static_cast<int32_t>(theme.size()), nullptr);
    TestFailNth(0, 0);
    ASSERT_TRUE(Consistent());
    applied = Manager.frameWidth == 6;
    EXPECT_EQ(loaded, applied ? 1 : 0) << "the load says whether the windows took it";
    if (applied) {
      EXPECT_EQ(Manager.titleBarHeight, 24);
      continue;
    }
    ++kept;
    EXPECT_EQ(GetThemeSlice(ThemeFrame, ThemeNormal), nullptr) << "the look before stays";
    EXPECT_EQ(Manager.titleBarHeight, 18);
    int32_t k = 0;
    for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
      if (Manager.windows.slots[i] != nullptr) {
        EXPECT_EQ(Manager.windows.slots[i]->sprite, sprites[k++]);
      }
    }
    Frame();
  }
  EXPECT_TRUE(applied);
  EXPECT_GE(kept, 3) << "each of the three new pictures failed once";
  // The call that shows the theme in use says when the windows kept their sizes.
  Theme.metrics[ThemeFrameWidth] = 3;
  Theme.metrics[ThemeTitleBarHeight] = 20;
  TestFailNth(FaultCreateSprite, 2);
  EXPECT_EQ(ApplyTheme(), 0);
  EXPECT_EQ(Manager.frameWidth, 6);
  TestFailNth(FaultAlloc, 1);
  EXPECT_EQ(ApplyTheme(), 0);
  TestFailNth(0, 0);
  EXPECT_EQ(ApplyTheme(), 1);
  EXPECT_EQ(Manager.frameWidth, 3);
  EXPECT_TRUE(Consistent());
}

// A border drag measured from the old outer size ends with the switch; a
// move goes on.
TEST_F(ThemeWindowsTest, ASwitchEndsABorderDragButNotAMove) {
  ScreenWindow* w = OpenScreenWindow(100, 100, 200, 100, Chromed, "Drag");
  PressAt(w->x + w->outerWidth, w->y + 60);
  ASSERT_EQ(Manager.mouse.dragMode, DragBorderRight);
  ASSERT_TRUE(Load(FilledTheme(6, 24, 14)));
  EXPECT_EQ(Manager.mouse.dragMode, DragNone);
  HoverAt(w->x + w->outerWidth + 30, w->y + 60);
  EXPECT_EQ(w->clientWidth, 200);
  ReleaseLeft();
  PressAt(w->x + 50, w->y + 10);
  ASSERT_EQ(Manager.mouse.dragMode, DragMove);
  ResetTheme();
  HoverAt(w->x + 70, w->y + 30);
  EXPECT_EQ(w->x, 120);
  EXPECT_EQ(w->y, 120);
  ReleaseLeft();
}

// A paint handler that switches the theme while it paints, and one window's
// switch inside another's: the manager stays consistent and frees all.
int32_t SwitchingPainter(ScreenWindow* window, int32_t event, int32_t, int32_t) {
  static int32_t depth = 0;
  static int32_t turn = 0;
  if (event != WindowEventPaint || depth > 2) return 0;
  ++depth;
  ++turn;
  const std::string theme = FilledTheme(turn % 3 * 3, 10 + turn % 4 * 5, 14);
  LoadThemeFromBuffer(theme.data(), static_cast<int32_t>(theme.size()), nullptr);
  ResizeScreenWindow(window, GetWindowClientWidth(window) + 1, 50);
  --depth;
  return 1;
}

TEST_F(ThemeWindowsTest, AThemeSwitchedFromInsideAPaintHandlerLeavesAConsistentState) {
  ScreenWindow* a = OpenScreenWindow(0, 0, 100, 40, Chromed, "A");
  ScreenWindow* b = OpenScreenWindow(200, 0, 100, 40, Chromed | FlagCollapsible, "B");
  SetWindowEventHandler(a, SwitchingPainter);
  SetWindowEventHandler(b, SwitchingPainter);
  CollapseScreenWindow(b, 1);
  RepaintScreenWindows();
  EXPECT_TRUE(Consistent());
  Frame();
  EXPECT_TRUE(Consistent());
}

}  // namespace
