/*
 * Builds the content of a level out of plain meshes and makes it loadable by name.
 * RegisterLevelResources registers one template per entry of the level list; loading a template
 * runs the function made in LevelTemplate, which creates the root, two floor slabs, a wider land
 * slab, the scenery and the spawn points, in that order. For a scenery item, BuildScenery places
 * an object, has BuildShape hang coloured parts under it, and turns the returned footprint into an
 * obstacle and a collider if the item is solid. Shapes are written for an item of size 1 and grow
 * through the object's scale.
 */
#include "content/LevelBuilder.h"

#include <string>

#include "combat/Level.h"
#include "content/GameContentData.h"
#include "content/GameLayers.h"
#include "content/ShapePart.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

namespace content {
namespace {

using Mesh = engine::MeshRenderer::Mesh;
using Shape = SceneryItem::Shape;

// One shape, its base on the floor at the item's origin, one unit of size tall-ish; returns its
// footprint for an obstacle.
glm::vec2 BuildShape(engine::World& world, engine::SceneObject& o, Shape shape) {
  const glm::vec4 bark{0.42f, 0.28f, 0.16f, 1.f};
  const glm::vec4 stone{0.55f, 0.55f, 0.55f, 1.f};
  // The cases write positions and sizes in the item's own space, so turn and size must stay out of
  // the numbers here: the parent object carries both. The returned pair is the extent along x,
  // then along z.
  switch (shape) {
    case Shape::Tree:
      // An upright part stands on the floor when its y position is half its height: 0.6 for a
      // trunk 1.2 tall. Keep the two in step when changing either.
      Part(world, o, "Trunk", Mesh::Cylinder, {0, 0.6f, 0}, {0.3f, 1.2f, 0.3f}, bark);
      Part(world, o, "Crown", Mesh::Sphere, {0, 1.7f, 0}, {1.5f, 1.4f, 1.5f},
           {0.2f, 0.5f, 0.2f, 1.f})
          .castShadow = true;
      // The footprint is smaller than the crown, which is 1.5 wide, so the space under the edge of
      // the crown stays open.
      return {0.6f, 0.6f};
    case Shape::Pine:
      Part(world, o, "Trunk", Mesh::Cylinder, {0, 0.3f, 0}, {0.25f, 0.6f, 0.25f}, bark);
      Part(world, o, "Lower", Mesh::Cone, {0, 1.1f, 0}, {1.4f, 1.3f, 1.4f},
           {0.12f, 0.38f, 0.22f, 1.f})
          .castShadow = true;
      Part(world, o, "Upper", Mesh::Cone, {0, 1.9f, 0}, {0.9f, 1.0f, 0.9f},
           {0.16f, 0.44f, 0.26f, 1.f});
      return {0.6f, 0.6f};
    case Shape::Reed:
      for (int i = 0; i < 4; ++i) {
        // The four stalks stand at x = -0.3, -0.1, 0.1 and 0.3, centred on the item's origin.
        const float dx = -0.3f + 0.2f * static_cast<float>(i);
        // Heights alternate between 0.9 and 1.15, and i % 3 below sets the depth to 0, 0.1, 0.2
        // and 0 again, so the clump doesn't look like a fence.
        const float h = 0.9f + 0.25f * static_cast<float>(i % 2);
        Part(world, o, "Stalk", Mesh::Cylinder, {dx, h / 2.f, 0.1f * static_cast<float>(i % 3)},
             {0.06f, h, 0.06f}, {0.5f, 0.55f, 0.25f, 1.f});
        // Centred on the height h, which is the top end of the stalk, with the same x and z as the
        // stalk.
        Part(world, o, "Head", Mesh::Capsule, {dx, h, 0.1f * static_cast<float>(i % 3)},
             {0.1f, 0.12f, 0.1f}, {0.45f, 0.3f, 0.18f, 1.f});
      }
      return {0.8f, 0.4f};
    case Shape::Tombstone:
      Part(world, o, "Stone", Mesh::Box, {0, 0.5f, 0}, {0.7f, 1.0f, 0.2f}, {0.6f, 0.6f, 0.65f, 1.f})
          .castShadow = true;
      // The cylinder is laid on its side so that its round face looks to the front. Its diameter
      // of 0.7 and thickness of 0.2 match the stone's width and depth, and its middle lies on the
      // stone's top edge, which gives the stone a rounded head.
      Part(world, o, "Top", Mesh::Cylinder, {0, 1.0f, 0}, {0.7f, 0.2f, 0.7f},
           {0.6f, 0.6f, 0.65f, 1.f})
          .GetTransform()
          .SetLocalEulerAngles({90.f, 0.f, 0.f});
      Part(world, o, "Mound", Mesh::Box, {0, 0.05f, -0.5f}, {0.7f, 0.1f, 0.9f},
           {0.35f, 0.3f, 0.25f, 1.f});
      return {0.8f, 0.4f};
    case Shape::DeadTree:
      Part(world, o, "Trunk", Mesh::Cylinder, {0, 0.8f, 0}, {0.25f, 1.6f, 0.25f},
           {0.3f, 0.25f, 0.22f, 1.f})
          .castShadow = true;
      // A negative turn about z leans the upper end towards +x, a positive one towards -x, so the
      // branch on the right and the twig on the left both point away from the trunk.
      Part(world, o, "Branch", Mesh::Cylinder, {0.3f, 1.3f, 0}, {0.1f, 0.8f, 0.1f},
           {0.3f, 0.25f, 0.22f, 1.f})
          .GetTransform()
          .SetLocalEulerAngles({0.f, 0.f, -50.f});
      Part(world, o, "Twig", Mesh::Cylinder, {-0.25f, 1.1f, 0}, {0.08f, 0.6f, 0.08f},
           {0.3f, 0.25f, 0.22f, 1.f})
          .GetTransform()
          .SetLocalEulerAngles({0.f, 0.f, 45.f});
      return {0.4f, 0.4f};
    case Shape::SnowDrift:
      // The middle lies almost at floor level, so about the lower half of the ball is buried and a
      // low mound is left showing.
      Part(world, o, "Drift", Mesh::Sphere, {0, 0.05f, 0}, {1.8f, 0.7f, 1.2f},
           {0.97f, 0.98f, 1.f, 1.f});
      Part(world, o, "Drift2", Mesh::Sphere, {0.6f, 0.f, 0.3f}, {1.0f, 0.5f, 0.8f},
           {0.92f, 0.95f, 1.f, 1.f});
      return {1.8f, 1.2f};
    case Shape::IceRock:
      Part(world, o, "Ice", Mesh::Cone, {0, 0.6f, 0}, {0.9f, 1.2f, 0.9f},
           {0.65f, 0.85f, 0.95f, 1.f})
          .castShadow = true;
      Part(world, o, "Shard", Mesh::Cone, {0.4f, 0.35f, 0.2f}, {0.5f, 0.7f, 0.5f},
           {0.75f, 0.9f, 1.f, 1.f});
      return {0.9f, 0.9f};
    case Shape::Cactus: {
      const glm::vec4 green{0.3f, 0.6f, 0.3f, 1.f};
      Part(world, o, "Stem", Mesh::Capsule, {0, 0.9f, 0}, {0.4f, 0.9f, 0.4f}, green).castShadow =
          true;
      Part(world, o, "ArmLeft", Mesh::Capsule, {-0.35f, 1.1f, 0}, {0.22f, 0.35f, 0.22f}, green);
      Part(world, o, "ArmRight", Mesh::Capsule, {0.35f, 1.4f, 0}, {0.22f, 0.3f, 0.22f}, green);
      return {0.5f, 0.5f};
    }
    case Shape::Dune:
      // Centred exactly on the floor: half of the 0.9 height is hidden and the dune rises 0.45.
      Part(world, o, "Dune", Mesh::Sphere, {0, 0.f, 0}, {2.6f, 0.9f, 1.6f},
           {0.93f, 0.8f, 0.52f, 1.f});
      return {2.4f, 1.4f};
    case Shape::LavaRock:
      Part(world, o, "Rock", Mesh::Sphere, {0, 0.35f, 0}, {1.1f, 0.8f, 1.0f},
           {0.16f, 0.12f, 0.12f, 1.f})
          .castShadow = true;
      Part(world, o, "Glow", Mesh::Sphere, {0.1f, 0.55f, 0.2f}, {0.5f, 0.35f, 0.5f},
           {1.f, 0.45f, 0.1f, 1.f});
      // A disc 0.02 thick centred at 0.01 lies on the floor with its top just above it, so the two
      // surfaces don't fight for the same depth.
      Part(world, o, "Pool", Mesh::Cylinder, {0.6f, 0.01f, -0.4f}, {0.9f, 0.02f, 0.7f},
           {1.f, 0.35f, 0.05f, 1.f});
      return {1.1f, 1.0f};
    case Shape::Rock:
      Part(world, o, "Rock", Mesh::Sphere, {0, 0.3f, 0}, {1.0f, 0.7f, 0.9f}, stone).castShadow =
          true;
      return {1.0f, 0.9f};
    case Shape::Crystal:
      Part(world, o, "Crystal", Mesh::Cone, {0, 0.7f, 0}, {0.5f, 1.4f, 0.5f},
           {0.95f, 0.3f, 0.5f, 1.f})
          .castShadow = true;
      Part(world, o, "Small", Mesh::Cone, {0.3f, 0.4f, 0.1f}, {0.3f, 0.8f, 0.3f},
           {1.f, 0.5f, 0.3f, 1.f});
      return {0.6f, 0.6f};
    case Shape::Mushroom: {
      // A toadstool: a pale stem under a red cap with white spots, seen from above as well.
      Part(world, o, "Stem", Mesh::Cylinder, {0, 0.3f, 0}, {0.25f, 0.6f, 0.25f},
           {0.95f, 0.92f, 0.82f, 1.f});
      Part(world, o, "Cap", Mesh::Sphere, {0, 0.62f, 0}, {0.8f, 0.45f, 0.8f},
           {0.86f, 0.16f, 0.14f, 1.f})
          .castShadow = true;
      // The spots are placed by hand on the cap's surface: the cap reaches 0.62 + 0.45 / 2 =
      // 0.845, and the first spot sits at 0.84. Changing the cap's height or size means moving
      // these too.
      const glm::vec3 spots[] = {{0.f, 0.84f, 0.f},
                                 {0.22f, 0.76f, 0.12f},
                                 {-0.2f, 0.77f, -0.1f},
                                 {0.05f, 0.75f, -0.26f},
                                 {-0.1f, 0.76f, 0.24f}};
      for (const glm::vec3& at : spots)
        Part(world, o, "Spot", Mesh::Sphere, at, {0.12f, 0.06f, 0.12f}, {1.f, 1.f, 0.96f, 1.f});
      return {0.4f, 0.4f};
    }
    case Shape::LilyPond: {
      // Still dark water with round pads and a pink flower, lying on the ground.
      Part(world, o, "Water", Mesh::Cylinder, {0, 0.01f, 0}, {2.4f, 0.02f, 1.7f},
           {0.16f, 0.3f, 0.28f, 1.f});
      // The pads are 0.02 thick and centred at 0.03, so they span 0.02 to 0.04 and rest on the
      // water, whose top is at 0.02.
      const glm::vec3 pads[] = {{-0.5f, 0.03f, 0.2f},
                                {0.45f, 0.03f, -0.25f},
                                {0.2f, 0.03f, 0.45f},
                                {-0.15f, 0.03f, -0.45f}};
      for (const glm::vec3& at : pads)
        Part(world, o, "LilyPad", Mesh::Cylinder, at, {0.55f, 0.02f, 0.5f},
             {0.35f, 0.66f, 0.22f, 1.f});
      // Shares x and z with the first entry of pads, so that the flower sits on that pad; move
      // both together.
      Part(world, o, "LilyFlower", Mesh::Sphere, {-0.5f, 0.1f, 0.2f}, {0.24f, 0.16f, 0.24f},
           {0.98f, 0.55f, 0.75f, 1.f});
      return {2.4f, 1.7f};
    }
    case Shape::GraveCross: {
      const glm::vec4 cross{0.72f, 0.7f, 0.76f, 1.f};
      Part(world, o, "Post", Mesh::Box, {0, 0.6f, 0}, {0.18f, 1.2f, 0.18f}, cross).castShadow =
          true;
      Part(world, o, "Bar", Mesh::Box, {0, 0.85f, 0}, {0.7f, 0.16f, 0.16f}, cross);
      Part(world, o, "Mound", Mesh::Sphere, {0, 0.f, -0.45f}, {0.7f, 0.3f, 1.0f},
           {0.3f, 0.26f, 0.22f, 1.f});
      return {0.6f, 0.6f};
    }
    case Shape::SnowPine:
      // A pine whose tiers carry snow: each green cone wears a white cone on its tip.
      Part(world, o, "Trunk", Mesh::Cylinder, {0, 0.3f, 0}, {0.25f, 0.6f, 0.25f}, bark);
      Part(world, o, "Lower", Mesh::Cone, {0, 1.1f, 0}, {1.4f, 1.3f, 1.4f},
           {0.1f, 0.3f, 0.24f, 1.f})
          .castShadow = true;
      // The snow cone's tip is at 1.36 + 0.4 = 1.76, just over the green one's 1.1 + 0.65 = 1.75.
      // It also widens faster towards its base (0.5 over 0.8 against 0.65 over 1.3... a half width
      // of 0.7), so it covers the green instead of vanishing inside it.
      Part(world, o, "LowerSnow", Mesh::Cone, {0, 1.36f, 0}, {1.0f, 0.8f, 1.0f},
           {0.96f, 0.98f, 1.f, 1.f});
      Part(world, o, "Upper", Mesh::Cone, {0, 1.9f, 0}, {0.9f, 1.0f, 0.9f},
           {0.12f, 0.34f, 0.27f, 1.f});
      Part(world, o, "UpperSnow", Mesh::Cone, {0, 2.12f, 0}, {0.6f, 0.56f, 0.6f},
           {0.96f, 0.98f, 1.f, 1.f});
      return {0.6f, 0.6f};
    case Shape::Snowman: {
      // Three balls of snow, coal eyes, a carrot nose and a black hat, its face towards -z (the
      // camera's side when it stands unturned).
      const glm::vec4 snow{0.97f, 0.98f, 1.f, 1.f};
      const glm::vec4 coal{0.1f, 0.1f, 0.12f, 1.f};
      // The balls overlap: this one reaches up to about 0.83 while the middle one begins at 0.69,
      // so no gap shows between them.
      Part(world, o, "Bottom", Mesh::Sphere, {0, 0.4f, 0}, glm::vec3(0.85f), snow).castShadow =
          true;
      Part(world, o, "Middle", Mesh::Sphere, {0, 1.0f, 0}, glm::vec3(0.62f), snow);
      Part(world, o, "Head", Mesh::Sphere, {0, 1.48f, 0}, glm::vec3(0.45f), snow);
      for (float side : {-1.f, 1.f})
        Part(world, o, "Eye", Mesh::Sphere, {side * 0.09f, 1.55f, -0.2f}, glm::vec3(0.07f), coal);
      // A turn of -90 degrees about x lays the cone down with its tip towards -z, the side the
      // eyes are on.
      Part(world, o, "Nose", Mesh::Cone, {0, 1.47f, -0.3f}, {0.08f, 0.25f, 0.08f},
           {0.98f, 0.5f, 0.12f, 1.f})
          .GetTransform()
          .SetLocalEulerAngles({-90.f, 0.f, 0.f});
      Part(world, o, "HatBrim", Mesh::Cylinder, {0, 1.68f, 0}, {0.5f, 0.04f, 0.5f}, coal);
      Part(world, o, "Hat", Mesh::Cylinder, {0, 1.84f, 0}, {0.32f, 0.3f, 0.32f}, coal);
      Part(world, o, "Scarf", Mesh::Cylinder, {0, 1.27f, 0}, {0.48f, 0.1f, 0.48f},
           {0.85f, 0.18f, 0.2f, 1.f});
      return {0.8f, 0.8f};
    }
    case Shape::Volcano:
      // A mountain far behind the field, its crater full of lava and a glowing stream down
      // its front: the volcano's land reads from across the field.
      Part(world, o, "Mountain", Mesh::Cone, {0, 2.f, 0}, {7.f, 4.f, 7.f},
           {0.22f, 0.15f, 0.14f, 1.f});
      Part(world, o, "Crater", Mesh::Cylinder, {0, 3.55f, 0}, {1.9f, 0.12f, 1.9f},
           {1.f, 0.5f, 0.1f, 1.f});
      Part(world, o, "Stream", Mesh::Box, {0, 2.3f, -1.35f}, {0.35f, 2.6f, 0.12f},
           {1.f, 0.42f, 0.08f, 1.f})
          .GetTransform()
          .SetLocalEulerAngles({-32.f, 0.f, 0.f});
      Part(world, o, "Smoke", Mesh::Sphere, {0, 4.6f, 0.3f}, {1.6f, 1.1f, 1.6f},
           {0.3f, 0.26f, 0.26f, 0.85f});
      return {6.f, 6.f};
  }
  // Reached only by a value that matches no case; it gets no parts but still a footprint of one
  // unit. Leaving out a default lets the compiler warn about an enumerator without a case.
  return {1.f, 1.f};
}

// Creates one item under the level's root. The shape is built for solid and loose items alike; a
// solid one must have a size other than zero, because the collider divides by it.
void BuildScenery(engine::World& world, engine::SceneObject& root, const SceneryItem& item) {
  engine::SceneObject& o = world.CreateObject("Scenery", &root.GetTransform());
  o.GetTransform().SetPosition(item.at);
  o.GetTransform().SetLocalEulerAngles({0.f, item.turn, 0.f});
  o.GetTransform().SetLocalScale(glm::vec3(item.size));
  // Scaled by hand because BuildShape answers for size 1. A pond of size 2 gives 2.4 x 1.7 times
  // 2, so 4.8 x 3.4.
  const glm::vec2 footprint = BuildShape(world, o, item.shape) * item.size;
  // Scenery that isn't solid stays a mere picture, with neither obstacle nor collider.
  if (!item.solid) return;
  o.SetLayer(GameLayers::Ground);
  auto& obstacle = o.AddComponent<engine::NavObstacle>();
  obstacle.shape = engine::NavObstacle::Shape::Box;
  obstacle.size = footprint;
  auto& box = o.AddComponent<engine::BoxCollider>();
  // The obstacle above takes the scaled footprint, while the collider's box is given in the
  // object's own space, where the scale applies again. Dividing by the size undoes the earlier
  // product: the pond of size 2 gets 2.4 x 1.7 here.
  box.size = {footprint.x / item.size, 1.2f, footprint.y / item.size};
  // Half of the height of 1.2, so that the box starts at the floor and not below it.
  box.center = {0.f, 0.6f, 0.f};
}

}  // namespace

engine::Template LevelTemplate(const std::string& name, std::shared_ptr<const LevelData> level,
                               float halfWidth, float halfDepth) {
  // The function may run long after this call has returned, so it captures the name and the shared
  // pointer by value; references to the parameters would dangle. The level must not be null, as it
  // is read without a check.
  return engine::Template(
      name, [name, level, halfWidth, halfDepth](engine::World& world) -> engine::SceneObject& {
        engine::SceneObject& root = world.CreateObject(name);
        auto& content = root.AddComponent<Level>();
        content.SkyColor = level->skyColor;

        // The level's ground lies over the base's plain floor: its top at the floor's height.
        const float w = 2.f * halfWidth;
        // Each slab is as deep as half of the floor. With a halfDepth of 20 the slabs are centred
        // at -10 and 10, cover -20 to 0 and 0 to 20, and meet on the middle line.
        const float d = halfDepth;
        struct Half {
          const char* name;
          float z;
          glm::vec4 color;
        };
        for (const Half& half : {Half{"GroundBaseSide", -d / 2.f, level->baseSideColor},
                                 Half{"GroundEnemySide", d / 2.f, level->enemySideColor}}) {
          Part(world, root, half.name, Mesh::Box, {0.f, -0.05f, half.z}, {w, 0.1f, d}, half.color);
        }
        const float nearEdge = -d - kLandBehindFloor, farEdge = d + kLandBeyondFloor;
        // Its top is at -0.1, exactly where the floor slabs end below, so the land never shows
        // through the floor. With a halfDepth of 20 it runs from -62 to 30: centre -16, depth 92.
        Part(world, root, "Land", Mesh::Box, {0.f, -0.15f, (nearEdge + farEdge) / 2.f},
             {6.f * w, 0.1f, farEdge - nearEdge}, level->surroundingsColor);
        for (const SceneryItem& item : level->scenery) BuildScenery(world, root, item);

        engine::SceneObject& points = world.CreateObject("SpawnPoints", &root.GetTransform());
        for (const glm::vec3& at : level->spawnPoints) {
          engine::SceneObject& point = world.CreateObject("SpawnPoint", &points.GetTransform());
          point.GetTransform().SetPosition(at);
          // Added in the order of the level's list, so an index into SpawnPoints matches the same
          // index in the data.
          content.SpawnPoints.emplace_back(&point);
        }
        return root;
      });
}

void RegisterLevelResources(engine::Resources& resources,
                            const std::shared_ptr<const GameContentData>& data) {
  // The data's list decides how many levels exist; an empty one registers nothing. Names count
  // from 1, so index 0 becomes "Levels/Level_1", while the root object is called just "Level_1".
  for (size_t n = 0; n < data->levels.size(); ++n) {
    const std::string name = "Levels/Level_" + std::to_string(n + 1);
    // Each template keeps the data alive for as long as it can be loaded.
    std::shared_ptr<const LevelData> level(data, &data->levels[n]);
    // The pointer passed on shares ownership of the whole content data although it points at a
    // single level inside it. The floor's measures are copied as numbers at this moment.
    resources.Register(name, LevelTemplate("Level_" + std::to_string(n + 1), level,
                                           data->base.halfWidth, data->base.halfDepth));
  }
}

}  // namespace content
