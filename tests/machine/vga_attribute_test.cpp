#include <gtest/gtest.h>

#include "backends/headless/headless.h"
#include "machine/vga.h"

namespace {

using machine::In;
using machine::Out;

class VgaAttribute : public ::testing::Test {
 protected:
  void SetUp() override { machine::SetVideoMode(machine::kMode12h); }
  headless::Machine machine;
};

TEST_F(VgaAttribute, TheReaderSequenceMakesColourIShowEntryI) {
  In(0x3DA);
  for (uint8_t i = 0; i < 16; ++i) {
    Out(0x3C0, i);
    Out(0x3C0, i);
  }
  Out(0x3C0, 0x20);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(machine.AttributeRegister(i), i);
  EXPECT_TRUE(machine.DisplayEnabled());
  Out(0x3C4, 2);
  Out(0x3C5, 0x0F);
  machine::PokeVideo(0, 0xFF);  // colour 15 in the first eight pixels
  EXPECT_EQ(machine.Shot().At(3, 0), 15);
}

TEST_F(VgaAttribute, WritingIndicesWithoutPasBlanksTheDisplayToTheOverscanColour) {
  Out(0x3C4, 2);
  Out(0x3C5, 0x0F);
  machine::PokeVideo(0, 0xFF);
  In(0x3DA);
  Out(0x3C0, 0x11);  // overscan register, PAS off
  Out(0x3C0, 0x09);
  EXPECT_FALSE(machine.DisplayEnabled());
  headless::Screen dark = machine.Shot();
  EXPECT_EQ(dark.At(0, 0), 9);
  EXPECT_EQ(dark.At(639, 479), 9);
  Out(0x3C0, 0x20);
  EXPECT_TRUE(machine.DisplayEnabled());
  EXPECT_EQ(machine.Shot().At(0, 0), 0x3F);
}

TEST_F(VgaAttribute, ReadingInputStatusPutsTheFlipFlopBackToIndex) {
  In(0x3DA);
  Out(0x3C0, 0x03);  // index 3; the next write would be data
  In(0x3DA);         // ... but the read resets the flip-flop
  Out(0x3C0, 0x05);  // so this is an index again
  Out(0x3C0, 0x2A);  // and this the data for register 5
  EXPECT_EQ(machine.AttributeRegister(3), 0x03) << "register 3 keeps its default";
  EXPECT_EQ(machine.AttributeRegister(5), 0x2A);
}

TEST_F(VgaAttribute, PaletteRegistersKeepSixBits) {
  In(0x3DA);
  Out(0x3C0, 0x04);
  Out(0x3C0, 0xFF);
  EXPECT_EQ(machine.AttributeRegister(4), 0x3F);
}

TEST_F(VgaAttribute, IndexAndDataAlternateWithoutARead) {
  In(0x3DA);
  const uint8_t writes[] = {0x01, 0x11, 0x02, 0x12, 0x03, 0x13};
  for (uint8_t w : writes) Out(0x3C0, w);
  EXPECT_EQ(machine.AttributeRegister(1), 0x11);
  EXPECT_EQ(machine.AttributeRegister(2), 0x12);
  EXPECT_EQ(machine.AttributeRegister(3), 0x13);
}

TEST_F(VgaAttribute, AModeSetResetsTheFlipFlopAndTurnsTheDisplayOn) {
  In(0x3DA);
  Out(0x3C0, 0x01);  // index, PAS off, data next
  machine::SetVideoMode(machine::kMode12h);
  Out(0x3C0, 0x22);  // an index after the mode set: register 2, PAS on
  Out(0x3C0, 0x07);
  EXPECT_TRUE(machine.DisplayEnabled());
  EXPECT_EQ(machine.AttributeRegister(2), 0x07);
}

}  // namespace
