#pragma once
#include <array>
#include <cstdint>

namespace engine {

/// The run's one seeded random source (xoshiro128**, seeded through splitmix64). The same seed
/// gives the same numbers on every platform; the order of draws is the order the game makes them.
class Random {
 public:
  /// Seeds the source.
  explicit Random(uint64_t seed = 1) { Reseed(seed); }
  /// Restarts the sequence from a seed.
  void Reseed(uint64_t seed);
  /// The seed last given.
  uint64_t Seed() const { return _seed; }

  /// A uniform integer from `minInclusive` to `maxInclusive`, both ends included; the two ends
  /// may come in either order.
  int Range(int minInclusive, int maxInclusive);
  /// A uniform float from `min` to `max`, both ends included.
  float Range(float min, float max);
  /// A uniform float in 0..1, both ends included.
  float Value();
  /// The next raw 32 bits.
  uint32_t NextUInt();
  /// The generator's four words: where the sequence stands (for state hashes and checks).
  std::array<uint32_t, 4> State() const { return {_s[0], _s[1], _s[2], _s[3]}; }

 private:
  uint32_t _s[4] = {};
  uint64_t _seed = 0;
};

}  // namespace engine
