/*
 * Builds capsules, their purchase and upgrade spots and their lock signs through the content
 * builders, then checks the wiring and how the pieces behave once bought or unlocked. The fixture
 * first makes the shared game data and the base upgrade spot, whose level decides when the signs
 * give way. Objects are made inside a creation batch that is closed before the world ticks. The
 * checks then read the builder's result, buy levels, and look at what has become active.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/CapsulesHandler.h"
#include "base/LockCapsule.h"
#include "base/LockSpot.h"
#include "base/PlacePurchase.h"
#include "base/PlaceUpgrade.h"
#include "combat/Capsule.h"
#include "content/CapsuleBuilder.h"
#include "content/GameLayers.h"
#include "content/MaterialSlotMirror.h"
#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace {

class CapsuleBuilderTest : public testing::Test {
 protected:
  // Each case gets its own runtime and world, so levels bought in one case do not carry over to
  // the next.
  engine::Runtime rt{engine::RuntimeOptions{}};
  GameData* hub = nullptr;
  PlaceUpgrade* base = nullptr;

  // The layers are defined before the first object is made. The base upgrade is stored in the
  // shared data here, ahead of the capsules and signs that the cases build.
  CapsuleBuilderTest() {
    content::GameLayers::Define();
    engine::CreationBatch batch(rt.GetWorld());
    hub = &rt.GetWorld().CreateObject("GameData").AddComponent<GameData>();
    hub->PortalMaterials = content::PortalMaterials();
    content::SpotSetup setup;
    setup.objectName = setup.saveName = "BaseUpgrade";
    base = content::BuildUpgradeSpot(rt.GetWorld(), setup, {0, 10, 10, 10, 10, 10}, "Base ");
    hub->BaseUpgrade = base;
  }

  // Describes one capsule for the builder. An index above 0 asks for a locked purchase, so index 0
  // yields a capsule without a sign. Object and save names are derived from the capsule's name,
  // which keeps the spots of several capsules apart as long as the names differ.
  static content::CapsuleSetup Setup(const char* name, int index, glm::vec3 at) {
    content::CapsuleSetup setup;
    setup.name = name;
    setup.monsterType = MonsterType::Cat;
    setup.at = at;
    setup.capsuleIndex = index;
    setup.lockedPurchase = index > 0;
    setup.purchase.objectName = setup.purchase.saveName = std::string(name) + "Spot";
    setup.purchase.cost = 5;
    setup.upgrade.objectName = setup.upgrade.saveName = std::string(name) + "Upgrade";
    // Two units towards negative z from the capsule, so the upgrade spot does not lie on the
    // purchase spot.
    setup.upgrade.at = at + glm::vec3(0.f, 0.f, -2.f);
    return setup;
  }
};

TEST_F(CapsuleBuilderTest, ACapsuleIsWiredWholeAndWaitsForItsSpot) {
  content::CapsuleBuild c;
  {
    engine::CreationBatch batch(rt.GetWorld());
    c = content::BuildCapsule(rt.GetWorld(), Setup("Capsule1", 0, {2.f, 0.f, 3.f}));
  }
  ASSERT_NE(c.capsule, nullptr);
  const Capsule& capsule = *c.capsule;
  EXPECT_EQ(capsule.LevelKey(), "Capsule1 Cat");
  // These four parts have to be set and lie below the root, because the root is what the purchase
  // spot shows: a part outside it would stay visible while the capsule is unsold.
  for (const engine::ObjectRef* part :
       {&capsule._capsuleGlass, &capsule._spawnPos, &capsule._capsule, &capsule._portal}) {
    ASSERT_TRUE(*part);
    EXPECT_TRUE(part->Get()->GetTransform().IsChildOf(c.root->GetTransform()));
  }
  EXPECT_TRUE(capsule._smokeFX && capsule._portalFX && capsule._capsuleModel &&
              capsule._portalRenderer && capsule._lock && capsule._placeUpgrade);
  EXPECT_EQ(capsule._placeUpgrade.Get(), c.upgradeSpot);
  EXPECT_EQ(c.upgradeLock->_capsuleUpgradePlace.Get(), &c.upgradeSpot->Object());
  EXPECT_TRUE(c.upgradeLock->_capsuleUpgrade);
  // The glass's parent stands on the floor, so its heights are heights above the floor.
  EXPECT_FLOAT_EQ(capsule._capsuleGlass.Get()->GetTransform().Position().y, capsule._yGlassUpPos);
  EXPECT_EQ(c.purchaseSpot->_objectSaled.Get(), c.root);
  EXPECT_FALSE(c.root->ActiveSelf()) << "hidden until bought";
  EXPECT_TRUE(c.purchaseSpot->Object().ActiveSelf());
  EXPECT_EQ(c.lockedSign, nullptr) << "the first capsule is never locked";
  EXPECT_EQ(c.purchaseSpot->GetTransform().Position(), glm::vec3(2.f, 0.f, 3.f));

  // Buying turns the root on, and the tick lets the capsule start. It begins with the capsule
  // model shown and the portal hidden.
  c.purchaseSpot->Buy(true);
  rt.Tick(1.0 / 60);
  EXPECT_TRUE(c.root->ActiveSelf());
  EXPECT_TRUE(capsule._capsule.Get()->ActiveSelf());
  EXPECT_FALSE(capsule._portal.Get()->ActiveSelf());
  EXPECT_TRUE(c.upgradeSpot->Object().ActiveInHierarchy()) << "the default lists need level 1";
}

TEST_F(CapsuleBuilderTest, LockedCapsulesShowTheirSignUntilTheHandlerRevealsThem) {
  std::vector<content::CapsuleBuild> capsules;
  {
    engine::CreationBatch batch(rt.GetWorld());
    for (int i = 0; i < 4; ++i) {
      const std::string name = "Capsule" + std::to_string(i + 1);
      capsules.push_back(content::BuildCapsule(
          rt.GetWorld(), Setup(name.c_str(), i, {3.f * static_cast<float>(i), 0.f, 0.f})));
    }
    // The handler takes the finished list and the base upgrade, so the four capsules have to be
    // built first, in index order.
    content::BuildCapsulesHandler(rt.GetWorld(), capsules, *base);
  }
  rt.Tick(1.0 / 60);
  // Starts at 1 because the capsule at index 0 has no sign.
  for (int i = 1; i < 4; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(capsules[i].lockedSign, nullptr);
    EXPECT_TRUE(capsules[i].lockedSign->ActiveSelf());
    EXPECT_FALSE(capsules[i].purchaseSpot->Object().ActiveSelf());
    const auto* lock = capsules[i].lockedSign->GetComponent<LockCapsule>();
    ASSERT_NE(lock, nullptr);
    // Signs 1, 2 and 3 name base levels 3, 4 and 6; the list has no entry for the first capsule,
    // hence i - 1.
    EXPECT_EQ(lock->_hintDisplay->text,
              "Base level " + std::to_string(std::vector<int>{3, 4, 6}[i - 1]));
  }
  base->Buy(true);
  base->Buy(true);  // base level 3
  // At base level 3 the sign that asks for 3 is replaced by its purchase spot, while the one that
  // asks for 4 stays. No tick runs in between, so the purchase itself has to bring about the
  // change.
  EXPECT_FALSE(capsules[1].lockedSign->ActiveSelf());
  EXPECT_TRUE(capsules[1].purchaseSpot->Object().ActiveSelf());
  EXPECT_TRUE(capsules[2].lockedSign->ActiveSelf());
}

TEST_F(CapsuleBuilderTest, ThePortalsSwirlShowsTheColourItsRendererCarriesSecond) {
  content::CapsuleBuild c;
  {
    engine::CreationBatch batch(rt.GetWorld());
    c = content::BuildCapsule(rt.GetWorld(), Setup("Capsule1", 0, {}));
  }
  engine::MeshRenderer* rim = c.capsule->_portalRenderer.Get();
  ASSERT_NE(rim, nullptr);
  // The mirror sits below the rim's object and copies a material from the rim to a renderer of its
  // own, its target.
  auto* mirror = rim->Object().GetComponentInChildren<content::MaterialSlotMirror>(true);
  ASSERT_NE(mirror, nullptr);
  c.root->SetActive(true);
  rt.Tick(1.0 / 60);  // the capsule starts with the capsule model
  // The portal is turned on after the capsule's start, which would otherwise hide it again.
  c.capsule->_portal.Get()->SetActive(true);
  // Slot 1 is the second material. It is replaced in place, so MaterialsChanged has to follow to
  // tell the renderer about it.
  rim->materials[1] = engine::Material{"Level3", {0.1f, 0.9f, 0.2f, 1.f}};
  rim->MaterialsChanged();
  rt.Tick(1.0 / 60);
  rt.Tick(1.0 / 60);
  // The target has a single look to show, so the rim's second material must arrive as its main
  // one.
  EXPECT_EQ(mirror->target->MainMaterial().name, "Level3");
}

TEST_F(CapsuleBuilderTest, ALockSpotSignHidesItsSpotWithAHint) {
  LockSpot* lock = nullptr;
  engine::SceneObject* cannon = nullptr;
  {
    engine::CreationBatch batch(rt.GetWorld());
    cannon = &rt.GetWorld().CreateObject("CannonPlace");
    // The sign is given the object it hides and the base level that frees it. The base starts at
    // level 1, so the one purchase below reaches 2 and swaps the sign for the cannon's place at
    // once, without a tick.
    lock = &content::BuildLockSpot(rt.GetWorld(), "CannonLock", {5.f, 0.f, 5.f}, cannon, 2);
  }
  rt.Tick(1.0 / 60);
  EXPECT_EQ(lock->_hintDisplay->text, "Base level 2");
  EXPECT_FALSE(cannon->ActiveSelf());
  base->Buy(true);
  EXPECT_TRUE(cannon->ActiveSelf());
  EXPECT_FALSE(lock->Object().ActiveSelf());
}

}  // namespace
