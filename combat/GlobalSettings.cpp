#include "combat/GlobalSettings.h"

#include "engine/scene/World.h"

GlobalSettings* GlobalSettings::Instance = nullptr;

void GlobalSettings::OnCreated() {
  if (Instance == nullptr) {
    Instance = this;
  } else {
    GetWorld().Destroy(Object());
  }
}

void GlobalSettings::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}
