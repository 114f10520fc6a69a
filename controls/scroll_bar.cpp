#include <cmath>

#include "controls/scroll_model.h"

// Scroll bars: the logic and the look on a ScrollModel (geometry in
// scroll_model.h), and the scroll bar control, which is one bar over its
// whole rectangle. The control takes the mouse only: it is not in the Tab
// order, since what it scrolls usually has the keys.

static constexpr int32_t MinThumb = 8;
static constexpr int32_t TroughBevel = 2;

// The bar's measures along its length, from its start.
struct ScrollGeometry {
  // A length of 0 marks a bar with nothing to draw or press; every other field is then 0 too.
  int32_t length, thickness;
  int32_t arrow;                 // each arrow button's length
  int32_t inside, insideLength;  // where the thumb runs
  // The thumb's start counts from the bar's start, not from the inside, so inside must be
  // subtracted to get an offset along the travel.
  int32_t thumb, thumbLength;
};

// Never negative, since ThumbLength stays within the inside. It is 64-bit so that products with a
// position do not overflow.
static int64_t ThumbTravel(const ScrollGeometry& g) { return g.insideLength - g.thumbLength; }

// Rounds down: with a travel of 150 and a maximum of 100, position 51 gives 76, not 76.5.
// NearestPosition relies on the same rounding that Measure uses.
static int64_t ThumbOffset(const ScrollModel& model, const ScrollGeometry& g, int64_t position) {
  return model.maximum > 0 ? ThumbTravel(g) * position / model.maximum : 0;
}

static int32_t ThumbLength(const ScrollModel& model, int32_t inside) {
  // With maximum 100, page 10 and an inside of 164, the thumb is 1640 / 110 = 14 pixels. When
  // maximum and page are both 0 it fills the inside.
  const int64_t whole = int64_t{model.maximum} + model.page;
  const int64_t length = whole > 0 ? inside * int64_t{model.page} / whole : inside;
  const int32_t least = inside < MinThumb ? inside : MinThumb;
  return length < least ? least : static_cast<int32_t>(length);
}

// A horizontal bar of 200 by 16 has arrows of 16, an inside starting at 18 and 164 long, and, with
// maximum 100 and page 10, a thumb of 14. At position 50 the thumb starts at 18 + 75 = 93.
static ScrollGeometry Measure(const ScrollModel& model, const ControlRect& bar) {
  ScrollGeometry g = {};
  g.length = model.vertical != 0 ? bar.height : bar.width;
  g.thickness = model.vertical != 0 ? bar.width : bar.height;
  if (g.length <= 0 || g.thickness <= 0) return {};
  // The cap keeps the arrows from overlapping on a short bar: 20 long and 16 thick gives two
  // arrows of 10 and no inside.
  g.arrow = g.thickness < g.length / 2 ? g.thickness : g.length / 2;
  g.inside = g.arrow + TroughBevel;
  const int32_t inside = g.length - 2 * g.arrow - 2 * TroughBevel;
  g.insideLength = inside > 0 ? inside : 0;
  g.thumbLength = ThumbLength(model, g.insideLength);
  // Must come after insideLength and thumbLength are set, because ThumbOffset reads both through
  // ThumbTravel.
  g.thumb = g.inside + static_cast<int32_t>(ThumbOffset(model, g, model.position));
  return g;
}

void SetScrollRange(ScrollModel& model, int32_t maximum, int32_t page) {
  model.maximum = maximum > 0 ? maximum : 0;
  model.page = page > 0 ? page : 0;
  // Runs after the new maximum is stored, so a position beyond a shrunken range is pulled back to
  // its end.
  ScrollTo(model, model.position);
}

int32_t ScrollTo(ScrollModel& model, int64_t position) {
  // The clamp comes before the narrowing, so a 64-bit target far outside the range still lands on
  // the nearer end.
  const int32_t kept = static_cast<int32_t>(
      position < 0 ? 0 : (position > model.maximum ? model.maximum : position));
  if (kept == model.position) return 0;
  model.position = kept;
  return 1;
}

// ---- Drawing ------------------------------------------------------------------------

// The part of the bar from start to start + length along it, inset from both
// of its long sides, to draw.
static ControlRect Span(const ScrollModel& model, const ControlRect& bar, int32_t start,
                        int32_t length, int32_t inset) {
  if (model.vertical != 0) {
    return DrawnRect(int64_t{bar.x} + inset, int64_t{bar.y} + start, bar.width - 2 * inset, length);
  }
  return DrawnRect(int64_t{bar.x} + start, int64_t{bar.y} + inset, length, bar.height - 2 * inset);
}

static uint32_t FaceOf(const ControlRecord& control) {
  return ControlColor(IsEnabled(control) ? ControlColorFace : ControlColorDisabledFace);
}

// A triangle pointing to the bar's start (less) or end: rows of 1, 3, 5 and
// 7 pixels (fewer in a small button), centred in the button.
static void DrawTriangle(int32_t vertical, const ControlRect& button, bool less, uint32_t color) {
  const int32_t along = vertical != 0 ? button.height : button.width;
  const int32_t across = vertical != 0 ? button.width : button.height;
  const int32_t side = along < across ? along : across;
  const int32_t rows = side >= 14 ? 4 : (side >= 8 ? (side - 6) / 2 : 1);
  const int32_t first = (along - rows) / 2;
  const int32_t middle = (across - (2 * rows - 1)) / 2 + rows - 1;
  for (int32_t r = 0; r < rows; ++r) {
    const int32_t half = less ? r : rows - 1 - r;
    if (vertical != 0) {
      GfxLine(button.x + middle - half, button.y + first + r, 2 * half + 1, 0, color);
    } else {
      GfxLine(button.x + first + r, button.y + middle - half, 0, 2 * half + 1, color);
    }
  }
}

// A theme's part of the bar: disabled, pressed while held, else normal.
static const ThemeSlice* DrawBarPart(const ControlRecord& control, int32_t part, bool down,
                                     const ControlRect& rect) {
  ControlLook look = {};
  look.disabled = !IsEnabled(control);
  look.pressed = down;
  return DrawThemedPart(part, ThemeStateOf(look), rect);
}

// A theme's arrow button keeps the triangle, in the slice's text color: one
// picture serves the four ways.
void DrawArrowButton(const ControlRecord& control, const ControlRect& button, int32_t vertical,
                     bool less, bool down) {
  if (button.width <= 0 || button.height <= 0) return;
  const ThemeSlice* slice = DrawBarPart(control, ThemeScrollArrow, down, button);
  if (slice == nullptr) {
    GfxFillRect(button.x, button.y, button.width, button.height, FaceOf(control));
    DrawRaisedBevel(control, button.x, button.y, button.width, button.height, down ? 1 : 0);
  }
  const int32_t shift = down ? 1 : 0;
  const ControlRect moved = {button.x + shift, button.y + shift, button.width, button.height};
  DrawTriangle(vertical, moved, less, ThemedCaptionColor(control, slice));
}

static void DrawTrough(const ControlRecord& control, const ControlRect& trough) {
  if (DrawBarPart(control, ThemeScrollTrack, false, trough) != nullptr) return;
  GfxFillRect(trough.x, trough.y, trough.width, trough.height,
              ControlColor(IsEnabled(control) ? ControlColorField : ControlColorDisabledFace));
  DrawSunkenBevel(control, trough.x, trough.y, trough.width, trough.height);
}

void DrawScrollBar(const ControlRecord& control, const ScrollModel& model, const ControlRect& bar,
                   int32_t pressed) {
  const ScrollGeometry g = Measure(model, bar);
  if (g.length <= 0) return;
  DrawTrough(control, Span(model, bar, g.arrow, g.length - 2 * g.arrow, 0));
  const bool held = pressed != 0;
  DrawArrowButton(control, Span(model, bar, 0, g.arrow, 0), model.vertical, true,
                  held && model.held == ScrollLessArrow);
  DrawArrowButton(control, Span(model, bar, g.length - g.arrow, g.arrow, 0), model.vertical, false,
                  held && model.held == ScrollMoreArrow);
  const ControlRect thumb = Span(model, bar, g.thumb, g.thumbLength, TroughBevel);
  if (thumb.width <= 0 || thumb.height <= 0) return;
  if (DrawBarPart(control, ThemeScrollThumb, held && model.held == ScrollThumb, thumb) != nullptr)
    return;
  GfxFillRect(thumb.x, thumb.y, thumb.width, thumb.height, FaceOf(control));
  DrawRaisedBevel(control, thumb.x, thumb.y, thumb.width, thumb.height, 0);
}

// ---- The mouse -------------------------------------------------------------------------

static int32_t PartAt(const ScrollGeometry& g, int64_t along) {
  if (along < 0 || along >= g.length) return ScrollNowhere;
  if (along < g.arrow) return ScrollLessArrow;
  if (along >= g.length - g.arrow) return ScrollMoreArrow;
  // A pixel left between the arrows of a very short bar belongs to no part.
  if (g.insideLength == 0) return ScrollNowhere;
  // With the thumb at 93 to 106 on a bar of 200, 16 to 92 pages back and 107 to 183 pages on. The
  // trough's bevel pixels count as page areas.
  if (along < g.thumb) return ScrollLessPage;
  return along < int64_t{g.thumb} + g.thumbLength ? ScrollThumb : ScrollMorePage;
}

static int32_t MoveBy(ScrollModel& model, int64_t steps) {
  // At either end of the range nothing moves, so neither a redraw nor a notice is asked for.
  return ScrollTo(model, model.position + steps) != 0 ? ControlRedraw | ControlNotifyChanged : 0;
}

static int64_t AlongOf(const ScrollModel& model, const ControlRect& bar,
                       const ControlMouse& mouse) {
  return model.vertical != 0 ? int64_t{mouse.y} - bar.y : int64_t{mouse.x} - bar.x;
}

static int32_t PressBar(ScrollModel& model, const ControlRect& bar, const ControlMouse& mouse) {
  const ScrollGeometry g = Measure(model, bar);
  const int64_t along = AlongOf(model, bar, mouse);
  const int64_t across = model.vertical != 0 ? int64_t{mouse.x} - bar.x : int64_t{mouse.y} - bar.y;
  // PartAt looks only along the bar, so the distance across it is checked here.
  model.held = across >= 0 && across < g.thickness ? PartAt(g, along) : ScrollNowhere;
  // A page of 0 still moves one position, so a trough click has an effect.
  const int64_t page = model.page > 0 ? model.page : 1;
  switch (model.held) {
    case ScrollLessArrow:
      // Redraws even when the position cannot move, because the arrow's pushed look changes.
      return ControlUsed | ControlRedraw | MoveBy(model, -1);
    case ScrollMoreArrow:
      return ControlUsed | ControlRedraw | MoveBy(model, 1);
    case ScrollLessPage:
      return ControlUsed | MoveBy(model, -page);
    case ScrollMorePage:
      return ControlUsed | MoveBy(model, page);
    case ScrollThumb:
      model.grab = static_cast<int32_t>(along - g.thumb);
      return ControlUsed;
    default:
      return ControlUsed;
  }
}

// Of the two positions around the thumb offset, the one whose thumb lies
// nearer to it.
static int64_t NearestPosition(const ScrollModel& model, const ScrollGeometry& g, int64_t offset) {
  // The travel must be above 0, which DragThumb checks first. With travel 150 and maximum 100,
  // offset 76 gives below 50, drawn at 75; position 51 is drawn at exactly 76 and wins. A tie
  // keeps the lower position.
  const int64_t below = offset * model.maximum / ThumbTravel(g);
  if (below >= model.maximum) return model.maximum;
  const int64_t under = offset - ThumbOffset(model, g, below);
  const int64_t over = ThumbOffset(model, g, below + 1) - offset;
  return over < under ? below + 1 : below;
}

// The thumb follows the mouse, the press's point on it staying under it; the
// position moves only when the thumb's pixel has to.
static int32_t DragThumb(ScrollModel& model, const ControlRect& bar, const ControlMouse& mouse) {
  const ScrollGeometry g = Measure(model, bar);
  if (ThumbTravel(g) <= 0) return ControlUsed;
  // A thumb at 93 pressed at 98 has a grab of 5; moving the mouse to 103 gives 103 - 5 - 18 = 80.
  int64_t offset = AlongOf(model, bar, mouse) - model.grab - g.inside;
  offset = offset < 0 ? 0 : (offset > ThumbTravel(g) ? ThumbTravel(g) : offset);
  // Several positions can share a pixel. With maximum 1000 and travel 150, position 503 is drawn
  // at offset 75, and without this test a motion that leaves the thumb there would shift it to
  // 500.
  if (offset == g.thumb - g.inside) return ControlUsed;
  return ControlUsed | MoveBy(model, NearestPosition(model, g, offset) - model.position);
}

int32_t ScrollMouse(ScrollModel& model, const ControlRect& bar, const ControlMouse& mouse,
                    int32_t wheelStep) {
  switch (mouse.type) {
    case WindowEventWheel:
      return ControlUsed | MoveBy(model, -int64_t{mouse.notches} * wheelStep);
    case WindowEventPress:
      return PressBar(model, bar, mouse);
    case WindowEventMotion:
      return model.held == ScrollThumb ? DragThumb(model, bar, mouse) : ControlUsed;
    case WindowEventRelease: {
      // Read before held is cleared; only arrows look pushed in, so only they need redrawing on
      // release.
      const bool arrow = model.held == ScrollLessArrow || model.held == ScrollMoreArrow;
      model.held = ScrollNowhere;
      return ControlUsed | (arrow ? ControlRedraw : 0);
    }
    default:
      return 0;
  }
}

// ---- Fields of rows ------------------------------------------------------------------------

void RowsOnClient(const ControlRecord& control, const ControlCanvas& canvas, int32_t lineHeight,
                  int32_t* first, int32_t* end) {
  *first = 0;
  *end = 0;
  int32_t ox = 0;
  int32_t oy = 0;
  if (GetWindowClientOrigin(control.window, &ox, &oy) == 0) return;
  const int64_t top = int64_t{canvas.y} + FieldBevel;
  const int64_t bottom = int64_t{canvas.y} + canvas.height - FieldBevel;
  const int64_t clientBottom = int64_t{oy} + GetWindowClientHeight(control.window);
  const int64_t from = top > oy ? top : oy;
  const int64_t to = bottom < clientBottom ? bottom : clientBottom;
  // The row bounds then round outwards, so partly visible rows count. With rows of 16, the field's
  // inside starting 98 above the client area and 200 client pixels showing, first is 98 / 16 = 6
  // and end is 313 / 16 = 19. The line height must be above 0.
  if (to <= from) return;
  *first = static_cast<int32_t>((from - top) / lineHeight);
  *end = static_cast<int32_t>((to - top + lineHeight - 1) / lineHeight);
}

// ---- The scroll bar control -------------------------------------------------------------------

static ScrollModel& StateOf(const ControlRecord& control) {
  return *static_cast<ScrollModel*>(control.state);
}

static ControlRect WholeBar(const ControlRecord& control) {
  // Mouse events come in the control's own coordinates, so the bar starts at 0 here, while DrawBar
  // uses the canvas's place.
  return {0, 0, control.width, control.height};
}

static void DrawBar(ControlRecord& control, const ControlCanvas& canvas) {
  DrawScrollBar(control, StateOf(control), {canvas.x, canvas.y, canvas.width, canvas.height},
                canvas.pressed);
}

static int32_t BarMouse(ControlRecord& control, const ControlMouse& mouse) {
  return ScrollMouse(StateOf(control), WholeBar(control), mouse, 1);
}

// A program's number as a whole count from 0 to limit.
static int32_t Whole(double value, int32_t limit) {
  // Written as a negation so that NaN also gives 0.
  if (!(value > 0)) return 0;
  // Testing the limit first keeps lround's result within 32 bits; 9.6 under a limit of 100 becomes
  // 10.
  return value >= limit ? limit : static_cast<int32_t>(std::lround(value));
}

static int32_t SetPosition(ControlRecord& control, double value) {
  ScrollModel& model = StateOf(control);
  // The result is dropped: the call succeeds whether or not the position changed.
  ScrollTo(model, Whole(value, model.maximum));
  return 1;
}

static double GetPosition(const ControlRecord& control) { return StateOf(control).position; }

// Ranges start at 0: a bar counts positions from its start.
static int32_t SetRange(ControlRecord& control, double minimum, double maximum, double step) {
  // Any other minimum is refused before the model is touched.
  if (minimum != 0) return 0;
  // The step serves as the page here, which sets both the thumb's length and a trough click's
  // move.
  SetScrollRange(StateOf(control), Whole(maximum, INT32_MAX), Whole(step, INT32_MAX));
  return 1;
}

const ControlKind ScrollBarKind = {
    .focusable = 0,
    .draw = DrawBar,
    .mouse = BarMouse,
    .setNumber = SetPosition,
    .getNumber = GetPosition,
    .setRange = SetRange,
};

Control CreateScrollBar(ScreenWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                        int32_t vertical) {
  auto* model = static_cast<ScrollModel*>(SysAlloc(sizeof(ScrollModel)));
  if (model == nullptr) return 0;
  model->vertical = vertical != 0 ? 1 : 0;
  SetScrollRange(*model, 100, 10);
  const Control bar = AddControl(window, ControlScrollBar, x, y, width, height, nullptr, model);
  // The record gets the same 0 or 1 as the model, and is looked up only once the control was
  // added.
  if (bar != 0) FindControl(bar)->option = model->vertical;
  return bar;
}
