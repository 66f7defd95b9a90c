#pragma once
#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

/// A spot on the floor that sells levels one after another. The base's own spot sets the base
/// level, on which the hero's size and weapons depend. This is the spot's level and its event;
/// paying for a level is not wired in yet, so the level is the one saved for the spot.
class PlaceUpgrade : public engine::Component {
 public:
  /// Scene data: the spot's name; its level is saved under this name followed by "_lvl".
  std::string _name;

  /// Raised after each level step; the argument is true when the player has just paid.
  engine::Event<bool> Upgraded;

  /// The current level, 1 when nothing is saved.
  int UpgradeLevel() const { return _upgradeLevel; }

  /// Reads the saved level.
  void OnCreated() override;

 private:
  int _upgradeLevel = 1;
};
