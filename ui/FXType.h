#pragma once

/// The kinds of pooled particle effect; each kind goes back to its own pool when it has played.
enum class FXType {
  None = 0,             ///< not pooled: only deactivated when done
  Confetti = 1,         ///< a spot bought or upgraded
  Hit = 2,              ///< a blow landing
  ExplosionCannon = 3,  ///< a cannon ball's explosion
  HitStep = 4,          ///< the giant hero's foot-step attack
  Pickup = 5,           ///< a pickup taken onto the stack
  Payment = 6,          ///< an item paid into a spot
  Death = 7,            ///< a fighter falling
};
