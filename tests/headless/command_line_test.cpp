#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "png_read.h"
#include "test_issue.h"

namespace {

struct Outcome {
  int exit_code = -1;
  std::string out, err;
};

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs a program with arguments (already quoted for the shell) in the given directory.
Outcome Execute(const std::string& program, const std::string& arguments,
                const std::filesystem::path& cwd, const std::string& stdin_text = "") {
  const std::filesystem::path out = cwd / "stdout.txt", err = cwd / "stderr.txt",
                              in = cwd / "stdin.txt";
  std::ofstream(in) << stdin_text;
  std::string command = "cd '" + cwd.string() + "' && '" + program + "' " + arguments + " <'" +
                        in.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
  int status = std::system(command.c_str());
  Outcome outcome;
  outcome.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.out = Slurp(out);
  outcome.err = Slurp(err);
  return outcome;
}

Outcome Driver(const TestIssue& issue, const std::string& arguments,
               const std::string& stdin_text = "") {
  return Execute(HEADLESS_DRIVER, arguments, issue.dir(), stdin_text);
}

void WriteScript(const TestIssue& issue, const std::string& text) {
  std::ofstream(issue / "script.txt") << text;
}

int LineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(HeadlessCommandLine, ABadScriptLineStopsWithExitCode2NamingTheLine) {
  TestIssue issue("badline");
  WriteScript(issue, "wait 10\n# fine\njump 20\nkey Esc\n");
  Outcome run = Driver(issue, "--headless --script script.txt");
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.err.find("line 3"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("jump"), std::string::npos) << run.err;
  EXPECT_EQ(LineCount(run.err), 1) << run.err;
  EXPECT_EQ(run.out, "") << "the program must not have run";
}

TEST(HeadlessCommandLine, TheTimeLimitEndsTheRunWith124AndALine) {
  TestIssue issue("maxtime");
  Outcome run = Driver(issue, "--headless --max-time 2.5");
  EXPECT_EQ(run.exit_code, 124);
  EXPECT_NE(run.err.find("--max-time"), std::string::npos) << run.err;
  EXPECT_EQ(LineCount(run.err), 1) << run.err;
}

TEST(HeadlessCommandLine, ShotsAreTheSameBytesOnEveryRun) {
  TestIssue issue("shots");
  std::filesystem::create_directories(issue / "out");
  WriteScript(issue, "wait 300\ntext xyz\nclick 100 100\nwait 500\nshot first.png\nkey Esc\n");
  std::vector<uint8_t> shots[2];
  for (auto& shot : shots) {
    Outcome run = Driver(issue, "--headless --script script.txt --shots out");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    shot = ReadFileBytes((issue / "out" / "first.png").string());
    std::filesystem::remove(issue / "out" / "first.png");
  }
  ASSERT_GT(shots[0].size(), 100u);
  EXPECT_EQ(shots[0], shots[1]);
  EXPECT_EQ(ReadIndexedPng(shots[0]).At(100, 100), 15);
}

TEST(HeadlessCommandLine, TheClockStartsAtTheGivenTime) {
  TestIssue issue("clock");
  WriteScript(issue, "wait 1500\nkey Esc\n");
  Outcome run = Driver(issue, "--headless --script script.txt --clock 09:30:00");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "Tschüß 09:30:01\nISSUE-A!\n");
}

TEST(HeadlessCommandLine, TheScriptCanComeFromStandardInput) {
  TestIssue issue("stdin");
  Outcome run = Driver(issue, "--headless --script -", "wait 100\nkey Esc\n");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "Tschüß 12:00:00\nISSUE-A!\n");
}

TEST(HeadlessCommandLine, CloseEndsTheProgramWith255) {
  TestIssue issue("close");
  WriteScript(issue, "wait 100\nclose\nkey Esc\n");
  Outcome run = Driver(issue, "--headless --script script.txt");
  EXPECT_EQ(run.exit_code, 255);
  EXPECT_EQ(run.out, "");
}

TEST(HeadlessCommandLine, StatsAddOneLineOfFigures) {
  TestIssue issue("stats");
  Outcome run = Driver(issue, "--headless --script - --stats", "wait 1000\nkey Esc\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(LineCount(run.err), 1) << run.err;
  EXPECT_NE(run.err.find("frames shown"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("mean retrace period"), std::string::npos) << run.err;
}

TEST(HeadlessCommandLine, TheIssueIsTheCurrentDirectoryOrTheOneGiven) {
  TestIssue here("here", "HERE-ONE");
  TestIssue there("there", "THERE-IT");
  Outcome in_cwd = Driver(here, "--headless --script -", "wait 50\nkey Esc\n");
  EXPECT_NE(in_cwd.out.find("HERE-ONE"), std::string::npos) << in_cwd.out << in_cwd.err;
  Outcome given = Driver(here, "--headless --script - --data '" + there.dir().string() + "'",
                         "wait 50\nkey Esc\n");
  EXPECT_NE(given.out.find("THERE-IT"), std::string::npos) << given.out << given.err;
}

TEST(HeadlessCommandLine, MistakesGetOneLineAndExitCode2) {
  TestIssue issue("mistakes");
  std::filesystem::create_directories(issue / "empty");
  const char* cases[] = {
      "--bogus",
      "--headless --data empty",
      "--headless --data no-such-dir",
      "--headless --clock 25:00:00",
      "--headless --clock 9:30",
      "--headless --max-time 0",
      "--headless --max-time soon",
      "--headless --scale 2",
      "--fullscreen --headless",
      "--script script.txt",
      "--scale 0",
      "--data",
      "--headless --script missing.txt",
  };
  for (const char* arguments : cases) {
    Outcome run = Driver(issue, arguments);
    EXPECT_EQ(run.exit_code, 2) << arguments;
    EXPECT_EQ(LineCount(run.err), 1) << arguments << ": " << run.err;
    EXPECT_EQ(run.err.rfind("zorbant: ", 0), 0u) << arguments << ": " << run.err;
  }
}

TEST(ZorbantCommandLine, HelpAndVersion) {
  TestIssue issue("help");
  Outcome help = Execute(ZORBANT_PROGRAM, "--help", issue.dir());
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("zorbant --headless [--data DIR] [--script FILE|-]"), std::string::npos);
  Outcome version = Execute(ZORBANT_PROGRAM, "--version", issue.dir());
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out.rfind("zorbant ", 0), 0u);
}

}  // namespace
