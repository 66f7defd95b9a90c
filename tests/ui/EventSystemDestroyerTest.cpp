/*
 * Builds small worlds of event systems and checks, after a tick, whether the object carrying an
 * EventSystemDestroyer is still there. The first test walks a table of worlds; the second adds a
 * foreign event system after the first tick and then calls Check by hand. Both watch the carrier
 * through an ObjectRef, which tests false once its object is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "ui/EventSystemDestroyer.h"

using namespace engine;

namespace {

// One event-system object of the world, in creation order.
struct System {
  std::string tag;
  bool carriesDestroyer = false;
  bool active = true;
};

}  // namespace

TEST(EventSystemDestroyer, GoesWhenAnyActiveEventSystemIsTaggedOtherwise) {
  const struct {
    const char* name;
    std::vector<System> systems;
    bool destroyed;
  } cases[] = {
      {"alone", {{"EventSystem", true}}, false},
      {"two of ours", {{"EventSystem", true}, {"EventSystem"}}, false},
      {"a foreign one after ours", {{"EventSystem", true}, {"Untagged"}}, true},
      {"a foreign one before ours", {{"Untagged"}, {"EventSystem", true}}, true},
      {"ours is untagged", {{"Untagged", true}}, true},
      {"a foreign one that is inactive",
       {{"EventSystem", true}, {"Untagged", false, false}},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt;
    ObjectRef own;
    for (const System& s : c.systems) {
      SceneObject& o = rt.GetWorld().CreateObject("events");
      o.SetTag(s.tag);
      o.AddComponent<EventSystem>();
      if (s.carriesDestroyer) {
        o.AddComponent<EventSystemDestroyer>();
        own = &o;
      }
      // Set before the tick, so an inactive foreign system is already inactive when the destroyer
      // looks and does not count against ours.
      o.SetActive(s.active);
    }
    rt.Tick(1.0 / 60.0);
    EXPECT_EQ(!own, c.destroyed);
  }
}

TEST(EventSystemDestroyer, ChecksOnlyWhenItStarts) {
  Runtime rt;
  SceneObject& ours = rt.GetWorld().CreateObject("events");
  ours.SetTag("EventSystem");
  ours.AddComponent<EventSystem>();
  EventSystemDestroyer& destroyer = ours.AddComponent<EventSystemDestroyer>();
  rt.Tick(1.0 / 60.0);
  rt.GetWorld().CreateObject("late").AddComponent<EventSystem>();
  for (int i = 0; i < 5; ++i) rt.Tick(1.0 / 60.0);
  const ObjectRef own = &ours;
  EXPECT_TRUE(own);
  // The late object got no tag, which is enough to make it foreign; the result is read one tick
  // later.
  destroyer.Check();  // asked again, it sees the foreign system
  rt.Tick(1.0 / 60.0);
  EXPECT_FALSE(own);
}
