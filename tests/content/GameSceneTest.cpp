#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/GameContent.h"
#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/camera/Camera.h"
#include "engine/prefs/PrefsValues.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"

namespace {

// A run of the game scene as the application builds it, on a memory store.
struct GameSceneRun {
  engine::MemoryPrefsStore* store = nullptr;
  std::unique_ptr<engine::Runtime> runtime;

  explicit GameSceneRun(bool developer) {
    engine::RuntimeOptions options;
    auto prefs = std::make_unique<engine::MemoryPrefsStore>();
    store = prefs.get();
    options.prefs = std::move(prefs);
    options.developer = developer;
    runtime = std::make_unique<engine::Runtime>(std::move(options));
    std::string error;
    EXPECT_TRUE(content::RegisterGameContent(*runtime, error)) << error;
    runtime->GetWorld().LoadScene("Game");
    runtime->Tick(1.0 / 60);
  }
};

}  // namespace

TEST(GameScene, WiresTheCameraTheScreenAndTheHub) {
  GameSceneRun run(false);
  engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->DepthTextureRequested()) << "the hub asks for it when it is created";
  ASSERT_NE(GameData::Instance, nullptr);
  EXPECT_NE(engine::EventSystem::Current(), nullptr);
  EXPECT_EQ(engine::EventSystem::Current()->Object().Tag(), "EventSystem");
  EXPECT_NE(run.runtime->GetWorld().FindObjectOfType<engine::FloatingJoystick>(), nullptr);
}

// The developer key wipes the store only in developer mode, since D also steers.
TEST(GameScene, KeyDWipesTheStoreOnlyInDeveloperMode) {
  for (bool developer : {false, true}) {
    SCOPED_TRACE(developer ? "developer" : "player");
    GameSceneRun run(developer);
    ASSERT_TRUE(run.store->HasKey("DataFirstStartGame"));
    run.runtime->GetInput().QueueKeyDown(engine::Key::D);
    run.runtime->Tick(1.0 / 60);
    EXPECT_EQ(run.store->HasKey("DataFirstStartGame"), !developer);
  }
}
