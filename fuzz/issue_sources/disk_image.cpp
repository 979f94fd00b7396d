// The FAT12/FAT16 reader on any bytes as a floppy's image: the issue found on it is served
// through the machine's files; damage is refused member by member or for the whole image.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/issue_sources/served_issue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The name says disk image, so the reader takes the bytes whatever they look like.
  const formats::IssuePackage package =
      formats::OpenIssuePackage(std::span<const uint8_t>(data, size), "input.img", nullptr);
  fuzz::CheckServed(package);
  return 0;
}
