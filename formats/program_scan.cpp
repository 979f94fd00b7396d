#include "formats/program_scan.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "formats/catalogue_rules.h"
#include "formats/catalogue_tables.h"

namespace formats {

namespace {

constexpr size_t kSlot = kCatalogueStringBytes;
// More than any program file of the magazine's time; a larger file is not scanned whole.
constexpr size_t kLongestProgram = 16u << 20;
// Candidates of each table beyond these are not combined.
constexpr size_t kMostCandidates = 64;

// The characters of a title or an item: plain ASCII, the accented letters and signs of code
// page 437, and the few others a German text uses (ß, µ, °, ²). Box drawing, Greek letters and
// control codes, which code is full of, are not text.
bool TextByte(uint8_t byte) {
  return (byte >= 0x20 && byte < 0x7F) || (byte >= 0x80 && byte <= 0xAF) || byte == 0xE1 ||
         byte == 0xE6 || byte == 0xF8 || byte == 0xFD;
}

bool LetterOrDigit(uint8_t byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= 'a' && byte <= 'z') || (byte >= 0x80 && byte <= 0xA5) || byte == 0xE1;
}

// For every offset: how many strings of text follow one another from there at 256 bytes apart,
// counting the empty ones (any) or only those with a letter or digit (text).
struct StringRuns {
  std::vector<uint32_t> any, text;
};

StringRuns FindStringRuns(std::span<const uint8_t> bytes) {
  StringRuns runs;
  const size_t n = bytes.size();
  if (n < kSlot) return runs;
  const size_t starts = n - kSlot + 1;
  std::vector<uint32_t> next_unprintable(n + 1);
  next_unprintable[n] = static_cast<uint32_t>(n);
  for (size_t i = n; i-- > 0;) {
    next_unprintable[i] = TextByte(bytes[i]) ? next_unprintable[i + 1] : static_cast<uint32_t>(i);
  }
  runs.any.assign(starts, 0);
  runs.text.assign(starts, 0);
  for (size_t o = starts; o-- > 0;) {
    const size_t length = bytes[o];
    if (next_unprintable[o + 1] < o + 1 + length) continue;
    const size_t next = o + kSlot;
    runs.any[o] = 1 + (next < starts ? runs.any[next] : 0);
    const uint8_t* text = bytes.data() + o + 1;
    if (std::any_of(text, text + length, LetterOrDigit)) {
      runs.text[o] = 1 + (next < starts ? runs.text[next] : 0);
    }
  }
  return runs;
}

std::string_view StringAt(std::span<const uint8_t> bytes, size_t offset) {
  return {reinterpret_cast<const char*>(bytes.data() + offset + 1), bytes[offset]};
}

// The item table's own rules: in every list the items come before the empty ones, every list
// has one at least, and list 6 holds the game's three items.
bool ItemsFit(std::span<const uint8_t> bytes, size_t offset) {
  auto item = [&](int list, int i) {
    return StringAt(bytes, offset + ItemNumber(list, i) * kSlot);
  };
  for (int i = 1; i <= 3; ++i) {
    if (item(kGameList, i) != kGameItems[i - 1]) return false;
  }
  if (!item(kGameList, 4).empty() || !item(kGameList, 5).empty()) return false;
  for (int list = 1; list <= kSubLists; ++list) {
    if (item(list, 1).empty()) return false;
    for (int i = 2; i <= kItemsPerList; ++i) {
      if (item(list, i - 1).empty() && !item(list, i).empty()) return false;
    }
  }
  return true;
}

// Offsets of 84 bytes that name each of the lists 1 to 25 once and are 0 otherwise.
std::vector<size_t> FindListIdTables(std::span<const uint8_t> bytes) {
  std::vector<size_t> found;
  const size_t n = bytes.size();
  if (n < kListIdTableBytes) return found;
  int count[256] = {};
  int over = 0, once = 0, more = 0;
  auto add = [&](uint8_t v, int step) {
    if (v > kSubLists) {
      over += step;
      return;
    }
    if (v == 0) return;
    const int before = count[v];
    count[v] += step;
    once += (count[v] == 1) - (before == 1);
    more += (count[v] >= 2) - (before >= 2);
  };
  for (size_t i = 0; i < n; ++i) {
    add(bytes[i], 1);
    if (i >= kListIdTableBytes) add(bytes[i - kListIdTableBytes], -1);
    if (i + 1 >= kListIdTableBytes && over == 0 && once == kSubLists && more == 0) {
      found.push_back(i + 1 - kListIdTableBytes);
    }
  }
  return found;
}

// Slots whose bytes after the text are not all 0. The compiler fills a string constant's unused
// bytes with zeros, so a window that takes in a neighbouring piece of code as a string has some.
size_t UnfilledSlots(std::span<const uint8_t> bytes, size_t offset, int count) {
  size_t unfilled = 0;
  for (int k = 0; k < count; ++k) {
    const uint8_t* slot = bytes.data() + offset + static_cast<size_t>(k) * kSlot;
    if (std::any_of(slot + 1 + slot[0], slot + kSlot, [](uint8_t b) { return b != 0; })) {
      ++unfilled;
    }
  }
  return unfilled;
}

bool Overlap(size_t a, size_t a_size, size_t b, size_t b_size) {
  return a < b + b_size && b < a + a_size;
}

std::string Hex(size_t offset) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%zX", offset);
  return text;
}

std::string Count(size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

bool StartsWith(std::span<const uint8_t> bytes, size_t at, std::string_view text) {
  return bytes.size() >= at + text.size() &&
         std::equal(text.begin(), text.end(), bytes.begin() + static_cast<ptrdiff_t>(at));
}

bool Contains(std::span<const uint8_t> bytes, size_t limit, std::string_view text,
              bool ignore_case) {
  const size_t end = std::min(limit, bytes.size());
  for (size_t at = 0; at + text.size() <= end; ++at) {
    size_t k = 0;
    while (k < text.size()) {
      uint8_t b = bytes[at + k];
      if (ignore_case && b >= 'A' && b <= 'Z') b = static_cast<uint8_t>(b - 'A' + 'a');
      if (b != static_cast<uint8_t>(text[k])) break;
      ++k;
    }
    if (k == text.size()) return true;
  }
  return false;
}

uint16_t Word(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

}  // namespace

std::string PackerOf(std::span<const uint8_t> bytes) {
  if (bytes.size() < 0x20 || !(StartsWith(bytes, 0, "MZ") || StartsWith(bytes, 0, "ZM"))) {
    return {};
  }
  if (StartsWith(bytes, 0x1C, "LZ91")) return "LZEXE 0.91";
  if (StartsWith(bytes, 0x1C, "LZ09")) return "LZEXE 0.90";
  if (Contains(bytes, 0x100, "PKLITE", false)) return "PKLITE";
  if (StartsWith(bytes, 0x1C, "dlz") || Contains(bytes, 0x100, "diet", true)) return "DIET";
  // EXEPACK's header ends with "RB" just before the entry point; its stub says so in plain text.
  const size_t entry =
      Word(bytes, 0x08) * size_t{16} + Word(bytes, 0x16) * size_t{16} + Word(bytes, 0x14);
  if ((entry >= 2 && StartsWith(bytes, entry - 2, "RB")) ||
      Contains(bytes, bytes.size(), "Packed file is corrupt", false)) {
    return "EXEPACK";
  }
  return {};
}

ProgramScan ScanProgramFile(std::span<const uint8_t> bytes) {
  ProgramScan scan;
  const std::string packer = PackerOf(bytes);
  const std::string advice = "; write the titles into catalog.txt in the issue directory instead";
  if (bytes.size() > kLongestProgram) {
    scan.failure = "is too large to be the magazine's program file" + advice;
    return scan;
  }
  const StringRuns runs = FindStringRuns(bytes);
  std::vector<size_t> titles, items;
  for (size_t o = 0; o < runs.text.size(); ++o) {
    if (runs.text[o] >= kCatalogueEntries && titles.size() < kMostCandidates) titles.push_back(o);
    if (runs.any[o] >= kSubListItems && items.size() < kMostCandidates && ItemsFit(bytes, o)) {
      items.push_back(o);
    }
  }
  std::vector<size_t> ids = FindListIdTables(bytes);
  if (ids.size() > kMostCandidates) ids.resize(kMostCandidates);

  // Candidates rank by their departures from the magazine's catalogue, then by how many of their
  // strings are not filled out with zeros.
  struct Taken {
    Catalogue catalogue;
    size_t titles, ids, items, departures, unfilled;
    bool operator<(const Taken& other) const {
      return departures != other.departures ? departures < other.departures
                                            : unfilled < other.unfilled;
    }
    bool SameRank(const Taken& other) const {
      return departures == other.departures && unfilled == other.unfilled;
    }
  };
  std::optional<Taken> best;
  size_t fitting = 0, equally_good = 0;
  for (size_t t : titles) {
    for (size_t d : ids) {
      if (Overlap(t, kTitleTableBytes, d, kListIdTableBytes)) continue;
      for (size_t i : items) {
        if (Overlap(t, kTitleTableBytes, i, kItemTableBytes) ||
            Overlap(d, kListIdTableBytes, i, kItemTableBytes)) {
          continue;
        }
        Catalogue catalogue;
        std::string error;
        if (!CatalogueFromTables(bytes.subspan(t, kTitleTableBytes),
                                 bytes.subspan(d, kListIdTableBytes),
                                 bytes.subspan(i, kItemTableBytes), catalogue, error)) {
          continue;
        }
        ++fitting;
        Taken candidate{
            std::move(catalogue),
            t,
            d,
            i,
            0,
            UnfilledSlots(bytes, t, kCatalogueEntries) + UnfilledSlots(bytes, i, kSubListItems)};
        candidate.departures = CheckCatalogue(candidate.catalogue).size();
        if (best && candidate.SameRank(*best)) ++equally_good;
        if (!best || candidate < *best) {
          best = std::move(candidate);
          equally_good = 1;
        }
      }
    }
  }
  if (best) {
    scan.notes.push_back("titles at " + Hex(best->titles) + ", sub-list numbers at " +
                         Hex(best->ids) + ", items at " + Hex(best->items));
    if (fitting > 1) {
      scan.notes.push_back(
          "took the one of " + Count(fitting, "candidate", "candidates") +
          (best->departures == 0 ? " that keeps every rule of the magazine's catalogue"
                                 : " with the fewest departures from the magazine's catalogue (" +
                                       std::to_string(best->departures) + ")") +
          (equally_good > 1 ? "; " + std::to_string(equally_good - 1) + " others fit as well"
                            : ""));
    }
    scan.catalogue = std::move(best->catalogue);
    return scan;
  }
  if (!packer.empty()) {
    scan.failure = "is packed with " + packer +
                   ", which hides its table of contents; unpack it with a DOS unpacker, or" +
                   advice.substr(1);
  } else if (!(StartsWith(bytes, 0, "MZ") || StartsWith(bytes, 0, "ZM"))) {
    scan.failure = "is not a DOS program file" + advice;
  } else {
    std::string found;
    if (!titles.empty()) found += ", titles";
    if (!ids.empty()) found += ", sub-list numbers";
    if (!items.empty()) found += ", items";
    scan.failure =
        "holds no table of contents (84 titles, 84 sub-list numbers and 125 items that fit "
        "together" +
        (found.empty() ? std::string(")") : "; found only " + found.substr(2) + ")") +
        "; it may be packed or not the magazine's program" + advice;
  }
  return scan;
}

}  // namespace formats
