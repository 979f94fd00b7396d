// The brick field: 11 x 11 cells, column c and row r both 1..11, and the hits booked on them.
#pragma once
#include <cstdint>

constexpr int kFieldCells = 11;

// [column][row]: the brick's tile code plus one, modulo 256; 0 draws no brick. Index 0 unused.
extern uint8_t TileGrid[kFieldCells + 1][kFieldCells + 1];
// [row][column]: the hits the cell still takes; 0 makes a hit on it change nothing. Index 0 unused.
extern uint8_t HitGrid[kFieldCells + 1][kFieldCells + 1];
// Set by the hit that takes the field's last non-zero hit count to zero.
extern bool FieldCleared;

// True when all 121 hit counts are 0, also those of cells where no brick is drawn.
bool FieldIsClear();
// Books one hit on the cell, with the ball at (BallX, BallY). A cell outside 1..11 is no cell.
void HitCell(int16_t column, int16_t row);

// The screen's and the empty playfield's top-left corner of cell (column, row), 9 x 5 pixels.
constexpr uint16_t CellScreenX(int column) {
  return static_cast<uint16_t>(102 + 9 * column);
}
constexpr uint16_t CellScreenY(int row) {
  return static_cast<uint16_t>(40 + 5 * row);
}
