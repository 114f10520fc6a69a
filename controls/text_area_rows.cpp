// The rows of a multi-line field's text, wrapped at spaces by measured text
// in the current font. A row starting at a given byte ends the same way
// whatever came before it, so after an edit the rows are wrapped again only
// from shortly before it until a new row starts where an old one (moved by
// the edit) did: from there on the old rows hold. Typing into a long text
// costs a few rows, never the whole text.
#include <cstring>

#include "controls/control_record.h"
#include "controls/text_area.h"

namespace {

constexpr int32_t TextEnds = -1;

// The row after the one at start, or TextEnds when that row is the last.
// A wrap leaves the spaces after it on its row; a newline ends a row and
// always begins another.
int32_t NextRowStart(const AreaText& text, int32_t start, int32_t width) {
  const char* bytes = text.bytes;
  int32_t next = start + WrapLine(bytes + start, width);
  while (bytes[next] == ' ') ++next;
  if (next >= text.length) return TextEnds;
  if (bytes[next] == '\n') ++next;
  return next;
}

int32_t Grow(AreaRows& rows, int32_t needed) {
  if (needed <= rows.capacity) return 1;
  int64_t grown = rows.capacity > 0 ? rows.capacity : 64;
  while (grown < needed) grown *= 2;
  auto* starts =
      static_cast<int32_t*>(SysRealloc(rows.starts, sizeof(int32_t) * static_cast<size_t>(grown)));
  if (starts == nullptr) return 0;
  rows.starts = starts;
  rows.capacity = static_cast<int32_t>(grown);
  return 1;
}

// The rows from start to the end of the text, or up to the first that
// resumes the old rows (see Resumes); the new rows go to fresh.
struct Rewrap {
  int32_t* fresh;
  int32_t count, capacity;
  int32_t resumed;  // the old row the new ones meet; -1 when none does
};

int32_t Keep(Rewrap& rewrap, int32_t start) {
  if (rewrap.count == rewrap.capacity) {
    const int32_t grown = rewrap.capacity > 0 ? rewrap.capacity * 2 : 16;
    auto* fresh = static_cast<int32_t*>(
        SysRealloc(rewrap.fresh, sizeof(int32_t) * static_cast<size_t>(grown)));
    if (fresh == nullptr) return 0;
    rewrap.fresh = fresh;
    rewrap.capacity = grown;
  }
  rewrap.fresh[rewrap.count++] = start;
  return 1;
}

void OneRow(AreaRows& rows) {
  rows.count = 1;
  rows.starts[0] = 0;
  rows.wrapWidth = -1;
}

}  // namespace

int32_t StartRows(AreaRows& rows) {
  if (Grow(rows, 1) == 0) return 0;
  OneRow(rows);
  return 1;
}

int32_t WrapAllRows(AreaRows& rows, const AreaText& text, int32_t width) {
  if (Grow(rows, 1) == 0) return 0;
  int32_t count = 0;
  for (int32_t start = 0; start != TextEnds; start = NextRowStart(text, start, width)) {
    if (Grow(rows, count + 1) == 0) {
      OneRow(rows);
      return 0;
    }
    rows.starts[count++] = start;
  }
  rows.count = count;
  rows.wrapWidth = width;
  return 1;
}

int32_t RewrapEdit(AreaRows& rows, const AreaText& text, int32_t at, int32_t removed,
                   int32_t inserted) {
  if (rows.wrapWidth < 0 || rows.count < 1) return 1;  // all of them are wrapped before use
  const int64_t delta = int64_t{inserted} - removed;
  // A row's wrap looks a word or so into the next row, so an edit can pull
  // a word up two rows back.
  const int32_t edited = RowOf(rows, at);
  const int32_t first = edited > 2 ? edited - 2 : 0;
  // The old rows past the edit, which the new rows may meet.
  int32_t old = edited;
  while (old < rows.count && rows.starts[old] < int64_t{at} + removed) ++old;
  Rewrap rewrap = {nullptr, 0, 0, -1};
  const int32_t width = rows.wrapWidth;
  for (int32_t start = rows.starts[first]; start != TextEnds;
       start = NextRowStart(text, start, width)) {
    if (start >= int64_t{at} + inserted) {
      while (old < rows.count && rows.starts[old] + delta < start) ++old;
      if (old < rows.count && rows.starts[old] + delta == start) {
        rewrap.resumed = old;
        break;
      }
    }
    if (Keep(rewrap, start) == 0) {
      SysFree(rewrap.fresh);
      OneRow(rows);
      return 0;
    }
  }
  // The new rows take the place of the old ones from first to where they
  // meet; the rows after move by the edit's length.
  const int32_t tail = rewrap.resumed >= 0 ? rows.count - rewrap.resumed : 0;
  const int32_t count = first + rewrap.count + tail;
  if (Grow(rows, count) == 0) {
    SysFree(rewrap.fresh);
    OneRow(rows);
    return 0;
  }
  if (tail > 0) {
    std::memmove(rows.starts + first + rewrap.count, rows.starts + rewrap.resumed,
                 sizeof(int32_t) * static_cast<size_t>(tail));
    for (int32_t i = first + rewrap.count; i < count; ++i)
      rows.starts[i] = static_cast<int32_t>(rows.starts[i] + delta);
  }
  if (rewrap.count > 0)
    std::memcpy(rows.starts + first, rewrap.fresh,
                sizeof(int32_t) * static_cast<size_t>(rewrap.count));
  rows.count = count;
  SysFree(rewrap.fresh);
  return 1;
}

int32_t RowOf(const AreaRows& rows, int32_t offset) {
  int32_t low = 0, high = rows.count - 1;
  while (low < high) {
    const int32_t middle = low + (high - low + 1) / 2;
    if (rows.starts[middle] <= offset) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return low;
}

int32_t RowStart(const AreaRows& rows, int32_t row) { return rows.starts[row]; }

int32_t RowTextEnd(const AreaRows& rows, const AreaText& text, int32_t row) {
  if (row + 1 >= rows.count) return text.length;
  const int32_t next = rows.starts[row + 1];
  return text.bytes[next - 1] == '\n' ? next - 1 : next;
}

int32_t RowLastCaret(const AreaRows& rows, const AreaText& text, int32_t row) {
  if (row + 1 >= rows.count) return text.length;
  const int32_t next = rows.starts[row + 1];
  if (text.bytes[next - 1] == '\n') return next - 1;
  int32_t last = next - 1;
  while (last > rows.starts[row] && (static_cast<uint8_t>(text.bytes[last]) & 0xC0) == 0x80) --last;
  return last;
}

void FreeRows(AreaRows& rows) {
  SysFree(rows.starts);
  rows = {};
}
