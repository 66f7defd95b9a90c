#pragma once
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {
class Runtime;
}

namespace app {

/// Writes one JSON line to a file at every level start of a headless run, and one at its end, so
/// a long run shows whether anything grows with the levels played: the level, the frame, the
/// scene's live object count, the items on the hero's back, the waiting objects of each of the
/// game's pools, the resident memory (from /proc/self/statm) and the mean cost of a game frame
/// since the line before. The clock is read only around the frame, never by the game, so sampling
/// leaves the run the same.
class LevelSampler {
 public:
  /// Opens `path` for writing; `Ok` tells whether that worked (after a message on stderr).
  explicit LevelSampler(const std::string& path);
  ~LevelSampler();
  LevelSampler(const LevelSampler&) = delete;
  LevelSampler& operator=(const LevelSampler&) = delete;

  /// True when the file is open.
  bool Ok() const { return _file != nullptr; }
  /// Counts the frame just run (`frame` frames run so far) and its cost; writes a line when the
  /// level number differs from the one of the last line (the first frame always writes one).
  void AfterFrame(engine::Runtime& runtime, int64_t frame,
                  std::chrono::steady_clock::duration cost);
  /// Writes the closing line, marked `"end": true`.
  void Finish(engine::Runtime& runtime, int64_t frame);

 private:
  void Write(engine::Runtime& runtime, int64_t frame, bool end);

  std::FILE* _file = nullptr;
  int _level = -1;
  std::chrono::steady_clock::duration _cost{};
  int64_t _frames = 0;
};

}  // namespace app
