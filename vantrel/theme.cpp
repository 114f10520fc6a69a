// The theme in use and what it says, part by part.
#include "vantrel/theme_internal.h"

ThemeRecord Theme;
GfxFont* CalledThemeFonts[ThemeFontCount];
uint32_t ThemeSerial;

uint32_t GetThemeSerial(void) { return ThemeSerial; }

const int32_t BuiltInThemeMetrics[ThemeMetricCount] = {18, 2, 4, 1, 0, 14, 16, 11, 13};

void FreeThemeRecord(ThemeRecord* record) {
  for (int32_t i = 0; i < record->imageCount; ++i) GfxFreeSprite(record->images[i]);
  for (GfxFont* font : record->fonts) {
    if (font != nullptr) GfxFreeFont(font);
  }
  if (record->kept != nullptr) SysFree(record->kept);
  *record = {};
}

const ThemeSlice* GetThemeSlice(int32_t part, int32_t state) {
  if (part < 0 || part >= ThemePartCount || state < 0 || state >= ThemeStateCount) return nullptr;
  const ThemeEntry& entry = Theme.parts[part][state];
  if (entry.given != 0) return &entry.slice;
  const ThemeEntry& normal = Theme.parts[part][ThemeNormal];
  return normal.given != 0 ? &normal.slice : nullptr;
}

int32_t GetThemeMetric(int32_t metric) {
  if (metric < 0 || metric >= ThemeMetricCount) return 0;
  return Theme.metricGiven[metric] != 0 ? Theme.metrics[metric] : BuiltInThemeMetrics[metric];
}

int32_t GetThemeColor(int32_t index, uint32_t* color) {
  if (color == nullptr || index < 0 || index >= ColorCount || Theme.colorGiven[index] == 0)
    return 0;
  *color = Theme.colors[index];
  return 1;
}

GfxFont* GetThemeFont(int32_t which) {
  if (which < 0 || which >= ThemeFontCount) return nullptr;
  return CalledThemeFonts[which] != nullptr ? CalledThemeFonts[which] : Theme.fonts[which];
}
