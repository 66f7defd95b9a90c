/*
 * Checks the point an enemy heads for when ChaseTarget is called: short of the hero by a distance
 * that depends on the hero's form, or scattered around another unit. A hero from PlayerFixture is
 * paired with an enemy built by AddEnemyParts, and ChaseTarget is called directly, so no frame
 * runs between placing the two and checking the goal.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "combat/Enemy.h"
#include "engine/nav/Navigation.h"
#include "tests/combat/EnemyFixture.h"
#include "tests/units/PlayerFixture.h"

namespace {

class EnemyChaseHeroTest : public units_test::PlayerFixture {};

}  // namespace

TEST_F(EnemyChaseHeroTest, TheChaseStopsShortOfTheHeroByItsBodySize) {
  BuildHero();
  rt.GetNavigation().AddWalkableRect({-20, 0, -20}, {20, 0, 20});
  ::Enemy* enemy = nullptr;
  {
    engine::CreationBatch batch(W());
    engine::SceneObject& o = W().CreateObject("Enemy");
    o.GetTransform().SetPosition({3, 0, 4});
    enemy = &combat_test::AddEnemyParts(W(), o, false, 20, 5);
  }
  enemy->Init(1);
  Frames(1);
  struct Case {
    const char* name;
    void (*dress)(Player&);
    float offset;
  };
  // The rows build on each other: the hero is still Venom when giant mode starts, so their order
  // matters.
  const Case cases[] = {
      {"Poppy", [](Player&) {}, 0.55f},
      {"Venom", [](Player& p) { p.ChangePlayerSkinVenom(); }, 0.75f},
      {"giant Venom", [](Player& p) { p.SwitchGodzillaMode(true, 2.f); }, 0.65f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.dress(*player);
    player->GetTransform().SetPosition({0, 0, 0});
    enemy->GetTransform().SetPosition({3, 0, 4});
    enemy->TargetUnit = player;
    enemy->StateHandler->ChasingState.ChaseTarget();
    // Seen from the hero at the origin, the enemy at (3, 0, 4) is 5 away in direction (0.6, 0,
    // 0.8); an offset of 0.55 puts the goal at (0.33, 0, 0.44).
    const glm::vec3 expected = glm::vec3(0.6f, 0.f, 0.8f) * c.offset;
    EXPECT_LT(glm::distance(enemy->StateHandler->ChasingState._targetPos, expected), 1e-5f);
    EXPECT_LT(glm::distance(enemy->_navMeshAgent->Destination(), expected), 1e-3f);
  }
  // Any other unit is chased to a point scattered around it.
  units_test::TestFighter& monster =
      Fighter("monster", ::UnitType::Monster, {-5, 0, -5}, units_test::kMonsterLayer, 0);
  enemy->TargetUnit = &monster;
  enemy->StateHandler->ChasingState.ChaseTarget();
  const glm::vec3 off = enemy->StateHandler->ChasingState._targetPos - glm::vec3(-5, 0, -5);
  EXPECT_LE(std::abs(off.x), 0.3f);
  EXPECT_LE(std::abs(off.z), 0.3f);
  EXPECT_FLOAT_EQ(off.y, 0.f);
}
