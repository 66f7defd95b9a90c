#pragma once
#include <functional>

#include <glm/vec3.hpp>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
class RigidBody;
class TrailRenderer;
}  // namespace engine
class Item;

/// A pickup: money or a DNA badge lying on the floor. It sits on the same object as the `Item`
/// that rides in the hero's stack, so the very object that lies here flies onto the stack and
/// falls back down when the hero dies.
///
/// Life: thrown (`Init`, by an enemy) or dropped (`Drop`, from the dead hero's stack) -> falling
/// under physics and not collectable for `_timeDelay` seconds of game time (1.3 s thrown, 3 s
/// dropped) -> frozen where it lies and collectable -> collected (`Collect`: on the stack,
/// frozen, collider off) -> dropped again, or paid into a spot. Frozen means gravity off and the
/// body kinematic; falling means gravity on and dynamic.
///
/// The enemy wave lives in the combat layer, which tells the pickups about it through
/// `AnyEnemyLeft` and `AllEnemiesKilled`.
class Collectable : public engine::Component {
 public:
  /// Raised whenever any pickup is collected.
  static engine::Event<> Collected;
  /// A pickup asks to be collected without the hero touching it; the hero answers with its own
  /// collect, which still asks `CanCollect`.
  static engine::Event<Collectable&> Autocollect;
  /// Raised by the enemy waves when the last enemy of a wave dies; every active pickup whose
  /// wait is over then asks to be auto-collected.
  static engine::Event<> AllEnemiesKilled;
  /// Answers whether an enemy of the wave is still alive; set by the enemy waves. While unset,
  /// enemies count as present, so nothing is auto-collected.
  static std::function<bool()> AnyEnemyLeft;

  /// Seconds of game time before a thrown pickup can be taken.
  static constexpr float kThrownDelay = 1.3f;
  /// Seconds of game time before a pickup dropped by the hero can be taken.
  static constexpr float kDroppedDelay = 3.f;
  /// Impulse per unit of throw direction.
  static constexpr float kThrowImpulse = 1.5f;

  // Scene data.
  /// The pickup's worth; 0 is taken as 1 at start. The stack counts every item as 1.
  int _value = 0;
  /// A trail shown while the pickup flies (optional).
  engine::Ref<engine::TrailRenderer> _trailRenderer;
  /// The pickup's body; found on the object when not set.
  engine::Ref<engine::RigidBody> _rigidbody;
  /// The pickup's collider; found on the object when not set.
  engine::Ref<engine::Collider> _collider;

  /// Throws the pickup: trail on, collider on, falling, an impulse of `direction` x 1.5. Nothing
  /// if it was already thrown or dropped and not collected since.
  void Init(glm::vec3 direction);
  /// Drops the pickup from the stack: its tweens stop where it is (a flight onto the pile
  /// included), it leaves its parent (keeping its world placement), falls, and waits 3 s before
  /// it can be taken.
  void Drop();
  /// True when the pickup was thrown or dropped, is not collected and has waited long enough;
  /// switches the trail off then.
  bool CanCollect();
  /// Takes the pickup: collected, frozen, collider off; raises `Collected`.
  void Collect();
  /// Sets the worth.
  void SetValue(int value) { _value = value; }
  /// A pickup the dead hero dropped stands for `worth` items of its kind that its counter keeps
  /// as dropped (see `Consumable::Drop`): 1 for itself, more for the last of its kind when the
  /// counter held more than the pile showed.
  void SetDroppedWorth(int worth) { _droppedWorth = worth > 0 ? worth : 0; }
  /// The dropped worth, handed over once to the stack that takes the pickup; 0 afterwards, and
  /// for a pickup that was never on the hero's back.
  int TakeDroppedWorth() {
    const int worth = _droppedWorth;
    _droppedWorth = 0;
    return worth;
  }
  /// The dropped worth not yet handed over.
  int DroppedWorth() const { return _droppedWorth; }

  /// The worth.
  int Value() const { return _value; }
  /// True once taken (on the stack or on its way there).
  bool IsCollected() const { return _collected; }
  /// True once thrown or dropped, until collected.
  bool Inited() const { return _inited; }
  /// True once the wait before collection is over.
  bool FinishedTimer() const { return _finishedTimer; }
  /// Seconds to wait before collection.
  float TimeDelay() const { return _timeDelay; }
  /// The `Item` on the same object, or null.
  ::Item* Item() const;

  /// Restarts the wait and listens to `AllEnemiesKilled`.
  void OnEnabled() override;
  /// Stops listening.
  void OnDisabled() override;
  /// A worth of 0 becomes 1; finds the collider, body and item.
  void OnStarted() override;
  /// The wait: when it ends the pickup freezes and, with no enemy left, asks to be collected.
  void OnFrame() override;

 private:
  bool RestsOnFloor() const;
  void FindParts();
  void Freeze();
  void Fall();
  void SetColliderEnabled(bool enabled);
  void OnAllEnemiesKilled();
  static bool EnemiesLeft();
  // Starts the wait over; the frame walk visits the pickup again until it ends.
  void RestartTimer();

  bool _collected = false;
  bool _finishedTimer = false;
  float _timeDelay = kThrownDelay;
  float _time = 0.f;
  bool _inited = false;
  int _droppedWorth = 0;
  engine::Ref<::Item> _item;
};
