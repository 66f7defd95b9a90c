#include "render/MeshData.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace render {
namespace {

using Mesh = engine::MeshRenderer::Mesh;

constexpr float kPi = 3.14159265358979f;
// Few enough sides to read as low-poly, enough that round things still look round on a phone.
constexpr int kSides = 12;

// A quad a-b-c-d counter-clockwise from outside, as one flat face: both triangles share the
// quad's normal, so the face does not crease along its diagonal.
void AddQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
  const glm::vec3 n = glm::cross(c - a, d - b);
  const float len = glm::length(n);
  if (len < 1e-7f) return;
  const glm::vec3 normal = n / len;
  const auto base = static_cast<uint16_t>(m.vertices.size());
  for (glm::vec3 p : {a, b, c, d}) m.vertices.push_back({p, normal});
  if (glm::length(b - a) < 1e-6f || glm::length(c - b) < 1e-6f) {
    m.indices.insert(m.indices.end(), {base, uint16_t(base + 2), uint16_t(base + 3)});
  } else if (glm::length(d - c) < 1e-6f || glm::length(a - d) < 1e-6f) {
    m.indices.insert(m.indices.end(), {base, uint16_t(base + 1), uint16_t(base + 2)});
  } else {
    m.indices.insert(m.indices.end(), {base, uint16_t(base + 1), uint16_t(base + 2), base,
                                       uint16_t(base + 2), uint16_t(base + 3)});
  }
}

// Turns a profile (radius, height) from the bottom to the top about the y axis. Consecutive
// profile points make one ring of flat faces; a point of radius 0 closes the shape there.
MeshData Lathe(const std::vector<glm::vec2>& profile) {
  MeshData m;
  auto at = [](glm::vec2 p, int side) {
    const float angle = 2.f * kPi * float(side % kSides) / float(kSides);
    return glm::vec3(p.x * std::cos(angle), p.y, p.x * std::sin(angle));
  };
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    for (int s = 0; s < kSides; ++s) {
      const glm::vec3 a = at(profile[i], s);
      const glm::vec3 b = at(profile[i], s + 1);
      const glm::vec3 c = at(profile[i + 1], s + 1);
      const glm::vec3 d = at(profile[i + 1], s);
      // Angles grow from +x towards +z, which seen from outside runs clockwise: reverse.
      AddQuad(m, b, a, d, c);
    }
  }
  return m;
}

MeshData Box() {
  MeshData m;
  const float h = 0.5f;
  // Each face: its normal axis and two in-plane axes whose cross product is the normal.
  const glm::vec3 axes[6][3] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& f : axes) {
    const glm::vec3 c = f[0] * h, u = f[1] * h, v = f[2] * h;
    AddQuad(m, c - u - v, c + u - v, c + u + v, c - u + v);
  }
  return m;
}

// A half circle of the given radius about height `centre`, from angle `from` to `to` (radians,
// 0 at the equator, positive up), in `steps` steps.
void AddArc(std::vector<glm::vec2>& profile, float radius, float centre, float from, float to,
            int steps) {
  for (int i = 0; i <= steps; ++i) {
    const float a = from + (to - from) * float(i) / float(steps);
    profile.push_back({radius * std::cos(a), centre + radius * std::sin(a)});
  }
}

}  // namespace

MeshData BuildMesh(Mesh mesh) {
  std::vector<glm::vec2> profile;
  switch (mesh) {
    case Mesh::Box:
      return Box();
    case Mesh::Sphere:
      AddArc(profile, 0.5f, 0.f, -kPi / 2, kPi / 2, 8);
      break;
    case Mesh::Capsule:
      AddArc(profile, 0.5f, -0.5f, -kPi / 2, 0.f, 4);
      AddArc(profile, 0.5f, 0.5f, 0.f, kPi / 2, 4);
      break;
    case Mesh::Cylinder:
      profile = {{0.f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0.f, 0.5f}};
      break;
    case Mesh::Cone:
      profile = {{0.f, -0.5f}, {0.5f, -0.5f}, {0.f, 0.5f}};
      break;
  }
  return Lathe(profile);
}

}  // namespace render
