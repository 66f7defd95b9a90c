#include "content/MaterialSlotMirror.h"

#include "engine/render/MeshRenderer.h"

namespace content {

void MaterialSlotMirror::OnStarted() {
  if (engine::MeshRenderer* from = source.Get()) from->AddMaterialsFollower(*this);
}

void MaterialSlotMirror::OnFrame() {
  // Asleep until the source says its materials changed (or for good without a source).
  SetFrameSkipped(true);
  const engine::MeshRenderer* from = source.Get();
  engine::MeshRenderer* to = target.Get();
  if (!from || !to || slot < 0 || static_cast<size_t>(slot) >= from->materials.size()) return;
  const engine::Material& shown = from->materials[static_cast<size_t>(slot)];
  if (to->materials.empty()) {
    to->materials.push_back(shown);
  } else if (!(to->materials[0] == shown)) {
    // Only on a change, so the steady state copies (and allocates) nothing.
    to->materials[0] = shown;
  }
}

}  // namespace content
