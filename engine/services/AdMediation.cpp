/*
 * Gives the code that raises advert notifications and the code that listens for them a common
 * meeting point: each accessor returns a reference to its own static event, so all callers in the
 * process share one object per notification.
 */
#include "engine/services/AdMediation.h"

namespace engine {

// Function-local statics: each event exists from its first use, whatever the order in which
// files are initialised.
Event<>& AdMediationEvents::Initialized() {
  static Event<> event;
  return event;
}

Event<const AdInfo&>& AdMediationEvents::RewardedVideoLoaded() {
  static Event<const AdInfo&> event;
  return event;
}

Event<const AdInfo&>& AdMediationEvents::RewardedVideoLoadFailed() {
  // Same type as the loaded event but a distinct object, so the two outcomes stay separate.
  static Event<const AdInfo&> event;
  return event;
}

Event<const AdInfo&>& AdMediationEvents::RewardedVideoDisplayed() {
  static Event<const AdInfo&> event;
  return event;
}

Event<const AdInfo&>& AdMediationEvents::RewardedVideoDisplayFailed() {
  static Event<const AdInfo&> event;
  return event;
}

Event<const AdInfo&>& AdMediationEvents::RewardedVideoClicked() {
  static Event<const AdInfo&> event;
  return event;
}

Event<const AdInfo&>& AdMediationEvents::RewardedVideoHidden() {
  static Event<const AdInfo&> event;
  return event;
}

Event<const AdInfo&>& AdMediationEvents::RewardedVideoRewardGranted() {
  static Event<const AdInfo&> event;
  return event;
}

Event<const AdInfo&>& AdMediationEvents::RewardedVideoRevenuePaid() {
  // Lasts until program exit, so nothing here resets it when a scene is replaced.
  static Event<const AdInfo&> event;
  return event;
}

}  // namespace engine
