#include <cstring>

#include "controls/control_record.h"

// Controls are drawn into their window's picture at the frame's drawing
// step, once each however often they changed, and all of them after each
// repaint of the client area.

// A still frame then costs one test of the flag.
void MarkWindowDirty(WindowControls* controls) {
  controls->dirty = 1;
  Controls.anyDirty = 1;
}

void MarkDirty(ControlRecord* control) {
  control->flags |= ControlDirty;
  WindowControls* controls = ControlsOf(control->window);
  if (controls != nullptr) MarkWindowDirty(controls);
}

static ControlRect Union(const ControlRect& a, const ControlRect& b) {
  const int64_t left = a.x < b.x ? a.x : b.x;
  const int64_t top = a.y < b.y ? a.y : b.y;
  const int64_t right = int64_t{a.x} + a.width > int64_t{b.x} + b.width ? int64_t{a.x} + a.width
                                                                        : int64_t{b.x} + b.width;
  const int64_t bottom = int64_t{a.y} + a.height > int64_t{b.y} + b.height
                             ? int64_t{a.y} + a.height
                             : int64_t{b.y} + b.height;
  const auto clamp = [](int64_t v) {
    return static_cast<int32_t>(v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : v));
  };
  return {clamp(left), clamp(top), clamp(right - left), clamp(bottom - top)};
}

static int64_t Area(const ControlRect& r) { return int64_t{r.width} * r.height; }

static bool Contains(const ControlRect& outer, const ControlRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         int64_t{inner.x} + inner.width <= int64_t{outer.x} + outer.width &&
         int64_t{inner.y} + inner.height <= int64_t{outer.y} + outer.height;
}

// A rectangle inside one already there adds nothing; past the region's room
// it joins the one whose union with it grows least, so that the region
// covers as little more than was put in as it can.
void AddToRegion(ControlRegion* region, const ControlRect& rect) {
  for (int32_t i = 0; i < region->count; ++i) {
    if (Contains(region->rects[i], rect)) return;
  }
  constexpr int32_t room = sizeof region->rects / sizeof region->rects[0];
  if (region->count < room) {
    region->rects[region->count++] = rect;
    return;
  }
  int32_t best = 0;
  int64_t bestGrowth = INT64_MAX;
  for (int32_t i = 0; i < room; ++i) {
    const int64_t growth = Area(Union(region->rects[i], rect)) - Area(region->rects[i]);
    if (growth < bestGrowth) {
      bestGrowth = growth;
      best = i;
    }
  }
  region->rects[best] = Union(region->rects[best], rect);
}

static ControlRect RectOf(const ControlRecord& control) {
  return {control.x, control.y, control.width, control.height};
}

void UncoverRect(const ControlRecord& control) {
  WindowControls* controls = ControlsOf(control.window);
  if (controls == nullptr) return;
  AddToRegion(&controls->uncovered, RectOf(control));
  MarkWindowDirty(controls);
}

static bool Overlaps(const ControlRecord& control, const ControlRect& rect) {
  return int64_t{control.x} < int64_t{rect.x} + rect.width &&
         int64_t{rect.x} < int64_t{control.x} + control.width &&
         int64_t{control.y} < int64_t{rect.y} + rect.height &&
         int64_t{rect.y} < int64_t{control.y} + control.height;
}

static bool OverlapsRegion(const ControlRecord& control, const ControlRegion& region) {
  for (int32_t i = 0; i < region.count; ++i) {
    if (Overlaps(control, region.rects[i])) return true;
  }
  return false;
}

// Drawing has begun on the window's picture; the client origin is (ox, oy).
static void FillUncovered(WindowControls* controls, int32_t ox, int32_t oy) {
  const int32_t cw = GetWindowClientWidth(controls->window);
  const int32_t ch = GetWindowClientHeight(controls->window);
  for (int32_t r = 0; r < controls->uncovered.count; ++r) {
    const ControlRect& rect = controls->uncovered.rects[r];
    // Cut to the client area first, so that no sum leaves int.
    const int64_t left = rect.x > 0 ? rect.x : 0;
    const int64_t top = rect.y > 0 ? rect.y : 0;
    const int64_t right = int64_t{rect.x} + rect.width < cw ? int64_t{rect.x} + rect.width : cw;
    const int64_t bottom = int64_t{rect.y} + rect.height < ch ? int64_t{rect.y} + rect.height : ch;
    if (right > left && bottom > top) {
      const ControlRect part = {ox + static_cast<int32_t>(left), oy + static_cast<int32_t>(top),
                                static_cast<int32_t>(right - left),
                                static_cast<int32_t>(bottom - top)};
      GfxSetClip(part.x, part.y, part.width, part.height);
      FillClientBackground(controls->window, part);
    }
  }
}

static void DrawOne(const WindowControls* controls, ControlRecord* control, int32_t ox,
                    int32_t oy) {
  control->flags &= ~ControlDirty;
  if ((control->flags & ControlHiddenBit) != 0) return;
  const ControlKind* kind = KindOf(control->type);
  const int32_t cw = GetWindowClientWidth(control->window);
  const int32_t ch = GetWindowClientHeight(control->window);
  // The clip is the control's rectangle inside the client area; the
  // platform drops what falls outside either.
  const int64_t left = int64_t{control->x} > 0 ? control->x : 0;
  const int64_t top = int64_t{control->y} > 0 ? control->y : 0;
  const int64_t right =
      int64_t{control->x} + control->width < cw ? int64_t{control->x} + control->width : cw;
  const int64_t bottom =
      int64_t{control->y} + control->height < ch ? int64_t{control->y} + control->height : ch;
  if (right <= left || bottom <= top) return;
  GfxSetClip(ox + static_cast<int32_t>(left), oy + static_cast<int32_t>(top),
             static_cast<int32_t>(right - left), static_cast<int32_t>(bottom - top));
  ControlCanvas canvas = {};
  canvas.x = ox + control->x;
  canvas.y = oy + control->y;
  canvas.width = control->width;
  canvas.height = control->height;
  const bool active = IsWindowActive(control->window) != 0;
  canvas.focused = active && controls->focus == control->id ? 1 : 0;
  canvas.ring = canvas.focused != 0 && controls->ringShown != 0 ? 1 : 0;
  canvas.hot = controls->hot == control->id && IsEnabled(*control) ? 1 : 0;
  canvas.pressed = controls->pressed == control->id ? 1 : 0;
  UseControlsFont();
  kind->draw(*control, canvas);
  if (canvas.ring != 0) {
    const ControlRect shown = {ox + static_cast<int32_t>(left), oy + static_cast<int32_t>(top),
                               static_cast<int32_t>(right - left),
                               static_cast<int32_t>(bottom - top)};
    DrawFocusRing(canvas.x, canvas.y, canvas.width, canvas.height, shown);
  }
}

// Controls made later lie above the ones before them: those that overlap
// what was painted (a place uncovered, a control drawn) are drawn again
// after it. What was painted is kept as a region of a few rectangles, so
// that each control is looked at once, however many overlap.
// A drawing that cannot begin is tried again at the next drawing step.
void DrawDirtyControls(WindowControls* controls) {
  if (controls->dirty == 0) return;
  int32_t ox = 0;
  int32_t oy = 0;
  if (GetWindowClientOrigin(controls->window, &ox, &oy) == 0 ||
      GfxBeginDraw(GfxSpriteTarget(GetWindowSprite(controls->window))) == 0) {
    Controls.anyDirty = 1;
    return;
  }
  controls->dirty = 0;
  FillUncovered(controls, ox, oy);
  ControlRegion painted = controls->uncovered;
  controls->uncovered.count = 0;
  for (int32_t i = 0; i < controls->count; ++i) {
    ControlRecord* control = controls->list[i];
    if ((control->flags & ControlDirty) == 0 && !OverlapsRegion(*control, painted)) continue;
    DrawOne(controls, control, ox, oy);
    if ((control->flags & ControlHiddenBit) == 0) AddToRegion(&painted, RectOf(*control));
  }
  GfxEndDraw();
}

// ---- Telling the program ------------------------------------------------------------

static void Tell(Control control, int32_t event) {
  ControlRecord* record = FindControl(control);
  if (record == nullptr) return;
  if (event == ControlEventChanged) record->changed = 1;
  if (event == ControlEventSubmitted) record->submitted = 1;
  if (record->callback != nullptr) record->callback(control, event, record->userData);
}

void NotifyControl(Control control, int32_t result) {
  if ((result & ControlNotifyChanged) != 0) Tell(control, ControlEventChanged);
  if ((result & ControlNotifySubmitted) != 0) Tell(control, ControlEventSubmitted);
}

void NoteFocusLost(ControlRecord& control) {
  control.focusLost = 1;
  control.focusLossUntold = 1;
  Controls.focusLossesUntold = 1;
}

// Takes up to most of the controls whose callbacks owe a focus loss.
static int32_t TakeUntold(Control* taken, int32_t most) {
  int32_t count = 0;
  for (WindowControls* controls = Controls.windows; controls != nullptr && count < most;
       controls = controls->next) {
    for (int32_t i = 0; i < controls->count && count < most; ++i) {
      ControlRecord* record = controls->list[i];
      if (record->focusLossUntold == 0) continue;
      record->focusLossUntold = 0;
      taken[count++] = record->id;
    }
  }
  return count;
}

// Callbacks that move the focus again as they hear of a loss get this many
// rounds; the losses they make after them wait for the next telling.
static constexpr int32_t FocusLossRounds = 64;
static constexpr int32_t FocusLossBatch = 16;

void TellFocusLosses() {
  if (Controls.tellingFocusLosses != 0 || Controls.inFrame == 0) return;
  Controls.tellingFocusLosses = 1;
  for (int32_t round = 0; round < FocusLossRounds && Controls.focusLossesUntold != 0; ++round) {
    Control batch[FocusLossBatch];
    const int32_t count = TakeUntold(batch, FocusLossBatch);
    if (count < FocusLossBatch) Controls.focusLossesUntold = 0;
    for (int32_t i = 0; i < count; ++i) {
      const ControlRecord* record = FindControl(batch[i]);
      if (record != nullptr && record->callback != nullptr) {
        record->callback(batch[i], ControlEventFocusLost, record->userData);
      }
    }
  }
  Controls.tellingFocusLosses = 0;
}

int32_t ApplyResult(Control control, int32_t result) {
  ControlRecord* record = FindControl(control);
  if (record == nullptr) return result & ControlUsed;
  if ((result & ControlRedraw) != 0) MarkDirty(record);
  if ((result & ControlLeave) != 0) {
    WindowControls* controls = ControlsOf(record->window);
    if (controls != nullptr && controls->focus == control) SetFocus(controls, 0, 0);
  }
  NotifyControl(control, result);
  return result & ControlUsed;
}

// ---- The house look -------------------------------------------------------------------

// The theme's client slice lies over the whole client area, as the window
// paints it, so that its tiles meet those around the part; the clip keeps it
// to the part.
void FillClientBackground(ScreenWindow* window, const ControlRect& part) {
  const ThemeSlice* client = GetThemeSlice(ThemeClient, ThemeNormal);
  int32_t ox = 0;
  int32_t oy = 0;
  if (client == nullptr || GetWindowClientOrigin(window, &ox, &oy) == 0) {
    GfxFillRect(part.x, part.y, part.width, part.height, GetWindowSchemeColor(window, 0));
    return;
  }
  DrawThemeSlice(client, ox, oy, GetWindowClientWidth(window), GetWindowClientHeight(window));
}

uint32_t CaptionColor(const ControlRecord& control) {
  return ControlColor(IsEnabled(control) ? ControlColorText : ControlColorDisabledText);
}

uint32_t ThemedCaptionColor(const ControlRecord& control, const ThemeSlice* slice) {
  return ThemedText(slice, CaptionColor(control));
}

// Light on the top and left, dark on the bottom and right; pressed swaps them.
void DrawRaisedBevel(const ControlRecord& control, int32_t x, int32_t y, int32_t width,
                     int32_t height, int32_t pressed) {
  const uint32_t outerLight = GetWindowSchemeColor(control.window, pressed != 0 ? 11 : 9);
  const uint32_t innerLight = GetWindowSchemeColor(control.window, pressed != 0 ? 10 : 1);
  const uint32_t innerDark = GetWindowSchemeColor(control.window, pressed != 0 ? 1 : 10);
  const uint32_t outerDark = GetWindowSchemeColor(control.window, pressed != 0 ? 9 : 11);
  // A bevel reaching past the largest coordinate ends there, far past any
  // picture, so that its far edges can be counted in int32.
  if (int64_t{x} + width > INT32_MAX) width = INT32_MAX - x;
  if (int64_t{y} + height > INT32_MAX) height = INT32_MAX - y;
  GfxLine(x, y, width - 1, 0, outerLight);
  GfxLine(x, y, 0, height - 1, outerLight);
  GfxLine(x + 1, y + 1, width - 3, 0, innerLight);
  GfxLine(x + 1, y + 1, 0, height - 3, innerLight);
  GfxLine(x + 1, y + height - 2, width - 2, 0, innerDark);
  GfxLine(x + width - 2, y + 1, 0, height - 2, innerDark);
  GfxLine(x, y + height - 1, width, 0, outerDark);
  GfxLine(x + width - 1, y, 0, height, outerDark);
}

void DrawSunkenBevel(const ControlRecord& control, int32_t x, int32_t y, int32_t width,
                     int32_t height) {
  DrawRaisedBevel(control, x, y, width, height, 1);
}

// Dots every second pixel from (from, ...) on, but only those between first
// and last, so that a control far larger than its window costs what shows.
static int64_t FirstDot(int64_t from, int64_t first) {
  return from >= first ? from : from + (first - from + 1) / 2 * 2;
}

// The theme's ring lies over the whole rectangle; the clip keeps it to what shows.
void DrawFocusRing(int32_t x, int32_t y, int32_t width, int32_t height, const ControlRect& shown) {
  if (DrawThemedPart(ThemeFocusRing, ThemeNormal, {x, y, width, height}) != nullptr) return;
  const uint32_t color = ControlColor(ControlColorFocus);
  const int64_t left = int64_t{x} + 3;
  const int64_t top = int64_t{y} + 3;
  const int64_t right = int64_t{x} + width - 4;
  const int64_t bottom = int64_t{y} + height - 4;
  const int64_t shownRight = int64_t{shown.x} + shown.width - 1;
  const int64_t shownBottom = int64_t{shown.y} + shown.height - 1;
  const auto plot = [&](int64_t px, int64_t py) {
    if (px < shown.x || px > shownRight || py < shown.y || py > shownBottom) return;
    GfxPlot(static_cast<int32_t>(px), static_cast<int32_t>(py), color);
  };
  for (int64_t i = FirstDot(left, shown.x); i <= right && i <= shownRight; i += 2) {
    plot(i, top);
    plot(i, bottom);
  }
  for (int64_t j = FirstDot(top, shown.y); j <= bottom && j <= shownBottom; j += 2) {
    plot(left, j);
    plot(right, j);
  }
}

void DrawTextAt(const char* text, int32_t x, int32_t y, uint32_t color) {
  GfxSetTextTransparent(1);
  GfxSetTextColor(static_cast<int32_t>(color & 0xFF), static_cast<int32_t>((color >> 8) & 0xFF),
                  static_cast<int32_t>((color >> 16) & 0xFF));
  GfxSetTextPos(x, y);
  GfxDrawText(text);
}

// ---- Colors ------------------------------------------------------------------------------

static constexpr uint32_t DefaultControlColors[ControlColorCount] = {
    0x00B19983,  // face: the client background
    0x00C1AD99,  // hot face: a step lighter
    0x00000000,  // text
    0x007D654F,  // disabled text: the frame's inner dark
    0x00FFFFFF,  // field
    0x00000000,  // field text
    0x00800000,  // selection: navy
    0x00FFFFFF,  // selection text
    0x00000000,  // focus ring
    0x00800000,  // bar
    0x00000000,  // caret
    0x00A08870,  // disabled face
};

uint32_t ControlColor(int32_t index) {
  if (index < 0 || index >= ControlColorCount) return 0;
  return Controls.colorsSet != 0 ? Controls.colors[index] : DefaultControlColors[index];
}

int32_t SetControlColors(const uint32_t* colors) {
  Controls.colorsSet = colors != nullptr ? 1 : 0;
  if (colors != nullptr) std::memcpy(Controls.colors, colors, sizeof Controls.colors);
  return 1;
}
