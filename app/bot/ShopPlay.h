#pragma once
#include <optional>

#include <glm/vec3.hpp>

#include "app/bot/View.h"

namespace bot {

/// How the bot uses the skin shop, as a curious player would: once the shop's spot shows on the
/// floor it walks onto it, one time; in the open shop it picks one skin and then closes the shop.
/// With videos watched it picks a skin that a video unlocks (the first one offered for the
/// monster shown); without, it turns to the second monster and picks the last skin of it that
/// is open already. After that visit it walks round the spot; any later opening of the shop (the
/// hero crossing the spot all the same) is closed at once.
class ShopPlay {
 public:
  /// A player who watches the offered videos, or not.
  explicit ShopPlay(bool watchVideos) : _watchVideos(watchVideos) {}

  /// Notes what `view` shows: where the spot lies, and whether the shop is open.
  void See(const View& view);
  /// Where to walk to open the shop, while it has not been opened yet.
  std::optional<glm::vec3> SpotToVisit() const;
  /// The spot to keep off once the one visit is over (crossing it opens the shop again).
  std::optional<glm::vec3> SpotToAvoid() const { return _done ? _spot : std::nullopt; }
  /// How far from the spot's centre the hero keeps: the zone's corner (1.6 across) and the
  /// hero's own girth.
  static constexpr float kAvoidRadius = 1.6f;
  /// Seconds the hero may stand on the spot before the shop counts as not coming.
  static constexpr double kSpotPatience = 3.0;
  /// The walk to the spot failed, or the shop did not open: the shop is not tried again.
  void GiveUp() { _done = true; }
  /// Called while the hero stands on the spot at `now`: true once it has stood there for
  /// `kSpotPatience` without the shop opening.
  bool WaitedOnSpot(double now);
  /// The next button to tap on the open shop screen (null: nothing to tap).
  const SeenButton* NextTap(const View& view) const;
  /// The tap of `NextTap`'s button was made.
  void Tapped(const SeenButton& button);
  /// True once the bot picked a skin in the shop.
  bool Picked() const { return _step == Step::Close; }

 private:
  enum class Step { Monster, Skin, Close };

  bool _watchVideos;
  bool _done = false;  // the shop was opened (or given up): no more visits
  Step _step = Step::Monster;
  std::optional<glm::vec3> _spot;
  double _onSpotSince = -1.0;
};

}  // namespace bot
