#include "shell/shut_down.h"

#include <string>

#include "machine/console.h"
#include "machine/heap.h"
#include "machine/vga.h"
#include "shell/shell_buffers.h"

namespace {

// 905 KB, the memory the magazine was measured to need.
constexpr int32_t kBytesNeeded = 926720;

void Give(uint8_t*& block, uint32_t size) {
  machine::HeapGive(block, size);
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
  machine::ConsoleWriteLine(
      "Es w\x84"
      "re wohl angebracht, noch etwas mehr Speicher freizuschaufeln,");
  machine::ConsoleWriteLine(
      "denn mit dem bi\xE1"
      "chen Platz im RAM l\x84"
      "uft gar nichts. Nach unseren");
  machine::ConsoleWriteLine(
      "Messungen sollten h\x94"
      "chstens 905 KB ausreichen. Falls das nicht zu");
  machine::ConsoleWriteLine(
      "schaffen ist, so lege dir doch eine Bootdiskette an. Wie, das erf\x84"
      "hrst");
  machine::ConsoleWriteLine("du in deinem DOS-Handbuch oder (besser) in unserer README-Datei im");
  machine::ConsoleWriteLine("Zorbant-Verzeichnis.");
  machine::ConsoleWriteLine("");
  machine::ConsoleWriteLine("Es wurden noch " + std::to_string(machine::HeapFreeBytes()) +
                            " Byte freier HEAP gefunden.");
  machine::ConsoleWriteLine(
      "Ben\x94"
      "tigt werden " +
      std::to_string(kBytesNeeded - machine::HeapFreeBytes()) + " Bytes mehr.");
}

}  // namespace

void ShutDown() {
  GiveBuffers();
  machine::SetVideoMode(machine::kMode03h);
  WriteExitText();
}
