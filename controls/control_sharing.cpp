#include "controls/drag_drop.h"
#include "controls/popup.h"

// What the controls hold of the keys and the pad between frames, for a game
// that shares them: asked before the game acts, or by an embedding backend
// deciding whether an event is the windows'.

// The active window's controls, while it is shown.
static WindowControls* ActiveControls() {
  ScreenWindow* active = GetActiveScreenWindow();
  if (active == nullptr || IsWindowHidden(active) != 0) return nullptr;
  return ControlsOf(active);
}

int32_t ControlsOwnPad(void) {
  if (Popups.count != 0) return 1;
  return Controls.navPadOff == 0 && ActiveControls() != nullptr ? 1 : 0;
}

// The buttons FollowPad reads while the controls own the pad; popups read
// the same ones and leave Y to the game.
int32_t ControlsOwnPadButton(int32_t button) {
  if (ControlsOwnPad() == 0) return 0;
  switch (button) {
    case PadA:
    case PadB:
    case PadLeftShoulder:
    case PadRightShoulder:
    case PadUp:
    case PadDown:
    case PadLeft:
    case PadRight:
      return 1;
    case PadY:
      return Popups.count == 0 && DragWantsPadY(ActiveControls()) != 0 ? 1 : 0;
    default:
      return 0;
  }
}

// Beyond the keys a focused typing control takes: the drag's own.
int32_t ControlsOwnKey(int32_t scanCode) {
  if (Popups.count != 0 || scanCode < 1 || scanCode > 0xFF) return 0;
  return DragWantsKey(ActiveControls(), scanCode);
}

// A control takes the arrows when it types or moves its value with them.
int32_t ControlsOwnArrows(void) {
  if (Popups.count != 0) return 1;
  const WindowControls* controls = ActiveControls();
  const ControlRecord* focused = controls != nullptr ? FindControl(controls->focus) : nullptr;
  if (focused == nullptr || !CanFocus(focused)) return 0;
  const ControlKind* kind = KindOf(focused->type);
  return kind->typing != 0 || kind->padAxes != 0 ? 1 : 0;
}
