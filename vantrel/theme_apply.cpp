// Showing a new theme on every window at once.
#include "vantrel/theme_internal.h"

bool LookChanging = false;

// The frame width and title bar height a window's outer size is made of,
// and the scale its picture is made at.
struct Chrome {
  int32_t frame;
  int32_t bar;
  int32_t quarters;
};

struct OuterSize {
  int64_t width, height;
};

static OuterSize OuterSizeUnder(const ScreenWindow* window, Chrome chrome) {
  const int64_t frame = HasFrame(window) ? chrome.frame : 0;
  const int64_t bar = HasTitleBar(window) ? chrome.bar : 0;
  return {window->clientWidth + 2 * frame, window->clientHeight + 2 * frame + bar};
}

// A new picture when the window's outer size or scale changes; false when
// one cannot be made, or the far edges would leave the int32 range.
static bool MakeSprite(const ScreenWindow* window, Chrome chrome, GfxSprite* sprite) {
  const OuterSize size = OuterSizeUnder(window, chrome);
  *sprite = nullptr;
  if (size.width == window->outerWidth && size.height == window->outerHeight &&
      GfxSpriteScale(window->sprite) == chrome.quarters)
    return true;
  if (window->x + size.width > INT32_MAX || window->y + size.height > INT32_MAX) return false;
  *sprite = GfxCreateScaledSprite(static_cast<int32_t>(size.width),
                                  static_cast<int32_t>(size.height), chrome.quarters);
  return *sprite != nullptr;
}

static void FreeSprites(GfxSprite* sprites, int32_t count) {
  for (int32_t i = 0; i < count; ++i) GfxFreeSprite(sprites[i]);
  SysFree(sprites);
}

// Every listed window's new picture, made before any window changes, so
// that the new frame and bar reach all of them or none; null when one
// cannot be made. A window whose size stays keeps its picture (null).
static GfxSprite* MakeSprites(Chrome chrome) {
  const int32_t count = Manager.windows.capacity;
  auto* sprites = static_cast<GfxSprite*>(SysAlloc(sizeof(GfxSprite) * (count > 0 ? count : 1)));
  if (sprites == nullptr) return nullptr;
  for (int32_t i = 0; i < count; ++i) {
    const ScreenWindow* window = Manager.windows.slots[i];
    sprites[i] = nullptr;
    if (window != nullptr && !MakeSprite(window, chrome, &sprites[i])) {
      FreeSprites(sprites, i + 1);
      return nullptr;
    }
  }
  return sprites;
}

// Each window keeps its top-left corner and client size; its outer size
// follows the new chrome. A border drag measured from the old size ends.
static void TakeChrome(Chrome chrome, GfxSprite* sprites) {
  Manager.frameWidth = chrome.frame;
  Manager.titleBarHeight = chrome.bar;
  for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
    ScreenWindow* window = Manager.windows.slots[i];
    if (sprites[i] == nullptr) continue;
    GfxFreeSprite(window->sprite);
    window->sprite = sprites[i];
    const OuterSize size = OuterSizeUnder(window, chrome);
    window->outerWidth = static_cast<int32_t>(size.width);
    window->outerHeight = static_cast<int32_t>(size.height);
  }
  if (IsBorderDrag(Manager.mouse.dragMode)) EndDrag();
}

static int32_t FollowChrome(Chrome chrome) {
  if (chrome.frame == Manager.frameWidth && chrome.bar == Manager.titleBarHeight &&
      chrome.quarters == Manager.uiQuarters)
    return 1;
  GfxSprite* sprites = MakeSprites(chrome);
  if (sprites == nullptr) return 0;
  TakeChrome(chrome, sprites);
  SysFree(sprites);
  return 1;
}

int32_t ApplyTheme() {
  ++ThemeSerial;
  const int32_t followed = FollowChrome(
      {GetThemeMetric(ThemeFrameWidth), GetThemeMetric(ThemeTitleBarHeight), Manager.uiQuarters});
  RepaintScreenWindows();
  return followed;
}

// The pictures are made anew at the new scale before anything changes. A
// drag of the mouse measured in the old scale's pixels ends, and the
// controls, told by the serial, lay out their text anew.
int32_t ApplyUiQuarters(int32_t quarters) {
  if (quarters == Manager.uiQuarters) return 1;
  CursorPictures cursors;
  if (!MakeCursorPictures(quarters, &cursors)) return 0;
  if (FollowChrome({Manager.frameWidth, Manager.titleBarHeight, quarters}) == 0) {
    FreeCursorPictures(&cursors);
    return 0;
  }
  Manager.uiQuarters = quarters;
  TakeCursorPictures(&cursors);
  if (Manager.mouse.dragMode != DragNone) EndDrag();
  ++ThemeSerial;
  RepaintScreenWindows();
  return 1;
}
