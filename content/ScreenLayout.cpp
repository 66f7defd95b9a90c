/*
 * Builds screen interface objects from small steps that stack on each other. A new object starts
 * as a bare child, then gets a rectangle that fills the parent or hangs from one anchor point, and
 * last its image, text or button. Each helper returns what it made or changed, so the caller can
 * go on adjusting it.
 */
#include "content/ScreenLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

// Leaves pivot and position alone. The returned rectangle can be re-anchored to fill only a band:
// the shop's top panel starts at 0.81 of the height and, with sizeDelta zero, takes exactly the
// top 19 percent.
engine::RectTransform& Stretch(engine::RectTransform& rect) {
  rect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
  rect.sizeDelta = {0.f, 0.f};
  return rect;
}

engine::RectTransform& Pin(engine::SceneObject& o, glm::vec2 anchor, glm::vec2 size,
                           glm::vec2 offset) {
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.SetAnchors(anchor, anchor);
  // The element's own edge or corner meets the anchor point. The offset is added as given, so
  // inwards from the top right is negative: {-10, -10} for the shop's close button.
  rect.pivot = anchor;
  rect.sizeDelta = size;
  rect.anchoredPosition = offset;
  return rect;
}

engine::SceneObject& Child(engine::World& world, const std::string& name,
                           engine::SceneObject& parent) {
  return world.CreateObject(name, &parent.GetTransform());
}

engine::SceneObject& FullScreen(engine::World& world, const std::string& name,
                                engine::SceneObject& parent) {
  engine::SceneObject& o = Child(world, name, parent);
  Stretch(o.AddComponent<engine::RectTransform>());
  return o;
}

engine::SceneObject& Card(engine::World& world, const std::string& name,
                          engine::SceneObject& parent, glm::vec2 size, glm::vec2 offset,
                          glm::vec4 colour) {
  engine::SceneObject& o = Child(world, name, parent);
  Pin(o, {0.5f, 0.5f}, size, offset);
  o.AddComponent<engine::Image>().color = colour;
  return o;
}

engine::Text& PinnedLabel(engine::World& world, engine::SceneObject& parent,
                          const std::string& name, glm::vec2 size, glm::vec2 offset,
                          const std::string& text, float fontSize, glm::vec4 colour) {
  engine::SceneObject& o = Child(world, name, parent);
  Pin(o, {0.5f, 0.5f}, size, offset);
  auto& label = o.AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = colour;
  return label;
}

engine::Text& Label(engine::World& world, engine::SceneObject& parent, const std::string& name,
                    const std::string& text, float fontSize, glm::vec4 color) {
  engine::SceneObject& o = Child(world, name, parent);
  Stretch(o.AddComponent<engine::RectTransform>());
  auto& label = o.AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

engine::Button& BuildButton(engine::World& world, engine::SceneObject& button, glm::vec4 color,
                            const char* label, float fontSize) {
  // The edge is the button's own image; the face sits on it, a few pixels higher.
  const glm::vec4 edge{color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, color.a};
  button.AddComponent<engine::Image>().color = edge;
  // Keep this name: the shop builder looks the child up as the button's name plus "Face" to reach
  // its image.
  engine::SceneObject& face = Child(world, button.Name() + "Face", button);
  auto& faceRect = Stretch(face.AddComponent<engine::RectTransform>());
  // Raised by four units and four shorter than the button, the face leaves a strip of the edge
  // showing below.
  faceRect.anchoredPosition = {0.f, 4.f};
  faceRect.sizeDelta = {0.f, -4.f};
  face.AddComponent<engine::Image>().color = color;
  Label(world, face, button.Name() + "Text", label, fontSize).bold = true;
  return button.AddComponent<engine::Button>();
}

}  // namespace content
