/*
 * Feeds keys to the machine directly, through the keyboard buffer or from a script, and checks
 * what ReadKey and KeyPressed make of them. Keys come out in the order they went in.
 */
#include <gtest/gtest.h>

#include "backends/headless/headless.h"
#include "machine/halt.h"
#include "machine/input.h"
#include "machine/keyboard.h"

namespace {

TEST(Keyboard, AKeyWithACharacterReadsAsItsCharacter) {
  headless::Machine machine;
  EXPECT_FALSE(machine::KeyPressed());
  machine.TypeKey('a', 30);
  EXPECT_TRUE(machine::KeyPressed());
  EXPECT_EQ(machine::ReadKey(), 'a');
  EXPECT_FALSE(machine::KeyPressed());
}

TEST(Keyboard, AnExtendedKeyReadsAsZeroThenItsScanCode) {
  headless::Machine machine;
  // A character of 0 marks an extended key. It takes two ReadKey calls, and the 'x' behind it must
  // not slip in between them.
  machine.TypeKey(0, 72);  // Up
  machine.TypeKey('x', 45);
  EXPECT_EQ(machine::ReadKey(), 0);
  EXPECT_TRUE(machine::KeyPressed()) << "the scan code is still waiting";
  EXPECT_EQ(machine::ReadKey(), 72);
  EXPECT_EQ(machine::ReadKey(), 'x');
}

TEST(Keyboard, TheBufferHoldsFifteenKeysAndDropsTheSixteenth) {
  headless::Machine machine;
  for (int i = 0; i < 15; ++i) {
    EXPECT_TRUE(machine::KeyboardPush(static_cast<uint8_t>('A' + i), 0));
  }
  EXPECT_FALSE(machine::KeyboardPush('Z', 0));
  for (int i = 0; i < 15; ++i) EXPECT_EQ(machine::ReadKey(), 'A' + i);
  EXPECT_FALSE(machine::KeyPressed());
}

TEST(Keyboard, ReadKeyWaitsForAScriptedKey) {
  headless::Machine machine;
  // The wait runs on the machine's own clock, which is why the time afterwards can be compared
  // exactly with 250.
  machine.LoadScript("wait 250\nkey Enter\n");
  uint8_t key = 0;
  headless::RunResult result = machine.Run([&] { key = machine::ReadKey(); }, 5);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(key, 13);
  EXPECT_EQ(machine.NowMs(), 250);
}

TEST(Keyboard, CtrlBreakEndsTheProgramWhenRead) {
  headless::Machine machine;
  // The break is queued behind an ordinary key: 'q' is still delivered, and the program ends only
  // when ReadKey reaches the break.
  machine::KeyboardPush('q', 16);
  machine::KeyboardPushCtrlBreak();
  bool after_break = false;
  headless::RunResult result = machine.Run([&] {
    EXPECT_EQ(machine::ReadKey(), 'q');
    EXPECT_TRUE(machine::KeyPressed());
    machine::ReadKey();
    after_break = true;
  });
  EXPECT_EQ(result.exit_code, 255);
  EXPECT_FALSE(after_break);
}

}  // namespace
