/*
 * Copies a skin's colours from the body's renderer to the other parts of a model. Starting
 * registers with the body; a woken frame compares its first two colours with the remembered pair
 * and recolours only on a difference.
 */
#include "content/SkinFollower.h"

#include <glm/common.hpp>

#include "engine/render/MeshRenderer.h"

namespace content {

glm::vec4 SkinFollower::ShadeOf(const std::vector<engine::Material>& skin, Shade shade,
                                glm::vec4 tint) {
  if (skin.empty()) return glm::vec4(1.f);
  const glm::vec4 first = skin[0].color;
  glm::vec4 colour = first;
  switch (shade) {
    case Shade::Main:
      // Returns before the tint is mixed in, so these parts match the body exactly.
      return first;
    case Shade::Mark:
      colour = skin.size() > 1 ? skin[1].color : glm::mix(first, glm::vec4(1.f), 0.4f);
      break;
    case Shade::Dark:
      colour = glm::vec4(glm::vec3(first) * 0.55f, first.a);
      break;
  }
  // The tint's alpha is only a weight: a channel of 0.4 under a tint of 1 at alpha 0.5 becomes
  // 0.7.
  colour = glm::vec4(glm::mix(glm::vec3(colour), glm::vec3(tint), tint.a), colour.a);
  return colour;
}

// Call it after changing `tint` or `parts`, which the frame check does not compare.
void SkinFollower::Apply() {
  const engine::MeshRenderer* from = body.Get();
  if (!from || from->materials.empty()) return;
  _seenFirst = from->materials[0].color;
  // No second colour is stored as -1, so gaining or losing one counts as a change.
  _seenSecond = from->materials.size() > 1 ? from->materials[1].color : glm::vec4(-1.f);
  for (const Follower& follower : parts) {
    engine::MeshRenderer* to = follower.part.Get();
    if (!to || to->materials.empty()) continue;
    // Only the colour: the part keeps its own material's name, so nothing is allocated.
    to->materials[0].color = ShadeOf(from->materials, follower.shade, tint);
  }
}

void SkinFollower::OnStarted() {
  if (engine::MeshRenderer* from = body.Get()) from->AddMaterialsFollower(*this);
}

void SkinFollower::OnFrame() {
  // Asleep until the body says its materials changed (or for good without a body).
  SetFrameSkipped(true);
  const engine::MeshRenderer* from = body.Get();
  if (!from || from->materials.empty()) return;
  const glm::vec4 second = from->materials.size() > 1 ? from->materials[1].color : glm::vec4(-1.f);
  if (from->materials[0].color == _seenFirst && second == _seenSecond) return;
  Apply();
}

}  // namespace content
