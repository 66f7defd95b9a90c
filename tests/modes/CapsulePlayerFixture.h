#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat/LevelsHandler.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "modes/CameraMover.h"
#include "modes/CapsulePlayer.h"
#include "services/Analytics.h"
#include "tests/units/PlayerFixture.h"

namespace modes_test {

/// The parts of a giant-mode capsule as the tests lay it out.
struct CapsulePlayerParts {
  CapsulePlayer* capsule = nullptr;
  engine::SceneObject* glass = nullptr;
  engine::ParticleEffect* smoke = nullptr;
  engine::SceneObject* timer = nullptr;        ///< `_timerContainer`
  engine::Text* timeText = nullptr;            ///< `_timeDisplay`
  engine::SceneObject* inside = nullptr;       ///< `_interactionPlayerPoint`
  engine::SceneObject* cameraPoint = nullptr;  ///< `_cameraPoint`
};

/// Builds a capsule at `at` in `world`: a trigger box on its root, the glass at its lowered
/// height, the smoke inactive, the countdown inactive, the point inside and the camera point
/// behind it. The hub, when there is one, takes it as its capsule.
inline CapsulePlayerParts MakeCapsulePlayer(engine::World& world, glm::vec3 at) {
  CapsulePlayerParts parts;
  engine::CreationBatch batch(world);
  engine::SceneObject& root = world.CreateObject("GiantCapsule");
  root.GetTransform().SetPosition(at);
  auto& trigger = root.AddComponent<engine::BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {1.2f, 1.f, 1.2f};
  trigger.center = {0.f, 0.5f, 0.f};
  parts.capsule = &root.AddComponent<CapsulePlayer>();
  parts.glass = &world.CreateObject("Glass", &root.GetTransform());
  parts.glass->GetTransform().SetLocalPosition({0.f, parts.capsule->_yGlassDownPos, 0.f});
  parts.capsule->_capsuleGlass = parts.glass;
  engine::SceneObject& smoke = world.CreateObject("Smoke", &root.GetTransform());
  parts.smoke = &smoke.AddComponent<engine::ParticleEffect>();
  parts.smoke->settings.looping = true;
  smoke.SetActive(false);
  parts.capsule->_smokeFX = parts.smoke;
  parts.timer = &world.CreateObject("Timer", &root.GetTransform());
  parts.timeText =
      &world.CreateObject("TimeText", &parts.timer->GetTransform()).AddComponent<engine::Text>();
  parts.timer->SetActive(false);
  parts.capsule->_timerContainer = parts.timer;
  parts.capsule->_timeDisplay = parts.timeText;
  parts.inside = &world.CreateObject("Inside", &root.GetTransform());
  parts.inside->GetTransform().SetLocalPosition({0.f, 0.f, 0.3f});
  parts.capsule->_interactionPlayerPoint = parts.inside;
  parts.cameraPoint = &world.CreateObject("CameraPoint");
  parts.cameraPoint->GetTransform().SetPosition(at + glm::vec3(0.f, 16.f, -11.f));
  parts.capsule->_cameraPoint = parts.cameraPoint;
  if (GameData* hub = GameData::Instance) hub->CapsulePlayer = parts.capsule;
  return parts;
}

/// The hero of `PlayerFixture` with a camera rig that follows it, the analytics gateway on
/// level 1 and a giant-mode capsule away from the hero. What a test subscribes to the capsule's
/// events on its own behalf is dropped when it ends.
class CapsulePlayerFixture : public units_test::PlayerFixture {
 protected:
  static constexpr glm::vec3 kCapsuleAt{-4.f, 0.f, -3.f};
  static constexpr glm::vec3 kRigOffset{0.f, 10.f, -6.5f};

  CameraMover* camera = nullptr;
  CapsulePlayerParts parts;
  CapsulePlayer* capsule = nullptr;

  CapsulePlayerFixture() { ResetEvents(); }
  ~CapsulePlayerFixture() override { ResetEvents(); }

  /// Drops what the test subscribed on its own behalf (owner `this`).
  void ResetEvents() {
    for (engine::Event<>* e : {&CapsulePlayer::Unlocked, &CapsulePlayer::Activated,
                               &CapsulePlayer::TimerStarted, &CapsulePlayer::Deactivated})
      e->UnsubscribeAll(this);
  }

  /// Builds the scene and runs its first frame; `served` (when not negative) is a reload time
  /// stored by an earlier run, which also marks the capsule as started before. `more` builds
  /// what else the test needs, before anything starts.
  void BuildScene(float served = -1.f, const std::function<void()>& more = {}) {
    if (served >= 0.f) {
      rt.Prefs().SetInt(CapsulePlayer::kActivatedKey, 1);
      rt.Prefs().SetFloat(CapsulePlayer::kTimerKey, served);
    }
    BuildHero();
    engine::World& world = W();
    {
      engine::CreationBatch batch(world);
      world.CreateObject("Levels").AddComponent<LevelsHandler>();
      world.CreateObject("Analytics").AddComponent<Analytics>();
      engine::SceneObject& rig = world.CreateObject("CameraRig");
      rig.GetTransform().SetPosition(hero->GetTransform().Position() + kRigOffset);
      camera = &rig.AddComponent<CameraMover>();
      camera->_player = hero;
      camera->_curve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
      data->CameraMover = camera;
    }
    parts = MakeCapsulePlayer(world, kCapsuleAt);
    capsule = parts.capsule;
    if (more) more();
    Start();
    journal.design.clear();
  }

  /// Design events sent so far with `name` as their first part.
  int Sent(const std::string& name) const {
    int n = 0;
    for (const std::string& id : journal.design) n += id.rfind(name + ":", 0) == 0 ? 1 : 0;
    return n;
  }
  float GlassHeight() const { return parts.glass->GetTransform().LocalPosition().y; }
};

}  // namespace modes_test
