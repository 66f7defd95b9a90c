/*
 * Decides when each tutorial step appears and disappears, driven by events from the spots, the
 * fight flow, the modes and the money and badge counters. A handler tests the step's saved key and
 * its conditions, then points the arrows with `SetupTutorArrows` and records the step with
 * `MarkShown`; the event that completes the step leads to `HideTutorial`. `OnFrame` only steers
 * the direction arrow towards the current `_target`. The counter checks go through `Listen`, which
 * remembers what is wanted so that a disable and enable restores it. `OnCreated` must run before
 * any arrows show, because it stores the models' rest positions.
 */
#include "ui/TutorialGameplay.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "base/PlacePurchase.h"
#include "base/PlaceUpgrade.h"
#include "combat/FightHandler.h"
#include "combat/MonstersArea.h"
#include "core/Consumable.h"
#include "core/GameData.h"
#include "engine/Runtime.h"
#include "engine/math/Trig.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "modes/CameraMover.h"
#include "modes/Cannon.h"
#include "modes/CapsulePlayer.h"
#include "units/TargetPointer.h"

namespace {

constexpr float kRadToDeg = 57.29578f;

Consumable* Money() {
  return GameData::Instance ? GameData::Instance->Money() : nullptr;
}

Consumable* Badges() {
  return GameData::Instance ? GameData::Instance->BadgeDNA() : nullptr;
}

// A missing counter counts as 0, so a step with a positive price just stays unaffordable.
int Count(const Consumable* counter) {
  return counter ? counter->Count() : 0;
}

bool StartMoneyGathered() {
  return engine::Prefs().GetInt(TutorialGameplay::kStartMoneyKey, 0) == 1;
}

// Turns `from` towards `to` by at most `maxDegrees`, along the shorter arc.
glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
  // A quaternion and its negative are the same rotation, so the absolute value picks the shorter
  // arc. The cap at 1 keeps a rounding error out of the arc cosine's invalid range.
  const float cosHalf = std::min(1.f, std::abs(glm::dot(from, to)));
  // The dot product is the cosine of half the angle, hence the doubling: 0.7071 gives 45 degrees,
  // so a turn of 90.
  const float degrees = 2.f * engine::Acos(cosHalf) * kRadToDeg;
  // A turn within the limit lands exactly on `to`, which also keeps a zero angle out of the
  // division below. With 90 degrees to go and a limit of 9, the step covers a tenth of the arc.
  if (degrees <= maxDegrees || degrees <= 0.f) return to;
  return engine::Slerp(from, to, maxDegrees / degrees);
}

}  // namespace

bool TutorialGameplay::WasShown(TutorialType type) {
  // A key that was never written reads as 0, so a new installation has seen no step.
  return engine::Prefs().GetInt(TutorialKey(type), 0) == 1;
}

void TutorialGameplay::MarkShown(TutorialType type) {
  engine::PrefsStore& prefs = engine::Prefs();
  prefs.SetInt(TutorialKey(type), 1);
  prefs.Save();
}

// --- Lifecycle ---------------------------------------------------------------------------------

void TutorialGameplay::OnCreated() {
  // The looping tweens move the models away from these positions, and `SetupTutorArrows` puts them
  // back before it starts new loops.
  if (engine::SceneObject* model = _arrowDirectionModel.Get())
    _arrowDirectionModelLocalPos = model->GetTransform().LocalPosition();
  if (engine::SceneObject* model = _arrowModel.Get())
    _arrowTargetModelLocalPos = model->GetTransform().LocalPosition();
}

void TutorialGameplay::OnEnabled() {
  // The flag keeps a repeated enable from subscribing twice. A list with fewer than two spots, or
  // an empty entry, simply leaves that event unheard.
  if (!_spotsListening) {
    if (PlacePurchase* first = _capsulesPurchase.size() > 0 ? _capsulesPurchase[0].Get() : nullptr)
      first->Purchased.Subscribe<&TutorialGameplay::OnFirstCapsulePurchased>(this);
    if (PlacePurchase* second = _capsulesPurchase.size() > 1 ? _capsulesPurchase[1].Get() : nullptr)
      second->Purchased.Subscribe<&TutorialGameplay::OnSecondCapsulePurchased>(this);
    if (PlaceUpgrade* area = _areaUpgrade.Get())
      area->Upgraded.Subscribe<&TutorialGameplay::OnAreaUpgraded>(this);
    if (PlaceUpgrade* capsule = _capsuleUpgrade1.Get())
      capsule->Upgraded.Subscribe<&TutorialGameplay::OnCapsuleUpgraded>(this);
    FightHandler::FightStarted.Subscribe<&TutorialGameplay::OnFightStarted>(this);
    _spotsListening = true;
  }
  ListenToModes(true);
  if (!_monsterAddedListening && !WasShown(TutorialType::FightButton)) {
    MonstersArea::MonsterAdded.Subscribe<&TutorialGameplay::OnMonsterAdded>(this);
    _monsterAddedListening = true;
  }
  // Restores the checks that were pending at the last disable. Before `OnStarted` has asked for
  // any, this loop does nothing.
  for (int c = 0; c < kCheckCount; ++c) {
    if (_wanted[c]) Subscribe(static_cast<Check>(c));
  }
}

void TutorialGameplay::OnDisabled() {
  if (_spotsListening) {
    // The spots may be gone already when the scene goes; their events went with them.
    if (PlacePurchase* first = _capsulesPurchase.size() > 0 ? _capsulesPurchase[0].Get() : nullptr)
      first->Purchased.Unsubscribe<&TutorialGameplay::OnFirstCapsulePurchased>(this);
    if (PlacePurchase* second = _capsulesPurchase.size() > 1 ? _capsulesPurchase[1].Get() : nullptr)
      second->Purchased.Unsubscribe<&TutorialGameplay::OnSecondCapsulePurchased>(this);
    if (PlaceUpgrade* area = _areaUpgrade.Get())
      area->Upgraded.Unsubscribe<&TutorialGameplay::OnAreaUpgraded>(this);
    if (PlaceUpgrade* capsule = _capsuleUpgrade1.Get())
      capsule->Upgraded.Unsubscribe<&TutorialGameplay::OnCapsuleUpgraded>(this);
    FightHandler::FightStarted.Unsubscribe<&TutorialGameplay::OnFightStarted>(this);
    _spotsListening = false;
  }
  // The static events outlive the scene: nothing may stay subscribed past this object.
  ListenToModes(false);
  // `OnMonsterAdded` may have dropped this subscription itself and cleared the flag, so the flag
  // decides whether there is anything to undo.
  if (_monsterAddedListening) {
    MonstersArea::MonsterAdded.Unsubscribe<&TutorialGameplay::OnMonsterAdded>(this);
    _monsterAddedListening = false;
  }
  // Only the subscriptions end here; `_wanted` stays as it is, and the next enable reads it.
  for (int c = 0; c < kCheckCount; ++c) Unsubscribe(static_cast<Check>(c));
}

void TutorialGameplay::OnStarted() {
  if (GameData::Instance) _player = GameData::Instance->PlayerObject;
  const engine::SceneObject* player = _player.Get();
  const engine::SceneObject* direction = _arrowDirection.Get();
  // The scene's own layout sets how far the direction arrow sits from the hero; `OnFrame` keeps
  // that distance.
  if (player && direction)
    _arrowPlayerOffset = direction->GetTransform().Position() - player->GetTransform().Position();

  const bool gathered = StartMoneyGathered();
  engine::SceneObject* pile = _startMoney.Get();
  if (gathered) {
    if (pile) GetWorld().Destroy(*pile);
    // Clearing the pointer stops the first step below from aiming the arrows at the pile just
    // destroyed.
    pile = nullptr;
  } else {
    // This check also drives the first capsule's step, because `OnMoneyChangedStart` calls
    // `FirstCapsuleCheck`; that is why the capsule has no check of its own among those below.
    Listen(kStartMoneyCheck, true);
    if (pile) pile->SetActive(true);
  }
  if (!WasShown(TutorialType::StartMoney)) {
    // A player who gathered the money before this step was kept has no pile to be shown: the
    // step is passed over.
    if (pile) SetupTutorArrows(*pile);
    MarkShown(TutorialType::StartMoney);
  }
  if (!WasShown(TutorialType::AreaUpgrade)) Listen(kAreaUpgradeCheck, true);
  if (!WasShown(TutorialType::Capsule1Upgrade)) Listen(kCapsuleUpgradeCheck, true);
  if (!WasShown(TutorialType::Capsule2)) Listen(kCapsule2Check, true);
  // Must be set before the two calls below, or the handlers would only mark themselves pending
  // again.
  _started = true;
  // A mode that started while the scene was being made: its step comes after the first one.
  if (_cannonUnlockedPending) OnCannonUnlocked();
  // Comes after the cannon, so when both were pending the arrows end up on this capsule's place.
  if (_capsulePlayerUnlockedPending) OnCapsulePlayerUnlocked();
}

void TutorialGameplay::OnFrame() {
  if (!_activeTutorial) return;
  engine::SceneObject* direction = _arrowDirection.Get();
  const engine::SceneObject* player = _player.Get();
  const engine::SceneObject* target = _target.Get();
  if (!direction || !player || !target) return;
  engine::Transform& arrow = direction->GetTransform();
  const glm::vec3 hero = player->GetTransform().Position();
  const glm::vec3 at = target->GetTransform().Position();
  // The arrow moves first because its heading is measured from the new position.
  arrow.SetPosition(hero + _arrowPlayerOffset);
  const glm::vec3 from = arrow.Position();
  // The height difference is left out, so the arrow turns level even when the target lies higher
  // or lower than the hero.
  const glm::quat wanted = engine::Transform::LookRotation({at.x - from.x, 0.f, at.z - from.z},
                                                           arrow.Rotation(), {0.f, 1.f, 0.f});
  // Scaling by the frame time keeps the turning speed independent of the frame rate: a frame of
  // 0.02 s allows 500 * 0.02 = 10 degrees, so a half turn takes 18 such frames.
  arrow.SetRotation(
      RotateTowards(arrow.Rotation(), wanted, kTurnSpeed * engine::GameClock().DeltaTime()));
  _playerToTarget = hero - at;
  // Comparing squares saves a root. A hero 0.3 and 0.4 units off along two axes gives 0.09 + 0.16
  // = 0.25 and hides the arrow; 0.6 units along one axis gives 0.36 and shows it.
  direction->SetActive(glm::dot(_playerToTarget, _playerToTarget) > kNearTargetSquared);
}

// --- The arrows --------------------------------------------------------------------------------

void TutorialGameplay::SetupTutorArrows(engine::SceneObject& target) {
  // Overwrites the target of a step still on show without calling `HideTutorial`; that earlier
  // step is already marked and will not be offered again.
  _target = &target;
  _activeTutorial = true;
  if (engine::SceneObject* arrow = _arrowTarget.Get()) {
    // Placed once per step: this arrow does not follow a target that moves later, whereas
    // `OnFrame` reads the target's position anew.
    arrow->GetTransform().SetPosition(target.GetTransform().Position());
    if (engine::SceneObject* model = _arrowModel.Get()) {
      // Without this a second step would add another endless loop to the first. Resetting the
      // position afterwards matters too, since the old loop may have stopped halfway up.
      engine::KillTweens(model);
      engine::Transform& t = model->GetTransform();
      t.SetLocalPosition(_arrowTargetModelLocalPos);
      // The yoyo moves between the rest height and 0.2 above it, so one full bob lasts 2 * 0.5 = 1
      // s.
      engine::DoLocalMoveY(t, _arrowTargetModelLocalPos.y + kBobHeight, kBobSeconds)
          .SetEase(engine::Ease::InOutSine)
          .SetLoops(-1, engine::LoopType::Yoyo);
    }
    arrow->SetActive(true);
  }
  if (engine::SceneObject* direction = _arrowDirection.Get()) {
    direction->SetActive(true);
    if (engine::SceneObject* model = _arrowDirectionModel.Get()) {
      engine::KillTweens(model);
      engine::Transform& t = model->GetTransform();
      t.SetLocalPosition(_arrowDirectionModelLocalPos);
      // Pulls back 0.045 units and returns, a full pulse every 0.6 s.
      engine::DoLocalMoveZ(t, _arrowDirectionModelLocalPos.z - kPulseDepth, kPulseSeconds)
          .SetEase(engine::Ease::InOutQuad)
          .SetLoops(-1, engine::LoopType::Yoyo);
    }
  }
  if (TargetPointer* pointer = _screenPointer.Get()) pointer->Show(target.GetTransform());
}

void TutorialGameplay::HideTutorial() {
  // Makes the call a no-op when nothing shows, so completion handlers may call it without
  // checking. Otherwise it ends whatever is on show, whichever step put it there; handlers that
  // must spare other steps test their own flag first.
  if (!_activeTutorial) return;
  _target.Reset();
  if (engine::SceneObject* arrow = _arrowTarget.Get()) arrow->SetActive(false);
  if (engine::SceneObject* direction = _arrowDirection.Get()) direction->SetActive(false);
  if (TargetPointer* pointer = _screenPointer.Get()) pointer->Remove();
  _activeTutorial = false;
}

// --- Listening ---------------------------------------------------------------------------------

void TutorialGameplay::Listen(Check check, bool on) {
  // The wish is stored even while the component is disabled; `OnEnabled` then makes the
  // subscription.
  _wanted[check] = on;
  if (on && IsActiveAndEnabled()) {
    Subscribe(check);
  } else if (!on) {
    Unsubscribe(check);
  }
}

void TutorialGameplay::Subscribe(Check check) {
  if (_subscribed[check]) return;
  // Only the capsule upgrade is paid in badges; the other three checks watch money. `Unsubscribe`
  // has to choose the same way to reach the same counter.
  Consumable* counter = check == kCapsuleUpgradeCheck ? Badges() : Money();
  // Returns before `_subscribed` is set, so a check whose counter does not exist yet is tried
  // again on the next enable.
  if (!counter) return;
  switch (check) {
    case kStartMoneyCheck:
      counter->Changed.Subscribe<&TutorialGameplay::OnMoneyChangedStart>(this);
      break;
    case kAreaUpgradeCheck:
      counter->Changed.Subscribe<&TutorialGameplay::OnMoneyChangedArea>(this);
      break;
    case kCapsuleUpgradeCheck:
      counter->Changed.Subscribe<&TutorialGameplay::OnBadgesChanged>(this);
      break;
    case kCapsule2Check:
      counter->Changed.Subscribe<&TutorialGameplay::OnMoneyChangedCapsule2>(this);
      break;
  }
  _subscribed[check] = true;
}

void TutorialGameplay::Unsubscribe(Check check) {
  if (!_subscribed[check]) return;
  // Cleared before the counter is looked up, so the record is right even if the counter has
  // already gone.
  _subscribed[check] = false;
  Consumable* counter = check == kCapsuleUpgradeCheck ? Badges() : Money();
  if (!counter) return;
  switch (check) {
    case kStartMoneyCheck:
      counter->Changed.Unsubscribe<&TutorialGameplay::OnMoneyChangedStart>(this);
      break;
    case kAreaUpgradeCheck:
      counter->Changed.Unsubscribe<&TutorialGameplay::OnMoneyChangedArea>(this);
      break;
    case kCapsuleUpgradeCheck:
      counter->Changed.Unsubscribe<&TutorialGameplay::OnBadgesChanged>(this);
      break;
    case kCapsule2Check:
      counter->Changed.Unsubscribe<&TutorialGameplay::OnMoneyChangedCapsule2>(this);
      break;
  }
}

void TutorialGameplay::ListenToModes(bool on) {
  // Handles one event both ways: it subscribes only if neither held nor done, and unsubscribes
  // only if held. The method travels as a type, through `integral_constant`, because `Subscribe`
  // and `Unsubscribe` take it as a template argument and a plain function parameter could not
  // serve as one.
  auto set = [this, on](bool& listening, bool done, engine::Event<>& event, auto method) {
    if (on && !listening && !done) {
      event.Subscribe<decltype(method)::value>(this);
      listening = true;
    } else if (!on && listening) {
      event.Unsubscribe<decltype(method)::value>(this);
      listening = false;
    }
  };
  using Self = TutorialGameplay;
  set(_cannonUnlockedListening, _cannonUnlockedDone, Cannon::Unlocked,
      std::integral_constant<decltype(&Self::OnCannonUnlocked), &Self::OnCannonUnlocked>{});
  set(_cannonActivatedListening, _cannonActivatedDone, Cannon::Activated,
      std::integral_constant<decltype(&Self::OnCannonActivated), &Self::OnCannonActivated>{});
  set(_capsulePlayerUnlockedListening, _capsulePlayerUnlockedDone, CapsulePlayer::Unlocked,
      std::integral_constant<decltype(&Self::OnCapsulePlayerUnlocked),
                             &Self::OnCapsulePlayerUnlocked>{});
  set(_capsulePlayerActivatedListening, _capsulePlayerActivatedDone, CapsulePlayer::Activated,
      std::integral_constant<decltype(&Self::OnCapsulePlayerActivated),
                             &Self::OnCapsulePlayerActivated>{});
}

// --- The steps ---------------------------------------------------------------------------------

void TutorialGameplay::OnMoneyChangedStart() {
  const bool gathered = StartMoneyGathered();
  // Below 10 the check stays subscribed and only the capsule's price is tested: 7 money keeps it
  // waiting, 10 saves the key and ends it. The value tested is the current count, not the sum ever
  // collected.
  if (!gathered && Count(Money()) < kStartMoneyGathered) {
    FirstCapsuleCheck();
    return;
  }
  if (!gathered) {
    engine::PrefsStore& prefs = engine::Prefs();
    prefs.SetInt(kStartMoneyKey, 1);
    prefs.Save();
  }
  Listen(kStartMoneyCheck, false);
  // The last look at the capsule's price from this handler, as the check has just been dropped.
  FirstCapsuleCheck();
}

void TutorialGameplay::FirstCapsuleCheck() {
  if (WasShown(TutorialType::Capsule1)) return;
  PlacePurchase* spot = _capsulesPurchase.empty() ? nullptr : _capsulesPurchase[0].Get();
  // Returning unmarked keeps the step open for the next money change.
  if (!spot || Count(Money()) < spot->Cost()) return;
  // A spot that is already bought gets no arrows, yet the step is still marked so that it does not
  // come up again.
  if (!spot->Saled()) SetupTutorArrows(spot->Object());
  MarkShown(TutorialType::Capsule1);
}

void TutorialGameplay::OnFirstCapsulePurchased() {
  if (engine::SceneObject* container = _areaUpgradeContainer.Get()) container->SetActive(true);
  if (PlaceUpgrade* area = _areaUpgrade.Get()) area->Activate();
  // Ends the capsule's step if it shows; when the purchase event comes with no arrows up, this
  // does nothing.
  HideTutorial();
}

void TutorialGameplay::OnMonsterAdded() {
  if (!WasShown(TutorialType::FightButton)) {
    const MonstersArea* area = MonstersArea::Instance;
    // The early returns leave the subscription in place, so the next monster brings another try.
    // With one monster the step waits; the second one triggers it.
    if (!area || area->Monsters.size() < 2) return;
    engine::SceneObject* place = _fightButtonPlace.Get();
    if (!place) return;
    // Tells `OnFightStarted` that the fight it hears about completes this step.
    _startBattleTutorActive = true;
    SetupTutorArrows(*place);
    MarkShown(TutorialType::FightButton);
  }
  MonstersArea::MonsterAdded.Unsubscribe<&TutorialGameplay::OnMonsterAdded>(this);
  _monsterAddedListening = false;
}

void TutorialGameplay::OnFightStarted() {
  // If this step was not launched, a fight leaves the arrows of another step alone.
  if (!_startBattleTutorActive) return;
  _startBattleTutorActive = false;
  HideTutorial();
}

void TutorialGameplay::OnMoneyChangedArea() {
  const PlacePurchase* first = _capsulesPurchase.empty() ? nullptr : _capsulesPurchase[0].Get();
  PlaceUpgrade* area = _areaUpgrade.Get();
  // Keeps listening until the first capsule is bought, however much money there is.
  if (!first || !area || !first->Saled()) return;
  if (WasShown(TutorialType::AreaUpgrade)) {
    Listen(kAreaUpgradeCheck, false);
    return;
  }
  // Too little money leaves both the key and the subscription untouched, so the next change is
  // tested again.
  if (Count(Money()) < area->Cost()) return;
  SetupTutorArrows(area->Object());
  MarkShown(TutorialType::AreaUpgrade);
  Listen(kAreaUpgradeCheck, false);
}

void TutorialGameplay::OnAreaUpgraded(bool firstUnlock) {
  (void)firstUnlock;
  // The area's second level ends whichever step is on show.
  if (const PlaceUpgrade* area = _areaUpgrade.Get(); area && area->UpgradeLevel() == 2)
    HideTutorial();
}

void TutorialGameplay::OnBadgesChanged() {
  const PlaceUpgrade* area = _areaUpgrade.Get();
  PlaceUpgrade* capsule = _capsuleUpgrade1.Get();
  // Badges collected before the area reaches level 2 do not start the step; it is tested again on
  // the next badge change.
  if (!area || !capsule || area->UpgradeLevel() < 2) return;
  if (!WasShown(TutorialType::Capsule1Upgrade)) {
    const bool upgraded = capsule->UpgradeLevel() >= 2;
    const bool affordable = Count(Badges()) >= capsule->Cost();
    // Waits only while the upgrade is neither affordable nor done. With a price of 5, 3 badges and
    // a capsule at level 1 it returns; with the capsule at level 2 it goes on whatever the badges
    // are.
    if (!affordable && !upgraded) return;
    if (affordable && !upgraded) SetupTutorArrows(capsule->Object());
    // Marked also when passed over because the capsule was upgraded already.
    MarkShown(TutorialType::Capsule1Upgrade);
  }
  Listen(kCapsuleUpgradeCheck, false);
}

void TutorialGameplay::OnCapsuleUpgraded(bool firstUnlock) {
  (void)firstUnlock;
  // Exactly level 2: later upgrades of the capsule do not touch the arrows.
  if (const PlaceUpgrade* capsule = _capsuleUpgrade1.Get(); capsule && capsule->UpgradeLevel() == 2)
    HideTutorial();
}

void TutorialGameplay::OnMoneyChangedCapsule2() {
  const PlaceUpgrade* area = _areaUpgrade.Get();
  PlacePurchase* second = _capsulesPurchase.size() > 1 ? _capsulesPurchase[1].Get() : nullptr;
  // Lets area level 4 and above through; at 3 the check goes on listening.
  if (!area || !second || area->UpgradeLevel() <= 3) return;
  if (!WasShown(TutorialType::Capsule2) && !second->Saled()) {
    if (Count(Money()) < second->Cost()) return;
    SetupTutorArrows(second->Object());
    MarkShown(TutorialType::Capsule2);
    _capsule2TutorActive = true;
    Listen(kCapsule2Check, false);
    return;
  }
  // Reached when the step was shown before or the capsule is already bought. Either way the check
  // has nothing left to wait for, and marking a step twice leaves its key at 1.
  Listen(kCapsule2Check, false);
  MarkShown(TutorialType::Capsule2);
}

void TutorialGameplay::OnSecondCapsulePurchased() {
  // The flag is not saved, so a purchase counts as this step's end only if the arrows were set up
  // for it in this run.
  if (!_capsule2TutorActive) return;
  HideTutorial();
  _capsule2TutorActive = false;
}

void TutorialGameplay::FlyTo(engine::SceneObject& place) {
  CameraMover* camera = GameData::Instance ? GameData::Instance->CameraMover.Get() : nullptr;
  // Without a camera only the flight is left out; the caller has already set up the arrows.
  if (!camera) return;
  // The callback runs after the flight, when the camera may be gone, so it holds a checked
  // reference.
  engine::Ref<CameraMover> rig(camera);
  camera->MoveToTarget(
      place.GetTransform(),
      [rig] {
        if (CameraMover* mover = rig.Get()) mover->FocusOnPlayer();
      },
      true);
}

void TutorialGameplay::OnCannonUnlocked() {
  if (!_started) {
    // Started while the scene was still being made: the camera and the hero are not ready for
    // a flight yet, so the step waits for this component's start.
    _cannonUnlockedPending = true;
    return;
  }
  engine::SceneObject* place = _cannonPlace.Get();
  if (!WasShown(TutorialType::CannonSpot) && place) {
    SetupTutorArrows(*place);
    FlyTo(*place);
    MarkShown(TutorialType::CannonSpot);
    _cannonTutorActive = true;
  }
  // Runs whether the step was shown or passed over, and also when `OnStarted` replays a pending
  // start, since the subscription from `OnEnabled` is still held then. With no place set the key
  // stays unwritten, so a later run can still show the step.
  Cannon::Unlocked.Unsubscribe<&TutorialGameplay::OnCannonUnlocked>(this);
  _cannonUnlockedListening = false;
  _cannonUnlockedDone = true;
}

void TutorialGameplay::OnCannonActivated() {
  // An activation outside this step changes nothing, and the event stays subscribed.
  if (!_cannonTutorActive) return;
  _cannonTutorActive = false;
  HideTutorial();
  Cannon::Activated.Unsubscribe<&TutorialGameplay::OnCannonActivated>(this);
  _cannonActivatedListening = false;
  _cannonActivatedDone = true;
}

void TutorialGameplay::OnCapsulePlayerUnlocked() {
  if (!_started) {
    // Only noted here; `OnStarted` calls this handler again once `_started` is set.
    _capsulePlayerUnlockedPending = true;
    return;
  }
  engine::SceneObject* place = _capsulePlayerPlace.Get();
  if (!WasShown(TutorialType::CapsulePlayer) && place) {
    SetupTutorArrows(*place);
    FlyTo(*place);
    MarkShown(TutorialType::CapsulePlayer);
    _capsulePlayerTutorActive = true;
  }
  CapsulePlayer::Unlocked.Unsubscribe<&TutorialGameplay::OnCapsulePlayerUnlocked>(this);
  _capsulePlayerUnlockedListening = false;
  // Keeps `ListenToModes` from subscribing again on a later enable. It lasts as long as this
  // object; across runs the saved key does that job.
  _capsulePlayerUnlockedDone = true;
}

void TutorialGameplay::OnCapsulePlayerActivated() {
  if (!_capsulePlayerTutorActive) return;
  // Cleared before the arrows go, and the done flag below then ends this event's part for the rest
  // of the object's life.
  _capsulePlayerTutorActive = false;
  HideTutorial();
  CapsulePlayer::Activated.Unsubscribe<&TutorialGameplay::OnCapsulePlayerActivated>(this);
  _capsulePlayerActivatedListening = false;
  _capsulePlayerActivatedDone = true;
}
