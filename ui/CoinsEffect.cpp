/*
 * Sends a fixed set of coin images through two moves each, a burst in a random direction and a
 * flight to the counter. Start launches a routine that releases the coins in batches; the end of a
 * burst calls CoinSpawnedCallback, which starts the flight, and the end of the flight calls
 * CoinCollectedCallback, which hides and counts the coin. Playing ends when the count reaches the
 * size of _coins. OnEnabled binds both callbacks, so it has to run before a burst for the coins to
 * go on to the counter.
 */
#include "ui/CoinsEffect.h"

#include <glm/geometric.hpp>

#include "engine/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace {

// The burst: directions and scales drawn per coin, each batch of ten flying farther and faster.
constexpr float kOffsetRange = 30.f;
constexpr float kMinStartScale = 0.25f;
constexpr float kMaxStartScale = 0.6f;
constexpr float kFirstMoveOffset = 20.f;
constexpr float kFirstLongestMoveTime = 0.8f;
constexpr float kShortestMoveTime = 0.6f;
constexpr float kBatchPause = 0.15f;
constexpr int kBatchSize = 10;
// The flight to the counter.
constexpr float kFlightDelay = 0.25f;
constexpr float kFlightTime = 0.8f;

engine::Tween MoveAnchored(engine::RectTransform& coin, glm::vec2 to, float seconds) {
  // The tween reaches the coin through a Ref on every step; when that is empty it reads zero and
  // writes nothing.
  engine::Ref<engine::RectTransform> ref = &coin;
  return engine::TweenVec2(
      &coin.Object(), [ref] { return ref ? ref->anchoredPosition : glm::vec2(0.f); },
      [ref](glm::vec2 p) {
        if (engine::RectTransform* rect = ref.Get()) rect->anchoredPosition = p;
      },
      to, seconds);
}

// Sets both anchors to `anchor` and moves the element so that it stays where it is drawn.
void ReanchorInPlace(engine::RectTransform& rect, glm::vec2 anchor) {
  // The drawn position is read before the anchors change, because anchoredPosition is measured
  // from them and the same numbers would then mean another place.
  const glm::vec2 drawnAt = rect.ScreenPosition();
  rect.SetAnchors(anchor, anchor);
  rect.SetScreenPosition(drawnAt);
}

}  // namespace

void CoinsEffect::OnEnabled() {
  engine::Ref<CoinsEffect> self = this;
  CoinSpawnedCallback = [self](engine::RectTransform& coin) {
    if (CoinsEffect* effect = self.Get()) effect->MoveCoinsToCoinDisplay(coin);
  };
  CoinCollectedCallback = [self](engine::RectTransform& coin) {
    if (CoinsEffect* effect = self.Get()) effect->HideCoinCallback(coin);
  };
}

void CoinsEffect::OnDisabled() {
  // Both callbacks are cleared before the tweens are killed, so a completion that still ran would
  // find nothing to call and start no new flight.
  CoinSpawnedCallback = nullptr;
  CoinCollectedCallback = nullptr;
  _isPlaying = false;
  for (const auto& ref : _coins) {
    if (engine::RectTransform* coin = ref.Get()) {
      engine::KillTweens(&coin->Object());
      coin->Object().SetActive(false);
    }
  }
  _coinsCollected = 0;
}

void CoinsEffect::Play() {
  _spawnAtCustomPosition = false;
  Start();
}

void CoinsEffect::PlayAtPosition(glm::vec3 position) {
  _startPos = position;
  _spawnAtCustomPosition = true;
  Start();
}

void CoinsEffect::Start() {
  _isPlaying = true;
  _coinsCollected = 0;
  // Playing again stops the earlier routine first, so that two routines do not release the same
  // coins.
  StopRoutine(_spawnRoutine);
  _spawnRoutine = StartRoutine(SpawnCoinsRoutine());
}

engine::Routine CoinsEffect::SpawnCoinsRoutine() {
  // A look, not a game rule: the coins draw from the presentation source.
  engine::Random& random = engine::Runtime::Current().GetPresentationRandom();
  float moveOffset = kFirstMoveOffset;
  float longestMoveTime = kFirstLongestMoveTime;
  int batch = 0;
  for (size_t i = 0; i < _coins.size(); ++i) {
    ++batch;
    const float x = random.Range(-kOffsetRange, kOffsetRange);
    const float y = random.Range(-kOffsetRange, kOffsetRange);
    if (engine::RectTransform* coin = _coins[i].Get()) {
      coin->Object().SetActive(true);
      coin->anchoredPosition = {0.f, 0.f};
      // Placing the coin on the screen point also rewrites its anchoredPosition, which the target
      // below adds as the origin of the burst.
      if (_spawnAtCustomPosition) coin->SetScreenPosition({_startPos.x, _startPos.y});
      const float s = random.Range(kMinStartScale, kMaxStartScale);
      coin->GetTransform().SetLocalScale({s, s, s});
      // The offset adds 20 in the first batch, 30 in the second and 40 in the third to a draw
      // between 50 and 399.
      const float distance = moveOffset + static_cast<float>(random.Range(50, 399));
      const glm::vec2 direction{x, y};
      // A zero direction (both draws exactly 0) stays put instead of flying to NaN.
      const float length = glm::length(direction);
      // Dividing by the length keeps only the direction of the draw: (3, 4) has length 5, so at a
      // distance of 100 the target is (60, 80).
      glm::vec2 target = length > 0.f ? direction / length * distance : glm::vec2(0.f);
      if (_spawnAtCustomPosition) target += coin->anchoredPosition;
      // The longest time shrinks by 0.05 s a batch, from 0.8 s to 0.75 s and then 0.7 s, while the
      // shortest stays at 0.6 s.
      const float seconds = random.Range(kShortestMoveTime, longestMoveTime);
      engine::Ref<engine::RectTransform> ref = coin;
      engine::Ref<CoinsEffect> self = this;
      MoveAnchored(*coin, target, seconds).OnComplete([self, ref] {
        CoinsEffect* effect = self.Get();
        engine::RectTransform* landed = ref.Get();
        if (effect && landed && effect->CoinSpawnedCallback) effect->CoinSpawnedCallback(*landed);
      });
      // The coin grows while it bursts, for instance from 0.25 to 0.65. The 0.7 s end before the
      // flight moves it, since the shortest burst and the flight's delay together take 0.85 s.
      engine::DoScale(coin->GetTransform(), s + 0.4f, 0.7f);
    }
    // The pause follows a full batch only, so 25 coins start in groups of 10, 10 and 5, at about
    // 0, 0.15 and 0.3 s.
    if (batch == kBatchSize) {
      batch = 0;
      moveOffset += 10.f;
      longestMoveTime -= 0.05f;
      co_await engine::WaitGameSeconds{kBatchPause};
    }
  }
}

void CoinsEffect::MoveCoinsToCoinDisplay(engine::RectTransform& coin) {
  const engine::RectTransform* counter = _endPos.Get();
  if (!counter) return;
  ReanchorInPlace(coin, {1.f, 1.f});
  // Where the coin's anchored position puts it on the counter, whatever the two parents are.
  const glm::vec2 from = coin.anchoredPosition;
  // The coin is put on the counter only to read the anchored position this gives, then moved back,
  // so that the tween starts where the burst ended.
  coin.SetScreenPosition(counter->ScreenPosition());
  const glm::vec2 target = coin.anchoredPosition;
  coin.anchoredPosition = from;
  engine::Ref<engine::RectTransform> ref = &coin;
  engine::Ref<CoinsEffect> self = this;
  MoveAnchored(coin, target, kFlightTime).SetDelay(kFlightDelay).OnComplete([self, ref] {
    CoinsEffect* effect = self.Get();
    engine::RectTransform* arrived = ref.Get();
    if (effect && arrived && effect->CoinCollectedCallback) effect->CoinCollectedCallback(*arrived);
  });
}

void CoinsEffect::HideCoinCallback(engine::RectTransform& coin) {
  // The centre anchors are restored for the next burst, which starts from an anchored position of
  // zero; with the corner anchors of the flight, that would be the corner.
  ReanchorInPlace(coin, {0.5f, 0.5f});
  coin.Object().SetActive(false);
  ++_coinsCollected;
  if (_coinsCollected >= static_cast<int>(_coins.size())) _isPlaying = false;
}
