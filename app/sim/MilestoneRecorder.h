#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/AnalyticsServices.h"

namespace engine {
class Clock;
class Runtime;
}  // namespace engine

namespace app {

/// The frames at which a run first reached the moments that measure the game's pace, and the
/// number of levels it won.
struct Milestones {
  std::optional<int64_t> firstPurchase;  ///< a spot was paid off (a purchase or an upgrade level)
  std::optional<int64_t> firstFight;     ///< a fight started
  std::optional<int64_t> firstWin;       ///< a level was won (its last enemy died)
  int levelsWon = 0;                     ///< levels won in this run
  int cannonBallsFired = 0;              ///< cannon balls fired in this run ("Cannon shoot")
  int cannonEnemiesHit = 0;              ///< enemies hit by them ("Cannon hit enemy")
};

/// Notes the milestones from the design events the game sends, standing between the game and
/// its primary analytics service, to which it passes every call on unchanged. A design event's
/// name is its id up to the first ':': a name ending in " unlocked" or " Purchased" is a
/// purchase, "Fight started" a fight, "Level completed" a won level; "Cannon shoot" and
/// "Cannon hit enemy" are counted. The frame is the clock's
/// frame count when the event is sent. The remote settings are the inner service's: the ready
/// test, the values and the frame loop's update all pass through, so the game meets the answer
/// the service gives and its notification (a recorder without an inner service has none).
class MilestoneRecorder final : public engine::PrimaryAnalyticsService {
 public:
  /// Passes calls on to `inner`; frames are read off `clock`.
  MilestoneRecorder(std::unique_ptr<engine::PrimaryAnalyticsService> inner,
                    const engine::Clock& clock);

  /// Puts a recorder in front of `runtime`'s primary analytics service and returns it; the
  /// services own it.
  static MilestoneRecorder& Install(engine::Runtime& runtime);
  /// The recorder standing in front of `runtime`'s primary analytics service, or null when the
  /// service is not one (`OpenGameRun` puts one there).
  static const MilestoneRecorder* Of(engine::Runtime& runtime);

  /// What the run has reached so far.
  const Milestones& Reached() const { return _reached; }
  /// Notes the design event `id` sent on frame `frame`.
  void Note(std::string_view id, int64_t frame);

  /// Passes on.
  void Initialize() override;
  /// Notes the event, then passes it on.
  void DesignEvent(std::string_view id) override;
  /// Passes on.
  void AdEvent(engine::AdAction action, engine::AdType type, std::string_view networkName,
               std::string_view placement) override;
  /// Passes on.
  void SubscribeAdImpressions() override;
  /// The inner service's answer; false without one.
  bool IsRemoteConfigReady() const override;
  /// The inner service's value; `defaultValue` without one.
  std::string GetRemoteConfigValue(std::string_view key,
                                   std::string_view defaultValue) const override;
  /// Passes on, so the inner service raises its notification when its settings arrive.
  void Update(float realDeltaSeconds) override;

 private:
  std::unique_ptr<engine::PrimaryAnalyticsService> _inner;
  const engine::Clock& _clock;
  Milestones _reached;
};

}  // namespace app
