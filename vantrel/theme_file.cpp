// Reading a theme file. (Being written: loads refuse everything for now.)
#include "vantrel/theme_internal.h"

int32_t LoadTheme(const char* path) {
  (void)path;
  return 0;
}

int32_t LoadThemeFromBuffer(const char* text, int32_t size, const char* folder) {
  (void)text;
  (void)size;
  (void)folder;
  return 0;
}

int32_t ResetTheme(void) {
  FreeThemeRecord(&Theme);
  ApplyTheme();
  return 1;
}

const char* GetThemeError(void) { return ""; }
int32_t GetThemeErrorLine(void) { return 0; }

const char* GetThemeValue(const char* section, const char* key) {
  (void)section;
  (void)key;
  return nullptr;
}

int32_t SetThemeFont(int32_t which, const char* path, int32_t pixelSize) {
  (void)which;
  (void)path;
  (void)pixelSize;
  return 0;
}
