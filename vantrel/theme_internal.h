// The theme in use, as the loader fills it and the painters read it. Only
// the library and its tests include this header.
#pragma once

#include <cstdint>

#include "vantrel/theme.h"
#include "vantrel/vantrel_internal.h"

constexpr int32_t ThemeMaxImages = 64;

// A part's slice in one state, and whether the theme gave it.
struct ThemeEntry {
  int32_t given;
  ThemeSlice slice;
};

// Everything a theme file says. All zero is the built-in look: no slice, no
// metric, no color, no font given.
struct ThemeRecord {
  ThemeEntry parts[ThemePartCount][ThemeStateCount];
  int32_t metricGiven[ThemeMetricCount];
  int32_t metrics[ThemeMetricCount];
  int32_t colorGiven[ColorCount];
  uint32_t colors[ColorCount];
  GfxSprite images[ThemeMaxImages];  // owned; the slices point into them
  int32_t imageCount;
  GfxFont* fonts[ThemeFontCount];  // owned; null where the theme names none
  // The keys the library does not know, for GetThemeValue: "section\0key\0value\0"
  // one after another, keptBytes in all; owned.
  char* kept;
  int32_t keptBytes;
};

// The changes of the look applied so far, as GetThemeSerial tells them.
extern uint32_t ThemeSerial;

// The theme in use, and the fonts SetThemeFont set over it (owned).
extern ThemeRecord Theme;
extern GfxFont* CalledThemeFonts[ThemeFontCount];

// The built-in value of each metric.
extern const int32_t BuiltInThemeMetrics[ThemeMetricCount];

// Frees what a record owns and zeroes it.
void FreeThemeRecord(ThemeRecord* record);
// After the theme in use changed: every window takes the new frame width
// and title bar height (its client size and top-left corner stay, its outer
// size follows) and is painted anew, frame, title bar, client and controls.
// 0 when a window's new picture cannot be made: then every window keeps the
// frame width and title bar height it had, painted in the theme's look.
int32_t ApplyTheme();
// A change of the look repaints every window, and a paint handler may try to
// change it again; that one is refused rather than freeing what the painting
// reads.
extern bool LookChanging;
// Every window's picture made anew at a scale of quarters / 4, frame, title
// bar, client and controls painted again, the cursors too; 0, changing
// nothing, when a picture cannot be made at that scale.
int32_t ApplyUiQuarters(int32_t quarters);
// Frees the theme in use and the fonts set over it and forgets the last
// load's error: the built-in look, as at start-up. Calls nothing when there
// is nothing to free, so it can run before the platform is up.
void EndTheme();
