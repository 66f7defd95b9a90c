#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

class StartFightButton;
class TargetPointer;

/// The screen side of the game scene: the health bar templates, the container of every game
/// screen element (health bars included), the fight button and the pointers that lost loot can
/// use. Reached through `Instance`.
class UIHandler : public engine::Component {
 public:
  /// The single handler; set in `OnCreated`, cleared when it is destroyed.
  static UIHandler* Instance;

  // Scene data.
  /// Ordinary health bar (a `HealthBarUI` on its root).
  engine::Template HealthBarPrefab;
  /// Boss health bar.
  engine::Template HealthBarBossPrefab;
  /// The fight button.
  engine::Ref<::StartFightButton> StartFightButton;
  /// Parent of the game's screen elements.
  engine::ObjectRef UIContainer;
  /// The screen-edge pointers available for lost loot; a pointer is free while inactive.
  std::vector<engine::Ref<TargetPointer>> TargetPointers;

  /// Hides every game screen element (screens that cover the game do this).
  void HideUI();
  /// Shows them again.
  void ShowUI();

  /// Claims `Instance`; a second handler destroys its own object.
  void OnCreated() override;
  /// Gives up `Instance`.
  void OnDestroyed() override;
};
