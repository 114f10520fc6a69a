// The embedding backend: the program's events go into the platform's input
// as they would from its own event pump, and the frame is drawn with the
// program's renderer between a save and a restore of the renderer's state.
// Every entry point first checks that the screen is still the one it
// embedded, on a window and renderer that still live; when not, the backend
// lets go of everything without touching what has gone and counts as closed.
#include <cmath>
#include <iterator>

#include "platform/platform_embed.h"
#include "vantrel/sdl.h"

namespace {

constexpr int kButtons = 2;  // left and right, the buttons Vantrel acts on

struct Backend {
  bool open = false;
  bool rendering = false;  // inside VantrelSdlRender
  bool systemCursor = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  uint32_t windowId = 0;
  bool pressUsed[kButtons]{};
  SDL_Cursor* cursors[CursorIBeam + 1]{};  // by Vantrel's cursor code, made when first shown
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

// NOTE: SDL_RenderSetScale leaves the viewport and clip as they are, so each
// is written at the scale it was read at before the program's scale returns.
void RestorePlace(SDL_Renderer* renderer, const PlaceState& saved) {
  SetScaleOf(renderer, saved.viewport);
  SDL_Rect viewport = ChosenRect(saved.viewport);
  SDL_RenderSetViewport(renderer, &viewport);
  SDL_Rect clip{};
  if (saved.clipped) {
    SetScaleOf(renderer, saved.clip);
    clip = ChosenRect(saved.clip);
  }
  SDL_RenderSetClipRect(renderer, saved.clipped ? &clip : nullptr);
  SDL_RenderSetScale(renderer, saved.scaleX, saved.scaleY);
}

struct RendererState {
  SDL_Texture* target;
  PlaceState onTarget, onWindow;
  Uint8 r, g, b, a;
  SDL_BlendMode blend;
};

// Vantrel's windows live in the renderer's logical pixels when it has a
// logical size, as the program's scene does: the area and scale SDL lays out
// for that size are set anew, whatever the program changed since. Without
// one they live in output pixels, over the whole output at scale 1.
void LayOutForVantrel(SDL_Renderer* renderer) {
  int width = 0, height = 0;
  SDL_RenderGetLogicalSize(renderer, &width, &height);
  if (width > 0 && height > 0) {
    SDL_RenderSetLogicalSize(renderer, width, height);
  } else {
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_RenderSetViewport(renderer, nullptr);
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

// Runs step on the window itself as the renderer's target, laid out for
// Vantrel, then puts everything back: the program's own target's settings and
// those of the window's. A step that destroyed the renderer (a window's
// handler may) leaves nothing to put back.
template <typename Step>
int32_t OnWindow(SDL_Window* window, SDL_Renderer* renderer, Step step) {
  RendererState saved{};
  saved.target = SDL_GetRenderTarget(renderer);
  SavePlace(renderer, saved.onTarget);
  SDL_GetRenderDrawColor(renderer, &saved.r, &saved.g, &saved.b, &saved.a);
  SDL_GetRenderDrawBlendMode(renderer, &saved.blend);
  if (saved.target) SDL_SetRenderTarget(renderer, nullptr);
  SavePlace(renderer, saved.onWindow);
  LayOutForVantrel(renderer);
  const uint32_t windowId = SDL_GetWindowID(window);
  const int32_t result = step();
  if (!plat::RendererLives(windowId, window, renderer)) return 0;
  RestorePlace(renderer, saved.onWindow);
  if (saved.target) {
    SDL_SetRenderTarget(renderer, saved.target);
    RestorePlace(renderer, saved.onTarget);
  }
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
int ButtonIndex(Uint8 button) {
  if (button == SDL_BUTTON_LEFT) return 0;
  if (button == SDL_BUTTON_RIGHT) return 1;
  return -1;
}

bool HeldByWindows() { return backend.pressUsed[0] || backend.pressUsed[1]; }

// Whether a point of the program's window shows one of Vantrel's windows.
bool OverAWindow(int32_t windowX, int32_t windowY) {
  int32_t x = 0, y = 0;
  return plat::ScreenPointOf(windowX, windowY, x, y) && GetScreenWindowAtPoint(x, y) != nullptr;
}

// SDL gives motion and buttons in the renderer's logical pixels when it has a
// logical size, but the wheel's position in the window's coordinates still.
bool WheelOverAWindow(const SDL_MouseWheelEvent& e) {
  int width = 0, height = 0;
  SDL_RenderGetLogicalSize(backend.renderer, &width, &height);
  if (width <= 0 || height <= 0) return OverAWindow(e.mouseX, e.mouseY);
  float x = 0, y = 0;
  SDL_RenderWindowToLogical(backend.renderer, e.mouseX, e.mouseY, &x, &y);
  return OverAWindow(static_cast<int32_t>(std::floor(x)), static_cast<int32_t>(std::floor(y)));
}

// A press goes to a window when it lands on one; its release, and the motion
// while it is held, go where the press went. Up or down is the event's type,
// as the platform reads it, whatever its state field says.
bool UsedButton(const SDL_MouseButtonEvent& e, bool down) {
  int index = ButtonIndex(e.button);
  bool used = OverAWindow(e.x, e.y) || HeldByWindows();
  if (index < 0) return used;
  if (down) return backend.pressUsed[index] = used;
  used = backend.pressUsed[index];
  backend.pressUsed[index] = false;
  return used;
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
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
    case SDL_TEXTEDITING_EXT:
      return IsKeyboardOwnedByWindows() != 0;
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
  const bool opened = SDL_GetRenderer(window) == renderer && OnWindow(window, renderer, [=] {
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
  const int32_t drawn = OnWindow(backend.window, backend.renderer, DrawFrame);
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
