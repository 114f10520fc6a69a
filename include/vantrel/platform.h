// The platform layer: screen, sprites and images, 2D drawing, keyboard,
// mouse, game controllers, tone, memory and desktop services. The window
// manager and the programs see the machine only through this header; the
// implementation sits on SDL2, SDL2_ttf and SDL2_image and is the one place
// that includes them.
//
// Conventions: int32 results are 1 (or nonzero) on success and 0 on failure,
// pointers are null on failure. Colors held in one value are 0x00BBGGRR.
// Coordinates are signed pixels, (0, 0) at the top-left corner.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif
// The shared library exports the names declared here and nothing else.
#pragma GCC visibility push(default)

// A block of pixels: a sprite, or the screen's back buffer.
typedef struct GfxSurface GfxSurface;
typedef GfxSurface* GfxSprite;
typedef GfxSurface* GfxTarget;

// ---- Screen -----------------------------------------------------------------
int32_t GfxInitSprites(void);  // starts the screen and sprite service; 1 on success
// Opens a full screen of that size; depth 32, 24 or 16 picks its pixel format,
// any other depth fails. A display that cannot switch to the size shows the
// screen scaled with its aspect kept.
int32_t GfxOpenScreen(int32_t width, int32_t height, int32_t depth, const char* title);
// Opens a double-buffered screen of width x height at (x, y) in the client area
// of a host window (a handle from SysHostWindowHandle). 0 for a null handle.
int32_t GfxOpenWindowedScreen(void* hostWindow, int32_t x, int32_t y, int32_t width, int32_t height,
                              int32_t stretch, int32_t rightMargin, int32_t bottomMargin);
// Nonzero lets the desktop resize the host window of the open windowed screen
// and makes the screen take the window's size from each flip on: the client
// area less the screen's place and margins, shown 1:1 (stretch no longer
// applies), the mouse kept to it; GfxScreenWidth and GfxScreenHeight tell the
// new size. What the last frame drew stays where both sizes hold it. 0 stops
// following, keeping the size. 0 without a windowed screen in the host window.
int32_t GfxSetScreenResizable(int32_t resizable);
// Nonzero puts the host window of the open windowed screen over the whole
// display, 0 back where it was. The window keeps the input focus, its events
// and the screen: a resizable screen takes the display's size, any other is
// shown scaled with its aspect kept, and the mouse follows the picture. 0
// without a windowed screen in the host window, or when the desktop refuses.
int32_t GfxSetFullScreen(int32_t fullScreen);
// 1 while the screen covers the display: a full screen, or a windowed one
// put over the display; 0 otherwise or when none is open.
int32_t GfxIsFullScreen(void);
void GfxCloseScreen(void);  // closes the open screen, if any; the host window stays
// Shows the back buffer: what was drawn on it since the last flip is drawn
// now, where it changed. Nonzero waitForRetrace holds the flips to the
// display's refresh rate; a windowed screen's flips are paced at 60 per
// second. Takes pending desktop events. Returns 0 when no screen is open.
int32_t GfxFlip(int32_t waitForRetrace);
int32_t GfxScreenActive(void);  // 0 while a full screen lost focus or is minimised
int32_t GfxScreenWidth(void);   // size of the open screen; 0 when none is open
int32_t GfxScreenHeight(void);
void GfxClear(int32_t red, int32_t green, int32_t blue);  // fills the back buffer
// The name of the renderer showing the screen ("software", "opengl", ...);
// "none" while no screen is open. Lets a benchmark tell what it measured.
const char* GfxRendererName(void);

// ---- Sprites ----------------------------------------------------------------
// A new sprite is all 0x000000. Null for a width or height of 0 or less, or a
// size that cannot be allocated.
GfxSprite GfxCreateSprite(int32_t width, int32_t height);
void GfxFreeSprite(GfxSprite sprite);      // null is ignored
int32_t GfxSpriteWidth(GfxSprite sprite);  // 0 for null; in the sprite's units
int32_t GfxSpriteHeight(GfxSprite sprite);
// A scaled sprite: width by height units of quarters / 4 pixels each, 4 to
// 16 (a scale of 1 to 4 in steps of 0.25), the pixels of unit u being those
// from floor(u * quarters / 4) up to the next unit's, and the last unit's up
// to the sprite's edge, ceil(width * quarters / 4) pixels across. What is
// drawn on it is placed in units and drawn at its pixels: a fill of one unit
// covers all of them, text is rendered at the scaled size (see
// GfxSetTextScale), a sprite of another scale is scaled to the units it
// covers. It is placed on the screen in its units too: at the first pixel of
// the unit the position names, cut to the pixels of the units the clip
// rectangle names, so that its pixels cover its units wherever it stands.
// Null where GfxCreateSprite gives null, or for quarters outside 4..16. A
// plain sprite is one of 4 quarters.
GfxSprite GfxCreateScaledSprite(int32_t width, int32_t height, int32_t quarters);
int32_t GfxSpriteScale(GfxSprite sprite);  // its quarters; 0 for null
// Its size in pixels, which GfxReadPixel and the test pictures read.
int32_t GfxSpritePixelWidth(GfxSprite sprite);
int32_t GfxSpritePixelHeight(GfxSprite sprite);
// Copy a whole sprite to the back buffer with its top-left corner at (x, y),
// clipped at the screen edges; a sprite wholly off the screen is skipped (1).
// 0 only for a null sprite or when no screen is open.
int32_t GfxDrawSprite(GfxSprite sprite, int32_t x, int32_t y);
int32_t GfxDrawSpriteKeyed(GfxSprite sprite, int32_t x, int32_t y);  // 0x000000 left out
// As GfxDrawSprite, but only the part that falls inside the screen rectangle
// (clipX, clipY, clipWidth, clipHeight) is copied.
int32_t GfxDrawSpriteRect(GfxSprite sprite, int32_t x, int32_t y, int32_t clipX, int32_t clipY,
                          int32_t clipWidth, int32_t clipHeight);
// Reads a PNG file, or any other image SDL2_image reads, into a new sprite.
// Pixels less than half opaque become 0x000000, the color GfxDrawSpriteKeyed
// leaves out, and opaque black becomes 0x010000 so that it still shows. Null
// for a null path, a missing, unreadable or corrupt file, anything that is no
// regular file, or an image larger than a sprite can be, which a PNG, BMP,
// GIF, JPEG or QOI file's header tells before it is decoded (and a PNG cut
// short is refused undecoded). The sprite is the program's until
// GfxFreeSprite.
GfxSprite GfxLoadImage(const char* path);

// ---- 2D drawing on a sprite or on the back buffer ----------------------------
GfxTarget GfxSpriteTarget(GfxSprite sprite);  // null for null
GfxTarget GfxScreenTarget(void);              // null while no screen is open
// Begins drawing on a target; 0 for null. Resets the drawing state: no clip,
// the default font, opaque text, color white on black, position (0, 0). Every
// call below draws on the begun target and does nothing when none is begun;
// pixels outside the target, its limit or the clip are dropped.
int32_t GfxBeginDraw(GfxTarget target);
void GfxEndDraw(void);
// Keeps the drawing that follows (fills, lines, plots, text, and sprites
// drawn on the screen while it is the begun target) inside the rectangle,
// until the next GfxBeginDraw. A width or height of 0 or less clips
// everything away.
void GfxSetClip(int32_t x, int32_t y, int32_t width, int32_t height);
// Keeps every drawing on the sprite, whoever begins it, inside the rectangle
// until it is limited again or GfxUnlimitSprite lifts the limit; GfxSetClip
// can only narrow it. A width or height of 0 or less keeps all drawing off.
// 0 for null or the screen.
int32_t GfxLimitSprite(GfxSprite sprite, int32_t x, int32_t y, int32_t width, int32_t height);
int32_t GfxUnlimitSprite(GfxSprite sprite);  // lifts the limit; 0 for null or the screen
// Where drawing on the begun target may go (the target, its limit and the
// clip), into the four (all 0 where it keeps all drawing off); 0 for a null
// pointer, and all four 0 when no target is begun.
int32_t GfxGetDrawArea(int32_t* x, int32_t* y, int32_t* width, int32_t* height);
int32_t GfxDrawScale(void);  // the begun target's quarters (4 for a plain one); 0 when none
void GfxFillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color);
// A line from (x, y) towards (x + width, y + height), the end point left out.
void GfxLine(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color);
void GfxPlot(int32_t x, int32_t y, uint32_t color);
// Copies a sprite onto the begun target with its top-left corner at (x, y),
// keeping to the target, its limit and the clip; nonzero keyed leaves
// 0x000000 out, as GfxDrawSpriteKeyed does. 1 also when nothing falls inside;
// 0, drawing nothing, for a null sprite, no begun target, the back buffer as
// the sprite, or the begun target's own sprite.
int32_t GfxDrawSpriteOn(GfxSprite sprite, int32_t x, int32_t y, int32_t keyed);
// Copies the rectangle (sx, sy, sw, sh) of a sprite, as much of it as lies
// inside the sprite, onto the rectangle (dx, dy, dw, dh) of the begun target,
// scaled to fill it and keeping to the target, its limit and the clip as
// GfxDrawSpriteOn does; a copy at the same size draws GfxDrawSpriteOn's
// pixels. 1 also when nothing falls inside; 0, drawing nothing, for a null
// sprite, no begun target, the back buffer or the target's own sprite as the
// sprite, a source rectangle outside the sprite or of no area, or dw or dh
// of 0 or less.
enum {
  GfxScaleSmooth = 1,  // bilinear on pixel centres, within the rectangle; else the nearest pixel
  GfxScaleKeyed = 2,   // source pixels 0x000000 are left out, as GfxDrawSpriteKeyed does
};
int32_t GfxDrawSpriteScaled(GfxSprite sprite, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                            int32_t dx, int32_t dy, int32_t dw, int32_t dh, int32_t flags);

// ---- Text ---------------------------------------------------------------------
// Strings are UTF-8; a malformed sequence draws as U+FFFD. Glyphs are drawn
// one after another, each advancing the pen, with the font's kerning between
// two glyphs of the same face: nothing is shaped (no joining of Arabic
// letters, no reordering of Indic ones, no right-to-left runs). A character
// the font lacks is drawn from a fallback font that fontconfig finds for it,
// at the same size; one no font has, or a control character, is drawn as a
// hollow box. A color font's glyphs are drawn in their own colors, and a
// bitmap font's are scaled to the line, advance included. Default-ignorable
// characters (zero-width joiners and spaces, variation selectors, the soft
// hyphen, tags) take no width and draw nothing. Glyphs are rendered once, on
// first use, into a cache of at most GFX_GLYPH_CACHE_BYTES (slots, pictures,
// kerning pairs, the characters found missing), beside at most 8 fallback
// font files held open; once a text's glyphs are cached, drawing and
// measuring it allocate nothing.
#define GFX_GLYPH_CACHE_BYTES (5 * 1024 * 1024)
typedef struct GfxFont GfxFont;
// Opens a TTF or OTF file whose em square is pixelSize pixels (its point
// size at 72 dpi), 1 to 512. Null for a null path, a missing or unreadable
// file, anything that is no regular file, or a size outside. The font is the
// program's until GfxFreeFont.
GfxFont* GfxLoadFont(const char* path, int32_t pixelSize);
// The same for the desktop's font that fontconfig matches to a name such as
// "DejaVu Serif:bold" or "monospace" (its nearest, as fontconfig always
// answers one). Null for a null name, a size outside, a malformed name or
// a match that does not open.
GfxFont* GfxLoadFontNamed(const char* name, int32_t pixelSize);
// Null is ignored. A chosen font is replaced by the default.
void GfxFreeFont(GfxFont* font);
// Chooses the font of the text drawn and measured from now to the next
// GfxBeginDraw; null chooses the default: the desktop's font (fontconfig's
// "sans-serif") at the largest size whose line fits an 18-pixel title bar.
// 0 when the default cannot be opened.
int32_t GfxSetFont(GfxFont* font);
// The scale, in quarters (4 to 16), at which the chosen font is rendered and
// measured, until the next GfxBeginDraw, which sets the begun target's: the
// font is opened anew at its size times quarters / 4 (512 pixels at most),
// and every width, height and offset of the text calls is in units of that
// scale (rounded up to whole units). Drawn text moves the position by its
// width in the target's units, the same where the two scales are the same.
// 0, changing nothing, for quarters outside 4..16.
int32_t GfxSetTextScale(int32_t quarters);
void GfxSetTextTransparent(int32_t transparent);  // nonzero: no background fill
void GfxSetTextColor(int32_t red, int32_t green, int32_t blue);
void GfxSetTextBackground(int32_t red, int32_t green, int32_t blue);  // of opaque text
void GfxSetTextPos(int32_t x, int32_t y);  // top-left corner of the next text
// Draws text in the chosen font at the text position and moves the position
// past it; opaque text first fills its line box, GfxTextWidth by
// GfxTextLineHeight, with the background. Null or "" draws nothing.
void GfxDrawText(const char* text);
// What GfxDrawText covers in the chosen font, with or without a begun
// target; 0 for null, or when no font opens. Widths saturate at INT32_MAX.
int32_t GfxTextWidth(const char* text);  // how far the position moves
// The width of the characters that lie wholly in the first bytes of text,
// where a caret after them stands; 0 for bytes of 0 or less.
int32_t GfxTextWidthBytes(const char* text, int32_t bytes);
// Where a line of text wrapped to width must break when no space does: the
// bytes of its whole characters, up to its NUL or first newline, before the
// first character after the first whose end, as GfxTextWidthBytes measures
// it, lies past width. At least the first character, so that wrapping always
// moves on; 0 for null, "" or a newline first; the whole line when no font
// opens. Reads the line only as far as it fits, however long it is.
int32_t GfxTextFit(const char* text, int32_t width);
int32_t GfxTextLineHeight(void);  // the height of the line box
int32_t GfxTextAscent(void);      // from the line's top to the baseline
// The byte offset of the boundary between characters nearest to x, from the
// text's left end: 0 for x left of the text, its length right of it.
int32_t GfxTextOffsetAt(const char* text, int32_t x);
// The code point that starts text, of which bytes are there, as the drawing
// reads it: a malformed sequence gives U+FFFD and takes up its longest
// well-formed beginning, at least one byte. *length gets the bytes it takes;
// 0 (and a length of 0) for null, bytes of 0 or less, or a null length.
uint32_t GfxNextCodePoint(const char* text, int32_t bytes, int32_t* length);

// ---- Keyboard: a snapshot of all keys by classic PC scan code (1 Escape, 59 F1)
// The scan codes the platform reports. Keys sent after an 0xE0 prefix are 0x80
// plus their second byte.
enum {
  KeyEscape = 0x01,
  Key1 = 0x02,
  Key2 = 0x03,
  Key3 = 0x04,
  Key4 = 0x05,
  Key5 = 0x06,
  Key6 = 0x07,
  Key7 = 0x08,
  Key8 = 0x09,
  Key9 = 0x0A,
  Key0 = 0x0B,
  KeyMinus = 0x0C,
  KeyEquals = 0x0D,
  KeyBackspace = 0x0E,
  KeyTab = 0x0F,
  KeyQ = 0x10,
  KeyW = 0x11,
  KeyE = 0x12,
  KeyR = 0x13,
  KeyT = 0x14,
  KeyY = 0x15,
  KeyU = 0x16,
  KeyI = 0x17,
  KeyO = 0x18,
  KeyP = 0x19,
  KeyLeftBracket = 0x1A,
  KeyRightBracket = 0x1B,
  KeyEnter = 0x1C,
  KeyLeftCtrl = 0x1D,
  KeyA = 0x1E,
  KeyS = 0x1F,
  KeyD = 0x20,
  KeyF = 0x21,
  KeyG = 0x22,
  KeyH = 0x23,
  KeyJ = 0x24,
  KeyK = 0x25,
  KeyL = 0x26,
  KeySemicolon = 0x27,
  KeyApostrophe = 0x28,
  KeyGrave = 0x29,
  KeyLeftShift = 0x2A,
  KeyBackslash = 0x2B,
  KeyZ = 0x2C,
  KeyX = 0x2D,
  KeyC = 0x2E,
  KeyV = 0x2F,
  KeyB = 0x30,
  KeyN = 0x31,
  KeyM = 0x32,
  KeyComma = 0x33,
  KeyPeriod = 0x34,
  KeySlash = 0x35,
  KeyRightShift = 0x36,
  KeyPadMultiply = 0x37,
  KeyLeftAlt = 0x38,
  KeySpace = 0x39,
  KeyCapsLock = 0x3A,
  KeyF1 = 0x3B,
  KeyF2 = 0x3C,
  KeyF3 = 0x3D,
  KeyF4 = 0x3E,
  KeyF5 = 0x3F,
  KeyF6 = 0x40,
  KeyF7 = 0x41,
  KeyF8 = 0x42,
  KeyF9 = 0x43,
  KeyF10 = 0x44,
  KeyNumLock = 0x45,
  KeyScrollLock = 0x46,
  KeyPad7 = 0x47,
  KeyPad8 = 0x48,
  KeyPad9 = 0x49,
  KeyPadMinus = 0x4A,
  KeyPad4 = 0x4B,
  KeyPad5 = 0x4C,
  KeyPad6 = 0x4D,
  KeyPadPlus = 0x4E,
  KeyPad1 = 0x4F,
  KeyPad2 = 0x50,
  KeyPad3 = 0x51,
  KeyPad0 = 0x52,
  KeyPadPeriod = 0x53,
  KeyNonUsBackslash = 0x56,  // the key between left Shift and Z on ISO keyboards
  KeyF11 = 0x57,
  KeyF12 = 0x58,
  KeyPadEnter = 0x9C,
  KeyRightCtrl = 0x9D,
  KeyPadDivide = 0xB5,
  KeyPrintScreen = 0xB7,
  KeyRightAlt = 0xB8,
  KeyPause = 0xC5,
  KeyHome = 0xC7,
  KeyUp = 0xC8,
  KeyPageUp = 0xC9,
  KeyLeft = 0xCB,
  KeyRight = 0xCD,
  KeyEnd = 0xCF,
  KeyDown = 0xD0,
  KeyPageDown = 0xD1,
  KeyInsert = 0xD2,
  KeyDelete = 0xD3,
  KeyLeftWindows = 0xDB,
  KeyRightWindows = 0xDC,
  KeyMenu = 0xDD,
};

// Nothing typed between two reads is lost: a key pressed and released in
// between is reported by InputKeyPressed and InputKeyReleased all the same.
int32_t InputInitKeyboard(void);
int32_t InputReadKeyboard(void);         // takes the snapshot; 0 when it cannot be read
int32_t InputKeyDown(int32_t scanCode);  // down in the current snapshot
// 1 while the open screen has the desktop's keyboard focus as of the last
// read; 0 once it lost it (the keys then went up: a desktop's Alt+Tab), or
// while no screen is open.
int32_t InputHasFocus(void);
// Nonzero once for each release of the key: of a key seen down by this test
// (the test sets the key's latch while it is down), and of each press and
// release that both fell between two reads. Two taps are two reports, one
// per call.
int32_t InputKeyReleased(int32_t scanCode);
// Nonzero once for each press of the key, held or already let go; desktop
// auto-repeat is no press. Two taps are two reports, one per call.
int32_t InputKeyPressed(int32_t scanCode);

// One key going down or up.
typedef struct InputKeyChange {
  int32_t scanCode;
  int32_t down;
} InputKeyChange;
// The key changes the last read took, in the order they came; each key's
// changes end on its state in the snapshot. At most 512: beyond that, pairs
// that cancel out (a press and its release, or a release and the next press)
// are left out of the list, though still counted above.
int32_t InputKeyChangeCount(void);
int32_t InputGetKeyChange(int32_t index, InputKeyChange* change);  // 0 outside or for null
// UTF-8 typed before the last read; "" when none. At most 255 bytes a read: a
// piece of text the desktop sent that does not fit is dropped whole.
const char* InputTypedText(void);
int32_t InputTypedTextDropped(void);  // bytes of typed text the last read dropped; 0 when all fit

// What came from the keyboard, in one list in the order it came: keys going
// down and up, the desktop's auto-repeats of held keys, and typed text.
enum {
  KeyEventDown = 1,    // a key went down
  KeyEventUp = 2,      // it came up
  KeyEventRepeat = 3,  // the desktop repeated a key held down
  KeyEventText = 4,    // a piece of typed text, as the desktop sent it
};
typedef struct InputKeyEvent {
  int32_t kind;      // one of the KeyEvent kinds
  int32_t scanCode;  // Down, Up and Repeat; 0 for Text
  const char* text;  // Text: UTF-8, valid until the next read; "" for the others
} InputKeyEvent;
// The key events the last read took. Its downs and ups are the key change
// list, and its texts the pieces InputTypedText holds; at most 64 repeats a
// read, later ones left out, and only of keys down at the time.
int32_t InputKeyEventCount(void);
int32_t InputGetKeyEvent(int32_t index, InputKeyEvent* event);  // 0 outside or for null

// The desktop's input method (IME) composes text over several keys, Japanese
// or Chinese say, before it commits it as typed text; until then a text field
// shows the composition at its caret, underlined. InputReadKeyboard takes it
// as the events left it; typed text, a focus loss or the input method's own
// ending clears it.
// The UTF-8 being composed, at most 255 bytes ending at a whole character, as
// the input method sent it (a field cleans it as it cleans typed text); ""
// when none. Valid until the next read.
const char* InputCompositionText(void);
// The input method's caret in it, as a byte offset on a character boundary,
// and the bytes selected after it (the part being converted, 0 for none).
// Both stay inside the text, whatever the input method said.
int32_t InputCompositionCursor(void);
int32_t InputCompositionSelection(void);
// Where the text being typed stands on the screen (the caret, say), in screen
// coordinates: the desktop opens the input method's candidate window beside
// it. Kept on the screen; a width or height below 1 counts as 1. 0 when no
// screen is open.
int32_t SysSetTextInputRect(int32_t x, int32_t y, int32_t width, int32_t height);
// Text input is on from the start. A game that reads only keys turns it off
// (0) while no field takes text, so that the input method does not catch
// its keys; off, no typed text or composition comes, and the composition is
// dropped. 0 while SDL's video is not running.
int32_t SysStartTextInput(int32_t on);

// ---- Mouse -------------------------------------------------------------------
// A full screen reads relative motion summed into a position kept on the
// screen; the desktop pointer stays hidden. A windowed screen follows the
// desktop pointer, which moves freely in and out of the host window: over the
// screen area it is hidden and the position is where it points, mapped into
// the screen; elsewhere the desktop shows it.
int32_t InputInitMouse(void);
// Takes the snapshot; 0 when the mouse cannot be read: no screen, no focus, or
// a windowed screen's pointer away from the screen area with no button held.
int32_t InputReadMouse(void);
int32_t InputMouseX(void);
int32_t InputMouseY(void);
int32_t InputMouseButton(int32_t button);  // 1 left, 2 right; nonzero while down
int32_t InputMouseWheel(void);  // notches since the previous read, positive away from the user
// Nonzero while the pointer is over the screen area (always for a full screen).
// A press made on the screen holds the mouse until its release, wherever the
// pointer goes; its position then stays at the screen's edge.
int32_t InputMouseOnScreen(void);

// One button going down or up: where it happened and the buttons down right
// after it (1 left, 2 right).
typedef struct InputMouseChange {
  int32_t x;
  int32_t y;
  int32_t buttons;
} InputMouseChange;
// The button changes the last read took, in order, before the snapshot's own
// position and buttons. At most 64: when more come, the last one kept is
// replaced, so the list always ends on the buttons as they are.
int32_t InputMouseChangeCount(void);
int32_t InputGetMouseChange(int32_t index, InputMouseChange* change);  // 0 outside or for null

// ---- Game controllers ----------------------------------------------------------
// From InputInitPad on, every game controller is opened as it is plugged in
// (at most 8 at once) and closed as it is unplugged. Buttons are merged
// across pads: one is down while any pad holds it, and pressed when the first
// pad presses it. The stick is the first open pad's. InputReadKeyboard takes
// the pads' snapshot with the keys', and a focus loss releases their buttons
// as it does keys; presses between two reads are not lost.
enum {
  PadA = 0,
  PadB = 1,
  PadX = 2,
  PadY = 3,
  PadBack = 4,
  PadGuide = 5,
  PadStart = 6,
  PadLeftStick = 7,  // the left stick pressed in
  PadRightStick = 8,
  PadLeftShoulder = 9,
  PadRightShoulder = 10,
  PadUp = 11,  // the directional pad
  PadDown = 12,
  PadLeft = 13,
  PadRight = 14,
  PadButtonCount = 15,
};
// Stick positions nearer the centre than this on an axis read as 0 there.
#define INPUT_PAD_DEAD_ZONE 8000
int32_t InputInitPad(void);  // starts the game controllers and opens those plugged in; 1 on success
int32_t InputPadCount(void);                 // pads open now
int32_t InputPadButtonDown(int32_t button);  // down in the current snapshot; 0 for no Pad button
// Nonzero once for each press of the button, held or already let go. Two taps
// are two reports, one per call.
int32_t InputPadButtonPressed(int32_t button);
// How many presses of the button the current snapshot brought (those since
// the read before it), whether or not InputPadButtonPressed reported them;
// 0 for no Pad button. Tells a press of this frame from one a latch kept.
int32_t InputPadButtonPressesNow(int32_t button);
// The left stick in the snapshot, -32768 to 32767, positive to the right and
// down; 0 inside INPUT_PAD_DEAD_ZONE or without a pad.
int32_t InputPadStickX(void);
int32_t InputPadStickY(void);

// ---- Tone -------------------------------------------------------------------
// Sounds a tone and returns when it has ended; 0 when it cannot be sounded.
int32_t Beep(int32_t frequency, int32_t duration);
// Sounds a tone after those still queued and returns at once. 0 when it cannot
// be sounded or when a second of tones is already waiting (the tone is dropped).
int32_t BeepQueued(int32_t frequency, int32_t duration);

// ---- Memory -----------------------------------------------------------------
void* SysAlloc(size_t bytes);  // zero-filled; null on failure
// Keeps the contents and zero-fills the added bytes; null on failure, with the
// old block untouched. A null block allocates.
void* SysRealloc(void* block, size_t bytes);
void SysFree(void* block);  // null is ignored

// ---- Files ------------------------------------------------------------------
// Reads the whole regular file at path into a block from SysAlloc with a NUL
// after its bytes; the caller frees it. A file larger than limit bytes is
// refused unread. 1 on success; also 1 when no file is there, with *data null
// and *size 0. 0 on any other failure (SysFileError tells why), with *data null.
int32_t SysReadFile(const char* path, int64_t limit, char** data, int64_t* size);
// The regular file's last change (nanoseconds since 1970) and size in bytes,
// for noticing that it changed; 0, with both 0, when there is none to read.
int32_t SysFileStamp(const char* path, int64_t* modified, int64_t* size);
// Replaces the file at path with size bytes of data so that it is always
// either the old file or the new one, whole: the bytes go to a new file beside
// it, are flushed to the disk, and take its name by a rename, after which the
// folder is flushed. 0 on any failure, with the old file untouched (only a
// failed flush of the folder comes after the rename: the new file is then in
// place, whole). The new file keeps the old one's permissions.
int32_t SysWriteFileAtomic(const char* path, const void* data, int64_t size);
// Copies into buffer, with a NUL, the folder where the program may keep the
// player's own files (settings, layouts, saved games), made when missing and
// ending in '/'. The bytes copied; 0 when it cannot be made or does not fit.
// The desktop's scale in quarters (4 to 16, a scale of 1 to 4): its first
// display's dots per inch over the 96 of a desktop at scale 1, rounded down
// to a quarter and kept within 1 to 4; 4 where SDL cannot tell.
int32_t SysDesktopScale(void);
int32_t SysUserFolder(const char* organization, const char* application, char* buffer,
                      int32_t size);
// Why the last file operation failed, as the system says it ("No space left
// on device"); "" after one that succeeded.
const char* SysFileError(void);

// ---- Desktop services and time ----------------------------------------------
// Modal message box. Style 0: one OK button, returns 1. Style 36: Yes and No,
// returns 6 for Yes and 7 for No (Return answers Yes, Escape No).
int32_t SysMessageBox(const char* title, const char* text, int32_t style);
// Opens a desktop window whose client area is width x height and whose outer
// top-left corner is at (x, y). Style 0xC80000: title bar and close box, no
// sizing frame. 1 on success.
int32_t SysOpenHostWindow(int32_t number, int32_t x, int32_t y, int32_t width, int32_t height,
                          uint32_t style, const char* title);
void* SysHostWindowHandle(void);  // the host window last opened, or null
// Sets the host window's client size; 0 without one, or for a side below 1 or above 16384.
int32_t SysSetHostWindowSize(int32_t width, int32_t height);
// Takes one pending event of the host window without waiting; 0 when none.
// A close request gives SysEventClose and does not close the window.
enum { SysEventClose = 16 };
int32_t SysPollHostEvent(void);
// Puts UTF-8 text on the desktop's clipboard; 0 for null or while SDL's video is not running.
int32_t SysSetClipboardText(const char* text);
// Copies the clipboard's UTF-8 text into buffer with a NUL: at most size - 1
// bytes, ending at a whole character. The bytes copied; 0 when there are none,
// for a null buffer, a size of 0 or less, or while SDL's video is not running.
int32_t SysGetClipboardText(char* buffer, int32_t size);
uint32_t SysMilliseconds(void);  // wrapping millisecond tick counter
void SysDelay(uint32_t milliseconds);
int32_t SysRandom(int32_t max);  // 0 to max inclusive; 0 for max of 0 or less
void SysShutdown(void);          // releases screen, host window, input and audio

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif
