// A log of the events windows get, for the tests of input routing, closing
// and collapsing: an input handler that records each event with the user
// data it came with, and answers as the test asks.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "frame_driver.h"

struct LoggedEvent {
  const ScreenWindow* window;
  int32_t type, x, y, button, scanCode, notches;
  std::string text;
  const void* userData;
  int32_t repeat = 0;

  bool operator==(const LoggedEvent& o) const {
    return window == o.window && type == o.type && x == o.x && y == o.y && button == o.button &&
           scanCode == o.scanCode && notches == o.notches && text == o.text && repeat == o.repeat;
  }
};

inline std::ostream& operator<<(std::ostream& out, const LoggedEvent& e) {
  return out << "{window " << e.window << ", type " << e.type << ", (" << e.x << ", " << e.y
             << "), button " << e.button << ", scan " << e.scanCode << ", notches " << e.notches
             << ", text \"" << e.text << "\", repeat " << e.repeat << "}";
}

inline std::vector<LoggedEvent> eventLog;
inline int32_t handlerAnswer = 1;  // what LogEvent returns

inline int32_t LogEvent(ScreenWindow* window, const WindowInput* input, void* userData) {
  eventLog.push_back({window, input->type, input->x, input->y, input->button, input->scanCode,
                      input->notches, input->text != nullptr ? input->text : "(null)", userData,
                      input->repeat});
  return handlerAnswer;
}

// Expected entries, with only the fields an event carries.
inline LoggedEvent Ev(const ScreenWindow* w, int32_t type, int32_t x = 0, int32_t y = 0,
                      int32_t button = 0) {
  return {w, type, x, y, button, 0, 0, "", nullptr};
}
inline LoggedEvent Key(const ScreenWindow* w, int32_t type, int32_t scanCode, int32_t repeat = 0) {
  return {w, type, 0, 0, 0, scanCode, 0, "", nullptr, repeat};
}
inline LoggedEvent Text(const ScreenWindow* w, const char* text) {
  return {w, WindowEventText, 0, 0, 0, 0, 0, text, nullptr};
}

// The events of the given types, in order, leaving out the others.
inline std::vector<LoggedEvent> Only(std::initializer_list<int32_t> types) {
  std::vector<LoggedEvent> kept;
  for (const LoggedEvent& e : eventLog) {
    for (int32_t t : types) {
      if (e.type == t) kept.push_back(e);
    }
  }
  return kept;
}

class EventTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    eventLog.clear();
    handlerAnswer = 1;
  }
  static void Listen(ScreenWindow* window) { SetWindowInputHandler(window, LogEvent, window); }
  // Input queued between two frames: from the mouse's place, motion to each
  // place and a left press and release there, then one frame.
  static void ClicksInOneFrame(std::initializer_list<std::pair<int32_t, int32_t>> places) {
    int32_t x = InputMouseX(), y = InputMouseY();
    for (const auto& [px, py] : places) {
      TestMouseMotion(px - x, py - y);
      x = px;
      y = py;
      TestMouseButton(1, 1);
      TestMouseButton(1, 0);
    }
    Frame();
  }
  static void Click(int32_t x, int32_t y) {
    PressAt(x, y);
    ReleaseLeft();
  }
};
