// The level file .\data\levels.dat: one unread byte, then records of 121 entries of 4 bytes.
#pragma once
#include <cstdint>

constexpr uint32_t kLevelRecordBytes = 484;

// Opens the playfield, fills both grids from the level's record and draws its bricks.
void LoadLevel(uint8_t level);
