#include "controls/auto_layout.h"
#include "controls/controls_testing.h"
#include "controls/drag_drop.h"
#include "controls/item_source.h"
#include "controls/message_box.h"
#include "controls/popup.h"
#include "controls/tooltip.h"
#include "controls/ui_file.h"

// The controls' step in each frame: before the windows hear of it, the
// gamepad moves the focus of the active window and the caret blinks; after
// they heard, every changed control is drawn into its window's picture.

static constexpr uint32_t BlinkMs = 530;
// Half a tilt moves the focus, once, until the stick comes back.
static constexpr int32_t StickTilt = 16384;

int32_t SetControlNavigation(int32_t keys, int32_t pad) {
  Controls.navKeysOff = keys != 0 ? 0 : 1;
  Controls.navPadOff = pad != 0 ? 0 : 1;
  return 1;
}

int32_t ControlsUsedKeys(void) { return Controls.usedKeys; }
int32_t ControlsUsedPad(void) { return Controls.usedPad; }

static int32_t StickDirection(int32_t value) {
  return value >= StickTilt ? 1 : (value <= -StickTilt ? -1 : 0);
}

// The focused control takes a direction along its own axes as its arrow key
// when that changes it (a slider's value, a list's choice); a radio moves
// the choice to the nearest radio of its group that way. Otherwise the
// focus moves on.
static void PadMove(ScreenWindow* window, int32_t dx, int32_t dy) {
  WindowControls* controls = ControlsOf(window);
  const Control before = controls->focus;
  ControlRecord* focused = FindControl(before);
  const int32_t axis = dx != 0 ? PadAxisAcross : PadAxisDown;
  if (CanFocus(focused) && focused->type == ControlRadio) {
    ControlRecord* next = FindControl(NearestInDirection(controls, before, dx, dy, 1));
    if (next != nullptr) {
      MoveChoiceTo(next, 1);
      return;
    }
  } else if (CanFocus(focused) && (KindOf(focused->type)->padAxes & axis) != 0) {
    WindowInput input = {};
    input.type = WindowEventKeyDown;
    input.text = "";
    input.scanCode = dx < 0 ? KeyLeft : (dx > 0 ? KeyRight : (dy < 0 ? KeyUp : KeyDown));
    const int32_t result = SendKey(focused, input, 0);
    // The key may have told the program, which may have closed the window.
    controls = ControlsOf(window);
    if (controls == nullptr) return;
    if ((result & (ControlNotifyChanged | ControlRedraw)) != 0 || controls->focus != before) return;
  }
  const Control next = NearestInDirection(controls, controls->focus, dx, dy, 0);
  if (next != 0) SetFocus(controls, next, 1);
}

static void PadAct(WindowControls* controls, int32_t scanCode) {
  ControlRecord* focused = FindControl(controls->focus);
  if (!CanFocus(focused)) return;
  WindowInput input = {};
  input.type = WindowEventKeyDown;
  input.text = "";
  input.scanCode = scanCode;
  SendKey(focused, input, 0);
}

static bool Pressed(int32_t button) { return InputPadButtonPressed(button) != 0; }

static void FollowPad() {
  const int32_t sx = StickDirection(InputPadStickX());
  const int32_t sy = StickDirection(InputPadStickY());
  const bool stickMoved = (sx != 0 && sx != Controls.padX) || (sy != 0 && sy != Controls.padY);
  Controls.padX = sx;
  Controls.padY = sy;
  if (ControlsOwnPad() == 0 || PopupPad() != 0) return;
  ScreenWindow* active = GetActiveScreenWindow();
  if (DragPad(ControlsOf(active)) != 0) return;
  WindowControls* controls = ControlsOf(active);
  // Every press is read, so none is left over for a later frame.
  const int32_t cycle = (Pressed(PadRightShoulder) ? 1 : 0) - (Pressed(PadLeftShoulder) ? 1 : 0);
  int32_t dx = (Pressed(PadRight) ? 1 : 0) - (Pressed(PadLeft) ? 1 : 0);
  int32_t dy = (Pressed(PadDown) ? 1 : 0) - (Pressed(PadUp) ? 1 : 0);
  const bool act = Pressed(PadA);
  const bool back = Pressed(PadB);
  if (back && MessageBoxPadBack(active)) {
    Controls.usedPad = 1;
    return;
  }
  if (cycle != 0) {
    CycleWindows(cycle > 0 ? 1 : 0);
    Controls.usedPad = 1;
    return;
  }
  if (dx == 0 && dy == 0 && stickMoved) {
    dx = sx;
    dy = sx != 0 ? 0 : sy;
  }
  if (dx != 0) dy = 0;
  if (dx != 0 || dy != 0) {
    PadMove(active, dx, dy);
    Controls.usedPad = 1;
  }
  // The controls may be gone after a move: a callback can close the window.
  controls = ControlsOf(active);
  if (controls != nullptr && act) {
    if (controls->focus == 0) {
      SetFocus(controls, NextInTabOrder(controls, 0, 1), 1);
    } else {
      PadAct(controls, KeyEnter);
    }
    Controls.usedPad = 1;
  }
  controls = ControlsOf(active);
  if (controls != nullptr && back) {
    if (controls->focus != 0) {
      SetFocus(controls, 0, 0);
    } else {
      DeactivateScreenWindows();
    }
    Controls.usedPad = 1;
  }
}

// The focused text field (or any control that takes typing) of the active
// window redraws at each change of the caret's phase, which is all that
// blinking costs.
static void Blink() {
  const uint32_t phase = SysMilliseconds() / BlinkMs;
  if (phase == Controls.blinkPhase) return;
  Controls.blinkPhase = phase;
  WindowControls* controls = ControlsOf(GetActiveScreenWindow());
  ControlRecord* focused = controls != nullptr ? FindControl(controls->focus) : nullptr;
  if (focused != nullptr && KindOf(focused->type)->typing != 0) MarkDirty(focused);
}

uint32_t CaretPhase() { return Controls.blinkPhase; }

static void FrameFocused() {
  WindowControls* controls = ControlsOf(GetActiveScreenWindow());
  ControlRecord* focused = controls != nullptr ? FindControl(controls->focus) : nullptr;
  if (CanFocus(focused) && KindOf(focused->type)->frame != nullptr) {
    KindOf(focused->type)->frame(*focused);
  }
}

// True when some control waited to be drawn.
static bool DrawChanged() {
  if (Controls.anyDirty == 0) return false;
  Controls.anyDirty = 0;
  for (WindowControls* controls = Controls.windows; controls != nullptr;
       controls = controls->next) {
    DrawDirtyControls(controls);
  }
  return true;
}

int32_t TestDrawChangedControls() { return DrawChanged() ? 1 : 0; }

// The keys put off come before the frame's own, so they go with the
// modifiers as the keys before them left them.
int32_t PutOffFrameKeys() {
  if (PutOffWindowKeys() == 0) return 0;
  Controls.putOffModifierKeys = Controls.modifierKeys;
  Controls.keysPutOff = 1;
  return 1;
}

void ControlsFrameStep(int32_t phase) {
  if (phase == FrameLayerInput) {
    // A watched UI file that changed is rebuilt before this frame's keys
    // are routed, so they reach the new controls.
    CheckWatchedUiFiles();
    Controls.inFrame = 1;
    CloseChosenMessageBoxes();
    Controls.usedKeys = 0;
    Controls.usedPad = 0;
    // Windows turn on Ctrl+Tab before any key is routed, so the keys
    // after it go to the window that came up.
    FollowModifiersFromFrameStart();
    CycleWindowsByKeys();
    if (Controls.keysPutOff != 0) Controls.modifierKeys = Controls.putOffModifierKeys;
    Controls.keysPutOff = 0;
    FollowNewLook();
    SettleLayouts();
    CheckPopupOwner();
    TakeFramePadY();
    FollowPad();
    Blink();
    FrameFocused();
    TellFocusLosses();
  } else if (phase == FrameLayerDraw) {
    TellFocusLosses();
    RunPopupFrame();
    TellFocusLosses();
    RunDragFrame();
    TellFocusLosses();
    KeepDragHighlight();
    RunTooltipFrame();
    PrepareControls();
    TellFocusLosses();
    Controls.inFrame = 0;
    SettleLayouts();
    DrawChanged();
  }
}
