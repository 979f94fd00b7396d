// Reads that stop at their limit, and outputs that replace only plain files, keep their
// permissions, write through devices and never land on their own input.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "kit/host_files.h"
#include "support/temp_dir.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

Bytes Text(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

// The mask 07777 drops the file type bits of st_mode and keeps the permission bits, so a result
// can be compared directly with 0600 or 0644. stat follows links, so for a link this gives the
// mode of its target.
mode_t ModeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// The limit is inclusive: three bytes under a limit of 3 are read, and under a limit of 2 they are
// refused. A refused read has to leave the buffer empty, although the same buffer held "abc" after
// the first call.
TEST(HostFiles, ReadsStopAtTheLimit) {
  test_support::TempDir dir;
  const std::string small = dir.WriteText("small.dat", "abc");
  const std::string large = dir.WriteText("large.dat", "");
  fs::resize_file(large, std::uintmax_t{2} << 30);  // sparse: costs no disk
  Bytes bytes;
  std::string reason;
  EXPECT_TRUE(ReadHostFileLimited(small, 3, bytes, reason)) << reason;
  EXPECT_EQ(bytes, Text("abc"));
  EXPECT_FALSE(ReadHostFileLimited(small, 2, bytes, reason));
  EXPECT_EQ(reason,
            "the file is 3 bytes long, more than the 2 bytes the toolkit reads of such a file; it "
            "was not read");

  struct Case {
    std::string path;
    size_t limit;
    std::string reason;
  };
  // A refusal can come from two places. The sparse file has a size, 2 << 30 = 2147483648, which
  // can be told without reading. /dev/zero has no size that would give it away, so only counting
  // the bytes as they arrive can stop that read.
  const Case cases[] = {
      {large, kIssueFileLimit, "the file is 2147483648 bytes long, more than the 1 MiB"},
      {"/dev/zero", kIssueFileLimit, "longer than the 1 MiB (1048576 bytes)"},
      {"/dev/zero", kSourceFileLimit, "longer than the 4 MiB (4194304 bytes)"},
      {dir.path(), kIssueFileLimit, "is a directory, not a file"},
      {dir / "missing.dat", kIssueFileLimit, "cannot open (No such file or directory)"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(ReadHostFileLimited(c.path, c.limit, bytes, reason)) << c.path;
    EXPECT_TRUE(reason.starts_with(c.reason)) << c.path << ": " << reason;
    EXPECT_TRUE(bytes.empty());
  }
  std::string error;
  // This variant puts the path before the reason, so its message can be shown as it stands.
  EXPECT_FALSE(ReadHostFile(large, bytes, error));
  EXPECT_TRUE(error.starts_with(large + ": the file is ")) << error;
}

TEST(HostFiles, AReplacedFileKeepsItsPermissions) {
  test_support::TempDir dir;
  const std::string file = dir.WriteText("private.txt", "old");
  // Owner read and write is 0600, narrower than the 0644 a new file gets further down, so a
  // replacement that took on the mode of a new file would show.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  std::string error;
  ASSERT_TRUE(WriteHostFileAtomic(file, Text("new"), error)) << error;
  EXPECT_EQ(test_support::ReadText(file), "new");
  EXPECT_EQ(ModeOf(file), 0600u);

  const std::string fresh = dir / "fresh.txt";
  // The umask belongs to the whole process and differs between machines, so it is fixed for this
  // one write and then put back. With 022 a file asked for as 0666 ends up as 0644.
  const mode_t mask = umask(022);
  ASSERT_TRUE(WriteHostFileAtomic(fresh, Text("x"), error)) << error;
  umask(mask);
  EXPECT_EQ(ModeOf(fresh), 0644u);
}

TEST(HostFiles, LinksAndDirectoriesAreNeverReplaced) {
  test_support::TempDir dir;
  const std::string elsewhere = dir.WriteText("elsewhere.txt", "keep");
  fs::create_symlink(elsewhere, dir / "link");
  // A check that follows links would take the dangling one for a free name, as its target does not
  // exist. Both links must be refused with the same words and still be links afterwards.
  fs::create_symlink(dir / "nothing", dir / "dangling");
  fs::create_directory(dir / "folder");
  std::string error;
  for (const char* name : {"link", "dangling"}) {
    EXPECT_FALSE(WriteHostFileAtomic(dir / name, Text("new"), error)) << name;
    EXPECT_EQ(error, dir / name +
                         ": is a symbolic link; name the file it leads to, or remove "
                         "the link, to write there");
    EXPECT_TRUE(fs::is_symlink(dir / name));
  }
  EXPECT_EQ(test_support::ReadText(elsewhere), "keep");
  EXPECT_FALSE(WriteHostFileAtomic(dir / "folder", Text("new"), error));
  EXPECT_NE(error.find("is a directory"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

TEST(HostFiles, DevicesAndPipesAreWrittenThrough) {
  test_support::TempDir dir;
  const std::string pipe = dir / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  fs::create_symlink(pipe, dir / "to-pipe");
  std::string received;
  // Opening a FIFO blocks until its other end is opened too, so the reader needs a thread of its
  // own or the write below would never get going. The reader collects bytes until the writer
  // closes its end.
  std::thread reader([&] {
    std::ifstream in(pipe, std::ios::binary);
    received.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
  std::string error;
  EXPECT_TRUE(WriteHostFileAtomic(dir / "to-pipe", Text("through the pipe"), error)) << error;
  // The join has to come before received is looked at, as the thread writes to it without a lock.
  reader.join();
  EXPECT_EQ(received, "through the pipe");
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_TRUE(fs::is_symlink(dir / "to-pipe"));

  // On Linux the character devices 1,3 and 1,7 are null and full: the first takes everything, the
  // second fails each write with "No space left on device". An empty path means there is no such
  // node to use, and the rest is skipped after the pipe checks have run.
  const std::string null = test_support::TestDevice(dir, "null", 1, 3);
  const std::string full = test_support::TestDevice(dir, "full", 1, 7);
  if (null.empty() || full.empty()) GTEST_SKIP() << "no device node the test may write to";
  EXPECT_TRUE(WriteHostFileAtomic(null, Text("gone"), error)) << error;
  EXPECT_TRUE(fs::is_character_file(null));
  EXPECT_FALSE(WriteHostFileAtomic(full, Text("no room"), error));
  EXPECT_EQ(error, full + ": write failed (No space left on device)");
  EXPECT_TRUE(fs::is_character_file(full));
}

TEST(HostFiles, AnOutputOverItsInputIsTold) {
  test_support::TempDir dir;
  const std::string input = dir.WriteText("site/issue/texte/A00-0.dat", "article");
  fs::create_hard_link(input, dir / "hard.dat");
  fs::create_symlink(input, dir / "soft.dat");
  dir.WriteText("other.dat", "other");
  // Comparing path names would miss the hard link, the symbolic link and the spelling with "..". A
  // directory that holds the input at any depth counts as well, while an output that does not
  // exist yet, a device or an empty name does not.
  const std::pair<std::string, bool> cases[] = {
      {input, true},
      {dir / "hard.dat", true},
      {dir / "soft.dat", true},
      {dir / "site", true},
      {dir / "site/issue/texte", true},
      {dir / "site/issue/texte/../texte", true},
      {dir.path(), true},
      {dir / "other.dat", false},
      {dir / "new.dat", false},
      {"/dev/null", false},
      {"", false},
  };
  for (const auto& [output, replaces] : cases) {
    EXPECT_EQ(OutputReplacesInput(output, input), replaces) << output;
  }
  // The relation runs one way: an output directory above the input replaces it, an output inside
  // an input directory does not.
  EXPECT_TRUE(OutputReplacesInput(dir / "site", dir / "site/issue"));
  EXPECT_FALSE(OutputReplacesInput(dir / "site/issue/texte", dir / "site"));
}

}  // namespace
}  // namespace kit
