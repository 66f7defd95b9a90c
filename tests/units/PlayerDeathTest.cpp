#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/units/PlayerFixture.h"
#include "ui/LoseScreen.h"

using namespace units_test;

namespace {

class PlayerDeathTest : public PlayerFixture {
 protected:
  std::vector<::UnitType> deaths;

  void TearDown() override { Unit::Died.UnsubscribeAll(this); }

  void Begin(int money, int badges, glm::vec3 start = {0, 0, 0}) {
    BuildHero(money, badges, 1, start);
    Start();
    Unit::Died.Subscribe(this, [this](::UnitType t) { deaths.push_back(t); });
  }
  int LostLootCount() {
    std::vector<LostLoot*> found;
    rt.GetWorld().FindObjectsOfType(found);
    return static_cast<int>(found.size());
  }
  glm::vec3 HeroPos() const { return hero->GetTransform().Position(); }
  void Kill() { player->TakeDamage(player->CurrentHP); }
};

}  // namespace

TEST_F(PlayerDeathTest,
       DeathWithAnEmptyStackDropsNothingAndTheHeroRevivesAtItsStartAfterThreeSeconds) {
  Begin(0, 0, {1.f, 0.f, 2.f});
  hero->GetTransform().SetPosition({4.f, 0.f, 4.f});
  rt.Prefs().Save();
  const double diedAt = rt.GetClock().RealTime();
  Kill();
  EXPECT_FALSE(player->IsAlive());
  EXPECT_TRUE(Fired("Die"));
  EXPECT_EQ(LostLootCount(), 0);
  EXPECT_EQ(Money(), 0);
  EXPECT_FALSE(rt.Prefs().HasUnsavedChanges()) << "no counter was written";
  EXPECT_FALSE(player->OwnCollider()->Enabled());
  EXPECT_EQ(Played(), (std::vector<std::string>{"HeavyImpact"}));
  EXPECT_TRUE(deaths.empty()) << "the hero does not raise Died";

  // Dead, it neither moves nor takes further hits.
  Stick({1.f, 0.f});
  Frames(10);
  EXPECT_EQ(HeroPos(), glm::vec3(4.f, 0.f, 4.f));
  player->TakeDamage(5);
  EXPECT_EQ(player->CurrentHP, 0);

  baseSide->IsActivated = false;
  enemySide->IsActivated = true;
  Worn().animator->ClearTriggersFired();
  Stick({0.f, 0.f});
  TickUntil([&] { return player->IsAlive(); }, 5.0);
  EXPECT_NEAR(rt.GetClock().RealTime() - diedAt, 3.0, 0.02);
  EXPECT_NEAR(HeroPos().x, 1.f, 1e-4f);
  EXPECT_NEAR(HeroPos().z, 2.f, 1e-4f);
  EXPECT_EQ(player->CurrentHP, kHeroHP);
  EXPECT_TRUE(player->OwnCollider()->Enabled());
  EXPECT_TRUE(Fired("Idle")) << "the revived hero stands up";
  EXPECT_TRUE(baseSide->IsActivated);
  EXPECT_FALSE(enemySide->IsActivated);
  EXPECT_EQ(cannonOffer->checks, 1);
  EXPECT_EQ(extraOffer->checks, 1);
  ASSERT_NE(player->HealthBarUI(), nullptr);
  EXPECT_TRUE(player->HealthBarUI()->Visible());
  Wait(1.8);
  EXPECT_FALSE(player->HealthBarUI()->Visible()) << "the bar fades out 1.5 s after the revival";
}

TEST_F(PlayerDeathTest, TheDroppedStackLiesAsLostLootAndIsCollectedAgainAfterThreeSeconds) {
  Begin(3, 2, {0.f, 0.f, 0.f});
  ASSERT_EQ(player->UnitInventory()->Count(), 5);
  hero->GetTransform().SetPosition({5.f, 0.f, 0.f});
  Frames(2);
  Kill();
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(Badges(), 0);
  EXPECT_EQ(player->UnitInventory()->Count(), 0);
  ASSERT_EQ(LostLootCount(), 1);
  LostLoot* loot = rt.GetWorld().FindObjectOfType<LostLoot>();
  EXPECT_NEAR(loot->GetTransform().Position().x, 5.f, 1e-4f) << "where the hero fell";
  ASSERT_NE(loot->Pointer(), nullptr);
  EXPECT_TRUE(loot->Pointer()->Object().ActiveSelf());
  EXPECT_EQ(loot->Loot().size(), 5u);

  TickUntil([&] { return player->IsAlive(); }, 5.0);
  ASSERT_TRUE(player->IsAlive());
  ASSERT_NEAR(HeroPos().x, 0.f, 1e-4f);
  Wait(0.5);  // the pickups have come to rest on the floor
  for (const auto& c : loot->Loot()) {
    EXPECT_TRUE(c->FinishedTimer());
    EXPECT_NEAR(c->GetTransform().Position().x, 5.f, 1.5f);
  }

  // Walking back over them picks every one up again; the marker and its pointer go.
  TargetPointer* pointer = loot->Pointer();
  std::vector<glm::vec3> places;
  for (const auto& c : loot->Loot()) places.push_back(c->GetTransform().Position());
  for (glm::vec3 p : places) {
    hero->GetTransform().SetPosition({p.x, 0.f, p.z});
    Frames(4);
  }
  Frames(1);
  EXPECT_EQ(player->UnitInventory()->Count(), 5);
  EXPECT_EQ(Money(), 3);
  EXPECT_EQ(Badges(), 2);
  EXPECT_EQ(LostLootCount(), 0);
  EXPECT_FALSE(pointer->Object().ActiveSelf()) << "the pointer is free again";
}

TEST_F(PlayerDeathTest, WithTheLoseScreenOnTheScreenOpensInsteadAndItsRetryRevives) {
  Begin(0, 0);
  settings->ShowLoseScreen = true;
  LoseScreen* screen = nullptr;
  engine::SceneObject* panel = nullptr;
  engine::SceneObject* element = nullptr;
  {
    engine::CreationBatch batch(W());
    engine::SceneObject& o = W().CreateObject("LoseScreen");
    screen = &o.AddComponent<LoseScreen>();
    panel = &W().CreateObject("Panel", &o.GetTransform());
    panel->SetActive(false);
    element = &W().CreateObject("Retry", &panel->GetTransform());
    screen->_screen = panel;
    screen->_elements = {element};
  }
  auto& stick = *player->_joystick.Get();
  data->Joystick = &stick;
  hero->GetTransform().SetPosition({3.f, 0.f, 0.f});
  Kill();
  Wait(3.1);
  EXPECT_FALSE(player->IsAlive()) << "the screen waits for the retry";
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_FALSE(stick.Enabled());
  Wait(0.8);
  EXPECT_FLOAT_EQ(element->GetTransform().LocalScale().x, 1.f) << "popped in";

  screen->TryAgainButton();
  EXPECT_TRUE(player->IsAlive());
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_TRUE(stick.Enabled());
  EXPECT_NEAR(HeroPos().x, 0.f, 1e-4f);

  // Without a lose screen in the scene the hero revives at once.
  W().Destroy(screen->Object());
  Kill();
  TickUntil([&] { return player->IsAlive(); }, 4.0);
  EXPECT_TRUE(player->IsAlive());
}

TEST_F(PlayerDeathTest, AResetPutsTheHeroBackAtItsStartAndFreesItToAttackAgain) {
  Begin(2, 0, {1.f, 0.f, 1.f});
  TestFighter& enemy = Enemy({4.4f, 0.f, 4.f}, 1000);
  hero->GetTransform().SetPosition({4.f, 0.f, 4.f});
  Stick({0.f, 0.f});
  TickUntil([&] { return player->Attacked(); }, 1.0);
  ASSERT_TRUE(player->Attacked());
  baseSide->IsActivated = false;
  player->ResetToStartPos();  // the attack on its way is dropped with the hero's routines
  EXPECT_NEAR(HeroPos().x, 1.f, 1e-4f);
  EXPECT_TRUE(baseSide->IsActivated);
  EXPECT_FALSE(player->Attacked());
  Wait(1.0);
  EXPECT_EQ(enemy.CurrentHP, 1000);
  hero->GetTransform().SetPosition({4.f, 0.f, 4.f});
  TickUntil([&] { return enemy.CurrentHP < 1000; }, 3.0);
  EXPECT_LT(enemy.CurrentHP, 1000) << "the hero fights again";
  EXPECT_EQ(player->UnitInventory()->Count(), 2);
}

TEST_F(PlayerDeathTest, TheOffersCheckThemselvesWithTheBaseSideOccupiedWhoeverHeardFirst) {
  Begin(0, 0, {1.f, 0.f, 1.f});
  // Re-enabled, the base-side zone now hears the hero after the offers do.
  baseSide->SetEnabled(false);
  baseSide->SetEnabled(true);
  for (bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "reset" : "revival");
    cannonOffer->baseSideOccupied.clear();
    extraOffer->baseSideOccupied.clear();
    baseSide->IsActivated = false;
    enemySide->IsActivated = true;
    if (reset) {
      player->ResetToStartPos();
    } else {
      Kill();
      TickUntil([&] { return player->IsAlive(); }, 5.0);
    }
    EXPECT_EQ(cannonOffer->baseSideOccupied, std::vector<bool>{true});
    EXPECT_EQ(extraOffer->baseSideOccupied, std::vector<bool>{true});
    EXPECT_TRUE(baseSide->IsActivated);
    EXPECT_FALSE(enemySide->IsActivated);
  }
}
