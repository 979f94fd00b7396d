// Damaged copies of the demo issue: one file missing, empty, cut short or filled with random
// bytes, every other file as built (hard links where the file system allows, else copies).
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace damaged {

enum class Damage { kIntact, kMissing, kEmpty, kCut, kRandom };

struct DamageCase {
  Damage damage = Damage::kIntact;
  uint64_t cut_at = 0;  // kCut: the length the file keeps
  std::string Name() const;
};

// The damages tried on a file of this size: missing, empty, cut at several places (inside the
// first bytes, at the places where the formats' parts begin, in the middle, one byte short) and
// random bytes of the full length.
std::vector<DamageCase> DamagesFor(uint64_t size);

// Makes the damaged copy in dir (emptied first); relative is the file's path in the issue.
void MakeDamagedIssue(const std::filesystem::path& issue, const std::filesystem::path& dir,
                      const std::string& relative, const DamageCase& damage);

}  // namespace damaged
