/*
 * Runs the game scene with chosen saved values and checks the giant capsule's path: locked, ready,
 * activated, then reloading with an offer on screen. The saved values are written before the scene
 * is built, so each test enters that path at the point it needs, and Run then moves game time
 * forward. The capsule, the hero and the offers are reached through the GameData hub.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "base/LockSpot.h"
#include "content/GameContent.h"
#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/prefs/PrefsValues.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "modes/CapsulePlayer.h"
#include "ui/CannonOfferRV.h"
#include "ui/ExtraModeOfferRV.h"
#include "units/Player.h"

namespace {

// The game scene as the application builds it, on a memory store holding `saved`.
struct GiantModeScene {
  std::unique_ptr<engine::Runtime> runtime;

  explicit GiantModeScene(const std::function<void(engine::PrefsStore&)>& saved = {}) {
    engine::RuntimeOptions options;
    auto prefs = std::make_unique<engine::MemoryPrefsStore>();
    // Must happen before the store is moved into the options, after which prefs is empty.
    if (saved) saved(*prefs);
    options.prefs = std::move(prefs);
    runtime = std::make_unique<engine::Runtime>(std::move(options));
    std::string error;
    EXPECT_TRUE(content::RegisterGameContent(*runtime, error)) << error;
    runtime->GetWorld().LoadScene("Game");
    Run(1.0 / 60);
  }
  void Run(double seconds) {
    // Steps in whole frames, rounding up: Run(1.0 / 60) gives exactly one tick, and any positive
    // time gives at least one.
    for (double t = 0.0; t < seconds; t += 1.0 / 60) runtime->Tick(1.0 / 60);
  }
  CapsulePlayer* Capsule() const { return GameData::Instance->CapsulePlayer.Get(); }
};

TEST(GiantModeScene, TheCapsuleWaitsBehindItsLockUntilTheBaseLevelOpensIt) {
  GiantModeScene early;
  // The hub hands out the capsule even though it is inactive, which is why the lock is looked up
  // by name but the capsule is not.
  ASSERT_NE(early.Capsule(), nullptr) << "the hub knows the capsule from the start";
  EXPECT_FALSE(early.Capsule()->Object().ActiveInHierarchy());
  engine::SceneObject* lock = early.runtime->GetWorld().FindObject("GiantCapsuleLock");
  ASSERT_NE(lock, nullptr);
  EXPECT_TRUE(lock->ActiveInHierarchy());
  EXPECT_EQ(lock->GetComponent<LockSpot>()->_hintDisplay->text, "Base level 3");
  EXPECT_FALSE(early.runtime->Prefs().HasKey(CapsulePlayer::kActivatedKey)) << "not started";
}

TEST(GiantModeScene, OpenedItStandsReadyAndAHeroAtItsCentreStartsTheTransformation) {
  // Level 3 is the one the lock's hint asks for, so the scene starts with the capsule already
  // open.
  GiantModeScene run([](engine::PrefsStore& p) { p.SetInt("BaseUpgrade_lvl", 3); });
  CapsulePlayer* capsule = run.Capsule();
  ASSERT_TRUE(capsule->Object().ActiveInHierarchy());
  EXPECT_EQ(capsule->CapsulePlayerState, CapsulePlayerState::Ready);
  EXPECT_EQ(run.runtime->Prefs().GetInt(CapsulePlayer::kActivatedKey), 1);
  Player* hero = GameData::Instance->Player.Get();
  const glm::vec3 at = capsule->GetTransform().Position();
  hero->GetTransform().SetPosition({at.x, 0.f, at.z});
  // The state must change soon after the hero steps in, while the giant mode itself only has to be
  // on after the longer run that follows.
  run.Run(0.2);
  EXPECT_EQ(capsule->CapsulePlayerState, CapsulePlayerState::Activated);
  run.Run(3.5);
  EXPECT_TRUE(hero->ExtraModeEnabled());
}

TEST(GiantModeScene, TheOffersSitHiddenOnTheLeftEdgeAndTheGiantOneRepeatsTheCountdown) {
  // An activated capsule with a saved timer starts out reloading, which is the state the offer
  // needs.
  GiantModeScene run([](engine::PrefsStore& p) {
    p.SetInt("BaseUpgrade_lvl", 3);
    p.SetInt(CapsulePlayer::kActivatedKey, 1);
    p.SetFloat(CapsulePlayer::kTimerKey, 100.f);
  });
  ExtraModeOfferRV* extra = GameData::Instance->ExtraModeOfferRV.Get();
  CannonOfferRV* cannon = GameData::Instance->CannonOfferRV.Get();
  ASSERT_NE(extra, nullptr);
  ASSERT_NE(cannon, nullptr);
  run.Run(2.2);
  ASSERT_TRUE(extra->Shown()) << "the capsule reloads and the hero is on the base side";
  EXPECT_FALSE(cannon->Shown()) << "no cannon to offer";
  // Leaves the offer half a second to slide to its place before its rectangle is measured.
  run.Run(0.5);
  const engine::ScreenRect r = extra->_offerButton.Get()->ScreenRectangle();
  EXPECT_LT(r.x, 40.f) << "at the left edge";
  EXPECT_GT(r.x, 0.f);
  EXPECT_EQ(extra->_countdownDisplay.Get()->text, run.Capsule()->Time());
  // Only the minutes are compared, as the seconds move with the ticks. The saved 100 is not the
  // time left, which would read 01:40.
  EXPECT_EQ(run.Capsule()->Time().substr(0, 3), "03:");
}

}  // namespace
