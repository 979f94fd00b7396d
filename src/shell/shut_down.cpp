#include "shell/shut_down.h"

#include <string>

#include "platform/console.h"
#include "platform/heap.h"
#include "platform/vga.h"
#include "shell/shell_buffers.h"

namespace {

// 905 KB, the memory the magazine was measured to need.
constexpr int32_t kBytesNeeded = 926720;

void Give(uint8_t*& block, uint32_t size) {
  platform::HeapGive(block, size);
  block = nullptr;
}

void GiveBuffers() {
  Give(BackBuffer, kBackBufferBytes);
  Give(HeaderStrip, kHeaderStripBytes);
  Give(FooterStrip, kFooterStripBytes);
  Give(TitleBands, kTitleBandsBytes);
  Give(ItemBands, kItemBandsBytes);
  Give(PageMarkerOn, kPageMarkerBytes);
  Give(PageMarkerOff, kPageMarkerBytes);
  Give(GlyphStore, kGlyphStoreBytes);
  for (int k = 1; k <= 6; ++k) Give(Thumbnails[k], kThumbnailBytes);
}

// Code page 437: \x84 is ä, \x94 ö, \xE1 ß. The literals are split after each escape so that
// the next letter cannot be read as part of it.
void WriteExitText() {
  platform::ConsoleWriteLine(
      "Es w\x84"
      "re wohl angebracht, noch etwas mehr Speicher freizuschaufeln,");
  platform::ConsoleWriteLine(
      "denn mit dem bi\xE1"
      "chen Platz im RAM l\x84"
      "uft gar nichts. Nach unseren");
  platform::ConsoleWriteLine(
      "Messungen sollten h\x94"
      "chstens 905 KB ausreichen. Falls das nicht zu");
  platform::ConsoleWriteLine(
      "schaffen ist, so lege dir doch eine Bootdiskette an. Wie, das erf\x84"
      "hrst");
  platform::ConsoleWriteLine("du in deinem DOS-Handbuch oder (besser) in unserer README-Datei im");
  platform::ConsoleWriteLine("Zorbant-Verzeichnis.");
  platform::ConsoleWriteLine("");
  platform::ConsoleWriteLine("Es wurden noch " + std::to_string(platform::HeapFreeBytes()) +
                             " Byte freier HEAP gefunden.");
  platform::ConsoleWriteLine(
      "Ben\x94"
      "tigt werden " +
      std::to_string(kBytesNeeded - platform::HeapFreeBytes()) + " Bytes mehr.");
}

}  // namespace

void ShutDown() {
  GiveBuffers();
  platform::SetVideoMode(platform::kMode03h);
  WriteExitText();
}
