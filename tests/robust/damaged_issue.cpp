/*
 * Makes copies of an issue in which one file is damaged in a chosen way. DamagesFor lists the
 * cases that fit a file's size, Name gives each a label, and MakeDamagedIssue builds the directory
 * for one case. The other files are hard links where possible, so the damaged file must be
 * replaced and not written in place.
 */
#include "damaged_issue.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <set>

namespace damaged {

namespace {

// Where the formats' parts begin: BCL palette (10) and pixels (778), S13 unread bytes (768) and
// pixels (1000), the planar background's planes (48 and 48 + 38400), one glyph of the font (12),
// one level record (485).
constexpr uint64_t kCutPlaces[] = {1, 2, 10, 12, 48, 485, 768, 778, 1000, 38448};

// Hard links fail across file systems, for example; then the file is copied.
void LinkOrCopy(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::create_hard_link(from, to, error);
  if (error) std::filesystem::copy_file(from, to);
}

}  // namespace

std::string DamageCase::Name() const {
  switch (damage) {
    case Damage::kIntact:
      return "Intact";
    case Damage::kMissing:
      return "Missing";
    case Damage::kEmpty:
      return "Empty";
    case Damage::kCut:
      // The offset keeps the names of a file's cuts apart.
      return "CutAt" + std::to_string(cut_at);
    case Damage::kRandom:
      return "Random";
  }
  return "";
}

std::vector<DamageCase> DamagesFor(uint64_t size) {
  std::vector<DamageCase> damages = {{Damage::kIntact}, {Damage::kMissing}, {Damage::kEmpty}};
  // The set sorts the cuts and drops duplicates: for a size of 24, size / 2 is 12, which is in the
  // list already, and the cuts are 1, 2, 10, 12 and 23.
  std::set<uint64_t> cuts(std::begin(kCutPlaces), std::end(kCutPlaces));
  cuts.insert(size / 2);
  cuts.insert(size - 1);
  for (uint64_t cut : cuts) {
    // For an empty file size - 1 wraps to a huge number and size / 2 is 0; both are dropped here,
    // leaving no cuts.
    if (cut > 0 && cut < size) damages.push_back({Damage::kCut, cut});
  }
  damages.push_back({Damage::kRandom});
  return damages;
}

void MakeDamagedIssue(const std::filesystem::path& issue, const std::filesystem::path& dir,
                      const std::string& relative, const DamageCase& damage) {
  // Whatever dir held is deleted, so it must not be the issue itself.
  std::filesystem::remove_all(dir);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(issue)) {
    const auto target = dir / std::filesystem::relative(entry.path(), issue);
    if (entry.is_directory()) {
      std::filesystem::create_directories(target);
    } else {
      std::filesystem::create_directories(target.parent_path());
      LinkOrCopy(entry.path(), target);
    }
  }
  const auto damaged = dir / relative;
  const uint64_t size = std::filesystem::file_size(damaged);
  std::vector<char> bytes(size);
  // The bytes must be read before the file is removed below.
  std::ifstream(damaged, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size));
  // A hard link shares its bytes with the built issue: the damaged file gets a name of its own.
  std::filesystem::remove(damaged);
  switch (damage.damage) {
    case Damage::kIntact:
      break;
    case Damage::kMissing:
      // Returns before the write at the end, so the file stays absent.
      return;
    case Damage::kEmpty:
      bytes.clear();
      break;
    case Damage::kCut:
      bytes.resize(std::min(size, damage.cut_at));
      break;
    case Damage::kRandom: {
      // Seeded from the path, so a file gets the same bytes on every run with the same standard
      // library. The size stays as it was.
      std::mt19937 random(static_cast<uint32_t>(std::hash<std::string>{}(relative)));
      for (char& byte : bytes) byte = static_cast<char>(random());
      break;
    }
  }
  std::ofstream(damaged, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace damaged
