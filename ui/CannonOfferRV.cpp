/*
 * Decides when the cannon's video offer appears and carries out its reward. Events of the cannon,
 * the capsule and the levels lead to CheckActivation, which tests the current state afresh and can
 * only show the button; hiding is left to other paths such as Cannon::Activated and GetReward. A
 * click runs from RewardButtonClick through the video to GetReward and on to StartCannonMode.
 */
#include "ui/CannonOfferRV.h"

#include "combat/AreaCollider.h"
#include "combat/LevelsHandler.h"
#include "core/GameData.h"
#include "modes/Cannon.h"
#include "modes/CapsulePlayer.h"
#include "services/AdManager.h"
#include "ui/ExtraModeOfferRV.h"

void CannonOfferRV::OnEnabled() {
  RewardOfferButton::OnEnabled();
  // Each subscription made here has its counterpart in OnDisabled; add or remove them in pairs.
  Cannon::Unlocked.Subscribe<&CannonOfferRV::SetAvailable>(this);
  Cannon::Activated.Subscribe<&CannonOfferRV::Hide>(this);
  Cannon::TimerStarted.Subscribe<&CannonOfferRV::CheckActivation>(this);
  CapsulePlayer::Deactivated.Subscribe<&CannonOfferRV::CheckActivation>(this);
  LevelsHandler::StartedNewLevel.Subscribe<&CannonOfferRV::CheckActivation>(this);
}

void CannonOfferRV::OnDisabled() {
  RewardOfferButton::OnDisabled();
  Cannon::Unlocked.Unsubscribe<&CannonOfferRV::SetAvailable>(this);
  Cannon::Activated.Unsubscribe<&CannonOfferRV::Hide>(this);
  Cannon::TimerStarted.Unsubscribe<&CannonOfferRV::CheckActivation>(this);
  CapsulePlayer::Deactivated.Unsubscribe<&CannonOfferRV::CheckActivation>(this);
  LevelsHandler::StartedNewLevel.Unsubscribe<&CannonOfferRV::CheckActivation>(this);
}

void CannonOfferRV::OnStarted() {
  RewardOfferButton::OnStarted();
  ListenToFloorZones();
  CheckActivationDelayed(kFirstCheckDelay);
}

void CannonOfferRV::OnDestroyed() {
  StopListeningToFloorZones();
}

void CannonOfferRV::CheckActivation() {
  const GameData* data = GameData::Instance;
  if (!data || !_available) return;
  const Cannon* cannon = data->Cannon.Get();
  // Only a cannon waiting on its timer has a reload to skip; in another state the button is left
  // as it is.
  if (!cannon || cannon->CannonState != ::CannonState::WaitingTimer) return;
  const AreaCollider* baseSide = data->PlayerAreaCollider.Get();
  if (!baseSide || !baseSide->IsActivated) return;
  // A giant hero cannot take the cannon.
  const CapsulePlayer* capsule = data->CapsulePlayer.Get();
  if (capsule && capsule->CapsulePlayerState == ::CapsulePlayerState::Activated) return;
  Show();
}

void CannonOfferRV::RewardButtonClick() {
  if (AdManager* ads = AdManager::Instance)
    ads->ShowRewarded<&CannonOfferRV::GetReward>(kPlacement, this);
}

void CannonOfferRV::GetReward() {
  if (const GameData* data = GameData::Instance) {
    // Both rewards end by placing the same hero, so earning one takes down both buttons.
    if (ExtraModeOfferRV* extra = data->ExtraModeOfferRV.Get()) extra->Hide();
    if (CannonOfferRV* cannon = data->CannonOfferRV.Get()) cannon->Hide();
  }
  StartCannonMode();
}

void CannonOfferRV::StartCannonMode() {
  const GameData* data = GameData::Instance;
  Cannon* cannon = data ? data->Cannon.Get() : nullptr;
  if (!cannon) return;
  // The timer is finished before the hero is placed, so he arrives on a cannon that is already
  // ready.
  cannon->FinishTimer();
  PlaceHeroOn(*cannon);
}
