#include "vantrel/vantrel_internal.h"

// Modal windows: while one is shown it lies above every other window, holds
// the activation, and the mouse reaches no other window. Modal windows
// stack: the highest shown one is the one that counts, and the activation
// goes back down the stack as they close or hide. A program that marks no
// window modal never reaches past the first test here.

// The modal band is the top of the stack, so the walk from the top ends at
// the first window of another band.
ScreenWindow* TopModal() {
  for (int32_t i = Manager.windows.capacity - 1; i >= 0; --i) {
    ScreenWindow* window = Manager.windows.slots[i];
    if (window == nullptr) continue;
    if ((window->state & StateModal) == 0) return nullptr;
    if ((window->state & StateHidden) == 0) return window;
  }
  return nullptr;
}

ScreenWindow* ReachableAt(int32_t x, int32_t y) {
  ScreenWindow* hit = WindowAtPoint(x, y);
  ScreenWindow* modal = TopModal();
  return modal == nullptr || hit == modal ? hit : nullptr;
}

void FollowModal() {
  if (Manager.events.activationFrozen != 0) return;
  ScreenWindow* modal = TopModal();
  if (modal != nullptr && modal != Manager.windows.active) ActivateScreenWindow(modal);
}

// Marking lifts the window into the modal band at once, and a shown one
// takes the activation; letting go puts it on top of its own band, where
// it keeps the activation unless another modal window is shown.
int32_t SetWindowModal(ScreenWindow* window, int32_t modal) {
  if (!IsOpen(window)) return 0;
  if (((window->state & StateModal) != 0) == (modal != 0)) return 1;
  if (Manager.events.activationFrozen != 0) return 0;
  SetStateBits(window, StateModal, modal != 0);
  RaiseInStack(FindWindowSlot(window));
  FollowModal();
  SettleWindows();
  return 1;
}

int32_t IsWindowModal(const ScreenWindow* window) {
  return window != nullptr && (window->state & StateModal) != 0 ? 1 : 0;
}

ScreenWindow* GetModalScreenWindow(void) { return TopModal(); }
