/*
 * Offers the button that starts a fight and animates it in and out. FightHandler drives it through
 * the StartButtonShown hook, which OnCreated installs before the object switches itself off. Show
 * asks CanShow first, then activates the object and runs the tweens; Hide deactivates it once the
 * closing tween ends. Both kill running tweens before starting new ones, so a quick reversal does
 * not leave two animations working against each other.
 */
#include "ui/StartFightButton.h"

#include <algorithm>

#include "combat/FightHandler.h"
#include "combat/Monster.h"
#include "combat/MonstersArea.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "units/UIHandler.h"

std::function<bool()> StartFightButton::SuitcasePopupOpen;
engine::Event<bool> StartFightButton::SuitcasePopupShown;

namespace {

// The button the fight hooks drive; one per scene.
StartFightButton* g_hooked = nullptr;

}  // namespace

void StartFightButton::OnCreated() {
  if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
  g_hooked = this;
  if (UIHandler* ui = UIHandler::Instance; ui && !ui->StartFightButton) ui->StartFightButton = this;
  // The static hook may be called after this button is destroyed; the Ref then yields null and the
  // call does nothing.
  engine::Ref<StartFightButton> self = this;
  FightHandler::StartButtonShown = [self](bool shown) {
    if (StartFightButton* button = self.Get()) shown ? button->Show() : button->Hide();
  };
  // The scene holds the button active so that it is hooked up from the start; it waits
  // hidden until the start place offers it.
  if (_canvasGroup) _canvasGroup->alpha = 0.f;
  GetTransform().SetLocalScale({0.f, 0.f, 0.f});
  Object().SetActive(false);
}

void StartFightButton::OnDestroyed() {
  // When a later button has taken over the hook, destroying this one must not clear it.
  if (g_hooked != this) return;
  g_hooked = nullptr;
  FightHandler::StartButtonShown = nullptr;
}

void StartFightButton::OnEnabled() {
  SuitcasePopupShown.Subscribe<&StartFightButton::OnSuitcasePopupShown>(this);
  if (auto* button = GetComponent<engine::Button>())
    button->Clicked.Subscribe<&StartFightButton::OnClick>(this);
}

void StartFightButton::OnDisabled() {
  SuitcasePopupShown.Unsubscribe<&StartFightButton::OnSuitcasePopupShown>(this);
  if (auto* button = GetComponent<engine::Button>())
    button->Clicked.Unsubscribe<&StartFightButton::OnClick>(this);
}

void StartFightButton::OnClick() {
  if (FightHandler::Instance) FightHandler::Instance->StartFight();
}

bool StartFightButton::CanShow() const {
  if (SuitcasePopupOpen && SuitcasePopupOpen()) return false;
  const MonstersArea* area = MonstersArea::Instance;
  if (!area || area->Monsters.empty()) return false;
  // A tap on it would start nothing.
  if (!FightHandler::HasEnemies()) return false;
  const FightHandler* fight = FightHandler::Instance;
  // Outside a running fight the checks above are enough; during one, the area is searched for a
  // monster left out.
  if (fight && fight->Fighting()) {
    // One monster of the area left out of the fight is enough to offer the button again.
    const bool allFighting =
        std::all_of(area->Monsters.begin(), area->Monsters.end(),
                    [](const engine::Ref<Monster>& m) { return !m || m->Fighting; });
    // An empty reference counts as fighting, so a monster that is gone cannot keep the button on
    // offer. With two monsters fighting and one empty entry, the result is true and the button is
    // held back.
    if (allFighting) return false;
  }
  return true;
}

void StartFightButton::Show() {
  // A refused call returns before anything is touched, so _shown and any running animation stay as
  // they were.
  if (!CanShow()) return;
  Object().SetActive(true);
  engine::CanvasGroup* group = _canvasGroup.Get();
  // An unfinished Hide would otherwise reach its completion and switch the object off again. The
  // fade is tied to the group's object, which may differ from this one, so both are cleared.
  if (group) engine::KillTweens(&group->Object());
  engine::KillTweens(&Object());
  engine::Transform& t = GetTransform();
  t.SetLocalScale({0.f, 0.f, 0.f});
  if (group) {
    group->alpha = 0.f;
    // The completion runs after the fade, so it holds a Ref and skips an effect that no longer
    // exists by then.
    engine::Ref<engine::ParticleEffect> fx = _fx;
    engine::TweenFloat(
        &group->Object(), [group] { return group->alpha; }, [group](float a) { group->alpha = a; },
        1.f, kFadeSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([fx] {
          if (engine::ParticleEffect* effect = fx.Get()) {
            effect->Object().SetActive(true);
            effect->Play();
          }
        });
  }
  engine::DoScale(t, 1.f, kFadeSeconds).SetEase(engine::Ease::Linear);
  _shown = true;
}

void StartFightButton::Hide() {
  engine::CanvasGroup* group = _canvasGroup.Get();
  if (group) engine::KillTweens(&group->Object());
  // Stopping the tweens first keeps a Show that was cut short from finishing its fade and starting
  // the effect after the withdrawal.
  engine::KillTweens(&Object());
  if (engine::ParticleEffect* effect = _fx.Get()) effect->Stop();
  _shown = false;
  if (!Object().ActiveInHierarchy()) return;  // nothing on screen to fade out
  engine::SceneObject* self = &Object();
  engine::ObjectRef selfRef = self;
  // Just one tween carries the completion: fade and scale last equally long, so with a group the
  // fade switches the object off, and without one the scale does.
  if (group) {
    engine::TweenFloat(
        &group->Object(), [group] { return group->alpha; }, [group](float a) { group->alpha = a; },
        0.f, kFadeSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([selfRef] {
          if (engine::SceneObject* o = selfRef.Get()) o->SetActive(false);
        });
    engine::DoScale(GetTransform(), 0.f, kFadeSeconds).SetEase(engine::Ease::Linear);
  } else {
    engine::DoScale(GetTransform(), 0.f, kFadeSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([selfRef] {
          if (engine::SceneObject* o = selfRef.Get()) o->SetActive(false);
        });
  }
}

void StartFightButton::OnSuitcasePopupShown(bool shown) {
  if (shown) {
    Object().SetActive(false);
  } else if (_shown) {
    Object().SetActive(true);
  }
}
