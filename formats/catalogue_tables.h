// The catalogue's three tables as the magazine's program keeps them: 84 title strings of 256
// bytes (a length byte and up to 255 characters), 84 sub-list bytes, 125 item strings of 256
// bytes. The picture table is code in the program, not data, and is not among them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/catalogue.h"

namespace formats {

constexpr size_t kCatalogueStringBytes = 256;
constexpr size_t kTitleTableBytes = kCatalogueEntries * kCatalogueStringBytes;  // 21504
constexpr size_t kListIdTableBytes = kCatalogueEntries;                         // 84
constexpr size_t kItemTableBytes = kSubListItems * kCatalogueStringBytes;       // 32000
// The three tables one after the other, in that order: the form of "catalogue encode".
constexpr size_t kCatalogueTablesBytes = kTitleTableBytes + kListIdTableBytes + kItemTableBytes;

std::vector<uint8_t> EncodeTitleTable(const Catalogue& catalogue);
std::vector<uint8_t> EncodeListIdTable(const Catalogue& catalogue);
std::vector<uint8_t> EncodeItemTable(const Catalogue& catalogue);
std::vector<uint8_t> EncodeCatalogueTables(const Catalogue& catalogue);

// The texts of 256-byte strings from the start of bytes (which holds count strings).
std::vector<std::string> DecodeStrings(std::span<const uint8_t> bytes, int count);

// Reads the three tables of kCatalogueTablesBytes; the picture table is left to the usual one.
// On a fault (a wrong size, a list number above 25, a text with a code 0, which no text form
// holds) returns false with the reason.
bool DecodeCatalogueTables(std::span<const uint8_t> bytes, Catalogue& catalogue,
                           std::string& error);
// The same from the three tables apart.
bool CatalogueFromTables(std::span<const uint8_t> titles, std::span<const uint8_t> list_ids,
                         std::span<const uint8_t> items, Catalogue& catalogue, std::string& error);

}  // namespace formats
