/*
 * Takes pickups from the scene's pools at the start and throws each with a random offset and push;
 * without pools it only logs a warning.
 */
#include "content/PickupPiles.h"

#include "core/ObjectPoolsHandler.h"
#include "engine/Runtime.h"
#include "units/Collectable.h"

namespace content {

void PickupPiles::OnStarted() {
  ObjectPoolsHandler* pools = ObjectPoolsHandler::Instance;
  if (!pools) {
    engine::Log::Warning("[PickupPiles]: no pools in the scene; nothing is thrown");
    return;
  }
  engine::Random& random = engine::GameRandom();
  const glm::quat upright{1.f, 0.f, 0.f, 0.f};
  for (const Pile& pile : piles) {
    for (int i = 0; i < pile.count; ++i) {
      // Each draw has its own statement because C++ leaves the evaluation order of function
      // arguments open, and the draw order must stay fixed.
      const float ox = random.Range(-scatter, scatter);
      const float oz = random.Range(-scatter, scatter);
      // Each one starts a little higher, so a heap does not begin inside itself.
      const glm::vec3 from = pile.centre + glm::vec3(ox, 0.3f + 0.1f * static_cast<float>(i), oz);
      engine::SceneObject* object = pools->ConsumablePool(pile.type).GetObject(from, upright);
      // A pickup the pool cannot supply is skipped after two draws, not four, which shifts the
      // later ones.
      if (!object) continue;
      object->SetActive(true);
      const float px = random.Range(-spread, spread);
      const float pz = random.Range(-spread, spread);
      if (auto* pickup = object->GetComponent<Collectable>()) pickup->Init({px, 0.3f, pz});
    }
  }
}

}  // namespace content
