// The UI scale: what the manager and the controls draw is laid out in
// units, and their pictures are made at quarters / 4 pixels a unit. Only
// here do the screen's pixels and the mouse's turn into units.
#include <climits>
#include <cmath>

#include "vantrel/theme_internal.h"

namespace {

constexpr int32_t PlainQuarters = 4;
constexpr int32_t LargestQuarters = 16;

// Unit u covers the pixels from floor(u * q / 4) to floor((u + 1) * q / 4),
// as the platform draws it; both ways round so that each is the other's
// inverse on the values it gives.
int64_t FloorDivide(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

int64_t PixelOf(int64_t unit) { return FloorDivide(unit * Manager.uiQuarters, PlainQuarters); }

// The last unit that starts at or before the pixel.
int64_t UnitOf(int64_t pixel) {
  return -FloorDivide(-(pixel + 1) * PlainQuarters, Manager.uiQuarters) - 1;
}

int32_t Clamp(int64_t value) {
  return static_cast<int32_t>(value < INT32_MIN   ? INT32_MIN
                              : value > INT32_MAX ? INT32_MAX
                                                  : value);
}

// Whole units only: the last one the screen's pixels hold to its end.
int32_t UnitsAcross(int32_t pixels) { return pixels > 0 ? Clamp(UnitOf(pixels)) : 0; }

}  // namespace

int32_t SetUiScale(float scale) {
  if (!std::isfinite(scale) || LookChanging) return 0;
  const float quarters = scale * PlainQuarters;
  if (quarters < PlainQuarters || quarters > LargestQuarters || quarters != std::floor(quarters))
    return 0;
  LookChanging = true;
  const int32_t applied = ApplyUiQuarters(static_cast<int32_t>(quarters));
  LookChanging = false;
  if (applied != 0) Manager.uiChosen = 1;
  return applied;
}

// A program that asks after opening its screen learns the desktop's scale
// before its first frame.
float GetUiScale(void) {
  FollowDesktopScale();
  return static_cast<float>(Manager.uiQuarters) / PlainQuarters;
}
int32_t GetUiScaleQuarters(void) {
  FollowDesktopScale();
  return Manager.uiQuarters;
}

int32_t GetUiScreenWidth(void) {
  FollowDesktopScale();
  return UnitsAcross(GfxScreenWidth());
}
int32_t GetUiScreenHeight(void) {
  FollowDesktopScale();
  return UnitsAcross(GfxScreenHeight());
}

int32_t UiUnitOfPixel(int32_t pixel) { return Clamp(UnitOf(pixel)); }
int32_t UiPixelOfUnit(int32_t unit) { return Clamp(PixelOf(unit)); }

GfxSprite CreateUiSprite(int32_t width, int32_t height) {
  return GfxCreateScaledSprite(width, height, Manager.uiQuarters);
}

// The desktop's scale is taken once, as soon as a screen is open, unless the
// program chose one; a failure to remake the pictures at it leaves the scale
// at 1. Not while a handler runs, a change of the look is being applied or a
// picture is being drawn on, any of which may be using a picture it remakes.
void FollowDesktopScale() {
  if (Manager.uiChosen != 0 || Manager.uiDesktopRead != 0 || GfxScreenWidth() <= 0) return;
  if (InsideHandlers() || LookChanging || GfxDrawScale() != 0) return;
  Manager.uiDesktopRead = 1;
  LookChanging = true;
  ApplyUiQuarters(SysDesktopScale());
  LookChanging = false;
}
