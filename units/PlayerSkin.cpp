#include "units/PlayerSkin.h"

#include "core/GameData.h"
#include "engine/render/MeshRenderer.h"

void PlayerSkin::ChangeSkin(int index) {
  const GameData* data = GameData::Instance;
  engine::MeshRenderer* body = _skinnedMeshRenderer.Get();
  if (!data || !body) return;
  const std::vector<engine::Material>& materials = data->MonsterSkinMaterial(MonsterType, index);
  // An empty monster table has no materials at all; the body keeps what it wears.
  if (!materials.empty()) body->SetMaterials(materials);
}
