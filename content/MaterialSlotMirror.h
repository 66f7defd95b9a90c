#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace content {

/// Shows one material slot of another renderer as this object's renderer's main material. The
/// simple shapes draw only their main material, so a model whose list carries a second colour
/// (the portal's swirl, say) shows that colour on a part of its own, following every change
/// the source is told of (`MeshRenderer::SetMaterials`, `MaterialsChanged`); it sleeps between
/// them.
class MaterialSlotMirror : public engine::Component {
 public:
  /// The renderer whose list is shown; set it before the first frame.
  engine::Ref<engine::MeshRenderer> source;
  /// The slot of `source` shown here.
  int slot = 1;
  /// The renderer that shows it (on this object).
  engine::Ref<engine::MeshRenderer> target;

  /// Asks the source to wake it on every change of its materials.
  void OnStarted() override;
  /// Copies the slot when it differs from what is shown, then sleeps until the next change.
  void OnFrame() override;
};

}  // namespace content
