#pragma once

/// The kinds of pooled particle effect; each kind goes back to its own pool when it has played.
enum class FXType {
  None = 0,             ///< not pooled: only deactivated when done
  Confetti = 1,         ///< the win screen's confetti
  Hit = 2,              ///< a blow landing
  ExplosionCannon = 3,  ///< a cannon ball's explosion
  HitStep = 4,          ///< the giant hero's foot-step attack
};
