// The layout's text: a version line, then one section per window, then
// [end], which tells a whole file from one cut short.
//
//   version = 1
//
//   [window map]
//   x = 1200
//   y = 20
//   ...
//
//   [end]
//
// Lines are "key = value", "[section]", blank or comments (# or ;), which are
// skipped. Keys and sections this library does not know are kept as they
// came and written back, so that a file of a later version survives a save
// by an earlier program.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "textfile/text_lines.h"
#include "vantrel/layout_internal.h"
#include "vantrel/platform.h"

namespace {

struct KnownKey {
  const char* name;
  uint32_t bit;
  int32_t LayoutEntry::*field;
  int64_t low, high;
};

// The window fields in the order they are written.
constexpr KnownKey WindowKeys[] = {
    {"x", LayoutX, &LayoutEntry::x, INT32_MIN, INT32_MAX},
    {"y", LayoutY, &LayoutEntry::y, INT32_MIN, INT32_MAX},
    {"width", LayoutWidth, &LayoutEntry::width, 1, INT32_MAX},
    {"height", LayoutHeight, &LayoutEntry::height, 1, INT32_MAX},
    {"collapsed", LayoutCollapsed, &LayoutEntry::collapsed, 0, 1},
    {"hidden", LayoutHidden, &LayoutEntry::hidden, 0, 1},
    {"topmost", LayoutTopmost, &LayoutEntry::topmost, 0, 1},
    {"order", LayoutOrder, &LayoutEntry::order, 0, INT32_MAX},
    {"active", LayoutActive, &LayoutEntry::active, 0, 1},
};

constexpr int32_t WindowWordBytes = 6;  // "window"

enum class Section { Top, Window, Other, End };

struct Parser {
  TextLines lines;  // at most MaxLayoutBytes, so a line's length fits
  bool versionSeen;
  Section section;
  LayoutEntry* entry;  // the window section being read
  int64_t kept;        // the bytes of the lines kept without knowing them, as written back
  LayoutStore& store;
  LayoutError& error;
};

bool Fail(Parser& p, const char* format, ...) __attribute__((format(printf, 2, 3)));

bool Fail(Parser& p, const char* format, ...) {
  va_list args;
  va_start(args, format);
  SetTextError(p.error, p.lines.line, format, args);
  va_end(args);
  return false;
}

// No fault of the line's: the error names none.
bool OutOfMemory(Parser& p) {
  p.lines.line = 0;
  return Fail(p, "out of memory");
}

bool Keep(Parser& p, LayoutText& text, TextSpan first, TextSpan second = {"", 0}) {
  p.kept += first.size + second.size + 1;
  if (p.kept > MaxLayoutKeptBytes)
    return Fail(p, "the lines this library does not know pass %lld bytes",
                static_cast<long long>(MaxLayoutKeptBytes));
  const bool kept = AppendLayoutText(text, first.bytes, first.size) &&
                    AppendLayoutText(text, second.bytes, second.size) &&
                    AppendLayoutText(text, "\n", 1);
  return kept || OutOfMemory(p);
}

bool StartWindow(Parser& p, TextSpan name) {
  char copy[MaxWindowNameBytes + 1];
  if (name.size > MaxWindowNameBytes)
    return Fail(p, "a window name is at most %d bytes", MaxWindowNameBytes);
  std::memcpy(copy, name.bytes, static_cast<size_t>(name.size));
  copy[name.size] = '\0';
  if (!IsWindowName(copy)) return Fail(p, "not a window name");
  if (FindLayoutEntry(p.store, copy) != nullptr)
    return Fail(p, "window \"%s\" is given twice", copy);
  if (p.store.count >= MaxLayoutWindows) return Fail(p, "more than %d windows", MaxLayoutWindows);
  p.entry = AddLayoutEntry(p.store, copy);
  p.section = Section::Window;
  return p.entry != nullptr || OutOfMemory(p);
}

bool StartSection(Parser& p, TextSpan line) {
  const TextSpan inner = Trim({line.bytes + 1, line.size - 2});
  if (line.bytes[line.size - 1] != ']' || inner.size == 0)
    return Fail(p, "a section line is [name]");
  if (Is(inner, "end")) {
    p.section = Section::End;
    return true;
  }
  const TextSpan word = {inner.bytes, inner.size < WindowWordBytes ? inner.size : WindowWordBytes};
  if (Is(word, "window") && (inner.size == WindowWordBytes || inner.bytes[WindowWordBytes] == ' '))
    return StartWindow(p, Trim({inner.bytes + WindowWordBytes, inner.size - WindowWordBytes}));
  p.section = Section::Other;
  return Keep(p, p.store.extraSections, {"\n", 1}, line);
}

const KnownKey* FindWindowKey(TextSpan key) {
  for (const KnownKey& known : WindowKeys) {
    if (Is(key, known.name)) return &known;
  }
  return nullptr;
}

bool TakeWindowValue(Parser& p, const KnownKey& key, TextSpan value) {
  LayoutEntry& entry = *p.entry;
  if ((entry.present & key.bit) != 0) return Fail(p, "\"%s\" is given twice", key.name);
  if (!ReadInteger(value, key.low, key.high, entry.*key.field))
    return Fail(p, "\"%s\" must be a whole number from %lld to %lld", key.name,
                static_cast<long long>(key.low), static_cast<long long>(key.high));
  entry.present |= key.bit;
  return true;
}

bool TakeVersion(Parser& p, TextSpan key, TextSpan value) {
  int32_t version = 0;
  if (!Is(key, "version") || !ReadInteger(value, 1, INT32_MAX, version))
    return Fail(p, "not a window layout: it begins with \"version = %d\"", LayoutVersion);
  p.versionSeen = true;
  return true;
}

// Keys this library does not know are kept in a form of its own, so a file
// edited by hand reads back the same however it spaced them.
bool KeepKey(Parser& p, LayoutText& text, TextSpan key, TextSpan value) {
  char joined[MaxLayoutLineBytes + 4];
  const int length = std::snprintf(joined, sizeof joined, "%.*s = %.*s", key.size, key.bytes,
                                   value.size, value.bytes);
  return Keep(p, text, {joined, length});
}

bool TakeKeyLine(Parser& p, TextSpan line) {
  const auto* equals = static_cast<const char*>(std::memchr(line.bytes, '=', line.size));
  if (equals == nullptr) return Fail(p, "not a key = value line, a [section] or a comment");
  const TextSpan key = Trim({line.bytes, static_cast<int32_t>(equals - line.bytes)});
  const TextSpan value =
      Trim({equals + 1, static_cast<int32_t>(line.bytes + line.size - equals - 1)});
  if (!IsKey(key)) return Fail(p, "a key is made of letters, digits, '_', '-' and '.'");
  if (!p.versionSeen) return TakeVersion(p, key, value);
  if (p.section == Section::Top) return KeepKey(p, p.store.extraKeys, key, value);
  const KnownKey* known = FindWindowKey(key);
  if (known != nullptr) return TakeWindowValue(p, *known, value);
  return KeepKey(p, p.entry->extra, key, value);
}

bool TakeLine(Parser& p, TextSpan raw) {
  if (raw.size > MaxLayoutLineBytes) return Fail(p, "longer than %d bytes", MaxLayoutLineBytes);
  if (!IsLayoutText(raw.bytes, raw.size)) return Fail(p, "not UTF-8 text");
  const TextSpan line = Trim(raw);
  if (line.size == 0 || line.bytes[0] == '#' || line.bytes[0] == ';') return true;
  if (p.section == Section::End) return Fail(p, "text after [end]");
  if (!p.versionSeen && line.bytes[0] == '[')
    return Fail(p, "not a window layout: it begins with \"version = %d\"", LayoutVersion);
  if (line.bytes[0] == '[') return StartSection(p, line);
  // A later version's sections may hold lines of any form.
  if (p.section == Section::Other) return Keep(p, p.store.extraSections, line);
  return TakeKeyLine(p, line);
}

bool ParseLines(Parser& p) {
  if (p.lines.size > MaxLayoutBytes)
    return Fail(p, "larger than %lld bytes", static_cast<long long>(MaxLayoutBytes));
  TextSpan line{};
  while (NextLine(p.lines, line)) {
    if (!TakeLine(p, line)) return false;
  }
  // These are about the line after the last.
  ++p.lines.line;
  if (!p.versionSeen) return Fail(p, "not a window layout: it has no \"version\" line");
  if (p.section != Section::End) return Fail(p, "the layout ends before [end]: it was cut short");
  return true;
}

}  // namespace

bool ParseLayout(const char* text, int64_t size, LayoutStore& store, LayoutError& error) {
  Parser p{{text, size, 0, 0}, false, Section::Top, nullptr, 0, store, error};
  error = {};
  if (ParseLines(p)) return true;
  FreeLayoutStore(store);
  return false;
}

// ---- Writing ---------------------------------------------------------------------------

namespace {

struct Writer {
  char* bytes;
  int64_t size;
  int64_t capacity;
  bool failed;
};

// Keeps room for the NUL after the text; refuses to pass what a load takes.
void Put(Writer& w, const char* bytes, int64_t size) {
  if (w.failed || size <= 0) return;
  if (w.size + size > MaxLayoutBytes) {
    w.failed = true;
    return;
  }
  if (w.size + size + 1 > w.capacity) {
    int64_t capacity = w.capacity == 0 ? 4096 : w.capacity;
    while (capacity < w.size + size + 1) capacity *= 2;
    auto* grown = static_cast<char*>(SysRealloc(w.bytes, static_cast<size_t>(capacity)));
    if (grown == nullptr) {
      w.failed = true;
      return;
    }
    w.bytes = grown;
    w.capacity = capacity;
  }
  std::memcpy(w.bytes + w.size, bytes, static_cast<size_t>(size));
  w.size += size;
}

void PutText(Writer& w, const char* text) { Put(w, text, static_cast<int64_t>(std::strlen(text))); }

void PutKept(Writer& w, const LayoutText& text) { Put(w, text.bytes, text.size); }

void PutWindow(Writer& w, const LayoutEntry& entry) {
  char line[MaxWindowNameBytes + 32];
  std::snprintf(line, sizeof line, "\n[window %s]\n", entry.name);
  PutText(w, line);
  for (const KnownKey& key : WindowKeys) {
    if ((entry.present & key.bit) == 0) continue;
    std::snprintf(line, sizeof line, "%s = %d\n", key.name, entry.*key.field);
    PutText(w, line);
  }
  PutKept(w, entry.extra);
}

}  // namespace

char* FormatLayout(const LayoutStore& store, int64_t& size) {
  Writer w{};
  char version[48];
  std::snprintf(version, sizeof version, "version = %d\n", LayoutVersion);
  PutText(w, "# Window layout. Lines this program does not know are kept as they are.\n");
  PutText(w, version);
  PutKept(w, store.extraKeys);
  for (int32_t i = 0; i < store.count; ++i) PutWindow(w, store.entries[i]);
  PutKept(w, store.extraSections);
  PutText(w, "\n[end]\n");
  if (w.failed) {
    SysFree(w.bytes);
    return nullptr;
  }
  w.bytes[w.size] = '\0';
  size = w.size;
  return w.bytes;
}
