#include "info/info.h"
#include "info/info_font.h"
#include "info/roll_in_word.h"
#include "platform/files.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/screen_name.h"
#include "platform/vga.h"
#include "screen/mouse.h"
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
  platform::DosFile file;
  platform::FileOpen(file, ".\\pics\\layout5.s13");
  platform::FileSeek(file, kS13PixelOffset);
  platform::FileRead(file, buffer, kScreenPixels);
  platform::FileClose(file);
}

// Starts from the colours the adapter holds, so that an info picture that cannot be read leaves
// the menu page on the screen in its own colours.
void ReadAdapterColours(Palette& palette) {
  platform::Out(0x3C7, 0);
  for (uint8_t& level : palette) level = platform::In(0x3C9);
}

// The picture appears in the colours still set, then takes on its own.
void ShowInfoPicture() {
  Palette palette;
  ReadAdapterColours(palette);
  platform::DosFile file;
  platform::FileOpen(file, ".\\pics\\layout4.s13");
  platform::FileRead(file, palette, kPaletteBytes);
  platform::FileSeek(file, kS13PixelOffset);
  platform::FileReadToVideo(file, 0, kScreenPixels);
  platform::FileClose(file);
  SetPalette(palette);
}

bool ReaderWantsOut() {
  return MouseButtons() != 0 || platform::KeyPressed();
}

}  // namespace

void ShowInfoScreen(uint8_t* back_buffer) {
  platform::ScreenScope scope("info");
  InfoGlyphStore = platform::HeapTake(kInfoGlyphStoreBytes);
  LoadGlyphSheet(back_buffer);
  ShowInfoPicture();
  BuildInfoFont(back_buffer);
  // The way out is looked at only between complete passes of the seven words.
  do {
    for (const InfoWord& word : kInfoWords) {
      RollInWord(word.text, word.y * kScreenWidth + word.x, InfoGlyphStore);
    }
  } while (!ReaderWantsOut());
  while (platform::KeyPressed()) platform::ReadKey();
  platform::HeapGive(InfoGlyphStore, kInfoGlyphStoreBytes);
  InfoGlyphStore = nullptr;
}
