#include "core/ConsumableUI.h"

#include <cstdint>

#include "core/Consumable.h"
#include "core/GameData.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

namespace {
constexpr float kPulseScale = 1.1f;
constexpr float kPulseDuration = 0.14f;
}  // namespace

std::string ConsumableUI::FormatCount(int count) {
  // Widened first, so that the smallest int has a magnitude to print.
  const int64_t value = count;
  const uint64_t magnitude =
      value < 0 ? static_cast<uint64_t>(-value) : static_cast<uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (value < 0) out.push_back('-');
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

Consumable* ConsumableUI::CounterOfHub() const {
  GameData* hub = GameData::Instance;
  if (!hub) return nullptr;
  switch (_itemType) {
    case ItemType::Money:
      return hub->Money();
    case ItemType::BadgeDNA:
      return hub->BadgeDNA();
    case ItemType::None:
      break;
  }
  return nullptr;
}

Consumable* ConsumableUI::Bound() const {
  return _hub ? _consumable : nullptr;
}

void ConsumableUI::Subscribe() {
  Consumable* counter = Bound();
  if (!counter || _subscribed) return;
  counter->Changed.Subscribe<&ConsumableUI::Refresh>(this);
  _subscribed = true;
}

void ConsumableUI::OnStarted() {
  if (!_countText) _countText = Object().GetComponentInChildren<engine::Text>(true);
  _consumable = CounterOfHub();
  _hub = _consumable ? GameData::Instance : nullptr;
  Subscribe();
  Refresh();
}

void ConsumableUI::OnEnabled() {
  // A display hidden and shown again must keep following its counter, not freeze on the count
  // it showed when it was shown again.
  Subscribe();
  Refresh();
}

void ConsumableUI::OnDisabled() {
  // The bound counter is the hub's counter of `_itemType`; once the hub is gone its counter and
  // the subscription went with it.
  if (Consumable* counter = Bound()) counter->Changed.Unsubscribe<&ConsumableUI::Refresh>(this);
  _subscribed = false;
}

void ConsumableUI::Refresh() {
  const Consumable* counter = Bound();
  if (!counter) return;
  if (engine::Text* text = _countText.Get()) text->text = FormatCount(counter->Count());
  if (_isScaling) return;

  engine::Transform& t = GetTransform();
  engine::KillTweens(&Object());
  t.SetLocalScale(glm::vec3(1.f));
  engine::DoScale(t, kPulseScale, kPulseDuration)
      .SetEase(engine::Ease::Linear)
      .SetLoops(2, engine::LoopType::Yoyo)
      .OnComplete([this] {
        _isScaling = false;
        GetTransform().SetLocalScale(glm::vec3(1.f));
      });
  _isScaling = true;
}
