// Time and random numbers. The generator is splitmix64, seeded on first use
// from the performance counter and the wall clock, which differ between runs.
#include <ctime>

#include "platform_internal.h"

namespace {

uint64_t NextRandom() {
  uint64_t z = (plat::state.random.value += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void Seed() {
  plat::RandomState& r = plat::state.random;
  r.value = SDL_GetPerformanceCounter() ^ (static_cast<uint64_t>(std::time(nullptr)) << 32);
  r.seeded = true;
}

}  // namespace

uint32_t SysMilliseconds() {
  const plat::FaultState& f = plat::state.faults;
  return f.clockHeld ? f.clockMs : SDL_GetTicks();
}

void TestHoldClock(int32_t held, uint32_t milliseconds) {
  plat::state.faults.clockHeld = held != 0;
  plat::state.faults.clockMs = milliseconds;
}

void SysDelay(uint32_t milliseconds) { SDL_Delay(milliseconds); }

int32_t SysRandom(int32_t max) {
  if (max <= 0) return 0;
  if (!plat::state.random.seeded) Seed();
  uint64_t range = static_cast<uint64_t>(max) + 1;
  uint64_t limit = UINT64_MAX - UINT64_MAX % range;  // a whole number of ranges: no bias
  uint64_t value = NextRandom();
  while (value >= limit) value = NextRandom();
  return static_cast<int32_t>(value % range);
}
