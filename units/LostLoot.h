#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Collectable;
class TargetPointer;

/// Marks the place where the hero died: it holds the pickups the hero dropped there and shows a
/// screen pointer to itself until every one of them has been taken again, then frees the pointer
/// and destroys itself. Several can exist at once, one per free pointer.
class LostLoot : public engine::Component {
 public:
  /// Shows `targetPointer` pointing at this marker and starts an empty list of pickups.
  void Init(TargetPointer& targetPointer);
  /// Adds a dropped pickup to wait for.
  void AddCollectable(Collectable& collectable);
  /// Forgets every pickup that was taken; once none is left, frees the pointer and destroys the
  /// marker. Runs on every `Collectable::Collected`.
  void RemoveCollectedLoot();

  /// The pickups not yet taken again.
  const std::vector<engine::Ref<Collectable>>& Loot() const { return _loot; }
  /// The pointer showing this marker, or null.
  TargetPointer* Pointer() const { return _targetPointer.Get(); }

  /// Listens to `Collectable::Collected`.
  void OnEnabled() override;
  /// Stops listening.
  void OnDisabled() override;

 private:
  engine::Ref<TargetPointer> _targetPointer;
  std::vector<engine::Ref<Collectable>> _loot;
};
