// The pieces of a text file's lines that every text file of the library shares.
#include "textfile/text_lines.h"

#include <cstdio>
#include <cstring>

bool NextLine(TextLines& lines, TextSpan& line) {
  if (lines.at >= lines.size) return false;
  const char* start = lines.text + lines.at;
  const auto* end = static_cast<const char*>(std::memchr(start, '\n', lines.size - lines.at));
  const int64_t length = end != nullptr ? end - start : lines.size - lines.at;
  lines.at += length + (end != nullptr ? 1 : 0);
  ++lines.line;
  line = {start, static_cast<int32_t>(length)};
  if (line.size > 0 && line.bytes[line.size - 1] == '\r') --line.size;
  return true;
}

bool Is(TextSpan span, const char* word) {
  return static_cast<size_t>(span.size) == std::strlen(word) &&
         std::memcmp(span.bytes, word, static_cast<size_t>(span.size)) == 0;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

TextSpan Trim(TextSpan span) {
  while (span.size > 0 && IsBlank(span.bytes[0])) ++span.bytes, --span.size;
  while (span.size > 0 && IsBlank(span.bytes[span.size - 1])) --span.size;
  return span;
}

static bool IsKeyCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.';
}

bool IsKey(TextSpan key) {
  if (key.size == 0) return false;
  for (int32_t i = 0; i < key.size; ++i) {
    if (!IsKeyCharacter(key.bytes[i])) return false;
  }
  return true;
}

// At most 10 digits are read, so no value overflows on the way.
bool ReadInteger(TextSpan span, int64_t low, int64_t high, int32_t& out) {
  int32_t i = 0;
  const bool negative = span.size > 0 && span.bytes[0] == '-';
  if (span.size > 0 && (span.bytes[0] == '-' || span.bytes[0] == '+')) i = 1;
  if (i == span.size || span.size - i > 10) return false;
  int64_t value = 0;
  for (; i < span.size; ++i) {
    const char c = span.bytes[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  if (value < low || value > high) return false;
  out = static_cast<int32_t>(value);
  return true;
}

TextSpan FirstWord(TextSpan span, TextSpan& rest) {
  span = Trim(span);
  int32_t length = 0;
  while (length < span.size && !IsBlank(span.bytes[length])) ++length;
  rest = Trim({span.bytes + length, span.size - length});
  return {span.bytes, length};
}

void SetTextError(TextError& error, int32_t line, const char* format, va_list args) {
  error.line = line;
  const int prefix = line > 0 ? std::snprintf(error.text, sizeof error.text, "line %d: ", line) : 0;
  std::vsnprintf(error.text + prefix, sizeof error.text - static_cast<size_t>(prefix), format,
                 args);
}
