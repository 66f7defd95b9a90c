/*
 * Counts capsule activations through a subscription keyed by `this`, which the destructor removes.
 */
#include "app/sim/GiantCounter.h"

#include "modes/CapsulePlayer.h"

namespace app {

GiantCounter::GiantCounter() {
  CapsulePlayer::Activated.Subscribe(this, [this] { ++_activations; });
}

GiantCounter::~GiantCounter() {
  CapsulePlayer::Activated.UnsubscribeAll(this);
}

}  // namespace app
