/*
 * Drives the VGA's colour table through its ports in mode 13h and compares the result with the
 * machine's table and its screenshots. Entries are sent as three bytes, red, green and blue, after
 * an index has been written; the position within the triple is state kept between port writes, so
 * the order of the Out calls matters.
 */
#include <gtest/gtest.h>

#include "backends/headless/headless.h"
#include "machine/vga.h"

namespace {

using machine::In;
using machine::Out;

class VgaDac : public ::testing::Test {
 protected:
  void SetUp() override { machine::SetVideoMode(machine::kMode13h); }
  headless::Machine machine;
};

TEST_F(VgaDac, WriteIndexAdvancesAfterEveryThirdByte) {
  Out(0x3C8, 10);
  // The first three bytes fill entry 10 and the next three entry 11, which leaves the index at 12.
  for (uint8_t v : {1, 2, 3, 4, 5, 6}) Out(0x3C9, v);
  EXPECT_EQ(machine.Dac(10, 0), 1);
  EXPECT_EQ(machine.Dac(10, 2), 3);
  EXPECT_EQ(machine.Dac(11, 0), 4);
  EXPECT_EQ(machine.Dac(11, 2), 6);
  EXPECT_EQ(In(0x3C8), 12);
}

TEST_F(VgaDac, WriteIndexWrapsFrom255To0) {
  Out(0x3C8, 255);
  // Entry 255 takes 7, 8 and 9; the index then wraps, and 10 becomes the red of entry 0.
  for (uint8_t v : {7, 8, 9, 10, 11, 12}) Out(0x3C9, v);
  EXPECT_EQ(machine.Dac(255, 1), 8);
  EXPECT_EQ(machine.Dac(0, 0), 10);
}

TEST_F(VgaDac, KeepsTheLowSixBitsOfEachByte) {
  struct Case {
    // The kept value is the sent one modulo 64: 100 - 64 = 36, and 0xC5 is 197, which leaves 5.
    uint8_t sent, kept;
  } cases[] = {{0, 0}, {63, 63}, {64, 0}, {100, 36}, {255, 63}, {0xC5, 5}};
  for (const Case& c : cases) {
    Out(0x3C8, 40);
    Out(0x3C9, c.sent);
    // Two more bytes complete the triple, so that every case writes a whole entry.
    Out(0x3C9, 0);
    Out(0x3C9, 0);
    EXPECT_EQ(machine.Dac(40, 0), c.kept) << "sent " << int(c.sent);
  }
}

TEST_F(VgaDac, ANewIndexStartsAgainWithRed) {
  Out(0x3C8, 3);
  // A single byte takes effect at once, without waiting for the rest of the triple: entry 3 keeps
  // this 9 although its green and blue never follow.
  Out(0x3C9, 9);  // red of entry 3, then the index is written again
  Out(0x3C8, 4);
  Out(0x3C9, 11);
  Out(0x3C9, 12);
  Out(0x3C9, 13);
  EXPECT_EQ(machine.Dac(3, 0), 9);
  EXPECT_EQ(machine.Dac(4, 0), 11);
  EXPECT_EQ(machine.Dac(4, 2), 13);
}

TEST_F(VgaDac, ReadsBackThroughTheReadIndex) {
  Out(0x3C8, 20);
  for (uint8_t v : {21, 22, 23, 24, 25, 26}) Out(0x3C9, v);
  // Reading has its own index port; the data port is shared and steps through triples just as it
  // does for writing.
  Out(0x3C7, 20);
  uint8_t read[6];
  for (uint8_t& v : read) v = In(0x3C9);
  EXPECT_EQ(read[0], 21);
  EXPECT_EQ(read[3], 24);
  EXPECT_EQ(read[5], 26);
}

TEST_F(VgaDac, AnEntryChangesPixelsAlreadyOnTheScreen) {
  machine::PokeVideo(0, 77);
  Out(0x3C8, 77);
  Out(0x3C9, 1);
  Out(0x3C9, 2);
  Out(0x3C9, 3);
  headless::Screen shot = machine.Shot();
  ASSERT_EQ(shot.At(0, 0), 77);
  // The screenshot stores three bytes per entry, so this is the third component, blue, of entry
  // 77.
  EXPECT_EQ(shot.dac[77 * 3 + 2], 3);
}

TEST_F(VgaDac, PixelMaskMasksEveryPixelShown) {
  machine::PokeVideo(0, 0xB7);
  machine::PokeVideo(1, 0x0F);
  struct Case {
    // The mask is ANDed with the pixel: 0xB7 with 0xF0 shows as 0xB0, and 0x0F with 0xF0 as 0.
    uint8_t mask, first, second;
  } cases[] = {{0x00, 0, 0}, {0xFF, 0xB7, 0x0F}, {0xF0, 0xB0, 0x00}};
  for (const Case& c : cases) {
    Out(0x3C6, c.mask);
    headless::Screen shot = machine.Shot();
    EXPECT_EQ(shot.At(0, 0), c.first) << "mask " << int(c.mask);
    EXPECT_EQ(shot.At(1, 0), c.second) << "mask " << int(c.mask);
    EXPECT_EQ(machine.LinearMemory()[0], 0xB7) << "the mask changes only what is shown";
  }
}

}  // namespace
