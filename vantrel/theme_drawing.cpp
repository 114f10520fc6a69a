// Drawing a theme's slices. (Being written: only the fill for now.)
#include "vantrel/theme_internal.h"

int32_t DrawThemeSlice(const ThemeSlice* slice, int32_t x, int32_t y, int32_t width,
                       int32_t height) {
  if (slice == nullptr || width <= 0 || height <= 0) return 0;
  if (slice->hasFill != 0) GfxFillRect(x, y, width, height, slice->fill);
  return 1;
}
