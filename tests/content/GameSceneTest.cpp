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
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/GameSettingsUI.h"
#include "services/VibrationHandler.h"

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
    Frame();
  }

  void Frame() { runtime->Tick(1.0 / 60); }

  engine::SceneObject& Object(const char* name) const {
    engine::SceneObject* o = runtime->GetWorld().FindObject(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }

  // A tap in the middle of a screen element: down on one frame, up on the next.
  void Tap(const char* name) {
    const glm::vec2 at =
        Object(name).GetComponent<engine::RectTransform>()->ScreenRectangle().Center();
    runtime->GetInput().QueuePointerDown(at.x, at.y);
    Frame();
    runtime->GetInput().QueuePointerUp(at.x, at.y);
    Frame();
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

TEST(GameScene, CountersShowTheHubsCurrenciesWithSeparators) {
  GameSceneRun run(false);
  auto text = [&](const char* name) { return run.Object(name).GetComponent<engine::Text>()->text; };
  EXPECT_EQ(text("MoneyCounterText"), "0");
  GameData::Instance->Money()->Add(12345);
  GameData::Instance->BadgeDNA()->Add(7);
  run.Frame();
  EXPECT_EQ(text("MoneyCounterText"), "12,345");
  EXPECT_EQ(text("BadgeDNACounterText"), "7");
}

TEST(GameScene, SettingsScreenOpensSwitchesVibrationAndCloses) {
  GameSceneRun run(false);
  auto* settings = run.runtime->GetWorld().FindObjectOfType<GameSettingsUI>(true);
  ASSERT_NE(settings, nullptr);
  engine::SceneObject& screen = settings->Object();
  EXPECT_FALSE(screen.ActiveSelf());
  run.Tap("SettingsButton");
  ASSERT_TRUE(screen.ActiveSelf());
  run.Frame();  // the screen starts on the frame after it opened
  ASSERT_TRUE(VibrationHandler::Instance->UseHaptic()) << "on for a fresh install";
  EXPECT_EQ(run.Object("VibrationButton").GetComponent<engine::Image>()->sprite, "VibrationOn");

  run.Tap("VibrationButton");
  EXPECT_FALSE(VibrationHandler::Instance->UseHaptic());
  EXPECT_EQ(run.Object("VibrationButton").GetComponent<engine::Image>()->sprite, "VibrationOff");

  run.Tap("SettingsClose");
  EXPECT_FALSE(screen.ActiveSelf());
}
