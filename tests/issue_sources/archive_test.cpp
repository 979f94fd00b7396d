// The archive front end on archives made here by the host's own tools: each kind read into the
// same tree, and hostile members each with their designed result.
#include "formats/issue_archive.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "formats/issue_package.h"

namespace {

namespace fs = std::filesystem;

// Every test starts from the same small issue on disk: a 3000-byte sheet in pics, one article in
// texte and catalog.txt beside them, all under a zorbant folder that the tools then pack.
class Archive : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side apart. Tests within one process
    // share the folder name, so whatever an earlier run left is removed before the tree is built.
    dir_ = fs::temp_directory_path() / ("zorbant-archive-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "zorbant" / "pics");
    fs::create_directories(dir_ / "zorbant" / "texte");
    std::ofstream(dir_ / "zorbant" / "pics" / "layout0.s13") << std::string(3000, 'L');
    std::ofstream(dir_ / "zorbant" / "texte" / "A00-0.dat") << "article";
    std::ofstream(dir_ / "zorbant" / "catalog.txt") << "toc";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs a shell command in the fixture's folder; false when its tool is missing.
  bool Make(const std::string& tool, const std::string& command) {
    // A missing tool and a failing command are reported differently: the first returns false so
    // the caller can skip, the second records a test failure but still returns true.
    if (std::system(("command -v " + tool + " >/dev/null").c_str()) != 0) return false;
    // The cd happens in the shell that system starts, so the test's own working directory never
    // changes. The quotes keep a temporary path with spaces in one piece.
    const std::string line = "cd '" + dir_.string() + "' && " + command + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(line.c_str()), 0) << line;
    return true;
  }
  formats::IssuePackage Open(const std::string& name) {
    return formats::OpenIssueFile(dir_ / name, formats::ReadArchive);
  }

  fs::path dir_;
};

TEST_F(Archive, EveryKindGivesTheSameIssue) {
  struct Kind {
    const char* tool;
    const char* file;
    const char* command;
  } kinds[] = {
      {"zip", "issue.zip", "zip -qr issue.zip zorbant"},
      {"jlha", "issue.lzh",
       "cd zorbant && jlha aq ../issue.lzh pics/layout0.s13 texte/A00-0.dat catalog.txt"},
      {"7z", "issue.7z", "7z a issue.7z zorbant"},
      {"tar", "issue.tar.gz", "tar czf issue.tar.gz zorbant"},
      {"xorriso", "issue.iso", "xorriso -as mkisofs -R -o issue.iso zorbant"},
  };
  for (const Kind& kind : kinds) {
    if (!Make(kind.tool, kind.command)) {
      std::cout << "skipped " << kind.file << ": " << kind.tool << " is missing\n";
      continue;
    }
    formats::IssuePackage package = Open(kind.file);
    ASSERT_TRUE(package.tree) << kind.file << ": " << package.error;
    EXPECT_TRUE(package.refusals.empty()) << kind.file;
    // The files were stored in lower case, so this lookup also requires Find to ignore case and to
    // take backslashes as separators.
    const auto* sheet = package.tree->Find("PICS\\LAYOUT0.S13");
    ASSERT_NE(sheet, nullptr) << kind.file;
    EXPECT_EQ(sheet->bytes.size(), 3000u) << kind.file;
    EXPECT_EQ(package.tree->RootFiles(), std::vector<std::string>{"catalog.txt"}) << kind.file;
  }
}

TEST_F(Archive, LinksAreNotFollowedAndNamesDoNotClimbOut) {
  fs::create_symlink("/etc/passwd", dir_ / "zorbant" / "texte" / "A01-0.dat");
  fs::create_symlink("../../..", dir_ / "zorbant" / "up");
  // Plain tar stores links as links. The second command appends a device under an absolute name,
  // with -P keeping the leading slash that tar would otherwise strip.
  if (!Make("tar", "tar cf links.tar zorbant && tar rf links.tar -P /dev/null")) GTEST_SKIP();
  formats::IssuePackage package = Open("links.tar");
  ASSERT_TRUE(package.tree) << package.error;
  const std::string where = (dir_ / "links.tar").string() + ": ";
  std::vector<std::string> refusals = package.refusals;
  // Members come in whatever order tar met them in the folders, so the refusals are sorted before
  // comparing. The expected list is in sorted order too: "/" comes before "z".
  std::sort(refusals.begin(), refusals.end());
  const std::vector<std::string> expected = {
      where + "/dev/null: not a file; not read",
      where + "zorbant/texte/A01-0.dat: a link; links inside archives are not followed",
      where + "zorbant/up: a link; links inside archives are not followed",
  };
  EXPECT_EQ(refusals, expected);
  EXPECT_EQ(package.tree->Find("texte\\A01-0.dat"), nullptr);
}

TEST_F(Archive, WhatIsNotAnIssueSaysSoInOneLine) {
  std::ofstream(dir_ / "notes.txt") << "just text";
  // Opening the stream and writing nothing leaves a file of zero bytes, not a zip archive without
  // members.
  std::ofstream(dir_ / "empty.zip");
  // Packed from inside texte, the one member lands at the top of a readable archive with no pics
  // folder beside it.
  Make("zip", "cd zorbant/texte && zip -q ../../texts.zip A00-0.dat");
  struct Case {
    const char* file;
    const char* error;
  } cases[] = {
      {"notes.txt", "not an archive this program reads"},
      {"empty.zip", "holds no issue"},
      {"texts.zip", "holds no issue (no pics/layout0.s13 in it)"},
      {"missing.zip", "cannot read it"},
  };
  for (const Case& c : cases) {
    formats::IssuePackage package = Open(c.file);
    EXPECT_FALSE(package.tree) << c.file;
    EXPECT_NE(package.error.find(c.error), std::string::npos) << c.file << ": " << package.error;
    EXPECT_EQ(package.error.find('\n'), std::string::npos);
  }
}

TEST_F(Archive, AMemberThatExpandsPastTheLimitIsStoppedWhateverItsHeaderSays) {
  // A deflated member whose headers claim a few bytes: the reader must stop at the limit.
  if (std::system("command -v python3 >/dev/null") != 0) GTEST_SKIP() << "python3 is missing";
  // The script packs 20 MB of zeros, then walks the central directory records and finds the one
  // named bomb.dat. The name length is at offset 28 and the name at 46. It overwrites the
  // uncompressed size at offset 24 with 10, so trusting that field would let the member through.
  const std::string script =
      "import zipfile,struct\n"
      "z=zipfile.ZipFile('liar.zip','w',zipfile.ZIP_DEFLATED)\n"
      "z.write('zorbant/pics/layout0.s13','pics/layout0.s13')\n"
      "z.writestr('bomb.dat', b'\\0'*(20<<20))\n"
      "z.close()\n"
      "b=bytearray(open('liar.zip','rb').read())\n"
      "i=b.find(b'PK\\x01\\x02'+b'\\0'*0,0)\n"
      "while i>=0:\n"
      "  n=struct.unpack('<H',b[i+28:i+30])[0]\n"
      "  if b[i+46:i+46+n]==b'bomb.dat': b[i+24:i+28]=struct.pack('<I',10)\n"
      "  i=b.find(b'PK\\x01\\x02',i+4)\n"
      "open('liar.zip','wb').write(bytes(b))\n";
  std::ofstream(dir_ / "liar.py") << script;
  ASSERT_TRUE(Make("python3", "python3 liar.py"));
  formats::IssuePackage package = Open("liar.zip");
  ASSERT_TRUE(package.tree) << package.error;
  // The oversized member is left out entirely rather than kept cut short, and the sheet packed
  // before it still makes an issue.
  EXPECT_EQ(package.tree->Find("bomb.dat"), nullptr);
  ASSERT_EQ(package.refusals.size(), 1u);
  EXPECT_NE(package.refusals[0].find("bomb.dat: larger than any file of an issue"),
            std::string::npos)
      << package.refusals[0];
}

}  // namespace
