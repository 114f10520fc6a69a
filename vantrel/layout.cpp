// Saving and loading window layouts: the named windows' state taken into
// their entries, and a layout's entries put onto the windows. A load applies
// whole or not at all: the text is read into records of its own and every
// new picture is made before the first window changes.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "vantrel/vantrel_internal.h"

// No layout makes a window larger than this on a side: a hand-edited file
// cannot ask for a picture of gigabytes.
static constexpr int32_t MaxLayoutClient = 16384;

// ---- Results -------------------------------------------------------------------------

static int32_t Succeed() {
  Manager.layout.error = {};
  return 1;
}

static int32_t Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));

static int32_t Fail(const char* format, ...) {
  LayoutError& error = Manager.layout.error;
  error.line = 0;
  va_list args;
  va_start(args, format);
  std::vsnprintf(error.text, sizeof error.text, format, args);
  va_end(args);
  return 0;
}

static int32_t FailBusy() { return Fail("a layout is being loaded"); }

const char* GetWindowLayoutError(void) { return Manager.layout.error.text; }
int32_t GetWindowLayoutErrorLine(void) { return Manager.layout.error.line; }

// ---- Taking the windows' state ---------------------------------------------------------

static void Capture(const ScreenWindow* window, LayoutEntry& entry, int32_t rank) {
  entry.present = LayoutAllFields;
  entry.x = window->x;
  entry.y = window->y;
  entry.width = window->clientWidth;
  entry.height = window->clientHeight;
  entry.collapsed = (window->state & StateCollapsed) != 0 ? 1 : 0;
  entry.hidden = (window->state & StateHidden) != 0 ? 1 : 0;
  entry.topmost = (window->state & StateTopmost) != 0 ? 1 : 0;
  entry.order = rank;
  entry.active = IsWindowActive(window);
}

static bool IsNamed(const ScreenWindow* window) {
  return window != nullptr && window->name != nullptr;
}

// Its place in the stack among the named windows, 0 at the bottom.
static int32_t NamedRank(const ScreenWindow* window) {
  int32_t rank = 0;
  for (int32_t i = 0; i < Manager.windows.capacity && Manager.windows.slots[i] != window; ++i) {
    if (IsNamed(Manager.windows.slots[i])) ++rank;
  }
  return rank;
}

void KeepClosingWindow(const ScreenWindow* window) {
  if (window->name == nullptr) return;
  LayoutEntry* entry = FindLayoutEntry(Manager.layout.store, window->name);
  if (entry == nullptr) return;
  Capture(window, *entry, NamedRank(window));
  NoteLayoutChange(window);
}

// ---- Room in the store -------------------------------------------------------------------

// Lets go of the first count entries of windows not open now, the oldest
// first; false when fewer are there.
static bool DropKeptEntries(LayoutStore& store, int32_t count) {
  int32_t kept = 0;
  for (int32_t i = 0; i < store.count; ++i) {
    LayoutEntry& entry = store.entries[i];
    if (count > 0 && FindScreenWindow(entry.name) == nullptr) {
      SysFree(entry.extra.bytes);
      --count;
      continue;
    }
    store.entries[kept++] = entry;
  }
  store.count = kept;
  return count == 0;
}

LayoutEntry* TakeLayoutEntry(LayoutStore& store, const char* name) {
  LayoutEntry* entry = FindLayoutEntry(store, name);
  if (entry != nullptr) return entry;
  if (store.count >= MaxLayoutWindows && !DropKeptEntries(store, 1)) return nullptr;
  return AddLayoutEntry(store, name);
}

static bool CaptureOpenWindows() {
  int32_t rank = 0;
  for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
    const ScreenWindow* window = Manager.windows.slots[i];
    if (!IsNamed(window)) continue;
    LayoutEntry* entry = TakeLayoutEntry(Manager.layout.store, window->name);
    if (entry == nullptr) return false;
    Capture(window, *entry, rank++);
  }
  return true;
}

// The layout of now as text, from SysAlloc; null on failure, with the error set.
static char* LayoutOfNow(int64_t& size) {
  char* text = CaptureOpenWindows() ? FormatLayout(Manager.layout.store, size) : nullptr;
  if (text == nullptr)
    Fail("out of memory, or the layout would pass %lld bytes",
         static_cast<long long>(MaxLayoutBytes));
  return text;
}

int32_t SaveWindowLayout(const char* path) {
  if (path == nullptr || *path == '\0') return Fail("no file named");
  if (Manager.layout.applying != 0) return FailBusy();
  int64_t size = 0;
  char* text = LayoutOfNow(size);
  if (text == nullptr) return 0;
  const int32_t written = SysWriteFileAtomic(path, text, size);
  SysFree(text);
  if (written == 0) return Fail("cannot write \"%.96s\": %s", path, SysFileError());
  // The program saved where the autosave would: nothing is left for it.
  const char* autosavePath = Manager.layout.autosavePath;
  if (autosavePath != nullptr && std::strcmp(autosavePath, path) == 0) Manager.layout.unsaved = 0;
  return Succeed();
}

int32_t WindowLayoutBytes(void) {
  if (Manager.layout.applying != 0) return FailBusy();
  int64_t size = 0;
  char* text = LayoutOfNow(size);
  if (text == nullptr) return 0;
  SysFree(text);
  Succeed();
  return static_cast<int32_t>(size + 1);
}

int32_t SaveWindowLayoutToBuffer(char* buffer, int32_t size) {
  if (buffer == nullptr || size <= 0) return Fail("no buffer given");
  if (Manager.layout.applying != 0) return FailBusy();
  int64_t length = 0;
  char* text = LayoutOfNow(length);
  if (text == nullptr) return 0;
  const bool fits = length < size;
  if (fits) std::memcpy(buffer, text, static_cast<size_t>(length + 1));
  SysFree(text);
  if (!fits)
    return Fail("the buffer holds %d bytes; the layout needs %lld", size,
                static_cast<long long>(length + 1));
  Succeed();
  return static_cast<int32_t>(length);
}

// ---- Putting windows in place ----------------------------------------------------------

// One window's part of a load: the entry it takes, and the picture of its
// new size made beforehand.
struct Plan {
  ScreenWindow* window;
  LayoutEntry entry;
  GfxSprite sprite;  // null when the size stays
  int32_t width, height;
};

// Only a sizeable window takes a saved size: the size of any other is the
// program's, which a new version of it may have changed.
static bool PlanSize(Plan& plan) {
  const ScreenWindow* window = plan.window;
  const LayoutEntry& entry = plan.entry;
  if ((window->state & StateSizeable) == 0) return true;
  const int64_t width = (entry.present & LayoutWidth) != 0 ? entry.width : window->clientWidth;
  const int64_t height = (entry.present & LayoutHeight) != 0 ? entry.height : window->clientHeight;
  plan.width = static_cast<int32_t>(std::min<int64_t>(
      LimitClient(width, window->minClientWidth, window->maxClientWidth, 1), MaxLayoutClient));
  plan.height = static_cast<int32_t>(std::min<int64_t>(
      LimitClient(height, window->minClientHeight, window->maxClientHeight, 1), MaxLayoutClient));
  if (plan.width == window->clientWidth && plan.height == window->clientHeight) return true;
  plan.sprite = CreateSpriteForClient(window, plan.width, plan.height);
  return plan.sprite != nullptr;
}

static void PlaceFromEntry(ScreenWindow* window, const LayoutEntry& entry) {
  const int64_t x = (entry.present & LayoutX) != 0 ? entry.x : window->x;
  const int64_t y = (entry.present & LayoutY) != 0 ? entry.y : window->y;
  MoveWindow(window, static_cast<int32_t>(std::min<int64_t>(x, INT32_MAX - window->outerWidth)),
             static_cast<int32_t>(std::min<int64_t>(y, INT32_MAX - window->outerHeight)));
}

static void ShowFromEntry(ScreenWindow* window, int32_t hidden) {
  if (hidden == IsWindowHidden(window)) return;
  if (hidden != 0) {
    HideForClose(window);  // as the player closed it: the keys go on to another window
  } else {
    ShowOrHide(window, 0);
  }
}

// Handlers told of each change may close the window, so each step asks.
static void PutInPlace(const Plan& plan) {
  ScreenWindow* window = plan.window;
  const LayoutEntry& entry = plan.entry;
  if (!IsOpen(window)) {
    GfxFreeSprite(plan.sprite);
    return;
  }
  if (plan.sprite != nullptr) TakeNewSize(window, plan.sprite, plan.width, plan.height);
  if (IsOpen(window) && (entry.present & (LayoutX | LayoutY)) != 0) PlaceFromEntry(window, entry);
  if (IsOpen(window) && (entry.present & LayoutCollapsed) != 0 && HasTitleBar(window))
    CollapseWindow(window, entry.collapsed);
  const int32_t topmost = (window->state & StateTopmost) != 0 ? 1 : 0;
  if (IsOpen(window) && (entry.present & LayoutTopmost) != 0 && entry.topmost != topmost)
    SetWindowTopmost(window, entry.topmost);
  if (IsOpen(window) && (entry.present & LayoutHidden) != 0) ShowFromEntry(window, entry.hidden);
  if (IsOpen(window)) KeepWindowInReach(window);
}

bool ApplyLayoutEntry(ScreenWindow* window, const LayoutEntry& entry) {
  Plan plan{window, entry, nullptr, 0, 0};
  if (!PlanSize(plan)) return false;
  ++Manager.layout.applying;
  PutInPlace(plan);
  --Manager.layout.applying;
  return true;
}

// ---- The stack -----------------------------------------------------------------------

struct StackPlace {
  ScreenWindow* window;
  int32_t order;
  int32_t slot;
};

// Topmost windows go back above all others, each band in the order it had:
// from the top down, each window of a higher band rises to just below the
// one before. Modal windows, which a load leaves alone, keep the top slots.
static void KeepTopmostOnTop() {
  ScreenWindow** slots = Manager.windows.slots;
  int32_t top = Manager.windows.capacity;
  for (int32_t i = Manager.windows.capacity - 1; i >= 0; --i) {
    ScreenWindow* window = slots[i];
    if (window == nullptr || StackBand(window) == 0) continue;
    --top;
    for (int32_t j = i; j < top; ++j) slots[j] = slots[j + 1];
    slots[top] = window;
  }
}

// The windows with a saved order take the slots they hold among themselves,
// the lowest order lowest; every other window keeps its slot. A modal
// window's place is the program's question of now, not the player's
// arrangement: it keeps its slot too.
static void RestoreStack(const Plan* plans, int32_t count, StackPlace* places, int32_t* slots) {
  int32_t placed = 0;
  for (int32_t i = 0; i < count; ++i) {
    const Plan& plan = plans[i];
    if (!IsOpen(plan.window) || (plan.entry.present & LayoutOrder) == 0) continue;
    if ((plan.window->state & StateModal) != 0) continue;
    const int32_t slot = FindWindowSlot(plan.window);
    if (slot >= 0) places[placed++] = {plan.window, plan.entry.order, slot};
  }
  for (int32_t i = 0; i < placed; ++i) slots[i] = places[i].slot;
  std::sort(slots, slots + placed);
  std::sort(places, places + placed, [](const StackPlace& a, const StackPlace& b) {
    return a.order != b.order ? a.order < b.order : a.slot < b.slot;
  });
  for (int32_t i = 0; i < placed; ++i) Manager.windows.slots[slots[i]] = places[i].window;
  KeepTopmostOnTop();
}

// The window that had the keys when the layout was saved has them again,
// unless a window of the program's own has them now, or a modal window.
static void ActivateSaved(const Plan* plans, int32_t count) {
  if (IsOpen(Manager.windows.active) && !IsNamed(Manager.windows.active)) return;
  if (TopModal() != nullptr) return;
  if (Manager.events.activationFrozen != 0) return;
  for (int32_t i = 0; i < count; ++i) {
    const Plan& plan = plans[i];
    const bool shown = IsOpen(plan.window) && (plan.window->state & StateHidden) == 0;
    if (shown && (plan.entry.present & LayoutActive) != 0 && plan.entry.active != 0) {
      if (plan.window != Manager.windows.active) SwitchActive(plan.window);
      return;
    }
  }
}

// ---- Loading -------------------------------------------------------------------------

// What a load needs before it changes anything: a plan for every named
// window, with its pictures, and room to restore the stack.
struct Load {
  Plan* plans;
  int32_t count;
  StackPlace* places;
  int32_t* slots;
  bool noPicture;  // a window's picture cannot be made at its saved size
};

static void FreeLoad(Load& load, bool withSprites) {
  for (int32_t i = 0; withSprites && i < load.count; ++i) GfxFreeSprite(load.plans[i].sprite);
  SysFree(load.plans);
  SysFree(load.places);
  SysFree(load.slots);
  load = {};
}

static int32_t CountNamedWindows() {
  int32_t count = 0;
  for (int32_t i = 0; i < Manager.windows.capacity; ++i) count += IsNamed(Manager.windows.slots[i]);
  return count;
}

// The named windows open now that the layout does not hold.
static int32_t CountNewNames(const LayoutStore& fresh) {
  int32_t count = 0;
  for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
    const ScreenWindow* window = Manager.windows.slots[i];
    count += IsNamed(window) && FindLayoutEntry(fresh, window->name) == nullptr;
  }
  return count;
}

// A named window the layout does not hold gets an entry of its own, empty,
// which keeps its state of now at the next save; the room for those comes
// from the layout's entries of windows not open, the first ones first, in
// one pass.
static bool PlanWindows(LayoutStore& fresh, Load& load) {
  const int32_t over = fresh.count + CountNewNames(fresh) - MaxLayoutWindows;
  if (over > 0 && !DropKeptEntries(fresh, over)) return false;
  for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
    ScreenWindow* window = Manager.windows.slots[i];
    if (!IsNamed(window)) continue;
    LayoutEntry* entry = TakeLayoutEntry(fresh, window->name);
    if (entry == nullptr) return false;
    Plan& plan = load.plans[load.count++];
    plan = {window, *entry, nullptr, 0, 0};
    if (!PlanSize(plan)) {
      load.noPicture = true;
      return false;
    }
  }
  return true;
}

static bool PrepareLoad(LayoutStore& fresh, Load& load) {
  const int32_t named = CountNamedWindows();
  if (named == 0) return true;
  const auto bytes = static_cast<size_t>(named);
  load.plans = static_cast<Plan*>(SysAlloc(bytes * sizeof(Plan)));
  load.places = static_cast<StackPlace*>(SysAlloc(bytes * sizeof(StackPlace)));
  load.slots = static_cast<int32_t*>(SysAlloc(bytes * sizeof(int32_t)));
  return load.plans != nullptr && load.places != nullptr && load.slots != nullptr &&
         PlanWindows(fresh, load);
}

static int32_t ApplyStore(LayoutStore& fresh) {
  Load load{};
  if (!PrepareLoad(fresh, load)) {
    const bool noPicture = load.noPicture;
    FreeLoad(load, true);
    FreeLayoutStore(fresh);
    // A picture too large for the platform at the UI scale is no lack of memory.
    return Fail(noPicture ? "a window's picture cannot be made at its saved size: the layout is "
                            "not applied"
                          : "out of memory: the layout is not applied");
  }
  FreeLayoutStore(Manager.layout.store);
  Manager.layout.store = fresh;
  ++Manager.layout.applying;
  for (int32_t i = 0; i < load.count; ++i) PutInPlace(load.plans[i]);
  RestoreStack(load.plans, load.count, load.places, load.slots);
  ActivateSaved(load.plans, load.count);
  --Manager.layout.applying;
  FreeLoad(load, false);
  SettleWindows();
  return Succeed();
}

static int32_t LoadText(const char* text, int64_t size) {
  LayoutStore fresh{};
  if (!ParseLayout(text, size, fresh, Manager.layout.error)) return 0;
  return ApplyStore(fresh);
}

int32_t LoadWindowLayoutFromBuffer(const char* data, int32_t size) {
  if (data == nullptr || size < 0) return Fail("no layout given");
  if (Manager.layout.applying != 0) return FailBusy();
  return LoadText(data, size);
}

int32_t LoadWindowLayout(const char* path) {
  if (path == nullptr || *path == '\0') return Fail("no file named");
  if (Manager.layout.applying != 0) return FailBusy();
  char* text = nullptr;
  int64_t size = 0;
  if (SysReadFile(path, MaxLayoutBytes, &text, &size) == 0)
    return Fail("cannot read \"%.96s\": %s", path, SysFileError());
  if (text == nullptr) return Succeed();  // no layout saved yet: the program's own stands
  const int32_t loaded = LoadText(text, size);
  SysFree(text);
  return loaded;
}
