#include "services/Analytics.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "combat/LevelsHandler.h"
#include "engine/Runtime.h"
#include "services/AnalyticsJson.h"

Analytics* Analytics::Instance = nullptr;

namespace {

constexpr const char* kFirstStartKey = "DataFirstStartGame";
constexpr const char* kAdViewedTimesKey = "AdViewedTimes";

// The stored first start; 0 (not yet recorded) for a missing key or text that is no number, so
// a damaged value is recorded afresh rather than read as garbage.
int64_t ParseTicks(const std::string& text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end ? value : 0;
}

bool IsAdMilestone(int count) {
  return count == 5 || count == 10 || count == 20 || count == 30;
}

}  // namespace

void Analytics::OnCreated() {
  engine::Runtime& runtime = engine::Runtime::Current();
  engine::PrefsStore& prefs = runtime.Prefs();
  const int64_t now = runtime.GetWallClock().LocalTicks();
  int64_t start = ParseTicks(prefs.GetString(kFirstStartKey, "0"));
  if (start == 0) {
    start = now;
    prefs.SetString(kFirstStartKey, std::to_string(start));
  }
  if (!ClaimInstance(Instance)) return;
  startTime = start;
  // Whole 24-hour spans from the exact first start, through single precision as the reports
  // always counted them; a clock set back gives a negative day.
  const double days =
      static_cast<double>(now - startTime) / static_cast<double>(engine::kTicksPerDay);
  const int day = static_cast<int>(std::floor(static_cast<float>(days)));
  _day = "D" + std::to_string(day);
}

void Analytics::OnEnabled() {
  engine::AdMediationEvents::RewardedVideoRewardGranted().Subscribe<&Analytics::OnRewardGranted>(
      this);
}

void Analytics::OnDisabled() {
  engine::AdMediationEvents::RewardedVideoRewardGranted().Unsubscribe<&Analytics::OnRewardGranted>(
      this);
}

void Analytics::OnDestroyed() {
  ReleaseInstance(Instance);
}

std::string Analytics::LevelTag() const {
  const int level = LevelsHandler::Instance ? LevelsHandler::Instance->CurrentLevelNumber() : 1;
  return "Level " + std::to_string(level);
}

void Analytics::SendEventOnLevel(const std::string& name) {
  const std::string level = LevelTag();
  const std::string days = DoubleDayTag();
  engine::Services& services = engine::Runtime::Current().GetServices();
  services.primary->DesignEvent(name + ":" + level + ":" + days);
  services.reporting->ReportEvent(name, analytics_json::ObjectWithString(level, days));
}

void Analytics::SendSkinEvent(const std::string& name, const std::string& skinName) {
  const std::string level = LevelTag();
  engine::Services& services = engine::Runtime::Current().GetServices();
  services.primary->DesignEvent(name + ":" + skinName + ":" + _day);
  services.reporting->ReportEvent(
      name, analytics_json::ObjectWithJson(
                skinName, analytics_json::ObjectWithString(level, DoubleDayTag())));
}

void Analytics::SendSpotUpgradeEvent(const std::string& name, int level) {
  const std::string upgrade = "UpgradeLevel " + std::to_string(level);
  const std::string levelTag = LevelTag();
  const std::string days = DoubleDayTag();
  engine::Services& services = engine::Runtime::Current().GetServices();
  services.primary->DesignEvent(name + ":" + upgrade + ":" + levelTag + ":" + days);
  services.reporting->ReportEvent(
      name,
      analytics_json::ObjectWithJson(upgrade, analytics_json::ObjectWithString(levelTag, days)));
}

void Analytics::SendAdNetworkEvent(const std::string& eventName, const std::string& networkName) {
  const std::string level = LevelTag();
  const std::string days = DoubleDayTag();
  engine::Services& services = engine::Runtime::Current().GetServices();
  services.primary->DesignEvent(eventName + ":" + level + ":" + networkName + ":" + days);
  services.reporting->ReportEvent(
      eventName,
      analytics_json::ObjectWithJson(level, analytics_json::ObjectWithString(networkName, days)));
}

void Analytics::SendEvent(const std::string& name) {
  engine::Services& services = engine::Runtime::Current().GetServices();
  services.primary->DesignEvent(name + ":" + _day);
  services.reporting->ReportEvent(name, engine::ServiceMap{{"D ", _day}});
}

void Analytics::SaveAdWatched(int value) {
  engine::PrefsStore& prefs = engine::Prefs();
  prefs.SetInt(kAdViewedTimesKey, value);
  prefs.Save();
}

void Analytics::OnRewardGranted(const engine::AdInfo& ad) {
  (void)ad;  // every placement counts
  const int stored = engine::Prefs().GetInt(kAdViewedTimesKey, 0);
  const int count = stored < INT_MAX ? stored + 1 : stored;
  if (IsAdMilestone(count)) {
    engine::Runtime::Current().GetServices().attribution->SendEvent(
        "ads_viewed_x" + std::to_string(count), engine::ServiceMap{});
  }
  SaveAdWatched(count);
}
