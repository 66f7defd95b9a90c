#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/MilestoneRecorder.h"
#include "app/sim/SuitcaseCounter.h"

namespace engine {
class Runtime;
}

namespace app {

/// The hero as a run leaves it.
struct HeroSummary {
  std::array<double, 3> position{};  ///< world position, rounded to 3 decimals
  int health = 0;                    ///< current health
  std::string model;                 ///< the monster type of the model worn ("" for none)
  std::vector<std::string> stack;    ///< the carried items' type names, bottom first
};

/// The hero's look as the skin shop left it: the selected monster and that monster's skin.
struct SkinSummary {
  std::string monster = "Poppy";  ///< the selected monster's type name
  int skin = 0;                   ///< the skin index saved for it
};

/// What a headless run ends with: the one-line summary and the JSON report are made from it.
struct SimSummary {
  int64_t frame = 0;  ///< frames run
  uint64_t seed = 0;  ///< the random seed
  std::string scene;  ///< the scene loaded last
  int level = 0;      ///< the level number (0 when no level handler exists)
  int money = 0;      ///< the money counter
  int badgeDNA = 0;   ///< the DNA badge counter
  /// The hero, when the scene has one and a frame has run (the hero starts on the first frame).
  std::optional<HeroSummary> hero;
  Milestones milestones;              ///< when the run first purchased, fought and won
  int monsters = 0;                   ///< allied monsters in the monster area
  int enemies = 0;                    ///< enemies of the wave still alive
  bool fighting = false;              ///< a fight is running
  std::optional<std::string> screen;  ///< the open full screen ("WinScreen", "LoseScreen")
  SuitcaseCounts suitcases;           ///< suitcase popups shown and claimed in this run
  /// The tutorial's steps shown so far in this installation (their saved key holds 1), in step
  /// order.
  std::vector<std::string> tutorialStepsDone;
  std::optional<SkinSummary> skin;  ///< the selected monster and skin (none without a hub)
  int giantActivations = 0;         ///< uses of the giant-mode capsule in this run
  /// The hash of the whole game state (`GameStateHash`), as 16 hexadecimal digits.
  std::string stateHash;

  /// The one-line summary printed at exit.
  std::string Line() const;
  /// The JSON report, one object, members in a fixed order: frame, seed, scene, level, money,
  /// badgeDNA, hero (null without one: else position, health, model, stack), milestones
  /// (firstPurchase, firstFight, firstWin: frames or null), levelsWon, monsters, enemies,
  /// fighting, screen (a name or null), cannon (ballsFired, enemiesHit: this run's "Cannon
  /// shoot" and "Cannon hit enemy" events), giant (activations), suitcases (shown, claimed), skin
  /// (monster and skin, or null), tutorial (stepsDone: step names), stateHash.
  std::string Json() const;
};

/// Reads the summary off a run, with the milestones it reached. Without `stateHash` the hash of
/// the whole game state, which only the report holds, is left empty: it walks every object, a
/// sixth of a headless start's instructions.
SimSummary TakeSummary(engine::Runtime& runtime, const Milestones& milestones = {},
                       bool stateHash = true);

/// Writes the JSON report to `path`; on failure prints why and returns false.
bool WriteReport(const SimSummary& summary, const std::string& path);

}  // namespace app
