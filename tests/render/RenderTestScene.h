#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class World;
}

namespace render_test {

/// Where the pieces of the render test scene are, so tests can find them on screen.
struct RenderTestScene {
  static constexpr glm::vec4 kFloorColor{0.25f, 0.6f, 0.2f, 1.f};   ///< grass green
  static constexpr glm::vec4 kCrateColor{0.9f, 0.08f, 0.06f, 1.f};  ///< red
  static constexpr glm::vec4 kBallColor{0.08f, 0.2f, 0.95f, 1.f};   ///< blue
  static constexpr glm::vec4 kHiddenColor{1.f, 0.f, 1.f, 1.f};      ///< magenta, never shown
  static constexpr glm::vec3 kCratePosition{-1.6f, 0.6f, 0.5f};     ///< centre of the red box
  static constexpr glm::vec3 kBallPosition{1.8f, 0.7f, -0.5f};      ///< centre of the sphere
  static constexpr float kTitleHeight = 140.f;  ///< pixels of the title band at the top
};

/// A small scene to test drawing with: a camera, a green floor whose top is the ground plane, a
/// red box and a blue sphere casting shadows, a capsule, a cylinder and a cone, a world text,
/// a white bold title across the top of the screen over a dark band, and a magenta panel
/// inside a fully transparent canvas group.
void BuildRenderTestScene(engine::World& world);

}  // namespace render_test
