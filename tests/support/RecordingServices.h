#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Runtime.h"
#include "engine/prefs/PrefsValues.h"
#include "engine/services/AdMediation.h"
#include "engine/services/AnalyticsServices.h"

namespace test {

/// What the recording services received, in order. Declare it before the `Runtime`.
struct ServiceJournal {
  /// One report to the event-reporting service: a JSON text or a map.
  struct Report {
    std::string name;
    std::string json;
    engine::ServiceMap map;
    bool isMap = false;
  };
  std::vector<std::string> calls;  ///< every call, e.g. "primary.init", "social.activate"
  std::vector<std::string> design;
  std::vector<Report> reports;
  std::vector<std::pair<std::string, engine::ServiceMap>> attribution;
  /// One ad event of the primary service, its action and type by name.
  struct AdEventRecord {
    std::string action, adType, network, placement;
    bool operator==(const AdEventRecord&) const = default;
  };
  std::vector<AdEventRecord> adEvents;
  int impressionSubscriptions = 0;
  /// Every call to the advert double, e.g. "ads.key", "ads.init", "ads.load unit",
  /// "ads.show unit ClaimX".
  std::vector<std::string> adCalls;
  bool adReady = false;  ///< what the advert double's `IsRewardedAdReady` answers
  std::string adKey;     ///< the key the advert double was given
  std::vector<std::string> adTestDevices;
  bool socialInitialized = false;     ///< what the social double reports
  bool socialCompletesAtOnce = true;  ///< else the completion waits in `socialCompletion`
  bool socialInitializedOnCompletion = true;
  std::function<void()> socialCompletion;
  bool remoteReady = false;  ///< what the primary double's remote-settings ready test answers
  std::map<std::string, std::string> remoteValues;  ///< its remote values once ready
};

struct RecordingPrimary final : engine::PrimaryAnalyticsService {
  explicit RecordingPrimary(ServiceJournal& j) : journal(j) {}
  void Initialize() override { journal.calls.push_back("primary.init"); }
  void DesignEvent(std::string_view id) override { journal.design.emplace_back(id); }
  void AdEvent(engine::AdAction action, engine::AdType type, std::string_view network,
               std::string_view placement) override {
    journal.adEvents.push_back({engine::AdActionName(action), engine::AdTypeName(type),
                                std::string(network), std::string(placement)});
  }
  void SubscribeAdImpressions() override { ++journal.impressionSubscriptions; }
  bool IsRemoteConfigReady() const override { return journal.remoteReady; }
  std::string GetRemoteConfigValue(std::string_view key,
                                   std::string_view defaultValue) const override {
    const auto it = journal.remoteValues.find(std::string(key));
    if (!journal.remoteReady || it == journal.remoteValues.end()) return std::string(defaultValue);
    return it->second;
  }
  ServiceJournal& journal;
};

/// An advert service whose readiness the test sets (`ServiceJournal::adReady`) and whose
/// notifications the test raises itself; a show uses the ready video up, as the real one does.
struct RecordingAds final : engine::AdMediationService {
  explicit RecordingAds(ServiceJournal& j) : journal(j) {}
  void SetSdkKey(const engine::SecretText& key) override {
    journal.adCalls.push_back("ads.key");
    journal.adKey = std::string(key.Reveal());
  }
  void SetTestDeviceAdvertisingIds(const std::vector<std::string>& ids) override {
    journal.adCalls.push_back("ads.testDevices");
    journal.adTestDevices = ids;
  }
  void InitializeSdk() override {
    journal.adCalls.push_back("ads.init");
    initialized = true;
  }
  bool IsInitialized() const override { return initialized; }
  bool IsRewardedAdReady(std::string_view) const override { return journal.adReady; }
  void LoadRewardedAd(std::string_view unit) override {
    journal.adCalls.push_back("ads.load " + std::string(unit));
  }
  void ShowRewardedAd(std::string_view unit, std::string_view placement,
                      std::string_view) override {
    journal.adCalls.push_back("ads.show " + std::string(unit) + " " + std::string(placement));
    journal.adReady = false;
  }
  void Update(float) override {}
  ServiceJournal& journal;
  bool initialized = false;
};

struct RecordingReporting final : engine::EventReportingService {
  explicit RecordingReporting(ServiceJournal& j) : journal(j) {}
  void ReportEvent(std::string_view name, std::string_view jsonText) override {
    journal.reports.push_back({std::string(name), std::string(jsonText), {}, false});
  }
  void ReportEvent(std::string_view name, const engine::ServiceMap& map) override {
    journal.reports.push_back({std::string(name), {}, map, true});
  }
  ServiceJournal& journal;
};

struct RecordingAttribution final : engine::AttributionService {
  explicit RecordingAttribution(ServiceJournal& j) : journal(j) {}
  void SendEvent(std::string_view name, const engine::ServiceMap& map) override {
    journal.attribution.emplace_back(std::string(name), map);
  }
  ServiceJournal& journal;
};

struct RecordingSocial final : engine::SocialService {
  explicit RecordingSocial(ServiceJournal& j) : journal(j) {}
  bool IsInitialized() const override { return journal.socialInitialized; }
  void Initialize(std::function<void()> onComplete, std::function<void(bool)> onView) override {
    journal.calls.push_back("social.init");
    if (onView) onView(true);  // must be harmless
    journal.socialCompletion = [this, done = std::move(onComplete)] {
      journal.socialInitialized = journal.socialInitializedOnCompletion;
      if (done) done();
    };
    if (journal.socialCompletesAtOnce) journal.socialCompletion();
  }
  void ActivateApp() override { journal.calls.push_back("social.activate"); }
  ServiceJournal& journal;
};

/// A local date-time in ticks.
constexpr int64_t Ticks(int year, int month, int day, int hour = 0, int minute = 0) {
  // Days from 0001-01-01 in the proleptic Gregorian calendar (civil-from-days inverse).
  const int y = month <= 2 ? year - 1 : year;
  const int era = y / 400;
  const int yoe = y - era * 400;
  const int mp = (month + 9) % 12;
  const int doy = (153 * mp + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t daysFromYear0Mar1 = static_cast<int64_t>(era) * 146097 + doe;
  // 0000-03-01 is 306 days before 0001-01-01.
  const int64_t days = daysFromYear0Mar1 - 306;
  return days * engine::kTicksPerDay +
         (static_cast<int64_t>(hour) * 3600 + minute * 60) * engine::kTicksPerSecond;
}

static_assert(Ticks(1, 1, 1) == 0 && Ticks(1970, 1, 1) == engine::kUnixEpochTicks);

/// Options for a run with a memory store, a fixed wall clock and recording services.
inline engine::RuntimeOptions RecordingOptions(ServiceJournal& journal,
                                               int64_t now = Ticks(2024, 5, 1, 12),
                                               bool developer = false) {
  engine::RuntimeOptions options;
  options.prefs = std::make_unique<engine::MemoryPrefsStore>();
  options.wallClock = std::make_unique<engine::FixedWallClock>(now);
  options.services.primary = std::make_unique<RecordingPrimary>(journal);
  options.services.reporting = std::make_unique<RecordingReporting>(journal);
  options.services.attribution = std::make_unique<RecordingAttribution>(journal);
  options.services.social = std::make_unique<RecordingSocial>(journal);
  options.services.ads = std::make_unique<RecordingAds>(journal);
  options.developer = developer;
  return options;
}

/// The run's wall clock, which `RecordingOptions` made a fixed one.
inline engine::FixedWallClock& TestWallClock(engine::Runtime& rt) {
  return static_cast<engine::FixedWallClock&>(rt.GetWallClock());
}

/// Adds a component on a new object of its own, wired by `wire` before its creation hooks.
template <class T>
T& AddWired(engine::World& world, const std::string& name,
            const std::function<void(T&)>& wire = {}) {
  engine::CreationBatch batch(world);
  T& c = world.CreateObject(name).AddComponent<T>();
  if (wire) wire(c);
  return c;
}

}  // namespace test
