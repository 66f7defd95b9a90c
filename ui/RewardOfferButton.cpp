#include "ui/RewardOfferButton.h"

#include "combat/AreaCollider.h"
#include "core/GameData.h"
#include "units/Player.h"

void RewardOfferButton::OnEnabled() {
  Player::Revived.Subscribe<&RewardOfferButton::OnHeroRevived>(this);
}

void RewardOfferButton::OnDisabled() {
  Player::Revived.Unsubscribe<&RewardOfferButton::OnHeroRevived>(this);
}

void RewardOfferButton::OnHeroRevived() {
  // The check asks whether the hero is on the base side. Listeners hear `Revived` in the order
  // they subscribed, so the base-side zone may not have marked itself yet: mark it first (it
  // changes nothing a second time).
  if (const GameData* data = GameData::Instance) {
    if (AreaCollider* baseSide = data->PlayerAreaCollider.Get()) baseSide->SetPlayerAreaActivated();
  }
  CheckActivation();
}
