#pragma once
#include <vector>

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// The root of a level content: what the level brings besides its look. When the content is
/// activated its spawn points become the wave's and its sky becomes the main camera's
/// background.
class Level : public engine::Component {
 public:
  // Scene data.
  /// Where the level's wave spawns, in order.
  std::vector<engine::ObjectRef> SpawnPoints;
  /// The background behind the level.
  glm::vec4 SkyColor{0.56f, 0.8f, 0.93f, 1.f};

  /// Hands the spawn points to the wave and the sky to the camera.
  void OnEnabled() override;
};
