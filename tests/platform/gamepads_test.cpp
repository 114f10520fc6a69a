// Game controllers through SDL's virtual joysticks: plugged in and out while
// running, presses between two reads reported once, buttons merged across
// pads, the stick's dead zone, focus loss, and raw events of any values.
#include <SDL.h>

#include <climits>
#include <vector>

#include "platform/platform_internal.h"
#include "platform_fixture.h"
#include "virtual_pad.h"

namespace {

// A virtual pad the test holds open to set its buttons and axes.
struct VirtualPad {
  SDL_Joystick* joystick = nullptr;
  SDL_JoystickID instance = -1;
};

VirtualPad Attach() {
  VirtualPad pad;
  pad.joystick = AttachVirtualPad();
  EXPECT_NE(pad.joystick, nullptr) << SDL_GetError();
  pad.instance = SDL_JoystickInstanceID(pad.joystick);
  return pad;
}

int DeviceIndexOf(SDL_JoystickID instance) {
  for (int i = 0; i < SDL_NumJoysticks(); i++)
    if (SDL_JoystickGetDeviceInstanceID(i) == instance) return i;
  return -1;
}

void Detach(VirtualPad& pad) {
  int index = DeviceIndexOf(pad.instance);
  SDL_JoystickClose(pad.joystick);
  EXPECT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
  pad = {};
}

// Sets a button and lets SDL turn it into events, as a frame's pump would.
void SetButton(const VirtualPad& pad, SDL_GameControllerButton button, bool down) {
  ASSERT_EQ(SDL_JoystickSetVirtualButton(pad.joystick, button, down ? 1 : 0), 0);
  SDL_PumpEvents();
}

void SetAxis(const VirtualPad& pad, SDL_GameControllerAxis axis, int16_t value) {
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad.joystick, axis, value), 0);
  SDL_PumpEvents();
}

void Read() { ASSERT_EQ(InputReadKeyboard(), 1); }

int32_t Presses(int32_t button) {
  int32_t count = 0;
  while (InputPadButtonPressed(button) && count < 1000) count++;
  return count;
}

// The test holds SDL's joysticks itself, so that its virtual pads outlive
// the platform's hold on them. The dummy driver never gives its window SDL's
// keyboard focus, and SDL drops pad events of a program without it; the
// platform's own focus rule is tested through focus events.
class PadTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
    ASSERT_EQ(InputInitKeyboard(), 1);
    ASSERT_EQ(InputInitPad(), 1);
    pads_.reserve(plat::kPadSlots);  // references to the pads stay valid
  }
  void TearDown() override {
    for (VirtualPad& pad : pads_)
      if (pad.joystick) Detach(pad);
    ScreenTest::TearDown();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  VirtualPad& Plug() {
    pads_.push_back(Attach());
    Read();
    return pads_.back();
  }
  std::vector<VirtualPad> pads_;
};

}  // namespace

TEST_F(PlatformTest, WithoutInitPadNoControllerIsStartedOrOpened) {
  EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
  SDL_Event e{};
  e.type = SDL_CONTROLLERDEVICEADDED;
  plat::DispatchEvent(e);
  EXPECT_EQ(InputPadCount(), 0);
  EXPECT_EQ(InputPadButtonDown(PadA), 0);
  EXPECT_EQ(InputPadStickX(), 0);
}

TEST_F(PadTest, APadPluggedInWhileRunningIsOpenedAndReported) {
  EXPECT_EQ(InputPadCount(), 0);
  VirtualPad& pad = Plug();
  EXPECT_EQ(InputPadCount(), 1);
  SetButton(pad, SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(InputPadButtonDown(PadA), 0) << "shows only in the next snapshot";
  Read();
  EXPECT_EQ(InputPadButtonDown(PadA), 1);
  EXPECT_EQ(InputPadButtonDown(PadB), 0);
  EXPECT_EQ(Presses(PadA), 1);
  Read();
  EXPECT_EQ(InputPadButtonDown(PadA), 1);
  EXPECT_EQ(Presses(PadA), 0) << "held is no new press";
  SetButton(pad, SDL_CONTROLLER_BUTTON_A, false);
  Read();
  EXPECT_EQ(InputPadButtonDown(PadA), 0);
  EXPECT_EQ(Presses(PadA), 0);
}

// Each SDL button arrives as its own Pad button.
TEST_F(PadTest, EveryButtonHasItsName) {
  VirtualPad& pad = Plug();
  const struct {
    SDL_GameControllerButton sdl;
    int32_t pad;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_A, PadA},
      {SDL_CONTROLLER_BUTTON_B, PadB},
      {SDL_CONTROLLER_BUTTON_X, PadX},
      {SDL_CONTROLLER_BUTTON_Y, PadY},
      {SDL_CONTROLLER_BUTTON_BACK, PadBack},
      {SDL_CONTROLLER_BUTTON_GUIDE, PadGuide},
      {SDL_CONTROLLER_BUTTON_START, PadStart},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadLeftStick},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadRightStick},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadLeftShoulder},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadRightShoulder},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, PadUp},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadDown},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadLeft},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadRight},
  };
  for (const auto& c : cases) {
    SetButton(pad, c.sdl, true);
    Read();
    for (int32_t button = 0; button < PadButtonCount; button++)
      EXPECT_EQ(InputPadButtonDown(button), button == c.pad ? 1 : 0)
          << "SDL button " << c.sdl << ", Pad button " << button;
    EXPECT_EQ(Presses(c.pad), 1);
    SetButton(pad, c.sdl, false);
    // NOTE: SDL holds back a release of the guide button that comes within
    // 250 ms of its press, as some pads send the two at once.
    if (c.sdl == SDL_CONTROLLER_BUTTON_GUIDE) {
      SDL_Delay(300);
      SDL_PumpEvents();
    }
  }
}

TEST_F(PadTest, TapsBetweenTwoReadsAreReportedOnceEach) {
  VirtualPad& pad = Plug();
  SetButton(pad, SDL_CONTROLLER_BUTTON_START, true);
  SetButton(pad, SDL_CONTROLLER_BUTTON_START, false);
  Read();
  EXPECT_EQ(InputPadButtonDown(PadStart), 0);
  EXPECT_EQ(Presses(PadStart), 1);
  for (int i = 0; i < 2; i++) {
    SetButton(pad, SDL_CONTROLLER_BUTTON_START, true);
    SetButton(pad, SDL_CONTROLLER_BUTTON_START, false);
  }
  Read();
  EXPECT_EQ(InputPadButtonPressesNow(PadStart), 2) << "the presses this read brought";
  Read();  // owed reports wait across reads until they are taken
  EXPECT_EQ(InputPadButtonPressesNow(PadStart), 0) << "this read brought none";
  EXPECT_EQ(Presses(PadStart), 2);
  SetButton(pad, SDL_CONTROLLER_BUTTON_START, true);
  Read();
  Read();
  EXPECT_EQ(InputPadButtonPressesNow(PadStart), 0) << "a button held is no new press";
  EXPECT_EQ(InputPadButtonDown(PadStart), 1);
}

TEST_F(PadTest, ButtonsAreMergedAcrossPads) {
  VirtualPad& first = Plug();
  VirtualPad& second = Plug();
  EXPECT_EQ(InputPadCount(), 2);
  SetButton(first, SDL_CONTROLLER_BUTTON_X, true);
  SetButton(second, SDL_CONTROLLER_BUTTON_X, true);
  SetButton(first, SDL_CONTROLLER_BUTTON_X, false);
  Read();
  EXPECT_EQ(InputPadButtonDown(PadX), 1) << "the second pad still holds it";
  EXPECT_EQ(Presses(PadX), 1);
  SetButton(second, SDL_CONTROLLER_BUTTON_X, false);
  Read();
  EXPECT_EQ(InputPadButtonDown(PadX), 0);
}

TEST_F(PadTest, UnpluggingAPadClosesItAndLetsGoOfItsButtons) {
  Plug();
  VirtualPad& second = Plug();
  SetButton(second, SDL_CONTROLLER_BUTTON_Y, true);
  Read();
  ASSERT_EQ(InputPadButtonDown(PadY), 1);
  Detach(second);
  Read();
  EXPECT_EQ(InputPadCount(), 1);
  EXPECT_EQ(InputPadButtonDown(PadY), 0);
  VirtualPad& again = Plug();  // a new instance in the freed slot
  EXPECT_EQ(InputPadCount(), 2);
  SetButton(again, SDL_CONTROLLER_BUTTON_Y, true);
  Read();
  EXPECT_EQ(InputPadButtonDown(PadY), 1);
}

TEST_F(PadTest, TheStickReadsZeroInsideTheDeadZone) {
  VirtualPad& pad = Plug();
  const struct {
    int16_t value;
    int32_t read;
  } cases[] = {
      {0, 0},
      {INPUT_PAD_DEAD_ZONE - 1, 0},
      {-(INPUT_PAD_DEAD_ZONE - 1), 0},
      {INPUT_PAD_DEAD_ZONE, INPUT_PAD_DEAD_ZONE},
      {-INPUT_PAD_DEAD_ZONE, -INPUT_PAD_DEAD_ZONE},
      {32767, 32767},
      {-32768, -32768},
      {12345, 12345},
  };
  for (const auto& c : cases) {
    SetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, c.value);
    SetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, static_cast<int16_t>(-c.value / 2));
    SetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 30000);  // not the left stick
    Read();
    EXPECT_EQ(InputPadStickX(), c.read) << c.value;
    int32_t y = -c.value / 2;
    EXPECT_EQ(InputPadStickY(), y > -INPUT_PAD_DEAD_ZONE && y < INPUT_PAD_DEAD_ZONE ? 0 : y);
  }
}

// The stick is the first open pad's; the others' sticks are ignored.
TEST_F(PadTest, TheStickIsTheFirstPadsUntilItIsUnplugged) {
  VirtualPad& first = Plug();
  VirtualPad& second = Plug();
  SetAxis(first, SDL_CONTROLLER_AXIS_LEFTX, 20000);
  SetAxis(second, SDL_CONTROLLER_AXIS_LEFTX, -20000);
  Read();
  EXPECT_EQ(InputPadStickX(), 20000);
  Detach(first);
  Read();
  EXPECT_EQ(InputPadStickX(), -20000);
}

TEST_F(PadTest, AFocusLossReleasesTheButtonsAndForgetsTaps) {
  VirtualPad& pad = Plug();
  SetButton(pad, SDL_CONTROLLER_BUTTON_A, true);
  SetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 30000);
  Read();
  ASSERT_EQ(InputPadButtonDown(PadA), 1);
  ASSERT_EQ(Presses(PadA), 1);
  SetButton(pad, SDL_CONTROLLER_BUTTON_B, true);
  SetButton(pad, SDL_CONTROLLER_BUTTON_B, false);
  TestFocus(0);
  Read();
  EXPECT_EQ(InputPadButtonDown(PadA), 0);
  EXPECT_EQ(InputPadStickX(), 0);
  EXPECT_EQ(Presses(PadB), 0) << "a tap begun before the loss";
  // Away from the focus, what the pad does is not seen.
  SetButton(pad, SDL_CONTROLLER_BUTTON_A, false);
  SetButton(pad, SDL_CONTROLLER_BUTTON_X, true);
  Read();
  EXPECT_EQ(InputPadButtonDown(PadX), 0);
  EXPECT_EQ(Presses(PadX), 0);
  TestFocus(1);
  SetButton(pad, SDL_CONTROLLER_BUTTON_X, false);
  SetButton(pad, SDL_CONTROLLER_BUTTON_A, true);
  Read();
  EXPECT_EQ(InputPadButtonDown(PadA), 1);
  EXPECT_EQ(Presses(PadA), 1);
}

TEST_F(PadTest, CallsOutsideThePadButtonsGiveZero) {
  Plug();
  for (int32_t button : {-1, int32_t{PadButtonCount}, 255, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(InputPadButtonDown(button), 0);
    EXPECT_EQ(InputPadButtonPressed(button), 0);
    EXPECT_EQ(InputPadButtonPressesNow(button), 0);
  }
}

// Events a program hands in may carry anything: unknown instances, buttons
// and axes past SDL's, device indices that do not exist.
TEST_F(PadTest, RawEventsOfAnyValuesAreSafe) {
  VirtualPad& pad = Plug();
  const int32_t instances[] = {pad.instance,        -1,        pad.instance + 1,
                               pad.instance + 1000, INT32_MIN, INT32_MAX};
  const uint8_t numbers[] = {0, 14, 15, 20, 21, 31, 32, 255};
  for (int32_t instance : instances) {
    for (uint8_t number : numbers) {
      SDL_Event e{};
      e.type = SDL_CONTROLLERBUTTONDOWN;
      e.cbutton.which = instance;
      e.cbutton.button = number;
      plat::DispatchEvent(e);
      e.type = SDL_CONTROLLERBUTTONUP;
      plat::DispatchEvent(e);
      e = {};
      e.type = SDL_CONTROLLERAXISMOTION;
      e.caxis.which = instance;
      e.caxis.axis = number;
      e.caxis.value = -32768;
      plat::DispatchEvent(e);
    }
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEADDED;
    e.cdevice.which = instance;  // a device index here
    plat::DispatchEvent(e);
    if (instance != pad.instance) {
      e.type = SDL_CONTROLLERDEVICEREMOVED;
      plat::DispatchEvent(e);
    }
  }
  Read();
  EXPECT_EQ(InputPadCount(), 1) << "the pad is neither opened twice nor closed";
  for (int32_t button = 0; button < PadButtonCount; button++)
    EXPECT_EQ(InputPadButtonDown(button), 0);
  // The known pad's own events count as the user's would.
  EXPECT_EQ(Presses(PadA), 1);
  EXPECT_EQ(InputPadStickX(), -32768);
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = pad.instance;
  plat::DispatchEvent(removed);
  plat::DispatchEvent(removed);
  EXPECT_EQ(InputPadCount(), 0);
}

TEST_F(PadTest, ShutdownClosesThePadsAndLetsGoOfTheControllers) {
  Plug();
  ASSERT_EQ(InputPadCount(), 1);
  SysShutdown();
  EXPECT_EQ(InputPadCount(), 0);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "the test's joystick holds only its own";
  ASSERT_EQ(GfxInitSprites(), 1);
}
