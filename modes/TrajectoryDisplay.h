#pragma once
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class LineRenderer;
}

/// Scrolls the dashes of the aiming line so that they run along the path, towards its end.
/// The offset runs from 0 down to -200 and then starts again at 0.
class TrajectoryDisplay : public engine::Component {
 public:
  /// The texture property that is scrolled and scaled.
  static constexpr std::string_view PropertyName = "_MainTex";

  /// Scene data: the line whose material's texture is scrolled (our renderers hold their
  /// materials by value, so the line stands for its material).
  engine::Ref<engine::LineRenderer> _lineMaterial;

  /// The current texture offset.
  glm::vec2 TextureOffset() const { return _textureOffset; }
  /// Sets the texture scale to ((distance - 5) x 1.3 + 13, 1). Nothing in the game calls it.
  void SetTextureScale(float distance);

  /// Moves the offset by 1.1 per second of game time and applies it.
  void OnFrame() override;

 private:
  glm::vec2 _textureOffset{0.f};
};
