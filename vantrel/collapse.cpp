#include "vantrel/vantrel_internal.h"

// Rolling a window up to its title bar. The picture keeps its full height and
// the client area in it; only the point test, the drawing and the frame's
// bands follow the rolled-up height.

// Two presses on the same title bar this close in time and place make a
// double click.
static constexpr uint32_t DoubleClickMs = 500;
static constexpr int64_t DoubleClickSlack = 4;

void CollapseWindow(ScreenWindow* window, int32_t collapse) {
  const bool changed = (IsWindowCollapsed(window) != 0) != (collapse != 0);
  SetStateBits(window, StateCollapsed, collapse != 0);
  // A drag of the edges, or a press held on the client area, belonged to the
  // height that changed; a window rolled up is let go whatever held it.
  if (changed && (collapse != 0 || IsBorderDrag(Manager.mouse.dragMode))) EndDragOf(window);
  if (Manager.events.capture == window) {
    Manager.events.capture = nullptr;
    Manager.events.captureButtons = 0;
  }
  if (!changed) return;
  NoteLayoutChange(window);
  PostWindowEvent(window, MakeEvent(collapse != 0 ? WindowEventCollapsed : WindowEventExpanded));
}

int32_t CollapseScreenWindow(ScreenWindow* window, int32_t collapse) {
  if (!IsOpen(window) || !HasTitleBar(window)) return 0;
  CollapseWindow(window, collapse);
  SettleWindows();
  return 1;
}

int32_t IsWindowCollapsed(const ScreenWindow* window) {
  return window != nullptr && (window->state & StateCollapsed) != 0 ? 1 : 0;
}

static int64_t Distance(int32_t a, int32_t b) {
  const int64_t d = int64_t{a} - b;
  return d < 0 ? -d : d;
}

// NOTE: presses taken from one read share the frame's time, so a double click
// that falls inside one slow frame still counts.
void NoteTitleBarPress(ScreenWindow* window, int32_t x, int32_t y) {
  if ((window->state & StateCollapsible) == 0) return;
  auto& click = Manager.click;
  const bool second = click.window == window && Manager.frameTime - click.time <= DoubleClickMs &&
                      Distance(x, click.x) <= DoubleClickSlack &&
                      Distance(y, click.y) <= DoubleClickSlack;
  if (second) {
    click.window = nullptr;
    CollapseScreenWindow(window, IsWindowCollapsed(window) == 0 ? 1 : 0);
    return;
  }
  click = {window, Manager.frameTime, x, y};
}
