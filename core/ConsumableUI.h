#pragma once
#include <string>

#include "core/ItemType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

class Consumable;
class GameData;

/// The on-screen display of one currency counter: shows its count and gives a short pulse when
/// it changes. It binds to the hub's counter of `_itemType` when it starts and follows the
/// counter's `Changed` while it is active.
class ConsumableUI : public engine::Component {
 public:
  /// Scene data: the text that shows the count (on this object or below it; when left empty the
  /// first text found there is used).
  engine::Ref<engine::Text> _countText;
  /// Scene data: which counter to show; `None` binds nothing.
  ItemType _itemType = ItemType::None;

  /// Writes `count` with a comma between each group of three digits and no decimals: 0 -> "0",
  /// 12345 -> "12,345", -1000 -> "-1,000". The display uses one fixed style on every device, so
  /// the same count always reads the same.
  static std::string FormatCount(int count);

  /// The bound counter, or null before the display started (or when it shows nothing).
  const Consumable* BoundConsumable() const { return Bound(); }
  /// True while a pulse runs.
  bool IsScaling() const { return _isScaling; }

  /// Refreshes (which does nothing until the display is bound); after a deactivation it also
  /// follows the counter again.
  void OnEnabled() override;
  /// Binds the counter, follows its `Changed` and refreshes.
  void OnStarted() override;
  /// Stops following the counter.
  void OnDisabled() override;

 private:
  // The counter lives inside the hub, so it is only read while the hub exists.
  Consumable* Bound() const;
  Consumable* CounterOfHub() const;
  void Subscribe();
  void Refresh();

  Consumable* _consumable = nullptr;
  engine::Ref<GameData> _hub;
  bool _isScaling = false;
  bool _subscribed = false;
};
