// UI files inside the controls: a file read into a plan of windows and their
// controls, the plan built into real windows, and the loaded files watched.
// A plan is made whole before anything is built, so that a file refused at a
// line has changed nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "textfile/text_lines.h"
#include "vantrel/controls.h"

// Limits that keep a hostile file's cost bounded.
constexpr int64_t UiMostBytes = 4 << 20;
constexpr int32_t UiMostLineBytes = 4096;
constexpr int32_t UiMostWindows = 256;
constexpr int32_t UiMostControls = 4096;  // in one file, repeats counted
constexpr int32_t UiMostItems = 4096;     // in one control's items
constexpr int32_t UiMostNameBytes = 64;

// A key = value the library does not know, kept for the program.
struct UiValue {
  std::string key, value;
};

// A control or a box of a window, as the file describes it.
struct UiNode {
  int32_t kind = 0;     // a Control kind, or 0 for a box
  int32_t boxKind = 0;  // BoxColumn, BoxRow or BoxGrid for a box
  int32_t columns = 1;  // a grid's
  std::string name, text;
  int32_t cellFlags = 0, grow = -1, span = 1;  // grow -1: as the flags say
  int32_t spacing = -1, padding = -1;          // a box's
  bool hasValue = false, hasRange = false, hasRect = false;
  double value = 0, minimum = 0, maximum = 0, step = 0;
  int32_t maxCharacters = 0;  // a text field's; 0 for the built-in
  int32_t group = 1, align = AlignLeft, anchors = 0;
  bool vertical = false, disabled = false, hidden = false;
  ControlRect rect{0, 0, 1, 1};
  std::string tooltip;
  std::vector<std::string> items;  // lines, items or a tree's top items
  std::vector<std::pair<std::string, int32_t>> columnsOfTable;  // a table's captions and widths
  std::vector<UiValue> extra;
  std::vector<UiNode> cells;  // a box's
};

struct UiWindowPlan {
  int32_t line = 0;
  std::string name, caption;
  bool hasCaption = false;
  int32_t flags = FlagTitleBar;
  int32_t x = 0, y = 0, width = 0, height = 0;  // a width of 0: fitted to the contents
  int32_t spacing = -1, padding = -1;
  std::vector<UiNode> cells;  // the window's own box
  std::vector<UiValue> extra;
};

// Keys kept from sections the library does not know, and the keys before
// the first section (name "").
struct UiSection {
  std::string name;
  std::vector<UiValue> values;
};

struct UiPlan {
  std::vector<UiWindowPlan> windows;
  std::vector<UiSection> sections;
};

// Reads a whole file into plan; false with the error's line and text.
bool ParseUiText(const char* text, int64_t size, UiPlan& plan, TextError& error);

// A control built from a file, by its full name "window/control".
struct UiBuilt {
  std::string path;
  Control control;
};

// Opens or rebuilds the plan's windows; built receives the named controls.
// The windows of before are the file's own from its last build, old its
// controls: one whose flags stayed is rebuilt in place, the others open anew.
// False when memory or a window runs out midway.
bool BuildUiPlan(const UiPlan& plan, const std::vector<UiWindowPlan>& before,
                 std::vector<UiBuilt>& old, std::vector<UiBuilt>& built);
// Closes the open windows of these names.
void TakeDownUiWindows(const std::vector<std::string>& names);

// What the player made of a file's controls and windows, read before a
// rebuild and put back after it where the names and kinds still match.
struct UiKeptControl {
  std::string path;
  int32_t kind;
  std::string text;
  double number;
  int32_t value;
  int32_t scroll;
  std::vector<std::string> lines;  // a text view's, which the program fills
};
struct UiKeptWindow {
  std::string name;
  int32_t x, y, width, height;
  int32_t collapsed;
  std::string focused;  // the focused control's path, "" for none
};
struct UiKept {
  std::vector<UiKeptControl> controls;
  std::vector<UiKeptWindow> windows;
  std::string active;  // the active window's name
};
void KeepUiState(const std::vector<UiBuilt>& built, const std::vector<std::string>& windows,
                 UiKept& kept);
// Sizes come back only for windows the plan makes sizeable.
void RestoreUiState(const UiKept& kept, const std::vector<UiBuilt>& built,
                    const std::vector<UiWindowPlan>& windows);

// At each frame, before any input is routed: takes the watched files that
// changed on disk.
void CheckWatchedUiFiles();

// Forgets every file and binding, their windows left alone (for tests,
// after the manager closed every window).
void ForgetUiFiles();
