#pragma once
#include <charconv>
#include <system_error>

namespace engine {

/// Reads a float from [first, last) as `std::from_chars` does (no leading space or '+', no hex
/// prefix, the C locale), also with standard libraries that lack the floating-point overload
/// (the browser build's). Returns where reading stopped and whether it failed.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& out);
/// The same for a double.
std::from_chars_result FloatFromChars(const char* first, const char* last, double& out);

/// What `FloatFromChars` falls back to without the library's overload: the C library's strtof
/// held to what from_chars accepts. Public so that it is tested where both exist.
std::from_chars_result FloatFromCharsByStrtod(const char* first, const char* last, float& out);
/// The same for a double.
std::from_chars_result FloatFromCharsByStrtod(const char* first, const char* last, double& out);

}  // namespace engine
