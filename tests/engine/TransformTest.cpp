#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/Runtime.h"

using namespace engine;

namespace {

// The world matrix composed afresh from the local values up the chain, with nothing kept.
glm::mat4 ComposedLocalToWorld(const Transform& t) {
  glm::mat4 local = glm::translate(glm::mat4(1.f), t.LocalPosition()) *
                    glm::mat4_cast(t.LocalRotation()) * glm::scale(glm::mat4(1.f), t.LocalScale());
  return t.Parent() ? ComposedLocalToWorld(*t.Parent()) * local : local;
}

glm::quat ComposedRotation(const Transform& t) {
  return t.Parent() ? ComposedRotation(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}

void ExpectWorldValuesFresh(const Transform& t, const std::string& what) {
  SCOPED_TRACE(what);
  const glm::mat4 expected = ComposedLocalToWorld(t);
  const glm::mat4 kept = t.LocalToWorld();
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(kept[c][r], expected[c][r], 1e-4f) << c << "," << r;
  const glm::vec3 p = t.Position();
  EXPECT_NEAR(p.x, expected[3].x, 1e-4f);
  EXPECT_NEAR(p.y, expected[3].y, 1e-4f);
  EXPECT_NEAR(p.z, expected[3].z, 1e-4f);
  // q and -q are the same rotation.
  EXPECT_NEAR(std::abs(glm::dot(t.Rotation(), ComposedRotation(t))), 1.f, 1e-4f);
}

// A grandparent, a parent and a child, each placed off the origin, turned and scaled.
class TransformChain : public ::testing::Test {
 protected:
  TransformChain()
      : top(world().CreateObject("top").GetTransform()),
        middle(world().CreateObject("middle", &top).GetTransform()),
        leaf(world().CreateObject("leaf", &middle).GetTransform()) {
    top.SetLocalPosition({1.f, 2.f, 3.f});
    top.SetLocalEulerAngles({0.f, 30.f, 0.f});
    middle.SetLocalPosition({0.f, 1.f, 2.f});
    middle.SetLocalScale({2.f, 2.f, 2.f});
    leaf.SetLocalPosition({0.5f, 0.f, 0.f});
    leaf.SetLocalEulerAngles({10.f, 0.f, 20.f});
  }
  World& world() { return rt.GetWorld(); }

  // Each way of changing the middle transform's own placement, to a value it did not have.
  struct Move {
    const char* name;
    std::function<void()> apply;
  };
  std::vector<Move> MovesOfTheMiddle() {
    return {
        {"local position",
         [this] {
           middle.SetLocalPosition({0.f, 1.5f, 2.f});
         }},
        {"local rotation",
         [this] {
           middle.SetLocalRotation(QuatFromEuler({0, 45, 0}));
         }},
        {"local scale",
         [this] {
           middle.SetLocalScale({1.f, 2.f, 2.f});
         }},
        {"euler angles",
         [this] {
           middle.SetLocalEulerAngles({0, 0, 30});
         }},
        {"world position",
         [this] {
           middle.SetPosition({4.f, 0.f, 0.f});
         }},
        {"world rotation",
         [this] {
           middle.SetRotation(QuatFromEuler({10, 0, 0}));
         }},
    };
  }

  Runtime rt;
  Transform& top;
  Transform& middle;
  Transform& leaf;
};

// Every way of changing a transform reaches the world values kept below it, however many
// times they were read before.
TEST_F(TransformChain, ChangesAboveReachTheKeptWorldValuesBelow) {
  struct Change {
    std::string name;
    std::function<void(Transform&)> apply;
    bool movesItsOwnOrigin;  // applied to the leaf itself: does its world position move?
  };
  const std::vector<Change> changes = {
      {"local position",
       [](Transform& t) {
         t.SetLocalPosition({4.f, -1.f, 0.5f});
       },
       true},
      {"local rotation",
       [](Transform& t) {
         t.SetLocalRotation(QuatFromEuler({0, 90, 0}));
       }},
      {"local scale",
       [](Transform& t) {
         t.SetLocalScale({1.f, 3.f, 0.5f});
       }},
      {"local euler angles",
       [](Transform& t) {
         t.SetLocalEulerAngles({45, 0, 0});
       }},
      {"world position",
       [](Transform& t) {
         t.SetPosition({-2.f, 0.f, 7.f});
       },
       true},
      {"world rotation",
       [](Transform& t) {
         t.SetRotation(QuatFromEuler({0, 0, 60}));
       }},
      {"world euler angles",
       [](Transform& t) {
         t.SetEulerAngles({0, 120, 0});
       }},
      {"rotate locally",
       [](Transform& t) {
         t.Rotate({0, 15, 0});
       }},
      {"rotate in the world",
       [](Transform& t) {
         t.Rotate({15, 0, 0}, true);
       }},
      {"look at",
       [](Transform& t) {
         t.LookAt({10.f, 0.f, -4.f});
       }},
  };
  for (Transform* changed : {&top, &middle, &leaf}) {
    for (const Change& change : changes) {
      const std::string what = change.name + " of " + changed->Object().Name();
      ExpectWorldValuesFresh(leaf, "before " + what);  // fills the kept values
      const glm::vec3 before = leaf.Position();
      change.apply(*changed);
      ExpectWorldValuesFresh(leaf, what);
      ExpectWorldValuesFresh(middle, what + ", the middle");
      if (changed != &leaf || change.movesItsOwnOrigin) {
        EXPECT_GT(glm::length(leaf.Position() - before), 1e-3f) << what;
      }
    }
  }
}

// A moved parent carries its child along, and the child's world position is read fresh.
TEST_F(TransformChain, MovingAParentMovesTheChild) {
  const glm::vec3 offset = leaf.Position() - middle.Position();
  top.SetPosition(top.Position() + glm::vec3(5.f, 0.f, 0.f));
  const glm::vec3 moved = leaf.Position() - middle.Position();
  EXPECT_NEAR(moved.x, offset.x, 1e-4f);
  EXPECT_NEAR(moved.z, offset.z, 1e-4f);
  ExpectWorldValuesFresh(leaf, "after the top moved");
}

// Re-parenting: the moved child follows its new parent, not the old one, whether it keeps its
// world placement or its local one.
TEST_F(TransformChain, ReparentedChildFollowsOnlyItsNewParent) {
  Transform& other = world().CreateObject("other").GetTransform();
  other.SetPosition({-10.f, 0.f, 0.f});
  for (bool worldPositionStays : {true, false}) {
    SCOPED_TRACE(worldPositionStays ? "world placement kept" : "local placement kept");
    leaf.SetParent(&middle);
    const glm::vec3 before = leaf.Position();
    leaf.SetParent(&other, worldPositionStays);
    ExpectWorldValuesFresh(leaf, "after the move");
    if (worldPositionStays) {
      EXPECT_NEAR(glm::length(leaf.Position() - before), 0.f, 1e-4f);
    } else {
      EXPECT_GT(glm::length(leaf.Position() - before), 1.f);
    }
    const glm::vec3 placed = leaf.Position();
    top.SetPosition({50.f, 0.f, 0.f});
    EXPECT_EQ(leaf.Position(), placed) << "the old parent still moves it";
    other.SetPosition(other.Position() + glm::vec3(0.f, 3.f, 0.f));
    EXPECT_NEAR(leaf.Position().y, placed.y + 3.f, 1e-4f);
    ExpectWorldValuesFresh(leaf, "after the new parent moved");
  }
  leaf.SetParent(nullptr);
  ExpectWorldValuesFresh(leaf, "at the root");
  other.SetPosition({0.f, 0.f, 0.f});
  ExpectWorldValuesFresh(leaf, "at the root after its old parent moved");
}

// A child made under a parent whose world values were already read sees the parent's
// placement, and so does a grandchild made below it.
TEST_F(TransformChain, ChildMadeUnderAReadParentStartsFromIt) {
  ExpectWorldValuesFresh(leaf, "read first");
  Transform& made = world().CreateObject("made", &leaf).GetTransform();
  ExpectWorldValuesFresh(made, "the new child");
  leaf.SetLocalPosition({0.f, 4.f, 0.f});
  ExpectWorldValuesFresh(made, "after its parent moved");
}

// The stamp of a world matrix changes with the matrix, below a change too, and only then:
// setting a value it already has, or moving away and back between two reads, keeps it.
TEST_F(TransformChain, TheMatrixStampChangesWhenTheMatrixDoes) {
  struct Stamps {
    uint64_t top, middle, leaf;
  };
  const auto stamps = [&] {
    return Stamps{top.MatrixStamp(), middle.MatrixStamp(), leaf.MatrixStamp()};
  };
  const Stamps first = stamps();
  EXPECT_NE(first.top, 0u);
  EXPECT_NE(first.top, first.middle);
  EXPECT_NE(first.middle, first.leaf);
  EXPECT_NE(first.top, first.leaf);

  middle.SetLocalPosition(middle.LocalPosition());
  middle.SetLocalRotation(middle.LocalRotation());
  middle.SetLocalScale(middle.LocalScale());
  const glm::vec3 at = top.LocalPosition();
  top.SetLocalPosition(at + glm::vec3(1.f, 0.f, 0.f));
  top.SetLocalPosition(at);
  const Stamps kept = stamps();
  EXPECT_EQ(kept.top, first.top);
  EXPECT_EQ(kept.middle, first.middle);
  EXPECT_EQ(kept.leaf, first.leaf);

  std::vector<Move> changes = MovesOfTheMiddle();
  changes.push_back({"a new parent", [&] { middle.SetParent(nullptr, false); }});
  for (const Move& change : changes) {
    SCOPED_TRACE(change.name);
    const Stamps was = stamps();
    change.apply();
    const Stamps now = stamps();
    EXPECT_EQ(now.top, was.top);
    EXPECT_NE(now.middle, was.middle);
    EXPECT_NE(now.leaf, was.leaf);
    EXPECT_NE(now.middle, now.leaf);
    ExpectWorldValuesFresh(leaf, change.name);
  }
}

// The local stamp follows the transform's own local values: it grows when one of them changes,
// whether set locally or through a world value, and stays when they are set to what they were
// or when only a parent moves (the world matrix changes, the local values do not).
TEST_F(TransformChain, TheLocalStampChangesWithTheLocalValuesOnly) {
  EXPECT_NE(top.LocalStamp(), middle.LocalStamp());
  EXPECT_NE(middle.LocalStamp(), leaf.LocalStamp());
  const uint64_t before = middle.LocalStamp();
  middle.SetLocalPosition(middle.LocalPosition());
  middle.SetLocalRotation(middle.LocalRotation());
  middle.SetLocalScale(middle.LocalScale());
  EXPECT_EQ(middle.LocalStamp(), before);

  std::vector<Move> changes = MovesOfTheMiddle();
  changes.push_back(
      {"a new parent, world placement kept", [&] { middle.SetParent(nullptr, true); }});
  for (const Move& change : changes) {
    SCOPED_TRACE(change.name);
    const uint64_t topWas = top.LocalStamp(), middleWas = middle.LocalStamp();
    const uint64_t leafWas = leaf.LocalStamp();
    const uint64_t leafMatrixWas = leaf.MatrixStamp();
    change.apply();
    EXPECT_GT(middle.LocalStamp(), middleWas);
    EXPECT_EQ(top.LocalStamp(), topWas);
    EXPECT_EQ(leaf.LocalStamp(), leafWas) << "only the world matrix of what lies below moves";
    EXPECT_NE(leaf.MatrixStamp(), leafMatrixWas);
  }
}

// The local matrix is translation * rotation * scale, and the world matrix is the parent's
// times it.
TEST_F(TransformChain, TheLocalMatrixPlacesInTheParentsSpace) {
  middle.SetLocalPosition({1.f, 2.f, 3.f});
  middle.SetLocalRotation(QuatFromEuler({20, 40, 60}));
  middle.SetLocalScale({2.f, 0.5f, 1.5f});
  const glm::mat4 expected = glm::translate(glm::mat4(1.f), middle.LocalPosition()) *
                             glm::mat4_cast(middle.LocalRotation()) *
                             glm::scale(glm::mat4(1.f), middle.LocalScale());
  const glm::mat4 local = middle.LocalMatrix();
  const glm::mat4 world = top.LocalToWorld() * local;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      EXPECT_NEAR(local[c][r], expected[c][r], 1e-5f);
      EXPECT_NEAR(middle.LocalToWorld()[c][r], world[c][r], 1e-4f);
    }
}

}  // namespace
