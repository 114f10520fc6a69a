#include <cstring>

#include "vantrel/vantrel_internal.h"

// Keys a layer puts off to the next frame: a text field at Enter, so that
// what was typed after Enter in the same frame makes the next line instead
// of ending up in the line just sent. They wait in order, their texts copied,
// and go out at the next frame's key routing before that frame's own keys.

static PutOffKeyList& Waiting() { return Manager.keys.lists[Manager.keys.waiting]; }
static PutOffKeyList& Carried() { return Manager.keys.lists[Manager.keys.waiting ^ 1]; }

void OpenFrameKeys() {
  auto& keys = Manager.keys;
  keys.waiting ^= 1;
  Waiting().count = 0;
  Waiting().textBytes = 0;
  keys.open = 1;
  keys.putOff = 0;
  keys.carriedNext = 0;
  keys.frameNext = 0;
}

static const char* CarriedText(const PutOffKeyList& list, const PutOffKey& key) {
  return key.kind == KeyEventText ? list.text + key.textStart : "";
}

static size_t TextBytes(const InputKeyEvent& event) {
  return event.kind == KeyEventText && event.text != nullptr ? std::strlen(event.text) + 1 : 0;
}

// Whether the keys not yet routed fit in the waiting list.
static bool RestFits() {
  const auto& keys = Manager.keys;
  const PutOffKeyList& carried = Carried();
  int64_t count = carried.count - keys.carriedNext;
  int64_t bytes = 0;
  for (int32_t i = keys.carriedNext; i < carried.count; ++i) {
    const PutOffKey& key = carried.keys[i];
    if (key.kind == KeyEventText)
      bytes += static_cast<int64_t>(std::strlen(CarriedText(carried, key))) + 1;
  }
  InputKeyEvent event;
  for (int32_t i = keys.frameNext; InputGetKeyEvent(i, &event) != 0; ++i) {
    ++count;
    bytes += static_cast<int64_t>(TextBytes(event));
  }
  return count <= PutOffKeyCapacity && bytes <= PutOffTextBytes;
}

int32_t PutOffWindowKeys(void) {
  auto& keys = Manager.keys;
  if (keys.open == 0 || (keys.putOff == 0 && !RestFits())) return 0;
  keys.putOff = 1;
  return 1;
}

// The room was made sure of when the keys were put off.
static void Keep(int32_t kind, int32_t scanCode, const char* text) {
  PutOffKeyList& list = Waiting();
  PutOffKey& key = list.keys[list.count++];
  key = {kind, scanCode, 0};
  if (kind != KeyEventText) return;
  const size_t bytes = std::strlen(text) + 1;
  key.textStart = list.textBytes;
  std::memcpy(list.text + list.textBytes, text, bytes);
  list.textBytes += static_cast<int32_t>(bytes);
}

static WindowInput KeyInput(int32_t kind, int32_t scanCode, const char* text) {
  if (kind == KeyEventText) {
    WindowInput input = MakeEvent(WindowEventText);
    input.text = text != nullptr ? text : "";
    return input;
  }
  WindowInput input = MakeEvent(kind == KeyEventUp ? WindowEventKeyUp : WindowEventKeyDown);
  input.scanCode = scanCode;
  input.repeat = kind == KeyEventRepeat ? 1 : 0;
  return input;
}

static void KeepTheRest() {
  auto& keys = Manager.keys;
  const PutOffKeyList& carried = Carried();
  for (int32_t i = keys.carriedNext; i < carried.count; ++i) {
    const PutOffKey& key = carried.keys[i];
    Keep(key.kind, key.scanCode, CarriedText(carried, key));
  }
  InputKeyEvent event;
  for (int32_t i = keys.frameNext; InputGetKeyEvent(i, &event) != 0; ++i) {
    Keep(event.kind, event.scanCode, event.text);
  }
}

void RouteFrameKeys(void (*deliver)(const WindowInput& input)) {
  auto& keys = Manager.keys;
  const PutOffKeyList& carried = Carried();
  InputKeyEvent event;
  while (keys.putOff == 0 && Manager.events.keyTarget != nullptr) {
    if (keys.carriedNext < carried.count) {
      const PutOffKey& key = carried.keys[keys.carriedNext++];
      deliver(KeyInput(key.kind, key.scanCode, CarriedText(carried, key)));
    } else if (InputGetKeyEvent(keys.frameNext, &event) != 0) {
      ++keys.frameNext;
      deliver(KeyInput(event.kind, event.scanCode, event.text));
    } else {
      break;
    }
  }
  if (keys.putOff != 0) KeepTheRest();
  keys.open = 0;
}
