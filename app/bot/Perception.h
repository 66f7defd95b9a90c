#pragma once
#include <vector>

#include <glm/mat4x4.hpp>

#include "app/bot/View.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Screen;
class World;
}  // namespace engine

namespace bot {

/// Reads what a player sees, as the renderer's reader does, changing nothing:
/// - floor things and pay spots that are active, draw a mesh, and stand inside the main
///   camera's view (`engine::Camera::Main`, projected onto `screen`); with no camera the floor
///   is not seen at all;
/// - buttons that are active and enabled, at least half opaque (their canvas groups' alphas
///   times their image's), of a size that shows, on the screen, and the topmost button at their
///   centre, where a tap would land;
/// - screen texts that are active and at least half opaque; the two counters among them;
/// - the full screens that are open: an active object whose name says it is a screen, with an
///   opaque enough image below it covering at least two fifths of the screen.
/// What each object is comes from `Looks`.
class Perception {
 public:
  /// Alpha from which a screen element counts as seen.
  static constexpr float kSeenAlpha = 0.5f;

  /// Fills `out` (cleared first) with what `world` shows on `screen`.
  void Read(const engine::World& world, const engine::Screen& screen, View& out);

 private:
  void ReadFloorObject(const engine::SceneObject& object, View& out) const;
  void ReadCannon(CannonPart part, const engine::SceneObject& object, View& out) const;
  void ReadScreenObject(const engine::SceneObject& object, View& out);
  void ReadButtons(const engine::Screen& screen, View& out);
  bool ScreenIsOpen(const engine::SceneObject& root, const engine::Screen& screen);
  glm::vec2 ToPixels(glm::vec3 world, const View& view) const;

  // Kept across frames so reading does not allocate once warmed up.
  std::vector<const engine::Button*> _buttons;
  std::vector<const engine::SceneObject*> _screenRoots;
  std::vector<engine::Image*> _images;
};

}  // namespace bot
