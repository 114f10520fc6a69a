// A game's own look: a theme file names images cut in nine, colors, fonts
// and metrics for the window frames, title bars and every control. A part
// the theme leaves out keeps the built-in look, and a program that loads no
// theme sees the built-in look everywhere.
#pragma once

#include <stdint.h>

#include "vantrel/platform.h"
#include "vantrel/vantrel.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

// ---- Parts and states ---------------------------------------------------------------
// What a theme can dress; the names in brackets are the file's.
enum {
  ThemeFrame = 0,           // [part frame] the window's outer rectangle, under the bar and client
  ThemeTitleBar = 1,        // [part title_bar]
  ThemeCloseBox = 2,        // [part close_box]
  ThemeClient = 3,          // [part client] the client area's background
  ThemeButton = 4,          // [part button]
  ThemeCheckBox = 5,        // [part check_box] the box beside the caption
  ThemeRadioButton = 6,     // [part radio_button] the circle beside the caption
  ThemeLabel = 7,           // [part label] text only: its text color
  ThemeTextField = 8,       // [part text_field]
  ThemeListBox = 9,         // [part list_box] the box
  ThemeListItem = 10,       // [part list_item] a row of a list, a combo's list
  ThemeTextView = 11,       // [part text_view]
  ThemeSliderTrack = 12,    // [part slider_track]
  ThemeSliderThumb = 13,    // [part slider_thumb]
  ThemeScrollTrack = 14,    // [part scroll_track]
  ThemeScrollThumb = 15,    // [part scroll_thumb]
  ThemeScrollArrow = 16,    // [part scroll_arrow] the buttons at the ends
  ThemeProgressTrack = 17,  // [part progress_track]
  ThemeProgressBar = 18,    // [part progress_bar] the filled part
  ThemeComboBox = 19,       // [part combo_box]
  ThemeMenuBar = 20,        // [part menu_bar]
  ThemeMenu = 21,           // [part menu] a popup's box: menus, a combo's list
  ThemeMenuItem = 22,       // [part menu_item] a menu's row, a menu bar's title
  ThemeTooltip = 23,        // [part tooltip]
  ThemeFocusRing = 24,      // [part focus_ring] drawn over the focused control
  ThemeCaret = 25,          // [part caret]
  ThemeSelection = 26,      // [part selection] selected text and items
  ThemeDropTarget = 27,     // [part drop_target] the frame of a target taking a carried item
  ThemePartCount = 28,
};
// A part's states; a state the theme leaves out takes the part's normal one.
enum {
  ThemeNormal = 0,    // normal
  ThemeHot = 1,       // hot: under the mouse
  ThemePressed = 2,   // pressed
  ThemeDisabled = 3,  // disabled
  ThemeFocused = 4,   // focused
  ThemeChecked = 5,   // checked: a check box or radio button on, a list's chosen row
  ThemeInactive = 6,  // inactive: a frame, title bar or close box of a window not active
  ThemeStateCount = 7,
};
// How the edges and the middle of a slice fill their room.
enum { ThemeStretch = 0, ThemeTile = 1, ThemeHollow = 2 /* the middle only: left out */ };

// A part in a state: a rectangle of an image cut in nine by its borders (the
// corners kept as they are, the edges and the middle stretched or tiled),
// a fill under it or alone, its text color and where its content lies.
typedef struct ThemeSlice {
  GfxSprite image;                   // null for none: the fill alone
  int32_t x, y, width, height;       // the rectangle in the image
  int32_t left, top, right, bottom;  // the borders, in the image's pixels
  int32_t edges;                     // ThemeStretch or ThemeTile
  int32_t middle;                    // ThemeStretch, ThemeTile or ThemeHollow
  int32_t smooth;                    // nonzero samples smoothly when scaled, else nearest
  int32_t hasFill;
  uint32_t fill;  // 0x00BBGGRR, drawn first over the whole rectangle
  int32_t hasText;
  uint32_t text;                                 // the text color on the part
  int32_t padLeft, padTop, padRight, padBottom;  // from the rectangle's sides to its content
} ThemeSlice;

// ---- Metrics and fonts --------------------------------------------------------------
// Sizes in unscaled pixels; the built-in value where the theme gives none.
enum {
  ThemeTitleBarHeight = 0,    // [window] title_bar_height, 18 built in
  ThemeFrameWidth = 1,        // [window] frame_width, 2
  ThemeCaptionX = 2,          // [window] caption_x: from the bar's left to the caption, 4
  ThemeCaptionY = 3,          // [window] caption_y: from the bar's top, 1
  ThemeCaptionAlign = 4,      // [window] caption_align: left 0, center 1, right 2
  ThemeCloseBoxSize = 5,      // [window] close_box_size, 14
  ThemeScrollBarWidth = 6,    // [controls] scroll_bar_width: of a list's or view's own bar, 16
  ThemeSliderThumbWidth = 7,  // [controls] slider_thumb_width, 11
  ThemeCheckSize = 8,         // [controls] check_size: a check box's box, a radio's circle, 13
  ThemeMetricCount = 9,
};
enum { ThemeFontCaption = 0, ThemeFontControls = 1, ThemeFontFields = 2, ThemeFontCount = 3 };

// ---- Loading ------------------------------------------------------------------------
// Reads a theme file and applies it whole: every window's frame, title bar
// and controls are painted anew at once, and each paint handler is asked to
// repaint its client. Images and fonts are named relative to the file. 0
// applies nothing and keeps the theme in use: a missing or unreadable file
// or image or font, a rectangle outside its image, a malformed line, or
// windows' pictures that cannot be made at the theme's sizes;
// GetThemeError tells why, with its line.
int32_t LoadTheme(const char* path);
// The same from text in memory; files it names are relative to folder (the
// working folder for null or "").
int32_t LoadThemeFromBuffer(const char* text, int32_t size, const char* folder);
// Back to the built-in look, repainted at once; frees the theme's images and
// fonts. 1; 0, changing nothing, from a paint handler during a change of
// theme, as every call here that changes the theme, or when the windows'
// pictures cannot be made at the built-in sizes (GetThemeError says so).
int32_t ResetTheme(void);
// Why the last load failed ("line 7: ..."), and the line alone; "" and 0
// after one that succeeded.
const char* GetThemeError(void);
int32_t GetThemeErrorLine(void);
// A key the library does not know, kept for the program from the theme in
// use: [hud] color = #FFCC00 is GetThemeValue("hud", "color"), a key before
// the first section is in section "". Null when none.
const char* GetThemeValue(const char* section, const char* key);

// ---- What the theme says ------------------------------------------------------------
// The slice of a part in a state (its normal one when the theme leaves the
// state out); null when the theme leaves the part out or for a part or
// state outside. Valid until the theme changes.
const ThemeSlice* GetThemeSlice(int32_t part, int32_t state);
// Draws a slice over (x, y, width, height) of the begun target, its fill
// first; 0, drawing nothing, for null, a rectangle of no area, no begun
// target, or a slice whose rectangle or borders do not fit its image.
int32_t DrawThemeSlice(const ThemeSlice* slice, int32_t x, int32_t y, int32_t width,
                       int32_t height);
// Counts the changes of the look applied so far (loads, resets, fonts set),
// so that what keeps pictures made in the theme knows to make them again.
uint32_t GetThemeSerial(void);
// A metric in units, the pixels of scale 1 (or the caption's alignment); 0 outside.
int32_t GetThemeMetric(int32_t metric);
// One of the window scheme's 30 colors the theme sets, into *color; 0 when
// it leaves it to the scheme.
int32_t GetThemeColor(int32_t index, uint32_t* color);
// The font of captions, of the controls' text or of the fields' text: the
// one set by SetThemeFont, else the theme's, else null for the platform's
// default.
GfxFont* GetThemeFont(int32_t which);
// Sets the font of a part from a TTF or OTF file at a size in pixels (1 to
// 512) over what the theme names, repainting every window at once; a null
// path gives the part back to the theme. 0, changing nothing, for a part
// outside, a size outside or a file that does not open.
int32_t SetThemeFont(int32_t which, const char* path, int32_t pixelSize);

// ---- The UI scale ---------------------------------------------------------------------
// Frames, title bars, captions, controls, their fonts and the cursor are
// drawn at a scale of 1 to 4 in steps of 0.25, while every position and
// size a program gives or reads (windows, clients, controls, layouts, hit
// tests, the mouse the handlers see) stays in units of it: at 2 a unit is
// two pixels across, and a screen of 1920 pixels is 960 units wide. Text is
// rendered at the scaled size. Until a program sets one the scale is the
// desktop's, taken once a screen is open, at the first window opened, frame
// or call below that asks after the scale (1 where it cannot be told).
// 0, changing nothing, for another value, from a paint handler during a
// change of the look, or when the windows' pictures cannot be made at it.
int32_t SetUiScale(float scale);
float GetUiScale(void);
int32_t GetUiScaleQuarters(void);  // the scale times 4: 4 to 16
// The screen's size in whole units; 0 while no screen is open.
int32_t GetUiScreenWidth(void);
int32_t GetUiScreenHeight(void);
// The unit a pixel of the screen lies in, and the first pixel of a unit.
int32_t UiUnitOfPixel(int32_t pixel);
int32_t UiPixelOfUnit(int32_t unit);
// A sprite of width by height units at the UI scale, as the windows'
// pictures are (see GfxCreateScaledSprite); null where that gives null.
GfxSprite CreateUiSprite(int32_t width, int32_t height);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif
