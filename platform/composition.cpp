// The input method's composition: the text a desktop input method is
// composing before it commits it as typed text, kept from SDL's editing
// events and snapshotted with the keys, and the desktop's side of it: where
// the candidate window opens, and whether text input is on at all.
#include <algorithm>
#include <cstring>

#include "platform_internal.h"

namespace {

// Window coordinates stay this far inside int, so that SDL can still add
// the window's place on the desktop to them.
constexpr int64_t kFar = int64_t{1} << 30;

// Bytes of the first count characters of text, read as the drawing reads
// them; all its bytes when it has fewer.
int32_t OffsetOf(const char* text, int32_t bytes, int64_t count) {
  int32_t offset = 0;
  for (int64_t i = 0; i < count && offset < bytes; i++) {
    size_t length = 0;
    plat::NextCodePoint(text + offset, static_cast<size_t>(bytes - offset), length);
    offset += static_cast<int32_t>(length);
  }
  return offset;
}

// How many of the bytes the store keeps: whole characters, as many as fit
// beside the NUL.
int32_t KeptBytes(const char* text, size_t bytes) {
  const int32_t available =
      static_cast<int32_t>(std::min(bytes, static_cast<size_t>(plat::kCompositionBytes)));
  int32_t kept = 0;
  while (kept < available) {
    size_t length = 0;
    plat::NextCodePoint(text + kept, static_cast<size_t>(available - kept), length);
    if (kept + static_cast<int64_t>(length) >= plat::kCompositionBytes) break;
    kept += static_cast<int32_t>(length);
  }
  return kept;
}

// Where a span of the screen along one axis stands in the window, whose
// pixels origin to origin + extent show the screen's size: the window pixels
// the mouse maps into the span, at least one, and on the picture. The
// screen span is first kept on the screen, at least a pixel, so that
// nothing overflows.
void MapSpan(int32_t at, int32_t length, int32_t origin, int32_t extent, int32_t size, int& start,
             int& span) {
  extent = std::max(extent, 1);
  const int64_t first = std::clamp<int64_t>(at, 0, size - 1);
  const int64_t last = std::clamp<int64_t>(int64_t{at} + std::max(length, 1), first + 1, size);
  // The first window pixel that shows screen pixel p is ceil(p * extent / size).
  auto toWindow = [&](int64_t p) { return origin + (p * extent + size - 1) / size; };
  const int64_t end = int64_t{origin} + extent;
  const int64_t from = std::clamp<int64_t>(toWindow(first), origin, end - 1);
  const int64_t to = std::clamp<int64_t>(toWindow(last), from + 1, end);
  start = static_cast<int>(std::clamp(from, -kFar, kFar));
  span = static_cast<int>(std::max<int64_t>(std::clamp(to, -kFar, kFar) - start, 1));
}

}  // namespace

namespace plat {

// The text is cut at a whole character, and the caret and selection, in
// code points as SDL gives them, are kept inside what was kept of it.
void CompositionOnEditing(const char* text, size_t bytes, int32_t start, int32_t length) {
  if (InputBlocked()) return;
  Composition& c = state.keyboard.composing;
  const int32_t kept = KeptBytes(text, bytes);
  std::memcpy(c.text, text, static_cast<size_t>(kept));
  c.text[kept] = 0;
  const int64_t first = std::max(start, 0);
  c.cursor = OffsetOf(c.text, kept, first);
  c.selection = OffsetOf(c.text, kept, first + std::max(length, 0)) - c.cursor;
}

void CompositionClear() { state.keyboard.composing = {}; }

void CompositionTakeSnapshot() { state.keyboard.composingTaken = state.keyboard.composing; }

SDL_Rect TextInputRectOf(int32_t x, int32_t y, int32_t width, int32_t height) {
  const GfxSurface* back = state.screen.back;
  const SDL_Rect picture = ScreenPicture();
  SDL_Rect rect{};
  MapSpan(x, width, picture.x, picture.w, back->width, rect.x, rect.w);
  MapSpan(y, height, picture.y, picture.h, back->height, rect.y, rect.h);
  return rect;
}

}  // namespace plat

const char* InputCompositionText() { return plat::state.keyboard.composingTaken.text; }
int32_t InputCompositionCursor() { return plat::state.keyboard.composingTaken.cursor; }
int32_t InputCompositionSelection() { return plat::state.keyboard.composingTaken.selection; }

// An embedded screen whose window went has no window to map into.
int32_t SysSetTextInputRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  const plat::ScreenState& s = plat::state.screen;
  if (!s.back || (s.embedded && !plat::EmbedRendererLive())) return 0;
  SDL_Rect rect = plat::TextInputRectOf(x, y, width, height);
  SDL_SetTextInputRect(&rect);
  return 1;
}

// NOTE: SDL stops sending editing events at once, so the input method's
// closing of the composition never arrives; it is cleared here instead.
int32_t SysStartTextInput(int32_t on) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
    plat::CompositionClear();
  }
  return 1;
}
