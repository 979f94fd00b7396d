// The selection frame of the main menu and the sub-menus: a rectangle outline whose sixteen
// colours (DAC entries 209 to 224) run clockwise around it by one pixel a call.
#pragma once
#include <cstdint>

enum class FrameMenu { kMain, kSub };

// Shared by every frame drawn; moves only in CycleFrame.
extern uint8_t FramePhase;

// The frame of a selection whose low four bits are the row (main menu: bit 4 is the right
// column; sub-menu: the item), drawn with its colours advanced one step.
void CycleFrame(uint8_t selection, FrameMenu menu);
// The same pixels in one colour.
void PaintFrame(uint8_t selection, uint8_t colour, FrameMenu menu);
