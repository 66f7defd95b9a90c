#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// A 64-bit FNV-1a hash over values fed in a fixed order, the same on every platform: integers
/// go in as little-endian bytes of a fixed width, floats and doubles as their exact bits (every
/// NaN as one pattern, -0 as +0, so a value that compares equal hashes equal), texts as their
/// length and bytes. Two runs that feed the same values in the same order get the same hash.
class StateHash {
 public:
  /// Adds an unsigned 64-bit value.
  void Add(uint64_t v);
  /// Adds a signed 64-bit value.
  void Add(int64_t v) { Add(static_cast<uint64_t>(v)); }
  /// Adds an unsigned 32-bit value (as 64 bits, so the width never depends on the type used).
  void Add(uint32_t v) { Add(static_cast<uint64_t>(v)); }
  /// Adds a signed 32-bit value.
  void Add(int v) { Add(static_cast<int64_t>(v)); }
  /// Adds a flag.
  void Add(bool v) { Add(static_cast<uint64_t>(v ? 1 : 0)); }
  /// Adds a float by its bits.
  void Add(float v);
  /// Adds a double by its bits.
  void Add(double v);
  /// Adds a text: its length, then its bytes.
  void Add(std::string_view text);
  /// Adds a C string as a text (not as a pointer or a flag).
  void Add(const char* text) { Add(std::string_view(text)); }
  /// Adds the two components.
  void Add(glm::vec2 v);
  /// Adds the three components.
  void Add(glm::vec3 v);
  /// Adds w, x, y, z.
  void Add(glm::quat q);

  /// The hash of everything added so far.
  uint64_t Value() const { return _hash; }
  /// The hash as 16 lowercase hexadecimal digits.
  std::string Hex() const;
  /// `value` as 16 lowercase hexadecimal digits.
  static std::string Hex(uint64_t value);

 private:
  void AddByte(uint8_t b);
  uint64_t _hash = 0xcbf29ce484222325ull;  // FNV-1a's offset basis
};

}  // namespace engine
