// Plays a program that embeds Vantrel in its own SDL window and renderer, as
// its input tells: any SDL event bytes handed to VantrelSdlProcessEvent, the
// backend's life (init, render, shutdown), the renderer and window destroyed
// and made again, the screen closed or replaced through the platform,
// SysShutdown, window operations, and handlers that call the backend from
// inside a frame, among them ones that set a logical size or make the window
// full screen while Vantrel draws, and targets of odd sizes. Checks after
// each step: a backend without its renderer uses no event and draws no
// frame, a release (and a repeat) is used exactly when its press was, one
// whose press was never handed in is not, a frame leaves the renderer's
// state as it found it (or, changed by a handler, as SDL lays it out), the
// screen takes the target's, logical or output size, a composition's caret
// and selection lie inside it, and nothing is left allocated at the end of
// a run.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_bytes.h"
#include "platform/platform_testing.h"
#include "vantrel/sdl.h"
#include "vantrel/theme.h"

namespace {

constexpr int OutputWidth = 320;
constexpr int OutputHeight = 240;
constexpr size_t WindowLimit = 24;
constexpr int32_t SideLimit = 600;
constexpr int32_t ActionBudget = 64;  // calls handlers may make per input

// A logical size of a pixel or two on a full-screen window makes SDL's
// scale hundreds, and SDL's software renderer then asks for gigabytes as it
// draws: SDL's memory, whatever Vantrel does. Four pixels keep the sizes tiny.
constexpr int LogicalSideFloor = 4;
int LogicalSide(int side) { return side < LogicalSideFloor ? LogicalSideFloor : side; }

[[noreturn]] void Violation(const char* what) {
  std::fprintf(stderr, "embed_fuzzer: %s\n", what);
  std::abort();
}

// The program: its window and renderer, and what it knows of the backend.
struct Program {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* target = nullptr;  // a texture the program draws on, its renderer's
  bool working = false;           // VantrelSdlInit took the current pair, nothing took it since
  int rendering = 0;              // inside the program's VantrelSdlRender
  int handlers = 0;               // inside the program's handlers
  int32_t actionsLeft = 0;
  bool layoutChanged = false;  // a handler changed the window's layout in this frame
  std::vector<ScreenWindow*> windows;
  Bytes* in = nullptr;
  // Whether the backend used each press since it took the pair: -1 for none
  // handed in, by scancode and by mouse button.
  int8_t keyPress[SDL_NUM_SCANCODES];
  int8_t buttonPress[256];
};

Program program;
// What the platform and the manager hold once a run has ended.
int64_t baseAllocations = 0;
int64_t baseSprites = 0;

void MakeRenderer() {
  if (program.renderer || !program.window) return;
  program.renderer = SDL_CreateRenderer(program.window, -1, SDL_RENDERER_SOFTWARE);
}

void MakeWindow() {
  if (program.window) return;
  program.window =
      SDL_CreateWindow("embed fuzz", 0, 0, OutputWidth, OutputHeight, SDL_WINDOW_RESIZABLE);
  MakeRenderer();
}

// SDL destroys the renderer's textures with it, the program's target too.
// NOTE: SDL 2.26 leaks a command it queues when the target it destroys is
// still set, so the program lets go of it first.
void DestroyRenderer() {
  if (!program.renderer) return;
  SDL_SetRenderTarget(program.renderer, nullptr);
  SDL_DestroyRenderer(program.renderer);
  program.renderer = nullptr;
  program.target = nullptr;
  program.working = false;
}

void DestroyWindow() {
  DestroyRenderer();
  if (program.window) SDL_DestroyWindow(program.window);
  program.window = nullptr;
}

uint32_t WindowId() { return program.window ? SDL_GetWindowID(program.window) : 0; }

// ---- The backend's calls, each checked against what the program knows ----------
void ForgetPresses() {
  std::memset(program.keyPress, -1, sizeof program.keyPress);
  std::memset(program.buttonPress, -1, sizeof program.buttonPress);
}

void Init() {
  const bool nested = program.rendering > 0;
  const int32_t result = VantrelSdlInit(program.window, program.renderer);
  if (result == 1) ForgetPresses();
  if (nested && result != 0) Violation("VantrelSdlInit worked inside a frame");
  if (!program.window || !program.renderer) {
    if (result != 0) Violation("VantrelSdlInit took a null window or renderer");
    return;
  }
  if (!nested && result != 1) Violation("VantrelSdlInit refused a live window and renderer");
  if (result == 1) program.working = true;
}

void Shutdown() {
  VantrelSdlShutdown();
  if (program.rendering == 0) program.working = false;
}

// What the program can read of its renderer's state, to see a frame put it back.
struct RendererState {
  SDL_Texture* target;
  SDL_Rect viewport, clip;
  SDL_bool clipped;
  float scaleX, scaleY;
  Uint8 r, g, b, a;
  SDL_BlendMode blend;
};

RendererState ReadState(SDL_Renderer* renderer) {
  RendererState s{};
  s.target = SDL_GetRenderTarget(renderer);
  SDL_RenderGetViewport(renderer, &s.viewport);
  SDL_RenderGetClipRect(renderer, &s.clip);
  s.clipped = SDL_RenderIsClipEnabled(renderer);
  SDL_RenderGetScale(renderer, &s.scaleX, &s.scaleY);
  SDL_GetRenderDrawColor(renderer, &s.r, &s.g, &s.b, &s.a);
  SDL_GetRenderDrawBlendMode(renderer, &s.blend);
  return s;
}

bool SameState(const RendererState& x, const RendererState& y) {
  return x.target == y.target && SDL_RectEquals(&x.viewport, &y.viewport) &&
         x.clipped == y.clipped && (!x.clipped || SDL_RectEquals(&x.clip, &y.clip)) &&
         x.scaleX == y.scaleX && x.scaleY == y.scaleY && x.r == y.r && x.g == y.g && x.b == y.b &&
         x.a == y.a && x.blend == y.blend;
}

// The composition a frame's read took stays inside its store, and its caret
// and selection inside its text.
void CheckComposition() {
  const int64_t bytes = static_cast<int64_t>(std::strlen(InputCompositionText()));
  const int64_t cursor = InputCompositionCursor(), selection = InputCompositionSelection();
  if (bytes > 255 || cursor < 0 || selection < 0 || cursor + selection > bytes)
    Violation("the composition's caret or selection left its text");
}

// What the window lays its logical area out from, on the window itself.
struct WindowSizes {
  int outputWidth, outputHeight, logicalWidth, logicalHeight;
  bool operator==(const WindowSizes&) const = default;
};

WindowSizes ReadSizes(SDL_Renderer* renderer) {
  WindowSizes w{};
  SDL_GetRendererOutputSize(renderer, &w.outputWidth, &w.outputHeight);
  SDL_RenderGetLogicalSize(renderer, &w.logicalWidth, &w.logicalHeight);
  return w;
}

// The screen is the target texture's size, or the window's logical size, or
// its output.
void CheckScreenSize(const RendererState& state) {
  int width = 0, height = 0;
  if (state.target) {
    SDL_QueryTexture(state.target, nullptr, nullptr, &width, &height);
  } else {
    const WindowSizes sizes = ReadSizes(program.renderer);
    const bool logical = sizes.logicalWidth > 0 && sizes.logicalHeight > 0;
    width = logical ? sizes.logicalWidth : sizes.outputWidth;
    height = logical ? sizes.logicalHeight : sizes.outputHeight;
  }
  if (GfxScreenWidth() != width || GfxScreenHeight() != height)
    Violation("the screen is not the size of what Vantrel draws on");
}

// A handler that changed the window's layout during the frame leaves the
// viewport and scale SDL laid out for it, which laying it out again keeps.
void CheckLaidOutBySdl(const RendererState& before, const RendererState& after) {
  if (after.target != before.target || after.r != before.r || after.g != before.g ||
      after.b != before.b || after.a != before.a || after.blend != before.blend)
    Violation("a frame changed by a handler did not put back the target, color or blend");
  if (after.target) return;
  const WindowSizes sizes = ReadSizes(program.renderer);
  if (sizes.logicalWidth <= 0 || sizes.logicalHeight <= 0) return;
  SDL_RenderSetLogicalSize(program.renderer, sizes.logicalWidth, sizes.logicalHeight);
  const RendererState again = ReadState(program.renderer);
  if (!SDL_RectEquals(&again.viewport, &after.viewport) || again.scaleX != after.scaleX ||
      again.scaleY != after.scaleY)
    Violation("a layout SDL made during the frame was not kept");
}

// A frame from a handler is always refused: inside the program's frame, or
// inside whatever call of the manager ran the handler.
void Render() {
  const bool nested = program.rendering > 0 || program.handlers > 0;
  const bool working = program.working;
  const RendererState before = working ? ReadState(program.renderer) : RendererState{};
  const WindowSizes sizes = working && !before.target ? ReadSizes(program.renderer) : WindowSizes{};
  if (!nested) program.layoutChanged = false;
  program.rendering++;
  const int32_t result = VantrelSdlRender();
  program.rendering--;
  if (nested) {
    if (result != 0) Violation("a frame ran inside a handler");
    return;
  }
  if (!working && result != 0) Violation("VantrelSdlRender drew without its renderer");
  if (working && program.working && result != 1) Violation("VantrelSdlRender refused to draw");
  if (working && program.renderer && result == 1) {
    const RendererState after = ReadState(program.renderer);
    const bool changed =
        program.layoutChanged && (before.target || !(ReadSizes(program.renderer) == sizes));
    if (changed) {
      CheckLaidOutBySdl(before, after);
    } else if (!SameState(before, after)) {
      Violation("the renderer's state was not put back");
    } else if (program.working && !program.layoutChanged) {
      CheckScreenSize(after);
    }
  }
  CheckComposition();
}

// ---- Events ---------------------------------------------------------------------------
const Uint32 kEventTypes[] = {SDL_MOUSEMOTION,
                              SDL_MOUSEBUTTONDOWN,
                              SDL_MOUSEBUTTONUP,
                              SDL_MOUSEWHEEL,
                              SDL_KEYDOWN,
                              SDL_KEYUP,
                              SDL_TEXTINPUT,
                              SDL_TEXTEDITING,
                              SDL_TEXTEDITING_EXT,
                              SDL_WINDOWEVENT,
                              SDL_QUIT,
                              SDL_DROPFILE,
                              SDL_USEREVENT,
                              SDL_FINGERDOWN,
                              SDL_CONTROLLERBUTTONDOWN,
                              SDL_CONTROLLERBUTTONUP,
                              SDL_CONTROLLERAXISMOTION,
                              SDL_CONTROLLERDEVICEREMOVED};

// Every one of these carries the window it happened in at the same place.
bool NamesAWindow(Uint32 type) {
  return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP ||
         type == SDL_MOUSEWHEEL || type == SDL_KEYDOWN || type == SDL_KEYUP ||
         type == SDL_TEXTINPUT || type == SDL_TEXTEDITING || type == SDL_TEXTEDITING_EXT ||
         type == SDL_WINDOWEVENT;
}

// A press is remembered as used or not; its repeats and its release must be
// used alike, and those of a press never handed in not at all.
void FollowPress(int8_t& press, bool down, bool repeat, int32_t used) {
  if (down && !repeat) {
    press = static_cast<int8_t>(used != 0);
    return;
  }
  if (used != (press > 0 ? 1 : 0))
    Violation("a release or repeat went to the side without its press");
  if (!down) press = -1;
}

void CheckRelease(const SDL_Event& e, int32_t used) {
  if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
    int32_t scancode = 0;
    std::memcpy(&scancode, &e.key.keysym.scancode, sizeof scancode);
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) {
      if (used) Violation("a key outside SDL's was used");
      return;
    }
    FollowPress(program.keyPress[scancode], e.type == SDL_KEYDOWN, e.key.repeat != 0, used);
  } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
    FollowPress(program.buttonPress[e.button.button], e.type == SDL_MOUSEBUTTONDOWN, false, used);
  } else if (e.type >= SDL_CONTROLLERAXISMOTION && e.type <= SDL_CONTROLLERDEVICEREMAPPED && used) {
    Violation("a pad no one follows was used");  // the program's pads are none of Vantrel's
  }
}

// Any bytes, a type that is often one Vantrel reads, and the window often the
// program's, sometimes none, sometimes another. An extended composition's
// text is a string, as SDL makes it: any bytes, up to a few hundred, or
// sometimes none at all.
void Event(Bytes& in) {
  SDL_Event e;
  in.Fill(&e, sizeof e);
  const uint8_t kind = in.U8();
  if (kind % 4 != 0) e.type = kEventTypes[kind / 4 % (sizeof kEventTypes / sizeof kEventTypes[0])];
  std::string text;
  if (e.type == SDL_TEXTEDITING_EXT) {
    text.resize(in.U8() * 3u);
    in.Fill(text.data(), text.size());
    e.editExt.text = in.U8() % 8 == 0 ? nullptr : text.data();
  }
  const uint8_t window = in.U8() % 4;
  const uint32_t id = window == 0 ? WindowId() : window == 1 ? 0 : in.U32();
  if (window != 3 && NamesAWindow(e.type)) e.window.windowID = id;
  const int32_t used = VantrelSdlProcessEvent(&e);
  if (used && !program.working) Violation("an event was used without the renderer");
  const bool foreign = e.window.windowID != 0 && e.window.windowID != WindowId();
  if (used && NamesAWindow(e.type) && foreign) Violation("another window's event was used");
  if (!program.working) ForgetPresses();
  if (program.working && !(NamesAWindow(e.type) && foreign)) CheckRelease(e, used);
}

// ---- Windows and handlers ----------------------------------------------------------------
ScreenWindow* Pick(Bytes& in) {
  if (program.windows.empty()) return nullptr;
  return program.windows[in.U8() % program.windows.size()];
}

void Forget(ScreenWindow* window) { std::erase(program.windows, window); }

// A UI scale on the quarter steps, or any four bytes; one taken is the scale
// in use, one refused changes nothing. The windows, under 400 units a side,
// stay small enough at any scale.
void SetScale(Bytes& in) {
  float scale = static_cast<float>(4 + in.U8() % 13) / 4;
  if (in.U8() % 4 == 0) {
    const uint32_t bits = in.U32();
    std::memcpy(&scale, &bits, sizeof scale);
  }
  const int32_t before = GetUiScaleQuarters();
  const int32_t set = SetUiScale(scale);
  if (set != 0 && set != 1) Violation("a scale set gave neither 0 nor 1");
  if (set == 1 && static_cast<float>(GetUiScaleQuarters()) != scale * 4)
    Violation("a scale taken is not the scale in use");
  if (set == 0 && GetUiScaleQuarters() != before) Violation("a scale refused changed the scale");
}

// What a handler may do, read from the input as it runs.
void HandlerAction(Bytes& in) {
  if (program.actionsLeft <= 0) return;
  program.actionsLeft--;
  switch (in.U8() % 10) {
    case 0:
      return Render();
    case 1:
      return Init();
    case 2:
      return Shutdown();
    case 3:
      DestroyRenderer();
      return;
    case 4:
      GfxCloseScreen();
      program.working = false;
      return;
    case 5:
      SysShutdown();
      program.working = false;
      return;
    case 6:
      if (VantrelSdlProcessEvent(nullptr) != 0) Violation("a null event was used");
      return;
    case 7:
      if (program.renderer)
        SDL_RenderSetLogicalSize(program.renderer, in.U8() % 4 ? LogicalSide(in.U8()) : 0,
                                 LogicalSide(in.U8()));
      program.layoutChanged = true;
      return;
    case 8:
      if (program.window)
        SDL_SetWindowFullscreen(program.window, in.U8() % 2 ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
      program.layoutChanged = true;
      return;
    default:
      return SetScale(in);
  }
}

void InHandler() {
  program.handlers++;
  HandlerAction(*program.in);
  program.handlers--;
}

int32_t OnInput(ScreenWindow*, const WindowInput* input, void*) {
  if (input->type != WindowEventActivated && input->type != WindowEventDeactivated) InHandler();
  return program.in->U8() % 2;
}

int32_t OnPaint(ScreenWindow*, int32_t, int32_t, int32_t) {
  InHandler();
  return 1;
}

int32_t Side(Bytes& in) { return 1 + in.U8() % 3 * (in.U8() % (SideLimit / 3)); }

void OpenWindow(Bytes& in) {
  if (program.windows.size() >= WindowLimit) return;
  const int32_t x = in.Number(), y = in.Number();
  const int32_t width = Side(in), height = Side(in);
  ScreenWindow* w = OpenScreenWindow(x, y, width, height, in.U8(), "embedded");
  if (!w) return;
  program.windows.push_back(w);
  if (in.U8() % 2) SetWindowInputHandler(w, OnInput, nullptr);
  if (in.U8() % 2) SetWindowEventHandler(w, OnPaint);
}

void WindowOperation(Bytes& in) {
  ScreenWindow* w = Pick(in);
  if (!w) return OpenWindow(in);
  switch (in.U8() % 6) {
    case 0:
      return OpenWindow(in);
    case 1:
      CloseScreenWindow(w);
      return Forget(w);
    case 2:
      MoveScreenWindow(w, in.Number(), in.Number());
      return;
    case 3:
      ResizeScreenWindow(w, Side(in), Side(in));
      return;
    case 4:
      SetWindowKeyInput(w, in.U8() % 2);
      return;
    default:
      RepaintWindowClient(w);
      if (in.U8() % 4 == 0) SetScale(in);
      return;
  }
}

// ---- The program's renderer ------------------------------------------------------------------
const float kScales[] = {1.0f, 2.0f, 1.5f, 0.5f, 1.1f, 0.7f, 1.3333334f, 3.0f};

SDL_Rect SmallRect(Bytes& in) {
  return {static_cast<int8_t>(in.U8()), static_cast<int8_t>(in.U8()), in.U8(), in.U8()};
}

// Targets as thin as a pixel, longer than the window, or of any small size.
const SDL_Point kTargetSizes[] = {{1, 1}, {1, 2048}, {2048, 1}, {7, 3}, {640, 480}};

void MakeTarget(Bytes& in) {
  const uint8_t pick = in.U8() % 8;
  const SDL_Point size = pick < 5 ? kTargetSizes[pick] : SDL_Point{1 + in.U8(), 1 + in.U8()};
  program.target = SDL_CreateTexture(program.renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_TARGET, size.x, size.y);
}

// NOTE: as with the renderer, the target is let go of before it is destroyed.
void DropTarget() {
  if (!program.target) return;
  if (SDL_GetRenderTarget(program.renderer) == program.target)
    SDL_SetRenderTarget(program.renderer, nullptr);
  SDL_DestroyTexture(program.target);
  program.target = nullptr;
}

void RendererSetting(Bytes& in) {
  SDL_Renderer* r = program.renderer;
  if (!r) return MakeRenderer();
  const uint8_t scales = sizeof kScales / sizeof kScales[0];
  SDL_Rect rect = SmallRect(in);
  switch (in.U8() % 7) {
    case 0:
      SDL_RenderSetScale(r, kScales[in.U8() % scales], kScales[in.U8() % scales]);
      return;
    case 1:
      SDL_RenderSetViewport(r, in.U8() % 4 ? &rect : nullptr);
      return;
    case 2:
      SDL_RenderSetClipRect(r, in.U8() % 4 ? &rect : nullptr);
      return;
    case 3:
      SDL_RenderSetLogicalSize(r, in.U8() % 2 ? LogicalSide(rect.w) : 0, LogicalSide(rect.h));
      return;
    case 4:
      SDL_RenderSetIntegerScale(r, in.U8() % 2 ? SDL_TRUE : SDL_FALSE);
      return;
    case 5:
      if (in.U8() % 4 == 0) DropTarget();
      if (!program.target) MakeTarget(in);
      SDL_SetRenderTarget(r, in.U8() % 2 ? program.target : nullptr);
      return;
    default:
      SDL_SetRenderDrawColor(r, in.U8(), in.U8(), in.U8(), in.U8());
      SDL_SetRenderDrawBlendMode(r, static_cast<SDL_BlendMode>(in.U8() % 3));
      return;
  }
}

// ---- The platform's own calls -------------------------------------------------------------------
void PlatformCall(Bytes& in) {
  switch (in.U8() % 6) {
    case 0:
      GfxCloseScreen();
      break;
    case 1:
      SysShutdown();
      break;
    case 2:
      GfxOpenScreen(OutputWidth, OutputHeight, 32, "platform");
      break;
    case 3:
      if (SysOpenHostWindow(1, 0, 0, 200, 160, 0xC00000, "host"))
        GfxOpenWindowedScreen(SysHostWindowHandle(), 0, 0, 160, 120, in.U8() % 2, 0, 0);
      break;
    case 5:
      // A program sizing a host window it may not have, to any size, with
      // a screen following or not; the embedding's own window stays as it is.
      GfxSetScreenResizable(in.U8() % 2);
      SysSetHostWindowSize(in.U8() * 4 - 64, in.U8() * 4 - 64);
      return;
    default:
      TestLimitTextureSize(in.U8() % 2 ? 8 + in.U8() : 0, in.U8() % 2 ? 8 + in.U8() : 0);
      TestFailTextures(in.U8() % 8 == 0);
      return;
  }
  program.working = false;
}

void Step(Bytes& in) {
  switch (in.U8() % 12) {
    case 0:
      return Init();
    case 1:
    case 2:
      return Render();
    case 3:
      return Shutdown();
    case 4:
    case 5:
    case 6:
      return Event(in);
    case 7:
      return WindowOperation(in);
    case 8:
      return RendererSetting(in);
    case 9:
      return PlatformCall(in);
    case 10:
      if (in.U8() % 2) return DestroyRenderer();
      return MakeRenderer();
    default:
      if (in.U8() % 2) return DestroyWindow();
      return MakeWindow();
  }
}

// The renderer as SDL makes it, so that every run starts alike on a renderer
// a run before left.
void ResetRenderer(SDL_Renderer* r) {
  SDL_SetRenderTarget(r, nullptr);
  SDL_RenderSetLogicalSize(r, 0, 0);
  SDL_RenderSetIntegerScale(r, SDL_FALSE);
  SDL_RenderSetScale(r, 1.0f, 1.0f);
  SDL_RenderSetViewport(r, nullptr);
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
}

// Every run starts from the program's first frame and ends with everything
// Vantrel made given back; the window and renderer stay for the next run.
void StartRun() {
  MakeWindow();
  SDL_SetWindowFullscreen(program.window, 0);
  SDL_SetWindowSize(program.window, OutputWidth, OutputHeight);
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  MakeRenderer();
  if (program.renderer) ResetRenderer(program.renderer);
  program.actionsLeft = ActionBudget;
  if (VantrelSdlInit(program.window, program.renderer) != 1) Violation("no backend to start on");
  program.working = true;
  ForgetPresses();
}

void EndRun() {
  VantrelSdlShutdown();
  program.windows.clear();
  WindowManagerStartup();  // closes every window
  GfxCloseScreen();        // a screen of the platform's own, if the run opened one
  TestLimitTextureSize(0, 0);
  TestFailTextures(0);
  DropTarget();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TestUseHeadless();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "embed_fuzzer: no headless video\n");
    std::exit(1);
  }
  TestCountBeeps(1);
  StartRun();  // a first run makes what stays from run to run
  EndRun();
  baseAllocations = TestLiveAllocations();
  baseSprites = TestLiveSprites();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  program.in = &in;
  StartRun();
  while (in.More()) Step(in);
  EndRun();
  program.in = nullptr;
  if (TestLiveSprites() != baseSprites) Violation("sprites left after a run");
  if (TestLiveAllocations() != baseAllocations) Violation("memory left after a run");
  return 0;
}
