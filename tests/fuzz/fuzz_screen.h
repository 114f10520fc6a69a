// The headless screen that a fuzzer opens once, before its first input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/platform_testing.h"
#include "vantrel/platform.h"

// Opens the headless screen of that size, with sprites, keyboard and mouse; a
// fuzzer that cannot have one says so under its name and exits with 1.
inline void OpenFuzzScreen(const char* fuzzer, int32_t width, int32_t height) {
  TestUseHeadless();
  if (GfxInitSprites() != 0 && InputInitKeyboard() != 0 && InputInitMouse() != 0 &&
      GfxOpenScreen(width, height, 32, "fuzz") != 0)
    return;
  std::fprintf(stderr, "%s: no headless screen\n", fuzzer);
  std::exit(1);
}
