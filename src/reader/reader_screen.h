// The reader's 640x480 screen: background, button labels, title, 24 lines of text, scroll thumb.
#pragma once
#include <cstdint>
#include <string_view>

// Takes the font block, clears it and reads .\data\uview1.fnt into it (a missing font: no ink).
void LoadReaderFont();

// Mode 12h with the background, the five button labels and the title.
void ShowReaderScreen();

// Colours 0 to 15 and the four planes of a planar picture file, with the display dark meanwhile.
void LoadPlanarPicture(std::string_view file_name);

// ORs the glyphs of text into the planes of colour, from byte column x + 1 and pixel row y + 10.
void DrawLabel(uint8_t x, uint16_t y, uint8_t colour, std::string_view text);

// ThumbHeight and ThumbScale from LastLine, once per article.
void ComputeThumb();

// Brings BottomLine into range, draws the 24 lines shown and moves the thumb.
void DrawArticle();

// Moves the thumb in plane 2 to the place of BottomLine.
void UpdateThumb();
