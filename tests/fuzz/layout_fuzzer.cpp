// Feeds any bytes to a load of a window layout over a few named windows, as
// a game's layout file might hold after a crash, a hand edit or a newer
// version. Checks: a refused layout changes no window and no kept entry and
// says why, which is never memory, as none runs out here; an accepted one leaves every window
// within its bounds and in reach on the screen, the topmost windows above the rest, and saves to a
// text that loads again and saves to the same text, of no more windows than
// a layout holds; windows named after the load are named, however full the
// layout was, and take their entries within the same bounds; nothing is left
// allocated.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_screen.h"
#include "platform/platform_testing.h"
#include "vantrel/vantrel_internal.h"

namespace {

constexpr int32_t ScreenWidth = 320;
constexpr int32_t ScreenHeight = 240;
constexpr int32_t LargestSide = 16384;
constexpr int32_t Grip = 32;  // what the screen's rule leaves in reach

int64_t baseAllocations = 0;
int64_t baseSprites = 0;

[[noreturn]] void Violation(const char* what) {
  std::fprintf(stderr, "layout_fuzzer: %s\n", what);
  std::abort();
}

struct Named {
  const char* name;
  int32_t flags;
};

constexpr Named Windows[] = {
    {"map", FlagTitleBar | FlagSizeable | FlagCollapsible},
    {"chat", FlagTitleBar | FlagCollapsible | FlagCloseBox},
    {"stats", FlagTitleBar | FlagSizeable | FlagCloseBox},
    {"badge", FlagBorderless},
};

std::string LayoutOfNow() {
  const int32_t bytes = WindowLayoutBytes();
  if (bytes <= 0) Violation("the layout of now cannot be measured");
  std::string text(static_cast<size_t>(bytes), '\0');
  const int32_t length = SaveWindowLayoutToBuffer(text.data(), bytes);
  if (length != bytes - 1) Violation("the layout of now does not fit the size it asked for");
  text.resize(static_cast<size_t>(length));
  return text;
}

// Everything of the windows a load may change, as one text.
std::string WindowsState() {
  std::string state;
  for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
    const ScreenWindow* w = Manager.windows.slots[i];
    if (w == nullptr) continue;
    char line[160];
    std::snprintf(line, sizeof line, "%d:%s %d,%d %dx%d s%x a%d\n", i, w->name ? w->name : "-",
                  w->x, w->y, w->clientWidth, w->clientHeight, w->state, IsWindowActive(w));
    state += line;
  }
  return state;
}

bool InReach(const ScreenWindow* w) {
  const int64_t top = int64_t{w->y} + 2;  // every window here with a bar has a frame
  const bool bar = HasTitleBar(w);
  const int64_t height = bar ? Manager.titleBarHeight : ShownHeight(w);
  const int64_t gripX = w->outerWidth < Grip ? w->outerWidth : Grip;
  const int64_t gripY = height < Grip ? height : Grip;
  const int64_t y = bar ? top : w->y;
  return int64_t{w->x} + w->outerWidth >= gripX && w->x <= ScreenWidth - gripX &&
         y + height >= gripY && y <= ScreenHeight - gripY;
}

void CheckWindows() {
  bool topmostSeen = false;
  for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
    const ScreenWindow* w = Manager.windows.slots[i];
    if (w == nullptr) continue;
    const bool topmost = (w->state & StateTopmost) != 0;
    if (topmostSeen && !topmost) Violation("a window lies above a topmost one");
    topmostSeen = topmostSeen || topmost;
    if (w->clientWidth < 1 || w->clientHeight < 1 || w->clientWidth > LargestSide + 200 ||
        w->clientHeight > LargestSide + 200)
      Violation("a window's size left its bounds");
    if (int64_t{w->x} + w->outerWidth > INT32_MAX || int64_t{w->y} + w->outerHeight > INT32_MAX)
      Violation("a window's far edge left the int32 range");
    if (w->name != nullptr && !InReach(w)) Violation("a named window lies out of reach");
    if (!IsWindowName(w->name ? w->name : "x")) Violation("a window holds a malformed name");
  }
}

void OpenWindows() {
  for (const Named& n : Windows) {
    ScreenWindow* w = OpenScreenWindow(20, 20, 120, 60, n.flags, n.name);
    if (w == nullptr || SetWindowName(w, n.name) == 0) Violation("a window cannot be opened");
  }
  // The layout's to keep for later, and a window that is none of its.
  if (OpenScreenWindow(200, 100, 60, 30, FlagTitleBar, "unnamed") == nullptr)
    Violation("a window cannot be opened");
  HideScreenWindow(FindScreenWindow("stats"), 1);
}

void CheckRefused(const std::string& windowsBefore, const std::string& layoutBefore) {
  if (GetWindowLayoutError()[0] == '\0') Violation("a refused layout gives no reason");
  // Nothing here makes memory fail: a layout the store cannot hold is a fault.
  if (std::strstr(GetWindowLayoutError(), "out of memory") != nullptr)
    Violation("a layout refused for memory that never ran out");
  if (WindowsState() != windowsBefore) Violation("a refused layout changed a window");
  if (LayoutOfNow() != layoutBefore) Violation("a refused layout changed the kept entries");
}

void CheckAccepted() {
  if (GetWindowLayoutError()[0] != '\0') Violation("an accepted layout left an error");
  CheckWindows();
  const std::string saved = LayoutOfNow();
  if (LoadWindowLayoutFromBuffer(saved.data(), static_cast<int32_t>(saved.size())) != 1)
    Violation("a saved layout does not load again");
  CheckWindows();
  if (LayoutOfNow() != saved) Violation("a saved layout loads to another layout");
  int32_t sections = 0;
  for (size_t at = saved.find("\n[window "); at != saved.npos;
       at = saved.find("\n[window ", at + 1))
    ++sections;
  if (sections > MaxLayoutWindows) Violation("a layout holds more windows than one may");
  // A window opened after the load takes its entry, if the layout kept one.
  for (const char* late : {"late", "Late window"}) {
    ScreenWindow* w = OpenScreenWindow(30, 30, 80, 40, FlagTitleBar | FlagSizeable, late);
    if (w == nullptr) Violation("a window cannot be opened");
    if (SetWindowName(w, late) != 1) Violation("a window cannot be named after a load");
  }
  CheckWindows();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OpenFuzzScreen("layout_fuzzer", ScreenWidth, ScreenHeight);
  WindowManagerStartup();
  baseAllocations = TestLiveAllocations();
  baseSprites = TestLiveSprites();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (size_t{1} << 21)) return 0;
  OpenWindows();
  const std::string before = WindowsState();
  const std::string layoutBefore = LayoutOfNow();
  const char* text = reinterpret_cast<const char*>(data);
  if (LoadWindowLayoutFromBuffer(text, static_cast<int32_t>(size)) == 1) {
    CheckAccepted();
  } else {
    CheckRefused(before, layoutBefore);
  }
  WindowManagerStartup();
  if (TestLiveAllocations() != baseAllocations) Violation("memory left after a run");
  if (TestLiveSprites() != baseSprites) Violation("sprites left after a run");
  return 0;
}
