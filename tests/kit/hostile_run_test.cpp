// Every zorbant-kit command over the hostile corpus, each run in an address space of 1 GB: each
// ends by itself within seconds with exit code 0, 1 or 2 and says what it has to say in lines
// without raw control characters. Never a signal, a hang, or an abort on memory.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <thread>

#include "formats/message_text.h"
#include "hostile_corpus.h"
#include "support/temp_dir.h"

namespace kit {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Command = std::vector<std::string>;

// The sanitizers reserve terabytes of address space for their shadow memory, so their builds
// run without the limit, and more slowly.
constexpr rlim_t kAddressSpace = ZORBANT_HOSTILE_ADDRESS_SPACE;
constexpr double kSecondsEach = ZORBANT_HOSTILE_SECONDS;
constexpr int kAtOnce = 4;
// Past this much wall time a command counts as hanging and is killed.
constexpr double kHangSeconds = 6 * kSecondsEach;

// status is the raw word from wait4, to be taken apart with WIFEXITED and its relatives; it is not
// the exit code.
struct Outcome {
  Command command;
  int status = 0;
  double seconds = 0;      // wall time, which a busy machine stretches
  double cpu_seconds = 0;  // processor time, which it does not
  bool killed = false;
  std::string errors;
};

// A command and what it said, short enough to read in a failure.
std::string Shown(const Command& command) {
  std::string text = "zorbant-kit";
  for (const std::string& word : command) text += " '" + word.substr(0, 80) + "'";
  return formats::EscapeControls(text);
}

std::string Said(const std::string& errors) {
  return errors.size() <= 400 ? errors : errors.substr(0, 400) + "...";
}

// Only the parent returns from here. The child either becomes the program or leaves with 120 or
// 121, codes outside the accepted 0 to 2, so a failed start shows up as a failed command.
pid_t Start(const Command& command, const std::string& directory) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (kAddressSpace) {
    // Set after the fork, so the test itself is not limited; the limit outlasts execv. An address
    // space of 0 means no limit.
    const rlimit limit{kAddressSpace, kAddressSpace};
    setrlimit(RLIMIT_AS, &limit);
  }
  // Relative outputs such as "out.txt" land in the run's own directory. The binary and the input
  // files must therefore be given by absolute paths.
  if (chdir(directory.c_str()) != 0) _exit(120);
  const int null = open("/dev/null", O_RDWR);
  // Errors go to a file and not a pipe, so a command that says a lot cannot block on a full pipe
  // while the parent is busy with others.
  const int errors = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(null, 0);
  dup2(null, 1);
  dup2(errors, 2);
  std::vector<char*> argv{const_cast<char*>(ZORBANT_KIT_BINARY)};
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  // execv finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(121);
}

// Runs the commands, a few at once, each in a fresh directory of its own below `scratch`.
std::vector<Outcome> RunAll(const std::vector<Command>& commands, const std::string& scratch) {
  struct Running {
    size_t index;
    Clock::time_point start;
    std::string directory;
    bool killed = false;
  };
  // Commands finish in any order, so each result is stored at the index of its command.
  std::vector<Outcome> outcomes(commands.size());
  std::map<pid_t, Running> running;
  size_t next = 0;
  while (next < commands.size() || !running.empty()) {
    while (next < commands.size() && running.size() < kAtOnce) {
      const std::string directory = scratch + "/run-" + std::to_string(next);
      fs::create_directories(directory);
      running[Start(commands[next], directory)] = {next, Clock::now(), directory};
      ++next;
    }
    int status = 0;
    rusage usage{};
    // WNOHANG returns at once when no child has ended, which keeps the hang check below running.
    // wait4 also gives the usage of just this child, where getrusage would give the sum over all
    // that have ended.
    const pid_t done = wait4(-1, &status, WNOHANG, &usage);
    if (done > 0) {
      const Running run = running.at(done);
      running.erase(done);
      Outcome& outcome = outcomes[run.index];
      outcome.command = commands[run.index];
      outcome.status = status;
      outcome.killed = run.killed;
      outcome.seconds = std::chrono::duration<double>(Clock::now() - run.start).count();
      // User and system time together: 1 s + 300000 us and 2 s + 400000 us make 3.7 s.
      outcome.cpu_seconds =
          static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
          static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
      // The messages must be read before the directory is removed. Removal may fail without
      // spoiling the result, hence the error code.
      outcome.errors = test_support::ReadText(run.directory + "/stderr.txt");
      std::error_code ec;
      fs::remove_all(run.directory, ec);
      // Goes back without sleeping, so the free place is filled and other finished children are
      // collected at once.
      continue;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    for (auto& [pid, run] : running) {
      const double seconds = std::chrono::duration<double>(Clock::now() - run.start).count();
      if (!run.killed && seconds > kHangSeconds) {
        kill(pid, SIGKILL);
        // A killed child stays in the map until wait4 collects it, so its process number cannot
        // pass to another process meanwhile. The flag prevents a second kill and lets the outcome
        // be told as a hang.
        run.killed = true;
      }
    }
  }
  return outcomes;
}

void Expect(const std::vector<Outcome>& outcomes) {
  const Outcome* slowest = nullptr;
  for (const Outcome& outcome : outcomes) {
    if (!slowest || outcome.seconds > slowest->seconds) slowest = &outcome;
  }
  if (slowest) {
    std::printf("%zu commands, the slowest %.2f s: %s\n", outcomes.size(), slowest->seconds,
                Shown(slowest->command).c_str());
  }
  for (const Outcome& outcome : outcomes) {
    const std::string shown = Shown(outcome.command);
    // Asked before the signal, because a command killed here also ends by one and would otherwise
    // be reported as having crashed.
    if (outcome.killed) {
      ADD_FAILURE() << shown << ": still running after " << kHangSeconds << " seconds";
      continue;
    }
    if (!WIFEXITED(outcome.status)) {
      ADD_FAILURE() << shown << ": ended by signal " << WTERMSIG(outcome.status) << "\n"
                    << Said(outcome.errors);
      continue;
    }
    const int code = WEXITSTATUS(outcome.status);
    EXPECT_TRUE(code == 0 || code == 1 || code == 2) << shown << ": exit code " << code << "\n"
                                                     << Said(outcome.errors);
    // Processor time, not wall time: other tests running beside this one must not fail it.
    EXPECT_LE(outcome.cpu_seconds, kSecondsEach) << shown << " (processor seconds)";
    if (code != 0) {
      EXPECT_FALSE(outcome.errors.empty()) << shown << ": failed without a word";
    }
    for (const char c : outcome.errors) {
      // char may be signed, and then the bytes of UTF-8 text from 0x80 up would be negative and
      // pass for control characters. Newline is the only control character let through; tab and
      // carriage return count as raw.
      const auto byte = static_cast<unsigned char>(c);
      if (byte == '\n') continue;
      if (byte < 0x20 || byte == 0x7F) {
        ADD_FAILURE() << shown << ": a raw control character " << int{byte} << " in\n"
                      << Said(outcome.errors);
        break;
      }
    }
  }
}

// The corpus is costly to make, so it is built once and shared by the tests. The directory must
// outlive the last command, since the corpus holds only paths into it.
class HostileRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new test_support::TempDir;
    corpus_ =
        new test::HostileCorpus(test::MakeHostileCorpus(*dir_, {ZORBANT_HOSTILE_EXTRA_CORPUS}));
  }
  static void TearDownTestSuite() {
    delete corpus_;
    delete dir_;
  }
  // Each test needs a name of its own here, because RunAll numbers its directories from run-0
  // every time.
  std::string Scratch(const std::string& name) const { return (*dir_) / ("scratch-" + name); }

  static test_support::TempDir* dir_;
  static test::HostileCorpus* corpus_;
};
test_support::TempDir* HostileRun::dir_ = nullptr;
test::HostileCorpus* HostileRun::corpus_ = nullptr;

TEST_F(HostileRun, FileCommands) {
  std::vector<Command> commands;
  for (const std::string& file : corpus_->files) {
    // Every file goes to every command, whatever its kind, so a picture is also decoded as an
    // article and a device is read as a font. That makes 11 runs for each file, and a twelfth when
    // there is a full device.
    const Command each[] = {
        {"article", "decode", file},
        {"article", "decode", file, "-o", "out.txt"},
        {"article", "encode", file, "-o", "out.dat"},
        {"levels", "decode", file},
        {"levels", "encode", file, "-o", "out.dat"},
        {"picture", "to-png", file, "-o", "out.png"},
        {"picture", "from-png", file, "--as", "s13", "-o", "out.s13"},
        {"picture", "from-png", file, "--as", "bcl", "-o", "out.bcl", "--dither"},
        {"picture", "from-png", file, "--as", "new", "-o", "out.new"},
        {"font", "to-png", file, "-o", "out.png"},
        {"font", "from-png", file, "-o", "out.fnt"},
    };
    commands.insert(commands.end(), std::begin(each), std::end(each));
    if (!corpus_->full_device.empty()) {
      commands.push_back({"article", "decode", file, "-o", corpus_->full_device});
    }
  }
  Expect(RunAll(commands, Scratch("files")));
}

TEST_F(HostileRun, IssueCommands) {
  std::vector<Command> commands;
  const std::string& catalogue = corpus_->catalogue;
  for (const std::string& issue : corpus_->issues) {
    // Besides the plain uses, the issue serves as its own catalogue, the export is aimed at the
    // issue it reads, and the catalogue is a device without end.
    const Command each[] = {
        {"check", issue},
        {"check", issue, "--catalogue", catalogue},
        {"check", issue, "--catalogue", issue},
        {"export", issue, "-o", "site", "--catalogue", catalogue},
        {"export", issue, "-o", "texts", "--format", "text"},
        {"export", issue, "-o", "book.epub", "--format", "epub", "--catalogue", catalogue},
        {"export", issue, "-o", issue, "--catalogue", catalogue},
        {"export", issue, "-o", "site", "--catalogue", "/dev/zero"},
    };
    commands.insert(commands.end(), std::begin(each), std::end(each));
    if (!corpus_->full_device.empty()) {
      commands.push_back({"export", issue, "-o", corpus_->full_device, "--format", "epub",
                          "--catalogue", catalogue});
    }
  }
  Expect(RunAll(commands, Scratch("issues")));
}

// Careless command lines: words with control characters, options without values, repeats.
TEST_F(HostileRun, CommandLines) {
  // The first file added is the empty one, so these runs turn on the words of the command line and
  // not on the content.
  const std::string file = corpus_->files.front();
  // The control characters must not come back raw in the messages. The last command has names of
  // 100000 and 5000 characters, longer than a Linux path may be, yet the longer one is still short
  // enough for execv to pass on as one argument.
  const std::vector<Command> commands = {
      {},
      {"\x01\x1b[2J"},
      {"article", "\x07"},
      {"article", "decode", "\x1b[31mred\x01.dat"},
      {"article", "decode", file, "--\x01"},
      {"picture", "from-png", file, "--as", "\x1b[2J", "-o", "x"},
      {"article", "decode", file, "-o"},
      {"article", "decode", file, "-o", "a", "-o", "b"},
      {"check", "\x01\x02"},
      {"export", "\x01", "-o", "\x02"},
      {"export", file, "-o", "site", "--format", "\x03"},
      {"levels", "encode", std::string(100000, 'x'), "-o", std::string(5000, 'y')},
  };
  Expect(RunAll(commands, Scratch("lines")));
}

}  // namespace
}  // namespace kit
