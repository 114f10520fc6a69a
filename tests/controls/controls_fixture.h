// A headless fixture for the controls: a 640 x 480 screen and one framed
// window with a title bar at (40, 60) whose 400 x 300 client area starts at
// (42, 80) on the screen, active, the mouse parked on the background. Clicks,
// taps and typing go through the test kit, which runs the fixture's frames.
#pragma once

#include <string>

#include "controls/control_record.h"
#include "controls/controls_testing.h"
#include "frame_driver.h"
#include "vantrel/testing.h"

// How often a control told its program of a change, a submission and the loss
// of its focus, counted by CountEvents through the callback's data.
struct Counts {
  int32_t changed = 0;
  int32_t submitted = 0;
  int32_t lost = 0;
};

inline void CountEvents(Control, int32_t event, void* data) {
  auto* counts = static_cast<Counts*>(data);
  if (event == ControlEventChanged) counts->changed++;
  if (event == ControlEventSubmitted) counts->submitted++;
  if (event == ControlEventFocusLost) counts->lost++;
}

// Callbacks of a hostile program: the control removed, or its window closed,
// from inside the handler that tells of its next event.
inline void RemoveOnEvent(Control control) {
  SetControlCallback(
      control, [](Control c, int32_t, void*) { RemoveControl(c); }, nullptr);
}
inline void CloseWindowOnEvent(Control control) {
  SetControlCallback(
      control, [](Control c, int32_t, void*) { CloseScreenWindow(GetControlWindow(c)); }, nullptr);
}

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
    ASSERT_EQ(TestKitSetFrame([](void*) { return Frame(); }, nullptr), 1);
    HoverAt(620, 470);
  }
  void TearDown() override {
    TestKitSetFrame(nullptr, nullptr);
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
    EXPECT_EQ(TestKitClick(ClientLeft + x, ClientTop + y, 1), 1) << TestKitError();
  }
  static void Tap(int32_t scanCode) { EXPECT_EQ(TestKitTapKey(scanCode), 1) << TestKitError(); }
  // A step of a table that walks by keys and letters: the letters typed when
  // there are any, else the key tapped; its name for the failure messages.
  static std::string TapOrType(int32_t scanCode, const char* text) {
    if (text != nullptr) {
      Type(text);
      return text;
    }
    Tap(scanCode);
    return std::to_string(scanCode);
  }
  static void Type(const char* text) { EXPECT_EQ(TestKitType(text), 1) << TestKitError(); }
  // Two characters and a key pressed and repeated, queued for the next frame:
  // input that the frame still holds after a callback heard of the first.
  static void QueueHeldInput(int32_t key) {
    TestText("a");
    TestText("b");
    TestKey(key, 1);
    TestKeyRepeat(key);
  }
  // A pixel of the client area as the screen shows it.
  static uint32_t ClientPixel(int32_t x, int32_t y) {
    return ScreenPixel(ClientLeft + x, ClientTop + y);
  }

  ScreenWindow* window = nullptr;
};
