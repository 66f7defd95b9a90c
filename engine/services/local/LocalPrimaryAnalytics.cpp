/*
 * Logs the game's analytics calls and answers its remote settings from values held in memory.
 * Logging calls write at once, and impressions arrive through the advert event after subscription.
 * Update runs the answer delay and raises the settings notification a single time.
 */
#include "engine/services/local/LocalPrimaryAnalytics.h"

#include <nlohmann/json.hpp>

namespace engine {

void LocalPrimaryAnalytics::Initialize() {
  _out->WriteLine({{"service", "primary"}, {"call", "initialize"}});
}

void LocalPrimaryAnalytics::DesignEvent(std::string_view id) {
  _out->WriteLine({{"service", "primary"}, {"call", "design"}, {"id", id}});
}

void LocalPrimaryAnalytics::AdEvent(AdAction action, AdType type, std::string_view networkName,
                                    std::string_view placement) {
  _out->WriteLine({{"service", "primary"},
                   {"call", "ad"},
                   {"action", AdActionName(action)},
                   {"adType", AdTypeName(type)},
                   {"network", networkName},
                   {"placement", placement}});
}

// Unsubscribes only if a subscription was made, so the event keeps no pointer to a destroyed
// object.
LocalPrimaryAnalytics::~LocalPrimaryAnalytics() {
  if (_impressions)
    AdMediationEvents::RewardedVideoRevenuePaid().Unsubscribe<&LocalPrimaryAnalytics::OnImpression>(
        this);
}

void LocalPrimaryAnalytics::SubscribeAdImpressions() {
  _out->WriteLine({{"service", "primary"}, {"call", "subscribeImpressions"}});
  // Keeps to one subscription, matching the single removal in the destructor; the line above is
  // written on every call.
  if (_impressions) return;
  _impressions = true;
  AdMediationEvents::RewardedVideoRevenuePaid().Subscribe<&LocalPrimaryAnalytics::OnImpression>(
      this);
}

void LocalPrimaryAnalytics::OnImpression(const AdInfo& ad) {
  _out->WriteLine({{"service", "primary"},
                   {"call", "impression"},
                   {"network", ad.networkName},
                   {"placement", ad.placement},
                   {"revenue", ad.revenue}});
}

std::string LocalPrimaryAnalytics::GetRemoteConfigValue(std::string_view key,
                                                        std::string_view defaultValue) const {
  // Until the delay has passed, even a key that has a value reads as the caller's default.
  if (!_remoteReady) return std::string(defaultValue);
  const auto it = _remote.values.find(std::string(key));
  return it != _remote.values.end() ? it->second : std::string(defaultValue);
}

void LocalPrimaryAnalytics::Update(float realDeltaSeconds) {
  if (_remoteAnnounced) return;
  if (!_remoteReady) {
    // With a delay of 0.3 and frames of 0.25 seconds, the first call waits and the second, at 0.5,
    // goes on to announce.
    _remoteWaited += realDeltaSeconds;
    if (_remoteWaited < _remote.answerDelay) return;
    _remoteReady = true;
  }
  // Set before raising, so a listener that led back into Update could not announce twice.
  _remoteAnnounced = true;
  RemoteSettingsEvents::Updated().Raise();
}

}  // namespace engine
