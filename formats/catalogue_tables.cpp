/*
 * Converts a catalogue to the program's fixed-size binary tables and back. Encoding writes titles,
 * list numbers and items one after the other; DecodeCatalogueTables cuts the block at the same
 * places and passes the three parts to CatalogueFromTables, which does the checking. The picture
 * table is not part of the bytes, so a catalogue read back has none of its own and uses the usual
 * one.
 */
#include "formats/catalogue_tables.h"

#include <algorithm>

namespace formats {

namespace {

// Slot k starts at k * 256. "AB" becomes 2, 65, 66 and 253 zeros, as the buffer starts zeroed.
// Text beyond 255 characters is dropped, because the length must fit in one byte.
template <size_t N>
std::vector<uint8_t> EncodeStrings(const std::array<std::string, N>& texts) {
  std::vector<uint8_t> bytes(N * kCatalogueStringBytes, 0);
  for (size_t k = 0; k < N; ++k) {
    const std::string& text = texts[k];
    const size_t length = std::min(text.size(), kLongestCatalogueText);
    uint8_t* slot = bytes.data() + k * kCatalogueStringBytes;
    slot[0] = static_cast<uint8_t>(length);
    for (size_t i = 0; i < length; ++i) slot[1 + i] = static_cast<uint8_t>(text[i]);
  }
  return bytes;
}

bool HasCodeZero(const std::string& text) {
  return text.find('\0') != std::string::npos;
}

}  // namespace

std::vector<uint8_t> EncodeTitleTable(const Catalogue& catalogue) {
  return EncodeStrings(catalogue.titles);
}

std::vector<uint8_t> EncodeListIdTable(const Catalogue& catalogue) {
  return {catalogue.list_ids.begin(), catalogue.list_ids.end()};
}

std::vector<uint8_t> EncodeItemTable(const Catalogue& catalogue) {
  return EncodeStrings(catalogue.items);
}

// The order must match the cuts in DecodeCatalogueTables: titles at 0, list numbers at 21504,
// items at 21588, 53588 bytes in all.
std::vector<uint8_t> EncodeCatalogueTables(const Catalogue& catalogue) {
  std::vector<uint8_t> bytes = EncodeTitleTable(catalogue);
  const std::vector<uint8_t> ids = EncodeListIdTable(catalogue);
  const std::vector<uint8_t> items = EncodeItemTable(catalogue);
  bytes.insert(bytes.end(), ids.begin(), ids.end());
  bytes.insert(bytes.end(), items.begin(), items.end());
  return bytes;
}

// Returns fewer than count texts if the bytes end early, so a caller that indexes the result must
// check the size first.
std::vector<std::string> DecodeStrings(std::span<const uint8_t> bytes, int count) {
  std::vector<std::string> texts;
  for (int k = 0; k < count; ++k) {
    const size_t at = static_cast<size_t>(k) * kCatalogueStringBytes;
    if (at >= bytes.size()) break;
    // The break above ensures at is below the size, so the subtraction cannot wrap. A length byte
    // of 10 with 2 bytes left gives a text of 2.
    const size_t length = std::min<size_t>(bytes[at], bytes.size() - at - 1);
    texts.emplace_back(reinterpret_cast<const char*>(bytes.data() + at + 1), length);
  }
  return texts;
}

bool CatalogueFromTables(std::span<const uint8_t> titles, std::span<const uint8_t> list_ids,
                         std::span<const uint8_t> items, Catalogue& catalogue, std::string& error) {
  // These minimums guarantee that DecodeStrings yields all 84 titles and 125 items, which the
  // loops index. Bytes beyond them are ignored.
  if (titles.size() < kTitleTableBytes || list_ids.size() < kListIdTableBytes ||
      items.size() < kItemTableBytes) {
    error = "the tables are cut short";
    return false;
  }
  // Filled apart and moved over at the end, so that a fault leaves the caller's catalogue
  // unchanged.
  Catalogue read;
  const std::vector<std::string> title_texts = DecodeStrings(titles, kCatalogueEntries);
  const std::vector<std::string> item_texts = DecodeStrings(items, kSubListItems);
  for (int k = 0; k < kCatalogueEntries; ++k) {
    read.titles[k] = title_texts[k];
    read.list_ids[k] = list_ids[k];
    if (read.list_ids[k] > kSubLists) {
      // Turns the index back into a menu position: k 17 is entry 3 of page 2.
      error = "entry " + std::to_string(k % kEntriesPerPage) + " of page " +
              std::to_string(k / kEntriesPerPage + 1) + " names sub-list " +
              std::to_string(read.list_ids[k]) + "; the lists are numbered 1 to 25";
      return false;
    }
    if (HasCodeZero(read.titles[k])) {
      error = "the title of entry " + std::to_string(k % kEntriesPerPage) + " of page " +
              std::to_string(k / kEntriesPerPage + 1) + " holds a code 0, which is no text";
      return false;
    }
  }
  for (int k = 0; k < kSubListItems; ++k) {
    read.items[k] = item_texts[k];
    if (HasCodeZero(read.items[k])) {
      // Both numbers start at 1 here: k 7 is item 3 of list 2.
      error = "item " + std::to_string(k % kItemsPerList + 1) + " of list " +
              std::to_string(k / kItemsPerList + 1) + " holds a code 0, which is no text";
      return false;
    }
  }
  catalogue = std::move(read);
  return true;
}

bool DecodeCatalogueTables(std::span<const uint8_t> bytes, Catalogue& catalogue,
                           std::string& error) {
  // Demands the exact size, unlike CatalogueFromTables, since the cuts below rest on fixed
  // offsets.
  if (bytes.size() != kCatalogueTablesBytes) {
    error = "the catalogue's tables are " + std::to_string(kCatalogueTablesBytes) + " bytes, not " +
            std::to_string(bytes.size());
    return false;
  }
  return CatalogueFromTables(bytes.first(kTitleTableBytes),
                             bytes.subspan(kTitleTableBytes, kListIdTableBytes),
                             bytes.subspan(kTitleTableBytes + kListIdTableBytes), catalogue, error);
}

}  // namespace formats
