#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// The entry every fuzz target defines: one input, any bytes. libFuzzer calls it in the fuzzing
/// build; `ReplayMain.cpp` calls it once per corpus file in the ordinary builds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

/// The input as text (bytes taken as they are, NUL bytes included).
inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// A folder of this process's own, made on first use and removed at exit, for the readers that
/// take a path or a data folder.
const std::string& ScratchDir();

/// Writes the bytes to `name` inside `ScratchDir()` (replacing what was there) and returns the
/// file's path.
std::string WriteScratchFile(std::string_view name, const uint8_t* data, size_t size);

/// Removes `name` from `ScratchDir()` when it exists (a folder with everything in it).
void RemoveScratch(std::string_view name);

/// Silences the game's log for the run: a fuzzer feeds millions of broken inputs, and each
/// reader reports its problem as it should.
void QuietLog();

/// Stops the run as a crash with `what` when `holds` is false: a broken promise of a reader is
/// a finding just like a sanitizer report.
void Expect(bool holds, const char* what);

}  // namespace fuzz
