#pragma once
#include "content/SceneParts.h"
#include "engine/scene/Ref.h"

namespace engine {
class World;
}
class LevelProgressBar;
class LevelsProgressBar;
class LoseScreen;
class SkullCounterUI;
class StartFightButton;
class WinScreen;

namespace content {

/// The screens of the loop of play as the game scene builds them.
struct GameScreensParts {
  engine::Ref<::WinScreen> win;                  ///< the win screen with its dial and coins
  engine::Ref<::LoseScreen> lose;                ///< the lose screen with its retry button
  engine::Ref<::LevelsProgressBar> stages;       ///< "STAGE n" and its ten lamps
  engine::Ref<::SkullCounterUI> skulls;          ///< killed / total while fighting
  engine::Ref<::LevelProgressBar> waveProgress;  ///< the bar that fills as the wave dies
  engine::Ref<::StartFightButton> fightButton;   ///< offered on the start place
};

/// Builds the win and lose screens over the whole canvas (both closed) and the three progress
/// displays at the top of the safe area and the fight button near its foot, on the screen that
/// `BuildScreen` made. The coins of the
/// win screen fly to the DNA badge counter.
GameScreensParts BuildGameScreens(engine::World& world, const ScreenParts& screen);

}  // namespace content
