/*
 * Takes the machine through files, video memory, mouse, keyboard, palette ports, clock and console
 * in one short run. The main loop turns once per retrace, looks at the mouse first and then takes
 * at most one key. The bytes read at the start are held until text mode is back, because the
 * console prints them last.
 */
#include "tiny_program.h"

#include <string>

#include "machine/machine.h"
#include "screen/mouse.h"
#include "screen/screen_services.h"

namespace {

// Gives 16 columns by 8 rows of colours 0 to 127: pixel (45, 60) gets 2 + 16 * 2 = 34.
void DrawBars() {
  for (uint32_t y = 0; y < 200; ++y) {
    for (uint32_t x = 0; x < 320; ++x) {
      machine::PokeVideo(y * 320 + x, static_cast<uint8_t>(x / 20 + 16 * (y / 25)));
    }
  }
}

void Paint(int x, int y) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      int px = x + dx, py = y + dy;
      // Without the check, x = -1 would land at the end of the row above.
      if (px >= 0 && px < 320 && py >= 0 && py < 200) {
        machine::PokeVideo(static_cast<uint32_t>(py * 320 + px), 15);
      }
    }
  }
}

void DrawKeyBar(int n, uint8_t colour) {
  for (int y = kTinyKeyBarY; y < 200; ++y) {
    // Key 80 would start at x = 320, so from there on nothing is drawn.
    for (int x = kTinyKeyBarX(n); x < kTinyKeyBarX(n) + 4 && x < 320; ++x) {
      machine::PokeVideo(static_cast<uint32_t>(y * 320 + x), colour);
    }
  }
}

// One decimal digit in each half of the byte: 0x59 becomes 59.
std::string Decimal(uint8_t bcd) {
  return {static_cast<char>('0' + (bcd >> 4)), static_cast<char>('0' + (bcd & 15))};
}

}  // namespace

void RunTinyProgram() {
  // The ninth byte stays 0 and ends the string.
  char name[9] = {};
  machine::DosFile file;
  machine::FileOpen(file, ".\\pics\\layout0.s13");
  machine::FileRead(file, name, 8);
  machine::FileClose(file);
  machine::SetVideoMode(machine::kMode13h);
  MouseReset();
  MouseHide();
  MouseSetRanges(0, 0, 319, 199);
  DrawBars();
  int keys = 0;
  for (;;) {
    WaitRetraceEnd();
    if (MouseButtons() & 1) Paint(MouseX(), MouseY());
    if (!machine::KeyPressed()) continue;
    uint8_t key = machine::ReadKey();
    if (key == 27) break;
    if (key == 0) {
      // An extended key sends 0 and then a second code, which must be read for every such key, or
      // the next turn would take it for a typed character.
      if (machine::ReadKey() == 77) {
        machine::Out(0x3C8, 0);
        machine::Out(0x3C9, 63);
        machine::Out(0x3C9, 0);
        machine::Out(0x3C9, 0);
      }
    } else {
      DrawKeyBar(keys++, key);
    }
  }
  machine::RealTimeClock now = machine::ReadRealTimeClock();
  machine::SetVideoMode(machine::kMode03h);
  machine::ConsoleWriteLine("Tsch\x81\xE1 " + Decimal(now.hours) + ":" + Decimal(now.minutes) +
                            ":" + Decimal(now.seconds));
  machine::ConsoleWriteLine(name);
}
