/*
 * Exercises the machine's DOS-style file calls against real files in a temporary directory that is
 * built anew for every test. The fixture lays out a small issue directory and points a headless
 * machine at it; the tests then open files by DOS names through a DosFile and compare bytes,
 * handles and the open-file count. The calls report failure through a pending-error flag that
 * belongs to the machine and that the console obeys too. A later successful open does not clear
 * it, so loops that expect a failure reset the machine before each case; the issue directory
 * survives that reset.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "backends/headless/headless.h"
#include "machine/console.h"
#include "machine/files.h"
#include "machine/issue_source.h"
#include "machine/vga.h"

namespace {

namespace fs = std::filesystem;

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name make the directory unique, so test processes running side
    // by side do not delete each other's files.
    dir_ = fs::temp_directory_path() /
           ("zorbant-files-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown may have left a directory of the same name; its files would
    // distort the name matching.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "PICS");
    fs::create_directories(dir_ / "texte");
    Write("PICS/SEITE1.S13", "0123456789");
    Write("texte/b02-0.dat", "abc");
    Write("outside.dat", "no");
    // The path is dir_ spelled with a dot-dot, so a test that sets no directory of its own works
    // with a path that is not in normal form.
    machine_.SetIssueDir(dir_ / "texte" / "..");
    machine_.SetConsoleEcho(false);
  }
  void TearDown() override {
    // Deleting needs write permission on the directory that holds the entries. This restores it
    // for dir_ alone, so a test that restricts a subfolder has to undo that itself.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  // Binary mode keeps the byte counts exact, which the read and end-of-file tests depend on. The
  // temporary stream closes at the end of the statement, so the file is complete when Write
  // returns. The folder in name must exist already, or nothing is written and no error shows.
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }

  fs::path dir_;
  headless::Machine machine_;
};

TEST_F(Files, DosNamesAreMatchedComponentByComponentWithoutCase) {
  machine_.SetIssueDir(dir_);
  // The names mix case, both kinds of slash and "." components, which are dropped: the third one
  // loses three dots and leaves PICS/SEITE1.S13.
  const char* names[] = {".\\pics\\seite1.s13", "pics\\SEITE1.s13", ".\\.\\Pics\\.\\seite1.S13",
                         "./pics/seite1.s13", ".\\TEXTE\\B02-0.DAT"};
  for (const char* name : names) {
    machine::DosFile file;
    machine::FileOpen(file, name);
    EXPECT_GE(file.handle, 0) << name;
    machine::FileClose(file);
  }
  // One check after the loop is enough, because the flag stays set once an open has failed and
  // nothing here resets the machine.
  EXPECT_FALSE(machine::FileErrorPending());
  EXPECT_EQ(machine::OpenFileCount(), 0);
}

TEST_F(Files, NamesThatLeaveTheIssueDirectoryOrNameNothingFailToOpen) {
  // With texte as the issue directory, outside.dat really exists one level up. The names that lead
  // to it must therefore fail because of the boundary and not because the file is absent.
  machine_.SetIssueDir(dir_ / "texte");
  // The array below keeps a pointer into this string, so it has to be a named variable that
  // outlives the loop.
  const std::string absolute = (dir_ / "outside.dat").string();
  // Besides the ways out (dot-dot, root, drive letter, host path), the list holds a missing file,
  // an empty name, a bare directory and a file used as if it were a folder.
  const char* names[] = {"..\\outside.dat",
                         ".\\..\\outside.dat",
                         "\\outside.dat",
                         "C:\\outside.dat",
                         absolute.c_str(),
                         ".\\missing.dat",
                         "",
                         ".\\",
                         "b02-0.dat\\x"};
  for (const char* name : names) {
    // Clears the error left by the previous name; otherwise the first failure would satisfy the
    // check for all the later ones.
    machine_.Reset();
    machine::DosFile file;
    machine::FileOpen(file, name);
    EXPECT_EQ(file.handle, -1) << name;
    EXPECT_TRUE(machine::FileErrorPending()) << name;
    EXPECT_EQ(machine::OpenFileCount(), 0) << name;
  }
}

// A link within the issue opens what it leads to; one that leads out of the issue directory,
// itself or through a linked folder, fails like a missing file, as the toolkit refuses it.
TEST_F(Files, LinksOutOfTheIssueFailToOpenLikeMissingFiles) {
  // This folder lies beside dir_, not in it, so neither SetUp nor TearDown removes it; the last
  // line of the test does.
  fs::create_directories(dir_.string() + "-elsewhere");
  std::ofstream(dir_.string() + "-elsewhere/a00-0.dat") << "elsewhere";
  // A relative link target is resolved from the folder that holds the link, so this one leads to
  // PICS/SEITE1.S13 and stays inside the issue.
  fs::create_symlink("SEITE1.S13", dir_ / "PICS/seite2.s13");
  fs::create_symlink(dir_.string() + "-elsewhere/a00-0.dat", dir_ / "PICS/seite3.s13");
  fs::create_symlink(dir_.string() + "-elsewhere", dir_ / "TEXTE2");
  machine_.SetIssueDir(dir_);
  const std::pair<const char*, bool> cases[] = {{".\\pics\\seite2.s13", true},
                                                {".\\pics\\seite3.s13", false},
                                                {".\\texte2\\a00-0.dat", false}};
  for (const auto& [name, opens] : cases) {
    machine_.Reset();
    machine::DosFile file;
    machine::FileOpen(file, name);
    EXPECT_EQ(file.handle >= 0, opens) << name;
    EXPECT_EQ(machine::FileErrorPending(), !opens) << name;
    if (opens) machine::FileClose(file);
  }
  fs::remove_all(dir_.string() + "-elsewhere");
}

// Of two names that differ only in case, the exact one opens, else the first in byte order,
// whatever order the host lists them in; the toolkit resolves names with the same function.
TEST_F(Files, OfTwoNamesInDifferentCaseTheFirstInByteOrderOpens) {
  // The two files can exist together only where the file system distinguishes case; elsewhere the
  // second Write would replace the first.
  Write("PICS/p000.bcl", "lower");
  Write("PICS/P000.BCL", "upper");
  machine_.SetIssueDir(dir_);
  // P000.bcl matches neither file exactly, so byte order decides: 'P' (0x50) comes before 'p'
  // (0x70) and P000.BCL opens. The other two names are exact matches.
  const std::pair<const char*, const char*> cases[] = {{".\\pics\\P000.bcl", "upper"},
                                                       {".\\pics\\p000.bcl", "lower"},
                                                       {".\\pics\\P000.BCL", "upper"}};
  for (const auto& [name, content] : cases) {
    machine::DosFile file;
    machine::FileOpen(file, name);
    // Both contents are five bytes long and the buffer has no room for a terminator, so the
    // comparison passes the length explicitly.
    char bytes[5] = {};
    EXPECT_EQ(machine::FileRead(file, bytes, 5), 5u) << name;
    EXPECT_EQ(std::string(bytes, 5), content) << name;
    machine::FileClose(file);
  }
}

// A whole-file read (the table of contents) of a file larger than any of an issue gets nothing
// rather than gigabytes of memory.
TEST_F(Files, AWholeFileReadRefusesAFileLargerThanAnIssueFile) {
  Write("catalog.txt", "toc");
  Write("huge.txt", "");
  // The value is 2147483648 bytes; the shift is done in uintmax_t because it would overflow a
  // 32-bit int.
  fs::resize_file(dir_ / "huge.txt", std::uintmax_t{2} << 30);  // sparse: costs no disk
  // The source is asked directly, without a DosFile. It ignores case as well: CATALOG.TXT finds
  // catalog.txt.
  const auto source = machine::files::FolderSource(dir_);
  const auto toc = source->ReadWhole("CATALOG.TXT");
  ASSERT_TRUE(toc);
  EXPECT_EQ(std::string(toc->begin(), toc->end()), "toc");
  EXPECT_FALSE(source->ReadWhole("huge.txt"));
}

TEST_F(Files, AReadCutShortTransfersWhatIsThereAndLeavesAnError) {
  machine_.SetIssueDir(dir_);
  machine::DosFile file;
  machine::FileOpen(file, ".\\pics\\seite1.s13");
  // The dashes make it visible which bytes a short read leaves untouched.
  char buffer[16] = "---------------";
  EXPECT_EQ(machine::FileRead(file, buffer, 4), 4u);
  EXPECT_FALSE(machine::FileErrorPending());
  // After four bytes the position is 4 of 10, so a request for ten gets the remaining six. They
  // overwrite the first six places of the buffer, and the four dashes after them stay.
  EXPECT_EQ(machine::FileRead(file, buffer, 10), 6u);
  EXPECT_EQ(std::string(buffer, 10), "456789----");
  EXPECT_TRUE(machine::FileErrorPending());
  EXPECT_TRUE(machine::FileEof(file));
  machine::FileClose(file);
}

TEST_F(Files, EndOfFileOnceThePositionReachesTheSize) {
  machine_.SetIssueDir(dir_);
  machine::DosFile file;
  machine::FileOpen(file, "texte\\b02-0.dat");
  char buffer[3];
  EXPECT_FALSE(machine::FileEof(file));
  // The file has three bytes: after two the position is 2 and the end is not reached, after one
  // more it equals the size.
  machine::FileRead(file, buffer, 2);
  EXPECT_FALSE(machine::FileEof(file));
  machine::FileRead(file, buffer, 1);
  EXPECT_TRUE(machine::FileEof(file));
  EXPECT_FALSE(machine::FileErrorPending()) << "reaching the end exactly is no error";
  machine::FileClose(file);
}

TEST_F(Files, ASeekPastTheEndIsAllowedAndLaterReadsGetNothing) {
  machine_.SetIssueDir(dir_);
  machine::DosFile file;
  machine::FileOpen(file, "pics\\seite1.s13");
  // Position 8 of 10 leaves exactly the bytes '8' and '9', so this read is complete and raises no
  // error.
  machine::FileSeek(file, 8);
  char buffer[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(machine::FileRead(file, buffer, 2), 2u);
  EXPECT_EQ(buffer[1], '9');
  // The seek itself succeeds, and the position now lies beyond the size, which counts as end of
  // file. It is the read that follows which sets the error.
  machine::FileSeek(file, 1000);
  EXPECT_FALSE(machine::FileErrorPending());
  EXPECT_TRUE(machine::FileEof(file));
  // The earlier read put '8' here; a known value is needed again to show that the failing read
  // writes nothing.
  buffer[0] = 'x';
  EXPECT_EQ(machine::FileRead(file, buffer, 1), 0u);
  EXPECT_EQ(buffer[0], 'x');
  EXPECT_TRUE(machine::FileErrorPending());
  machine::FileClose(file);
}

TEST_F(Files, OperationsOnAFileThatIsNotOpenDoNothingButLeaveAnError) {
  struct Case {
    const char* what;
    // A plain function pointer suffices because the lambdas below capture nothing.
    void (*operation)(machine::DosFile&);
  } cases[] = {
      {"read",
       [](machine::DosFile& f) {
         char keep[2] = {'k', 'k'};
         EXPECT_EQ(machine::FileRead(f, keep, 2), 0u);
         EXPECT_EQ(keep[0], 'k');
       }},
      {"seek", [](machine::DosFile& f) { machine::FileSeek(f, 3); }},
      {"close", [](machine::DosFile& f) { machine::FileClose(f); }},
      {"eof", [](machine::DosFile& f) { EXPECT_TRUE(machine::FileEof(f)); }},
      {"read to video",
       [](machine::DosFile& f) { EXPECT_EQ(machine::FileReadToVideo(f, 0, 5), 0u); }},
  };
  for (const Case& c : cases) {
    machine_.Reset();
    // A DosFile that was never opened stands for the closed state in every case.
    machine::DosFile file;
    c.operation(file);
    EXPECT_TRUE(machine::FileErrorPending()) << c.what;
  }
}

TEST_F(Files, ClosedFilesStayClosedEvenWhenTheirHandleIsReused) {
  machine_.SetIssueDir(dir_);
  machine::DosFile first, second;
  machine::FileOpen(first, "pics\\seite1.s13");
  // The copy keeps the old handle value, while the close below acts on the original variable.
  machine::DosFile stale = first;
  machine::FileClose(first);
  // This open may be given the handle number just released, which is the situation where the stale
  // copy could reach the wrong file.
  machine::FileOpen(second, "texte\\b02-0.dat");
  char buffer[1] = {'-'};
  machine::FileRead(stale, buffer, 1);
  EXPECT_EQ(buffer[0], '-') << "a stale handle must not read another file";
  EXPECT_EQ(machine::OpenFileCount(), 1);
  machine::FileClose(second);
}

TEST_F(Files, OpeningAnOpenFileReopensItFromTheStart) {
  machine_.SetIssueDir(dir_);
  machine::DosFile file;
  machine::FileOpen(file, "pics\\seite1.s13");
  char buffer[2];
  machine::FileRead(file, buffer, 2);
  // There is no close in between. The count of 1 below shows that the first opening was given up
  // and not leaked, and the '0' shows that the position went back from 2 to 0.
  machine::FileOpen(file, "pics\\seite1.s13");
  machine::FileRead(file, buffer, 1);
  EXPECT_EQ(buffer[0], '0');
  EXPECT_EQ(machine::OpenFileCount(), 1);
  machine::FileClose(file);
}

TEST_F(Files, AReadOnlyIssueReadsNormally) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  machine_.SetIssueDir(dir_);
  fs::permissions(dir_ / "PICS" / "SEITE1.S13", fs::perms::owner_read, fs::perm_options::replace);
  // Execute permission is kept because looking up a file inside a directory requires it; only
  // writing is taken away.
  fs::permissions(dir_ / "PICS", fs::perms::owner_read | fs::perms::owner_exec,
                  fs::perm_options::replace);
  machine::DosFile file;
  machine::FileOpen(file, ".\\pics\\seite1.s13");
  char buffer[10];
  EXPECT_EQ(machine::FileRead(file, buffer, 10), 10u);
  EXPECT_FALSE(machine::FileErrorPending());
  machine::FileClose(file);
  // TearDown could not delete the file from a folder without write permission.
  fs::permissions(dir_ / "PICS", fs::perms::owner_all, fs::perm_options::add);
}

// Even where permissions do not bind (as for root), the file must be opened for reading only.
TEST_F(Files, FilesAreOpenedForReadingOnly) {
  if (!fs::exists("/proc/self/fdinfo")) GTEST_SKIP() << "needs /proc to see how files are open";
  machine_.SetIssueDir(dir_);
  machine::DosFile file;
  machine::FileOpen(file, "pics\\seite1.s13");
  ASSERT_GE(file.handle, 0);
  int found = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    // A descriptor may be gone by the time its link is read, for instance one the directory scan
    // itself used; the error code turns that into a skipped entry instead of an exception.
    std::error_code error;
    fs::path target = fs::read_symlink(entry.path(), error);
    // The links under /proc show resolved paths, whereas the temporary directory may itself be
    // reached through a link, so the expected path is made canonical first.
    if (error || target != fs::canonical(dir_ / "PICS" / "SEITE1.S13")) continue;
    std::ifstream info("/proc/self/fdinfo/" + entry.path().filename().string());
    std::string key, flags;
    // Skips word by word to the "flags:" label; the word after it is the open flags in octal.
    while (info >> key && key != "flags:") {
    }
    info >> flags;
    // The low two bits hold the access mode: 0 is read only, 1 write only and 2 read and write.
    EXPECT_EQ(std::stoi(flags, nullptr, 8) & 3, 0) << "O_RDONLY is 0; flags " << flags;
    ++found;
  }
  // Without this count the test would pass unnoticed if no descriptor matched and the flags were
  // never checked.
  EXPECT_EQ(found, 1);
  machine::FileClose(file);
}

TEST_F(Files, ReadingIntoVideoGoesThroughTheMapMask) {
  machine_.SetIssueDir(dir_);
  machine::SetVideoMode(machine::kMode12h);
  // Selects the sequencer's map mask register; the value 0x02 written next lets writes through to
  // plane 1 alone.
  machine::Out(0x3C4, 2);
  machine::Out(0x3C5, 0x02);
  machine::DosFile file;
  machine::FileOpen(file, "pics\\seite1.s13");
  // A 640 by 480 plane shows 80 * 480 = 38400 bytes, so the ten bytes from 38396 run past the
  // visible end. The read still transfers all ten, with '0' to '3' landing in the last four
  // visible bytes.
  EXPECT_EQ(machine::FileReadToVideo(file, 38396, 10), 10u);
  machine::FileClose(file);
  EXPECT_EQ(machine_.Plane(1)[38396], '0');
  EXPECT_EQ(machine_.Plane(1)[38399], '3');
  EXPECT_EQ(machine_.Plane(0)[38396], 0);
}

TEST_F(Files, APendingErrorSilencesTheConsoleUntilTheEnd) {
  machine::ConsoleWrite("before ");
  machine::DosFile file;
  // The failed open leaves the error pending. From here on console output is dropped, while the
  // text written earlier remains.
  machine::FileOpen(file, "no-such-file");
  machine::ConsoleWriteLine("after");
  EXPECT_EQ(machine_.ConsoleText(), "before ");
  machine::FileOpen(file, "texte\\b02-0.dat");  // a later success does not clear it
  machine::FileClose(file);
  machine::ConsoleWrite("later");
  EXPECT_EQ(machine_.ConsoleText(), "before ");
}

}  // namespace
