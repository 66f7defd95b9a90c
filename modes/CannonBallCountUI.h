#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

/// The counter of shots left during a cannon turn, written "2/3": it fades in when the turn
/// starts and gives a short pulse of its scale at each change.
class CannonBallCountUI : public engine::Component {
 public:
  /// Scene data: fades the counter in; may be absent.
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  /// Scene data: the counter's screen text; may be absent.
  engine::Ref<engine::Text> _shotsCount;
  /// Scene data: a world text showing the same; may be absent.
  engine::Ref<engine::Text> _shotsCountWorld;
  /// The shots of a full turn, the number after the slash.
  int _shotsMax = 3;

  /// True while the pulse of the last change runs.
  bool IsScaling() const { return _isScaling; }

  /// Shows the counter for a turn of `shotsLeft` shots: transparent, switched on, the text
  /// written, then faded in over 0.3 s.
  void Show(int shotsLeft);
  /// Writes `shotsLeft` "/" `_shotsMax` and pulses the scale to 1.1 and back over 0.28 s.
  void UpdateUI(int shotsLeft);
  /// Switches the counter off.
  void Hide();

 private:
  bool _isScaling = false;
  engine::Tween _pulse;
};
