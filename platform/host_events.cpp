// The host window's events wait in a fixed ring and are taken one at a time.
// A full ring drops its oldest event that is not a close: a close request is
// never lost, and a second one behind it adds nothing.
#include "platform_internal.h"

namespace {

int32_t& Slot(int index) {
  plat::HostState& h = plat::state.host;
  return h.queue[(h.head + index) % plat::kHostQueueSize];
}

// Removes the entry at index, closing the gap from the front.
void RemoveAt(int index) {
  for (int i = index; i > 0; i--) Slot(i) = Slot(i - 1);
  plat::HostState& h = plat::state.host;
  h.head = (h.head + 1) % plat::kHostQueueSize;
  h.count--;
}

int OldestDroppable() {
  for (int i = 0; i < plat::state.host.count; i++)
    if (Slot(i) != SysEventClose) return i;
  return -1;
}

}  // namespace

namespace plat {

void HostQueuePush(int32_t event) {
  HostState& h = state.host;
  if (h.count == kHostQueueSize) {
    int victim = OldestDroppable();
    if (victim < 0) return;  // the ring holds only closes
    RemoveAt(victim);
  }
  Slot(h.count) = event;
  h.count++;
}

void HostQueueClear() {
  state.host.head = 0;
  state.host.count = 0;
}

}  // namespace plat

int32_t SysPollHostEvent() {
  plat::PumpEvents();
  plat::HostState& h = plat::state.host;
  if (h.count == 0) return 0;
  int32_t event = Slot(0);
  RemoveAt(0);
  return event;
}
