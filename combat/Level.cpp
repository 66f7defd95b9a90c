/*
 * Passes a level's scene data on when its content is enabled; without a wave handler it logs a
 * warning and still sets the sky color.
 */
#include "combat/Level.h"

#include "combat/EnemiesHandler.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

void Level::OnEnabled() {
  if (EnemiesHandler* wave = EnemiesHandler::Instance) {
    wave->_spawnPoints = SpawnPoints;
  } else {
    engine::Log::Warning("[Level]: no EnemiesHandler in the scene; the spawn points of " +
                         Object().Name() + " are not used");
  }
  if (engine::Camera* camera = engine::Camera::Main()) camera->clearColor = SkyColor;
}
