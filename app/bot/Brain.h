#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/bot/CannonPlay.h"
#include "app/bot/GiantPlay.h"
#include "app/bot/ShopPlay.h"
#include "app/bot/SuitcasePlay.h"
#include "app/bot/View.h"
#include "app/bot/Walker.h"

namespace bot {

/// What the bot does in one frame: the stick (x right, y up the screen, magnitude at most 1)
/// and, at times, a tap at a screen point.
struct Action {
  glm::vec2 stick{0.f};          ///< the stick's axes (0 lets go)
  std::optional<glm::vec2> tap;  ///< where to tap, in pixels from the bottom-left corner
  /// A finger held on the glass at this point: pressed where it is first asked for, moved to
  /// each later point, lifted where it last was once it is no longer asked for.
  std::optional<glm::vec2> hold;
};

/// What the bot is after.
enum class Goal {
  Wait,         ///< nothing to do: stands still (waits for the hero, for monsters)
  Collect,      ///< walks to the nearest pickup
  Pay,          ///< walks onto a pay spot and stands there while it takes the items
  GoToFight,    ///< walks to the start place and taps the fight button when it shows
  Fight,        ///< waits out a fight on the start place
  JoinFight,    ///< walks up to the enemies, for a fight that lasts too long
  Reward,       ///< takes the win screen's reward
  Retry,        ///< taps the lose screen's retry
  CloseScreen,  ///< closes another screen
  WatchVideo,   ///< lets a video play
  Suitcase,     ///< walks into a dropped suitcase and answers its popup
  Explore,      ///< walks about the base to find what it has not seen yet
  UseMode,      ///< before a fight: walks into the giant-mode capsule or taps an offer
  Recover,      ///< made no progress for too long: tries something else
  Shop,         ///< walks onto the skin shop's spot, or picks a skin in the shop
  Cannon,       ///< walks onto the ready cannon, or aims and fires its turn
};

/// The name of a goal ("Collect" and so on).
const char* GoalName(Goal goal);

/// The bot's decisions: a small state machine fed with what a player sees each frame (`View`)
/// and the time, answering with an `Action`. It collects pickups nearest first, pays into
/// spots (a capsule first, then upgrades, then anything else; first a spot whose whole price
/// it carries, else pickups, else a spot that its load covers in part), lets monsters come,
/// steps onto the start place and taps the fight button once the monsters stop coming, waits
/// out the fight (joining it when it lasts), walks into a suitcase it sees and answers its
/// popup (`SuitcasePlay`), takes the reward on the win screen (the claim
/// button when videos are watched, else the skip button once it has faded in), retries on the
/// lose screen, and goes on level after level. When the cannon is ready and no payment is under
/// way it walks onto it and fires its three shots at the thickest group of enemies in reach
/// (`CannonPlay`); with videos watched it takes the cannon's offer once a fight, while the fight
/// is about to start or runs and enemies stand in reach. It remembers what a player would: where
/// the hero started, where spots and the start place lie, which currency a spot took, which spots
/// and pickups could not be had. When nothing it sees changes for `stuckSeconds` it recovers:
/// walks home, probes the start place, or explores, in turn. It draws no random numbers, so
/// the same views give the same actions. While a guide arrow of a new player's first steps
/// shows, the bot goes where it points first (`FollowArrow`, in TutorialPlay.cpp).
class Brain {
 public:
  /// How the bot plays.
  struct Settings {
    bool claimWithVideo = true;  ///< take the win reward through the claim button's video
    double stuckSeconds = 30.0;  ///< seconds without any visible progress that count as stuck
  };

  /// Seconds the monster count must stay the same before the bot goes to fight.
  static constexpr double kMonstersSettle = 6.0;
  /// Seconds between two taps.
  static constexpr double kTapPause = 0.5;
  /// Seconds a spot may take nothing, once the hero stands on it, before the visit ends.
  static constexpr double kPayStall = 3.0;
  /// Seconds a fight is waited out before the hero joins it.
  static constexpr double kJoinAfter = 10.0;
  /// Seconds after which a fight that shows no end is no longer waited for.
  static constexpr double kFightGiveUp = 150.0;
  /// Seconds between two checks, during a fight, of whether the fight button comes back.
  static constexpr double kFightProbe = 15.0;
  /// Seconds the skip button of the win screen may wait after the claim before it is tapped.
  static constexpr double kClaimPatience = 10.0;
  /// Seconds a video screen is left alone before it is closed.
  static constexpr double kVideoPatience = 25.0;
  /// Seconds a recovery lasts at most.
  static constexpr double kRecoverSeconds = 10.0;

  /// A brain playing by `settings`.
  explicit Brain(Settings settings);
  /// A brain with the default settings.
  Brain() : Brain(Settings{}) {}

  /// The action for what `view` shows at `now` (seconds, never decreasing).
  Action Decide(const View& view, double now);

  /// What the bot was after in the last decision.
  Goal CurrentGoal() const { return _goal; }
  /// How many times it found itself stuck and recovered.
  int Recoveries() const { return _recoveries; }
  /// The longest stretch, in seconds, without visible progress.
  double LongestStall() const { return _longestStall; }

 private:
  struct SpotMemory {
    glm::vec3 position{0.f};
    SpotKind kind = SpotKind::Purchase;
    int price = 0;
    bool priced = false;
    bool seen = false;  // seen in the current frame
    Currency currency = Currency::Unknown;
    double blockedUntil = -1.0;
    int blockedMoney = 0, blockedBadges = 0;
    bool leaveFirst = false;  // step off before paying again (an upgrade's next level)
  };
  struct Blocked {
    glm::vec3 position;
    double until;
  };
  struct Visit {
    bool active = false;
    glm::vec3 spot{0.f};
    bool arrived = false;
    double lastChangeAt = 0.0;
    int lastPrice = 0;
    bool paidAny = false;
    int money = 0, badges = 0;  // counters at the last change
  };

  Action OnScreen(const View& view, double now);
  Action Build(const View& view, double now);
  std::optional<Action> FollowArrow(const View& view, double now);
  Action InFight(const View& view, double now);
  std::optional<Action> TakeSuitcase(double now);
  Action Recover(const View& view, double now);
  Action PaySpot(SpotMemory& spot, double now);
  Action CollectPickup(const SeenThing& pickup, double now);
  Action GoFight(const View& view, double now);
  Action Explore(double now);
  Action WalkTo(glm::vec3 target, double now, float radius = Walker::kArrived);
  Action Tap(const SeenButton& button, double now);

  void Remember(const View& view, double now);
  void WatchProgress(const View& view, double now);
  void EndVisit(SpotMemory* spot, double now);
  void StartRecovery(double now);
  SpotMemory* FindSpot(glm::vec3 position);
  SpotMemory* ChooseSpot(bool wholePrice, double now);
  const SeenThing* ChoosePickup(const View& view, double now) const;
  bool Payable(const SpotMemory& spot, double now) const;
  int Carried(const SpotMemory& spot) const;
  bool Blocks(const std::vector<Blocked>& list, glm::vec3 p, double now) const;
  bool FightLooksOver(const View& view, double now) const;
  bool FightNear(double now) const;
  glm::vec3 Home() const;

  Settings _settings;
  ShopPlay _shop{_settings.claimWithVideo};  // the one visit of the skin shop
  CannonPlay _cannon{_settings.claimWithVideo};
  GiantPlay _giant;
  Goal _goal = Goal::Wait;
  Walker _walker;
  glm::vec3 _hero{0.f};
  bool _heroSeen = false;
  glm::vec2 _screenSize{0.f};
  std::optional<glm::vec3> _home;
  std::optional<glm::vec3> _startPlace;
  std::optional<glm::vec3> _enemySeenAt;
  std::vector<SpotMemory> _spots;
  std::vector<Blocked> _blockedPickups;
  int _money = 0, _badges = 0;
  double _lastTapAt = -1e9;

  // Collecting: the pickup being walked to, and since when the hero stands on it.
  std::optional<glm::vec3> _pickup;
  double _onPickupSince = -1.0;

  Visit _visit;

  // Monsters: the most seen at once since the last fight started (the camera shows only part of
  // the base, so a player keeps count), and when that number last rose.
  int _monsters = 0;
  double _monstersSince = 0.0;

  // Going to fight and fighting.
  double _fightSince = -1.0;
  double _atStartSince = -1.0;
  double _noFightUntil = -1.0;
  int _probes = 0;
  double _probeUntil = -1.0;
  double _nextProbeAt = 0.0;

  // Screens.
  double _screenSince = -1.0;
  double _claimedAt = -1.0;

  // Progress and recovery.
  uint64_t _progressKey = 0;
  double _progressAt = 0.0;
  double _longestStall = 0.0;
  int _recoveries = 0;
  double _recoverUntil = -1.0;
  int _recoverMode = 0;

  // The guide arrows: where the bobbing arrow was seen last, and a target already walked onto
  // that offered nothing to do (left alone while the arrow stays there).
  std::optional<glm::vec3> _arrowAt;
  std::optional<glm::vec3> _arrowVisited;
  // The suitcase an enemy dropped, and its popup.
  SuitcasePlay _suitcase;

  // Exploring.
  int _exploreIndex = 0;
  double _exploreSince = -1.0;
};

}  // namespace bot
