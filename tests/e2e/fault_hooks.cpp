// The entry point of the test copies of the demo programs. The demo's own
// main is compiled as DemoMain; this one arms the failure that
// VANTREL_TEST_FAULT names, runs the demo and then reports the last message
// box the demo asked for, so a test can check its title and text.
//
//   VANTREL_TEST_FAULT=window:N   the N-th window's sprite cannot be created
//   VANTREL_TEST_BUSY_MS=N        every frame takes N milliseconds longer, as a
//                                 busy game's do
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform_testing.h"

int DemoMain();

namespace {

void ArmFault(const char* fault) {
  if (fault == nullptr) return;
  if (std::strncmp(fault, "window:", 7) == 0) {
    long n = std::strtol(fault + 7, nullptr, 10);
    // Each window makes exactly one sprite; the cursors come on the first frame.
    TestFailNth(FaultCreateSprite, n);
    return;
  }
  std::fprintf(stderr, "fault_hooks: unknown fault '%s'\n", fault);
  std::exit(2);
}

}  // namespace

int main() {
  ArmFault(std::getenv("VANTREL_TEST_FAULT"));
  if (const char* busy = std::getenv("VANTREL_TEST_BUSY_MS"))
    TestBusyFrames(static_cast<uint32_t>(std::strtoul(busy, nullptr, 10)));
  int result = DemoMain();
  const char* title = TestLastMessageTitle();
  const char* text = TestLastMessageText();
  std::printf("last message box: [%s] [%s]\n", title ? title : "", text ? text : "");
  std::fflush(stdout);
  return result;
}
