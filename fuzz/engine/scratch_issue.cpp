// The demo issue copied below the temporary directory (TMPDIR; scripts/fuzz.sh points it at
// memory), removed again when the process ends normally.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz/engine/engine_run.h"
#include "fuzz/engine/scratch_issue.h"

namespace fuzz {

namespace {

const std::filesystem::path kSeedIssue = ZORBANT_DEMO_ISSUE_DIR;

std::filesystem::path MakeScratchIssue() {
  const std::filesystem::path& seed = kSeedIssue;
  // This one picture stands for the whole issue: without it the process ends with code 2 before
  // anything is copied.
  if (!std::filesystem::exists(seed / "pics" / "layout0.s13")) {
    std::fprintf(stderr, "The demo issue is not built in %s; build zorbant_demo_issue first.\n",
                 seed.c_str());
    std::exit(2);
  }
  // The process number in the name keeps fuzzers running side by side out of each other's files.
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("zorbant-fuzz-issue-" + std::to_string(getpid()));
  // Clears what an earlier process of the same number left, since the copy below throws on a file
  // that already exists.
  std::filesystem::remove_all(scratch);
  std::filesystem::copy(seed, scratch, std::filesystem::copy_options::recursive);
  std::atexit([] { std::filesystem::remove_all(ScratchIssueDir()); });
  return scratch;
}

}  // namespace

const std::filesystem::path& ScratchIssueDir() {
  static const std::filesystem::path dir = MakeScratchIssue();
  return dir;
}

void WriteIssueFile(const std::string& relative, const uint8_t* data, size_t size) {
  // Truncating matters when inputs shrink: after 500 bytes, an input of 20 leaves a file of 20,
  // with no old tail.
  std::ofstream out(ScratchIssueDir() / relative, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void RestoreIssueFile(const std::string& relative) {
  // The target normally exists already, and without overwrite_existing copy_file would throw
  // instead of replacing it.
  std::filesystem::copy_file(kSeedIssue / relative, ScratchIssueDir() / relative,
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace fuzz
