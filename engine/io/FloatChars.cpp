#include "engine/io/FloatChars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <type_traits>

namespace engine {
namespace {

template <class T>
std::from_chars_result ByStrtod(const char* first, const char* last, T& out) {
  // strtod accepts more than from_chars: refuse what from_chars would not start on, and stop at
  // an 'x' so "0x10" reads as 0 followed by text, as it does there.
  if (first == last || std::isspace(static_cast<unsigned char>(*first)) || *first == '+')
    return {first, std::errc::invalid_argument};
  std::string text(first, last);
  if (const size_t x = text.find_first_of("xX"); x != std::string::npos) text.resize(x);
  errno = 0;
  char* end = nullptr;
  T value;
  if constexpr (std::is_same_v<T, float>)
    value = std::strtof(text.c_str(), &end);
  else
    value = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  // strtod flags a subnormal result too; from_chars counts only what cannot be held at all
  // (overflow, or underflow to zero) as out of range.
  if (errno == ERANGE && (value == T(0) || std::isinf(value)))
    return {stop, std::errc::result_out_of_range};
  out = value;
  return {stop, std::errc()};
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& out) {
#if defined(_LIBCPP_VERSION) && !defined(__cpp_lib_to_chars)
  return ByStrtod(first, last, out);
#else
  return std::from_chars(first, last, out);
#endif
}

}  // namespace

std::from_chars_result FloatFromChars(const char* first, const char* last, float& out) {
  return FromChars(first, last, out);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& out) {
  return FromChars(first, last, out);
}

std::from_chars_result FloatFromCharsByStrtod(const char* first, const char* last, float& out) {
  return ByStrtod(first, last, out);
}

std::from_chars_result FloatFromCharsByStrtod(const char* first, const char* last, double& out) {
  return ByStrtod(first, last, out);
}

}  // namespace engine
