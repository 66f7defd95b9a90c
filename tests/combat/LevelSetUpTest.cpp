/*
 * These tests check how a level is chosen, loaded and started, from the stored level number to the
 * wave and the camera. `Start` fills the prefs, registers the contents and the wave table and runs
 * one frame, in which the level is set up; `Win` then moves on to the next level. Levels 1 to 12
 * take their content from a fixed order, while later ones draw it at random and keep the choice
 * under "LevelEnvirNumber". Each content carries its number in its name, sky colour and spawn
 * point, so a test can tell which one was loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "combat/Level.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "modes/CameraMover.h"
#include "tests/combat/EnemyFixture.h"

namespace {

// The game's level flow on the combat test scene: six level contents as resources (some may be
// left out), a wave handler with one enemy kind and the camera rig.
class LevelSetUp : public combat_test::EnemyFixture {
 protected:
  CameraMover* mover = nullptr;
  // Must be filled before `Start`, which registers the resources.
  std::vector<int> missing;  // content numbers without a resource
  // Must be set before `Start`, since the wave table is built there.
  bool bossWave = false;     // every wave brings a boss

  // Builds the scene at `level` with `envir` saved under "LevelEnvirNumber" (none: no key) and
  // runs its first frame, in which the level is set up.
  void Start(int level, std::optional<int> envir = std::nullopt) {
    if (envir) rt.Prefs().SetInt("LevelEnvirNumber", *envir);
    for (int n = 1; n <= LevelsHandler::LevelsCount; ++n) {
      if (std::find(missing.begin(), missing.end(), n) == missing.end()) Register(n);
    }
    BuildCombat(level);
    {
      engine::CreationBatch batch(W());
      engine::SceneObject& rig = W().CreateObject("Rig");
      mover = &rig.AddComponent<CameraMover>();
      mover->_player = hero;
      data->CameraMover = mover;
    }
    // The table has to be in place before the frame below, because the wave is spawned from it
    // during the level's set-up.
    WaveKind();
    Frames(1);
  }

  void Register(int n) {
    const std::string name = "Content_" + std::to_string(n);
    // The template runs later, when the level is loaded, so the lambda holds its own copies of
    // `name` and `n`. Content 3, for example, gets red 0.3 and a spawn point at x = 3.
    rt.GetResources().Register(
        "Levels/Level_" + std::to_string(n),
        engine::Template(name, [name, n](engine::World& w) -> engine::SceneObject& {
          engine::SceneObject& root = w.CreateObject(name);
          auto& level = root.AddComponent<Level>();
          level.SkyColor = {0.1f * static_cast<float>(n), 0.f, 0.f, 1.f};
          engine::SceneObject& point = w.CreateObject("SpawnPoint", &root.GetTransform());
          point.GetTransform().SetPosition({static_cast<float>(n), 0.f, 5.f});
          level.SpawnPoints.emplace_back(&point);
          return root;
        }));
  }

  static engine::Template EnemyOf(bool boss) {
    return engine::Template("Lizard", [boss](engine::World& w) -> engine::SceneObject& {
      engine::SceneObject& o = w.CreateObject(boss ? "Boss" : "Enemy");
      combat_test::AddEnemyParts(w, o, boss, 20, 5);
      return o;
    });
  }

  void WaveKind() {
    EnemiesHandler::EnemySkin kind;
    kind.Name = "Lizard";
    kind.MonsterType = MonsterType::Lizard;
    for (int i = 0; i < 6; ++i) {
      MonsterSkinData skin;
      skin.Materials = {engine::Material{"Skin" + std::to_string(i), glm::vec4(1.f)}};
      kind.MonsterSkinDatas.push_back(skin);
    }
    kind._enemyPrefab = EnemyOf(false);
    kind._enemyBossPrefab = EnemyOf(true);
    wave->_enemiesData = {kind};
    wave->EnemiesOnLevels.clear();
    // Every level gets two lizards, which is why the tests expect a wave of two; with `bossWave` a
    // third, the boss, joins them.
    for (int n = 1; n <= 13; ++n) {
      EnemiesHandler::EnemiesLevelContent content{n, {{MonsterType::Lizard, 2, false}}};
      if (bossWave) content.EnemyGroups.push_back({MonsterType::Lizard, 1, true});
      wave->EnemiesOnLevels.push_back(content);
    }
  }

  // The content number of the loaded level content, 0 for none.
  int Content() const {
    const engine::SceneObject* content = levels->CurrentLevel.Get();
    // Skips the eight characters of "Content_", so the names given in `Register` must keep that
    // prefix followed by a number.
    return content ? std::stoi(content->Name().substr(8)) : 0;
  }

  // Wins the level: the next number, then the next set-up, as the win screen does.
  void Win() {
    // The order matters: this call resets the saved content choice, and the set-up after it would
    // otherwise load the old content again.
    levels->AddLevelNumber();
    levels->HandleLevelLifecycle();
    Frames(1);
  }

  bool EnvirKey() { return rt.Prefs().HasKey("LevelEnvirNumber"); }
  // The default of -1 keeps a missing key apart from the 0 that a win stores.
  int Envir() { return rt.Prefs().GetInt("LevelEnvirNumber", -1); }
};

}  // namespace

TEST_F(LevelSetUp, FirstStartPlaysContentOneInTheForestWithoutSavingTheChoice) {
  Start(1);
  EXPECT_EQ(Content(), 1);
  EXPECT_EQ(levels->LastLevelNumber, 1);
  EXPECT_EQ(levels->EnvironmentType(), EnvironmentType::Forest);
  EXPECT_FALSE(EnvirKey());
  EXPECT_TRUE(hero->ActiveSelf()) << "the hero is back once the level stands";
  EXPECT_EQ(Sent("Level started"), 1);
  // The content's spawn point is the wave's, and its sky the camera's.
  ASSERT_EQ(wave->Enemies.size(), 2u);
  // The content's spawn point lies at (1, 0, 5); half a unit of slack allows for enemies being
  // placed around it.
  for (const auto& e : wave->Enemies) {
    const glm::vec3 at = e.Get()->StartPos;  // where the wave placed it
    EXPECT_NEAR(at.x, 1.f, 0.5f);
    EXPECT_NEAR(at.z, 5.f, 0.5f);
  }
  ASSERT_TRUE(cameraObject->GetComponent<engine::Camera>()->clearColor.has_value());
  EXPECT_FLOAT_EQ(cameraObject->GetComponent<engine::Camera>()->clearColor->r, 0.1f);
}

TEST_F(LevelSetUp, TheFirstTwelveLevelsRunThroughTheSixContentsTwoEach) {
  Start(1);
  const EnvironmentType environments[] = {EnvironmentType::Forest,   EnvironmentType::Swamp,
                                          EnvironmentType::Cemetery, EnvironmentType::Snow,
                                          EnvironmentType::Desert,   EnvironmentType::Volcano};
  for (int level = 1; level <= 12; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(levels->CurrentLevelNumber(), level);
    // Integer division pairs the levels: 1 and 2 give 1, 3 and 4 give 2, 11 and 12 give 6. The
    // environment index is one less, so level 3 reads entry 1, Swamp.
    EXPECT_EQ(Content(), (level + 1) / 2);
    EXPECT_EQ(levels->EnvironmentType(), environments[(level - 1) / 2]);
    // Both levels of a pair use the same object name, so comparing the pointers also catches an
    // old content left standing beside its reload.
    EXPECT_EQ(W().FindObject("Content_" + std::to_string((level + 1) / 2)),
              levels->CurrentLevel.Get())
        << "the old content is gone, only the new one stands";
    // A win on level 12 would leave the fixed order and save a random choice, which would break
    // the check for 0 below.
    if (level < 12) Win();
  }
  EXPECT_EQ(Envir(), 0) << "nothing but the wins' clearing is saved in the first cycle";
  EXPECT_EQ(Sent("Level started"), 12);
}

TEST_F(LevelSetUp, RandomLevelsNeverRepeatTheLastAndRunThroughAllSixBeforeRepeating) {
  Start(12);
  ASSERT_EQ(Content(), 6);
  std::vector<int> drawn;
  // Levels 13 to 48 are 36 draws, that is six full runs of six.
  for (int level = 13; level <= 48; ++level) {
    Win();
    ASSERT_EQ(levels->CurrentLevelNumber(), level);
    drawn.push_back(Content());
    EXPECT_EQ(Envir(), Content()) << "a random content is saved for a restart";
  }
  EXPECT_NE(drawn[0], 6) << "level 13 never plays the content of level 12";
  // The sets below only look inside a run. This check also covers the border between two runs,
  // such as levels 18 and 19.
  for (size_t i = 1; i < drawn.size(); ++i) EXPECT_NE(drawn[i], drawn[i - 1]) << i;
  // Levels 13-18 draw the six contents once each; so do 19-24 and so on.
  for (size_t run = 0; run + 6 <= drawn.size(); run += 6) {
    const std::set<int> six(drawn.begin() + static_cast<long>(run),
                            drawn.begin() + static_cast<long>(run) + 6);
    EXPECT_EQ(six.size(), 6u) << "run from level " << 13 + run;
  }
}

TEST_F(LevelSetUp, ARestartDuringARandomLevelReloadsItsContentAndAWinDrawsAfresh) {
  // Level 15 is past the fixed order and 4 lies in the valid range, so the saved choice is taken
  // as it is.
  Start(15, 4);
  EXPECT_EQ(Content(), 4);
  EXPECT_EQ(levels->EnvironmentType(), EnvironmentType::Snow);
  EXPECT_TRUE(levels->LevelsPlayed.empty()) << "a kept content is not a new draw";
  levels->AddLevelNumber();
  EXPECT_EQ(Envir(), 0) << "the win clears the choice before level 16 is set up";
  levels->HandleLevelLifecycle();
  // The stored 0 is no valid content, so a new one is drawn, and the draw must avoid the content
  // just played.
  EXPECT_NE(Content(), 4);
  EXPECT_EQ(Envir(), Content());
}

TEST_F(LevelSetUp, AStoredContentOutsideOneToSixIsIgnored) {
  struct Case {
    int level;
    int stored;
  };
  // On level 3 the fixed order gives (3 + 1) / 2 = 2 whatever is stored. On level 14 an invalid
  // value leads to a fresh draw, which replaces it in the prefs.
  for (const Case c : {Case{3, 7}, Case{3, -1}, Case{14, 0}, Case{14, 99}}) {
    SCOPED_TRACE(c.stored);
    rt.Prefs().SetInt("LevelEnvirNumber", c.stored);
    rt.Prefs().SetInt("LevelNumber", c.level);
    // The handler reads its level number when it is created, so both prefs are written first. No
    // scene is built here; only the choice itself is tested.
    LevelsHandler& handler = W().CreateObject("Levels2").AddComponent<LevelsHandler>();
    const int n = handler.ChooseLevelContent();
    if (c.level <= 12) {
      EXPECT_EQ(n, 2);
      EXPECT_EQ(Envir(), c.stored) << "the first cycle saves nothing";
    } else {
      EXPECT_GE(n, 1);
      EXPECT_LE(n, 6);
      EXPECT_EQ(Envir(), n);
    }
    // A later handler gives way to a living one, so each case has to remove its own before the
    // next begins.
    W().Destroy(handler.Object());
  }
}

TEST_F(LevelSetUp, AMissingContentIsLoggedAndTheLevelGoesOnWithItsWave) {
  missing = {2};
  // The capture has to exist before `Start`, as the error is logged during the first set-up.
  engine::LogCapture log;
  Start(3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "[LevelHandler]: Level component of the current level prefab could not "
                           "be found"));
  EXPECT_EQ(levels->CurrentLevel.Get(), nullptr);
  // The environment follows the chosen number, not the loaded object, so level 3 is still Swamp
  // without its content.
  EXPECT_EQ(levels->EnvironmentType(), EnvironmentType::Swamp);
  EXPECT_TRUE(hero->ActiveSelf());
  EXPECT_EQ(wave->Enemies.size(), 2u);
  EXPECT_EQ(Sent("Level started"), 1);
  // Level 4 uses the missing content 2 as well, hence two wins to reach content 3.
  Win();
  Win();  // level 5: content 3 is there again
  EXPECT_EQ(Content(), 3);
}

TEST_F(LevelSetUp, ABossIsShownWithTheCameraAFifthOfASecondLater) {
  bossWave = true;
  Start(1);
  Frames(6);  // 0.1 s of real time
  EXPECT_FALSE(mover->MovingToTarget());
  const double waited = TickUntil([&] { return mover->MovingToTarget(); }, 1.0);
  ASSERT_TRUE(mover->MovingToTarget());
  // The frames before took about 0.1 s, so the whole wait must come to 0.2 s, with 0.01 s of slack
  // for the steps.
  EXPECT_GE(0.1 + waited, 0.19);
  ASSERT_NE(wave->BossEnemy.Get(), nullptr);
  EXPECT_EQ(mover->CurrentTarget().Get(), &wave->BossEnemy.Get()->Object());
}

TEST_F(LevelSetUp, AWaveWithoutABossMovesNoCamera) {
  Start(1);
  // Without a boss this runs the full second; a camera move would end it early and fail the next
  // check.
  TickUntil([&] { return mover->MovingToTarget(); }, 1.0);
  EXPECT_FALSE(mover->MovingToTarget());
  EXPECT_EQ(wave->BossEnemy.Get(), nullptr);
}
