// Finds the catalogue's three tables inside the magazine's DOS program file (an .exe), by their
// structure alone: 84 title strings, 84 sub-list numbers using 1 to 25 once each, 125 item
// strings with the game's list 6 holding its three items, wherever and in whatever order the
// file keeps them.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/catalogue.h"

namespace formats {

struct ProgramScan {
  std::optional<Catalogue> catalogue;  // set when the tables were found
  // What was found: the offsets taken, and how many candidates there were.
  std::vector<std::string> notes;
  // When nothing fits: why, and what to do (no file name, no final full stop).
  std::string failure;
};

ProgramScan ScanProgramFile(std::span<const uint8_t> bytes);

// The packer whose plain signature the program file carries ("LZEXE 0.91", "PKLITE", "DIET",
// "EXEPACK"), or empty.
std::string PackerOf(std::span<const uint8_t> bytes);

}  // namespace formats
