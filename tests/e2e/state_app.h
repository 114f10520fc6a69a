// Shared pieces of the end-to-end test programs that write their whole state
// as one JSON object to a file whenever it changes, for the tests to read:
// the JSON pieces, where a window's client area lies on the screen, and the
// frame loop that writes the state.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "vantrel/controls.h"
#include "vantrel/platform.h"
#include "vantrel/vantrel.h"

// Appends text as a JSON string, with quotes, backslashes and control
// characters escaped.
inline void AppendString(std::string& out, const char* text) {
  out += '"';
  for (const char* c = text; *c != 0; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += *c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += *c;
    }
  }
  out += '"';
}

// Appends "name": [numbers...] and the comma after it.
inline void AppendNumbers(std::string& out, const char* name, const int32_t* numbers,
                          int32_t count) {
  out += '"';
  out += name;
  out += "\": [";
  for (int32_t i = 0; i < count; ++i) {
    if (i > 0) out += ", ";
    out += std::to_string(numbers[i]);
  }
  out += "], ";
}

// Where the client area's top-left corner lies on the screen: the frame's
// inset is the same on every side, and the title bar sits above the client.
inline void ClientOrigin(const ScreenWindow* window, int32_t* x, int32_t* y) {
  const int32_t inset = (GetWindowOuterWidth(window) - GetWindowClientWidth(window)) / 2;
  *x = GetWindowX(window) + inset;
  *y = GetWindowY(window) + GetWindowOuterHeight(window) - GetWindowClientHeight(window) - inset;
}

// Appends "name": [x, y, width, height] of the control's rectangle on the
// screen and the comma after it.
inline void AppendControlRect(std::string& out, const char* name, Control control) {
  int32_t x = 0;
  int32_t y = 0;
  ClientOrigin(GetControlWindow(control), &x, &y);
  ControlRect rect = {};
  GetControlRect(control, &rect);
  const int32_t screen[] = {x + rect.x, y + rect.y, rect.width, rect.height};
  AppendNumbers(out, name, screen, 4);
}

// Writes state beside the file at path, then renames it over that file, so a
// reader never sees half of it. Not flushed to the disk: the state changes
// with every mouse move, and only a reader on the same machine needs it.
inline void WriteState(const char* path, const std::string& state) {
  const std::string fresh = std::string(path) + ".new";
  FILE* file = std::fopen(fresh.c_str(), "w");
  if (file == nullptr) return;
  std::fputs(state.c_str(), file);
  std::fclose(file);
  std::rename(fresh.c_str(), path);
}

// Runs frames until F12 is pressed. Each frame updates the windows, then runs
// play (when given) as the game's own part of the frame, then writes state()
// to path if it changed since the last write.
inline void RunWritingState(const char* path, std::string (*state)(), void (*play)()) {
  std::string written;
  while (!InputKeyPressed(KeyF12)) {
    GfxFlip(1);
    GfxClear(79, 101, 125);
    UpdateScreenWindows();
    if (play != nullptr) play();
    const std::string now = state();
    if (now != written) {
      WriteState(path, now);
      written = now;
    }
  }
}
