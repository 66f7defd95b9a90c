/*
 * Checks the start-up sequence run by `InitHandler`: the social service first, then primary
 * analytics, then the switch to the "Game" scene, all within the first frame. A recording journal
 * lists the service calls in order, and its flags decide when and how the social service
 * completes. App activation depends on that completion, which may come in the middle of the
 * sequence or after the start scene is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "services/InitHandler.h"
#include "tests/support/RecordingServices.h"

namespace {

// Registers the start scene and a trivial "Game" scene with one marked object.
void RegisterScenes(engine::World& world) {
  world.RegisterScene("Start",
                      [](engine::World& w) { w.CreateObject("Init").AddComponent<InitHandler>(); });
  world.RegisterScene("Game", [](engine::World& w) { w.CreateObject("GameMarker"); });
}

}  // namespace

TEST(InitHandler, StartsTheServicesThenLoadsTheGameScene) {
  test::ServiceJournal journal;
  journal.socialCompletesAtOnce = false;  // the game does not wait for it
  engine::Runtime rt(test::RecordingOptions(journal));
  engine::World& world = rt.GetWorld();
  RegisterScenes(world);
  world.LoadScene("Start");
  EXPECT_TRUE(journal.calls.empty()) << "nothing happens before the first frame";
  rt.Tick(0.016);
  EXPECT_EQ(journal.calls, (std::vector<std::string>{"social.init", "primary.init"}));
  EXPECT_EQ(world.ActiveSceneName(), "Game");
  EXPECT_NE(world.FindObject("GameMarker"), nullptr);
  EXPECT_EQ(world.FindObject("Init"), nullptr);

  // The social service finishes later, after the start scene is gone.
  journal.socialCompletion();
  // Activation lands last because the completion was held back; the callback has to work although
  // the object that asked for it no longer exists.
  EXPECT_EQ(journal.calls,
            (std::vector<std::string>{"social.init", "primary.init", "social.activate"}));
}

TEST(InitHandler, AppActivationOnlyWhenTheSocialServiceIsReady) {
  struct Case {
    const char* what;
    bool alreadyInitialized;
    bool initializedOnCompletion;
    std::vector<std::string> calls;
  };
  // Here the completion comes during the social start itself, so activation falls before
  // "primary.init". A service that is already initialised is neither started nor activated.
  const Case cases[] = {
      {"completes ready", false, true, {"social.init", "social.activate", "primary.init"}},
      {"completes not ready", false, false, {"social.init", "primary.init"}},
      {"already initialised", true, true, {"primary.init"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ServiceJournal journal;
    journal.socialInitialized = c.alreadyInitialized;
    journal.socialInitializedOnCompletion = c.initializedOnCompletion;
    engine::Runtime rt(test::RecordingOptions(journal));
    RegisterScenes(rt.GetWorld());
    rt.GetWorld().LoadScene("Start");
    rt.Tick(0.016);
    EXPECT_EQ(journal.calls, c.calls);
    EXPECT_EQ(rt.GetWorld().ActiveSceneName(), "Game");
  }
}
