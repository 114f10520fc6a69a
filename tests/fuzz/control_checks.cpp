// The controls' invariants the window fuzzer checks: what a control that
// went answers, what a live one holds, the focus, the radio groups, and what
// drawing the controls again may change.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "control_fuzz.h"
#include "controls/control_record.h"
#include "fuzz_run.h"
#include "platform/platform_testing.h"
#include "vantrel/vantrel_internal.h"

// ---- Going ----------------------------------------------------------------------

// A control that went answers 0 to every call, and its handle is never given out again.
void CheckGone(Control control) {
  ControlRect rect;
  const bool answers = GetControlType(control) != 0 || GetControlWindow(control) != nullptr ||
                       GetControlText(control) == nullptr || GetControlText(control)[0] != '\0' ||
                       GetControlNumber(control) != 0 || GetControlValue(control) != 0 ||
                       GetControlLineCount(control) != 0 || GetControlLine(control, 0) == nullptr ||
                       GetControlLine(control, 0)[0] != '\0' ||
                       GetControlRect(control, &rect) != 0 || IsControlEnabled(control) != 0 ||
                       IsControlHidden(control) != 0 || ControlChanged(control) != 0 ||
                       ControlSubmitted(control) != 0 || ControlFocusLost(control) != 0 ||
                       GetControlScroll(control) != 0;
  int32_t width = 0;
  const bool lays = GetControlLayoutBox(control) != 0 || GetControlAnchors(control) != 0 ||
                    GetControlPreferredSize(control, &width, nullptr) != 0 ||
                    GetTreeSelection(control) != 0 || GetTableColumnCount(control) != 0 ||
                    GetTableSortColumn(control) != -1 || GetTableRowAt(control, 0) != -1;
  if (answers || lays) Violation("a control that went still answers");
  const bool changes = SetControlValue(control, 1) != 0 || SetControlNumber(control, 1) != 0 ||
                       SetControlRange(control, 0, 1, 0) != 0 ||
                       SetControlText(control, "x") != 0 || AddControlLine(control, "x") != 0 ||
                       ClearControlLines(control) != 0 || SetControlImage(control, nullptr) != 0 ||
                       SetControlCallback(control, nullptr, nullptr) != 0 ||
                       EnableControl(control, 1) != 0 || HideControl(control, 0) != 0 ||
                       MoveControl(control, 0, 0, 5, 5) != 0 || FocusControl(control) != 0 ||
                       SetControlScroll(control, 1) != 0 || SetControlAnchors(control, 0) != 0 ||
                       AddTreeItem(control, 0, "x") != 0 || AddTableColumn(control, "x", 20) != 0 ||
                       SortTable(control, 0, 0) != 0 || RemoveControl(control) != 0;
  if (changes) Violation("a call changed a control that went");
}

namespace {

// ---- Drawing again -------------------------------------------------------------------

constexpr int64_t ComparedPixels = 1 << 16;  // larger client areas are not compared

// The client area in the pixels of the window's picture, at its scale.
struct ClientPixelsRect {
  GfxTarget target;
  int32_t x0, y0, x1, y1;
};

// A unit's pixel on a picture of q quarters whose last unit reaches its edge.
int32_t PixelOnPicture(int64_t unit, int64_t q, int32_t units, int32_t pixels) {
  return unit >= units ? pixels : static_cast<int32_t>(unit * q / 4);
}

ClientPixelsRect ClientInPixels(ScreenWindow* window, int32_t ox, int32_t oy) {
  const GfxSprite sprite = GetWindowSprite(window);
  const int64_t q = GfxSpriteScale(sprite);
  const int32_t w = GfxSpriteWidth(sprite), h = GfxSpriteHeight(sprite);
  const int32_t pw = GfxSpritePixelWidth(sprite), ph = GfxSpritePixelHeight(sprite);
  return {GfxSpriteTarget(sprite), PixelOnPicture(ox, q, w, pw), PixelOnPicture(oy, q, h, ph),
          PixelOnPicture(int64_t{ox} + GetWindowClientWidth(window), q, w, pw),
          PixelOnPicture(int64_t{oy} + GetWindowClientHeight(window), q, h, ph)};
}

// The two rows and columns of the window's picture round its client area.
std::vector<uint32_t> FramePixels(ScreenWindow* window, int32_t ox, int32_t oy) {
  const ClientPixelsRect c = ClientInPixels(window, ox, oy);
  std::vector<uint32_t> pixels;
  for (int32_t d = 1; d <= 2; ++d) {
    for (int32_t x = c.x0 - d; x < c.x1 + d; ++x) {
      pixels.push_back(GfxReadPixel(c.target, x, c.y0 - d));
      pixels.push_back(GfxReadPixel(c.target, x, c.y1 - 1 + d));
    }
    for (int32_t y = c.y0; y < c.y1; ++y) {
      pixels.push_back(GfxReadPixel(c.target, c.x0 - d, y));
      pixels.push_back(GfxReadPixel(c.target, c.x1 - 1 + d, y));
    }
  }
  return pixels;
}

std::vector<uint32_t> ClientPixels(ScreenWindow* window, int32_t ox, int32_t oy) {
  const ClientPixelsRect c = ClientInPixels(window, ox, oy);
  std::vector<uint32_t> pixels;
  for (int32_t y = c.y0; y < c.y1; ++y) {
    for (int32_t x = c.x0; x < c.x1; ++x) pixels.push_back(GfxReadPixel(c.target, x, y));
  }
  return pixels;
}

// Every control of a window drawn again leaves its frame and title bar as
// they were, wherever the controls lie. When none waited to be drawn and no
// colors changed since they were last drawn again, they draw what they drew
// before: a control that changed without asking to be drawn would show its
// new picture only now. (New colors show as each control is drawn next, and
// the frame of an alternative size paints across the client area.)
}  // namespace

void CheckDrawingAgain(ScreenWindow* window, Run& run) {
  if (run.handlerDepth > 0 || window == nullptr || ClosedInCall(run, window)) return;
  WindowControls* controls = ControlsOf(window);
  int32_t ox = 0;
  int32_t oy = 0;
  if (controls == nullptr || GetWindowClientOrigin(window, &ox, &oy) == 0) return;
  const ClientPixelsRect pixels = ClientInPixels(window, ox, oy);
  const int64_t area = int64_t{pixels.x1 - pixels.x0} * (pixels.y1 - pixels.y0);
  const auto seen = run.controls.colorsDrawn.find(window);
  const bool sameColors =
      (seen != run.controls.colorsDrawn.end() ? seen->second : 0) == run.colorChanges;
  run.controls.colorsDrawn[window] = run.colorChanges;
  const bool altSize = (window->state & StateAltSize) != 0;
  const bool drawn = controls->dirty == 0 && area <= ComparedPixels && sameColors && !altSize;
  const std::vector<uint32_t> frame = FramePixels(window, ox, oy);
  const std::vector<uint32_t> client = drawn ? ClientPixels(window, ox, oy) : frame;
  for (int32_t i = 0; i < controls->count; ++i) MarkDirty(controls->list[i]);
  DrawDirtyControls(controls);
  if (FramePixels(window, ox, oy) != frame)
    Violation("drawing a window's controls changed its frame");
  if (drawn && ClientPixels(window, ox, oy) != client)
    Violation("controls drawn again drew another picture: one changed without being marked");
}

namespace {

constexpr int32_t FieldLongest = 256;  // characters a field may hold, whatever it was asked

// ---- Invariants ------------------------------------------------------------------------

bool ValidUtf8(const char* text, int32_t* codePoints) {
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  *codePoints = 0;
  while (*s != 0) {
    const int32_t length =
        *s < 0x80 ? 1
                  : (*s >= 0xC2 && *s <= 0xDF
                         ? 2
                         : (*s >= 0xE0 && *s <= 0xEF ? 3 : (*s >= 0xF0 && *s <= 0xF4 ? 4 : 0)));
    if (length == 0) return false;
    uint32_t code = length == 1 ? *s : *s & (0x7F >> length);
    for (int32_t i = 1; i < length; ++i) {
      if ((s[i] & 0xC0) != 0x80) return false;
      code = code << 6 | (s[i] & 0x3F);
    }
    static constexpr uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    s += length;
    ++*codePoints;
  }
  return true;
}

// One line of valid UTF-8 without control characters, within its length.
void CheckFieldText(const TrackedControl& t) {
  const char* text = GetControlText(t.id);
  int32_t codePoints = 0;
  if (!ValidUtf8(text, &codePoints)) Violation("a field's text is not valid UTF-8");
  for (const char* c = text; *c != 0; ++c) {
    if (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7F)
      Violation("a field's text holds a control character");
  }
  const int32_t limit = t.option >= 1 && t.option <= FieldLongest ? t.option : FieldLongest;
  if (codePoints > limit) Violation("a field holds more characters than it may");
}

// Valid UTF-8 with no control bytes but newlines, at most 16 MiB; the caret
// on a character's start within it; the top row one of its rows.
void CheckAreaText(const TrackedControl& t) {
  const char* text = GetControlText(t.id);
  int32_t codePoints = 0;
  if (!ValidUtf8(text, &codePoints)) Violation("a text area's text is not valid UTF-8");
  for (const char* c = text; *c != 0; ++c) {
    if ((static_cast<unsigned char>(*c) < 0x20 && *c != '\n') || *c == 0x7F)
      Violation("a text area's text holds a control character");
  }
  const size_t length = std::strlen(text);
  if (length > size_t{16} << 20) Violation("a text area holds more than 16 MiB");
  const int32_t caret = GetControlValue(t.id);
  if (caret < 0 || static_cast<size_t>(caret) > length ||
      (static_cast<unsigned char>(text[caret]) & 0xC0) == 0x80)
    Violation("a text area's caret is off its characters");
  const int32_t rows = GetControlLineCount(t.id);
  const int32_t top = GetControlScroll(t.id);
  if (rows < 1) Violation("a text area without a row");
  if (top < 0 || top > rows - 1) Violation("a text area's top row outside its rows");
}

// The selection is an item the tree knows, or none; rows shown are within
// the items.
void CheckTree(const TrackedControl& t) {
  const int32_t selected = GetTreeSelection(t.id);
  if (selected < 0 || GetControlValue(t.id) != selected) Violation("a tree's selection is two");
  if (selected != 0 && GetTreeItemParent(t.id, selected) != 0 &&
      GetTreeItemChild(t.id, GetTreeItemParent(t.id, selected)) == 0)
    Violation("a tree's selection is under a parent without children");
  const int32_t rows = GetControlLineCount(t.id);
  if (rows < 0 || GetControlLine(t.id, rows)[0] != '\0') Violation("a tree row outside its rows");
}

// The selection, the sort and the widths within the table; each position
// shows one of its rows.
void CheckTable(const TrackedControl& t) {
  const int32_t rows = GetControlLineCount(t.id);
  const int32_t columns = GetTableColumnCount(t.id);
  const int32_t value = GetControlValue(t.id);
  if (rows < 0 || value < -1 || value >= rows) Violation("a table's selection outside its rows");
  if (columns < 0 || columns > TableMostColumns) Violation("a table of too many columns");
  const int32_t sorted = GetTableSortColumn(t.id);
  if (sorted < -1 || sorted >= columns || IsTableSortDescending(t.id) > 1 ||
      IsTableSortDescending(t.id) < 0)
    Violation("a table sorted by a column outside");
  for (int32_t i = 0; i < columns; ++i) {
    const int32_t width = GetTableColumnWidth(t.id, i);
    if (width < TableMinColumnWidth || width > TableMostColumnWidth)
      Violation("a table column's width outside its range");
  }
  if (GetTableColumnWidth(t.id, columns) != 0 || GetTableColumnWidth(t.id, -1) != 0)
    Violation("a width for a column outside");
  for (const int32_t position : {0, rows / 2, rows - 1}) {
    const int32_t row = GetTableRowAt(t.id, position);
    if (rows > 0 && (row < 0 || row >= rows)) Violation("a table position shows no row");
  }
  if (GetTableRowAt(t.id, rows) != -1 || GetTableRowAt(t.id, -1) != -1)
    Violation("a table row outside its positions");
}

// A slider with a step stands on a whole step from its minimum, as far as a
// double can tell.
void CheckSteps(const TrackedControl& t, double number) {
  if (t.step <= 0) return;
  const double last = (t.maximum - t.minimum) / t.step;
  if (!(last < 1e9)) return;
  const double steps = std::round((number - t.minimum) / t.step);
  const double slack = 1e-9 * std::max({std::fabs(t.minimum), std::fabs(t.maximum), t.step});
  if (std::fabs(t.minimum + steps * t.step - number) > slack)
    Violation("a slider's value is off its steps");
}

void CheckValue(const TrackedControl& t) {
  const double number = GetControlNumber(t.id);
  if (!std::isfinite(number)) Violation("a control's value is not a number");
  const int32_t value = GetControlValue(t.id);
  switch (t.type) {
    case ControlSlider:
      CheckSteps(t, number);
      [[fallthrough]];
    case ControlProgress:
      if (number < t.minimum || number > t.maximum) Violation("a value outside its range");
      break;
    case ControlScrollBar:
      // From 0 to the maximum, in whole steps.
      if (number < 0 || number > std::max(0.0, t.maximum) || number != std::floor(number))
        Violation("a scroll position outside its range");
      break;
    case ControlListBox: {
      const int32_t count = GetControlLineCount(t.id);
      if (count < 0 || value < -1 || value >= count) Violation("a selection outside the list");
      if (GetControlLine(t.id, count)[0] != '\0' || GetControlLine(t.id, -1)[0] != '\0')
        Violation("a list item outside the list");
      break;
    }
    case ControlComboBox: {
      // The chosen item, or none; its text is the item's.
      const int32_t count = GetControlLineCount(t.id);
      if (value < -1 || value >= count) Violation("a combo box's choice outside its items");
      const char* text = value >= 0 ? GetControlLine(t.id, value) : "";
      if (std::strcmp(GetControlText(t.id), text) != 0)
        Violation("a combo box shows another text than its chosen item's");
      break;
    }
    case ControlCheckBox:
    case ControlRadio:
      if (value != 0 && value != 1) Violation("a box neither on nor off");
      break;
    case ControlTextField:
      CheckFieldText(t);
      break;
    case ControlTextArea:
      CheckAreaText(t);
      break;
    case ControlTreeView:
      CheckTree(t);
      break;
    case ControlTable:
      CheckTable(t);
      break;
    default:
      break;
  }
}

void CheckLive(const TrackedControl& t) {
  if (GetControlType(t.id) != t.type) Violation("a control went or changed its kind unasked");
  if (GetControlWindow(t.id) != t.window) Violation("a control changed its window");
  ControlRect rect;
  if (GetControlRect(t.id, &rect) == 0) Violation("a live control has no rectangle");
  if (t.placed && !t.hidden && (rect.width < 1 || rect.height < 1))
    Violation("a control placed by the layout is smaller than 1x1");
  if (!t.placed && (rect.x != t.rect.x || rect.y != t.rect.y || rect.width != t.rect.width ||
                    rect.height != t.rect.height))
    Violation("a control's rectangle is not what was set");
  if ((IsControlEnabled(t.id) != 0) != t.enabled || (IsControlHidden(t.id) != 0) != t.hidden)
    Violation("a control's flags are not what was set");
  if (GetControlText(t.id) == nullptr) Violation("a control's text is null");
  CheckValue(t);
}

// At most one radio of a group in a window is on.
void CheckRadioGroups(const Run& run) {
  for (const TrackedControl& a : run.controls.live) {
    if (a.type != ControlRadio || GetControlValue(a.id) == 0) continue;
    for (const TrackedControl& b : run.controls.live) {
      if (b.type == ControlRadio && b.id != a.id && b.window == a.window && b.option == a.option &&
          GetControlValue(b.id) != 0)
        Violation("two radios of a group are on");
    }
  }
}

// A window's focus is 0 or one of its own controls that can take it.
void CheckFocus(const Run& run) {
  for (ScreenWindow* window : run.windows) {
    const Control focus = GetFocusedControl(window);
    if (focus == 0) continue;
    const auto t = std::find_if(run.controls.live.begin(), run.controls.live.end(),
                                [&](const TrackedControl& c) { return c.id == focus; });
    if (t == run.controls.live.end() || t->window != window)
      Violation("a window's focus is not one of its controls");
    if (!t->enabled || t->hidden) Violation("a disabled or hidden control has the focus");
  }
}

// A menu bar reaching its window's right edge follows the window's width
// as it is resized: the width a resize gave it stands for the one set. One
// as high as the controls' font made it (set so by the program or not)
// follows a new font's height.
void FollowBarWidth(TrackedControl& t) {
  ControlRect rect;
  if (t.type != ControlMenuBar || GetControlRect(t.id, &rect) == 0) return;
  if (rect.height != t.rect.height && t.rect.height == t.fitted)
    t.rect.height = t.fitted = rect.height;
  if (rect.x == t.rect.x && rect.y == t.rect.y && rect.height == t.rect.height &&
      int64_t{rect.x} + rect.width == GetWindowClientWidth(t.window))
    t.rect.width = rect.width;
}

}  // namespace

void CheckControls(Run& run) {
  // A box goes with its window: chosen, at the next frame.
  std::erase_if(run.controls.boxes, [&](Control box) {
    if (GetControlType(box) != 0) return false;
    run.controls.unchecked.push_back(box);
    return true;
  });
  for (Control control : run.controls.unchecked) CheckGone(control);
  run.controls.unchecked.clear();
  // A closed window's boxes answer 0.
  std::erase_if(run.controls.layoutBoxes, [&](const std::pair<LayoutBox, ScreenWindow*>& known) {
    const auto& open = run.windows;
    if (known.second == nullptr || std::find(open.begin(), open.end(), known.second) != open.end())
      return false;
    ControlRect rect;
    if (GetLayoutBoxRect(known.first, &rect) != 0 ||
        AddLayoutBox(known.first, BoxColumn, 1, 0) != 0)
      Violation("a closed window's layout box still answers");
    return true;
  });
  for (TrackedControl& t : run.controls.live) FollowBarWidth(t);
  for (const TrackedControl& t : run.controls.live) CheckLive(t);
  for (Control control : run.controls.gone) {
    if (GetControlType(control) != 0) Violation("a control that went came back");
  }
  CheckRadioGroups(run);
  CheckFocus(run);
}
