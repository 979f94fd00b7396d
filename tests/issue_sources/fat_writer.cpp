/*
 * Lays out a FAT12 floppy directly in a byte vector. The constructor writes the boot sector and
 * the two reserved FAT entries, Store fills clusters in rising order and links them through
 * SetFat, and the entry functions write directory records that refer to those clusters. Nothing
 * checks that the records and chains agree, so a test can make them contradict each other.
 */
#include "fat_writer.h"

#include <cstring>

namespace fat_test {

namespace {
constexpr size_t kSector = 512;
constexpr size_t kFatAt = 1 * kSector;
constexpr size_t kFatBytes = 9 * kSector;
// One boot sector and two FATs of nine sectors put the root at 19; its 14 sectors put the data at
// 33.
constexpr size_t kRootAt = 19 * kSector;
constexpr size_t kDataAt = 33 * kSector;

void Put16(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}
}  // namespace

FloppyImage::FloppyImage() : bytes_(2880 * kSector, 0) {
  bytes_[0] = 0xEB, bytes_[1] = 0x3C, bytes_[2] = 0x90;
  std::memcpy(&bytes_[3], "ZORBTEST", 8);
  Put16(bytes_, 11, kSector);
  bytes_[13] = 1;           // sectors a cluster
  Put16(bytes_, 14, 1);     // reserved sectors
  bytes_[16] = 2;           // FATs
  Put16(bytes_, 17, 224);   // root entries
  Put16(bytes_, 19, 2880);  // sectors
  bytes_[21] = 0xF0;        // media
  Put16(bytes_, 22, 9);     // sectors a FAT
  bytes_[510] = 0x55, bytes_[511] = 0xAA;
  SetFat(0, 0xFF0);
  SetFat(1, 0xFFF);
}

void FloppyImage::SetFat(uint32_t cluster, uint32_t value) {
  for (size_t copy = 0; copy < 2; ++copy) {
    // Entries are 12 bits, so two share three bytes. Cluster 2 starts at byte 3 and uses the low
    // 12 bits of the pair; cluster 3 starts at byte 4 and uses the high 12. The mask keeps the
    // neighbour's four bits.
    const size_t at = kFatAt + copy * kFatBytes + cluster + cluster / 2;
    uint32_t pair = bytes_[at] | (bytes_[at + 1] << 8);
    pair = (cluster & 1) ? (pair & 0x000F) | (value << 4) : (pair & 0xF000) | (value & 0xFFF);
    Put16(bytes_, at, pair);
  }
}

uint32_t FloppyImage::Store(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return 0;
  const uint32_t first = next_cluster_;
  for (size_t done = 0; done < bytes.size(); done += kClusterBytes) {
    const uint32_t cluster = next_cluster_++;
    const size_t take = std::min<size_t>(kClusterBytes, bytes.size() - done);
    std::memcpy(&bytes_[kDataAt + (cluster - 2) * kClusterBytes], &bytes[done], take);
    // The last cluster is marked as the end of the chain; any other points to the next number,
    // which the following round takes.
    SetFat(cluster, done + take >= bytes.size() ? 0xFFF : cluster + 1);
  }
  return first;
}

void FloppyImage::Entry(size_t at, const std::string& name11, uint8_t attributes, uint32_t first,
                        uint32_t size) {
  // Shorter names are padded with spaces, as FAT expects, and longer ones are cut at 11 bytes.
  std::memset(&bytes_[at], ' ', 11);
  std::memcpy(&bytes_[at], name11.data(), std::min<size_t>(11, name11.size()));
  bytes_[at + 11] = attributes;
  Put16(bytes_, at + 26, first);
  Put16(bytes_, at + 28, size & 0xFFFF);
  Put16(bytes_, at + 30, size >> 16);
}

void FloppyImage::RootEntry(int index, const std::string& name11, uint8_t attributes,
                            uint32_t first, uint32_t size) {
  Entry(kRootAt + index * 32, name11, attributes, first, size);
}

void FloppyImage::FolderEntry(uint32_t cluster, int index, const std::string& name11,
                              uint8_t attributes, uint32_t first, uint32_t size) {
  // Data clusters count from 2. A cluster holds 16 entries, so an index of 16 or more would land
  // in the next cluster.
  Entry(kDataAt + (cluster - 2) * kClusterBytes + index * 32, name11, attributes, first, size);
}

}  // namespace fat_test
