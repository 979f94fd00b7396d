/*
 * Builds repeatable byte strings shaped like a DOS executable with encoded catalogue tables buried
 * in filler. ProgramWithCatalogue encodes the tables and lists them between noise lengths;
 * SyntheticProgram joins those pieces behind a 64-byte header and has CodeNoise fill the noise
 * ones. The same arguments give the same bytes.
 */
#include "tests/formats/synthetic_program.h"

#include <random>

#include "formats/catalogue_tables.h"

namespace formats::test {

std::vector<uint8_t> CodeNoise(size_t length, uint32_t seed) {
  static constexpr uint8_t kOpcodes[] = {0x55, 0x89, 0xE5, 0x8B, 0x46, 0x04, 0xB8, 0xCD, 0x21,
                                         0x5D, 0xC3, 0xE8, 0x74, 0x75, 0xEB, 0x3C, 0x50, 0x1E,
                                         0x06, 0x9A, 0xCA, 0x83, 0xC4, 0x31, 0xC0, 0xFF, 0x26};
  static constexpr const char* kFragments[] = {"Runtime error ", "Portions Copyright", "ZORBANT",
                                               "TURBO", "\x0bSpieleteil"};
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes;
  while (bytes.size() < length) {
    // Of 16 equally likely picks, 1 adds a fragment, 3 a byte of any value, 2 a byte from 0 to 25
    // and 10 an opcode.
    const uint32_t pick = random() % 16;
    if (pick == 0) {
      const std::string fragment = kFragments[random() % std::size(kFragments)];
      bytes.insert(bytes.end(), fragment.begin(), fragment.end());
    } else if (pick < 4) {
      bytes.push_back(static_cast<uint8_t>(random()));
    } else if (pick < 6) {
      bytes.push_back(static_cast<uint8_t>(random() % 26));  // like the sub-list numbers
    } else {
      bytes.push_back(kOpcodes[random() % std::size(kOpcodes)]);
    }
  }
  // A fragment can run past length, so the surplus is cut off.
  bytes.resize(length);
  return bytes;
}

std::vector<uint8_t> SyntheticProgram(const std::vector<Piece>& pieces, uint32_t seed) {
  std::vector<uint8_t> bytes(0x40, 0);
  bytes[0] = 'M', bytes[1] = 'Z';
  // A paragraph is 16 bytes: 4 * 16 = 0x40, so the first piece starts where the header ends.
  bytes[0x08] = 4;  // header paragraphs
  uint32_t n = seed;
  for (const Piece& piece : pieces) {
    // A nonzero noise length wins over bytes. Each noise piece raises the seed first: with seed 1
    // they draw from 2, 3, 4 and so on.
    const std::vector<uint8_t> part = piece.noise ? CodeNoise(piece.noise, ++n) : piece.bytes;
    bytes.insert(bytes.end(), part.begin(), part.end());
  }
  return bytes;
}

std::vector<uint8_t> ProgramWithCatalogue(const Catalogue& catalogue, bool items_first,
                                          uint32_t seed) {
  const Piece titles{0, EncodeTitleTable(catalogue)};
  const Piece ids{0, EncodeListIdTable(catalogue)};
  const Piece items{0, EncodeItemTable(catalogue)};
  if (items_first) {
    // The items start at 64 + 4093 = 4157, an odd offset.
    return SyntheticProgram({{4093}, items, {17}, ids, {331}, titles, {2049}}, seed);
  }
  return SyntheticProgram({{1237}, titles, {3}, items, {999}, ids, {5111}}, seed);
}

}  // namespace formats::test
