/*
 * Keeps one grid of character codes and a cursor. Put leaves the cursor inside the grid, wrapping
 * after column 79 and scrolling below row 24, so its next write needs no bounds check. Clear and
 * Put mark the whole display as changed, even when only the cursor moves.
 */
#include "machine/text_screen.h"

#include <cstring>

#include "machine/vga_state.h"

namespace machine::text_screen {

namespace {

struct Screen {
  uint8_t cells[kRows][kColumns];
  int column = 0;
  int row = 0;
};

Screen& TheScreen() {
  static Screen screen = [] {
    Screen blank;
    std::memset(blank.cells, ' ', sizeof blank.cells);
    return blank;
  }();
  return screen;
}

// Leaves the column alone: a line feed at column 5 continues at column 5 of the next row.
void NewLine(Screen& screen) {
  if (++screen.row < kRows) return;
  // Source and destination overlap, which memmove allows and memcpy does not.
  std::memmove(screen.cells[0], screen.cells[1], sizeof screen.cells[0] * (kRows - 1));
  std::memset(screen.cells[kRows - 1], ' ', kColumns);
  screen.row = kRows - 1;
}

}  // namespace

void Clear() {
  vga::NoteChange();
  Screen& screen = TheScreen();
  std::memset(screen.cells, ' ', sizeof screen.cells);
  screen.column = screen.row = 0;
}

void Put(uint8_t character) {
  vga::NoteChange();
  Screen& screen = TheScreen();
  switch (character) {
    case '\r':
      screen.column = 0;
      return;
    case '\n':
      NewLine(screen);
      return;
    case 7:  // the bell makes a sound, not a mark
      return;
    default:
      break;
  }
  screen.cells[screen.row][screen.column] = character;
  if (++screen.column == kColumns) {
    screen.column = 0;
    NewLine(screen);
  }
}

std::vector<std::string> Rows() {
  const Screen& screen = TheScreen();
  std::vector<std::string> rows;
  // The explicit length keeps all 80 cells even when one holds code 0.
  for (const auto& row : screen.cells)
    rows.emplace_back(reinterpret_cast<const char*>(row), kColumns);
  return rows;
}

uint8_t CharacterAt(int column, int row) {
  if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return ' ';
  return TheScreen().cells[row][column];
}

}  // namespace machine::text_screen
