#include "ui/Shop.h"

#include <string>

#include "engine/Runtime.h"

Shop* Shop::Instance = nullptr;

int Shop::SelectedMonsterSkinIndexData(::MonsterType monsterType) {
  return engine::Prefs().GetInt(std::string(MonsterTypeName(monsterType)) + "SkinSelected", 0);
}

void Shop::OnCreated() {
  ClaimInstance(Instance);
}

void Shop::OnDestroyed() {
  ReleaseInstance(Instance);
}
