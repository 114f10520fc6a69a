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

// NOTE: a frame asked for from inside a handler would take the input of the
// frame it runs in and route its events twice, so it is refused.
int32_t UpdateScreenWindows() {
  if (InsideHandlers()) return 0;
  if (Manager.frameUpdateStarted == 0) BeginFrameUpdate();
  InputReadKeyboard();
  OpenFrameKeys();
  RunFrameLayerHook(FrameLayerInput);
  Manager.events.keyTarget = KeyTarget();
  Manager.events.collecting = 1;
  FollowScreenSize();
  ProcessMouse();
  Manager.events.collecting = 0;
  RouteWindowEvents();
  RunFrameLayerHook(FrameLayerDraw);
  DrawWindows();
  DrawScreenLayer();
  DrawCursor();
  RunLayoutAutosave();
  return 1;
}

int32_t RedrawScreenWindows() {
  if (InsideHandlers()) return 0;
  DrawWindows();
  DrawScreenLayer();
  DrawCursor();
  return 1;
}
