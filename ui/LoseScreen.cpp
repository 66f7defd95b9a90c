/*
 * Opens and closes the lose panel and gives the hero a callback that opens it. `Show` and `Hide`
 * are a pair: the joystick and the screen elements that one takes away, the other gives back. The
 * retry click goes through `Hide` before it revives the hero, so play resumes with the controls
 * restored.
 */
#include "ui/LoseScreen.h"

#include "combat/GlobalSettings.h"
#include "core/GameData.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/FloatingJoystick.h"
#include "services/Analytics.h"
#include "services/SoundHandler.h"
#include "units/Player.h"
#include "units/UIHandler.h"

LoseScreen* LoseScreen::Instance = nullptr;

namespace {

void SetJoystickEnabled(bool enabled) {
  if (GameData* data = GameData::Instance) {
    if (engine::FloatingJoystick* joystick = data->Joystick.Get()) joystick->SetEnabled(enabled);
  }
}

}  // namespace

void LoseScreen::OnCreated() {
  if (!ClaimInstance(Instance)) return;
  engine::Ref<LoseScreen> self = this;
  // The answer tells the caller whether the screen opened: false when the screen is gone, the
  // settings are missing or their switch is off.
  Player::ShowLoseScreen = [self] {
    LoseScreen* screen = self.Get();
    if (!screen || !GlobalSettings::Instance || !GlobalSettings::Instance->ShowLoseScreen)
      return false;
    screen->Show();
    return true;
  };
}

void LoseScreen::OnDestroyed() {
  if (ReleaseInstance(Instance)) Player::ShowLoseScreen = nullptr;
}

void LoseScreen::OnEnabled() {
  if (engine::Button* retry = _tryAgainButton.Get())
    retry->Clicked.Subscribe<&LoseScreen::TryAgainButton>(this);
}

void LoseScreen::OnDisabled() {
  if (engine::Button* retry = _tryAgainButton.Get())
    retry->Clicked.Unsubscribe<&LoseScreen::TryAgainButton>(this);
}

bool LoseScreen::IsShown() const {
  // Both this object and the panel must be active up to the root, so an inactive parent also reads
  // as closed.
  const engine::SceneObject* screen = _screen.Get();
  return Object().ActiveInHierarchy() && screen && screen->ActiveInHierarchy();
}

void LoseScreen::Show() {
  // The elements shrink to nothing before the panel is switched on, or they would be seen at full
  // size until their delayed growth began.
  for (const engine::ObjectRef& ref : _elements) {
    if (engine::SceneObject* element = ref.Get())
      element->GetTransform().SetLocalScale(glm::vec3(0.f));
  }
  Object().SetActive(true);
  if (engine::SceneObject* screen = _screen.Get()) screen->SetActive(true);
  // Element 0 starts at 0.1 s, element 1 at 0.65 s and element 2 at 1.2 s, each 0.05 s after the
  // one before has finished. A missing element still uses up its slot.
  for (size_t i = 0; i < _elements.size(); ++i) {
    if (engine::SceneObject* element = _elements[i].Get()) {
      engine::DoScale(element->GetTransform(), 1.f, 0.5f)
          .SetDelay(0.1f + 0.55f * static_cast<float>(i));
    }
  }
  if (UIHandler* ui = UIHandler::Instance) ui->HideUI();
  SetJoystickEnabled(false);
  SoundHandler::Cue(GameSound::Lose);
}

void LoseScreen::Hide() {
  SetJoystickEnabled(true);
  if (engine::SceneObject* screen = _screen.Get()) screen->SetActive(false);
  if (UIHandler* ui = UIHandler::Instance) ui->ShowUI();
}

void LoseScreen::TryAgainButton() {
  Hide();
  if (GameData* data = GameData::Instance) {
    if (Player* hero = data->Player.Get()) hero->Revive();
  }
  if (Analytics* analytics = Analytics::Instance) analytics->SendEventOnLevel("Button Try Again");
}
