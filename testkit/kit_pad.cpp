// A gamepad for the tests: the platform's virtual pad, plugged in, pressed
// and tilted, with a frame after each change.
#include "platform/platform_testing.h"
#include "testkit/kit_internal.h"

namespace {

bool plugged = false;

bool CanUsePad() {
  if (!kit::CanAct()) return false;
  if (plugged) return true;
  kit::Fail("no pad is plugged in: TestKitAttachPad plugs one in");
  return false;
}

bool CanPress(int32_t button) {
  if (!CanUsePad()) return false;
  if (button >= 0 && button < PadButtonCount) return true;
  kit::Fail("%d is no pad button: PadA (0) to PadRight (%d)", button, PadButtonCount - 1);
  return false;
}

bool IsAxis(int32_t value) { return value >= -32768 && value <= 32767; }

}  // namespace

namespace kit {

void UnplugPad() {
  if (plugged) TestPadDetach();
  plugged = false;
}

}  // namespace kit

int32_t TestKitAttachPad(void) {
  if (!kit::CanAct()) return 0;
  if (plugged) return kit::Fail("a pad is plugged in already");
  const int32_t open = InputPadCount();
  if (TestPadAttach() == 0) return kit::Fail("SDL refuses to plug in a virtual pad");
  plugged = true;
  // Opens the pad at once when the game controllers run, and starts them when not.
  if (InputInitPad() == 0 || InputPadCount() <= open) {
    kit::UnplugPad();
    return kit::Fail("the game controllers do not open the virtual pad");
  }
  return kit::Frames(1);
}

int32_t TestKitDetachPad(void) {
  if (!CanUsePad()) return 0;
  kit::UnplugPad();
  return kit::Frames(1);
}

int32_t TestKitPadDown(int32_t button) {
  if (!CanPress(button)) return 0;
  TestPadButton(button, 1);
  return kit::Frames(1);
}

int32_t TestKitPadUp(int32_t button) {
  if (!CanPress(button)) return 0;
  TestPadButton(button, 0);
  return kit::Frames(1);
}

int32_t TestKitTapPad(int32_t button) {
  if (!CanPress(button)) return 0;
  TestPadButton(button, 1);
  TestPadButton(button, 0);
  return kit::Frames(1);
}

int32_t TestKitPadStick(int32_t x, int32_t y) {
  if (!CanUsePad()) return 0;
  if (!IsAxis(x) || !IsAxis(y))
    return kit::Fail("(%d, %d) is beyond the stick's -32768 to 32767", x, y);
  TestPadStick(x, y);
  return kit::Frames(1);
}
