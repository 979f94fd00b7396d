#include "info/info.h"
#include "info/info_font.h"
#include "info/roll_in_word.h"
#include "machine/files.h"
#include "machine/heap.h"
#include "machine/keyboard.h"
#include "machine/vga.h"
#include "machine/vga_ports.h"
#include "screen/mouse.h"
#include "screen/screen_name.h"
#include "screen/screen_services.h"

namespace {

struct InfoWord {
  std::string_view text;
  uint16_t x, y;
};

constexpr InfoWord kInfoWords[] = {
    {"SCHEISSDING", 103, 36}, {"SCHWACHSINN", 193, 49}, {"NURMUELL", 123, 62},
    {"SCHEISSMOD", 110, 78},  {"170", 208, 36},         {"6", 256, 36},
    {"9", 300, 36},
};

void LoadGlyphSheet(uint8_t* buffer) {
  machine::DosFile file;
  machine::FileOpen(file, ".\\pics\\layout5.s13");
  machine::FileSeek(file, kS13PixelOffset);
  machine::FileRead(file, buffer, kScreenPixels);
  machine::FileClose(file);
}

// Starts from the colours the adapter holds, so that an info picture that cannot be read leaves
// the menu page on the screen in its own colours.
void ReadAdapterColours(Palette& palette) {
  machine::ReadDacEntries(0, 256, palette);
}

// The picture appears in the colours still set, then takes on its own.
void ShowInfoPicture() {
  Palette palette;
  ReadAdapterColours(palette);
  machine::DosFile file;
  machine::FileOpen(file, ".\\pics\\layout4.s13");
  machine::FileRead(file, palette, kPaletteBytes);
  machine::FileSeek(file, kS13PixelOffset);
  machine::FileReadToVideo(file, 0, kScreenPixels);
  machine::FileClose(file);
  SetPalette(palette);
}

bool ReaderWantsOut() {
  return MouseButtons() != 0 || machine::KeyPressed();
}

}  // namespace

void ShowInfoScreen(uint8_t* back_buffer) {
  ScreenScope scope("info");
  InfoGlyphStore = machine::HeapTake(kInfoGlyphStoreBytes);
  LoadGlyphSheet(back_buffer);
  ShowInfoPicture();
  BuildInfoFont(back_buffer);
  // The way out is looked at only between complete passes of the seven words.
  do {
    for (const InfoWord& word : kInfoWords) {
      RollInWord(word.text, word.y * kScreenWidth + word.x, InfoGlyphStore);
    }
  } while (!ReaderWantsOut());
  while (machine::KeyPressed()) machine::ReadKey();
  machine::HeapGive(InfoGlyphStore, kInfoGlyphStoreBytes);
  InfoGlyphStore = nullptr;
}
