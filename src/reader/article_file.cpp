#include "reader/article_file.h"

#include <cstring>

#include "formats/article_scramble.h"
#include "machine/files.h"
#include "reader/reader_state.h"

std::string ArticleFileName(uint16_t page, uint16_t entry, uint16_t sub_item) {
  std::string name = ".\\texte\\";
  name += static_cast<char>(page + 64);
  name += static_cast<char>(entry / 10 + 48);
  name += static_cast<char>(entry % 10 + 48);
  name += '-';
  name += static_cast<char>(sub_item + 48);
  name += ".dat";
  return name;
}

void DecodeLine(uint8_t* slot) {
  for (uint32_t i = 1; i <= kLineTextBytes; ++i) slot[i] = ScrambleArticleByte(slot[i]);
}

namespace {

// Reads one record into the slot. A length above 60 keeps the first 60 text bytes and skips the
// rest, so the next record is read where it begins.
void ReadRecord(machine::DosFile& file, uint8_t* slot) {
  std::memset(slot + 1, ScrambleArticleByte(' '), kLineTextBytes);
  machine::FileRead(file, slot, 2);
  uint32_t length = slot[0];
  uint32_t kept = length < kLineTextBytes ? length : kLineTextBytes;
  machine::FileRead(file, slot + 1, kept);
  if (length > kept) {
    uint8_t excess[256];
    machine::FileRead(file, excess, length - kept);
  }
  DecodeLine(slot);
}

}  // namespace

void ReadArticle(std::string_view file_name) {
  machine::DosFile file;
  machine::FileOpen(file, file_name);
  for (uint32_t slot = 1; slot <= 23; ++slot) {
    std::memset(ArticleLines + slot * kLineSlotBytes + 1, ' ', kLineTextBytes);
  }
  // Lines past slot 1000 have no room and are ignored.
  uint32_t line = 0;
  do {
    ReadRecord(file, ArticleLines + line * kLineSlotBytes);
    ++line;
  } while (!machine::FileEof(file) && line < kLineSlots);
  LastLine = static_cast<uint16_t>(line - 1);
  machine::FileClose(file);
}
