/*
 * Checks the headless machine from the outside: first the JSON state dump and the reporters that
 * add members to it, then whole programs run under a script, with their exit codes, times and
 * written files. Reporters are added to a machine that already exists, since a reset drops them,
 * and they put their members in when StateJson is called. Run lets a program advance the machine's
 * own clock through delays and port reads, and script events fall due on that clock, which is why
 * the tests can expect exact milliseconds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "backends/headless/headless.h"
#include "machine/clock.h"
#include "machine/files.h"
#include "machine/heap.h"
#include "machine/state_report.h"
#include "machine/vga.h"
#include "screen/mouse.h"
#include "screen/screen_name.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

void ReportLives(machine::StateReport& report) {
  report.Set("Lives", 3);
  report.Set("mode", "overwritten");  // a reporter may replace a member
}

void ReportValues(machine::StateReport& report) {
  report.Set("n", -5);
  report.Set("s", "a\"b\\c\n\x01");
  report.Set("list", std::vector<int64_t>{1, 2});
  report.Set("flag", true);
  // The second Set of n changes the value but keeps its place, so n still comes first among the
  // five names, before s.
  report.Set("n", 6);
  report.Set("bad", "\xFF");  // not UTF-8: still written
}

TEST(StateReport, MembersOfEveryKindArriveInTheDumpInOrder) {
  headless::Machine machine;
  machine::AddStateReporter(ReportValues);
  // The ordered kind of JSON is needed here, because the plain one sorts members by name and would
  // hide the order they were written in.
  const auto json = nlohmann::ordered_json::parse(machine.StateJson());
  EXPECT_EQ(json["n"], 6);
  EXPECT_EQ(json["s"], "a\"b\\c\n\x01");
  EXPECT_EQ(json["list"], nlohmann::json::array({1, 2}));
  EXPECT_EQ(json["flag"], true);
  std::vector<std::string> names;
  for (const auto& [name, value] : json.items()) names.push_back(name);
  const std::vector<std::string> tail(names.end() - 5, names.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"n", "s", "list", "flag", "bad"}));
}

TEST(StateReport, PowerOnClearsTheReporters) {
  headless::Machine machine;
  machine::AddStateReporter(ReportValues);
  machine.Reset();
  EXPECT_FALSE(nlohmann::json::parse(machine.StateJson()).contains("n"));
}

// The numbers follow from the calls: 1500 ms from Advance, 1000 bytes taken leave 399000, and the
// failed open sets the pending error but leaves no file open. Both sides are ordered JSON, so the
// order of the members is compared as well.
TEST(StateReport, TheDumpReportsTheMachine) {
  headless::Machine machine;
  machine::SetVideoMode(machine::kMode12h);
  MouseReset();
  MouseSetRanges(0, 0, 640, 480);
  MouseSetPosition(320, 240);
  MouseShow();
  machine.SetMouseButtons(1);
  machine::HeapTake(1000);
  machine::DosFile file;
  machine::FileOpen(file, "missing");
  machine.Advance(1500);
  RegisterScreenNameReporter();
  // Has to be alive when StateJson is called, as the name ends with the scope.
  ScreenScope reader("reader");
  EXPECT_EQ(nlohmann::ordered_json::parse(machine.StateJson()),
            nlohmann::ordered_json::parse(
                R"({"time_ms": 1500, "mode": "12h", "mouse": {"x": 320, "y": 240, "buttons": 1,
                    "shown": true, "range": [0, 0, 640, 480]}, "heap_free": 399000,
                    "file_error_pending": true, "open_files": 0, "screen": "reader"})"));
}

// Outside any scope the name follows the video mode, text at the start and menu in mode 13h.
// Scopes nest, and leaving one brings back the name around it.
TEST(StateReport, TextModeIsReportedAsTheTextScreenAndScopesRestoreNames) {
  headless::Machine machine;
  EXPECT_STREQ(ActiveScreen(), "text");
  machine::SetVideoMode(machine::kMode13h);
  EXPECT_STREQ(ActiveScreen(), "menu");
  {
    ScreenScope game("game");
    EXPECT_STREQ(ActiveScreen(), "game");
    {
      ScreenScope picture("picture");
      EXPECT_STREQ(ActiveScreen(), "picture");
    }
    EXPECT_STREQ(ActiveScreen(), "game");
  }
  EXPECT_STREQ(ActiveScreen(), "menu");
}

TEST(StateReport, ReportersAddTheirMembersOnce) {
  headless::Machine machine;
  machine::AddStateReporter(ReportLives);
  machine::AddStateReporter(ReportLives);
  const std::string json = machine.StateJson();
  // Looks at the raw text, because a parser would fold two members of the same name into one.
  // Equal first and last positions mean one occurrence, and the parse below shows that it is there
  // at all.
  EXPECT_EQ(json.find("\"Lives\""), json.rfind("\"Lives\""));
  EXPECT_EQ(nlohmann::json::parse(json)["Lives"], 3);
  EXPECT_EQ(nlohmann::json::parse(json)["mode"], "overwritten");
}

TEST(HeadlessRun, TheTimeLimitEndsTheRunWith124) {
  headless::Machine machine;
  machine::SetVideoMode(machine::kMode13h);
  headless::RunResult result = machine.Run(
      [] {
        // The loop never returns, so each port read has to cost machine time, or the 3 second
        // limit would never be reached.
        for (;;) machine::In(0x3DA);
      },
      3);
  EXPECT_EQ(result.exit_code, 124);
  EXPECT_TRUE(result.timed_out);
  EXPECT_EQ(machine.NowMs(), 3000);
}

TEST(HeadlessRun, CloseEndsTheProgramAtOnceWith255) {
  headless::Machine machine;
  machine.LoadScript("wait 120\nclose\n");
  // The close falls due inside this delay, so the program is stopped in the middle of it, at 120
  // ms and not at 1000.
  headless::RunResult result = machine.Run([] { machine::Delay(1000); });
  EXPECT_EQ(result.exit_code, 255);
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(machine.NowMs(), 120);
}

TEST(HeadlessRun, ScriptedInputArrivesAtItsTime) {
  headless::Machine machine;
  machine::SetVideoMode(machine::kMode13h);
  MouseReset();
  machine.LoadScript("wait 50\nmove 10 20\nwait 50\nclick 30 40\n");
  std::vector<std::pair<uint64_t, int>> seen;  // time, x when something changed
  machine.Run([&] {
    int last_x = MouseX();
    uint16_t last_buttons = 0;
    // One millisecond a turn, so each change is seen at the very time it arrives.
    while (machine::Delay(1), true) {
      int x = MouseX();
      uint16_t buttons = MouseButtons();
      if (x != last_x || buttons != last_buttons) {
        // Position and buttons are packed into one number: x 30 with the left button down gives
        // 301, and 300 once it is up. The click at 100 ms is released at 140, so it holds the
        // button for 40 ms.
        seen.emplace_back(machine.NowMs(), x * 10 + buttons);
        last_x = x;
        last_buttons = buttons;
        if (seen.size() == 3) return;
      }
    }
  });
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], (std::pair<uint64_t, int>{50, 100}));
  EXPECT_EQ(seen[1], (std::pair<uint64_t, int>{100, 301}));
  EXPECT_EQ(seen[2], (std::pair<uint64_t, int>{140, 300}));
}

TEST(HeadlessRun, ShotAndStateAreWrittenBelowTheShotsDirectory) {
  // A directory of this run's own: the test runs alone and in the whole binary at once.
  const test_support::TempDir scratch;
  const fs::path dir = scratch.path();
  headless::Machine machine;
  machine.SetShotsDir(dir);
  machine.LoadScript("wait 10\nshot a.png\nstate a.json\nwait 10\nshot missing-dir/b.png\n");
  headless::RunResult result = machine.Run([] {
    machine::SetVideoMode(machine::kMode13h);
    machine::PokeVideo(0, 5);
    machine::Delay(100);
  });
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_NE(result.error.find("line 5"), std::string::npos) << result.error;
  std::ifstream png(dir / "a.png", std::ios::binary);
  std::stringstream bytes;
  bytes << png.rdbuf();
  // A PNG file starts with the byte 0x89, and the three letters follow it.
  EXPECT_EQ(bytes.str().substr(1, 3), "PNG");
  std::ifstream json(dir / "a.json");
  std::string line;
  std::getline(json, line);
  EXPECT_EQ(nlohmann::json::parse(line)["time_ms"], 10);
  EXPECT_EQ(nlohmann::json::parse(line)["mode"], "13h");
  machine.SetShotsDir(".");
}

}  // namespace
