// Tooltips: the wait of the resting mouse on the clock the controls read,
// what takes one away, where one goes at each edge of the screen, the
// picture of a wrapped text, the focused control's tooltip after a key or
// pad move, and what its appearing costs a frame.
#include "controls/tooltip.h"

#include <functional>
#include <string>
#include <vector>

#include "controls/popup.h"
#include "controls_fixture.h"

namespace {

constexpr int32_t W = 640;
constexpr int32_t H = 480;
// The arrow cursor's picture: 12 x 21 pixels right and down of its hot spot.
constexpr int32_t ArrowWidth = 12;
constexpr int32_t ArrowHeight = 21;

bool Overlap(const ControlRect& a, const ControlRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool OnScreen(const ControlRect& r) {
  return r.x >= 0 && r.y >= 0 && r.width >= 1 && r.height >= 1 && r.x + r.width <= W &&
         r.y + r.height <= H;
}

int32_t Edge() { return TooltipBorder + TooltipPadding; }

class TooltipTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    TestHoldClock(1, now);
    button = CreateButton(window, 20, 20, 120, 30, "Fire");
    other = CreateButton(window, 20, 100, 120, 30, "Other");
    ASSERT_EQ(SetControlTooltip(button, "Shoots once"), 1);
    Frame();
  }
  void TearDown() override {
    TestHoldClock(0, 0);
    ControlsTest::TearDown();
  }
  // The clock moves on and a frame runs with the mouse where it is.
  void Wait(uint32_t ms) {
    now += ms;
    TestHoldClock(1, now);
    Frame();
  }
  // Rests the mouse on a client point and lets the tooltip come.
  void Rest(int32_t x, int32_t y) {
    HoverAt(ClientLeft + x, ClientTop + y);
    Wait(TooltipDelayMs);
  }
  static bool Shown() {
    ControlRect r = {};
    return GetTooltipRect(&r) == 1;
  }
  static ControlRect Shows() {
    ControlRect r = {};
    EXPECT_EQ(GetTooltipRect(&r), 1) << "no tooltip shows";
    return r;
  }
  // The box a one-line text takes.
  static int32_t OneLineWidth(const char* text) { return GfxTextWidth(text) + 2 * Edge(); }
  static int32_t OneLineHeight() { return GfxTextLineHeight() + 2 * Edge(); }

  uint32_t now = 100000;
  Control button = 0;
  Control other = 0;
};

TEST_F(TooltipTest, ShowsAfterTheMouseRestsFiveHundredMillisecondsOnAControlOrRectangle) {
  // A rectangle of the client area, a control without a tooltip inside it,
  // and one with its own inside it too.
  ASSERT_GT(AddWindowTooltip(window, 200, 0, 200, 200, "The map"), 0);
  CreateButton(window, 220, 20, 60, 30, "Plain");
  const Control inner = CreateButton(window, 300, 20, 60, 30, "Inner");
  ASSERT_EQ(SetControlTooltip(inner, "Its own"), 1);
  struct Case {
    const char* name;
    int32_t x, y;
    const char* text;
  };
  const Case cases[] = {
      {"a control", 40, 30, "Shoots once"},
      {"a rectangle", 230, 150, "The map"},
      {"a control without one in the rectangle", 230, 30, "The map"},
      {"a control with its own in the rectangle", 320, 30, "Its own"},
  };
  for (const Case& c : cases) {
    HoverAt(620, 470);
    HoverAt(ClientLeft + c.x, ClientTop + c.y);
    Wait(TooltipDelayMs - 1);
    EXPECT_FALSE(Shown()) << c.name << ": at 499 ms";
    Wait(1);
    const ControlRect r = Shows();
    EXPECT_EQ(r.width, OneLineWidth(c.text)) << c.name;
    EXPECT_EQ(r.height, OneLineHeight()) << c.name;
    EXPECT_EQ(r.x, ClientLeft + c.x) << c.name << ": at the hot spot's column";
    EXPECT_EQ(r.y, ClientTop + c.y + 22) << c.name << ": below the arrow";
  }
  // A move before the wait ran out starts it again.
  HoverAt(620, 470);
  HoverAt(ClientLeft + 40, ClientTop + 30);
  Wait(400);
  HoverAt(ClientLeft + 41, ClientTop + 30);
  Wait(400);
  EXPECT_FALSE(Shown()) << "the rest began again at the move";
  Wait(100);
  EXPECT_TRUE(Shown());
  // A window that comes over the control during the wait: none shows.
  HoverAt(620, 470);
  HoverAt(ClientLeft + 40, ClientTop + 30);
  ScreenWindow* over = OpenScreenWindow(50, 90, 100, 60, FlagTitleBar, "Over");
  Wait(TooltipDelayMs);
  EXPECT_FALSE(Shown()) << "a window came over it";
  CloseScreenWindow(over);
  // None where nothing has one: the background, the title bar, a bare control.
  for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{
           {620, 470}, {ClientLeft + 100, 65}, {ClientLeft + 40, ClientTop + 110}}) {
    HoverAt(x, y);
    Wait(TooltipDelayMs * 3);
    EXPECT_FALSE(Shown()) << x << "," << y;
  }
}

TEST_F(TooltipTest, GoesOnAMoveOffAPressAKeyTheWheelAPopupOrItsWindowChanging) {
  const Control menu = CreateMenu(window);
  AddMenuItem(menu, 1, "Item", nullptr, 0);
  struct Case {
    const char* name;
    std::function<void()> act;
    bool comesBackOnRest;  // still resting there, without a move
  };
  const Case cases[] = {
      {"a move off it", [this] { HoverAt(ClientLeft + 40, ClientTop + 60); }, false},
      {"a move onto another control", [this] { HoverAt(ClientLeft + 40, ClientTop + 110); }, false},
      {"a click", [this] { ClickAt(40, 30); }, false},
      {"a right click", [this] { TestKitClick(ClientLeft + 40, ClientTop + 30, 2); }, false},
      {"a key", [this] { Tap(KeyA); }, false},
      {"typed text",
       [this] {
         TestText("x");
         Frame();
       },
       false},
      {"the wheel", [this] { TestKitWheel(ClientLeft + 40, ClientTop + 30, 1); }, false},
      {"a popup opening",
       [this, menu] {
         OpenContextMenu(menu, 300, 200);
         Frame();
       },
       false},
      {"the window moving",
       [this] {
         MoveScreenWindow(window, 50, 60);
         Frame();
       },
       false},
      {"the window hiding",
       [this] {
         HideScreenWindow(window, 1);
         Frame();
       },
       false},
      {"the window rolling up",
       [this] {
         CollapseScreenWindow(window, 1);
         Frame();
       },
       false},
      {"the tooltip removed",
       [this] {
         SetControlTooltip(button, nullptr);
         Frame();
       },
       false},
      {"the control hidden",
       [this] {
         HideControl(button, 1);
         Frame();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rest(40, 30);
    ASSERT_TRUE(Shown());
    c.act();
    EXPECT_FALSE(Shown());
    Wait(TooltipDelayMs * 2);
    EXPECT_FALSE(Shown()) << "no new wait without a move";
    // Back as it was for the next case.
    ClosePopups();
    HideScreenWindow(window, 0);
    CollapseScreenWindow(window, 0);
    MoveScreenWindow(window, 40, 60);
    ActivateScreenWindow(window);
    HideControl(button, 0);
    SetControlTooltip(button, "Shoots once");
    HoverAt(620, 470);
  }
  // A move on the control, off the box, keeps it; a move onto the box does not.
  Rest(40, 30);
  const ControlRect r = Shows();
  HoverAt(ClientLeft + 100, ClientTop + 35);
  EXPECT_TRUE(Shown()) << "moved along the control";
  ControlRect still = Shows();
  EXPECT_EQ(still.x, r.x) << "it stays where it came";
  MoveControl(button, 20, 20, 120, 60);
  HoverAt(r.x + 2, r.y + 2);
  EXPECT_FALSE(Shown()) << "the mouse on the box";
  // A key let go is no key pressed: Shift comes up during the wait.
  HoverAt(620, 470);
  EXPECT_EQ(TestKitKeyDown(KeyLeftShift), 1);
  HoverAt(ClientLeft + 40, ClientTop + 30);
  EXPECT_EQ(TestKitKeyUp(KeyLeftShift), 1);
  Wait(TooltipDelayMs);
  EXPECT_TRUE(Shown()) << "a key let go during the wait";
}

TEST_F(TooltipTest, NoneWhileAButtonIsHeldADragRunsOrAMenuIsOpenOverIt) {
  // A press held on the control: no tooltip however long it rests.
  PressAt(ClientLeft + 40, ClientTop + 30);
  Wait(TooltipDelayMs * 2);
  EXPECT_FALSE(Shown()) << "a press held";
  ReleaseLeft();
  // A drag of another window across the control.
  ScreenWindow* dragged = OpenScreenWindow(300, 300, 100, 60, FlagTitleBar, "Drag");
  Frame();
  PressAt(310, 305);
  HoverAt(ClientLeft + 40, ClientTop + 30);
  Wait(TooltipDelayMs * 2);
  EXPECT_FALSE(Shown()) << "a drag";
  ReleaseLeft();
  CloseScreenWindow(dragged);
  // A menu open over the control: the menu is what the mouse is over.
  const Control menu = CreateMenu(window);
  AddMenuItem(menu, 1, "An item under which the button lies", nullptr, 0);
  ActivateScreenWindow(window);
  ASSERT_EQ(OpenContextMenu(menu, 30, 25), 1);
  Frame();
  HoverAt(ClientLeft + 40, ClientTop + 30);
  Wait(TooltipDelayMs * 2);
  EXPECT_EQ(GetPopupCount(), 1);
  EXPECT_FALSE(Shown()) << "under an open menu";
}

// A modal window over the fixture's: the controls and rectangles under it
// show nothing, and one shown before it opened goes; its own control shows.
TEST_F(TooltipTest, WhileAModalWindowShowsOnlyItsControlsShowTooltips) {
  ASSERT_NE(AddWindowTooltip(window, 200, 150, 100, 50, "A corner"), 0);
  Rest(40, 30);
  ASSERT_TRUE(Shown());
  ScreenWindow* modal = OpenScreenWindow(460, 320, 160, 100, FlagTitleBar | FlagModal, "Sure?");
  ASSERT_NE(modal, nullptr);
  const Control own = CreateButton(modal, 10, 10, 100, 30, "Yes");
  ASSERT_EQ(SetControlTooltip(own, "Says yes"), 1);
  Wait(1);
  EXPECT_FALSE(Shown()) << "the tooltip under the modal window stays";
  const struct {
    int32_t x, y;
    const char* what;
  } blocked[] = {{40, 30, "a control"}, {250, 170, "a rectangle"}};
  for (const auto& c : blocked) {
    HoverAt(ClientLeft + c.x + 1, ClientTop + c.y);
    Wait(TooltipDelayMs * 2);
    EXPECT_FALSE(Shown()) << c.what << " under the modal window";
  }
  int32_t ox = 0;
  int32_t oy = 0;
  ASSERT_EQ(GetWindowClientOrigin(modal, &ox, &oy), 1);
  HoverAt(GetWindowX(modal) + ox + 30, GetWindowY(modal) + oy + 20);
  Wait(TooltipDelayMs);
  EXPECT_TRUE(Shown()) << "the modal window's own control";
  CloseScreenWindow(modal);
  Rest(41, 30);
  EXPECT_TRUE(Shown()) << "the modal window gone";
}

// A full-screen window whose whole client area has one tooltip, the mouse
// resting at each edge and corner.
TEST_F(TooltipTest, EveryEdgeKeepsTheBoxWhollyOnTheScreenAndOffTheCursor) {
  ScreenWindow* full = OpenScreenWindow(0, 0, W, H, FlagBorderless, "Full");
  ASSERT_NE(full, nullptr);
  ASSERT_GT(AddWindowTooltip(full, 0, 0, W, H, "A tooltip of a few words"), 0);
  Frame();
  const int32_t w = OneLineWidth("A tooltip of a few words");
  const int32_t h = OneLineHeight();
  struct Case {
    const char* name;
    int32_t x, y;
    int32_t expectedX, expectedY;
  };
  const Case cases[] = {
      {"the middle", 320, 240, 320, 262},
      {"the top left", 0, 0, 0, 22},
      {"the right edge: left of the hot spot", 639, 240, W - w, 262},
      {"the bottom: above the cursor", 320, 479, 320, 479 - 12 - h},
      {"the bottom right", 639, 479, W - w, 479 - 12 - h},
      {"the top right", 639, 0, W - w, 22},
      {"the bottom left", 0, 479, 0, 479 - 12 - h},
      {"just room below", 320, H - 22 - h, 320, H - h},
      {"one pixel short below", 320, H - 21 - h, 320, H - 21 - h - 12 - h},
  };
  for (const Case& c : cases) {
    Tap(KeyA);  // the last one goes: a move on the same rectangle would keep it
    HoverAt(c.x, c.y);
    Wait(TooltipDelayMs);
    const ControlRect r = Shows();
    EXPECT_TRUE(OnScreen(r)) << c.name;
    EXPECT_FALSE(Overlap(r, {c.x, c.y, ArrowWidth, ArrowHeight})) << c.name << ": the arrow";
    EXPECT_FALSE(Overlap(r, {c.x - 4, c.y - 9, 9, 19})) << c.name << ": an I-beam";
    EXPECT_EQ(r.x, c.expectedX) << c.name;
    EXPECT_EQ(r.y, c.expectedY) << c.name;
    EXPECT_EQ(r.width, w) << c.name;
  }
  CloseScreenWindow(full);
}

// The lines a text wraps to at a width, found word by word: each line takes
// the words that fit, a newline ends one.
std::vector<std::string> WrapByWords(const std::string& text, int32_t width) {
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at <= text.size()) {
    const size_t end = text.find_first_of(" \n", at);
    const std::string word =
        text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && GfxTextWidth(longer.c_str()) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    if (end == std::string::npos) break;
    if (text[end] == '\n') {
      lines.push_back(line);
      line.clear();
    }
    at = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

TEST_F(TooltipTest, AWrappedTextIsDrawnByTheRules) {
  const std::string text =
      "Sets how far the camera sits behind the hero: closer shows more detail, farther shows "
      "more of the arena around the fight.\nChanges apply at once.";
  ASSERT_EQ(SetControlTooltip(button, text.c_str()), 1);
  Rest(40, 30);
  const ControlRect r = Shows();
  const std::vector<std::string> lines = WrapByWords(text, TooltipWrapWidth);
  ASSERT_GE(lines.size(), 4u);
  int32_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, GfxTextWidth(line.c_str()));
  EXPECT_LE(widest, TooltipWrapWidth);
  EXPECT_EQ(r.width, widest + 2 * Edge());
  EXPECT_EQ(r.height, static_cast<int32_t>(lines.size()) * GfxTextLineHeight() + 2 * Edge());
  // The picture as the rules draw it: the field's color, a one-pixel border
  // in the captions' color, each line at the padding in the field's text color.
  GfxSprite expected = GfxCreateSprite(r.width, r.height);
  ASSERT_NE(expected, nullptr);
  ASSERT_EQ(GfxBeginDraw(GfxSpriteTarget(expected)), 1);
  GfxFillRect(0, 0, r.width, r.height, ControlColor(ControlColorText));
  GfxFillRect(1, 1, r.width - 2, r.height - 2, ControlColor(ControlColorField));
  for (size_t i = 0; i < lines.size(); ++i) {
    DrawTextAt(lines[i].c_str(), Edge(), Edge() + static_cast<int32_t>(i) * GfxTextLineHeight(),
               ControlColor(ControlColorFieldText));
  }
  GfxEndDraw();
  for (int32_t y = 0; y < r.height; ++y) {
    for (int32_t x = 0; x < r.width; ++x) {
      const uint32_t want = GfxReadPixel(GfxSpriteTarget(expected), x, y);
      if (ScreenPixel(r.x + x, r.y + y) != want) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") differs";
        GfxFreeSprite(expected);
        return;
      }
    }
  }
  GfxFreeSprite(expected);
  // The program's colors show in the next tooltip drawn.
  uint32_t colors[ControlColorCount];
  for (int32_t i = 0; i < ControlColorCount; ++i) colors[i] = ControlColor(i);
  colors[ControlColorField] = 0x00102030;
  colors[ControlColorText] = 0x00405060;
  SetControlColors(colors);
  HoverAt(620, 470);
  Rest(40, 30);
  const ControlRect again = Shows();
  EXPECT_EQ(ScreenPixel(again.x, again.y), 0x00405060u);
  EXPECT_EQ(ScreenPixel(again.x + 2, again.y + 2), 0x00102030u);
}

TEST_F(TooltipTest, AKeyOrPadMoveOfTheFocusShowsTheFocusedControlsTooltipBelowIt) {
  ASSERT_EQ(SetControlTooltip(other, "Another one"), 1);
  const Control low = CreateButton(window, 200, 270, 120, 30, "Low");
  ASSERT_EQ(SetControlTooltip(low, "At the bottom"), 1);
  MoveScreenWindow(window, 40, 480 - 20 - 300 - 2);
  Frame();
  const int32_t left = GetWindowX(window) + 2;
  const int32_t top = GetWindowY(window) + 20;
  // The Tab comes up during the wait, as a person lets it go.
  EXPECT_EQ(TestKitKeyDown(KeyTab), 1);
  ASSERT_EQ(GetFocusedControl(window), button);
  Wait(100);
  EXPECT_EQ(TestKitKeyUp(KeyTab), 1);
  Wait(TooltipDelayMs - 101);
  EXPECT_FALSE(Shown()) << "the focus waits as the mouse does";
  Wait(1);
  ControlRect r = Shows();
  EXPECT_EQ(r.x, left + 20);
  EXPECT_EQ(r.y, top + 20 + 30) << "below the control";
  EXPECT_EQ(r.width, OneLineWidth("Shoots once"));
  // The next move takes it away and shows the next control's.
  Tap(KeyTab);
  EXPECT_FALSE(Shown());
  Wait(TooltipDelayMs);
  r = Shows();
  EXPECT_EQ(r.y, top + 100 + 30);
  EXPECT_EQ(r.width, OneLineWidth("Another one"));
  // Near the screen's bottom it goes above the control.
  Tap(KeyTab);
  ASSERT_EQ(GetFocusedControl(window), low);
  Wait(TooltipDelayMs);
  r = Shows();
  EXPECT_EQ(r.y + r.height, top + 270) << "above the control";
  EXPECT_TRUE(OnScreen(r));
  // A mouse move takes it away.
  HoverAt(600, 20);
  EXPECT_FALSE(Shown());
  // The pad's D-pad moves the focus too.
  ASSERT_EQ(TestKitAttachPad(), 1) << TestKitError();
  FocusControl(button);
  Frame();
  ASSERT_EQ(TestKitTapPad(PadDown), 1) << TestKitError();
  ASSERT_EQ(GetFocusedControl(window), other);
  Wait(TooltipDelayMs);
  r = Shows();
  EXPECT_EQ(r.y, top + 100 + 30);
  // B gives the focus up: the tooltip of the focus goes with it.
  ASSERT_EQ(TestKitTapPad(PadB), 1) << TestKitError();
  ASSERT_EQ(GetFocusedControl(window), 0u);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(TestKitDetachPad(), 1);
  // A click moves the focus with no ring: no tooltip comes of it.
  HoverAt(600, 20);
  EXPECT_EQ(TestKitClick(left + 60, top + 30, 1), 1);
  ASSERT_EQ(GetFocusedControl(window), button);
  Wait(TooltipDelayMs * 2);
  EXPECT_FALSE(Shown());
}

TEST_F(TooltipTest, ItsAppearingShowsOnlyItsBoxAndAStillFrameDrawsNothing) {
  static int32_t paints;
  paints = 0;
  SetWindowEventHandler(window, [](ScreenWindow* w, int32_t event, int32_t x, int32_t y) {
    if (event == WindowEventPaint) ++paints;
    return DefaultClientPainter(w, event, x, y);
  });
  const int64_t sprites = TestLiveSprites();
  const int32_t mouseX = ClientLeft + 40;
  const int32_t mouseY = ClientTop + 30;
  HoverAt(mouseX, mouseY);
  GfxFlip(0);
  Frame();
  GfxFlip(0);
  int32_t x = 0, y = 0, w = 0, h = 0;
  for (int32_t i = 0; i < 3; ++i) {
    Wait(100);
    GfxFlip(0);
    EXPECT_EQ(TestLastShownBox(&x, &y, &w, &h), 0)
        << "waiting shows nothing new " << i << ": " << x << "," << y << " " << w << "x" << h;
  }
  Wait(TooltipDelayMs);
  EXPECT_EQ(TestDrawChangedControls(), 0) << "no control drawn again";
  GfxFlip(0);
  const ControlRect r = Shows();
  // Shown anew: the box, and the cursor drawn after it, which did not move.
  ASSERT_EQ(TestLastShownBox(&x, &y, &w, &h), 1);
  ASSERT_EQ(r.x, mouseX);
  EXPECT_EQ(x, r.x);
  EXPECT_EQ(y, mouseY);
  EXPECT_EQ(w, std::max(r.width, ArrowWidth));
  EXPECT_EQ(y + h, r.y + r.height);
  EXPECT_EQ(TestLiveSprites(), sprites + 1) << "its own picture";
  Wait(1000);
  GfxFlip(0);
  EXPECT_EQ(TestLastShownBox(&x, &y, &w, &h), 0) << "a still frame with it";
  EXPECT_EQ(TestDrawChangedControls(), 0);
  Tap(KeyA);
  GfxFlip(0);
  ASSERT_EQ(TestLastShownBox(&x, &y, &w, &h), 1);
  EXPECT_TRUE(x <= r.x && y <= r.y && x + w >= r.x + r.width && y + h >= r.y + r.height);
  EXPECT_EQ(TestLiveSprites(), sprites) << "its picture freed";
  EXPECT_EQ(paints, 0) << "no window painted";
}

TEST_F(TooltipTest, RectanglesGoWithTheirWindowAndBadCallsAnswerZero) {
  ScreenWindow* second = OpenScreenWindow(460, 60, 150, 100, FlagTitleBar, "Second");
  const int32_t a = AddWindowTooltip(second, 0, 0, 150, 100, "Second's");
  const int32_t b = AddWindowTooltip(window, 200, 200, 10, 10, "Mine");
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  EXPECT_NE(a, b);
  Frame();
  // Shown over the second window, which then closes under it.
  HoverAt(500, 120);
  Wait(TooltipDelayMs);
  ASSERT_TRUE(Shown());
  CloseScreenWindow(second);
  Frame();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(RemoveWindowTooltip(window, a), 0) << "went with its window";
  // A window opened in its place starts without it.
  ScreenWindow* third = OpenScreenWindow(460, 60, 150, 100, FlagTitleBar, "Third");
  HoverAt(501, 120);
  Wait(TooltipDelayMs);
  EXPECT_FALSE(Shown());
  CloseScreenWindow(third);
  EXPECT_EQ(RemoveWindowTooltip(window, b), 1);
  EXPECT_EQ(RemoveWindowTooltip(window, b), 0) << "twice";
  struct Case {
    const char* name;
    int32_t result;
  };
  const Control removed = CreateLabel(window, 0, 0, 10, 10, "x", AlignLeft);
  RemoveControl(removed);
  const Case cases[] = {
      {"a null window", AddWindowTooltip(nullptr, 0, 0, 10, 10, "x")},
      {"a width of 0", AddWindowTooltip(window, 0, 0, 0, 10, "x")},
      {"a height below 0", AddWindowTooltip(window, 0, 0, 10, -1, "x")},
      {"a null text", AddWindowTooltip(window, 0, 0, 10, 10, nullptr)},
      {"an empty text", AddWindowTooltip(window, 0, 0, 10, 10, "")},
      {"removing from a null window", RemoveWindowTooltip(nullptr, 1)},
      {"removing an id never given", RemoveWindowTooltip(window, 0)},
      {"a removed control", SetControlTooltip(removed, "x")},
      {"no control", SetControlTooltip(0, "x")},
      {"no rectangle out", GetTooltipRect(nullptr)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, 0) << c.name;
  EXPECT_STREQ(GetControlTooltip(removed), "");
  EXPECT_STREQ(GetControlTooltip(other), "");
  EXPECT_STREQ(GetControlTooltip(button), "Shoots once");
  EXPECT_EQ(SetControlTooltip(button, ""), 1);
  EXPECT_STREQ(GetControlTooltip(button), "") << "an empty text removes it";
  // No memory: the old text stays.
  ASSERT_EQ(SetControlTooltip(button, "Old"), 1);
  TestFailAlways(FaultAlloc, 1);
  EXPECT_EQ(SetControlTooltip(button, "New"), 0);
  EXPECT_EQ(AddWindowTooltip(window, 0, 0, 10, 10, "x"), 0);
  TestFailAlways(FaultAlloc, 0);
  EXPECT_STREQ(GetControlTooltip(button), "Old");
  // No picture can be made: nothing shows, and the next rest tries again.
  TestFailAlways(FaultCreateSprite, 1);
  Rest(40, 30);
  EXPECT_FALSE(Shown());
  TestFailAlways(FaultCreateSprite, 0);
  HoverAt(ClientLeft + 41, ClientTop + 30);
  Wait(TooltipDelayMs);
  EXPECT_TRUE(Shown());
  // A new text for the shown one draws it anew where it stands, at the next frame.
  const ControlRect before = Shows();
  ASSERT_EQ(SetControlTooltip(button, "A longer text than the old"), 1);
  EXPECT_EQ(Shows().width, before.width) << "nothing drawn inside the call";
  Frame();
  const ControlRect after = Shows();
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
  EXPECT_EQ(after.width, OneLineWidth("A longer text than the old"));
}

}  // namespace
