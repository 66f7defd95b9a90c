#include "ui/EventSystemDestroyer.h"

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"

void EventSystemDestroyer::Check() {
  // Once per scene start, so a local list costs nothing that matters.
  std::vector<engine::EventSystem*> systems;
  GetWorld().FindObjectsOfType<engine::EventSystem>(systems);
  for (const engine::EventSystem* system : systems) {
    if (system->Object().CompareTag(kEventSystemTag)) continue;
    GetWorld().Destroy(Object());
    return;
  }
}

void EventSystemDestroyer::OnStarted() {
  Check();
}
