// Failure injection and call counting for the operations tests can make fail.
#include <bit>

#include "platform_internal.h"

namespace {

// The lowest set bit gives the index: 4 gives 2, and 0 gives 32.
int KindIndex(TestFault kind) { return std::countr_zero(static_cast<uint32_t>(kind)); }

}  // namespace

namespace plat {

bool FaultStrikes(TestFault kind) {
  FaultState& f = state.faults;
  int index = KindIndex(kind);
  if (index >= kFaultKinds) return false;
  // Counted before the masks are checked, so struck calls count too.
  f.calls[index]++;
  if (f.alwaysMask & kind) return true;
  // Kinds in nthMask share one countdown, which strikes by alwaysMask leave alone: from 3, two
  // calls pass and the third strikes.
  if (!(f.nthMask & kind) || --f.nthLeft > 0) return false;
  f.nthMask = 0;
  return true;
}

}  // namespace plat

void TestFailNth(uint32_t mask, int64_t n) {
  // An n of zero or less disarms; a new call replaces a countdown still running.
  plat::state.faults.nthMask = n > 0 ? mask : 0;
  plat::state.faults.nthLeft = n;
}

void TestFailAlways(uint32_t mask, int32_t on) {
  uint32_t& always = plat::state.faults.alwaysMask;
  always = on ? (always | mask) : (always & ~mask);
}

int64_t TestCallCount(uint32_t mask) {
  int64_t sum = 0;
  for (int i = 0; i < plat::kFaultKinds; i++)
    if (mask & (1u << i)) sum += plat::state.faults.calls[i];
  return sum;
}

// Armed failures and their countdown stay as they are.
void TestResetCounters() {
  for (int64_t& calls : plat::state.faults.calls) calls = 0;
}

void TestBusyFrames(uint32_t milliseconds) { plat::state.faults.busyMs = milliseconds; }
