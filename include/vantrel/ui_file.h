// Windows and their controls described in a text file (a UI file), for a
// designer to change without a rebuild: windows with their caption, flags,
// place and name, and inside them controls by kind with their names, texts,
// values, ranges, tooltips, items and layout boxes. The file gives the same
// windows as the same calls made in code. The program finds what it built by
// name ("chat/send": window chat, control send) and binds callbacks by name;
// a watched file is taken again when it changes on disk. The format is in
// docs/guide.md under "UI files".
//
// A file is read whole before anything is built: one refused at a line opens,
// closes and changes nothing, and GetUiError tells why ("line 7: ...").
// Limits: 4 MiB a file, 4096 bytes a line, 256 windows and 4096 controls.
// While a file builds, a window's handler may find and bind, but a load,
// reload or close it makes gives 0 and does nothing.
#pragma once

#include <stdint.h>

#include "vantrel/controls.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

typedef uint32_t UiFile;  // 0 is none; a closed file's handle is never given out again

// ---- Loading ---------------------------------------------------------------------------
// Reads the file and opens its windows, each named as its section says (see
// SetWindowName: a saved layout places it). The file's handle; 0 for a
// missing, unreadable or malformed file, a window name taken by an open
// window, or when memory or a window runs out (what was opened then closes).
UiFile LoadUiFile(const char* path);
// The same from size bytes of text (the program's; not kept), never watched.
UiFile LoadUiText(const char* text, int32_t size);
// Closes the file's windows and forgets it; bound callbacks stay bound. 0 for no file.
int32_t CloseUiFile(UiFile file);
// Why the last load or reload failed ("line 7: ..."), and the line alone; ""
// and 0 after one that succeeded.
const char* GetUiError(void);
int32_t GetUiErrorLine(void);

// ---- Reloading --------------------------------------------------------------------------
// A reload rebuilds the windows in place: a window whose name stays keeps its
// place, its size when sizeable, its stacking, the activation and its focused
// control; a control whose name and kind stay keeps what the player made of
// it (a field's or area's text, a slider's value, a check or radio state, a
// list's, combo's, table's or tree's selection, its scroll) and a text view
// its lines. Windows the new file leaves out close; new ones open. A refused
// file changes nothing, the windows working on as before; GetUiError tells
// why. Controls the program added to a window stay, out of its boxes.
// Reads the file again now; 0, changing nothing, for a file loaded from text or as above.
int32_t ReloadUiFile(UiFile file);
// Takes size bytes of text instead of the file's contents now; 0 as above.
int32_t ReloadUiText(UiFile file, const char* text, int32_t size);
// Nonzero: at each frame, at most every 250 ms, the file's time of change and
// size are looked at, and once they change the file is reloaded before that
// frame's input reaches the windows. A file gone keeps the windows as they
// are. 0 for no file or one loaded from text.
int32_t WatchUiFile(UiFile file, int32_t watch);

// ---- Finding and binding by name ----------------------------------------------------------
// The open window of a UI file by its name; null for none.
ScreenWindow* FindUiWindow(const char* name);
// A named control of a UI file's window by "window/control", or by the two
// names; 0 for none (a control the program removed is none).
Control FindUiControl(const char* path);
Control FindUiWindowControl(const char* window, const char* control);
// Binds the callback (null unbinds) to the control of that path now and to
// the one of that path after every load and reload, whichever file builds it.
// 0 for a path that is not "window/control".
int32_t SetUiCallback(const char* path, ControlCallback callback, void* userData);
// A key the library does not know, kept for the program: a window's
// (path "chat"), a control's option (path "chat/send", "sound=click" is key
// "sound"), or a section's of its own ([hud] color = red is path "hud"; the
// keys before the first section are path ""). Null when none.
const char* GetUiValue(const char* path, const char* key);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif
