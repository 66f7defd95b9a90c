#pragma once
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "core/MonsterType.h"
#include "engine/events/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "units/Foot.h"
#include "units/Unit.h"

namespace engine {
class Collider;
class FloatingJoystick;
class MeshRenderer;
class ParticleEffect;
}  // namespace engine
class Collectable;
class PlayerSkin;
class UnitInventory;

/// The hero: the one unit the player steers. It walks with the joystick, carries the stack on
/// the back of the model it wears, picks up pickups around it every fourth frame, fights enemies
/// that come within its attack radius, grows and shows more weapons with the base level, wears
/// one of three models (the default monster, Venom, Rainbow) in any skin, and can become a giant
/// (Godzilla mode) that stomps enemies with its feet. A dead hero drops its whole stack and,
/// 3 s of real time later, either the lose screen opens or it revives at its start. Every death
/// ends so: a reset to the start or any deactivation during the wait (which stops the hero's
/// routines) does not cancel it, and the outcome still comes 3 s after the death.
///
/// The hero sits below the zones, the screens and the base in the folder order, so it reaches
/// them the other way round: it raises `Revived` for whoever must know it is back at its start,
/// asks the lose screen through the `ShowLoseScreen` hook, and reads the base level from the hub
/// (`GameData::BaseLevel`, `GameData::BaseUpgraded`).
///
/// Damage it deals does not depend on its `Damage` field: an ordinary hit takes a random share
/// of the victim's maximum health (1 to 3 % of a boss's, 10 to 20 % of another enemy's), a
/// giant's hit or stomp a tenth of a boss's and 40 % of another enemy's.
///
/// Per frame, while alive: arrival of a walk given by `MoveTo`; steering (while `Active`); the
/// fighter's attack step (skipped while a giant walks: a walking giant does not attack); the
/// pause after touching a floor spot; the pickup check; healing near the monster area.
class Player : public Unit {
 public:
  /// Ordinary hits take this many percent of an ordinary enemy's maximum health, one drawn at
  /// random per hit.
  static constexpr int kDefaultDamageToEnemies[5] = {10, 13, 15, 17, 20};
  /// Capacity of the hero's stack.
  static constexpr int kStackCapacity = 400;
  /// Seconds of real time from a death to the lose screen or the revival.
  static constexpr float kReviveDelay = 3.f;

  /// Raised at the end of each `Revive` and `ResetToStartPos`: the hero stands at its start, on
  /// the base side. The base-side zone marks itself occupied and the offer buttons check
  /// themselves; they subscribe in `OnEnabled` and unsubscribe in `OnDisabled`.
  static engine::Event<> Revived;
  /// Asked when the wait after a death ends: shows the lose screen and returns true when one was
  /// shown (its retry later calls `Revive`); false, or no hook set, revives the hero at once.
  /// The lose screen sets it and clears it when it is destroyed.
  static std::function<bool()> ShowLoseScreen;

  // Scene data.
  /// The models: 0 the default monster, 1 Venom, 2 Rainbow.
  std::vector<engine::Ref<PlayerSkin>> _playerSkins;
  /// The anchor of the stack; set for the first model, then copied from the model worn.
  engine::ObjectRef _stackHolder;
  /// Radius of a stomp around a foot.
  float _footAttackRadius = 0.5f;
  /// The steering control.
  engine::Ref<engine::FloatingJoystick> _joystick;
  /// Played on growth and on a change of model.
  engine::Ref<engine::ParticleEffect> _upgradeFX;
  /// Walking speed at full deflection, units per second.
  float _speed = 2.4f;
  /// Added to the maximum health in Godzilla mode.
  int _extraModeBonusHP = 200;
  /// Percentages of an ordinary enemy's maximum health that one ordinary hit takes.
  std::vector<int> _damageToEnemies1{std::begin(kDefaultDamageToEnemies),
                                     std::end(kDefaultDamageToEnemies)};
  /// Half size of the box in which pickups are taken.
  glm::vec3 _moneyColliderRad{0.6f, 0.6f, 0.6f};
  /// Seconds after touching a floor spot during which no other spot is touched.
  float _reloadTimeInteraction = 0.15f;

  /// The joystick steers the hero; the cannon and the giant-mode capsule clear it while they
  /// hold the hero.
  bool Active = false;

  Player();
  ~Player() override;

  /// The model worn, or null before the first `ChangePlayerSkin`.
  PlayerSkin* CurrentPlayerSkin() const { return _currentPlayerSkin.Get(); }
  /// The carried stack; null before `OnCreated`.
  ::UnitInventory* UnitInventory() const { return _inventory.get(); }
  /// True in Godzilla mode.
  bool ExtraModeEnabled() const { return _extraModeEnabled; }
  /// True while the joystick is deflected.
  bool Moving() const { return _moving; }
  /// True while walking to a point given by `MoveTo`.
  bool MovingToTarget() const { return _movingToTarget; }
  /// Where the hero stood when it started.
  glm::vec3 StartPos() const { return _startPos; }
  /// Maximum health outside Godzilla mode.
  int MaxHPBase() const { return _maxHPbase; }
  /// True during the pause after touching a floor spot.
  bool ReloadingInteraction() const { return _reloadingInteraction; }
  /// The hero's own collider (null before `OnCreated`).
  engine::Collider* OwnCollider() const { return _collider.Get(); }
  /// The model's body renderer, copied from the model worn.
  engine::MeshRenderer* SkinnedMeshRenderer() const { return _skinnedMeshRenderer.Get(); }
  /// The weapons of the model worn.
  const std::vector<engine::ObjectRef>& Weapons() const { return _weapons; }

  /// Walks to (position.x, 0, position.z) running; `OnFrame` stops it on arrival.
  void MoveTo(glm::vec3 position) override;
  /// Hits `unit` with the hero's own damage (the argument is not used); a walking giant does
  /// not hit. Venom runs its four-step combo, the others the plain attack.
  void Attack(Unit& unit, int damage) override;
  /// A giant takes a tenth of the damage (fraction dropped). A dead hero takes nothing.
  void TakeDamage(int damage) override;
  /// Drops the stack, switches the collider off and starts the revival; `Died` is not raised.
  void Die() override;
  /// Back at the start, alive with full health, the collider on; raises `Revived`.
  void Revive();
  /// Back at the start (the win screen closes); the pile settles; raises `Revived`. A dead hero
  /// stays dead: its death still ends in the lose screen or the revival, at the same time.
  void ResetToStartPos();
  /// True from a death until the wait after it ends (the lose screen opens or the hero revives).
  bool RevivalPending() const { return _revivalPending; }
  /// Wears the model of `monsterType` (Venom and Rainbow have their own, every other type the
  /// default one) and saves the type as the selected monster. Nothing when that type is worn.
  void ChangePlayerSkin(::MonsterType monsterType);
  /// `ChangePlayerSkin(Poppy)`, for scene controls.
  void ChangePlayerSkinPoppy();
  /// `ChangePlayerSkin(Venom)`, for scene controls.
  void ChangePlayerSkinVenom();
  /// Dresses the model worn in skin `index` of its monster.
  void ChangeSkin(int index);
  /// Switches Godzilla mode on or off and grows to `scale` (leaving it, the base level's scale
  /// replaces `scale`); the maximum health follows.
  void SwitchGodzillaMode(bool value, float scale);
  /// Grows to the base level's scale over 0.5 s and shows that level's weapons; nothing in
  /// Godzilla mode. Answers `GameData::BaseUpgraded`.
  void ScaleWithLevel(bool showFX);
  /// Shows the weapons of base level `level` (see the weapons table
  /// `GameData::WeaponsLevelUnlock`): below its first entry nothing changes; otherwise weapon k,
  /// the last entry reached, alone, and weapon 4 beside weapon 3.
  void EnableWeaponByLevel(int level);
  /// Sets the hero's scale at once; the pile keeps its size.
  void Scale(float value);
  /// The hero's scale at base level `index` + 1: `GameData::PlayerScale`, beyond it the last
  /// entry of `GameData::MonstersScale`.
  float ScaleValueByLevel(int index) const;
  /// Plays the growth effect.
  void ShowUpgradeFX();
  /// Hides the stack holder with the pile.
  void HideInventory();
  /// Shows the stack holder with the pile.
  void ShowInventory();
  /// Destroys the pile (developer control); the counters are not changed.
  void ClearInventory();
  /// The same, for a button.
  void ClearInventoryButton();
  /// Sets the stack's capacity.
  void SetCapacity(int value);
  /// Sets the walking speed.
  void SetSpeed(float value) { _speed = value; }
  /// Takes `collectable` onto the stack when it may be taken. Answers `Collectable::Autocollect`.
  void Collect(Collectable& collectable);
  /// A stomp of `foot`: effect, light shake and haptic, and the first living enemy within
  /// `_footAttackRadius` of the foot takes a giant's damage. Answers
  /// `PlayerAnimationEvents::Stepped`.
  void StepAttack(Foot foot);
  /// The damage of an ordinary hit on `unit` (draws from the run's random source).
  int BaseModeDamage(const Unit& unit);
  /// The damage of a giant's hit or stomp on `unit`.
  static int ExtraModeDamage(const Unit& unit);
  /// Maximum health for the mode: in Godzilla mode the base plus the bonus, healed to it;
  /// otherwise the base, health lowered to it if above.
  void UpdateMaxHP();

  /// Makes the stack on the first model's holder and takes the hero's own collider.
  void OnCreated() override;
  /// Listens to auto-collection, the base's level steps and the stomping footfalls; takes up the
  /// wait after a death where a deactivation stopped it.
  void OnEnabled() override;
  /// Stops listening.
  void OnDisabled() override;
  /// Fighter start, `Init`, the first animation, the start position and the base level's scale.
  void OnStarted() override;
  /// See the class comment.
  void OnFrame() override;
  /// Touches a floor spot, unless the pause after the last touch runs.
  void OnZoneEnter(engine::Collider& other) override;
  /// As `OnZoneEnter`: a spot stood in is touched again once the pause is over.
  void OnZoneStay(engine::Collider& other) override;
  /// Leaving a floor spot always stops its interaction.
  void OnZoneExit(engine::Collider& other) override;

 private:
  void Init();
  void Steer();
  void CheckCollectables();
  void Interact(engine::Collider& other);
  void PlayNextCombo();
  void CheckWeapon();
  void UpdateGodzillaMode();
  int BaseLevel() const;
  void SetMovingBool(bool value);
  void PlaceAtStart();
  engine::Routine ReviveDelayed(float seconds);

  engine::Ref<PlayerSkin> _currentPlayerSkin;
  engine::ObjectRef _rightFoot;
  engine::ObjectRef _leftFoot;
  engine::Ref<engine::MeshRenderer> _skinnedMeshRenderer;
  std::vector<engine::ObjectRef> _weapons;
  engine::Ref<engine::Collider> _collider;
  std::unique_ptr<::UnitInventory> _inventory;
  bool _moving = false;
  bool _movingToTarget = false;
  bool _extraModeEnabled = false;
  int _maxHPbase = 0;
  glm::vec3 _startPos{0.f};
  int _moneyCheckDelay = 0;
  int _comboAttackNumber = 0;
  float _currentTimeInteraction = 0.f;
  bool _reloadingInteraction = false;
  // The wait after a death: pending until it ends, due at `_reviveAt` (real time).
  bool _revivalPending = false;
  double _reviveAt = 0.0;
  engine::RoutineHandle _revival;
  std::vector<engine::Collider*> _scratch;  // reused by the pickup check and the stomps

  /// Animator ids of the Venom combo triggers and of the booleans the hero drives.
  const int attackCombo2, attackCombo3, attackCombo4, _movingBool, _walkingWideBool;
};
