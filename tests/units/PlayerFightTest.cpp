#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/math/Random.h"
#include "modes/CameraShaker.h"
#include "tests/units/PlayerFixture.h"

using namespace units_test;

namespace {

class PlayerFightTest : public PlayerFixture {
 protected:
  void SetUp() override {
    BuildHero();
    Start();
  }
  // What `hits` ordinary hits on a fresh victim like `victim` take, one by one.
  std::vector<int> Hits(const Unit& victim, int hits) {
    std::vector<int> taken;
    for (int i = 0; i < hits; ++i) taken.push_back(player->BaseModeDamage(victim));
    return taken;
  }
};

}  // namespace

TEST_F(PlayerFightTest, OrdinaryHitsTakeARandomShareOfTheVictimsMaximumHealth) {
  struct Case {
    const char* name;
    int hp;
    bool boss;
    std::set<int> possible;
  };
  const Case cases[] = {
      {"enemy of 100", 100, false, {10, 13, 15, 17, 20}},
      {"boss of 350: 1, 2 or 3 percent, truncated", 350, true, {3, 7, 10}},
      {"boss of 50", 50, true, {0, 1}},
  };
  float x = 10.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFighter& victim = Enemy({x += 3.f, 0.f, 0.f}, c.hp, c.boss);
    const std::vector<int> taken = Hits(victim, 200);
    EXPECT_EQ(std::set<int>(taken.begin(), taken.end()), c.possible);
  }

  // One draw per hit from the run's random source: a percentage for a boss, a table index for
  // the others.
  TestFighter& boss = Enemy({40.f, 0.f, 0.f}, 350, true);
  TestFighter& enemy = Enemy({43.f, 0.f, 0.f}, 100);
  rt.GetRandom().Reseed(99);
  const std::vector<int> bossHits = Hits(boss, 20);
  const std::vector<int> enemyHits = Hits(enemy, 20);
  engine::Random same(99);
  const int table[] = {10, 13, 15, 17, 20};
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(bossHits[static_cast<size_t>(i)],
              static_cast<int>(static_cast<float>(same.Range(1, 3)) / 100.f * 350.f));
  }
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(enemyHits[static_cast<size_t>(i)], table[same.Range(0, 4)]);
}

TEST_F(PlayerFightTest, GiantHitsAndStompsTakeATenthOfABossAndFortyPercentOfOthers) {
  struct Case {
    int hp;
    bool boss;
    int damage;
  };
  for (const Case& c :
       {Case{350, true, 35}, Case{59, true, 5}, Case{100, false, 40}, Case{33, false, 13}}) {
    TestFighter& victim = Enemy({60.f, 0.f, 0.f}, c.hp, c.boss);
    EXPECT_EQ(Player::ExtraModeDamage(victim), c.damage) << c.hp << (c.boss ? " boss" : "");
  }
}

TEST_F(PlayerFightTest, AHitLandsItsOwnDamageNotTheDamageField) {
  TestFighter& enemy = Enemy({0.4f, 0.f, 0.f}, 100);
  player->Damage = 99;
  rt.GetRandom().Reseed(5);
  engine::Random same(5);
  const int table[] = {10, 13, 15, 17, 20};
  const int expected = table[same.Range(0, 4)];
  player->Attack(enemy, 99);
  EXPECT_TRUE(Fired("Attack"));
  TickUntil([&] { return enemy.CurrentHP < 100; }, 1.0);
  EXPECT_EQ(enemy.CurrentHP, 100 - expected);
}

TEST_F(PlayerFightTest, TheGiantTakesATenthOfEachHit) {
  player->SwitchGodzillaMode(true, 3.f);
  const int full = player->CurrentHP;
  for (auto [hit, cost] : {std::pair{25, 2}, std::pair{9, 0}, std::pair{100, 10}}) {
    const int before = player->CurrentHP;
    player->TakeDamage(hit);
    EXPECT_EQ(before - player->CurrentHP, cost) << hit;
  }
  EXPECT_EQ(full - player->CurrentHP, 12);
}

TEST_F(PlayerFightTest, AWalkingGiantNeitherChecksItsRadiusNorAttacks) {
  TestFighter& enemy = Enemy({0.5f, 0.f, 0.f}, 1000);
  player->SetFrameSkip(0);
  player->SwitchGodzillaMode(true, 1.f);
  // Its footfalls would stomp the enemy; only its hands are watched here.
  Worn().skin->GetComponent<PlayerAnimationEvents>()->SetEnabled(false);
  Stick({0.f, 0.01f});  // barely walking, so the enemy stays within reach
  Frames(20);
  EXPECT_TRUE(player->checkFrames.empty());
  player->Attack(enemy, 0);
  Wait(1.0);
  EXPECT_EQ(enemy.CurrentHP, 1000) << "an attack asked of a walking giant does nothing";
  EXPECT_FALSE(Fired("Attack"));

  Stick({0.f, 0.f});
  Frames(3);
  EXPECT_FALSE(player->checkFrames.empty());
  TickUntil([&] { return enemy.CurrentHP < 1000; }, 2.0);
  EXPECT_EQ(enemy.CurrentHP, 600) << "a standing giant hits for 40 %";
}

TEST_F(PlayerFightTest, VenomRunsItsFourStepComboAndStartsAgain) {
  player->ChangePlayerSkin(::MonsterType::Venom);
  TestFighter& enemy = Enemy({0.4f, 0.f, 0.f}, 100000);
  Worn().animator->ClearTriggersFired();
  for (int i = 0; i < 6; ++i) player->Attack(enemy, 0);
  const auto& fired = Worn().animator->TriggersFired();
  EXPECT_EQ(std::vector<std::string_view>(fired.begin(), fired.end()),
            (std::vector<std::string_view>{"Attack", "Attack2", "Attack3", "Attack4", "Attack",
                                           "Attack2"}));

  player->ChangePlayerSkin(::MonsterType::Rainbow);
  Worn().animator->ClearTriggersFired();
  player->Attack(enemy, 0);
  player->Attack(enemy, 0);
  EXPECT_EQ(Worn().animator->TriggersFired().size(), 2u);
  EXPECT_TRUE(Fired("Attack"));
  EXPECT_FALSE(Fired("Attack2"));
}

TEST_F(PlayerFightTest, AStompHurtsTheFirstLivingEnemyAtTheFootWithEffectShakeAndHaptic) {
  engine::SceneObject& rig = W().CreateObject("Shaker");
  auto& shaker = rig.AddComponent<CameraShaker>();
  data->CameraShaker = &shaker;
  // Right foot at (0.2, 0, 0). The first enemy by creation is dead, the second in reach is hit,
  // the third (also in reach) is spared, the fourth is out of reach.
  TestFighter& dead = Enemy({0.3f, 0.f, 0.f}, 100);
  TestFighter& first = Enemy({0.4f, 0.f, 0.2f}, 100);
  TestFighter& second = Enemy({0.2f, 0.f, -0.3f}, 100);
  TestFighter& far = Enemy({1.5f, 0.f, 0.f}, 100);
  dead.TakeDamage(100);
  dead.GetComponent<engine::Collider>()->SetEnabled(true);  // dead, yet still in the way
  Frames(1);
  haptics.clear();
  const int effectsBefore = pools->FxStepHitPool().AvailableCount();

  PlayerAnimationEvents::Stepped.Raise(Foot::Right);
  EXPECT_EQ(first.CurrentHP, 60);
  EXPECT_EQ(second.CurrentHP, 100);
  EXPECT_EQ(far.CurrentHP, 100);
  EXPECT_EQ(Played(), (std::vector<std::string>{"LightImpact"}));
  EXPECT_TRUE(static_cast<bool>(shaker.ShakeRoutine()));
  ASSERT_EQ(pools->FxStepHitPool().AvailableCount(), effectsBefore - 1);

  // The left foot at (-0.2, 0, 0) reaches the same three; again only the first living one pays.
  PlayerAnimationEvents::Stepped.Raise(Foot::Left);
  EXPECT_EQ(first.CurrentHP, 20);
  EXPECT_EQ(second.CurrentHP, 100);
  EXPECT_EQ(Played().size(), 2u);

  // Moved out of reach of everyone, a stomp still shakes and buzzes but hurts nobody.
  hero->GetTransform().SetPosition({10.f, 0.f, 10.f});
  PlayerAnimationEvents::Stepped.Raise(Foot::Right);
  EXPECT_EQ(first.CurrentHP, 20);
  EXPECT_EQ(Played().size(), 3u);
}

TEST_F(PlayerFightTest, OnlyTheGiantsWideWalkStomps) {
  std::vector<Foot> steps;
  PlayerAnimationEvents::Stepped.Subscribe(this, [&](Foot f) { steps.push_back(f); });
  EXPECT_EQ(Heard(GameSound::Step), 0) << "standing still";
  Stick({1.f, 0.f});
  Wait(1.3);
  EXPECT_TRUE(steps.empty()) << "the ordinary walk does not stomp";
  // But it is heard: two footfalls a cycle of 0.6 s.
  EXPECT_GE(Heard(GameSound::Step), 3);
  EXPECT_LE(Heard(GameSound::Step), 5);
  Stick({0.f, 0.f});
  Frames(2);
  player->SwitchGodzillaMode(true, 3.f);
  EXPECT_TRUE(Worn().animator->GetBool("walkingWide"));
  Stick({1.f, 0.f});
  Wait(1.3);  // two cycles of 0.6 s
  PlayerAnimationEvents::Stepped.UnsubscribeAll(this);
  ASSERT_GE(steps.size(), 4u);
  EXPECT_EQ(steps[0], Foot::Right);
  EXPECT_EQ(steps[1], Foot::Left);
  EXPECT_EQ(steps[2], Foot::Right);
}
