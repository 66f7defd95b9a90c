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

LocalPrimaryAnalytics::~LocalPrimaryAnalytics() {
  if (_impressions)
    AdMediationEvents::RewardedVideoRevenuePaid().Unsubscribe<&LocalPrimaryAnalytics::OnImpression>(
        this);
}

void LocalPrimaryAnalytics::SubscribeAdImpressions() {
  _out->WriteLine({{"service", "primary"}, {"call", "subscribeImpressions"}});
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

}  // namespace engine
