#include "controls/text_candidates.h"

void RestartBlink(CaretMark& mark) { mark.blinkStart = CaretPhase(); }

bool CaretShown(const CaretMark& mark) { return ((CaretPhase() - mark.blinkStart) & 1u) == 0; }

static void PlaceCandidates(const ControlRecord& control, CaretMark& mark, CaretHeightOf heightOf) {
  int32_t ox = 0, oy = 0;
  if (GetWindowClientOrigin(control.window, &ox, &oy) == 0) return;
  const ControlRect rect = {
      ClampInt32(int64_t{GetWindowX(control.window)} + ox + control.x + mark.x),
      ClampInt32(int64_t{GetWindowY(control.window)} + oy + control.y + mark.y), 1,
      heightOf(control)};
  const ControlRect& was = mark.candidates;
  if (mark.candidatesPlaced != 0 && was.x == rect.x && was.y == rect.y &&
      was.height == rect.height) {
    return;
  }
  mark.candidates = rect;
  const int32_t left = UiPixelOfUnit(rect.x), top = UiPixelOfUnit(rect.y);
  const int32_t right = UiPixelOfUnit(ClampInt32(int64_t{rect.x} + rect.width));
  const int32_t bottom = UiPixelOfUnit(ClampInt32(int64_t{rect.y} + rect.height));
  mark.candidatesPlaced = SysSetTextInputRect(left, top, ClampInt32(int64_t{right} - left),
                                              ClampInt32(int64_t{bottom} - top));
}

void FollowComposition(ControlRecord& control, bool changed, CaretMark& mark,
                       CaretHeightOf heightOf) {
  if (changed) {
    RestartBlink(mark);
    MarkDirty(&control);
  }
  PlaceCandidates(control, mark, heightOf);
}

int32_t FollowTextFocus(ControlRecord& control, int32_t gained, CaretMark& mark) {
  mark.candidatesPlaced = 0;
  if (gained != 0) {
    RestartBlink(mark);
  } else {
    NoteFocusLost(control);
  }
  return 1;
}
