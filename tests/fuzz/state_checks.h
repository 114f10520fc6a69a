// Invariants of the manager's state, shared by the fuzzer and the soak
// benchmark. Each check reports every broken rule through the given callback;
// the fuzzer aborts there, the benchmark counts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "vantrel/vantrel_internal.h"

using ViolationReport = void (*)(const char* what);

inline bool Listed(const ScreenWindow* window) {
  for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
    if (Manager.windows.slots[i] == window) return true;
  }
  return false;
}

// Between two calls no event waits and no closed window waits to be freed;
// whatever the manager holds on to for input is a window in the list; the
// close box looks pressed only while the active window's is held; only
// windows with a title bar are rolled up.
//
// A drag holds exactly one window, listed and shown, and a close box is held
// only on the active window.
inline void CheckWindowEvents(const std::vector<ScreenWindow*>& open, ViolationReport report) {
  const auto& e = Manager.events;
  if (e.count != 0 || e.collecting != 0 || e.handlerDepth != 0) report("events left over");
  if (e.closed != nullptr) report("a closed window was not freed");
  if (e.capture != nullptr && !Listed(e.capture)) report("the capture is not a listed window");
  if ((e.capture == nullptr) != (e.captureButtons == 0)) report("capture and its buttons disagree");
  if (e.keyTarget != nullptr && !Listed(e.keyTarget)) report("the key target is not listed");
  if (e.wheelTarget != nullptr && !Listed(e.wheelTarget)) report("the wheel target is not listed");
  if (Manager.click.window != nullptr && !Listed(Manager.click.window))
    report("the last title bar click names a window not in the list");
  const auto& m = Manager.mouse;
  if ((m.dragMode == DragNone) != (m.grabbed == nullptr))
    report("a drag without a window, or a window held without a drag");
  if (m.grabbed != nullptr && !Listed(m.grabbed)) report("the dragged window is not listed");
  if (m.grabbed != nullptr && (m.grabbed->state & StateHidden) != 0)
    report("a hidden window is dragged");
  if (m.dragMode == DragCloseBox && m.grabbed != Manager.windows.active)
    report("a close box held on a window that is not active");
  if (m.hotCloseBox != nullptr && !Listed(m.hotCloseBox))
    report("the close box under the mouse is not a listed window's");
  for (const ScreenWindow* w : open) {
    const bool held = m.dragMode == DragCloseBox && w == m.grabbed;
    if ((w->state & StateCloseBoxDown) != 0 && !held) report("a close box looks pressed unheld");
    if ((w->state & StateCollapsed) != 0 && (w->state & StateTitleBar) == 0)
      report("a window without a title bar is rolled up");
    if ((w->state & StateClosed) != 0) report("a listed window is marked closed");
  }
}

// The list holds exactly the open windows, each once; the active window is
// one of them; the left button's state machine is in a reachable state; the
// cursor is one of the manager's own; topmost windows lie above all others
// and modal ones above them, the highest shown one active; and the state
// kept for window events is sound.
inline void CheckManagerState(const std::vector<ScreenWindow*>& open, ViolationReport report) {
  const auto& list = Manager.windows;
  if ((list.slots == nullptr) != (list.capacity == 0)) report("list storage and capacity disagree");
  int64_t filled = 0;
  for (int32_t i = 0; i < list.capacity; ++i) filled += list.slots[i] != nullptr ? 1 : 0;
  // The bands from the bottom: plain windows, topmost ones, modal ones.
  int32_t band = 0;
  for (int32_t i = 0; i < list.capacity; ++i) {
    const ScreenWindow* w = list.slots[i];
    if (w == nullptr) continue;
    if (StackBand(w) < band) {
      report("a window lies above one of a higher band (topmost, modal)");
      break;
    }
    band = StackBand(w);
  }
  // The highest shown modal window holds the activation.
  for (int32_t i = list.capacity - 1; i >= 0; --i) {
    const ScreenWindow* w = list.slots[i];
    if (w == nullptr || (w->state & StateHidden) != 0) continue;
    if ((w->state & StateModal) != 0 && w != list.active)
      report("a shown modal window is on top but not active");
    break;
  }
  if (filled != static_cast<int64_t>(open.size()))
    report("the list does not hold exactly the open windows");
  for (const ScreenWindow* w : open) {
    int32_t seen = 0;
    for (int32_t i = 0; i < list.capacity; ++i) seen += list.slots[i] == w ? 1 : 0;
    if (seen != 1) report("an open window is not in the list exactly once");
  }
  if (list.active != nullptr) {
    bool found = false;
    for (int32_t i = 0; i < list.capacity && !found; ++i) found = list.slots[i] == list.active;
    if (!found) report("the active window is not in the list");
  }
  const auto& m = Manager.mouse;
  if (m.leftHeld == 0 && m.dragMode != DragNone) report("a drag mode without the left button");
  if (m.leftHeld != 0 && m.leftHeld != 1) report("the left button's state is neither 0 nor 1");
  const bool knownMode = m.dragMode == DragNone || m.dragMode == DragMove ||
                         m.dragMode == DragCloseBox || IsBorderDrag(m.dragMode);
  if (!knownMode) report("an unknown drag mode");
  CheckWindowEvents(open, report);
  const auto& c = Manager.cursors;
  const CursorSprite* const cursors[] = {c.arrow,    c.sizeWE, c.sizeNS, c.sizeNWSE,
                                         c.sizeNESW, c.iBeam,  c.no};
  if (c.current != nullptr &&
      std::find(std::begin(cursors), std::end(cursors), c.current) == std::end(cursors))
    report("the cursor is none of the manager's cursors");
  for (const ScreenWindow* w : open) {
    if (int64_t{w->x} + w->outerWidth > INT32_MAX || int64_t{w->y} + w->outerHeight > INT32_MAX)
      report("a window's far edge leaves the int32 range");
    const int64_t frame = 2 * int64_t{FrameInset(w)};
    if (w->outerWidth != w->clientWidth + frame ||
        w->outerHeight != w->clientHeight + frame + TitleHeight(w))
      report("a window's outer size is not its client area, frame and title bar");
  }
}

// What a frame may change: taken before it, compared after it.
struct FrameSnapshot {
  struct Place {
    const ScreenWindow* window;
    int32_t x, y;
  };
  std::vector<Place> places;
  const ScreenWindow* grabbed;
  int32_t leftHeld;
  int32_t dragMode;
};

inline FrameSnapshot TakeFrameSnapshot() {
  FrameSnapshot s{{}, Manager.mouse.grabbed, Manager.mouse.leftHeld, Manager.mouse.dragMode};
  for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
    const ScreenWindow* w = Manager.windows.slots[i];
    if (w != nullptr) s.places.push_back({w, w->x, w->y});
  }
  return s;
}

// A frame moves a window only while it drags the one its press took,
// whichever window is active: by the title bar anywhere, by an edge or
// corner only along the axes where it moves the left or top edge. A frame
// whose read took button changes may press, drag and let go within itself,
// on any window, so only frames without them are checked.
inline void CheckFrameMoves(const FrameSnapshot& before, ViolationReport report) {
  if (InputMouseChangeCount() != 0) return;
  for (const FrameSnapshot::Place& p : before.places) {
    if (!Listed(p.window)) continue;  // closed in the frame: freed, not to be read
    const bool movedX = p.window->x != p.x;
    const bool movedY = p.window->y != p.y;
    if (!movedX && !movedY) continue;
    if (before.leftHeld == 0 || p.window != before.grabbed) {
      report("a frame moved a window that was not being dragged");
      continue;
    }
    const int32_t mode = before.dragMode;
    const bool leftEdge =
        mode == DragBorderLeft || mode == DragBorderTopLeft || mode == DragBorderBottomLeft;
    const bool topEdge =
        mode == DragBorderTop || mode == DragBorderTopLeft || mode == DragBorderTopRight;
    const bool allowed =
        mode == DragMove || ((leftEdge || !movedX) && (topEdge || !movedY) && IsBorderDrag(mode));
    if (!allowed) report("a frame moved a window in a way its drag does not");
  }
}
