// The embedding backend: the program's events go into the platform's input
// as they would from its own event pump, and the frame is drawn with the
// program's renderer between a save and a restore of the renderer's state.
// Every entry point first checks that the screen is still the one it
// embedded, on a window and renderer that still live; when not, the backend
// lets go of everything without touching what has gone and counts as closed.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "platform/platform_embed.h"
#include "vantrel/controls.h"
#include "vantrel/sdl.h"
#include "vantrel/theme.h"

namespace {

// Who took a press: a key, a mouse button, a pad's button or its stick out of
// the dead zone belongs, up to its release, to the side that had its press.
enum Holder : uint8_t { kFree, kGame, kWindows };

constexpr int kPadHolds = 8;  // as many pads as the platform follows at once

// What the program's side and the windows' hold of one pad.
struct PadHold {
  SDL_JoystickID instance = -1;
  uint8_t buttons[SDL_CONTROLLER_BUTTON_MAX]{};
  uint8_t stick[2]{};  // the left stick's x and y
};

struct Backend {
  bool open = false;
  bool rendering = false;  // inside VantrelSdlRender
  bool systemCursor = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  uint32_t windowId = 0;
  uint8_t keys[SDL_NUM_SCANCODES]{};  // Holder by scancode
  uint8_t buttons[256]{};             // Holder by mouse button
  PadHold pads[kPadHolds]{};
  SDL_Cursor* cursors[CursorNo + 1]{};  // by Vantrel's cursor code, made when first shown
};

Backend backend;

// ---- Saving and restoring the renderer's state ----------------------------------
// SDL keeps the viewport and clip in output pixels and hands them out divided
// by the current scale and rounded down, so that a rectangle read at the
// program's scale may not come back as it was: one a logical size set in
// output pixels under a fractional scale, say. Each axis of each rectangle is
// therefore read at the first of a few scales that reproduces what every
// other scale reads, and written back at that scale.
constexpr int kScales = 18;         // the program's scale, 1, then 1/2 down to 1/65536
constexpr double kReadLimit = 1e9;  // below where SDL's reads overflow an int
using RectGetter = void (*)(SDL_Renderer*, SDL_Rect*);

// One rectangle as read at each scale, and the scale chosen for each axis.
struct SavedRect {
  float scaleX[kScales], scaleY[kScales];
  SDL_Rect read[kScales];
  int count;
  int chosenX, chosenY;
};

// Scales to read at: the program's own (when it is a usable one), 1 in any
// case, then powers of two ever finer while the values stay far from int's
// range.
int ReadScales(float own, double magnitude, float scales[]) {
  int count = 0;
  if (std::isfinite(own) && own > 0) scales[count++] = own;
  for (int shift = 0; count < kScales; shift++) {
    float scale = std::ldexp(1.0f, -shift);
    if (count > 0 && !(magnitude / scale < kReadLimit)) break;
    scales[count++] = scale;
  }
  return count;
}

// What SDL's getter gives at scale `to` for a value written at scale `at`.
double Reread(int value, float at, float to) {
  return std::floor(static_cast<double>(value) * static_cast<double>(at) / static_cast<double>(to));
}

// Whether a position and extent read at scale `at` reread as SDL would at
// every other scale.
bool Reproduces(int position, int extent, const float at[], const int values[][2], int index,
                int count) {
  for (int other = 0; other < count; other++)
    if (Reread(position, at[index], at[other]) != values[other][0] ||
        Reread(extent, at[index], at[other]) != values[other][1])
      return false;
  return true;
}

int ChooseScale(const float scales[], const int values[][2], int count) {
  for (int i = 0; i < count; i++)
    if (Reproduces(values[i][0], values[i][1], scales, values, i, count)) return i;
  return 0;
}

// About how large the values SDL keeps are, from a read at the program's
// scale; unknown, so as large as allowed, when that scale is not a usable one.
double Magnitude(int position, int extent, float own) {
  if (!std::isfinite(own) || own <= 0) return kReadLimit;
  return (std::abs(static_cast<double>(position)) + std::abs(static_cast<double>(extent)) + 2) *
         own;
}

// Both axes are read together, at the i-th scale of each list at once; each
// axis then keeps the scale that reads it exactly.
void SaveRect(SDL_Renderer* renderer, RectGetter get, float ownX, float ownY, SavedRect& saved) {
  SDL_Rect first{};
  get(renderer, &first);
  int countX = ReadScales(ownX, Magnitude(first.x, first.w, ownX), saved.scaleX);
  int countY = ReadScales(ownY, Magnitude(first.y, first.h, ownY), saved.scaleY);
  saved.count = std::min(countX, countY);
  int xs[kScales][2], ys[kScales][2];
  for (int i = 0; i < saved.count; i++) {
    SDL_RenderSetScale(renderer, saved.scaleX[i], saved.scaleY[i]);
    get(renderer, &saved.read[i]);
    xs[i][0] = saved.read[i].x, xs[i][1] = saved.read[i].w;
    ys[i][0] = saved.read[i].y, ys[i][1] = saved.read[i].h;
  }
  saved.chosenX = ChooseScale(saved.scaleX, xs, saved.count);
  saved.chosenY = ChooseScale(saved.scaleY, ys, saved.count);
  SDL_RenderSetScale(renderer, ownX, ownY);
}

SDL_Rect ChosenRect(const SavedRect& saved) {
  const SDL_Rect& x = saved.read[saved.chosenX];
  const SDL_Rect& y = saved.read[saved.chosenY];
  return {x.x, y.y, x.w, y.h};
}

void SetScaleOf(SDL_Renderer* renderer, const SavedRect& saved) {
  SDL_RenderSetScale(renderer, saved.scaleX[saved.chosenX], saved.scaleY[saved.chosenY]);
}

// What drawing changes on one target, to be put back after it.
struct PlaceState {
  float scaleX, scaleY;
  SavedRect viewport;
  bool clipped;
  SavedRect clip;
};

void SavePlace(SDL_Renderer* renderer, PlaceState& saved) {
  SDL_RenderGetScale(renderer, &saved.scaleX, &saved.scaleY);
  SaveRect(renderer, SDL_RenderGetViewport, saved.scaleX, saved.scaleY, saved.viewport);
  saved.clipped = SDL_RenderIsClipEnabled(renderer);
  if (saved.clipped)
    SaveRect(renderer, SDL_RenderGetClipRect, saved.scaleX, saved.scaleY, saved.clip);
}

// What drawing changes on the target, and what SDL lays the target out from:
// read once as the backend laid it out and again after the frame, so that
// whatever SDL or a handler changed meanwhile (a window made full screen, a
// logical size set) stays as they left it.
struct Layout {
  SDL_Texture* target;
  int outputWidth, outputHeight, logicalWidth, logicalHeight;
  SDL_bool integerScale;
  float scaleX, scaleY;
  SDL_Rect viewport;
  SDL_bool clipped;
  SDL_Rect clip;
};

Layout ReadLayout(SDL_Renderer* renderer) {
  Layout l{};
  l.target = SDL_GetRenderTarget(renderer);
  SDL_GetRendererOutputSize(renderer, &l.outputWidth, &l.outputHeight);
  // SDL gives a texture target the texture's size as logical size each time
  // it is set, which says nothing of its layout.
  if (!l.target) SDL_RenderGetLogicalSize(renderer, &l.logicalWidth, &l.logicalHeight);
  l.integerScale = SDL_RenderGetIntegerScale(renderer);
  SDL_RenderGetScale(renderer, &l.scaleX, &l.scaleY);
  SDL_RenderGetViewport(renderer, &l.viewport);
  l.clipped = SDL_RenderIsClipEnabled(renderer);
  SDL_RenderGetClipRect(renderer, &l.clip);
  return l;
}

// What SDL lays a window out from: when any of it changed, SDL set the
// viewport and the scale anew, and both stay.
bool SameLayoutFrom(const Layout& a, const Layout& b) {
  return a.outputWidth == b.outputWidth && a.outputHeight == b.outputHeight &&
         a.logicalWidth == b.logicalWidth && a.logicalHeight == b.logicalHeight &&
         a.integerScale == b.integerScale;
}

bool SameScale(const Layout& a, const Layout& b) {
  return a.scaleX == b.scaleX && a.scaleY == b.scaleY;
}

bool SameClip(const Layout& a, const Layout& b) {
  return a.clipped == b.clipped && (!a.clipped || SDL_RectEquals(&a.clip, &b.clip));
}

// NOTE: SDL_RenderSetScale leaves the viewport and clip as they are, so each
// is written at the scale it was read at before the final scale is set.
void RestorePlace(SDL_Renderer* renderer, const PlaceState& saved, const Layout& laid,
                  const Layout& now) {
  const bool relaid = !SameLayoutFrom(laid, now);
  if (!relaid && SDL_RectEquals(&laid.viewport, &now.viewport)) {
    SetScaleOf(renderer, saved.viewport);
    SDL_Rect viewport = ChosenRect(saved.viewport);
    SDL_RenderSetViewport(renderer, &viewport);
  }
  if (SameClip(laid, now)) {
    SDL_Rect clip{};
    if (saved.clipped) {
      SetScaleOf(renderer, saved.clip);
      clip = ChosenRect(saved.clip);
    }
    SDL_RenderSetClipRect(renderer, saved.clipped ? &clip : nullptr);
  }
  const bool scale = !relaid && SameScale(laid, now);
  SDL_RenderSetScale(renderer, scale ? saved.scaleX : now.scaleX,
                     scale ? saved.scaleY : now.scaleY);
}

struct RendererState {
  SDL_Texture* target;
  PlaceState place;
  Uint8 r, g, b, a;
  SDL_BlendMode blend;
};

// Vantrel's windows live in the renderer's logical pixels when the window has
// a logical size, as the program's scene does: the area and scale SDL lays
// out for that size are set anew, whatever the program changed since.
// Without one, and on a texture the program draws on, they live in its
// pixels, over all of it at scale 1.
void LayOutForVantrel(SDL_Renderer* renderer) {
  int width = 0, height = 0;
  SDL_RenderGetLogicalSize(renderer, &width, &height);
  if (!SDL_GetRenderTarget(renderer) && width > 0 && height > 0) {
    SDL_RenderSetLogicalSize(renderer, width, height);
  } else {
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_RenderSetViewport(renderer, nullptr);
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

// Runs step on the program's target, the window or a texture, laid out for
// Vantrel, then puts back the program's settings of that target. A step that
// destroyed the renderer (a window's handler may) leaves nothing to put
// back, and one that set another target (or destroyed the texture) keeps it.
template <typename Step>
int32_t OnTarget(SDL_Window* window, SDL_Renderer* renderer, Step step) {
  RendererState saved{};
  saved.target = SDL_GetRenderTarget(renderer);
  SavePlace(renderer, saved.place);
  SDL_GetRenderDrawColor(renderer, &saved.r, &saved.g, &saved.b, &saved.a);
  SDL_GetRenderDrawBlendMode(renderer, &saved.blend);
  LayOutForVantrel(renderer);
  const Layout laid = ReadLayout(renderer);
  const uint32_t windowId = SDL_GetWindowID(window);
  const int32_t result = step();
  if (!plat::RendererLives(windowId, window, renderer)) return 0;
  const Layout now = ReadLayout(renderer);
  if (now.target == saved.target) RestorePlace(renderer, saved.place, laid, now);
  SDL_SetRenderDrawColor(renderer, saved.r, saved.g, saved.b, saved.a);
  SDL_SetRenderDrawBlendMode(renderer, saved.blend);
  return result;
}

// The screen follows the window's sizes, then the windows are drawn.
int32_t DrawFrame() { return plat::EmbedFollowOutput() ? UpdateScreenWindows() : 0; }

// ---- The backend's life -----------------------------------------------------------
SDL_SystemCursor SystemShape(int32_t cursor) {
  if (cursor == CursorSizeWE) return SDL_SYSTEM_CURSOR_SIZEWE;
  if (cursor == CursorSizeNS) return SDL_SYSTEM_CURSOR_SIZENS;
  if (cursor == CursorSizeNWSE) return SDL_SYSTEM_CURSOR_SIZENWSE;
  if (cursor == CursorSizeNESW) return SDL_SYSTEM_CURSOR_SIZENESW;
  if (cursor == CursorIBeam) return SDL_SYSTEM_CURSOR_IBEAM;
  if (cursor == CursorNo) return SDL_SYSTEM_CURSOR_NO;
  return SDL_SYSTEM_CURSOR_ARROW;
}

// Over the screen the system's cursor takes the shape Vantrel chose.
void ShowSystemCursor() {
  int32_t cursor = GetMouseCursor();
  if (cursor <= CursorNone || cursor >= static_cast<int32_t>(std::size(backend.cursors))) return;
  SDL_Cursor*& shape = backend.cursors[cursor];
  if (!shape) shape = SDL_CreateSystemCursor(SystemShape(cursor));
  if (shape && SDL_GetCursor() != shape) SDL_SetCursor(shape);
  SDL_ShowCursor(SDL_ENABLE);
}

// SDL frees every cursor when its video ends; only then are they not freed here.
void Release() {
  if (SDL_WasInit(SDL_INIT_VIDEO))
    for (SDL_Cursor* cursor : backend.cursors)
      if (cursor) SDL_FreeCursor(cursor);
  backend = {};
}

bool Embedded() { return plat::EmbedScreenIs(backend.window, backend.renderer); }

// True while the backend can work. A screen the platform closed or replaced
// is the platform's business; an embedded screen whose window or renderer
// went is closed here, its textures forgotten, as SDL destroyed them.
bool Working() {
  if (!backend.open) return false;
  if (Embedded() && plat::EmbedRendererLive()) return true;
  if (Embedded()) GfxCloseScreen();
  Release();
  return false;
}

// ---- Events -------------------------------------------------------------------------
// Each press is decided anew, even of what is held already (a repeat is no
// press); a release of what no side holds, its press never handed in, is
// the program's.
bool Press(uint8_t& holder, bool windowsTake) {
  holder = windowsTake ? kWindows : kGame;
  return windowsTake;
}

bool Release(uint8_t& holder) {
  const bool used = holder == kWindows;
  holder = kFree;
  return used;
}

bool HeldByWindows() {
  return backend.buttons[SDL_BUTTON_LEFT] == kWindows ||
         backend.buttons[SDL_BUTTON_RIGHT] == kWindows;
}

// Whether a point of the program's window shows one of Vantrel's windows.
// While popups are open the whole mouse is theirs: a press anywhere closes
// them and is used up. So it is while a modal window is shown, as the game
// waits for its answer, and while the mouse carries an item, as the right
// button cancels it wherever it is.
bool OverAWindow(int32_t windowX, int32_t windowY) {
  if (GetPopupCount() > 0 || GetModalScreenWindow() != nullptr || GetDragState() == 1) return true;
  int32_t x = 0, y = 0;
  return plat::ScreenPointOf(windowX, windowY, x, y) &&
         GetScreenWindowAtPoint(UiUnitOfPixel(x), UiUnitOfPixel(y)) != nullptr;
}

// A logical position as the pixel it falls in, kept in int's range: a tiny
// logical size on a large window maps far positions farther still.
int32_t WholePixel(float value) {
  const double pixel = std::floor(static_cast<double>(value));
  return static_cast<int32_t>(std::clamp(pixel, double{INT32_MIN}, double{INT32_MAX}));
}

// SDL gives motion and buttons in the renderer's logical pixels when it has a
// logical size, but the wheel's position in the window's coordinates still.
bool WheelOverAWindow(const SDL_MouseWheelEvent& e) {
  int width = 0, height = 0;
  SDL_RenderGetLogicalSize(backend.renderer, &width, &height);
  if (width <= 0 || height <= 0) return OverAWindow(e.mouseX, e.mouseY);
  float x = 0, y = 0;
  SDL_RenderWindowToLogical(backend.renderer, e.mouseX, e.mouseY, &x, &y);
  return std::isfinite(x) && std::isfinite(y) && OverAWindow(WholePixel(x), WholePixel(y));
}

// A press goes to a window when it lands on one, or while the windows hold
// the left or right button; its release, and the motion while Vantrel's
// buttons are held, go where the press went. Up or down is the event's type,
// as the platform reads it, whatever its state field says.
bool UsedButton(const SDL_MouseButtonEvent& e, bool down) {
  uint8_t& holder = backend.buttons[e.button];
  if (!down) return Release(holder);
  return Press(holder, OverAWindow(e.x, e.y) || HeldByWindows());
}

// The scancode as the 32 bits the event holds: a program may put any value
// there, and one outside SDL's range names no key the windows could have.
int32_t RawScancode(const SDL_KeyboardEvent& e) {
  static_assert(sizeof e.keysym.scancode == sizeof(int32_t));
  int32_t raw = 0;
  std::memcpy(&raw, &e.keysym.scancode, sizeof raw);
  return raw;
}

bool IsArrow(int32_t scancode) {
  return scancode == SDL_SCANCODE_LEFT || scancode == SDL_SCANCODE_RIGHT ||
         scancode == SDL_SCANCODE_UP || scancode == SDL_SCANCODE_DOWN;
}

// A repeat is its press's; one of a press never handed in is the program's.
bool UsedKey(const SDL_KeyboardEvent& e, bool down) {
  const int32_t scancode = RawScancode(e);
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return false;
  uint8_t& holder = backend.keys[scancode];
  if (!down) return Release(holder);
  if (e.repeat) return holder == kWindows;
  const int32_t key = plat::ScanCodeOf(scancode);
  return Press(holder, IsKeyboardOwnedByWindows() != 0 ||
                           (IsArrow(scancode) && ControlsOwnArrows() != 0) ||
                           (key != 0 && ControlsOwnKey(key) != 0));
}

// The pad's record, made for a pad the platform follows when make says so;
// a record that holds nothing, or is of a pad no longer followed, is free.
PadHold* HoldOf(SDL_JoystickID instance, bool make) {
  if (instance < 0 || (make && !plat::PadFollowed(instance))) return nullptr;
  PadHold* spare = nullptr;
  for (PadHold& hold : backend.pads) {
    if (hold.instance == instance) return &hold;
    const bool empty = std::all_of(std::begin(hold.buttons), std::end(hold.buttons),
                                   [](uint8_t h) { return h == kFree; }) &&
                       hold.stick[0] == kFree && hold.stick[1] == kFree;
    if (!spare && (empty || !plat::PadFollowed(hold.instance))) spare = &hold;
  }
  if (!make || !spare) return nullptr;
  *spare = {};
  spare->instance = instance;
  return spare;
}

// An event's button goes to ControlsOwnPadButton as SDL numbers it: the
// buttons the controls read have the same numbers there.
constexpr bool SameButton(int32_t pad, SDL_GameControllerButton sdl) { return pad == int32_t{sdl}; }
static_assert(SameButton(PadA, SDL_CONTROLLER_BUTTON_A) &&
              SameButton(PadB, SDL_CONTROLLER_BUTTON_B) &&
              SameButton(PadY, SDL_CONTROLLER_BUTTON_Y) &&
              SameButton(PadLeftShoulder, SDL_CONTROLLER_BUTTON_LEFTSHOULDER) &&
              SameButton(PadRightShoulder, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) &&
              SameButton(PadUp, SDL_CONTROLLER_BUTTON_DPAD_UP) &&
              SameButton(PadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN) &&
              SameButton(PadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT) &&
              SameButton(PadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));

bool UsedPadButton(const SDL_ControllerButtonEvent& e, bool down) {
  PadHold* hold = HoldOf(e.which, down);
  if (!hold || e.button >= SDL_CONTROLLER_BUTTON_MAX) return false;
  uint8_t& holder = hold->buttons[e.button];
  if (!down) return Release(holder);
  return Press(holder, ControlsOwnPadButton(e.button) != 0);
}

// The controls read the left stick of the first pad alone: each of its axes
// is pressed when it leaves the dead zone and released when it comes back.
bool UsedPadAxis(const SDL_ControllerAxisEvent& e) {
  if (e.axis != SDL_CONTROLLER_AXIS_LEFTX && e.axis != SDL_CONTROLLER_AXIS_LEFTY) return false;
  const bool out = std::abs(int32_t{e.value}) >= INPUT_PAD_DEAD_ZONE;
  PadHold* hold = HoldOf(e.which, out);
  if (!hold) return false;
  uint8_t& holder = hold->stick[e.axis];
  if (!out) return Release(holder);
  if (holder != kFree) return holder == kWindows;
  return Press(holder, plat::PadStickReported(e.which) && ControlsOwnPad() != 0);
}

// A pad unplugged lets go of all it held.
void ForgetPad(SDL_JoystickID instance) {
  for (PadHold& hold : backend.pads)
    if (hold.instance == instance) hold = {};
}

bool Used(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return UsedButton(e.button, e.type == SDL_MOUSEBUTTONDOWN);
    case SDL_MOUSEMOTION:
      return HeldByWindows() || OverAWindow(e.motion.x, e.motion.y);
    case SDL_MOUSEWHEEL:
      return WheelOverAWindow(e.wheel);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return UsedKey(e.key, e.type == SDL_KEYDOWN);
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
    case SDL_TEXTEDITING_EXT:
      return IsKeyboardOwnedByWindows() != 0;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return UsedPadButton(e.cbutton, e.type == SDL_CONTROLLERBUTTONDOWN);
    case SDL_CONTROLLERAXISMOTION:
      return UsedPadAxis(e.caxis);
    case SDL_CONTROLLERDEVICEREMOVED:
      ForgetPad(e.cdevice.which);
      return false;
    default:
      return false;
  }
}

// The window an event names; 0 for events that name none.
uint32_t WindowOf(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      return e.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return e.key.windowID;
    case SDL_TEXTEDITING:
      return e.edit.windowID;
    case SDL_TEXTEDITING_EXT:
      return e.editExt.windowID;
    case SDL_TEXTINPUT:
      return e.text.windowID;
    case SDL_MOUSEMOTION:
      return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return e.button.windowID;
    case SDL_MOUSEWHEEL:
      return e.wheel.windowID;
    default:
      return 0;
  }
}

}  // namespace

int32_t VantrelSdlInit(SDL_Window* window, SDL_Renderer* renderer) {
  if (!window || !renderer || backend.rendering || InitScreenSystems() == 0) return 0;
  const bool opened = SDL_GetRenderer(window) == renderer && OnTarget(window, renderer, [=] {
                        return int32_t{plat::EmbedScreenOpen(window, renderer)};
                      });
  if (!opened) {
    Working();  // the screen before stays when the pair was refused untried
    return 0;
  }
  Release();
  backend.open = true;
  backend.window = window;
  backend.renderer = renderer;
  backend.windowId = SDL_GetWindowID(window);
  return 1;
}

// Events of the program's other windows are not Vantrel's; those that name
// no window (0, as pushed events often do) are.
int32_t VantrelSdlProcessEvent(const SDL_Event* event) {
  if (!event || !Working()) return 0;
  uint32_t windowId = WindowOf(*event);
  if (windowId != 0 && windowId != backend.windowId) return 0;
  // Whether it is used is decided before it changes the input.
  bool used = Used(*event);
  plat::DispatchEvent(*event);
  return used;
}

int32_t VantrelSdlRender() {
  if (backend.rendering || !Working()) return 0;
  plat::EmbedUseSystemCursor(backend.systemCursor);
  SetSoftwareCursor(backend.systemCursor ? 0 : 1);
  backend.rendering = true;
  const int32_t drawn = OnTarget(backend.window, backend.renderer, DrawFrame);
  backend.rendering = false;
  if (drawn && backend.systemCursor && Working()) ShowSystemCursor();
  return drawn;
}

int32_t VantrelSdlUseSystemCursor(int32_t on) {
  backend.systemCursor = on != 0;
  if (!backend.systemCursor) plat::PointerFollowMouse();
  return 1;
}

void VantrelSdlShutdown() {
  if (backend.rendering || !Working()) return;
  GfxCloseScreen();
  Release();
}
