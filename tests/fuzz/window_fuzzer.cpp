// Turns its input into a sequence of public window operations and frames with
// mouse input, and checks the manager's invariants after every step. Any
// violation aborts, so libFuzzer keeps the input that caused it.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "manager_fixture.h"
#include "state_checks.h"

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

[[noreturn]] void Violation(const char* what) {
  std::fprintf(stderr, "window_fuzzer: %s\n", what);
  std::abort();
}

// Reads the input front to back; past its end every read gives 0.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool More() const { return pos_ < size_; }
  uint8_t U8() { return pos_ < size_ ? data_[pos_++] : 0; }
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | U8();
    return v;
  }
  // A number that is often small, sometimes at or near the ends of int32.
  int32_t Number() {
    const uint8_t kind = U8();
    switch (kind % 8) {
      case 0:
      case 1:
      case 2:
        return static_cast<int8_t>(U8());
      case 3:
        return U8() * 4;
      case 4:
        return static_cast<int16_t>(U8() << 8 | U8());
      case 5: {
        static constexpr int32_t edges[] = {
            INT32_MIN,      INT32_MIN + 1,   INT32_MAX, INT32_MAX - 1,
            INT32_MAX - 20, INT32_MAX - 300, -1,        0,
            1 << 28,        (1 << 14) + 3,   1 << 16,   -(1 << 28)};
        return edges[U8() % (sizeof edges / sizeof edges[0])];
      }
      default:
        return static_cast<int32_t>(U32());
    }
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

struct Run {
  std::vector<ScreenWindow*> windows;  // every window an open returned and no close took
  uint32_t colors[ColorCount];
  char title[24];
};

Run* currentRun = nullptr;  // for the input handler, which may close windows

void Forget(Run& run, const ScreenWindow* window) { std::erase(run.windows, window); }

// What a window's input handler does, chosen per window by its user data.
enum HandlerMode : uintptr_t { Ignore, Use, CloseOnRequest, CollapseOnPress, CloseOnAnything };

int32_t FuzzHandler(ScreenWindow* window, const WindowInput* input, void* userData) {
  if (input == nullptr || input->text == nullptr) Violation("an event without its record or text");
  const auto mode = reinterpret_cast<uintptr_t>(userData);
  const bool close =
      (mode == CloseOnRequest && input->type == WindowEventClose) || mode == CloseOnAnything;
  if (close && CloseScreenWindow(window) == 1) Forget(*currentRun, window);
  if (mode == CollapseOnPress && input->type == WindowEventPress)
    CollapseScreenWindow(window, IsWindowCollapsed(window) == 0 ? 1 : 0);
  return mode == Ignore ? 0 : 1;
}

int64_t LivePixels(const Run& run) {
  int64_t sum = 0;
  for (const ScreenWindow* w : run.windows) sum += int64_t{w->outerWidth} * w->outerHeight;
  return sum;
}

// False when the platform would make a sprite of that outer size and it does
// not fit the budget.
bool Affordable(const Run& run, int64_t outerWidth, int64_t outerHeight) {
  if (outerWidth <= 0 || outerHeight <= 0 || outerWidth > INT32_MAX || outerHeight > INT32_MAX)
    return true;
  const int64_t pixels = outerWidth * outerHeight;
  if (pixels > PlatformPixelLimit) return true;
  if (outerWidth > SideLimit || outerHeight > SideLimit) return false;
  return LivePixels(run) + pixels <= LivePixelBudget;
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
      const size_t length = in.U8() % (sizeof run.title);
      for (size_t i = 0; i < length; ++i) run.title[i] = static_cast<char>(in.U8() | 1);
      run.title[length] = '\0';
      return run.title;
    }
  }
}

ScreenWindow* PickWindow(Bytes& in, const Run& run) {
  const uint8_t pick = in.U8();
  if (run.windows.empty() || pick == 255) return nullptr;
  if (pick == 254) return Manager.windows.active;
  return run.windows[pick % run.windows.size()];
}

const uint32_t* PickColors(Bytes& in, Run& run) {
  if (in.U8() % 4 == 0) return nullptr;
  for (uint32_t& c : run.colors) c = in.U32() & 0xFFFFFF;
  return run.colors;
}

// The queries may be asked at any time; they answer with open, shown windows.
void Ask(Bytes& in, const Run& run) {
  const int32_t x = in.Number();
  const ScreenWindow* at = GetWindowAtPoint(x, in.Number());
  if (at != nullptr &&
      (std::find(run.windows.begin(), run.windows.end(), at) == run.windows.end() ||
       IsWindowHidden(at) != 0))
    Violation("the window at a point is not an open, shown one");
  if (GetActiveWindow() != Manager.windows.active) Violation("another window reported active");
  const int32_t keys = IsKeyboardOwnedByWindows();
  if (keys != 0 && (at = GetActiveWindow(), at == nullptr || IsWindowHidden(at) != 0))
    Violation("the keyboard owned without a shown active window");
  if (IsMouseOwnedByWindows() > 1) Violation("a query gave neither 0 nor 1");
}

void Close(Bytes& in, Run& run) {
  ScreenWindow* window = PickWindow(in, run);
  const int64_t liveBefore = TestLiveAllocations();
  const int64_t spritesBefore = TestLiveSprites();
  const size_t openBefore = run.windows.size();
  const int32_t closed = CloseScreenWindow(window);
  if (closed != (window != nullptr ? 1 : 0)) Violation("a close of an open window failed");
  if (window == nullptr) return;
  Forget(run, window);
  // The window that becomes active may close itself when it is told, and is
  // freed before the call returns too.
  const auto closedNow = static_cast<int64_t>(openBefore - run.windows.size());
  if (TestLiveSprites() != spritesBefore - closedNow) Violation("a close kept the window's sprite");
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
  const int64_t bevel = (f & FlagBorderless) == 0 || (f & FlagSizeable) != 0 ? 4 : 0;
  const int64_t bar = (f & FlagTitleBar) != 0 ? Manager.titleBarHeight : 0;
  if (!Affordable(run, int64_t{width} + bevel, int64_t{height} + bevel + bar)) return;
  const int64_t liveBefore = TestLiveAllocations();
  const int64_t spritesBefore = TestLiveSprites();
  const bool hadList = Manager.windows.slots != nullptr;
  ScreenWindow* window = OpenScreenWindow(x, y, width, height, flags, title);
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
  ResizeScreenWindow(window, width, height);
}

// Size limits: minimums either small or so large that any sprite they ask for
// is refused, so resizing by the frame stays cheap; maximums anything.
int32_t PickMinimum(Bytes& in) {
  const uint8_t kind = in.U8();
  if (kind % 4 == 0) return in.Number() > 0 ? (1 << 26) + in.U8() : -in.U8();
  return static_cast<int32_t>(in.U8() << 2 | (kind & 3));
}

void Frame(Bytes& in) {
  const uint8_t mode = in.U8();
  const bool unreadable = mode % 8 == 7;
  if (unreadable) TestFailAlways(FaultReadMouse, 1);
  const FrameSnapshot before = TakeFrameSnapshot();
  // A program's loop: the last frame shown, drawn from its record where it
  // differs from the one before.
  GfxFlip(0);
  GfxClear(79, 101, 125);
  if (UpdateScreenWindows() != 1) Violation("the frame update did not return 1");
  if (unreadable) TestFailAlways(FaultReadMouse, 0);
  CheckFrameMoves(before, Violation);
}

void Step(Bytes& in, Run& run) {
  switch (in.U8() % 25) {
    case 0:
    case 1:
      Open(in, run);
      break;
    case 2:
      HideScreenWindow(PickWindow(in, run), in.U8() % 2);
      break;
    case 3:
      SetWindowColors(PickColors(in, run));
      break;
    case 4: {
      ScreenWindow* w = PickWindow(in, run);
      MoveScreenWindow(w, in.Number(), in.Number());
      break;
    }
    case 5:
      ResizeByCall(in, run);
      break;
    case 6:
      RaiseScreenWindow(PickWindow(in, run));
      break;
    case 7: {
      ScreenWindow* w = PickWindow(in, run);
      SetWindowTopmost(w, in.U8() % 2);
      break;
    }
    case 8: {
      ScreenWindow* w = PickWindow(in, run);
      SetWindowOwnColors(w, PickColors(in, run));
      break;
    }
    case 9: {
      ScreenWindow* w = PickWindow(in, run);
      const int32_t minW = PickMinimum(in);
      const int32_t minH = PickMinimum(in);
      SetWindowSizeLimits(w, minW, minH, in.Number(), in.Number());
      break;
    }
    case 10: {
      ScreenWindow* w = PickWindow(in, run);
      SetWindowAltSize(w, in.Number(), in.Number());
      if (in.U8() % 2) RepaintWindowClient(w);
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
      TestFocus(in.U8() % 2);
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
      CollapseScreenWindow(w, in.U8() % 2);
      break;
    }
    case 18: {
      ScreenWindow* w = PickWindow(in, run);
      const uint8_t mode = in.U8();
      SetWindowInputHandler(w, mode % 6 == 5 ? nullptr : FuzzHandler,
                            reinterpret_cast<void*>(static_cast<uintptr_t>(mode % 6)));
      SetWindowKeyInput(w, mode / 128);
      break;
    }
    case 19: {
      const uint8_t key = in.U8();
      if (key < 128) TestKey(1 + key % 88, in.U8() % 2);
      if (key >= 128) TestText(key % 2 ? "\xC3\xA9t\xC3\xA9" : "a");
      break;
    }
    case 20:
      Ask(in, run);
      break;
    default:
      Frame(in);
      break;
  }
  CheckManagerState(run.windows, Violation);
  for (const ScreenWindow* w : run.windows) {
    if (w->sprite == nullptr || GfxSpriteWidth(w->sprite) != w->outerWidth ||
        GfxSpriteHeight(w->sprite) != w->outerHeight)
      Violation("a window's sprite does not have its outer size");
  }
}

// Puts the platform's input and faults and the manager back to their start,
// so that every input runs on its own.
void StartInput() {
  TestFailAlways(AllFaults, 0);
  TestFailNth(0, 0);
  TestFocus(1);
  InputReadMouse();  // takes whatever the last input left queued
  InputInitMouse();
  ResetManager();
  TestResetBeeps();
}

int64_t baseAllocations = 0;
int64_t baseSprites = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TestUseHeadless();
  if (GfxInitSprites() == 0 || InputInitKeyboard() == 0 || InputInitMouse() == 0 ||
      GfxOpenScreen(ScreenWidth, ScreenHeight, 32, "fuzz") == 0) {
    std::fprintf(stderr, "window_fuzzer: no headless screen\n");
    std::exit(1);
  }
  TestCountBeeps(1);
  StartInput();
  baseAllocations = TestLiveAllocations();
  baseSprites = TestLiveSprites();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  Run run{};
  currentRun = &run;
  while (in.More()) Step(in, run);
  currentRun = nullptr;
  StartInput();
  if (TestLiveAllocations() != baseAllocations) Violation("memory left after a reset");
  if (TestLiveSprites() != baseSprites) Violation("sprites left after a reset");
  return 0;
}
