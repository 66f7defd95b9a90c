#include "combat/AreaCollider.h"

#include "combat/FightHandler.h"
#include "core/GameData.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "units/Player.h"

std::function<void(bool)> AreaCollider::SkullCounterShown;
std::function<void(bool)> AreaCollider::LevelsProgressBarShown;

namespace {

void ShowSkullCounter(bool shown) {
  if (AreaCollider::SkullCounterShown) AreaCollider::SkullCounterShown(shown);
}

void ShowLevelsProgressBar(bool shown) {
  if (AreaCollider::LevelsProgressBarShown) AreaCollider::LevelsProgressBarShown(shown);
}

}  // namespace

void AreaCollider::OnCreated() {
  if (!_enemiesArea) IsActivated = true;
}

AreaCollider* AreaCollider::OtherZone() const {
  GameData* data = GameData::Instance;
  if (!data) return nullptr;
  AreaCollider* other =
      _enemiesArea ? data->PlayerAreaCollider.Get() : data->EnemyAreaCollider.Get();
  return other == this ? nullptr : other;
}

void AreaCollider::OnZoneEnter(engine::Collider& other) {
  // The hero's own collider only: the items riding on its back are not the hero.
  if (!other.Object().GetComponent<Player>()) return;
  IsActivated = true;
  AreaCollider* otherZone = OtherZone();
  if (_enemiesArea) {
    ShowSkullCounter(true);
    ShowLevelsProgressBar(false);
  } else {
    // During a fight the hero coming home keeps the fight's displays up.
    const bool fighting = FightHandler::Instance && FightHandler::Instance->Fighting();
    if (!fighting) {
      ShowSkullCounter(false);
      ShowLevelsProgressBar(true);
    }
  }
  if (otherZone) otherZone->IsActivated = false;
  Activated.Raise();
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
