#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/services/AnalyticsServices.h"
#include "services/RemoteConfigManager.h"

namespace {

/// What the remote-settings double answers, and what it was asked.
struct RemoteState {
  bool ready = false;
  std::map<std::string, std::string> values;
  int updatesToRaise = 0;  ///< notifications its next frames raise, one a frame
  int reads = 0;
};

/// A primary analytics service whose remote side the test drives; its notifications come from
/// its frame update, as a real service's do.
struct RemoteDouble final : engine::PrimaryAnalyticsService {
  explicit RemoteDouble(RemoteState& s) : state(s) {}
  void Initialize() override {}
  void DesignEvent(std::string_view) override {}
  void AdEvent(engine::AdAction, engine::AdType, std::string_view, std::string_view) override {}
  void SubscribeAdImpressions() override {}
  bool IsRemoteConfigReady() const override { return state.ready; }
  std::string GetRemoteConfigValue(std::string_view key,
                                   std::string_view defaultValue) const override {
    ++state.reads;
    const auto it = state.values.find(std::string(key));
    return it != state.values.end() ? it->second : std::string(defaultValue);
  }
  void Update(float) override {
    if (state.updatesToRaise <= 0) return;
    --state.updatesToRaise;
    engine::RemoteSettingsEvents::Updated().Raise();
  }
  RemoteState& state;
};

class RemoteConfigManagerTest : public testing::Test {
 protected:
  RemoteState remote;
  std::optional<engine::Runtime> rt;
  int received = 0;

  ~RemoteConfigManagerTest() override {
    RemoteConfigManager::RemoteConfigRecieved.UnsubscribeAll(&received);
  }

  /// A run with the manager on its own root object; nothing has run a frame yet.
  RemoteConfigManager& Start() {
    engine::RuntimeOptions options;
    options.services.primary = std::make_unique<RemoteDouble>(remote);
    rt.emplace(std::move(options));
    RemoteConfigManager::RemoteConfigRecieved.UnsubscribeAll(&received);
    RemoteConfigManager::RemoteConfigRecieved.Subscribe(&received, [this] { ++received; });
    return rt->GetWorld().CreateObject("RemoteConfig").AddComponent<RemoteConfigManager>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt->Tick(1.0 / 60);
  }
};

TEST_F(RemoteConfigManagerTest, OnlyTheExactTextPortalChoosesThePortal) {
  struct Case {
    const char* name;
    std::optional<std::string> value;  // none: the service has no such value
    bool useCapsule;
  };
  const Case cases[] = {
      {"no value", std::nullopt, true},
      {"Capsule", "Capsule", true},
      {"Portal", "Portal", false},
      {"lower case", "portal", true},
      {"upper case", "PORTAL", true},
      {"with a space", "Portal ", true},
      {"empty", "", true},
      {"something else", "Rocket", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    remote = {};
    received = 0;
    remote.ready = true;
    if (c.value) remote.values["Capsule"] = *c.value;
    RemoteConfigManager& manager = Start();
    EXPECT_TRUE(manager.UseCapsule()) << "the capsule model until the values are applied";
    Frames(1);
    EXPECT_EQ(manager.UseCapsule(), c.useCapsule);
    EXPECT_TRUE(manager.RemoteConfigSaved());
    EXPECT_EQ(received, 1) << "raised even when the service has no value";
    rt.reset();
  }
}

TEST_F(RemoteConfigManagerTest, SettingsThatArriveLaterAreAppliedAtTheFirstNotificationOnly) {
  RemoteConfigManager& manager = Start();
  Frames(3);
  EXPECT_FALSE(manager.RemoteConfigSaved()) << "not ready at the start: nothing applied yet";
  EXPECT_EQ(received, 0);
  EXPECT_EQ(remote.reads, 0);

  remote.ready = true;
  remote.values["Capsule"] = "Portal";
  remote.updatesToRaise = 1;
  Frames(1);
  EXPECT_FALSE(manager.UseCapsule());
  EXPECT_EQ(received, 1);

  // The service changes its mind and says so twice more: the run keeps what it applied.
  remote.values["Capsule"] = "Capsule";
  remote.updatesToRaise = 2;
  Frames(3);
  EXPECT_FALSE(manager.UseCapsule());
  EXPECT_EQ(received, 1);
  EXPECT_EQ(remote.reads, 1);
}

TEST_F(RemoteConfigManagerTest, SettingsReadyAtTheStartAreNotAppliedAgainByTheNotification) {
  remote.ready = true;
  remote.values["Capsule"] = "Portal";
  remote.updatesToRaise = 1;  // the same frame's service update reports them too
  RemoteConfigManager& manager = Start();
  Frames(2);
  EXPECT_FALSE(manager.UseCapsule());
  EXPECT_EQ(received, 1);
  EXPECT_EQ(remote.reads, 1);
}

TEST_F(RemoteConfigManagerTest, TheManagerOutlivesASceneLoadAndASecondOneStaysInert) {
  remote.ready = true;
  remote.values["Capsule"] = "Portal";
  RemoteConfigManager& first = Start();
  engine::World& world = rt->GetWorld();
  world.RegisterScene("Next", [](engine::World& w) {
    // A scene built like every other: with its own manager, which must step aside.
    engine::SceneObject& o = w.CreateObject("RemoteConfig");
    o.AddComponent<RemoteConfigManager>();
  });
  Frames(1);
  ASSERT_EQ(received, 1);
  const engine::Ref<RemoteConfigManager> kept(&first);

  world.LoadScene("Next");
  Frames(2);
  ASSERT_TRUE(kept) << "kept across the load";
  EXPECT_EQ(RemoteConfigManager::Instance, &first);
  EXPECT_FALSE(first.UseCapsule());
  // The newcomer gave up only itself: its object is still there, and it listens to nothing.
  RemoteConfigManager* second = nullptr;
  world.ForEachObject([&](engine::SceneObject& o) {
    if (auto* m = o.GetComponent<RemoteConfigManager>(); m && m != &first) second = m;
  });
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->IsActiveAndEnabled());
  EXPECT_FALSE(second->RemoteConfigSaved());
  second->UpdateRemoteConfigsValues();
  EXPECT_EQ(received, 1) << "the second manager raises nothing";

  rt.reset();
  EXPECT_EQ(RemoteConfigManager::Instance, nullptr);
}

}  // namespace
