// Vantrel: windows on a game's page-flipped screen.
//
// A program opens a screen through the platform layer, opens windows here and
// calls UpdateScreenWindows once per drawn frame. Vantrel owns every window
// from its opening to the end of the program; a program holds windows only as
// opaque pointers. Results are 1 on success and 0 on failure, pointers null on
// failure; a null window makes an operation return 0 and do nothing.
#pragma once

#include <cstdint>

struct ScreenWindow;

// ---- Open flags ---------------------------------------------------------------
constexpr int32_t FlagSpare1 = 1;      // recorded, no effect
constexpr int32_t FlagSpare2 = 2;      // recorded, no effect
constexpr int32_t FlagSizeable = 4;    // resize cursors over the frame; forces the frame
constexpr int32_t FlagHidden = 8;      // opens hidden, inactive and not raised
constexpr int32_t FlagTitleBar = 16;   // a title bar with the caption
constexpr int32_t FlagBorderless = 32; // no bevelled frame (unless sizeable)
// A flags value of 0 means FlagTitleBar: a framed window with a title bar.

// ---- Start-up and the frame -----------------------------------------------------
// Resets the manager state; runs by itself before main, so programs never call it.
int32_t WindowManagerStartup();
// Starts the sprite, keyboard and mouse services, stopping at the first that
// fails; 1 when all three run.
int32_t InitScreenSystems();
// One frame: takes the keyboard and mouse snapshots, lets the mouse act on the
// windows, copies the visible windows to the back buffer bottom to top and draws
// the cursor over them. Never clears the back buffer. Always 1.
int32_t UpdateScreenWindows();

// ---- Windows ------------------------------------------------------------------
// Opens a window whose client area is width x height with its outer top-left
// corner at (x, y), activates and raises it (unless FlagHidden) and returns it.
// The title is copied; null gives no caption. Null when memory or the sprite
// runs out, or when the outer size or position does not fit in 32 bits.
ScreenWindow* OpenScreenWindow(int32_t x, int32_t y, int32_t width, int32_t height, int32_t flags,
                               const char* title);
// Hides (nonzero hide) or shows a window; it keeps its place, and an active
// window stays active while hidden.
int32_t HideScreenWindow(ScreenWindow* window, int32_t hide);

// ---- Colors -------------------------------------------------------------------
// Copies 30 colors (0x00BBGGRR) into the color scheme; null restores the
// defaults. Windows take the new colors at their next activation change; client
// areas keep the color they were painted with. Always 1.
int32_t SetWindowColors(const uint32_t* colors);
