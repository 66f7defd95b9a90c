#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "render/MeshData.h"

using engine::MeshRenderer;
using render::BuildMesh;
using render::MeshData;

namespace {

struct ShapeCase {
  const char* name;
  MeshRenderer::Mesh mesh;
  float volume;  // of the smooth shape the low-poly one approximates
};

constexpr float kPi = 3.14159265f;

TEST(MeshData, EveryShapeIsAClosedOutwardFacingSolidOfItsDocumentedSize) {
  const ShapeCase cases[] = {
      {"box", MeshRenderer::Mesh::Box, 1.f},
      {"sphere", MeshRenderer::Mesh::Sphere, 4.f / 3.f * kPi * 0.125f},
      {"capsule", MeshRenderer::Mesh::Capsule, 4.f / 3.f * kPi * 0.125f + kPi * 0.25f},
      {"cylinder", MeshRenderer::Mesh::Cylinder, kPi * 0.25f},
      {"cone", MeshRenderer::Mesh::Cone, kPi * 0.25f / 3.f},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshData m = BuildMesh(c.mesh);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    const glm::vec3 half = MeshRenderer::HalfExtents(c.mesh);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : m.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
    }
    for (int axis = 0; axis < 3; ++axis) {
      // Round shapes touch their box only at a few points; low-poly ones may fall just short.
      EXPECT_NEAR(hi[axis], half[axis], 0.02f) << "axis " << axis;
      EXPECT_NEAR(lo[axis], -half[axis], 0.02f) << "axis " << axis;
    }

    float volume = 0.f;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      ASSERT_LT(m.indices[t + 2], m.vertices.size());
      const auto& a = m.vertices[m.indices[t]];
      const auto& b = m.vertices[m.indices[t + 1]];
      const auto& d = m.vertices[m.indices[t + 2]];
      const glm::vec3 wound = glm::cross(b.position - a.position, d.position - a.position);
      // The winding (what culling sees) agrees with the stored normal...
      EXPECT_GT(glm::dot(wound, a.normal), 0.f) << "triangle " << t / 3;
      // ...and, the shapes being convex around the origin, both point away from the middle.
      const glm::vec3 centre = (a.position + b.position + d.position) / 3.f;
      EXPECT_GT(glm::dot(a.normal, centre), 0.f) << "triangle " << t / 3;
      volume += glm::dot(a.position, glm::cross(b.position, d.position)) / 6.f;
    }
    // A positive volume close to the smooth shape's means no face is missing or turned in.
    EXPECT_GT(volume, c.volume * 0.88f);
    EXPECT_LE(volume, c.volume * 1.001f);
  }
}

TEST(MeshData, RoundShapesStayLowPoly) {
  for (auto mesh : {MeshRenderer::Mesh::Sphere, MeshRenderer::Mesh::Capsule}) {
    const MeshData m = BuildMesh(mesh);
    EXPECT_LT(m.indices.size() / 3, 400u);
    EXPECT_GT(m.indices.size() / 3, 60u);
  }
}

}  // namespace
