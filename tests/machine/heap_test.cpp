/*
 * Checks the machine's heap as a budget of 400000 bytes: a take lowers the free count by exactly
 * the size asked for, and a give must name the same size to restore it. The count belongs to the
 * machine, so a new machine or a reset starts with the full amount.
 */
#include <gtest/gtest.h>

#include "backends/headless/headless.h"
#include "machine/halt.h"
#include "machine/heap.h"

namespace {

TEST(Heap, BlocksAreZeroedAndBookedWithTheirSize) {
  headless::Machine machine;
  EXPECT_EQ(machine::HeapFreeBytes(), 400000);
  uint8_t* first = machine::HeapTake(64001);
  uint8_t* second = machine::HeapTake(43);
  EXPECT_EQ(machine::HeapFreeBytes(), 400000 - 64001 - 43);
  for (uint32_t i = 0; i < 64001; ++i) ASSERT_EQ(first[i], 0);
  first[64000] = 1;  // the whole size is usable
  machine::HeapGive(first, 64001);
  machine::HeapGive(second, 43);
  EXPECT_EQ(machine::HeapFreeBytes(), 400000);
}

TEST(Heap, ATakeOfExactlyTheFreeAmountSucceeds) {
  headless::Machine machine;
  uint8_t* all = machine::HeapTake(400000);
  EXPECT_EQ(machine::HeapFreeBytes(), 0);
  machine::HeapGive(all, 400000);
}

TEST(Heap, ATakeBeyondTheFreeAmountEndsTheProgramWith203) {
  headless::Machine machine;
  testing::internal::CaptureStderr();
  bool went_on = false;
  headless::RunResult result = machine.Run([&] {
    machine::HeapTake(300000);
    // The two sizes add up to 400001, one byte more than the heap has.
    machine::HeapTake(100001);
    went_on = true;
  });
  std::string message = testing::internal::GetCapturedStderr();
  EXPECT_EQ(result.exit_code, 203);
  EXPECT_FALSE(went_on);
  EXPECT_EQ(message, "Runtime error 203\n");
  // Only the first take is booked: 400000 - 300000 = 100000.
  EXPECT_EQ(machine::HeapFreeBytes(), 100000) << "the failed take books nothing";
}

TEST(Heap, AResetGivesEverythingBack) {
  headless::Machine machine;
  machine::HeapTake(1000);
  machine.Reset();
  EXPECT_EQ(machine::HeapFreeBytes(), 400000);
}

#ifndef NDEBUG
TEST(HeapDeathTest, AGiveWithTheWrongSizeStopsADebugBuild) {
  headless::Machine machine;
  uint8_t* block = machine::HeapTake(100);
  // A death test runs its statement in a child process, so the block is still taken in this one
  // and can be given back properly at the end.
  EXPECT_DEATH(machine::HeapGive(block, 99), "another size");
  uint8_t stranger[4];
  EXPECT_DEATH(machine::HeapGive(stranger, 4), "not taken");
  machine::HeapGive(block, 100);
}
#endif

}  // namespace
