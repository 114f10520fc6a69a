// The platform's reading of malformed UTF-8, the one its drawing uses, so a
// field holds what it showed, over a counted run of bytes that may hold NULs.
#include "controls/text_clean.h"

#include <string.h>

#include "vantrel/platform.h"

namespace {

constexpr uint32_t kReplacementCode = 0xFFFD;
constexpr char kReplacement[] = "\xEF\xBF\xBD";

bool IsControl(uint8_t byte) { return byte < 0x20 || byte == 0x7F; }

// The bytes of the sequence at in, of which avail are there; well says
// whether they make a whole character (U+FFFD written out counts as one).
int32_t SequenceLength(const char* in, int32_t avail, bool& well) {
  int32_t length = 0;
  const uint32_t code = GfxNextCodePoint(in, avail, &length);
  well = code != kReplacementCode || (length == 3 && memcmp(in, kReplacement, 3) == 0);
  return length;
}

}  // namespace

// CleanText that also tells how many bytes of in it took.
static int32_t CleanRun(const char* in, int32_t bytes, char* out, int32_t outRoom,
                        int32_t maxCodePoints, int32_t* taken) {
  const auto* s = reinterpret_cast<const uint8_t*>(in);
  int32_t written = 0, count = 0, i = 0;
  while (i < bytes && count < maxCodePoints) {
    bool well = false;
    const int32_t n = SequenceLength(in + i, bytes - i, well);
    const char* piece = well ? in + i : kReplacement;
    const int32_t size = well ? n : 3;
    const bool control = n == 1 && IsControl(s[i]);
    if (control) {
      i += n;
      continue;
    }
    if (written + size > outRoom) break;
    i += n;
    memcpy(out + written, piece, static_cast<size_t>(size));
    written += size;
    count++;
  }
  *taken = i;
  return written;
}

int32_t CleanText(const char* in, int32_t bytes, char* out, int32_t outRoom,
                  int32_t maxCodePoints) {
  int32_t taken = 0;
  return CleanRun(in, bytes, out, outRoom, maxCodePoints, &taken);
}

int32_t CleanLines(const char* in, int32_t bytes, char* out, int32_t outRoom) {
  int32_t written = 0;
  for (int32_t i = 0; i < bytes;) {
    int32_t end = i;
    while (end < bytes && in[end] != '\n' && in[end] != '\r' && in[end] != '\t') ++end;
    int32_t taken = 0;
    written += CleanRun(in + i, end - i, out + written, outRoom - written, INT32_MAX, &taken);
    // A piece cut short by the room, or no room for the line's end: the text ends there.
    if (end == bytes || taken < end - i || written == outRoom) break;
    if (in[end] == '\r' && end + 1 < bytes && in[end + 1] == '\n') ++end;
    out[written++] = in[end] == '\t' ? ' ' : '\n';
    i = end + 1;
  }
  return written;
}
