#include <cstring>

#include "vantrel/vantrel_internal.h"

// Stable names for windows, under which their layout is kept. Every named
// window has an entry in the layout's store from its naming on, so that
// closing or saving it never needs memory.

ScreenWindow* FindScreenWindow(const char* name) {
  if (name == nullptr) return nullptr;
  for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
    ScreenWindow* window = Manager.windows.slots[i];
    if (window != nullptr && window->name != nullptr && std::strcmp(window->name, name) == 0)
      return window;
  }
  return nullptr;
}

const char* GetWindowName(const ScreenWindow* window) {
  return window != nullptr ? window->name : nullptr;
}

// The entry goes on holding the window's last state, for the next save.
void FreeWindowName(ScreenWindow* window) {
  SysFree(window->name);
  window->name = nullptr;
}

static void DropName(ScreenWindow* window) {
  if (window->name == nullptr) return;
  KeepClosingWindow(window);
  FreeWindowName(window);
}

static LayoutEntry WithoutSize(LayoutEntry entry) {
  entry.present &= ~(LayoutWidth | LayoutHeight);
  return entry;
}

static int32_t GiveName(ScreenWindow* window, const char* name) {
  if (window->name != nullptr && std::strcmp(window->name, name) == 0) return 1;
  DropName(window);
  if (!IsWindowName(name) || FindScreenWindow(name) != nullptr) return 0;
  char* copy = CopyText(name);
  const LayoutEntry* entry =
      copy != nullptr ? TakeLayoutEntry(Manager.layout.store, name) : nullptr;
  // The entry is copied: handlers that run while it is applied may name
  // other windows and so move the store's entries.
  const LayoutEntry saved = entry != nullptr ? *entry : LayoutEntry{};
  // A saved size whose picture cannot be made is left out: the window keeps
  // its own, which its entry takes from then on. Failing the name instead
  // would fail it at every start while the file holds that size.
  const bool placed = entry != nullptr && (ApplyLayoutEntry(window, saved) ||
                                           ApplyLayoutEntry(window, WithoutSize(saved)));
  if (!placed) {
    SysFree(copy);
    return 0;
  }
  // Closed meanwhile, or a handler gave the name to another window, or
  // named so many that the entry had to make room for theirs.
  if (!IsOpen(window) || FindScreenWindow(name) != nullptr ||
      TakeLayoutEntry(Manager.layout.store, name) == nullptr) {
    SysFree(copy);
    return 0;
  }
  // A handler told of the move may have named it otherwise: this naming,
  // which it interrupted, has the last word.
  DropName(window);
  window->name = copy;
  return 1;
}

int32_t SetWindowName(ScreenWindow* window, const char* name) {
  if (!IsOpen(window)) return 0;
  int32_t named = 1;
  if (name == nullptr) {
    DropName(window);
  } else {
    named = GiveName(window, name);
  }
  SettleWindows();
  return named;
}
