/*
 * Slides an offer button between two anchored positions and runs the check that decides whether it
 * should show. `OnStarted` has to measure those positions first, since both slides head for the
 * stored values. `_shown` flips as soon as a slide is asked for, not when it ends, and a new slide
 * kills the running one and goes on from where the button is. A revival, a delayed check and the
 * base-side zone all lead to `CheckActivation`.
 */
#include "ui/RewardOfferButton.h"

#include "combat/AreaCollider.h"
#include "core/GameData.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "units/Player.h"

void RewardOfferButton::OnEnabled() {
  Player::Revived.Subscribe<&RewardOfferButton::OnHeroRevived>(this);
  if (engine::Button* button = _clickButton.Get()) {
    button->Clicked.Subscribe<&RewardOfferButton::RewardButtonClick>(this);
    // Remembered so that `OnDisabled` leaves this same button even if `_clickButton` has changed
    // by then.
    _subscribedButton = button;
  }
}

void RewardOfferButton::OnDisabled() {
  Player::Revived.Unsubscribe<&RewardOfferButton::OnHeroRevived>(this);
  // A button destroyed before us took its event with it.
  if (engine::Button* button = _subscribedButton.Get())
    button->Clicked.Unsubscribe<&RewardOfferButton::RewardButtonClick>(this);
  _subscribedButton.Reset();
}

void RewardOfferButton::OnStarted() {
  if (engine::RectTransform* rect = _offerButton.Get()) {
    _shownButtonPos = rect->anchoredPosition;
    // A button 200 wide and shown at x = 110 hides at 110 - (200 + 20) = -110, with y unchanged.
    _hiddenButtonPos = _shownButtonPos - glm::vec2(rect->sizeDelta.x + kHiddenGap, 0.f);
  }
  // `Hide` does nothing while `_shown` is false, its starting value, so the flag is raised first
  // to force the slide out.
  _shown = true;
  Hide();
}

void RewardOfferButton::OnFrame() {
  if (!_shown) return;
  const engine::Text* source = _countdownSource.Get();
  engine::Text* display = _countdownDisplay.Get();
  if (source && display && display->text != source->text) display->text = source->text;
}

void RewardOfferButton::Show() {
  if (_shown) return;
  _shown = true;
  engine::RectTransform* rect = _offerButton.Get();
  if (!rect) return;
  engine::SceneObject& o = rect->Object();
  // A finished slide out leaves the object inactive, so it must be switched on again before it can
  // be seen sliding in.
  o.SetActive(true);
  engine::KillTweens(&o);
  engine::Ref<engine::RectTransform> target = rect;
  engine::TweenVec2(
      &o, [target] { return target ? target->anchoredPosition : glm::vec2(0.f); },
      [target](glm::vec2 v) {
        if (engine::RectTransform* r = target.Get()) r->anchoredPosition = v;
      },
      _shownButtonPos, kSlideSeconds);
}

void RewardOfferButton::Hide() {
  if (!_shown) return;
  _shown = false;
  engine::RectTransform* rect = _offerButton.Get();
  if (!rect) return;
  engine::SceneObject& o = rect->Object();
  // Stops a slide in that is still running, so that two tweens do not pull the position both ways.
  engine::KillTweens(&o);
  engine::Ref<engine::RectTransform> target = rect;
  engine::TweenVec2(
      &o, [target] { return target ? target->anchoredPosition : glm::vec2(0.f); },
      [target](glm::vec2 v) {
        if (engine::RectTransform* r = target.Get()) r->anchoredPosition = v;
      },
      _hiddenButtonPos, kSlideSeconds)
      .OnComplete([self = engine::Ref<RewardOfferButton>(this)] {
        // The slide's end goes through the virtual method, so an offer that overrides it has its
        // own version run.
        if (RewardOfferButton* offer = self.Get()) offer->HideOfferButtonObj();
      });
}

void RewardOfferButton::HideOfferButtonObj() {
  if (engine::RectTransform* rect = _offerButton.Get()) rect->Object().SetActive(false);
}

void RewardOfferButton::CheckActivationDelayed(float time) {
  StartRoutine(CheckActivationRoutine(time));
}

engine::Routine RewardOfferButton::CheckActivationRoutine(float time) {
  co_await engine::WaitRealSeconds{time};
  CheckActivation();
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

void RewardOfferButton::ListenToFloorZones() {
  // Leaving the earlier zones first lets this be called again without subscribing twice or staying
  // on zones that have been replaced.
  StopListeningToFloorZones();
  const GameData* data = GameData::Instance;
  if (!data) return;
  if (AreaCollider* base = data->PlayerAreaCollider.Get()) {
    base->Activated.Subscribe<&RewardOfferButton::CheckActivation>(this);
    // The zone itself is remembered, because the one in the game data may be another by the time
    // listening stops.
    _baseSide = base;
  }
  if (AreaCollider* enemy = data->EnemyAreaCollider.Get()) {
    enemy->Activated.Subscribe<&RewardOfferButton::Hide>(this);
    _enemySide = enemy;
  }
}

void RewardOfferButton::StopListeningToFloorZones() {
  if (AreaCollider* base = _baseSide.Get())
    base->Activated.Unsubscribe<&RewardOfferButton::CheckActivation>(this);
  if (AreaCollider* enemy = _enemySide.Get())
    enemy->Activated.Unsubscribe<&RewardOfferButton::Hide>(this);
  _baseSide.Reset();
  _enemySide.Reset();
}

void RewardOfferButton::PlaceHeroOn(const engine::Component& spot) {
  const GameData* data = GameData::Instance;
  Player* hero = data ? data->Player.Get() : nullptr;
  if (!hero) return;
  // Only x and z come from the spot: one at (3, 1.5, -2) puts the hero at (3, 0, -2).
  const glm::vec3 at = spot.GetTransform().Position();
  hero->DisableNavigation();
  hero->GetTransform().SetPosition({at.x, 0.f, at.z});
  hero->EnableNavigation();
}
