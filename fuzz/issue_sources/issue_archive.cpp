// The archive front end (libarchive) on any bytes as an archive: the issue found in it is served
// through the machine's files; hostile members are refused one by one, limits hold.
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/issue_archive.h"
#include "fuzz/issue_sources/served_issue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const formats::IssuePackage package = formats::OpenIssuePackage(
      std::span<const uint8_t>(data, size), "input", formats::ReadArchive);
  fuzz::CheckServed(package);
  return 0;
}
