#include "controls_fixture.h"

namespace {

using ButtonsTest = ControlsTest;

TEST_F(ButtonsTest, AClickBetweenTwoFramesSubmitsOnce) {
  const Control button = CreateButton(window, 10, 10, 80, 24, "OK");
  ASSERT_NE(button, 0u);
  ClickAt(20, 20);
  EXPECT_EQ(ControlSubmitted(button), 1);
  EXPECT_EQ(ControlSubmitted(button), 0) << "the latch reads once";
  EXPECT_EQ(GetFocusedControl(window), button);
}

}  // namespace
