#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class World;
}

namespace render_test {

/// Where the pieces of the screen-overlay test scene are, so tests can find them on screen.
struct HudTestScene {
  static constexpr glm::vec3 kHeroPosition{0.f, 0.f, 1.f};    ///< the hero, at full health
  static constexpr glm::vec3 kEnemyPosition{2.2f, 0.f, 3.f};  ///< an enemy at half health
  static constexpr float kBarHeight = 2.6f;  ///< height of the bars' points above the units
  static constexpr glm::vec3 kLootPosition{0.f, 0.f, -4.5f};       ///< lost loot below the screen
  static constexpr glm::vec3 kTextPosition{-2.2f, 1.6f, 2.5f};     ///< centre of the world text
  static constexpr glm::vec4 kTextColor{1.f, 0.85f, 0.1f, 1.f};    ///< gold
  static constexpr glm::vec4 kPointerColor{1.f, 0.1f, 0.1f, 1.f};  ///< red
  static constexpr float kBarWidth = 90.f;  ///< pixels, as the game's screen makes them
};

/// A scene of what is drawn over the world: a camera over a grey floor, a hero and an enemy
/// (real `Unit`s) with their `HealthBarUI` bars, made from the templates of the game's units
/// screen (`content::BuildUnitsScreen`), the hero's lost loot with the screen's first
/// `TargetPointer` pointing at it, and a gold world text facing the camera.
void BuildHudTestScene(engine::World& world);

}  // namespace render_test
