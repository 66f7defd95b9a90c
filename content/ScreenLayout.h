#pragma once
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
class World;
}  // namespace engine

namespace content {

/// Makes `rect` fill its parent.
engine::RectTransform& Stretch(engine::RectTransform& rect);

/// Gives `o` an element of `size` pinned at the anchor point `anchor` (fractions of the
/// parent), its pivot on the same point, moved inwards by `offset`.
engine::RectTransform& Pin(engine::SceneObject& o, glm::vec2 anchor, glm::vec2 size,
                           glm::vec2 offset);

/// A new object below `parent`.
engine::SceneObject& Child(engine::World& world, const std::string& name,
                           engine::SceneObject& parent);

/// A text filling its own new child of `parent`.
engine::Text& Label(engine::World& world, engine::SceneObject& parent, const std::string& name,
                    const std::string& text, float fontSize, glm::vec4 color = {1, 1, 1, 1});

/// A new object below `parent` filling it.
engine::SceneObject& FullScreen(engine::World& world, const std::string& name,
                                engine::SceneObject& parent);

/// A new coloured panel of `size` at the middle of `parent`, moved by `offset`.
engine::SceneObject& Card(engine::World& world, const std::string& name,
                          engine::SceneObject& parent, glm::vec2 size, glm::vec2 offset,
                          glm::vec4 colour);

/// A text in a new element of `size` at the middle of `parent`, moved by `offset`.
engine::Text& PinnedLabel(engine::World& world, engine::SceneObject& parent,
                          const std::string& name, glm::vec2 size, glm::vec2 offset,
                          const std::string& text, float fontSize, glm::vec4 colour);

/// Turns `button` (an object with its rectangle) into a button: a coloured panel with a darker
/// edge below it, so that it reads as something to press, and its label in the middle.
engine::Button& BuildButton(engine::World& world, engine::SceneObject& button, glm::vec4 color,
                            const char* label, float fontSize = 30.f);

}  // namespace content
