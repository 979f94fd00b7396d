// The eight mouse operations, each one call of the driver through MouseRegisters.
#pragma once
#include <cstdint>

void MouseReset();
void MouseShow();
void MouseHide();
uint16_t MouseButtons();  // bit 0 left, bit 1 right
int16_t MouseX();
int16_t MouseY();
void MouseSetPosition(int16_t x, int16_t y);
void MouseSetRanges(int16_t xmin, int16_t ymin, int16_t xmax, int16_t ymax);
