/*
 * Runs the built command line programs as child processes of the shell and checks what a user
 * would see of them: the exit code, standard output and standard error. A test makes a TestIssue,
 * often writes script.txt into its directory, and calls Driver or Execute with that directory as
 * the current one, so relative names in the arguments resolve there. Execute passes the three
 * streams through files in the same directory and returns their contents as strings, which stay
 * valid when the next run overwrites the files.
 */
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

// A file that can't be opened gives an empty string, not an error, so an expectation of empty
// output can't tell a silent program from one that never started; the exit code has to be checked
// beside it.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs a program with arguments (already quoted for the shell) in the given directory.
Outcome Execute(const std::string& program, const std::string& arguments,
                const std::filesystem::path& cwd, const std::string& stdin_text = "") {
  // The names are the same for each run, so two runs in one directory must follow one another, as
  // they do here.
  const std::filesystem::path out = cwd / "stdout.txt", err = cwd / "stderr.txt",
                              in = cwd / "stdin.txt";
  // The temporary stream closes at the end of this statement, so the input is complete on disk
  // before the shell opens it.
  std::ofstream(in) << stdin_text;
  // Paths stand in single quotes and so may hold spaces but no single quote. The arguments go in
  // bare, for the shell to split them into words, which is why a caller quotes any path it puts
  // there.
  std::string command = "cd '" + cwd.string() + "' && '" + program + "' " + arguments + " <'" +
                        in.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
  int status = std::system(command.c_str());
  Outcome outcome;
  // WEXITSTATUS only means something after a normal exit. Anything else becomes -1, which no
  // expected code can match, as exit statuses run from 0 to 255.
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

// Counts line ends, so "error\n" is 1 while the same text without its newline is 0. A count of 1
// therefore also proves that the message is finished with a newline.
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
    // Without this the second round could read the first round's file and pass without having
    // written a shot.
    std::filesystem::remove(issue / "out" / "first.png");
  }
  // Two missing files would both read as empty and compare equal, so the size is checked before
  // the comparison.
  ASSERT_GT(shots[0].size(), 100u);
  EXPECT_EQ(shots[0], shots[1]);
  EXPECT_EQ(ReadIndexedPng(shots[0]).At(100, 100), 15);
}

TEST(HeadlessCommandLine, TheClockStartsAtTheGivenTime) {
  TestIssue issue("clock");
  WriteScript(issue, "wait 1500\nkey Esc\n");
  Outcome run = Driver(issue, "--headless --script script.txt --clock 09:30:00");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  // The wait of 1500 ms from 09:30:00 ends at 09:30:01.5, and the goodbye shows whole seconds,
  // hence 01.
  EXPECT_EQ(run.out, "Tschüß 09:30:01\nISSUE-A!\n");
}

TEST(HeadlessCommandLine, TheScriptCanComeFromStandardInput) {
  TestIssue issue("stdin");
  Outcome run = Driver(issue, "--headless --script -", "wait 100\nkey Esc\n");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  // With no --clock the run starts at 12:00:00, and 100 ms later the seconds still read 00.
  EXPECT_EQ(run.out, "Tschüß 12:00:00\nISSUE-A!\n");
}

// The Esc after close would bring the goodbye and exit code 0 if it were still delivered; the
// empty output shows that it is not.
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

// Both runs start in the directory of the first issue, so only --data can account for the second
// issue's text in the output.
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
  // The cases mix unknown options, bad or missing values, options that don't go together and files
  // that aren't there. No script.txt is written here, and the directory named empty exists but
  // holds nothing.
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
    // rfind with position 0 can match only at the very start, so this tests for a prefix without
    // searching the rest.
    EXPECT_EQ(run.err.rfind("zorbant: ", 0), 0u) << arguments << ": " << run.err;
  }
}

// Scripts a careless or hostile author could hand the harness: each is refused before the
// program runs, with exit code 2 and one line that names the line of the script and shows
// control characters escaped; nothing is written outside --shots DIR.
TEST(HeadlessCommandLine, HarmfulScriptsAreRefusedNamingTheLine) {
  TestIssue issue("harmful");
  std::filesystem::create_directories(issue / "out/deep");
  std::filesystem::create_directories(issue / "elsewhere");
  std::filesystem::create_directories(issue / "a-directory");
  // The link has a harmless name below the shots directory but points beside it, so looking at the
  // text of the path alone would not catch it.
  std::filesystem::create_symlink(issue / "elsewhere", issue / "out/away");
  struct Case {
    std::string script;  // empty: run the directory as the script
    std::vector<std::string> words;
  };
  // The lengths follow from the text: 3 << 20 is 3145728 letters, and "text " adds 5, giving
  // 3145733. In deep/../../../x.png the first step up only cancels deep; the next two leave the
  // shots directory.
  const Case cases[] = {
      {"", {"zorbant: the script a-directory is a directory"}},
      {"wait 10\nshot ../../x.png\n", {"script line 2: shot ../../x.png: ", "leads out"}},
      {"shot deep/../../../x.png\n", {"script line 1: ", "leads out"}},
      {"state " + (issue / "x.json").string() + "\n", {"script line 1: ", "absolute path"}},
      {"shot deep/\n", {"script line 1: ", "names no file"}},
      {"wait 1\n\ntext " + std::string(3 << 20, 'a') + "\n",
       {"script line 3: the line is 3145733 bytes long"}},
      {"key \x01\x1b[2J\n", {"script line 1: unknown key name '\\x01\\x1B[2J'"}},
      {"# " + std::string((4 << 20) + 10, '#') + "\n", {"is longer than 4 MiB"}},
      {"wait 10\nshot away/x.png\nkey Esc\n",
       {"script line 2: ", "out/away/x.png leads out of the shots directory through a link"}},
  };
  for (const Case& c : cases) {
    WriteScript(issue, c.script);
    const std::string script = c.script.empty() ? "a-directory" : "script.txt";
    Outcome run = Driver(issue, "--headless --script " + script + " --shots out --max-time 5");
    // Some scripts are megabytes long, so a failure message quotes just the first 60 bytes.
    const std::string shown = c.script.substr(0, 60);
    EXPECT_EQ(run.exit_code, 2) << shown << ": " << run.err;
    EXPECT_EQ(LineCount(run.err), 1) << shown << ": " << run.err;
    for (const std::string& word : c.words) {
      EXPECT_NE(run.err.find(word), std::string::npos) << shown << ": " << run.err;
    }
    // The cast matters where char is signed: bytes above 0x7F would be negative there and be taken
    // for control characters.
    for (char ch : run.err) EXPECT_TRUE(ch == '\n' || static_cast<unsigned char>(ch) >= 0x20);
  }
  EXPECT_FALSE(std::filesystem::exists(issue / "x.png"));
  EXPECT_FALSE(std::filesystem::exists(issue / "x.json"));
  EXPECT_TRUE(std::filesystem::is_empty(issue / "elsewhere"));
}

// These runs use the zorbant program itself, not the driver. Naming the issue twice is refused
// even when both names are the same directory, as with . and --data . below.
TEST(ZorbantCommandLine, TheIssueIsOneArgumentOrDataButNeverTwo) {
  TestIssue issue("two");
  struct Case {
    const char* arguments;
    const char* error;
  } cases[] = {
      // The issue taken, it is its catalogue that is missing in this fixture.
      {"--headless --max-time 1 .", "no catalogue for the issue in ."},
      {"--headless --max-time 1 --data .", "no catalogue for the issue in ."},
      {"--headless . --data .", "give one issue, not both . and ."},
      {"--headless . other", "give one issue, not both . and other"},
      {"--headless -x", "unknown option '-x'"},
      {"--headless nowhere.zip", "nowhere.zip does not exist"},
  };
  for (const Case& c : cases) {
    Outcome run = Execute(ZORBANT_PROGRAM, c.arguments, issue.dir());
    EXPECT_EQ(run.exit_code, 2) << c.arguments;
    EXPECT_NE(run.err.find(c.error), std::string::npos) << c.arguments << ": " << run.err;
    EXPECT_EQ(LineCount(run.err), 1) << run.err;
  }
}

TEST(ZorbantCommandLine, HelpAndVersion) {
  TestIssue issue("help");
  Outcome help = Execute(ZORBANT_PROGRAM, "--help", issue.dir());
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("zorbant --headless [--catalogue FILE] [--script FILE|-]"),
            std::string::npos);
  EXPECT_NE(help.out.find("[--verbose] [ISSUE]"), std::string::npos);
  EXPECT_NE(help.out.find("--data ISSUE        the same as giving ISSUE"), std::string::npos);
  EXPECT_NE(help.out.find("--catalogue FILE    the table of contents"), std::string::npos);
  Outcome version = Execute(ZORBANT_PROGRAM, "--version", issue.dir());
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out.rfind("zorbant ", 0), 0u);
}

}  // namespace
