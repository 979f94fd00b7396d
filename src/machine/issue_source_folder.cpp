// Issue files from a folder on the host, opened for reading only, so an issue on read-only
// media reads as on any other.
#include <algorithm>
#include <cstdio>
#include <system_error>

#include "formats/dos_path.h"
#include "formats/issue_files.h"
#include "formats/issue_limits.h"
#include "machine/issue_source.h"

namespace machine::files {

namespace {

class HostFile final : public SourceFile {
 public:
  HostFile(std::FILE* stream, uint64_t size) : stream_(stream), size_(size) {}
  ~HostFile() override { std::fclose(stream_); }
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;

  uint64_t Size() const override { return size_; }
  uint32_t ReadAt(uint64_t position, uint8_t* destination, uint32_t count) override {
    if (count == 0 || std::fseek(stream_, static_cast<long>(position), SEEK_SET) != 0) return 0;
    return static_cast<uint32_t>(std::fread(destination, 1, count, stream_));
  }

 private:
  std::FILE* stream_;
  uint64_t size_;
};

class Folder final : public IssueSource {
 public:
  explicit Folder(const std::filesystem::path& dir) : dir_(dir) {}

  std::unique_ptr<SourceFile> Open(std::string_view dos_name) const override {
    const auto path = formats::dos_path::Resolve(dir_, dos_name);
    std::error_code error;
    if (!path || !std::filesystem::is_regular_file(*path, error)) return nullptr;
    const uint64_t size = std::filesystem::file_size(*path, error);
    if (error) return nullptr;
#ifdef _WIN32
    // The wide name: the issue's folder may have letters outside the ANSI code page.
    std::FILE* stream = _wfopen(path->c_str(), L"rb");
#else
    std::FILE* stream = std::fopen(path->c_str(), "rb");
#endif
    if (!stream) return nullptr;
    return std::make_unique<HostFile>(stream, size);
  }

  std::vector<std::string> RootFiles() const override {
    return formats::RegularFilesIn(dir_);
  }

  const std::filesystem::path& Place() const override {
    return dir_;
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace

std::shared_ptr<const IssueSource> FolderSource(const std::filesystem::path& dir) {
  return std::make_shared<Folder>(dir);
}

std::optional<std::vector<uint8_t>> IssueSource::ReadWhole(std::string_view dos_name) const {
  std::unique_ptr<SourceFile> file = Open(dos_name);
  // A file of gigabytes in a folder is no file of an issue; it must not become that much memory.
  if (!file || file->Size() > formats::kMaxIssueFileBytes) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(file->Size()));
  if (file->ReadAt(0, bytes.data(), static_cast<uint32_t>(bytes.size())) != bytes.size()) return {};
  return bytes;
}

}  // namespace machine::files
