#pragma once
#include <optional>

#include <glm/vec3.hpp>

#include "app/bot/View.h"

namespace bot {

/// How the bot deals with the suitcase an enemy may drop, as a player would: it remembers a
/// suitcase it saw lying on the floor until the place where it lay shows empty, walks into it,
/// and answers the popup that opens: with videos watched it taps the claim button once and
/// waits for the video and the reward; otherwise, or when the claim brought nothing for a while,
/// it taps the skip button once that has faded in.
class SuitcasePlay {
 public:
  /// The skip button counts as faded in from this opacity.
  static constexpr float kFadedIn = 0.95f;
  /// Seconds after a claim before the skip button is taken instead (no video came).
  static constexpr double kClaimPatience = 10.0;
  /// Seconds a suitcase that the hero could not reach is left alone.
  static constexpr double kUnreachablePause = 20.0;

  /// True when the suitcase popup is open.
  static bool PopupOpen(const View& view);

  /// Notes what `view` shows at `now`.
  void See(const View& view, double now);
  /// The suitcase to walk into, if one is known and not being left alone.
  std::optional<glm::vec3> Target(double now) const;
  /// The hero could not reach the suitcase: it is left alone for a while.
  void GiveUp(double now);

  /// The button to tap on the open popup at `now`, or null to wait; `watchVideos` says whether
  /// videos are watched.
  const SeenButton* Answer(const View& view, double now, bool watchVideos) const;
  /// The bot tapped `button` at `now`.
  void Tapped(const SeenButton& button, double now);

 private:
  std::optional<glm::vec3> _suitcase;
  double _leftAloneUntil = -1.0;
  bool _popupOpen = false;
  double _claimedAt = -1.0;
};

}  // namespace bot
