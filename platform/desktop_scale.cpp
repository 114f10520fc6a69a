// The scale a desktop asks of what is drawn on it, from its display's dots
// per inch: SDL tells no other measure of it on every desktop.
#include <cmath>

#include "platform_internal.h"

namespace {

constexpr float kPlainDpi = 96;

int32_t QuartersOfDpi(float dpi) {
  if (!std::isfinite(dpi) || dpi <= 0) return plat::kPlainQuarters;
  const float quarters = std::floor(dpi * plat::kPlainQuarters / kPlainDpi);
  if (quarters >= plat::kLargestQuarters) return plat::kLargestQuarters;
  return quarters <= plat::kPlainQuarters ? plat::kPlainQuarters : static_cast<int32_t>(quarters);
}

}  // namespace

int32_t SysDesktopScale() {
  if (plat::state.testDesktopDpi > 0) return QuartersOfDpi(plat::state.testDesktopDpi);
  float dpi = 0;
  if (!plat::StartVideo() || SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0)
    return plat::kPlainQuarters;
  return QuartersOfDpi(dpi);
}

void TestDesktopDpi(float dpi) { plat::state.testDesktopDpi = dpi; }
