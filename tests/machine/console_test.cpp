/*
 * Writes code page 437 text to the console and reads it back in two forms: ConsoleText as UTF-8
 * and TextRows as the 80 by 25 screen. Each test turns the echo off before its first write.
 */
#include <gtest/gtest.h>

#include "backends/headless/headless.h"
#include "machine/console.h"
#include "machine/vga.h"

namespace {

TEST(Console, CodePage437BecomesUtf8) {
  headless::Machine machine;
  machine.SetConsoleEcho(false);
  // The c of "bißchen" is written \x63 because a plain c after \xE1 would be read as another hex
  // digit of that escape.
  struct Case {
    const char* cp437;
    const char* utf8;
  } cases[] = {
      {"Es w\x84re", "Es wäre"},    {"bi\xE1\x63hen", "bißchen"}, {"Ben\x94tigt", "Benötigt"},
      {"\x8E\x99\x9A\x81", "ÄÖÜü"}, {"\xC9\xCD\xBB", "╔═╗"},      {"\xF8\xFD\xE6", "°²µ"},
      {"\x01\x7F", "☺⌂"},
  };
  for (const Case& c : cases) {
    machine.Reset();
    machine::ConsoleWrite(c.cp437);
    EXPECT_EQ(machine.ConsoleText(), c.utf8);
  }
}

TEST(Console, LinesEndWithALineFeedOnTheTerminal) {
  headless::Machine machine;
  machine.SetConsoleEcho(false);
  machine::ConsoleWriteLine("eins");
  machine::ConsoleWriteLine("");
  machine::ConsoleWrite("zwei");
  EXPECT_EQ(machine.ConsoleText(), "eins\n\nzwei");
  std::vector<std::string> rows = machine.TextRows();
  EXPECT_EQ(rows[0].substr(0, 5), "eins ");
  EXPECT_EQ(rows[1].substr(0, 1), " ");
  EXPECT_EQ(rows[2].substr(0, 5), "zwei ");
}

TEST(Console, TheTextScreenScrollsAndWrapsAtEightyColumns) {
  headless::Machine machine;
  machine.SetConsoleEcho(false);
  // After 30 lines the cursor is on a 31st row, so six rows have scrolled off: "6" is on top, "29"
  // is in row 23 and the last row is blank.
  for (int i = 0; i < 30; ++i) machine::ConsoleWriteLine(std::to_string(i));
  std::vector<std::string> rows = machine.TextRows();
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0].substr(0, 3), "6  ");
  EXPECT_EQ(rows[23].substr(0, 3), "29 ");
  EXPECT_EQ(rows[24], std::string(80, ' '));

  machine::SetVideoMode(machine::kMode03h);  // clears the screen
  machine::ConsoleWrite(std::string(85, 'x'));
  rows = machine.TextRows();
  EXPECT_EQ(rows[0], std::string(80, 'x'));
  EXPECT_EQ(rows[1].substr(0, 6), "xxxxx ");
}

}  // namespace
