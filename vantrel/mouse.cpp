#include <algorithm>

#include "vantrel/theme.h"
#include "vantrel/vantrel_internal.h"

static constexpr int32_t WheelAwayHz = 800;
static constexpr int32_t WheelTowardsHz = 1000;
static constexpr int32_t WheelBeepMs = 50;
static constexpr int64_t WheelBeepsPerSecond = 1000 / WheelBeepMs;

static void GrabAt(ScreenWindow* window, int32_t x, int32_t y, int32_t mode) {
  Manager.mouse.grabOffsetX = x - window->x;
  Manager.mouse.grabOffsetY = y - window->y;
  Manager.mouse.dragMode = mode;
  Manager.mouse.grabbed = window;
  Manager.mouse.grabX = window->x;
  Manager.mouse.grabY = window->y;
  Manager.mouse.grabWidth = window->outerWidth;
  Manager.mouse.grabHeight = window->outerHeight;
}

// A held close box shows raised again whatever ended the hold: a roll-up or a
// hide keeps the window's picture.
void EndDrag() {
  if (Manager.mouse.dragMode == DragCloseBox) ReleaseCloseBox(false);
  Manager.mouse.dragMode = DragNone;
  Manager.mouse.grabbed = nullptr;
  Manager.cursors.current = Manager.cursors.arrow;
}

void EndDragOf(const ScreenWindow* window) {
  if (window != nullptr && window == Manager.mouse.grabbed) EndDrag();
}

static int32_t BorderSide(int32_t base, CursorSprite* cursor, int32_t side) {
  if (base != 0) Manager.cursors.current = cursor;
  return base + side;
}

// The border bands are as wide as the frame; a sizeable window's keep a grip
// of two pixels however thin a theme makes its frame.
static constexpr int32_t SizeableGrip = 2;

static int32_t BandWidth(const ScreenWindow* window) {
  const int32_t frame = Manager.frameWidth;
  return (window->state & StateSizeable) != 0 ? std::max(frame, SizeableGrip) : frame;
}

// A corner grip is the part of the border bands this close to a corner, so
// that it is not a target of four pixels; with wide bands, as far as they go.
static constexpr int32_t CornerReach = 8;

// The corner the point lies on, as its drag code, for a sizeable window that
// resizes by its corners and is not rolled up; 0 elsewhere.
static int32_t CornerAt(const ScreenWindow* window, int32_t x, int32_t y) {
  constexpr uint32_t both = StateSizeable | StateSizeCorners;
  if ((window->state & both) != both || (window->state & StateCollapsed) != 0) return 0;
  const int64_t left = window->x;
  const int64_t top = window->y;
  const int64_t right = left + window->outerWidth;
  const int64_t bottom = top + window->outerHeight;
  const int32_t band = BandWidth(window);
  const int32_t reach = std::max(band, CornerReach);
  const bool onBand = x < left + band || x > right - band || y < top + band || y > bottom - band;
  const bool nearLeft = x < left + reach;
  const bool nearTop = y < top + reach;
  if (!onBand || !(nearLeft || x > right - reach) || !(nearTop || y > bottom - reach)) return 0;
  // The bands come first, as the sides test them: left before right, top before bottom.
  const bool west = x < left + band || (x <= right - band && nearLeft);
  const bool north = y < top + band || (y <= bottom - band && nearTop);
  if (north) return west ? DragBorderTopLeft : DragBorderTopRight;
  return west ? DragBorderBottomLeft : DragBorderBottomRight;
}

static CursorSprite* CornerCursor(int32_t corner) {
  const bool falling = corner == DragBorderTopLeft || corner == DragBorderBottomRight;
  return falling ? Manager.cursors.sizeNWSE : Manager.cursors.sizeNESW;
}

// Edges in 64 bits: a window may reach past the ends of the int32 range.
int32_t HitTestBorder(ScreenWindow* window, int32_t x, int32_t y) {
  if (window == nullptr || !HasFrame(window)) return 0;
  const int32_t base = (window->state & StateSizeable) != 0 ? 10 : 0;
  const int32_t corner = CornerAt(window, x, y);
  if (corner != 0) {
    Manager.cursors.current = CornerCursor(corner);
    return corner;
  }
  // A rolled-up window keeps its height: its top and bottom are plain frame.
  const int32_t vertical = (window->state & StateCollapsed) != 0 ? 0 : base;
  const int64_t left = window->x;
  const int64_t top = window->y;
  const int32_t band = BandWidth(window);
  if (x < left + band) return BorderSide(base, Manager.cursors.sizeWE, 4);
  if (x > left + window->outerWidth - band) return BorderSide(base, Manager.cursors.sizeWE, 2);
  if (y < top + band) return BorderSide(vertical, Manager.cursors.sizeNS, 1);
  if (y > top + ShownHeight(window) - band) return BorderSide(vertical, Manager.cursors.sizeNS, 3);
  return 0;
}

void PressOnWindow(ScreenWindow* window, int32_t x, int32_t y) {
  if (window == nullptr) return;
  if (HasFrame(window)) {
    const int32_t code = HitTestBorder(window, x, y);
    if (IsBorderDrag(code)) {
      GrabAt(window, x, y, code);
      return;
    }
    if (code != 0) return;  // a plain frame only activates
  }
  if (OnCloseBox(window, x, y)) {
    GrabAt(window, x, y, DragCloseBox);
    PressCloseBox(window);
    return;
  }
  // The row just below the bar, the client area's top row, counts as bar.
  const bool onTitleBar =
      int64_t{y} <= int64_t{window->y} + FrameInset(window) + TitleHeight(window);
  if (!HasTitleBar(window) || !onTitleBar) return;
  // The second press of a double click rolls the window up and still takes
  // hold of its title bar.
  NoteTitleBarPress(window, x, y);
  GrabAt(window, x, y, DragMove);
}

// The window the press grabbed follows, whichever window the program raised
// or opened since.
static void FollowMouse() {
  ScreenWindow* window = Manager.mouse.grabbed;
  if (window == nullptr) return;
  if (Manager.mouse.dragMode == DragMove) {
    PlaceWindow(window, Manager.mouse.x - Manager.mouse.grabOffsetX,
                Manager.mouse.y - Manager.mouse.grabOffsetY);
  } else if (IsBorderDrag(Manager.mouse.dragMode)) {
    ResizeByBorder();
  } else if (Manager.mouse.dragMode == DragCloseBox) {
    FollowCloseBox();
  }
}

static void TakePress(ScreenWindow* hit) {
  Manager.mouse.leftHeld = 1;
  if (hit == nullptr) {
    if (Manager.windows.active != nullptr) ActivateScreenWindow(nullptr);
  } else if (hit == Manager.windows.active) {
    PressOnWindow(hit, Manager.mouse.x, Manager.mouse.y);
  } else if (ActivateScreenWindow(hit) == hit) {
    PressOnWindow(hit, Manager.mouse.x, Manager.mouse.y);
  }
}

// Only the left button let go over the close box closes; a right press that
// ends the hold cancels it.
static void TakeRelease(bool left) {
  if (Manager.mouse.dragMode == DragCloseBox)
    ReleaseCloseBox(!left && OnCloseBox(Manager.mouse.grabbed, Manager.mouse.x, Manager.mouse.y));
  EndDrag();
  Manager.mouse.leftHeld = 0;
}

static void AdvanceLeftButton(bool left, bool right, ScreenWindow* hit) {
  const bool leftAlone = left && !right;
  if (leftAlone && Manager.mouse.leftHeld != 0) {
    FollowMouse();
  } else if (leftAlone) {
    TakePress(hit);
  } else if (Manager.mouse.leftHeld != 0) {
    // The motion read with the release still counts: the window ends where the
    // button was let go, not one frame short of it.
    FollowMouse();
    TakeRelease(left);
  }
}

// A frame sounds at most a second of beeps; queued tones also stop once a
// second of them waits, so a long burst costs no more than that. The notches
// past it still count for the window that uses them.
void SoundWheel(int32_t notches) {
  if (notches == 0 || Manager.wheelBeeps == WheelBeepsOff) return;
  const int32_t frequency = notches > 0 ? WheelAwayHz : WheelTowardsHz;
  const int64_t count =
      std::min(notches > 0 ? int64_t{notches} : -int64_t{notches}, WheelBeepsPerSecond);
  const bool queued = Manager.wheelBeeps == WheelBeepsQueued;
  for (int64_t i = 0; i < count; ++i) {
    if (!queued) Beep(frequency, WheelBeepMs);
    if (queued && BeepQueued(frequency, WheelBeepMs) == 0) return;
  }
}

int32_t SetWheelBeeps(int32_t mode) {
  if (mode != WheelBeepsWait && mode != WheelBeepsQueued && mode != WheelBeepsOff) return 0;
  Manager.wheelBeeps = mode;
  return 1;
}

// Over a client area the layer above may choose: an I-beam over a text
// field. A code it does not know leaves the arrow.
static void AskLayerForCursor(ScreenWindow* hit) {
  int32_t clientX = 0;
  int32_t clientY = 0;
  if (!ClientPointOf(hit, Manager.mouse.x, Manager.mouse.y, &clientX, &clientY)) return;
  CursorSprite** chosen = CursorSlot(CallLayerCursor(hit, clientX, clientY));
  if (chosen != nullptr) Manager.cursors.current = *chosen;
}

static void ChooseCursor(ScreenWindow* hit) {
  if (Manager.mouse.leftHeld != 0 || Manager.mouse.rightHeld != 0) return;
  if (Manager.screenLayer.tookLast != 0) {
    CursorSprite** chosen = CursorSlot(ScreenLayerCursor(Manager.mouse.x, Manager.mouse.y));
    Manager.cursors.current = chosen != nullptr ? *chosen : Manager.cursors.arrow;
    return;
  }
  if (hit == nullptr) {
    Manager.cursors.current = Manager.cursors.background;
    return;
  }
  Manager.cursors.current = Manager.cursors.arrow;
  if (HitTestBorder(hit, Manager.mouse.x, Manager.mouse.y) == 0) AskLayerForCursor(hit);
}

// A step the layer over the windows took: a drag of the manager's ends as
// a release would, and the windows hear only that the mouse left them.
static ScreenWindow* TakenStep(int32_t x, int32_t y, int32_t buttons) {
  AdvanceLeftButton(false, false, nullptr);
  Manager.mouse.rightHeld = 0;
  PostMouseStep(nullptr, x, y, buttons, true);
  return nullptr;
}

// One step of the buttons at one place: a button change taken with the read,
// or the read's own position and buttons. The hit is taken before anything
// moves in the step; while a modal window is shown, a window under it is
// no hit, as if the step fell on nothing.
static ScreenWindow* StepMouse(int32_t x, int32_t y, int32_t buttons, int32_t notches) {
  Manager.mouse.x = x;
  Manager.mouse.y = y;
  Manager.screenLayer.tookLast = ScreenLayerTakesMouse(x, y, buttons, notches) ? 1 : 0;
  if (Manager.screenLayer.tookLast != 0) return TakenStep(x, y, buttons);
  const bool left = (buttons & 1) != 0;
  const bool right = (buttons & 2) != 0;
  ScreenWindow* hit = ReachableAt(x, y);
  const bool dragging = Manager.mouse.dragMode != DragNone;
  AdvanceLeftButton(left, right, hit);
  Manager.mouse.rightHeld = right && !left ? 1 : 0;
  PostMouseStep(hit, x, y, buttons, dragging || Manager.mouse.dragMode != DragNone);
  return hit;
}

// Every button change since the previous frame acts at the place it happened,
// in order, so a click between two frames and a drag within one count as
// they would over several frames.
void ProcessMouse() {
  Manager.events.wheel = 0;
  Manager.events.frameTookButton = 0;
  Manager.mouse.valid = InputReadMouse();
  if (Manager.mouse.valid == 0) {
    FollowHotCloseBox(nullptr);
    return LeaveHover();
  }
  Manager.frameTime = SysMilliseconds();
  InputMouseChange change;
  for (int32_t i = 0; InputGetMouseChange(i, &change) != 0; ++i)
    StepMouse(UiUnitOfPixel(change.x), UiUnitOfPixel(change.y), change.buttons, 0);
  const int32_t buttons = (InputMouseButton(1) != 0 ? 1 : 0) | (InputMouseButton(2) != 0 ? 2 : 0);
  const int32_t notches = InputMouseWheel();
  ScreenWindow* hit =
      StepMouse(UiUnitOfPixel(InputMouseX()), UiUnitOfPixel(InputMouseY()), buttons, notches);
  // The notches beep in the routing step, unless the window under the mouse
  // uses them or the layer over the windows took them.
  Manager.events.wheel = Manager.screenLayer.tookLast != 0 ? 0 : notches;
  Manager.events.wheelTarget = IsOpen(hit) ? hit : nullptr;  // a repaint may have closed it
  ChooseCursor(hit);
  FollowHotCloseBox(hit);
}
