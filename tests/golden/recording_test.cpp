// A recording made of a run replays as that run: the golden tours, recorded as they run on the
// headless machine and replayed from the recording alone, show the same screen whenever an
// input arrives and end the same way; two replays show the same frames. (The frames between
// inputs may fall differently: an animation of timed waits meets the retrace at another phase
// when the replay reaches it at another machine time.)
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "backends/common/recording.h"
#include "backends/headless/frame_log.h"
#include "backends/headless/headless.h"
#include "backends/headless/headless_backend.h"
#include "machine/backend.h"
#include "machine/display.h"
#include "machine/input.h"
#include "shell/program.h"

namespace {

// The screen whenever an input arrives, handing the input on to a recorder when there is one.
class ScreenAtInput final : public machine::InputObserver {
 public:
  explicit ScreenAtInput(machine::InputObserver* next) : next_(next) {}
  std::vector<std::string> screens;
  void Key(uint8_t character, uint8_t scan_code) override {
    Note();
    if (next_) next_->Key(character, scan_code);
  }
  void CtrlBreak() override {
    Note();
    if (next_) next_->CtrlBreak();
  }
  void MouseMove(int32_t x, int32_t y) override {
    Note();
    if (next_) next_->MouseMove(x, y);
  }
  void MouseButtons(uint16_t buttons) override {
    Note();
    if (next_) next_->MouseButtons(buttons);
  }

 private:
  void Note() { screens.push_back(headless::FrameHash(machine::RenderDisplay())); }
  machine::InputObserver* next_;
};

struct TourRun {
  std::vector<std::string> screens;  // at every input
  std::vector<std::string> hashes;
  int exit_code = -1;
  std::string recording;
};

headless::Machine FreshMachine(std::vector<std::string>& hashes) {
  headless::Machine machine;
  machine.SetIssueDir(ZORBANT_DEMO_ISSUE_DIR);
  machine.SetClock(10, 11, 12);
  machine.Reset();
  machine.SetConsoleEcho(false);
  machine.SetFrameObserver([&hashes](uint64_t, const machine::DisplayImage& image) {
    hashes.push_back(headless::FrameHash(image));
  });
  return machine;
}

TourRun RecordTour(const std::string& tour) {
  TourRun run;
  headless::Machine machine = FreshMachine(run.hashes);
  std::ifstream in(std::string(GOLDEN_DIR) + "/" + tour + ".script");
  std::stringstream script;
  script << in.rdbuf();
  machine.LoadScript(script.str());
  std::ostringstream out;
  backends::RecordingBackend recorder(headless::TheBackend(), out);
  recorder.Begin("test", "none");
  ScreenAtInput screens(&recorder);
  machine::SetBackend(&recorder);
  machine::SetInputObserver(&screens);
  run.exit_code = machine.Run(RunMagazine, 900).exit_code;
  machine::SetInputObserver(nullptr);
  run.screens = screens.screens;
  machine::SetBackend(&headless::TheBackend());
  recorder.End(run.exit_code);
  run.recording = out.str();
  return run;
}

TourRun Replay(const std::string& recording) {
  TourRun run;
  headless::Machine machine = FreshMachine(run.hashes);
  backends::ReplayBackend replay(headless::TheBackend(), backends::ParseRecording(recording), false,
                                 nullptr);
  ScreenAtInput screens(nullptr);
  machine::SetBackend(&replay);
  machine::SetInputObserver(&screens);
  run.exit_code = machine.Run(RunMagazine, 900).exit_code;
  machine::SetInputObserver(nullptr);
  machine::SetBackend(&headless::TheBackend());
  run.screens = screens.screens;
  return run;
}

class RecordedTour : public testing::TestWithParam<const char*> {};

TEST_P(RecordedTour, ReplaysTheSameScreensAtTheSameInputs) {
  const TourRun recorded = RecordTour(GetParam());
  ASSERT_TRUE(backends::IsRecording(recorded.recording));
  const TourRun replayed = Replay(recorded.recording);
  EXPECT_EQ(replayed.exit_code, recorded.exit_code);
  ASSERT_EQ(replayed.screens.size(), recorded.screens.size());
  for (size_t i = 0; i < recorded.screens.size(); ++i) {
    ASSERT_EQ(replayed.screens[i], recorded.screens[i]) << "input " << i;
  }
  const TourRun again = Replay(recorded.recording);
  EXPECT_EQ(again.hashes, replayed.hashes);
}

INSTANTIATE_TEST_SUITE_P(Tours, RecordedTour, testing::Values("reader", "menu_mouse", "game"));

TEST(Recording, ReadsWhatItWrites) {
  const backends::Recording recording = backends::ParseRecording(
      "version 1.2.3\nissue abc\npoll 3 at 1.5\nkey Enter a code:132\nmove 5 6\npress left\n"
      "poll 0 after at 1.6\nrelease both\nclock 09:05:03\npoll 2\nseed 09:05:04.17\nshot x.png\n"
      "close\n");
  EXPECT_EQ(recording.version, "1.2.3");
  EXPECT_EQ(recording.issue, "abc");
  ASSERT_EQ(recording.events.size(), 10u);
  EXPECT_EQ(recording.events[0].stamp, 6u);
  EXPECT_EQ(recording.events[0].at_ns, 1'500'000'000u);
  EXPECT_EQ(recording.events[2].character, 132);
  EXPECT_EQ(recording.events[5].stamp, 7u);
  EXPECT_EQ(recording.events[5].buttons, 3);
  EXPECT_EQ(recording.events[6].time.seconds, 3);
  EXPECT_EQ(recording.events[7].stamp, 10u);
  EXPECT_EQ(recording.events[7].time.hundredths, 17);
  EXPECT_EQ(recording.events[8].file, "x.png");
  for (const char* bad : {"poll\n", "poll 1 later\n", "wait 10\n", "key Nope\n", "clock 25:00:00\n",
                          "seed 10:00:00\n", "move 1\n", "press middle\n"}) {
    EXPECT_THROW(backends::ParseRecording(bad), backends::RecordingError) << bad;
  }
}

// Every key word the machine received comes back from the recording as that word: the name
// where one gives both the character and the scan code, code:N:S where none does.
TEST(Recording, KeysComeBackWithTheirScanCodes) {
  const struct {
    uint8_t character, scan_code;
    const char* written;
  } cases[] = {
      {27, 1, "Esc"},
      {0, 72, "Up"},
      {'a', 30, "a"},
      {'A', 30, "A"},
      {0x84, 0, "code:132"},
      {0, 0, "code:0"},
      {0, 133, "code:0:133"},
      {13, 0xE0, "code:13:224"},
      {'5', 76, "code:53:76"},
      {0x84, 40, "code:132:40"},
      {'/', 0xE0, "code:47:224"},
      {0, 0x98, "code:0:152"},
  };
  std::ostringstream out;
  backends::RecordingBackend recorder(headless::TheBackend(), out);
  recorder.Begin("test", "none");
  for (const auto& c : cases) recorder.Key(c.character, c.scan_code);
  const std::string text = out.str();
  const backends::Recording recording = backends::ParseRecording("poll 1\n" + text);
  ASSERT_EQ(recording.events.size(), std::size(cases)) << text;
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_NE(text.find(std::string("key ") + cases[i].written + "\n"), std::string::npos)
        << cases[i].written << " in\n"
        << text;
    EXPECT_EQ(recording.events[i].character, cases[i].character) << cases[i].written;
    EXPECT_EQ(recording.events[i].scan_code, cases[i].scan_code) << cases[i].written;
  }
}

// A recording from someone else is a script like any other: its shots stay below --shots DIR,
// its lines are short, and what it says in an error shows control characters escaped.
TEST(Recording, ShotsStayBelowTheShotsDirectoryAndErrorsShowNoControlCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"poll 1\nshot ../../x.png\n", "line 2: shot ../../x.png: the name leads out"},
      {"poll 1\nshot /tmp/x.png\n", "line 2: shot /tmp/x.png: an absolute path"},
      {"poll 1\nkey " + std::string(5000, 'a') + "\n", "line 2: the line is 5004 bytes long"},
      {"poll 1\n\nkey \x1b[2J\n", "line 3: unknown key name '\\x1B[2J'"},
  };
  for (const auto& [text, words] : cases) {
    try {
      backends::ParseRecording(text);
      ADD_FAILURE() << "accepted: " << text.substr(0, 40);
    } catch (const backends::RecordingError& error) {
      EXPECT_NE(std::string(error.what()).find(words), std::string::npos) << error.what();
    }
  }
}

}  // namespace
