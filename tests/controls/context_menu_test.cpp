// Context menus hung on controls and on a window's client area: which menu
// a right press opens and where, what the window's handler then sees, the
// Menu key and Shift+F10, the choice, and the control or menu going while
// the menu is open.
#include "controls/popup.h"
#include "controls_fixture.h"

namespace {

struct Seen {
  int32_t rightPresses = 0, rightReleases = 0;
};

int32_t NoteRightButton(ScreenWindow*, const WindowInput* input, void* data) {
  auto* seen = static_cast<Seen*>(data);
  if (input->type == WindowEventPress && input->button == 2) seen->rightPresses++;
  if (input->type == WindowEventRelease && input->button == 2) seen->rightReleases++;
  return 1;
}

struct Heard {
  int32_t submitted = 0;
  int32_t value = 0;
  Control source = 0;
};

void NoteChoice(Control menu, int32_t event, void* data) {
  auto* heard = static_cast<Heard*>(data);
  if (event != ControlEventSubmitted) return;
  heard->submitted++;
  heard->value = GetControlValue(menu);
  heard->source = GetContextMenuControl();
}

class ContextMenuTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    own = CreateButton(window, 20, 20, 100, 30, "Own");
    plain = CreateButton(window, 20, 70, 100, 30, "Plain");
    off = CreateButton(window, 20, 120, 100, 30, "Off");
    ownMenu = MakeMenu(1);
    windowMenu = MakeMenu(10);
    ASSERT_EQ(SetControlContextMenu(own, ownMenu), 1);
    ASSERT_EQ(SetControlContextMenu(off, ownMenu), 1);
    EnableControl(off, 0);
    ASSERT_EQ(SetWindowContextMenu(window, windowMenu), 1);
    SetWindowInputHandler(window, NoteRightButton, &seen);
    SetControlCallback(ownMenu, NoteChoice, &heard);
    SetControlCallback(windowMenu, NoteChoice, &heard);
    Frame();
  }
  // Two items, ids first and first + 1.
  Control MakeMenu(int32_t first) {
    const Control menu = CreateMenu(window);
    EXPECT_EQ(AddMenuItem(menu, first, "Cut", nullptr, 0), 1);
    EXPECT_EQ(AddMenuItem(menu, first + 1, "Copy", nullptr, 0), 1);
    return menu;
  }
  static Control OpenMenu() { return Popups.count > 0 ? Popups.open[0].control : 0; }
  static ControlRect PopupAt(int32_t index) {
    ControlRect r = {};
    EXPECT_EQ(GetPopupRect(index, &r), 1);
    return r;
  }
  static int32_t Row() { return GfxTextLineHeight() + 4; }
  Control own = 0, plain = 0, off = 0, ownMenu = 0, windowMenu = 0;
  Seen seen;
  Heard heard;
};

TEST_F(ContextMenuTest, ARightPressOpensTheMenuOfWhatIsUnderItAtThePointer) {
  struct Case {
    const char* name;
    int32_t x, y;     // in the client area
    bool held;        // the release comes a frame after the press
    Control* menu;    // the menu that opens
    Control* source;  // what GetContextMenuControl then says
  };
  Control none = 0;
  const Case cases[] = {
      {"a control with its own", 30, 30, false, &ownMenu, &own},
      {"the same, held over frames", 30, 30, true, &ownMenu, &own},
      {"a control without one", 30, 80, false, &windowMenu, &none},
      {"a disabled control counts as none", 30, 130, false, &windowMenu, &none},
      {"the background", 300, 200, true, &windowMenu, &none},
  };
  ScreenWindow* other = OpenScreenWindow(300, 300, 200, 100, FlagTitleBar, "Other");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActivateScreenWindow(other);
    seen = {};
    const int32_t x = ClientLeft + c.x;
    const int32_t y = ClientTop + c.y;
    if (c.held) {
      ASSERT_EQ(TestKitMouseDown(x, y, 2), 1) << TestKitError();
      EXPECT_EQ(GetPopupCount(), 1);
      ASSERT_EQ(TestKitMouseUp(x, y, 2), 1) << TestKitError();
    } else {
      ASSERT_EQ(TestKitClick(x, y, 2), 1) << TestKitError();
    }
    ASSERT_EQ(GetPopupCount(), 1) << "the release leaves it open";
    EXPECT_EQ(OpenMenu(), *c.menu);
    EXPECT_EQ(PopupAt(0).x, x);
    EXPECT_EQ(PopupAt(0).y, y);
    EXPECT_EQ(GetContextMenuControl(), *c.source);
    EXPECT_EQ(GetActiveScreenWindow(), window) << "the press raised its window";
    EXPECT_EQ(seen.rightPresses, 0) << "the press was the menu's";
    EXPECT_EQ(seen.rightReleases, 0) << "and its release too";
    ClosePopups();
    Frame();
  }
  // Without a menu anywhere the handler hears the right button again.
  ASSERT_EQ(SetWindowContextMenu(window, 0), 1);
  seen = {};
  ASSERT_EQ(TestKitClick(ClientLeft + 300, ClientTop + 200, 2), 1);
  EXPECT_EQ(GetPopupCount(), 0);
  EXPECT_EQ(seen.rightPresses, 1);
  EXPECT_EQ(seen.rightReleases, 1);
  // And a menu taken off a control leaves it with none.
  ASSERT_EQ(SetControlContextMenu(own, 0), 1);
  ASSERT_EQ(TestKitClick(ClientLeft + 30, ClientTop + 30, 2), 1);
  EXPECT_EQ(GetPopupCount(), 0);
}

TEST_F(ContextMenuTest, TheMenuKeyAndShiftF10OpenTheFocusedControlsMenuBelowIt) {
  struct Case {
    const char* name;
    Control* focus;  // null: none
    bool shiftF10;
    Control* menu;
    int32_t x, y;  // the popup's corner in the client area
  };
  const Case cases[] = {
      {"the Menu key on a control with its own", &own, false, &ownMenu, 20, 50},
      {"Shift+F10 on a control with its own", &own, true, &ownMenu, 20, 50},
      {"a control without one: the window's", &plain, false, &windowMenu, 20, 100},
      {"no focus: the window's at the corner", nullptr, true, &windowMenu, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.focus != nullptr) {
      ASSERT_EQ(FocusControl(*c.focus), 1);
    } else {
      FocusControl(plain);
      RemoveControl(plain);
    }
    if (c.shiftF10) {
      ASSERT_EQ(TestKitKeyDown(KeyLeftShift), 1);
      Tap(KeyF10);
      ASSERT_EQ(TestKitKeyUp(KeyLeftShift), 1);
    } else {
      Tap(KeyMenu);
    }
    ASSERT_EQ(GetPopupCount(), 1);
    EXPECT_EQ(OpenMenu(), *c.menu);
    EXPECT_EQ(PopupAt(0).x, ClientLeft + c.x);
    EXPECT_EQ(PopupAt(0).y, ClientTop + c.y);
    EXPECT_EQ(Popups.open[0].hot, 0) << "the keys light the first item";
    // The keys walk it as any menu; Enter chooses, reported on the menu.
    heard = {};
    Tap(KeyDown);
    Tap(KeyEnter);
    EXPECT_EQ(GetPopupCount(), 0);
    EXPECT_EQ(heard.submitted, 1);
    EXPECT_EQ(heard.value, *c.menu == ownMenu ? 2 : 11);
    EXPECT_EQ(heard.source, *c.menu == ownMenu ? own : 0u) << "the callback knows the control";
  }
  // F10 alone opens no context menu: with no bar it does nothing at all.
  Tap(KeyF10);
  EXPECT_EQ(GetPopupCount(), 0);
}

TEST_F(ContextMenuTest, TheControlOrTheMenuGoingWhileOpenClosesIt) {
  struct Case {
    const char* name;
    void (*change)(Control control, Control menu);
  };
  const Case cases[] = {
      {"the control removed", [](Control c, Control) { RemoveControl(c); }},
      {"the control hidden", [](Control c, Control) { HideControl(c, 1); }},
      {"the menu removed", [](Control, Control m) { RemoveControl(m); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Control target = CreateButton(window, 200, 20, 100, 30, "Target");
    const Control menu = MakeMenu(20);
    ASSERT_EQ(SetControlContextMenu(target, menu), 1);
    ASSERT_EQ(TestKitClick(ClientLeft + 210, ClientTop + 30, 2), 1);
    ASSERT_EQ(GetPopupCount(), 1);
    c.change(target, menu);
    Frame();
    EXPECT_EQ(GetPopupCount(), 0);
    RemoveControl(target);
    RemoveControl(menu);
  }
  // Another control going leaves it open.
  ASSERT_EQ(TestKitClick(ClientLeft + 30, ClientTop + 30, 2), 1);
  RemoveControl(plain);
  Frame();
  EXPECT_EQ(GetPopupCount(), 1);
  // A right press on a control whose menu went opens the window's.
  ClosePopups();
  RemoveControl(ownMenu);
  ASSERT_EQ(TestKitClick(ClientLeft + 30, ClientTop + 30, 2), 1);
  EXPECT_EQ(OpenMenu(), windowMenu);
}

TEST_F(ContextMenuTest, ACallbackMayRemoveTheControlOrCloseTheWindow) {
  struct Ground {
    ScreenWindow* window;
    int32_t close;
  };
  for (int32_t close : {0, 1}) {
    SCOPED_TRACE(close);
    own = CreateButton(window, 20, 20, 100, 30, "Own");
    ASSERT_EQ(SetControlContextMenu(own, ownMenu), 1);
    Ground ground = {window, close};
    SetControlCallback(
        ownMenu,
        [](Control, int32_t, void* data) {
          auto* g = static_cast<Ground*>(data);
          if (g->close != 0) {
            CloseScreenWindow(g->window);
          } else {
            RemoveControl(GetContextMenuControl());
          }
        },
        &ground);
    ASSERT_EQ(TestKitClick(ClientLeft + 30, ClientTop + 30, 2), 1);
    const ControlRect p = PopupAt(0);
    ASSERT_EQ(TestKitClick(p.x + 20, p.y + 2 + Row() / 2, 1), 1);
    EXPECT_EQ(GetPopupCount(), 0);
    EXPECT_EQ(GetControlType(own), 0);
    EXPECT_EQ(GetContextMenuControl(), 0u);
    Frame();
  }
  EXPECT_EQ(GetControlType(ownMenu), 0) << "the window took its menus";
  window = nullptr;
}

TEST_F(ContextMenuTest, BadCallsAnswerZero) {
  ScreenWindow* other = OpenScreenWindow(300, 300, 100, 100, FlagTitleBar, "Other");
  const Control foreign = CreateMenu(other);
  EXPECT_EQ(SetControlContextMenu(0, ownMenu), 0);
  EXPECT_EQ(SetControlContextMenu(own, plain), 0) << "not a menu";
  EXPECT_EQ(SetControlContextMenu(ownMenu, windowMenu), 0) << "a menu takes none";
  EXPECT_EQ(SetControlContextMenu(own, foreign), 0) << "another window's";
  EXPECT_EQ(SetWindowContextMenu(nullptr, 0), 0);
  EXPECT_EQ(SetWindowContextMenu(nullptr, ownMenu), 0);
  EXPECT_EQ(SetWindowContextMenu(window, foreign), 0);
  EXPECT_EQ(SetWindowContextMenu(window, own), 0);
  EXPECT_EQ(SetWindowContextMenu(other, 0), 1) << "taking none off is always fine";
  ScreenWindow* bare = OpenScreenWindow(0, 0, 50, 50, 0, "Bare");
  EXPECT_EQ(SetWindowContextMenu(bare, 0), 1) << "a window without controls";
  // An empty menu opens nothing: the press is the control's as before.
  const Control empty = CreateMenu(window);
  ASSERT_EQ(SetControlContextMenu(plain, empty), 1);
  ActivateScreenWindow(window);
  ASSERT_EQ(TestKitClick(ClientLeft + 30, ClientTop + 80, 2), 1);
  EXPECT_EQ(GetPopupCount(), 0);
  EXPECT_EQ(seen.rightPresses, 0) << "a right press on a control is its own";
}

}  // namespace
