/*
 * Checks the physics queries in three ways: overlap calls against brute force versions, line casts
 * against themselves at other cell sizes, and small scenes whose answers are worked out by hand.
 * The random tests share a fixture that builds its field from a seeded generator and then draws
 * the queries from that same generator, so one more draw while building changes every later query
 * too. Queries run straight after a transform sync, without a frame in between.
 */
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/math/Random.h"
#include "tests/engine/PhysicsFixture.h"

namespace physics_test {
namespace {

using PhysicsQueryTest = PhysicsFixture;

// Comparing ids keeps the order significant and makes a failed comparison print numbers rather
// than addresses.
std::vector<uint64_t> Ids(const std::vector<Collider*>& colliders) {
  std::vector<uint64_t> ids;
  for (const Collider* c : colliders) ids.push_back(c->Id());
  return ids;
}

// A field of spheres, turned boxes and capsules on four layers, some of them triggers, a few
// large enough to skip the grid's cells; some are destroyed and replaced so that storage order
// and creation order differ.
class RandomField : public PhysicsFixture {
 protected:
  static constexpr int kLayers[4] = {0, kGround, kItems, kUnits};

  void SetUp() override {
    for (int i = 0; i < 400; ++i) Add(i);
    // Indices 0, 7, up to 399 go, 58 in all, which leaves 402 objects after the second batch.
    // Their pointers stay in the list, so it must not be walked as if every entry were alive.
    for (int i = 0; i < 400; i += 7) W().Destroy(*objects[static_cast<size_t>(i)]);
    for (int i = 400; i < 460; ++i) Add(i);
    // The turns are set after each collider is made and no frame runs here, so they have to be
    // synced before the first query.
    P().SyncTransforms();
  }

  void Add(int i) {
    const glm::vec3 p{random.Range(-30.f, 30.f), random.Range(-2.f, 2.f),
                      random.Range(-30.f, 30.f)};
    const int layer = kLayers[random.Range(0, 3)];
    const bool trigger = random.Value() < 0.25f;
    // Every fiftieth index is large, ten in all; 0 and 350 are also multiples of seven and get
    // destroyed, so eight large ones remain.
    const float size = i % 50 == 0 ? random.Range(8.f, 20.f) : random.Range(0.1f, 1.5f);
    const std::string name = "c" + std::to_string(i);
    SceneObject* o = nullptr;
    switch (random.Range(0, 2)) {
      case 0:
        o = &Sphere(name, p, size * 0.5f, layer, trigger);
        break;
      case 1:
        o = &Box(name, p, {size, random.Range(0.1f, 2.f), random.Range(0.1f, 2.f)}, layer, trigger);
        o->GetTransform().SetEulerAngles(
            {random.Range(0.f, 90.f), random.Range(0.f, 360.f), random.Range(0.f, 90.f)});
        break;
      default:
        // The height is five times the radius, so a straight part is left between the round ends:
        // size 1 gives radius 0.3, height 1.5 and 0.9 of straight side.
        o = &Capsule(name, p, size * 0.3f, size * 1.5f, layer, trigger);
        o->GetTransform().SetEulerAngles({random.Range(0.f, 90.f), 0.f, 0.f});
        break;
    }
    objects.push_back(o);
  }

  // Takes one draw per layer whatever the outcome. The mask can come out as 0, and a query with it
  // must find nothing.
  LayerMask RandomMask() {
    LayerMask mask = 0;
    for (int layer : kLayers)
      if (random.Value() < 0.5f) mask |= Layers::Bit(layer);
    return mask;
  }

  Random random{20240607};
  std::vector<SceneObject*> objects;
};

TEST_F(RandomField, OverlapQueriesMatchBruteForceInIdOrder) {
  // Both lists carry over from query to query, so a call that appended instead of replacing would
  // upset the id order checked below.
  std::vector<Collider*> grid, brute;
  int nonEmpty = 0;
  for (int q = 0; q < 300; ++q) {
    // Centres reach a little past the field on each axis, so its edge and the empty space beyond
    // are asked about as well.
    const glm::vec3 c{random.Range(-32.f, 32.f), random.Range(-3.f, 3.f),
                      random.Range(-32.f, 32.f)};
    const LayerMask mask = RandomMask();
    const bool triggers = random.Value() < 0.5f;
    if (q % 2 == 0) {
      // The radius may be as small as 0, which asks about a single point.
      const float r = random.Range(0.f, 6.f);
      P().OverlapSphere(c, r, mask, grid, triggers);
      P().OverlapSphereBruteForce(c, r, mask, brute, triggers);
    } else {
      const glm::vec3 half{random.Range(0.1f, 5.f), random.Range(0.1f, 3.f),
                           random.Range(0.1f, 5.f)};
      const glm::quat rot = glm::quat(glm::radians(glm::vec3(0.f, random.Range(0.f, 360.f), 0.f)));
      P().OverlapBox(c, half, rot, mask, grid, triggers);
      P().OverlapBoxBruteForce(c, half, rot, mask, brute, triggers);
    }
    ASSERT_EQ(Ids(grid), Ids(brute)) << "query " << q;
    // Equal lists could still share a mistake, so the rules are checked on their own. Strictly
    // rising ids also rule out a collider listed twice, as one lying in several cells might be.
    for (size_t i = 0; i < grid.size(); ++i) {
      if (i > 0) {
        EXPECT_LT(grid[i - 1]->Id(), grid[i]->Id());
      }
      EXPECT_NE(mask & Layers::Bit(grid[i]->Layer()), 0u);
      if (!triggers) {
        EXPECT_FALSE(grid[i]->isTrigger);
      }
    }
    nonEmpty += grid.empty() ? 0 : 1;
  }
  EXPECT_GT(nonEmpty, 100);  // the comparison is not between empty lists
}

// The grid's cell walk must find the same first hit as one cell holding everything.
TEST_F(RandomField, LineCastsAgreeAcrossCellSizes) {
  struct Cast {
    glm::vec3 from, to;
    LayerMask mask;
    bool hit;
    RaycastHit result;
  };
  std::vector<Cast> casts;
  for (int i = 0; i < 200; ++i) {
    Cast c;
    c.from = {random.Range(-35.f, 35.f), random.Range(-3.f, 3.f), random.Range(-35.f, 35.f)};
    c.to = {random.Range(-35.f, 35.f), random.Range(-3.f, 3.f), random.Range(-35.f, 35.f)};
    c.mask = RandomMask();
    // The answer at the fixture's own cell size becomes the reference for the sizes tried below.
    c.hit = P().Linecast(c.from, c.to, c.mask, c.result);
    casts.push_back(c);
  }
  int hits = 0;
  for (float cell : {0.5f, 7.f, 500.f}) {
    // No transform sync follows, so changing the size must by itself leave the colliders findable.
    P().SetCellSize(cell);
    for (const Cast& c : casts) {
      RaycastHit h;
      ASSERT_EQ(P().Linecast(c.from, c.to, c.mask, h), c.hit) << cell;
      if (!c.hit) continue;
      ++hits;
      EXPECT_EQ(h.collider, c.result.collider) << cell;
      EXPECT_NEAR(h.distance, c.result.distance, 1e-4f);
    }
  }
  // Hits are summed over three sizes that each agree with the reference, so this needs at least 51
  // of the 200 casts to hit.
  EXPECT_GT(hits, 150);
}

// Boxes that a sphere only reaches within their bounds, not their shape, are not returned.
TEST_F(PhysicsQueryTest, OverlapTestsTheShapeNotItsBounds) {
  // Turned by 45 degrees, the cube covers |x| + |z| up to 1.414. The point (1.2, 1.2) is about
  // 0.70 from its face, beyond the 0.2 radius, yet within the bounds.
  SceneObject& diamond = Box("diamond", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f});
  diamond.GetTransform().SetEulerAngles({0.f, 45.f, 0.f});
  Capsule("pole", {5.f, 0.f, 0.f}, 0.5f, 4.f);
  P().SyncTransforms();
  std::vector<Collider*> found;
  // Near the corner of its world bounds (1.414 out along x and z) but outside the turned box.
  EXPECT_EQ(P().OverlapSphere({1.2f, 0.f, 1.2f}, 0.2f, Layers::kAll, found), 0);
  // Just reaching its corner counts.
  EXPECT_EQ(P().OverlapSphere({1.414f + 0.5f, 0.f, 0.f}, 0.5f, Layers::kAll, found), 1);
  // The capsule reaches 2 up; a box just above its end misses, one on its side hits.
  EXPECT_EQ(
      P().OverlapBox({5.f, 2.2f, 0.f}, glm::vec3(0.1f), glm::quat(1, 0, 0, 0), Layers::kAll, found),
      0);
  // The box starts at x = 5.45 and the capsule's side is at 5.5, so they overlap by 0.05.
  EXPECT_EQ(P().OverlapBox({5.55f, 1.f, 0.f}, glm::vec3(0.1f), glm::quat(1, 0, 0, 0), Layers::kAll,
                           found),
            1);
}

TEST_F(PhysicsQueryTest, LineCastHitsTheNearestSurfaceWithItsPoint) {
  // Made far to near, so creation order would pick the wrong one.
  SceneObject& far = Box("far", {8.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, kGround);
  SceneObject& near = Sphere("near", {5.f, 0.f, 0.f}, 1.f, kUnits);
  SceneObject& zone = Sphere("zone", {2.f, 0.f, 0.f}, 0.5f, kGround, true);
  P().SetFloorHeight(-1.f, kGround);
  P().SyncTransforms();

  struct Case {
    const char* name;
    glm::vec3 from, to;
    LayerMask mask;
    bool triggers;
    // The floor has no collider, so its hit is told by a null collider together with the floor's
    // layer.
    SceneObject* expected;  // null: the floor
    glm::vec3 point, normal;
  };
  // Along x the zone spans 1.5 to 2.5, the near sphere 4 to 6 and the far box 7.5 to 8.5; the
  // expected points are the faces met first.
  const Case cases[] = {
      {"nearestWins", {0, 0, 0}, {10, 0, 0}, Layers::kAll, false, &near, {4, 0, 0}, {-1, 0, 0}},
      {"triggersOnRequest",
       {0, 0, 0},
       {10, 0, 0},
       Layers::kAll,
       true,
       &zone,
       {1.5f, 0, 0},
       {-1, 0, 0}},
      {"maskSkipsNearer",
       {0, 0, 0},
       {10, 0, 0},
       Layers::Mask({"Ground"}),
       false,
       &far,
       {7.5f, 0, 0},
       {-1, 0, 0}},
      {"startInsideIsNoHit",
       {5, 0, 0},
       {10, 0, 0},
       Layers::kAll,
       false,
       &far,
       {7.5f, 0, 0},
       {-1, 0, 0}},
      {"fromBehind",
       {12, 0.2f, 0},
       {0, 0.2f, 0},
       Layers::kAll,
       false,
       &far,
       {8.5f, 0.2f, 0},
       {1, 0, 0}},
      {"floor", {0, 3, 0}, {0, -3, 0}, Layers::kAll, false, nullptr, {0, -1, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(P().Linecast(c.from, c.to, c.mask, hit, c.triggers)) << c.name;
    EXPECT_EQ(hit.collider, c.expected ? c.expected->GetComponent<Collider>() : nullptr) << c.name;
    EXPECT_NEAR(glm::distance(hit.point, c.point), 0.f, 1e-4f) << c.name;
    EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.f, 1e-4f) << c.name;
    EXPECT_NEAR(hit.distance, glm::distance(c.from, c.point), 1e-4f) << c.name;
    EXPECT_EQ(hit.layer, c.expected ? c.expected->Layer() : kGround) << c.name;
  }
  RaycastHit hit;
  // The cast ends 0.5 before the near sphere; it does cross the zone, which is left out because
  // triggers are off.
  EXPECT_FALSE(P().Linecast({0, 0, 0}, {3.5f, 0, 0}, Layers::kAll, hit, false));  // too short
  EXPECT_FALSE(P().Linecast({0, 0, 0}, {10, 0, 0}, Layers::Bit(kItems), hit));
  // The direction is not of unit length, yet the distance must come back as 4 world units, not as
  // 0.2 of the direction.
  ASSERT_TRUE(P().Raycast({0, 0, 0}, {20, 0, 0}, 100.f, Layers::kAll, hit, false));
  EXPECT_EQ(hit.collider, near.GetComponent<Collider>());
  EXPECT_FLOAT_EQ(hit.distance, 4.f);
}

// Queries reuse the caller's list: once it has grown, asking again allocates nothing.
TEST_F(RandomField, WarmQueriesKeepTheirBuffer) {
  std::vector<Collider*> found;
  P().OverlapSphere({0, 0, 0}, 40.f, Layers::kAll, found);
  const size_t capacity = found.capacity();
  // The address is kept as well, since a new buffer of equal capacity would pass the capacity
  // check alone.
  Collider* const* data = found.data();
  ASSERT_GT(found.size(), 100u);
  for (int q = 0; q < 100; ++q) {
    const glm::vec3 c{random.Range(-30.f, 30.f), 0.f, random.Range(-30.f, 30.f)};
    P().OverlapSphere(c, random.Range(0.5f, 8.f), RandomMask(), found);
    P().OverlapBox(c, glm::vec3(3.f), glm::quat(1, 0, 0, 0), Layers::kAll, found);
    EXPECT_EQ(found.capacity(), capacity);
    EXPECT_EQ(found.data(), data);
  }
}

}  // namespace
}  // namespace physics_test
