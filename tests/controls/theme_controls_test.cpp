// Controls under a theme: every kind takes its part's slice in the state it
// is in, its text colors, fonts and metrics from the theme; a new theme
// shows in the next frame, and going back to the built-in look gives back
// the very pixels from before.
#include <functional>
#include <string>
#include <vector>

#include "controls/popup.h"
#include "controls/tooltip.h"
#include "controls_fixture.h"
#include "vantrel/theme_internal.h"

namespace {

constexpr const char* Block = "\xE2\x96\x88";  // a full block: its middle pixels are the text color
constexpr const char* FontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";

// A color of each part in each state no built-in color has, 0x00BBGGRR.
constexpr uint32_t Fill(int32_t part, int32_t state) {
  return (static_cast<uint32_t>(0x20 + state * 0x10) << 16) |
         (static_cast<uint32_t>(part * 8) << 8) | 0x05;
}
constexpr uint32_t Text(int32_t part, int32_t state) { return Fill(part, state) ^ 0x00FFFF00; }

class ThemeControlsTest : public ControlsTest {
 protected:
  void TearDown() override {
    UseBuiltInLook();
    ControlsTest::TearDown();
  }

  // Every part in every state a slice of fill and text alone, no padding.
  static void GiveEveryPart() {
    for (int32_t part = 0; part < ThemePartCount; ++part)
      for (int32_t state = 0; state < ThemeStateCount; ++state) Give(part, state);
  }
  static void Give(int32_t part, int32_t state) {
    ThemeEntry& entry = Theme.parts[part][state];
    entry = {};
    entry.given = 1;
    entry.slice.hasFill = 1;
    entry.slice.fill = Fill(part, state);
    entry.slice.hasText = 1;
    entry.slice.text = Text(part, state);
  }
  static void GiveMetric(int32_t metric, int32_t value) {
    Theme.metricGiven[metric] = 1;
    Theme.metrics[metric] = value;
  }
  static void UseBuiltInLook() {
    FreeThemeRecord(&Theme);
    ApplyTheme();
    Frame();
  }
  // Whether a pixel of the screen's rectangle is the color.
  static bool AnyScreenPixel(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color) {
    for (int32_t j = y; j < y + height; ++j)
      for (int32_t i = x; i < x + width; ++i)
        if (ScreenPixel(i, j) == color) return true;
    return false;
  }
  // The same of the client area's rectangle.
  static bool AnyPixel(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color) {
    return AnyScreenPixel(ClientLeft + x, ClientTop + y, width, height, color);
  }
  static std::vector<uint32_t> ClientPicture() {
    std::vector<uint32_t> picture;
    for (int32_t y = 0; y < 300; ++y)
      for (int32_t x = 0; x < 400; ++x) picture.push_back(ClientPixel(x, y));
    return picture;
  }
  // An image of the theme, its pixels rows of 0x00BBGGRR; null when it cannot be made.
  static GfxSprite GiveImage(const std::vector<std::vector<uint32_t>>& rows) {
    const auto height = static_cast<int32_t>(rows.size());
    const auto width = static_cast<int32_t>(rows[0].size());
    GfxSprite image = GfxCreateSprite(width, height);
    if (image == nullptr || GfxBeginDraw(GfxSpriteTarget(image)) == 0) return image;
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x) GfxPlot(x, y, rows[y][x]);
    GfxEndDraw();
    Theme.images[Theme.imageCount++] = image;
    return image;
  }
  // A part's slice in a state: the whole image cut by borders of 1.
  static ThemeSlice& GiveImageSlice(int32_t part, int32_t state, GfxSprite image, int32_t middle) {
    ThemeEntry& entry = Theme.parts[part][state];
    entry = {};
    entry.given = 1;
    entry.slice.image = image;
    entry.slice.width = GfxSpriteWidth(image);
    entry.slice.height = GfxSpriteHeight(image);
    entry.slice.left = entry.slice.top = entry.slice.right = entry.slice.bottom = 1;
    entry.slice.middle = middle;
    return entry.slice;
  }

  // The line height of the fields' font of the theme in use.
  static int32_t FieldLineHeight() {
    GfxSetFont(GetThemeFont(ThemeFontFields));
    return GfxTextLineHeight();
  }
  static int32_t FieldTextWidth(const char* text) {
    GfxSetFont(GetThemeFont(ThemeFontFields));
    return GfxTextWidth(text);
  }
};

// How a case puts its control in a state before the frame that shows it.
enum Put { AsMade, Hovered, Pressed, Disabled, Focused, Checked, HoveredChecked };

struct LookCase {
  const char* name;
  std::function<Control(ScreenWindow*)> make;
  Put put;
  int32_t x, y;  // the client point read, and the one hovered or pressed
  int32_t part, state;
};

Control Button(ScreenWindow* w) { return CreateButton(w, 10, 10, 80, 24, Block); }
Control CheckBox(ScreenWindow* w) { return CreateCheckBox(w, 10, 10, 120, 21, Block); }
Control Radio(ScreenWindow* w) { return CreateRadioButton(w, 10, 10, 120, 21, Block, 1); }
Control Field(ScreenWindow* w) { return CreateTextField(w, 10, 10, 120, 24, 32); }
Control View(ScreenWindow* w) { return CreateTextView(w, 10, 10, 120, 60); }
Control Slider(ScreenWindow* w) { return CreateSlider(w, 10, 10, 120, 20); }
Control Bar(ScreenWindow* w) { return CreateScrollBar(w, 10, 10, 16, 100, 1); }
Control Combo(ScreenWindow* w) { return CreateComboBox(w, 10, 10, 120, 24); }
Control Progress(ScreenWindow* w) {
  const Control bar = CreateProgressBar(w, 10, 10, 100, 12);
  SetControlValue(bar, 50);
  return bar;
}
Control List(ScreenWindow* w) {
  const Control list = CreateListBox(w, 10, 10, 120, 80);
  for (const char* item : {"a", "b", "c"}) AddControlLine(list, item);
  return list;
}
Control ListChosen(ScreenWindow* w) {
  const Control list = List(w);
  SetControlValue(list, 1);
  return list;
}
Control MenuBar(ScreenWindow* w) {
  const Control bar = CreateMenuBar(w);
  AddMenuBarMenu(bar, Block, CreateMenu(w));
  return bar;
}

// The box of a check box or radio button 21 high: 13 square, centred.
constexpr int32_t BoxTop = 10 + (21 - 13) / 2;

TEST_F(ThemeControlsTest, EachKindTakesItsPartsSliceInTheStateItIsIn) {
  GiveEveryPart();
  // The scroll bar's thumb starts inside the arrow and the trough's bevel:
  // 16 + 2 down; the combo's arrow button is a list's bar wide at the right.
  const std::vector<LookCase> cases = {
      {"button", Button, AsMade, 12, 12, ThemeButton, ThemeNormal},
      {"button hot", Button, Hovered, 12, 12, ThemeButton, ThemeHot},
      {"button pressed", Button, Pressed, 12, 12, ThemeButton, ThemePressed},
      {"button disabled", Button, Disabled, 12, 12, ThemeButton, ThemeDisabled},
      {"button focused", Button, Focused, 12, 12, ThemeButton, ThemeFocused},
      {"check box", CheckBox, AsMade, 11, BoxTop + 1, ThemeCheckBox, ThemeNormal},
      {"check box checked", CheckBox, Checked, 11, BoxTop + 1, ThemeCheckBox, ThemeChecked},
      {"check box hot over checked", CheckBox, HoveredChecked, 11, BoxTop + 1, ThemeCheckBox,
       ThemeHot},
      {"check box pressed", CheckBox, Pressed, 11, BoxTop + 1, ThemeCheckBox, ThemePressed},
      {"check box disabled", CheckBox, Disabled, 11, BoxTop + 1, ThemeCheckBox, ThemeDisabled},
      {"check box focused", CheckBox, Focused, 11, BoxTop + 1, ThemeCheckBox, ThemeFocused},
      {"radio", Radio, AsMade, 11, BoxTop + 1, ThemeRadioButton, ThemeNormal},
      {"radio chosen", Radio, Checked, 11, BoxTop + 1, ThemeRadioButton, ThemeChecked},
      {"radio hot", Radio, Hovered, 11, BoxTop + 1, ThemeRadioButton, ThemeHot},
      {"field", Field, AsMade, 11, 11, ThemeTextField, ThemeNormal},
      {"field hot", Field, Hovered, 11, 11, ThemeTextField, ThemeHot},
      {"field disabled", Field, Disabled, 11, 11, ThemeTextField, ThemeDisabled},
      {"field focused", Field, Focused, 11, 11, ThemeTextField, ThemeFocused},
      {"list box", List, AsMade, 11, 88, ThemeListBox, ThemeNormal},
      {"list box disabled", List, Disabled, 11, 88, ThemeListBox, ThemeDisabled},
      {"list row", List, AsMade, 120, 13, ThemeListItem, ThemeNormal},
      {"list row chosen", ListChosen, AsMade, 120, -1, ThemeListItem, ThemeChecked},
      {"list row disabled", List, Disabled, 120, 13, ThemeListItem, ThemeDisabled},
      {"text view", View, AsMade, 11, 11, ThemeTextView, ThemeNormal},
      {"text view disabled", View, Disabled, 11, 11, ThemeTextView, ThemeDisabled},
      {"slider thumb", Slider, AsMade, 11, 11, ThemeSliderThumb, ThemeNormal},
      {"slider thumb hot", Slider, Hovered, 11, 11, ThemeSliderThumb, ThemeHot},
      {"slider thumb disabled", Slider, Disabled, 11, 11, ThemeSliderThumb, ThemeDisabled},
      {"slider track", Slider, AsMade, 110, 20, ThemeSliderTrack, ThemeNormal},
      {"scroll arrow", Bar, AsMade, 11, 11, ThemeScrollArrow, ThemeNormal},
      {"scroll arrow pressed", Bar, Pressed, 11, 11, ThemeScrollArrow, ThemePressed},
      {"scroll thumb", Bar, AsMade, 18, 10 + 16 + 3, ThemeScrollThumb, ThemeNormal},
      {"scroll track", Bar, AsMade, 18, 90, ThemeScrollTrack, ThemeNormal},
      {"scroll track disabled", Bar, Disabled, 18, 90, ThemeScrollTrack, ThemeDisabled},
      {"progress bar", Progress, AsMade, 12, 15, ThemeProgressBar, ThemeNormal},
      {"progress track", Progress, AsMade, 107, 15, ThemeProgressTrack, ThemeNormal},
      {"combo box", Combo, AsMade, 11, 11, ThemeComboBox, ThemeNormal},
      {"combo box focused", Combo, Focused, 11, 11, ThemeComboBox, ThemeFocused},
      {"combo arrow", Combo, AsMade, 10 + 120 - 2 - 14, 14, ThemeScrollArrow, ThemeNormal},
      {"menu bar", MenuBar, AsMade, 398, 2, ThemeMenuBar, ThemeNormal},
      {"menu bar title", MenuBar, AsMade, 5, 1, ThemeMenuItem, ThemeNormal},
  };
  const int32_t rowHeight = FieldLineHeight();
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Control control = c.make(window);
    ASSERT_NE(control, 0);
    const int32_t y = c.y >= 0 ? c.y : 10 + 2 + rowHeight + 1;  // the chosen second row
    if (c.put == Disabled) EnableControl(control, 0);
    if (c.put == Focused) FocusControl(control);
    if (c.put == Checked || c.put == HoveredChecked) SetControlValue(control, 1);
    // The mouse a little right of and below the point read, so that the
    // cursor's picture leaves it alone.
    if (c.put == Hovered || c.put == HoveredChecked)
      HoverAt(ClientLeft + c.x + 2, ClientTop + y + 2);
    if (c.put == Pressed) PressAt(ClientLeft + c.x + 2, ClientTop + y + 2);
    Frame();
    EXPECT_EQ(ClientPixel(c.x, y), Fill(c.part, c.state));
    if (c.put == Pressed) ReleaseLeft();
    RemoveControl(control);
    HoverAt(620, 470);
  }
}

// A button's image cut in nine: corners as they are, the edges stretched
// along, the middle stretched or tiled, every pixel of the button as the
// rules put it; the caption inside the slice's padding.
TEST_F(ThemeControlsTest, AButtonsNineSliceImageLiesOverItPixelForPixel) {
  // 4 x 4: one-pixel corners and edges around a 2 x 2 middle of four colors.
  const uint32_t a = 0x00102030, b = 0x00203040, c = 0x00304050, d = 0x00405060;
  const uint32_t corner = 0x00A01010, edge = 0x0010A010;
  GfxSprite image = GiveImage({{corner, edge, edge, corner},
                               {edge, a, b, edge},
                               {edge, c, d, edge},
                               {corner, edge, edge, corner}});
  ASSERT_NE(image, nullptr);
  struct Case {
    const char* name;
    int32_t middle;
    std::function<uint32_t(int32_t, int32_t)> inside;  // from the middle's top-left
  };
  const std::vector<Case> cases = {
      {"stretched", ThemeStretch,
       [&](int32_t x, int32_t y) { return y < 11 ? (x < 39 ? a : b) : (x < 39 ? c : d); }},
      {"tiled", ThemeTile,
       [&](int32_t x, int32_t y) {
         return y % 2 == 0 ? (x % 2 == 0 ? a : b) : (x % 2 == 0 ? c : d);
       }},
  };
  const Control button = CreateButton(window, 10, 10, 80, 24, "");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GiveImageSlice(ThemeButton, ThemeNormal, image, k.middle);
    ApplyTheme();
    Frame();
    for (int32_t y = 0; y < 24; ++y) {
      for (int32_t x = 0; x < 80; ++x) {
        const bool sideX = x == 0 || x == 79;
        const bool sideY = y == 0 || y == 23;
        const uint32_t want = sideX && sideY   ? corner
                              : sideX || sideY ? edge
                                               : k.inside(x - 1, y - 1);
        ASSERT_EQ(ClientPixel(10 + x, 10 + y), want) << x << ", " << y;
      }
    }
  }
  ThemeSlice& slice = GiveImageSlice(ThemeButton, ThemeNormal, image, ThemeStretch);
  slice.hasText = 1;
  slice.text = 0x000000FF;
  slice.padLeft = 40;
  SetControlText(button, Block);
  ApplyTheme();
  Frame();
  GfxSetFont(nullptr);
  const int32_t left = 10 + 40 + (80 - 40 - GfxTextWidth(Block)) / 2;
  EXPECT_FALSE(AnyPixel(10, 10, left - 10, 24, 0x000000FF))
      << "nothing left of the padding's middle";
  EXPECT_TRUE(AnyPixel(left, 10, 90 - left, 24, 0x000000FF));
}

// The highlight around a target is the theme's drop target picture, its
// hollow middle showing the target.
TEST_F(ThemeControlsTest, ACarriedItemsHighlightIsTheThemesDropTargetPicture) {
  const uint32_t ring = 0x0020C0C0;
  GfxSprite image = GiveImage({{ring, ring, ring}, {ring, 0x00FFFFFF, ring}, {ring, ring, ring}});
  ASSERT_NE(image, nullptr);
  GiveImageSlice(ThemeDropTarget, ThemeNormal, image, ThemeHollow);
  ApplyTheme();
  const Control sword = CreateButton(window, 20, 20, 60, 40, "Sword");
  const Control belt = CreateLabel(window, 200, 20, 80, 60, "", AlignCenter);
  ASSERT_EQ(SetControlDragSource(sword, "sword", "blade", 5), 1);
  ASSERT_EQ(SetControlDropTarget(belt, "sword"), 1);
  Frame();
  const uint32_t inside = ClientPixel(240, 40);
  PressAt(ClientLeft + 30, ClientTop + 30);
  HoverAt(ClientLeft + 270, ClientTop + 72);
  HoverAt(ClientLeft + 270, ClientTop + 72);
  for (int32_t x = 200; x < 280; ++x) {
    ASSERT_EQ(ClientPixel(x, 20), ring) << x;
    if (x > 200 && x < 279) {
      ASSERT_EQ(ClientPixel(x, 21), inside) << x << ": one pixel of ring";
    }
  }
  for (int32_t y = 20; y < 60; ++y) ASSERT_EQ(ClientPixel(200, y), ring) << y;
  EXPECT_EQ(ClientPixel(240, 40), inside);
  ReleaseLeft();
}

// Captions take the text color of the slice they are drawn on; a check
// box's tick goes over a slice that does not show it on, and none over the
// theme's own checked one.
TEST_F(ThemeControlsTest, CaptionsTakeTheirSlicesTextColorAndTheTickShowsWhereTheSliceDoesNot) {
  GiveEveryPart();
  const Control button = CreateButton(window, 10, 10, 80, 24, Block);
  const Control label = CreateLabel(window, 10, 40, 80, 24, Block, AlignLeft);
  const Control box = CreateCheckBox(window, 10, 70, 120, 21, Block);
  Frame();
  EXPECT_TRUE(AnyPixel(10, 10, 80, 24, Text(ThemeButton, ThemeNormal)));
  EXPECT_TRUE(AnyPixel(10, 40, 80, 24, Text(ThemeLabel, ThemeNormal)));
  EnableControl(label, 0);
  Frame();
  EXPECT_TRUE(AnyPixel(10, 40, 80, 24, Text(ThemeLabel, ThemeDisabled)));
  EXPECT_TRUE(AnyPixel(10 + 13 + 5, 70, 100, 21, Text(ThemeCheckBox, ThemeNormal)));
  SetControlValue(box, 1);
  Frame();
  EXPECT_FALSE(AnyPixel(10, 70 + 4, 13, 13, Text(ThemeCheckBox, ThemeChecked)))
      << "the checked slice shows it on: no tick";
  HoverAt(ClientLeft + 15, ClientTop + 80);
  EXPECT_TRUE(AnyPixel(10, 70 + 4, 13, 13, Text(ThemeCheckBox, ThemeHot)))
      << "hot comes before checked: the tick goes over the hot slice";
  (void)button;
}

// Where a control shows the window's background, beside its box or
// caption, and where one stood before it moved, the theme's client slice
// lies as the window's background does.
TEST_F(ThemeControlsTest, ControlsAndThePlacesTheyLeftShowTheThemesClientBackground) {
  Give(ThemeClient, ThemeNormal);
  ApplyTheme();
  const Control label = CreateLabel(window, 10, 10, 80, 24, "", AlignLeft);
  const Control box = CreateCheckBox(window, 10, 40, 120, 21, "");
  Frame();
  EXPECT_EQ(ClientPixel(50, 20), Fill(ThemeClient, ThemeNormal));
  EXPECT_EQ(ClientPixel(100, 50), Fill(ThemeClient, ThemeNormal));
  MoveControl(label, 200, 10, 80, 24);
  ThemeEntry& client = Theme.parts[ThemeClient][ThemeNormal];
  client.slice.fill ^= 0x00000101;  // the place left is painted now, not the label
  Frame();
  EXPECT_EQ(ClientPixel(50, 20), client.slice.fill);
  (void)box;
}

// Text on a part the theme gives no text color takes that of what it lies
// in: a check box's caption a label's, a menu's or list's rows their box's,
// a menu bar's titles the bar's.
TEST_F(ThemeControlsTest, TextOnAPartWithoutATextColorTakesItsContainersColor) {
  for (const int32_t part : {ThemeLabel, ThemeCheckBox, ThemeListBox, ThemeMenu, ThemeMenuBar})
    Give(part, ThemeNormal);
  Theme.parts[ThemeCheckBox][ThemeNormal].slice.hasText = 0;
  ApplyTheme();
  CreateCheckBox(window, 10, 10, 120, 21, Block);
  const Control list = CreateListBox(window, 10, 40, 120, 60);
  AddControlLine(list, Block);
  const Control bar = CreateMenuBar(window);
  MoveControl(bar, 0, 120, 400, 24);
  const Control menu = CreateMenu(window);
  AddMenuItem(menu, 1, Block, nullptr, 0);
  AddMenuBarMenu(bar, Block, menu);
  Frame();
  EXPECT_TRUE(AnyPixel(10, 10, 120, 21, Text(ThemeLabel, ThemeNormal)));
  EXPECT_TRUE(AnyPixel(10, 40, 120, 60, Text(ThemeListBox, ThemeNormal)));
  EXPECT_TRUE(AnyPixel(0, 120, 400, 24, Text(ThemeMenuBar, ThemeNormal)));
  ASSERT_EQ(OpenContextMenu(menu, 10, 200), 1);
  Frame();
  ASSERT_EQ(Popups.count, 1);
  const ControlRect box = Popups.open[0].rect;
  EXPECT_TRUE(AnyScreenPixel(box.x, box.y, box.width, box.height, Text(ThemeMenu, ThemeNormal)));
  ClosePopups();
  // Without a label part, labels and a box's caption take the client's color.
  Theme.parts[ThemeLabel][ThemeNormal] = {};
  Give(ThemeClient, ThemeNormal);
  ApplyTheme();
  CreateLabel(window, 200, 10, 120, 21, Block, AlignLeft);
  Frame();
  EXPECT_TRUE(AnyPixel(200, 10, 120, 21, Text(ThemeClient, ThemeNormal)));
  EXPECT_TRUE(AnyPixel(10, 10, 120, 21, Text(ThemeClient, ThemeNormal)));
}

// The focus ring lies over the focused control when the keys moved the
// focus; the caret and the selection of a field are the theme's.
TEST_F(ThemeControlsTest, TheFocusRingCaretAndSelectionAreTheThemes) {
  GiveEveryPart();
  CreateButton(window, 10, 10, 80, 24, "OK");
  CreateTextField(window, 10, 50, 160, 24, 32);
  Frame();
  Tap(KeyTab);
  EXPECT_EQ(ClientPixel(10, 10), Fill(ThemeFocusRing, ThemeNormal));
  EXPECT_EQ(ClientPixel(89, 33), Fill(ThemeFocusRing, ThemeNormal));
  ClickAt(100, 60);  // a press gives the focus without the ring
  EXPECT_EQ(ClientPixel(10, 10), Fill(ThemeButton, ThemeNormal));
  Type("ab");
  const int32_t middle = 50 + 12;
  EXPECT_EQ(ClientPixel(10 + FieldTextWidth("ab"), middle), Fill(ThemeCaret, ThemeNormal));
  EXPECT_EQ(TestKitKeyDown(KeyLeftShift), 1);
  Tap(KeyHome);
  EXPECT_EQ(TestKitKeyUp(KeyLeftShift), 1);
  Frame();
  const int32_t lineTop =
      50 + (24 - FieldLineHeight()) / 2;  // above the glyphs, under the caret's end
  EXPECT_EQ(ClientPixel(12, lineTop), Fill(ThemeSelection, ThemeNormal));
  EXPECT_EQ(ClientPixel(10 + FieldTextWidth("ab") + 2, middle), Fill(ThemeTextField, ThemeHot))
      << "the mouse rests on it since the click: hot comes before focused";
}

// Open popups show the theme: a menu's box and rows, lit, disabled or not,
// and a combo box's list, its rows as a list's.
TEST_F(ThemeControlsTest, MenusAndCombosListsTakeTheMenuBoxAndTheirRowsSlices) {
  GiveEveryPart();
  const Control menu = CreateMenu(window);
  AddMenuItem(menu, 1, "One", nullptr, 0);
  AddMenuItem(menu, 2, "Two", nullptr, MenuItemDisabled);
  AddMenuItem(menu, 3, "Three", nullptr, 0);
  ASSERT_EQ(OpenContextMenu(menu, 10, 10), 1);
  Frame();
  ASSERT_EQ(Popups.count, 1);
  const ControlRect box = Popups.open[0].rect;
  const int32_t row = MenuRowHeight(menu, 0);
  EXPECT_EQ(ScreenPixel(box.x, box.y), Fill(ThemeMenu, ThemeNormal));
  EXPECT_EQ(ScreenPixel(box.x + box.width - 4, box.y + 2 + row / 2),
            Fill(ThemeMenuItem, ThemeNormal));
  EXPECT_EQ(ScreenPixel(box.x + box.width - 4, box.y + 2 + row + row / 2),
            Fill(ThemeMenuItem, ThemeDisabled));
  HoverAt(box.x + box.width - 3, box.y + 2 + 2 * row + row / 2 + 2);  // the cursor off the pixel
  EXPECT_EQ(ScreenPixel(box.x + box.width - 4, box.y + 2 + 2 * row + row / 2),
            Fill(ThemeMenuItem, ThemeHot));
  Tap(KeyEscape);
  ASSERT_EQ(Popups.count, 0);

  const Control combo = CreateComboBox(window, 10, 100, 120, 24);
  for (const char* item : {"a", "b", "c"}) AddControlLine(combo, item);
  SetControlValue(combo, 0);
  ASSERT_EQ(OpenComboBox(combo), 1);
  Frame();
  ASSERT_EQ(Popups.count, 1);
  const ControlRect list = Popups.open[0].rect;
  const int32_t line = FieldLineHeight();
  EXPECT_EQ(ScreenPixel(list.x, list.y + list.height - 1), Fill(ThemeMenu, ThemeNormal));
  EXPECT_EQ(ScreenPixel(list.x + 100, list.y + 2 + line / 2), Fill(ThemeListItem, ThemeHot));
  EXPECT_EQ(ScreenPixel(list.x + 100, list.y + 2 + line + line / 2),
            Fill(ThemeListItem, ThemeNormal));
}

// A tooltip is the theme's box, its text inside the slice's padding; one
// shown as the theme comes is laid out anew in the next frame.
TEST_F(ThemeControlsTest, ATooltipIsTheThemesBoxWithItsPaddingFromTheNextFrameOn) {
  uint32_t now = 1000;
  TestHoldClock(1, now);
  const Control button = CreateButton(window, 10, 10, 80, 24, "OK");
  SetControlTooltip(button, Block);
  Frame();
  HoverAt(ClientLeft + 40, ClientTop + 20);
  TestHoldClock(1, now += TooltipDelayMs);
  Frame();
  ControlRect rect = {};
  ASSERT_EQ(GetTooltipRect(&rect), 1);
  GfxSetFont(nullptr);
  const int32_t width = GfxTextWidth(Block);
  const int32_t height = GfxTextLineHeight();
  EXPECT_EQ(rect.width, width + 2 * (TooltipBorder + TooltipPadding));
  EXPECT_EQ(ScreenPixel(rect.x, rect.y), ControlColor(ControlColorText)) << "the built-in border";

  Give(ThemeTooltip, ThemeNormal);
  ThemeSlice& tip = Theme.parts[ThemeTooltip][ThemeNormal].slice;
  tip.padLeft = tip.padTop = tip.padRight = tip.padBottom = 10;
  ApplyTheme();
  Frame();
  ASSERT_EQ(GetTooltipRect(&rect), 1);
  EXPECT_EQ(rect.width, width + 20);
  EXPECT_EQ(rect.height, height + 20);
  EXPECT_EQ(ScreenPixel(rect.x, rect.y), Fill(ThemeTooltip, ThemeNormal));
  EXPECT_EQ(ScreenPixel(rect.x + 10 + width / 2, rect.y + 10 + height / 2),
            Text(ThemeTooltip, ThemeNormal));
  TestHoldClock(0, 0);
}

// The highlight around a target that takes the carried item is the
// theme's drop target color, from the frame after the theme came on.
TEST_F(ThemeControlsTest, ACarriedItemsHighlightTakesTheThemesDropTargetColor) {
  const Control sword = CreateButton(window, 20, 20, 60, 40, "Sword");
  const Control belt = CreateLabel(window, 200, 20, 80, 60, "Belt", AlignCenter);
  ASSERT_EQ(SetControlDragSource(sword, "sword", "blade", 5), 1);
  ASSERT_EQ(SetControlDropTarget(belt, "sword"), 1);
  Frame();
  PressAt(ClientLeft + 30, ClientTop + 30);
  HoverAt(ClientLeft + 270, ClientTop + 72);
  HoverAt(ClientLeft + 270, ClientTop + 72);
  EXPECT_EQ(ClientPixel(200, 20), ControlColor(ControlColorSelection));
  Give(ThemeDropTarget, ThemeNormal);
  ApplyTheme();
  HoverAt(ClientLeft + 270, ClientTop + 72);
  EXPECT_EQ(ClientPixel(200, 20), Fill(ThemeDropTarget, ThemeNormal));
  EXPECT_EQ(ClientPixel(279, 21), Fill(ThemeDropTarget, ThemeNormal));
  ReleaseLeft();
}

// A field measures its text in the fields' font it draws it in: the caret
// after typing stands at the width of the text in that font, and a click
// puts the caret between the characters it falls between there.
TEST_F(ThemeControlsTest, AFieldsCaretAndClicksGoByTheFieldsFont) {
  Give(ThemeCaret, ThemeNormal);
  Theme.fonts[ThemeFontFields] = GfxLoadFont(FontFile, 28);
  ASSERT_NE(Theme.fonts[ThemeFontFields], nullptr);
  ApplyTheme();
  const Control field = CreateTextField(window, 10, 10, 300, 40, 32);
  ClickAt(200, 30);
  Type("WWi");
  const int32_t middle = 10 + 20;
  const int32_t inset = 4;  // the built-in box: no text field slice
  const int32_t width = FieldTextWidth("WWi");
  GfxSetFont(nullptr);
  ASSERT_NE(width, GfxTextWidth("WWi")) << "the fonts should measure apart";
  EXPECT_EQ(ClientPixel(10 + inset + width, middle), Fill(ThemeCaret, ThemeNormal));
  // Three quarters into the first W in the field's font: after it, where
  // the default font's narrower W would put the caret after the second.
  Controls.lastClick = 0;  // a press of its own, not the second of a double click
  ClickAt(10 + inset + FieldTextWidth("W") * 3 / 4, middle);
  Type("x");
  EXPECT_STREQ(GetControlText(field), "WxWi");
}

// Metrics: a slider's thumb is taken over the theme's width, a check box's
// box is the theme's size, a list's own bar is the theme's width and a
// press beside it picks a row.
TEST_F(ThemeControlsTest, TheThemesMetricsSizeThumbsBoxesAndBarsAndTheirHitTests) {
  GiveMetric(ThemeSliderThumbWidth, 40);
  GiveMetric(ThemeCheckSize, 21);
  GiveMetric(ThemeScrollBarWidth, 24);
  Give(ThemeSliderThumb, ThemeNormal);
  Give(ThemeCheckBox, ThemeNormal);
  Give(ThemeScrollArrow, ThemeNormal);
  ApplyTheme();
  const Control slider = CreateSlider(window, 10, 10, 200, 20);
  const Control box = CreateCheckBox(window, 10, 40, 120, 25, "x");
  const Control list = CreateListBox(window, 10, 80, 120, 60);
  for (int32_t i = 0; i < 20; ++i) AddControlLine(list, "row");
  Frame();
  EXPECT_EQ(ClientPixel(10 + 39, 20), Fill(ThemeSliderThumb, ThemeNormal));
  PressAt(ClientLeft + 10 + 35, ClientTop + 20);
  EXPECT_EQ(GetControlValue(slider), 0) << "on the wide thumb: taken, not a page";
  HoverAt(ClientLeft + 10 + 35 + 80, ClientTop + 20);
  ReleaseLeft();
  EXPECT_EQ(GetControlValue(slider), 50) << "dragged 80 of 160 pixels";
  EXPECT_EQ(ClientPixel(10 + 20, 40 + 2 + 20), Fill(ThemeCheckBox, ThemeNormal));
  ClickAt(10 + 2, 40 + 12);
  EXPECT_EQ(GetControlValue(box), 1);
  EXPECT_EQ(ClientPixel(10 + 120 - 2 - 24 + 1, 80 + 3), Fill(ThemeScrollArrow, ThemeNormal));
  ClickAt(10 + 120 - 2 - 24 - 2, 80 + 3);
  EXPECT_EQ(GetControlValue(list), 0) << "left of the wide bar: the first row";
  ClickAt(10 + 120 - 2 - 24 + 1, 80 + 60 - 4);
  EXPECT_EQ(GetControlScroll(list), 1) << "the wide bar's lower arrow";
}

// A menu bar as high as the controls' font made it follows a new font and
// comes back with the old; one the program sized keeps its size.
TEST_F(ThemeControlsTest, AMenuBarFollowsTheControlsFontUnlessTheProgramSizedIt) {
  const Control bar = CreateMenuBar(window);
  const Control sized = CreateMenuBar(window);
  ControlRect rect = {};
  ASSERT_EQ(GetControlRect(bar, &rect), 1);
  const int32_t built = rect.height;
  MoveControl(sized, 0, 100, 400, 40);
  Theme.fonts[ThemeFontControls] = GfxLoadFont(FontFile, 30);
  ASSERT_NE(Theme.fonts[ThemeFontControls], nullptr);
  ApplyTheme();
  Frame();
  GfxSetFont(Theme.fonts[ThemeFontControls]);
  const int32_t line = GfxTextLineHeight();
  ASSERT_EQ(GetControlRect(bar, &rect), 1);
  EXPECT_EQ(rect.height, line + 6);
  EXPECT_GT(rect.height, built);
  ASSERT_EQ(GetControlRect(sized, &rect), 1);
  EXPECT_EQ(rect.height, 40);
  UseBuiltInLook();
  ASSERT_EQ(GetControlRect(bar, &rect), 1);
  EXPECT_EQ(rect.height, built);
}

// A new theme shows on every control in the next frame and a text view
// wraps again in its font; going back gives the built-in pixels exactly,
// and a popup open as the look changes closes.
TEST_F(ThemeControlsTest, ALiveSwitchRedrawsTheControlsAndTheBuiltInLookComesBackExactly) {
  CreateButton(window, 10, 10, 80, 24, "OK");
  CreateCheckBox(window, 10, 40, 120, 21, "Check");
  const Control field = CreateTextField(window, 10, 70, 120, 24, 32);
  SetControlText(field, "text");
  const Control list = List(window);
  MoveControl(list, 150, 10, 120, 80);
  const Control view = CreateTextView(window, 150, 100, 120, 40);
  SetControlText(view, "one two three four five six seven eight nine ten eleven twelve");
  CreateSlider(window, 10, 100, 120, 20);
  const Control progress = Progress(window);
  MoveControl(progress, 10, 130, 100, 12);
  CreateScrollBar(window, 300, 10, 16, 100, 1);
  Frame();
  const std::vector<uint32_t> before = ClientPicture();
  const int32_t rowsBefore = GetControlScroll(view);
  const Control menu = CreateMenu(window);
  AddMenuItem(menu, 1, "One", nullptr, 0);
  ASSERT_EQ(OpenContextMenu(menu, 200, 200), 1);
  Frame();

  const std::string theme =
      "version = 1\n[font fields]\nfile = DejaVuSerif-Bold.ttf\nsize = 24\n"
      "[part button]\nfill = #102030\n[part text_field]\nfill = #203040\n"
      "[part text_view]\nfill = #304050\n";
  ASSERT_EQ(LoadThemeFromBuffer(theme.c_str(), static_cast<int32_t>(theme.size()),
                                "/usr/share/fonts/truetype/dejavu"),
            1)
      << GetThemeError();
  Frame();
  EXPECT_EQ(ClientPixel(12, 12), 0x00302010u);
  EXPECT_EQ(ClientPixel(11, 71), 0x00403020u);
  EXPECT_EQ(ClientPixel(151, 101), 0x00504030u);
  EXPECT_EQ(Popups.count, 0) << "the menu was laid out in the old look";
  // Following the bottom, the view's top row is its rows less those shown.
  const int32_t line = FieldLineHeight();
  int32_t rows = 0;
  for (const char* text = GetControlText(view); *text != '\0'; ++rows) {
    text += WrapLine(text, 120 - 2 * 2 - 16 - 2 * 2);
    while (*text == ' ') ++text;
  }
  const int32_t shown = (40 - 4) / line > 1 ? (40 - 4) / line : 1;
  EXPECT_EQ(GetControlScroll(view), rows > shown ? rows - shown : 0);
  EXPECT_NE(GetControlScroll(view), rowsBefore);

  ASSERT_EQ(ResetTheme(), 1);
  Frame();
  EXPECT_EQ(GetControlScroll(view), rowsBefore);
  const std::vector<uint32_t> after = ClientPicture();
  ASSERT_EQ(after.size(), before.size());
  int32_t differing = 0;
  for (size_t i = 0; i < after.size(); ++i) differing += after[i] != before[i] ? 1 : 0;
  EXPECT_EQ(differing, 0);
}

}  // namespace
