// The program on damaged copies of the demo issue: each file that a screen reads missing, empty,
// cut short at several places or filled with random bytes. Every run visits the screens that
// read the file and ends with Esc, without a crash or a hang, as the rules for files say: a
// failed file operation leaves an error pending, which silences the exit text; start-up goes on
// whatever its pictures hold; an article that cannot be read shows blank lines.
#include <gtest/gtest.h>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "backends/headless/headless.h"
#include "damaged_issue.h"
#include "kit/formats.h"
#include "screen_visits.h"
#include "shell/program.h"

namespace damaged {
namespace {

struct Case {
  Visit visit;
  DamageCase damage;
};

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const Visit& visit : Visits()) {
    const auto size =
        std::filesystem::file_size(std::filesystem::path(ZORBANT_DEMO_ISSUE_DIR) / visit.file);
    for (const DamageCase& damage : DamagesFor(size)) cases.push_back({visit, damage});
  }
  return cases;
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
  std::string name;
  for (char c : info.param.visit.file)
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name + "_" + info.param.damage.Name();
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int StateNumber(const std::string& json, const std::string& name) {
  const std::string key = "\"" + name + "\": ";
  const size_t at = json.find(key);
  return at == std::string::npos ? -1 : std::atoi(json.c_str() + at + key.size());
}

// Whether the reader's 24 text rows (byte columns 14 to 65, pixel rows 10 to 366) are all one
// colour in the shot.
bool TextRowsBlank(const std::filesystem::path& shot) {
  kit::IndexedImage image;
  std::string error;
  EXPECT_TRUE(kit::ReadIndexedPng(shot.string(), image, error)) << error;
  if (image.width != 640) return false;
  const uint8_t first = image.pixels[10 * 640 + 112];
  for (int y = 10; y <= 10 + 15 * 23 + 11; ++y) {
    for (int x = 112; x < 528; ++x) {
      if (image.pixels[y * 640 + x] != first) return false;
    }
  }
  return true;
}

class DamagedIssueTest : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    work_ = std::filesystem::temp_directory_path() /
            ("zorbant-damaged-" + CaseName({GetParam(), 0}) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(work_);
    std::filesystem::create_directories(work_);
  }
  void TearDown() override { std::filesystem::remove_all(work_); }

  std::filesystem::path work_;
};

TEST_P(DamagedIssueTest, RunsToTheEndAsTheRulesForFilesSay) {
  const Case& c = GetParam();
  const std::filesystem::path issue = work_ / "issue";
  MakeDamagedIssue(ZORBANT_DEMO_ISSUE_DIR, issue, c.visit.file, c.damage);

  headless::Machine machine;
  machine.SetIssueDir(issue);
  machine.SetShotsDir(work_);
  machine.SetConsoleEcho(false);
  machine.LoadScript(c.visit.script);
  const headless::RunResult result = machine.Run(RunMagazine, 300);

  EXPECT_FALSE(result.timed_out) << "the program did not end after the visit and Esc";
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(machine.OpenFiles(), 0);
  for (const Checkpoint& point : c.visit.checkpoints) {
    const std::string state = ReadText(work_ / point.state_file);
    EXPECT_EQ(nlohmann::json::parse(state).value("screen", ""), point.screen)
        << point.state_file << " should show the " << point.screen << ": " << state;
  }

  // A failed operation leaves an error pending, and a pending error silences the console.
  const bool pending = machine.FileErrorPending();
  const bool exit_text =
      machine.ConsoleText().find("Byte freier HEAP gefunden") != std::string::npos;
  EXPECT_EQ(exit_text, !pending) << "exit text shown: " << exit_text
                                 << ", error pending: " << pending;
  const bool unreadable = c.damage.damage == Damage::kMissing || c.damage.damage == Damage::kEmpty;
  if (unreadable) {
    EXPECT_TRUE(pending) << "the visit reads the file";
  }
  if (c.damage.damage == Damage::kIntact) {
    EXPECT_FALSE(pending) << "the demo issue is complete";
  }

  if (c.visit.shows_article && (unreadable || c.damage.damage == Damage::kIntact)) {
    const std::string state = ReadText(work_ / "reader.json");
    if (unreadable) {
      EXPECT_EQ(StateNumber(state, "LastLine"), 0) << state;
      EXPECT_TRUE(TextRowsBlank(work_ / "reader.png")) << "the article's lines are blank";
    } else {
      EXPECT_GT(StateNumber(state, "LastLine"), 0) << state;
      EXPECT_FALSE(TextRowsBlank(work_ / "reader.png")) << "the intact article shows its text";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFileEveryDamage, DamagedIssueTest, testing::ValuesIn(AllCases()),
                         CaseName);

}  // namespace
}  // namespace damaged
