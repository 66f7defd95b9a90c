/*
 * Holds the one shared settings-updated event and turns the ad enumerators into fixed text.
 */
#include "engine/services/AnalyticsServices.h"

namespace engine {

Event<>& RemoteSettingsEvents::Updated() {
  // Built on the first call and returned by every later one, so listeners and the raiser meet at
  // the same object.
  static Event<> event;
  return event;
}

const char* AdActionName(AdAction action) {
  switch (action) {
    case AdAction::Clicked:
      return "Clicked";
    case AdAction::Show:
      return "Show";
    case AdAction::FailedShow:
      return "FailedShow";
    case AdAction::RewardReceived:
      return "RewardReceived";
    case AdAction::Request:
      return "Request";
    case AdAction::Loaded:
      return "Loaded";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "?";
}

const char* AdTypeName(AdType type) {
  switch (type) {
    case AdType::Video:
      return "Video";
    case AdType::RewardedVideo:
      return "RewardedVideo";
    case AdType::Playable:
      return "Playable";
    case AdType::Interstitial:
      return "Interstitial";
    case AdType::OfferWall:
      return "OfferWall";
    case AdType::Banner:
      return "Banner";
  }
  return "?";
}

}  // namespace engine
