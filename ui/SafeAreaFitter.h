#pragma once
#include "engine/scene/Component.h"

/// Keeps a screen panel inside the phone's safe area (clear of notches, rounded corners and
/// system bars) by anchoring its element to that area. The area is read once, when the panel
/// starts; later changes are not followed.
class SafeAreaFitter : public engine::Component {
 public:
  /// Sets the anchors of this object's element to the safe area as fractions of the screen; the
  /// element's offsets stay as they are, so zero offsets fill exactly the safe area. Nothing
  /// without an element.
  void OnStarted() override;
};
