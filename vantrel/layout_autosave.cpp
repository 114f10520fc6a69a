// Saving the layout by itself: a while after the player's last change, so a
// drag across the screen makes one save and not one a frame, and once more
// when the program ends with a change unsaved.
#include <cstdlib>
#include <cstring>

#include "vantrel/vantrel_internal.h"

void NoteLayoutChange(const ScreenWindow* window) {
  auto& layout = Manager.layout;
  // A load putting windows in place is no change of the player's.
  if (window->name == nullptr || layout.autosavePath == nullptr || layout.applying != 0) return;
  layout.unsaved = 1;
  layout.changedAt = SysMilliseconds();
}

static void SaveUnsaved() {
  auto& layout = Manager.layout;
  if (layout.unsaved == 0 || layout.autosavePath == nullptr) return;
  layout.unsaved = 0;
  if (SaveWindowLayout(layout.autosavePath) != 0) return;
  // Tried again after another delay: the disk may have room by then.
  layout.unsaved = 1;
  layout.changedAt = SysMilliseconds();
}

// NOTE: a held close box counts as a drag too: the window may be about to go.
void RunLayoutAutosave() {
  const auto& layout = Manager.layout;
  if (layout.unsaved == 0 || Manager.mouse.dragMode != DragNone) return;
  if (SysMilliseconds() - layout.changedAt < layout.autosaveDelay) return;
  SaveUnsaved();
}

static void SaveAtExit() {
  if (Manager.layout.applying == 0) SaveUnsaved();
}

int32_t SetWindowLayoutAutosave(const char* path, int32_t delayMs) {
  static bool exitHooked = false;
  if (delayMs < 0 || (path != nullptr && *path == '\0')) return 0;
  char* copy = nullptr;
  if (path != nullptr && (copy = CopyText(path)) == nullptr) return 0;
  if (copy != nullptr && !exitHooked) exitHooked = std::atexit(SaveAtExit) == 0;
  auto& layout = Manager.layout;
  // A change waiting for the old path goes there first; one that cannot be
  // written there waits for the new path. For the same path it just waits on.
  const bool samePath = copy != nullptr && layout.autosavePath != nullptr &&
                        std::strcmp(copy, layout.autosavePath) == 0;
  if (!samePath) SaveUnsaved();
  SysFree(layout.autosavePath);
  layout.autosavePath = copy;
  layout.autosaveDelay = static_cast<uint32_t>(delayMs);
  if (copy == nullptr) layout.unsaved = 0;
  return 1;
}

void EndLayout() {
  SaveUnsaved();
  SysFree(Manager.layout.autosavePath);
  FreeLayoutStore(Manager.layout.store);
  Manager.layout = {};
}
