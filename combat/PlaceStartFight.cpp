/*
 * Offers the start button when the hero enters the zone and withdraws it when the hero leaves or a
 * new level starts. `_interacting` records whether the offer stands, so each path calls the button
 * callback only on a real change.
 */
#include "combat/PlaceStartFight.h"

#include "combat/FightHandler.h"
#include "combat/LevelsHandler.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "units/Player.h"

namespace {

bool IsHero(const engine::Collider& collider) {
  // The hero's own collider only: the items riding on its back are not the hero.
  return collider.Object().GetComponent<Player>() != nullptr;
}

void ShowStartButton(bool shown) {
  // The callback is optional; without one, `_interacting` still changes as usual.
  if (FightHandler::StartButtonShown) FightHandler::StartButtonShown(shown);
}

}  // namespace

void PlaceStartFight::OnEnabled() {
  LevelsHandler::StartedNewLevel.Subscribe<&PlaceStartFight::ResetInteraction>(this);
}

void PlaceStartFight::OnDisabled() {
  LevelsHandler::StartedNewLevel.Unsubscribe<&PlaceStartFight::ResetInteraction>(this);
}

void PlaceStartFight::OnZoneEnter(engine::Collider& other) {
  if (!IsHero(other) || _interacting) return;
  _interacting = true;
  ShowStartButton(true);
}

void PlaceStartFight::OnZoneExit(engine::Collider& other) {
  if (!IsHero(other) || !_interacting) return;
  _interacting = false;
  ShowStartButton(false);
}

void PlaceStartFight::ResetInteraction() {
  if (!_interacting) return;
  _interacting = false;
  ShowStartButton(false);
}
