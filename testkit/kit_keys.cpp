// The keyboard as a person uses it: keys tapped and held, and typed text in
// the pieces a desktop sends.
#include <cstring>

#include "platform/platform_testing.h"
#include "testkit/kit_internal.h"

namespace {

constexpr size_t PieceBytes = 31;       // the most one desktop text event holds
constexpr size_t FrameTextBytes = 255;  // the most typed text one frame takes

bool CanPress(int32_t scanCode) {
  if (!kit::CanAct()) return false;
  if (TestKeyKnown(scanCode) != 0) return true;
  kit::Fail("0x%X is no scan code the platform knows", static_cast<unsigned>(scanCode));
  return false;
}

// The bytes of the longest run of whole characters at text that fits a
// piece; a malformed sequence counts as the bytes the drawing reads it as.
size_t PieceAt(const char* text, size_t left) {
  size_t bytes = 0;
  while (bytes < left) {
    int32_t length = 0;
    const size_t available = left - bytes < 8 ? left - bytes : 8;
    GfxNextCodePoint(text + bytes, static_cast<int32_t>(available), &length);
    if (bytes + static_cast<size_t>(length) > PieceBytes) break;
    bytes += static_cast<size_t>(length);
  }
  return bytes;
}

void SendPiece(const char* text, size_t bytes) {
  char piece[PieceBytes + 1];
  std::memcpy(piece, text, bytes);
  piece[bytes] = '\0';
  TestText(piece);
}

}  // namespace

int32_t TestKitKeyDown(int32_t scanCode) {
  if (!CanPress(scanCode)) return 0;
  TestKey(scanCode, 1);
  return kit::Frames(1);
}

int32_t TestKitKeyUp(int32_t scanCode) {
  if (!CanPress(scanCode)) return 0;
  TestKey(scanCode, 0);
  return kit::Frames(1);
}

int32_t TestKitTapKey(int32_t scanCode) {
  if (!CanPress(scanCode)) return 0;
  TestKey(scanCode, 1);
  TestKey(scanCode, 0);
  return kit::Frames(1);
}

int32_t TestKitHoldKey(int32_t scanCode, int32_t repeats) {
  if (!CanPress(scanCode)) return 0;
  if (repeats < 0) return kit::Fail("%d repeats cannot be made", repeats);
  TestKey(scanCode, 1);
  if (kit::Frames(1) == 0) return 0;
  for (int32_t i = 0; i < repeats; ++i) {
    TestKeyRepeat(scanCode);
    if (kit::Frames(1) == 0) return 0;
  }
  TestKey(scanCode, 0);
  return kit::Frames(1);
}

int32_t TestKitType(const char* text) {
  if (!kit::CanAct()) return 0;
  if (text == nullptr) return kit::Fail("no text to type: null");
  const size_t total = std::strlen(text);
  size_t inFrame = 0;
  for (size_t at = 0; at < total;) {
    const size_t bytes = PieceAt(text + at, total - at);
    if (inFrame + bytes > FrameTextBytes) {
      if (kit::Frames(1) == 0) return 0;
      inFrame = 0;
    }
    SendPiece(text + at, bytes);
    inFrame += bytes;
    at += bytes;
  }
  return kit::Frames(1);
}
