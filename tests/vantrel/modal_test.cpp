#include <vector>

#include "event_log.h"

namespace {

// Two framed windows behind a modal one: a at (40, 60), client 300 x 200 from
// (42, 80), sizeable, with a close box; b at (400, 60), client 200 x 150 from
// (402, 80); the modal m at (200, 300), client 200 x 100 from (202, 320),
// over neither title bar.
class ModalTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    a = OpenScreenWindow(40, 60, 300, 200, FlagTitleBar | FlagSizeable | FlagCloseBox, "A");
    b = OpenScreenWindow(400, 60, 200, 150, FlagTitleBar, "B");
    m = OpenScreenWindow(200, 300, 200, 100, FlagTitleBar | FlagModal, "M");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(m, nullptr);
    Listen(a);
    Listen(b);
    Listen(m);
    HoverAt(620, 470);
    eventLog.clear();
  }
  static int32_t TopSlot() { return Manager.windows.capacity - 1; }

  ScreenWindow* a = nullptr;
  ScreenWindow* b = nullptr;
  ScreenWindow* m = nullptr;
};

// Each input reaches the frame as people make it: the press and the drag
// fall inside one frame, or across several.
TEST_F(ModalTest, PressesElsewhereReachNoWindowAndChangeNothing) {
  const struct {
    const char* what;
    int32_t fromX, fromY, toX, toY;
    bool oneFrame;
  } presses[] = {
      {"a title drag over frames", 100, 70, 160, 120, false},
      {"a title drag inside one frame", 100, 70, 160, 120, true},
      {"a's sizeable right frame", 341, 150, 400, 150, false},
      {"a's close box", 330, 70, 330, 70, false},
      {"a's client area", 100, 150, 100, 150, true},
      {"b, behind a", 500, 150, 520, 170, false},
      {"the background", 620, 470, 600, 460, false},
  };
  const int32_t slotA = SlotOf(a);
  const int32_t slotB = SlotOf(b);
  for (const auto& p : presses) {
    eventLog.clear();
    MoveMouseTo(p.fromX, p.fromY);
    if (p.oneFrame) {
      TestMouseButton(1, 1);
      MoveMouseTo(p.toX, p.toY);
      TestMouseButton(1, 0);
      Frame();
    } else {
      PressAt(p.fromX, p.fromY);
      EXPECT_EQ(IsMouseOwnedByWindows(), 1) << p.what;
      HoverAt(p.toX, p.toY);
      ReleaseLeft();
    }
    EXPECT_EQ(GetActiveScreenWindow(), m) << p.what;
    EXPECT_EQ(SlotOf(m), TopSlot()) << p.what;
    EXPECT_EQ(SlotOf(a), slotA) << p.what;
    EXPECT_EQ(SlotOf(b), slotB) << p.what;
    EXPECT_EQ(a->x, 40) << p.what;
    EXPECT_EQ(a->y, 60) << p.what;
    EXPECT_EQ(a->clientWidth, 300) << p.what;
    EXPECT_EQ(IsWindowHidden(a), 0) << p.what;
    EXPECT_EQ(b->x, 400) << p.what;
    EXPECT_EQ(Manager.mouse.dragMode, DragNone) << p.what;
    EXPECT_EQ(eventLog, std::vector<LoggedEvent>{}) << p.what << ": no window hears of it";
    EXPECT_EQ(IsMouseOwnedByWindows(), 1) << p.what << ": not the game's either";
  }
}

TEST_F(ModalTest, TheModalWindowItselfMovesByItsTitleAcrossTheOthers) {
  PressAt(250, 305);
  HoverAt(150, 105);  // over a's client area
  ReleaseLeft();
  EXPECT_EQ(m->x, 100);
  EXPECT_EQ(m->y, 100);
  EXPECT_EQ(GetActiveScreenWindow(), m);
  EXPECT_EQ(Only({WindowEventPress, WindowEventRelease, WindowEventMouseEnter}),
            std::vector<LoggedEvent>{});
  Click(300, 150);  // m's client area now
  EXPECT_EQ(Only({WindowEventPress, WindowEventRelease}),
            (std::vector<LoggedEvent>{Ev(m, WindowEventPress, 198, 30, 1),
                                      Ev(m, WindowEventRelease, 198, 30, 1)}));
}

TEST_F(ModalTest, KeysGoOnlyToTheModalWindowAndTheGameHasNone) {
  SetWindowKeyInput(a, 1);
  SetWindowKeyInput(b, 1);
  EXPECT_EQ(IsKeyboardOwnedByWindows(), 1) << "m asks for none, yet the game must wait";
  TestKey(30, 1);
  TestKey(30, 0);
  Frame();
  EXPECT_EQ(eventLog, std::vector<LoggedEvent>{});
  SetWindowKeyInput(m, 1);
  TestKey(48, 1);
  TestText("b");
  TestKey(48, 0);
  Frame();
  EXPECT_EQ(eventLog, (std::vector<LoggedEvent>{Key(m, WindowEventKeyDown, 48), Text(m, "b"),
                                                Key(m, WindowEventKeyUp, 48)}));
}

TEST_F(ModalTest, ModalWindowsStackAndGiveTheInputBackDownTheStack) {
  ScreenWindow* top = OpenScreenWindow(260, 340, 100, 60, FlagTitleBar | FlagModal, "Top");
  ASSERT_NE(top, nullptr);
  Listen(top);
  EXPECT_EQ(SlotOf(top), TopSlot());
  EXPECT_EQ(GetActiveScreenWindow(), top);
  EXPECT_EQ(GetModalScreenWindow(), top);
  Click(210, 350);  // m's client area, beside top
  EXPECT_EQ(GetActiveScreenWindow(), top) << "the modal window under it is no hit either";
  EXPECT_EQ(Only({WindowEventPress}), std::vector<LoggedEvent>{});

  eventLog.clear();
  CloseScreenWindow(top);
  EXPECT_EQ(GetActiveScreenWindow(), m);
  EXPECT_EQ(eventLog, std::vector<LoggedEvent>{Ev(m, WindowEventActivated)});
  eventLog.clear();
  HideScreenWindow(m, 1);
  EXPECT_EQ(GetActiveScreenWindow(), b) << "a hidden modal window hands the activation down";
  EXPECT_EQ(GetModalScreenWindow(), nullptr);
  EXPECT_EQ(eventLog,
            (std::vector<LoggedEvent>{Ev(m, WindowEventDeactivated), Ev(b, WindowEventActivated)}));
  HoverAt(620, 470);
  EXPECT_EQ(IsMouseOwnedByWindows(), 0) << "a hidden modal window does not count";
  EXPECT_EQ(IsKeyboardOwnedByWindows(), 0);
  PressAt(100, 70);
  EXPECT_EQ(GetActiveScreenWindow(), a);
  EXPECT_EQ(Manager.mouse.dragMode, DragMove);
  ReleaseLeft();

  HideScreenWindow(m, 0);
  EXPECT_EQ(GetActiveScreenWindow(), m) << "shown again, it takes the activation back";
  EXPECT_EQ(SlotOf(m), TopSlot());
}

TEST_F(ModalTest, ModalWindowsLieAboveTopmostOnesAndHiddenOnesWaitThere) {
  ScreenWindow* bar = OpenScreenWindow(0, 0, 100, 20, FlagBorderless, "Bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(GetActiveScreenWindow(), m) << "opened under the modal window, inactive";
  EXPECT_EQ(SlotOf(m), TopSlot());
  SetWindowTopmost(bar, 1);
  EXPECT_EQ(SlotOf(m), TopSlot());
  EXPECT_EQ(SlotOf(bar), TopSlot() - 1);

  ScreenWindow* later = OpenScreenWindow(10, 10, 50, 50, FlagModal | FlagHidden, "Later");
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(SlotOf(later), TopSlot()) << "in the modal band, hidden";
  EXPECT_EQ(GetModalScreenWindow(), m);
  EXPECT_EQ(GetActiveScreenWindow(), m);
  HideScreenWindow(later, 0);
  EXPECT_EQ(GetActiveScreenWindow(), later);
  LowerScreenWindow(later);
  EXPECT_EQ(SlotOf(later), TopSlot() - 1) << "at the bottom of the modal band";
  EXPECT_EQ(SlotOf(bar), TopSlot() - 2);
  EXPECT_EQ(GetActiveScreenWindow(), m) << "the highest shown one takes over";
}

TEST_F(ModalTest, ProgramCallsWorkUnderTheModalWindowWithoutTakingTheActivation) {
  EXPECT_EQ(RaiseScreenWindow(a), 0);
  EXPECT_EQ(SlotOf(a), TopSlot() - 1) << "a rises to the top of its band, under m";
  EXPECT_EQ(DeactivateScreenWindows(), 0);
  EXPECT_EQ(MoveScreenWindow(b, 10, 20), 1);
  EXPECT_EQ(ResizeScreenWindow(b, 120, 80), 1);
  ScreenWindow* c = OpenScreenWindow(300, 100, 300, 100, FlagTitleBar, "C");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(SlotOf(c), TopSlot() - 1);
  EXPECT_EQ(SpritePixel(c, c->outerWidth - 3, 10), InactiveBarEnd) << "painted inactive";
  EXPECT_EQ(GetActiveScreenWindow(), m);
  EXPECT_EQ(Only({WindowEventActivated, WindowEventDeactivated}), std::vector<LoggedEvent>{});

  // Marked, a window comes above m and takes over; let go, it stays under
  // m, which takes the activation back.
  EXPECT_EQ(SetWindowModal(a, 1), 1);
  EXPECT_EQ(SlotOf(a), TopSlot());
  EXPECT_EQ(GetActiveScreenWindow(), a);
  EXPECT_EQ(SetWindowModal(a, 0), 1);
  EXPECT_EQ(IsWindowModal(a), 0);
  EXPECT_EQ(GetActiveScreenWindow(), m);
  EXPECT_EQ(SlotOf(m), TopSlot());
  EXPECT_EQ(SetWindowModal(m, 0), 1);
  EXPECT_EQ(GetActiveScreenWindow(), m) << "the last one let go keeps the activation";
  EXPECT_EQ(RaiseScreenWindow(a), 1);
}

TEST_F(ModalTest, AModalWindowOpeningEndsADragOfAnother) {
  CloseScreenWindow(m);
  PressAt(100, 70);
  ASSERT_EQ(Manager.mouse.dragMode, DragMove);
  m = OpenScreenWindow(200, 300, 200, 100, FlagModal, "M");
  HoverAt(150, 120);
  EXPECT_EQ(a->x, 40);
  EXPECT_EQ(a->y, 60);
  ReleaseLeft();
  EXPECT_EQ(GetActiveScreenWindow(), m);
}

TEST_F(ModalTest, CallsFromHandlersKeepTheRule) {
  // a's handler, told it lost the activation to a new modal window, tries
  // to take it back and to raise itself.
  CloseScreenWindow(m);
  RaiseScreenWindow(a);
  SetWindowInputHandler(
      a,
      [](ScreenWindow* window, const WindowInput* input, void*) -> int32_t {
        if (input->type == WindowEventDeactivated) {
          RaiseScreenWindow(window);
          DeactivateScreenWindows();
        }
        return 1;
      },
      nullptr);
  m = OpenScreenWindow(200, 300, 200, 100, FlagModal, "M");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(GetActiveScreenWindow(), m);
  EXPECT_EQ(SlotOf(m), TopSlot());
  // m closing itself from its own handler gives the activation back.
  SetWindowInputHandler(
      m,
      [](ScreenWindow* window, const WindowInput* input, void*) -> int32_t {
        if (input->type == WindowEventPress) CloseScreenWindow(window);
        return 1;
      },
      nullptr);
  Click(300, 350);
  EXPECT_EQ(GetModalScreenWindow(), nullptr);
  EXPECT_EQ(GetActiveScreenWindow(), a);
  m = nullptr;
}

// A layout saved with a on top and active, from before m had a name, loaded
// while m is shown: the stack under m follows the layout, and m keeps its
// place and the keys.
TEST_F(ModalTest, ALoadedLayoutLeavesTheModalWindowOnTopWithTheActivation) {
  ASSERT_EQ(SetWindowName(a, "a"), 1);
  ASSERT_EQ(SetWindowName(b, "b"), 1);
  HideScreenWindow(m, 1);
  RaiseScreenWindow(a);
  std::vector<char> saved(static_cast<size_t>(WindowLayoutBytes()));
  ASSERT_GT(SaveWindowLayoutToBuffer(saved.data(), static_cast<int32_t>(saved.size())), 0);
  RaiseScreenWindow(b);
  HideScreenWindow(m, 0);
  ASSERT_EQ(SetWindowName(m, "m"), 1);
  ASSERT_EQ(GetActiveScreenWindow(), m);
  ASSERT_EQ(LoadWindowLayoutFromBuffer(saved.data(), static_cast<int32_t>(saved.size() - 1)), 1)
      << GetWindowLayoutError();
  EXPECT_GT(SlotOf(a), SlotOf(b));
  EXPECT_EQ(SlotOf(m), TopSlot());
  EXPECT_EQ(GetActiveScreenWindow(), m);
}

TEST_F(ModalTest, NullAndClosedWindowsAreRefused) {
  EXPECT_EQ(SetWindowModal(nullptr, 1), 0);
  EXPECT_EQ(IsWindowModal(nullptr), 0);
  EXPECT_EQ(IsWindowModal(m), 1);
  EXPECT_EQ(SetWindowModal(m, 1), 1) << "already modal: nothing to do";
  CloseScreenWindow(m);
  EXPECT_EQ(GetModalScreenWindow(), nullptr);
  EXPECT_EQ(GetActiveScreenWindow(), b);
}

}  // namespace
