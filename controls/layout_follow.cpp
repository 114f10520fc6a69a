#include "controls/auto_layout.h"

// Anchors, and laying a window out again when something it depends on
// changed: its client area's size, the look (the theme's serial counts fonts
// and the UI scale too), or a content a cell asks about. Laying out waits for
// a moment no drawing is begun, the next frame's at the latest.

static constexpr int32_t AllAnchors = AnchorLeft | AnchorTop | AnchorRight | AnchorBottom;

static int32_t LayoutsWaiting;  // some window's layout waits for the next settling

void MarkLayoutDirty(WindowLayout* layout) {
  if (layout == nullptr) return;
  layout->dirty = 1;
  LayoutsWaiting = 1;
}

// ---- Anchors ------------------------------------------------------------------------------

void MeasureAnchors(ControlRecord& control) {
  ControlPlace& place = *control.place;
  const int64_t width = GetWindowClientWidth(control.window);
  const int64_t height = GetWindowClientHeight(control.window);
  place.left = control.x;
  place.top = control.y;
  place.right = ClampInt32(width - control.x - control.width);
  place.bottom = ClampInt32(height - control.y - control.height);
}

int32_t SetControlAnchors(Control control, int32_t anchors) {
  ControlRecord* record = FindControl(control);
  if (record == nullptr || !IsPlaceable(*record) || (anchors & ~AllAnchors) != 0) return 0;
  if (record->place != nullptr && record->place->box != nullptr) return 0;
  WindowControls* controls = ControlsOf(record->window);
  if (controls == nullptr || TakeLayout(controls) == nullptr || TakePlace(*record) == nullptr)
    return 0;
  record->place->anchors = anchors;
  MeasureAnchors(*record);
  return 1;
}

int32_t GetControlAnchors(Control control) {
  const ControlRecord* record = FindControl(control);
  return record != nullptr && record->place != nullptr ? record->place->anchors : 0;
}

// One axis: kept from the near edge, the far one, or both (stretching).
static void AnchorAxis(bool nearEdge, bool farEdge, int32_t nearGap, int32_t farGap, int64_t room,
                       int32_t* at, int32_t* size) {
  if (nearEdge && farEdge) {
    *at = nearGap;
    const int64_t stretched = room - nearGap - farGap;
    *size = stretched > 1 ? ClampInt32(stretched) : 1;
  } else if (farEdge) {
    *at = ClampInt32(room - farGap - *size);
  }
}

static void FollowAnchors(WindowControls* controls) {
  const int64_t width = GetWindowClientWidth(controls->window);
  const int64_t height = GetWindowClientHeight(controls->window);
  for (int32_t i = 0; i < controls->count; ++i) {
    ControlRecord& control = *controls->list[i];
    const ControlPlace* place = control.place;
    if (place == nullptr || place->anchors == 0 || place->box != nullptr) continue;
    ControlRect rect = {control.x, control.y, control.width, control.height};
    AnchorAxis((place->anchors & AnchorLeft) != 0, (place->anchors & AnchorRight) != 0, place->left,
               place->right, width, &rect.x, &rect.width);
    AnchorAxis((place->anchors & AnchorTop) != 0, (place->anchors & AnchorBottom) != 0, place->top,
               place->bottom, height, &rect.y, &rect.height);
    PlaceControl(control, rect);
  }
}

// ---- Laying out again ----------------------------------------------------------------------

void PlaceControl(ControlRecord& control, const ControlRect& rect) {
  if (rect.x == control.x && rect.y == control.y && rect.width == control.width &&
      rect.height == control.height)
    return;
  UncoverRect(control);
  control.x = rect.x;
  control.y = rect.y;
  control.width = rect.width > 0 ? rect.width : 1;
  control.height = rect.height > 0 ? rect.height : 1;
  MarkDirty(&control);
}

// The client area below the menu bars along its top.
ControlRect WindowBoxRect(const WindowControls* controls) {
  int64_t top = 0;
  for (int32_t i = 0; i < controls->count; ++i) {
    const ControlRecord& control = *controls->list[i];
    if (control.type == ControlMenuBar && (control.flags & ControlHiddenBit) == 0 &&
        control.y <= 0 && int64_t{control.y} + control.height > top)
      top = int64_t{control.y} + control.height;
  }
  const int32_t width = GetWindowClientWidth(controls->window);
  const int64_t height = GetWindowClientHeight(controls->window) - top;
  return {0, ClampInt32(top), width, height > 0 ? ClampInt32(height) : 0};
}

static void LayOut(WindowControls* controls) {
  WindowLayout* layout = controls->layout;
  layout->dirty = 0;
  layout->clientWidth = GetWindowClientWidth(controls->window);
  layout->clientHeight = GetWindowClientHeight(controls->window);
  layout->serial = GetThemeSerial();
  FollowAnchors(controls);
  if (layout->root == nullptr) return;
  if (MeasureBox(*layout->root) == 0) {
    MarkLayoutDirty(layout);  // memory ran out: the next frame tries again
    return;
  }
  ArrangeBox(*layout->root, WindowBoxRect(controls));
}

static void Settle(WindowControls* controls) {
  WindowLayout* layout = controls->layout;
  if (layout == nullptr) return;
  const bool changed = layout->dirty != 0 ||
                       layout->clientWidth != GetWindowClientWidth(controls->window) ||
                       layout->clientHeight != GetWindowClientHeight(controls->window) ||
                       layout->serial != GetThemeSerial();
  if (!changed) return;
  if (!CanMeasure()) {
    MarkLayoutDirty(layout);
    return;
  }
  LayOut(controls);
}

void FollowLayout(WindowControls* controls) { Settle(controls); }

void SettleLayouts() {
  if (LayoutsWaiting == 0 || !CanMeasure()) return;
  LayoutsWaiting = 0;
  for (WindowControls* controls = Controls.windows; controls != nullptr;
       controls = controls->next) {
    Settle(controls);
  }
}

void SettleLayoutOf(const ScreenWindow* window) {
  WindowControls* controls = ControlsOf(window);
  if (controls != nullptr) Settle(controls);
}
