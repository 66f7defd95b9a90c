/*
 * Drives the tutorial through a small base world made by the game's own builder and checks which
 * step's arrows show, when they go, and what is remembered between runs. A test seeds the store
 * with keys, starts a run, then changes balances, buys spots, adds monsters or raises game events,
 * and reads the result through ArrowsOn, NoArrows and Saved. Seeding comes before the start,
 * because restored state decides which steps are offered. Restarts rebuild the world over the same
 * store, so a step's saved mark is what keeps it from showing twice. Three parameterised suites
 * repeat the same script for steps that differ in trigger, target and ending.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "combat/FightHandler.h"
#include "combat/Monster.h"
#include "combat/MonstersArea.h"
#include "content/BaseBuilder.h"
#include "content/SceneParts.h"
#include "content/TutorialBuilder.h"
#include "engine/prefs/PrefsValues.h"
#include "modes/CameraMover.h"
#include "modes/Cannon.h"
#include "modes/CapsulePlayer.h"
#include "tests/base/SpotsFixture.h"
#include "ui/TutorialGameplay.h"

namespace {

using namespace spots_test;
using Table = std::map<std::string, engine::PrefsValue, std::less<>>;

// The places are at least 3 units apart (the first capsule and its upgrade are the closest pair),
// so an arrow within ArrowsOn's tolerance of one target cannot pass for standing on another.
constexpr glm::vec3 kMoneyAt{0.f, 0.f, -3.f};
constexpr glm::vec3 kCapsule1At{-3.f, 0.f, 3.f};
constexpr glm::vec3 kCapsule2At{3.f, 0.f, 3.f};
constexpr glm::vec3 kAreaAt{0.f, 0.f, 5.f};
constexpr glm::vec3 kCapsuleUpgradeAt{-3.f, 0.f, 6.f};
constexpr glm::vec3 kFightAt{0.f, 0.f, 9.f};
constexpr glm::vec3 kCannonAt{6.f, 0.f, -2.f};
constexpr glm::vec3 kGiantAt{-8.f, 0.f, 2.f};
constexpr int kCapsule1Cost = 10;
constexpr int kCapsule2Cost = 30;
// Entry 1 is the price the step cases use: 5 money makes the area step show, and entry 1 of the
// next list, 4 badges, the capsule upgrade's step.
const std::vector<int> kAreaCosts = {0, 5, 6, 7, 8};
const std::vector<int> kCapsuleUpgradeCosts = {0, 4, 4};

// The tutorial wired by the game's builder over a small base: both capsule spots, the area
// upgrade, the first capsule's upgrade, the money pile, the start place, the cannon's and the
// giant-mode capsule's places, a monster area and a camera rig. Runs share one store; a
// restart can also start from what the last save committed, as after a killed process.
class TutorialTest : public SpotsFixture {
 public:
  // Build fills these plain pointers anew for each run. They dangle between the runtime's reset
  // and the next Build, so don't keep copies across a restart.
  TutorialGameplay* tutorial = nullptr;
  PlacePurchase* capsule1 = nullptr;
  PlacePurchase* capsule2 = nullptr;
  PlaceUpgrade* area = nullptr;
  PlaceUpgrade* capsuleUpgrade = nullptr;
  // A reference and not a pointer, because the tutorial may destroy the pile; it then tests false,
  // which a plain pointer could not show.
  engine::ObjectRef pile;
  engine::SceneObject* fightPlace = nullptr;
  engine::SceneObject* cannonPlace = nullptr;
  engine::SceneObject* giantPlace = nullptr;
  MonstersArea* monsters = nullptr;
  CameraMover* camera = nullptr;
  // Empty until the first save, so a kill before any save restarts from an empty store.
  Table committed;

  TutorialTest() {
    // Copies the whole table at the moment of saving, so values written afterwards stay out of
    // what a kill leaves behind.
    onSave = [this] { committed = store.Values(); };
  }
  // The world goes while this class's members still exist. Left to the base destructor, a save
  // made during teardown would run onSave and write to a `committed` that is already destroyed.
  ~TutorialTest() override { rt.reset(); }

  engine::SceneObject& Place(const char* name, glm::vec3 at) {
    engine::SceneObject& o = rt->GetWorld().CreateObject(name);
    o.GetTransform().SetPosition(at);
    return o;
  }

  void Build() {
    engine::World& world = rt->GetWorld();
    // First, as in the game scene: the first capsule's spot raises its purchase at creation.
    tutorial = &content::CreateTutorial(world);
    // The spot names take part in the save keys: tests seed "OpenSpotCapsule1" and
    // "MonsterAreaUpgrade_lvl" to start with a bought or upgraded spot, so renaming one here means
    // renaming its keys there.
    capsule1 = Spot<PlacePurchase>("Capsule1", kCapsule1At, kCapsule1Cost).spot;
    capsule2 = Spot<PlacePurchase>("Capsule2", kCapsule2At, kCapsule2Cost).spot;
    area = Spot<PlaceUpgrade>("MonsterAreaUpgrade", kAreaAt, 0, [](PlaceUpgrade& s) {
             s._upgradesCost = kAreaCosts;
           }).spot;
    capsuleUpgrade =
        Spot<PlaceUpgrade>("Capsule1Upgrade", kCapsuleUpgradeAt, 0, [](PlaceUpgrade& s) {
          s._upgradesCost = kCapsuleUpgradeCosts;
          // This spot is paid in badges, which is why its step is reached with AddBadges and not
          // AddMoney.
          s._consumableType = ItemType::BadgeDNA;
        }).spot;
    content::BaseParts base;
    // Sized before the indexed writes below; element 1 gets a purchase spot and no upgrade spot.
    base.capsules.resize(2);
    base.capsules[0].purchaseSpot = capsule1;
    base.capsules[0].upgradeSpot = capsuleUpgrade;
    base.capsules[1].purchaseSpot = capsule2;
    base.monsterArea.capacityUpgrade = area;
    base.startMoney = &Place("StartMoney", kMoneyAt);
    pile = base.startMoney;
    fightPlace = &Place("StartPlace", kFightAt);
    base.startPlace = fightPlace;
    cannonPlace = &Place("CannonPlace", kCannonAt);
    base.cannonPlace = cannonPlace;
    giantPlace = &Place("GiantCapsulePlace", kGiantAt);
    base.giantCapsulePlace = giantPlace;
    monsters = &world.CreateObject("MonstersArea").AddComponent<MonstersArea>();
    // The rig starts 8 above and 6 behind kAside, away from the cannon's place, so the cannon
    // step's flight has a distance to cover.
    engine::SceneObject& rig = Place("CameraRig", kAside + glm::vec3(0.f, 8.f, -6.f));
    camera = &rig.AddComponent<CameraMover>();
    camera->_player = &hero->Object();
    // The camera is in none of the arguments given to WireTutorial below; it is published on the
    // hub instead.
    hub->CameraMover = camera;
    // Comes last, when the spots, places and camera it may need have been created.
    content::WireTutorial(world, *tutorial, base, content::ScreenParts{}, kAside);
  }

  void Start(int money = 0, int badges = 0) {
    StartRun(money, badges, [this] { Build(); });
  }
  void Restart() {
    SpotsFixture::Restart([this] { Build(); });
  }
  // The process dies: only what the last save committed is there at the next start.
  void RestartAfterKill() {
    // Copied before the runtime is reset, because a save during teardown would overwrite
    // `committed` with state the killed process never stored.
    const Table last = committed;
    // The world goes before the store is cleared. In the other order, whatever teardown writes
    // would survive into the next run.
    rt.reset();
    store.DeleteAll();
    for (const auto& [key, value] : last) {
      // A value holds one type at a time, so at most one of these three branches runs and each key
      // returns with the type it was saved as.
      if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
      if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
      if (const std::string* text = std::get_if<std::string>(&value)) store.SetString(key, *text);
    }
    StartRun(-1, -1, [this] { Build(); });
  }

  // Both arrow getters dereference without a check, so they are usable only after Build has wired
  // the tutorial and while its world lives.
  engine::SceneObject& TargetArrow() const { return *tutorial->_arrowTarget.Get(); }
  engine::SceneObject& DirectionArrow() const { return *tutorial->_arrowDirection.Get(); }
  // The default of 0 makes a step with no key look the same as one saved as not shown.
  int Saved(TutorialType type) const { return store.GetInt(TutorialKey(type), 0); }
  void AddMoney(int n) { hub->Money()->Add(n); }
  void AddBadges(int n) { hub->BadgeDNA()->Add(n); }
  void AddMonster() {
    engine::SceneObject& o = rt->GetWorld().CreateObject("Monster");
    o.SetActive(false);  // the area's list only needs a living handle
    monsters->AddMonster(&o.AddComponent<Monster>());
  }
  // Raises an upgrade spot to `level` as paying for each step would.
  void UpgradeTo(PlaceUpgrade& spot, int level) {
    while (spot.UpgradeLevel() < level) spot.Buy(true);
  }

  // The arrows point at `target`: the target arrow stands on it, the tutorial holds it.
  ::testing::AssertionResult ArrowsOn(const engine::SceneObject& target) const {
    // The direction arrow is left out of this check on purpose of use: it hides when the hero is
    // close to the target, while the step is still on show.
    if (!tutorial->ActiveTutorial() || tutorial->Target() != &target)
      return ::testing::AssertionFailure() << "the arrows point elsewhere or nowhere";
    if (!TargetArrow().ActiveSelf()) return ::testing::AssertionFailure() << "no target arrow";
    const glm::vec3 d = TargetArrow().GetTransform().Position() - target.GetTransform().Position();
    // Compares world positions, so the arrow object has to stand on the target's own origin, with
    // 0.0001 left for rounding.
    if (glm::length(d) > 1e-4f)
      return ::testing::AssertionFailure() << "the target arrow stands elsewhere";
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult NoArrows() const {
    // Stricter than the opposite of ArrowsOn: the step must have ended and both arrow objects must
    // be off. With one arrow left on after a step ends, both checks fail.
    if (tutorial->ActiveTutorial() || TargetArrow().ActiveSelf() || DirectionArrow().ActiveSelf())
      return ::testing::AssertionFailure() << "an arrow shows";
    return ::testing::AssertionSuccess();
  }
};

TEST_F(TutorialTest, TheFirstStartPointsAtTheMoneyAndTheDirectionArrowTurnsTowardsItBesideTheHero) {
  Start();
  ASSERT_TRUE(ArrowsOn(*pile.Get()));
  EXPECT_TRUE(pile.Get()->ActiveSelf()) << "laid out for a new player";
  EXPECT_EQ(Saved(TutorialType::StartMoney), 1);
  EXPECT_TRUE(DirectionArrow().ActiveSelf());

  // The model bobs within its 0.2 rise, the direction arrow turns at most 500 degrees a second.
  engine::Transform& model = tutorial->_arrowModel.Get()->GetTransform();
  // Taken right after the start and used as the lowest point, so the bob must begin from rest.
  // Eight frames then have to lift the model past 0.1, half of its 0.2 rise.
  const float restY = model.LocalPosition().y;
  float highest = restY;
  for (int i = 0; i < 8; ++i) {
    Frames(1);
    highest = std::max(highest, model.LocalPosition().y);
    EXPECT_GE(model.LocalPosition().y, restY - 1e-4f);
    EXPECT_LE(model.LocalPosition().y, restY + TutorialGameplay::kBobHeight + 1e-4f);
  }
  EXPECT_GT(highest, restY + 0.1f) << "it bobs";

  const engine::Transform& arrow = DirectionArrow().GetTransform();
  EXPECT_NEAR(glm::length(arrow.Position() - hero->GetTransform().Position()), 0.f, 0.1f);
  // Height is dropped from the direction, since the arrow turns level with the ground. A dot
  // product above 0.999 allows an error of about 2.5 degrees.
  const glm::vec3 toMoney = glm::normalize(
      glm::vec3(kMoneyAt.x - arrow.Position().x, 0.f, kMoneyAt.z - arrow.Position().z));
  EXPECT_GT(glm::dot(arrow.Forward(), toMoney), 0.999f);

  // The hero walks; the arrow walks with it and turns again, no faster than its limit.
  hero->GetTransform().SetPosition({6.f, 0.f, -3.f});
  // Read after the hero has moved but before a frame has run, so the difference below is the turn
  // of exactly one frame.
  const glm::vec3 before = arrow.Forward();
  Frames(1);
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
  // clamp prevents that.
  const float turned = std::acos(std::clamp(glm::dot(before, arrow.Forward()), -1.f, 1.f));
  // 57.29578 turns radians into degrees. Expecting the full limit, and not merely less, works
  // because the hero's jump calls for a larger turn than one frame allows.
  EXPECT_NEAR(turned * 57.29578f, TutorialGameplay::kTurnSpeed * kDt, 0.5f);
  EXPECT_NEAR(arrow.Position().x, 6.f, 0.1f);
  Frames(4);
  // From x = 6 to the money at x = 0 with the same z, the direction is (-6, 0, 0), or (-1, 0, 0)
  // at unit length.
  EXPECT_GT(glm::dot(arrow.Forward(), glm::vec3(-1.f, 0.f, 0.f)), 0.999f) << "the money is west";
}

TEST_F(TutorialTest, WalkingOntoTheTargetHidesOnlyTheDirectionArrow) {
  Start();
  ASSERT_TRUE(ArrowsOn(*pile.Get()));
  hero->GetTransform().SetPosition(kMoneyAt + glm::vec3(0.3f, 0.f, 0.3f));  // 0.42 away
  Frames(1);
  // Off at 0.42 and on again at 0.57, so the hiding distance lies between the two; changing it
  // beyond that range breaks this test.
  EXPECT_FALSE(DirectionArrow().ActiveSelf());
  EXPECT_TRUE(ArrowsOn(*pile.Get())) << "the target arrow stays until the step is done";
  hero->GetTransform().SetPosition(kMoneyAt + glm::vec3(0.4f, 0.f, 0.4f));  // 0.57 away
  Frames(1);
  EXPECT_TRUE(DirectionArrow().ActiveSelf());
}

TEST_F(TutorialTest, GatheringTheStartMoneyLeadsToTheFirstCapsuleAndLaterStartsShowNoPile) {
  Start();
  AddMoney(kCapsule1Cost - 1);
  // "StartMoney" records that the pile was gathered and is separate from the step's own key, which
  // is already 1 here because the arrows have been shown.
  EXPECT_EQ(store.GetInt("StartMoney", 0), 0);
  EXPECT_TRUE(ArrowsOn(*pile.Get())) << "the money arrows stay until a later step";
  // The tenth coin completes the first capsule's price, which marks the pile gathered and moves
  // the arrows from one step to the next with no gap.
  AddMoney(1);
  EXPECT_EQ(store.GetInt("StartMoney", 0), 1);
  EXPECT_TRUE(ArrowsOn(capsule1->Object()));
  EXPECT_EQ(Saved(TutorialType::Capsule1), 1);

  // A kill and not a plain restart, so the checks below also prove that both marks had been saved
  // and not just set.
  RestartAfterKill();
  EXPECT_EQ(rt->GetWorld().FindObject("StartMoney"), nullptr) << "the pile is gone";
  EXPECT_TRUE(NoArrows()) << "the first capsule's step was shown once already";
  AddMoney(5);
  EXPECT_TRUE(NoArrows());
}

TEST_F(TutorialTest, AStepShownOnceIsNeverShownAgainEvenIfTheGameWasClosedBeforeItWasDone) {
  Start();
  ASSERT_TRUE(ArrowsOn(*pile.Get()));
  RestartAfterKill();  // nothing gathered, nothing bought
  // The step's mark and the pile's mark part ways here: the step counts as shown, yet the
  // ungathered pile is laid out again.
  EXPECT_TRUE(pile.Get()->ActiveSelf()) << "the pile waits until it is gathered";
  EXPECT_TRUE(NoArrows());
  AddMoney(kCapsule1Cost);
  ASSERT_TRUE(ArrowsOn(capsule1->Object()));
  RestartAfterKill();  // the capsule is still not bought
  AddMoney(kCapsule1Cost);
  EXPECT_TRUE(NoArrows());
  // An ordinary restart keeps the store as it stands, covering the other way a game can end.
  Restart();
  EXPECT_TRUE(NoArrows());
}

TEST_F(TutorialTest, AGatheredPileFromAnEarlierBuildIsRemovedAndItsStepPassedOver) {
  store.SetInt("StartMoney", 1);  // saved before the tutorial's steps were kept
  Start();
  // The reference was set during Build, so an empty one means the object was destroyed during the
  // start.
  EXPECT_FALSE(pile);
  EXPECT_TRUE(NoArrows());
  EXPECT_EQ(Saved(TutorialType::StartMoney), 1);
}

TEST_F(TutorialTest, BuyingTheFirstCapsuleRevealsTheAreaUpgradeAndEndsTheStep) {
  Start();
  EXPECT_FALSE(area->Object().ActiveInHierarchy()) << "hidden until the first capsule is bought";
  AddMoney(kCapsule1Cost);
  ASSERT_TRUE(ArrowsOn(capsule1->Object()));
  // Unlocks without needing a balance: the step cases call it with 0 money.
  capsule1->UnlockRewarded();
  EXPECT_TRUE(area->Object().ActiveInHierarchy());
  EXPECT_TRUE(NoArrows());
}

TEST_F(TutorialTest, TheAreaUpgradeShowsAtStartForAPlayerWhoBoughtTheFirstCapsuleEarlier) {
  // Both keys must be in place before Start, since the spots restore themselves while the run
  // begins.
  store.SetInt("OpenSpotCapsule1", 1);
  store.SetInt("MonsterAreaUpgrade_lvl", 3);
  Start();
  ASSERT_TRUE(area->Object().ActiveInHierarchy());
  EXPECT_EQ(area->UpgradeLevel(), 3) << "restored when it was revealed";
}

TEST_F(TutorialTest, OneMonsterWaitsTheSecondShowsTheFightStepAndAFightEndsIt) {
  // With the money step already marked as shown, the run opens without arrows and the monsters'
  // effect can be seen alone.
  store.SetInt(TutorialKey(TutorialType::StartMoney), 1);
  Start();
  AddMonster();
  EXPECT_TRUE(NoArrows());
  EXPECT_EQ(Saved(TutorialType::FightButton), 0);
  AddMonster();
  EXPECT_TRUE(ArrowsOn(*fightPlace));
  EXPECT_EQ(Saved(TutorialType::FightButton), 1);
  // The event stands in for a real fight; the tutorial listens to it, so no enemy or wave is
  // needed.
  FightHandler::FightStarted.Raise();
  EXPECT_TRUE(NoArrows());
  AddMonster();
  EXPECT_TRUE(NoArrows()) << "shown once";
}

TEST_F(TutorialTest, AFightHidesOnlyTheFightStepsArrows) {
  store.SetInt(TutorialKey(TutorialType::StartMoney), 1);
  Start();
  AddMoney(kCapsule1Cost);
  ASSERT_TRUE(ArrowsOn(capsule1->Object()));
  // The same event that ends the fight step must leave another step's arrows alone, so the handler
  // has to look at which step is on show.
  FightHandler::FightStarted.Raise();
  EXPECT_TRUE(ArrowsOn(capsule1->Object()));
}

TEST_F(TutorialTest, TheCannonsFirstStartFliesTheCameraThereAndBack) {
  store.SetInt(TutorialKey(TutorialType::StartMoney), 1);
  Start();
  Cannon::Unlocked.Raise();
  ASSERT_TRUE(ArrowsOn(*cannonPlace));
  EXPECT_TRUE(camera->MovingToTarget());
  EXPECT_EQ(camera->CurrentTarget().Get(), cannonPlace);
  // The wait is bounded by 200 frames, and the assertion after it tells arrival from running out
  // of frames.
  FramesUntil([&] { return camera->CurrentTarget().Get() == &hero->Object(); }, 200);
  ASSERT_EQ(camera->CurrentTarget().Get(), &hero->Object()) << "it flies back to the hero";
  // Having the hero as target is not yet the end of the flight: the camera must also stop moving
  // to it and go back to following.
  FramesUntil([&] { return camera->FollowingPlayer() && !camera->MovingToTarget(); }, 200);
  EXPECT_TRUE(camera->FollowingPlayer());
  EXPECT_TRUE(ArrowsOn(*cannonPlace)) << "until the player uses the cannon";
  Cannon::Activated.Raise();
  EXPECT_TRUE(NoArrows());
}

// Starts the cannon while the scene is being made, as a cannon whose object is active from the
// start may.
class CannonStartingEarly : public engine::Component {
 public:
  void OnEnabled() override { Cannon::Unlocked.Raise(); }
};

// On a first start the money step comes first, and the cannon's step after it takes the arrows.
TEST_F(TutorialTest, ACannonStartedWhileTheSceneIsMadeGetsItsStepOnceTheTutorialStarts) {
  StartRun(0, 0, [this] {
    Build();
    // Added after Build, so the tutorial already exists when the event is raised, though it has
    // not started yet.
    rt->GetWorld().CreateObject("Cannon").AddComponent<CannonStartingEarly>();
  });
  EXPECT_TRUE(ArrowsOn(*cannonPlace));
  EXPECT_EQ(camera->CurrentTarget().Get(), cannonPlace) << "the flight starts once all is made";
  EXPECT_EQ(Saved(TutorialType::CannonSpot), 1);
  // The money step is marked too, which shows that it ran first and was then replaced, not
  // skipped.
  EXPECT_EQ(Saved(TutorialType::StartMoney), 1);
}

// A step that waits for its condition: no arrows before it, the arrows on its target once it
// holds, gone once the player has done the thing, and never again after a restart.
struct StepCase {
  // The table is built before any test has a world, so everything that touches one is a function
  // taking the fixture, including the target. `reach` runs twice, before and after the restart,
  // and must work both times.
  const char* name;
  std::vector<const char*> saved;             // keys holding 1 before the first start
  std::function<void(TutorialTest&)> before;  // the state before the condition holds
  std::function<void(TutorialTest&)> reach;   // what makes it hold
  std::function<engine::SceneObject*(TutorialTest&)> target;
  TutorialType step;
  std::function<void(TutorialTest&)> done;  // the player does the thing
};
// Found by the test library through the argument's namespace; without it a failing case would be
// printed as raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) {
  *os << c.name;
}

// Used where a case has nothing to do: calling an empty std::function would throw.
void Nothing(TutorialTest&) {}
void BuyCapsule1(TutorialTest& f) {
  f.capsule1->UnlockRewarded();
}

// The fixture already derives from the library's test class, so the parameter comes in through the
// interface class and not through TestWithParam.
class TutorialStepTest : public TutorialTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TutorialStepTest, ShowsOnItsConditionEndsWhenDoneAndNeverShowsAgain) {
  const StepCase& c = GetParam();
  for (const char* key : c.saved) store.SetInt(key, 1);
  Start();
  c.before(*this);
  ASSERT_TRUE(NoArrows());
  // Waiting must not mark the step as shown, or a restart before its condition held would lose it.
  EXPECT_EQ(Saved(c.step), 0);
  c.reach(*this);
  ASSERT_TRUE(ArrowsOn(*c.target(*this)));
  EXPECT_EQ(Saved(c.step), 1);
  Frames(2);
  c.done(*this);
  EXPECT_TRUE(NoArrows());

  // The second `reach` meets a step that is both marked and done, so it checks that neither the
  // rebuilt world nor the restored spots bring the arrows back.
  RestartAfterKill();
  c.reach(*this);
  EXPECT_TRUE(NoArrows());
}

// Each run starts with 0 money and 0 badges, so a `reach` that adds exactly the price, such as 30
// for the second capsule, lands right on the boundary where the step becomes affordable.
INSTANTIATE_TEST_SUITE_P(
    Steps, TutorialStepTest,
    ::testing::Values(
        StepCase{"Capsule1",
                 {"StartMoneyTutorial"},
                 Nothing,
                 [](TutorialTest& f) { f.AddMoney(kCapsule1Cost); },
                 [](TutorialTest& f) -> engine::SceneObject* { return &f.capsule1->Object(); },
                 TutorialType::Capsule1,
                 BuyCapsule1},
        StepCase{"AreaUpgrade",
                 {"StartMoneyTutorial"},
                 BuyCapsule1,
                 [](TutorialTest& f) { f.AddMoney(kAreaCosts[1]); },
                 [](TutorialTest& f) -> engine::SceneObject* { return &f.area->Object(); },
                 TutorialType::AreaUpgrade,
                 [](TutorialTest& f) { f.UpgradeTo(*f.area, 2); }},
        StepCase{
            "Capsule1Upgrade",
            {"StartMoneyTutorial"},
            [](TutorialTest& f) {
              // The capsule comes first because the area upgrade stays hidden until it is bought.
              BuyCapsule1(f);
              f.UpgradeTo(*f.area, 2);
            },
            [](TutorialTest& f) { f.AddBadges(kCapsuleUpgradeCosts[1]); },
            [](TutorialTest& f) -> engine::SceneObject* { return &f.capsuleUpgrade->Object(); },
            TutorialType::Capsule1Upgrade,
            [](TutorialTest& f) { f.UpgradeTo(*f.capsuleUpgrade, 2); }},
        StepCase{"Capsule2",
                 {"StartMoneyTutorial", "AreaUpgradeTutorial"},
                 [](TutorialTest& f) {
                   // The area's own step is seeded as shown in this case, so the 30 money can
                   // bring up the second capsule's arrows without that step competing for them.
                   BuyCapsule1(f);
                   f.UpgradeTo(*f.area, 4);
                 },
                 [](TutorialTest& f) { f.AddMoney(kCapsule2Cost); },
                 [](TutorialTest& f) -> engine::SceneObject* { return &f.capsule2->Object(); },
                 TutorialType::Capsule2,
                 [](TutorialTest& f) { f.capsule2->UnlockRewarded(); }},
        StepCase{"CannonSpot",
                 {"StartMoneyTutorial"},
                 Nothing,
                 [](TutorialTest&) { Cannon::Unlocked.Raise(); },
                 [](TutorialTest& f) { return f.cannonPlace; },
                 TutorialType::CannonSpot,
                 [](TutorialTest&) { Cannon::Activated.Raise(); }},
        StepCase{"CapsulePlayer",
                 {"StartMoneyTutorial"},
                 Nothing,
                 [](TutorialTest&) { CapsulePlayer::Unlocked.Raise(); },
                 [](TutorialTest& f) { return f.giantPlace; },
                 TutorialType::CapsulePlayer,
                 [](TutorialTest&) { CapsulePlayer::Activated.Raise(); }}),
    [](const ::testing::TestParamInfo<StepCase>& p) { return std::string(p.param.name); });

// A step whose thing the player did before its condition held is marked shown without arrows.
struct PassedOverCase {
  // Like StepCase without a target or an ending, since no arrows are expected at any point.
  const char* name;
  std::vector<const char*> saved;
  std::function<void(TutorialTest&)> before;
  std::function<void(TutorialTest&)> reach;
  TutorialType step;
};
void PrintTo(const PassedOverCase& c, std::ostream* os) {
  *os << c.name;
}

class TutorialPassedOverTest : public TutorialTest,
                               public ::testing::WithParamInterface<PassedOverCase> {};

TEST_P(TutorialPassedOverTest, IsMarkedShownWithoutArrows) {
  const PassedOverCase& c = GetParam();
  for (const char* key : c.saved) store.SetInt(key, 1);
  Start();
  c.before(*this);
  ASSERT_TRUE(NoArrows());
  c.reach(*this);
  EXPECT_TRUE(NoArrows());
  // The mark matters although nothing was shown: the step is settled for good and is not weighed
  // again in later runs.
  EXPECT_EQ(Saved(c.step), 1);
}

// The first case seeds the area's step because 10 money also covers the area's price of 5, and
// with the capsule open that step's arrows would show instead.
INSTANTIATE_TEST_SUITE_P(
    Steps, TutorialPassedOverTest,
    ::testing::Values(PassedOverCase{"Capsule1BoughtEarlier",
                                     {"StartMoneyTutorial", "AreaUpgradeTutorial",
                                      "OpenSpotCapsule1"},
                                     Nothing,
                                     [](TutorialTest& f) { f.AddMoney(kCapsule1Cost); },
                                     TutorialType::Capsule1},
                      PassedOverCase{"Capsule1UpgradedEarlier",
                                     {"StartMoneyTutorial"},
                                     [](TutorialTest& f) {
                                       BuyCapsule1(f);
                                       f.UpgradeTo(*f.area, 2);
                                       // The upgrade is done before any badge arrives. The single
                                       // badge added later is below the price of 4, so passing a
                                       // step over does not depend on being able to pay.
                                       f.UpgradeTo(*f.capsuleUpgrade, 2);
                                     },
                                     [](TutorialTest& f) { f.AddBadges(1); },
                                     TutorialType::Capsule1Upgrade},
                      PassedOverCase{"Capsule2BoughtEarlier",
                                     {"StartMoneyTutorial", "AreaUpgradeTutorial",
                                      "OpenSpotCapsule1", "OpenSpotCapsule2"},
                                     [](TutorialTest& f) { f.UpgradeTo(*f.area, 4); },
                                     [](TutorialTest& f) { f.AddMoney(1); },
                                     TutorialType::Capsule2}),
    [](const ::testing::TestParamInfo<PassedOverCase>& p) { return std::string(p.param.name); });

// The area's second level ends whatever step is on show.
struct HideCase {
  // `show` has to leave some step on show; the test asserts that before it upgrades the area, so a
  // hidden arrow cannot pass by default.
  const char* name;
  std::vector<const char*> saved;
  std::function<void(TutorialTest&)> show;
};
void PrintTo(const HideCase& c, std::ostream* os) {
  *os << c.name;
}

class TutorialAreaLevelTest : public TutorialTest,
                              public ::testing::WithParamInterface<HideCase> {};

TEST_P(TutorialAreaLevelTest, TheAreasSecondLevelHidesTheArrows) {
  const HideCase& c = GetParam();
  for (const char* key : c.saved) store.SetInt(key, 1);
  store.SetInt("OpenSpotCapsule1", 1);  // the area upgrade shows from the start
  Start();
  c.show(*this);
  ASSERT_TRUE(tutorial->ActiveTutorial());
  UpgradeTo(*area, 2);
  EXPECT_TRUE(NoArrows());
}

// The first case seeds nothing and does nothing, because a first start shows the money step by
// itself.
INSTANTIATE_TEST_SUITE_P(
    Steps, TutorialAreaLevelTest,
    ::testing::Values(HideCase{"StartMoney", {}, Nothing},
                      HideCase{"FightButton",
                               {"StartMoneyTutorial"},
                               [](TutorialTest& f) {
                                 f.AddMonster();
                                 f.AddMonster();
                               }},
                      HideCase{"CannonSpot",
                               {"StartMoneyTutorial"},
                               [](TutorialTest&) { Cannon::Unlocked.Raise(); }}),
    [](const ::testing::TestParamInfo<HideCase>& p) { return std::string(p.param.name); });

TEST_F(TutorialTest, OnlyTheAreasSecondLevelHidesTheArrows) {
  store.SetInt(TutorialKey(TutorialType::StartMoney), 1);
  store.SetInt("OpenSpotCapsule1", 1);
  Start();
  // Level 2 is passed before the cannon's step appears, so the later upgrade raises the area by
  // one level, from 2 to 3, and tests that level alone.
  UpgradeTo(*area, 2);
  Cannon::Unlocked.Raise();
  UpgradeTo(*area, 3);
  EXPECT_TRUE(ArrowsOn(*cannonPlace));
}

TEST_F(TutorialTest, LeavesNoSubscriptionBehindWhenTheSceneGoes) {
  Start();
  // These events are static and outlive the world, so a handler left behind would be called on a
  // destroyed tutorial in a later test.
  const int cannon = Cannon::Unlocked.SubscriberCount();
  const int added = MonstersArea::MonsterAdded.SubscriberCount();
  const int fights = FightHandler::FightStarted.SubscriberCount();
  rt.reset();
  // Compared with the count before, so one subscriber must leave while any others are left out of
  // account; the checks against 0 allow none at all.
  EXPECT_EQ(Cannon::Unlocked.SubscriberCount(), cannon - 1);
  EXPECT_EQ(CapsulePlayer::Activated.SubscriberCount(), 0);
  EXPECT_EQ(MonstersArea::MonsterAdded.SubscriberCount(), added - 1);
  EXPECT_LT(FightHandler::FightStarted.SubscriberCount(), fights);
  EXPECT_EQ(FightHandler::FightStarted.SubscriberCount(), 0);
}

}  // namespace
