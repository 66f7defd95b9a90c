#pragma once
#include <cstring>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace render {

/// Four floats in one register: the matrix products the reader makes for every drawn mesh,
/// written column by column so that each step is one instruction on four lanes.
using Lanes = float __attribute__((vector_size(16)));

/// `v` in four lanes.
inline Lanes ToLanes(const glm::vec4& v) {
  Lanes l;
  std::memcpy(&l, &v, sizeof(l));
  return l;
}

/// Lane `i` of `v` in all four lanes.
template <int i>
inline Lanes Spread(Lanes v) {
  return __builtin_shufflevector(v, v, i, i, i, i);
}

/// `a * b`, equal to glm's product to the bit (the same products summed in the same order),
/// each column of `b` loaded once and spread from its register.
inline glm::mat4 Multiply(const glm::mat4& a, const glm::mat4& b) {
  const Lanes a0 = ToLanes(a[0]), a1 = ToLanes(a[1]), a2 = ToLanes(a[2]), a3 = ToLanes(a[3]);
  const auto column = [&](const glm::vec4& c) {
    const Lanes l = ToLanes(c);
    return a0 * Spread<0>(l) + a1 * Spread<1>(l) + a2 * Spread<2>(l) + a3 * Spread<3>(l);
  };
  const Lanes r[4] = {column(b[0]), column(b[1]), column(b[2]), column(b[3])};
  glm::mat4 m;
  std::memcpy(&m, r, sizeof(m));
  return m;
}

/// `a * b` for a `b` whose last row is (0, 0, 0, 1), as a mesh's placement is: the terms with
/// its zeros are left out, which changes nothing but the sign of a zero.
inline glm::mat4 MultiplyAffine(const glm::mat4& a, const glm::mat4& b) {
  const Lanes a0 = ToLanes(a[0]), a1 = ToLanes(a[1]), a2 = ToLanes(a[2]), a3 = ToLanes(a[3]);
  const auto column = [&](const glm::vec4& c) {
    const Lanes l = ToLanes(c);
    return a0 * Spread<0>(l) + a1 * Spread<1>(l) + a2 * Spread<2>(l);
  };
  const Lanes r[4] = {column(b[0]), column(b[1]), column(b[2]), column(b[3]) + a3};
  glm::mat4 m;
  std::memcpy(&m, r, sizeof(m));
  return m;
}

/// The product of two 3 x 3 matrices kept as three columns of four lanes (the fourth unused),
/// summed in glm's order: `out = a * b`.
inline void Multiply3(const glm::vec4 (&a)[3], const glm::vec4 (&b)[3], glm::vec4 (&out)[3]) {
  const Lanes a0 = ToLanes(a[0]), a1 = ToLanes(a[1]), a2 = ToLanes(a[2]);
  const auto column = [&](const glm::vec4& c) {
    const Lanes l = ToLanes(c);
    return a0 * Spread<0>(l) + a1 * Spread<1>(l) + a2 * Spread<2>(l);
  };
  const Lanes r[3] = {column(b[0]), column(b[1]), column(b[2])};
  std::memcpy(&out, r, sizeof(out));
}

/// `v` without the signs of its lanes.
inline Lanes Abs(Lanes v) {
  using Bits = unsigned __attribute__((vector_size(16)));
  Bits b;
  std::memcpy(&b, &v, sizeof(b));
  b &= 0x7fffffffu;
  std::memcpy(&v, &b, sizeof(v));
  return v;
}

/// `m`'s columns in four lanes each, the fourth 0.
inline void ToColumns(const glm::mat3& m, glm::vec4 (&out)[3]) {
  for (int j = 0; j < 3; ++j) out[j] = glm::vec4(m[j], 0.f);
}

}  // namespace render
