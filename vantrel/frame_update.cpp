#include "vantrel/vantrel_internal.h"

int32_t InitScreenSystems() {
  if (GfxInitSprites() == 0) return 0;
  if (InputInitKeyboard() == 0) return 0;
  return InputInitMouse() != 0 ? 1 : 0;
}

void BeginFrameUpdate() {
  if (Manager.cursors.arrow == nullptr) {
    CreateCursors();
    Manager.cursors.current = Manager.cursors.arrow;
    Manager.cursors.background = Manager.cursors.arrow;
  }
  // Set even when the cursors could not be made: creation is tried once.
  Manager.frameUpdateStarted = 1;
}

static bool IsDrawable(const ScreenWindow* window) {
  return window != nullptr && window->sprite != nullptr && (window->state & StateHidden) == 0;
}

static void DrawWindows() {
  if (Manager.windows.slots == nullptr) return;
  const int32_t capacity = Manager.windows.capacity;
  for (int32_t i = 0; i < capacity; ++i) {
    const ScreenWindow* window = Manager.windows.slots[i];
    if (IsDrawable(window)) GfxDrawSprite(window->sprite, window->x, window->y);
  }
}

int32_t UpdateScreenWindows() {
  if (Manager.frameUpdateStarted == 0) BeginFrameUpdate();
  InputReadKeyboard();
  ProcessMouse();
  DrawWindows();
  DrawCursor();
  return 1;
}
