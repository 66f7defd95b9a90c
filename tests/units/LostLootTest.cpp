/*
 * Checks that dropping an inventory's money leaves a LostLoot marker with a pointer towards it,
 * and that both go once the pickups are gone. LostLootTest goes through DieWith, which fills the
 * inventory, drops it and hands back the new marker; the tests then take or destroy pickups and
 * watch the marker and the shared list of pointers. TargetPointerTest needs no loot: it shows one
 * pointer on a bare object, moves that object, runs a frame and reads the pointer's angle, screen
 * position and colour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "tests/units/UnitsFixture.h"

using namespace units_test;

namespace {

class LostLootTest : public UnitsFixture {
 protected:
  std::unique_ptr<UnitInventory> inv;

  void SetUp() override {
    Build();
    inv = std::make_unique<UnitInventory>(400, holder, true);
  }
  void TearDown() override { inv.reset(); }

  // The hero dies at `at` carrying `count` money items; returns the marker, if one was made.
  LostLoot* DieWith(glm::vec3 at, int count, std::vector<Collectable*>* dropped = nullptr) {
    hero->GetTransform().SetPosition(at);
    inv->Add(ItemType::Money, count);
    // The pickups have to be noted while the inventory still lists them, so this comes before
    // DropContent.
    if (dropped) {
      for (const auto& item : inv->Items()) dropped->push_back(item->GetComponent<Collectable>());
    }
    // Markers of earlier deaths may still be around, so the new one is found by comparing the
    // world before and after the drop. On a second death before holds {a} and after holds a and b,
    // so b is returned.
    std::vector<LostLoot*> before;
    W().FindObjectsOfType(before);
    inv->DropContent();
    std::vector<LostLoot*> after;
    W().FindObjectsOfType(after);
    for (LostLoot* l : after) {
      if (std::find(before.begin(), before.end(), l) == before.end()) return l;
    }
    return nullptr;
  }
};

}  // namespace

TEST_F(LostLootTest, TheMarkerKeepsItsPointerUntilTheHeroHasTakenBackEveryPickup) {
  TestCollector& collector = Collector(inv.get());
  std::vector<Collectable*> dropped;
  LostLoot* loot = DieWith({2.f, 0.f, 3.f}, 3, &dropped);
  ASSERT_NE(loot, nullptr);
  // The reference turns false once the object is destroyed, whereas the raw loot pointer would
  // dangle and could not be tested.
  const engine::ObjectRef marker = &loot->Object();
  TargetPointer& pointer = *pointers[0];
  EXPECT_TRUE(pointer.Object().ActiveSelf());
  EXPECT_EQ(pointer.Target(), &loot->Object());

  // Revived at the start, the hero walks back once the pickups may be taken.
  hero->GetTransform().SetPosition({-10.f, 0.f, -10.f});
  // The condition is never true, so this runs the full 3.1 s. The hero is parked far from the
  // pickups meanwhile and cannot take them early.
  TickUntil([] { return false; }, 3.1);
  ASSERT_TRUE(marker);
  auto left = [&] {
    return std::count_if(dropped.begin(), dropped.end(),
                         [](Collectable* c) { return !c->IsCollected(); });
  };
  while (left() > 0) {
    auto next = std::find_if(dropped.begin(), dropped.end(),
                             [](Collectable* c) { return !c->IsCollected(); });
    // Multiplying by (1, 0, 1) drops the height, so the hero stands on the floor beneath the
    // pickup instead of being lifted to it.
    hero->GetTransform().SetPosition((*next)->GetTransform().Position() * glm::vec3(1, 0, 1));
    Frames(2);
    ASSERT_TRUE((*next)->IsCollected());
    // Once the last pickup is taken the marker may go at any moment, so it is only required to
    // exist while something is left; its removal is checked one frame after the loop.
    if (left() > 0) {
      EXPECT_TRUE(marker) << "pickups are still out there";
      EXPECT_TRUE(pointer.Object().ActiveSelf());
    }
  }
  Frames(1);
  EXPECT_FALSE(marker);
  EXPECT_FALSE(pointer.Object().ActiveSelf()) << "the pointer is free again";
  EXPECT_EQ(pointer.Target(), nullptr);
  EXPECT_EQ(inv->Count(), 3);
  EXPECT_EQ(Money(), 3);
  (void)collector;
}

TEST_F(LostLootTest, SeveralMarkersShareThePointersAndAFreedPointerServesTheNextDeath) {
  std::vector<Collectable*> first, second;
  LostLoot* a = DieWith({5.f, 0.f, 0.f}, 2, &first);
  LostLoot* b = DieWith({-5.f, 0.f, 0.f}, 2, &second);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->Pointer(), pointers[0]);
  EXPECT_EQ(b->Pointer(), pointers[1]);
  const engine::ObjectRef markerA = &a->Object();

  // Collect is called directly, so neither the hero's position nor the wait before pickups may be
  // taken matters here. The list shrinks at once, without a frame in between.
  first[0]->Collect();
  EXPECT_EQ(a->Loot().size(), 1u);
  EXPECT_EQ(b->Loot().size(), 2u) << "another marker's pickups are untouched";
  first[1]->Collect();
  Frames(1);
  EXPECT_FALSE(markerA);
  EXPECT_FALSE(pointers[0]->Object().ActiveSelf());
  EXPECT_EQ(b->Loot().size(), 2u);

  LostLoot* c = DieWith({0.f, 0.f, 8.f}, 1);
  ASSERT_NE(c, nullptr);
  // The freed pointer 0 is chosen again, ahead of pointer 2, which has not been used yet.
  EXPECT_EQ(c->Pointer(), pointers[0]);
  EXPECT_FALSE(pointers[2]->Object().ActiveSelf());
}

TEST_F(LostLootTest, APickupThatIsDestroyedInsteadOfTakenDoesNotKeepTheMarkerForEver) {
  std::vector<Collectable*> dropped;
  LostLoot* loot = DieWith({1.f, 0.f, 1.f}, 2, &dropped);
  ASSERT_NE(loot, nullptr);
  const engine::ObjectRef marker = &loot->Object();
  // One pickup is destroyed and the other collected, so the marker can only go if a destroyed
  // pickup no longer counts as outstanding.
  W().Destroy(dropped[0]->Object());
  dropped[1]->Collect();
  Frames(1);
  EXPECT_FALSE(marker);
  EXPECT_FALSE(pointers[0]->Object().ActiveSelf());
}

namespace {

// The pointer of a marker seen by a camera at the origin looking along +z, with the hero in the
// middle of the 1080 x 1920 screen, 10 units ahead.
class TargetPointerTest : public UnitsFixture {
 protected:
  engine::SceneObject* target = nullptr;
  TargetPointer* pointer = nullptr;

  void SetUp() override {
    Build();
    hero->GetTransform().SetPosition({0.f, 0.f, 10.f});
    target = &W().CreateObject("Marker");
    pointer = pointers[0];
    pointer->Show(target->GetTransform());
  }
  // The frame lets the pointer follow the move; Turn, At and Colour read stale values without it.
  void Place(glm::vec3 at) {
    target->GetTransform().SetPosition(at);
    Frames(1);
  }
  // Brings the angle into 0..360 so that equal directions compare equal: -90 becomes 270, and 90
  // becomes 450 and then 90 again.
  float Turn() const {
    const float z = pointer->GetTransform().LocalEulerAngles().z;
    return std::fmod(z + 360.f, 360.f);
  }
  glm::vec2 At() const { return pointer->_pointerRectTransform->ScreenPosition(); }
  glm::vec4 Colour() const { return pointer->_arrow->color; }
};

constexpr glm::vec4 kClear{0.f};
constexpr glm::vec4 kRed{1.f, 0.f, 0.f, 1.f};

}  // namespace

TEST_F(TargetPointerTest, ThePointerTurnsFromTheHeroTowardsTheTarget) {
  struct Case {
    const char* name;
    glm::vec3 target;
    float turn;  // local z rotation, 0..360
  };
  const Case cases[] = {
      {"straight above", {0.f, 2.f, 10.f}, 0.f},
      {"straight to the right", {2.f, 0.f, 10.f}, 270.f},  // -90: turned clockwise
      {"straight below", {0.f, -2.f, 10.f}, 180.f},
      {"straight to the left", {-2.f, 0.f, 10.f}, 90.f},
  };
  for (const Case& c : cases) {
    Place(c.target);
    EXPECT_NEAR(Turn(), c.turn, 1e-2f) << c.name;
    EXPECT_EQ(Colour(), kClear) << c.name << ": on screen, nothing is drawn";
    const glm::vec3 s = engine::Camera::Main()->WorldToScreenPoint(c.target);
    EXPECT_NEAR(At().x, s.x, 1e-2f) << c.name;
    EXPECT_NEAR(At().y, s.y, 1e-2f) << c.name;
    EXPECT_EQ(pointer->_icon->color, pointer->_arrow->color) << c.name;
  }
}

TEST_F(TargetPointerTest, OffScreenTargetsAreShownAtTheEdgeAboveTheBottomBand) {
  // 10 units ahead the screen's half height is 10 tan 30 degrees; this target sits at y 100 px.
  const float halfHeight = 10.f * std::tan(glm::radians(30.f));
  // Pixel 100 lies 860 below the middle at 960, which gives y = -860 / 960 * 5.77, about -5.17.
  // The target is within the screen, yet below the band's limit of 168, so it counts as off
  // screen.
  Place({0.5f, (100.f - 960.f) / 960.f * halfHeight, 10.f});
  EXPECT_EQ(Colour(), kRed);
  EXPECT_NEAR(At().y, 168.f, 1e-3f);

  // At this depth the half width is about 3.25 units, so x = 40 projects far beyond pixel 1080 and
  // is held at the right edge.
  Place({40.f, 2.f, 10.f});  // far to the right
  EXPECT_EQ(Colour(), kRed);
  EXPECT_NEAR(At().x, 1080.f, 1e-3f);

  Place({0.f, 0.f, -10.f});  // straight behind the camera
  EXPECT_NEAR(Turn(), 90.f, 1e-2f) << "mirrored: turned by half a turn from -90";
  EXPECT_NEAR(At().x, 0.f, 1e-3f);
  EXPECT_NEAR(At().y, 168.f, 1e-3f);

  // Back to a place where the arrow is red, so that the clear colour below can only come from
  // deactivating the target.
  Place({40.f, 2.f, 10.f});
  target->SetActive(false);
  Frames(1);
  EXPECT_EQ(Colour(), kClear) << "an inactive target is not pointed at";

  pointer->Remove();
  EXPECT_FALSE(pointer->Object().ActiveSelf());
  EXPECT_EQ(pointer->Target(), nullptr);
}

TEST_F(TargetPointerTest, AnInsetKeepsTheWholePointerInsideTheSidesAndTop) {
  // The sides and top move in by 40: 1080 - 40 = 1040 on the right, 1920 - 40 = 1880 at the top
  // and 40 on the left. The bottom limit stays at 168; the inset is not added to it.
  pointer->_edgeInset = 40.f;
  Place({40.f, 2.f, 10.f});  // far to the right
  EXPECT_NEAR(At().x, 1040.f, 1e-3f);
  Place({0.f, 40.f, 10.f});  // far above
  EXPECT_NEAR(At().y, 1880.f, 1e-3f);
  Place({-40.f, -40.f, 10.f});  // far down to the left: the bottom band still holds
  EXPECT_NEAR(At().x, 40.f, 1e-3f);
  EXPECT_NEAR(At().y, 168.f, 1e-3f);
  Place({0.5f, 0.5f, 10.f});  // on screen: where it is
  const glm::vec3 s = engine::Camera::Main()->WorldToScreenPoint({0.5f, 0.5f, 10.f});
  EXPECT_NEAR(At().x, s.x, 1e-2f);
}
