#include "combat/AreaCollider.h"

#include "core/GameData.h"

void AreaCollider::OnCreated() {
  if (!_enemiesArea) IsActivated = true;
}

void AreaCollider::SetPlayerAreaActivated() {
  // Called on the base-side zone; the hub knows the other one.
  IsActivated = true;
  if (GameData* data = GameData::Instance) {
    AreaCollider* enemySide = data->EnemyAreaCollider.Get();
    if (enemySide && enemySide != this) enemySide->IsActivated = false;
  }
}
