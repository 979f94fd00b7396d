// Synthetic DOS program files that keep a catalogue's three tables the way the magazine's program
// does: an MZ header, code-like noise, and the tables at odd offsets between it.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "formats/catalogue.h"

namespace formats::test {

// A piece of the file: noise of some length, or bytes given.
struct Piece {
  size_t noise = 0;
  std::vector<uint8_t> bytes;
};

// An MZ header followed by the pieces; noise is drawn from seed.
std::vector<uint8_t> SyntheticProgram(const std::vector<Piece>& pieces, uint32_t seed = 1);

// Header, noise, titles, noise, items, noise, sub-list numbers, noise (odd lengths throughout);
// or with items_first the items before the titles and the numbers between them.
std::vector<uint8_t> ProgramWithCatalogue(const Catalogue& catalogue, bool items_first,
                                          uint32_t seed = 1);

// Code-like noise: x86 opcodes, small immediates, jumps and the odd text fragment.
std::vector<uint8_t> CodeNoise(size_t length, uint32_t seed);

}  // namespace formats::test
