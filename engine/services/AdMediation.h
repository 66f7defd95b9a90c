#pragma once
#include <string>

#include "engine/events/Event.h"

namespace engine {

/// Notifications of the advert mediation service that do not depend on a placement.
class AdMediationEvents {
 public:
  /// Raised when a rewarded video granted its reward, with the placement name.
  static Event<const std::string&>& RewardedVideoRewardGranted();
};

}  // namespace engine
