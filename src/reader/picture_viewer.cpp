#include "reader/picture_viewer.h"

#include "machine/clock.h"
#include "machine/files.h"
#include "machine/keyboard.h"
#include "machine/vga.h"
#include "machine/vga_ports.h"
#include "reader/reader_screen.h"
#include "reader/reader_vga.h"
#include "screen/mouse.h"
#include "screen/screen_name.h"

namespace {

constexpr uint32_t kScreenWidth = 320;
constexpr uint32_t kScreenRows = 200;
constexpr uint32_t kPixelsOffset = 778;

uint16_t ReadBigEndian(machine::DosFile& file) {
  uint8_t bytes[2] = {0, 0};
  machine::FileRead(file, bytes, 2);
  return static_cast<uint16_t>(bytes[0] * 256 + bytes[1]);
}

void LoadPicturePalette(machine::DosFile& file) {
  machine::FileSeek(file, 10);
  uint8_t level = 0;
  for (int entry = 0; entry < 256; ++entry) {
    machine::Out(machine::vga_port::kDacWriteIndex, static_cast<uint8_t>(entry));
    for (int component = 0; component < 3; ++component) {
      machine::FileRead(file, &level, 1);
      machine::Out(machine::vga_port::kDacData, level);
    }
  }
}

// Rows of W + 1 bytes, centred across the screen from the top row. A picture wider or taller
// than the screen is cut to it: the part of a row past column 319 is skipped in the file.
void LoadPictureRows(machine::DosFile& file, uint16_t w, uint16_t h) {
  uint32_t row_bytes = uint32_t{w} + 1;
  uint32_t left = w < kScreenWidth ? (kScreenWidth - w) / 2 : 0;
  uint32_t shown = row_bytes < kScreenWidth ? row_bytes : kScreenWidth;
  uint32_t rows = uint32_t{h} + 1 < kScreenRows ? uint32_t{h} + 1 : kScreenRows;
  for (uint32_t r = 0; r < rows; ++r) {
    machine::FileReadToVideo(file, left + kScreenWidth * r, shown);
    if (shown < row_bytes) machine::FileSeek(file, kPixelsOffset + (r + 1) * row_bytes);
  }
}

void DiscardWaitingKeys() {
  while (machine::KeyPressed()) machine::ReadKey();
}

// One press or key opened the picture and another closes it; neither reaches the reader.
void AwaitUser() {
  while (MouseButtons() != 0) {
  }
  DiscardWaitingKeys();
  while (!machine::KeyPressed() && MouseButtons() == 0) {
  }
  while (MouseButtons() != 0) {
  }
  DiscardWaitingKeys();
}

}  // namespace

std::string PictureFileName(uint8_t number) {
  std::string digits = std::to_string(number);
  return ".\\pics\\P" + std::string("000").substr(0, 3 - digits.size()) + digits + ".bcl";
}

void ShowPicture(uint8_t number) {
  {
    ScreenScope screen("picture");
    SetPixelMask(0);
    machine::Delay(10);
    MouseHide();
    machine::SetVideoMode(machine::kMode13h);
    machine::DosFile file;
    machine::FileOpen(file, PictureFileName(number));
    machine::FileSeek(file, 4);
    uint16_t w = ReadBigEndian(file);
    uint16_t h = ReadBigEndian(file);
    LoadPicturePalette(file);
    LoadPictureRows(file, w, h);
    machine::FileClose(file);
    SetPixelMask(0xFF);
    AwaitUser();
  }
  ShowReaderScreen();
  DrawArticle();
  MouseShow();
}
