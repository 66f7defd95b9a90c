#pragma once
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class RectTransform;
}  // namespace engine

namespace render {

/// Which of the component types the scene reader draws a component is, found once per
/// concrete type and kept: a `dynamic_cast` that fails walks the type's bases comparing type
/// names, and the reader asks about every component of the scene every frame.
class ComponentKinds {
 public:
  /// One bit per type the reader draws; a component has the bit of every type it derives from.
  enum Kind : uint32_t {
    kMesh = 1u << 0,
    kAnimator = 1u << 1,
    kTrail = 1u << 2,
    kParticles = 1u << 3,
    kLightning = 1u << 4,
    kText = 1u << 5,
    kImage = 1u << 6,
    kCanvasGroup = 1u << 7,
    kJoystick = 1u << 8,
    kRect = 1u << 9,
    kLine = 1u << 10,
  };

  /// Room for the component types of the game, so reading them allocates nothing.
  ComponentKinds();

  /// The kinds of `component`.
  uint32_t Of(const engine::Component& component) {
    const std::type_info* type = &typeid(component);
    // A small table in front of the map: the game has a few dozen component types.
    // Fibonacci hashing: type_info objects lie close together, so their low bits alone collide.
    const uint64_t key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(type));
    Recent& recent = _recent[(key * 0x9E3779B97F4A7C15ull) >> (64 - kRecentBits)];
    if (recent.type == type) return recent.kinds;
    const auto it = _known.find(type);
    const uint32_t kinds = it != _known.end() ? it->second : Learn(component);
    recent = {type, kinds};
    return kinds;
  }

  /// The object's first `RectTransform`, as `GetComponent` finds it, or null.
  const engine::RectTransform* RectOf(const engine::SceneObject& object);

 private:
  uint32_t Learn(const engine::Component& component);

  struct Recent {
    const std::type_info* type = nullptr;
    uint32_t kinds = 0;
  };
  static constexpr unsigned kRecentBits = 7;
  static constexpr size_t kRecent = size_t{1} << kRecentBits;

  std::unordered_map<const std::type_info*, uint32_t> _known;
  Recent _recent[kRecent];
};

}  // namespace render
