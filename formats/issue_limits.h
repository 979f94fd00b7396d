// What an issue read from an archive or a disk image may hold, so a hostile file stays harmless:
// it can neither fill the memory nor make the reader walk without end.
#pragma once
#include <cstddef>
#include <cstdint>

namespace formats {

// Larger than any file an issue's program reads: its largest are full-screen pictures of a few
// hundred kilobytes, and a whole issue fitted on one floppy.
constexpr uint64_t kMaxIssueFileBytes = 8u << 20;
// All the files of one archive or image together, once unpacked into memory.
constexpr uint64_t kMaxIssueBytes = 64u << 20;
// Files and folders of one archive or image.
constexpr size_t kMaxIssueEntries = 20000;
// Folders within folders.
constexpr int kMaxIssueDepth = 32;

}  // namespace formats
