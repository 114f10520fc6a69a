#include <cstring>

#include "vantrel/theme_internal.h"

static constexpr uint32_t DefaultColorScheme[ColorCount] = {
    0x00B19983, 0x00FFFFFF, 0x007D654F, 0x00D0B480, 0x00808080, 0x00D0BCB0, 0x00FFFFFF, 0x00D9CCC1,
    0x00B19983, 0x00D9CCC1, 0x007D654F, 0x00000000, 0x00FFFFFF, 0x00FFF6EE, 0x00756C0C, 0x00FF0000,
    0x00000000, 0x00FFFFFF, 0x00B19983, 0x00000000, 0x00FF0000, 0x00B19983, 0x00FFF6EE, 0x00FF0000,
    0x00000000, 0x00FFFFFF, 0x00808080, 0x0000FFFF, 0x00000000, 0x00000000,
};

const uint32_t* DefaultColors() { return DefaultColorScheme; }

int32_t SetWindowColors(const uint32_t* colors) {
  // Null brings the defaults back; any other pointer must lead to a full ColorCount entries, since
  // the copy takes the whole scheme.
  if (colors == nullptr) colors = DefaultColors();
  std::memcpy(Manager.colorScheme, colors, sizeof Manager.colorScheme);
  return 1;
}

// A window's own colors win over the theme's, the theme's over the scheme.
uint32_t GetWindowColor(const ScreenWindow* window, uint32_t index) {
  if (index >= ColorCount) return 0;
  if (window != nullptr && window->ownColors != nullptr) return window->ownColors[index];
  uint32_t themed = 0;
  if (GetThemeColor(static_cast<int32_t>(index), &themed) != 0) return themed;
  return Manager.colorScheme[index];
}

// The first window of the list not painted since the call of that round
// began; a nested call paints with a later round, which counts too.
static ScreenWindow* NextUnpainted(uint64_t round) {
  for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
    ScreenWindow* window = Manager.windows.slots[i];
    if (IsOpen(window) && window->repaintRound < round) return window;
  }
  return nullptr;
}

// Frames and title bars first: they run no handler. The client areas then
// go one at a time, each looked up anew, since a paint handler may open,
// close, raise or repaint windows; one opened meanwhile was painted as it
// opened.
int32_t RepaintScreenWindows(void) {
  const uint64_t round = ++Manager.repaintRound;
  for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
    ScreenWindow* window = Manager.windows.slots[i];
    if (IsOpen(window)) DrawWindowFrame(window, window == Manager.windows.active ? 1 : 0);
  }
  for (ScreenWindow* window = NextUnpainted(round); window != nullptr;
       window = NextUnpainted(round)) {
    window->repaintRound = round;
    PaintClient(window);
  }
  SettleWindows();
  return 1;
}
