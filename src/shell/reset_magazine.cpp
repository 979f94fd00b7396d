/*
 * Chains the subsystem resets; the shell's only nulls its buffer pointers and frees no block.
 */
#include "shell/reset_magazine.h"

void ResetMagazine() {
  ResetScreenState();
  ResetShellState();
  ResetReaderState();
  ResetGameState();
  ResetInfoState();
}
