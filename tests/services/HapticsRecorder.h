#pragma once
#include <string>
#include <vector>

#include "engine/services/Haptics.h"

/// A haptics library that only writes what it is asked into a journal: the kind's name for each
/// haptic played, "StopAll" for each stop.
class HapticsRecorder final : public engine::HapticsService {
 public:
  /// Writes into `journal`, which must outlive the runtime that owns this recorder (its teardown
  /// stops haptics).
  explicit HapticsRecorder(std::vector<std::string>& journal) : _journal(journal) {}
  /// Records the kind's name.
  void Play(engine::HapticKind kind) override {
    _journal.emplace_back(engine::HapticKindName(kind));
  }
  /// Records "StopAll".
  void StopAll() override { _journal.emplace_back("StopAll"); }

 private:
  std::vector<std::string>& _journal;
};
