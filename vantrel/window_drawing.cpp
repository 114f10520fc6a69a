#include <algorithm>
#include <iterator>

#include "vantrel/theme.h"
#include "vantrel/vantrel_internal.h"

// The windows are drawn from the top of the stacking order down, each only
// into the parts of the screen that no higher window has covered yet. The
// picture is the same as copying every window whole from the bottom up, but a
// frame copies each screen pixel at most once, however many windows there are.

namespace {

bool IsEmpty(const ScreenRect& r) { return r.left >= r.right || r.top >= r.bottom; }

ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// The window's rectangle on the screen; 64-bit edges because a window may
// reach past the int32 range before it is clipped.
ScreenRect OnScreen(const ScreenWindow* window, const ScreenRect& screen) {
  const int64_t right = int64_t{window->x} + window->outerWidth;
  const int64_t bottom = int64_t{window->y} + ShownHeight(window);
  return {std::max(window->x, screen.left), std::max(window->y, screen.top),
          static_cast<int32_t>(std::min<int64_t>(right, screen.right)),
          static_cast<int32_t>(std::min<int64_t>(bottom, screen.bottom))};
}

bool IsDrawable(const ScreenWindow* window) {
  return window != nullptr && window->sprite != nullptr && (window->state & StateHidden) == 0;
}

// The pieces a window may split off during a frame. The list is made once, on
// the first frame; a frame whose layout needs more falls back to the plain copy.
constexpr int32_t PieceCapacity = 8192;

bool ReserveRects() {
  VisibleArea& area = Manager.visible;
  if (area.uncovered != nullptr) return true;
  area.uncovered = static_cast<ScreenRect*>(SysAlloc(PieceCapacity * sizeof(ScreenRect)));
  area.capacity = area.uncovered != nullptr ? PieceCapacity : 0;
  return area.uncovered != nullptr;
}

// What is left of u once the part inside covered (a part of u) is taken out.
int32_t Subtract(const ScreenRect& u, const ScreenRect& covered, ScreenRect* out) {
  int32_t n = 0;
  if (covered.top > u.top) out[n++] = {u.left, u.top, u.right, covered.top};
  if (covered.bottom < u.bottom) out[n++] = {u.left, covered.bottom, u.right, u.bottom};
  if (covered.left > u.left) out[n++] = {u.left, covered.top, covered.left, covered.bottom};
  if (covered.right < u.right) out[n++] = {covered.right, covered.top, u.right, covered.bottom};
  return n;
}

// The cells of the coarse map that a rectangle touches, as column bits.
uint64_t ColumnBits(const VisibleArea& area, const ScreenRect& r) {
  const int32_t first = r.left / area.cellWidth;
  const int32_t last = (r.right - 1) / area.cellWidth;
  const uint64_t upTo = last >= MapCells - 1 ? ~uint64_t{0} : (uint64_t{1} << (last + 1)) - 1;
  return upTo & ~((uint64_t{1} << first) - 1);
}

void MarkPieces() {
  VisibleArea& area = Manager.visible;
  std::fill(std::begin(area.bands), std::end(area.bands), 0);
  for (int32_t i = 0; i < area.count; ++i) {
    const ScreenRect& r = area.uncovered[i];
    const uint64_t bits = ColumnBits(area, r);
    for (int32_t b = r.top / area.cellHeight; b <= (r.bottom - 1) / area.cellHeight; ++b)
      area.bands[b] |= bits;
  }
}

// False when no uncovered piece can lie under the rectangle.
bool MayCoverPieces(const ScreenRect& r) {
  const VisibleArea& area = Manager.visible;
  const uint64_t bits = ColumnBits(area, r);
  for (int32_t b = r.top / area.cellHeight; b <= (r.bottom - 1) / area.cellHeight; ++b) {
    if ((area.bands[b] & bits) != 0) return true;
  }
  return false;
}

void DrawSpritePiece(const ScreenWindow* window, int64_t spriteY, const ScreenRect& r) {
  if (IsEmpty(r) || spriteY < INT32_MIN || spriteY > INT32_MAX) return;
  GfxDrawSpriteRect(window->sprite, window->x, static_cast<int32_t>(spriteY), r.left, r.top,
                    r.right - r.left, r.bottom - r.top);
}

// A rolled-up window shows the top of its picture, frame and title bar, and
// under it the bottom edge of its frame; the client area between them stays
// in the picture, unseen.
void DrawWindowPiece(const ScreenWindow* window, const ScreenRect& part) {
  if ((window->state & StateCollapsed) == 0) return DrawSpritePiece(window, window->y, part);
  const int64_t split = int64_t{window->y} + FrameInset(window) + TitleHeight(window);
  const auto splitRow = static_cast<int32_t>(std::clamp<int64_t>(split, part.top, part.bottom));
  DrawSpritePiece(window, window->y, {part.left, part.top, part.right, splitRow});
  const int64_t bottomY = int64_t{window->y} + ShownHeight(window) - window->outerHeight;
  DrawSpritePiece(window, bottomY, {part.left, splitRow, part.right, part.bottom});
}

enum class Drawn { Nothing, Some, ListFull };

// Draws the window into every uncovered piece it overlaps; what is left of a
// piece takes its place, the rest goes to the end of the list, where this
// window no longer looks (those parts lie outside it).
Drawn DrawIntoUncovered(const ScreenWindow* window, const ScreenRect& bounds) {
  VisibleArea& area = Manager.visible;
  Drawn drawn = Drawn::Nothing;
  int32_t unvisited = area.count;
  for (int32_t i = 0; i < unvisited;) {
    const ScreenRect part = Intersect(area.uncovered[i], bounds);
    if (IsEmpty(part)) {
      ++i;
      continue;
    }
    if (area.count + 3 > area.capacity) return Drawn::ListFull;
    drawn = Drawn::Some;
    DrawWindowPiece(window, part);
    ScreenRect rest[4];
    const int32_t n = Subtract(area.uncovered[i], part, rest);
    for (int32_t k = 1; k < n; ++k) area.uncovered[area.count++] = rest[k];
    if (n > 0) {
      area.uncovered[i++] = rest[0];
      continue;
    }
    // Nothing left of this piece: the last unvisited one takes its place.
    area.uncovered[i] = area.uncovered[--unvisited];
    area.uncovered[unvisited] = area.uncovered[--area.count];
  }
  return drawn;
}

// Without room to track the pieces, fall back to the plain bottom-up copy.
void DrawAllWhole(const ScreenRect& screen) {
  for (int32_t i = 0; i < Manager.windows.capacity; ++i) {
    const ScreenWindow* window = Manager.windows.slots[i];
    if (!IsDrawable(window)) continue;
    if ((window->state & StateCollapsed) != 0) {
      const ScreenRect bounds = OnScreen(window, screen);
      if (!IsEmpty(bounds)) DrawWindowPiece(window, bounds);
    } else {
      GfxDrawSprite(window->sprite, window->x, window->y);
    }
  }
}

}  // namespace

void DrawWindows() {
  if (Manager.windows.slots == nullptr) return;
  // Every unit the screen shows a part of, the last one cut at its edge.
  const ScreenRect screen = {0, 0, UiUnitOfPixel(GfxScreenWidth() - 1) + 1,
                             UiUnitOfPixel(GfxScreenHeight() - 1) + 1};
  if (IsEmpty(screen)) return;
  if (!ReserveRects()) return DrawAllWhole(screen);
  VisibleArea& area = Manager.visible;
  area.uncovered[0] = screen;
  area.count = 1;
  area.cellWidth = (screen.right + MapCells - 1) / MapCells;
  area.cellHeight = (screen.bottom + MapCells - 1) / MapCells;
  MarkPieces();
  for (int32_t i = Manager.windows.capacity - 1; i >= 0 && area.count > 0; --i) {
    const ScreenWindow* window = Manager.windows.slots[i];
    if (!IsDrawable(window)) continue;
    const ScreenRect bounds = OnScreen(window, screen);
    if (IsEmpty(bounds) || !MayCoverPieces(bounds)) continue;
    const Drawn drawn = DrawIntoUncovered(window, bounds);
    if (drawn == Drawn::ListFull) return DrawAllWhole(screen);
    if (drawn == Drawn::Some) MarkPieces();
  }
}

void FreeVisibleArea() {
  SysFree(Manager.visible.uncovered);
  Manager.visible = {};
}
