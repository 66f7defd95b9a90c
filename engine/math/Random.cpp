/*
 * Produces a repeatable sequence from four 32-bit words that `Reseed` fills from one 64-bit seed.
 * The integer and float draws go through `NextUInt` and so share one state: an added or dropped
 * draw shifts all later results. A float takes exactly one draw, an integer at least one, even
 * when its two bounds are equal.
 */
#include "engine/math/Random.h"

#include <utility>

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::Reseed(uint64_t seed) {
  _seed = seed;
  uint64_t state = seed;
  uint64_t a = SplitMix(state);
  uint64_t b = SplitMix(state);
  _s[0] = static_cast<uint32_t>(a);
  _s[1] = static_cast<uint32_t>(a >> 32);
  _s[2] = static_cast<uint32_t>(b);
  _s[3] = static_cast<uint32_t>(b >> 32);
  // An all-zero state would yield zeros forever, since the step only shifts, XORs and rotates.
  if ((_s[0] | _s[1] | _s[2] | _s[3]) == 0) _s[0] = 1;
}

uint32_t Random::NextUInt() {
  const uint32_t result = Rotl(_s[1] * 5, 7) * 9;
  const uint32_t t = _s[1] << 9;
  _s[2] ^= _s[0];
  _s[3] ^= _s[1];
  _s[1] ^= _s[2];
  _s[0] ^= _s[3];
  _s[2] ^= t;
  _s[3] = Rotl(_s[3], 11);
  return result;
}

int Random::Range(int minInclusive, int maxInclusive) {
  if (minInclusive > maxInclusive) std::swap(minInclusive, maxInclusive);
  // Widened to 64 bits because the full `int` range has 2^32 values, one more than 32 bits can
  // hold.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxInclusive) - minInclusive) + 1;
  // Rejection sampling keeps every value equally likely.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t draw;
  // For a span of 6 the limit is 4294967292, so the top four raw values are drawn again.
  do {
    draw = NextUInt();
  } while (draw >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(draw % span));
}

float Random::Value() {
  // 24 bits give every float step in 0..1, with 1 itself reachable.
  return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine
