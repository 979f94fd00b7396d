/*
 * Serves whole files by DOS name from one of two sources behind the same interface: a host folder
 * or a shared tree in memory. HostFiles goes to the disk on each call, so it sees changes made
 * there; TreeFiles answers from the tree it keeps alive and copies the bytes out. A name that
 * leads to no file gives nothing in both.
 */
#include "formats/issue_files.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "formats/dos_path.h"
#include "formats/file_tree.h"

namespace formats {

namespace {

class HostFiles final : public IssueFiles {
 public:
  explicit HostFiles(const std::filesystem::path& dir) : dir_(dir) {}

  std::vector<std::string> RootFiles() const override { return RegularFilesIn(dir_); }

  std::optional<std::vector<uint8_t>> ReadWhole(std::string_view dos_name) const override {
    const auto path = dos_path::Resolve(dir_, dos_name);
    std::error_code error;
    // Asked first because fopen can succeed on a folder on some systems; with an error_code a
    // failed query does not throw.
    if (!path || !std::filesystem::is_regular_file(*path, error)) return {};
    return ReadHostFile(*path);
  }

  const std::filesystem::path& Place() const override { return dir_; }

 private:
  std::filesystem::path dir_;
};

class TreeFiles final : public IssueFiles {
 public:
  TreeFiles(std::shared_ptr<const FileTree> tree, const std::filesystem::path& place)
      : tree_(std::move(tree)), place_(place) {}

  std::vector<std::string> RootFiles() const override { return tree_->RootFiles(); }
  std::optional<std::vector<uint8_t>> ReadWhole(std::string_view dos_name) const override {
    const FileTree::Node* node = tree_->Find(dos_name);
    if (!node || node->directory) return {};
    return node->bytes;
  }
  const std::filesystem::path& Place() const override { return place_; }

 private:
  std::shared_ptr<const FileTree> tree_;
  std::filesystem::path place_;
};

}  // namespace

std::unique_ptr<IssueFiles> TreeIssueFiles(std::shared_ptr<const FileTree> tree,
                                           const std::filesystem::path& place) {
  return std::make_unique<TreeFiles>(std::move(tree), place);
}

std::vector<std::string> RegularFilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
       it.increment(error)) {
    // Kept apart from error, so an entry whose type cannot be read is left out without ending the
    // listing.
    std::error_code type_error;
    if (it->is_regular_file(type_error)) names.push_back(it->path().filename().string());
  }
  // A directory iterator gives its entries in no specified order.
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::vector<uint8_t>> ReadHostFile(const std::filesystem::path& path) {
#ifdef _WIN32
  // The wide name: the path may have letters outside the ANSI code page.
  std::FILE* stream = _wfopen(path.c_str(), L"rb");
#else
  std::FILE* stream = std::fopen(path.c_str(), "rb");
#endif
  if (!stream) return {};
  std::vector<uint8_t> bytes;
  constexpr size_t kBlock = 64 * 1024;
  // A short read ends the loop: 100000 bytes come as 65536 and 34464, and exactly 65536 take a
  // second read that gives 0.
  for (size_t got = kBlock; got == kBlock;) {
    const size_t had = bytes.size();
    bytes.resize(had + kBlock);
    got = std::fread(bytes.data() + had, 1, kBlock, stream);
    bytes.resize(had + got);
  }
  // fread returns a short count at the end and on an error alike; ferror tells them apart and must
  // be asked before the stream is closed.
  const bool failed = std::ferror(stream) != 0;
  std::fclose(stream);
  if (failed) return {};
  return bytes;
}

std::unique_ptr<IssueFiles> HostIssueFiles(const std::filesystem::path& dir) {
  return std::make_unique<HostFiles>(dir);
}

}  // namespace formats
