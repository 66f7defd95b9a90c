#include "units/Collectable.h"

#include "core/ObjectPoolsHandler.h"
#include "engine/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WorldShape.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tween.h"
#include "services/SoundHandler.h"
#include "units/Item.h"

engine::Event<> Collectable::Collected;
engine::Event<Collectable&> Collectable::Autocollect;
engine::Event<> Collectable::AllEnemiesKilled;
std::function<bool()> Collectable::AnyEnemyLeft;

bool Collectable::EnemiesLeft() {
  return !AnyEnemyLeft || AnyEnemyLeft();
}

void Collectable::FindParts() {
  // The enemy throws a pickup before it is ever activated, so the parts are looked up on first
  // use as well as at start.
  if (!_rigidbody) _rigidbody = GetComponent<engine::RigidBody>();
  if (!_collider) _collider = GetComponent<engine::Collider>();
  if (!_item) _item = GetComponent<::Item>();
}

::Item* Collectable::Item() const {
  if (::Item* item = _item.Get()) return item;
  return GetComponent<::Item>();
}

void Collectable::Freeze() {
  if (engine::RigidBody* body = _rigidbody.Get()) {
    body->SetUseGravity(false);
    body->SetKinematic(true);
  }
}

bool Collectable::RestsOnFloor() const {
  const engine::Physics& physics = engine::Runtime::Current().GetPhysics();
  const engine::Collider* collider = _collider.Get();
  if (!physics.HasFloor() || !collider) return true;
  // Lifted by less than half its own height: it lies on the floor, not on another pickup.
  const engine::Aabb bounds = collider->PlacedShape().Bounds();
  const float height = bounds.max.y - bounds.min.y;
  return bounds.min.y - physics.FloorHeight() <= 0.5f * height;
}

void Collectable::Fall() {
  if (engine::RigidBody* body = _rigidbody.Get()) {
    body->SetUseGravity(true);
    body->SetKinematic(false);
  }
}

void Collectable::SetColliderEnabled(bool enabled) {
  if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(enabled);
}

void Collectable::Init(glm::vec3 direction) {
  if (_inited) return;
  FindParts();
  _collected = false;
  RestartTimer();
  if (engine::TrailRenderer* trail = _trailRenderer.Get()) trail->SetEnabled(true);
  SetColliderEnabled(true);
  Fall();
  if (engine::RigidBody* body = _rigidbody.Get()) body->AddImpulse(direction * kThrowImpulse);
  _inited = true;
}

void Collectable::Drop() {
  FindParts();
  // An item picked up just before the drop is still flying onto the pile; that flight's end
  // would place it on the holder's axis, now the world's. It falls from where it is.
  engine::KillTweens(&Object());
  GetTransform().SetParent(nullptr, true);
  Fall();
  SetColliderEnabled(true);
  _collected = false;
  RestartTimer();
  _inited = true;
  _timeDelay = kDroppedDelay;
  _time = 0.f;
}

bool Collectable::CanCollect() {
  if (!_inited || _collected || !_finishedTimer) return false;
  if (engine::TrailRenderer* trail = _trailRenderer.Get()) trail->SetEnabled(false);
  return true;
}

void Collectable::Collect() {
  FindParts();
  _collected = true;
  _inited = false;
  Freeze();
  SetColliderEnabled(false);
  SoundHandler::Cue(GameSound::Pickup);
  if (ObjectPoolsHandler* pools = ObjectPoolsHandler::Instance)
    ObjectPoolsHandler::PlayEffect(pools->FxPickupPool(), GetTransform().Position());
  Collected.Raise();
}

void Collectable::OnEnabled() {
  RestartTimer();
  _time = 0.f;
  AllEnemiesKilled.Subscribe<&Collectable::OnAllEnemiesKilled>(this);
}

void Collectable::OnDisabled() {
  AllEnemiesKilled.Unsubscribe<&Collectable::OnAllEnemiesKilled>(this);
}

void Collectable::OnStarted() {
  if (_value == 0) _value = 1;
  FindParts();
}

void Collectable::OnFrame() {
  if (_finishedTimer) return;
  if (_time >= _timeDelay) {
    _finishedTimer = true;
    // Only a pickup lying on the floor stops: one resting on others (a dropped pile stands as a
    // tower, our bodies do not tumble) stays under physics, so it comes down when those below it
    // are taken instead of hanging in the air out of the hero's reach.
    if (RestsOnFloor()) Freeze();
    _time = 0.f;
    if (!EnemiesLeft()) Autocollect.Raise(*this);
  }
  _time += engine::GameClock().DeltaTime();
  // Nothing more to do until the timer restarts: thousands of pickups lie still in a fight.
  if (_finishedTimer) SetFrameSkipped(true);
}

void Collectable::RestartTimer() {
  _finishedTimer = false;
  SetFrameSkipped(false);
}

void Collectable::OnAllEnemiesKilled() {
  if (!_collected && _finishedTimer) Autocollect.Raise(*this);
}
