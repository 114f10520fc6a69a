// Windows found by name or caption, controls by caption, and where on the
// screen a click on a control lands.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "testkit/kit_internal.h"
#include "vantrel/layer.h"
#include "vantrel/theme.h"

namespace {

// Gives an empty string in place of a null title, so that the result can go straight to a %s in a
// message.
const char* Caption(const ScreenWindow* window) {
  const char* title = GetWindowTitle(window);
  return title != nullptr ? title : "";
}

constexpr const char* KindNames[] = {"control",      "label",      "button",       "check box",
                                     "radio button", "slider",     "text field",   "text view",
                                     "list box",     "scroll bar", "progress bar", "image"};

// How a message names a control: by its caption when its kind has one.
const char* Describe(Control control, char* buffer, size_t size) {
  const int32_t type = GetControlType(control);
  // The type code is the index into KindNames, so the table must keep the order of the codes up to
  // ControlImage. A code outside that range reads entry 0, the plain "control".
  const char* kind = KindNames[type >= 0 && type <= ControlImage ? type : 0];
  if (type >= ControlLabel && type <= ControlRadio) {
    std::snprintf(buffer, size, "the %s \"%s\"", kind, GetControlText(control));
  } else {
    // Kinds outside the label to radio range are told apart by the control's number instead of a
    // caption.
    std::snprintf(buffer, size, "the %s %u", kind, control);
  }
  return buffer;
}

// How many shown windows GetStackedWindow gives, the top one last.
int32_t StackedCount() {
  int32_t count = 0;
  while (GetStackedWindow(count) != nullptr) ++count;
  return count;
}

// Where the part of a rectangle on the screen lies, end exclusive.
struct Span {
  int64_t x0, y0, x1, y1;
};

// Spans that do not meet give an end at or before the start: 0 to 10 cut with 20 to 30 gives 20 to
// 10. Nothing is clamped here, so the caller must test for an empty result.
Span Cut(Span a, Span b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The client area and the control on the screen.
Span ShownPart(ScreenWindow* window, const ControlRect& r) {
  int32_t originX = 0, originY = 0;
  GetWindowClientOrigin(window, &originX, &originY);
  const int64_t left = int64_t{GetWindowX(window)} + originX;
  const int64_t top = int64_t{GetWindowY(window)} + originY;
  const Span client = {left, top, left + GetWindowClientWidth(window),
                       top + GetWindowClientHeight(window)};
  const Span control = {left + r.x, top + r.y, left + r.x + r.width, top + r.y + r.height};
  const Span screen = {0, 0, GetUiScreenWidth(), GetUiScreenHeight()};
  return Cut(Cut(client, control), screen);
}

// Reports only the first reason that applies, from the control outward to its window, and leaves
// success for the caller to report.
bool Shows(Control control, ScreenWindow* window, const char* name) {
  if (IsControlHidden(control)) {
    kit::Fail("%s is hidden", name);
  } else if (IsWindowHidden(window)) {
    kit::Fail("the window of %s is hidden", name);
  } else if (IsWindowCollapsed(window)) {
    kit::Fail("the window of %s is rolled up", name);
  } else {
    return true;
  }
  return false;
}

// The window whose caption it is, when exactly one open window has it.
ScreenWindow* WindowByCaption(const char* caption) {
  ScreenWindow* found = nullptr;
  int32_t count = 0;
  for (int32_t i = 0; ScreenWindow* window = GetOpenScreenWindow(i); ++i) {
    const char* title = GetWindowTitle(window);
    if (title != nullptr && std::strcmp(title, caption) == 0) {
      found = window;
      ++count;
    }
  }
  if (count == 0) kit::Fail("no window has the name or caption \"%s\"", caption);
  // A shared caption is refused rather than settled by the order of the windows, so a test cannot
  // act on the wrong one unnoticed.
  if (count > 1)
    kit::Fail("%d windows have the caption \"%s\": name the one meant", count, caption);
  return count == 1 ? found : nullptr;
}

}  // namespace

ScreenWindow* TestKitFindWindow(const char* nameOrCaption) {
  if (!kit::CanAct()) return nullptr;
  if (nameOrCaption == nullptr) {
    kit::Fail("no name or caption to look for: null");
    return nullptr;
  }
  // A name wins over a caption: captions are compared only when no window has the name, so the
  // check for duplicates does not apply to a name that matches.
  ScreenWindow* window = FindScreenWindow(nameOrCaption);
  if (window == nullptr) window = WindowByCaption(nameOrCaption);
  if (window != nullptr) kit::Succeed();
  return window;
}

Control TestKitFindControl(ScreenWindow* window, const char* caption) {
  if (!kit::CanAct()) return 0;
  if (caption == nullptr) return kit::Fail("no caption to look for: null");
  if (window != nullptr) {
    const Control control = FindControlByCaption(window, caption);
    if (control != 0) {
      kit::Succeed();
      return control;
    }
    return kit::Fail("no control of the window \"%s\" has the caption \"%s\"", Caption(window),
                     caption);
  }
  // The top window is last in the stack, so counting down lets the topmost window holding the
  // caption win when several do.
  for (int32_t i = StackedCount() - 1; i >= 0; --i) {
    const Control control = FindControlByCaption(GetStackedWindow(i), caption);
    if (control != 0) {
      kit::Succeed();
      return control;
    }
  }
  return kit::Fail("no control of a shown window has the caption \"%s\"", caption);
}

// Writes x and y only when every check has passed; on failure they keep what the caller had in
// them.
int32_t TestKitControlPoint(Control control, int32_t* x, int32_t* y) {
  if (!kit::CanAct()) return 0;
  ScreenWindow* window = GetControlWindow(control);
  if (window == nullptr) return kit::Fail("%u is no control", control);
  if (x == nullptr || y == nullptr) return kit::Fail("no place for the point: null");
  char name[128];
  Describe(control, name, sizeof name);
  if (!Shows(control, window, name)) return 0;
  ControlRect r = {};
  GetControlRect(control, &r);
  const Span shown = ShownPart(window, r);
  if (shown.x0 >= shown.x1 || shown.y0 >= shown.y1)
    return kit::Fail("nothing of %s shows on the screen", name);
  // The end is exclusive, hence the minus 1: a span from 10 to 20 gives 10 + 9 / 2 = 14, and one a
  // single pixel wide gives that pixel. The span was cut to the screen and is not empty, so the
  // result fits int32_t.
  const int32_t px = static_cast<int32_t>(shown.x0 + (shown.x1 - shown.x0 - 1) / 2);
  const int32_t py = static_cast<int32_t>(shown.y0 + (shown.y1 - shown.y0 - 1) / 2);
  // The middle of the visible part can still lie under another window, which would take the click
  // instead.
  ScreenWindow* over = GetScreenWindowAtPoint(px, py);
  if (over != window) {
    return kit::Fail("the window \"%s\" covers %s at (%d, %d)", Caption(over), name, px, py);
  }
  *x = px;
  *y = py;
  return kit::Succeed();
}

int32_t TestKitClickControl(Control control) {
  int32_t x = 0, y = 0;
  // The failure was already reported with its reason, so nothing is added here.
  if (TestKitControlPoint(control, &x, &y) == 0) return 0;
  return TestKitClick(x, y, 1);
}

int32_t TestKitClickCaption(ScreenWindow* window, const char* caption) {
  const Control control = TestKitFindControl(window, caption);
  return control != 0 ? TestKitClickControl(control) : 0;
}
