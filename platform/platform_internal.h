// State and helpers shared among the platform's own source files. Nothing
// outside platform/ includes this header.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdint>

#include "platform.h"  // the layer's public header, include/vantrel/platform.h
#include "platform_embed.h"
#include "platform_testing.h"

// A block of pixels in the screen's own layout, 0x00RRGGBB (see
// kSurfaceFormat). Sprites hold theirs after the record in one allocation; the
// back buffer's pixels are the screen's, in its own block or in the window's
// surface.
struct GfxSurface {
  int32_t width;  // in pixels
  int32_t height;
  uint32_t* pixels;
  // A scaled sprite's scale and size in its units (GfxCreateScaledSprite);
  // a plain sprite and the back buffer are of 4 quarters, a unit a pixel.
  int32_t quarters;
  int32_t unitWidth, unitHeight;
  bool isScreen;
  // A new number whenever the pixels may change, and the frame whose record
  // last copied the sprite to the screen.
  uint64_t serial;
  uint64_t recordedIn;
  // Where drawing may have changed the pixels since those of serial
  // changedSince, in the sprite's coordinates (x0 >= x1 when nowhere); and
  // what the first copy of the frame numbered takenIn - 1 took of it, for
  // the copies of that frame made of the same pixels (serial takenSerial).
  uint64_t changedSince;
  int64_t changedX0, changedY0, changedX1, changedY1;
  uint64_t takenIn;
  uint64_t takenSerial;
  uint64_t takenSince;
  int64_t takenX0, takenY0, takenX1, takenY1;
  // On a screen embedded in a program's renderer: the sprite's textures, one
  // per tile of at most the renderer's largest texture size, row by row (a
  // sprite in one piece points at single), and the serial of the pixels they
  // hold. A sprite whose textures could not be made or filled is not tried
  // again until its pixels or the renderer change.
  SDL_Texture** textures;
  SDL_Texture* single;
  int32_t tileWidth, tileHeight;
  int32_t tileColumns, tileRows;
  bool textureKeyed;
  uint64_t textureSerial;
  uint64_t failedSerial;
  uint64_t failedRenderer;
  // GfxLimitSprite's rectangle, which every drawing on the sprite keeps to.
  bool limited;
  int64_t limitX0, limitY0, limitX1, limitY1;
};

namespace plat {

constexpr uint32_t kColorMask = 0x00FFFFFF;
constexpr int64_t kMaxPixels = int64_t{1} << 28;  // larger surfaces are refused untried
constexpr int kKeyCount = 256;                    // scan codes 0..255, extended ones at 0x80+
constexpr int kHostQueueSize = 64;
constexpr int kBeepSlots = 32;
constexpr int kInputChanges = 64;  // button changes kept between two reads
// Key changes kept between two reads: more than there are keys, so that a
// full store always holds two changes of some key, which can go as a pair.
constexpr int kKeyChanges = 2 * kKeyCount;
constexpr int kTypedBytes = 256;  // typed text kept between two reads, with its NUL
constexpr int kKeyRepeats = 64;   // auto-repeats kept between two reads
// The ordered key list holds every change, repeat and piece of text kept: a
// piece has at least one byte, so there are fewer pieces than typed bytes.
constexpr int kKeyEvents = kKeyChanges + kKeyRepeats + kTypedBytes;
// The pieces of a read, each with its NUL: at most twice the typed bytes.
constexpr int kPieceBytes = 2 * kTypedBytes;
// The input method's composition, with its NUL.
constexpr int kCompositionBytes = 256;
constexpr int kPadSlots = 8;  // pads open at once; more are left unopened
constexpr int kMessageChars = 512;
constexpr int kFileErrorChars = 128;  // SysFileError's text, with its NUL
constexpr int kFaultKinds = 6;
constexpr uint32_t kReplacementCharacter = 0xFFFD;
constexpr int32_t kLargestFontPixels = 512;
// The glyph cache's bounds (glyph_cache.cpp): slots, the bytes of their
// pictures, the hash buckets and the kerning pairs remembered.
constexpr int32_t kGlyphSlots = 4096;
constexpr int64_t kGlyphMaskBytes = int64_t{4} << 20;
constexpr int32_t kGlyphBuckets = 8192;
constexpr int32_t kKernPairs = 8192;
constexpr int kFallbackFaces = 8;  // fallback font files kept open
constexpr int kFontPathBytes = 1024;

// Pixels are kept as SDL's XRGB8888, the layout of the window surfaces SDL
// hands out, so that showing a frame converts nothing; colors cross the API
// as 0x00BBGGRR and are turned once, when they are drawn or read back.
constexpr Uint32 kSurfaceFormat = SDL_PIXELFORMAT_RGB888;
constexpr Uint32 kSurfaceAlphaFormat = SDL_PIXELFORMAT_ARGB8888;  // the same with alpha on top

// A pixel from an API color, or back: red and blue change places.
constexpr uint32_t SwapRedBlue(uint32_t value) {
  return (value & 0xFF00) | (value & 0xFF) << 16 | (value >> 16 & 0xFF);
}

struct ScreenState {
  SDL_Window* window = nullptr;      // the full screen's own window, or the host window
  SDL_Renderer* renderer = nullptr;  // an embedded screen's, the program's own
  SDL_Surface* shown = nullptr;      // the window's surface the frames go to; null while stale
  GfxSurface* back = nullptr;
  uint32_t* own = nullptr;         // the back buffer's own block, after its record
  SDL_Surface* view = nullptr;     // the own block as SDL sees it, for converting blits
  SDL_Surface* reduced = nullptr;  // a depth-16 screen's picture at 16 bits
  SDL_Rect rect{};                 // where the picture goes on the window's surface
  bool direct = false;             // the back buffer's pixels are the surface's own
  bool fast = false;               // the surface takes the pixels as they are, rect inside it
  bool opened = false;             // set up in full, the pointer taken
  int32_t depth = 0;
  bool windowed = false;
  bool stretch = false;
  SDL_Rect place{};  // where a windowed screen sits in the client area
  int32_t rightMargin = 0;
  int32_t bottomMargin = 0;
  bool focused = false;
  bool minimised = false;
  // A windowed screen that takes its host window's size, and the host
  // window's own resizability, given back when the screen closes.
  bool resizable = false;
  bool hostResizable = false;
  // A windowed screen whose host window covers the display: by the desktop's
  // full-screen state, or by hand where no window manager decorates it (then
  // the window's client rectangle before, to go back to).
  bool fullScreen = false;
  bool fullByHand = false;
  SDL_Rect beforeFull{};
  uint32_t* grown = nullptr;  // the back buffer's pixels once it changed size
  uint64_t lastFlip = 0;
  bool embedded = false;      // the window and renderer are a program's own
  bool systemCursor = false;  // the program shows the system's cursor over the screen
  char name[64]{};            // how frames are shown, for GfxRendererName
};

// A rectangle in 64-bit coordinates, end exclusive.
struct Area {
  int64_t x0, y0, x1, y1;
};

// Units and pixels at quarters / 4 pixels a unit (4 to 16). A unit u covers
// the pixels from PixelOf(u) up to PixelOf(u + 1), so that rectangles which
// meet in units meet in pixels. Values far outside any surface are first
// brought within 2^40, where the products cannot overflow and where no
// surface reaches.
constexpr int32_t kPlainQuarters = 4;
constexpr int32_t kLargestQuarters = 16;
constexpr int64_t kFarUnits = int64_t{1} << 40;
inline int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
inline int64_t PixelOf(int64_t units, int32_t quarters) {
  return FloorDiv(std::clamp(units, -kFarUnits, kFarUnits) * quarters, kPlainQuarters);
}
// The first unit whose pixels start at or after the pixel: the inverse of
// PixelOf on the pixels it gives.
inline int64_t UnitOf(int64_t pixels, int32_t quarters) {
  return -FloorDiv(-std::clamp(pixels, -kFarUnits, kFarUnits) * kPlainQuarters, quarters);
}
inline Area PixelArea(Area units, int32_t quarters) {
  return {PixelOf(units.x0, quarters), PixelOf(units.y0, quarters), PixelOf(units.x1, quarters),
          PixelOf(units.y1, quarters)};
}
// A scaled sprite is ceil(units * q / 4) pixels across, and the far edge of
// its last unit is its own far edge: wherever it is placed on the screen's
// grid of units, its units then cover every pixel of theirs there. These
// map a unit's edge on a surface, and a pixel edge of it back.
inline int64_t EdgeOf(int64_t unit, int32_t units, int32_t pixels, int32_t quarters) {
  const int64_t pixel = PixelOf(unit, quarters);
  return unit >= units ? pixel + (pixels - PixelOf(units, quarters)) : pixel;
}
inline int64_t UnitEdgeOf(int64_t pixel, int32_t units, int32_t pixels, int32_t quarters) {
  return pixel >= pixels ? units : std::min<int64_t>(UnitOf(pixel, quarters), units);
}
inline bool ValidQuarters(int32_t quarters) {
  return quarters >= kPlainQuarters && quarters <= kLargestQuarters;
}

inline Area Intersect(Area a, Area b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
inline bool Empty(Area a) { return a.x0 >= a.x1 || a.y0 >= a.y1; }

// One thing a frame draws on the back buffer, its area clipped to the screen.
// Laid out without padding, so that two ops compare as bytes.
struct ScreenOp {
  // Scaled and Smooth: a rectangle of a sprite scaled onto (x, y, width,
  // height), by the nearest pixel or bilinear.
  enum Kind : uint32_t { Fill, Copy, Glyph, Scaled, Smooth };
  uint32_t kind;
  uint32_t color;  // Fill and Glyph
  Area area;
  GfxSurface* sprite;  // Copy: the sprite placed at (x, y), as it was at serial
  uint64_t serial;     // Copy: the sprite's pixels; Glyph: the picture the slot held
  int64_t x, y;        // Copy: the sprite's place; Glyph: the picture's top-left corner
  uint32_t glyph;      // Glyph: the cache slot
  uint32_t keyed;
  int32_t sourceX, sourceY, sourceWidth, sourceHeight;  // Scaled and Smooth: in the sprite
  int64_t width, height;  // Scaled and Smooth: on the target, up to 16 / 4 * 2^32
  // Copy: the serial of the pixels the sprite changed from, and where, in
  // screen coordinates; not part of what makes two ops the same.
  uint64_t changedSince;
  Area changed;
};

constexpr int32_t kRecordOps = 16384;
constexpr int kDamageRects = 16;

// This frame's record and the last shown one's, in two lists that swap.
struct FrameRecord {
  ScreenOp* ops[2] = {nullptr, nullptr};
  int32_t count[2] = {0, 0};
  int current = 0;
  int32_t drawn = 0;              // this frame's ops already drawn
  bool drawnSinceShown = false;   // so the back buffer no longer holds the shown frame
  bool previousComplete = false;  // the shown frame's record starts with a whole-screen fill
  bool running = false;           // the ops are being drawn, not recorded
  bool wholeFrames = false;       // a test's: every frame is drawn and shown whole
  Area lastShown{};               // a test's: what the last flip showed anew, as one box
  uint64_t frame = 1;
  uint64_t serials = 0;
};

// What a flip has to show anew.
struct Damage {
  Area rects[kDamageRects];
  int count;
  bool all;
};

constexpr Area kNoClip{INT64_MIN, INT64_MIN, INT64_MAX, INT64_MAX};

struct DrawState {
  GfxSurface* target = nullptr;
  Area clip = kNoClip;  // GfxSetClip's, in the target's coordinates
  bool textTransparent = false;
  uint32_t textColor = kColorMask;
  uint32_t textBackground = 0;
  int32_t textX = 0;
  int32_t textY = 0;
  GfxFont* font = nullptr;                // null: the default font
  int32_t textQuarters = kPlainQuarters;  // the scale text is rendered and measured at
};

// A font file opened at one size: the default font, one a program loaded, or
// a fallback.
struct Face {
  TTF_Font* ttf = nullptr;
  uint64_t serial = 0;  // never given twice, so that what is cached for a face stays its own
  int32_t points = 0;
  int32_t height = 0;  // the line, from the top of the ascent to the bottom of the descent
  int32_t ascent = 0;
  bool fixedSize = false;  // a bitmap font: its glyphs keep their strike's size at any size
};

// One cached glyph picture: an alpha mask of its inked box, placed relative
// to the pen and the line's top, and for a color glyph its colors too.
struct Glyph {
  uint64_t key;         // the chosen font's serial and the code point; 0 while free
  uint64_t serial;      // the picture's, new whenever the slot is filled
  uint64_t recordedIn;  // the frame whose record last drew it
  uint64_t lastUsed;
  uint8_t* mask;
  uint32_t* colors;  // premultiplied by the mask, in the surfaces' layout; null: the text's color
  const Face* face;  // the face it came from, for kerning; null for the replacement box
  uint32_t code;
  int32_t next;  // the next slot in its bucket, or in the free list; -1 at the end
  int32_t left, top, width, height, advance;
};

struct KernPair {
  uint64_t face;  // the face's serial; 0 while unused
  uint32_t left, right;
  int32_t kerning;
};

struct GlyphCache {
  Glyph* slots = nullptr;  // kGlyphSlots, then the buckets, the pairs and missing, in one block
  int32_t* buckets = nullptr;
  KernPair* pairs = nullptr;
  uint8_t* missing = nullptr;  // a bit per code point that no fallback font has
  int32_t free = -1;
  int32_t used = 0;
  int64_t maskBytes = 0;
  uint64_t tick = 0;
};

struct FallbackSlot {
  Face face;
  char path[kFontPathBytes];
  int32_t index;
  uint64_t lastUsed;
};

// A font's file and face, to open it anew at another scale, and its face at
// the last other scale asked for (closed when that would not open).
struct ScaledFace {
  char path[kFontPathBytes];
  int32_t index;
  int32_t quarters;  // of face; 0 while none was asked for
  Face face;
};

struct TextState {
  bool tried = false;  // a failed default font is not retried every frame
  Face standard;       // the desktop's default font
  ScaledFace standardScaled;
  FcConfig* config = nullptr;
  bool configTried = false;
  FallbackSlot fallbacks[kFallbackFaces]{};
  uint64_t serials = 0;  // kept across shutdowns: fonts a program loaded outlive them
  uint64_t tick = 0;
  uint64_t fontList = 0;  // what fontconfig's fonts were when the missing ones were noted
  GlyphCache cache;
};

// One entry of the ordered key list, a KeyEvent kind. Text is textLength
// bytes from textStart: of typed while it waits, of piecesTaken, with a NUL,
// once a read took it.
struct KeyEntry {
  int32_t kind;
  int32_t scanCode;
  int32_t textStart;
  int32_t textLength;
};

// The text an input method is composing, and the caret and selection in it
// as byte offsets on character boundaries.
struct Composition {
  char text[kCompositionBytes];
  int32_t cursor;
  int32_t selection;
};

// Keys as the events leave them (live), the snapshot InputReadKeyboard
// takes, and what happened in between, so that a tap between two reads is
// still reported.
struct KeyboardState {
  uint8_t live[kKeyCount]{};
  uint8_t snapshot[kKeyCount]{};
  uint8_t latch[kKeyCount]{};
  uint8_t presses[kKeyCount]{};  // presses and releases since the previous read
  uint8_t releases[kKeyCount]{};
  uint8_t pressesOwed[kKeyCount]{};  // reports InputKeyPressed still has to give
  uint8_t releasesOwed[kKeyCount]{};
  KeyEntry events[kKeyEvents]{};  // since the previous read, in order
  int32_t eventCount = 0;
  int32_t changeCount = 0;  // the downs and ups among them
  int32_t repeatCount = 0;
  uint8_t lastRepeating = 0;           // the key pressed last that the desktop repeats
  KeyEntry eventsTaken[kKeyEvents]{};  // the list the last read took
  int32_t eventsTakenCount = 0;
  char piecesTaken[kPieceBytes]{};
  InputKeyChange taken[kKeyChanges]{};  // its downs and ups
  int32_t takenCount = 0;
  char typed[kTypedBytes]{};  // UTF-8 typed since the previous read
  int32_t typedLength = 0;
  int32_t typedDropped = 0;  // bytes that did not fit since the previous read
  char typedTaken[kTypedBytes]{};
  int32_t typedDroppedTaken = 0;
  Composition composing{};  // as the events leave it
  Composition composingTaken{};
};

// The mouse: the position and buttons as the events leave them, every button
// change since the previous read with the position it happened at, and the
// snapshot the last read took.
struct MouseState {
  int32_t x = 0;
  int32_t y = 0;
  int32_t buttons = 0;  // 1 left, 2 right
  int64_t pendingWheel = 0;
  bool onScreen = false;  // a windowed screen's pointer is over the screen area
  InputMouseChange changes[kInputChanges]{};
  int32_t changeCount = 0;
  int32_t readX = 0;
  int32_t readY = 0;
  int32_t readButtons = 0;
  int32_t wheel = 0;
  InputMouseChange taken[kInputChanges]{};
  int32_t takenCount = 0;
};

// One open game controller, by the instance id its events carry, and what
// they left it holding.
struct PadSlot {
  SDL_GameController* controller = nullptr;
  SDL_JoystickID instance = -1;
  uint32_t buttons = 0;  // a bit per Pad button
  int16_t stickX = 0;    // the left stick
  int16_t stickY = 0;
};

// The open pads, presses since the previous read and the snapshot the last
// InputReadKeyboard took, merged across pads.
struct PadState {
  PadSlot slots[kPadSlots]{};
  uint8_t presses[PadButtonCount]{};
  uint8_t pressesOwed[PadButtonCount]{};      // reports InputPadButtonPressed still has to give
  uint8_t snapshotPresses[PadButtonCount]{};  // the presses the current snapshot brought
  uint8_t snapshot[PadButtonCount]{};
  int32_t stickX = 0;
  int32_t stickY = 0;
};

struct HostState {
  SDL_Window* window = nullptr;
  int32_t queue[kHostQueueSize]{};
  int head = 0;
  int count = 0;
};

struct ToneState {
  bool tried = false;
  SDL_AudioDeviceID device = 0;
  bool counting = false;
  int32_t frequencies[kBeepSlots]{};
  int64_t counts[kBeepSlots]{};
  int64_t total = 0;
};

struct MemoryState {
  int64_t live = 0;
  int64_t total = 0;
  int64_t liveSprites = 0;
};

struct FaultState {
  uint32_t nthMask = 0;
  int64_t nthLeft = 0;
  uint32_t alwaysMask = 0;
  int64_t calls[kFaultKinds]{};
  uint32_t busyMs = 0;     // each keyboard read waits this long first
  bool clockHeld = false;  // a test's: SysMilliseconds answers clockMs
  uint32_t clockMs = 0;
};

struct RandomState {
  bool seeded = false;
  uint64_t value = 0;
};

struct FileState {
  char error[kFileErrorChars]{};  // why the last file operation failed; "" after a success
};

struct MessageBoxState {
  int32_t answer = -1;  // a test's answer, or -1 to show real boxes
  char lastTitle[kMessageChars]{};
  char lastText[kMessageChars]{};
};

// The sprites that have textures of an embedding program's renderer, and
// what tells that renderer apart from the ones before it.
struct EmbedState {
  GfxSurface** textured = nullptr;
  int32_t count = 0;
  int32_t capacity = 0;
  uint32_t windowId = 0;     // the program's window, asked for anew to see it still lives
  uint64_t renderer = 0;     // counts the renderers taken, so failures are retried on a new one
  bool logical = false;      // the window has a logical size, in which the mouse comes
  SDL_Rect area{};           // then: (0, 0) and that size
  SDL_Rect picture{};        // and where that size's area lies in window coordinates
  int32_t testMaxWidth = 0;  // a test's limit on texture sides; 0 for none
  int32_t testMaxHeight = 0;
  bool testFail = false;     // a test's: no texture can be made
  int64_t testAttempts = 0;  // textures tried, made or not
};

struct PlatformState {
  float testDesktopDpi = 0;  // a test's answer for the desktop's dots per inch
  ScreenState screen;
  DrawState draw;
  TextState text;
  KeyboardState keyboard;
  MouseState mouse;
  PadState pad;
  HostState host;
  ToneState tone;
  MemoryState memory;
  FaultState faults;
  RandomState random;
  FileState files;
  MessageBoxState messageBox;
  EmbedState embed;
  FrameRecord record;
};

extern PlatformState state;

// Starts SDL's video and event subsystems once; true when they run.
bool StartVideo();
// The one place that turns pending SDL events into the layer's state.
void PumpEvents();
// Counts a call of that kind and tells whether it is to fail.
bool FaultStrikes(TestFault kind);

// Set-1 scan code of an SDL scancode given as its raw value (0 when it has
// none or lies outside SDL's range), and back.
uint8_t ScanCodeOf(int32_t code);
SDL_Scancode SdlScancodeOf(int32_t scanCode);

void KeyboardOnKey(int32_t code, bool down, bool repeat);  // code: a raw SDL scancode
void KeyboardOnText(const char* text, size_t length);      // length bytes, no NUL needed
void KeyboardReleaseAll();
// Input latches shared by keys and pad buttons: counts saturate at 255, and a
// report owed is given once.
bool InputBlocked();  // a screen is open without the focus: keys and buttons are ignored
uint8_t AddCount(uint8_t count, int extra);
bool TakeOwed(uint8_t& owed);

// ---- The input method's composition (composition.cpp) --------------------------
// The composition an editing event gives: the first bytes of text (no NUL
// needed), and SDL's caret and selection length in code points, any values.
void CompositionOnEditing(const char* text, size_t bytes, int32_t start, int32_t length);
void CompositionClear();         // committed, or ended by a focus loss
void CompositionTakeSnapshot();  // at each keyboard read
// The rectangle of the screen's window that SysSetTextInputRect gives SDL for
// a rectangle of the open screen.
SDL_Rect TextInputRectOf(int32_t x, int32_t y, int32_t width, int32_t height);

// ---- Game controllers (gamepads.cpp) -------------------------------------------
// SDL's device index for an added pad, its instance id for the rest; any
// numbers are safe.
void PadOnAdded(int32_t deviceIndex);
void PadOnRemoved(int32_t instance);
void PadOnButton(int32_t instance, uint8_t button, bool down);
void PadOnAxis(int32_t instance, uint8_t axis, int16_t value);
void PadReleaseAll();    // focus went: every button up, the stick centred
void PadTakeSnapshot();  // at each keyboard read
void PadShutdown();
// (x, y) is where the event happened in its window, (dx, dy) the motion.
void MouseOnMotion(int32_t x, int32_t y, int32_t dx, int32_t dy);
void MouseOnButton(uint8_t button, bool down, int32_t x, int32_t y);
void MouseOnWheel(int64_t notches);
void MouseOnLeave();
void MouseReleaseAll();

void HostQueuePush(int32_t event);
void HostQueueClear();

void ScreenOnWindowEvent(const SDL_WindowEvent& event);
// Where a windowed screen appears in the host window's client area: its own
// size, or stretched to the client area less the margins; over the display,
// all of it for a resizable screen, else scaled with its aspect kept; for an
// embedded screen of a logical size, that size, in which the mouse comes.
SDL_Rect ScreenPlacement();
// Takes the screen window's surface anew and works out where the picture
// goes on it; false when the window has none.
bool FetchScreen();
// A resizable windowed screen takes the size its host window's client area
// leaves it, when it can have it; true when the size changed.
bool FollowHostSize();
// The host window of a windowed screen leaves the display for its old place.
void LeaveFullScreen();
// The mouse stays on a screen that changed size.
void MouseOnScreenResized();
// Where the open screen's picture stands in its window: a windowed screen's
// placement, or where a full screen is shown, letterboxed, on its window (an
// embedded one's logical area, in window coordinates).
SDL_Rect ScreenPicture();

// The desktop pointer's side of opening, closing and focus.
void PointerOnScreenOpened();
void PointerOnScreenClosed();
void PointerOnFocus(bool gained);
uint32_t ScreenWindowId();
uint32_t HostWindowId();

// Surfaces, with colors as pixels: one clipped fill in 64-bit coordinates,
// end exclusive.
// Drawing keeps to clip, which lies within the surface.
void FillClipped(GfxSurface* surface, Area shape, Area clip, uint32_t color);
void PutPixel(GfxSurface* surface, int64_t x, int64_t y, Area clip, uint32_t color);
Area Bounds(const GfxSurface* surface);
// Where drawing on the begun target may go: the target, its limit and the clip.
Area DrawArea();
GfxSurface* NewSurface(int32_t width, int32_t height);
// A rectangle of a surface's units as its pixels, and a unit's place on it.
Area SurfaceArea(const GfxSurface* surface, Area units);
int64_t SurfaceX(const GfxSurface* surface, int64_t unit);
int64_t SurfaceY(const GfxSurface* surface, int64_t unit);
// A pixel of three channels, each clamped to 0..255.
uint32_t PackColor(int32_t red, int32_t green, int32_t blue);

// ---- A screen on a program's own window and renderer (embedded_screen.cpp) ----
// Copies the part area of a sprite placed at (x, y) with the renderer, keyed
// or opaque, from textures uploaded when the sprite changed.
bool EmbedDrawSprite(GfxSurface* sprite, int64_t x, int64_t y, Area area, bool keyed);
// Destroy the textures while their renderer lives; otherwise SDL destroyed
// them with it, and every sprite only forgets its own.
void EmbedForgetTexture(GfxSurface* sprite);
void EmbedForgetAllTextures();
void EmbedDropAllTextures();  // forgets them all without destroying any

// ---- The screen's frame record (screen_record.cpp) ----------------------------
bool RecordOpen();
void RecordClose();
bool Recording(const GfxSurface* target);  // drawing on target is recorded, not done
void RecordFill(Area area, uint32_t color);
void RecordCopy(GfxSurface* sprite, int64_t x, int64_t y, Area area, bool keyed);
void RecordScaled(const ScreenOp& copy);  // a Scaled or Smooth op, its area clipped
void RecordGlyph(uint32_t slot, uint64_t serial, int64_t left, int64_t top, Area area,
                 uint32_t color);
uint64_t RecordFrame();                           // the frame being recorded
void SettleScreen();                              // draws what the record holds, for reading pixels
void SpriteChanging(GfxSurface* sprite);          // before a sprite is drawn on or freed
void NoteChanged(GfxSurface* sprite, Area area);  // drawing may change the pixels there
void RecordForget();                              // the next frame is drawn and shown whole
Damage EndFrame();                                // draws the frame; what differs from the last one

// The drawing the record does, already clipped.
void FillArea(GfxSurface* surface, Area area, uint32_t color);
void CopySpriteArea(const GfxSurface* sprite, GfxSurface* to, int64_t x, int64_t y, Area area,
                    bool keyed);
// Draws the part area of a scaled copy onto a surface (scaled_sprites.cpp).
void ScaleSpriteArea(const ScreenOp& copy, GfxSurface* to, Area area);
void DrawGlyphClipped(GfxSurface* surface, uint32_t slot, int64_t left, int64_t top, uint32_t color,
                      Area clip);

// ---- Files (files.cpp) --------------------------------------------------------------
// A stream reading the regular file at path, which closes the file when it
// is closed; null for anything else (a missing file, a folder, a pipe, a
// device), without waiting on it.
SDL_RWops* OpenPlainFile(const char* path);

// ---- Images (images.cpp, image_size.cpp) -------------------------------------------
// The picture in the regular file at path as SDL2_image decodes it; null for
// anything else, or a picture larger than a sprite can be, which a header
// that tells its size refuses before it is decoded.
SDL_Surface* DecodeImage(const char* path);
// False when the image the stream starts with claims more pixels than a
// sprite may have, or is a PNG cut before its end; the stream is left where
// it was. True for formats whose header is not read here.
bool ImageSizeFits(SDL_RWops* stream);

// ---- UTF-8 (utf8.cpp) ------------------------------------------------------------
// The code point that starts text, which is not at its NUL, of which
// available bytes are there, and its length in bytes; a malformed sequence
// gives U+FFFD. Reads no byte past the NUL or the bytes there are.
uint32_t NextCodePoint(const char* text, size_t available, size_t& length);

// ---- Fonts (fonts.cpp) -------------------------------------------------------------
// Lets go of fontconfig's configuration, if the call loaded it, when the
// call that declares it returns.
struct ConfigUse {
  ConfigUse() = default;
  ConfigUse(const ConfigUse&) = delete;
  ConfigUse& operator=(const ConfigUse&) = delete;
  ~ConfigUse();
};
bool OpenFace(Face& face, const char* path, int32_t index, int32_t points);
void CloseFace(Face& face);
// The chosen font's face, or the default's, at the text scale; null when
// none opens. A face that will not open at the scale gives its own size.
const Face* CurrentFace();
// Notes the file a face was opened from, for opening it at another scale; a
// path too long to keep leaves it at its own size.
void KeepSource(ScaledFace& scaled, const char* path, int32_t index);
void CloseScaledFace(ScaledFace& scaled);  // its glyphs dropped first
// A face of another font file, at the size of primary, that has the code
// point; null when fontconfig knows none.
const Face* FallbackFace(const Face& primary, uint32_t code);
void FontsShutdown();

// ---- Glyphs (glyph_cache.cpp) ------------------------------------------------------
// The glyph of the code point in the font: cached, or rendered and cached
// now, from a fallback face or as the replacement box when the font lacks
// it. Null only when no picture can be made.
const Glyph* FindGlyph(const Face& font, uint32_t code);
const Glyph& GlyphAt(uint32_t slot);
uint32_t SlotOf(const Glyph& glyph);
int32_t Kerning(const Face& face, uint32_t left, uint32_t right);  // cached per pair
// Drops the glyphs of a face about to close, chosen or fallback, drawing
// first what the frame record still waits to draw with them.
void ForgetGlyphs(const Face& face);
// Forgets which code points no fallback font had: the fonts changed.
void ForgetMissing();
void GlyphCacheShutdown();

void TextShutdown();
void ToneShutdown();
void HostWindowClose();

}  // namespace plat

// A font a program loaded.
struct GfxFont {
  plat::Face face;
  plat::ScaledFace scaled;
};
