// Game controllers of a program that keeps its own event loop: the pad's
// events reach the platform only as the program hands them in.
#include <SDL.h>

#include "../platform/virtual_pad.h"
#include "embed_fixture.h"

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
  SDL_Joystick* joystick = nullptr;
};

}  // namespace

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
