#include "vantrel/vantrel_internal.h"

ManagerState Manager;

int32_t WindowManagerStartup() {
  Manager.frameUpdateStarted = 0;
  Manager.titleBarHeight = 18;
  Manager.windows.slots = nullptr;
  Manager.windows.capacity = 0;
  Manager.windows.active = nullptr;
  Manager.cursors.current = nullptr;
  Manager.mouse.valid = 0;
  Manager.mouse.x = 0;
  Manager.mouse.y = 0;
  Manager.cursors.arrow = nullptr;
  Manager.mouse.dragMode = DragNone;
  Manager.mouse.leftHeld = 0;
  Manager.mouse.rightHeld = 0;
  Manager.wheelBeeps = WheelBeepsWait;
  return SetWindowColors(nullptr);
}

// Start-up runs before main. It lives in the same file as the state that every
// operation of the library uses, so a static link that pulls in any of them
// pulls in this initialiser too.
[[maybe_unused]] static const int32_t StartedUp = WindowManagerStartup();
