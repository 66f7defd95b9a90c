/*
 * Reduces each supported type to bytes and folds them into one running 64-bit value, so the order
 * of the calls matters. Numbers end up in the 64-bit `Add`, and vectors and quaternions go in one
 * component at a time.
 */
#include "engine/math/StateHash.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

void StateHash::AddByte(uint8_t b) {
  _hash ^= b;
  _hash *= 0x100000001b3ull;  // FNV-1a's 64-bit prime
}

void StateHash::Add(uint64_t v) {
  for (int i = 0; i < 8; ++i) AddByte(static_cast<uint8_t>(v >> (8 * i)));
}

void StateHash::Add(float v) {
  if (std::isnan(v)) v = std::numeric_limits<float>::quiet_NaN();
  // Not a no-op: -0 compares equal to 0 and is replaced by +0 here.
  if (v == 0.f) v = 0.f;
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  Add(bits);
}

void StateHash::Add(double v) {
  if (std::isnan(v)) v = std::numeric_limits<double>::quiet_NaN();
  if (v == 0.0) v = 0.0;
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  Add(bits);
}

void StateHash::Add(std::string_view text) {
  // The length keeps neighbouring texts apart: "ab", "c" and "a", "bc" feed different bytes.
  Add(static_cast<uint64_t>(text.size()));
  for (char c : text) AddByte(static_cast<uint8_t>(c));
}

void StateHash::Add(glm::vec2 v) {
  Add(v.x);
  Add(v.y);
}

void StateHash::Add(glm::vec3 v) {
  Add(v.x);
  Add(v.y);
  Add(v.z);
}

void StateHash::Add(glm::quat q) {
  Add(q.w);
  Add(q.x);
  Add(q.y);
  Add(q.z);
}

std::string StateHash::Hex() const {
  return Hex(_hash);
}

std::string StateHash::Hex(uint64_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(16, '0');
  // Fills from the last digit backwards, leaving leading zeros: 255 gives 00000000000000ff.
  for (int i = 15; i >= 0; --i, value >>= 4) out[static_cast<size_t>(i)] = kDigits[value & 0xf];
  return out;
}

}  // namespace engine
