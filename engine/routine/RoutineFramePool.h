#pragma once
#include <cstddef>

namespace engine {

/// Recycles the memory of routine frames. Every attack, hit and fade of a fight starts a short
/// routine, so without it a fight would allocate on the heap every frame. Frames are grouped in
/// size classes of 64 bytes up to `kLargestPooled`; a freed frame waits in its class's list for
/// the next routine of that size, larger frames go to the heap directly. Lists are per thread.
/// Sanitizer builds pass every frame to the heap, so that use after free is still caught.
class RoutineFramePool {
 public:
  /// Frames above this size are not pooled.
  static constexpr std::size_t kLargestPooled = 1024;

  /// False in sanitizer builds, where every frame goes to the heap.
  static bool Pooling();
  /// Memory for a frame of `size` bytes: a recycled block of its class, or a new one.
  static void* Allocate(std::size_t size);
  /// Gives back a frame of `size` bytes (the size it was allocated with).
  static void Free(void* frame, std::size_t size) noexcept;
};

}  // namespace engine
