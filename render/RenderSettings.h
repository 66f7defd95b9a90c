#pragma once
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace render {

/// The look of every frame: one sun with sky and ground light, the toon bands' rim and the blob
/// shadows (the font is baked into the game when it is built, `render/BakedFont.h`). The defaults
/// give a bright, friendly outdoor look that reads on a small phone screen.
struct RenderSettings {
  /// The direction the sunlight travels, world space (normalised on use).
  glm::vec3 lightDirection{-0.4f, -1.f, 0.35f};
  /// The sun's colour and strength, linear.
  glm::vec3 lightColor{1.f, 0.96f, 0.88f};
  /// Light from the sky on faces turned up, linear.
  glm::vec3 skyAmbient{0.42f, 0.46f, 0.55f};
  /// Light bounced off the ground onto faces turned down, linear.
  glm::vec3 groundAmbient{0.3f, 0.27f, 0.25f};
  /// Strength of the bright edge on outlines turned away from the camera.
  float rimStrength = 0.3f;
  /// The background, as shown on screen.
  glm::vec4 clearColor{0.56f, 0.8f, 0.93f, 1.f};
  /// Colour of blob shadows at full strength, as shown on screen.
  glm::vec4 shadowColor{0.08f, 0.1f, 0.22f, 0.42f};
  /// Height of the ground plane that blob shadows lie on.
  float groundHeight = 0.f;
  /// Height above the ground at which a blob shadow has faded out.
  float shadowFadeHeight = 4.f;
};

/// A linear colour as shown on screen (the sRGB curve), channel by channel.
glm::vec3 LinearToSrgb(glm::vec3 linear);

/// A colour as it shows on screen (the scene's colours: materials, trails, particles) as the
/// linear light the mesh shader works in: the inverse of the shader's output curve, so a
/// surface in full light shows the very colour it was given.
glm::vec3 DisplayToLinear(glm::vec3 display);

}  // namespace render
