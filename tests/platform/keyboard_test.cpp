/*
 * Checks the keyboard buffer: how keys are queued, how extended keys and Ctrl-Break are read, and
 * how a read waits for input. Keys come in by typing them on the machine, by pushing them directly
 * or from a timed script, and leave in the order they arrived.
 */
#include <gtest/gtest.h>

#include "platform/halt.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/keyboard.h"

namespace {

TEST(Keyboard, AKeyWithACharacterReadsAsItsCharacter) {
  platform::headless::Machine machine;
  EXPECT_FALSE(platform::KeyPressed());
  machine.TypeKey('a', 30);
  EXPECT_TRUE(platform::KeyPressed());
  EXPECT_EQ(platform::ReadKey(), 'a');
  EXPECT_FALSE(platform::KeyPressed());
}

TEST(Keyboard, AnExtendedKeyReadsAsZeroThenItsScanCode) {
  platform::headless::Machine machine;
  // Character 0 marks an extended key. It takes two reads, 0 and then scan code 72, and KeyPressed
  // stays true between them.
  machine.TypeKey(0, 72);  // Up
  machine.TypeKey('x', 45);
  EXPECT_EQ(platform::ReadKey(), 0);
  EXPECT_TRUE(platform::KeyPressed()) << "the scan code is still waiting";
  EXPECT_EQ(platform::ReadKey(), 72);
  EXPECT_EQ(platform::ReadKey(), 'x');
}

TEST(Keyboard, TheBufferHoldsFifteenKeysAndDropsTheSixteenth) {
  platform::headless::Machine machine;
  for (int i = 0; i < 15; ++i) {
    EXPECT_TRUE(platform::KeyboardPush(static_cast<uint8_t>('A' + i), 0));
  }
  EXPECT_FALSE(platform::KeyboardPush('Z', 0));
  for (int i = 0; i < 15; ++i) EXPECT_EQ(platform::ReadKey(), 'A' + i);
  EXPECT_FALSE(platform::KeyPressed());
}

TEST(Keyboard, ReadKeyWaitsForAScriptedKey) {
  platform::headless::Machine machine;
  machine.LoadScript("wait 250\nkey Enter\n");
  uint8_t key = 0;
  // The 5 is a time limit in seconds of machine time. The waiting read lets that clock run on to
  // 250 ms, where the script delivers Enter as 13.
  platform::headless::RunResult result = machine.Run([&] { key = platform::ReadKey(); }, 5);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(key, 13);
  EXPECT_EQ(machine.NowMs(), 250);
}

TEST(Keyboard, CtrlBreakEndsTheProgramWhenRead) {
  platform::headless::Machine machine;
  platform::KeyboardPush('q', 16);
  platform::KeyboardPushCtrlBreak();
  bool after_break = false;
  platform::headless::RunResult result = machine.Run([&] {
    EXPECT_EQ(platform::ReadKey(), 'q');
    // A queued Ctrl-Break counts as a waiting key. It takes effect only when its turn comes, so
    // the q before it is still read normally.
    EXPECT_TRUE(platform::KeyPressed());
    platform::ReadKey();
    after_break = true;
  });
  EXPECT_EQ(result.exit_code, 255);
  EXPECT_FALSE(after_break);
}

}  // namespace
