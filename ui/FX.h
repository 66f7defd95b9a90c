#pragma once
#include "engine/fx/ParticleEffect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/FXType.h"

class ObjectPool;

/// Gives a pooled particle effect back to the pool of its kind once it has finished (stopped
/// emitting and no particle left), so whoever played it need not watch it.
class FX : public engine::Component {
 public:
  /// Scene data: which pool the effect belongs to.
  FXType _fxType = FXType::None;
  /// Scene data: the effect to watch; this object's own effect when left empty at creation.
  engine::Ref<engine::ParticleEffect> _fx;

  /// The pool that takes back effects of `type` from the scene's pools handler; null for `None`
  /// or without a handler.
  static ObjectPool* PoolOf(FXType type);

  /// Takes this object's own effect when none was set.
  void OnCreated() override;
  /// When the effect has finished: gives the object back to its pool, or only deactivates it
  /// when it has none. An effect that was never played counts as finished, and so does a
  /// missing one, so nothing stays out of its pool forever.
  void OnFrame() override;
};
