#include "controls/text_candidates.h"

void PlaceCandidates(const ControlRecord& control, int32_t x, int32_t y, CaretHeightOf heightOf,
                     CandidateWindow& window) {
  int32_t ox = 0, oy = 0;
  if (GetWindowClientOrigin(control.window, &ox, &oy) == 0) return;
  const ControlRect rect = {ClampInt32(int64_t{GetWindowX(control.window)} + ox + control.x + x),
                            ClampInt32(int64_t{GetWindowY(control.window)} + oy + control.y + y), 1,
                            heightOf(control)};
  const ControlRect& was = window.at;
  if (window.placed != 0 && was.x == rect.x && was.y == rect.y && was.height == rect.height) {
    return;
  }
  window.at = rect;
  const int32_t left = UiPixelOfUnit(rect.x), top = UiPixelOfUnit(rect.y);
  const int32_t right = UiPixelOfUnit(ClampInt32(int64_t{rect.x} + rect.width));
  const int32_t bottom = UiPixelOfUnit(ClampInt32(int64_t{rect.y} + rect.height));
  window.placed = SysSetTextInputRect(left, top, ClampInt32(int64_t{right} - left),
                                      ClampInt32(int64_t{bottom} - top));
}

int32_t FollowTextFocus(ControlRecord& control, int32_t gained, CandidateWindow& window,
                        uint32_t& blinkStart) {
  window.placed = 0;
  if (gained != 0) {
    blinkStart = CaretPhase();
  } else {
    NoteFocusLost(control);
  }
  return 1;
}
