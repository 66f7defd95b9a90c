#include "services/Analytics.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <optional>

#include "engine/Runtime.h"
#include "services/AnalyticsJson.h"
#include "services/CurrentLevel.h"

Analytics* Analytics::Instance = nullptr;

namespace {

constexpr const char* kFirstStartKey = "DataFirstStartGame";
constexpr const char* kAdViewedTimesKey = "AdViewedTimes";

// The longest span a stored first start may lie back: a date further back than this was never
// a start of this game, only a damaged value.
constexpr int64_t kMaxAgeDays = 100 * 366;

// The stored first start if it is a moment this device can have seen: a whole number of ticks
// after the calendar's start, not after `now` and not absurdly far before it. Anything else
// (missing, unreadable, 0, in the future, far back) reads as not yet recorded, so that it is
// recorded afresh and the span from it to `now` is never negative and cannot overflow.
std::optional<int64_t> UsableFirstStart(const std::string& text, int64_t now) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  if (value <= 0 || value > now) return std::nullopt;
  // Both are positive here, so the difference cannot overflow.
  if (now - value > kMaxAgeDays * engine::kTicksPerDay) return std::nullopt;
  return value;
}

bool IsAdMilestone(int count) {
  return count == 5 || count == 10 || count == 20 || count == 30;
}

}  // namespace

void Analytics::OnCreated() {
  engine::Runtime& runtime = engine::Runtime::Current();
  engine::PrefsStore& prefs = runtime.Prefs();
  const int64_t now = runtime.GetWallClock().LocalTicks();
  const std::optional<int64_t> stored = UsableFirstStart(prefs.GetString(kFirstStartKey, "0"), now);
  const int64_t start = stored.value_or(now);
  if (!stored) prefs.SetString(kFirstStartKey, std::to_string(start));
  if (!ClaimInstance(Instance)) return;
  startTime = start;
  // Whole 24-hour spans from the exact first start, through single precision as the reports
  // always counted them; the span is 0 or more (see `UsableFirstStart`).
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
  return "Level " + std::to_string(CurrentLevel::Number);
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
