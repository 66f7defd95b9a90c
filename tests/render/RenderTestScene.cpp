/*
 * Fills a world with one fixed scene that drawing tests can render and search by colour and place.
 * The solid pieces go through one helper that makes an object and gives it a mesh; the screen
 * elements are built by hand as parent and child rectangles. Pieces that tests look up take their
 * colours, places or sizes from RenderTestScene, so the picture and the expectations change
 * together. The camera comes first because the world text is turned by its transform.
 */
#include "tests/render/RenderTestScene.h"

#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cstdlib>

namespace render_test {
namespace {

using engine::MeshRenderer;

// Every test of this program that draws goes through the software driver, which by default
// starts a drawing thread per core. The leak checker stops every thread at exit, and its tracer
// once crashed on one of those winding down; one drawing thread draws the same pixels. Set
// before main, so before any window or context exists; a value given from outside stands.
[[maybe_unused]] const bool kOneDriverThread = ::setenv("LP_NUM_THREADS", "1", 0) == 0;

// Makes a root object with one mesh and one material, which takes the object's name. The renderer
// is handed back so a caller can add to it in the same statement, as those that set castShadow do.
MeshRenderer& AddShape(engine::World& world, const char* name, MeshRenderer::Mesh mesh,
                       glm::vec3 position, glm::vec3 scale, glm::vec4 color) {
  engine::SceneObject& o = world.CreateObject(name);
  o.GetTransform().SetPosition(position);
  MeshRenderer& r = o.AddComponent<MeshRenderer>();
  r.mesh = mesh;
  r.scale = scale;
  r.materials = {engine::Material{name, color}};
  return r;
}

}  // namespace

void BuildRenderTestScene(engine::World& world) {
  using S = RenderTestScene;
  engine::SceneObject& camera = world.CreateObject("MainCamera");
  camera.SetTag("MainCamera");
  camera.GetTransform().SetPosition({0.f, 7.f, -7.f});
  camera.GetTransform().SetEulerAngles({45.f, 0.f, 0.f});
  camera.AddComponent<engine::Camera>();

  // Centred at -0.1 and 0.2 thick, so its top lies at -0.1 + 0.1 = 0; the crate, 1.2 high and
  // centred at 0.6, stands on it.
  AddShape(world, "Floor", MeshRenderer::Mesh::Box, {0.f, -0.1f, 0.f}, {14.f, 0.2f, 24.f},
           S::kFloorColor);
  AddShape(world, "Crate", MeshRenderer::Mesh::Box, S::kCratePosition, glm::vec3(1.2f),
           S::kCrateColor)
      .castShadow = true;
  AddShape(world, "Ball", MeshRenderer::Mesh::Sphere, S::kBallPosition, glm::vec3(1.4f),
           S::kBallColor)
      .castShadow = true;
  AddShape(world, "Body", MeshRenderer::Mesh::Capsule, {0.f, 1.f, 2.5f}, glm::vec3(1.f),
           {1.f, 0.8f, 0.1f, 1.f})
      .castShadow = true;
  AddShape(world, "Post", MeshRenderer::Mesh::Cylinder, {-3.f, 0.75f, 3.f}, {0.6f, 1.5f, 0.6f},
           {0.9f, 0.9f, 0.9f, 1.f});
  AddShape(world, "Spike", MeshRenderer::Mesh::Cone, {3.f, 0.5f, 3.f}, glm::vec3(1.f),
           {0.6f, 0.2f, 0.8f, 1.f});

  engine::SceneObject& label = world.CreateObject("Label");
  label.GetTransform().SetPosition({0.f, 2.6f, 2.5f});
  label.GetTransform().FaceScreen(camera.GetTransform());
  auto& labelText = label.AddComponent<engine::Text>();
  labelText.text = "Hero";
  labelText.fontSize = 60.f;

  engine::SceneObject& band = world.CreateObject("TitleBand");
  auto& bandRect = band.AddComponent<engine::RectTransform>();
  // Anchored along the whole top edge with a top pivot, the band hangs down from it; a size delta
  // of 0 across keeps the full width.
  bandRect.SetAnchors({0.f, 1.f}, {1.f, 1.f});
  bandRect.pivot = {0.5f, 1.f};
  bandRect.sizeDelta = {0.f, S::kTitleHeight};
  band.AddComponent<engine::Image>().color = {0.1f, 0.1f, 0.2f, 1.f};
  engine::SceneObject& title = world.CreateObject("Title", &band.GetTransform());
  auto& titleRect = title.AddComponent<engine::RectTransform>();
  titleRect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
  titleRect.sizeDelta = {0.f, 0.f};
  auto& titleText = title.AddComponent<engine::Text>();
  titleText.text = "OUTPOST";
  titleText.fontSize = 72.f;
  titleText.bold = true;

  engine::SceneObject& faded = world.CreateObject("FadedPanel");
  auto& fadedRect = faded.AddComponent<engine::RectTransform>();
  fadedRect.SetAnchors({0.f, 0.f}, {1.f, 0.3f});
  fadedRect.sizeDelta = {0.f, 0.f};
  faded.AddComponent<engine::CanvasGroup>().alpha = 0.f;
  engine::SceneObject& hidden = world.CreateObject("Hidden", &faded.GetTransform());
  auto& hiddenRect = hidden.AddComponent<engine::RectTransform>();
  hiddenRect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
  hiddenRect.sizeDelta = {0.f, 0.f};
  // Opaque by its own colour, so what hides it is the parent group's zero alpha alone: magenta on
  // screen means that alpha was not passed down.
  hidden.AddComponent<engine::Image>().color = S::kHiddenColor;
}

}  // namespace render_test
