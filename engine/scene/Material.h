#pragma once
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

/// How a surface looks: a name and a colour for now, plus the texture offset that scrolling
/// surfaces tween. Renderers hold arrays of these by value.
struct Material {
  std::string name;                     ///< for messages and data files
  glm::vec4 color{1.f, 1.f, 1.f, 1.f};  ///< base colour as it shows in full light, RGBA in 0..1
  glm::vec2 textureOffset{0.f, 0.f};    ///< offset of the surface's texture coordinates

  /// Materials are equal when every field is.
  friend bool operator==(const Material&, const Material&) = default;
};

}  // namespace engine
