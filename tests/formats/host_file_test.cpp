// A host file read whole: every byte of files around the reader's block size, nothing for what
// cannot be read as a file.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "formats/issue_files.h"
#include "support/temp_dir.h"

namespace formats {
namespace {

class ReadHostFileSize : public testing::TestWithParam<size_t> {};

TEST_P(ReadHostFileSize, GivesEveryByte) {
  test_support::TempDir dir;
  std::vector<uint8_t> bytes(GetParam());
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
  const auto read = ReadHostFile(dir.Write("issue/PICS/SEITE1.S13", bytes));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, bytes);
}

// Empty, one byte, one block of 64 KiB exactly and either side of it, several blocks.
INSTANTIATE_TEST_SUITE_P(Sizes, ReadHostFileSize,
                         testing::Values(0, 1, 65535, 65536, 65537, 153648, 3 * 65536));

TEST(ReadHostFile, GivesNothingForAMissingFileOrAFolder) {
  test_support::TempDir dir;
  EXPECT_FALSE(ReadHostFile(dir / "missing.s13").has_value());
  dir.WriteText("folder/inside.txt", "x");
  EXPECT_FALSE(ReadHostFile(dir / "folder").has_value());
}

}  // namespace
}  // namespace formats
