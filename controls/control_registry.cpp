#include <cstring>

#include "controls/auto_layout.h"
#include "controls/drag_drop.h"
#include "controls/popup.h"
#include "controls/tooltip.h"

// Handles and records. A handle is a slot index in its low 16 bits and the
// slot's generation above, so a removed control's handle never finds the
// control that takes its slot next.

ControlsState Controls;

static constexpr int32_t MaxSlots = 0x10000;  // slot 0 is never used: handle 0 is none

static int32_t SlotOf(Control control) { return static_cast<int32_t>(control & 0xFFFF); }
static uint32_t GenerationOf(Control control) { return control >> 16; }

ControlRecord* FindControl(Control control) {
  const int32_t slot = SlotOf(control);
  // Turns away handle 0 and slots past the table; before the first control the capacity is 0, so
  // every handle stops here and the null tables are not read.
  if (slot <= 0 || slot >= Controls.capacity) return nullptr;
  ControlRecord* record = Controls.slots[slot];
  // Slot 3 at generation 2 has the handle 0x00020003; once that control goes, the slot stands at
  // generation 3 and the old handle no longer matches.
  if (record == nullptr || Controls.generations[slot] != GenerationOf(control)) return nullptr;
  return record;
}

char* CopyControlText(const char* text) {
  if (text == nullptr) text = "";
  const size_t bytes = std::strlen(text) + 1;
  auto* copy = static_cast<char*>(SysAlloc(bytes));
  if (copy != nullptr) std::memcpy(copy, text, bytes);
  return copy;
}

int32_t ReplaceText(char** owned, const char* text) {
  // The copy is made before the old string is freed, so text may point into the old string itself.
  char* copy = CopyControlText(text);
  if (copy == nullptr) return 0;
  SysFree(*owned);
  *owned = copy;
  return 1;
}

void* Regrow(const void* old, size_t oldBytes, size_t bytes) {
  void* grown = SysAlloc(bytes);
  if (grown != nullptr && old != nullptr && oldBytes > 0) std::memcpy(grown, old, oldBytes);
  return grown;
}

static int32_t GrowSlots() {
  const int32_t old = Controls.capacity;
  if (old >= MaxSlots) return 0;
  const int32_t grown = old == 0 ? 64 : old * 2;
  return RegrowHandleSlots(Controls.slots, Controls.generations, Controls.capacity, grown);
}

// A slot whose generations ran out is never used again, so that no handle
// ever comes back.
static constexpr uint32_t RetiredGeneration = 0xFFFF;

static int32_t TakeSlot() {
  for (int32_t i = 1; i < Controls.capacity; ++i) {
    // The slot is found but not marked as taken: AddControl fills it last, so a failure in between
    // leaves it free.
    if (Controls.slots[i] == nullptr && Controls.generations[i] != RetiredGeneration) return i;
  }
  // Read before GrowSlots changes the capacity: the first new slot is the old capacity, 64 when 64
  // slots grow to 128, or 1 for an empty table.
  const int32_t first = Controls.capacity == 0 ? 1 : Controls.capacity;
  return GrowSlots() != 0 ? first : 0;
}

// ---- Windows -----------------------------------------------------------------------

static int32_t LayerInput(ScreenWindow* window, const WindowInput* input, void* data);
static void LayerPainted(ScreenWindow* window, int32_t clientX, int32_t clientY, void* data);
static void LayerClosed(ScreenWindow* window, void* data);
static int32_t LayerOwnsKeys(const ScreenWindow* window, void* data);
static int32_t LayerCursor(const ScreenWindow* window, int32_t x, int32_t y, void* data);
static const WindowLayer ControlsLayer = {LayerInput, LayerPainted, LayerClosed, LayerOwnsKeys,
                                          LayerCursor};

// A focused control that takes typing keeps the keyboard from the game.
static int32_t LayerOwnsKeys(const ScreenWindow* window, void* data) {
  if (Popups.count != 0 && Popups.owner == window) return 1;
  // While the keys carry an item they walk its targets, whichever control has the focus.
  if (DragOwnsKeys() != 0) return 1;
  const ControlRecord* focused = FindControl(static_cast<WindowControls*>(data)->focus);
  return focused != nullptr && CanFocus(focused) && KindOf(focused->type)->typing != 0 ? 1 : 0;
}

int32_t ControlCursorAt(const WindowControls* controls, int32_t x, int32_t y);

static int32_t LayerCursor(const ScreenWindow* window, int32_t x, int32_t y, void* data) {
  (void)window;
  return ControlCursorAt(static_cast<const WindowControls*>(data), x, y);
}

void ControlsFrameStep(int32_t phase);
int32_t RouteControlInput(WindowControls* controls, const WindowInput& input);

static int32_t LayerInput(ScreenWindow* window, const WindowInput* input, void* data) {
  (void)window;
  const int32_t used = RouteControlInput(static_cast<WindowControls*>(data), *input);
  TellFocusLosses();
  return used;
}

static void LayerPainted(ScreenWindow* window, int32_t clientX, int32_t clientY, void* data) {
  (void)window;
  (void)clientX;
  (void)clientY;
  auto* controls = static_cast<WindowControls*>(data);
  NoteLook();
  FitMenuBars(controls);
  FollowLayout(controls);
  for (int32_t i = 0; i < controls->count; ++i) controls->list[i]->flags |= ControlDirty;
  MarkWindowDirty(controls);
  DrawDirtyControls(controls);
}

static void ReleaseRecord(ControlRecord* record);

// The window's layer is already off it: the records go without unlinking.
static void LayerClosed(ScreenWindow* window, void* data) {
  ClosePopupsOf(window);
  ForgetWindowTooltips(window);
  DragForgetWindow(window);
  auto* controls = static_cast<WindowControls*>(data);
  WindowControls** link = &Controls.windows;
  while (*link != nullptr && *link != controls) link = &(*link)->next;
  if (*link != nullptr) *link = controls->next;
  FreeWindowLayout(controls);
  for (int32_t i = 0; i < controls->count; ++i) ReleaseRecord(controls->list[i]);
  SysFree(controls->list);
  SysFree(controls);
}

// The layer data is ours only while our layer is the window's: a program may
// set a layer of its own.
WindowControls* ControlsOf(const ScreenWindow* window) {
  if (GetWindowLayer(window) != &ControlsLayer) return nullptr;
  return static_cast<WindowControls*>(GetWindowLayerData(window));
}

WindowControls* TakeControlsOf(ScreenWindow* window) {
  WindowControls* controls = ControlsOf(window);
  if (controls != nullptr) return controls;
  if (GetWindowSprite(window) == nullptr) return nullptr;
  controls = static_cast<WindowControls*>(SysAlloc(sizeof(WindowControls)));
  if (controls == nullptr) return nullptr;
  controls->window = window;
  if (SetWindowLayer(window, &ControlsLayer, controls) == 0) {
    SysFree(controls);
    return nullptr;
  }
  controls->next = Controls.windows;
  Controls.windows = controls;
  NoteLook();  // the look the first pictures are made in
  SetFrameLayerHook(ControlsFrameStep);
  SetScreenLayer(&PopupLayer, nullptr);
  // The gamepad navigates from the first control on; a machine without
  // game controllers simply has none open.
  if (Controls.padStarted == 0) Controls.padStarted = InputInitPad() != 0 ? 1 : 0;
  return controls;
}

static int32_t AppendToWindow(WindowControls* controls, ControlRecord* record) {
  if (controls->count == controls->capacity) {
    const int32_t grown = controls->capacity == 0 ? 8 : controls->capacity * 2;
    auto* list = static_cast<ControlRecord**>(Regrow(controls->list,
                                                     sizeof(ControlRecord*) * controls->capacity,
                                                     sizeof(ControlRecord*) * grown));
    if (list == nullptr) return 0;
    SysFree(controls->list);
    controls->list = list;
    controls->capacity = grown;
  }
  controls->list[controls->count++] = record;
  return 1;
}

static void FreeRecord(ControlRecord* record) {
  const ControlKind* kind = KindOf(record->type);
  if (kind != nullptr && kind->freeState != nullptr && record->state != nullptr) {
    kind->freeState(*record);
  }
  SysFree(record->state);
  SysFree(record->text);
  SysFree(record->tooltip);
  ForgetControlPlace(*record);
  SysFree(record);
}

Control AddControl(ScreenWindow* window, int32_t type, int32_t x, int32_t y, int32_t width,
                   int32_t height, const char* text, void* state) {
  auto* record = static_cast<ControlRecord*>(SysAlloc(sizeof(ControlRecord)));
  if (record == nullptr) {
    SysFree(state);
    return 0;
  }
  record->type = type;
  record->state = state;
  record->text = CopyControlText(text);
  WindowControls* controls = TakeControlsOf(window);
  const int32_t slot = record->text != nullptr && controls != nullptr ? TakeSlot() : 0;
  // AppendToWindow comes last because FreeRecord does not take a record out of the window's list:
  // a failure after it would leave a freed record there.
  if (slot == 0 || width < 1 || height < 1 || AppendToWindow(controls, record) == 0) {
    // FreeRecord and not ReleaseRecord: the record has no id yet, and it holds no slot to empty or
    // generation to bump. The state handed over is freed with it.
    FreeRecord(record);
    return 0;
  }
  record->id = static_cast<Control>(slot) | Controls.generations[slot] << 16;
  record->window = window;
  record->x = x;
  record->y = y;
  record->width = width;
  record->height = height;
  Controls.slots[slot] = record;
  MarkDirty(record);
  return record->id;
}

void DropControl(ControlRecord* record) {
  WindowControls* controls = ControlsOf(record->window);
  if (controls != nullptr) {
    int32_t at = 0;
    while (at < controls->count && controls->list[at] != record) ++at;
    if (at < controls->count) {
      // Closes the gap and keeps the others in Tab order: taking index 1 out of 5 moves 3
      // pointers.
      std::memmove(controls->list + at, controls->list + at + 1,
                   sizeof(ControlRecord*) * static_cast<size_t>(controls->count - at - 1));
      --controls->count;
    }
    // These compare with the record's id, so they come before ReleaseRecord frees it. The focus is
    // cleared directly, without telling the kind through its focus call.
    if (controls->focus == record->id) controls->focus = 0;
    if (controls->hot == record->id) controls->hot = 0;
    if (controls->pressed == record->id) controls->pressed = 0;
  }
  ReleaseRecord(record);
}

// The handle dies with the record.
static void ReleaseRecord(ControlRecord* record) {
  const int32_t slot = SlotOf(record->id);
  Controls.slots[slot] = nullptr;
  // The bump from 0xFFFE reaches RetiredGeneration, so 0xFFFE is the last generation a handle can
  // carry.
  ++Controls.generations[slot];
  FreeRecord(record);
}

int32_t TestFreeControlTables() {
  for (int32_t i = 1; i < Controls.capacity; ++i) {
    if (Controls.slots[i] != nullptr) return 0;
  }
  if (FreeLayoutTables() == 0) return 0;
  SysFree(Controls.slots);
  SysFree(Controls.generations);
  Controls.slots = nullptr;
  Controls.generations = nullptr;
  Controls.capacity = 0;
  // With no window's controls left no popup is open; what the mouse held goes too.
  Popups = {};
  ForgetContextMenuSource();
  FreeTooltipTables();
  ResetDrag();
  return 1;
}
