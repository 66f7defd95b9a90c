/*
 * Runs the hero from start to death and back: joystick walking, picking things up, touching floor
 * spots, fighting, changing models and turning into a giant. `OnCreated` must come first because
 * it makes the stack; `OnStarted` then runs `Init`, which sets health and puts on a model, and
 * `OnFrame` drives the rest while the hero is alive. Putting on a model copies its feet, stack
 * holder, weapons and animator into the hero, and later code works on those copies. `_moving` and
 * `_extraModeEnabled` link steering with fighting, damage and health. A death starts a real-time
 * wait that outlives deactivation and ends in the lose screen or in `Revive`.
 */
#include "units/Player.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "core/GameData.h"
#include "core/ObjectPoolsHandler.h"
#include "engine/Runtime.h"
#include "engine/anim/Animator.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/FloatingJoystick.h"
#include "modes/CameraShaker.h"
#include "services/Analytics.h"
#include "services/VibrationHandler.h"
#include "units/Collectable.h"
#include "units/HealthBarUI.h"
#include "units/IInteractable.h"
#include "units/Item.h"
#include "units/PlayerAnimationEvents.h"
#include "units/PlayerSkin.h"
#include "units/UnitInventory.h"

namespace {

// The identity rotation: glm's quaternion constructor takes w first.
const glm::quat kNoRotation{1.f, 0.f, 0.f, 0.f};

// The attack radius of each model: the two special monsters reach a little further.
constexpr float kDefaultRadius = 0.7f;
constexpr float kSpecialRadius = 0.75f;
// A walk given by `MoveTo` ends this close to its destination.
constexpr float kArrivalDistance = 0.03f;

// Null when the collider's object carries no floor spot, which is the usual case for other
// triggers; callers test for it.
IInteractable* InteractableOf(engine::Collider& collider) {
  return collider.Object().GetComponent<IInteractable>();
}

}  // namespace

engine::Event<> Player::Revived;
// Empty until someone sets it. `ReviveDelayed` tests it before the call, since calling an empty
// `std::function` throws.
std::function<bool()> Player::ShowLoseScreen;

Player::Player()
    : attackCombo2(engine::Animator::ParameterId("Attack2")),
      attackCombo3(engine::Animator::ParameterId("Attack3")),
      attackCombo4(engine::Animator::ParameterId("Attack4")),
      _movingBool(engine::Animator::ParameterId("moving")),
      _walkingWideBool(engine::Animator::ParameterId("walkingWide")) {
  _scratch.reserve(32);
}

// Defined here and not in the header because `UnitInventory` is only declared there, and
// `std::unique_ptr` needs the complete type to delete it.
Player::~Player() = default;

// --- Lifecycle -------------------------------------------------------------------------------

void Player::OnCreated() {
  _inventory = std::make_unique<::UnitInventory>(kStackCapacity, _stackHolder.Get(), true);
  _collider = GetComponent<engine::Collider>();
}

void Player::OnEnabled() {
  Collectable::Autocollect.Subscribe<&Player::Collect>(this);
  PlayerAnimationEvents::Stepped.Subscribe<&Player::StepAttack>(this);
  GameData::BaseUpgraded.Subscribe<&Player::ScaleWithLevel>(this);
  if (_revivalPending) {
    // A deactivation (a reset to the start included) stopped the wait; it goes on from where
    // it was, so the death's outcome keeps its time.
    StopRoutine(_revival);
    // The due time is absolute, so only the remainder is waited: a hero reactivated 2 s after its
    // death waits 1 s more. The lower bound of 0 covers a due time that passed while the hero was
    // inactive.
    const double left = std::max(0.0, _reviveAt - engine::GameClock().RealTime());
    _revival = StartRoutine(ReviveDelayed(static_cast<float>(left)));
  }
}

void Player::OnDisabled() {
  Collectable::Autocollect.Unsubscribe<&Player::Collect>(this);
  PlayerAnimationEvents::Stepped.Unsubscribe<&Player::StepAttack>(this);
  GameData::BaseUpgraded.Unsubscribe<&Player::ScaleWithLevel>(this);
}

void Player::OnStarted() {
  Unit::OnStarted();
  // Has to precede the triggers below: it puts on the model and so assigns `_animator`, which is
  // where they should arrive.
  Init();
  if (_moving && _isAlive) {
    SetAnimatorTrigger(run);
  } else if (!_attacked) {
    SetAnimatorTrigger(idle);
  }
  // The only place the start point is taken; `PlaceAtStart` brings the hero back here after a
  // death or a reset.
  _startPos = GetTransform().Position();
  ScaleWithLevel(false);
}

void Player::Init() {
  CurrentHP = _maxHP;
  // Kept apart from `_maxHP`, which Godzilla mode changes. `UpdateMaxHP` computes from this base
  // each time, so the bonus does not add up over repeated switches.
  _maxHPbase = _maxHP;
  Damage = _baseDamage;
  _isAlive = true;
  CreateHealthBarUI();
  if (::HealthBarUI* bar = HealthBarUI()) bar->Init(*this);
  CanCollectMoney = true;
  _inventory->LoadStack();
  Active = true;
  const GameData* data = GameData::Instance;
  ChangePlayerSkin(data ? data->PlayerMonsterSelected() : ::MonsterType::Poppy);
  // Comes after `ChangePlayerSkin` because the saved skin index is looked up by the monster type
  // of the model now worn.
  if (const PlayerSkin* worn = CurrentPlayerSkin())
    ChangeSkin(GameData::SelectedMonsterSkinIndex(worn->MonsterType));
}

// --- Frame -----------------------------------------------------------------------------------

void Player::OnFrame() {
  if (!_isAlive) return;
  engine::NavAgent* agent = _navMeshAgent.Get();
  // Arrival is judged within 0.03 units rather than at zero. The path and the leftover velocity
  // are both cleared so that the agent does not carry the hero past the point.
  if (_movingToTarget && agent && agent->RemainingDistance() <= kArrivalDistance) {
    _movingToTarget = false;
    agent->ResetPath();
    agent->SetVelocity(glm::vec3(0.f));
    GetTransform().SetRotation(kNoRotation);
    SetAnimatorTrigger(idle);
    SetMovingBool(false);
  }
  // Steering goes before the attack step because it updates `_moving`: a giant that starts to walk
  // in this frame already skips its attack in it.
  if (Active) Steer();
  // A walking giant does not attack.
  if (!(_extraModeEnabled && _moving)) Unit::OnFrame();
  if (_reloadingInteraction) {
    _currentTimeInteraction += engine::GameClock().DeltaTime();
    if (_currentTimeInteraction >= _reloadTimeInteraction) {
      _reloadingInteraction = false;
      _currentTimeInteraction = 0.f;
    }
  }
  // The counter climbs by one per frame and goes back to 0 when it is found at 4, then to 1 in the
  // same frame. The first check therefore falls on the fifth frame, the next ones on the ninth and
  // the thirteenth.
  if (_moneyCheckDelay > 3) {
    _moneyCheckDelay = 0;
    CheckCollectables();
  }
  ++_moneyCheckDelay;
  CheckHealing();
}

void Player::Steer() {
  const engine::FloatingJoystick* stick = _joystick.Get();
  // Right and forward of the world, not of the camera.
  const glm::vec3 d =
      stick ? glm::vec3(stick->Horizontal(), 0.f, stick->Vertical()) : glm::vec3(0.f);
  if (d.x != 0.f || d.z != 0.f) {
    // The run trigger is sent only on the change from standing to walking; sent each frame it
    // would keep asking for the animation anew.
    if (!_moving) {
      SetMovingBool(true);
      SetAnimatorTrigger(run);
      _moving = true;
    }
    engine::Transform& t = GetTransform();
    t.LookAt(t.Position() + d);
    // The deflection is not normalised, so it also sets the pace: half deflection at speed 2.4
    // gives 1.2 units per second, or 0.024 units in a frame of 0.02 s.
    const glm::vec3 step = d * _speed * engine::GameClock().DeltaTime();
    // On the navigation surface the agent makes the step, which keeps the hero within it; off the
    // surface, or without an agent, the position is written directly.
    if (engine::NavAgent* agent = _navMeshAgent.Get(); agent && agent->IsOnNavigation()) {
      agent->Move(step);
    } else {
      t.SetPosition(t.Position() + step);
    }
    return;
  }
  if (_moving) {
    // An attack under way keeps its animation; only the `moving` flag is lowered then.
    if (!_attacked) SetAnimatorTrigger(idle);
    SetMovingBool(false);
    _moving = false;
  }
}

void Player::SetMovingBool(bool value) {
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(_movingBool, value);
}

void Player::CheckCollectables() {
  const GameData* data = GameData::Instance;
  if (!data) return;
  engine::Runtime::Current().GetPhysics().OverlapBox(GetTransform().Position(), _moneyColliderRad,
                                                     kNoRotation, data->CollectableLayer, _scratch);
  for (engine::Collider* collider : _scratch) {
    if (auto* collectable = collider->Object().GetComponent<Collectable>()) {
      engine::Log::Debug("CheckCollectables()");
      Collect(*collectable);
    }
  }
}

// The box check and `Collectable::Autocollect` both end here, so one `CanCollect` test serves
// both. A pickup without an `Item` is still collected but puts nothing on the stack.
void Player::Collect(Collectable& collectable) {
  if (!collectable.CanCollect()) return;
  collectable.Collect();
  if (::Item* item = collectable.Item()) _inventory->Add(*item, false);
}

// --- Moving and zones ------------------------------------------------------------------------

void Player::MoveTo(glm::vec3 position) {
  if (engine::NavAgent* agent = _navMeshAgent.Get())
    agent->SetDestination({position.x, 0.f, position.z});
  SetAnimatorTrigger(run);
  SetMovingBool(true);
  _movingToTarget = true;
}

void Player::Interact(engine::Collider& other) {
  IInteractable* spot = InteractableOf(other);
  if (!spot || _reloadingInteraction) return;
  spot->Interact(*this);
  // One flag serves all spots, so after any touch the others wait too. A spot skipped on entry is
  // not lost: `OnZoneStay` tries again until the pause counted in `OnFrame` is over.
  _reloadingInteraction = true;
}

void Player::OnZoneEnter(engine::Collider& other) {
  Interact(other);
}

void Player::OnZoneStay(engine::Collider& other) {
  Interact(other);
}

void Player::OnZoneExit(engine::Collider& other) {
  if (IInteractable* spot = InteractableOf(other)) spot->StopInteraction(*this);
}

// --- Fighting --------------------------------------------------------------------------------

int Player::BaseModeDamage(const Unit& unit) {
  engine::Random& random = engine::GameRandom();
  const float maxHP = static_cast<float>(unit.MaxHP());
  if (unit.IsBoss) {
    const int percent = random.Range(1, 3);
    // Fractions are dropped: 3 % of 250 is 7.5 and hits for 7.
    return static_cast<int>(static_cast<float>(percent) / 100.f * maxHP);
  }
  if (_damageToEnemies1.empty()) return 0;
  // Both bounds of the draw can come up, hence the size minus one: five entries give indices 0 to
  // 4. The empty list has to be turned away above, as its upper bound would be -1.
  const int index = random.Range(0, static_cast<int>(_damageToEnemies1.size()) - 1);
  const int percent = _damageToEnemies1[static_cast<size_t>(index)];
  return static_cast<int>(static_cast<float>(percent) / 100.f * maxHP);
}

int Player::ExtraModeDamage(const Unit& unit) {
  // Integer division drops the rest: a boss with 255 maximum health loses 25.
  if (unit.IsBoss) return unit.MaxHP() / 10;
  return static_cast<int>(0.4f * static_cast<float>(unit.MaxHP()));
}

void Player::Attack(Unit& unit, int damage) {
  (void)damage;
  int hit = 0;
  if (_extraModeEnabled) {
    // `OnFrame` already skips the attack step of a walking giant; this covers a direct call of
    // `Attack` as well.
    if (_moving) return;
    hit = ExtraModeDamage(unit);
  } else {
    hit = BaseModeDamage(unit);
  }
  Unit::Attack(unit, hit);
  const PlayerSkin* worn = CurrentPlayerSkin();
  if (worn && worn->MonsterType == ::MonsterType::Venom) {
    PlayNextCombo();
  } else {
    SetAnimatorTrigger(attack);
  }
}

// The number names the step to play next, and anything outside 1 to 4 starts over. From 0 the
// first hit plays `attack` and leaves 2, the next three play combos 2, 3 and 4 and leave 5, and
// the fifth hit starts again with `attack`.
void Player::PlayNextCombo() {
  if (_comboAttackNumber <= 0 || _comboAttackNumber > 4) {
    SetAnimatorTrigger(attack);
    _comboAttackNumber = 1;
  } else if (_comboAttackNumber == 4) {
    SetAnimatorTrigger(attackCombo4);
  } else if (_comboAttackNumber == 3) {
    SetAnimatorTrigger(attackCombo3);
  } else if (_comboAttackNumber == 2) {
    SetAnimatorTrigger(attackCombo2);
  }
  ++_comboAttackNumber;
}

void Player::StepAttack(Foot foot) {
  const engine::SceneObject* footObject = (foot == Foot::Right ? _rightFoot : _leftFoot).Get();
  const glm::vec3 p =
      footObject ? footObject->GetTransform().Position() : GetTransform().Position();
  if (ObjectPoolsHandler* pools = ObjectPoolsHandler::Instance) {
    // The effect takes x and z from the foot but a fixed height of 0.05, so it appears at the same
    // level however high the foot bone is.
    if (engine::SceneObject* fx =
            pools->FxStepHitPool().GetObject({p.x, 0.05f, p.z}, kNoRotation)) {
      fx->SetActive(true);
      if (auto* effect = fx->GetComponent<engine::ParticleEffect>()) effect->Play();
    }
  }
  engine::Runtime::Current().GetPhysics().OverlapSphere(p, _footAttackRadius, _enemyLayer,
                                                        _scratch);
  if (GameData* data = GameData::Instance) {
    if (::CameraShaker* shaker = data->CameraShaker.Get()) shaker->ShakeLight();
  }
  if (VibrationHandler* haptics = VibrationHandler::Instance) haptics->LightImpactHaptic();
  for (engine::Collider* collider : _scratch) {
    Unit* victim = collider->Object().GetComponent<Unit>();
    // The hero itself and dead units are passed over, and the loop ends at the first unit hurt:
    // one stomp hits at most one victim.
    if (victim && victim != this && victim->IsAlive()) {
      victim->TakeDamage(ExtraModeDamage(*victim));
      break;
    }
  }
}

void Player::TakeDamage(int damage) {
  // Hits still on their way when the hero fell must not kill it a second time.
  if (!_isAlive) return;
  // Integer division: 25 becomes 2, and a hit below 10 does nothing to a giant.
  if (_extraModeEnabled) damage /= 10;
  Unit::TakeDamage(damage);
}

// --- Death and revival -----------------------------------------------------------------------

void Player::Die() {
  SetAnimatorTrigger(die);
  // The death animation has no footfalls: the walking cycle ends with the fall.
  SetMovingBool(false);
  _inventory->DropContent();
  if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
  _revivalPending = true;
  // Stored as a point in real time, so that `OnEnabled` can work out what is left if a
  // deactivation stops the routine.
  _reviveAt = engine::GameClock().RealTime() + kReviveDelay;
  _revival = StartRoutine(ReviveDelayed(kReviveDelay));
  if (VibrationHandler* haptics = VibrationHandler::Instance) haptics->HeavyImpactHaptic();
  if (Analytics* analytics = Analytics::Instance) analytics->SendEventOnLevel("Player died");
}

engine::Routine Player::ReviveDelayed(float seconds) {
  co_await engine::WaitRealSeconds{seconds};
  _revivalPending = false;
  // The lose screen decides whether it opens; its retry revives the hero later.
  if (ShowLoseScreen && ShowLoseScreen()) co_return;
  Revive();
}

void Player::PlaceAtStart() {
  engine::SceneObject& object = Object();
  // Switching off and on runs `OnDisabled` and `OnEnabled`. If a revival is still pending,
  // `OnEnabled` starts its wait again with the time left, which is how a dead hero that is reset
  // keeps its outcome.
  object.SetActive(false);
  GetTransform().SetPosition(_startPos);
  object.SetActive(true);
  // Deactivation stopped every routine of the hero, an attack on its way included; its end
  // would have freed the hero to attack again.
  _attacked = false;
  // Steering starts afresh from the start point.
  _moving = false;
  _movingToTarget = false;
  SetMovingBool(false);
}

void Player::Revive() {
  // Whoever revives the hero ends the wait after its death.
  _revivalPending = false;
  PlaceAtStart();
  // The hero is still dead here, and a dead unit takes no trigger but "Die": set it directly so
  // that the revived hero stands up.
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(idle);
  UpdateMaxHP();
  _isAlive = true;
  // Needs the maximum that `UpdateMaxHP` has just settled; outside Godzilla mode that call only
  // caps health and would leave a dead hero where it was.
  CurrentHP = MaxHP();
  if (::HealthBarUI* bar = HealthBarUI()) bar->Fade(true, 0.1f);
  UpdateHPBar();
  HideHPBarDelayed(1.5f);
  if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
  // Raised last, so listeners find the hero at its start, alive and with its collider on.
  Revived.Raise();
}

void Player::ResetToStartPos() {
  PlaceAtStart();
  // Goes through the unit's own trigger call, unlike `Revive`, so a dead hero does not stand up
  // here.
  SetAnimatorTrigger(idle);
  _inventory->ReplaceItems();
  Revived.Raise();
}

// --- Models, skins and weapons ---------------------------------------------------------------

void Player::ChangePlayerSkin(::MonsterType monsterType) {
  if (PlayerSkin* worn = CurrentPlayerSkin()) {
    if (worn->MonsterType == monsterType) return;
    worn->Object().SetActive(false);
  }
  size_t index = 0;
  _radius = kDefaultRadius;
  if (monsterType == ::MonsterType::Venom) {
    index = 1;
    _radius = kSpecialRadius;
  } else if (monsterType == ::MonsterType::Rainbow) {
    index = 2;
    _radius = kSpecialRadius;
  }
  // With fewer models in the scene than the type asks for, model 0 is worn instead.
  if (index >= _playerSkins.size()) index = 0;
  PlayerSkin* model = index < _playerSkins.size() ? _playerSkins[index].Get() : nullptr;
  if (!model) {
    engine::Log::Warning("[Player]: no model to wear for " +
                         std::string(MonsterTypeName(monsterType)));
    return;
  }
  _currentPlayerSkin = model;
  model->Object().SetActive(true);
  // The copies come before the calls that use them: the stack moves to the new holder,
  // `CheckWeapon` works on the new weapons, and `UpdateGodzillaMode` sets the walking flag again
  // because the new model has its own animator.
  _rightFoot = model->_rightFoot;
  _leftFoot = model->_leftFoot;
  _stackHolder = model->_stackHolder;
  _skinnedMeshRenderer = model->_skinnedMeshRenderer;
  _weapons = model->Weapons;
  _animator = model->_animator;
  _inventory->ChangeStackHolder(_stackHolder.Get());
  CheckWeapon();
  if (GameData* data = GameData::Instance) data->SavePlayerMonsterSelected(monsterType);
  UpdateGodzillaMode();
  ShowUpgradeFX();
}

void Player::ChangePlayerSkinPoppy() {
  ChangePlayerSkin(::MonsterType::Poppy);
}

void Player::ChangePlayerSkinVenom() {
  ChangePlayerSkin(::MonsterType::Venom);
}

void Player::ChangeSkin(int index) {
  if (PlayerSkin* worn = CurrentPlayerSkin()) worn->ChangeSkin(index);
}

int Player::BaseLevel() const {
  const GameData* data = GameData::Instance;
  return data ? data->BaseLevel : 1;
}

void Player::CheckWeapon() {
  EnableWeaponByLevel(BaseLevel());
}

void Player::EnableWeaponByLevel(int level) {
  const GameData* data = GameData::Instance;
  if (!data || data->WeaponsLevelUnlock.empty()) return;
  const std::vector<int>& unlock = data->WeaponsLevelUnlock;
  if (level < unlock[0]) return;
  size_t k = 0;
  // Keeps the last entry reached, which relies on the table rising, and looks no further than
  // entry 3. With unlock levels 1, 5, 10 and 20, level 12 gives k = 2 and shows weapon 2 alone;
  // level 20 gives k = 3 and shows weapons 3 and 4.
  for (size_t j = 1; j <= 3 && j < unlock.size(); ++j) {
    if (level >= unlock[j]) k = j;
  }
  for (size_t i = 0; i < _weapons.size(); ++i) {
    if (engine::SceneObject* weapon = _weapons[i].Get())
      weapon->SetActive(i == k || (k == 3 && i == 4));
  }
}

float Player::ScaleValueByLevel(int index) const {
  const GameData* data = GameData::Instance;
  if (!data) return 1.f;
  // Callers pass the base level minus one, so a level of 0 arrives as -1 and is read as the first
  // entry.
  if (index < 0) index = 0;
  if (static_cast<size_t>(index) < data->PlayerScale.size())
    return data->PlayerScale[static_cast<size_t>(index)];
  return data->MonstersScale.empty() ? 1.f : data->MonstersScale.back();
}

void Player::ScaleWithLevel(bool showFX) {
  if (_extraModeEnabled) return;
  // Ends a growth still running, so that two tweens do not write the scale against each other.
  engine::KillTweens(&Object());
  ::UnitInventory* inventory = _inventory.get();
  // The pile is laid out again only once the growth has finished, when the hero has its final
  // scale.
  engine::DoScale(GetTransform(), ScaleValueByLevel(BaseLevel() - 1), 0.5f).OnComplete([inventory] {
    inventory->ReplaceItems();
  });
  CheckWeapon();
  if (showFX) ShowUpgradeFX();
}

void Player::Scale(float value) {
  engine::SceneObject* holder = _stackHolder.Get();
  engine::Transform* parent = holder ? holder->GetTransform().Parent() : nullptr;
  const glm::vec3 local = holder ? holder->GetTransform().LocalPosition() : glm::vec3(0.f);
  // The holder is taken out of the hierarchy with its world transform kept, so the new scale does
  // not reach the pile. Put back under a hero grown from 1 to 2, it gets half its former local
  // scale and looks the same size; its old local position then returns it to its place on the
  // back.
  if (holder) holder->GetTransform().SetParent(nullptr, true);
  engine::KillTweens(&Object());
  GetTransform().SetLocalScale(glm::vec3(value));
  if (holder) {
    holder->GetTransform().SetParent(parent, true);
    holder->GetTransform().SetLocalPosition(local);
  }
  ShowUpgradeFX();
}

void Player::SwitchGodzillaMode(bool value, float scale) {
  // Set before the calls below, which read it to choose the walk and the maximum health.
  _extraModeEnabled = value;
  if (!value) scale = ScaleValueByLevel(BaseLevel() - 1);
  Scale(scale);
  UpdateGodzillaMode();
  UpdateMaxHP();
}

void Player::UpdateGodzillaMode() {
  if (engine::Animator* animator = _animator.Get())
    animator->SetBool(_walkingWideBool, _extraModeEnabled);
}

// With a base of 100 and a bonus of 200, entering Godzilla mode gives 300 of 300. Leaving it with
// 250 cuts health to 100, while 60 stays 60.
void Player::UpdateMaxHP() {
  if (_extraModeEnabled) {
    _maxHP = _maxHPbase + _extraModeBonusHP;
    CurrentHP = _maxHP;
  } else {
    _maxHP = _maxHPbase;
    CurrentHP = std::min(CurrentHP, _maxHP);
  }
  UpdateHPBar();
}

void Player::ShowUpgradeFX() {
  engine::ParticleEffect* effect = _upgradeFX.Get();
  if (!effect) return;
  // The effect's object may be inactive, so it is switched on before playing.
  effect->Object().SetActive(true);
  effect->Play();
}

// --- Stack -----------------------------------------------------------------------------------

void Player::HideInventory() {
  // Only the holder object is switched off; the inventory is not touched, so `ShowInventory`
  // brings back the same pile.
  if (engine::SceneObject* holder = _stackHolder.Get()) holder->SetActive(false);
}

void Player::ShowInventory() {
  if (engine::SceneObject* holder = _stackHolder.Get()) holder->SetActive(true);
}

void Player::ClearInventory() {
  _inventory->RemoveAll();
}

void Player::ClearInventoryButton() {
  ClearInventory();
}

void Player::SetCapacity(int value) {
  _inventory->ChangeCapacity(value);
}
