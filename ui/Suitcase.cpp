#include "ui/Suitcase.h"

#include <cmath>

#include "core/GameData.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/FloatingJoystick.h"
#include "services/Analytics.h"
#include "ui/PopupUI.h"
#include "ui/SuitcaseOfferUI.h"
#include "ui/WinScreen.h"
#include "units/Player.h"

engine::Event<> Suitcase::SuitcaseRemoved;

namespace {

void SetJoystickEnabled(bool enabled) {
  if (GameData* hub = GameData::Instance) {
    if (engine::FloatingJoystick* joystick = hub->Joystick.Get()) joystick->SetEnabled(enabled);
  }
}

// The angle taken into -180..180, where the engine's exact turns start from.
float Wrapped(float degrees) {
  return std::remainder(degrees, 360.f);
}

}  // namespace

bool Suitcase::SpawnAtSpawnPoint() {
  GameData* hub = GameData::Instance;
  engine::SceneObject* point = hub ? hub->SuitcaseSpawnPoint.Get() : nullptr;
  if (!hub || !hub->SuitcasePrefab.Valid() || !point) {
    engine::Log::Warning("[Suitcase]: no suitcase template or spawn point");
    return false;
  }
  engine::SceneObject& suitcase = point->GetWorld().Instantiate(
      hub->SuitcasePrefab, point->GetTransform().Position(), glm::quat(1.f, 0.f, 0.f, 0.f));
  suitcase.SetActive(true);
  return true;
}

void Suitcase::OnEnabled() {
  const GameData* hub = GameData::Instance;
  _popupUI = hub ? static_cast<PopupUI*>(hub->SuitcaseOfferUI.Get()) : nullptr;
  PopupUI::Closed.Subscribe<&Suitcase::OnPopupUIClosed>(this);

  if (engine::SceneObject* cover = _cover.Get()) {
    engine::DoLocalRotate(cover->GetTransform(), {kCoverOpenDegrees, 0.f, 0.f}, kCoverSeconds)
        .SetDelay(kCoverDelay);
  }
  if (engine::SceneObject* model = _caseModel.Get()) {
    engine::DoLocalMoveY(model->GetTransform(), kFloatHeight, kFloatSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  if (engine::SceneObject* spin = _case.Get()) {
    // One full turn on from wherever it stands, again and again.
    const glm::vec3 at = spin->GetTransform().LocalEulerAngles();
    const glm::vec3 turned{Wrapped(at.x), Wrapped(at.y) + 360.f, Wrapped(at.z)};
    engine::DoLocalRotate(spin->GetTransform(), turned, kSpinSeconds, engine::RotateMode::Exact)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
  }
}

void Suitcase::OnDisabled() {
  PopupUI::Closed.Unsubscribe<&Suitcase::OnPopupUIClosed>(this);
  // Endless animations would pile up if the suitcase were enabled again.
  for (const engine::ObjectRef* part : {&_cover, &_caseModel, &_case}) {
    if (engine::SceneObject* o = part->Get()) engine::KillTweens(o);
  }
}

void Suitcase::OnZoneEnter(engine::Collider& other) {
  if (!other.Object().GetComponent<Player>()) return;
  PopupUI* popup = _popupUI.Get();
  // Without a popup there is nothing to offer: the hero must not lose its joystick for it.
  if (!popup || popup->IsShown() || _shownUI) return;
  _shownUI = true;
  popup->Init();
  popup->Show();
  if (engine::SceneObject* model = _caseModel.Get()) model->SetActive(false);
  SetJoystickEnabled(false);
  if (Analytics* analytics = Analytics::Instance)
    analytics->SendEventOnLevel("Suitcase Offer Shown");
}

void Suitcase::OnPopupUIClosed() {
  if (!_shownUI) return;
  _shownUI = false;
  SuitcaseRemoved.Raise();
  // The wave's last enemy may have fallen while the popup was up: the win screen under it keeps
  // the joystick until it goes on into the next level.
  if (!WinScreen::InstanceShown()) SetJoystickEnabled(true);
  GetWorld().Destroy(Object());
}
