/*
 * Rejects ASCII control bytes; read as unsigned, bytes above 0x7f pass.
 */
#include "fuzz/ContentFuzz.h"

namespace fuzz {

bool Printable(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace fuzz
