#include "vantrel/theme_internal.h"

ManagerState Manager;

// A program may start over while windows are open: they are closed for good
// first. From inside a handler the windows are still in use, so it is refused.
int32_t WindowManagerStartup() {
  if (InsideHandlers()) return 0;
  EndLayout();
  FreeAllWindows();
  FreeCursors();
  FreeVisibleArea();
  EndTheme();
  Manager = {};
  Manager.titleBarHeight = BuiltInThemeMetrics[ThemeTitleBarHeight];
  Manager.frameWidth = BuiltInThemeMetrics[ThemeFrameWidth];
  Manager.uiQuarters = 4;
  Manager.wheelBeeps = WheelBeepsWait;
  return SetWindowColors(nullptr);
}

// Start-up runs before main. It lives in the same file as the state that every
// operation of the library uses, so a static link that pulls in any of them
// pulls in this initialiser too.
[[maybe_unused]] static const int32_t StartedUp = WindowManagerStartup();
