/*
 * Runs the capsule's video offer, the mirror of the cannon's: here the capsule must be reloading
 * and the cannon must be idle. Events only prompt CheckActivation, which reads the state from the
 * hub each time and shows the button if every test passes. After the video, GetReward clears both
 * offers and StartExtraMode readies the capsule and places the hero.
 */
#include "ui/ExtraModeOfferRV.h"

#include "combat/AreaCollider.h"
#include "combat/LevelsHandler.h"
#include "core/GameData.h"
#include "modes/Cannon.h"
#include "modes/CapsulePlayer.h"
#include "services/AdManager.h"
#include "ui/CannonOfferRV.h"

void ExtraModeOfferRV::OnEnabled() {
  RewardOfferButton::OnEnabled();
  CapsulePlayer::Unlocked.Subscribe<&ExtraModeOfferRV::SetAvailable>(this);
  CapsulePlayer::Activated.Subscribe<&ExtraModeOfferRV::Hide>(this);
  CapsulePlayer::TimerStarted.Subscribe<&ExtraModeOfferRV::CheckActivation>(this);
  // CheckActivation refuses during a cannon turn, so the end of the turn has to ask again;
  // otherwise a capsule already reloading would wait for some other event to be offered.
  Cannon::FinishedInteraction.Subscribe<&ExtraModeOfferRV::CheckActivation>(this);
  LevelsHandler::StartedNewLevel.Subscribe<&ExtraModeOfferRV::CheckActivation>(this);
}

void ExtraModeOfferRV::OnDisabled() {
  RewardOfferButton::OnDisabled();
  CapsulePlayer::Unlocked.Unsubscribe<&ExtraModeOfferRV::SetAvailable>(this);
  CapsulePlayer::Activated.Unsubscribe<&ExtraModeOfferRV::Hide>(this);
  CapsulePlayer::TimerStarted.Unsubscribe<&ExtraModeOfferRV::CheckActivation>(this);
  Cannon::FinishedInteraction.Unsubscribe<&ExtraModeOfferRV::CheckActivation>(this);
  LevelsHandler::StartedNewLevel.Unsubscribe<&ExtraModeOfferRV::CheckActivation>(this);
}

void ExtraModeOfferRV::OnStarted() {
  RewardOfferButton::OnStarted();
  ListenToFloorZones();
  CheckActivationDelayed(kFirstCheckDelay);
}

void ExtraModeOfferRV::OnDestroyed() {
  StopListeningToFloorZones();
}

void ExtraModeOfferRV::CheckActivation() {
  const GameData* data = GameData::Instance;
  if (!data || !_available) return;
  const CapsulePlayer* capsule = data->CapsulePlayer.Get();
  // A capsule that is not waiting on its timer has nothing to skip.
  if (!capsule || capsule->CapsulePlayerState != ::CapsulePlayerState::WaitingTimer) return;
  const AreaCollider* baseSide = data->PlayerAreaCollider.Get();
  if (!baseSide || !baseSide->IsActivated) return;
  // The hero is held by the cannon during its turn.
  const Cannon* cannon = data->Cannon.Get();
  // A missing cannon does not block the offer, whereas a missing capsule or base-side area does.
  if (cannon && cannon->IsActivated) return;
  Show();
}

void ExtraModeOfferRV::RewardButtonClick() {
  // The click itself changes no game state; that is left to GetReward, and without an ad manager
  // nothing happens.
  if (AdManager* ads = AdManager::Instance)
    ads->ShowRewarded<&ExtraModeOfferRV::GetReward>(kPlacement, this);
}

void ExtraModeOfferRV::GetReward() {
  if (const GameData* data = GameData::Instance) {
    if (ExtraModeOfferRV* extra = data->ExtraModeOfferRV.Get()) extra->Hide();
    if (CannonOfferRV* cannon = data->CannonOfferRV.Get()) cannon->Hide();
  }
  StartExtraMode();
}

void ExtraModeOfferRV::StartExtraMode() {
  const GameData* data = GameData::Instance;
  CapsulePlayer* capsule = data ? data->CapsulePlayer.Get() : nullptr;
  if (!capsule) return;
  // Finishing the timer comes first, so the capsule is ready by the time the hero stands on it.
  capsule->FinishTimer();
  PlaceHeroOn(*capsule);
}
