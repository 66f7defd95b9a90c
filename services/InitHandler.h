#pragma once
#include "engine/scene/Component.h"

/// The start scene's only component: starts the social and primary analytics services, then
/// loads the scene "Game".
class InitHandler : public engine::Component {
 public:
  /// Initialises the social service (unless it already is) and the primary analytics service,
  /// then loads "Game" without waiting for the social service.
  void OnStarted() override;

 private:
  // Static: the social service may finish after the start scene, and this component, are gone.
  static void InitCallback();
};
