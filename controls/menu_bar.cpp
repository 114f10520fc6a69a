#include <cstring>

#include "controls/popup.h"

// A menu bar: a row of titles along the top of the client area, each
// opening its menu below it. Drawn in these rules: the face color, a line
// in the bevel's dark inner color along its bottom row; titles from 4
// pixels in, each its text's width and 12 more, the text 6 pixels in and 3
// down; the title whose menu is open filled with the selection color and
// its text in the selection text color; while the focus ring shows, a
// focused bar's chosen title framed by it.

static constexpr int32_t Start = 4;
static constexpr int32_t Padding = 6;

struct BarTitle {
  char* text;
  Control menu;
};

struct BarState {
  BarTitle* titles;
  int32_t count;
  int32_t capacity;
  int32_t chosen;      // the id last chosen from its menus
  int32_t focusTitle;  // the title the keys and the pad move to while it has the focus
  int32_t spanned;     // the client width its right edge reached when last fitted
  int32_t fitted;      // the height the controls' font gave it when last fitted
};

static ControlRecord* BarRecord(Control bar) {
  ControlRecord* record = FindControl(bar);
  return record != nullptr && record->type == ControlMenuBar ? record : nullptr;
}

static BarState* StateOf(const ControlRecord& record) {
  return static_cast<BarState*>(record.state);
}

// A line of the controls' font and room above and below it.
static int32_t BarHeight() {
  UseControlsFont();
  return GfxTextLineHeight() + 6;
}

static int32_t TitleWidth(const BarTitle& title) {
  UseControlsFont();
  const int64_t width = int64_t{GfxTextWidth(title.text)} + 2 * Padding;
  return static_cast<int32_t>(width > INT32_MAX ? INT32_MAX : width);
}

// Where the title starts in the bar.
static int32_t TitleLeft(const BarState& state, int32_t title) {
  int64_t left = Start;
  for (int32_t i = 0; i < title; ++i) left += TitleWidth(state.titles[i]);
  return static_cast<int32_t>(left > INT32_MAX ? INT32_MAX : left);
}

static int32_t TitleAt(const ControlRecord& record, int32_t x, int32_t y) {
  if (y < 0 || y >= record.height) return -1;
  const BarState& state = *StateOf(record);
  int64_t left = Start;
  for (int32_t i = 0; i < state.count; ++i) {
    const int32_t width = TitleWidth(state.titles[i]);
    if (x >= left && x < left + width) return i;
    left += width;
  }
  return -1;
}

static int32_t OpenTitle(const ControlRecord& record) {
  return Popups.count != 0 && Popups.bar == record.id ? Popups.barTitle : -1;
}

// The bar's ground: the theme's menu bar, else the face with a dark line
// along its bottom.
static void DrawBarGround(const ControlRecord& control, const ControlCanvas& canvas) {
  const int32_t state = IsEnabled(control) ? ThemeNormal : ThemeDisabled;
  if (DrawThemedPart(ThemeMenuBar, state, {canvas.x, canvas.y, canvas.width, canvas.height}) !=
      nullptr)
    return;
  GfxFillRect(canvas.x, canvas.y, canvas.width, canvas.height, ControlColor(ControlColorFace));
  // A bar made taller than any picture has its bottom line out of reach.
  const int64_t bottom = int64_t{canvas.y} + canvas.height - 1;
  if (bottom <= INT32_MAX)
    GfxFillRect(canvas.x, static_cast<int32_t>(bottom), canvas.width, 1,
                GetWindowSchemeColor(control.window, 10));
}

// A title: the theme's menu item (hot while its menu is open), else the
// selection color behind the open one. Its text color: the item's, else
// the selection's on the open one and the bar's on the others.
static uint32_t DrawTitleGround(const ControlRecord& control, const ControlRect& rect, bool open) {
  const int32_t state = !IsEnabled(control) ? ThemeDisabled : (open ? ThemeHot : ThemeNormal);
  const ThemeSlice* slice = DrawThemedPart(ThemeMenuItem, state, rect);
  if (slice == nullptr && open)
    GfxFillRect(rect.x, rect.y, rect.width, rect.height, ControlColor(ControlColorSelection));
  if (open) return ThemedText(slice, ControlColor(ControlColorSelectionText));
  const ThemeSlice* bar =
      GetThemeSlice(ThemeMenuBar, IsEnabled(control) ? ThemeNormal : ThemeDisabled);
  return ThemedText(slice, ThemedCaptionColor(control, bar));
}

static void DrawBar(ControlRecord& control, const ControlCanvas& canvas) {
  const BarState& state = *StateOf(control);
  DrawBarGround(control, canvas);
  const int32_t open = OpenTitle(control);
  // Titles past the bar's end are not drawn; the sums stay in 64 bits.
  const int64_t end = int64_t{canvas.x} + canvas.width;
  int64_t at = int64_t{canvas.x} + Start;
  for (int32_t i = 0; i < state.count && at < end; ++i) {
    const auto left = static_cast<int32_t>(at);
    const int32_t width = TitleWidth(state.titles[i]);
    at += width;
    const uint32_t color =
        DrawTitleGround(control, {left, canvas.y, width, canvas.height - 1}, i == open);
    DrawTextAt(state.titles[i].text, left + Padding, canvas.y + 3, color);
    if (canvas.ring != 0 && i == state.focusTitle && open < 0) {
      const ControlRect shown = {canvas.x, canvas.y, canvas.width, canvas.height};
      DrawFocusRing(left, canvas.y, width, canvas.height - 1, shown);
    }
  }
}

static int32_t BarMouse(ControlRecord& control, const ControlMouse& mouse) {
  if (mouse.type != WindowEventPress || mouse.button != 1) return ControlUsed;
  const int32_t title = TitleAt(control, mouse.x, mouse.y);
  if (title >= 0) OpenBarTitle(control.id, title, -1);
  return ControlUsed;
}

static int32_t BarKey(ControlRecord& control, const WindowInput& input, int32_t modifiers) {
  (void)modifiers;
  BarState& state = *StateOf(control);
  if (state.count == 0) return 0;
  if (input.type == WindowEventText) {
    const int32_t title = BarTitleByLetter(control.id, state.focusTitle, input.text);
    if (title >= 0) OpenBarTitle(control.id, title, HotFirst);
    return title >= 0 ? ControlUsed : 0;
  }
  if (input.type != WindowEventKeyDown) return 0;
  const int32_t code = input.scanCode;
  if (code == KeyLeft || code == KeyRight) {
    state.focusTitle = (state.focusTitle + (code == KeyLeft ? -1 : 1) + state.count) % state.count;
    return ControlUsed | ControlRedraw;
  }
  if (code != KeyEnter && code != KeySpace && code != KeyDown) return 0;
  OpenBarTitle(control.id, state.focusTitle, HotFirst);
  return ControlUsed;
}

static void FreeBar(ControlRecord& control) {
  BarState* state = StateOf(control);
  for (int32_t i = 0; i < state->count; ++i) SysFree(state->titles[i].text);
  SysFree(state->titles);
}

static double ChosenId(const ControlRecord& control) { return StateOf(control)->chosen; }

const ControlKind MenuBarKind = {.focusable = 1,
                                 .pressKeepsFocus = 1,
                                 .padAxes = PadAxisAcross,
                                 .draw = DrawBar,
                                 .mouse = BarMouse,
                                 .key = BarKey,
                                 .freeState = FreeBar,
                                 .getNumber = ChosenId};

Control CreateMenuBar(ScreenWindow* window) {
  auto* state = static_cast<BarState*>(SysAlloc(sizeof(BarState)));
  if (state == nullptr) return 0;
  *state = {};
  state->spanned = GetWindowClientWidth(window);
  state->fitted = BarHeight();
  return AddControl(window, ControlMenuBar, 0, 0, state->spanned, state->fitted, "", state);
}

// A bar reaching the client area's right edge keeps reaching it as the
// window is resized, by the player or the program; one the program made
// narrower stays as it is. A bar as high as the controls' font made it
// follows a new font; one the program made higher or lower stays.
void FitMenuBars(WindowControls* controls) {
  const int32_t width = GetWindowClientWidth(controls->window);
  for (int32_t i = 0; i < controls->count; ++i) {
    ControlRecord* record = controls->list[i];
    if (record->type != ControlMenuBar) continue;
    BarState& state = *StateOf(*record);
    if (record->height == state.fitted) record->height = state.fitted = BarHeight();
    const bool spans = int64_t{record->x} + record->width == state.spanned;
    // One that starts past a narrowed client area waits for it to grow back.
    if (spans && record->x >= width) continue;
    if (spans) record->width = width - record->x;
    state.spanned = width;
  }
}

int32_t AddMenuBarMenu(Control bar, const char* text, Control menu) {
  ControlRecord* record = BarRecord(bar);
  const ControlRecord* inner = FindControl(menu);
  if (record == nullptr || inner == nullptr || inner->type != ControlMenu ||
      inner->window != record->window)
    return 0;
  BarState& state = *StateOf(*record);
  if (state.count == state.capacity) {
    const int32_t grown = state.capacity == 0 ? 4 : state.capacity * 2;
    auto* titles = static_cast<BarTitle*>(SysAlloc(sizeof(BarTitle) * static_cast<size_t>(grown)));
    if (titles == nullptr) return 0;
    if (state.count != 0)
      std::memcpy(titles, state.titles, sizeof(BarTitle) * static_cast<size_t>(state.count));
    SysFree(state.titles);
    state.titles = titles;
    state.capacity = grown;
  }
  char* copy = CopyControlText(text);
  if (copy == nullptr) return 0;
  if (Popups.bar == bar) ClosePopupsFrom(0);
  state.titles[state.count++] = {copy, menu};
  MarkDirty(record);
  return 1;
}

// ---- What the stack asks ------------------------------------------------------------------

int32_t BarTitleCount(Control bar) {
  const ControlRecord* record = BarRecord(bar);
  return record != nullptr ? StateOf(*record)->count : 0;
}

// The bar's top-left corner on the screen.
static bool BarOrigin(const ControlRecord& record, int64_t* x, int64_t* y) {
  int32_t originX = 0;
  int32_t originY = 0;
  if (GetWindowClientOrigin(record.window, &originX, &originY) == 0) return false;
  *x = int64_t{GetWindowX(record.window)} + originX + record.x;
  *y = int64_t{GetWindowY(record.window)} + originY + record.y;
  return true;
}

int32_t BarTitleAtScreen(Control bar, int32_t x, int32_t y) {
  const ControlRecord* record = BarRecord(bar);
  int64_t left = 0;
  int64_t top = 0;
  if (record == nullptr || (record->flags & ControlHiddenBit) != 0 ||
      !BarOrigin(*record, &left, &top))
    return -1;
  const int64_t localX = x - left;
  const int64_t localY = y - top;
  if (localX < 0 || localX >= record->width || localY < 0) return -1;
  return TitleAt(*record, static_cast<int32_t>(localX), static_cast<int32_t>(localY));
}

static int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(value < INT32_MIN ? INT32_MIN
                                                : (value > INT32_MAX ? INT32_MAX : value));
}

int32_t OpenBarTitle(Control bar, int32_t title, int32_t hot) {
  ControlRecord* record = BarRecord(bar);
  int64_t left = 0;
  int64_t top = 0;
  if (record == nullptr || !IsEnabled(*record) || GetActiveScreenWindow() != record->window ||
      !BarOrigin(*record, &left, &top))
    return 0;
  BarState& state = *StateOf(*record);
  if (title < 0 || title >= state.count) return 0;
  state.focusTitle = title;
  const ControlRect anchor = {ClampToInt32(left + TitleLeft(state, title)), ClampToInt32(top),
                              TitleWidth(state.titles[title]), record->height};
  MarkDirty(record);
  return OpenPopupMenu(state.titles[title].menu, bar, bar, title, anchor, hot);
}

int32_t BarTitleByLetter(Control bar, int32_t from, const char* text) {
  const ControlRecord* record = BarRecord(bar);
  const int32_t count = record != nullptr ? StateOf(*record)->count : 0;
  int32_t at = from < 0 ? -1 : from;
  for (int32_t tried = 0; tried < count; ++tried) {
    at = (at + 1) % count;
    if (StartsWithTyped(StateOf(*record)->titles[at].text, text)) return at;
  }
  return -1;
}

void MarkBar(Control bar) {
  ControlRecord* record = BarRecord(bar);
  if (record != nullptr) MarkDirty(record);
}

void NoteBarChoice(ControlRecord& bar, int32_t id) { StateOf(bar)->chosen = id; }

int32_t OpenWindowBar(WindowControls* controls) {
  for (int32_t i = 0; i < controls->count; ++i) {
    const ControlRecord* record = controls->list[i];
    if (record->type == ControlMenuBar && (record->flags & ControlHiddenBit) == 0 &&
        IsEnabled(*record))
      return OpenBarTitle(record->id, StateOf(*record)->focusTitle, HotFirst);
  }
  return 0;
}
