// Image files into sprites. SDL2_image decodes the file; its pixels are
// converted once to 8-bit channels with alpha and then to the sprites' own
// layout, in which 0x000000 is the key GfxDrawSpriteKeyed leaves out.
#include <SDL_image.h>

#include <cstring>

#include "platform_internal.h"

namespace {

// Opaque black as a pixel: one step of blue, the least visible change, so
// that it is no key and still shows as black does.
constexpr uint32_t kNearBlack = 0x000001;

// A pixel less than half opaque is the key; the others drop their alpha.
uint32_t SpritePixel(uint32_t argb) {
  if ((argb >> 24) < 0x80) return 0;
  uint32_t rgb = argb & plat::kColorMask;
  return rgb == 0 ? kNearBlack : rgb;
}

// Pixels as SDL's ARGB8888, the sprites' layout with alpha on top.
GfxSprite SpriteOf(SDL_Surface* image) {
  GfxSprite sprite = GfxCreateSprite(image->w, image->h);
  if (!sprite || SDL_LockSurface(image) != 0) {
    GfxFreeSprite(sprite);
    return nullptr;
  }
  for (int32_t y = 0; y < image->h; y++) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(image->pixels) +
                                                        int64_t{y} * image->pitch);
    uint32_t* to = sprite->pixels + int64_t{y} * image->w;
    for (int32_t x = 0; x < image->w; x++) to[x] = SpritePixel(row[x]);
  }
  SDL_UnlockSurface(image);
  return sprite;
}

}  // namespace

namespace plat {

// The file's extension names its format to SDL2_image as IMG_Load's does,
// for the formats that have no mark of their own (TGA).
SDL_Surface* DecodeImage(const char* path) {
  SDL_RWops* stream = OpenPlainFile(path);
  if (!stream) {
    SDL_SetError("no regular file there");
    return nullptr;
  }
  const char* dot = std::strrchr(path, '.');
  SDL_Surface* decoded = nullptr;
  if (ImageSizeFits(stream))
    decoded = IMG_LoadTyped_RW(stream, 0, dot ? dot + 1 : nullptr);
  else
    SDL_SetError("the picture is larger than a sprite can be, or cut short");
  SDL_RWclose(stream);
  if (decoded && int64_t{decoded->w} * decoded->h > kMaxPixels) {
    SDL_FreeSurface(decoded);
    SDL_SetError("the picture is larger than a sprite can be");
    return nullptr;
  }
  return decoded;
}

}  // namespace plat

GfxSprite GfxLoadImage(const char* path) {
  SDL_Surface* decoded = plat::DecodeImage(path);
  if (!decoded) return nullptr;
  // A color key or a palette's transparent entry becomes alpha on the way.
  SDL_Surface* image = SDL_ConvertSurfaceFormat(decoded, plat::kSurfaceAlphaFormat, 0);
  SDL_FreeSurface(decoded);
  if (!image) return nullptr;
  GfxSprite sprite = SpriteOf(image);
  SDL_FreeSurface(image);
  return sprite;
}
