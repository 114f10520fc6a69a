#include "controls/drag_drop.h"
#include "controls/popup.h"

// Input for a window's controls: the mouse to the control under it (or the
// one holding the press), keys and text to the focused one, Tab and Ctrl+Tab
// to navigation. Whatever a control uses the program's handler never sees.

static constexpr uint32_t DoubleClickMs = 500;

static bool IsModifier(int32_t scanCode) {
  return scanCode == KeyLeftShift || scanCode == KeyRightShift || scanCode == KeyLeftCtrl ||
         scanCode == KeyRightCtrl;
}

// Each side's key is followed on its own, so that letting go of one Shift
// while the other is held keeps Shift.
static void FollowModifier(int32_t* keys, int32_t scanCode, bool down) {
  // Whatever is not one of the first three keys lands on bit 8, so callers must check IsModifier
  // first.
  const int32_t bit = scanCode == KeyLeftShift    ? 1
                      : scanCode == KeyRightShift ? 2
                      : scanCode == KeyLeftCtrl   ? 4
                                                  : 8;
  *keys = down ? *keys | bit : *keys & ~bit;
}

static int32_t ModifiersOf(int32_t keys) {
  // Bits 1 and 2 are the Shifts, 4 and 8 the Ctrls: keys of 6, right Shift with left Ctrl, gives
  // both modifiers.
  return ((keys & 3) != 0 ? ModShift : 0) | ((keys & 12) != 0 ? ModCtrl : 0);
}

int32_t HeldModifiers() { return ModifiersOf(Controls.modifierKeys); }

void FollowModifiersFromFrameStart() {
  // The order must match the bits in FollowModifier, since entry k sets bit 1 << k.
  static constexpr int32_t keys[] = {KeyLeftShift, KeyRightShift, KeyLeftCtrl, KeyRightCtrl};
  Controls.modifierKeys = 0;
  for (int32_t k = 0; k < 4; ++k) {
    bool down = InputKeyDown(keys[k]) != 0;
    InputKeyChange change;
    for (int32_t i = 0; InputGetKeyChange(i, &change) != 0; ++i) {
      if (change.scanCode == keys[k]) {
        // The first change of a key in the frame tells its state before it: if Shift first went
        // down, it started up, so a Tab typed ahead of it counts as unshifted.
        down = change.down == 0;
        break;
      }
    }
    if (down) Controls.modifierKeys |= 1 << k;
  }
}

static void SetHot(WindowControls* controls, Control hot) {
  if (controls->hot == hot) return;
  ControlRecord* old = FindControl(controls->hot);
  // DrawOne reads the hot id, so both the control losing it and the one gaining it need a redraw.
  if (old != nullptr) MarkDirty(old);
  controls->hot = hot;
  ControlRecord* now = FindControl(hot);
  if (now != nullptr) MarkDirty(now);
}

static ControlMouse LocalMouse(const ControlRecord& control, const WindowInput& input) {
  ControlMouse mouse = {};
  mouse.type = input.type;
  const int64_t x = int64_t{input.x} - control.x;
  const int64_t y = int64_t{input.y} - control.y;
  mouse.x = static_cast<int32_t>(x < INT32_MIN ? INT32_MIN : (x > INT32_MAX ? INT32_MAX : x));
  mouse.y = static_cast<int32_t>(y < INT32_MIN ? INT32_MIN : (y > INT32_MAX ? INT32_MAX : y));
  mouse.button = input.button;
  mouse.notches = input.notches;
  // Tested on the unclamped differences, with the far edges excluded: a width of 80 takes x from 0
  // to 79.
  mouse.inside = x >= 0 && x < control.width && y >= 0 && y < control.height ? 1 : 0;
  mouse.clicks = 1;
  return mouse;
}

static int32_t SendMouse(ControlRecord* control, const ControlMouse& mouse) {
  const ControlKind* kind = KindOf(control->type);
  if (kind->mouse == nullptr) return 0;
  const Control id = control->id;
  return ApplyResult(id, kind->mouse(*control, mouse));
}

// The handle is taken before the key: the record may be gone after it.
int32_t SendKey(ControlRecord* control, const WindowInput& input, int32_t modifiers) {
  const ControlKind* kind = KindOf(control->type);
  if (kind->key == nullptr) return 0;
  const Control id = control->id;
  const int32_t result = kind->key(*control, input, modifiers);
  ApplyResult(id, result);
  return result;
}

static ControlRecord* LiveControlAt(WindowControls* controls, int32_t x, int32_t y) {
  ControlRecord* control = FindControl(GetControlAt(controls->window, x, y));
  // A disabled control counts as none here, so the mouse passes over it to the program.
  return control != nullptr && IsEnabled(*control) ? control : nullptr;
}

static int32_t Press(WindowControls* controls, const WindowInput& input) {
  ControlRecord* control = LiveControlAt(controls, input.x, input.y);
  // Alt held for a click was used with it: its release opens no bar.
  Controls.altAlone = 0;
  if (input.button != 1) {
    const Control id = control != nullptr ? control->id : 0;
    if (OpenContextMenuByPress(controls, control, input) != 0) return 1;
    return FindControl(id) != nullptr ? 1 : 0;
  }
  if (control == nullptr) {
    if (controls->ringShown != 0) SetFocus(controls, controls->focus, 0);
    return 0;
  }
  const uint32_t now = SysMilliseconds();
  ControlMouse mouse = LocalMouse(*control, input);
  if (Controls.lastClick == control->id && now - Controls.lastClickTime < DoubleClickMs) {
    mouse.clicks = 2;
    Controls.lastClick = 0;
  } else {
    Controls.lastClick = control->id;
    Controls.lastClickTime = now;
  }
  if (CanFocus(control) && KindOf(control->type)->pressKeepsFocus == 0) {
    SetFocus(controls, control->id, 0);
  } else if (controls->ringShown != 0) {
    SetFocus(controls, controls->focus, 0);
  }
  controls->pressed = control->id;
  MarkDirty(control);
  SendMouse(control, mouse);
  return 1;
}

static int32_t Release(WindowControls* controls, const WindowInput& input) {
  ControlRecord* control = FindControl(controls->pressed);
  if (input.button != 1 && controls->menuPress != 0) {
    controls->menuPress = 0;
    return 1;
  }
  if (input.button != 1) return control != nullptr || LiveControlAt(controls, input.x, input.y);
  controls->pressed = 0;
  if (control == nullptr) return 0;
  MarkDirty(control);
  SendMouse(control, LocalMouse(*control, input));
  return 1;
}

// While a press holds, only the control that took it can be hot.
static int32_t Motion(WindowControls* controls, const WindowInput& input) {
  ControlRecord* under = LiveControlAt(controls, input.x, input.y);
  ControlRecord* pressed = FindControl(controls->pressed);
  if (pressed == nullptr) {
    SetHot(controls, under != nullptr ? under->id : 0);
    return 0;
  }
  SetHot(controls, under == pressed ? pressed->id : 0);
  // Sent even when the pointer has left the control, so a drag goes on; its local coordinates may
  // then be negative.
  SendMouse(pressed, LocalMouse(*pressed, input));
  return 1;
}

static int32_t Wheel(WindowControls* controls, const WindowInput& input) {
  ControlRecord* under = LiveControlAt(controls, input.x, input.y);
  if (under == nullptr) return 0;
  // The wheel goes to the control under the pointer, not the focused one, and is left to the
  // program unless that control used it.
  return SendMouse(under, LocalMouse(*under, input));
}

// Ctrl+Tab turned the windows before the frame routed its keys (see
// CycleWindowsByKeys); here it is only taken away from the program.
static int32_t Navigate(WindowControls* controls, int32_t scanCode) {
  if (scanCode != KeyTab || Controls.navKeysOff != 0) return 0;
  const int32_t forward = (HeldModifiers() & ModShift) == 0 ? 1 : 0;
  if ((HeldModifiers() & ModCtrl) == 0) {
    SetFocus(controls, NextInTabOrder(controls, controls->focus, forward), 1);
  }
  return 1;
}

// An arrow the focused control did not use, without modifiers, moves the
// focus to the nearest control that way; with none that way the program
// has the key.
static int32_t MoveByArrow(ScreenWindow* window, int32_t scanCode) {
  WindowControls* controls = ControlsOf(window);
  if (controls == nullptr || controls->focus == 0 || Controls.navKeysOff != 0 ||
      HeldModifiers() != 0) {
    return 0;
  }
  const int32_t dx = scanCode == KeyLeft ? -1 : (scanCode == KeyRight ? 1 : 0);
  const int32_t dy = scanCode == KeyUp ? -1 : (scanCode == KeyDown ? 1 : 0);
  if (dx == 0 && dy == 0) return 0;
  const Control next = NearestInDirection(controls, controls->focus, dx, dy, 0);
  if (next == 0) return 0;
  SetFocus(controls, next, 1);
  return 1;
}

// It reads the whole stream ahead of the routing, so it follows the
// modifiers on a copy of its own.
void CycleWindowsByKeys() {
  // While the keys carry an item, Ctrl+Tab walks its targets instead.
  if (Controls.navKeysOff != 0 || DragOwnsKeys() != 0) return;
  int32_t keys = Controls.modifierKeys;
  InputKeyEvent event;
  for (int32_t i = 0; InputGetKeyEvent(i, &event) != 0; ++i) {
    const int32_t held = ModifiersOf(keys);
    if (IsModifier(event.scanCode) && event.kind != KeyEventRepeat) {
      FollowModifier(&keys, event.scanCode, event.kind == KeyEventDown);
    } else if (event.scanCode == KeyTab && event.kind != KeyEventUp && (held & ModCtrl) != 0) {
      CycleWindows((held & ModShift) == 0 ? 1 : 0);
      Controls.usedKeys = 1;
    }
  }
}

// F10 opens the window's menu bar, and so does Alt pressed and let go with
// no other key or click between. An Alt let go because the desktop took the
// focus (its own Alt+Tab) was used with a key the program never saw.
static bool OpensBar(const WindowInput& input) {
  const bool alt = input.scanCode == KeyLeftAlt || input.scanCode == KeyRightAlt;
  if (input.type == WindowEventKeyDown && input.repeat == 0) {
    Controls.altAlone = alt ? 1 : 0;
    return input.scanCode == KeyF10;
  }
  if (input.type != WindowEventKeyUp || !alt || Controls.altAlone == 0) return false;
  Controls.altAlone = 0;
  return InputHasFocus() != 0;
}

static int32_t Key(WindowControls* controls, const WindowInput& input) {
  // The modifiers are followed while popups take the keys too, so that
  // none stays held after them.
  const bool modifier = input.type != WindowEventText && IsModifier(input.scanCode);
  if (modifier && input.type != WindowEventKeyUp) {
    FollowModifier(&Controls.modifierKeys, input.scanCode, true);
  } else if (modifier) {
    FollowModifier(&Controls.modifierKeys, input.scanCode, false);
  }
  if (PopupKey(input) != 0) return 1;
  const bool bar = OpensBar(input);
  if (DragKey(controls, input, HeldModifiers()) != 0) return 1;
  if (OpenContextMenuByKey(controls, input) != 0) return 1;
  if (bar && OpenWindowBar(controls) != 0) return 1;
  if (modifier || input.type == WindowEventKeyUp) return 0;
  if (input.type == WindowEventKeyDown && Navigate(controls, input.scanCode) != 0) return 1;
  ControlRecord* focused = FindControl(controls->focus);
  if (focused == nullptr || !CanFocus(focused)) return 0;
  // The key may run the program's callback, which may remove controls, close
  // the window or take its layer away: only the window is kept across it,
  // and it stays allocated while its input is routed.
  ScreenWindow* window = controls->window;
  if ((SendKey(focused, input, HeldModifiers()) & ControlUsed) != 0) return 1;
  return input.type == WindowEventKeyDown ? MoveByArrow(window, input.scanCode) : 0;
}

int32_t RouteControlInput(WindowControls* controls, const WindowInput& input) {
  if (controls == nullptr) return 0;
  // A press on a drag source may become a drag, whose mouse is then its own.
  if (DragMouseInput(controls, input) != 0) return 1;
  switch (input.type) {
    case WindowEventPress:
      return Press(controls, input);
    case WindowEventRelease:
      return Release(controls, input);
    case WindowEventMotion:
    case WindowEventMouseEnter:
      return Motion(controls, input);
    case WindowEventMouseLeave:
      SetHot(controls, 0);
      return 0;
    case WindowEventWheel:
      return Wheel(controls, input);
    case WindowEventKeyDown:
    case WindowEventKeyUp:
    case WindowEventText: {
      const int32_t used = Key(controls, input);
      if (used != 0) Controls.usedKeys = 1;
      return used;
    }
    case WindowEventActivated:
    case WindowEventDeactivated: {
      ControlRecord* focused = FindControl(controls->focus);
      if (focused != nullptr) MarkDirty(focused);
      return 0;
    }
    default:
      return 0;
  }
}
