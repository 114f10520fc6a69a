// The saved window layout as records, its text form, and the limits of both.
// Only the library and its tests include this header.
#pragma once

#include <cstdint>

#include "textfile/text_lines.h"

// The file's format version that this library writes; files of later
// versions load too, their lines this one does not know kept aside.
constexpr int32_t LayoutVersion = 1;

// Bounds on what a layout may hold, so that no file can make a load take
// unbounded time or memory. The store holds as many windows as a file: the
// named windows open now and, in what room is left, the entries kept for
// windows that are not, so that what is saved can always be loaded again.
constexpr int64_t MaxLayoutBytes = int64_t{1} << 20;
constexpr int32_t MaxLayoutLineBytes = 1024;
constexpr int32_t MaxLayoutWindows = 1024;
constexpr int32_t MaxWindowNameBytes = 64;
// The most one window's entry takes as written: its section line with the
// longest name and every field at its widest (213 bytes).
constexpr int32_t MaxLayoutEntryBytes = 256;
// The lines a layout keeps without knowing them, as it writes them back:
// what the limit leaves once every window it may hold has its widest entry,
// with a kilobyte for the lines around them. So a layout of now always fits
// in a file that loads.
constexpr int64_t MaxLayoutKeptBytes =
    MaxLayoutBytes - int64_t{MaxLayoutWindows} * MaxLayoutEntryBytes - 1024;

// The fields of an entry, as bits of its present mask.
enum : uint32_t {
  LayoutX = 1,
  LayoutY = 2,
  LayoutWidth = 4,
  LayoutHeight = 8,
  LayoutCollapsed = 16,
  LayoutHidden = 32,
  LayoutTopmost = 64,
  LayoutOrder = 128,
  LayoutActive = 256,
  LayoutAllFields = 511,
};

// Text kept as it came: lines ending in '\n', from SysAlloc, null when empty.
struct LayoutText {
  char* bytes;
  int32_t size;
};

// One window's saved state. A file may give only some fields; the others
// stay the program's own.
struct LayoutEntry {
  char name[MaxWindowNameBytes + 1];
  uint32_t present;
  int32_t x, y;           // the outer top-left corner
  int32_t width, height;  // the client area
  int32_t collapsed, hidden, topmost;
  int32_t order;     // its place in the stack, 0 at the bottom
  int32_t active;    // it had the keys
  LayoutText extra;  // lines of the section this library does not know
};

struct LayoutStore {
  LayoutEntry* entries;
  int32_t count;
  int32_t capacity;
  LayoutText extraKeys;      // unknown lines before the first section
  LayoutText extraSections;  // sections this library does not know, whole
};

// Where a text could not be read: its line (0 when the text as a whole is
// wrong) and why.
using LayoutError = TextError;

// ---- Records (layout_store.cpp) --------------------------------------------------
LayoutEntry* FindLayoutEntry(const LayoutStore& store, const char* name);
// A new entry with that name and no fields; null when memory runs out or the
// store holds as many windows as a layout may.
LayoutEntry* AddLayoutEntry(LayoutStore& store, const char* name);
// Appends size bytes to the text; false when memory runs out.
bool AppendLayoutText(LayoutText& text, const char* bytes, int32_t size);
void FreeLayoutStore(LayoutStore& store);
// Valid UTF-8 without control characters, tab aside: what a layout's lines hold.
bool IsLayoutText(const char* bytes, int32_t size);
// 1 to MaxWindowNameBytes bytes of layout text without tabs, no space
// at either end: what a section line can hold and give back unchanged.
bool IsWindowName(const char* name);

// ---- Text (layout_format.cpp) -------------------------------------------------------
// Reads a layout text into an empty store; on failure the store is left
// empty and the error says where and why.
bool ParseLayout(const char* text, int64_t size, LayoutStore& store, LayoutError& error);
// The store as text, in a block from SysAlloc (with a NUL after it); null
// when memory runs out.
char* FormatLayout(const LayoutStore& store, int64_t& size);
