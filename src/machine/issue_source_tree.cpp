// Issue files served from memory, from the tree an archive or a disk image was read into. The
// tree is shared with every file opened from it, so it lives as long as any of them.
#include <algorithm>
#include <cstring>

#include "machine/issue_source.h"

namespace machine::files {

namespace {

class MemoryFile final : public SourceFile {
 public:
  MemoryFile(std::shared_ptr<const formats::FileTree> tree, const std::vector<uint8_t>& bytes)
      : tree_(std::move(tree)), bytes_(bytes) {}

  uint64_t Size() const override { return bytes_.size(); }
  uint32_t ReadAt(uint64_t position, uint8_t* destination, uint32_t count) override {
    if (position >= bytes_.size()) return 0;
    const uint64_t left = bytes_.size() - position;
    const uint32_t got = count < left ? count : static_cast<uint32_t>(left);
    if (got > 0) std::memcpy(destination, bytes_.data() + position, got);
    return got;
  }

 private:
  std::shared_ptr<const formats::FileTree> tree_;
  const std::vector<uint8_t>& bytes_;
};

class Tree final : public IssueSource {
 public:
  Tree(std::shared_ptr<const formats::FileTree> tree, const std::filesystem::path& place)
      : tree_(std::move(tree)), place_(place) {}

  std::unique_ptr<SourceFile> Open(std::string_view dos_name) const override {
    const formats::FileTree::Node* node = tree_->Find(dos_name);
    if (!node || node->directory) return nullptr;
    return std::make_unique<MemoryFile>(tree_, node->bytes);
  }
  std::vector<std::string> RootFiles() const override { return tree_->RootFiles(); }
  const std::filesystem::path& Place() const override { return place_; }

 private:
  std::shared_ptr<const formats::FileTree> tree_;
  std::filesystem::path place_;
};

}  // namespace

std::shared_ptr<const IssueSource> TreeSource(std::shared_ptr<const formats::FileTree> tree,
                                              const std::filesystem::path& place) {
  return std::make_shared<Tree>(std::move(tree), place);
}

}  // namespace machine::files
