// The embedding backend: the program's events go into the platform's input
// as they would from its own event pump, and the frame is drawn with the
// program's renderer between a save and a restore of the renderer's state.
#include "platform/vantrel_sdl.h"

#include "platform_internal.h"

namespace {

constexpr int kButtons = 2;  // left and right, the buttons Vantrel acts on

struct Backend {
  bool open = false;
  bool systemCursor = false;
  bool pressUsed[kButtons]{};
  SDL_Cursor* cursors[4]{};  // by Vantrel's cursor code, made when first shown
};

Backend backend;

// What drawing changes on a renderer, to be put back after it.
struct RendererState {
  SDL_Texture* target;
  SDL_Rect viewport;
  SDL_bool clipped;
  SDL_Rect clip;
  float scaleX, scaleY;
  Uint8 r, g, b, a;
  SDL_BlendMode blend;
};

// The place settings belong to the target they were made on.
void SavePlace(SDL_Renderer* renderer, RendererState& saved) {
  SDL_RenderGetViewport(renderer, &saved.viewport);
  saved.clipped = SDL_RenderIsClipEnabled(renderer);
  SDL_RenderGetClipRect(renderer, &saved.clip);
  SDL_RenderGetScale(renderer, &saved.scaleX, &saved.scaleY);
}

void RestorePlace(SDL_Renderer* renderer, const RendererState& saved) {
  SDL_RenderSetScale(renderer, saved.scaleX, saved.scaleY);
  SDL_RenderSetViewport(renderer, &saved.viewport);
  SDL_RenderSetClipRect(renderer, saved.clipped ? &saved.clip : nullptr);
}

// Draws in output pixels on the window itself, then puts everything back:
// the program's own target's settings and those of the window's.
void DrawOnWindow(SDL_Renderer* renderer) {
  RendererState target{}, window{};
  target.target = SDL_GetRenderTarget(renderer);
  SavePlace(renderer, target);
  SDL_GetRenderDrawColor(renderer, &target.r, &target.g, &target.b, &target.a);
  SDL_GetRenderDrawBlendMode(renderer, &target.blend);
  if (target.target) SDL_SetRenderTarget(renderer, nullptr);
  SavePlace(renderer, window);
  SDL_RenderSetScale(renderer, 1.0f, 1.0f);
  SDL_RenderSetViewport(renderer, nullptr);
  SDL_RenderSetClipRect(renderer, nullptr);
  UpdateScreenWindows();
  RestorePlace(renderer, window);
  if (target.target) {
    SDL_SetRenderTarget(renderer, target.target);
    RestorePlace(renderer, target);
  }
  SDL_SetRenderDrawColor(renderer, target.r, target.g, target.b, target.a);
  SDL_SetRenderDrawBlendMode(renderer, target.blend);
}

SDL_SystemCursor SystemShape(int32_t cursor) {
  if (cursor == CursorSizeWE) return SDL_SYSTEM_CURSOR_SIZEWE;
  if (cursor == CursorSizeNS) return SDL_SYSTEM_CURSOR_SIZENS;
  return SDL_SYSTEM_CURSOR_ARROW;
}

// Over the screen the system's cursor takes the shape Vantrel chose.
void ShowSystemCursor() {
  int32_t cursor = GetMouseCursor();
  if (cursor == CursorNone) return;
  SDL_Cursor*& shape = backend.cursors[cursor];
  if (!shape) shape = SDL_CreateSystemCursor(SystemShape(cursor));
  if (shape && SDL_GetCursor() != shape) SDL_SetCursor(shape);
  SDL_ShowCursor(SDL_ENABLE);
}

int ButtonIndex(Uint8 button) {
  if (button == SDL_BUTTON_LEFT) return 0;
  if (button == SDL_BUTTON_RIGHT) return 1;
  return -1;
}

bool HeldByWindows() { return backend.pressUsed[0] || backend.pressUsed[1]; }

// Whether a point of the program's window shows one of Vantrel's windows.
bool OverAWindow(int32_t windowX, int32_t windowY) {
  int32_t x = 0, y = 0;
  return plat::ScreenPointOf(windowX, windowY, x, y) && GetWindowAtPoint(x, y) != nullptr;
}

// A press goes to a window when it lands on one; its release, and the motion
// while it is held, go where the press went.
bool UsedButton(const SDL_MouseButtonEvent& e) {
  int index = ButtonIndex(e.button);
  bool used = OverAWindow(e.x, e.y) || HeldByWindows();
  if (index < 0) return used;
  if (e.state == SDL_PRESSED) return backend.pressUsed[index] = used;
  used = backend.pressUsed[index];
  backend.pressUsed[index] = false;
  return used;
}

bool Used(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return UsedButton(e.button);
    case SDL_MOUSEMOTION:
      return HeldByWindows() || OverAWindow(e.motion.x, e.motion.y);
    case SDL_MOUSEWHEEL:
      return OverAWindow(e.wheel.mouseX, e.wheel.mouseY);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return IsKeyboardOwnedByWindows() != 0;
    default:
      return false;
  }
}

}  // namespace

int32_t VantrelSdlInit(SDL_Window* window, SDL_Renderer* renderer) {
  if (!window || !renderer || InitScreenSystems() == 0) return 0;
  if (!plat::EmbedScreenOpen(window, renderer)) return 0;
  backend = {};
  backend.open = true;
  return 1;
}

int32_t VantrelSdlProcessEvent(const SDL_Event* event) {
  if (!event || !backend.open) return 0;
  // Whether it is used is decided before it changes the input.
  bool used = Used(*event);
  plat::DispatchEvent(*event);
  return used;
}

int32_t VantrelSdlRender() {
  if (!backend.open) return 0;
  plat::EmbedFollowOutput();
  plat::state.screen.systemCursor = backend.systemCursor;
  SetSoftwareCursor(backend.systemCursor ? 0 : 1);
  DrawOnWindow(plat::state.screen.renderer);
  if (backend.systemCursor) ShowSystemCursor();
  return 1;
}

int32_t VantrelSdlUseSystemCursor(int32_t on) {
  backend.systemCursor = on != 0;
  if (!backend.systemCursor) plat::PointerFollowMouse();
  return 1;
}

void VantrelSdlShutdown() {
  if (!backend.open) return;
  GfxCloseScreen();
  for (SDL_Cursor* cursor : backend.cursors)
    if (cursor) SDL_FreeCursor(cursor);
  backend = {};
}
