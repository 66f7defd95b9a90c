#pragma once
#include <string>

#include "fuzz/FuzzSupport.h"

namespace fuzz {

/// True when every byte of `text` prints as itself: the readers escape outside bytes before a
/// message is shown.
bool Printable(const std::string& text);

/// Feeds the bytes, as the file `name`, to a content loader `load(path, out, error)` and checks
/// its promises: a refusal says why, starting with the file's path, in printable text; an
/// acceptance leaves no error behind.
template <class Data, class Load>
int FuzzContentFile(const char* name, Load load, const uint8_t* data, size_t size) {
  QuietLog();
  const std::string path = WriteScratchFile(name, data, size);
  Data out;
  std::string error;
  if (load(path, out, error)) {
    Expect(error.empty(), "an accepted content file leaves no error");
  } else {
    Expect(error.rfind(path + ": ", 0) == 0, "a refusal starts with the file's path");
    Expect(Printable(error), "a refusal is printable text");
  }
  return 0;
}

}  // namespace fuzz
