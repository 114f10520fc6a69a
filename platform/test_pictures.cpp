// Pictures for the test kit: pixels read back from a sprite or the screen,
// and PNG files written and read with their colors exact, through SDL2_image.
// A PNG is made in memory and written as a layout is, beside the old file
// and renamed over it, so that a golden is always the old picture or the new
// one, whole, and a disk that cuts the file short fails the write.
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform_internal.h"

namespace {

// The 32-bit layout whose value is 0x00BBGGRR, the API's own colors.
constexpr Uint32 kApiFormat = SDL_PIXELFORMAT_XBGR8888;

char error[256];

int32_t Fail(const char* what, const char* path) {
  SDL_snprintf(error, sizeof error, "%s %s: %s", what, path ? path : "(null)", SDL_GetError());
  return 0;
}

bool InsideTarget(const GfxSurface* target, int32_t x, int32_t y, int32_t width, int32_t height) {
  return x >= 0 && y >= 0 && width > 0 && height > 0 && int64_t{x} + width <= target->width &&
         int64_t{y} + height <= target->height;
}

// The image as it is stored: no key and no blending, so that converting it
// copies every pixel's color as it is.
SDL_Surface* ExactPixels(SDL_Surface* decoded) {
  SDL_SetColorKey(decoded, SDL_FALSE, 0);
  SDL_SetSurfaceBlendMode(decoded, SDL_BLENDMODE_NONE);
  return SDL_ConvertSurfaceFormat(decoded, kApiFormat, 0);
}

uint32_t* CopyOut(SDL_Surface* image) {
  const size_t rowBytes = static_cast<size_t>(image->w) * sizeof(uint32_t);
  auto* pixels = static_cast<uint32_t*>(SysAlloc(rowBytes * static_cast<size_t>(image->h)));
  if (!pixels || SDL_LockSurface(image) != 0) {
    SysFree(pixels);
    return nullptr;
  }
  for (int y = 0; y < image->h; y++) {
    const auto* row = static_cast<const uint8_t*>(image->pixels) + int64_t{y} * image->pitch;
    uint32_t* to = pixels + int64_t{y} * image->w;
    std::memcpy(to, row, rowBytes);
    for (int x = 0; x < image->w; x++) to[x] &= plat::kColorMask;
  }
  SDL_UnlockSurface(image);
  return pixels;
}

// The bytes of a PNG as SDL2_image writes them, in a block from SysRealloc.
// A failed write fails every one after it: SDL2_image may try a second
// encoder after the first failed, which must not append to the first's bytes.
struct PngBytes {
  char* data = nullptr;
  int64_t size = 0;
  int64_t room = 0;
  bool failed = false;
};

bool Grow(PngBytes& bytes, int64_t needed) {
  if (needed <= bytes.room) return true;
  int64_t room = std::max<int64_t>({needed, bytes.room * 2, 4096});
  auto* grown = static_cast<char*>(SysRealloc(bytes.data, static_cast<size_t>(room)));
  if (!grown) return false;
  bytes.data = grown;
  bytes.room = room;
  return true;
}

size_t SDLCALL PutBytes(SDL_RWops* rw, const void* from, size_t size, size_t count) {
  auto& bytes = *static_cast<PngBytes*>(rw->hidden.unknown.data1);
  const bool overflows = size != 0 && count > static_cast<size_t>(INT64_MAX) / size;
  const int64_t added = overflows ? 0 : static_cast<int64_t>(size * count);
  bytes.failed = bytes.failed || overflows || added > INT64_MAX - bytes.size ||
                 !Grow(bytes, bytes.size + added);
  if (bytes.failed) return 0;
  if (added > 0) std::memcpy(bytes.data + bytes.size, from, static_cast<size_t>(added));
  bytes.size += added;
  return count;
}

Sint64 SDLCALL BytesSize(SDL_RWops* rw) {
  return static_cast<PngBytes*>(rw->hidden.unknown.data1)->size;
}

// Only asking where the end is: the bytes are written in one run.
Sint64 SDLCALL SeekEnd(SDL_RWops* rw, Sint64 offset, int whence) {
  const int64_t size = static_cast<PngBytes*>(rw->hidden.unknown.data1)->size;
  if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return size;
  return SDL_SetError("a PNG in memory is written straight through");
}

size_t SDLCALL NoRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int SDLCALL NoClose(SDL_RWops*) { return 0; }

// The surface as PNG bytes; false, with SDL's error set, on a failure.
bool EncodePng(SDL_Surface* rgb, PngBytes& bytes) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return false;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = BytesSize;
  rw->seek = SeekEnd;
  rw->read = NoRead;
  rw->write = PutBytes;
  rw->close = NoClose;
  rw->hidden.unknown.data1 = &bytes;
  const bool encoded = IMG_SavePNG_RW(rgb, rw, 0) == 0 && !bytes.failed;
  SDL_FreeRW(rw);
  if (bytes.failed) SDL_SetError("out of memory");
  return encoded;
}

}  // namespace

int32_t TestReadPixels(GfxTarget target, int32_t x, int32_t y, int32_t width, int32_t height,
                       uint32_t* pixels) {
  if (!target || !pixels || !InsideTarget(target, x, y, width, height)) return 0;
  if (target == plat::state.screen.back) plat::SettleScreen();
  for (int32_t row = 0; row < height; row++) {
    const uint32_t* from = target->pixels + (int64_t{y} + row) * target->width + x;
    uint32_t* to = pixels + int64_t{row} * width;
    for (int32_t column = 0; column < width; column++) to[column] = plat::SwapRedBlue(from[column]);
  }
  return 1;
}

// The pixels go through a surface that borrows them, converted to the byte
// order of an RGB PNG, which libpng then takes row by row as it is.
int32_t TestWritePng(const char* path, const uint32_t* pixels, int32_t width, int32_t height) {
  if (!path || !pixels || width <= 0 || height <= 0 || int64_t{width} * height > plat::kMaxPixels)
    return Fail("cannot write", path);
  SDL_Surface* borrowed = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width,
                                                             height, 32, width * 4, kApiFormat);
  SDL_Surface* rgb =
      borrowed ? SDL_ConvertSurfaceFormat(borrowed, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
  PngBytes bytes;
  const bool encoded = rgb && EncodePng(rgb, bytes);
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(borrowed);
  const bool written = encoded && SysWriteFileAtomic(path, bytes.data, bytes.size) != 0;
  SysFree(bytes.data);
  if (encoded && !written) SDL_SetError("%s", SysFileError());
  if (!written) return Fail("cannot write", path);
  error[0] = '\0';
  return 1;
}

int32_t TestReadPng(const char* path, uint32_t** pixels, int32_t* width, int32_t* height) {
  if (pixels) *pixels = nullptr;
  if (!path || !pixels || !width || !height) return Fail("cannot read", path);
  SDL_Surface* decoded = plat::DecodeImage(path);
  if (!decoded) return Fail("cannot read", path);
  SDL_Surface* image = ExactPixels(decoded);
  SDL_FreeSurface(decoded);
  if (!image) return Fail("cannot read", path);
  *pixels = CopyOut(image);
  *width = *pixels ? image->w : 0;
  *height = *pixels ? image->h : 0;
  SDL_FreeSurface(image);
  if (!*pixels) {
    SDL_SetError("out of memory");
    return Fail("cannot read", path);
  }
  error[0] = '\0';
  return 1;
}

const char* TestPictureError() { return error; }
