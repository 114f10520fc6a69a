/*
 * Holds a layout's records: an array of window entries and the unrecognised text kept beside them,
 * all owned by the store. Adding does not look for duplicates, so the parser searches for a name
 * before it adds it. One call releases everything and leaves the store empty for reuse. The checks
 * at the end decide which bytes a line or a window name may hold.
 */
#include <cstring>

#include "vantrel/layout_internal.h"
#include "vantrel/platform.h"

LayoutEntry* FindLayoutEntry(const LayoutStore& store, const char* name) {
  for (int32_t i = 0; i < store.count; ++i) {
    if (std::strcmp(store.entries[i].name, name) == 0) return &store.entries[i];
  }
  return nullptr;
}

// Grows by doubling from a few entries: a layout usually names a handful of
// windows, and the limit keeps the largest array small.
static bool ReserveEntry(LayoutStore& store) {
  if (store.count < store.capacity) return true;
  // Doubling from 8 lands exactly on 1024, so capacity never passes the limit.
  if (store.count >= MaxLayoutWindows) return false;
  const int32_t capacity = store.capacity == 0 ? 8 : store.capacity * 2;
  auto* entries = static_cast<LayoutEntry*>(
      SysRealloc(store.entries, static_cast<size_t>(capacity) * sizeof(LayoutEntry)));
  if (entries == nullptr) return false;
  store.entries = entries;
  store.capacity = capacity;
  return true;
}

// The returned pointer holds only until the next add, which may move the array.
LayoutEntry* AddLayoutEntry(LayoutStore& store, const char* name) {
  if (std::strlen(name) > MaxWindowNameBytes || !ReserveEntry(store)) return nullptr;
  LayoutEntry& entry = store.entries[store.count++];
  // Grown memory is not cleared; appending to extra relies on its null pointer and zero size.
  entry = {};
  std::strcpy(entry.name, name);
  return &entry;
}

bool AppendLayoutText(LayoutText& text, const char* bytes, int32_t size) {
  if (size <= 0) return true;
  // Summed in 64 bits, so the check itself cannot overflow.
  if (int64_t{text.size} + size > MaxLayoutBytes) return false;
  auto* grown = static_cast<char*>(SysRealloc(text.bytes, static_cast<size_t>(text.size + size)));
  // The text still owns its old block here, for FreeLayoutStore to release.
  if (grown == nullptr) return false;
  std::memcpy(grown + text.size, bytes, static_cast<size_t>(size));
  text.bytes = grown;
  text.size += size;
  return true;
}

static void FreeLayoutText(LayoutText& text) {
  SysFree(text.bytes);
  text = {};
}

void FreeLayoutStore(LayoutStore& store) {
  // The entries own these blocks, so they go before the array.
  for (int32_t i = 0; i < store.count; ++i) FreeLayoutText(store.entries[i].extra);
  SysFree(store.entries);
  FreeLayoutText(store.extraKeys);
  FreeLayoutText(store.extraSections);
  store = {};
}

// Valid UTF-8 without control characters, tab aside.
bool IsLayoutText(const char* bytes, int32_t size) {
  for (int32_t i = 0; i < size;) {
    int32_t length = 0;
    const uint32_t code = GfxNextCodePoint(bytes + i, size - i, &length);
    // A malformed sequence reads as U+FFFD; only the real one is these three bytes.
    const bool replaced =
        code == 0xFFFD && !(length == 3 && std::memcmp(bytes + i, "\xEF\xBF\xBD", 3) == 0);
    const bool control = (code < 0x20 && code != '\t') || code == 0x7F;
    // A length of zero would keep the loop in place forever.
    if (length <= 0 || replaced || control) return false;
    i += length;
  }
  return true;
}

bool IsWindowName(const char* name) {
  if (name == nullptr) return false;
  const size_t bytes = std::strlen(name);
  // The limit counts bytes, not characters: 64 bytes hold only 32 two-byte letters.
  if (bytes == 0 || bytes > MaxWindowNameBytes) return false;
  if (name[0] == ' ' || name[bytes - 1] == ' ' || std::strchr(name, '\t') != nullptr) return false;
  return IsLayoutText(name, static_cast<int32_t>(bytes));
}
