// Failure injection: the n-th call among the chosen kinds fails once, and
// "always" fails every call until switched off.
#include <functional>
#include <vector>

#include "platform_fixture.h"

namespace {

// One call of each kind that can be made to fail; true when it succeeded.
struct Kind {
  const char* name;
  TestFault fault;
  // Makes one call of the kind named by fault, so that the n-th run of it is the n-th counted
  // call. It cleans up after itself whether or not that call failed.
  std::function<bool()> call;
};

// The order matters: tests below pick entries by index, 0 for alloc, 2 for sprite, 3 for begin and
// 4 for mouse, so new kinds belong at the end.
std::vector<Kind> Kinds() {
  return {
      {"alloc", FaultAlloc,
       [] {
         void* p = SysAlloc(8);
         SysFree(p);
         return p != nullptr;
       }},
      {"realloc", FaultRealloc,
       [] {
         void* p = SysAlloc(8);
         void* q = SysRealloc(p, 32);
         // A failed realloc leaves the old block with the caller, so p is freed then; after a
         // success p is gone and only q may be freed.
         SysFree(q ? q : p);
         return q != nullptr;
       }},
      {"sprite", FaultCreateSprite,
       [] {
         GfxSprite s = GfxCreateSprite(2, 2);
         GfxFreeSprite(s);
         return s != nullptr;
       }},
      {"begin", FaultBeginDraw, [] { return GfxBeginDraw(GfxScreenTarget()) == 1; }},
      {"mouse", FaultReadMouse, [] { return InputReadMouse() == 1; }},
      {"file", FaultFile,
       [] {
         char* data = nullptr;
         int64_t size = 0;
         // A path that does not exist counts as a successful read with no block, so this returns 1
         // without any file being set up and leaves nothing to free.
         return SysReadFile("/nonexistent/vantrel", 16, &data, &size) == 1;
       }},
  };
}

}  // namespace

TEST_F(ScreenTest, NthCallOfAKindFailsOnce) {
  for (const Kind& kind : Kinds()) {
    // Counting starts anew with each arming, so calls 1 and 2 pass, 3 fails, and 4 and 5 pass
    // again.
    TestFailNth(kind.fault, 3);
    EXPECT_TRUE(kind.call()) << kind.name;
    EXPECT_TRUE(kind.call()) << kind.name;
    EXPECT_FALSE(kind.call()) << kind.name;
    EXPECT_TRUE(kind.call()) << kind.name;
    EXPECT_TRUE(kind.call()) << kind.name;
  }
}

TEST_F(ScreenTest, OnlyKindsInTheMaskAreCounted) {
  // The kinds in a mask share one count: the alloc is call 1 and the sprite call 2, although it is
  // the first sprite.
  TestFailNth(FaultAlloc | FaultCreateSprite, 2);
  EXPECT_TRUE(Kinds()[3].call());   // begin: not in the mask
  EXPECT_TRUE(Kinds()[4].call());   // mouse: not in the mask
  EXPECT_TRUE(Kinds()[0].call());   // alloc: first
  EXPECT_FALSE(Kinds()[2].call());  // sprite: second, fails
  EXPECT_TRUE(Kinds()[2].call());
}

TEST_F(ScreenTest, NthOfZeroDisarms) {
  TestFailNth(FaultAlloc, 1);
  TestFailNth(FaultAlloc, 0);
  EXPECT_TRUE(Kinds()[0].call());
}

TEST_F(ScreenTest, AlwaysFailsUntilSwitchedOff) {
  for (const Kind& kind : Kinds()) {
    TestFailAlways(kind.fault, 1);
    EXPECT_FALSE(kind.call()) << kind.name;
    EXPECT_FALSE(kind.call()) << kind.name;
    TestFailAlways(kind.fault, 0);
    EXPECT_TRUE(kind.call()) << kind.name;
  }
  TestFailAlways(FaultAlloc | FaultBeginDraw, 1);
  // Switching off works per kind: clearing alloc leaves begin failing.
  TestFailAlways(FaultAlloc, 0);
  EXPECT_TRUE(Kinds()[0].call());
  EXPECT_FALSE(Kinds()[3].call());
}

TEST_F(ScreenTest, CallsAreCountedPerKind) {
  TestResetCounters();
  Kinds()[0].call();
  Kinds()[0].call();
  Kinds()[2].call();
  Kinds()[4].call();
  EXPECT_EQ(TestCallCount(FaultAlloc), 2);
  // A mask of several kinds gives their sum, here one sprite and one mouse read.
  EXPECT_EQ(TestCallCount(FaultCreateSprite | FaultReadMouse), 2);
  EXPECT_EQ(TestCallCount(FaultRealloc), 0);
  TestResetCounters();
  EXPECT_EQ(TestCallCount(kAllFaults), 0);
}
