// SysAlloc, SysRealloc and SysFree: zero fill, growth, and failures that
// leave the old block alone.
#include <cstdint>
#include <cstring>

#include "platform_fixture.h"

namespace {

bool AllZero(const void* block, size_t bytes) {
  // An empty range counts as zero, since the loop body is not entered for 0 bytes.
  const auto* p = static_cast<const unsigned char*>(block);
  for (size_t i = 0; i < bytes; i++)
    if (p[i] != 0) return false;
  return true;
}

class MemoryTest : public ::testing::Test {
 protected:
  // Runs even after a fatal assertion, so a forced failure cannot reach the next test.
  void TearDown() override { TestFailAlways(kAllFaults, 0); }
};

}  // namespace

TEST_F(MemoryTest, AllocIsZeroFilledAlignedAndCounted) {
  // The counters are compared with these starting values, so allocations made before the test do
  // not matter.
  int64_t live = TestLiveAllocations(), total = TestTotalAllocations();
  void* block = SysAlloc(100);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(AllZero(block, 100));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
  EXPECT_EQ(TestLiveAllocations(), live + 1);
  EXPECT_EQ(TestTotalAllocations(), total + 1);
  SysFree(block);
  EXPECT_EQ(TestLiveAllocations(), live);
  SysFree(nullptr);
  EXPECT_EQ(TestLiveAllocations(), live);
}

TEST_F(MemoryTest, ZeroAndAbsurdSizesGiveNull) {
  int64_t live = TestLiveAllocations();
  // Sizes near the top would wrap if a few bytes were added to them: SIZE_MAX - 8 plus 16 comes to
  // 7, which would pass as a tiny request.
  for (size_t bytes : {size_t{0}, SIZE_MAX, SIZE_MAX - 8, SIZE_MAX - 16, SIZE_MAX / 2})
    EXPECT_EQ(SysAlloc(bytes), nullptr) << bytes;
  EXPECT_EQ(SysRealloc(nullptr, 0), nullptr);
  EXPECT_EQ(TestLiveAllocations(), live);
}

TEST_F(MemoryTest, ReallocKeepsContentsAndZeroFillsGrowth) {
  auto* block = static_cast<unsigned char*>(SysRealloc(nullptr, 24));  // a null block allocates
  ASSERT_NE(block, nullptr);
  std::memset(block, 0xAB, 24);
  // Shrinking and growing again mostly stays in place, where the cut bytes
  // still hold their old values unless they are cleared.
  for (size_t grown : {size_t{24}, size_t{4096}}) {
    block = static_cast<unsigned char*>(SysRealloc(block, 4));
    ASSERT_NE(block, nullptr);
    // After the cut to 4 bytes only those keep 0xAB. Growing back to 24 must show bytes 4 to 23 as
    // zero, although they held 0xAB before the first cut.
    block = static_cast<unsigned char*>(SysRealloc(block, grown));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 4; i++) EXPECT_EQ(block[i], 0xAB);
    EXPECT_TRUE(AllZero(block + 4, grown - 4)) << grown;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
  }
  SysFree(block);
}

TEST_F(MemoryTest, FailedReallocLeavesTheOldBlock) {
  auto* block = static_cast<unsigned char*>(SysAlloc(16));
  ASSERT_NE(block, nullptr);
  std::memset(block, 0x5A, 16);
  int64_t live = TestLiveAllocations();
  EXPECT_EQ(SysRealloc(block, SIZE_MAX), nullptr);
  EXPECT_EQ(SysRealloc(block, SIZE_MAX - 4), nullptr);
  // A size of zero is refused like an oversized one and does not free the block, which still needs
  // its SysFree.
  EXPECT_EQ(SysRealloc(block, 0), nullptr);
  TestFailAlways(FaultRealloc, 1);
  // 64 bytes is an ordinary size, so null here can only come from the forced fault.
  EXPECT_EQ(SysRealloc(block, 64), nullptr);
  TestFailAlways(FaultRealloc, 0);
  for (int i = 0; i < 16; i++) EXPECT_EQ(block[i], 0x5A);
  EXPECT_EQ(TestLiveAllocations(), live);
  SysFree(block);
}
