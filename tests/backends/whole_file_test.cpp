// A screenshot or state dump appears whole under its name, or not at all.
#include "backends/common/whole_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <vector>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadText;
using test_support::TempDir;

std::vector<uint8_t> BytesOf(const std::string& text) {
  return {text.begin(), text.end()};
}

// Lets writes beyond `limit` bytes of a file fail (EFBIG) for as long as it lives, as a full
// disk would fail them part way.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit lower = saved_;
    lower.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &lower);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit saved_{};
  sighandler_t old_handler_;
};

TEST(WholeFile, WritesTheBytesAndReplacesAFileOfTheName) {
  TempDir dir;
  const fs::path path = dir / "shot.png";
  ASSERT_TRUE(backends::WriteWholeFile(path, BytesOf("first")));
  ASSERT_TRUE(backends::WriteWholeFile(path, BytesOf("second")));
  EXPECT_EQ(ReadText(path.string()), "second");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(WholeFile, AWriteThatFailsPartWayLeavesNothingAndTheOldFileAsItWas) {
  TempDir dir;
  const fs::path path = dir / "shot.png";
  const fs::path fresh = dir / "fresh.png";
  ASSERT_TRUE(backends::WriteWholeFile(path, BytesOf("old")));
  const std::vector<uint8_t> large(64 * 1024, 0x55);
  {
    FileSizeLimit limit(4096);
    EXPECT_FALSE(backends::WriteWholeFile(path, large));
    EXPECT_FALSE(backends::WriteWholeFile(fresh, large));
  }
  EXPECT_EQ(ReadText(path.string()), "old");
  EXPECT_FALSE(fs::exists(fresh));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(WholeFile, AMissingFolderIsAFailure) {
  TempDir dir;
  EXPECT_FALSE(backends::WriteWholeFile(dir / "missing/shot.png", BytesOf("x")));
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

}  // namespace
