/*
 * Collects the end state of a run into one `SimSummary` and renders it as text. `TakeSummary`
 * reads the runtime and the game's singleton handlers; its counting and screen helpers give zero,
 * false or nothing when a handler does not exist, so a scene without them still yields a summary.
 * `Line` and `Json` format the stored fields and touch no live object, which lets the caller add
 * its own counts in between. `WriteReport` puts the JSON into a file.
 */
#include "app/sim/SimSummary.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/sim/GameStateHash.h"
#include "combat/EnemiesHandler.h"
#include "combat/Enemy.h"
#include "combat/FightHandler.h"
#include "combat/LevelsHandler.h"
#include "combat/Monster.h"
#include "combat/MonstersArea.h"
#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/math/StateHash.h"
#include "ui/LoseScreen.h"
#include "ui/Shop.h"
#include "ui/TutorialType.h"
#include "ui/WinScreen.h"
#include "units/Item.h"
#include "units/Player.h"
#include "units/PlayerSkin.h"
#include "units/UnitInventory.h"

namespace app {

std::string SimSummary::Line() const {
  return "monster-outpost: " + std::to_string(frame) + " frames, scene " + scene + ", level " +
         std::to_string(level) + ", money " + std::to_string(money) + ", DNA badges " +
         std::to_string(badgeDNA) + ", seed " + std::to_string(seed);
}

std::string SimSummary::Json() const {
  // An ordered object keeps its keys as inserted, so the order of the statements below is the
  // order in the report.
  nlohmann::ordered_json j;
  j["frame"] = frame;
  j["seed"] = seed;
  j["scene"] = scene;
  j["level"] = level;
  j["money"] = money;
  j["badgeDNA"] = badgeDNA;
  if (hero) {
    nlohmann::ordered_json h;
    h["position"] = hero->position;
    h["health"] = hero->health;
    h["model"] = hero->model;
    h["stack"] = hero->stack;
    j["hero"] = std::move(h);
  } else {
    j["hero"] = nullptr;
  }
  // Keeps "never reached" apart from frame 0: an optional holding 0 gives the number 0, an empty
  // one gives null.
  auto frameOrNull = [](const std::optional<int64_t>& at) {
    return at ? nlohmann::ordered_json(*at) : nlohmann::ordered_json(nullptr);
  };
  nlohmann::ordered_json m;
  m["firstPurchase"] = frameOrNull(milestones.firstPurchase);
  m["firstFight"] = frameOrNull(milestones.firstFight);
  m["firstWin"] = frameOrNull(milestones.firstWin);
  j["milestones"] = std::move(m);
  j["levelsWon"] = milestones.levelsWon;
  j["monsters"] = monsters;
  j["enemies"] = enemies;
  j["fighting"] = fighting;
  j["screen"] = screen ? nlohmann::ordered_json(*screen) : nlohmann::ordered_json(nullptr);
  nlohmann::ordered_json cannon;
  cannon["ballsFired"] = milestones.cannonBallsFired;
  cannon["enemiesHit"] = milestones.cannonEnemiesHit;
  j["cannon"] = std::move(cannon);
  // The double braces build an object: a list made of pairs that each start with a string is read
  // as keys and values, not as an array.
  j["giant"] = {{"activations", giantActivations}};
  nlohmann::ordered_json suitcase;
  suitcase["shown"] = suitcases.shown;
  suitcase["claimed"] = suitcases.claimed;
  j["suitcases"] = std::move(suitcase);
  if (skin) {
    nlohmann::ordered_json k;
    k["monster"] = skin->monster;
    k["skin"] = skin->skin;
    j["skin"] = std::move(k);
  } else {
    j["skin"] = nullptr;
  }
  nlohmann::ordered_json tutorial;
  tutorial["stepsDone"] = tutorialStepsDone;
  j["tutorial"] = std::move(tutorial);
  j["stateHash"] = stateHash;
  return j.dump(2) + "\n";
}

namespace {

// Rounded so that the report reads the same on every run of the same script; -0 reads as 0.
double Rounded(float v) {
  // 1.23456 becomes 1234.56, rounds to 1235 and returns as 1.235. A tiny negative such as -0.0004
  // rounds to -0, which compares equal to 0.0 and so leaves as positive zero.
  const double r = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
  return r == 0.0 ? 0.0 : r;
}

// Copies everything into plain values, so the summary keeps no pointer to the player or its items.
// The model stays at its default when no skin is worn, and the stack when there is no inventory.
HeroSummary TakeHero(const Player& player) {
  HeroSummary h;
  const glm::vec3 p = player.GetTransform().Position();
  h.position = {Rounded(p.x), Rounded(p.y), Rounded(p.z)};
  h.health = player.CurrentHP;
  if (const PlayerSkin* worn = player.CurrentPlayerSkin())
    h.model = std::string(MonsterTypeName(worn->MonsterType));
  if (const UnitInventory* stack = player.UnitInventory()) {
    for (const engine::Ref<Item>& item : stack->Items()) {
      // A reference that no longer resolves is skipped, so the list can be shorter than the
      // inventory's own.
      if (const Item* i = item.Get()) h.stack.emplace_back(ItemTypeName(i->Type()));
    }
  }
  return h;
}

// The allied monsters of the monster area that are alive.
int AreaMonsterCount() {
  const MonstersArea* area = MonstersArea::Instance;
  if (!area) return 0;
  int alive = 0;
  for (const engine::Ref<Monster>& m : area->Monsters) {
    // Null references and dead monsters both stay out, so five entries with one null and one dead
    // give 3.
    if (const Monster* monster = m.Get(); monster && monster->IsAlive()) ++alive;
  }
  return alive;
}

// The living enemies of the current wave.
int LivingEnemyCount() {
  const EnemiesHandler* wave = EnemiesHandler::Instance;
  if (!wave) return 0;
  int alive = 0;
  for (const engine::Ref<Enemy>& e : wave->Enemies) {
    if (const Enemy* enemy = e.Get(); enemy && enemy->IsAlive()) ++alive;
  }
  return alive;
}

// Whether a fight runs.
bool FightRunning() {
  return FightHandler::Instance && FightHandler::Instance->Fighting();
}

// The full screen whose panel shows: the win screen or the lose screen.
std::optional<std::string> OpenScreenName() {
  auto shows = [](const engine::ObjectRef& panel) {
    const engine::SceneObject* o = panel.Get();
    return o && o->ActiveInHierarchy();
  };
  // The win screen is tested first, so it is the one named if both panels show.
  if (WinScreen::Instance && shows(WinScreen::Instance->_screen)) return "WinScreen";
  if (LoseScreen::Instance && shows(LoseScreen::Instance->_screen)) return "LoseScreen";
  return std::nullopt;
}

}  // namespace

// Suitcase and giant-capsule counts are not read here: they keep their defaults until the caller
// sets them, which must happen before the report is written.
SimSummary TakeSummary(engine::Runtime& runtime, const Milestones& milestones, bool stateHash) {
  SimSummary s;
  s.frame = runtime.GetClock().FrameCount();
  s.seed = runtime.GetRandom().Seed();
  s.scene = runtime.GetWorld().ActiveSceneName();
  if (LevelsHandler::Instance) s.level = LevelsHandler::Instance->CurrentLevelNumber();
  // Without the hub or its money counter, both amounts stay 0.
  if (GameData::Instance && GameData::Instance->Money()) {
    s.money = GameData::Instance->Money()->Count();
    s.badgeDNA = GameData::Instance->BadgeDNA()->Count();
  }
  // The hero is dressed and given its stack from the counters when it starts, at the beginning
  // of the first frame; before that (a run of 0 frames) it is not yet in play, and reporting its
  // half-made state would show saved counters beside an empty stack.
  if (GameData::Instance && s.frame > 0) {
    if (const Player* player = GameData::Instance->Player.Get()) s.hero = TakeHero(*player);
  }
  s.milestones = milestones;
  s.monsters = AreaMonsterCount();
  s.enemies = LivingEnemyCount();
  s.fighting = FightRunning();
  s.screen = OpenScreenName();
  if (const GameData* hub = GameData::Instance) {
    // What is saved is what the next run wears: the selected monster and its saved skin.
    const ::MonsterType monster = hub->PlayerMonsterSelected();
    s.skin = SkinSummary{std::string(MonsterTypeName(monster)),
                         Shop::SelectedMonsterSkinIndexData(monster)};
  }
  for (TutorialType step : kTutorialTypes) {
    // A key never saved falls back to 0 and leaves the step out, as does a saved value other than
    // 1.
    if (runtime.Prefs().GetInt(TutorialKey(step), 0) == 1)
      s.tutorialStepsDone.emplace_back(TutorialTypeName(step));
  }
  if (stateHash) s.stateHash = engine::StateHash::Hex(GameStateHash(runtime));
  return s;
}

bool WriteReport(const SimSummary& summary, const std::string& path) {
  // Binary mode keeps the line ends as `Json` wrote them, and truncation replaces an earlier
  // report at the same path.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << summary.Json();
  // A failed open marks the stream as failed and the insertion then writes nothing, so this one
  // test also catches a path that cannot be opened.
  if (!out) {
    std::fprintf(stderr, "monster-outpost: cannot write the report %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace app
