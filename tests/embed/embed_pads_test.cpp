// Game controllers of a program that keeps its own event loop: the pad's
// events reach the platform only as the program hands them in.
#include <SDL.h>

#include <vector>

#include "../platform/virtual_pad.h"
#include "embed_fixture.h"
#include "vantrel/controls.h"

namespace {

// The program's own pad, virtual, and its game controllers.
class EmbedPadTest : public EmbedTest {
 public:
  void SetUp() override {
    EmbedTest::SetUp();
    // The dummy driver's window never has SDL's keyboard focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0);
    ASSERT_EQ(InputInitKeyboard(), 1);
  }
  void TearDown() override {
    if (joystick) SDL_JoystickClose(joystick);
    EmbedTest::TearDown();
  }
  void Attach() {
    joystick = AttachVirtualPad();
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
  }
  // The program's loop: every pending event goes to Vantrel first.
  static void HandEventsIn() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) EXPECT_EQ(VantrelSdlProcessEvent(&e), 0) << "no window's";
    ASSERT_EQ(InputReadKeyboard(), 1);
  }
  // Sets a button or an axis of the pad and hands SDL's events in: what
  // Vantrel said of the controller's events they made.
  std::vector<int32_t> Set(bool button, int which, int value) {
    const int done = button ? SDL_JoystickSetVirtualButton(joystick, which, value)
                            : SDL_JoystickSetVirtualAxis(joystick, which, value);
    EXPECT_EQ(done, 0) << SDL_GetError();
    SDL_PumpEvents();
    std::vector<int32_t> used;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      const int32_t said = VantrelSdlProcessEvent(&e);
      const bool controller = e.type == SDL_CONTROLLERBUTTONDOWN ||
                              e.type == SDL_CONTROLLERBUTTONUP ||
                              e.type == SDL_CONTROLLERAXISMOTION;
      if (controller) {
        used.push_back(said);
      } else {
        EXPECT_EQ(said, 0) << "a joystick's own event, type " << e.type;
      }
    }
    return used;
  }
  int32_t Press(int button, bool down) { return Single(Set(true, button, down ? 1 : 0)); }
  int32_t Tilt(int axis, int value) { return Single(Set(false, axis, value)); }
  static int32_t Single(const std::vector<int32_t>& used) {
    EXPECT_EQ(used.size(), 1u);
    return used.empty() ? -1 : used[0];
  }
  SDL_Joystick* joystick = nullptr;
};

}  // namespace

// A pause menu of two buttons: while it is up the pad's navigation is the
// menu's, each press and tilt with its release; the rest stays the game's.
TEST_F(EmbedPadTest, ThePadIsTheMenusWhileItIsUpAndEachReleaseGoesWithItsPress) {
  ScreenWindow* menu = OpenScreenWindow(20, 20, 140, 90, FlagTitleBar, "Paused");
  const Control resume = CreateButton(menu, 10, 10, 100, 20, "Resume");
  const Control options = CreateButton(menu, 10, 40, 100, 20, "Options");
  ASSERT_EQ(FocusControl(resume), 1);
  ASSERT_EQ(InputInitPad(), 1);  // as the first control did, in a process of its own
  Attach();
  HandEventsIn();
  ASSERT_EQ(InputPadCount(), 1);
  Frame();
  ASSERT_EQ(GetActiveScreenWindow(), menu);
  EXPECT_EQ(ControlsOwnPad(), 1);
  // The controls take the D-pad, A, B, the shoulders and the left stick.
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true), 1);
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false), 1);
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_X, true), 0) << "not one the controls take";
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_X, false), 0);
  EXPECT_EQ(Tilt(SDL_CONTROLLER_AXIS_RIGHTX, 30000), 0);
  EXPECT_EQ(Tilt(SDL_CONTROLLER_AXIS_LEFTX, 30000), 1);
  Frame();
  EXPECT_EQ(GetFocusedControl(menu), options) << "the D-pad moved the focus";
  EXPECT_EQ(InputPadButtonPressed(PadDown), 0);
  EXPECT_EQ(InputPadButtonPressed(PadX), 1);
  // The game presses A with the menu down; the menu comes up while A and the
  // stick are held, and their releases are the side's that had them.
  HideScreenWindow(menu, 1);
  Frame();
  EXPECT_EQ(ControlsOwnPad(), 0);
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_A, true), 0);
  EXPECT_EQ(Tilt(SDL_CONTROLLER_AXIS_LEFTX, 0), 1) << "the menu had the tilt";
  EXPECT_EQ(Tilt(SDL_CONTROLLER_AXIS_LEFTY, -30000), 0);
  HideScreenWindow(menu, 0);
  RaiseScreenWindow(menu);
  Frame();
  EXPECT_EQ(ControlsOwnPad(), 1);
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_A, false), 0) << "the game had the press";
  EXPECT_EQ(Tilt(SDL_CONTROLLER_AXIS_LEFTY, -20000), 0) << "the game still holds the stick";
  EXPECT_EQ(Tilt(SDL_CONTROLLER_AXIS_LEFTY, 0), 0);
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_B, true), 1);
  // Turning the pad's navigation off gives the pad back.
  ASSERT_EQ(SetControlNavigation(1, 0), 1);
  EXPECT_EQ(ControlsOwnPad(), 0);
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_B, false), 1) << "the menu had the press";
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_A, true), 0);
  SetControlNavigation(1, 1);
}

TEST_F(EmbedPadTest, APadPluggedInAfterInitPadWorksThroughTheProgramsEvents) {
  ASSERT_EQ(InputInitPad(), 1);
  Attach();
  HandEventsIn();
  EXPECT_EQ(InputPadCount(), 1);
  ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 1), 0);
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 32767), 0);
  SDL_PumpEvents();
  ASSERT_EQ(InputReadKeyboard(), 1);
  EXPECT_EQ(InputPadButtonDown(PadB), 0) << "the platform takes no events itself";
  HandEventsIn();
  EXPECT_EQ(InputPadButtonDown(PadB), 1);
  EXPECT_EQ(InputPadButtonPressed(PadB), 1);
  EXPECT_EQ(InputPadStickY(), 32767);
}

// A pad the program had before Vantrel came is opened by InputInitPad; the
// shutdown closes Vantrel's hold and leaves the program's controllers running.
TEST_F(EmbedPadTest, APadPluggedInBeforeIsOpenedAndTheProgramKeepsItsControllers) {
  Attach();
  HandEventsIn();
  EXPECT_EQ(InputPadCount(), 0);
  ASSERT_EQ(InputInitPad(), 1);
  EXPECT_EQ(InputPadCount(), 1);
  SysShutdown();
  EXPECT_EQ(InputPadCount(), 0);
  EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
  EXPECT_EQ(SDL_JoystickGetAttached(joystick), SDL_TRUE);
}

// SDL_Quit closes every controller; the platform forgets its pads unclosed
// and opens them anew once SDL runs again.
TEST_F(EmbedPadTest, AProgramThatQuitsSdlTakesThePadsAlong) {
  ASSERT_EQ(InputInitPad(), 1);
  Attach();
  HandEventsIn();
  ASSERT_EQ(InputPadCount(), 1);
  VantrelSdlShutdown();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  renderer = nullptr;
  window = nullptr;
  SDL_Quit();
  joystick = nullptr;
  EXPECT_EQ(InputPadCount(), 0);
  EXPECT_EQ(InputReadKeyboard(), 0);
  SysShutdown();
  ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0);
  Attach();
  ASSERT_EQ(InputInitPad(), 1);
  EXPECT_EQ(InputPadCount(), 1);
}

// An inventory with a sword to carry, a belt to put it on and a button that
// is no source: Y is the windows' only where the controls act on it, and
// each release still goes where its press went.
TEST_F(EmbedPadTest, YIsTheWindowsOnAFocusedSourceAndWhileItsItemIsCarried) {
  ScreenWindow* inventory = OpenScreenWindow(20, 20, 300, 120, FlagTitleBar, "Inventory");
  const Control sword = CreateButton(inventory, 10, 10, 60, 40, "Sword");
  const Control belt = CreateLabel(inventory, 150, 10, 80, 60, "Belt", AlignCenter);
  const Control close = CreateButton(inventory, 10, 70, 60, 20, "Close");
  ASSERT_EQ(SetControlDragSource(sword, "sword", "blade", 5), 1);
  ASSERT_EQ(SetControlDropTarget(belt, "sword"), 1);
  static std::vector<int32_t> heard;
  heard.clear();
  SetDragCallback([](const DragEvent* e, void*) { heard.push_back(e->event); }, nullptr);
  ASSERT_EQ(FocusControl(close), 1);
  ASSERT_EQ(InputInitPad(), 1);
  Attach();
  HandEventsIn();
  Frame();
  // On a control that is no source Y stays the game's, press and release.
  EXPECT_EQ(ControlsOwnPadButton(PadY), 0);
  EXPECT_EQ(ControlsOwnPadButton(PadA), 1);
  for (const int32_t other :
       {int32_t{PadX}, int32_t{PadStart}, -1, int32_t{PadButtonCount}, INT32_MAX}) {
    EXPECT_EQ(ControlsOwnPadButton(other), 0) << other;
  }
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_Y, true), 0);
  Frame();
  EXPECT_EQ(InputPadButtonPressed(PadY), 1) << "the controls left it to the game";
  // The game still holds Y when the focus comes to the sword: its release is the game's.
  ASSERT_EQ(FocusControl(sword), 1);
  EXPECT_EQ(ControlsOwnPadButton(PadY), 1);
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_Y, false), 0);
  EXPECT_EQ(GetDragState(), 0);
  // On the sword Y picks the item up; while it is carried Y is swallowed.
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_Y, true), 1);
  Frame();
  EXPECT_EQ(GetDragState(), 2) << "Y picked the sword up";
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_Y, false), 1);
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_Y, true), 1);
  Frame();
  EXPECT_EQ(GetDragState(), 2) << "a second Y neither drops nor cancels";
  EXPECT_EQ(InputPadButtonPressed(PadY), 0) << "nor does the game hear it";
  // The sword is no source any more, and Y is let go: the windows had its press.
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true), 1);
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_A, true), 1);
  Frame();
  EXPECT_EQ(heard, (std::vector<int32_t>{DragEventEnter, DragEventDrop, DragEventDropped}));
  ASSERT_EQ(SetControlDragSource(sword, nullptr, nullptr, 0), 1);
  EXPECT_EQ(ControlsOwnPadButton(PadY), 0);
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_Y, false), 1);
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false), 1);
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_A, false), 1);
  // With the pad's navigation off no button is the windows', Y on a source neither.
  ASSERT_EQ(SetControlDragSource(sword, "sword", "blade", 5), 1);
  ASSERT_EQ(SetControlNavigation(1, 0), 1);
  EXPECT_EQ(ControlsOwnPadButton(PadY), 0);
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_Y, true), 0);
  Frame();
  EXPECT_EQ(GetDragState(), 0);
  SetControlNavigation(1, 1);
  SetDragCallback(nullptr, nullptr);
}
