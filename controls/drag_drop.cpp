#include "controls/drag_drop.h"

#include <algorithm>
#include <cstring>

// Drag and drop is a small state machine beside the controls: idle, a press
// on a source (which may still be a click), an item carried by the mouse,
// or by the keys and the pad. Sources and targets are spots kept here, keyed
// by their control or area. The mouse's steps are noted in the layer over
// every window while an item is carried; everything that tells the program
// happens in the frame's drawing step, where its callback may make any call.

DragState Drag;

namespace {

// The pieces of an ended drag that its last events still need: the drag
// itself is idle again before anyone is told.
using Ending = DragEnding;

Ending* delivering = nullptr;  // the ending whose events run now

// How far inside the focused target the keys' picture lies, past its highlight.
constexpr int32_t KeyPictureInset = 4;

bool Carrying() { return Drag.phase == DragMouse || Drag.phase == DragKeys; }

int32_t PickKey() { return Drag.pickKey != 0 ? Drag.pickKey : KeyInsert; }

// A mouse button held (a window moved or resized, a slider dragged) keeps
// the keys and the pad from picking anything up.
bool MouseHeld() { return Drag.noteButtons != 0; }

// While a modal window shows, only its own sources and targets take part.
bool WithinModal(const ScreenWindow* window) {
  const ScreenWindow* modal = GetModalScreenWindow();
  return modal == nullptr || window == modal;
}

// ---- Types ---------------------------------------------------------------------------

bool ValidName(const char* name, size_t length) {
  return length >= 1 && length <= DragMaxType && std::memchr(name, ',', length) == nullptr;
}

bool ValidType(const char* type) {
  const size_t length = strnlen(type, DragMaxType + 1);
  return ValidName(type, length);
}

bool ValidTypes(const char* types) {
  const char* at = types;
  for (;;) {
    const char* comma = std::strchr(at, ',');
    const size_t length = comma != nullptr ? static_cast<size_t>(comma - at) : std::strlen(at);
    if (!ValidName(at, length)) return false;
    if (comma == nullptr) return true;
    at = comma + 1;
  }
}

bool Accepts(const DragSpot& target, const char* type) {
  const size_t wanted = std::strlen(type);
  const char* at = target.types;
  for (;;) {
    const char* comma = std::strchr(at, ',');
    const size_t length = comma != nullptr ? static_cast<size_t>(comma - at) : std::strlen(at);
    if (length == wanted && std::memcmp(at, type, length) == 0) return true;
    if (comma == nullptr) return false;
    at = comma + 1;
  }
}

// ---- Spots ----------------------------------------------------------------------------

int32_t FindSpot(Control control, DragArea area, int32_t source) {
  for (int32_t i = 0; i < Drag.spotCount; ++i) {
    const DragSpot& spot = Drag.spots[i];
    if (spot.control == control && spot.area == area && spot.source == source) return i;
  }
  return -1;
}

int32_t FindArea(DragArea area) {
  for (int32_t i = 0; area != 0 && i < Drag.spotCount; ++i) {
    if (Drag.spots[i].area == area) return i;
  }
  return -1;
}

// A payload in use by the drag, or by the events of one that just ended,
// passes to it instead of being freed, so that a source removed or given a
// new payload mid-drag leaves the carried bytes valid.
void LetGoOfBytes(void* bytes) {
  if (bytes == nullptr) return;
  if (Carrying() && bytes == Drag.bytes && Drag.owned == nullptr) {
    Drag.owned = bytes;
  } else if (delivering != nullptr && bytes == delivering->bytes && delivering->owned == nullptr) {
    delivering->owned = bytes;
  } else {
    SysFree(bytes);
  }
}

void FreeSpotAt(int32_t index) {
  DragSpot& spot = Drag.spots[index];
  SysFree(spot.types);
  LetGoOfBytes(spot.bytes);
  std::memmove(Drag.spots + index, Drag.spots + index + 1,
               sizeof(DragSpot) * static_cast<size_t>(Drag.spotCount - index - 1));
  --Drag.spotCount;
}

DragSpot* AppendSpot() {
  if (Drag.spotCount == Drag.spotCapacity) {
    const int32_t grown = Drag.spotCapacity == 0 ? 16 : Drag.spotCapacity * 2;
    auto* spots = static_cast<DragSpot*>(SysAlloc(sizeof(DragSpot) * static_cast<size_t>(grown)));
    if (spots == nullptr) return nullptr;
    if (Drag.spots != nullptr) {
      std::memcpy(spots, Drag.spots, sizeof(DragSpot) * static_cast<size_t>(Drag.spotCount));
    }
    SysFree(Drag.spots);
    Drag.spots = spots;
    Drag.spotCapacity = grown;
  }
  DragSpot* spot = &Drag.spots[Drag.spotCount++];
  *spot = {};
  return spot;
}

// The spots of removed controls go; their handles never come back.
void PurgeDeadSpots() {
  for (int32_t i = Drag.spotCount - 1; i >= 0; --i) {
    const Control control = Drag.spots[i].control;
    if (control != 0 && FindControl(control) == nullptr) FreeSpotAt(i);
  }
}

// Copies the payload; false, changing nothing, on bad input or no memory.
bool SetPayload(DragSpot* spot, const char* type, const void* bytes, int32_t size) {
  void* copy = nullptr;
  if (size > 0) {
    copy = SysAlloc(static_cast<size_t>(size));
    if (copy == nullptr) return false;
    std::memcpy(copy, bytes, static_cast<size_t>(size));
  }
  LetGoOfBytes(spot->bytes);
  std::strncpy(spot->type, type, DragMaxType);
  spot->type[DragMaxType] = '\0';
  spot->bytes = copy;
  spot->size = size;
  return true;
}

bool ValidPayload(const char* type, const void* bytes, int32_t size) {
  return type != nullptr && ValidType(type) && size >= 0 && size <= DragMaxBytes &&
         (bytes != nullptr || size == 0);
}

// ---- Places on the screen ------------------------------------------------------------------

int32_t Clamp(int64_t value) {
  return static_cast<int32_t>(value < INT32_MIN ? INT32_MIN
                                                : (value > INT32_MAX ? INT32_MAX : value));
}

bool Inside(const ControlRect& rect, int64_t x, int64_t y) {
  return x >= rect.x && y >= rect.y && x < int64_t{rect.x} + rect.width &&
         y < int64_t{rect.y} + rect.height;
}

// The window's client area on the screen; false when it does not show.
bool ClientOnScreen(const ScreenWindow* window, ControlRect* client) {
  int32_t ox = 0;
  int32_t oy = 0;
  if (GetWindowClientOrigin(window, &ox, &oy) == 0 || IsWindowHidden(window) != 0 ||
      IsWindowCollapsed(window) != 0)
    return false;
  *client = {Clamp(int64_t{GetWindowX(window)} + ox), Clamp(int64_t{GetWindowY(window)} + oy),
             GetWindowClientWidth(window), GetWindowClientHeight(window)};
  return true;
}

ScreenWindow* SpotWindow(const DragSpot& spot) {
  if (spot.control == 0) return spot.window;
  const ControlRecord* record = FindControl(spot.control);
  return record != nullptr ? record->window : nullptr;
}

// Where the spot lies on the screen and its window's client area there;
// false when it does not show (a hidden control or window, a rolled-up one).
bool SpotOnScreen(const DragSpot& spot, ControlRect* rect, ControlRect* client) {
  ControlRect local = spot.rect;
  if (spot.control != 0) {
    const ControlRecord* record = FindControl(spot.control);
    if (record == nullptr || (record->flags & ControlHiddenBit) != 0) return false;
    local = {record->x, record->y, record->width, record->height};
  }
  const ScreenWindow* window = SpotWindow(spot);
  if (window == nullptr || !ClientOnScreen(window, client)) return false;
  *rect = {Clamp(int64_t{client->x} + local.x), Clamp(int64_t{client->y} + local.y), local.width,
           local.height};
  return true;
}

// A target the item may go to now: shown, its control enabled, taking the type.
bool LiveTarget(const DragSpot& spot, ControlRect* rect, ControlRect* client) {
  if (spot.source != 0 || !Accepts(spot, Drag.type)) return false;
  const ControlRecord* record = spot.control != 0 ? FindControl(spot.control) : nullptr;
  if (record != nullptr && !IsEnabled(*record)) return false;
  return WithinModal(SpotWindow(spot)) && SpotOnScreen(spot, rect, client);
}

// The spot of a kind under a point of the window's client area: the
// control there first, then the areas, the last added on top; -1 none.
int32_t SpotAt(ScreenWindow* window, int32_t x, int32_t y, int32_t source) {
  const ControlRecord* record = FindControl(GetControlAt(window, x, y));
  if (record != nullptr && IsEnabled(*record) && (record->flags & ControlHiddenBit) == 0) {
    const int32_t found = FindSpot(record->id, 0, source);
    if (found >= 0) return found;
  }
  for (int32_t i = Drag.spotCount - 1; i >= 0; --i) {
    const DragSpot& spot = Drag.spots[i];
    if (spot.area != 0 && spot.source == source && spot.window == window && Inside(spot.rect, x, y))
      return i;
  }
  return -1;
}

enum : int32_t { OverWorld = 0, OverNothing = 1, OverTarget = 2 };

// What lies under a point of the screen: no window, a window's frame, title
// bar or a part of its client area that is no target, or a target.
int32_t WhatIsAt(int32_t x, int32_t y, int32_t* target) {
  *target = -1;
  ScreenWindow* window = GetScreenWindowAtPoint(x, y);
  if (window == nullptr) return GetModalScreenWindow() == nullptr ? OverWorld : OverNothing;
  ControlRect client = {};
  if (!WithinModal(window) || !ClientOnScreen(window, &client) || !Inside(client, x, y))
    return OverNothing;
  *target = SpotAt(window, x - client.x, y - client.y, 0);
  return *target >= 0 ? OverTarget : OverNothing;
}

int32_t SourceSpot() { return FindSpot(Drag.sourceControl, Drag.sourceArea, 1); }

// The source still takes part: a removed, hidden or disabled one, one whose
// window is hidden or rolled up, or one under a modal window ends the carry.
bool SourceLive() {
  const int32_t source = SourceSpot();
  if (source < 0) return false;
  const DragSpot& spot = Drag.spots[source];
  const ControlRecord* record = spot.control != 0 ? FindControl(spot.control) : nullptr;
  if (record != nullptr && !IsEnabled(*record)) return false;
  ControlRect rect = {};
  ControlRect client = {};
  return WithinModal(SpotWindow(spot)) && SpotOnScreen(spot, &rect, &client);
}

int32_t MiddleX(const ControlRect& rect) { return Clamp(int64_t{rect.x} + rect.width / 2); }
int32_t MiddleY(const ControlRect& rect) { return Clamp(int64_t{rect.y} + rect.height / 2); }

int32_t HoverSpot() {
  if (Drag.hoverControl == 0 && Drag.hoverArea == 0) return -1;
  return FindSpot(Drag.hoverControl, Drag.hoverArea, 0);
}

void ClearHover() {
  Drag.hoverControl = 0;
  Drag.hoverArea = 0;
  Drag.hoverAccepts = 0;
}

// Nothing heard or asked for yet: a carry starts or ends with no target told.
void ForgetTold() {
  ClearHover();
  Drag.toldControl = 0;
  Drag.toldArea = 0;
  Drag.pendingDrop = 0;
  Drag.pendingCancel = 0;
}

void SetHover(int32_t index) {
  if (index < 0) return ClearHover();
  const DragSpot& spot = Drag.spots[index];
  Drag.hoverControl = spot.control;
  Drag.hoverArea = spot.area;
  Drag.hoverAccepts = LiveTarget(spot, &Drag.hoverRect, &Drag.hoverClip) ? 1 : 0;
}

bool PastThreshold(int32_t x, int32_t y) {
  const int64_t dx = int64_t{x} - Drag.pressX;
  const int64_t dy = int64_t{y} - Drag.pressY;
  return dx * dx + dy * dy > int64_t{DragThreshold} * DragThreshold;
}

// ---- Beginning, telling and ending ------------------------------------------------------

// The item is carried from now on: its payload is the source's as it stands.
// Not while popups are open (a combo box that is a source opened its list
// on the press): they keep the mouse and the keys.
bool StartCarry(int32_t phase) {
  const int32_t source = SourceSpot();
  if (source < 0 || GetPopupCount() != 0) {
    Drag.phase = DragIdle;
    return false;
  }
  const DragSpot& spot = Drag.spots[source];
  std::memcpy(Drag.type, spot.type, sizeof Drag.type);
  Drag.bytes = spot.bytes;
  Drag.size = spot.size;
  Drag.owned = nullptr;
  Drag.phase = phase;
  Drag.begun = 0;
  Drag.stepCount = 0;
  ForgetTold();
  return true;
}

void PushStep(int32_t x, int32_t y, int32_t buttons) {
  if (Drag.stepCount == MaxDragSteps) --Drag.stepCount;
  Drag.steps[Drag.stepCount++] = {x, y, buttons};
}

// The picture at the UI scale, so that it is placed and sized in units: a
// sprite of another scale, the program's or one made at a scale since left,
// is copied to one at it, scaled (none when that cannot be made).
void TakeUiPicture() {
  if (Drag.picture == nullptr || GfxSpriteScale(Drag.picture) == GetUiScaleQuarters()) return;
  GfxSprite copy = CreateUiSprite(Drag.pictureWidth, Drag.pictureHeight);
  if (copy != nullptr && GfxBeginDraw(GfxSpriteTarget(copy)) != 0) {
    GfxDrawSpriteOn(Drag.picture, 0, 0, 0);
    GfxEndDraw();
  }
  if (Drag.pictureOwned != 0) GfxFreeSprite(Drag.picture);
  Drag.picture = copy;
  Drag.pictureOwned = copy != nullptr ? 1 : 0;
}

// The picture the drag shows: the program's sprite, or the source as its
// window shows it, cut to the client area.
void MakePicture(const DragSpot& spot, const ControlRect& rect, const ControlRect& client) {
  Drag.picture = spot.picture;
  Drag.pictureOwned = 0;
  Drag.pictureKeyed = 1;
  if (spot.picture != nullptr) {
    Drag.pictureWidth = GfxSpriteWidth(spot.picture);
    Drag.pictureHeight = GfxSpriteHeight(spot.picture);
    Drag.homeRect = {rect.x, rect.y, Drag.pictureWidth, Drag.pictureHeight};
    return TakeUiPicture();
  }
  Drag.pictureKeyed = 0;
  const int64_t left = rect.x > client.x ? rect.x : client.x;
  const int64_t top = rect.y > client.y ? rect.y : client.y;
  const int64_t right =
      std::min<int64_t>(int64_t{rect.x} + rect.width, int64_t{client.x} + client.width);
  const int64_t bottom =
      std::min<int64_t>(int64_t{rect.y} + rect.height, int64_t{client.y} + client.height);
  Drag.homeRect = {static_cast<int32_t>(left), static_cast<int32_t>(top), Clamp(right - left),
                   Clamp(bottom - top)};
  Drag.pictureWidth = 0;
  Drag.pictureHeight = 0;
  if (right <= left || bottom <= top) return;
  GfxSprite picture = CreateUiSprite(Drag.homeRect.width, Drag.homeRect.height);
  const ScreenWindow* window = SpotWindow(spot);
  if (picture == nullptr || GfxBeginDraw(GfxSpriteTarget(picture)) == 0) {
    GfxFreeSprite(picture);
    return;
  }
  GfxDrawSpriteOn(GetWindowSprite(window), Clamp(int64_t{GetWindowX(window)} - left),
                  Clamp(int64_t{GetWindowY(window)} - top), 0);
  GfxEndDraw();
  Drag.picture = picture;
  Drag.pictureOwned = 1;
  Drag.pictureWidth = Drag.homeRect.width;
  Drag.pictureHeight = Drag.homeRect.height;
}

// The press the source's control held is let go: no click comes of it,
// and the control is drawn up again before its picture is taken.
void LetGoOfPress(const ScreenWindow* window) {
  WindowControls* controls = ControlsOf(window);
  if (controls == nullptr) return;
  ControlRecord* pressed = FindControl(controls->pressed);
  if (pressed != nullptr) MarkDirty(pressed);
  controls->pressed = 0;
  DrawDirtyControls(controls);
}

// The highlight's color: the theme's drop target fill, else the selection's.
uint32_t HighlightColor() {
  const ThemeSlice* slice = GetThemeSlice(ThemeDropTarget, ThemeNormal);
  return slice != nullptr && slice->hasFill != 0 ? slice->fill
                                                 : ControlColor(ControlColorSelection);
}

GfxSprite MakeBar(int32_t width, int32_t height) {
  GfxSprite bar = CreateUiSprite(width, height);
  if (bar == nullptr || GfxBeginDraw(GfxSpriteTarget(bar)) == 0) return bar;
  GfxFillRect(0, 0, width, height, HighlightColor());
  GfxEndDraw();
  return bar;
}

void FreeLit() {
  GfxFreeSprite(Drag.lit);
  Drag.lit = nullptr;
  Drag.litRect = {};
  Drag.litFor = {};
}

void FreeBars() {
  GfxFreeSprite(Drag.barAcross);
  GfxFreeSprite(Drag.barDown);
  Drag.barAcross = nullptr;
  Drag.barDown = nullptr;
  FreeLit();
}

void MakeBars() {
  Drag.barAcross = MakeBar(GetUiScreenWidth(), 2);
  Drag.barDown = MakeBar(2, GetUiScreenHeight());
}

bool Begin() {
  const int32_t source = SourceSpot();
  ControlRect rect = {};
  ControlRect client = {};
  if (source < 0 || !SpotOnScreen(Drag.spots[source], &rect, &client)) return false;
  LetGoOfPress(SpotWindow(Drag.spots[source]));
  MakePicture(Drag.spots[source], rect, client);
  MakeBars();
  Drag.grabX = Clamp(int64_t{Drag.pressX} - Drag.homeRect.x);
  Drag.grabY = Clamp(int64_t{Drag.pressY} - Drag.homeRect.y);
  Drag.begun = 1;
  return true;
}

void Tell(int32_t event, Control sourceControl, DragArea sourceArea, const char* type,
          const void* bytes, int32_t size, Control targetControl, DragArea targetArea,
          int32_t accepts, int32_t x, int32_t y) {
  if (Drag.callback == nullptr) return;
  DragEvent told = {event,
                    sourceControl,
                    sourceArea,
                    targetControl,
                    targetArea,
                    type,
                    size > 0 ? bytes : nullptr,
                    size,
                    accepts,
                    x,
                    y};
  Drag.callback(&told, Drag.userData);
}

// An event of the running drag about a target.
void TellTarget(int32_t event, Control control, DragArea area, int32_t accepts, int32_t x,
                int32_t y) {
  Tell(event, Drag.sourceControl, Drag.sourceArea, Drag.type, Drag.bytes, Drag.size, control, area,
       accepts, x, y);
}

void TellEnding(const Ending& ending, int32_t event, Control control, DragArea area,
                int32_t accepts, int32_t x, int32_t y) {
  Tell(event, ending.sourceControl, ending.sourceArea, ending.type, ending.bytes, ending.size,
       control, area, accepts, x, y);
}

// The drag goes idle, keeping what its last events need; a mouse button
// still held keeps the mouse from the windows until it is let go.
Ending TakeDrag() {
  Ending ending = {};
  ending.sourceControl = Drag.sourceControl;
  ending.sourceArea = Drag.sourceArea;
  std::memcpy(ending.type, Drag.type, sizeof ending.type);
  ending.bytes = Drag.bytes;
  ending.owned = Drag.owned;
  ending.size = Drag.size;
  ending.toldControl = Drag.toldControl;
  ending.toldArea = Drag.toldArea;
  ending.toldX = Drag.toldX;
  ending.toldY = Drag.toldY;
  ending.keys = Drag.phase == DragKeys ? 1 : 0;
  ending.x = Drag.x;
  ending.y = Drag.y;
  if (Drag.phase == DragMouse && Drag.noteButtons != 0) Drag.holding = 1;
  if (Drag.pictureOwned != 0) GfxFreeSprite(Drag.picture);
  FreeBars();
  Drag.picture = nullptr;
  Drag.pictureOwned = 0;
  Drag.phase = DragIdle;
  Drag.sourceControl = 0;
  Drag.sourceArea = 0;
  Drag.sourceWindow = nullptr;
  Drag.bytes = nullptr;
  Drag.owned = nullptr;
  Drag.size = 0;
  Drag.begun = 0;
  Drag.stepCount = 0;
  ForgetTold();
  return ending;
}

// Runs the ending's events with its payload kept alive through them.
template <typename Events>
void Finish(Ending& ending, Events events) {
  Ending* outer = delivering;
  delivering = &ending;
  events();
  delivering = outer;
  SysFree(ending.owned);
}

// Tells the target the item was over that it left, then the source that
// the carry ended without a drop.
void TellCanceled(Ending& ending) {
  Finish(ending, [&] {
    if (FindSpot(ending.toldControl, ending.toldArea, 0) >= 0) {
      TellEnding(ending, DragEventLeave, ending.toldControl, ending.toldArea, 0,
                 ending.keys != 0 ? ending.toldX : ending.x,
                 ending.keys != 0 ? ending.toldY : ending.y);
    }
    TellEnding(ending, DragEventCanceled, 0, 0, 0, ending.x, ending.y);
  });
}

void Cancel() {
  Ending ending = TakeDrag();
  TellCanceled(ending);
}

// A carry its source's window closing ended waits to be told at the frame's
// drawing step, where the program's callback may make any call.
void TellWaitingCancel() {
  if (Drag.endingWaits == 0) return;
  Ending ending = Drag.waiting;
  Drag.waiting = {};
  Drag.endingWaits = 0;
  TellCanceled(ending);
}

void DropOn(int32_t target, int32_t x, int32_t y) {
  const Control control = Drag.spots[target].control;
  const DragArea area = Drag.spots[target].area;
  Ending ending = TakeDrag();
  Finish(ending, [&] {
    TellEnding(ending, DragEventDrop, control, area, 1, x, y);
    TellEnding(ending, DragEventDropped, control, area, 1, x, y);
  });
}

void DropOnWorld(int32_t x, int32_t y) {
  Ending ending = TakeDrag();
  Finish(ending, [&] {
    if (FindSpot(ending.toldControl, ending.toldArea, 0) >= 0) {
      TellEnding(ending, DragEventLeave, ending.toldControl, ending.toldArea, 0, x, y);
    }
    TellEnding(ending, DragEventWorld, 0, 0, 0, x, y);
  });
}

bool TellHover();

// Letting go at a point drops, on a target that takes the item or on the
// world, and cancels anywhere else.
void ReleaseAt(int32_t x, int32_t y) {
  Drag.x = x;
  Drag.y = y;
  int32_t target = -1;
  const int32_t over = WhatIsAt(x, y, &target);
  ControlRect rect = {};
  ControlRect client = {};
  if (over == OverWorld) return DropOnWorld(x, y);
  if (over != OverTarget || !LiveTarget(Drag.spots[target], &rect, &client)) return Cancel();
  // A drag made between two frames reached the target without a drawing
  // step: it hears its enter now, before the drop.
  SetHover(target);
  if (!TellHover()) return;
  const int32_t hover = HoverSpot();
  if (hover < 0 || !LiveTarget(Drag.spots[hover], &rect, &client)) return Cancel();
  DropOn(hover, x, y);
}

// The program hears the target leave and the new one enter; false when its
// callback ended the drag.
bool TellHover() {
  const Control control = Drag.hoverControl;
  const DragArea area = Drag.hoverArea;
  if (control == Drag.toldControl && area == Drag.toldArea) return true;
  // Told is what the program heard of last, so a cancel from inside a
  // callback tells the leave of a target that heard its enter, and only then.
  const Control oldControl = Drag.toldControl;
  const DragArea oldArea = Drag.toldArea;
  Drag.toldControl = 0;
  Drag.toldArea = 0;
  // The keys' item lies at the target's middle, as their drop does.
  const int32_t phase = Drag.phase;
  const bool keys = phase == DragKeys;
  // A target removed under the item hears its leave too, by its old handle.
  if (oldControl != 0 || oldArea != 0) {
    TellTarget(DragEventLeave, oldControl, oldArea, 0, keys ? Drag.toldX : Drag.x,
               keys ? Drag.toldY : Drag.y);
    if (Drag.phase != phase) return false;
  }
  if (control == 0 && area == 0) return true;
  Drag.toldControl = control;
  Drag.toldArea = area;
  Drag.toldX = keys ? MiddleX(Drag.hoverRect) : Drag.x;
  Drag.toldY = keys ? MiddleY(Drag.hoverRect) : Drag.y;
  TellTarget(DragEventEnter, control, area, Drag.hoverAccepts, Drag.toldX, Drag.toldY);
  return Drag.phase == phase;
}

void HoverAt(int32_t x, int32_t y) {
  int32_t target = -1;
  WhatIsAt(x, y, &target);
  SetHover(target);
}

// Acts on the mouse's steps in order; false when one ended the drag.
bool FollowSteps() {
  DragStep steps[MaxDragSteps];
  const int32_t count = Drag.stepCount;
  std::memcpy(steps, Drag.steps, sizeof(DragStep) * static_cast<size_t>(count));
  Drag.stepCount = 0;
  for (int32_t i = 0; i < count; ++i) {
    Drag.x = steps[i].x;
    Drag.y = steps[i].y;
    if ((steps[i].buttons & 2) != 0) {
      Cancel();
      return false;
    }
    if ((steps[i].buttons & 1) == 0) {
      ReleaseAt(steps[i].x, steps[i].y);
      return false;
    }
  }
  return true;
}

// ---- Keys and the pad ------------------------------------------------------------------------

ControlRect FromRect() {
  const int32_t hover = HoverSpot();
  return hover >= 0 ? Drag.hoverRect : Drag.homeRect;
}

// The accepting target nearest that way from the focused one (from the
// source before any), by the gap between their middles, a gap across the
// way counting double.
void MoveHoverBy(int32_t dx, int32_t dy) {
  const ControlRect from = FromRect();
  const int32_t hover = HoverSpot();
  const int64_t fx = int64_t{from.x} * 2 + from.width;
  const int64_t fy = int64_t{from.y} * 2 + from.height;
  int32_t best = -1;
  int64_t bestCost = INT64_MAX;
  for (int32_t i = 0; i < Drag.spotCount; ++i) {
    ControlRect rect = {};
    ControlRect client = {};
    if (i == hover || !LiveTarget(Drag.spots[i], &rect, &client)) continue;
    const int64_t along = dx != 0 ? (int64_t{rect.x} * 2 + rect.width - fx) * dx
                                  : (int64_t{rect.y} * 2 + rect.height - fy) * dy;
    const int64_t across =
        dx != 0 ? int64_t{rect.y} * 2 + rect.height - fy : int64_t{rect.x} * 2 + rect.width - fx;
    if (along <= 0) continue;
    const int64_t cost = along + 2 * (across < 0 ? -across : across);
    if (cost < bestCost) {
      bestCost = cost;
      best = i;
    }
  }
  if (best >= 0) SetHover(best);
}

const ScreenWindow* FromWindow() {
  const int32_t hover = HoverSpot();
  if (hover >= 0) return SpotWindow(Drag.spots[hover]);
  return Drag.sourceWindow;
}

bool LiveTargetOf(int32_t index, const ScreenWindow* window) {
  ControlRect rect = {};
  ControlRect client = {};
  return SpotWindow(Drag.spots[index]) == window && LiveTarget(Drag.spots[index], &rect, &client);
}

// Tab: the next accepting target of the same window, in the order they were
// made, wrapping.
void StepHoverInWindow(int32_t forward) {
  const ScreenWindow* window = FromWindow();
  const int32_t count = Drag.spotCount;
  const int32_t hover = HoverSpot();
  const int32_t start = hover >= 0 ? hover : (forward != 0 ? count - 1 : 0);
  for (int32_t step = 1; step <= count; ++step) {
    const int32_t i = forward != 0 ? (start + step) % count : (start - step + count * 2) % count;
    if (LiveTargetOf(i, window)) return SetHover(i);
  }
}

// Ctrl+Tab and the shoulders: the first accepting target of the next window
// in the stack that has one.
void StepHoverToWindow(int32_t forward) {
  int32_t windows = 0;
  int32_t at = -1;
  const ScreenWindow* from = FromWindow();
  while (GetStackedWindow(windows) != nullptr) {
    if (GetStackedWindow(windows) == from) at = windows;
    ++windows;
  }
  for (int32_t step = 1; step <= windows; ++step) {
    const int32_t k =
        forward != 0 ? (at + step) % windows : ((at - step) % windows + windows) % windows;
    const ScreenWindow* window = GetStackedWindow(k);
    for (int32_t i = 0; i < Drag.spotCount; ++i) {
      if (LiveTargetOf(i, window)) return SetHover(i);
    }
  }
}

void KeyMove(int32_t scanCode, int32_t modifiers) {
  switch (scanCode) {
    case KeyEscape:
      Drag.pendingCancel = 1;
      return;
    case KeyEnter:
    case KeySpace:
      Drag.pendingDrop = 1;
      return;
    case KeyLeft:
      return MoveHoverBy(-1, 0);
    case KeyRight:
      return MoveHoverBy(1, 0);
    case KeyUp:
      return MoveHoverBy(0, -1);
    case KeyDown:
      return MoveHoverBy(0, 1);
    case KeyTab: {
      const int32_t forward = (modifiers & ModShift) == 0 ? 1 : 0;
      if ((modifiers & ModCtrl) != 0) return StepHoverToWindow(forward);
      return StepHoverInWindow(forward);
    }
    default:
      return;
  }
}

// The focused control of the window picks its item up, when it is a source.
bool PickUp(WindowControls* controls) {
  const ControlRecord* focused = controls != nullptr ? FindControl(controls->focus) : nullptr;
  if (MouseHeld() || !CanFocus(focused) || FindSpot(focused->id, 0, 1) < 0 ||
      !WithinModal(focused->window))
    return false;
  Drag.sourceControl = focused->id;
  Drag.sourceArea = 0;
  Drag.sourceWindow = focused->window;
  if (!StartCarry(DragKeys)) return false;
  Drag.pressX = 0;
  Drag.pressY = 0;
  return true;
}

bool FocusedIsSource(const WindowControls* controls) {
  const ControlRecord* focused = controls != nullptr ? FindControl(controls->focus) : nullptr;
  return CanFocus(focused) && FindSpot(focused->id, 0, 1) >= 0 && WithinModal(focused->window);
}

// Where the picture lies: at the mouse where it was grabbed, or for the
// keys a little inside the focused target, so that its frame still shows.
ControlRect PictureRect() {
  int64_t x = int64_t{Drag.x} - Drag.grabX;
  int64_t y = int64_t{Drag.y} - Drag.grabY;
  if (Drag.phase == DragKeys) {
    const bool onTarget = Drag.hoverControl != 0 || Drag.hoverArea != 0;
    x = onTarget ? int64_t{Drag.hoverRect.x} + KeyPictureInset : Drag.homeRect.x;
    y = onTarget ? int64_t{Drag.hoverRect.y} + KeyPictureInset : Drag.homeRect.y;
  }
  return {Clamp(x), Clamp(y), Drag.pictureWidth, Drag.pictureHeight};
}

}  // namespace

// ---- What the rest of the controls call ---------------------------------------------------------

int32_t DragNoteMouse(int32_t x, int32_t y, int32_t buttons) {
  const int32_t pressed = buttons & ~Drag.noteButtons;
  Drag.noteButtons = buttons;
  Drag.x = x;
  Drag.y = y;
  if (Drag.phase == DragMouse) {
    PushStep(x, y, buttons);
    Drag.routed = 0;
    return 1;
  }
  if (Drag.holding != 0) {
    if (buttons == 0) Drag.holding = 0;
    return 1;
  }
  if (Drag.phase == DragKeys && pressed != 0) Drag.pendingCancel = 1;
  if (Drag.phase != DragPressed) return 0;
  if ((buttons & 1) == 0 || (pressed & 2) != 0) {
    Drag.phase = DragIdle;
    return 0;
  }
  if (!PastThreshold(x, y) || !StartCarry(DragMouse)) return 0;
  PushStep(x, y, buttons);
  Drag.routed = 0;
  return 1;
}

// A left press on a source may become a drag; while one the routing began
// runs, the source window's mouse events are its steps.
int32_t DragMouseInput(WindowControls* controls, const WindowInput& input) {
  const int32_t type = input.type;
  if (type != WindowEventPress && type != WindowEventRelease && type != WindowEventMotion) return 0;
  ControlRect client = {};
  if (!ClientOnScreen(controls->window, &client)) return 0;
  const int32_t x = Clamp(int64_t{client.x} + input.x);
  const int32_t y = Clamp(int64_t{client.y} + input.y);
  if (Drag.phase == DragMouse) {
    if (Drag.routed == 0) return 1;
    if (type == WindowEventPress) Drag.routeButtons |= input.button;
    if (type == WindowEventRelease) Drag.routeButtons &= ~input.button;
    PushStep(x, y, Drag.routeButtons);
    return 1;
  }
  if (Drag.phase == DragPressed) {
    if (type != WindowEventMotion) {
      Drag.phase = DragIdle;
      return 0;
    }
    if (controls->window != Drag.sourceWindow || !PastThreshold(x, y) || !StartCarry(DragMouse))
      return 0;
    Drag.routed = 1;
    Drag.routeButtons = 1;
    PushStep(x, y, Drag.routeButtons);
    return 1;
  }
  if (Drag.phase != DragIdle || type != WindowEventPress || input.button != 1) return 0;
  if (!WithinModal(controls->window)) return 0;
  const int32_t source = SpotAt(controls->window, input.x, input.y, 1);
  if (source < 0) return 0;
  Drag.phase = DragPressed;
  Drag.sourceControl = Drag.spots[source].control;
  Drag.sourceArea = Drag.spots[source].area;
  Drag.sourceWindow = controls->window;
  Drag.pressX = x;
  Drag.pressY = y;
  Drag.pressTime = SysMilliseconds();
  return 0;
}

int32_t DragKey(WindowControls* controls, const WindowInput& input, int32_t modifiers) {
  if (input.type != WindowEventKeyDown) return Drag.phase == DragKeys ? 1 : 0;
  if (Drag.phase == DragMouse) {
    if (input.scanCode != KeyEscape) return 0;
    Drag.pendingCancel = 1;
    return 1;
  }
  if (Drag.phase == DragKeys) {
    KeyMove(input.scanCode, modifiers);
    return 1;
  }
  if (input.repeat != 0 || input.scanCode != PickKey()) return 0;
  return PickUp(controls) ? 1 : 0;
}

int32_t DragPad(WindowControls* controls) {
  if (Drag.phase == DragKeys) {
    const auto pressed = [](int32_t button) { return InputPadButtonPressed(button) != 0 ? 1 : 0; };
    const int32_t cycle = pressed(PadRightShoulder) - pressed(PadLeftShoulder);
    const int32_t dx = pressed(PadRight) - pressed(PadLeft);
    const int32_t dy = pressed(PadDown) - pressed(PadUp);
    const int32_t drop = pressed(PadA);
    const int32_t back = pressed(PadB);
    if (cycle != 0) StepHoverToWindow(cycle > 0 ? 1 : 0);
    if (dx != 0) {
      MoveHoverBy(dx, 0);
    } else if (dy != 0) {
      MoveHoverBy(0, dy);
    }
    if (drop != 0) Drag.pendingDrop = 1;
    if (back != 0) Drag.pendingCancel = 1;
    Controls.usedPad = 1;
    return 1;
  }
  if (Drag.phase == DragMouse || !FocusedIsSource(controls)) return 0;
  if (Drag.padYPresses == 0 || !PickUp(controls)) return 0;
  Controls.usedPad = 1;
  return 1;
}

int32_t DragOwnsKeys() { return Drag.phase == DragKeys ? 1 : 0; }

int32_t DragWantsPadY(const WindowControls* controls) {
  if (Drag.phase == DragKeys) return 1;
  return Drag.phase != DragMouse && !MouseHeld() && FocusedIsSource(controls) ? 1 : 0;
}

int32_t DragWantsKey(const WindowControls* controls, int32_t scanCode) {
  if (Drag.phase == DragKeys) return 1;
  if (Drag.phase == DragMouse) return scanCode == KeyEscape ? 1 : 0;
  return scanCode == PickKey() && !MouseHeld() && FocusedIsSource(controls) ? 1 : 0;
}

// Only a Y this frame's snapshot brought may pick up: the latch keeps a
// press until it is read, so a Y pressed while it was the game's (the focus
// on no source) may wait there for frames, and stays the game's. The
// reports of this frame's presses are the controls', so the game does not
// hear them too.
void TakeFramePadY() {
  Drag.padYPresses = 0;
  if (ControlsOwnPadButton(PadY) == 0) return;
  const int32_t fresh = InputPadButtonPressesNow(PadY);
  while (Drag.padYPresses < fresh && InputPadButtonPressed(PadY) != 0) ++Drag.padYPresses;
}

void RunDragFrame() {
  TellWaitingCancel();
  PurgeDeadSpots();
  if (Drag.phase == DragPressed) {
    const uint32_t held = SysMilliseconds() - Drag.pressTime;
    if (SourceSpot() < 0) {
      Drag.phase = DragIdle;
    } else if (Drag.holdMs > 0 && held >= static_cast<uint32_t>(Drag.holdMs)) {
      StartCarry(DragMouse);
    }
  }
  if (!Carrying()) return;
  // A popup or a modal window opening over the carry ends it, so that its
  // let-go chooses nothing there; a target gone from under it only leaves.
  if (Drag.pendingCancel != 0 || GetPopupCount() != 0 || !SourceLive()) return Cancel();
  if (Drag.begun == 0 && !Begin()) return Cancel();
  if (Drag.phase == DragMouse) {
    if (!FollowSteps()) return;
    HoverAt(Drag.x, Drag.y);
  } else {
    SetHover(HoverSpot());
    if (Drag.hoverAccepts == 0) ClearHover();
  }
  if (!TellHover()) return;
  if (Drag.phase != DragKeys || Drag.pendingDrop == 0) return;
  Drag.pendingDrop = 0;
  const int32_t hover = HoverSpot();
  if (hover < 0 || Drag.hoverAccepts == 0) return;
  DropOn(hover, MiddleX(Drag.hoverRect), MiddleY(Drag.hoverRect));
}

namespace {

// One side of the highlight: the part of it in the target's client area
// and on the screen, copied from a bar. Sprites, not drawing on the screen,
// so that the highlight shows on a screen of a program's renderer too.
void DrawSide(GfxSprite bar, int64_t x, int64_t y, int64_t width, int64_t height) {
  const ControlRect& c = Drag.hoverClip;
  const int64_t left = std::max<int64_t>({x, c.x, 0});
  const int64_t top = std::max<int64_t>({y, c.y, 0});
  const int64_t right = std::min<int64_t>({x + width, int64_t{c.x} + c.width, GetUiScreenWidth()});
  const int64_t bottom =
      std::min<int64_t>({y + height, int64_t{c.y} + c.height, GetUiScreenHeight()});
  if (right <= left || bottom <= top) return;
  const auto l = static_cast<int32_t>(left);
  const auto t = static_cast<int32_t>(top);
  GfxDrawSpriteRect(bar, l, t, l, t, static_cast<int32_t>(right - left),
                    static_cast<int32_t>(bottom - top));
}

}  // namespace

// The picture, then the highlight around the accepting target over it, kept
// to the target's window's client area, so that a picture the target's size
// does not hide it.
void DrawDrag() {
  if (!Carrying() || Drag.begun == 0) return;
  if (Drag.picture != nullptr) {
    const ControlRect at = PictureRect();
    if (Drag.pictureKeyed == 0) {
      GfxDrawSprite(Drag.picture, at.x, at.y);
    } else {
      GfxDrawSpriteKeyed(Drag.picture, at.x, at.y);
    }
  }
  if (Drag.hoverAccepts != 0 && Drag.lit != nullptr) {
    GfxDrawSpriteKeyed(Drag.lit, Drag.litRect.x, Drag.litRect.y);
  } else if (Drag.hoverAccepts != 0) {
    const int64_t x = Drag.hoverRect.x;
    const int64_t y = Drag.hoverRect.y;
    const int64_t w = Drag.hoverRect.width;
    const int64_t h = Drag.hoverRect.height;
    DrawSide(Drag.barAcross, x, y, w, 2);
    DrawSide(Drag.barAcross, x, y + h - 2, w, 2);
    DrawSide(Drag.barDown, x, y, 2, h);
    DrawSide(Drag.barDown, x + w - 2, y, 2, h);
  }
}

// Asked as the mouse moves, before the drawing step follows it: what lies
// under the point now says, the background taking the item as the world.
int32_t DragCursor(int32_t x, int32_t y, void* layerData) {
  (void)layerData;
  if (Drag.phase != DragMouse) return 0;
  int32_t target = -1;
  const int32_t over = WhatIsAt(x, y, &target);
  ControlRect rect = {};
  ControlRect client = {};
  const bool takes =
      over == OverWorld || (over == OverTarget && LiveTarget(Drag.spots[target], &rect, &client));
  return takes ? CursorArrow : CursorNo;
}

void DragForgetWindow(const ScreenWindow* window) {
  for (int32_t i = Drag.spotCount - 1; i >= 0; --i) {
    if (Drag.spots[i].window == window) FreeSpotAt(i);
  }
  if (Drag.sourceWindow != window) return;
  Drag.sourceWindow = nullptr;
  if (Drag.phase == DragPressed) Drag.phase = DragIdle;
  // The carry ends now, so that nothing asks after it any more, and is told
  // at the next frame; a cancel still waiting from before goes untold.
  if (!Carrying()) return;
  SysFree(Drag.waiting.owned);
  Drag.waiting = TakeDrag();
  Drag.endingWaits = 1;
}

void ResetDrag() {
  if (Drag.pictureOwned != 0) GfxFreeSprite(Drag.picture);
  FreeBars();
  SysFree(Drag.owned);
  SysFree(Drag.waiting.owned);
  for (int32_t i = 0; i < Drag.spotCount; ++i) {
    SysFree(Drag.spots[i].types);
    SysFree(Drag.spots[i].bytes);
  }
  SysFree(Drag.spots);
  Drag = {};
}

void RemakeDragPictures() {
  TakeUiPicture();
  if (Drag.barAcross == nullptr && Drag.barDown == nullptr) return;
  FreeBars();
  MakeBars();
}

namespace {

bool SameRect(const ControlRect& a, const ControlRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The part of the target on its client area and on the screen; of no area
// when none shows.
ControlRect ShownPartOfTarget() {
  const ControlRect& r = Drag.hoverRect;
  const ControlRect& c = Drag.hoverClip;
  const int64_t left = std::max<int64_t>({r.x, c.x, 0});
  const int64_t top = std::max<int64_t>({r.y, c.y, 0});
  const int64_t right = std::min<int64_t>(
      {int64_t{r.x} + r.width, int64_t{c.x} + c.width, int64_t{GetUiScreenWidth()}});
  const int64_t bottom = std::min<int64_t>(
      {int64_t{r.y} + r.height, int64_t{c.y} + c.height, int64_t{GetUiScreenHeight()}});
  if (right <= left || bottom <= top) return {};
  return {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right - left),
          static_cast<int32_t>(bottom - top)};
}

// The slice drawn over the whole target into a picture of the part shown,
// which starts all 0x000000, the color left out when it is copied.
GfxSprite MakeLit(const ThemeSlice* slice, const ControlRect& shown) {
  GfxSprite lit = CreateUiSprite(shown.width, shown.height);
  if (lit == nullptr || GfxBeginDraw(GfxSpriteTarget(lit)) == 0) return lit;
  const ControlRect& r = Drag.hoverRect;
  DrawThemeSlice(slice, Clamp(int64_t{r.x} - shown.x), Clamp(int64_t{r.y} - shown.y), r.width,
                 r.height);
  GfxEndDraw();
  return lit;
}

}  // namespace

void KeepDragHighlight() {
  if (Drag.lit == nullptr && (!Carrying() || Drag.hoverAccepts == 0)) return;
  const ThemeSlice* slice = GetThemeSlice(ThemeDropTarget, ThemeNormal);
  if (!Carrying() || Drag.begun == 0 || Drag.hoverAccepts == 0 || slice == nullptr ||
      slice->image == nullptr)
    return FreeLit();
  const ControlRect shown = ShownPartOfTarget();
  if (shown.width <= 0) return FreeLit();
  if (Drag.lit != nullptr && SameRect(shown, Drag.litRect) && SameRect(Drag.hoverRect, Drag.litFor))
    return;
  FreeLit();
  Drag.lit = MakeLit(slice, shown);
  Drag.litRect = shown;
  Drag.litFor = Drag.hoverRect;
}

// ---- The calls ---------------------------------------------------------------------------------

int32_t SetDragCallback(DragCallback callback, void* userData) {
  Drag.callback = callback;
  Drag.userData = callback != nullptr ? userData : nullptr;
  return 1;
}

int32_t SetControlDragSource(Control control, const char* type, const void* bytes, int32_t size) {
  ControlRecord* record = FindControl(control);
  if (record == nullptr || record->type == ControlMenu) return 0;
  const int32_t found = FindSpot(control, 0, 1);
  if (type == nullptr) {
    if (found >= 0) FreeSpotAt(found);
    record->flags &= ~ControlDragSourceBit;
    return 1;
  }
  if (!ValidPayload(type, bytes, size)) return 0;
  if (found >= 0) return SetPayload(&Drag.spots[found], type, bytes, size) ? 1 : 0;
  DragSpot* spot = AppendSpot();
  if (spot == nullptr) return 0;
  spot->control = control;
  spot->window = record->window;
  spot->source = 1;
  if (!SetPayload(spot, type, bytes, size)) {
    --Drag.spotCount;
    return 0;
  }
  record->flags |= ControlDragSourceBit;
  return 1;
}

int32_t SetControlDropTarget(Control control, const char* types) {
  const ControlRecord* record = FindControl(control);
  if (record == nullptr || record->type == ControlMenu) return 0;
  const int32_t found = FindSpot(control, 0, 0);
  if (types == nullptr) {
    if (found >= 0) FreeSpotAt(found);
    return 1;
  }
  if (!ValidTypes(types)) return 0;
  char* copy = CopyControlText(types);
  if (copy == nullptr) return 0;
  DragSpot* spot = found >= 0 ? &Drag.spots[found] : AppendSpot();
  if (spot == nullptr) {
    SysFree(copy);
    return 0;
  }
  SysFree(spot->types);
  spot->control = control;
  spot->window = record->window;
  spot->types = copy;
  return 1;
}

// A new area of the window, its controls' layer set so that it goes when
// the window does; null when the window or memory fails.
static DragSpot* NewArea(ScreenWindow* window, const ControlRect* rect) {
  if (window == nullptr || rect == nullptr || rect->width < 1 || rect->height < 1) return nullptr;
  if (TakeControlsOf(window) == nullptr) return nullptr;
  DragSpot* spot = AppendSpot();
  if (spot == nullptr) return nullptr;
  if (++Drag.nextArea == 0) ++Drag.nextArea;
  spot->area = Drag.nextArea;
  spot->window = window;
  spot->rect = *rect;
  return spot;
}

DragArea AddWindowDragSource(ScreenWindow* window, const ControlRect* rect, const char* type,
                             const void* bytes, int32_t size) {
  if (!ValidPayload(type, bytes, size)) return 0;
  DragSpot* spot = NewArea(window, rect);
  if (spot == nullptr) return 0;
  spot->source = 1;
  if (SetPayload(spot, type, bytes, size)) return spot->area;
  --Drag.spotCount;
  return 0;
}

DragArea AddWindowDropTarget(ScreenWindow* window, const ControlRect* rect, const char* types) {
  if (types == nullptr || !ValidTypes(types)) return 0;
  char* copy = CopyControlText(types);
  if (copy == nullptr) return 0;
  DragSpot* spot = NewArea(window, rect);
  if (spot == nullptr) {
    SysFree(copy);
    return 0;
  }
  spot->types = copy;
  return spot->area;
}

int32_t RemoveDragArea(DragArea area) {
  const int32_t found = FindArea(area);
  if (found < 0) return 0;
  FreeSpotAt(found);
  return 1;
}

int32_t SetControlDragPicture(Control control, GfxSprite sprite) {
  const int32_t found = FindControl(control) != nullptr ? FindSpot(control, 0, 1) : -1;
  if (found < 0) return 0;
  Drag.spots[found].picture = sprite;
  return 1;
}

int32_t SetDragAreaPicture(DragArea area, GfxSprite sprite) {
  const int32_t found = FindArea(area);
  if (found < 0 || Drag.spots[found].source == 0) return 0;
  Drag.spots[found].picture = sprite;
  return 1;
}

int32_t SetDragHoldTime(int32_t milliseconds) {
  if (milliseconds < 0) return 0;
  Drag.holdMs = milliseconds;
  return 1;
}

int32_t SetDragPickKey(int32_t scanCode) {
  if (scanCode < 1 || scanCode > 0xFF) return 0;
  Drag.pickKey = scanCode;
  return 1;
}

int32_t CancelDrag(void) {
  if (Drag.phase == DragPressed) {
    Drag.phase = DragIdle;
    return 1;
  }
  if (!Carrying()) return 0;
  Cancel();
  return 1;
}

int32_t GetDragState(void) {
  if (Drag.phase == DragMouse) return 1;
  return Drag.phase == DragKeys ? 2 : 0;
}

int32_t GetDragPictureRect(ControlRect* rect) {
  if (rect == nullptr || !Carrying() || Drag.begun == 0) return 0;
  *rect = PictureRect();
  return 1;
}
