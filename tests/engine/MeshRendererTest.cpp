#include <gtest/gtest.h>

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
  const glm::vec3 centre = r.MeshToWorld() * glm::vec4(0, 0, 0, 1);
  EXPECT_NEAR(centre.x, 12.f, 1e-5f);  // local +z turned to world +x, times the object's scale
  EXPECT_NEAR(centre.y, 1.f, 1e-5f);
  const glm::vec3 tip = r.MeshToWorld() * glm::vec4(0, 0, 0.5f, 1);
  EXPECT_NEAR(tip.x, 15.f, 1e-5f);
  EXPECT_TRUE(r.IsDrawn());
  r.visible = false;
  EXPECT_FALSE(r.IsDrawn());
  r.materials.clear();
  EXPECT_EQ(r.MainMaterial(), Material{});
}

}  // namespace
