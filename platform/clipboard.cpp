// The desktop's clipboard, as UTF-8 text. SDL keeps it itself where the video
// driver has none (the dummy driver), so it works headless too.
#include <cstring>

#include "platform_internal.h"

namespace {

// The bytes of the whole characters of text that fit in room bytes.
size_t WholeCharacters(const char* text, size_t room) {
  size_t used = 0;
  while (text[used] != '\0') {
    size_t length = 0;
    plat::NextCodePoint(text + used, SIZE_MAX, length);
    if (length > room - used) break;
    used += length;
  }
  return used;
}

}  // namespace

int32_t SysSetClipboardText(const char* text) {
  if (!text || !SDL_WasInit(SDL_INIT_VIDEO)) return 0;
  return SDL_SetClipboardText(text) == 0 ? 1 : 0;
}

int32_t SysGetClipboardText(char* buffer, int32_t size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
  char* text = SDL_GetClipboardText();  // "" when there is none; null without memory
  if (!text) return 0;
  size_t bytes = WholeCharacters(text, static_cast<size_t>(size) - 1);
  std::memcpy(buffer, text, bytes);
  buffer[bytes] = '\0';
  SDL_free(text);
  return static_cast<int32_t>(bytes);
}
