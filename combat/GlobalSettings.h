#pragma once
#include "engine/scene/Component.h"

/// Game-wide switches set in the scene. Reached through `Instance`.
class GlobalSettings : public engine::Component {
 public:
  /// The single settings object; set in `OnCreated`, cleared when it is destroyed.
  static GlobalSettings* Instance;

  /// True: a dead hero leads to the lose screen; false: it revives at its start point at once.
  bool ShowLoseScreen = true;

  /// Claims `Instance`; a later instance destroys its own object.
  void OnCreated() override;
  /// Gives up `Instance`.
  void OnDestroyed() override;
};
