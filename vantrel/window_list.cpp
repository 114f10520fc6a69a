#include <cstring>

#include "vantrel/theme.h"
#include "vantrel/vantrel_internal.h"

// The list grows by a fixed step rather than doubling: it only ever holds
// pointers, and windows are opened rarely.
static constexpr int32_t SlotGrowth = 256;

static int32_t CreateWindowList() {
  auto* slots = static_cast<ScreenWindow**>(SysAlloc(SlotGrowth * sizeof(ScreenWindow*)));
  if (slots == nullptr) return -1;
  Manager.windows.slots = slots;
  Manager.windows.capacity = SlotGrowth;
  return 0;
}

static int32_t GrowWindowList() {
  const int32_t oldCapacity = Manager.windows.capacity;
  if (oldCapacity > INT32_MAX - SlotGrowth) return -1;
  const size_t bytes = static_cast<size_t>(oldCapacity + SlotGrowth) * sizeof(ScreenWindow*);
  auto* slots = static_cast<ScreenWindow**>(SysRealloc(Manager.windows.slots, bytes));
  if (slots == nullptr) return -1;
  Manager.windows.slots = slots;
  Manager.windows.capacity = oldCapacity + SlotGrowth;
  return oldCapacity;
}

int32_t TakeWindowSlot() {
  if (Manager.windows.slots == nullptr) return CreateWindowList();
  for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
    if (Manager.windows.slots[i] == nullptr) return i;
  }
  return GrowWindowList();
}

char* CopyText(const char* text) {
  const size_t bytes = std::strlen(text) + 1;
  auto* copy = static_cast<char*>(SysAlloc(bytes));
  if (copy != nullptr) std::memcpy(copy, text, bytes);
  return copy;
}

ScreenWindow* CreateWindowRecord(int32_t x, int32_t y, int32_t outerWidth, int32_t outerHeight,
                                 const char* title, WindowEventHandler eventHandler) {
  GfxSprite sprite = CreateUiSprite(outerWidth, outerHeight);
  if (sprite == nullptr) return nullptr;
  auto* window = static_cast<ScreenWindow*>(SysAlloc(sizeof(ScreenWindow)));
  if (window == nullptr) {
    GfxFreeSprite(sprite);
    return nullptr;
  }
  window->sprite = sprite;
  window->x = x;
  window->y = y;
  window->outerWidth = outerWidth;
  window->outerHeight = outerHeight;
  window->eventHandler = eventHandler;
  window->repaintRound = Manager.repaintRound;  // painted as it opens
  // Without memory for the copy the window simply shows no caption.
  if (title != nullptr) window->title = CopyText(title);
  return window;
}

// Compared in 64 bits: the rectangle's far edges may lie past INT32_MAX.
static bool ContainsPoint(const ScreenWindow* window, int32_t px, int32_t py) {
  const int64_t right = int64_t{window->x} + window->outerWidth;
  const int64_t bottom = int64_t{window->y} + ShownHeight(window);
  return window->x <= px && px <= right && window->y <= py && py <= bottom;
}

// NOTE: hidden windows are passed over, so a press never lands on a window the
// user cannot see.
ScreenWindow* WindowAtPoint(int32_t px, int32_t py) {
  if (Manager.windows.slots == nullptr) return nullptr;
  for (int32_t i = Manager.windows.capacity - 1; i >= 0; --i) {
    ScreenWindow* window = Manager.windows.slots[i];
    if (window == nullptr || (window->state & StateHidden) != 0) continue;
    if (ContainsPoint(window, px, py)) return window;
  }
  return nullptr;
}

// A modal window shown would take the activation, which handlers may have
// frozen: it then stays hidden.
void ShowOrHide(ScreenWindow* window, int32_t hide) {
  const bool modal = (window->state & StateModal) != 0;
  if (modal && hide == 0 && Manager.events.activationFrozen != 0) return;
  if ((hide != 0) != (IsWindowHidden(window) != 0)) NoteLayoutChange(window);
  SetStateBits(window, StateHidden, hide != 0);
  if (hide != 0) EndDragOf(window);  // the player cannot hold what is not shown
  if (!modal) return;
  if (hide != 0 && window == Manager.windows.active) HandOnActivation(FindWindowSlot(window));
  if (hide == 0) FollowModal();
}

// A modal window hidden or shown moves the activation, which handlers may
// have frozen.
int32_t HideScreenWindow(ScreenWindow* window, int32_t hide) {
  if (!IsOpen(window)) return 0;
  const bool changes = (hide != 0) != (IsWindowHidden(window) != 0);
  if (changes && (window->state & StateModal) != 0 && Manager.events.activationFrozen != 0)
    return 0;
  ShowOrHide(window, hide);
  SettleWindows();
  return 1;
}
