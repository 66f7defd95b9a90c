#pragma once
#include "core/MonsterType.h"
#include "engine/scene/Component.h"

/// The skin shop. What is here so far is the saved choice of skin per monster, which the hero
/// reads when it dresses at start. Reached through `Instance`.
class Shop : public engine::Component {
 public:
  /// The single shop; set in `OnCreated`, cleared when it is destroyed.
  static Shop* Instance;

  /// The skin index saved for `monsterType` (`GameData::SelectedMonsterSkinIndex`, which the game
  /// core reads too), so it serves before any shop exists.
  static int SelectedMonsterSkinIndexData(::MonsterType monsterType);

  /// Claims `Instance`; a second shop destroys its own object.
  void OnCreated() override;
  /// Gives up `Instance`.
  void OnDestroyed() override;
};
