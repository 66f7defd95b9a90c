/*
 * Tallies popup events into `_counts`; both subscriptions are keyed by `this`, so the destructor
 * can drop them before the captured pointer dangles.
 */
#include "app/sim/SuitcaseCounter.h"

#include "ui/SuitcaseOfferUI.h"

namespace app {

SuitcaseCounter::SuitcaseCounter() {
  SuitcaseOfferUI::Shown.Subscribe(this, [this](bool shown) {
    if (shown) ++_counts.shown;
  });
  SuitcaseOfferUI::ClaimedWithVideo.Subscribe(this, [this] { ++_counts.claimed; });
}

SuitcaseCounter::~SuitcaseCounter() {
  SuitcaseOfferUI::Shown.UnsubscribeAll(this);
  SuitcaseOfferUI::ClaimedWithVideo.UnsubscribeAll(this);
}

}  // namespace app
