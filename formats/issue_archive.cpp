// The archive front end on libarchive: each member is read in full into memory, never more of
// it than an issue file may be, and handed to the builder, which keeps the limits.
#include "formats/issue_archive.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <string>
#include <vector>

#include "formats/issue_limits.h"
#include "formats/message_text.h"

namespace formats {

namespace {

struct ArchiveCloser {
  void operator()(archive* a) const { archive_read_free(a); }
};

std::string ErrorOf(archive* a) {
  const char* text = archive_error_string(a);
  return text ? EscapeControls(Excerpt(text, 200))
              : "damaged or of a kind this program does not read";
}

// Reads the member's data, stopping as soon as it passes the limit; false when it does or the
// data is damaged.
bool ReadData(archive* a, std::vector<uint8_t>& bytes, bool& too_large) {
  uint8_t block[16384];
  for (;;) {
    const la_ssize_t got = archive_read_data(a, block, sizeof block);
    if (got < 0) return false;
    if (got == 0) return true;
    if (bytes.size() + static_cast<size_t>(got) > kMaxIssueFileBytes) {
      too_large = true;
      return false;
    }
    bytes.insert(bytes.end(), block, block + got);
  }
}

void ReadMember(archive* a, archive_entry* entry, TreeBuilder& builder) {
  const char* raw_name = archive_entry_pathname(entry);
  const std::string name = raw_name ? raw_name : "(a member without a name)";
  if (archive_entry_hardlink(entry) || archive_entry_filetype(entry) == AE_IFLNK) {
    return builder.Refuse(name, "a link; links inside archives are not followed");
  }
  const auto type = archive_entry_filetype(entry);
  if (type == AE_IFDIR) return builder.AddDirectory(name);
  if (type != AE_IFREG && type != 0) return builder.Refuse(name, "not a file; not read");
  // The size the archive declares is only a hint: the data read is what counts.
  if (archive_entry_size_is_set(entry) &&
      !builder.Admit(name, static_cast<uint64_t>(archive_entry_size(entry)))) {
    return;
  }
  std::vector<uint8_t> bytes;
  bool too_large = false;
  if (!ReadData(a, bytes, too_large)) {
    if (too_large) {
      builder.Admit(name, kMaxIssueFileBytes + 1);
    } else {
      builder.Refuse(name, "damaged (" + ErrorOf(a) + "); not read");
    }
    return;
  }
  builder.AddFile(name, std::move(bytes));
}

}  // namespace

void ReadArchive(std::span<const uint8_t> bytes, TreeBuilder& builder) {
  std::unique_ptr<archive, ArchiveCloser> a(archive_read_new());
  if (!a) return builder.Fail("out of memory");
  archive_read_support_filter_all(a.get());
  archive_read_support_format_all(a.get());
  if (archive_read_open_memory(a.get(), bytes.data(), bytes.size()) != ARCHIVE_OK) {
    return builder.Fail("not an archive this program reads (" + ErrorOf(a.get()) + ")");
  }
  archive_entry* entry = nullptr;
  for (;;) {
    const int status = archive_read_next_header(a.get(), &entry);
    if (status == ARCHIVE_EOF) return;
    if (status == ARCHIVE_FATAL) {
      return builder.Fail("damaged archive (" + ErrorOf(a.get()) + ")");
    }
    ReadMember(a.get(), entry, builder);
    if (builder.Failed()) return;
  }
}

}  // namespace formats
