#pragma once

class Unit;

/// A floor spot that reacts to a unit standing in its trigger volume (the cannon, the giant-mode
/// capsule, the shop spot). The hero calls it from its own zone hooks, so a spot needs no hooks
/// of its own to notice the hero. Implemented by components next to the spot's trigger.
class IInteractable {
 public:
  /// Spots are destroyed with their component.
  virtual ~IInteractable() = default;

  /// `unit` entered or still stands in the spot (the hero paces these calls, see `Player`).
  virtual void Interact(Unit& unit) = 0;
  /// `unit` left the spot.
  virtual void StopInteraction(Unit& unit) = 0;

 protected:
  IInteractable() = default;
  IInteractable(const IInteractable&) = default;
  IInteractable& operator=(const IInteractable&) = default;
};
