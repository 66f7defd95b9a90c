#pragma once
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class RectTransform;
}

/// The coin flight of a reward: the coins burst out over the screen in batches of ten, each
/// batch flying farther and faster than the one before, then fly to the coin counter and
/// vanish there. `IsPlaying` holds until the last coin has arrived.
class CoinsEffect : public engine::Component {
 public:
  /// A callback that receives one coin.
  using CoinCallback = std::function<void(engine::RectTransform& coin)>;

  // Scene data.
  /// The coin images, a fixed set.
  std::vector<engine::Ref<engine::RectTransform>> _coins;
  /// The counter the coins fly to.
  engine::Ref<engine::RectTransform> _endPos;

  /// Runs when a coin ends its burst move (bound to the flight to the counter while enabled).
  CoinCallback CoinSpawnedCallback;
  /// Runs when a coin reaches the counter (bound to hiding it while enabled).
  CoinCallback CoinCollectedCallback;

  /// A burst is running.
  bool IsPlaying() const { return _isPlaying; }
  /// Coins that reached the counter in this burst.
  int CoinsCollected() const { return _coinsCollected; }

  /// Bursts the coins out from their own centre.
  void Play();
  /// Bursts the coins out from the screen point `position` (pixels from the bottom-left corner;
  /// z is ignored).
  void PlayAtPosition(glm::vec3 position);

  /// Binds the flight to the counter and the hiding at the counter.
  void OnEnabled() override;
  /// Unbinds them and puts every coin away.
  void OnDisabled() override;

 private:
  void Start();
  engine::Routine SpawnCoinsRoutine();
  void MoveCoinsToCoinDisplay(engine::RectTransform& coin);
  void HideCoinCallback(engine::RectTransform& coin);

  bool _isPlaying = false;
  bool _spawnAtCustomPosition = false;
  glm::vec3 _startPos{0.f};
  int _coinsCollected = 0;
  engine::RoutineHandle _spawnRoutine;
};
