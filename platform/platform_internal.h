// State and helpers shared among the platform's own source files. Nothing
// outside platform/ includes this header.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>

#include "platform.h"
#include "platform_testing.h"

// A block of pixels in the screen's own layout, 0x00RRGGBB (see
// kSurfaceFormat). Sprites hold theirs after the record in one allocation; the
// back buffer's pixels are the screen's, in its own block or in the window's
// surface.
struct GfxSurface {
  int32_t width;
  int32_t height;
  uint32_t* pixels;
  bool isScreen;
  // A new number whenever the pixels may change, and the frame whose record
  // last copied the sprite to the screen.
  uint64_t serial;
  uint64_t recordedIn;
  // On a screen embedded in a program's renderer: the sprite's texture, and
  // the serial of the pixels it holds.
  SDL_Texture* texture;
  bool textureKeyed;
  uint64_t textureSerial;
};

namespace plat {

constexpr uint32_t kColorMask = 0x00FFFFFF;
constexpr int64_t kMaxPixels = int64_t{1} << 28;  // larger surfaces are refused untried
constexpr int kKeyCount = 256;                    // scan codes 0..255, extended ones at 0x80+
constexpr int kHostQueueSize = 64;
constexpr int kBeepSlots = 32;
constexpr int kInputChanges = 64;  // key or button changes kept between two reads
constexpr int kTypedBytes = 256;
constexpr int kMessageChars = 512;
constexpr int kFaultKinds = 5;
constexpr uint32_t kGlyphFirst = 32;
constexpr uint32_t kGlyphLast = 255;
constexpr uint32_t kGlyphCount = kGlyphLast - kGlyphFirst + 1;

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
  uint64_t lastFlip = 0;
  bool embedded = false;      // the window and renderer are a program's own
  bool systemCursor = false;  // the program shows the system's cursor over the screen
  char name[64]{};            // how frames are shown, for GfxRendererName
};

// A rectangle in 64-bit coordinates, end exclusive.
struct Area {
  int64_t x0, y0, x1, y1;
};

inline Area Intersect(Area a, Area b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
inline bool Empty(Area a) { return a.x0 >= a.x1 || a.y0 >= a.y1; }

// One thing a frame draws on the back buffer, its area clipped to the screen.
// Laid out without padding, so that two ops compare as bytes.
struct ScreenOp {
  enum Kind : uint32_t { Fill, Copy, Glyph };
  uint32_t kind;
  uint32_t color;  // Fill and Glyph
  Area area;
  GfxSurface* sprite;  // Copy: the sprite placed at (x, y), as it was at serial
  uint64_t serial;
  int64_t x, y;  // Copy: the sprite's place; Glyph: the glyph's top-left corner
  uint32_t glyph;
  uint32_t keyed;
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
  uint64_t frame = 1;
  uint64_t serials = 0;
};

// What a flip has to show anew.
struct Damage {
  Area rects[kDamageRects];
  int count;
  bool all;
};

struct DrawState {
  GfxSurface* target = nullptr;
  bool textTransparent = false;
  uint32_t textColor = kColorMask;
  int32_t textX = 0;
  int32_t textY = 0;
};

struct Glyph {
  uint32_t offset;  // into TextState::masks
  int16_t width;
  int16_t height;
  int16_t advance;
};

struct TextState {
  bool tried = false;  // a failed font load is not retried every frame
  TTF_Font* font = nullptr;
  int32_t height = 0;
  Glyph glyphs[kGlyphCount]{};
  uint8_t* masks = nullptr;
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
  InputKeyChange changes[kInputChanges]{};  // since the previous read, in order
  int32_t changeCount = 0;
  InputKeyChange taken[kInputChanges]{};  // the list the last read took
  int32_t takenCount = 0;
  char typed[kTypedBytes]{};  // UTF-8 typed since the previous read
  int32_t typedLength = 0;
  char typedTaken[kTypedBytes]{};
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
  uint32_t busyMs = 0;  // each keyboard read waits this long first
};

struct RandomState {
  bool seeded = false;
  uint64_t value = 0;
};

struct MessageBoxState {
  int32_t answer = -1;  // a test's answer, or -1 to show real boxes
  char lastTitle[kMessageChars]{};
  char lastText[kMessageChars]{};
};

// The sprites that have a texture of an embedding program's renderer.
struct EmbedState {
  GfxSurface** textured = nullptr;
  int32_t count = 0;
  int32_t capacity = 0;
};

struct PlatformState {
  ScreenState screen;
  DrawState draw;
  TextState text;
  KeyboardState keyboard;
  MouseState mouse;
  HostState host;
  ToneState tone;
  MemoryState memory;
  FaultState faults;
  RandomState random;
  MessageBoxState messageBox;
  EmbedState embed;
  FrameRecord record;
};

extern PlatformState state;

// Starts SDL's video and event subsystems once; true when they run.
bool StartVideo();
// The one place that turns pending SDL events into the layer's state.
void PumpEvents();
void DispatchEvent(const SDL_Event& event);  // one event a program handed in
// Counts a call of that kind and tells whether it is to fail.
bool FaultStrikes(TestFault kind);

// Set-1 scan code of an SDL scancode (0 when it has none), and back.
uint8_t ScanCodeOf(SDL_Scancode code);
SDL_Scancode SdlScancodeOf(int32_t scanCode);

void KeyboardOnKey(SDL_Scancode code, bool down, bool repeat);
void KeyboardOnText(const char* text);
void KeyboardReleaseAll();
// (x, y) is where the event happened in its window, (dx, dy) the motion.
void MouseOnMotion(int32_t x, int32_t y, int32_t dx, int32_t dy);
void MouseOnButton(uint8_t button, bool down, int32_t x, int32_t y);
void MouseOnWheel(int32_t notches);
void MouseOnLeave();
// Where a point of the screen's window lies on a windowed screen, kept on the
// screen; false when it lies beside it.
bool ScreenPointOf(int32_t windowX, int32_t windowY, int32_t& x, int32_t& y);
void MouseReleaseAll();

void HostQueuePush(int32_t event);
void HostQueueClear();

void ScreenOnWindowEvent(const SDL_WindowEvent& event);
// Where a windowed screen appears in the host window's client area: its own
// size, or stretched to the client area less the margins.
SDL_Rect ScreenPlacement();

// The desktop pointer's side of opening, closing and focus.
void PointerOnScreenOpened();
void PointerOnScreenClosed();
void PointerOnFocus(bool gained);
// Shows the desktop pointer over a windowed screen's host window only where
// it is not over the screen area.
void PointerFollowMouse();
uint32_t ScreenWindowId();
uint32_t HostWindowId();

// Surfaces, with colors as pixels: one clipped fill in 64-bit coordinates,
// end exclusive.
void FillClipped(GfxSurface* surface, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
                 uint32_t color);
void PutPixel(GfxSurface* surface, int64_t x, int64_t y, uint32_t color);
GfxSurface* NewSurface(int32_t width, int32_t height);
// A pixel of three channels, each clamped to 0..255.
uint32_t PackColor(int32_t red, int32_t green, int32_t blue);

// ---- A screen on a program's own window and renderer (embedded_screen.cpp) ----
bool EmbedScreenOpen(SDL_Window* window, SDL_Renderer* renderer);
bool EmbedFollowOutput();  // the screen takes the renderer's output size
// Copies the part area of a sprite placed at (x, y) with the renderer, keyed
// or opaque, from a texture uploaded when the sprite changed.
bool EmbedDrawSprite(GfxSurface* sprite, int64_t x, int64_t y, Area area, bool keyed);
void EmbedForgetTexture(GfxSurface* sprite);
void EmbedForgetAllTextures();

// ---- The screen's frame record (screen_record.cpp) ----------------------------
bool RecordOpen();
void RecordClose();
bool Recording(const GfxSurface* target);  // drawing on target is recorded, not done
void RecordFill(Area area, uint32_t color);
void RecordCopy(GfxSurface* sprite, int64_t x, int64_t y, Area area, bool keyed);
void RecordGlyph(uint32_t glyph, int64_t left, int64_t top, Area area, uint32_t color);
void SettleScreen();                      // draws what the record holds, for reading pixels
void SpriteChanging(GfxSurface* sprite);  // before a sprite is drawn on or freed
void RecordForget();                      // the next frame is drawn and shown whole
Damage EndFrame();                        // draws the frame; what differs from the last one

// The drawing the record does, already clipped.
void FillArea(GfxSurface* surface, Area area, uint32_t color);
void CopySpriteArea(const GfxSurface* sprite, GfxSurface* to, int64_t x, int64_t y, Area area,
                    bool keyed);
void DrawGlyphClipped(GfxSurface* surface, uint32_t glyph, int64_t left, int64_t top,
                      uint32_t color, Area clip);

void TextShutdown();
void ToneShutdown();
void HostWindowClose();

}  // namespace plat
