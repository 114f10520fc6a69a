// The values of a theme's keys: names, colors, numbers and sides.
#include "vantrel/theme_parse.h"

namespace {

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// Up to count numbers in [low, high] parted by blanks; how many were read,
// or -1 when one is no such number or more follow.
int32_t ReadIntegers(TextSpan span, int64_t low, int64_t high, int32_t* out, int32_t count) {
  TextSpan rest = Trim(span);
  int32_t read = 0;
  while (rest.size > 0) {
    if (read == count) return -1;
    const TextSpan word = FirstWord(rest, rest);
    if (!ReadInteger(word, low, high, out[read])) return -1;
    ++read;
  }
  return read;
}

int32_t HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool IsThemeName(TextSpan span) {
  if (span.size == 0 || span.size > MaxThemeNameBytes) return false;
  for (int32_t i = 0; i < span.size; ++i) {
    if (!IsNameCharacter(span.bytes[i])) return false;
  }
  return true;
}

bool ReadThemeColor(TextSpan span, uint32_t& out) {
  if (span.size != 7 || span.bytes[0] != '#') return false;
  uint32_t channels[3];
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t high = HexDigit(span.bytes[1 + 2 * i]);
    const int32_t low = HexDigit(span.bytes[2 + 2 * i]);
    if (high < 0 || low < 0) return false;
    channels[i] = static_cast<uint32_t>(high * 16 + low);
  }
  out = channels[0] | channels[1] << 8 | channels[2] << 16;
  return true;
}

bool ReadThemeRect(TextSpan span, int32_t (&rect)[4]) {
  return ReadIntegers(span, 0, INT32_MAX, rect, 4) == 4 && rect[2] >= 1 && rect[3] >= 1;
}

bool ReadThemeSides(TextSpan span, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  int32_t sides[4];
  const int32_t read = ReadIntegers(span, 0, MaxThemeSide, sides, 4);
  if (read != 1 && read != 4) return false;
  if (read == 1) sides[1] = sides[2] = sides[3] = sides[0];
  *left = sides[0], *top = sides[1], *right = sides[2], *bottom = sides[3];
  return true;
}

int32_t FindThemeWord(TextSpan span, const char* const* words, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    if (Is(span, words[i])) return i;
  }
  return -1;
}
