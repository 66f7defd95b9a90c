#pragma once
#include "engine/scene/Component.h"

/// Keeps the money a new player finds on the floor for new players only. At the start, once the
/// saved "StartMoney" holds 1 the heaps' object goes before anything is thrown; until then it
/// watches the money counter and writes 1 (and saves) once the counter has reached 10, the
/// price of the first capsule. Sits on the object that throws the heaps.
class StartMoneyGate : public engine::Component {
 public:
  /// The saved key: 1 once the starting money was gathered.
  static constexpr const char* kKey = "StartMoney";
  /// The counter value at which the starting money counts as gathered.
  static constexpr int kGatheredAt = 10;

  /// Removes the heaps for a player who gathered them in an earlier run.
  void OnCreated() override;
  /// Watches the money counter until the heaps are gathered.
  void OnEnabled() override;
  /// Stops watching.
  void OnDisabled() override;

 private:
  void OnMoneyChanged();
  bool _watching = false;
};
