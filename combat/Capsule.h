#pragma once
#include <string>
#include <vector>

#include "core/MonsterType.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class MeshRenderer;
class ParticleEffect;
}  // namespace engine
class LockCapsule;
class Monster;
class PlaceUpgrade;

/// The machine that produces allied monsters of one kind. Once bought (its purchase spot
/// activates it) it makes one monster after another while the monster area has a free point:
/// each production lasts 5 s of game time, the monster shows in the capsule 0.6 s before it
/// walks out to its point, and the next one may begin 0.4 s of real time later. Fights pause
/// it. Its level (1 to 6), raised by its own upgrade spot and saved under `_capsuleName`, a
/// space and the monster kind's name, sets its colour and its monsters' level. It shows as a
/// glass capsule or as a portal, as the remote setting chooses.
///
/// States: idle -> waiting (one or more delayed productions pending; each, when its wait ends,
/// starts a production only if the area has a free point, none runs and no fight is on) ->
/// producing -> idle, or paused by a fight (which cancels a running production) until the fight
/// ends. Only the level is saved; a restart begins with a fresh delayed production.
class Capsule : public engine::Component {
 public:
  /// Game seconds of one production.
  static constexpr float kProcessingTime = 5.f;
  /// Seconds before the end of a production at which the monster is made and shown.
  static constexpr float kShowMonsterBefore = 0.6f;
  /// Real seconds from a delivery to the next delayed production.
  static constexpr float kNextProductionDelay = 0.4f;
  /// Real seconds after a fight's end before the capsule opens again.
  static constexpr float kFightEndedDelay = 2.f;
  /// The highest level.
  static constexpr int kMaxLevel = 6;

  // Scene data.
  /// The capsule's upgrade spot.
  engine::Ref<PlaceUpgrade> _placeUpgrade;
  /// The glass of the capsule model, moved up and down; its parent stands at floor height, so
  /// its local height is its height above the floor.
  engine::ObjectRef _capsuleGlass;
  /// Where a new monster is made.
  engine::ObjectRef _spawnPos;
  /// The smoke that rises during a production (capsule model).
  engine::Ref<engine::ParticleEffect> _smokeFX;
  /// The kind of monster produced.
  ::MonsterType _monsterType = ::MonsterType::None;
  /// The first part of the capsule's saved key.
  std::string _capsuleName;
  /// The coloured part of the capsule model.
  engine::Ref<engine::MeshRenderer> _capsuleModel;
  /// The capsule model.
  engine::ObjectRef _capsule;
  /// The portal model.
  engine::ObjectRef _portal;
  /// The portal model's renderer.
  engine::Ref<engine::MeshRenderer> _portalRenderer;
  /// The portal's production effect (with the effects below it).
  engine::Ref<engine::ParticleEffect> _portalFX;
  /// Real seconds before a production may start.
  float _delay = 0.f;
  /// The lock of the capsule's upgrade spot.
  engine::Ref<LockCapsule> _lock;
  /// The glass's raised local height.
  float _yGlassUpPos = -0.11f;
  /// The glass's lowered height.
  float _yGlassDownPos = -1.65f;

  /// The capsule level, 1 to 6.
  int Level() const { return _level; }
  /// True while a production runs.
  bool CreatingMonster() const { return _creatingMonster; }
  /// True once the monster of the current production has been made.
  bool MonsterCreated() const { return _monsterCreated; }
  /// Game seconds spent on the current production.
  float CurrentTime() const { return _currentTime; }
  /// The length of one production.
  float ProcessingTime() const { return _processingTime; }
  /// True while the capsule model (not the portal) is in use.
  bool IsCapsuleModel() const { return _isCapsuleModel; }
  /// The monster made and not yet handed over, or null.
  Monster* HeldMonster() const;
  /// The saved key of the level: `_capsuleName`, a space and the monster kind's name.
  std::string LevelKey() const;

  /// Listens to the area's points and its last death, its upgrade spot, the fights, the new
  /// levels and the remote setting; back after a pause, it takes the model choice anew and,
  /// idle, waits to produce again.
  void OnEnabled() override;
  /// Stops listening to them.
  void OnDisabled() override;
  /// Listens to the base level for good, reads the saved level and starts with it.
  void OnStarted() override;
  /// The production step: the monster shows near the end and is handed over at the end.
  void OnFrame() override;
  /// Stops listening to the base level.
  void OnDestroyed() override;

 private:
  void Init(int level);
  void ApplyModelChoice();
  void SetColor();
  void StartDelayedProduction(float seconds);
  engine::Routine DelayedProduction(float seconds);
  void StartProduction();
  void MakeMonster();
  void HandOver();
  void MoveGlass(float height, float duration, float delay, bool produceAfter);
  void StopSmoke();
  void StopPortalEffects();

  void OnPointUnlocked();
  void OnLevelStep(bool firstUnlock);
  void OnFightStarted();
  void OnFightEnded();
  void OnRemoteConfigRecieved();
  void OnBaseLevelChanged(bool firstUnlock);

  int _level = 1;
  float _processingTime = kProcessingTime;
  float _currentTime = 0.f;
  bool _creatingMonster = false;
  bool _monsterCreated = false;
  engine::Ref<Monster> _monster;
  bool _isCapsuleModel = true;
  bool _started = false;
  bool _missingTemplateReported = false;
  engine::Ref<PlaceUpgrade> _subscribedUpgrade;      // our own upgrade spot, while enabled
  engine::Ref<PlaceUpgrade> _subscribedBaseUpgrade;  // the base upgrade, from the start on
  std::vector<engine::ParticleEffect*> _effects;     // scratch list for stopping the portal's
};
