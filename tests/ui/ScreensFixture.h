#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "combat/EnemiesHandler.h"
#include "combat/Enemy.h"
#include "combat/FightHandler.h"
#include "combat/LevelsHandler.h"
#include "combat/MonstersArea.h"
#include "content/GameScreens.h"
#include "content/SceneParts.h"
#include "engine/services/AdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Text.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "tests/units/PlayerFixture.h"
#include "ui/LevelProgressBar.h"
#include "ui/LevelsProgressBar.h"
#include "ui/LoseScreen.h"
#include "ui/SkullCounterUI.h"
#include "ui/WinScreen.h"

namespace ui_test {

/// The hero's scene with the level handler, the analytics gateway, an advert manager on the
/// recording advert service, the wave handler, the fight flow and the game's screens as the game
/// scene builds them.
class ScreensFixture : public units_test::PlayerFixture {
 protected:
  LevelsHandler* levels = nullptr;
  EnemiesHandler* wave = nullptr;
  FightHandler* fight = nullptr;
  content::ScreenParts screen;
  content::GameScreensParts screens;
  engine::SceneObject* shopSpot = nullptr;
  std::vector<engine::SceneObject*> enemies;
  int newLevels = 0;

  ~ScreensFixture() override { LevelsHandler::StartedNewLevel.UnsubscribeAll(this); }

  /// Builds everything on saved level `level`, the hero at the origin, then runs the start frame.
  void BuildScreens(int level = 1) {
    rt.Prefs().SetInt("LevelNumber", level);
    BuildHero();
    engine::World& world = W();
    {
      engine::CreationBatch batch(world);
      levels = &world.CreateObject("Levels").AddComponent<LevelsHandler>();
      world.CreateObject("Analytics").AddComponent<Analytics>();
      engine::AdMediationSettings ads;
      ads.sdkKey = engine::SecretText(std::string(86, 'k'));
      ads.rewardedAdUnitAndroid = "unit";
      world.CreateObject("AdManager").AddComponent<AdManager>().UseDeploymentSettings(ads);
      wave = &world.CreateObject("Enemies").AddComponent<EnemiesHandler>();
      fight = &world.CreateObject("Fight").AddComponent<FightHandler>();
      shopSpot = &world.CreateObject("ShopSpot");
      shopSpot->SetActive(false);
      data->ShopSpotObject = shopSpot;
      screen = content::BuildScreen(world);
      data->Joystick = screen.joystick;
      screens = content::BuildGameScreens(world, screen);
    }
    LevelsHandler::StartedNewLevel.Subscribe(this, [this] { ++newLevels; });
    engine::AdMediationEvents::Initialized().Raise();
    Start();
    journal.design.clear();
    journal.adCalls.clear();
  }

  /// Makes the current wave `count` strong with `alive` of them still living.
  void SetWave(int count, int alive) {
    wave->EnemiesCount = count;
    wave->Enemies.clear();
    engine::World& world = W();
    for (int i = 0; i < alive; ++i) {
      // Never activated: the wave's list only needs living handles.
      engine::SceneObject& o = world.CreateObject("Enemy" + std::to_string(i));
      o.SetActive(false);
      wave->Enemies.emplace_back(&o.AddComponent<::Enemy>());
      enemies.push_back(&o);
    }
  }

  /// True when a design event named `name` (before its level and day tags) was sent.
  bool Sent(const std::string& name) const {
    return std::any_of(journal.design.begin(), journal.design.end(),
                       [&](const std::string& id) { return id.rfind(name + ":", 0) == 0; });
  }
  int Badges() const { return data->BadgeDNA()->Count(); }
  void Tap(engine::Ref<engine::Button> button) { button->Click(); }
  void RealSeconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
};

}  // namespace ui_test
