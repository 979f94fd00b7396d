// The identity a recording names its issue by: every regular file below the issue's folder in
// the order of its path, each as path, 0, size (8 bytes, high first) and contents; a link to a
// folder is not followed; an issue in one file (an archive, a disk image) is that file alone.
#include <gtest/gtest.h>

#include <filesystem>

#include "backends/common/issue_identity.h"
#include "backends/common/sha256.h"
#include "support/temp_dir.h"

namespace {

std::string Expected(const std::vector<std::pair<std::string, std::string>>& files) {
  backends::Sha256 sha;
  for (const auto& [path, contents] : files) {
    sha.Update({reinterpret_cast<const uint8_t*>(path.c_str()), path.size() + 1});
    uint8_t size[8] = {0, 0, 0, 0, 0, 0, 0, static_cast<uint8_t>(contents.size())};
    sha.Update(size);
    sha.Update({reinterpret_cast<const uint8_t*>(contents.data()), contents.size()});
  }
  return backends::Hex(sha.Digest());
}

TEST(IssueIdentity, HashesEveryFileBelowInPathOrder) {
  test_support::TempDir dir;
  dir.WriteText("issue/pics/layout0.s13", "layout");
  dir.WriteText("issue/catalog.txt", "titles");
  dir.WriteText("issue/pics/a/deep.bin", std::string("x\0y", 3));
  dir.WriteText("issue/pics-notes", "");
  dir.WriteText("elsewhere/outside.txt", "not the issue's");
  std::filesystem::create_directory_symlink(dir / "elsewhere", dir / "issue/linked");
  EXPECT_EQ(backends::IssueIdentity(dir / "issue"),
            Expected({{"catalog.txt", "titles"},
                      {"pics-notes", ""},
                      {"pics/a/deep.bin", std::string("x\0y", 3)},
                      {"pics/layout0.s13", "layout"}}));
  EXPECT_EQ(backends::IssueIdentity(dir / "issue/catalog.txt"), Expected({{"", "titles"}}));
}

}  // namespace
