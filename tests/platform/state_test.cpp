/*
 * Checks the JSON state report and the scripted headless runs. A report gathers the platform's own
 * members and then those of registered reporters, which may replace earlier ones. A run executes a
 * program against a simulated clock while a script feeds it input, takes shots or closes it, and
 * ends with an exit code that tells how it finished.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/heap.h"
#include "platform/screen_name.h"
#include "platform/state_report.h"
#include "platform/vga.h"
#include "screen/mouse.h"

namespace {

namespace fs = std::filesystem;

void ReportLives(platform::StateReport& report) {
  report.Set("Lives", 3);
  report.Set("mode", "overwritten");  // a reporter may replace a member
}

TEST(StateReport, FormatsMembersAsOneJsonObject) {
  platform::StateReport report;
  // Setting n again later replaces the value but keeps its first position, so the output starts
  // with n as 6.
  report.Set("n", -5);
  report.Set("s", "a\"b\\c\n");
  // Raw text goes in without quotes or escaping, so the caller must pass valid JSON.
  report.SetRaw("list", "[1, 2]");
  report.Set("n", 6);
  EXPECT_EQ(report.ToJson(), "{\"n\": 6, \"s\": \"a\\\"b\\\\c\\n\", \"list\": [1, 2]}");
}

TEST(StateReport, ThePlatformReportsTheMachine) {
  platform::headless::Machine machine;
  platform::SetVideoMode(platform::kMode12h);
  MouseReset();
  MouseSetRanges(0, 0, 640, 480);
  MouseSetPosition(320, 240);
  MouseShow();
  machine.SetMouseButtons(1);
  platform::HeapTake(1000);
  platform::DosFile file;
  // The failed open leaves an error pending but no open file, which the report shows as true and
  // 0.
  platform::FileOpen(file, "missing");
  machine.Advance(1500);
  // The name holds only while this object lives, so the report has to be taken before the end of
  // the scope.
  platform::ScreenScope reader("reader");
  EXPECT_EQ(machine.StateJson(),
            "{\"time_ms\": 1500, \"mode\": \"12h\", \"screen\": \"reader\", \"mouse\": {\"x\": "
            "320, \"y\": 240, \"buttons\": 1, \"shown\": true, \"range\": [0, 0, 640, 480]}, "
            "\"heap_free\": 399000, \"file_error_pending\": true, \"open_files\": 0}");
}

TEST(StateReport, TextModeIsReportedAsTheTextScreenAndScopesRestoreNames) {
  platform::headless::Machine machine;
  EXPECT_STREQ(platform::ActiveScreen(), "text");
  platform::SetVideoMode(platform::kMode13h);
  // With no scope active, the name depends on the mode alone: text in text mode, menu in this
  // graphics mode.
  EXPECT_STREQ(platform::ActiveScreen(), "menu");
  {
    platform::ScreenScope game("game");
    EXPECT_STREQ(platform::ActiveScreen(), "game");
    {
      platform::ScreenScope picture("picture");
      EXPECT_STREQ(platform::ActiveScreen(), "picture");
    }
    EXPECT_STREQ(platform::ActiveScreen(), "game");
  }
  EXPECT_STREQ(platform::ActiveScreen(), "menu");
}

TEST(StateReport, ReportersAddTheirMembersOnce) {
  platform::headless::Machine machine;
  platform::AddStateReporter(ReportLives);
  // The second registration of the same function must have no effect.
  platform::AddStateReporter(ReportLives);
  std::string json = machine.StateJson();
  EXPECT_NE(json.find("\"Lives\": 3"), std::string::npos);
  // The first and last occurrence coincide only if the member appears once.
  EXPECT_EQ(json.find("\"Lives\""), json.rfind("\"Lives\""));
  EXPECT_NE(json.find("\"mode\": \"overwritten\""), std::string::npos);
}

TEST(HeadlessRun, TheTimeLimitEndsTheRunWith124) {
  platform::headless::Machine machine;
  platform::SetVideoMode(platform::kMode13h);
  platform::headless::RunResult result = machine.Run(
      [] {
        // The loop never returns by itself. Reading the port has to move the simulated clock, or
        // the limit of 3 seconds would not be reached.
        for (;;) platform::In(0x3DA);
      },
      3);
  EXPECT_EQ(result.exit_code, 124);
  EXPECT_TRUE(result.timed_out);
  EXPECT_EQ(machine.NowMs(), 3000);
}

TEST(HeadlessRun, CloseEndsTheProgramAtOnceWith255) {
  platform::headless::Machine machine;
  machine.LoadScript("wait 120\nclose\n");
  // The close at 120 ms cuts the delay short, so the clock stops there and not at 1000.
  platform::headless::RunResult result = machine.Run([] { platform::Delay(1000); });
  EXPECT_EQ(result.exit_code, 255);
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(machine.NowMs(), 120);
}

TEST(HeadlessRun, ScriptedInputArrivesAtItsTime) {
  platform::headless::Machine machine;
  platform::SetVideoMode(platform::kMode13h);
  MouseReset();
  machine.LoadScript("wait 50\nmove 10 20\nwait 50\nclick 30 40\n");
  std::vector<std::pair<uint64_t, int>> seen;  // time, x when something changed
  machine.Run([&] {
    int last_x = MouseX();
    uint16_t last_buttons = 0;
    // The comma operator runs the delay and then yields true, so the loop samples the mouse once
    // per millisecond until the return inside it.
    while (platform::Delay(1), true) {
      int x = MouseX();
      uint16_t buttons = MouseButtons();
      if (x != last_x || buttons != last_buttons) {
        // Packs position and buttons into one number: x 30 with button 1 down gives 30 * 10 + 1 =
        // 301.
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
  // The click holds its button for 40 ms: pressed at 100, released at 140 with x unchanged.
  EXPECT_EQ(seen[2], (std::pair<uint64_t, int>{140, 300}));
}

TEST(HeadlessRun, ShotAndStateAreWrittenBelowTheShotsDirectory) {
  fs::path dir = fs::temp_directory_path() / "zorbant-shots-test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  platform::headless::Machine machine;
  machine.SetShotsDir(dir);
  machine.LoadScript("wait 10\nshot a.png\nstate a.json\nwait 10\nshot missing-dir/b.png\n");
  platform::headless::RunResult result = machine.Run([] {
    platform::SetVideoMode(platform::kMode13h);
    platform::PokeVideo(0, 5);
    // Keeps the program running past 20 ms, when the failing shot is due.
    platform::Delay(100);
  });
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_NE(result.error.find("line 5"), std::string::npos) << result.error;
  std::ifstream png(dir / "a.png", std::ios::binary);
  std::stringstream bytes;
  bytes << png.rdbuf();
  // A PNG file starts with a non-text byte, so the letters are at offsets 1 to 3.
  EXPECT_EQ(bytes.str().substr(1, 3), "PNG");
  std::ifstream json(dir / "a.json");
  std::string line;
  std::getline(json, line);
  EXPECT_EQ(line.substr(0, 30), "{\"time_ms\": 10, \"mode\": \"13h\",");
  fs::remove_all(dir);
  machine.SetShotsDir(".");
}

}  // namespace
