#include "content/GameContent.h"

#include <memory>

#include "content/GameContentData.h"
#include "content/GameLayers.h"
#include "content/GameScene.h"
#include "content/MonsterTable.h"
#include "content/MonsterTemplates.h"
#include "content/PlaygroundScene.h"
#include "content/StartScene.h"
#include "engine/Runtime.h"

namespace content {

bool RegisterGameContent(engine::Runtime& runtime, std::string& error) {
  GameLayers::Define();
  auto data = std::make_shared<GameContentData>();
  if (!LoadMonsterTable(MonsterTablePath(), data->monsters, error)) return false;
  // Each kind's record produces its allied monster.
  AssignMonsterTemplates(data->monsters, DefaultAlliedMonsterStats());
  engine::World& world = runtime.GetWorld();
  world.RegisterScene("Start", BuildStartScene);
  world.RegisterScene("Game", [data](engine::World& w) { BuildGameScene(w, *data); });
  world.RegisterScene("playground", [data](engine::World& w) { PlaygroundScene::Build(w, *data); });
  return true;
}

}  // namespace content
