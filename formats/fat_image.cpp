/*
 * Reads the files and folders of a FAT12 or FAT16 disk image into a TreeBuilder. The disk's
 * geometry comes from its boot sector or, failing that, from the size of the image, and is turned
 * into byte offsets that all later reads rest on. The root folder is then walked entry by entry,
 * going down into subfolders, and contents are gathered by following cluster chains through the
 * FAT. Parameters that do not fit fail the whole builder, while a broken chain costs only the file
 * or folder it belongs to.
 */
#include "formats/fat_image.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "formats/issue_limits.h"

namespace formats {

namespace {

constexpr uint8_t kAttributeVolume = 0x08;
constexpr uint8_t kAttributeDirectory = 0x10;
// Read-only, hidden, system and volume bits together, a mix that marks a piece of a long file
// name.
constexpr uint8_t kAttributeLongName = 0x0F;
constexpr size_t kEntryBytes = 32;

// The order of the fields matters, as kFloppies fills them by position.
struct Geometry {
  uint32_t bytes_per_sector = 0;
  uint32_t sectors_per_cluster = 0;
  uint32_t reserved_sectors = 0;
  uint32_t fats = 0;
  uint32_t root_entries = 0;
  uint32_t total_sectors = 0;
  uint32_t sectors_per_fat = 0;
  uint8_t media = 0;
};

// Floppies formatted before boot sectors carried their parameters (and a few after) are known
// by their size alone; the media byte at the start of the first FAT confirms it.
constexpr Geometry kFloppies[] = {
    {512, 1, 1, 2, 64, 320, 1, 0xFE},    // 160 KB
    {512, 1, 1, 2, 64, 360, 2, 0xFC},    // 180 KB
    {512, 2, 1, 2, 112, 640, 1, 0xFF},   // 320 KB
    {512, 2, 1, 2, 112, 720, 2, 0xFD},   // 360 KB
    {512, 2, 1, 2, 112, 1440, 3, 0xF9},  // 720 KB
    {512, 1, 1, 2, 224, 2400, 7, 0xF9},  // 1.2 MB
    {512, 1, 1, 2, 224, 2880, 9, 0xF0},  // 1.44 MB
    {512, 2, 1, 2, 240, 5760, 9, 0xF0},  // 2.88 MB
};

// The caller must make sure that at + 1 is still within the bytes.
uint32_t Le16(std::span<const uint8_t> bytes, size_t at) {
  return bytes[at] | (bytes[at + 1] << 8);
}
uint32_t Le32(std::span<const uint8_t> bytes, size_t at) {
  return Le16(bytes, at) | (Le16(bytes, at + 2) << 16);
}

bool PowerOfTwo(uint32_t value) {
  return value != 0 && (value & (value - 1)) == 0;
}

std::optional<Geometry> FromBootSector(std::span<const uint8_t> image) {
  if (image.size() < 512) return {};
  Geometry g;
  g.bytes_per_sector = Le16(image, 11);
  g.sectors_per_cluster = image[13];
  g.reserved_sectors = Le16(image, 14);
  g.fats = image[16];
  g.root_entries = Le16(image, 17);
  g.total_sectors = Le16(image, 19);
  // Disks with too many sectors for 16 bits hold 0 there and give the number in the 32-bit field.
  if (g.total_sectors == 0) g.total_sectors = Le32(image, 32);
  g.media = image[21];
  g.sectors_per_fat = Le16(image, 22);
  if (g.bytes_per_sector < 128 || g.bytes_per_sector > 4096 || !PowerOfTwo(g.bytes_per_sector)) {
    return {};
  }
  // FAT32 boot sectors have 0 for both the root entries and the 16-bit FAT size, so they are
  // turned down here.
  if (!PowerOfTwo(g.sectors_per_cluster) || g.reserved_sectors == 0 || g.fats == 0 || g.fats > 4 ||
      g.root_entries == 0 || g.sectors_per_fat == 0 || g.total_sectors == 0 || g.media < 0xF0) {
    return {};
  }
  return g;
}

std::optional<Geometry> FromSize(std::span<const uint8_t> image) {
  for (const Geometry& g : kFloppies) {
    const uint64_t size = uint64_t{g.total_sectors} * g.bytes_per_sector;
    // The size is compared first, so the media byte is read only from an image long enough to hold
    // it.
    if (image.size() == size && image[g.bytes_per_sector * g.reserved_sectors] == g.media) return g;
  }
  return {};
}

std::optional<Geometry> GeometryOf(std::span<const uint8_t> image) {
  if (auto g = FromBootSector(image)) return g;
  return FromSize(image);
}

// Lay must have returned true before ReadRoot is called; the offsets are 0 until then.
class FatDisk {
 public:
  FatDisk(std::span<const uint8_t> image, const Geometry& g, TreeBuilder& builder)
      : image_(image), g_(g), builder_(builder) {}

  // Works out where the areas lie. For the 360 KB floppy the FATs start at 512, the root folder at
  // 512 + 2 * 2 * 512 = 2560 and, after its 7 sectors, the data at 6144; that leaves (368640 -
  // 6144) / 1024 = 354 clusters.
  bool Lay() {
    const uint64_t sector = g_.bytes_per_sector;
    fat_at_ = uint64_t{g_.reserved_sectors} * sector;
    root_at_ = fat_at_ + uint64_t{g_.fats} * g_.sectors_per_fat * sector;
    const uint64_t root_bytes = uint64_t{g_.root_entries} * kEntryBytes;
    root_sectors_ = (root_bytes + sector - 1) / sector;
    data_at_ = root_at_ + root_sectors_ * sector;
    const uint64_t disk_bytes = uint64_t{g_.total_sectors} * sector;
    if (data_at_ >= disk_bytes) return Fail("its boot sector leaves no room for files");
    cluster_bytes_ = g_.sectors_per_cluster * sector;
    clusters_ = (disk_bytes - data_at_) / cluster_bytes_;
    if (clusters_ >= 65525) return Fail("a FAT32 disk; only FAT12 and FAT16 disks are read");
    // The number of clusters alone decides the width of the FAT's entries, whatever the boot
    // sector may call the disk.
    fat12_ = clusters_ < 4085;
    const uint64_t fat_bytes = uint64_t{g_.sectors_per_fat} * sector;
    // Cluster numbers start at 2, hence two more entries than clusters. At 12 bits each, 354
    // clusters need 356 * 3 / 2 + 1 = 535 bytes.
    const uint64_t needed = fat12_ ? (clusters_ + 2) * 3 / 2 + 1 : (clusters_ + 2) * 2;
    if (fat_bytes < needed) return Fail("its FAT is too small for the disk");
    // Only the root folder must be there in full. An image cut short after it can still give up
    // the files that lie before the cut, as ReadChain checks cluster by cluster.
    if (root_at_ + root_bytes > image_.size()) return Fail("the image ends before its root folder");
    return true;
  }

  void ReadRoot() {
    std::vector<uint8_t> root(image_.begin() + root_at_,
                              image_.begin() + root_at_ + g_.root_entries * kEntryBytes);
    ReadFolder(root, "", 0);
  }

 private:
  bool Fail(const std::string& why) {
    builder_.Fail("not a readable disk image: " + why);
    return false;
  }

  // The FAT's entry for a cluster; beyond the image it reads as the end of a chain.
  uint32_t Next(uint32_t cluster) const {
    if (fat12_) {
      // Two 12-bit entries share three bytes. Cluster 5 starts at byte 5 + 2 = 7 and, being odd,
      // takes the upper 12 bits of the pair; an even one takes the lower.
      const uint64_t at = fat_at_ + cluster + cluster / 2;
      if (at + 1 >= image_.size()) return 0xFFFF;
      const uint32_t pair = Le16(image_, at);
      const uint32_t value = (cluster & 1) ? pair >> 4 : pair & 0xFFF;
      // The end marks 0xFF8 to 0xFFF become the single value that ReadChain compares with. The
      // bad-cluster mark 0xFF7 stays as it is and fails ValidCluster.
      return value >= 0xFF8 ? 0xFFFF : value;
    }
    const uint64_t at = fat_at_ + uint64_t{cluster} * 2;
    if (at + 1 >= image_.size()) return 0xFFFF;
    const uint32_t value = Le16(image_, at);
    return value >= 0xFFF8 ? 0xFFFF : value;
  }

  bool ValidCluster(uint32_t cluster) const { return cluster >= 2 && cluster < clusters_ + 2; }

  // The bytes of a cluster chain, at most limit of them; nothing when the chain leaves the disk,
  // ends early or comes round again.
  std::optional<std::vector<uint8_t>> ReadChain(uint32_t first, uint64_t limit, bool to_end) {
    std::vector<uint8_t> bytes;
    // Sized like the range ValidCluster allows, so the index is in bounds once that test has
    // passed.
    std::vector<bool> visited(clusters_ + 2, false);
    uint32_t cluster = first;
    // A file stops at its size and does not need an end mark; a folder's entry gives no size, so
    // its chain is followed to the mark.
    while (to_end ? cluster != 0xFFFF : bytes.size() < limit) {
      if (!ValidCluster(cluster) || visited[cluster]) return {};
      visited[cluster] = true;
      const uint64_t at = data_at_ + uint64_t{cluster - 2} * cluster_bytes_;
      if (at + cluster_bytes_ > image_.size()) return {};
      // Cuts the last cluster to what is wanted: 1500 bytes in clusters of 1024 take 1024 and then
      // 476.
      const uint64_t take = std::min<uint64_t>(cluster_bytes_, limit - bytes.size());
      bytes.insert(bytes.end(), image_.begin() + at, image_.begin() + at + take);
      if (to_end && bytes.size() >= limit) break;
      cluster = Next(cluster);
    }
    return bytes;
  }

  static std::string EntryName(std::span<const uint8_t> entry) {
    std::string base(reinterpret_cast<const char*>(entry.data()), 8);
    std::string extension(reinterpret_cast<const char*>(entry.data() + 8), 3);
    // 0xE5 in first place marks a deleted entry, so a name that really begins with that byte is
    // stored with 0x05.
    if (static_cast<uint8_t>(base[0]) == 0x05) base[0] = static_cast<char>(0xE5);
    while (!base.empty() && base.back() == ' ') base.pop_back();
    while (!extension.empty() && extension.back() == ' ') extension.pop_back();
    return extension.empty() ? base : base + "." + extension;
  }

  // The prefix is empty or ends in a slash, so that it can be put straight before a name.
  void ReadFolder(std::span<const uint8_t> entries, const std::string& prefix, int depth) {
    for (size_t at = 0; at + kEntryBytes <= entries.size() && !builder_.Failed();
         at += kEntryBytes) {
      const auto entry = entries.subspan(at, kEntryBytes);
      if (entry[0] == 0x00) return;  // no entries after this one
      if (entry[0] == 0xE5) continue;
      const uint8_t attributes = entry[11];
      if (attributes == kAttributeLongName || (attributes & kAttributeVolume)) continue;
      const std::string name = EntryName(entry);
      // "." and ".." lead back to the folder itself and its parent.
      if (name.empty() || name == "." || name == "..") continue;
      const std::string member = prefix + name;
      const uint32_t first = Le16(entry, 26);
      if (attributes & kAttributeDirectory) {
        ReadSubfolder(member, first, depth);
      } else {
        ReadFile(member, first, Le32(entry, 28));
      }
    }
  }

  void ReadSubfolder(const std::string& member, uint32_t first, int depth) {
    if (depth + 1 >= kMaxIssueDepth) {
      return builder_.Refuse(
          member, "lies deeper than " + std::to_string(kMaxIssueDepth) + " folders; not read");
    }
    // A folder met twice (a damaged disk can make one hold itself) is read once.
    if (!folders_seen_.insert(first).second) {
      return builder_.Refuse(member, "a folder already read elsewhere on the disk; not read again");
    }
    // More entries than an issue may have are never read in; the chain ends with the end mark.
    const auto entries = ReadChain(first, (kMaxIssueEntries + 1) * kEntryBytes, true);
    if (!entries) return builder_.Refuse(member, "its clusters lead off the disk; not read");
    // Entered before its contents, so that an empty folder is kept as well.
    builder_.AddDirectory(member + "/");
    ReadFolder(*entries, member + "/", depth + 1);
  }

  void ReadFile(const std::string& member, uint32_t first, uint64_t size) {
    // Asked before the chain is read, so a file the builder turns down takes up no memory.
    if (!builder_.Admit(member, size)) return;
    if (size == 0) return builder_.AddFile(member, {});
    auto bytes = ReadChain(first, size, false);
    if (!bytes || bytes->size() != size) {
      return builder_.Refuse(member, "its clusters lead off the disk; not read");
    }
    builder_.AddFile(member, std::move(*bytes));
  }

  std::span<const uint8_t> image_;
  Geometry g_;
  TreeBuilder& builder_;
  uint64_t fat_at_ = 0, root_at_ = 0, root_sectors_ = 0, data_at_ = 0;
  uint64_t cluster_bytes_ = 0, clusters_ = 0;
  bool fat12_ = true;
  // First clusters of the subfolders entered so far, over the whole disk and not just the current
  // branch.
  std::set<uint32_t> folders_seen_;
};

}  // namespace

// Looks at the geometry only; an image that passes can still fail in Lay.
bool LooksLikeFatImage(std::span<const uint8_t> image) {
  return GeometryOf(image).has_value();
}

void ReadFatImage(std::span<const uint8_t> image, TreeBuilder& builder) {
  const std::optional<Geometry> geometry = GeometryOf(image);
  if (!geometry) {
    return builder.Fail("not a disk image: no FAT boot sector, and not the size of a floppy");
  }
  FatDisk disk(image, *geometry, builder);
  if (disk.Lay()) disk.ReadRoot();
}

}  // namespace formats
