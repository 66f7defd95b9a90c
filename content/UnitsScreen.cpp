/*
 * Builds the screen layer for units: a full-canvas container, two health bar templates and a fixed
 * set of loot pointers, all handed to one UIHandler. The pointers are made at once and start
 * inactive, while a bar is made only when its template is run. Parts reach their components
 * through direct references, so a new part must be wired here as well as created.
 */
#include "content/UnitsScreen.h"

#include <string>

#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "units/HealthBarUI.h"
#include "units/TargetPointer.h"
#include "units/UIHandler.h"

namespace content {
namespace {

constexpr int kPointerCount = 3;

engine::RectTransform& Sized(engine::SceneObject& o, glm::vec2 size) {
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.sizeDelta = size;
  return rect;
}

// A bar of `size` pixels: a dark background and a fill that shrinks from the right.
engine::Template BarTemplate(const char* name, glm::vec2 size) {
  // The lambda keeps the `name` pointer, not a copy of the text, so the string must outlive the
  // template; the literals passed below do.
  return engine::Template(name, [name, size](engine::World& w) -> engine::SceneObject& {
    engine::SceneObject& o = w.CreateObject(name);
    o.SetActive(false);
    Sized(o, size);
    auto& bar = o.AddComponent<HealthBarUI>();
    bar._canvasGroup = &o.AddComponent<engine::CanvasGroup>();
    // The bar is hidden three ways: its object and its view are inactive and its alpha is zero.
    // All three must change before it shows.
    bar._canvasGroup->alpha = 0.f;
    engine::SceneObject& view = w.CreateObject("View", &o.GetTransform());
    view.SetActive(false);
    Sized(view, size);
    view.AddComponent<engine::Image>().color = {0.08f, 0.08f, 0.1f, 0.85f};
    bar._uiView = &view;
    // The damage trail lies under the fill, as long as the fill was a moment ago.
    engine::SceneObject& trail = w.CreateObject("Trail", &view.GetTransform());
    auto& trailRect = Sized(trail, size - glm::vec2(4.f));
    // With the pivot on the left edge, a change of width moves only the right end. For the 90 by
    // 14 bar the trail is 86 by 10 and starts at x = -43, 2 pixels inside the view's edge at -45.
    trailRect.pivot = {0.f, 0.5f};
    trailRect.anchoredPosition = {-(size.x - 4.f) / 2.f, 0.f};
    trail.AddComponent<engine::Image>().color = {1.f, 0.93f, 0.7f, 1.f};
    bar._trail = &trailRect;
    engine::SceneObject& fill = w.CreateObject("Fill", &view.GetTransform());
    // Must match the trail's size, pivot and position, so that the trail shows only where the fill
    // has become shorter.
    auto& fillRect = Sized(fill, size - glm::vec2(4.f));
    fillRect.pivot = {0.f, 0.5f};
    fillRect.anchoredPosition = {-(size.x - 4.f) / 2.f, 0.f};
    bar._bar = &fillRect;
    bar._barImage = &fill.AddComponent<engine::Image>();
    return o;
  });
}

}  // namespace

UIHandler& BuildUnitsScreen(engine::World& world, engine::Transform& canvas) {
  engine::SceneObject& container = world.CreateObject("UIContainer", &canvas);
  auto& full = container.AddComponent<engine::RectTransform>();
  full.SetAnchors({0.f, 0.f}, {1.f, 1.f});
  full.sizeDelta = {0.f, 0.f};

  auto& handler = world.CreateObject("UIHandler", &canvas).AddComponent<UIHandler>();
  handler.UIContainer = &container;
  handler.HealthBarPrefab = BarTemplate("HealthBar", {90.f, 14.f});
  handler.HealthBarBossPrefab = BarTemplate("HealthBarBoss", {160.f, 20.f});
  for (int i = 0; i < kPointerCount; ++i) {
    engine::SceneObject& p =
        world.CreateObject("LootPointer" + std::to_string(i), &container.GetTransform());
    p.SetActive(false);
    auto& pointer = p.AddComponent<TargetPointer>();
    pointer._pointerRectTransform = &Sized(p, {64.f, 64.f});
    // A round marker with an arrowhead poking out of it the way the pointer turns, both in
    // the pointer's colour.
    engine::SceneObject& arrow = world.CreateObject("Arrow", &p.GetTransform());
    // The arrow's top reaches 14 + 28 = 42 above the centre and the icon's only 18, so 24 pixels
    // stick out.
    Sized(arrow, {40.f, 56.f}).anchoredPosition = {0.f, 14.f};
    pointer._arrow = &arrow.AddComponent<engine::Image>();
    pointer._arrow->sprite = "Arrow";
    engine::SceneObject& icon = world.CreateObject("Icon", &p.GetTransform());
    Sized(icon, {36.f, 36.f});
    pointer._icon = &icon.AddComponent<engine::Image>();
    pointer._icon->sprite = "Circle";
    handler.TargetPointers.emplace_back(&pointer);
  }
  return handler;
}

}  // namespace content
