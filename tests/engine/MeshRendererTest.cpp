/*
 * Checks where a MeshRenderer places its mesh in the world and how large its world bounds are.
 * Both combine the renderer's own offset and scale with the transform of its object and of that
 * object's parents. The expected numbers are worked out by hand from unit shapes, and compared
 * with a small tolerance because rotations bring rounding.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Runtime.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

TEST(MeshRenderer, MeshToWorldAppliesOffsetAndScaleInTheObjectsSpace) {
  Runtime rt;
  SceneObject& o = rt.GetWorld().CreateObject("crate");
  o.GetTransform().SetPosition({10, 0, 0});
  o.GetTransform().SetEulerAngles({0, 90, 0});
  o.GetTransform().SetLocalScale(glm::vec3(2.f));
  MeshRenderer& r = o.AddComponent<MeshRenderer>();
  r.offset = {0, 0.5f, 1};
  r.scale = {1, 1, 3};
  // The offset (0, 0.5, 1) doubled is (0, 1, 2), turned 90 degrees about y is (2, 1, 0), and moved
  // by the object's position is (12, 1, 0).
  const glm::vec3 centre = r.MeshToWorld() * glm::vec4(0, 0, 0, 1);
  EXPECT_NEAR(centre.x, 12.f, 1e-5f);  // local +z turned to world +x, times the object's scale
  EXPECT_NEAR(centre.y, 1.f, 1e-5f);
  // The renderer's scale of 3 acts before its offset: z is 0.5 * 3 + 1 = 2.5, doubled to 5 by the
  // object, hence x = 10 + 5.
  const glm::vec3 tip = r.MeshToWorld() * glm::vec4(0, 0, 0.5f, 1);
  EXPECT_NEAR(tip.x, 15.f, 1e-5f);
  EXPECT_TRUE(r.IsDrawn());
  r.visible = false;
  EXPECT_FALSE(r.IsDrawn());
  r.materials.clear();
  // With no materials left, the main one is a default Material rather than a read past the end.
  EXPECT_EQ(r.MainMaterial(), Material{});
}

}  // namespace

namespace {

struct BoundsCase {
  const char* name;
  MeshRenderer::Mesh mesh;
  glm::vec3 euler;
  glm::vec3 scale;
  glm::vec3 half;  // expected world half extents around the object at (1, 2, 3)
};

TEST(MeshRenderer, WorldBoundsFollowTheShapeScaleAndRotation) {
  const float diag = std::sqrt(0.5f);  // half the diagonal of a unit square
  // At scale 1 a capsule is 2 high, while a box and a cylinder are 1 high, so the cylinder scaled
  // to 0.1 has a half height of 0.05. A box turned 45 degrees reaches its half diagonal, about
  // 0.707, along x and z.
  const BoundsCase cases[] = {
      {"upright capsule is two high",
       MeshRenderer::Mesh::Capsule,
       {0, 0, 0},
       {1, 1, 1},
       {0.5f, 1.f, 0.5f}},
      {"lying capsule is two long",
       MeshRenderer::Mesh::Capsule,
       {0, 0, 90},
       {1, 1, 1},
       {1.f, 0.5f, 0.5f}},
      {"turned box widens", MeshRenderer::Mesh::Box, {0, 45, 0}, {1, 1, 1}, {diag, 0.5f, diag}},
      {"flat cylinder", MeshRenderer::Mesh::Cylinder, {0, 0, 0}, {4, 0.1f, 2}, {2.f, 0.05f, 1.f}},
  };
  for (const BoundsCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new runtime for each case keeps the shapes from sharing a world.
    Runtime rt;
    SceneObject& o = rt.GetWorld().CreateObject("shape");
    o.GetTransform().SetPosition({1, 2, 3});
    o.GetTransform().SetEulerAngles(c.euler);
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.mesh = c.mesh;
    r.scale = c.scale;
    const Bounds b = r.WorldBounds();
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(b.Center()[i], glm::vec3(1, 2, 3)[i], 1e-5f) << "axis " << i;
      EXPECT_NEAR(b.Size()[i] * 0.5f, c.half[i], 1e-5f) << "axis " << i;
    }
  }
}

TEST(MeshRenderer, WorldBoundsIncludeTheOffsetAndTheParentsScale) {
  Runtime rt;
  SceneObject& parent = rt.GetWorld().CreateObject("figure");
  parent.GetTransform().SetLocalScale(glm::vec3(2.f));
  SceneObject& body = rt.GetWorld().CreateObject("body", &parent.GetTransform());
  MeshRenderer& r = body.AddComponent<MeshRenderer>();
  r.mesh = MeshRenderer::Mesh::Sphere;
  r.offset = {0, 1, 0};
  // The parent's scale also doubles the sphere's radius, from 0.5 to 1.
  const Bounds b = r.WorldBounds();
  EXPECT_NEAR(b.min.y, 1.f, 1e-5f);  // centre at 2 (offset times the parent's scale), radius 1
  EXPECT_NEAR(b.max.y, 3.f, 1e-5f);
  EXPECT_NEAR(b.max.x, 1.f, 1e-5f);
}

}  // namespace
