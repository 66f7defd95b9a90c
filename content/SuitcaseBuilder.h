#pragma once
#include <glm/vec3.hpp>

#include "content/SceneParts.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace engine {
class World;
}
class GameData;
class SuitcaseOfferUI;

namespace content {

/// The suitcase that a dying enemy may bring: a leather case lying flat on a trigger that
/// answers the hero, with a lid hinged at its back over a load of bills, the whole case floating
/// and its body spinning.
engine::Template SuitcaseTemplate();

/// The suitcase's popup over the whole canvas (built active; it hides itself at creation): a
/// dimmed backdrop, the panel with the case, the reward, the claim button and the skip button,
/// and the coins that fly to the money counter.
SuitcaseOfferUI& BuildSuitcaseOffer(engine::World& world, const ScreenParts& screen);

/// Everything the suitcase reward needs in the game scene: the spawn point at `spawnAt`, the
/// suitcase template and the popup, all put into the hub.
void BuildSuitcaseReward(engine::World& world, GameData& hub, const ScreenParts& screen,
                         glm::vec3 spawnAt);

}  // namespace content
