#pragma once

namespace app {

/// How often, in one run, the suitcase popup opened and how often a video's reward paid it.
struct SuitcaseCounts {
  int shown = 0;    ///< popups opened ("Suitcase Offer Shown")
  int claimed = 0;  ///< rewards paid by a video ("RV Completed Suitcase")
};

/// Counts the suitcase popups of a run from the popup's own events, for as long as it lives.
class SuitcaseCounter {
 public:
  /// Starts counting.
  SuitcaseCounter();
  /// Stops counting.
  ~SuitcaseCounter();
  SuitcaseCounter(const SuitcaseCounter&) = delete;
  SuitcaseCounter& operator=(const SuitcaseCounter&) = delete;

  /// The counts so far.
  const SuitcaseCounts& Counts() const { return _counts; }

 private:
  SuitcaseCounts _counts;
};

}  // namespace app
