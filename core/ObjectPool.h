#pragma once
#include <cstddef>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

/// A pool of reusable copies of one template. Objects waiting in the pool are inactive children
/// of the pool's parent and come out oldest first. An object handed out belongs to its caller
/// until it is given back with `AddToPool`: the pool keeps no list of handed-out objects, so one
/// that a caller keeps or destroys is simply no longer the pool's concern, and the pool grows
/// again when it runs dry. Copies are made only by `GrowPool`, which `GetObject` calls (10 at a
/// time) when nothing is waiting.
class ObjectPool {
 public:
  /// How many copies `GetObject` makes when the pool is empty.
  static constexpr int GrowStep = 10;

  /// A pool with no template; it never creates anything (a placeholder until the real pool is
  /// made).
  ObjectPool() = default;
  /// An empty pool that makes copies of `objectPrefab` and keeps them under `parent` (at the
  /// root when null). The parent must outlive the pool; the pool's owner normally is it.
  ObjectPool(engine::Template objectPrefab, engine::Transform* parent);

  /// True when an object is waiting; never creates one.
  bool HasAvailableObjects() const;
  /// Number of objects waiting (for reports and tests).
  int AvailableCount() const;
  /// The oldest waiting object, moved to `position` and `rotation` in world space and still
  /// inactive (the caller activates it). When none is waiting, `GrowPool(GrowStep)` runs first.
  /// Null only when the pool has no template to copy.
  engine::SceneObject* GetObject(glm::vec3 position, glm::quat rotation);
  /// Makes `amount` copies of the template under the parent and puts each into the pool.
  void GrowPool(int amount);
  /// Deactivates `instance`, moves it under the parent and puts it at the end of the queue. An
  /// object already waiting is not queued twice, so it can never be handed to two callers.
  void AddToPool(engine::SceneObject& instance);
  /// Deactivates `instance` and destroys it; it does not come back (items paid into a purchase
  /// spot).
  void AddToPoolCollectable(engine::SceneObject& instance);

 private:
  // The queue is a ring over one buffer, so handing out and giving back never allocate once the
  // pool has reached its size.
  void Push(engine::ObjectRef object);
  engine::ObjectRef Pop();
  const engine::ObjectRef& At(size_t offset) const;
  static bool Alive(const engine::ObjectRef& object);

  engine::Template _objectPrefab;
  std::vector<engine::ObjectRef> _availableObjects;
  size_t _head = 0;
  size_t _count = 0;
  engine::Transform* _parent = nullptr;
};
