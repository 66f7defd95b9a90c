#pragma once
#include "engine/scene/Component.h"

/// A debug component for trying the rewarded video out from a button.
class AdsTest : public engine::Component {
 public:
  /// Shows a rewarded video under the placement "TestAd", without a reward callback.
  void ShowAd();
  /// Writes the log line " GetReward".
  void GetReward();
};
