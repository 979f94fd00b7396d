/*
 * Checks the bookkeeping of a 400000-byte heap: takes lower the free count, gives restore it, and
 * a take that is too large ends the program. A block is given back with the same size it was taken
 * with, since debug builds check that size.
 */
#include <gtest/gtest.h>

#include "platform/halt.h"
#include "platform/headless.h"
#include "platform/heap.h"

namespace {

TEST(Heap, BlocksAreZeroedAndBookedWithTheirSize) {
  platform::headless::Machine machine;
  EXPECT_EQ(platform::HeapFreeBytes(), 400000);
  uint8_t* first = platform::HeapTake(64001);
  uint8_t* second = platform::HeapTake(43);
  EXPECT_EQ(platform::HeapFreeBytes(), 400000 - 64001 - 43);
  for (uint32_t i = 0; i < 64001; ++i) ASSERT_EQ(first[i], 0);
  first[64000] = 1;  // the whole size is usable
  platform::HeapGive(first, 64001);
  platform::HeapGive(second, 43);
  EXPECT_EQ(platform::HeapFreeBytes(), 400000);
}

TEST(Heap, ATakeOfExactlyTheFreeAmountSucceeds) {
  platform::headless::Machine machine;
  uint8_t* all = platform::HeapTake(400000);
  EXPECT_EQ(platform::HeapFreeBytes(), 0);
  platform::HeapGive(all, 400000);
}

TEST(Heap, ATakeBeyondTheFreeAmountEndsTheProgramWith203) {
  platform::headless::Machine machine;
  testing::internal::CaptureStderr();
  bool went_on = false;
  platform::headless::RunResult result = machine.Run([&] {
    // Leaves 100000 bytes free, so the next take asks for exactly one byte too many.
    platform::HeapTake(300000);
    platform::HeapTake(100001);
    // Stays unreached because the failing take ends the run instead of returning a null pointer.
    went_on = true;
  });
  std::string message = testing::internal::GetCapturedStderr();
  EXPECT_EQ(result.exit_code, 203);
  EXPECT_FALSE(went_on);
  EXPECT_EQ(message, "Runtime error 203\n");
  EXPECT_EQ(platform::HeapFreeBytes(), 100000) << "the failed take books nothing";
}

TEST(Heap, AResetGivesEverythingBack) {
  platform::headless::Machine machine;
  platform::HeapTake(1000);
  machine.Reset();
  EXPECT_EQ(platform::HeapFreeBytes(), 400000);
}

#ifndef NDEBUG
TEST(HeapDeathTest, AGiveWithTheWrongSizeStopsADebugBuild) {
  platform::headless::Machine machine;
  uint8_t* block = platform::HeapTake(100);
  // A death test runs its statement in a child process, so the failed give does not release the
  // block here. It is still booked and has to be given back properly at the end.
  EXPECT_DEATH(platform::HeapGive(block, 99), "another size");
  uint8_t stranger[4];
  EXPECT_DEATH(platform::HeapGive(stranger, 4), "not taken");
  platform::HeapGive(block, 100);
}
#endif

}  // namespace
