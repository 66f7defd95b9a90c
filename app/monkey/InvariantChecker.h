#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/ObjectId.h"

namespace engine {
class Runtime;
}
class Unit;

namespace monkey {

/// The first invariant found broken: when, which, and what the game looked like.
struct Finding {
  int64_t frame = 0;      ///< the frame after which it was found
  std::string invariant;  ///< which invariant, in a few words
  std::string detail;     ///< what exactly is wrong
  std::string state;      ///< the game's state at that moment, in one line

  /// The message a run prints: frame, invariant, detail and state.
  std::string Message() const;
};

/// Upper bounds on what the game may hold at once. The defaults are several times what the
/// longest bot runs reach (see the README), so a count past them is growth without end.
struct Bounds {
  int sceneObjects = 5000;   ///< live scene objects
  int waitingInPool = 2000;  ///< objects waiting in any one of the game's pools
  int routines = 2000;       ///< routines running
  int tweens = 2000;         ///< tweens and sequences active
  int tweenSlots = 4000;     ///< tween slots allocated (high-water mark)
  int stackItems = 2000;     ///< items in the hero's stack
};

/// The most the game held at once over the checks so far.
struct HighWater {
  int sceneObjects = 0;   ///< live scene objects
  int waitingInPool = 0;  ///< objects waiting in the fullest pool
  int routines = 0;       ///< routines running
  int tweens = 0;         ///< tweens and sequences active
  int stackItems = 0;     ///< items in the hero's stack
};

/// Tests the game's invariants between two frames of a run:
/// - the currency counters are never negative and mirror the hero's stack: the stack shows as
///   many items of each kind as its counter holds, up to the 400 a stack shows of a kind (a dead
///   hero's counters and stack are both empty);
/// - every unit's health lies within 0 and its maximum;
/// - scene objects, pools, routines, tweens and the stack stay within `Bounds`;
/// - no event subscription outlived its owner (the engine's lapsed-listener report);
/// - no routine runs for a destroyed or inactive object, and no tween's setter or completion
///   ran for a destroyed object (the tween manager's step audit, on while the checker lives).
/// Checking allocates nothing while every invariant holds, once its lists have grown.
class InvariantChecker {
 public:
  /// Checks the run `runtime`; turns the tween step audit on and notes the lapsed-listener
  /// reports made so far, so that only later ones count.
  explicit InvariantChecker(engine::Runtime& runtime, Bounds bounds = {});
  /// Turns the tween step audit off again.
  ~InvariantChecker();
  InvariantChecker(const InvariantChecker&) = delete;
  InvariantChecker& operator=(const InvariantChecker&) = delete;

  /// Tests every invariant; the first broken one, or nothing.
  std::optional<Finding> Check();
  /// The most the game held at once over the checks so far, for setting `Bounds`.
  const HighWater& Highest() const { return _highest; }

 private:
  bool CheckCounters(std::string& invariant, std::string& detail);
  bool CheckHealth(std::string& invariant, std::string& detail);
  bool CheckBounds(std::string& invariant, std::string& detail);
  bool CheckEngine(std::string& invariant, std::string& detail);
  std::string DescribeState();
  std::string BusiestTweenOwners() const;

  engine::Runtime& _runtime;
  Bounds _bounds;
  HighWater _highest;
  int _lapsedSeen = 0;
  int _tweenStepsSeen = 0;
  // The hero whose stack was measured; a new one is let off while its stack is not yet built.
  engine::ObjectId _hero;
  std::vector<Unit*> _units;  // kept across checks so that checking does not allocate
};

}  // namespace monkey
