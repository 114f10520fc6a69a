#include "controls/tooltip.h"

#include <cstring>

#include "controls/controls_testing.h"
#include "controls/popup.h"

// Tooltips: one at a time, drawn into a sprite of its own when it appears
// and copied onto the screen in the popups' layer each frame, so a still
// frame with it costs what it costs without. Once a frame the controls'
// step looks at what came: the mouse resting on a control or rectangle
// starts a wait, which then costs a time compare a frame; any press, key,
// wheel or popup ends the wait and the tooltip, and a move off the target
// does too.

namespace {

// A rectangle of a window's client area with its text.
struct WindowTip {
  const ScreenWindow* window;
  int32_t id;
  ControlRect rect;
  char* text;
};

// What a tooltip belongs to: a control, or a window's rectangle; no window
// is none.
struct TipTarget {
  ScreenWindow* window;
  Control control;  // 0 for a rectangle
  int32_t id;       // the rectangle's
  int32_t byFocus;  // came from a focus move: shown under the control
};

struct TooltipState {
  WindowTip* tips;
  int32_t count;
  int32_t capacity;
  int32_t lastId;
  int32_t used;    // some tooltip was set: the frames watch for rests
  int32_t retext;  // the shown one's text changed: drawn anew at the next frame
  int32_t mouseSeen;
  int32_t mouseX, mouseY;
  TipTarget waiting;  // shows once the wait from since runs out
  uint32_t since;
  TipTarget focusMoved;  // a focus move noted in this frame
  int32_t focusNoted;
  TipTarget shown;
  GfxSprite sprite;  // null while none shows
  ControlRect rect;  // on the screen
  ControlRect anchor;
  int32_t windowX, windowY;
  int32_t screenWidth, screenHeight;
};

TooltipState Tips;

// The arrow cursor reaches 12 x 21 pixels right and down from its hot spot,
// the I-beam about 11 above it: a box off this one is never under either.
constexpr int32_t CursorLeft = 0;
constexpr int32_t CursorAbove = 12;
constexpr int32_t CursorWidth = 12;
constexpr int32_t CursorBelow = 22;

}  // namespace

static bool Inside(const ControlRect& rect, int64_t x, int64_t y) {
  return x >= rect.x && y >= rect.y && x < int64_t{rect.x} + rect.width &&
         y < int64_t{rect.y} + rect.height;
}

static bool SameTarget(const TipTarget& a, const TipTarget& b) {
  return a.window == b.window && a.control == b.control && a.id == b.id;
}

static WindowTip* FindTip(const ScreenWindow* window, int32_t id) {
  for (int32_t i = 0; i < Tips.count; ++i) {
    if (Tips.tips[i].window == window && Tips.tips[i].id == id) return &Tips.tips[i];
  }
  return nullptr;
}

// The text a target shows now; null when it has none any more.
static const char* TargetText(const TipTarget& target) {
  if (target.window == nullptr) return nullptr;
  if (target.control != 0) {
    const ControlRecord* record = FindControl(target.control);
    if (record == nullptr || (record->flags & ControlHiddenBit) != 0) return nullptr;
    return record->tooltip;
  }
  const WindowTip* tip = FindTip(target.window, target.id);
  return tip != nullptr ? tip->text : nullptr;
}

static void Hide() {
  GfxFreeSprite(Tips.sprite);
  Tips.sprite = nullptr;
  Tips.shown = {};
}

// ---- Where the mouse rests -------------------------------------------------------------

// The screen point's place in the window's client area; false off it.
static bool ClientPoint(const ScreenWindow* window, int32_t x, int32_t y, int32_t* cx,
                        int32_t* cy) {
  int32_t ox = 0;
  int32_t oy = 0;
  if (IsWindowCollapsed(window) != 0 || GetWindowClientOrigin(window, &ox, &oy) == 0) return false;
  const int64_t px = int64_t{x} - GetWindowX(window) - ox;
  const int64_t py = int64_t{y} - GetWindowY(window) - oy;
  if (px < 0 || py < 0 || px >= GetWindowClientWidth(window) ||
      py >= GetWindowClientHeight(window)) {
    return false;
  }
  *cx = static_cast<int32_t>(px);
  *cy = static_cast<int32_t>(py);
  return true;
}

// While a modal window is shown the windows under it take no input, so
// their tooltips would point at what cannot be used.
static bool BlockedByModal(const ScreenWindow* window) {
  const ScreenWindow* modal = GetModalScreenWindow();
  return modal != nullptr && modal != window;
}

// The control with a tooltip under a screen point, else the window's last
// rectangle there; none off every client area or in a window a modal one
// blocks.
static TipTarget TargetAt(int32_t x, int32_t y) {
  ScreenWindow* window = GetScreenWindowAtPoint(x, y);
  int32_t cx = 0;
  int32_t cy = 0;
  if (window == nullptr || BlockedByModal(window) || !ClientPoint(window, x, y, &cx, &cy))
    return {};
  const ControlRecord* control = FindControl(GetControlAt(window, cx, cy));
  if (control != nullptr && control->tooltip != nullptr) return {window, control->id, 0, 0};
  for (int32_t i = Tips.count - 1; i >= 0; --i) {
    const WindowTip& tip = Tips.tips[i];
    if (tip.window == window && Inside(tip.rect, cx, cy)) return {window, 0, tip.id, 0};
  }
  return {};
}

// ---- The picture -------------------------------------------------------------------------

// From the box's sides to its text: the border and the padding, or the
// theme's padding.
static ControlInsets Edges() {
  return ThemedInsets(GetThemeSlice(ThemeTooltip, ThemeNormal), TooltipBorder + TooltipPadding);
}

// The bytes of each wrapped line in turn: the next line's length from text,
// and text moved past it and the spaces or newline that ended it.
static int32_t NextLine(const char** text, int32_t wrap) {
  const int32_t bytes = WrapLine(*text, wrap);
  const char* rest = *text + bytes;
  while (*rest == ' ') ++rest;
  if (*rest == '\n') ++rest;
  *text = rest;
  return bytes;
}

// The box's size for the text: its widest line and as many lines as the
// screen holds.
static void MeasureText(const char* text, int32_t wrap, int32_t maxHeight, int32_t* width,
                        int32_t* height) {
  const ControlInsets edges = Edges();
  const int64_t across = int64_t{edges.left} + edges.right;
  const int64_t down = int64_t{edges.top} + edges.bottom;
  const int32_t lineHeight = GfxTextLineHeight();
  int32_t widest = 0;
  int32_t lines = 0;
  while (*text != '\0' && (lines + 1) * int64_t{lineHeight} + down <= maxHeight) {
    const char* line = text;
    const int32_t bytes = NextLine(&text, wrap);
    const int32_t lineWidth = GfxTextWidthBytes(line, bytes);
    if (lineWidth > widest) widest = lineWidth;
    ++lines;
  }
  *width = lines > 0 ? ClampInt32(widest + across) : 0;
  *height = lines > 0 ? ClampInt32(lines * int64_t{lineHeight} + down) : 0;
}

// The built-in box: the fields' colors with a border in the captions' color.
static void DrawPlainBox(int32_t w, int32_t h) {
  const uint32_t border = ControlColor(ControlColorText);
  GfxFillRect(0, 0, w, h, ControlColor(ControlColorField));
  GfxFillRect(0, 0, w, TooltipBorder, border);
  GfxFillRect(0, h - TooltipBorder, w, TooltipBorder, border);
  GfxFillRect(0, 0, TooltipBorder, h, border);
  GfxFillRect(w - TooltipBorder, 0, TooltipBorder, h, border);
  GfxSetClip(TooltipBorder, TooltipBorder, w - 2 * TooltipBorder, h - 2 * TooltipBorder);
}

// The box, the theme's slice or the plain one, and its text inside the edges.
static void DrawBox(const char* text, int32_t wrap) {
  const int32_t w = Tips.rect.width;
  const int32_t h = Tips.rect.height;
  const ThemeSlice* slice = DrawThemedPart(ThemeTooltip, ThemeNormal, {0, 0, w, h});
  if (slice == nullptr) DrawPlainBox(w, h);
  const ControlInsets edges = Edges();
  const uint32_t color = ThemedText(slice, ControlColor(ControlColorFieldText));
  const int32_t lineHeight = GfxTextLineHeight();
  char line[1024];
  for (int64_t y = edges.top; *text != '\0' && y + lineHeight <= h - edges.bottom;
       y += lineHeight) {
    const char* start = text;
    int32_t bytes = NextLine(&text, wrap);
    if (bytes > static_cast<int32_t>(sizeof line) - 1) bytes = sizeof line - 1;
    std::memcpy(line, start, static_cast<size_t>(bytes));
    line[bytes] = '\0';
    DrawTextAt(line, edges.left, static_cast<int32_t>(y), color);
  }
}

// The anchor a tooltip keeps off: the cursor at the mouse, or the focused
// control on the screen.
static ControlRect AnchorOf(const TipTarget& target) {
  if (target.byFocus == 0) {
    return {Tips.mouseX - CursorLeft, Tips.mouseY - CursorAbove, CursorWidth,
            CursorAbove + CursorBelow};
  }
  ControlRect rect = {};
  const ControlRecord* control = FindControl(target.control);
  int32_t ox = 0;
  int32_t oy = 0;
  if (control == nullptr || GetWindowClientOrigin(target.window, &ox, &oy) == 0) return rect;
  const int64_t x = int64_t{GetWindowX(target.window)} + ox + control->x;
  const int64_t y = int64_t{GetWindowY(target.window)} + oy + control->y;
  rect.x = static_cast<int32_t>(x < INT32_MIN ? INT32_MIN : (x > INT32_MAX ? INT32_MAX : x));
  rect.y = static_cast<int32_t>(y < INT32_MIN ? INT32_MIN : (y > INT32_MAX ? INT32_MAX : y));
  rect.width = control->width;
  rect.height = control->height;
  return rect;
}

// Lays the target's text out by the anchor and draws it; nothing shows when
// it has no text or no picture can be made.
static void Show(const TipTarget& target, const ControlRect& anchor) {
  Hide();
  const char* text = TargetText(target);
  const int32_t screenWidth = GetUiScreenWidth();
  const int32_t screenHeight = GetUiScreenHeight();
  const ControlInsets edges = Edges();
  const int64_t room = int64_t{screenWidth} - edges.left - edges.right;
  const int32_t wrap = room < TooltipWrapWidth ? static_cast<int32_t>(room) : TooltipWrapWidth;
  if (text == nullptr || *text == '\0' || wrap < 1) return;
  UseControlsFont();
  int32_t width = 0;
  int32_t height = 0;
  MeasureText(text, wrap, screenHeight, &width, &height);
  if (height <= 0) return;
  Tips.rect = PlacePopup(anchor, width, height, PopupBelow, screenWidth, screenHeight);
  if (Tips.rect.width < 1) return;
  Tips.sprite = CreateUiSprite(Tips.rect.width, Tips.rect.height);
  if (Tips.sprite == nullptr) return;
  if (GfxBeginDraw(GfxSpriteTarget(Tips.sprite)) == 0) return Hide();
  UseControlsFont();
  DrawBox(text, wrap);
  GfxEndDraw();
  Tips.shown = target;
  Tips.anchor = anchor;
  Tips.windowX = GetWindowX(target.window);
  Tips.windowY = GetWindowY(target.window);
  Tips.screenWidth = screenWidth;
  Tips.screenHeight = screenHeight;
}

// ---- Each frame ----------------------------------------------------------------------------

// A press or release, the wheel, a held button (a drag) or a key going down
// or typed: each takes the tooltip and the wait away. A key let go does not,
// so the Tab that moved the focus keeps its tooltip when it comes up.
static bool InputCame() {
  if (InputMouseChangeCount() != 0 || InputMouseWheel() != 0 || InputMouseButton(1) != 0 ||
      InputMouseButton(2) != 0) {
    return true;
  }
  InputKeyEvent event;
  for (int32_t i = 0; InputGetKeyEvent(i, &event) != 0; ++i) {
    if (event.kind != KeyEventUp) return true;
  }
  return false;
}

static void Wait(const TipTarget& target) {
  Tips.waiting = target;
  Tips.since = SysMilliseconds();
}

// A move keeps the tooltip while the mouse stays on its target and off its
// box; otherwise the mouse waits anew on what it came to. A pointer away
// from the screen takes the mouse's tooltip away.
static void FollowMouse(bool dismissed) {
  if (InputMouseOnScreen() == 0) {
    Tips.mouseSeen = 0;
    if (Tips.shown.byFocus == 0) Hide();
    if (Tips.waiting.byFocus == 0) Tips.waiting = {};
    return;
  }
  const int32_t x = UiUnitOfPixel(InputMouseX());
  const int32_t y = UiUnitOfPixel(InputMouseY());
  const bool moved = Tips.mouseSeen == 0 || x != Tips.mouseX || y != Tips.mouseY;
  Tips.mouseSeen = 1;
  Tips.mouseX = x;
  Tips.mouseY = y;
  if (!moved || dismissed) return;
  const TipTarget target = TargetAt(x, y);
  if (Tips.sprite != nullptr && Tips.shown.byFocus == 0 && SameTarget(target, Tips.shown) &&
      !Inside(Tips.rect, x, y)) {
    return;
  }
  Hide();
  Wait(target);
}

// The tooltip shown goes when its text went, its window moved, hid, rolled
// up, came under a modal window or (for the focus's) lost the activation or
// the focus, or the screen changed size.
static bool StillShown() {
  ScreenWindow* window = Tips.shown.window;
  if (TargetText(Tips.shown) == nullptr || IsWindowHidden(window) != 0 || BlockedByModal(window) ||
      IsWindowCollapsed(window) != 0 || GetWindowX(window) != Tips.windowX ||
      GetWindowY(window) != Tips.windowY || GetUiScreenWidth() != Tips.screenWidth ||
      GetUiScreenHeight() != Tips.screenHeight ||
      GfxSpriteScale(Tips.sprite) != GetUiScaleQuarters()) {
    return false;
  }
  return Tips.shown.byFocus == 0 ||
         (GetActiveScreenWindow() == window && GetFocusedControl(window) == Tips.shown.control);
}

void RunTooltipFrame() {
  if (Tips.used == 0) return;
  const bool dismissed = Popups.count != 0 || InputCame();
  if (dismissed) {
    Hide();
    Tips.waiting = {};
  }
  FollowMouse(dismissed);
  if (Tips.focusNoted != 0) {
    Tips.focusNoted = 0;
    Hide();
    Tips.waiting = {};
    if (Popups.count == 0) Wait(Tips.focusMoved);
  }
  if (Tips.sprite != nullptr && !StillShown()) Hide();
  if (Tips.sprite != nullptr && Tips.retext != 0) {
    const TipTarget shown = Tips.shown;
    const ControlRect anchor = Tips.anchor;
    Show(shown, anchor);
  }
  Tips.retext = 0;
  if (Tips.waiting.window == nullptr || SysMilliseconds() - Tips.since < TooltipDelayMs) return;
  const TipTarget target = Tips.waiting;
  Tips.waiting = {};
  // What lies under a still mouse may have changed during the wait: a
  // window moved or came over it.
  if (target.byFocus == 0 && !SameTarget(target, TargetAt(Tips.mouseX, Tips.mouseY))) return;
  Show(target, AnchorOf(target));
  if (Tips.sprite != nullptr && !StillShown()) Hide();
}

// A screen of another size since it was laid out takes it away at the next
// frame; until then it is not drawn, as it may not lie on the new one.
static bool Showing() {
  return Tips.sprite != nullptr && GetUiScreenWidth() == Tips.screenWidth &&
         GetUiScreenHeight() == Tips.screenHeight &&
         GfxSpriteScale(Tips.sprite) == GetUiScaleQuarters();
}

void DrawTooltip() {
  if (Showing()) GfxDrawSprite(Tips.sprite, Tips.rect.x, Tips.rect.y);
}

void NoteFocusMove(ScreenWindow* window, Control focus) {
  if (Tips.used == 0) return;
  const ControlRecord* control = FindControl(focus);
  Tips.focusNoted = 1;
  Tips.focusMoved = {};
  if (control != nullptr && control->tooltip != nullptr) Tips.focusMoved = {window, focus, 0, 1};
}

void ForgetWindowTooltips(const ScreenWindow* window) {
  if (Tips.shown.window == window) Hide();
  if (Tips.waiting.window == window) Tips.waiting = {};
  if (Tips.focusMoved.window == window) Tips.focusMoved = {};
  int32_t kept = 0;
  for (int32_t i = 0; i < Tips.count; ++i) {
    if (Tips.tips[i].window == window) {
      SysFree(Tips.tips[i].text);
    } else {
      Tips.tips[kept++] = Tips.tips[i];
    }
  }
  Tips.count = kept;
}

void FreeTooltipTables() {
  if (Tips.count != 0) return;
  Hide();
  SysFree(Tips.tips);
  Tips = {};
}

// ---- The calls -------------------------------------------------------------------------------

void RedrawTooltip() {
  if (Tips.sprite != nullptr) Tips.retext = 1;
}

// The shown one takes a new text at the next frame, where it stands; the
// call may come while a program draws, so nothing is drawn now.
static void Retext(const TipTarget& target) {
  if (Tips.sprite != nullptr && SameTarget(target, Tips.shown)) Tips.retext = 1;
}

int32_t SetControlTooltip(Control control, const char* text) {
  ControlRecord* record = FindControl(control);
  if (record == nullptr) return 0;
  if (text == nullptr || *text == '\0') {
    SysFree(record->tooltip);
    record->tooltip = nullptr;
  } else if (record->tooltip == nullptr || std::strcmp(record->tooltip, text) != 0) {
    char* copy = CopyControlText(text);
    if (copy == nullptr) return 0;
    SysFree(record->tooltip);
    record->tooltip = copy;
  } else {
    return 1;
  }
  Tips.used = 1;
  Retext({record->window, control, 0, 0});
  return 1;
}

const char* GetControlTooltip(Control control) {
  const ControlRecord* record = FindControl(control);
  return record != nullptr && record->tooltip != nullptr ? record->tooltip : "";
}

static int32_t GrowTips() {
  if (Tips.count < Tips.capacity) return 1;
  if (Tips.capacity > INT32_MAX / 2 / static_cast<int32_t>(sizeof(WindowTip))) return 0;
  const int32_t grown = Tips.capacity == 0 ? 8 : Tips.capacity * 2;
  auto* tips = static_cast<WindowTip*>(SysAlloc(sizeof(WindowTip) * static_cast<size_t>(grown)));
  if (tips == nullptr) return 0;
  if (Tips.count != 0)
    std::memcpy(tips, Tips.tips, sizeof(WindowTip) * static_cast<size_t>(Tips.count));
  SysFree(Tips.tips);
  Tips.tips = tips;
  Tips.capacity = grown;
  return 1;
}

int32_t AddWindowTooltip(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                         const char* text) {
  if (window == nullptr || width < 1 || height < 1 || text == nullptr || *text == '\0') return 0;
  if (TakeControlsOf(window) == nullptr || GrowTips() == 0) return 0;
  char* copy = CopyControlText(text);
  if (copy == nullptr) return 0;
  Tips.lastId = Tips.lastId == INT32_MAX ? 1 : Tips.lastId + 1;
  Tips.tips[Tips.count++] = {window, Tips.lastId, {x, y, width, height}, copy};
  Tips.used = 1;
  return Tips.lastId;
}

int32_t RemoveWindowTooltip(ScreenWindow* window, int32_t id) {
  WindowTip* tip = window != nullptr ? FindTip(window, id) : nullptr;
  if (tip == nullptr) return 0;
  const TipTarget target = {window, 0, id, 0};
  SysFree(tip->text);
  const auto at = static_cast<size_t>(tip - Tips.tips);
  std::memmove(tip, tip + 1, sizeof(WindowTip) * (static_cast<size_t>(Tips.count) - at - 1));
  --Tips.count;
  if (SameTarget(target, Tips.shown)) Hide();
  if (SameTarget(target, Tips.waiting)) Tips.waiting = {};
  return 1;
}

int32_t TestTooltipShown() { return Tips.sprite != nullptr ? 1 : 0; }

int32_t GetTooltipRect(ControlRect* rect) {
  if (rect == nullptr || !Showing()) return 0;
  *rect = Tips.rect;
  return 1;
}
