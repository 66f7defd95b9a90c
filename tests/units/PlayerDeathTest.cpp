/*
 * Follows the hero from a fatal hit to its revival, with real scene time passing between. Begin
 * builds and starts the hero, Kill takes its remaining health, and the tests then tick until the
 * hero lives again or the lose screen opens, 3 s after the death. Along the way they interrupt the
 * wait with resets and deactivation, and compare the hero's place, its stack, the two floor zones
 * and the offers' checks with what the death should lead to. Most state is shared through the
 * fixture's player, settings and hub data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/units/PlayerFixture.h"
#include "ui/LoseScreen.h"

using namespace units_test;

namespace {

class PlayerDeathTest : public PlayerFixture {
 protected:
  // Unit types raised through Unit::Died since Begin; the hero's own death must not show up here.
  std::vector<::UnitType> deaths;

  // Died is static and outlives the test, while the subscribed lambda captures this, so it has to
  // be removed before the fixture goes.
  void TearDown() override { Unit::Died.UnsubscribeAll(this); }

  // Start runs the first frame and clears the haptics and animator triggers recorded so far, so
  // the tests see only what happens afterwards. The start position is also the place the hero
  // revives at.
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
  // Takes exactly the health left, so it kills whatever earlier hits took. It relies on the hero
  // being of ordinary size: a giant loses only a tenth of a hit.
  void Kill() { player->TakeDamage(player->CurrentHP); }
  double Now() const { return const_cast<engine::Runtime&>(rt).GetClock().RealTime(); }

  /// A lose screen (its object active, its panel hidden) with one element.
  struct LoseScreenParts {
    LoseScreen* screen = nullptr;
    engine::SceneObject* panel = nullptr;
    engine::SceneObject* element = nullptr;
  };
  LoseScreenParts AddLoseScreen() {
    LoseScreenParts parts;
    // The batch lasts until the function returns, so the screen is created only after its panel
    // and elements have been assigned.
    engine::CreationBatch batch(W());
    engine::SceneObject& o = W().CreateObject("LoseScreen");
    parts.screen = &o.AddComponent<LoseScreen>();
    parts.panel = &W().CreateObject("Panel", &o.GetTransform());
    parts.panel->SetActive(false);
    parts.element = &W().CreateObject("Retry", &parts.panel->GetTransform());
    parts.screen->_screen = parts.panel;
    parts.screen->_elements = {parts.element};
    return parts;
  }
};

}  // namespace

TEST_F(PlayerDeathTest,
       DeathWithAnEmptyStackDropsNothingAndTheHeroRevivesAtItsStartAfterThreeSeconds) {
  Begin(0, 0, {1.f, 0.f, 2.f});
  hero->GetTransform().SetPosition({4.f, 0.f, 4.f});
  // Saving clears the unsaved state left by the setup, so a change seen after the death must have
  // been written by the death.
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

  // The zones are set as if the hero stood on the enemy side, so the checks after the revival
  // prove that it switched both back.
  baseSide->IsActivated = false;
  enemySide->IsActivated = true;
  // Forgets the triggers fired up to now, so that Idle can only come from the revival.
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
  // The offers' own delayed check is overridden to do nothing in CountingOffer, so this single
  // check is the one the revival asked for.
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

  // The hero revives at x = 0, five units from the loot, so it cannot pick anything up before the
  // test walks it back.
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
  // The positions are copied first because taking a pickup shrinks Loot(), and the marker itself
  // goes with the last one; looping over the live list while walking would break.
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
  const auto [screen, panel, element] = AddLoseScreen();
  auto& stick = *player->_joystick.Get();
  // The fixture gives the stick to the player but not to the hub, so it is added here for the
  // checks that the lose screen disables it and the retry enables it.
  data->Joystick = &stick;
  hero->GetTransform().SetPosition({3.f, 0.f, 0.f});
  Kill();
  Wait(3.1);
  EXPECT_FALSE(player->IsAlive()) << "the screen waits for the retry";
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_FALSE(stick.Enabled());
  Wait(0.8);
  EXPECT_FLOAT_EQ(element->GetTransform().LocalScale().x, 1.f) << "popped in";

  // The retry takes effect within the call; no frame runs before the checks.
  screen->TryAgainButton();
  EXPECT_TRUE(player->IsAlive());
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_TRUE(stick.Enabled());
  EXPECT_NEAR(HeroPos().x, 0.f, 1e-4f);

  // Without a lose screen in the scene the hero revives at once.
  W().Destroy(screen->Object());
  // ShowLoseScreen is still on, so only the missing screen makes the hero revive by itself. It
  // still lies dead for the usual wait, hence the limit of 4 s.
  Kill();
  TickUntil([&] { return player->IsAlive(); }, 4.0);
  EXPECT_TRUE(player->IsAlive());
}

TEST_F(PlayerDeathTest, AResetPutsTheHeroBackAtItsStartAndFreesItToAttackAgain) {
  Begin(2, 0, {1.f, 0.f, 1.f});
  // The enemy stands 0.4 from where the hero is put, but about 4.5 from its start, out of reach
  // after the reset. With 1000 health an ordinary hit takes at most 200, so it survives the fight.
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
  // Long enough for a hit already on its way to land, had the reset not dropped it.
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
  // Subscribing anew puts the zone behind the offers in the order of listeners, the order in which
  // an offer could check before the zone is marked occupied.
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
    // Comparing with a single true covers two things: the offer checked exactly once, and the zone
    // was already occupied then. A check made too early would give {false}.
    EXPECT_EQ(cannonOffer->baseSideOccupied, std::vector<bool>{true});
    EXPECT_EQ(extraOffer->baseSideOccupied, std::vector<bool>{true});
    EXPECT_TRUE(baseSide->IsActivated);
    EXPECT_FALSE(enemySide->IsActivated);
  }
}

TEST_F(PlayerDeathTest, AResetDuringTheWaitKeepsTheDeathsOutcomeAtItsTime) {
  // The win screen may close while the hero lies dead; putting it back at its start must not
  // cancel what its death leads to, 3 s after the death.
  struct Case {
    const char* name;
    bool loseScreen;
    std::vector<double> resetsAt;  // seconds after the death
  };
  const Case cases[] = {
      {"a reset in the frame of the death", false, {0.0}},
      {"a reset a second later", false, {1.0}},
      {"two resets", false, {0.5, 2.5}},
      {"a reset, then the lose screen", true, {1.0}},
  };
  Begin(0, 0, {1.f, 0.f, 1.f});
  // The screen exists in all the cases, so ShowLoseScreen alone decides which outcome the death
  // has.
  const auto [screen, panel, element] = AddLoseScreen();
  (void)element;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings->ShowLoseScreen = c.loseScreen;
    hero->GetTransform().SetPosition({4.f, 0.f, 4.f});
    const double diedAt = Now();
    Kill();
    // The times count from the death, not from the previous reset, so they must be in ascending
    // order.
    for (double at : c.resetsAt) {
      TickUntil([&] { return Now() - diedAt >= at; }, 3.0);
      player->ResetToStartPos();
      EXPECT_FALSE(player->IsAlive()) << "a reset does not revive";
      EXPECT_NEAR(HeroPos().x, 1.f, 1e-4f);
    }
    // Stops at whichever outcome comes first. Had a reset restarted the wait, the one at 1 s would
    // move the end to 4 s, which the next check would catch.
    TickUntil([&] { return player->IsAlive() || panel->ActiveSelf(); }, 5.0);
    EXPECT_NEAR(Now() - diedAt, 3.0, 0.02) << "3 s after the death, not after a reset";
    if (c.loseScreen) {
      EXPECT_FALSE(player->IsAlive());
      EXPECT_TRUE(panel->ActiveSelf()) << "the lose screen opened";
      // Closes the screen and revives the hero, so that the next case starts with a living hero.
      screen->TryAgainButton();
    }
    EXPECT_TRUE(player->IsAlive());
    EXPECT_EQ(player->CurrentHP, kHeroHP);
    EXPECT_TRUE(player->OwnCollider()->Enabled());
    EXPECT_NEAR(HeroPos().x, 1.f, 1e-4f);
    Wait(0.5);
  }
}

TEST_F(PlayerDeathTest, EveryDeathEndsInARevivalOrTheLoseScreen) {
  Begin(0, 0, {1.f, 0.f, 1.f});
  const auto [screen, panel, element] = AddLoseScreen();
  (void)element;

  // A reset while the lose screen is open leaves the revival to its retry.
  settings->ShowLoseScreen = true;
  Kill();
  TickUntil([&] { return panel->ActiveSelf(); }, 4.0);
  ASSERT_TRUE(panel->ActiveSelf());
  player->ResetToStartPos();
  // Longer than the 3 s wait, so a revival wrongly scheduled by the reset would have happened by
  // now.
  Wait(4.0);
  EXPECT_FALSE(player->IsAlive()) << "the screen still waits for the retry";
  EXPECT_TRUE(panel->ActiveSelf());
  screen->TryAgainButton();
  EXPECT_TRUE(player->IsAlive());

  // A game without the lose screen: two deaths in a row, each interrupted by a reset, the hero
  // deactivated by something else and switched off and on meanwhile; each ends in one revival.
  settings->ShowLoseScreen = false;
  int revivals = 0;
  // Only raises that find the hero alive are counted, so one made while it still lies dead does
  // not pass for a revival.
  Player::Revived.Subscribe(this, [&] {
    if (player->IsAlive()) ++revivals;
  });
  for (int death = 1; death <= 2; ++death) {
    SCOPED_TRACE(death);
    revivals = 0;
    const double diedAt = Now();
    Kill();
    ASSERT_FALSE(player->IsAlive());
    Wait(1.0);
    player->ResetToStartPos();
    Wait(0.5);
    // By now 1.5 s of the wait have passed. Neither switching the object off for three frames nor
    // toggling the component may cancel or restart the rest.
    hero->SetActive(false);
    Frames(3);
    hero->SetActive(true);
    player->SetEnabled(false);
    player->SetEnabled(true);
    TickUntil([&] { return player->IsAlive(); }, 3.0);
    EXPECT_TRUE(player->IsAlive());
    EXPECT_NEAR(Now() - diedAt, 3.0, 0.05);
    // Leaves time for a second, duplicate revival to show up in the count.
    Wait(0.5);
    EXPECT_EQ(revivals, 1);
    EXPECT_FALSE(player->RevivalPending());
  }
  // The lambda refers to the local revivals, and TearDown only unsubscribes from Died, so this
  // subscription has to end here.
  Player::Revived.UnsubscribeAll(this);

  // The game settings off, a lose screen in the scene does not open: the hero revives at once.
  const double diedAt = Now();
  Kill();
  TickUntil([&] { return player->IsAlive(); }, 4.0);
  EXPECT_TRUE(player->IsAlive());
  EXPECT_NEAR(Now() - diedAt, 3.0, 0.02);
  EXPECT_FALSE(panel->ActiveSelf());
}
