#include <gtest/gtest.h>

#include <cstring>

#include "engine/routine/RoutineFramePool.h"

using engine::RoutineFramePool;

namespace {

class RoutineFramePoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!RoutineFramePool::Pooling()) GTEST_SKIP() << "sanitizer builds hand frames to the heap";
  }
};

// A freed frame serves the next frame of its size class, last freed first, and never one of
// another class, which would be too small or waste a large block.
TEST_F(RoutineFramePoolTest, AFreedFrameServesTheNextFrameOfItsClassOnly) {
  void* a = RoutineFramePool::Allocate(100);
  void* b = RoutineFramePool::Allocate(120);
  RoutineFramePool::Free(a, 100);
  RoutineFramePool::Free(b, 120);
  void* small = RoutineFramePool::Allocate(40);  // another class
  EXPECT_NE(small, a);
  EXPECT_NE(small, b);
  void* first = RoutineFramePool::Allocate(128);  // same class as 100 and 120
  void* second = RoutineFramePool::Allocate(65);
  EXPECT_EQ(first, b);
  EXPECT_EQ(second, a);
  // A block of the class holds its largest frame, whatever size first asked for it.
  std::memset(second, 0xab, 128);
  RoutineFramePool::Free(small, 40);
  RoutineFramePool::Free(first, 128);
  RoutineFramePool::Free(second, 65);
}

// The largest pooled class is recycled like the others; a larger frame is plain heap memory of
// its full size.
TEST_F(RoutineFramePoolTest, TheLargestClassIsRecycledAndLargerFramesAreWhole) {
  const std::size_t big = RoutineFramePool::kLargestPooled + 1;
  void* a = RoutineFramePool::Allocate(big);
  ASSERT_NE(a, nullptr);
  std::memset(a, 0, big);
  RoutineFramePool::Free(a, big);
  void* b = RoutineFramePool::Allocate(RoutineFramePool::kLargestPooled);
  RoutineFramePool::Free(b, RoutineFramePool::kLargestPooled);
  EXPECT_EQ(RoutineFramePool::Allocate(RoutineFramePool::kLargestPooled), b);
  RoutineFramePool::Free(b, RoutineFramePool::kLargestPooled);
}

}  // namespace
