// Menus as popups over every window: where a popup goes at each edge of the
// screen, the picture of an open menu and its submenu, choosing by the
// mouse, the keys and the pad, a press outside that closes them and reaches
// no window, owners that move or close, and callbacks that take the ground
// away.
#include <string>
#include <vector>

#include "controls/popup.h"
#include "controls_fixture.h"

namespace {

constexpr int32_t W = 640;
constexpr int32_t H = 480;

bool OnScreen(const ControlRect& r) {
  return r.x >= 0 && r.y >= 0 && r.width >= 1 && r.height >= 1 && r.x + r.width <= W &&
         r.y + r.height <= H;
}

TEST(PopupPlaceTest, EveryEdgeKeepsThePopupWhollyOnTheScreen) {
  struct Case {
    const char* name;
    ControlRect anchor;
    int32_t width, height, side;
    ControlRect expected;
  };
  const Case cases[] = {
      {"below with room", {100, 100, 50, 20}, 120, 200, PopupBelow, {100, 120, 120, 200}},
      {"above at the bottom", {100, 400, 50, 20}, 120, 200, PopupBelow, {100, 200, 120, 200}},
      {"left-aligned to the right end",
       {600, 100, 30, 20},
       120,
       200,
       PopupBelow,
       {510, 120, 120, 200}},
      {"a point in the corner", {639, 479, 0, 0}, 120, 200, PopupBelow, {519, 279, 120, 200}},
      {"a point at the top left", {0, 0, 0, 0}, 120, 200, PopupBelow, {0, 0, 120, 200}},
      {"no room either way: pushed up", {0, 200, 50, 20}, 120, 300, PopupBelow, {0, 180, 120, 300}},
      {"too tall: cut to the screen", {10, 10, 50, 20}, 120, 900, PopupBelow, {10, 0, 120, 480}},
      {"too wide: cut to the screen", {10, 10, 50, 20}, 1000, 50, PopupBelow, {0, 30, 640, 50}},
      {"anchor off the top left", {-50, -50, 10, 10}, 120, 100, PopupBelow, {0, 0, 120, 100}},
      {"anchor far past the bottom right",
       {INT32_MAX - 5, INT32_MAX - 5, 10, 10},
       120,
       100,
       PopupBelow,
       {520, 380, 120, 100}},
      {"beside with room", {100, 100, 120, 20}, 120, 200, PopupBeside, {220, 100, 120, 200}},
      {"beside at the right edge: left",
       {560, 100, 80, 20},
       120,
       200,
       PopupBeside,
       {440, 100, 120, 200}},
      {"beside at the bottom: up to the item's bottom",
       {100, 460, 120, 20},
       120,
       100,
       PopupBeside,
       {220, 380, 120, 100}},
      {"beside, no room either side",
       {40, 100, 560, 20},
       120,
       100,
       PopupBeside,
       {520, 100, 120, 100}},
      {"beside, too tall", {100, 100, 120, 20}, 120, 1000, PopupBeside, {220, 0, 120, 480}},
  };
  for (const Case& c : cases) {
    const ControlRect r = PlacePopup(c.anchor, c.width, c.height, c.side, W, H);
    EXPECT_TRUE(OnScreen(r)) << c.name;
    EXPECT_EQ(r.x, c.expected.x) << c.name;
    EXPECT_EQ(r.y, c.expected.y) << c.name;
    EXPECT_EQ(r.width, c.expected.width) << c.name;
    EXPECT_EQ(r.height, c.expected.height) << c.name;
  }
  EXPECT_EQ(PlacePopup({0, 0, 1, 1}, 10, 10, PopupBelow, 0, 0).width, 0) << "no screen";
  EXPECT_EQ(PlacePopup({0, 0, 1, 1}, 0, 10, PopupBelow, W, H).width, 0) << "no size";
}

struct Heard {
  int32_t submitted = 0;
  int32_t value = 0;
};

void Count(Control control, int32_t event, void* data) {
  auto* heard = static_cast<Heard*>(data);
  if (event == ControlEventSubmitted) {
    heard->submitted++;
    heard->value = GetControlValue(control);
  }
}

enum : int32_t {
  IdOpen = 1,
  IdCheck = 2,
  IdOff = 3,
  IdDeep = 4,
  IdNew = 10,
  IdA = 11,
  IdB = 12,
  IdUndo = 20
};

class MenuTest : public ControlsTest {
 protected:
  // 200 items, "Item 0" to "Item 199", far taller than the screen, open at
  // (10, 10) of the window and drawn.
  Control OpenTallMenu() {
    const Control menu = CreateMenu(window);
    for (int32_t i = 0; i < 200; ++i)
      AddMenuItem(menu, i + 1, ("Item " + std::to_string(i)).c_str(), nullptr, 0);
    EXPECT_EQ(OpenContextMenu(menu, 10, 10), 1);
    Frame();
    return menu;
  }
  // Open  Ctrl+O / separator / [x] Check / Off (disabled) / More > (Deep)
  Control MakeMenu() {
    const Control menu = CreateMenu(window);
    const Control more = CreateMenu(window);
    EXPECT_EQ(AddMenuItem(more, IdDeep, "Deep", nullptr, 0), 1);
    EXPECT_EQ(AddMenuItem(menu, IdOpen, "Open", "Ctrl+O", 0), 1);
    EXPECT_EQ(AddMenuSeparator(menu), 1);
    EXPECT_EQ(AddMenuItem(menu, IdCheck, "Check", nullptr, MenuItemCheck | MenuItemChecked), 1);
    EXPECT_EQ(AddMenuItem(menu, IdOff, "Off", nullptr, MenuItemDisabled), 1);
    EXPECT_EQ(AddSubmenu(menu, "More", more), 1);
    return menu;
  }
  static ControlRect PopupAt(int32_t index) {
    ControlRect r = {};
    EXPECT_EQ(GetPopupRect(index, &r), 1);
    return r;
  }
  static int32_t Row() { return GfxTextLineHeight() + 4; }
  // The middle of a row of a popup on the screen; separators are 8 high.
  static int32_t RowMiddle(const ControlRect& popup, int32_t row, int32_t separatorsAbove = 0) {
    return popup.y + 2 + (row - separatorsAbove) * Row() + separatorsAbove * 8 + Row() / 2;
  }
  uint32_t Scheme(int32_t index) const { return GetWindowSchemeColor(window, index); }
  // A click on the screen whose press and release fall between two frames.
  static void ClickScreen(int32_t x, int32_t y) {
    EXPECT_EQ(TestKitClick(x, y, 1), 1) << TestKitError();
  }
};

TEST_F(MenuTest, AnOpenMenuAndItsSubmenuAreDrawnByTheRules) {
  const Control menu = MakeMenu();
  Frame();
  const int32_t stacked = [] {
    int32_t n = 0;
    while (GetStackedWindow(n) != nullptr) ++n;
    return n;
  }();
  // A topmost window over the place: the popup still shows above it.
  ScreenWindow* top = OpenScreenWindow(60, 90, 300, 300, FlagTitleBar, "Top");
  SetWindowTopmost(top, 1);
  ActivateScreenWindow(window);
  ASSERT_EQ(OpenContextMenu(menu, 50, 40), 1);
  Frame();
  ASSERT_EQ(GetPopupCount(), 1);
  const ControlRect p = PopupAt(0);
  EXPECT_EQ(p.x, ClientLeft + 50);
  EXPECT_EQ(p.y, ClientTop + 40);
  EXPECT_EQ(p.height, 2 * 2 + 4 * Row() + 8);
  EXPECT_EQ(GetStackedWindow(stacked + 1), nullptr) << "a popup is no window of the stack";
  const uint32_t face = ControlColor(ControlColorFace);
  const uint32_t text = ControlColor(ControlColorText);
  EXPECT_EQ(ScreenPixel(p.x, p.y), Scheme(9));
  EXPECT_EQ(ScreenPixel(p.x + 1, p.y + 1), Scheme(1));
  EXPECT_EQ(ScreenPixel(p.x + p.width - 1, p.y + p.height - 1), Scheme(11));
  EXPECT_EQ(ScreenPixel(p.x + p.width - 2, p.y + p.height / 2), Scheme(10));
  EXPECT_EQ(ScreenPixel(p.x + p.width - 4, RowMiddle(p, 0)), face) << "nothing lit";
  // The separator: one dark line at its fourth row, four pixels in.
  const int32_t sepTop = p.y + 2 + Row();
  EXPECT_EQ(ScreenPixel(p.x + 6, sepTop + 3), Scheme(10));
  EXPECT_EQ(ScreenPixel(p.x + 5, sepTop + 3), face);
  EXPECT_EQ(ScreenPixel(p.x + p.width - 7, sepTop + 3), Scheme(10));
  EXPECT_EQ(ScreenPixel(p.x + p.width - 6, sepTop + 3), face);
  EXPECT_EQ(ScreenPixel(p.x + 6, sepTop + 2), face);
  // The check item's square, and none on the disabled item.
  const int32_t checkMiddle = p.y + 2 + Row() + 8 + Row() / 2;
  for (int32_t dy = -3; dy < 3; ++dy) {
    EXPECT_EQ(ScreenPixel(p.x + 7, checkMiddle + dy), text);
    EXPECT_EQ(ScreenPixel(p.x + 12, checkMiddle + dy), text);
  }
  EXPECT_EQ(ScreenPixel(p.x + 6, checkMiddle), face);
  EXPECT_EQ(ScreenPixel(p.x + 13, checkMiddle), face);
  EXPECT_EQ(ScreenPixel(p.x + 7, RowMiddle(p, 3, 1)), face);
  // The submenu's arrow: columns of 7, 5, 3 and 1 pixels.
  const int32_t moreMiddle = RowMiddle(p, 4, 1);
  for (int32_t column = 0; column < 4; ++column) {
    const int32_t x = p.x + p.width - 11 + column;
    EXPECT_EQ(ScreenPixel(x, moreMiddle - 3 + column), text) << column;
    EXPECT_EQ(ScreenPixel(x, moreMiddle + 3 - column), text) << column;
    EXPECT_EQ(ScreenPixel(x, moreMiddle - 4 + column), face) << column;
  }
  // The mouse over "More" lights it and opens the submenu beside it.
  HoverAt(p.x + 30, moreMiddle);
  ASSERT_EQ(GetPopupCount(), 2);
  const ControlRect s = PopupAt(1);
  EXPECT_EQ(s.x, p.x + p.width);
  EXPECT_EQ(s.y, moreMiddle - Row() / 2);
  const uint32_t lit = ControlColor(ControlColorSelection);
  const uint32_t litText = ControlColor(ControlColorSelectionText);
  EXPECT_EQ(ScreenPixel(p.x + 2, moreMiddle), lit);
  EXPECT_EQ(ScreenPixel(p.x + p.width - 3, moreMiddle), lit);
  EXPECT_EQ(ScreenPixel(p.x + p.width - 11, moreMiddle), litText) << "the arrow lit";
  EXPECT_EQ(ScreenPixel(s.x, s.y), Scheme(9));
  EXPECT_EQ(ScreenPixel(s.x + s.width - 4, s.y + 2 + Row() / 2), face);
  // Into the submenu: its item lights, the parent keeps its lit row.
  HoverAt(s.x + 30, s.y + 2 + Row() / 2);
  EXPECT_EQ(GetPopupCount(), 2);
  EXPECT_EQ(ScreenPixel(s.x + s.width - 4, s.y + 2 + Row() / 2), lit);
  EXPECT_EQ(ScreenPixel(p.x + 2, moreMiddle), lit);
  // The cursor is drawn above the popups.
  EXPECT_EQ(GetMouseCursor(), CursorArrow);
  EXPECT_EQ(ScreenPixel(s.x + 30, s.y + 2 + Row() / 2), NearBlack);
}

TEST_F(MenuTest, AClickChoosesAnItemAndTheChoiceIsHeardOnce) {
  const Control menu = MakeMenu();
  Heard heard;
  SetControlCallback(menu, Count, &heard);
  ASSERT_EQ(OpenContextMenu(menu, 10, 10), 1);
  Frame();
  const ControlRect p = PopupAt(0);
  // Disabled items and separators take a click and stay open.
  ClickScreen(p.x + 30, RowMiddle(p, 3, 1));
  ClickScreen(p.x + 30, p.y + 2 + Row() + 4);
  EXPECT_EQ(GetPopupCount(), 1);
  EXPECT_EQ(heard.submitted, 0);
  ClickScreen(p.x + 30, RowMiddle(p, 2, 1));
  EXPECT_EQ(GetPopupCount(), 0);
  EXPECT_EQ(heard.submitted, 1);
  EXPECT_EQ(heard.value, IdCheck);
  EXPECT_EQ(ControlSubmitted(menu), 1);
  EXPECT_EQ(ControlSubmitted(menu), 0);
  EXPECT_EQ(GetMenuItemFlags(menu, IdCheck), MenuItemCheck) << "a check item turns";
  // A click on the submenu's item reports on the menu the popups came from.
  ASSERT_EQ(OpenContextMenu(menu, 10, 10), 1);
  Frame();
  HoverAt(p.x + 30, RowMiddle(p, 4, 1));
  const ControlRect s = PopupAt(1);
  ClickScreen(s.x + 20, s.y + 2 + Row() / 2);
  EXPECT_EQ(heard.submitted, 2);
  EXPECT_EQ(GetControlValue(menu), IdDeep);
}

TEST_F(MenuTest, APressOutsideClosesThePopupsAndReachesNoWindow) {
  struct Seen {
    int32_t presses = 0, releases = 0;
  } seen;
  ScreenWindow* below = OpenScreenWindow(460, 60, 150, 150, FlagTitleBar, "Below");
  SetWindowInputHandler(
      below,
      [](ScreenWindow*, const WindowInput* input, void* data) {
        auto* s = static_cast<Seen*>(data);
        if (input->type == WindowEventPress) s->presses++;
        if (input->type == WindowEventRelease) s->releases++;
        return 1;
      },
      &seen);
  ActivateScreenWindow(window);
  const Control menu = MakeMenu();
  ASSERT_EQ(OpenContextMenu(menu, 10, 10), 1);
  Frame();
  EXPECT_EQ(IsMouseOwnedByWindows(), 1) << "the mouse is the popups' while they are open";
  // The press and its release both fall between two frames.
  ClickScreen(520, 150);
  EXPECT_EQ(GetPopupCount(), 0);
  EXPECT_EQ(seen.presses, 0);
  EXPECT_EQ(seen.releases, 0);
  EXPECT_EQ(GetActiveScreenWindow(), window) << "the press raised nothing";
  // A press held over two frames: its release, after the popups closed, is
  // theirs too.
  ASSERT_EQ(OpenContextMenu(menu, 10, 10), 1);
  Frame();
  PressAt(520, 150);
  EXPECT_EQ(GetPopupCount(), 0);
  ReleaseLeft();
  EXPECT_EQ(seen.presses, 0);
  EXPECT_EQ(seen.releases, 0);
  EXPECT_EQ(GetActiveScreenWindow(), window);
  // With the popups gone the window hears clicks again.
  ClickScreen(520, 150);
  EXPECT_EQ(seen.presses, 1);
  EXPECT_EQ(seen.releases, 1);
}

class MenuBarTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    file = CreateMenu(window);
    recent = CreateMenu(window);
    edit = CreateMenu(window);
    AddMenuItem(recent, IdA, "Alpha", nullptr, 0);
    AddMenuItem(recent, IdB, "Beta", nullptr, 0);
    AddMenuItem(file, IdNew, "New", "Ctrl+N", 0);
    AddMenuItem(file, IdOpen, "Open", nullptr, 0);
    AddSubmenu(file, "Recent", recent);
    AddMenuItem(edit, IdUndo, "Undo", nullptr, 0);
    AddMenuItem(edit, IdOff, "Redo", nullptr, MenuItemDisabled);
    bar = CreateMenuBar(window);
    ASSERT_NE(bar, 0u);
    AddMenuBarMenu(bar, "File", file);
    AddMenuBarMenu(bar, "Edit", edit);
    SetControlCallback(bar, Count, &heard);
    Frame();
  }
  // The open popup's menu and its lit item, innermost.
  static Control OpenMenu() { return Popups.count > 0 ? Popups.open[Popups.count - 1].control : 0; }
  static int32_t Hot() { return Popups.count > 0 ? Popups.open[Popups.count - 1].hot : -9; }
  Control file = 0, recent = 0, edit = 0, bar = 0;
  Heard heard;
};

TEST_F(MenuBarTest, TheKeysWalkTheBarItsMenusAndSubmenus) {
  struct Step {
    int32_t key;
    const char* text;  // typed instead of a key
    Control menu;      // open innermost after the step, 0 for none
    int32_t hot;
    int32_t depth;
  };
  const Step steps[] = {
      {KeyF10, nullptr, file, 0, 1},
      {KeyDown, nullptr, file, 1, 1},
      {KeyDown, nullptr, file, 2, 1},
      {KeyRight, nullptr, recent, 0, 2},
      {KeyDown, nullptr, recent, 1, 2},
      {KeyEscape, nullptr, file, 2, 1},
      {KeyRight, nullptr, recent, 0, 2},
      {KeyLeft, nullptr, file, 2, 1},
      {KeyUp, nullptr, file, 1, 1},
      {0, "n", file, 0, 1},
      {0, "r", file, 2, 1},
      {KeyLeft, nullptr, edit, 0, 1},
      {KeyDown, nullptr, edit, 0, 1},
      {KeyRight, nullptr, file, 0, 1},
      // A letter no item of the open menu starts with goes to the titles.
      {0, "e", edit, 0, 1},
      {0, "u", edit, 0, 1},
      {0, "F", file, 0, 1},
      {KeyEscape, nullptr, 0, -9, 0},
  };
  // The mouse rests on no window: the open popups hold it, from the frame a
  // key opened them in.
  ASSERT_EQ(TestKitMouseMove(GfxScreenWidth() - 1, GfxScreenHeight() - 1), 1);
  ASSERT_EQ(GetScreenWindowAtPoint(GfxScreenWidth() - 1, GfxScreenHeight() - 1), nullptr);
  for (const Step& step : steps) {
    const std::string name = TapOrType(step.key, step.text);
    EXPECT_EQ(OpenMenu(), step.menu) << name;
    EXPECT_EQ(Hot(), step.hot) << name;
    EXPECT_EQ(GetPopupCount(), step.depth) << name;
    if (step.depth > 0) {
      EXPECT_EQ(IsMouseOwnedByWindows(), 1) << name;
    }
  }
  EXPECT_EQ(heard.submitted, 0);
  // Alt pressed and let go alone opens the bar too; with a key between, not.
  Tap(KeyLeftAlt);
  EXPECT_EQ(OpenMenu(), file);
  Tap(KeyEscape);
  EXPECT_EQ(TestKitKeyDown(KeyLeftAlt), 1);
  Tap(KeyA);
  EXPECT_EQ(TestKitKeyUp(KeyLeftAlt), 1);
  Frame();
  EXPECT_EQ(GetPopupCount(), 0);

  // Enter acts on the lit item; the bar hears it.
  Tap(KeyF10);
  Tap(KeyDown);
  Tap(KeyDown);
  Tap(KeyRight);
  Tap(KeyDown);
  Tap(KeyEnter);
  EXPECT_EQ(GetPopupCount(), 0);
  EXPECT_EQ(heard.submitted, 1);
  EXPECT_EQ(GetControlValue(bar), IdB);
  EXPECT_EQ(ControlSubmitted(bar), 1);
  // A focused bar takes letters too: the title's menu opens.
  ASSERT_EQ(FocusControl(bar), 1);
  Type("e");
  EXPECT_EQ(OpenMenu(), edit);
  EXPECT_EQ(Hot(), 0);
}

TEST_F(MenuBarTest, ThePadWalksTheBarItsMenusAndSubmenus) {
  ASSERT_EQ(TestKitAttachPad(), 1) << TestKitError();
  struct Step {
    int32_t button;
    Control menu;
    int32_t hot;
  };
  const Step steps[] = {
      {PadA, 0, -9},  // the focus comes to the bar
      {PadRight, 0, -9},    {PadA, edit, 0},    {PadB, 0, -9},         {PadLeft, 0, -9},
      {PadA, file, 0},      {PadDown, file, 1}, {PadDown, file, 2},    {PadA, recent, 0},
      {PadDown, recent, 1}, {PadB, file, 2},    {PadRight, recent, 0},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(TestKitTapPad(step.button), 1) << TestKitError();
    EXPECT_EQ(OpenMenu(), step.menu) << step.button;
    EXPECT_EQ(Hot(), step.hot) << step.button;
  }
  EXPECT_EQ(GetFocusedControl(window), bar);
  EXPECT_EQ(TestKitTapPad(PadA), 1);
  EXPECT_EQ(GetPopupCount(), 0);
  EXPECT_EQ(GetControlValue(bar), IdA);
  EXPECT_EQ(heard.submitted, 1);
  EXPECT_EQ(TestKitDetachPad(), 1) << TestKitError();
}

TEST_F(MenuBarTest, TheMouseOpensATitleAndSlidesToTheNext) {
  int32_t x = 0;
  int32_t y = 0;
  ASSERT_EQ(TestKitControlPoint(bar, &x, &y), 1);
  const int32_t fileX = ClientLeft + 4 + 6;
  const int32_t editX = ClientLeft + 4 + GfxTextWidth("File") + 12 + 6;
  const int32_t barY = ClientTop + 5;
  ClickScreen(fileX, barY);
  ASSERT_EQ(GetPopupCount(), 1);
  EXPECT_EQ(OpenMenu(), file);
  EXPECT_EQ(PopupAt(0).y, ClientTop + GfxTextLineHeight() + 6) << "right below the bar";
  EXPECT_EQ(ScreenPixel(fileX - 5, barY), ControlColor(ControlColorSelection));
  HoverAt(editX, barY);
  EXPECT_EQ(OpenMenu(), edit);
  EXPECT_EQ(ScreenPixel(fileX - 5, barY), ControlColor(ControlColorFace));
  // A second click on the open title closes it.
  ClickScreen(editX, barY);
  EXPECT_EQ(GetPopupCount(), 0);
  EXPECT_EQ(ScreenPixel(editX - 5, barY), ControlColor(ControlColorFace));
}

TEST_F(MenuBarTest, AClickOnTheBarLeavesTheFocusAndShowsNoRing) {
  const Control list = CreateListBox(window, 20, 60, 150, 100);
  for (const char* line : {"One", "Two", "Three", "Four"}) AddControlLine(list, line);
  Frame();
  const int32_t fileX = ClientLeft + 4 + 6;
  const int32_t barY = ClientTop + 5;
  // The ring's left line, 3 pixels in from the bar's or the title's edge,
  // left of any text.
  const auto ringOnBar = [] {
    for (int32_t y = ClientTop; y < ClientTop + GfxTextLineHeight() + 6; ++y)
      for (const int32_t x : {ClientLeft + 3, ClientLeft + 4 + 3})
        if (ScreenPixel(x, y) == ControlColor(ControlColorFocus)) return true;
    return false;
  };
  enum { Nothing, ListClicked, BarTabbed };
  struct Case {
    const char* name;
    int32_t before;
    bool chooses;  // New chosen, else a click outside closes the menu
    Control focused;
  };
  const Case cases[] = {
      {"nothing focused, New chosen", Nothing, true, 0},  // first: nothing has had the focus
      {"the list focused, New chosen", ListClicked, true, list},
      {"the list focused, closed outside", ListClicked, false, list},
      {"the bar reached by Tab, New chosen", BarTabbed, true, bar},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetControlValue(list, 0);
    if (c.before == ListClicked) ClickScreen(ClientLeft + 40, ClientTop + 64);
    if (c.before == BarTabbed) {
      Tap(KeyTab);
      ASSERT_EQ(GetFocusedControl(window), bar);
      ASSERT_TRUE(ringOnBar());
    }
    ClickScreen(fileX, barY);
    ASSERT_EQ(OpenMenu(), file);
    if (c.chooses) {
      ClickScreen(PopupAt(0).x + 20, RowMiddle(PopupAt(0), 0));
    } else {
      ClickScreen(ClientLeft + 300, ClientTop + 250);
    }
    Frame();
    EXPECT_EQ(GetPopupCount(), 0);
    EXPECT_EQ(GetFocusedControl(window), c.focused);
    EXPECT_FALSE(ringOnBar());
    if (c.focused == list) {
      Tap(KeyDown);
      EXPECT_EQ(GetPopupCount(), 0) << "Down is the list's";
      EXPECT_EQ(GetControlValue(list), 1);
    }
  }
  EXPECT_EQ(heard.submitted, 3);
}

int32_t paints = 0;

TEST_F(MenuBarTest, OpeningAndClosingAMenuPaintsNoWindowAndAStillFrameDrawsNothing) {
  paints = 0;
  SetWindowEventHandler(window, [](ScreenWindow* w, int32_t event, int32_t x, int32_t y) {
    if (event == WindowEventPaint) ++paints;
    return DefaultClientPainter(w, event, x, y);
  });
  Frame();
  EXPECT_EQ(TestDrawChangedControls(), 0) << "a still frame with a closed bar draws nothing";
  const int32_t below = ClientTop + 100;
  const uint32_t background = ScreenPixel(ClientLeft + 100, below);
  Tap(KeyF10);
  ASSERT_EQ(GetPopupCount(), 1);
  const ControlRect p = PopupAt(0);
  ASSERT_LT(p.y, below);
  ASSERT_GT(p.y + p.height, ClientTop + 40);
  EXPECT_EQ(ScreenPixel(p.x + p.width - 4, p.y + 2 + Row() / 2),
            ControlColor(ControlColorSelection));
  Frame();
  EXPECT_EQ(TestDrawChangedControls(), 0) << "an open menu standing still draws nothing";
  Tap(KeyEscape);
  Frame();
  EXPECT_EQ(paints, 0);
  EXPECT_EQ(GetPopupCount(), 0);
  EXPECT_EQ(ScreenPixel(p.x + p.width - 4, p.y + 2 + Row() / 2), background);
}

TEST_F(MenuBarTest, TheOwnerMovingHidingRollingUpOrClosingTakesThePopupsAway) {
  const std::vector<std::pair<const char*, void (*)(ScreenWindow*)>> changes = {
      {"moved", [](ScreenWindow* w) { MoveScreenWindow(w, 30, 50); }},
      {"hidden", [](ScreenWindow* w) { HideScreenWindow(w, 1); }},
      {"rolled up", [](ScreenWindow* w) { CollapseScreenWindow(w, 1); }},
      {"deactivated", [](ScreenWindow*) { ActivateScreenWindow(nullptr); }},
  };
  for (const auto& [name, change] : changes) {
    HideScreenWindow(window, 0);
    CollapseScreenWindow(window, 0);
    ActivateScreenWindow(window);
    Frame();
    Tap(KeyF10);
    ASSERT_EQ(GetPopupCount(), 1) << name;
    change(window);
    Frame();
    EXPECT_EQ(GetPopupCount(), 0) << name;
  }
  HideScreenWindow(window, 0);
  ActivateScreenWindow(window);
  Frame();
  Tap(KeyF10);
  ASSERT_EQ(GetPopupCount(), 1);
  CloseScreenWindow(window);
  EXPECT_EQ(GetPopupCount(), 0);
  Frame();
  EXPECT_EQ(OpenContextMenu(file, 0, 0), 0) << "a menu of a closed window";
  EXPECT_EQ(AddMenuItem(file, 5, "x", nullptr, 0), 0);
  EXPECT_EQ(GetControlValue(bar), 0);
  EXPECT_EQ(AddMenuBarMenu(bar, "x", file), 0);
  window = nullptr;
}

// What a callback does while the frame routes the choice.
struct Ground {
  ScreenWindow* window;
  Control other;
  int32_t action;
};

TEST_F(MenuTest, ACallbackMayCloseTheOwnerOpenAnotherMenuRemoveItsOwnOrEndTheScreen) {
  enum { CloseOwner, OpenOther, RemoveSelf, Startup, EndScreen };
  for (int32_t action : {CloseOwner, OpenOther, RemoveSelf, Startup, EndScreen}) {
    SCOPED_TRACE(action);
    if (window == nullptr) window = OpenScreenWindow(40, 60, 400, 300, FlagTitleBar, "Again");
    const Control menu = MakeMenu();
    const Control other = MakeMenu();
    Ground ground = {window, other, action};
    SetControlCallback(
        menu,
        [](Control control, int32_t, void* data) {
          auto* g = static_cast<Ground*>(data);
          if (g->action == CloseOwner) CloseScreenWindow(g->window);
          if (g->action == OpenOther) OpenContextMenu(g->other, 100, 100);
          if (g->action == RemoveSelf) RemoveControl(control);
          if (g->action == EndScreen) GfxCloseScreen();
          if (g->action == Startup) {
            EXPECT_EQ(WindowManagerStartup(), 0);
          }
        },
        &ground);
    ASSERT_EQ(OpenContextMenu(menu, 10, 10), 1);
    Frame();
    Tap(KeyDown);
    Tap(KeyEnter);
    EXPECT_EQ(GetPopupCount(), action == OpenOther ? 1 : 0);
    if (action == CloseOwner) {
      EXPECT_EQ(GetControlValue(menu), 0);
      EXPECT_EQ(OpenContextMenu(other, 0, 0), 0);
      window = nullptr;
    }
    if (action == RemoveSelf) {
      EXPECT_EQ(GetControlType(menu), 0);
    }
    Frame();
    ClosePopups();
  }
  // The screen comes back, and so do the windows and their menus.
  OpenScreen(ScreenWidth, ScreenHeight);
  const Control menu = MakeMenu();
  ASSERT_EQ(OpenContextMenu(menu, 10, 10), 1);
  Frame();
  EXPECT_EQ(ScreenPixel(ClientLeft + 10, ClientTop + 10), Scheme(9));
}

TEST_F(MenuTest, SubmenusOpenSixteenDeepAndRefuseLoops) {
  std::vector<Control> menus;
  for (int32_t i = 0; i < 20; ++i) menus.push_back(CreateMenu(window));
  for (int32_t i = 19; i > 0; --i) ASSERT_EQ(AddSubmenu(menus[i - 1], "Deeper", menus[i]), 1);
  AddMenuItem(menus[19], 1, "Bottom", nullptr, 0);
  EXPECT_EQ(AddSubmenu(menus[19], "Loop", menus[0]), 0);
  EXPECT_EQ(AddSubmenu(menus[5], "Self", menus[5]), 0);
  ScreenWindow* other = OpenScreenWindow(0, 0, 50, 50, 0, "Other");
  EXPECT_EQ(AddSubmenu(menus[0], "Foreign", CreateMenu(other)), 0);
  ActivateScreenWindow(window);
  ASSERT_EQ(OpenContextMenu(menus[0], 10, 10), 1);
  Frame();
  Tap(KeyDown);
  for (int32_t i = 0; i < 20; ++i) Tap(KeyRight);
  EXPECT_EQ(GetPopupCount(), MaxPopups);
  for (int32_t i = 0; i < MaxPopups; ++i) EXPECT_TRUE(OnScreen(PopupAt(i))) << i;
  for (int32_t i = 0; i < 3; ++i) Tap(KeyEscape);
  EXPECT_EQ(GetPopupCount(), MaxPopups - 3);
}

TEST_F(MenuTest, AMenuTallerThanTheScreenScrollsToItsLitItem) {
  const Control menu = OpenTallMenu();
  ASSERT_EQ(GetPopupCount(), 1);
  const ControlRect p = PopupAt(0);
  EXPECT_EQ(p.y, 0);
  EXPECT_EQ(p.height, H);
  Tap(KeyUp);  // wraps to the last
  EXPECT_EQ(Popups.open[0].hot, 199);
  EXPECT_GT(Popups.open[0].top, 0);
  EXPECT_EQ(Popups.open[0].top, MenuLastTop(Popups.open[0]));
  const int32_t bottom = MenuItemTop(Popups.open[0], 199) + Row();
  EXPECT_LE(bottom, p.height - 2);
  EXPECT_EQ(TestKitWheel(p.x + 20, p.y + 100, 3), 1);
  EXPECT_EQ(Popups.open[0].top, MenuLastTop(Popups.open[0]) - 3);
  EXPECT_EQ(TestKitWheel(p.x + 20, p.y + 100, -1000), 1);
  EXPECT_EQ(Popups.open[0].top, MenuLastTop(Popups.open[0]));
  EXPECT_EQ(TestKitWheel(p.x + 20, p.y + 100, 1000), 1);
  EXPECT_EQ(Popups.open[0].top, 0);
  // The rows start below the top arrow row, ten pixels high.
  ClickScreen(p.x + 20, p.y + 2 + 10 + Row() / 2);
  EXPECT_EQ(GetControlValue(menu), 1);
}

TEST_F(MenuTest, BadCallsAnswerZero) {
  const Control label = CreateLabel(window, 0, 0, 10, 10, "x", AlignLeft);
  EXPECT_EQ(CreateMenu(nullptr), 0u);
  EXPECT_EQ(CreateMenuBar(nullptr), 0u);
  EXPECT_EQ(AddMenuItem(label, 1, "x", nullptr, 0), 0);
  EXPECT_EQ(AddMenuItem(0, 1, "x", nullptr, 0), 0);
  const Control menu = CreateMenu(window);
  EXPECT_EQ(AddMenuItem(menu, 0, "x", nullptr, 0), 0) << "ids start at 1";
  EXPECT_EQ(AddMenuItem(menu, 1, nullptr, nullptr, 0), 1);
  EXPECT_EQ(OpenContextMenu(CreateMenu(window), 0, 0), 0) << "an empty menu";
  EXPECT_EQ(AddMenuBarMenu(label, "x", menu), 0);
  EXPECT_EQ(AddMenuBarMenu(CreateMenuBar(window), "x", label), 0);
  EXPECT_EQ(SetMenuItemFlags(menu, 99, 0), 0);
  EXPECT_EQ(GetMenuItemFlags(menu, 99), 0);
  EXPECT_EQ(HideControl(menu, 0), 0);
  EXPECT_EQ(MoveControl(menu, 0, 0, 5, 5), 0);
  EXPECT_EQ(FocusControl(menu), 0);
  EXPECT_EQ(GetPopupRect(0, nullptr), 0);
  ControlRect r;
  EXPECT_EQ(GetPopupRect(0, &r), 0);
  EXPECT_EQ(OpenContextMenu(menu, INT32_MAX, INT32_MAX), 0);
  ScreenWindow* other = OpenScreenWindow(300, 300, 100, 100, FlagTitleBar, "Other");
  ASSERT_EQ(GetActiveScreenWindow(), other);
  EXPECT_EQ(OpenContextMenu(menu, 0, 0), 1) << "the menu's window comes up";
  EXPECT_EQ(GetActiveScreenWindow(), window);
  HideScreenWindow(window, 1);
  Frame();
  EXPECT_EQ(GetPopupCount(), 0) << "closed at the frame after the hide";
  EXPECT_EQ(OpenContextMenu(menu, 0, 0), 0) << "a hidden window opens none";
  EXPECT_EQ(GetPopupCount(), 0);
}

TEST_F(MenuBarTest, AltUsedWithAnotherKeyOrAClickOrLostToTheDesktopOpensNoBar) {
  struct Case {
    const char* name;
    int32_t alt;
    void (*between)();  // while Alt is held
    bool opens;
  };
  const Case cases[] = {
      {"left Alt alone", KeyLeftAlt, [] {}, true},
      {"right Alt alone", KeyRightAlt, [] {}, true},
      {"Alt+F4", KeyLeftAlt, [] { Tap(KeyF4); }, false},
      {"Alt+Tab the program sees", KeyLeftAlt, [] { Tap(KeyTab); }, false},
      {"Alt and a click", KeyLeftAlt,
       [] { EXPECT_EQ(TestKitClick(ClientLeft + 200, ClientTop + 150, 1), 1); }, false},
      {"Alt and a right click", KeyLeftAlt,
       [] { EXPECT_EQ(TestKitClick(ClientLeft + 200, ClientTop + 150, 2), 1); }, false},
      // The desktop's Alt+Tab: the screen loses the focus with Alt down,
      // and the platform lets every key go up.
      {"Alt+Tab of the desktop", KeyLeftAlt,
       [] {
         TestFocus(0);
         Frame();
         TestFocus(1);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(TestKitKeyDown(c.alt), 1) << TestKitError();
    c.between();
    if (TestKitKeyUp(c.alt) == 0) Frame();  // already up after a lost focus
    Frame();
    EXPECT_EQ(GetPopupCount(), c.opens ? 1 : 0);
    ClosePopups();
    Frame();
  }
}

TEST_F(MenuBarTest, TheBarFollowsItsWindowsWidthAsThePlayerOrTheProgramResizesIt) {
  ScreenWindow* sized = OpenScreenWindow(40, 60, 300, 200, FlagTitleBar | FlagSizeable, "Sized");
  const Control wide = CreateMenuBar(sized);
  const Control narrow = CreateMenuBar(sized);
  ASSERT_EQ(MoveControl(narrow, 0, 60, 100, 20), 1);
  AddMenuBarMenu(wide, "File", CreateMenu(sized));
  Frame();
  struct Step {
    const char* name;
    void (*resize)(ScreenWindow* w);
  };
  const Step steps[] = {
      {"the program widens it", [](ScreenWindow* w) { ResizeScreenWindow(w, 380, 200); }},
      {"the player narrows it by its right edge",
       [](ScreenWindow* w) {
         const int32_t edge = GetWindowX(w) + GetWindowOuterWidth(w) - 1;
         const int32_t y = GetWindowY(w) + 100;
         EXPECT_EQ(TestKitDrag(edge, y, edge - 150, y, 4), 1) << TestKitError();
       }},
      {"the player widens it again",
       [](ScreenWindow* w) {
         const int32_t edge = GetWindowX(w) + GetWindowOuterWidth(w) - 1;
         const int32_t y = GetWindowY(w) + 100;
         EXPECT_EQ(TestKitDrag(edge, y, edge + 200, y, 4), 1) << TestKitError();
       }},
      {"the program narrows it", [](ScreenWindow* w) { ResizeScreenWindow(w, 160, 120); }},
  };
  int32_t before = GetWindowClientWidth(sized);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.resize(sized);
    Frame();
    const int32_t width = GetWindowClientWidth(sized);
    EXPECT_NE(width, before) << "the window changed its size";
    before = width;
    ControlRect r = {};
    ASSERT_EQ(GetControlRect(wide, &r), 1);
    EXPECT_EQ(r.width, width);
    ASSERT_EQ(GetControlRect(narrow, &r), 1);
    EXPECT_EQ(r.width, 100) << "a bar the program made narrower stays";
    // The bar's bottom line runs to the client area's right end.
    int32_t ox = 0;
    int32_t oy = 0;
    ASSERT_EQ(GetWindowClientOrigin(sized, &ox, &oy), 1);
    const int32_t right = GetWindowX(sized) + ox + width - 1;
    const int32_t line = GetWindowY(sized) + oy + GfxTextLineHeight() + 5;
    EXPECT_EQ(ScreenPixel(right, line), GetWindowSchemeColor(sized, 10));
  }
}

TEST_F(MenuTest, TheWheelLightsTheItemItScrollsUnderARestingMouse) {
  OpenTallMenu();
  const ControlRect p = PopupAt(0);
  const int32_t x = p.x + 20;
  const int32_t y = p.y + 2 + 10 + 4 * Row() + Row() / 2;  // the fifth item, below the arrow row
  HoverAt(x, y);
  ASSERT_EQ(Popups.open[0].hot, 4);
  EXPECT_EQ(TestKitWheel(x, y, -3), 1);
  EXPECT_EQ(Popups.open[0].top, 3);
  EXPECT_EQ(Popups.open[0].hot, 7);
  EXPECT_EQ(ScreenPixel(p.x + 3, y), ControlColor(ControlColorSelection));
  EXPECT_EQ(ScreenPixel(p.x + 3, y - Row()), ControlColor(ControlColorFace));
}

TEST_F(MenuTest, ACutMenuShowsArrowRowsThatScrollUnderTheMouse) {
  const Control menu = OpenTallMenu();
  ASSERT_EQ(GetPopupCount(), 1);
  const ControlRect p = PopupAt(0);
  const uint32_t face = ControlColor(ControlColorFace);
  const uint32_t text = ControlColor(ControlColorText);
  const int32_t middle = p.x + p.width / 2;
  const int32_t topRow = p.y + 2;
  const int32_t bottomRow = p.y + p.height - 2 - 10;
  // An arrow of rows 1, 3, 5 and 7 wide from the row's fourth line, tip
  // towards the hidden items; none where nothing is hidden.
  const auto arrow = [&](int32_t row, int32_t direction) {
    for (int32_t line = 0; line < 4; ++line) {
      const int32_t half = direction < 0 ? line : 3 - line;
      const int32_t y = row + 3 + line;
      if (ScreenPixel(middle - half, y) != text || ScreenPixel(middle + half, y) != text ||
          ScreenPixel(middle - half - 1, y) != face || ScreenPixel(middle + half + 1, y) != face)
        return false;
    }
    return ScreenPixel(middle, row + 2) == face && ScreenPixel(middle, row + 7) == face;
  };
  const auto blank = [&](int32_t row) {
    for (int32_t y = row; y < row + 10; ++y) {
      if (ScreenPixel(middle, y) != face) return false;
    }
    return true;
  };
  EXPECT_TRUE(blank(topRow)) << "nothing hidden above";
  EXPECT_TRUE(arrow(bottomRow, 1));
  // Resting on the bottom row scrolls an item at once, then at a pace.
  HoverAt(p.x + 20, bottomRow + 5);
  EXPECT_EQ(Popups.open[0].top, 1);
  EXPECT_TRUE(arrow(topRow, -1));
  const uint32_t start = SysMilliseconds();
  while (Popups.open[0].top < 3 && SysMilliseconds() - start < 2000) Frame();
  EXPECT_EQ(Popups.open[0].top, 3);
  EXPECT_GE(SysMilliseconds() - start, 2 * 50u - 10u) << "no faster than an item in 50 ms";
  // A press on the top row scrolls back and neither closes nor chooses.
  ASSERT_EQ(TestKitClick(p.x + 20, topRow + 5, 1), 1);
  EXPECT_EQ(GetPopupCount(), 1);
  EXPECT_EQ(GetControlValue(menu), 0);
  while (Popups.open[0].top > 0 && SysMilliseconds() - start < 4000) Frame();
  EXPECT_EQ(Popups.open[0].top, 0);
  EXPECT_TRUE(blank(topRow));
  // At the last item the bottom arrow goes.
  Tap(KeyUp);
  EXPECT_EQ(Popups.open[0].top, MenuLastTop(Popups.open[0]));
  EXPECT_TRUE(blank(bottomRow));
  EXPECT_TRUE(arrow(topRow, -1));
  // A menu that fits has no arrow rows: its first item starts at the bevel.
  const Control small = CreateMenu(window);
  AddMenuItem(small, 1, "One", nullptr, 0);
  ASSERT_EQ(OpenContextMenu(small, 10, 10), 1);
  Frame();
  EXPECT_EQ(PopupAt(0).height, 2 * 2 + Row());
}

}  // namespace
