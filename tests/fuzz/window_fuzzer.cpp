// Turns its input into a sequence of public window and control operations
// and frames with mouse and key input, and checks the manager's and the
// controls' invariants after every step. Any violation aborts, so libFuzzer
// keeps the input that caused it.

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "control_fuzz.h"
#include "fuzz_bytes.h"
#include "fuzz_run.h"
#include "fuzz_screen.h"
#include "manager_fixture.h"
#include "state_checks.h"
#include "vantrel/theme.h"

Run* currentRun = nullptr;

void Violation(const char* what) {
  std::fprintf(stderr, "window_fuzzer: %s\n", what);
  std::abort();
}

namespace {

constexpr int32_t ScreenWidth = 320;
constexpr int32_t ScreenHeight = 240;
// Sprites the platform would make are kept small so that runs stay fast;
// sizes it refuses untried are passed through, since they cost nothing.
constexpr int64_t PlatformPixelLimit = int64_t{1} << 28;
constexpr int64_t LivePixelBudget = int64_t{1} << 22;
constexpr int64_t SideLimit = 4096;
constexpr size_t WindowLimit = 600;  // past two growths of the window list
constexpr uint32_t AllFaults =
    FaultAlloc | FaultRealloc | FaultCreateSprite | FaultBeginDraw | FaultReadMouse;
constexpr int32_t ActionDepth = 3;     // handlers act inside handlers this deep at most
constexpr int32_t ActionBudget = 400;  // actions handlers may take per input

// What the platform and the manager hold with no window open.
int64_t baseAllocations = 0;
int64_t baseSprites = 0;

// A call that would change a window a handler closed answers 0.
template <typename Call>
int32_t CallOn(const Run& run, const ScreenWindow* window, Call call) {
  const bool closed = window != nullptr && ClosedInCall(run, window);
  const int32_t result = call();
  if (closed && result != 0) Violation("a call changed a window closed inside a handler");
  return result;
}

// What a window's input handler does, chosen per window by its user data.
enum HandlerMode : uintptr_t {
  Ignore,
  Use,
  CloseOnRequest,
  CollapseOnPress,
  CloseOnAnything,
  Act,  // any operation the input asks for, on any window
  HandlerModes
};

// Each window hears Activated and Deactivated in turn.
void NoteActivation(Run& run, const ScreenWindow* window, int32_t type) {
  if (type != WindowEventActivated && type != WindowEventDeactivated) return;
  const auto told = run.toldActive.find(window);
  if (told == run.toldActive.end()) return;
  const bool activated = type == WindowEventActivated;
  if (told->second == activated) Violation("a window heard the same activation change twice");
  told->second = activated;
}

int32_t FuzzHandler(ScreenWindow* window, const WindowInput* input, void* userData) {
  if (input == nullptr || input->text == nullptr) Violation("an event without its record or text");
  Run& run = *currentRun;
  NoteActivation(run, window, input->type);
  const auto mode = reinterpret_cast<uintptr_t>(userData);
  const bool close =
      (mode == CloseOnRequest && input->type == WindowEventClose) || mode == CloseOnAnything;
  // Forgotten first: the layer's closed call, inside the close, may act on
  // the windows the run knows.
  if (close && !ClosedInCall(run, window)) {
    Forget(run, window);
    if (CloseScreenWindow(window) != 1) Violation("a window hearing an event could not close");
  }
  if (mode == CollapseOnPress && input->type == WindowEventPress)
    CollapseScreenWindow(window, IsWindowCollapsed(window) == 0 ? 1 : 0);
  if (mode == Act && MayAct(run)) ActInHandler(run);
  return mode == Ignore ? 0 : 1;
}

GfxFont* loadedFont = nullptr;  // a font of the system's, loaded once

// Text of any bytes, measured and drawn in either font under a clip of any
// numbers.
void DrawSomeText(Bytes& in, Run& run) {
  if (in.U8() % 2 != 0) GfxSetFont(in.U8() % 2 != 0 ? loadedFont : nullptr);
  // Any scale, most of them refused, changes the font's size under it.
  if (in.U8() % 4 == 0) GfxSetTextScale(in.Number());
  const int32_t x = in.Number(), y = in.Number(), width = in.Number();
  if (in.U8() % 3 == 0) GfxSetClip(x, y, width, in.Number());
  GfxSetTextTransparent(in.U8() % 2);
  GfxSetTextBackground(in.U8(), in.U8(), in.U8());
  const char* text = PickTitle(in, run);
  const int32_t bytes = in.Number();
  const int32_t at = in.Number();
  const int32_t offset = GfxTextOffsetAt(text, at);
  const int32_t length = text != nullptr ? static_cast<int32_t>(std::strlen(text)) : 0;
  if (offset < 0 || offset > length) Violation("a caret offset outside its text");
  if (GfxTextWidthBytes(text, bytes) < 0 || GfxTextWidth(text) < 0) Violation("a negative width");
  GfxSetTextPos(in.Number(), in.Number());
  GfxDrawText(text);
}

GfxSprite picture = nullptr;        // a small picture with a key pixel, made once
GfxSprite scaledPicture = nullptr;  // the same at a scale of 1.5

// The picture, plain or scaled, copied and scaled, and a slice of it drawn,
// under any numbers.
void DrawSomePicture(Bytes& in) {
  GfxSprite source = in.U8() % 2 != 0 ? scaledPicture : picture;
  const int32_t sx = in.Number(), sy = in.Number(), sw = in.Number(), sh = in.Number();
  const int32_t dx = in.Number(), dy = in.Number(), dw = in.Number(), dh = in.Number();
  const int32_t drawn = GfxDrawSpriteScaled(source, sx, sy, sw, sh, dx, dy, dw, dh, in.U8() % 4);
  if (drawn != 0 && drawn != 1) Violation("a scaled copy gave neither 0 nor 1");
  const int32_t copied = GfxDrawSpriteOn(source, in.Number(), in.Number(), in.U8() % 2);
  if (copied != 0 && copied != 1) Violation("a copy gave neither 0 nor 1");
  ThemeSlice slice{};
  slice.image = in.U8() % 4 != 0 ? picture : nullptr;
  slice.x = in.Number();
  slice.y = in.Number();
  slice.width = in.Number();
  slice.height = in.Number();
  slice.left = in.Number();
  slice.top = in.Number();
  slice.right = in.Number();
  slice.bottom = in.Number();
  slice.edges = in.U8() % 3;
  slice.middle = in.U8() % 3;
  slice.smooth = in.U8() % 2;
  slice.hasFill = in.U8() % 2;
  const int32_t x = in.Number(), y = in.Number(), width = in.Number(), height = in.Number();
  const int32_t sliced = DrawThemeSlice(&slice, x, y, width, height);
  if (sliced != 0 && sliced != 1) Violation("a slice gave neither 0 nor 1");
}

GfxSprite MakePicture(int32_t quarters) {
  GfxSprite sprite = GfxCreateScaledSprite(8, 8, quarters);
  if (sprite == nullptr || GfxBeginDraw(GfxSpriteTarget(sprite)) == 0) return sprite;
  for (int32_t y = 0; y < 8; y++)
    for (int32_t x = 0; x < 8; x++) GfxPlot(x, y, x == 3 && y == 4 ? 0 : 0x102030u * (x + y + 1));
  GfxEndDraw();
  return sprite;
}

// A sprite of any size and scale, most of them refused, drawn on as a
// window's is, and sometimes freed while it is the begun target.
void DrawOnAScaledSprite(Bytes& in, Run& run) {
  const int32_t width = in.Number() % 64, height = in.Number() % 64, quarters = in.Number();
  GfxSprite sprite = GfxCreateScaledSprite(width, height, quarters);
  if (sprite == nullptr) return;
  if (GfxSpritePixelWidth(sprite) != (width * quarters + 3) / 4 ||
      GfxSpritePixelHeight(sprite) != (height * quarters + 3) / 4)
    Violation("a scaled sprite not of its units' pixels, rounded up");
  if (GfxBeginDraw(GfxSpriteTarget(sprite)) != 0) {
    if (in.U8() % 4 == 0) {
      GfxFreeSprite(sprite);
      sprite = nullptr;
    }
    DrawSomeText(in, run);
    DrawSomePicture(in);
    GfxEndDraw();
  }
  GfxFreeSprite(sprite);
}

int32_t FuzzPainter(ScreenWindow* window, int32_t event, int32_t clientX, int32_t clientY) {
  Run& run = *currentRun;
  const int32_t painted = DefaultClientPainter(window, event, clientX, clientY);
  if (GfxBeginDraw(GfxSpriteTarget(GetWindowSprite(window))) != 0) {
    DrawSomeText(*run.in, run);
    const uint8_t more = run.in->U8();
    if (more % 2 == 0) DrawSomePicture(*run.in);
    // Now and then it acts in the middle of its drawing: a change of the
    // scale or the look may take the picture it draws on away.
    if (more / 2 % 8 == 7 && MayAct(run)) {
      ActInHandler(run);
      DrawSomeText(*run.in, run);
    }
    GfxEndDraw();
  }
  if (run.in->U8() % 4 == 0) DrawOnAScaledSprite(*run.in, run);
  if (run.in->U8() % 4 == 0 && MayAct(run)) ActInHandler(run);
  return painted;
}

// A handler set now starts from what the manager has told the window so far.
int32_t SetHandler(Run& run, ScreenWindow* window, uint8_t mode) {
  const bool none = mode % (HandlerModes + 1) == HandlerModes;
  const auto userData = reinterpret_cast<void*>(static_cast<uintptr_t>(mode % (HandlerModes + 1)));
  const int32_t set = CallOn(run, window, [&] {
    return SetWindowInputHandler(window, none ? nullptr : FuzzHandler, userData);
  });
  if (set == 0) return 0;
  if (none) run.toldActive.erase(window);
  if (!none) run.toldActive[window] = Manager.events.toldActive == window;
  return 1;
}

// Pixels of a picture of that many units at the UI scale.
int64_t PixelsAtScale(int64_t units) { return (units * Manager.uiQuarters + 3) / 4; }

int64_t LivePixels(const Run& run) {
  int64_t sum = 0;
  for (const ScreenWindow* w : run.windows)
    sum += int64_t{GfxSpritePixelWidth(w->sprite)} * GfxSpritePixelHeight(w->sprite);
  return sum;
}

// False when the platform would make a sprite of that outer size, in units,
// and it does not fit the budget.
bool Affordable(const Run& run, int64_t outerWidth, int64_t outerHeight) {
  if (outerWidth <= 0 || outerHeight <= 0 || outerWidth > INT32_MAX || outerHeight > INT32_MAX)
    return true;
  const int64_t width = PixelsAtScale(outerWidth);
  const int64_t height = PixelsAtScale(outerHeight);
  if (width > PlatformPixelLimit || height > PlatformPixelLimit) return true;
  const int64_t pixels = width * height;
  if (pixels > PlatformPixelLimit) return true;
  if (width > SideLimit || height > SideLimit) return false;
  return LivePixels(run) + pixels <= LivePixelBudget;
}

// A new screen of another size between two frames, as when an embedding
// program's window is resized.
constexpr int32_t ScreenSizes[][2] = {{ScreenWidth, ScreenHeight}, {160, 120}, {400, 90}};

void Focus(Run& run, bool gained);

// The keys start over with the new screen, as after a focus loss.
void ResizeScreen(Bytes& in, Run& run) {
  if (run.handlerDepth > 0) return;  // the frame running may be drawing on it
  const auto& size = ScreenSizes[in.U8() % std::size(ScreenSizes)];
  GfxCloseScreen();
  if (GfxOpenScreen(size[0], size[1], 32, "fuzz") == 0) Violation("no headless screen");
  Focus(run, false);
  Focus(run, true);
}

// After a frame that found a new size, a grip of every window lies on the
// screen: 32 units (or all) of its title bar, or of it without one.
void CheckReach(const Run& run) {
  const int64_t width = GetUiScreenWidth();
  const int64_t height = GetUiScreenHeight();
  for (const ScreenWindow* w : run.windows) {
    const bool bar = HasTitleBar(w);
    const int64_t top = int64_t{w->y} + (bar ? FrameInset(w) : 0);
    const int64_t tall = bar ? TitleHeight(w) : ShownHeight(w);
    const int64_t seenX =
        std::min<int64_t>(w->x + int64_t{w->outerWidth}, width) - std::max<int64_t>(w->x, 0);
    const int64_t seenY = std::min(top + tall, height) - std::max<int64_t>(top, 0);
    if (seenX < std::min<int64_t>({w->outerWidth, 32, width}) ||
        seenY < std::min<int64_t>({tall, 32, height}))
      Violation("a window out of reach after the screen changed size");
  }
}

// The queries may be asked at any time; they answer with open, shown windows.
void Ask(Bytes& in, const Run& run) {
  const int32_t x = in.Number();
  const ScreenWindow* at = GetScreenWindowAtPoint(x, in.Number());
  // Inside a handler, a window whose opening runs the handler is listed
  // before the open returns it.
  const std::vector<ScreenWindow*> boxes = BoxWindows(run);
  const bool known =
      run.handlerDepth > 0
          ? Listed(at)
          : std::find(run.windows.begin(), run.windows.end(), at) != run.windows.end() ||
                std::find(boxes.begin(), boxes.end(), at) != boxes.end();
  if (at != nullptr && (!known || IsWindowHidden(at) != 0))
    Violation("the window at a point is not an open, shown one");
  if (GetActiveScreenWindow() != Manager.windows.active)
    Violation("another window reported active");
  const int32_t keys = IsKeyboardOwnedByWindows();
  if (keys != 0 && (at = GetActiveScreenWindow(), at == nullptr || IsWindowHidden(at) != 0))
    Violation("the keyboard owned without a shown active window");
  if (IsMouseOwnedByWindows() > 1) Violation("a query gave neither 0 nor 1");
}

void Close(Bytes& in, Run& run) {
  ScreenWindow* window = PickWindow(in, run);
  const int64_t liveBefore = TestLiveAllocations();
  const int64_t spritesBefore = TestLiveSprites();
  const int64_t overlaysBefore = OverlaySprites();
  const size_t openBefore = run.windows.size();
  const int32_t actionsBefore = run.actionsTaken;
  const bool wasClosed = ClosedInCall(run, window);
  // Handlers told of the activation it hands on run before the call returns.
  if (window != nullptr && !wasClosed) Forget(run, window);
  const int32_t closed = CloseScreenWindow(window);
  if (closed != (window != nullptr && !wasClosed ? 1 : 0))
    Violation("a close of an open window failed, or of a closed one did something");
  if (closed == 0) return;
  // Inside a handler the window stays allocated until the program's call
  // returns; handlers that acted during the close may have opened more.
  if (run.handlerDepth > 0 || run.actionsTaken != actionsBefore) return;
  // The window that becomes active may close itself when it is told, and is
  // freed before the call returns too.
  const auto closedNow = static_cast<int64_t>(openBefore - run.windows.size());
  // Its popups and its tooltip go with it.
  const int64_t overlaysFreed = overlaysBefore - OverlaySprites();
  if (TestLiveSprites() != spritesBefore - closedNow - overlaysFreed)
    Violation("a close kept the window's sprite");
  if (TestLiveAllocations() >= liveBefore) Violation("a close freed no memory");
  if (CloseScreenWindow(window) != 0) Violation("a second close did something");
}

void Open(Bytes& in, Run& run) {
  const int32_t x = in.Number();
  const int32_t y = in.Number();
  const int32_t width = in.Number();
  const int32_t height = in.Number();
  const uint8_t flagByte = in.U8();
  const int32_t flags = flagByte == 255 ? static_cast<int32_t>(in.U32()) : flagByte;
  const char* title = PickTitle(in, run);
  if (run.windows.size() >= WindowLimit) return;
  const int32_t f = flags == 0 ? FlagTitleBar : flags;
  const int64_t bevel =
      (f & FlagBorderless) == 0 || (f & FlagSizeable) != 0 ? 2 * Manager.frameWidth : 0;
  const int64_t bar = (f & FlagTitleBar) != 0 ? Manager.titleBarHeight : 0;
  if (!Affordable(run, int64_t{width} + bevel, int64_t{height} + bevel + bar)) return;
  const int64_t liveBefore = TestLiveAllocations();
  const int64_t spritesBefore = TestLiveSprites();
  const bool hadList = Manager.windows.slots != nullptr;
  const int32_t actionsBefore = run.actionsTaken;
  ScreenWindow* window = OpenScreenWindow(x, y, width, height, flags, title);
  // The memory of a window closed and freed in this call may be the new one's.
  if (window != nullptr && Listed(window)) std::erase(run.closedInCall, window);
  // Handlers told of the activation may have acted, even closed the new window.
  if (run.actionsTaken != actionsBefore) {
    if (window != nullptr) run.windows.push_back(window);
    return;
  }
  if (window == nullptr) {
    // Only the window list itself, made by the first open, may stay behind.
    const int64_t kept = TestLiveAllocations() - liveBefore;
    if (kept != 0 && !(kept == 1 && !hadList))
      Violation("a failed open changed the live allocations");
    if (TestLiveSprites() != spritesBefore) Violation("a failed open kept a sprite");
    return;
  }
  for (const ScreenWindow* w : run.windows) {
    if (w == window) Violation("an open returned a window that is already open");
  }
  run.windows.push_back(window);
  if (window->clientWidth != width || window->clientHeight != height)
    Violation("an open gave another client size");
}

void ResizeByCall(Bytes& in, Run& run) {
  ScreenWindow* window = PickWindow(in, run);
  const int32_t width = in.Number();
  const int32_t height = in.Number();
  if (window != nullptr) {
    const int64_t chromeW = window->outerWidth - int64_t{window->clientWidth};
    const int64_t chromeH = window->outerHeight - int64_t{window->clientHeight};
    if (!Affordable(run, width + chromeW, height + chromeH)) return;
  }
  CallOn(run, window, [&] { return ResizeScreenWindow(window, width, height); });
}

// Size limits: minimums either small or so large that any sprite they ask for
// is refused, so resizing by the frame stays cheap; maximums anything.
int32_t PickMinimum(Bytes& in) {
  const uint8_t kind = in.U8();
  if (kind % 4 == 0) return in.Number() > 0 ? (1 << 26) + in.U8() : -in.U8();
  return static_cast<int32_t>(in.U8() << 2 | (kind & 3));
}

// After a frame's read, every key is as the fuzzer had left it when the frame
// began (handlers may press more later), in the snapshot and as the last
// change the read took for it: none is stuck however many changes came.
void CheckKeys(const bool (&keyDown)[KeyCount + 1]) {
  int8_t last[KeyCount + 1];
  std::memset(last, -1, sizeof last);
  InputKeyChange change;
  for (int32_t i = 0; InputGetKeyChange(i, &change) != 0; ++i) {
    if (change.scanCode >= 1 && change.scanCode <= KeyCount) last[change.scanCode] = change.down;
  }
  for (int32_t key = 1; key <= KeyCount; ++key) {
    if ((InputKeyDown(key) != 0) != keyDown[key]) Violation("a key's snapshot is not its state");
    if (last[key] >= 0 && (last[key] != 0) != keyDown[key])
      Violation("a key's last change is not its state");
  }
}

// A frame inside a handler is refused and does nothing.
void Frame(Bytes& in, Run& run) {
  const uint8_t mode = in.U8();
  if (run.handlerDepth > 0) {
    if (UpdateScreenWindows() != 0) Violation("a frame ran inside a handler");
    return;
  }
  const bool unreadable = mode % 8 == 7;
  if (unreadable) TestFailAlways(FaultReadMouse, 1);
  const FrameSnapshot before = TakeFrameSnapshot();
  bool keyDown[KeyCount + 1];
  std::copy(std::begin(run.keyDown), std::end(run.keyDown), keyDown);
  // A program's loop: the last frame shown, drawn from its record where it
  // differs from the one before.
  GfxFlip(0);
  GfxClear(79, 101, 125);
  const int32_t actionsBefore = run.actionsTaken;
  run.inFrame = true;
  if (UpdateScreenWindows() != 1) Violation("the frame update did not return 1");
  run.inFrame = false;
  if (unreadable) TestFailAlways(FaultReadMouse, 0);
  // The program's own text over the windows, as a frame-rate readout.
  if (GfxBeginDraw(GfxScreenTarget()) != 0) {
    DrawSomeText(in, run);
    GfxEndDraw();
  }
  // Handlers that acted may have moved windows themselves, and a new screen
  // size brings windows back into reach.
  const bool acted = run.actionsTaken != actionsBefore;
  if (!acted && IsScreenResized() == 0) CheckFrameMoves(before, Violation);
  // A drag in the frame may take a window back out, as far as the mouse goes.
  const bool dragged = before.leftHeld != 0 || InputMouseChangeCount() != 0;
  if (!acted && !dragged && IsScreenResized() != 0) CheckReach(run);
  CheckPopupsAfterFrame();
  CheckKeys(keyDown);
}

void Focus(Run& run, bool gained) {
  TestFocus(gained ? 1 : 0);
  if (!gained) std::fill(std::begin(run.keyDown), std::end(run.keyDown), false);
  run.focused = gained;
}

// More key changes than a frame's store keeps, over few or many keys.
void KeyBurst(Bytes& in, Run& run) {
  const int32_t count = 40 + in.U8() * 2;
  const int32_t keys = 1 + in.U8() % KeyCount;
  const uint8_t seed = in.U8();
  for (int32_t i = 0; i < count; ++i) {
    const int32_t key = 1 + (i * 7 + seed) % keys;
    PressKey(run, key, !run.keyDown[key]);
  }
}

// Start-up is refused inside a handler; outside one it closes every window
// and leaves what the manager had at the start.
void StartUp(Run& run) {
  if (run.handlerDepth > 0) {
    if (WindowManagerStartup() != 0) Violation("start-up ran inside a handler");
    return;
  }
  // Every window closes inside the call, where a layer's closed call may
  // still act on the others.
  for (ScreenWindow* window : std::vector<ScreenWindow*>(run.windows)) Forget(run, window);
  if (WindowManagerStartup() != 1) Violation("start-up failed");
  run.toldActive.clear();
  ForgetAllControls(run);
  if (ResetControls() == 0) Violation("a control outlived start-up");
  if (TestLiveAllocations() != baseAllocations || TestLiveSprites() != baseSprites)
    Violation("start-up left windows' memory behind");
}

// Every window with the fuzzer's handler last heard what the activation is.
void CheckActivationTold(const Run& run) {
  if (Manager.events.toldActive != Manager.windows.active)
    Violation("the activation told is not the active window");
  for (const auto& [window, told] : run.toldActive) {
    if (told != (window == GetActiveScreenWindow()))
      Violation("a window's activation events disagree with the active window");
  }
}

// Puts the platform's input and faults and the manager back to their start,
// so that every input runs on its own.
void StartInput() {
  TestFailAlways(AllFaults, 0);
  TestDesktopDpi(0);
  TestFailNth(0, 0);
  TestHoldClock(0, 0);
  if (GfxScreenWidth() != ScreenWidth || GfxScreenHeight() != ScreenHeight) {
    GfxCloseScreen();
    if (GfxOpenScreen(ScreenWidth, ScreenHeight, 32, "fuzz") == 0) Violation("no headless screen");
  }
  TestFocus(1);
  InputReadMouse();  // takes whatever the last input left queued
  InputInitMouse();
  InputInitKeyboard();
  ResetManager();
  if (ResetControls() == 0) Violation("a control outlived its window");
  TestResetBeeps();
}

}  // namespace

// ---- What the controls' steps share ------------------------------------------------

// Until the step ends the window may still be reached by handlers, which must
// find every change refused. Its controls went with it at once.
void Forget(Run& run, ScreenWindow* window) {
  std::erase(run.windows, window);
  run.toldActive.erase(window);
  run.closedInCall.push_back(window);
  ForgetControlsOf(run, window);
}

bool ClosedInCall(const Run& run, const ScreenWindow* window) {
  return std::find(run.closedInCall.begin(), run.closedInCall.end(), window) !=
         run.closedInCall.end();
}

// Handlers act only so deep and so often, so that a run stays short.
bool MayAct(Run& run) {
  if (run.handlerDepth > ActionDepth || run.actionsLeft <= 0) return false;
  --run.actionsLeft;
  ++run.actionsTaken;
  return true;
}

void ActInHandler(Run& run) {
  ++run.handlerDepth;
  Step(*run.in, run);
  --run.handlerDepth;
}

const char* PickTitle(Bytes& in, Run& run) {
  switch (in.U8() % 5) {
    case 0:
      return nullptr;
    case 1:
      return "";
    case 2:
      return "Window";
    default: {
      // Any bytes but the terminator: invalid UTF-8 too.
      const size_t length = in.U8() % (sizeof run.title);
      for (size_t i = 0; i < length; ++i) run.title[i] = static_cast<char>(in.U8() | 1);
      run.title[length] = '\0';
      return run.title;
    }
  }
}

// A window closed inside a handler is freed once no handler runs, which may
// come before the call ends: in a frame, after the controls' step.
bool AwaitsFreeing(const ScreenWindow* window) {
  for (const ScreenWindow* w = Manager.events.closed; w != nullptr; w = w->nextClosed) {
    if (w == window) return true;
  }
  return false;
}

// Inside a handler, the windows closed during the call and not yet freed may
// be picked too.
ScreenWindow* PickWindow(Bytes& in, const Run& run) {
  const uint8_t pick = in.U8();
  if (pick == 255) return nullptr;
  if (pick == 254) return Manager.windows.active;
  if (pick >= 224 && !run.closedInCall.empty()) {
    ScreenWindow* closed = run.closedInCall[pick % run.closedInCall.size()];
    return AwaitsFreeing(closed) ? closed : nullptr;
  }
  if (run.windows.empty()) return nullptr;
  return run.windows[pick % run.windows.size()];
}

const uint32_t* PickColors(Bytes& in, Run& run) {
  if (in.U8() % 4 == 0) return nullptr;
  for (uint32_t& c : run.colors) c = in.U32() & 0xFFFFFF;
  return run.colors;
}

// Themes that change every window's outer size, close box and caption, and
// the built-in look between them.
constexpr const char* SwitchedThemes[] = {
    "version = 1\n[window]\nframe_width = 5\ntitle_bar_height = 24\nclose_box_size = 30\n"
    "caption_align = right\ncolor.2 = #203040\n[part frame]\nfill = #402010\n"
    "[part title_bar inactive]\nfill = #102040\ntext = #FFFFFF\n[part close_box hot]\n"
    "fill = #FF0000\n[part client]\nfill = #101010\n",
    "version = 1\n[window]\nframe_width = 0\ntitle_bar_height = 9\nclose_box_size = 3\n"
    "caption_align = center\ncaption_x = 4096\n[part close_box]\nfill = #00FF00\n",
};

void SwitchTheme(int32_t turn) {
  const int32_t pick = turn % (static_cast<int32_t>(std::size(SwitchedThemes)) + 1);
  if (pick == 0) {
    ResetTheme();
    return;
  }
  const char* text = SwitchedThemes[pick - 1];
  LoadThemeFromBuffer(text, static_cast<int32_t>(std::strlen(text)), nullptr);
}

// A scale of any float: the quarter steps, a step off them, any four bytes
// (NaN, infinities, denormals), or the desktop's dots per inch for the next
// start-up to take. Set from the program or from inside any handler; one
// that would make the pictures larger than the budget is not tried.
float PickScale(Bytes& in) {
  const uint8_t kind = in.U8();
  switch (kind % 4) {
    case 0:
    case 1:
      return static_cast<float>(4 + in.U8() % 13) / 4;
    case 2:
      return static_cast<float>(static_cast<int8_t>(in.U8())) / 8;
    default: {
      const uint32_t bits = in.U32();
      float scale = 0;
      std::memcpy(&scale, &bits, sizeof scale);
      return scale;
    }
  }
}

void ScaleStep(Bytes& in, Run& run) {
  const uint8_t what = in.U8();
  if (what % 8 == 7) {
    TestDesktopDpi(static_cast<float>(in.U8()) * 4);
    return;
  }
  const float scale = PickScale(in);
  const int32_t before = Manager.uiQuarters;
  const float quarters = scale * 4;
  const bool good =
      std::isfinite(scale) && quarters >= 4 && quarters <= 16 && quarters == std::floor(quarters);
  if (good && LivePixels(run) / (before * before) * static_cast<int64_t>(quarters * quarters) >
                  LivePixelBudget)
    return;
  const int32_t set = SetUiScale(scale);
  if (set != 0 && set != 1) Violation("a scale set gave neither 0 nor 1");
  if (set == 1 && !good) Violation("a scale off the quarter steps was taken");
  if (set == 1 && Manager.uiQuarters != static_cast<int32_t>(quarters))
    Violation("a scale taken is not the scale in use");
  if (set == 0 && Manager.uiQuarters != before) Violation("a scale refused changed the scale");
}

// Keys go down and up only while the screen has the focus; losing it lets
// every key go.
void PressKey(Run& run, int32_t key, bool down) {
  TestKey(key, down ? 1 : 0);
  if (run.focused) run.keyDown[key] = down;
}

// No two open windows share a name.
void CheckNames(const Run& run) {
  for (size_t i = 0; i < run.windows.size(); ++i) {
    const char* name = GetWindowName(run.windows[i]);
    for (size_t j = i + 1; name != nullptr && j < run.windows.size(); ++j) {
      const char* other = GetWindowName(run.windows[j]);
      if (other != nullptr && std::strcmp(name, other) == 0) Violation("two windows share a name");
    }
  }
}

// Two files in a folder of the process's own, for the autosave.
char autosaveFolder[] = "/tmp/vantrel-window-fuzz-XXXXXX";
std::string autosavePaths[2];

void RemoveAutosaveFiles() {
  for (const std::string& path : autosavePaths) std::remove(path.c_str());
  rmdir(autosaveFolder);
}

std::string FileText(const std::string& path) {
  std::string text;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    char chunk[4096];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, got);
    std::fclose(file);
  }
  return text;
}

// The autosave set again, to one of two paths or off. A change that waited
// for the old path is there afterwards, or waits on for the new one.
void AutosaveStep(Bytes& in) {
  const uint8_t pick = in.U8() % 3;
  const char* path = pick < 2 ? autosavePaths[pick].c_str() : nullptr;
  const std::string old = Manager.layout.autosavePath ? Manager.layout.autosavePath : "";
  const bool waited = Manager.layout.unsaved != 0;
  // Only the copy of a path takes memory, which a failure the fuzzer set
  // may refuse; turning the autosave off always works.
  if (SetWindowLayoutAutosave(path, 60000) != 1) {
    if (path == nullptr) Violation("the autosave cannot be turned off");
    return;
  }
  if (!waited || path == nullptr || old == path || old.empty()) return;
  static char now[1 << 16];
  const int32_t length = SaveWindowLayoutToBuffer(now, sizeof now);
  if (length > 0 && Manager.layout.unsaved == 0 &&
      FileText(old) != std::string_view(now, static_cast<size_t>(length)))
    Violation("setting the autosave again lost a change that waited");
}

// Names from a few, so that they meet, or any bytes; the layout saved and
// loaded back, or any bytes loaded, or the autosave set again, from the
// program or from a handler in the middle of a frame or of another load.
void LayoutStep(Bytes& in, Run& run) {
  static const char* const names[] = {"map", "chat", "Карта"};
  ScreenWindow* w = PickWindow(in, run);
  const uint8_t what = in.U8();
  if (what % 3 == 1 && what / 3 % 8 == 7) return AutosaveStep(in);
  if (what % 3 == 0) {
    const char* name = what / 3 % 2 == 0 ? names[what / 6 % 3] : PickTitle(in, run);
    const int32_t actionsBefore = run.actionsTaken;
    const int32_t named = CallOn(run, w, [&] { return SetWindowName(w, name); });
    // The activation settled after a naming runs handlers, which may close
    // or name the window again.
    const bool handlersActed = run.actionsTaken != actionsBefore || ClosedInCall(run, w);
    if (named != 0 && name != nullptr && !handlersActed && std::strcmp(GetWindowName(w), name) != 0)
      Violation("a window named does not have its name");
    CheckNames(run);
    return;
  }
  static char text[1 << 16];
  int32_t size = 0;
  if (what % 3 == 1) {
    size = SaveWindowLayoutToBuffer(text, sizeof text);
  } else {
    size = in.U8();
    in.Fill(text, static_cast<size_t>(size));
    // Sizes a layout asks for may be pictures of a gigabyte: the layout
    // fuzzer tries those, on fewer windows.
    const std::string_view bytes(text, static_cast<size_t>(size));
    if (bytes.find("width") != bytes.npos || bytes.find("height") != bytes.npos) return;
  }
  if (LoadWindowLayoutFromBuffer(text, size) == 0 && GetWindowLayoutError()[0] == '\0')
    Violation("a layout refused without a reason");
  CheckNames(run);
}

// The windows' operations, frames and input.
static void WindowStep(uint8_t step, Bytes& in, Run& run) {
  switch (step % 32) {
    case 0:
    case 1:
      Open(in, run);
      break;
    case 2: {
      ScreenWindow* w = PickWindow(in, run);
      CallOn(run, w, [&] { return HideScreenWindow(w, in.U8() % 2); });
      break;
    }
    case 3:
      SetWindowColors(PickColors(in, run));
      // Every other scheme is shown at once, from handlers too; no byte is
      // taken for it, so the seeds keep their meaning.
      if (++run.colorChanges % 2 == 0) RepaintScreenWindows();
      // Every third one switches the theme as well, from handlers too.
      if (run.colorChanges % 3 == 0) SwitchTheme(run.colorChanges / 3);
      break;
    case 4: {
      ScreenWindow* w = PickWindow(in, run);
      const int32_t x = in.Number();
      CallOn(run, w, [&] { return MoveScreenWindow(w, x, in.Number()); });
      break;
    }
    case 5:
      ResizeByCall(in, run);
      break;
    case 6: {
      ScreenWindow* w = PickWindow(in, run);
      const bool closed = ClosedInCall(run, w);
      ScreenWindow* activeBefore = Manager.windows.active;
      CallOn(run, w, [&] { return RaiseScreenWindow(w); });
      if (closed && Manager.windows.active != activeBefore)
        Violation("a raise of a closed window moved the activation");
      break;
    }
    case 7: {
      ScreenWindow* w = PickWindow(in, run);
      CallOn(run, w, [&] { return SetWindowTopmost(w, in.U8() % 2); });
      break;
    }
    case 8: {
      ScreenWindow* w = PickWindow(in, run);
      CallOn(run, w, [&] { return SetWindowOwnColors(w, PickColors(in, run)); });
      ++run.colorChanges;
      break;
    }
    case 9: {
      ScreenWindow* w = PickWindow(in, run);
      const int32_t minW = PickMinimum(in);
      const int32_t minH = PickMinimum(in);
      const int32_t maxW = in.Number();
      CallOn(run, w, [&] { return SetWindowSizeLimits(w, minW, minH, maxW, in.Number()); });
      break;
    }
    case 10: {
      ScreenWindow* w = PickWindow(in, run);
      const int32_t width = in.Number();
      CallOn(run, w, [&] { return SetWindowAltSize(w, width, in.Number()); });
      if (in.U8() % 2) CallOn(run, w, [&] { return RepaintWindowClient(w); });
      break;
    }
    case 11: {
      const int32_t dx = in.Number();
      TestMouseMotion(dx, in.Number());
      break;
    }
    case 12:
      TestMouseButton(1 + in.U8() % 2, in.U8() % 2);
      break;
    case 13:
      // Kept small: each notch beeps once, and beeps are only counted.
      TestMouseWheel(static_cast<int8_t>(in.U8()) / 8);
      break;
    case 14:
      Focus(run, in.U8() % 2 != 0);
      break;
    case 15: {
      const uint8_t kind = in.U8();
      TestFailNth(1u << (kind % 4), 1 + kind / 16);
      break;
    }
    case 16:
      Close(in, run);
      break;
    case 17: {
      ScreenWindow* w = PickWindow(in, run);
      CallOn(run, w, [&] { return CollapseScreenWindow(w, in.U8() % 2); });
      break;
    }
    case 18: {
      ScreenWindow* w = PickWindow(in, run);
      const uint8_t mode = in.U8();
      SetHandler(run, w, mode);
      CallOn(run, w, [&] { return SetWindowKeyInput(w, mode / 128); });
      break;
    }
    case 19: {
      const uint8_t key = in.U8();
      if (key < 128) PressKey(run, 1 + key % KeyCount, in.U8() % 2 != 0);
      if (key >= 128 && key < 192) TestKeyRepeat(1 + key % KeyCount);
      if (key >= 192) TestText(PickTitle(in, run));  // any bytes, invalid UTF-8 too
      break;
    }
    case 20:
      Ask(in, run);
      break;
    case 21: {
      ScreenWindow* w = PickWindow(in, run);
      const WindowEventHandler painter = in.U8() % 2 != 0 ? FuzzPainter : DefaultClientPainter;
      CallOn(run, w, [&] { return SetWindowEventHandler(w, painter); });
      break;
    }
    case 22:
      KeyBurst(in, run);
      break;
    case 23: {
      const ScreenWindow* w = PickWindow(in, run);
      if (w != nullptr && ClosedInCall(run, w) && GetWindowSprite(w) != nullptr)
        Violation("a closed window still hands out its picture");
      if (in.U8() % 8 == 0) StartUp(run);
      break;
    }
    case 24: {
      ScreenWindow* w = PickWindow(in, run);
      const char* title = PickTitle(in, run);
      CallOn(run, w, [&] { return SetWindowTitle(w, title); });
      break;
    }
    case 25: {
      // The user data is also what tells the fuzzer's handler what to do.
      ScreenWindow* w = PickWindow(in, run);
      const auto mode = static_cast<uintptr_t>(in.U8() % HandlerModes);
      CallOn(run, w, [&] { return SetWindowUserData(w, reinterpret_cast<void*>(mode)); });
      // Start-up closes every window before telling their layers, which may
      // act on the windows the run still lists.
      const bool closing = w != nullptr && (ClosedInCall(run, w) || (w->state & StateClosed) != 0);
      if (w != nullptr && !closing && GetWindowUserData(w) != reinterpret_cast<void*>(mode))
        Violation("a window's user data is not what was set");
      break;
    }
    case 26:
      // The last of its step numbers, so that the seeds keep their meaning.
      if (step / 32 == 6) {
        ScaleStep(in, run);
      } else {
        DeactivateScreenWindows();
      }
      break;
    case 27:
      ResizeScreen(in, run);
      break;
    case 28:
      LayoutStep(in, run);
      break;
    case 29: {
      ScreenWindow* w = PickWindow(in, run);
      CallOn(run, w, [&] { return SetWindowModal(w, in.U8() % 2); });
      break;
    }
    default:
      Frame(in, run);
      break;
  }
}

// The controls' operations take the top eighth of the step numbers, so that
// the windows' ones keep the numbers the seed corpus was written with.
void Step(Bytes& in, Run& run) {
  const uint8_t step = in.U8();
  if (step >= 224) {
    ControlStep(in, run);
  } else {
    WindowStep(step, in, run);
  }
  if (run.handlerDepth > 0) return;
  run.closedInCall.clear();
  std::vector<ScreenWindow*> open = run.windows;
  for (ScreenWindow* box : BoxWindows(run)) open.push_back(box);
  CheckManagerState(open, Violation);
  CheckActivationTold(run);
  for (const ScreenWindow* w : run.windows) {
    if (w->sprite == nullptr || GfxSpriteWidth(w->sprite) != w->outerWidth ||
        GfxSpriteHeight(w->sprite) != w->outerHeight)
      Violation("a window's sprite does not have its outer size");
    if (GfxSpriteScale(w->sprite) != Manager.uiQuarters)
      Violation("a window's sprite is not at the UI scale");
  }
  CheckControls(run);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OpenFuzzScreen("window_fuzzer", ScreenWidth, ScreenHeight);
  if (mkdtemp(autosaveFolder) == nullptr) {
    std::fprintf(stderr, "window_fuzzer: no folder for the autosave\n");
    std::exit(1);
  }
  autosavePaths[0] = std::string(autosaveFolder) + "/layout.ini";
  autosavePaths[1] = std::string(autosaveFolder) + "/other.ini";
  std::atexit(RemoveAutosaveFiles);
  TestCountBeeps(1);
  picture = MakePicture(4);
  scaledPicture = MakePicture(6);
  loadedFont = GfxLoadFont("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", 23);
  StartControlFuzz();
  StartInput();
  baseAllocations = TestLiveAllocations();
  baseSprites = TestLiveSprites();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  Run run{};
  run.in = &in;
  run.focused = true;
  run.actionsLeft = ActionBudget;
  currentRun = &run;
  while (in.More()) Step(in, run);
  currentRun = nullptr;
  StartInput();
  if (TestLiveAllocations() != baseAllocations) Violation("memory left after a reset");
  if (TestLiveSprites() != baseSprites) Violation("sprites left after a reset");
  return 0;
}
