// The folder where a program keeps the player's own files: SDL's preference
// folder, under the desktop's usual place ($XDG_DATA_HOME or ~/.local/share).
#include <cstring>

#include "platform_internal.h"

int32_t SysUserFolder(const char* organization, const char* application, char* buffer,
                      int32_t size) {
  if (!organization || !application || !buffer || size <= 0) return 0;
  buffer[0] = '\0';
  char* folder = SDL_GetPrefPath(organization, application);
  if (!folder) return 0;
  const size_t bytes = std::strlen(folder);
  const bool fits = bytes < static_cast<size_t>(size);
  if (fits) std::memcpy(buffer, folder, bytes + 1);
  SDL_free(folder);
  return fits ? static_cast<int32_t>(bytes) : 0;
}
