// The size an image file claims, read from its header before anything is
// decoded: a decoder allocates the whole picture the header asks for before
// it reads a pixel, so a small file that claims a huge picture would take
// gigabytes (or overflow the decoder's own sums) on its way to failing.
// PNG, BMP, GIF, JPEG and QOI are read here; a PNG's chunks are also
// followed to its end, so that a cut file fails before any decoding. Other
// formats are decoded and measured afterwards.
#include <cstring>

#include "platform_internal.h"

namespace {

constexpr int kJpegMarkers = 4096;  // more segments before the frame header than any real file
constexpr int kGifBlocks = 65536;   // likewise extension blocks before the first image

// The verdict on a file: its format's header was read (known), and then
// whether it stays within what a sprite can hold.
struct Verdict {
  bool known;
  bool fits;
};

constexpr Verdict kUnknown{false, true};
constexpr Verdict kRefused{true, false};

bool Read(SDL_RWops* s, void* to, size_t bytes) { return SDL_RWread(s, to, 1, bytes) == bytes; }
bool Skip(SDL_RWops* s, Sint64 bytes) { return SDL_RWseek(s, bytes, RW_SEEK_CUR) >= 0; }
uint32_t Big32(const uint8_t* b) {
  return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3];
}
uint32_t Big16(const uint8_t* b) { return uint32_t{b[0]} << 8 | b[1]; }
uint32_t Little16(const uint8_t* b) { return b[0] | uint32_t{b[1]} << 8; }
uint32_t Little32(const uint8_t* b) { return Little16(b) | Little16(b + 2) << 16; }

Verdict Sized(int64_t width, int64_t height) {
  return {true, width > 0 && height > 0 && width * height <= plat::kMaxPixels};
}

// The header's size, then every chunk whole inside the file up to IEND.
Verdict PngVerdict(SDL_RWops* s, Sint64 fileBytes) {
  uint8_t head[8 + 8 + 8];
  if (!Read(s, head, sizeof head) || std::memcmp(head, "\x89PNG\r\n\x1A\n", 8) != 0)
    return kUnknown;
  if (std::memcmp(head + 12, "IHDR", 4) != 0) return kRefused;
  const Verdict size = Sized(Big32(head + 16), Big32(head + 20));
  if (!size.fits) return size;
  for (Sint64 at = 8; at + 12 <= fileBytes;) {
    uint8_t chunk[8];
    if (SDL_RWseek(s, at, RW_SEEK_SET) < 0 || !Read(s, chunk, sizeof chunk)) return kRefused;
    const uint32_t length = Big32(chunk);
    if (length > 0x7FFFFFFFu) return kRefused;
    if (std::memcmp(chunk + 4, "IEND", 4) == 0) return size;
    at += 12 + int64_t{length};
  }
  return kRefused;  // cut before its end
}

// The info header's width and height; a negative height is a picture stored
// top down.
Verdict BmpVerdict(SDL_RWops* s) {
  uint8_t head[14 + 12];
  if (!Read(s, head, sizeof head) || head[0] != 'B' || head[1] != 'M') return kUnknown;
  if (Little32(head + 14) == 12) return Sized(Little16(head + 18), Little16(head + 20));
  const auto height = static_cast<int32_t>(Little32(head + 22));
  return Sized(static_cast<int32_t>(Little32(head + 18)),
               height < 0 ? -int64_t{height} : int64_t{height});
}

// Skips a GIF's data sub-blocks up to the empty one that ends them.
bool SkipSubBlocks(SDL_RWops* s) {
  for (int i = 0; i < kGifBlocks; i++) {
    uint8_t size = 0;
    if (!Read(s, &size, 1)) return false;
    if (size == 0) return true;
    if (!Skip(s, size)) return false;
  }
  return false;
}

// The logical screen, and the first image, which is what is decoded.
Verdict GifVerdict(SDL_RWops* s) {
  uint8_t head[13];
  if (!Read(s, head, sizeof head) ||
      (std::memcmp(head, "GIF87a", 6) != 0 && std::memcmp(head, "GIF89a", 6) != 0))
    return kUnknown;
  if (!Sized(Little16(head + 6), Little16(head + 8)).fits) return kRefused;
  if ((head[10] & 0x80) && !Skip(s, 3 * (2 << (head[10] & 7)))) return kRefused;
  for (int i = 0; i < kGifBlocks; i++) {
    uint8_t kind = 0;
    if (!Read(s, &kind, 1)) return kRefused;
    if (kind == 0x2C) {
      uint8_t image[9];
      if (!Read(s, image, sizeof image)) return kRefused;
      return Sized(Little16(image + 4), Little16(image + 6));
    }
    if (kind != 0x21 || !Skip(s, 1) || !SkipSubBlocks(s)) return kRefused;
  }
  return kRefused;
}

bool IsJpegFrame(uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The next marker's code, past the fill bytes that may stand before it.
bool NextMarker(SDL_RWops* s, uint8_t& code) {
  uint8_t byte = 0;
  if (!Read(s, &byte, 1) || byte != 0xFF) return false;
  for (int i = 0; i < kJpegMarkers && byte == 0xFF; i++)
    if (!Read(s, &byte, 1)) return false;
  code = byte;
  return code != 0xFF;
}

bool IsStandalone(uint8_t code) { return code == 0x01 || (code >= 0xD0 && code <= 0xD7); }

// The frame header, found by walking the segments before it.
Verdict JpegVerdict(SDL_RWops* s) {
  uint8_t start[2];
  if (!Read(s, start, sizeof start) || start[0] != 0xFF || start[1] != 0xD8) return kUnknown;
  for (int i = 0; i < kJpegMarkers; i++) {
    uint8_t code = 0, length[2];
    if (!NextMarker(s, code)) return kRefused;
    if (IsStandalone(code)) continue;
    if (!Read(s, length, sizeof length) || Big16(length) < 2) return kRefused;
    if (IsJpegFrame(code)) {
      uint8_t frame[5];
      if (!Read(s, frame, sizeof frame)) return kRefused;
      return Sized(Big16(frame + 3), Big16(frame + 1));
    }
    if (!Skip(s, Big16(length) - 2)) return kRefused;
  }
  return kRefused;
}

Verdict QoiVerdict(SDL_RWops* s) {
  uint8_t head[12];
  if (!Read(s, head, sizeof head) || std::memcmp(head, "qoif", 4) != 0) return kUnknown;
  return Sized(Big32(head + 4), Big32(head + 8));
}

}  // namespace

namespace plat {

bool ImageSizeFits(SDL_RWops* stream) {
  const Sint64 start = SDL_RWtell(stream), fileBytes = SDL_RWsize(stream);
  if (start < 0 || fileBytes < 0) return false;
  Verdict verdict = kUnknown;
  using Reader = Verdict (*)(SDL_RWops*);
  const Reader readers[] = {BmpVerdict, GifVerdict, JpegVerdict, QoiVerdict};
  if (SDL_RWseek(stream, start, RW_SEEK_SET) >= 0) verdict = PngVerdict(stream, fileBytes);
  for (Reader read : readers)
    if (!verdict.known && SDL_RWseek(stream, start, RW_SEEK_SET) >= 0) verdict = read(stream);
  return SDL_RWseek(stream, start, RW_SEEK_SET) >= 0 && verdict.fits;
}

}  // namespace plat
