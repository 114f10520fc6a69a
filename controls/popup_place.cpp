#include "controls/popup.h"

// One rule for every popup: the first side when it has the room, else the
// other when that has it, else the side with more room, then kept wholly on
// the screen. A popup larger than the screen is cut to it.

static int64_t Clamp64(int64_t value, int64_t low, int64_t high) {
  return value < low ? low : (value > high ? high : value);
}

// One axis: after (the anchor's far edge) first, then before (its near edge
// less the size).
static int32_t PlaceAxis(int64_t nearEdge, int64_t farEdge, int32_t size, int32_t screen) {
  int64_t at = farEdge;
  if (farEdge + size > screen) {
    const int64_t before = nearEdge - size;
    if (before >= 0) {
      at = before;
    } else if (nearEdge > screen - farEdge) {
      at = 0;
    }
  }
  return static_cast<int32_t>(Clamp64(at, 0, int64_t{screen} - size));
}

// Along the other axis the popup lines up with the anchor's near edge.
static int32_t AlignAxis(int64_t nearEdge, int64_t farEdge, int32_t size, int32_t screen) {
  int64_t at = nearEdge;
  if (at + size > screen && farEdge - size >= 0) at = farEdge - size;
  return static_cast<int32_t>(Clamp64(at, 0, int64_t{screen} - size));
}

ControlRect PlacePopup(const ControlRect& anchor, int32_t width, int32_t height, int32_t side,
                       int32_t screenWidth, int32_t screenHeight) {
  ControlRect placed = {0, 0, 0, 0};
  if (screenWidth < 1 || screenHeight < 1 || width < 1 || height < 1) return placed;
  placed.width = width < screenWidth ? width : screenWidth;
  placed.height = height < screenHeight ? height : screenHeight;
  const int64_t left = anchor.x;
  const int64_t top = anchor.y;
  const int64_t right = left + (anchor.width > 0 ? anchor.width : 0);
  const int64_t bottom = top + (anchor.height > 0 ? anchor.height : 0);
  if (side == PopupBeside) {
    placed.x = PlaceAxis(left, right, placed.width, screenWidth);
    placed.y = AlignAxis(top, bottom, placed.height, screenHeight);
  } else {
    placed.x = AlignAxis(left, right, placed.width, screenWidth);
    placed.y = PlaceAxis(top, bottom, placed.height, screenHeight);
  }
  return placed;
}
