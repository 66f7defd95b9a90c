#pragma once
#include <cstdint>

namespace engine {

/// Pointer and keyboard state of the current frame. Placeholder until input lands.
class Input {
 public:
  /// The input phase of a frame.
  void BeginFrame(int64_t frame) { (void)frame; }
};

}  // namespace engine
