/*
 * Checks that milestones are derived from the text of design events, and that a recorder standing
 * in front of the analytics service hides nothing from either side. Two tests use a bare recorder
 * with no service behind it. The other two install one in a Runtime and drive frames with Tick, so
 * an event goes in through the runtime's primary service, past the recorder, to the service given
 * in the options. Remote settings and their notification travel the opposite way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/sim/MilestoneRecorder.h"
#include "engine/Runtime.h"
#include "engine/services/local/JsonLinesFile.h"
#include "engine/services/local/LocalPrimaryAnalytics.h"

namespace {

// Keeps the design events it is handed.
class KeptEvents final : public engine::PrimaryAnalyticsService {
 public:
  // The runtime takes ownership of this object, so the ids go to a vector the test owns, which has
  // to outlive the runtime.
  explicit KeptEvents(std::vector<std::string>& ids) : _ids(ids) {}
  void Initialize() override {}
  // Builds a string from the view, so a kept id does not depend on the caller's buffer.
  void DesignEvent(std::string_view id) override { _ids.emplace_back(id); }
  void AdEvent(engine::AdAction, engine::AdType, std::string_view, std::string_view) override {}
  void SubscribeAdImpressions() override {}

 private:
  std::vector<std::string>& _ids;
};

}  // namespace

TEST(MilestoneRecorder, NotesTheFirstFrameOfEachMilestoneAndCountsWins) {
  engine::Clock clock;
  app::MilestoneRecorder recorder(nullptr, clock);
  const struct {
    const char* id;
    int64_t frame;
  } events[] = {
      {"Game loaded:Level 1:D D0", 1},
      {"RV Started BaseUnlock1:Level 1:D D0", 5},  // a video, not a purchase
      {"CapsuleAlien unlocked:Level 1:D D0", 300},
      {"BaseUpgrade Purchased:UpgradeLevel 2:Level 1:D D0", 400},
      {"Fight started:Level 1:D D0", 900},
      {"Fight started:Level 1:D D0", 950},
      {"Level completed:Level 1:D D0", 2000},
      {"Level completed:Level 2:D D0", 5000},
      {"Level completed", 6000},
      {"Cannon Start using:Level 3:D D0", 6100},
      {"Cannon shoot:Level 3:D D0", 6200},
      {"Cannon hit enemy:Level 3:D D0", 6250},
      {"Cannon hit enemy:Level 3:D D0", 6250},
      {"Cannon shoot:Level 3:D D0", 6300},
      {"Cannon shooting practice:Level 3:D D0", 6400},  // not a shot
  };
  for (const auto& e : events) recorder.Note(e.id, e.frame);
  const app::Milestones& m = recorder.Reached();
  // The unlock at frame 300 counts as a purchase and comes before the base upgrade at 400.
  EXPECT_EQ(m.firstPurchase, 300);
  EXPECT_EQ(m.firstFight, 900);
  EXPECT_EQ(m.firstWin, 2000);
  // The third win is the bare "Level completed", so a win counts even without a level tag.
  EXPECT_EQ(m.levelsWon, 3);
  // Shots at 6200 and 6300. Matching on the bare prefix "Cannon shoot" would take in the practice
  // event and give 3.
  EXPECT_EQ(m.cannonBallsFired, 2);
  // Two equal ids in one frame are two hits; repeats are not merged.
  EXPECT_EQ(m.cannonEnemiesHit, 2);
}

TEST(MilestoneRecorder, StandsBeforeTheRunsServiceAndPassesEverythingOn) {
  std::vector<std::string> ids;
  engine::RuntimeOptions options;
  options.services.primary = std::make_unique<KeptEvents>(ids);
  engine::Runtime rt(std::move(options));
  app::MilestoneRecorder& recorder = app::MilestoneRecorder::Install(rt);
  rt.Tick(1.0 / 60.0);
  rt.Tick(1.0 / 60.0);
  // Sent through the runtime's own slot, so it reaches the recorder only if Install put it there.
  rt.GetServices().primary->DesignEvent("Fight started:Level 3:D D1");
  EXPECT_EQ(ids, std::vector<std::string>{"Fight started:Level 3:D D1"});
  EXPECT_EQ(recorder.Reached().firstFight, 2);
  EXPECT_FALSE(recorder.Reached().firstPurchase);
}

// The game reads its remote settings through whatever stands in front of the service: a
// recorder that kept the service's answer or its notification to itself would leave every run
// on the defaults (the capsule model) however the service was set.
TEST(MilestoneRecorder, PassesTheServicesLateRemoteAnswerAndItsNotificationOn) {
  engine::LocalRemoteSettings remote;
  remote.values = {{"Capsule", "Portal"}};
  // Falls between the two checks below, at 0.1 s and 0.6 s.
  remote.answerDelay = 0.25f;
  engine::RuntimeOptions options;
  options.services.primary = std::make_unique<engine::LocalPrimaryAnalytics>(
      std::make_shared<engine::JsonLinesFile>("analytics", [](std::string_view) {}), remote);
  engine::Runtime rt(std::move(options));
  app::MilestoneRecorder::Install(rt);
  ASSERT_NE(app::MilestoneRecorder::Of(rt), nullptr);
  int notified = 0;
  // The address of `notified` is the key that removes this subscription at the end; the callback
  // must not outlive the local it captures.
  engine::RemoteSettingsEvents::Updated().Subscribe(&notified, [&notified] { ++notified; });
  const engine::PrimaryAnalyticsService& primary = *rt.GetServices().primary;

  for (int i = 0; i < 6; ++i) rt.Tick(1.0 / 60.0);  // 0.1 s: not yet
  EXPECT_FALSE(primary.IsRemoteConfigReady());
  EXPECT_EQ(primary.GetRemoteConfigValue("Capsule", "Capsule"), "Capsule");
  EXPECT_EQ(notified, 0);

  for (int i = 0; i < 30; ++i) rt.Tick(1.0 / 60.0);  // 0.6 s
  EXPECT_TRUE(primary.IsRemoteConfigReady());
  EXPECT_EQ(primary.GetRemoteConfigValue("Capsule", "Capsule"), "Portal");
  // A key the answer lacks still gives the caller's default.
  EXPECT_EQ(primary.GetRemoteConfigValue("Other", "none"), "none");
  EXPECT_EQ(notified, 1) << "the service's one notification comes through the recorder";
  engine::RemoteSettingsEvents::Updated().UnsubscribeAll(&notified);
}

TEST(MilestoneRecorder, WithoutAnInnerServiceHasNoRemoteSettings) {
  engine::Clock clock;
  app::MilestoneRecorder recorder(nullptr, clock);
  recorder.Update(1.f);
  EXPECT_FALSE(recorder.IsRemoteConfigReady());
  EXPECT_EQ(recorder.GetRemoteConfigValue("Capsule", "Capsule"), "Capsule");
}
