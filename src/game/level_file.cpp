#include "game/level_file.h"

#include "game/brick_field.h"
#include "game/game_picture.h"
#include "game/open_field.h"
#include "machine/files.h"

namespace {

constexpr uint16_t kShadowImage = GameOffset(200, 83);
// The tile of code t lies at (112 + 9t, 22); TileGrid holds t + 1.
constexpr uint16_t kTileImages = GameOffset(103, 22);
constexpr uint16_t kTileWidth = 8, kTileRows = 4;

void ReadByte(machine::DosFile& file, uint8_t& into) {
  machine::FileRead(file, &into, 1);
}

void DrawBricks() {
  for (int r = 1; r <= kFieldCells; ++r) {
    for (int c = 1; c <= kFieldCells; ++c) {
      const uint8_t tile = TileGrid[c][r];
      if (tile == 0) continue;
      CopyBlock(GameOffset(CellScreenX(c) + 1, CellScreenY(r) + 1), kShadowImage, kTileWidth,
                kTileRows);
      // Flat: a code above 22 reads on into the picture rows below the tiles.
      CopyBlock(GameOffset(CellScreenX(c), CellScreenY(r)),
                static_cast<uint16_t>(kTileImages + 9 * tile), kTileWidth, kTileRows);
    }
  }
}

}  // namespace

void LoadLevel(uint8_t level) {
  OpenField();
  machine::DosFile file;
  machine::FileOpen(file, ".\\data\\levels.dat");
  machine::FileSeek(file, level * kLevelRecordBytes + 1);
  // One entry holds the tile of (column o, row i) and the hit count of (row o, column i): the
  // tiles are stored column by column, the hit counts row by row.
  uint8_t unused = 0;
  for (int o = 1; o <= kFieldCells; ++o) {
    for (int i = 1; i <= kFieldCells; ++i) {
      ReadByte(file, TileGrid[o][i]);
      ++TileGrid[o][i];  // a read that fails still counts up what the cell held
      ReadByte(file, unused);
      ReadByte(file, HitGrid[o][i]);
      ReadByte(file, unused);
    }
  }
  DrawBricks();
  machine::FileClose(file);
}
