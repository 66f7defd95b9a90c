/*
 * Registers the scene's settings component as `Instance` and withdraws it on destruction.
 */
#include "combat/GlobalSettings.h"

#include "engine/scene/World.h"

GlobalSettings* GlobalSettings::Instance = nullptr;

void GlobalSettings::OnCreated() {
  ClaimInstance(Instance);
}

void GlobalSettings::OnDestroyed() {
  ReleaseInstance(Instance);
}
