// A color as the code writes it (0x00BBGGRR), for the tests' failure messages.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

inline std::string Hex(uint32_t color) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%06X", color);
  return text;
}
