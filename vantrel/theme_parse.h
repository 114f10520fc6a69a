// A theme file's text as read, before its images and fonts are: the record
// it fills and what is left to load and check against the files. Only the
// library and its tests include this header.
#pragma once

#include <cstdint>

#include "textfile/text_lines.h"
#include "vantrel/theme_internal.h"

// Bounds on what a theme may hold, so that no file can make a load take
// unbounded time or memory.
constexpr int64_t MaxThemeBytes = int64_t{1} << 20;
constexpr int32_t MaxThemeLineBytes = 1024;
constexpr int32_t MaxThemeNameBytes = 32;
// The largest border or padding.
constexpr int32_t MaxThemeSide = 4096;
// The longest path a theme names or a load builds from it.
constexpr int32_t MaxThemePathBytes = 4096;

// Where a theme could not be read: its line (0 when the text or a file as a
// whole is wrong) and why.
using ThemeError = TextError;

// An [image NAME] section: the file to read and the line that names it.
struct ThemeImageName {
  char name[MaxThemeNameBytes + 1];
  char file[MaxThemeLineBytes + 1];
  int32_t fileLine;
};

// A [font NAME] section.
struct ThemeFontName {
  int32_t given;
  int32_t named;  // file is a fontconfig name, not a path
  char file[MaxThemeLineBytes + 1];
  int32_t fileLine;
  int32_t size;
};

// What a part's slice still needs from its image: the image's name and the
// lines to blame when it is not there or the rectangle or borders do not fit.
struct ThemeSliceRef {
  char image[MaxThemeNameBytes + 1];  // "" for none
  int32_t imageLine, rectLine, bordersLine;
};

struct ThemeParse {
  ThemeRecord record;  // the slices without their images yet, the metrics, colors and kept keys
  ThemeImageName images[ThemeMaxImages];
  int32_t imageCount;
  ThemeFontName fonts[ThemeFontCount];
  ThemeSliceRef refs[ThemePartCount][ThemeStateCount];
};

// Reads a theme text into a zeroed parse; false, with the error set, when a
// line is wrong. The record may own kept keys either way.
bool ParseTheme(const char* text, int64_t size, ThemeParse& parse, ThemeError& error);

// ---- Values (theme_values.cpp) ----------------------------------------------------
// 1 to MaxThemeNameBytes of A-Z a-z 0-9 _ -: an image's name.
bool IsThemeName(TextSpan span);
// #RRGGBB into out as 0x00BBGGRR.
bool ReadThemeColor(TextSpan span, uint32_t& out);
// x y width height: whole numbers from 0, width and height from 1.
bool ReadThemeRect(TextSpan span, int32_t (&rect)[4]);
// One number from 0 to MaxThemeSide for all four sides, or left top right bottom.
bool ReadThemeSides(TextSpan span, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom);
// The index of span among count words, or -1.
int32_t FindThemeWord(TextSpan span, const char* const* words, int32_t count);
