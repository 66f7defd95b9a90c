#pragma once
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine
class CannonOfferRV;
class ExtraModeOfferRV;
class GameData;

namespace content {

/// The two reload offers as the game scene builds them.
struct OfferButtonsParts {
  engine::Ref<::CannonOfferRV> cannon;    ///< skips the cannon's reload
  engine::Ref<::ExtraModeOfferRV> extra;  ///< skips the giant-mode capsule's reload
};

/// Builds the two offers on the left edge of `safeArea`, one above the other a little above
/// the middle: each a button that reads what it gives, "AD" and (the giant-mode offer) the
/// capsule's countdown, sliding in from the edge when it applies. The hub takes both; the
/// giant-mode offer repeats the countdown of the hub's capsule when one is built.
OfferButtonsParts BuildOfferButtons(engine::World& world, GameData& hub,
                                    engine::SceneObject& safeArea);

}  // namespace content
