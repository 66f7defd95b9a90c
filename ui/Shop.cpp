#include "ui/Shop.h"

#include "core/GameData.h"

Shop* Shop::Instance = nullptr;

int Shop::SelectedMonsterSkinIndexData(::MonsterType monsterType) {
  return GameData::SelectedMonsterSkinIndex(monsterType);
}

void Shop::OnCreated() {
  ClaimInstance(Instance);
}

void Shop::OnDestroyed() {
  ReleaseInstance(Instance);
}
