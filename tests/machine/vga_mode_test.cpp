/*
 * Checks what setting a video mode leaves behind in the emulated VGA: palette, attribute
 * registers, cleared memory and default register values. Each test constructs a headless::Machine
 * first, acts through the free functions and ports of namespace machine, and reads the outcome
 * back through the object. The last test looks at the state before any mode is set.
 */
#include <gtest/gtest.h>

#include <array>

#include "backends/headless/headless.h"
#include "machine/vga.h"

namespace {

using machine::In;
using machine::Out;

struct Rgb {
  uint8_t r, g, b;
};

// Component 0 is red, 1 green and 2 blue. DAC components have six bits, so full intensity is 63,
// not 255.
Rgb Entry(const headless::Machine& machine, int entry) {
  return {machine.Dac(entry, 0), machine.Dac(entry, 1), machine.Dac(entry, 2)};
}

TEST(VgaMode, Mode13hLoadsTheStandard256ColourPalette) {
  headless::Machine machine;
  machine::SetVideoMode(machine::kMode13h);
  // The samples cover each region of the palette: 0 to 15 the EGA colours, 16 to 31 the greys, 32
  // to 247 nine runs of 24 hues, then black. Run k starts at 32 + 24k, so 104 = 32 + 3 * 24 opens
  // the first darker run.
  struct Case {
    int entry;
    Rgb rgb;
  } cases[] = {
      {0, {0, 0, 0}},     {1, {0, 0, 42}},    {6, {42, 21, 0}},    {7, {42, 42, 42}},
      {8, {21, 21, 21}},  {14, {63, 63, 21}}, {15, {63, 63, 63}},  {16, {0, 0, 0}},
      {17, {5, 5, 5}},    {23, {24, 24, 24}}, {31, {63, 63, 63}},  {32, {0, 0, 63}},
      {33, {16, 0, 63}},  {36, {63, 0, 63}},  {40, {63, 0, 0}},    {44, {63, 63, 0}},
      {48, {0, 63, 0}},   {52, {0, 63, 63}},  {55, {0, 16, 63}},   {56, {31, 31, 63}},
      {80, {45, 45, 63}}, {104, {0, 0, 28}},  {105, {7, 0, 28}},   {128, {14, 14, 28}},
      {176, {0, 0, 16}},  {200, {8, 8, 16}},  {224, {11, 11, 16}}, {247, {11, 12, 16}},
      {248, {0, 0, 0}},   {255, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    Rgb got = Entry(machine, c.entry);
    EXPECT_EQ(got.r, c.rgb.r) << "entry " << c.entry;
    EXPECT_EQ(got.g, c.rgb.g) << "entry " << c.entry;
    EXPECT_EQ(got.b, c.rgb.b) << "entry " << c.entry;
  }
}

TEST(VgaMode, Mode12hLoadsTheSixteenEgaColours) {
  headless::Machine machine;
  machine::SetVideoMode(machine::kMode12h);
  // A register turns a 4-bit colour into a DAC entry. Colour 6 goes to 14h and colours 8 to 15 to
  // 38h to 3Fh, so the mapping is not the identity.
  const std::array<uint8_t, 16> registers = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                             0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(machine.AttributeRegister(i), registers[i]);
  // Entries are 6-bit EGA colours: bits 2-0 add 42 to red, green and blue, bits 5-3 add 21. 3Ch =
  // 111100b gives red 42 + 21 = 63 and green and blue 21. No register points at 09h, so it shows
  // that the unused entries are loaded too.
  struct Case {
    int entry;
    Rgb rgb;
  } cases[] = {{0x00, {0, 0, 0}},    {0x01, {0, 0, 42}},   {0x14, {42, 21, 0}},
               {0x07, {42, 42, 42}}, {0x38, {21, 21, 21}}, {0x3C, {63, 21, 21}},
               {0x3F, {63, 63, 63}}, {0x09, {0, 0, 63}}};
  for (const Case& c : cases) {
    Rgb got = Entry(machine, c.entry);
    EXPECT_EQ(got.r, c.rgb.r) << "entry " << c.entry;
    EXPECT_EQ(got.g, c.rgb.g) << "entry " << c.entry;
    EXPECT_EQ(got.b, c.rgb.b) << "entry " << c.entry;
  }
}

TEST(VgaMode, AModeSetClearsMemoryAndResetsTheRegisters) {
  headless::Machine machine;
  machine::SetVideoMode(machine::kMode12h);
  // Map mask 03h sends the poke to planes 0 and 1, the two that are checked for zero after the
  // second mode set.
  Out(0x3C4, 2);
  Out(0x3C5, 0x03);
  machine::PokeVideo(5, 0x55);
  Out(0x3CE, 4);
  Out(0x3CF, 3);
  Out(0x3C6, 0x00);
  // Leaves the DAC in the middle of entry 99 with green due next. If the mode set kept that state,
  // the 7 written later would land there and not in entry 0.
  Out(0x3C8, 99);
  Out(0x3C9, 1);
  machine::SetVideoMode(machine::kMode12h);
  EXPECT_EQ(machine.Plane(0)[5], 0);
  EXPECT_EQ(machine.Plane(1)[5], 0);
  EXPECT_EQ(machine.MapMask(), 0x0F);
  EXPECT_EQ(machine.ReadMapSelect(), 0);
  EXPECT_EQ(machine.PixelMask(), 0xFF);
  Out(0x3C9, 7);  // the DAC's write index and component start afresh at entry 0, red
  EXPECT_EQ(machine.Dac(0, 0), 7);

  machine::SetVideoMode(machine::kMode13h);
  // 63999 = 320 * 200 - 1 is the last pixel, so a clear that stops early would show here.
  machine::PokeVideo(63999, 4);
  machine::SetVideoMode(machine::kMode13h);
  EXPECT_EQ(machine.LinearMemory()[63999], 0);
  EXPECT_EQ(machine::VideoMode(), machine::kMode13h);
}

TEST(VgaMode, TheMachineStartsInTextMode) {
  headless::Machine machine;
  EXPECT_EQ(machine::VideoMode(), machine::kMode03h);
  // Text mode is 80 columns of 9 pixels by 25 rows of 16, hence 720 by 400.
  EXPECT_EQ(machine.Shot().width, 720);
  EXPECT_EQ(machine.Shot().height, 400);
}

}  // namespace
