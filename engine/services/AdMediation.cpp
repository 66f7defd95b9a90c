#include "engine/services/AdMediation.h"

namespace engine {

Event<const std::string&>& AdMediationEvents::RewardedVideoRewardGranted() {
  static Event<const std::string&> event;
  return event;
}

}  // namespace engine
