#pragma once
#include <cstdint>
#include <string>

namespace engine {
class Runtime;
}

namespace app {

/// What a headless run ends with: the one-line summary and the JSON report are made from it.
struct SimSummary {
  int64_t frame = 0;  ///< frames run
  uint64_t seed = 0;  ///< the random seed
  std::string scene;  ///< the scene loaded last
  int level = 0;      ///< the level number (0 when no level handler exists)
  int money = 0;      ///< the money counter
  int badgeDNA = 0;   ///< the DNA badge counter

  /// The one-line summary printed at exit.
  std::string Line() const;
  /// The JSON report, one object, members in a fixed order.
  std::string Json() const;
};

/// Reads the summary off a run.
SimSummary TakeSummary(engine::Runtime& runtime);

/// Writes the JSON report to `path`; on failure prints why and returns false.
bool WriteReport(const SimSummary& summary, const std::string& path);

}  // namespace app
