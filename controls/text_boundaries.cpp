// Character and word boundaries in text that is valid UTF-8. Every byte of a
// character from U+0080 up is 0x80 or more, and such characters count as word
// characters, so word runs can be scanned byte by byte and still end on
// character boundaries.
#include "controls/text_edit_internal.h"

namespace textedit {
namespace {

bool IsContinuation(char byte) { return (static_cast<uint8_t>(byte) & 0xC0) == 0x80; }

}  // namespace

bool IsWordByte(char byte) {
  const auto b = static_cast<uint8_t>(byte);
  return b >= 0x80 || (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

int32_t PreviousCharacter(const char* text, int32_t at) {
  if (at <= 0) return 0;
  do at--;
  while (at > 0 && IsContinuation(text[at]));
  return at;
}

int32_t NextCharacter(const char* text, int32_t length, int32_t at) {
  if (at >= length) return length;
  do at++;
  while (at < length && IsContinuation(text[at]));
  return at;
}

int32_t PreviousWordStart(const char* text, int32_t at) {
  while (at > 0 && !IsWordByte(text[at - 1])) at--;
  while (at > 0 && IsWordByte(text[at - 1])) at--;
  return at;
}

int32_t NextWordStart(const char* text, int32_t length, int32_t at) {
  while (at < length && IsWordByte(text[at])) at++;
  while (at < length && !IsWordByte(text[at])) at++;
  return at;
}

int32_t CountCharacters(const char* text, int32_t bytes) {
  int32_t count = 0;
  for (int32_t i = 0; i < bytes; i++) count += !IsContinuation(text[i]);
  return count;
}

}  // namespace textedit
