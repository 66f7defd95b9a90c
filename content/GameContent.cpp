#include "content/GameContent.h"

#include <memory>

#include "content/ContentDir.h"
#include "content/ContentFiles.h"
#include "content/GameContentData.h"
#include "content/GameLayers.h"
#include "content/GameScene.h"
#include "content/LevelBuilder.h"
#include "content/MonsterLineupScene.h"
#include "content/MonsterTemplates.h"
#include "content/PlaygroundScene.h"
#include "content/StartScene.h"
#include "engine/Runtime.h"

namespace content {

bool RegisterGameContent(engine::Runtime& runtime, std::string& error) {
  GameLayers::Define();
  auto data = std::make_shared<GameContentData>();
  // Everything is read and checked before any scene can be built, so a bad file stops the
  // game with its message instead of leaving a scene half-built.
  if (!LoadGameContent(ContentDir(), *data, error)) return false;
  RegisterLevelResources(runtime.GetResources(), data);
  // Each kind with allied stats produces its allied monster.
  AssignMonsterTemplates(data->monsters, data->balance.monsters);
  engine::World& world = runtime.GetWorld();
  world.RegisterScene("Start", BuildStartScene);
  world.RegisterScene("Game", [data](engine::World& w) { BuildGameScene(w, *data); });
  world.RegisterScene("playground", [data](engine::World& w) { PlaygroundScene::Build(w, *data); });
  world.RegisterScene(kMonsterLineupScene,
                      [data](engine::World& w) { BuildMonsterLineupScene(w, *data); });
  return true;
}

}  // namespace content
