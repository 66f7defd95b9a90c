#include "engine/routine/RoutineFramePool.h"

#include <array>
#include <new>

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif
#else
constexpr bool kPooling = true;
#endif

constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = RoutineFramePool::kLargestPooled / kClassBytes;

struct FreeBlock {
  FreeBlock* next;
};

// The free lists of one thread; the blocks still waiting go back to the heap with the thread.
struct FreeLists {
  std::array<FreeBlock*, kClasses> heads{};
  ~FreeLists() {
    for (FreeBlock*& head : heads) {
      while (head) {
        FreeBlock* next = head->next;
        ::operator delete(head);
        head = next;
      }
    }
  }
};

thread_local FreeLists t_lists;

std::size_t ClassOf(std::size_t size) {
  return (size + kClassBytes - 1) / kClassBytes - 1;
}

bool Pooled(std::size_t size) {
  return kPooling && size > 0 && size <= RoutineFramePool::kLargestPooled;
}

}  // namespace

bool RoutineFramePool::Pooling() {
  return kPooling;
}

void* RoutineFramePool::Allocate(std::size_t size) {
  if (!Pooled(size)) return ::operator new(size);
  const std::size_t c = ClassOf(size);
  if (FreeBlock* block = t_lists.heads[c]) {
    t_lists.heads[c] = block->next;
    return block;
  }
  // A new block takes its class's whole size, so that any frame of the class can reuse it.
  return ::operator new((c + 1) * kClassBytes);
}

void RoutineFramePool::Free(void* frame, std::size_t size) noexcept {
  if (!frame) return;
  if (!Pooled(size)) {
    ::operator delete(frame);
    return;
  }
  auto* block = static_cast<FreeBlock*>(frame);
  const std::size_t c = ClassOf(size);
  block->next = t_lists.heads[c];
  t_lists.heads[c] = block;
}

}  // namespace engine
