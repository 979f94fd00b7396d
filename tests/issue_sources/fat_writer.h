// Small FAT12 floppy images made in memory for the reader's tests, damaged on purpose where a
// test asks: every field is the test's to set.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fat_test {

// A 1.44 MB floppy: 512-byte sectors, one sector a cluster, two FATs of nine sectors, 224 root
// entries; clusters start at 2 in sector 33.
class FloppyImage {
 public:
  static constexpr uint32_t kClusterBytes = 512;
  FloppyImage();

  // Writes bytes into consecutive fresh clusters, chains them, and returns the first (0 when
  // empty).
  uint32_t Store(const std::vector<uint8_t>& bytes);
  // A 32-byte directory entry ("NAME    EXT" padded to 11) into the root or a folder's cluster.
  void RootEntry(int index, const std::string& name11, uint8_t attributes, uint32_t first,
                 uint32_t size);
  void FolderEntry(uint32_t cluster, int index, const std::string& name11, uint8_t attributes,
                   uint32_t first, uint32_t size);
  void SetFat(uint32_t cluster, uint32_t value);
  std::vector<uint8_t>& Bytes() { return bytes_; }

 private:
  void Entry(size_t at, const std::string& name11, uint8_t attributes, uint32_t first,
             uint32_t size);
  std::vector<uint8_t> bytes_;
  uint32_t next_cluster_ = 2;
};

}  // namespace fat_test
