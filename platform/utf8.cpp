// UTF-8 decoding for every string the layer draws or measures, and for the
// text a program's fields take. A sequence that is not well formed (a stray
// or truncated byte, an overlong form, a surrogate, a code point past
// U+10FFFF) reads as U+FFFD and takes up its longest well-formed beginning,
// at least one byte, so that what follows it reads as it would alone. The
// NUL is no continuation byte: it ends every sequence, and no byte past it,
// or past the bytes there are, is read.
#include "platform_internal.h"

namespace {

// What a lead byte says: its payload bits, the bytes that follow it and the
// range the first of them must lie in, which rules out overlong forms,
// surrogates and code points past U+10FFFF.
struct Lead {
  uint8_t bits;
  int follow;  // -1: no character starts with the byte
  uint8_t low, high;
};

Lead LeadOf(uint8_t byte) {
  if (byte < 0x80) return {0x7F, 0, 0, 0};
  if (byte < 0xC2) return {0, -1, 0, 0};
  if (byte < 0xE0) return {0x1F, 1, 0x80, 0xBF};
  if (byte == 0xE0) return {0x0F, 2, 0xA0, 0xBF};
  if (byte == 0xED) return {0x0F, 2, 0x80, 0x9F};
  if (byte < 0xF0) return {0x0F, 2, 0x80, 0xBF};
  if (byte == 0xF0) return {0x07, 3, 0x90, 0xBF};
  if (byte < 0xF4) return {0x07, 3, 0x80, 0xBF};
  if (byte == 0xF4) return {0x07, 3, 0x80, 0x8F};
  return {0, -1, 0, 0};
}

}  // namespace

namespace plat {

uint32_t NextCodePoint(const char* text, size_t available, size_t& length) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  const Lead lead = LeadOf(bytes[0]);
  length = 1;
  if (lead.follow < 0) return kReplacementCharacter;
  uint32_t code = bytes[0] & lead.bits;
  for (int i = 1; i <= lead.follow; i++) {
    const uint8_t low = i == 1 ? lead.low : 0x80, high = i == 1 ? lead.high : 0xBF;
    if (static_cast<size_t>(i) >= available || bytes[i] < low || bytes[i] > high)
      return kReplacementCharacter;
    code = code << 6 | (bytes[i] & 0x3F);
    length = static_cast<size_t>(i) + 1;
  }
  return code;
}

}  // namespace plat

uint32_t GfxNextCodePoint(const char* text, int32_t bytes, int32_t* length) {
  if (length != nullptr) *length = 0;
  if (text == nullptr || bytes <= 0 || length == nullptr) return 0;
  size_t taken = 0;
  const uint32_t code = plat::NextCodePoint(text, static_cast<size_t>(bytes), taken);
  *length = static_cast<int32_t>(taken);
  return code;
}
