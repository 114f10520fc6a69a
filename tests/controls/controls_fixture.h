// A headless fixture for the controls: a 640 x 480 screen and one framed
// window with a title bar at (40, 60) whose 400 x 300 client area starts at
// (42, 80) on the screen, active, the mouse parked on the background.
#pragma once

#include <string>

#include "controls/control_record.h"
#include "controls/controls_testing.h"
#include "frame_driver.h"

class ControlsTest : public FrameTest {
 protected:
  static constexpr int32_t ClientLeft = 42;
  static constexpr int32_t ClientTop = 80;

  void SetUp() override {
    FrameTest::SetUp();
    // No case's first click is the second of a double click begun in the last.
    Controls.lastClick = 0;
    window = OpenScreenWindow(40, 60, 400, 300, FlagTitleBar, "Controls");
    ASSERT_NE(window, nullptr);
    HoverAt(620, 470);
  }
  void TearDown() override {
    ResetManager();
    Controls.usedKeys = 0;
    EXPECT_EQ(TestFreeControlTables(), 1) << "a control outlived its window";
    SetControlColors(nullptr);
    SetControlNavigation(1, 1);
    FrameTest::TearDown();
  }

  // A click of the left button at a point of the client area whose press
  // and release both fall between two frames.
  static void ClickAt(int32_t x, int32_t y) {
    MoveMouseTo(ClientLeft + x, ClientTop + y);
    TestMouseButton(1, 1);
    TestMouseButton(1, 0);
    Frame();
  }
  static void Tap(int32_t scanCode) {
    TestKey(scanCode, 1);
    TestKey(scanCode, 0);
    Frame();
  }
  static void Type(const char* text) {
    TestText(text);
    Frame();
  }
  // A pixel of the client area as the screen shows it.
  static uint32_t ClientPixel(int32_t x, int32_t y) {
    return ScreenPixel(ClientLeft + x, ClientTop + y);
  }

  ScreenWindow* window = nullptr;
};
