/*
 * Checks the FAT reader on floppy images built in memory with FloppyImage, and at the end on
 * images made by the host's own tools. A test stores data first, because directory entries need
 * the cluster numbers that Store returns, then may damage the image and hands the bytes to
 * ReadImage. Two kinds of failure are kept apart throughout: a refusal concerns one file or folder
 * and leaves the rest readable, while an error concerns the image as a whole.
 */
#include "formats/fat_image.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fat_writer.h"
#include "formats/issue_limits.h"

namespace {

using fat_test::FloppyImage;
constexpr uint8_t kDirectory = 0x10;

std::vector<uint8_t> Text(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// A missing path and a folder both give "(none)", which keeps them distinct from an empty file,
// whose contents are "".
std::string Contents(const formats::FileTree& tree, const char* dos_name) {
  const formats::FileTree::Node* node = tree.Find(dos_name);
  if (!node || node->directory) return "(none)";
  return std::string(node->bytes.begin(), node->bytes.end());
}

struct Read {
  formats::FileTree tree;
  std::vector<std::string> refusals;
  std::string error;
};
Read ReadImage(const std::vector<uint8_t>& image) {
  formats::TreeBuilder builder;
  formats::ReadFatImage(image, builder);
  Read read;
  // Refusals and error are fetched before Take, which is called on the builder as an rvalue and
  // may leave it emptied.
  read.refusals = builder.Refusals();
  read.error = builder.Error();
  read.tree = std::move(builder).Take();
  return read;
}

// An issue-like disk: PICS\LAYOUT0.S13 across several clusters, a file in the root, and the
// entries a real disk has besides (a volume label, a long name, a deleted file).
FloppyImage SmallIssue() {
  FloppyImage disk;
  std::string picture(1300, 'p');
  // The 1300 bytes fill two clusters and 276 bytes of a third. Since 512 is not a multiple of 26,
  // each cluster starts at a different letter, so clusters read in the wrong order would show.
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>('a' + i % 26);
  // The folder's cluster is stored zeroed before its entries are written into it. A zero first
  // byte marks the end of a FAT directory, so the unused slots end the listing.
  const uint32_t pics = disk.Store(std::vector<uint8_t>(512, 0));
  disk.RootEntry(0, "ZORBANT 1  ", 0x08, 0, 0);
  disk.RootEntry(1, "PICS       ", kDirectory, pics, 0);
  disk.RootEntry(2, "Bxlong name", 0x0F, 0, 0);
  disk.RootEntry(3, "README  TXT", 0x20, disk.Store(Text("hello")), 5);
  disk.RootEntry(4, "\xE5OLD    TXT", 0x20, disk.Store(Text("gone")), 4);
  // The dot entries point at the folder itself and, with cluster 0, at the root. A reader that
  // followed them as ordinary subfolders would go round in circles.
  disk.FolderEntry(pics, 0, ".          ", kDirectory, pics, 0);
  disk.FolderEntry(pics, 1, "..         ", kDirectory, 0, 0);
  disk.FolderEntry(pics, 2, "LAYOUT0 S13", 0x20, disk.Store(Text(picture)), 1300);
  // The literal is split because a hex escape takes every hex digit after it: "\x05ABC" would be
  // read as one oversized character. First cluster 0 and size 0 describe an empty file.
  disk.FolderEntry(pics, 3,
                   "\x05"
                   "ABC    DAT",
                   0x20, 0, 0);
  return disk;
}

TEST(FatImage, FilesAndFoldersAreReadUnderTheirShortNamesWithoutRegardToCase) {
  FloppyImage disk = SmallIssue();
  ASSERT_TRUE(formats::LooksLikeFatImage(disk.Bytes()));
  Read read = ReadImage(disk.Bytes());
  ASSERT_EQ(read.error, "");
  EXPECT_TRUE(read.refusals.empty());
  EXPECT_EQ(Contents(read.tree, "readme.txt"), "hello");
  EXPECT_EQ(Contents(read.tree, ".\\pics\\layout0.s13").size(), 1300u);
  // Position 510 is 16 past a multiple of 26, hence "q". The four letters straddle the cluster
  // boundary at 512: "qr" ends the first cluster and "st" begins the second.
  EXPECT_EQ(Contents(read.tree, ".\\pics\\layout0.s13").substr(510, 4), "qrst");
  EXPECT_EQ(Contents(read.tree,
                     "pics\\\xE5"
                     "abc.dat"),
            "")
      << "0x05 stands for 0xE5";
  EXPECT_EQ(Contents(read.tree, "old.txt"), "(none)") << "deleted entries are not files";
  EXPECT_EQ(read.tree.RootFiles(), std::vector<std::string>{"README.TXT"})
      << "neither the volume label nor long-name entries are files";
  EXPECT_NE(read.tree.FindIssueRoot(), nullptr);
}

TEST(FatImage, DamagedFilesAreRefusedOneByOneAndTheRestIsRead) {
  struct Case {
    const char* what;
    // The lambdas capture nothing, so they convert to plain function pointers; the disk and the
    // broken file's first cluster are passed in instead.
    void (*damage)(FloppyImage& disk, uint32_t first);
    const char* refusal;
  } cases[] = {
      {"chain into itself", [](FloppyImage& d, uint32_t f) { d.SetFat(f + 1, f); },
       "its clusters lead off the disk"},
      {"chain to a free cluster", [](FloppyImage& d, uint32_t f) { d.SetFat(f, 0); },
       "its clusters lead off the disk"},
      {"chain past the disk", [](FloppyImage& d, uint32_t f) { d.SetFat(f, 0xFEF); },
       "its clusters lead off the disk"},
      {"chain ends early", [](FloppyImage& d, uint32_t f) { d.SetFat(f, 0xFFF); },
       "its clusters lead off the disk"},
  };
  for (const Case& c : cases) {
    FloppyImage disk;
    const uint32_t first = disk.Store(std::vector<uint8_t>(1500, 'x'));
    disk.RootEntry(0, "BROKEN  DAT", 0x20, first, 1500);
    // The intact file comes after the broken one in the root, so finding it shows that reading
    // went on past the refusal.
    disk.RootEntry(1, "FINE    DAT", 0x20, disk.Store(Text("fine")), 4);
    c.damage(disk, first);
    Read read = ReadImage(disk.Bytes());
    EXPECT_EQ(read.error, "") << c.what;
    ASSERT_EQ(read.refusals.size(), 1u) << c.what;
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(read.refusals[0].rfind("BROKEN.DAT: ", 0), 0u) << read.refusals[0];
    EXPECT_NE(read.refusals[0].find(c.refusal), std::string::npos) << read.refusals[0];
    EXPECT_EQ(Contents(read.tree, "fine.dat"), "fine") << c.what;
  }
}

TEST(FatImage, AFolderThatHoldsItselfIsReadOnce) {
  FloppyImage disk;
  const uint32_t folder = disk.Store(std::vector<uint8_t>(512, 0));
  disk.RootEntry(0, "LOOP       ", kDirectory, folder, 0);
  // AGAIN names the cluster of the folder it is in. The second visit is refused under its full
  // path, while FILE.DAT is still read from the first.
  disk.FolderEntry(folder, 0, "AGAIN      ", kDirectory, folder, 0);
  disk.FolderEntry(folder, 1, "FILE    DAT", 0x20, disk.Store(Text("once")), 4);
  Read read = ReadImage(disk.Bytes());
  EXPECT_EQ(read.error, "");
  EXPECT_EQ(Contents(read.tree, "loop\\file.dat"), "once");
  EXPECT_EQ(Contents(read.tree, "loop\\again\\file.dat"), "(none)");
  ASSERT_EQ(read.refusals.size(), 1u);
  EXPECT_EQ(read.refusals[0].rfind("LOOP/AGAIN: ", 0), 0u) << read.refusals[0];
}

TEST(FatImage, AFileLargerThanAnyIssueFileIsRefusedWithTheLimit) {
  FloppyImage disk;
  // Nothing is stored at cluster 2, so its chain is broken as well. The refusal expected below
  // speaks of the size, so that has to be judged before the chain is followed.
  disk.RootEntry(0, "HUGE    DAT", 0x20, 2, 0xFFFFFFFF);
  Read read = ReadImage(disk.Bytes());
  ASSERT_EQ(read.refusals.size(), 1u);
  EXPECT_EQ(read.refusals[0],
            "HUGE.DAT: larger than any file of an issue (the limit is 8 MB); not read");
}

TEST(FatImage, CrossLinkedFilesCannotUnpackPastTheCap) {
  // Every entry points at the same clusters: a small disk that would unpack without end.
  FloppyImage disk;
  // Each file of 600 KB is under the 8 MB limit and occupies 1200 clusters once, but 224 entries
  // add up to about 131 MB. The 110th file is the one that crosses 64 MB.
  const uint32_t first = disk.Store(std::vector<uint8_t>(600 * 1024, 'x'));
  for (int i = 0; i < 224; ++i) {
    char name[12];
    // Seven characters, a padding space and the extension make the 11 bytes of a directory name;
    // the twelfth holds the terminator.
    std::snprintf(name, sizeof name, "F%06d DAT", i % 1000000);
    disk.RootEntry(i, name, 0x20, first, 600 * 1024);
  }
  Read read = ReadImage(disk.Bytes());
  EXPECT_NE(read.error.find("more than 64 MB together"), std::string::npos) << read.error;
}

TEST(FatImage, BootSectorsThatMakeNoSenseFailTheWholeImage) {
  struct Case {
    const char* what;
    size_t at;
    uint8_t value;
  } cases[] = {
      {"sector size not a power of two", 11, 0x01},
      {"no FATs", 16, 0},
      {"no root entries", 17, 0},
  };
  for (const Case& c : cases) {
    FloppyImage disk = SmallIssue();
    disk.Bytes()[c.at] = c.value;
    // The root entry count takes two bytes, 17 and 18, and both must be zero for the count to be
    // zero.
    if (c.at == 17) disk.Bytes()[18] = 0;
    // The size of a 1.44 MB floppy with its media byte still says what the disk is.
    Read read = ReadImage(disk.Bytes());
    EXPECT_EQ(read.error, "") << c.what;
    EXPECT_NE(read.tree.FindIssueRoot(), nullptr) << c.what;
    // Byte 512 is the first byte of the first FAT, where entry 0 repeats the media byte. The copy
    // in the boot sector at offset 21 stays as it was.
    disk.Bytes()[512] = 0x00;  // no media byte either
    EXPECT_FALSE(formats::LooksLikeFatImage(disk.Bytes())) << c.what;
    EXPECT_NE(ReadImage(disk.Bytes()).error, "") << c.what;
  }
  std::vector<uint8_t> tiny(100, 0);
  EXPECT_NE(ReadImage(tiny).error, "");
  FloppyImage cut = SmallIssue();
  // The root folder runs from sector 19 up to sector 33, since 224 entries of 32 bytes fill 14
  // sectors. Only its first 100 bytes remain here.
  cut.Bytes().resize(19 * 512 + 100);  // ends inside the root folder
  EXPECT_NE(ReadImage(cut.Bytes()).error.find("ends before its root folder"), std::string::npos);
}

// Disks as the host's own tools make them, in the floppy sizes of the time.
TEST(FatImage, ImagesMadeByMkfsFatAndMtoolsInEveryFloppySize) {
  if (std::system("command -v mkfs.fat >/dev/null && command -v mcopy >/dev/null") != 0) {
    GTEST_SKIP() << "mkfs.fat (dosfstools) or mcopy (mtools) is missing";
  }
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zorbant-fat-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "pics");
  std::ofstream(dir / "pics" / "layout0.s13") << std::string(5000, 's');
  std::ofstream(dir / "Readme.Txt") << "long names stay long only in the long-name entries";
  for (int kilobytes : {360, 720, 1200, 1440, 2880}) {
    const std::filesystem::path image = dir / "disk.img";
    // mkfs.fat -C creates the image file itself and will not overwrite one left from the previous
    // size.
    std::filesystem::remove(image);
    const std::string make = "mkfs.fat -C " + image.string() + " " + std::to_string(kilobytes) +
                             " >/dev/null && mcopy -s -i " + image.string() + " " +
                             (dir / "pics").string() + " " + (dir / "Readme.Txt").string() + " ::/";
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
    std::ifstream in(image, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    Read read = ReadImage(bytes);
    EXPECT_EQ(read.error, "") << kilobytes;
    EXPECT_EQ(Contents(read.tree, "PICS\\LAYOUT0.S13"), std::string(5000, 's')) << kilobytes;
    EXPECT_EQ(read.tree.RootFiles(), std::vector<std::string>{"README.TXT"}) << kilobytes;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
