#include "combat/AreaCollider.h"

#include "core/GameData.h"
#include "units/Player.h"

void AreaCollider::OnCreated() {
  if (!_enemiesArea) IsActivated = true;
}

void AreaCollider::OnEnabled() {
  Player::Revived.Subscribe<&AreaCollider::OnHeroBackAtStart>(this);
}

void AreaCollider::OnDisabled() {
  Player::Revived.Unsubscribe<&AreaCollider::OnHeroBackAtStart>(this);
}

void AreaCollider::OnHeroBackAtStart() {
  // The hero's start is on the base side.
  if (!_enemiesArea) SetPlayerAreaActivated();
}

void AreaCollider::SetPlayerAreaActivated() {
  // Called on the base-side zone; the hub knows the other one.
  IsActivated = true;
  if (GameData* data = GameData::Instance) {
    AreaCollider* enemySide = data->EnemyAreaCollider.Get();
    if (enemySide && enemySide != this) enemySide->IsActivated = false;
  }
}
