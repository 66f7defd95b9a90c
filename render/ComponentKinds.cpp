/*
 * Sorts components into bit masks by their concrete type. `Of` looks in the small recent table,
 * then in `_known`, and calls `Learn` only for a type met for the first time. `RectOf` uses the
 * same masks to search an object's components.
 */
#include "render/ComponentKinds.h"

#include "engine/anim/Animator.h"
#include "engine/fx/LightningLine.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace render {

namespace {
constexpr size_t kTypesReserved = 256;
}

ComponentKinds::ComponentKinds() {
  _known.reserve(kTypesReserved);
}

// A new kind needs both its bit in `Kind` and a test here, or its components get no bit for it.
uint32_t ComponentKinds::Learn(const engine::Component& c) {
  uint32_t kinds = 0;
  if (dynamic_cast<const engine::MeshRenderer*>(&c)) kinds |= kMesh;
  if (dynamic_cast<const engine::Animator*>(&c)) kinds |= kAnimator;
  if (dynamic_cast<const engine::TrailRenderer*>(&c)) kinds |= kTrail;
  if (dynamic_cast<const engine::LineRenderer*>(&c)) kinds |= kLine;
  if (dynamic_cast<const engine::ParticleEffect*>(&c)) kinds |= kParticles;
  if (dynamic_cast<const engine::LightningLine*>(&c)) kinds |= kLightning;
  if (dynamic_cast<const engine::Text*>(&c)) kinds |= kText;
  if (dynamic_cast<const engine::Image*>(&c)) kinds |= kImage;
  if (dynamic_cast<const engine::CanvasGroup*>(&c)) kinds |= kCanvasGroup;
  if (dynamic_cast<const engine::FloatingJoystick*>(&c)) kinds |= kJoystick;
  if (dynamic_cast<const engine::RectTransform*>(&c)) kinds |= kRect;
  // Keying by address is sound because type_info objects live until the program ends.
  _known.emplace(&typeid(c), kinds);
  return kinds;
}

const engine::RectTransform* ComponentKinds::RectOf(const engine::SceneObject& object) {
  for (int i = 0; i < object.ComponentCount(); ++i) {
    const engine::Component& c = object.ComponentAt(i);
    // The bit is set only after a successful `dynamic_cast` on this concrete type, so the static
    // cast holds.
    if (Of(c) & kRect) return static_cast<const engine::RectTransform*>(&c);
  }
  return nullptr;
}

}  // namespace render
