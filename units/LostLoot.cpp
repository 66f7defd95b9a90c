#include "units/LostLoot.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "units/Collectable.h"
#include "units/TargetPointer.h"

void LostLoot::Init(TargetPointer& targetPointer) {
  _targetPointer = &targetPointer;
  targetPointer.Show(GetTransform());
  _loot.clear();
}

void LostLoot::AddCollectable(Collectable& collectable) {
  _loot.emplace_back(&collectable);
}

void LostLoot::RemoveCollectedLoot() {
  for (size_t i = _loot.size(); i-- > 0;) {
    // A pickup that no longer exists cannot be taken any more; waiting for it would keep the
    // marker and its pointer for ever.
    const Collectable* c = _loot[i].Get();
    if (!c || c->IsCollected()) _loot.erase(_loot.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (!_loot.empty()) return;
  if (TargetPointer* pointer = _targetPointer.Get()) pointer->Remove();
  _targetPointer.Reset();
  GetWorld().Destroy(Object());
}

void LostLoot::OnEnabled() {
  Collectable::Collected.Subscribe<&LostLoot::RemoveCollectedLoot>(this);
}

void LostLoot::OnDisabled() {
  Collectable::Collected.Unsubscribe<&LostLoot::RemoveCollectedLoot>(this);
}
