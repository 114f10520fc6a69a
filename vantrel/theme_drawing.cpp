// Drawing a theme's slices: the fill first, then the image cut in nine. The
// corners keep their size, the edges and the middle stretch or tile, and
// borders wider or taller than the rectangle shrink in proportion until they
// meet. Tiles are cut by their source rectangles, not by a clip, so the
// program's clip is never touched; only the tiles that can show are drawn.
#include <algorithm>

#include "vantrel/theme_internal.h"

namespace {

// A run along one axis: where a piece comes from in the image and where it
// goes, and whether it repeats at its own size rather than stretching.
struct Span {
  int64_t from, fromSize;
  int64_t to, toSize;
  bool tiled;
};

// The three runs of one axis: border, middle, border.
struct Cut {
  Span spans[3];
};

Cut CutAxis(int64_t from, int64_t size, int64_t lead, int64_t trail, int64_t to, int64_t room) {
  int64_t a = lead, b = trail;
  if (lead + trail > room) {
    a = lead * room / (lead + trail);
    b = room - a;
  }
  return {{{from, lead, to, a, false},
           {from + lead, size - lead - trail, to + a, room - a - b, false},
           {from + size - trail, trail, to + room - b, b, false}}};
}

struct Box {
  int64_t x0, y0, x1, y1;
};

// The cells a span is drawn in along its axis: the whole run when it
// stretches, else its own size from the run's start, the last cut short.
// Only the cells that reach into [lo, hi) are visited.
struct Cells {
  int64_t next, end, step;
};

Cells CellsOf(const Span& s, int64_t lo, int64_t hi) {
  const int64_t end = std::min(s.to + s.toSize, hi);
  if (!s.tiled) return {s.to, end, s.toSize};
  const int64_t skipped = lo > s.to ? (lo - s.to) / s.fromSize : 0;
  return {s.to + skipped * s.fromSize, end, s.fromSize};
}

// The source size of the cell at start: the whole piece when stretched.
int64_t SourceOf(const Span& s, int64_t start) {
  return s.tiled ? std::min(s.fromSize, s.to + s.toSize - start) : s.fromSize;
}
int64_t SizeOf(const Span& s, int64_t start) { return s.tiled ? SourceOf(s, start) : s.toSize; }

// Every cell that shows starts inside the drawable area, so its numbers fit.
void DrawCell(const ThemeSlice& slice, const Span& h, const Span& v, int64_t x, int64_t y,
              int32_t flags) {
  const auto sw = static_cast<int32_t>(SourceOf(h, x)), sh = static_cast<int32_t>(SourceOf(v, y));
  const auto dw = static_cast<int32_t>(SizeOf(h, x)), dh = static_cast<int32_t>(SizeOf(v, y));
  GfxDrawSpriteScaled(slice.image, static_cast<int32_t>(h.from), static_cast<int32_t>(v.from), sw,
                      sh, static_cast<int32_t>(x), static_cast<int32_t>(y), dw, dh, flags);
}

void DrawPiece(const ThemeSlice& slice, const Span& h, const Span& v, const Box& shown,
               int32_t flags) {
  if (h.fromSize <= 0 || v.fromSize <= 0 || h.toSize <= 0 || v.toSize <= 0) return;
  for (Cells cy = CellsOf(v, shown.y0, shown.y1); cy.next < cy.end; cy.next += cy.step) {
    if (cy.next + SizeOf(v, cy.next) <= shown.y0) continue;
    for (Cells cx = CellsOf(h, shown.x0, shown.x1); cx.next < cx.end; cx.next += cx.step) {
      if (cx.next + SizeOf(h, cx.next) > shown.x0) DrawCell(slice, h, v, cx.next, cy.next, flags);
    }
  }
}

// A slice whose rectangle lies in its image and whose borders fit it; a
// program may hand any slice in.
bool ImageFits(const ThemeSlice& s) {
  if (s.width <= 0 || s.height <= 0 || s.x < 0 || s.y < 0) return false;
  if (s.left < 0 || s.top < 0 || s.right < 0 || s.bottom < 0) return false;
  if (int64_t{s.left} + s.right > s.width || int64_t{s.top} + s.bottom > s.height) return false;
  return int64_t{s.x} + s.width <= GfxSpriteWidth(s.image) &&
         int64_t{s.y} + s.height <= GfxSpriteHeight(s.image);
}

void DrawNine(const ThemeSlice& s, int64_t x, int64_t y, int64_t width, int64_t height,
              const Box& shown) {
  const bool tileEdges = s.edges == ThemeTile;
  const Cut h = CutAxis(s.x, s.width, s.left, s.right, x, width);
  const Cut v = CutAxis(s.y, s.height, s.top, s.bottom, y, height);
  // Whole scales keep a pixel-art slice sharp; others would cut its pixels
  // unevenly, so they are smoothed.
  const bool whole = GfxDrawScale() % 4 == 0;
  const int32_t flags = GfxScaleKeyed | (s.smooth != 0 || !whole ? GfxScaleSmooth : 0);
  for (int row = 0; row < 3; row++) {
    for (int column = 0; column < 3; column++) {
      const bool middle = row == 1 && column == 1;
      if (middle && s.middle == ThemeHollow) continue;
      const bool tiled = middle ? s.middle == ThemeTile : tileEdges;
      Span across = h.spans[column], down = v.spans[row];
      across.tiled = tiled && column == 1;
      down.tiled = tiled && row == 1;
      DrawPiece(s, across, down, shown, flags);
    }
  }
}

}  // namespace

int32_t DrawThemeSlice(const ThemeSlice* slice, int32_t x, int32_t y, int32_t width,
                       int32_t height) {
  int32_t ax = 0, ay = 0, aw = 0, ah = 0;
  if (slice == nullptr || width <= 0 || height <= 0 || !GfxGetDrawArea(&ax, &ay, &aw, &ah))
    return 0;
  if (slice->image != nullptr && !ImageFits(*slice)) return 0;
  if (slice->hasFill != 0) GfxFillRect(x, y, width, height, slice->fill);
  const Box shown{ax, ay, int64_t{ax} + aw, int64_t{ay} + ah};
  if (slice->image != nullptr && aw > 0 && ah > 0) DrawNine(*slice, x, y, width, height, shown);
  return 1;
}
