// The machine's files served from memory behave as files in a folder: the same opens succeed
// and fail, reads, seeks and the end of file give the same, a failed operation leaves the error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "backends/headless/headless.h"
#include "formats/tree_builder.h"
#include "machine/files.h"
#include "machine/files_state.h"

namespace {

namespace fs = std::filesystem;

struct Step {
  std::string name;  // opened
  uint32_t seek;     // then sought to
  uint32_t count;    // then read
};

// The defaulted comparison covers all four fields, so one EXPECT_EQ checks the whole behaviour of
// a step.
struct Outcome {
  bool opened = false;
  std::string bytes;
  bool eof = false;
  bool error = false;
  bool operator==(const Outcome&) const = default;
};

// Seek and read run even after a failed open, so what they do on a file that is not open is
// compared as well.
Outcome Perform(const Step& step) {
  machine::DosFile file;
  machine::FileOpen(file, step.name);
  Outcome outcome;
  outcome.opened = file.handle >= 0;
  machine::FileSeek(file, step.seek);
  std::string buffer(step.count, '\0');
  const uint32_t got = machine::FileRead(file, buffer.data(), step.count);
  // A read may return fewer bytes than asked for; cutting to got keeps the unused zero bytes out
  // of the comparison.
  outcome.bytes = buffer.substr(0, got);
  outcome.eof = machine::FileEof(file);
  if (outcome.opened) machine::FileClose(file);
  // Asked for last, so that a failure in any of the calls above can show up here.
  outcome.error = machine::FileErrorPending();
  return outcome;
}

class TreeSource : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs going on at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("zorbant-tree-source-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    formats::TreeBuilder builder;
    for (const auto& [name, bytes] : files_) {
      fs::create_directories((dir_ / name).parent_path());
      // The stream is a temporary that closes at the end of this statement, so the bytes are on
      // disk before a test reads them.
      std::ofstream(dir_ / name, std::ios::binary) << bytes;
      builder.AddFile(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
    // Git-style listings aside, a folder without files has to be made separately on both sides;
    // one of the steps opens it by name.
    fs::create_directories(dir_ / "empty");
    builder.AddDirectory("empty/");
    tree_ = std::make_shared<const formats::FileTree>(std::move(builder).Take());
    machine_.SetConsoleEcho(false);
  }
  void TearDown() override { fs::remove_all(dir_); }

  const std::vector<std::pair<std::string, std::string>> files_ = {
      {"PICS/SEITE1.S13", "0123456789"}, {"texte/b02-0.dat", "abc"}, {"catalog.txt", "toc"}};
  fs::path dir_;
  std::shared_ptr<const formats::FileTree> tree_;
  headless::Machine machine_;
};

TEST_F(TreeSource, EveryOperationGivesWhatTheSameFolderGives) {
  // The offsets probe the end of file. Seeking to 8 in the ten bytes of SEITE1.S13 and asking for
  // 10 leaves two to read, 3 is exactly the end of "abc", and 20 lies past the end.
  const Step steps[] = {
      {".\\pics\\seite1.s13", 0, 4},   {"PICS\\SEITE1.S13", 8, 10},    {"texte\\B02-0.DAT", 3, 1},
      {".\\texte\\missing.dat", 0, 1}, {"..\\PICS\\SEITE1.S13", 0, 1}, {"empty", 0, 1},
      {"pics\\seite1.s13", 20, 2},     {"\\catalog.txt", 0, 3},        {"catalog.txt", 0, 3},
  };
  for (const Step& step : steps) {
    // Both runs of a step start from a reset machine, so an error left by one cannot colour the
    // next.
    machine_.Reset();
    machine_.SetIssueDir(dir_);
    const Outcome folder = Perform(step);
    machine_.Reset();
    machine_.SetIssueSource(machine::files::TreeSource(tree_, dir_ / "issue.zip"));
    const Outcome memory = Perform(step);
    // No expected values are written down: the real folder is the reference, and the tree has to
    // match it.
    EXPECT_EQ(folder, memory) << step.name << " at " << step.seek;
  }
  // The tree was the last source set, and it reports the path it was given, although no such file
  // was written.
  EXPECT_EQ(machine::files::IssueDir(), dir_ / "issue.zip");
}

TEST_F(TreeSource, TheRootsFilesAndWholeFilesForTheCatalogue) {
  machine::files::SetIssueSource(machine::files::TreeSource(tree_, "issue.zip"));
  const auto& source = machine::files::Source();
  // The folders PICS, texte and empty also lie at the root, but only files are listed.
  EXPECT_EQ(source.RootFiles(), std::vector<std::string>{"catalog.txt"});
  const auto toc = source.ReadWhole("CATALOG.TXT");
  ASSERT_TRUE(toc);
  EXPECT_EQ(std::string(toc->begin(), toc->end()), "toc");
  EXPECT_FALSE(source.ReadWhole("catalog.exe"));
  EXPECT_EQ(machine::files::FolderSource(dir_)->RootFiles(),
            std::vector<std::string>{"catalog.txt"});
}

TEST_F(TreeSource, AFileOpenFromTheTreeOutlivesTheSourceItCameFrom) {
  machine::files::SetIssueSource(machine::files::TreeSource(tree_, "issue.zip"));
  machine::DosFile file;
  machine::FileOpen(file, "texte\\b02-0.dat");
  // Drops the fixture's own reference between open and read; the open file must still deliver its
  // bytes.
  tree_.reset();
  char bytes[3];
  EXPECT_EQ(machine::FileRead(file, bytes, 3), 3u);
  // The array has no terminating zero, so the length is passed along.
  EXPECT_EQ(std::string(bytes, 3), "abc");
  machine::FileClose(file);
  EXPECT_FALSE(machine::FileErrorPending());
}

}  // namespace
