/*
 * Runs the tiny program inside the test process on a headless::Machine, fed by script text, and
 * checks its exit code, console text, screen shot and machine state. RunTiny builds a new Machine
 * for each run and gathers everything into a TinyRun, so a test can compare two runs after their
 * machines are gone.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <png.h>

#include "backends/headless/headless.h"
#include "png_read.h"
#include "test_issue.h"
#include "tiny_program.h"

namespace {

using headless::Machine;
using headless::RunResult;

struct TinyRun {
  RunResult result;
  std::string console;
  std::vector<uint8_t> shot;
  std::string state;
};

// The files are read back under the fixed names shot.png and state.json, so a script has to use
// these names. For a script that writes neither in a new issue directory, shot and state come back
// empty.
TinyRun RunTiny(const TestIssue& issue, const std::string& script, double max_seconds = 60) {
  Machine machine;
  machine.SetIssueDir(issue.dir());
  machine.SetShotsDir(issue.dir());
  machine.SetConsoleEcho(false);
  machine.LoadScript(script);
  TinyRun run;
  run.result = machine.Run(RunTinyProgram, max_seconds);
  run.console = machine.ConsoleText();
  run.shot = ReadFileBytes((issue / "shot.png").string());
  std::vector<uint8_t> state = ReadFileBytes((issue / "state.json").string());
  run.state.assign(state.begin(), state.end());
  machine.SetShotsDir(".");
  return run;
}

constexpr const char* kScript =
    "wait 100\n"
    "text ab\n"
    "wait 100\n"
    "click 50 60\n"
    "wait 100\n"
    "key Right\n"
    "wait 100\n"
    "shot shot.png\n"
    "state state.json\n"
    "key Esc\n";

TEST(HeadlessHarness, TheShotShowsWhatTheScriptDid) {
  TestIssue issue("shot");
  TinyRun run = RunTiny(issue, kScript);
  EXPECT_EQ(run.result.exit_code, 0);
  IndexedPng png = ReadIndexedPng(run.shot);
  // At indexes the pixels without a range check, so the size must be asserted before any pixel is
  // read.
  ASSERT_EQ(png.width, 320);
  ASSERT_EQ(png.height, 200);
  EXPECT_EQ(png.bit_depth, 8);
  EXPECT_EQ(png.colour_type, PNG_COLOR_TYPE_PALETTE);
  ASSERT_EQ(png.palette_size, 256);
  EXPECT_EQ(png.At(kTinyKeyBarX(0), kTinyKeyBarY), 'a');
  EXPECT_EQ(png.At(kTinyKeyBarX(1) + 3, 199), 'b');
  EXPECT_EQ(png.At(kTinyKeyBarX(2), kTinyKeyBarY), 16 * 7) << "no third key: the bar colour";
  EXPECT_EQ(png.At(50, 60), 15);
  EXPECT_EQ(png.At(51, 61), 15);
  EXPECT_EQ(png.At(25, 30), 17);
  // The palette is the DAC scaled to 8 bits: entry 0 was made red, 1 is the EGA blue (0,0,42),
  // 17 the grey 5, 15 white.
  EXPECT_EQ(png.palette[0], (std::array<uint8_t, 3>{255, 0, 0}));
  // With 63 as the full DAC level, 42 becomes 42 * 255 / 63 = 170, and 5 becomes 20.2, stored as
  // 20.
  EXPECT_EQ(png.palette[1], (std::array<uint8_t, 3>{0, 0, 170}));
  EXPECT_EQ(png.palette[17], (std::array<uint8_t, 3>{20, 20, 20}));
  EXPECT_EQ(png.palette[15], (std::array<uint8_t, 3>{255, 255, 255}));
  // Four waits of 100 ms come before the state line, and the click adds 40 ms between press and
  // release: 440.
  EXPECT_EQ(nlohmann::json::parse(run.state)["time_ms"], 440) << run.state;
  EXPECT_EQ(nlohmann::json::parse(run.state)["mode"], "13h") << run.state;
  EXPECT_EQ(run.console, "Tschüß 12:00:00\nISSUE-A!\n");
}

TEST(HeadlessHarness, TheSameScriptGivesTheSameBytes) {
  TestIssue issue("same");
  TinyRun first = RunTiny(issue, kScript);
  TinyRun second = RunTiny(issue, kScript);
  // Without this, two runs that wrote no shot would count as the same.
  ASSERT_FALSE(first.shot.empty());
  EXPECT_EQ(first.shot, second.shot);
  EXPECT_EQ(first.state, second.state);
}

TEST(HeadlessHarness, KeysTypedAheadBeyondFifteenAreDropped) {
  TestIssue issue("typeahead");
  TinyRun run =
      RunTiny(issue, "wait 50\ntext abcdefghijklmnopqrst\nwait 1000\nshot shot.png\nkey Esc\n");
  IndexedPng png = ReadIndexedPng(run.shot);
  ASSERT_EQ(png.width, 320);
  // All 20 letters arrive at one moment. The first 15 are kept, so bar 14, counted from 0, is 'o',
  // and 'p' would have been the next.
  EXPECT_EQ(png.At(kTinyKeyBarX(14), kTinyKeyBarY), 'o');
  EXPECT_NE(png.At(kTinyKeyBarX(15), kTinyKeyBarY), 'p');
}

TEST(HeadlessHarness, WithoutInputTheProgramRunsOnToTheTimeLimit) {
  TestIssue issue("limit");
  TinyRun run = RunTiny(issue, "wait 10\n", 30);
  EXPECT_EQ(run.result.exit_code, 124);
  EXPECT_TRUE(run.result.timed_out);
  EXPECT_EQ(run.console, "");
}

TEST(HeadlessHarness, CtrlBreakEndsTheProgramWithoutItsGoodbye) {
  TestIssue issue("break");
  TinyRun run = RunTiny(issue, "wait 100\nkey a CtrlBreak b\nwait 500\nkey Esc\n");
  EXPECT_EQ(run.result.exit_code, 255);
  EXPECT_EQ(run.console, "");
}

// The exit code is 0 as after a normal end, so only the empty console tells the two apart.
TEST(HeadlessHarness, AFileErrorSilencesTheGoodbye) {
  TestIssue issue("short", "SHORT");  // fewer than the 8 bytes the program reads
  TinyRun run = RunTiny(issue, "wait 100\nkey Esc\n");
  EXPECT_EQ(run.result.exit_code, 0);
  EXPECT_EQ(run.console, "");
}

}  // namespace
