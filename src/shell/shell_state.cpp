/*
 * Holds the shell's shared variables, zero until StartUp sets the first page, row and pointer
 * position.
 */
#include "shell/shell_state.h"

uint8_t CurrentPage;
uint8_t MenuSelection;
uint8_t QuitRequested;
int16_t PointerX;
int16_t PointerY;
